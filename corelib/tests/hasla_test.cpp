// The password dialogs: the server administrator's password proved by a connection, the
// emergency password against the installation's hash, and the user's own password change.

#include "testing/sesja.h"

#include "corelib/session/tfrmhaslosysdba.h"
#include "corelib/session/tfrmzmianahasla.h"

#include "testing/fbserver.h"
#include "testing/responder.h"

#include <sys/passwords.h>
#include <sys/settings.h>
#include <ui/mdi.h>

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using testenv::Button;

// An environment variable set for one scope.
class Zmienna {
public:
    // Only the pointer to the name is kept, so the name must outlive the object. The string
    // literals used here do.
    Zmienna(const char *nazwa, const QByteArray &wartosc) : m_nazwa(nazwa) { qputenv(nazwa, wartosc); }
    // Removes the variable and doesn't bring back a value it had before the scope.
    ~Zmienna() { qunsetenv(m_nazwa); }
    // A copy's destructor would remove the variable while the first object still counts on it.
    Zmienna(const Zmienna &) = delete;
    Zmienna &operator=(const Zmienna &) = delete;

private:
    const char *m_nazwa;
};

// An empty value stands for no emergency password configured. The assertion inside needs a void
// function and leaves only this helper, so the calling test carries on after a failure.
void ustawAwarie(const QString &wartosc)
{
    sys::Registry r(sys::Root::LocalMachine);
    ASSERT_TRUE(r.openKey(QStringLiteral("\\Software\\Kelm"), true));
    r.writeString(QStringLiteral("Awaria"), wartosc);
}

// Types into the password window, confirms it and records what followed; `potem` may act on
// the still open window.
testenv::DialogHandler wpisz(const QString &tekst, std::function<void(TfrmHasloSysdba *)> potem = {})
{
    // The text and the follow-up are captured by value, because the handler runs after wpisz has
    // returned and its parameters are gone.
    return testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [tekst, potem](QDialog *d) {
        auto *w = static_cast<TfrmHasloSysdba *>(d);
        // One window class serves both passwords, so its mode decides which edit receives the
        // text.
        QLineEdit *e = w->iTryb() == TfrmHasloSysdba::Sysdba ? w->edtHaslo : w->edtAwaria;
        e->setText(tekst);
        QTest::keyClick(e, Qt::Key_Return);
        // A window still visible after Return has refused the text, so the follow-up runs only
        // after a refusal.
        if (potem && w->isVisible())
            potem(w);
        // Cancels a window that is still open after the follow-up, so that the call which opened
        // it can return to the test.
        if (w->isVisible())
            w->actAnuluj->trigger();
    });
}

// ---- server administrator's password --------------------------------------------------------

TEST(HasloSysdba, WindowShowsOnlyItsPageAndCancelGivesNothing)
{
    sesja::Sesja s;
    // The expectations in the handler run only if the window appears. This flag keeps the test
    // from passing when it never did.
    bool sprawdzone = false;
    auto h = testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [&](QDialog *d) {
        auto *w = static_cast<TfrmHasloSysdba *>(d);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Hasło użytkownika SYSDBA serwera Firebird/Interbase"));
        EXPECT_EQ(w->pgHaslo->currentWidget(), w->tbsFirebird);
        EXPECT_TRUE(w->tbsFirebird->isEnabled());
        EXPECT_FALSE(w->tbsAwaria->isEnabled());
        EXPECT_FALSE(w->pgHaslo->isTabVisible(1));
        EXPECT_EQ(w->edtHaslo->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(w->edtHaslo->text().isEmpty());
        QTest::keyClicks(w->edtHaslo, QStringLiteral("abc"));
        // The caret stands after "abc", where Delete in a plain QLineEdit removes nothing, so the
        // empty edit proves the window's own handling of the key.
        QTest::keyClick(w->edtHaslo, Qt::Key_Delete);
        EXPECT_TRUE(w->edtHaslo->text().isEmpty()) << "Delete empties the whole edit";
        // Text is typed again before cancelling, so the empty result below shows that cancel drops
        // what was entered, and not merely that the edit was empty.
        QTest::keyClicks(w->edtHaslo, QStringLiteral("tajne"));
        sprawdzone = true;
        w->btnAnuluj->click();
    });
    EXPECT_EQ(dmMain->sOknoSysdba(nullptr), QString());
    EXPECT_TRUE(sprawdzone);
}

TEST(HasloSysdba, WithoutAStoredPasswordNothingPassesAndTheWindowSaysWhoSetsIt)
{
    sesja::Sesja s;
    ASSERT_TRUE(s.zalogujAdmina());
    // Puts the installation in the state without a stored password, whatever the environment held
    // before.
    qunsetenv("KELM_SYSDBA_PASSWORD");
    testenv::Responder boxes;
    QString opis;
    {
        auto h = testenv::whenDialogShown(QStringLiteral("frmHasloSysdba"), [&](QDialog *d) {
            auto *w = static_cast<TfrmHasloSysdba *>(d);
            // A hidden label is recorded as empty text, which makes the check on its wording fail
            // after the window has closed.
            opis = w->lblSprawdzenie->isVisible() ? w->lblSprawdzenie->text() : QString();
            w->edtHaslo->setText(QStringLiteral("cokolwiek"));
            QTest::keyClick(w->edtHaslo, Qt::Key_Return);
            EXPECT_TRUE(w->isVisible()) << "no text may pass while the installation keeps no password";
            // The refused text leaves the window open, so the handler has to close it itself.
            w->reject();
        });
        EXPECT_EQ(dmMain->sOknoSysdba(nullptr), QString());
    }
    EXPECT_TRUE(opis.contains(QStringLiteral("nie ma zapisanego hasła"))) << opis.toStdString();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Brak hasła."));
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Administrator musi je najpierw ustawić"))) << boxes.last().text.toStdString();
    // The check behind the window is also called directly: with nothing stored, an empty text must
    // not count as a match, and neither must any other tried here.
    EXPECT_FALSE(TfrmHasloSysdba::bSprawdzSysdba(dmMain->dbGlowna->databaseName(), QString()));
    EXPECT_FALSE(TfrmHasloSysdba::bSprawdzSysdba(dmMain->dbGlowna->databaseName(), QStringLiteral("masterkey")));
}

TEST(HasloSysdba, WithoutAServerOnlyTheStoredPasswordPasses)
{
    sesja::Sesja s;
    ASSERT_TRUE(s.zalogujAdmina());
    testenv::Responder boxes;
    // With the installation's administrator password set, only that one passes.
    Zmienna sysdba("KELM_SYSDBA_PASSWORD", "serwer-1");
    bool otwarte = false;
    // The first text differs from the stored one only in its capital letter, so its refusal shows
    // that case matters. The follow-up then enters the exact password in the same window.
    auto h = wpisz(QStringLiteral("Serwer-1"), [&](TfrmHasloSysdba *w) {
        otwarte = true;
        EXPECT_TRUE(w->lblSprawdzenie->text().contains(QStringLiteral("ustawieniach instalacji")));
        // After a refusal the focus must be back in the edit, ready for another try.
        EXPECT_EQ(w->focusWidget(), w->edtHaslo);
        w->edtHaslo->setText(QStringLiteral("serwer-1"));
        w->actOk->trigger();
    });
    // The window returns the accepted text itself, here the one from the second try.
    EXPECT_EQ(dmMain->sOknoSysdba(nullptr), QStringLiteral("serwer-1"));
    EXPECT_TRUE(otwarte) << "a wrong password keeps the window open";
    // One box belongs to the refused first try; the accepted second one must add none.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Błąd hasła."));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Podane hasło jest nie poprawne!"));
    EXPECT_EQ(boxes.last().icon, testenv::Icon::Error);
}

TEST(HasloSysdba, ThroughAServerOnlyTheRightPasswordOpensTheDatabase)
{
    testenv::FirebirdServer *server = testenv::loopbackServer();
    // Everything below needs a live server, so the test ends here when there is none.
    if (!server)
        return;
    // The directory lies in the server's own database folder because the server creates the file.
    // It is declared before the session, so it is destroyed after it.
    QTemporaryDir dir(server->databaseFolder() + QStringLiteral("/sysdba-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    // Firebird's host:path form makes the connection go through the server instead of opening the
    // file directly.
    const QString nazwa = server->host() + QLatin1Char(':') + dir.filePath(QStringLiteral("firma.fdb"));
    {
        // Creates an empty database and closes it again, so the password checks that follow have
        // something real to connect to.
        fb::Database db;
        db.setDatabaseName(nazwa);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + server->sysdbaPassword()});
        db.createDatabase();
        db.close();
    }
    sesja::Sesja s;
    dmMain->dbGlowna->setDatabaseName(nazwa);
    const QByteArray haslo = server->sysdbaPassword().toUtf8();
    Zmienna sysdba("KELM_SYSDBA_PASSWORD", haslo);
    testenv::Responder boxes;

    bool ukryty = false;
    auto h = wpisz(server->sysdbaPassword() + QStringLiteral("x"), [&](TfrmHasloSysdba *w) {
        // Recorded while the window is open. Without a server the same label explains that the
        // installation's settings are used; here it must stay hidden.
        ukryty = w->lblSprawdzenie->isHidden();
        w->edtHaslo->setText(server->sysdbaPassword());
        w->actOk->trigger();
    });
    EXPECT_EQ(dmMain->sOknoSysdba(nullptr), server->sysdbaPassword());
    EXPECT_TRUE(ukryty) << "the server checks the password itself";
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Podane hasło jest nie poprawne!")});

    // An office's first workstation keeps no password of its own: the server alone checks the
    // typed one, and the right one passes.
    {
        // Removes the variable while the scoped object still exists; it is set again at the end of
        // this block, and the object's destructor finally removes it.
        qunsetenv("KELM_SYSDBA_PASSWORD");
        EXPECT_TRUE(TfrmHasloSysdba::bSprawdzSysdba(nazwa, server->sysdbaPassword()));
        EXPECT_FALSE(TfrmHasloSysdba::bSprawdzSysdba(nazwa, server->sysdbaPassword() + QStringLiteral("x")));
        // Without clearing, the box from the earlier window would still be in the list compared
        // below.
        boxes.clear();
        auto h3 = wpisz(server->sysdbaPassword() + QStringLiteral("x"), [&](TfrmHasloSysdba *w) {
            EXPECT_TRUE(w->lblSprawdzenie->isHidden()) << w->lblSprawdzenie->text().toStdString();
            w->edtHaslo->setText(server->sysdbaPassword());
            w->actOk->trigger();
        });
        EXPECT_EQ(dmMain->sOknoSysdba(nullptr), server->sysdbaPassword());
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Podane hasło jest nie poprawne!")});
        // The variable is put back for the next part, where the stored password is present and
        // right and must still not help.
        qputenv("KELM_SYSDBA_PASSWORD", haslo);
    }

    // A server that cannot be reached refuses every password alike.
    dmMain->dbGlowna->setDatabaseName(QStringLiteral("127.0.0.1/1:") + dir.filePath(QStringLiteral("firma.fdb")));
    boxes.clear();
    // No follow-up is given, so wpisz cancels the window after the refusal and the call returns an
    // empty text.
    auto h2 = wpisz(server->sysdbaPassword());
    EXPECT_EQ(dmMain->sOknoSysdba(nullptr), QString());
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Podane hasło jest nie poprawne!")});
}

// ---- emergency password ---------------------------------------------------------------------

TEST(HasloAwaryjne, ExactLetterCaseOnlyAndNothingWhenNoneIsConfigured)
{
    testenv::TempFolder folder;
    struct Przypadek {
        const char *nazwa;
        QString wpisane;
        bool przyjete;
    };
    // Only the exact text may pass. The trailing blank shows that input isn't trimmed before the
    // comparison.
    const Przypadek skonfigurowane[] = {
        {"exact", QStringLiteral("Kod#Awaria1"), true},
        {"other letter case", QStringLiteral("kod#awaria1"), false},
        {"trailing blank", QStringLiteral("Kod#Awaria1 "), false},
        {"empty", QString(), false},
    };
    struct Zrodlo {
        const char *nazwa;
        std::function<void()> ustaw;
    };
    // Each entry configures the same code through a different source, and the whole table of
    // inputs must give the same answers for all of them.
    const Zrodlo zrodla[] = {
        {"hash in the machine settings", [] { ustawAwarie(sys::hashPassword(QStringLiteral("Kod#Awaria1"))); }},
        {"older clear-text setting", [] { ustawAwarie(QStringLiteral("Kod#Awaria1")); }},
        {"environment", [] { qputenv("KELM_EMERGENCY_PASSWORD", "Kod#Awaria1"); }},
    };
    for (const Zrodlo &z : zrodla) {
        SCOPED_TRACE(z.nazwa);
        // Clears the machine setting left by the previous source, so the environment row is
        // accepted through the variable alone.
        ustawAwarie(QString());
        z.ustaw();
        for (const Przypadek &p : skonfigurowane) {
            SCOPED_TRACE(p.nazwa);
            EXPECT_EQ(TfrmHasloSysdba::bSprawdzAwaria(p.wpisane), p.przyjete);
        }
        // Dropped after each source, because a remaining variable would let the code pass in the
        // checks after the loop.
        qunsetenv("KELM_EMERGENCY_PASSWORD");
    }

    ustawAwarie(QString());
    // The code that passed a moment ago must now fail as well, and an empty entry must not match
    // the empty setting.
    for (const QString &wpisane : {QString(), QStringLiteral("x"), QStringLiteral("Kod#Awaria1")})
        EXPECT_FALSE(TfrmHasloSysdba::bSprawdzAwaria(wpisane)) << "none configured: " << wpisane.toStdString();
}

TEST(HasloAwaryjne, WindowKeepsAskingUntilTheCodeIsRight)
{
    sesja::Sesja s;
    ustawAwarie(sys::hashPassword(QStringLiteral("Kod#Awaria1")));
    testenv::Responder boxes;
    bool strona = false;
    auto h = wpisz(QStringLiteral("KOD#AWARIA1"), [&](TfrmHasloSysdba *w) {
        strona = w->windowTitle() == QStringLiteral("Hasło awaryjne programu") && w->pgHaslo->currentWidget() == w->tbsAwaria
                 && !w->tbsFirebird->isEnabled();
        EXPECT_EQ(w->focusWidget(), w->edtAwaria);
        w->edtAwaria->setText(QStringLiteral("Kod#Awaria1"));
        // Uses the keypad's Enter, while wpisz confirms with Return, so both keys are covered.
        QTest::keyClick(w->edtAwaria, Qt::Key_Enter);
    });
    EXPECT_TRUE(dmMain->bOknoAwaria());
    EXPECT_TRUE(strona);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Podane hasło jest nie poprawne!")});

    // With no follow-up the window is cancelled after the wrong code, and the call must then
    // report false.
    auto anuluj = wpisz(QStringLiteral("zle"));
    boxes.clear();
    EXPECT_FALSE(dmMain->bOknoAwaria());
}

// ---- password change ------------------------------------------------------------------------

class ZmianaHasla : public ::testing::Test {
protected:
    // The user is created first, then a new session is built, and only then does the login run
    // with the new id. A failed login assertion here makes googletest skip the test body.
    void SetUp() override
    {
        id = s.dodajUzytkownika(QStringLiteral("JAN"), QStringLiteral("Stare1"));
        s.utworzDane(); // a new session sees the user
        ASSERT_TRUE(s.zaloguj(id, QStringLiteral("Stare1")));
    }

    // Reads the stored value for the current id from the table, not from the dialog, so a test
    // sees what was really saved.
    QString zapisane()
    {
        return s.adminWartosc(QStringLiteral("SELECT HASLO FROM AD_UZYTKOWNICY WHERE ID = ?"), {id}).toString();
    }

    // What one pass through the window left behind. The defaults stay in place if the window never
    // appears.
    struct Wynik {
        bool zwrocone = false;
        bool otwarte = false;   // the window was still open after saving
        QString fokus;          // the edit holding the focus then
    };
    // Fills the three edits, saves, records the state and only then closes a window that stayed
    // open. The state is taken before the cancel, which would otherwise hide a refusal.
    Wynik zmien(const QString &obecne, const QString &nowe, const QString &potwierdz)
    {
        Wynik w;
        auto h = testenv::whenDialogShown(QStringLiteral("frmZmianaHasla"), [&](QDialog *d) {
            auto *z = static_cast<TfrmZmianaHasla *>(d);
            // The window must open with all three edits empty, so nothing from an earlier attempt
            // carries over.
            EXPECT_TRUE(z->edtObecne->text().isEmpty() && z->edtNowe->text().isEmpty() && z->edtPotwierdz->text().isEmpty());
            z->edtObecne->setText(obecne);
            z->edtNowe->setText(nowe);
            z->edtPotwierdz->setText(potwierdz);
            z->btnZapisz->click();
            w.otwarte = z->isVisible();
            // There may be no focused widget once the window has closed; the recorded name then
            // stays empty.
            if (z->focusWidget())
                w.fokus = z->focusWidget()->objectName();
            if (z->isVisible())
                z->actAnuluj->trigger();
        });
        w.zwrocone = dmMain->bZmianaHasla();
        // Without this, a window that never opened would look like one that closed after saving,
        // since otwarte is false in both cases.
        EXPECT_TRUE(h.fired());
        // The global pointer must be null again after the window is gone.
        EXPECT_EQ(frmZmianaHasla, nullptr);
        return w;
    }

    sesja::Sesja s;
    // Names the user whose row zapisane reads; a test that logs in as someone else must change it
    // too.
    int id = 0;
};

TEST_F(ZmianaHasla, RefusalsKeepTheWindowOpenAndTheStoredPassword)
{
    struct Przypadek {
        const char *nazwa;
        QString obecne, nowe, potwierdz;
        QString komunikat;
        // Object name of the edit that must hold the focus after the refusal, which is the one the
        // user has to correct.
        const char *fokus;
    };
    const QString zleObecne = QStringLiteral("Błąd we wprowadzonym obecnym haśle lub jego brak.");
    // Some rows break two rules and so fix the order of the checks. An empty new password with
    // "Nowe2" as confirmation also differs from it, yet the message is about the missing new
    // password, so emptiness is tested before equality.
    const Przypadek przypadki[] = {
        {"empty current", QString(), QStringLiteral("Nowe2"), QStringLiteral("Nowe2"), zleObecne, "edtObecne"},
        {"wrong current", QStringLiteral("Stare2"), QStringLiteral("Nowe2"), QStringLiteral("Nowe2"), zleObecne, "edtObecne"},
        {"current in other letter case", QStringLiteral("stare1"), QStringLiteral("Nowe2"), QStringLiteral("Nowe2"), zleObecne, "edtObecne"},
        {"no new password", QStringLiteral("Stare1"), QString(), QStringLiteral("Nowe2"),
         QStringLiteral("Należy wprowadzić nowe hasło"), "edtNowe"},
        {"no confirmation", QStringLiteral("Stare1"), QStringLiteral("Nowe2"), QString(),
         QStringLiteral("Należy potwierdzić nowe hasło"), "edtPotwierdz"},
        {"confirmation differs in one letter", QStringLiteral("Stare1"), QStringLiteral("Nowe2"), QStringLiteral("Nowe3"),
         QStringLiteral("Wprowadzone hasła nie zgadzają się."), "edtPotwierdz"},
        {"confirmation differs in letter case", QStringLiteral("Stare1"), QStringLiteral("Nowe2"), QStringLiteral("nowe2"),
         QStringLiteral("Wprowadzone hasła nie zgadzają się."), "edtPotwierdz"},
        {"longer than 8 characters", QStringLiteral("Stare1"), QStringLiteral("123456789"), QStringLiteral("123456789"),
         QStringLiteral("Hasło może mieć najwyżej 8 znaków."), "edtNowe"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // A new responder for each row keeps the expected count at one.
        testenv::Responder boxes;
        const Wynik w = zmien(p.obecne, p.nowe, p.potwierdz);
        EXPECT_FALSE(w.zwrocone);
        EXPECT_TRUE(w.otwarte);
        EXPECT_EQ(w.fokus.toStdString(), p.fokus);
        ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(boxes.last().caption, QStringLiteral("Błąd."));
        EXPECT_EQ(boxes.last().text, p.komunikat);
        EXPECT_EQ(boxes.last().icon, testenv::Icon::Error);
        // Checked after each refusal, so a change written before the error was shown would be
        // caught.
        EXPECT_TRUE(sys::passwordMatches(zapisane(), QStringLiteral("Stare1")));
    }
}

TEST_F(ZmianaHasla, AcceptedPasswordIsStoredAsAHashAndOpensTheNextLogin)
{
    testenv::Responder boxes;
    // The new password has exactly 8 characters, the longest allowed; the refusal table uses 9.
    const Wynik w = zmien(QStringLiteral("Stare1"), QStringLiteral("Nowe2345"), QStringLiteral("Nowe2345"));
    EXPECT_TRUE(w.zwrocone);
    EXPECT_FALSE(w.otwarte);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Sukces."));
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("Hasło zostało zmienione.\nPrzy następnym uruchomieniu programu wprowadź nowe hasło."));

    // The stored text must be recognised as a hash, match the new password, and match neither the
    // old one nor the new one in another letter case.
    const QString haslo = zapisane();
    EXPECT_TRUE(sys::isPasswordHash(haslo)) << "never kept as clear text";
    EXPECT_TRUE(sys::passwordMatches(haslo, QStringLiteral("Nowe2345")));
    EXPECT_FALSE(sys::passwordMatches(haslo, QStringLiteral("Stare1")));
    EXPECT_FALSE(sys::passwordMatches(haslo, QStringLiteral("nowe2345")));

    // A new session takes the new password and refuses the old one.
    s.utworzDane();
    EXPECT_FALSE(s.zaloguj(id, QStringLiteral("Stare1")));
    // Another new session, so the refused login just before can't influence this one.
    s.utworzDane();
    EXPECT_TRUE(s.zaloguj(id, QStringLiteral("Nowe2345")));
}

TEST_F(ZmianaHasla, AUserWithoutAStoredPasswordCannotChangeItHere)
{
    const int pusty = s.dodajUzytkownika(QStringLiteral("PUSTY"), QString(), true, true, false);
    s.utworzDane();
    ASSERT_TRUE(s.zaloguj(pusty, QString()));
    // From here zapisane reads this user's row instead of the one made in SetUp.
    id = pusty;
    const QString przed = zapisane();
    // An empty login worked for this user, but an empty current password must still be refused,
    // just like an arbitrary one.
    for (const QString &obecne : {QString(), QStringLiteral("cokolwiek")}) {
        testenv::Responder boxes;
        const Wynik w = zmien(obecne, QStringLiteral("Nowe2"), QStringLiteral("Nowe2"));
        EXPECT_FALSE(w.zwrocone);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Błąd we wprowadzonym obecnym haśle lub jego brak.")});
    }
    // The raw column is compared with its earlier content, since this user has no known password
    // to match against a hash.
    EXPECT_EQ(zapisane(), przed);
}

TEST_F(ZmianaHasla, FailedUpdateIsReportedAndNotReturnedAsSuccess)
{
    // The exception has to exist before the trigger that names it can be created.
    s.admin(QStringLiteral("CREATE EXCEPTION E_BLOKADA_HASLA 'Zmiana hasła zablokowana'"));
    // IS DISTINCT FROM also compares nulls, so the trigger blocks an update only when HASLO really
    // changes and lets other updates of the row through.
    s.admin(QStringLiteral("CREATE TRIGGER T_BLOKADA_HASLA FOR AD_UZYTKOWNICY BEFORE UPDATE AS "
                           "BEGIN IF (NEW.HASLO IS DISTINCT FROM OLD.HASLO) THEN EXCEPTION E_BLOKADA_HASLA; END"));
    testenv::Responder boxes;
    const Wynik w = zmien(QStringLiteral("Stare1"), QStringLiteral("Nowe2"), QStringLiteral("Nowe2"));
    EXPECT_FALSE(w.zwrocone);
    EXPECT_TRUE(w.otwarte);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Błąd."));
    // Only the fixed opening and the blank line after it are compared; the details that follow are
    // left open.
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Nie udało się zmienić hasła.\n\n"))) << boxes.last().text.toStdString();
    EXPECT_TRUE(sys::passwordMatches(zapisane(), QStringLiteral("Stare1")));
}

TEST_F(ZmianaHasla, RefusedWhileAWorkingWindowIsOpenAndWhileItIsShown)
{
    {
        // The main window lives only inside this block. It must be gone before the second part,
        // where an open working window would block the password window.
        ui::MdiMainWindow glowne;
        auto *lista = new ui::MdiChild(QStringLiteral("TfrmLista"));
        lista->showAsMdiChild(&glowne);
        testenv::Responder boxes;
        // Not expected to run, but if the password window does open, it is closed at once and
        // fired() reports it below.
        auto h = testenv::whenDialogShown(QStringLiteral("frmZmianaHasla"), [](QDialog *d) { d->reject(); });
        EXPECT_FALSE(dmMain->bZmianaHasla());
        EXPECT_FALSE(h.fired());
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().caption, QStringLiteral("Ostrzeżenie"));
        EXPECT_EQ(boxes.last().text, QStringLiteral("Należy zamknąć wszystkie okna w programie przed zmianą okresu lub daty!."));
        EXPECT_EQ(boxes.last().icon, testenv::Icon::Warning);
    }
    // A second request while the window is up is refused quietly.
    bool drugie = true;
    auto h = testenv::whenDialogShown(QStringLiteral("frmZmianaHasla"), [&](QDialog *d) {
        EXPECT_EQ(frmZmianaHasla, d);
        // Called from inside the handler, while the first window is still open and its own call
        // hasn't returned.
        drugie = dmMain->bZmianaHasla();
        d->reject();
    });
    // The outer call reports false because the handler rejected the window without saving.
    EXPECT_FALSE(dmMain->bZmianaHasla());
    EXPECT_FALSE(drugie);
    EXPECT_EQ(frmZmianaHasla, nullptr);
}

} // namespace
