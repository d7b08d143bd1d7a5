// The console's editors on a copied installation: users and the delete rule, the rights
// window's three pages with the row editor and both choice lists, the stamp editor (also when
// its save fails half-way) and the parameter editor's values by type.

#include "administrator/grupawyboru.h"
#include "administrator/tdmsql.h"
#include "administrator/tfrmbazawork.h"
#include "administrator/tfrmparametrdane.h"
#include "administrator/tfrmpieczatka.h"
#include "administrator/tfrmuprawnienia.h"
#include "administrator/tfrmuprawnieniadane.h"
#include "administrator/tfrmuprawnieniespecjalne.h"
#include "administrator/tfrmus.h"
#include "administrator/tfrmusdane.h"
#include "administrator/tfrmuzytkownik.h"

#include "testing/dbfixture.h"
#include "testing/installation.h"
#include "testing/klawiatura.h"
#include "testing/responder.h"
#include "testing/testenv.h"
#include "testing/windowchecks.h"

#include <fb/query.h>
#include <fb/sql.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <sys/passwords.h>
#include <ui/accesskeys.h>
#include <ui/dbgrid.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QAbstractItemView>
#include <QTest>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testenv::Button;

class Konsola : public ::testing::Test {
protected:
    void SetUp() override
    {
        inst = testenv::copyInstallation(folder);
        module = std::make_unique<TdmSql>();
        dmSql = module.get();
        module->vUstawSciezkeInstalacji(inst.folder);
        QString blad;
        ASSERT_TRUE(module->bPolaczAdmin(inst.adminDb, &blad)) << qPrintable(blad);
    }
    void TearDown() override
    {
        // SetUp may have stopped before the module was made.
        if (module)
            module->vRozlaczAdmin();
        dmSql = nullptr;
        module.reset();
    }

    // Statements of the test's own, on a connection of its own, committed at once.
    QVariant wartosc(const QString &sql, const QVariantList &params = {})
    {
        return testenv::runStatement(inst.adminDb, sql, params);
    }
    void wykonaj(const QString &sql, const QVariantList &params = {}) { wartosc(sql, params); }
    int ile(const QString &sql, const QVariantList &params = {}) { return wartosc(sql, params).toInt(); }

    int dodajUzytkownika(const QString &login)
    {
        const int id = ile(QStringLiteral("SELECT GEN_ID(GEN_AD_UZYTKOWNICY_ID, 1) FROM RDB$DATABASE"));
        wykonaj(QStringLiteral("INSERT INTO AD_UZYTKOWNICY (ID, LOGIN, AKTYWNY, DODAL, DATA_DODANIA) "
                               "VALUES (?, ?, 1, 'ADMIN', CURRENT_TIMESTAMP)"),
                {id, login});
        return id;
    }

    // The users list at a user, as the main window hands it over.
    void naUzytkowniku(int id)
    {
        fb::Query *q = dmSql->queUzytkownicy;
        q->close();
        q->open();
        ASSERT_TRUE(q->locate(QStringLiteral("ID"), id));
    }

    static void wpisz(QWidget *w, const QString &tekst)
    {
        w->setFocus();
        QTest::keyClicks(w, tekst);
    }

    testenv::TempFolder folder;
    testenv::Installation inst;
    std::unique_ptr<TdmSql> module;
};

// ---- every window from the keyboard ----------------------------------------------------------

// The users', rights', stamp's and tax offices' windows as the console opens them: each opens
// with the focus in a field (an editor) and no column titled by a field name, Tab reaches every
// control, no shortcut is ambiguous and each works from every field, no text is cut, and every
// item of their menus and right-click menus has a letter of its own.
TEST_F(Konsola, TheUsersRightsStampAndOfficeWindowsAreWholeFromTheKeyboardWithLetteredMenus)
{
    testenv::QtMessages messages;
    testenv::Responder boxes;
    boxes.setFallback(Button::No);
    boxes.allowUnusedAnswers();
    const int jan = dodajUzytkownika(QStringLiteral("JAN"));
    wykonaj(QStringLiteral("INSERT INTO AD_FORM_WORK (ID, ID_FORMY, ID_UZYTKOWNIKA, PODGLAD, EDYCJA, DOPIS, USUWANIE) "
                           "SELECT GEN_ID(GEN_AD_FORM_WORK_ID, 1), MIN(ID), ?, 1, 1, 0, 0 FROM AD_FORM WHERE UZYTKOWNIK_ID = 0"),
            {jan});
    naUzytkowniku(jan);
    QStringList znalezione;
    const auto sprawdz = [&](const QString &nazwa, QWidget *okno) {
        okno->show();
        okno->activateWindow();
        QApplication::setActiveWindow(okno);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        const auto dopisz = [&](const QStringList &l) {
            for (const QString &s : l)
                znalezione << nazwa + QStringLiteral(": ") + s;
        };
        dopisz(testenv::focusOutsideFields(okno));
        dopisz(testenv::fieldNameTitles(okno));
        dopisz(testenv::cutTexts(okno));
        dopisz(testenv::ambiguousShortcuts(okno, nullptr));
        dopisz(testenv::unreachableByTab(okno));
        dopisz(testenv::keysFromFields(okno));
        dopisz(testenv::popupLetterFaults(okno));
        boxes.clear();
    };
    for (int strona : {0, 1, 2}) {
        TfrmUprawnienia w(nullptr, strona, jan, QStringLiteral("JAN"));
        sprawdz(QStringLiteral("uprawnienia, strona %1").arg(strona), &w);
        if (strona == 0) {
            TfrmUprawnieniaDane dane(&w, jan, true);
            sprawdz(QStringLiteral("prawo do okna"), &dane);
            dane.close();
        }
        if (strona == 1) {
            TfrmUprawnienieSpecjalne specjalne(&w, jan);
            sprawdz(QStringLiteral("uprawnienie specjalne"), &specjalne);
            specjalne.close();
        }
        w.close();
    }
    {
        TfrmUzytkownik w(nullptr, true, jan);
        sprawdz(QStringLiteral("użytkownik"), &w);
        w.close();
    }
    {
        TfrmPieczatka w(nullptr, 0);
        sprawdz(QStringLiteral("pieczątka"), &w);
        w.close();
    }
    {
        adm::TfrmUS w(nullptr, false);
        sprawdz(QStringLiteral("urzędy skarbowe"), &w);
        {
            adm::TfrmUSDane dane(&w, false);
            sprawdz(QStringLiteral("urząd skarbowy"), &dane);
            dane.close();
        }
        w.close();
    }
    EXPECT_TRUE(znalezione.isEmpty()) << qPrintable(znalezione.join(QStringLiteral("\n")));
    EXPECT_TRUE(messages.containing(QStringLiteral("Ambiguous shortcut overload")).isEmpty());
}

// The tax-office list from the keyboard, in its grid and in its search box: Ins and F2 open the
// editor, Ctrl+Del asks before deleting, F10 (and Enter in the grid) choose the current office
// for the company page, Esc leaves it unchosen.
TEST_F(Konsola, TheTaxOfficeListsKeysFromItsGridAndItsSearchBox)
{
    const int pierwszy = ile(QStringLiteral("SELECT FIRST 1 ID FROM AD_URZAD_SKARBOWY ORDER BY NAZWA COLLATE PXW_PLK"));
    const int urzedow = ile(QStringLiteral("SELECT COUNT(*) FROM AD_URZAD_SKARBOWY"));
    ASSERT_GT(urzedow, 0);
    struct Przypadek {
        Qt::Key klawisz;
        Qt::KeyboardModifiers mod;
        bool bWSiatce; // pressed in the grid, otherwise in the search box
        QString okno;  // the dialog that opens, empty for none
        QString pytanie; // the first box, empty for none
        bool bZamknieta;
        int tag; // what the company page reads afterwards
    };
    const QString edytor = QStringLiteral("frmUSDane");
    const QString usun = QStringLiteral("Usunąć wybrany urząd skarbowy ?");
    const QString zapisac = QStringLiteral("Zapisać wprowadzone zmiany ?"); // the editor closed unsaved
    const std::vector<Przypadek> przypadki{
        {Qt::Key_Insert, Qt::NoModifier, true, edytor, zapisac, false, -1},
        {Qt::Key_F2, Qt::NoModifier, true, edytor, zapisac, false, -1},
        {Qt::Key_F2, Qt::NoModifier, false, edytor, zapisac, false, -1},
        {Qt::Key_Delete, Qt::ControlModifier, true, {}, usun, false, -1},
        {Qt::Key_Delete, Qt::ControlModifier, false, {}, usun, false, -1},
        {Qt::Key_F10, Qt::NoModifier, true, {}, {}, true, pierwszy},
        {Qt::Key_F10, Qt::NoModifier, false, {}, {}, true, pierwszy},
        {Qt::Key_Return, Qt::NoModifier, true, {}, {}, true, pierwszy},
        {Qt::Key_Escape, Qt::NoModifier, true, {}, {}, true, 0},
        {Qt::Key_Escape, Qt::NoModifier, false, {}, {}, true, 0},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(qPrintable(QKeySequence(p.mod | p.klawisz).toString() + (p.bWSiatce ? " w siatce" : " w szukaniu")));
        QWidget wlasciciel;
        wlasciciel.setProperty("Tag", -1);
        adm::TfrmUS w(&wlasciciel, true);
        w.show();
        QWidget *cel = p.bWSiatce ? static_cast<QWidget *>(w.grdGrid) : w.edtTekst;
        klawiatura::kliknijW(cel);
        testenv::Responder boxes;
        boxes.setFallback(Button::No);
        QString otwarte;
        auto okno = testenv::whenDialogShown([&otwarte](QDialog *d) {
            otwarte = d->objectName();
            d->reject();
        });
        QTest::keyClick(cel, p.klawisz, p.mod);
        okno.cancel();
        EXPECT_EQ(otwarte, p.okno);
        EXPECT_EQ(boxes.count() > 0 ? boxes.boxes().front().text : QString(), p.pytanie);
        EXPECT_EQ(!w.isVisible(), p.bZamknieta);
        EXPECT_EQ(wlasciciel.property("Tag").toInt(), p.tag);
        EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_URZAD_SKARBOWY")), urzedow);
        if (p.okno == edytor) { // the closed editor gives the keyboard back to the list's grid
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            EXPECT_EQ(QApplication::focusWidget(), w.grdGrid);
        }
    }
}

// ---- users --------------------------------------------------------------------------------

// The editor opens with the keyboard in Login (in Hasło for the built-in administrator, whose
// login stays), and Tab goes on through every field to the buttons.
TEST_F(Konsola, TheUserEditorOpensInTheLoginAndTabReachesEveryField)
{
    naUzytkowniku(0);
    {
        TfrmUzytkownik w(nullptr, false, 0);
        w.show();
        w.activateWindow();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), w.edtLogin);
        EXPECT_EQ(testenv::unreachableByTab(&w), QStringList{});
        // In the order the fields stand: the password right after the login.
        QStringList kolejne;
        w.edtLogin->setFocus();
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            kolejne << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(kolejne, (QStringList{QStringLiteral("edtHaslo"), QStringLiteral("chbAktywny"), QStringLiteral("edtImie"),
                                        QStringLiteral("edtNazwisko"), QStringLiteral("memOpis")}));
        w.actAnuluj->trigger();
    }
    TfrmUzytkownik admin(nullptr, true, 0);
    admin.show();
    admin.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), admin.edtHaslo);
}

TEST_F(Konsola, NewUserGetsTheNextIdAndOnlyTheHashOfItsPassword)
{
    naUzytkowniku(0);
    const int nastepny = ile(QStringLiteral("SELECT GEN_ID(GEN_AD_UZYTKOWNICY_ID, 0) FROM RDB$DATABASE")) + 1;
    {
        TfrmUzytkownik w(nullptr, false, 0);
        w.show();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Nowy użytkownik "));
        EXPECT_FALSE(w.chbAktywny->isChecked());
        wpisz(w.edtLogin, QStringLiteral("JAN"));
        // Longer than eight characters: kept whole, as the login takes it.
        wpisz(w.edtHaslo, QStringLiteral("Tajne-77-dluzsze"));
        wpisz(w.edtNazwisko, QStringLiteral("Kowalski"));
        EXPECT_EQ(w.edtHaslo->echoMode(), QLineEdit::Password);
        w.actZapisz->trigger();
        EXPECT_TRUE(w.bZapisany());
        EXPECT_FALSE(w.isVisible());
    }
    const QString haslo = wartosc(QStringLiteral("SELECT HASLO FROM AD_UZYTKOWNICY WHERE LOGIN = 'JAN'")).toString();
    EXPECT_TRUE(sys::isPasswordHash(haslo)) << qPrintable(haslo);
    EXPECT_TRUE(sys::passwordMatches(haslo, QStringLiteral("Tajne-77-dluzsze")));
    EXPECT_FALSE(sys::passwordMatches(haslo, QStringLiteral("Tajne-77")));
    EXPECT_FALSE(sys::passwordMatches(haslo, QStringLiteral("tajne-77-dluzsze")));
    EXPECT_EQ(ile(QStringLiteral("SELECT ID FROM AD_UZYTKOWNICY WHERE LOGIN = 'JAN'")), nastepny);
    EXPECT_EQ(ile(QStringLiteral("SELECT AKTYWNY FROM AD_UZYTKOWNICY WHERE LOGIN = 'JAN'")), 0);
    EXPECT_EQ(wartosc(QStringLiteral("SELECT DODAL FROM AD_UZYTKOWNICY WHERE LOGIN = 'JAN'")).toString(), QStringLiteral("ADMIN"));
    EXPECT_EQ(wartosc(QStringLiteral("SELECT DATA_DODANIA FROM AD_UZYTKOWNICY WHERE LOGIN = 'JAN'")).toDateTime(),
              QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_TRUE(wartosc(QStringLiteral("SELECT ZMIENIL FROM AD_UZYTKOWNICY WHERE LOGIN = 'JAN'")).isNull());

    // Opened again, the editor never shows what is stored; an empty box keeps the password.
    naUzytkowniku(nastepny);
    TfrmUzytkownik w(nullptr, true, nastepny);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Edycja użytkownika :JAN"));
    EXPECT_TRUE(w.edtHaslo->text().isEmpty());
    wpisz(w.edtImie, QStringLiteral("Jan"));
    w.actZapisz->trigger();
    EXPECT_EQ(wartosc(QStringLiteral("SELECT HASLO FROM AD_UZYTKOWNICY WHERE ID = ?"), {nastepny}).toString(), haslo);
    EXPECT_EQ(wartosc(QStringLiteral("SELECT ZMIENIL FROM AD_UZYTKOWNICY WHERE ID = ?"), {nastepny}).toString(),
              QStringLiteral("ADMIN"));
    EXPECT_EQ(wartosc(QStringLiteral("SELECT IMIE FROM AD_UZYTKOWNICY WHERE ID = ?"), {nastepny}).toString(), QStringLiteral("Jan"));
}

TEST_F(Konsola, LoginMustBeGivenAndUniqueExactlyAsTyped)
{
    const int jan = dodajUzytkownika(QStringLiteral("JAN"));
    struct Przypadek {
        const char *opis;
        bool edycja;
        int id;
        QString login;
        QString blad; // "" when saved
    } przypadki[] = {
        {"empty", false, 0, QString(), QStringLiteral(". Pole login nie może być puste!\n")},
        {"the built-in administrator's", false, 0, QStringLiteral("ADMIN"), QStringLiteral(". Pole login musi być unikalne !\n")},
        {"the current row's login for a new user", false, jan, QStringLiteral("JAN"),
         QStringLiteral(". Pole login musi być unikalne !\n")},
        {"another user's, when changing", true, jan, QStringLiteral("ADMIN"), QStringLiteral(". Pole login musi być unikalne !\n")},
        {"differing in case only", false, 0, QStringLiteral("admin"), QString()},
        {"the user's own, when changing", true, jan, QStringLiteral("JAN"), QString()},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        naUzytkowniku(p.id);
        const int przed = ile(QStringLiteral("SELECT COUNT(*) FROM AD_UZYTKOWNICY"));
        testenv::Responder boxes;
        TfrmUzytkownik w(nullptr, p.edycja, p.id);
        w.show();
        w.edtLogin->selectAll();
        QTest::keyClick(w.edtLogin, Qt::Key_Delete);
        wpisz(w.edtLogin, p.login);
        wpisz(w.edtImie, QStringLiteral("x"));
        w.actZapisz->trigger();
        if (p.blad.isEmpty()) {
            EXPECT_EQ(boxes.count(), 0) << qPrintable(boxes.texts().join('|'));
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_UZYTKOWNICY")), przed + (p.edycja ? 0 : 1));
        } else {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
            EXPECT_EQ(boxes.last().text, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n1") + p.blad);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_UZYTKOWNICY")), przed);
            boxes.answer(Button::No);
            w.close();
        }
    }
}

TEST_F(Konsola, UnchangedUserIsNotWrittenAndTheAdministratorKeepsItsLogin)
{
    naUzytkowniku(0);
    TfrmUzytkownik w(nullptr, true, 0);
    w.show();
    EXPECT_FALSE(w.edtLogin->isEnabled());
    EXPECT_TRUE(w.edtHaslo->isEnabled());
    EXPECT_TRUE(w.chbAktywny->isEnabled());
    w.actZapisz->trigger();
    EXPECT_FALSE(w.bZapisany());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(wartosc(QStringLiteral("SELECT ZMIENIL FROM AD_UZYTKOWNICY WHERE ID = 0")).isNull());
}

TEST_F(Konsola, ClosingWithChangesAsksAndCancelKeepsTheEditorOpen)
{
    const int jan = dodajUzytkownika(QStringLiteral("JAN"));
    naUzytkowniku(jan);
    testenv::Responder boxes;
    TfrmUzytkownik w(nullptr, true, jan);
    w.show();
    wpisz(w.edtNazwisko, QStringLiteral("Nowak"));
    boxes.answer(Button::Cancel);
    w.close();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Zapisać wprowadzone zmiany ?"));
    EXPECT_TRUE(w.isVisible());
    boxes.answer(Button::No);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(wartosc(QStringLiteral("SELECT NAZWISKO FROM AD_UZYTKOWNICY WHERE ID = ?"), {jan}).isNull());
    EXPECT_EQ(dmSql->queUzytkownicy->state(), fb::DataSetState::Browse);
}

TEST_F(Konsola, RightsOfANewUserOrTheAdministratorAreRefused)
{
    naUzytkowniku(0);
    for (bool edycja : {false, true}) {
        testenv::Responder boxes;
        TfrmUzytkownik w(nullptr, edycja, 0);
        w.show();
        w.actRights->trigger();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().caption, QStringLiteral("Komunikat"));
        // A new user is told to save first, not that it is the administrator.
        EXPECT_EQ(boxes.last().text, edycja ? QStringLiteral("Uprawnienia administratora systemu nie mogą być edytowane")
                                            : QStringLiteral("Nowy użytkownik nie jest jeszcze zapisany. Zapisz go "
                                                             "(Ctrl+S), a potem otwórz go ponownie i nadaj mu "
                                                             "uprawnienia okien."));
        EXPECT_EQ(boxes.last().icon, testenv::Icon::Warning);
        EXPECT_EQ(frmUprawnienia, nullptr);
        boxes.setFallback(Button::No);
        w.close();
    }
}

TEST_F(Konsola, AUserWithRightsIsDeletedOnlyAfterTheRightsGo)
{
    const int jan = dodajUzytkownika(QStringLiteral("JAN"));
    wykonaj(QStringLiteral("INSERT INTO AD_FORM_WORK (ID, ID_FORMY, ID_UZYTKOWNIKA, PODGLAD) "
                           "SELECT GEN_ID(GEN_AD_FORM_WORK_ID, 1), MIN(ID), ?, 1 FROM AD_FORM"),
            {jan});
    wykonaj(QStringLiteral("INSERT INTO AD_BAZA_WORK (ID, BAZA_ID, UZYTKOWNIK_ID) "
                           "SELECT GEN_ID(GEN_AD_BAZA_WORK_ID, 1), MIN(ID), ? FROM AD_BAZY"),
            {jan});
    naUzytkowniku(jan);
    testenv::Responder boxes;
    boxes.answer(Button::No);
    EXPECT_FALSE(TfrmUzytkownik::bUsunUzytkownika(nullptr));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Usunąć wybranego użytkownika ?"));
    EXPECT_EQ(boxes.last().buttons, testenv::Buttons::YesNo);

    boxes.answer(Button::Yes);
    EXPECT_FALSE(TfrmUzytkownik::bUsunUzytkownika(nullptr));
    ASSERT_EQ(boxes.count(), 3);
    // The refusal in Polish; the engine's words stay out of the box.
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Naruszono klucz obcy"))) << qPrintable(boxes.last().text);
    EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("foreign"), Qt::CaseInsensitive)) << qPrintable(boxes.last().text);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_UZYTKOWNICY WHERE ID = ?"), {jan}), 1);
    EXPECT_EQ((*dmSql->queUzytkownicy)[QStringLiteral("ID")].asInteger(), jan);

    wykonaj(QStringLiteral("DELETE FROM AD_FORM_WORK WHERE ID_UZYTKOWNIKA = ?"), {jan});
    naUzytkowniku(jan);
    boxes.answer(Button::Yes);
    EXPECT_TRUE(TfrmUzytkownik::bUsunUzytkownika(nullptr));
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_UZYTKOWNICY WHERE ID = ?"), {jan}), 0);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_BAZA_WORK WHERE UZYTKOWNIK_ID = ?"), {jan}), 0);
}

// A removal the server refuses at its last step keeps the users' rights it took first, also
// once a later change of the console is committed.
TEST_F(Konsola, WindowSettingsAFilterStillNamesStayWithTheUsersRights)
{
    const int jan = dodajUzytkownika(QStringLiteral("JAN"));
    const int forma = ile(QStringLiteral("SELECT GEN_ID(GEN_AD_FORM_ID, 1) FROM RDB$DATABASE"));
    wykonaj(QStringLiteral("INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA) VALUES (?, ?, 'TfrmProby', 'Próby')"),
            {forma, jan});
    wykonaj(QStringLiteral("INSERT INTO AD_FORM_WORK (ID, ID_FORMY, ID_UZYTKOWNIKA, PODGLAD) "
                           "VALUES (GEN_ID(GEN_AD_FORM_WORK_ID, 1), ?, ?, 1)"),
            {forma, jan});
    const int filtr = ile(QStringLiteral("SELECT GEN_ID(GEN_AD_FILTR_ID, 1) FROM RDB$DATABASE"));
    wykonaj(QStringLiteral("INSERT INTO AD_FILTR (ID, ID_FORMY, NAZWA, DODAL, DATA_DODANIA) "
                           "VALUES (?, ?, 'Moje', 'JAN', CURRENT_TIMESTAMP)"),
            {filtr, forma});
    const int prawa = ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM_WORK WHERE ID_FORMY = ?"), {forma});
    ASSERT_GT(prawa, 0);

    fb::Query *q = dmSql->queFormy;
    q->open();
    ASSERT_TRUE(q->locate(QStringLiteral("ID"), forma));
    EXPECT_THROW(dmSql->vUsunUstawieniaOkna(q, forma), std::exception);
    dmSql->vWyczyscSiatke(QStringLiteral("TfrmInnej"));
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM_WORK WHERE ID_FORMY = ?"), {forma}), prawa);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM WHERE ID = ?"), {forma}), 1);

    wykonaj(QStringLiteral("DELETE FROM AD_FILTR WHERE ID = ?"), {filtr});
    q->close();
    q->open();
    ASSERT_TRUE(q->locate(QStringLiteral("ID"), forma));
    dmSql->vUsunUstawieniaOkna(q, forma);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM_WORK WHERE ID_FORMY = ?"), {forma}), 0);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM WHERE ID = ?"), {forma}), 0);
}

// ---- window rights --------------------------------------------------------------------------

TEST_F(Konsola, RowEditorKeepsTheFlagsInChainOrder)
{
    const int jan = dodajUzytkownika(QStringLiteral("JAN"));
    TfrmUprawnienia okno(nullptr, 0, jan, QStringLiteral("JAN"));
    // Tak = 0, Nie = 1; flags in the order view, change, add, delete.
    struct Przypadek {
        const char *opis;
        QList<int> przed;
        int grupa, wybor;
        QList<int> po;
    } przypadki[] = {
        {"delete on an empty row sets all", {1, 1, 1, 1}, 3, 0, {0, 0, 0, 0}},
        {"view off on a full row clears all", {0, 0, 0, 0}, 0, 1, {1, 1, 1, 1}},
        {"change off keeps view, clears add and delete", {0, 0, 0, 0}, 1, 1, {0, 1, 1, 1}},
        {"add on sets view and change", {1, 1, 1, 1}, 2, 0, {0, 0, 0, 1}},
        {"change on leaves add and delete", {1, 1, 1, 1}, 1, 0, {0, 0, 1, 1}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        TfrmUprawnieniaDane w(&okno, jan, true);
        ASSERT_TRUE(w.bGotowy());
        w.show();
        const QList<GrupaWyboru *> grupy{w.gbxPodglad, w.gbxEdycja, w.gbxDopis, w.gbxUsun};
        for (int i = 3; i >= 0; --i) // set without the rule's help: last flags first
            grupy[i]->przycisk(p.przed[i])->click();
        for (int i = 0; i < 4; ++i)
            grupy[i]->przycisk(p.przed[i])->click();
        ASSERT_EQ(QList<int>({grupy[0]->itemIndex(), grupy[1]->itemIndex(), grupy[2]->itemIndex(), grupy[3]->itemIndex()}),
                  p.przed);
        grupy[p.grupa]->przycisk(p.wybor)->click();
        EXPECT_EQ(QList<int>({grupy[0]->itemIndex(), grupy[1]->itemIndex(), grupy[2]->itemIndex(), grupy[3]->itemIndex()}),
                  p.po);
        fb::Query *q = dmSql->queFormWork;
        EXPECT_EQ((*q)[QStringLiteral("USUWANIE")].asInteger(), p.po[3] == 0 ? 1 : 0);
        EXPECT_EQ((*q)[QStringLiteral("PODGLAD")].asInteger(), p.po[0] == 0 ? 1 : 0);
        testenv::Responder boxes;
        boxes.answer(Button::No);
        w.close();
    }
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM_WORK")), 0);
}

TEST_F(Konsola, AWindowRightAddedInTheRowEditorShowsWithItsWindowName)
{
    const int jan = dodajUzytkownika(QStringLiteral("JAN"));
    TfrmUprawnienia okno(nullptr, 0, jan, QStringLiteral("JAN"));
    okno.show();
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Uprawnienia do pracy z oknami użytkownika JAN"));
    EXPECT_EQ(okno.pgUprawnienie->count(), 3);
    QString wybrane;
    auto edytor = testenv::whenDialogShown(QStringLiteral("frmUprawnieniaDane"), [&](QDialog *d) {
        auto *w = static_cast<TfrmUprawnieniaDane *>(d);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Uprawnienie dopis"));
        w->cmbForm->setCurrentIndex(w->cmbForm->findText(QStringLiteral("Kontrahenci — "), Qt::MatchStartsWith));
        wybrane = w->cmbForm->currentText();
        w->gbxDopis->przycisk(1)->click();
        w->actZapisz->trigger();
    });
    okno.actDodaj->trigger();
    ASSERT_TRUE(edytor.fired());
    EXPECT_EQ(wybrane, QStringLiteral("Kontrahenci — JV: Kartoteki › Kontrahenci; XQ: Słowniki › Kontrahenci - Odbiorcy"));
    fb::Query *q = dmSql->queFormWork;
    q->fetchAll();
    ASSERT_EQ(q->recordCount(), 1);
    EXPECT_EQ((*q)[QStringLiteral("NAZWA")].asString(), QStringLiteral("Kontrahenci"));
    EXPECT_EQ(ile(QStringLiteral("SELECT PODGLAD + EDYCJA + DOPIS + USUWANIE FROM AD_FORM_WORK WHERE ID_UZYTKOWNIKA = ?"), {jan}), 2);

    // The window of a row is not changed; the flags are.
    auto zmiana = testenv::whenDialogShown(QStringLiteral("frmUprawnieniaDane"), [&](QDialog *d) {
        auto *w = static_cast<TfrmUprawnieniaDane *>(d);
        EXPECT_FALSE(w->cmbForm->isEnabled());
        EXPECT_EQ(w->cmbForm->currentText(), wybrane);
        w->gbxPodglad->przycisk(1)->click();
        w->actZapisz->trigger();
    });
    QTest::keyClick(okno.grdGrid, Qt::Key_Return);
    ASSERT_TRUE(zmiana.fired());
    EXPECT_EQ(ile(QStringLiteral("SELECT PODGLAD + EDYCJA + DOPIS + USUWANIE FROM AD_FORM_WORK WHERE ID_UZYTKOWNIKA = ?"), {jan}), 0);
}

// Adding a row leaves the list on the row that was current; a list something else closed is this
// user's list again as soon as the window comes back.
TEST_F(Konsola, TheWindowRightsListKeepsItsRowAfterAnAdditionAndOpensWhenTheWindowComesBack)
{
    const int jan = dodajUzytkownika(QStringLiteral("JAN"));
    wykonaj(QStringLiteral("INSERT INTO AD_FORM_WORK (ID, ID_FORMY, ID_UZYTKOWNIKA, PODGLAD) SELECT GEN_ID(GEN_AD_FORM_WORK_ID, 1), "
                           "ID, ?, 1 FROM AD_FORM WHERE UZYTKOWNIK_ID = 0 AND FORM IN ('TfrmBanki', 'TfrmFZ', 'TfrmDokXQ')"),
            {jan});
    TfrmUprawnienia okno(nullptr, 0, jan, QStringLiteral("JAN"));
    okno.show();
    fb::Query *q = dmSql->queFormWork;
    q->setRecNo(2);
    const int biezacy = (*q)[QStringLiteral("ID")].asInteger();
    auto edytor = testenv::whenDialogShown(QStringLiteral("frmUprawnieniaDane"), [&](QDialog *d) {
        auto *w = static_cast<TfrmUprawnieniaDane *>(d);
        w->cmbForm->setCurrentIndex(w->cmbForm->findText(QStringLiteral("Kontrahenci — "), Qt::MatchStartsWith));
        w->actZapisz->trigger();
    });
    okno.actDodaj->trigger();
    ASSERT_TRUE(edytor.fired());
    EXPECT_EQ(q->recNo(), 2);
    EXPECT_EQ((*q)[QStringLiteral("ID")].asInteger(), biezacy);
    q->fetchAll();
    EXPECT_EQ(q->recordCount(), 4);

    q->close();
    QEvent aktywacja(QEvent::WindowActivate);
    QApplication::sendEvent(&okno, &aktywacja);
    ASSERT_TRUE(q->active());
    q->fetchAll();
    EXPECT_EQ(q->recordCount(), 4);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM_WORK WHERE ID_UZYTKOWNIKA = ?"), {jan}), 4);
}

// The window list offers each window once, whatever copies of its catalogue row the users' stored
// layouts made, and every entry says where its window opens, so two windows of one name are told
// apart; the list drops below its box.
TEST_F(Konsola, TheRowEditorsWindowListNamesEachWindowOnceWithWhereItOpens)
{
    const int jan = dodajUzytkownika(QStringLiteral("JAN"));
    const int ola = dodajUzytkownika(QStringLiteral("OLA"));
    for (int u : {jan, ola})
        for (const char *klasa : {"TfrmBanki", "TfrmFZ", "TfrmDokXQ"})
            wykonaj(QStringLiteral("INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA) SELECT GEN_ID(GEN_AD_FORM_ID, 1), ?, "
                                   "FORM, NAZWA FROM AD_FORM WHERE UZYTKOWNIK_ID = 0 AND FORM = ?"),
                    {u, QLatin1String(klasa)});
    // OLA already restricted on the purchase invoices, through her own copy of the row.
    wykonaj(QStringLiteral("INSERT INTO AD_FORM_WORK (ID, ID_FORMY, ID_UZYTKOWNIKA, PODGLAD) SELECT GEN_ID(GEN_AD_FORM_WORK_ID, 1), "
                           "ID, ?, 1 FROM AD_FORM WHERE UZYTKOWNIK_ID = ? AND FORM = 'TfrmFZ'"),
            {ola, ola});
    const int klasy = ile(QStringLiteral("SELECT COUNT(DISTINCT FORM) FROM AD_FORM"));
    for (const int u : {jan, ola}) {
        SCOPED_TRACE(u == jan ? "JAN" : "OLA");
        TfrmUprawnienia okno(nullptr, 0, u, u == jan ? QStringLiteral("JAN") : QStringLiteral("OLA"));
        okno.show();
        QStringList pozycje;
        bool ponizej = false;
        auto edytor = testenv::whenDialogShown(QStringLiteral("frmUprawnieniaDane"), [&](QDialog *d) {
            auto *w = static_cast<TfrmUprawnieniaDane *>(d);
            for (int i = 0; i < w->cmbForm->count(); ++i)
                pozycje << w->cmbForm->itemText(i);
            w->cmbForm->setCurrentIndex(w->cmbForm->count() - 1);
            w->cmbForm->showPopup();
            QCoreApplication::processEvents();
            const QWidget *lista = w->cmbForm->view()->window();
            ponizej = lista->isVisible()
                      && lista->geometry().top() >= w->cmbForm->mapToGlobal(QPoint(0, w->cmbForm->height())).y() - 1;
            w->cmbForm->hidePopup();
            w->actAnuluj->trigger();
        });
        okno.actDodaj->trigger();
        ASSERT_TRUE(edytor.fired());
        EXPECT_TRUE(ponizej) << "the list drops below its box";
        EXPECT_EQ(pozycje.size(), klasy - (u == ola ? 1 : 0)) << qPrintable(pozycje.join('\n'));
        EXPECT_EQ(QSet<QString>(pozycje.begin(), pozycje.end()).size(), pozycje.size()) << "no two entries alike";
        EXPECT_EQ(pozycje.filter(QStringLiteral("Banki — ")), QStringList{QStringLiteral("Banki — JV: Kartoteki › Bankowe › Banki")});
        EXPECT_EQ(pozycje.filter(QStringLiteral("Faktury zakupu — ")).size(), u == ola ? 0 : 1);
        EXPECT_EQ(pozycje.filter(QStringLiteral("Dokumenty magazynowe — ")).size(), 1);
        EXPECT_EQ(pozycje.filter(QStringLiteral("Miejsca kosztów — ")).size(), 2) << "two classes of one name, told apart";
        // Every window of the catalogue has its place; none is named by its class alone.
        EXPECT_EQ(pozycje.filter(QStringLiteral(" — okno ")), QStringList{});
    }
}

TEST_F(Konsola, BulkActionsCoverEveryWindowOfTheCatalogue)
{
    const int jan = dodajUzytkownika(QStringLiteral("JAN"));
    // One row per window class: the catalogue lists one class twice, and users' stored layouts
    // copy its rows.
    wykonaj(QStringLiteral("INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA) SELECT GEN_ID(GEN_AD_FORM_ID, 1), ?, FORM, "
                           "NAZWA FROM AD_FORM WHERE UZYTKOWNIK_ID = 0 AND FORM = 'TfrmBanki'"),
            {jan});
    const int okien = ile(QStringLiteral("SELECT COUNT(DISTINCT FORM) FROM AD_FORM"));
    ASSERT_GT(okien, 50);
    ASSERT_LT(okien, ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM")));
    testenv::Responder boxes;
    TfrmUprawnienia okno(nullptr, 0, jan, QStringLiteral("JAN"));
    okno.show();
    okno.actWszystkoNie->trigger();
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM_WORK WHERE ID_UZYTKOWNIKA = ? AND "
                                 "PODGLAD = 0 AND EDYCJA = 0 AND DOPIS = 0 AND USUWANIE = 0"),
                  {jan}),
              okien);
    EXPECT_EQ(dmSql->queFormWork->recNo(), dmSql->queFormWork->recordCount());
    // Nothing is missing any more: adding again adds nothing, the row editor offers no window.
    okno.actWszystkoTak->trigger();
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM_WORK WHERE ID_UZYTKOWNIKA = ?"), {jan}), okien);
    {
        TfrmUprawnieniaDane w(&okno, jan, true);
        EXPECT_EQ(w.cmbForm->count(), 0);
        boxes.answer(Button::No);
        w.close();
    }

    okno.actUsunWszystko->trigger();
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM_WORK WHERE ID_UZYTKOWNIKA = ?"), {jan}), 0);
    okno.actWszystkoTak->trigger();
    boxes.clear();
    boxes.answer(Button::No);
    okno.actPodgladNie->trigger();
    EXPECT_EQ(boxes.last().text, QStringLiteral("Czy chcesz nadać wszystkim oknom podgląd na NIE ?"));
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM_WORK WHERE PODGLAD = 0")), 0);
    boxes.answer(Button::Yes);
    okno.actPodgladNie->trigger();
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM_WORK WHERE ID_UZYTKOWNIKA = ? AND "
                                 "PODGLAD = 0 AND EDYCJA = 1 AND DOPIS = 1 AND USUWANIE = 1"),
                  {jan}),
              okien);
    boxes.answer(Button::Yes);
    okno.actUsunTak->trigger();
    EXPECT_EQ(boxes.last().text, QStringLiteral("Czy chcesz nadać wszystkim oknom usuń na TAK ?"));

    // The flag submenus belong to the first page only.
    okno.pgUprawnienie->setCurrentIndex(1);
    okno.actPodgladTak->trigger();
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM_WORK WHERE PODGLAD = 1")), 0);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_UPRAWNIENIA_WORK")), 0);
}

TEST_F(Konsola, DeletingAWindowRightAsksFirst)
{
    const int jan = dodajUzytkownika(QStringLiteral("JAN"));
    testenv::Responder boxes;
    TfrmUprawnienia okno(nullptr, 0, jan, QStringLiteral("JAN"));
    okno.show();
    okno.actWszystkoTak->trigger();
    const int przed = ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM_WORK"));
    boxes.answer(Button::No);
    okno.actUsun->trigger();
    EXPECT_EQ(boxes.last().text, QStringLiteral("Usunąć uprawnienie do pracy z wybranym oknem ?"));
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM_WORK")), przed);
    boxes.answer(Button::Yes);
    okno.actUsun->trigger();
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM_WORK")), przed - 1);
}

TEST_F(Konsola, ASortedListKeepsItsRowAndTheSecondClickReverses)
{
    const int jan = dodajUzytkownika(QStringLiteral("JAN"));
    testenv::Responder boxes;
    TfrmUprawnienia okno(nullptr, 0, jan, QStringLiteral("JAN"));
    okno.show();
    okno.actWszystkoTak->trigger();
    fb::Query *q = dmSql->queFormWork;
    q->setRecNo(5);
    const int id = (*q)[QStringLiteral("ID")].asInteger();
    int nazwa = -1;
    for (int c = 0; c < okno.grdGrid->dataColumnCount(); ++c)
        if (okno.grdGrid->dataColumnAt(c).fieldName == QLatin1String("NAZWA"))
            nazwa = c;
    ASSERT_GE(nazwa, 0);
    emit okno.grdGrid->titleClicked(nazwa);
    EXPECT_EQ((*q)[QStringLiteral("ID")].asInteger(), id);
    EXPECT_TRUE(okno.grdGrid->sortMarker().ascending);
    q->first();
    const QString pierwsza = (*q)[QStringLiteral("NAZWA")].asString();
    emit okno.grdGrid->titleClicked(nazwa);
    EXPECT_FALSE(okno.grdGrid->sortMarker().ascending);
    q->last();
    EXPECT_EQ((*q)[QStringLiteral("NAZWA")].asString(), pierwsza);
    EXPECT_EQ(boxes.count(), 0) << qPrintable(boxes.texts().join('|'));
}

TEST_F(Konsola, TypingSearchesTheSortedColumnAndShiftArrowMovesTheSort)
{
    const int jan = dodajUzytkownika(QStringLiteral("JAN"));
    testenv::Responder boxes;
    TfrmUprawnienia okno(nullptr, 0, jan, QStringLiteral("JAN"));
    okno.show();
    okno.actWszystkoTak->trigger();
    fb::Query *q = dmSql->queFormWork;
    q->first();
    const int pierwszy = (*q)[QStringLiteral("ID")].asInteger();
    const QString szukany = QString::number(pierwszy + 40);
    okno.grdGrid->setFocus();
    QTest::keyClicks(okno.grdGrid, szukany);
    EXPECT_EQ(okno.edtTekst->text(), szukany);
    EXPECT_TRUE((*q)[QStringLiteral("ID")].asString().startsWith(szukany));
    // Delete clears the search and deletes nothing.
    const int wierszy = ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM_WORK"));
    QTest::keyClick(okno.grdGrid, Qt::Key_Delete);
    EXPECT_TRUE(okno.edtTekst->text().isEmpty());
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM_WORK")), wierszy);

    // Sorted by the window name, a typed prefix finds the first such window; text that matches
    // nothing leaves the row where it was.
    int nazwa = -1;
    for (int c = 0; c < okno.grdGrid->dataColumnCount(); ++c)
        if (okno.grdGrid->dataColumnAt(c).fieldName == QLatin1String("NAZWA"))
            nazwa = c;
    emit okno.grdGrid->titleClicked(nazwa);
    QTest::keyClicks(okno.grdGrid, QStringLiteral("Dzi"));
    EXPECT_EQ((*q)[QStringLiteral("NAZWA")].asString(), QStringLiteral("Działy"));
    QTest::keyClicks(okno.grdGrid, QStringLiteral("qqq"));
    EXPECT_EQ((*q)[QStringLiteral("NAZWA")].asString(), QStringLiteral("Działy"));
    EXPECT_TRUE(okno.edtTekst->text().startsWith(QStringLiteral("Dzi")));

    // Shift+Right: the next visible column (the hidden ID_FORMY is passed over) becomes the
    // sort, ascending, and the typed text goes.
    QTest::keyClick(okno.grdGrid, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(okno.grdGrid->dataColumnAt(okno.grdGrid->selectedIndex()).fieldName, QStringLiteral("PODGLAD"));
    EXPECT_TRUE(okno.grdGrid->sortMarker().ascending);
    EXPECT_TRUE(okno.edtTekst->text().isEmpty());
    EXPECT_TRUE(q->sql().last().startsWith(QStringLiteral("ORDER BY A.PODGLAD ASC")));
    EXPECT_EQ(boxes.count(), 0) << qPrintable(boxes.texts().join('|'));
}

TEST_F(Konsola, ATitleClickTheListCannotTakeLeavesEachPageInItsOrder)
{
    const int jan = dodajUzytkownika(QStringLiteral("JAN"));
    const int baza = ile(QStringLiteral("SELECT MIN(ID) FROM AD_BAZY"));
    wykonaj(QStringLiteral("INSERT INTO AD_BAZA_WORK (ID, BAZA_ID, UZYTKOWNIK_ID) VALUES (900, ?, ?)"), {baza, jan});
    const auto kolumna = [](ui::DBGrid *g, const QString &pole) {
        for (int c = 0; c < g->dataColumnCount(); ++c)
            if (g->dataColumnAt(c).fieldName == pole)
                return c;
        return -1;
    };
    const auto dodajKolumne = [&](ui::DBGrid *g, const QString &pole) {
        QList<ui::GridColumn> kolumny = g->columns();
        kolumny.append(ui::GridColumn(pole, pole, 60));
        g->setColumns(kolumny);
        return kolumna(g, pole);
    };

    // The access list's IDENT stands in the select under another name: the list cannot be
    // read in its order, so it is read again as it was and the user is told.
    {
        testenv::Responder boxes;
        TfrmUprawnienia okno(nullptr, 2, jan, QStringLiteral("JAN"));
        okno.show();
        const QStringList linie = okno.queBazaWork->sql();
        const ui::SortMarker przed = okno.grdUprBaza->sortMarker();
        emit okno.grdUprBaza->titleClicked(dodajKolumne(okno.grdUprBaza, QStringLiteral("IDENT")));
        ASSERT_TRUE(okno.queBazaWork->active());
        okno.queBazaWork->fetchAll();
        EXPECT_EQ(okno.queBazaWork->recordCount(), 1);
        EXPECT_EQ(okno.queBazaWork->sql(), linie);
        EXPECT_EQ(okno.grdUprBaza->sortMarker().column, przed.column);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("frmUprawnienia->actSQLExecute(...)")))
            << qPrintable(boxes.last().text);
    }
    // A column that is not the list's changes nothing: the next click on the sort column
    // still turns its order round.
    {
        testenv::Responder boxes;
        TfrmUprawnienia okno(nullptr, 0, jan, QStringLiteral("JAN"));
        okno.show();
        emit okno.grdGrid->titleClicked(dodajKolumne(okno.grdGrid, QStringLiteral("BRAK")));
        emit okno.grdGrid->titleClicked(kolumna(okno.grdGrid, QStringLiteral("ID")));
        EXPECT_EQ(dmSql->queFormWork->sql().last(), QStringLiteral("ORDER BY A.ID DESC"));
        EXPECT_FALSE(okno.grdGrid->sortMarker().ascending);
        EXPECT_EQ(boxes.count(), 0) << qPrintable(boxes.texts().join('|'));
    }
}

// ---- special rights -------------------------------------------------------------------------

TEST_F(Konsola, ASpecialRightIsChosenBySubsystemAndTakesTheDictionarysFlag)
{
    const int jan = dodajUzytkownika(QStringLiteral("JAN"));
    testenv::Responder boxes;
    TfrmUprawnienia okno(nullptr, 1, jan, QStringLiteral("JAN"));
    okno.show();
    QStringList numery;
    auto wybor = testenv::whenDialogShown(QStringLiteral("frmUprawnienieSpecjalne"), [&](QDialog *d) {
        auto *w = static_cast<TfrmUprawnienieSpecjalne *>(d);
        EXPECT_EQ(w->cmbSystem->itemText(0), QStringLiteral("WSZYSTKIE"));
        EXPECT_EQ(w->cmbSystem->currentIndex(), -1);
        w->queData->fetchAll();
        EXPECT_EQ(w->queData->recordCount(), 22);
        w->cmbSystem->setCurrentIndex(w->cmbSystem->findText(QStringLiteral("RE")));
        for (w->queData->first(); !w->queData->eof(); w->queData->next())
            numery << w->queData->fieldByName(QStringLiteral("NUMER")).asString();
        w->queData->first();
        w->actWybierz->trigger();
    });
    okno.actDodaj->trigger();
    ASSERT_TRUE(wybor.fired());
    EXPECT_EQ(numery, QStringList{QStringLiteral("1000")});
    okno.queUprSpecjalne->fetchAll();
    ASSERT_EQ(okno.queUprSpecjalne->recordCount(), 1);
    EXPECT_EQ(okno.queUprSpecjalne->fieldByName(QStringLiteral("NUMER")).asInteger(), 1000);
    EXPECT_EQ(okno.queUprSpecjalne->fieldByName(QStringLiteral("AKTYWNY")).asInteger(), 1);
    EXPECT_EQ(okno.queUprSpecjalne->fieldByName(QStringLiteral("LOGIN")).asString(), QStringLiteral("JAN"));

    // F2 switches the grant's flag each way; Ctrl+Del removes it without a question.
    okno.actZmien->trigger();
    EXPECT_EQ(ile(QStringLiteral("SELECT AKTYWNY FROM AD_UPRAWNIENIA_WORK WHERE UZYTKOWNIK_ID = ?"), {jan}), 0);
    QTest::keyClick(okno.grdSpecjal, Qt::Key_Return);
    EXPECT_EQ(ile(QStringLiteral("SELECT AKTYWNY FROM AD_UPRAWNIENIA_WORK WHERE UZYTKOWNIK_ID = ?"), {jan}), 1);
    okno.actUsun->trigger();
    EXPECT_EQ(boxes.count(), 0) << qPrintable(boxes.texts().join('|'));
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_UPRAWNIENIA_WORK WHERE UZYTKOWNIK_ID = ?"), {jan}), 0);

    // Everything granted inactive: nothing is left to choose in any subsystem.
    okno.actWszystkoNie->trigger();
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_UPRAWNIENIA_WORK WHERE UZYTKOWNIK_ID = ? AND AKTYWNY = 0"), {jan}), 22);
    TfrmUprawnienieSpecjalne reszta(&okno, jan);
    for (int i = 0; i < reszta.cmbSystem->count(); ++i) {
        reszta.cmbSystem->setCurrentIndex(i);
        EXPECT_TRUE(reszta.queData->isEmpty()) << qPrintable(reszta.cmbSystem->itemText(i));
    }
    okno.actUsunWszystko->trigger();
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_UPRAWNIENIA_WORK")), 0);
}

// A second user's change of a grant is kept when this window switches its flag: only the flag is
// written, and only while it still holds what the window read (or already the new value).
TEST_F(Konsola, SwitchingASpecialRightKeepsAnotherUsersChangeOfTheRow)
{
    const int jan = dodajUzytkownika(QStringLiteral("JAN"));
    const int pierwsze = ile(QStringLiteral("SELECT MIN(ID) FROM AD_UPRAWNIENIA"));
    const int drugie = ile(QStringLiteral("SELECT MAX(ID) FROM AD_UPRAWNIENIA"));
    ASSERT_NE(pierwsze, drugie);
    wykonaj(QStringLiteral("INSERT INTO AD_UPRAWNIENIA_WORK (ID, UPRAWNIENIE_ID, UZYTKOWNIK_ID, AKTYWNY) "
                           "VALUES (GEN_ID(GEN_AD_UPRAWNIENIA_WORK_ID, 1), ?, ?, 1)"),
            {pierwsze, jan});
    testenv::Responder boxes;
    TfrmUprawnienia okno(nullptr, 1, jan, QStringLiteral("JAN"));
    okno.show();
    ASSERT_FALSE(okno.queUprSpecjalne->isEmpty());

    // Another workstation moves the grant to another right meanwhile.
    wykonaj(QStringLiteral("UPDATE AD_UPRAWNIENIA_WORK SET UPRAWNIENIE_ID = ? WHERE UZYTKOWNIK_ID = ?"), {drugie, jan});
    okno.actZmien->trigger();
    EXPECT_EQ(boxes.count(), 0) << qPrintable(boxes.texts().join('|'));
    EXPECT_EQ(ile(QStringLiteral("SELECT UPRAWNIENIE_ID FROM AD_UPRAWNIENIA_WORK WHERE UZYTKOWNIK_ID = ?"), {jan}), drugie);
    EXPECT_EQ(ile(QStringLiteral("SELECT AKTYWNY FROM AD_UPRAWNIENIA_WORK WHERE UZYTKOWNIK_ID = ?"), {jan}), 0);
}

// Two workstations edit one window right. A save over a field the other changed since the
// editor read the row, or over flags the other changed (the four are one chain), is refused:
// the editor stays open with the stored row, and the change made again there is saved. A field
// the other did not touch is saved beside the other's change.
TEST_F(Konsola, AWindowRightChangedMeanwhileByAnotherUserIsNotOverwritten)
{
    const int jan = dodajUzytkownika(QStringLiteral("JAN"));
    const int forma = ile(QStringLiteral("SELECT GEN_ID(GEN_AD_FORM_ID, 1) FROM RDB$DATABASE"));
    wykonaj(QStringLiteral("INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA) VALUES (?, ?, 'TfrmProby', 'Próby')"),
            {forma, jan});
    wykonaj(QStringLiteral("INSERT INTO AD_FORM_WORK (ID, ID_FORMY, ID_UZYTKOWNIKA, PODGLAD, EDYCJA, DOPIS, USUWANIE, UWAGI) "
                           "VALUES (GEN_ID(GEN_AD_FORM_WORK_ID, 1), ?, ?, 1, 1, 0, 0, 'stare')"),
            {forma, jan});
    const QString stan = QStringLiteral("SELECT PODGLAD || EDYCJA || DOPIS || USUWANIE || ' ' || UWAGI FROM AD_FORM_WORK "
                                        "WHERE ID_UZYTKOWNIKA = ?");
    const QString kOdmowa = QStringLiteral("Uprawnienie zostało zmienione przez innego użytkownika. Zmiany nie zostały "
                                           "zapisane; pokazano zapisane dane.");
    const struct {
        const char *name;
        QString zmiana;   // the other workstation's change after the editor read the row
        QString uwagi;    // typed into Uwagi by this editor (none when empty)
        bool dopis;       // this editor grants adding
        QString zapisane; // stored after the first save; the editor then shows it
        bool odmowa;      // the first save is refused
        QString naKoniec; // stored after the change is made again in the editor and saved
    } przypadki[] = {
        {"both change the remarks", QStringLiteral("UPDATE AD_FORM_WORK SET UWAGI = 'inne'"), QStringLiteral("moje"), false,
         QStringLiteral("1100 inne"), true, QStringLiteral("1100 moje")},
        {"the other takes change away, this one grants adding", QStringLiteral("UPDATE AD_FORM_WORK SET EDYCJA = 0"), QString(),
         true, QStringLiteral("1000 stare"), true, QStringLiteral("1110 stare")},
        {"the other changes the remarks, this one grants adding", QStringLiteral("UPDATE AD_FORM_WORK SET UWAGI = 'inne'"),
         QString(), true, QStringLiteral("1110 inne"), false, QString()},
        {"the other grants adding, this one changes the remarks", QStringLiteral("UPDATE AD_FORM_WORK SET DOPIS = 1"),
         QStringLiteral("moje"), false, QStringLiteral("1110 moje"), false, QString()},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.name);
        wykonaj(QStringLiteral("UPDATE AD_FORM_WORK SET PODGLAD = 1, EDYCJA = 1, DOPIS = 0, USUWANIE = 0, UWAGI = 'stare'"));
        TfrmUprawnienia okno(nullptr, 0, jan, QStringLiteral("JAN"));
        okno.show();
        testenv::Responder boxes;
        QString pokazane;
        bool otwarty = false;
        auto zmien = [&](TfrmUprawnieniaDane *w) {
            if (!c.uwagi.isEmpty()) {
                w->edtUwagi->clear();
                wpisz(w->edtUwagi, c.uwagi);
            }
            if (c.dopis)
                w->gbxDopis->przycisk(0)->click();
            w->actZapisz->trigger();
        };
        auto edytor = testenv::whenDialogShown(QStringLiteral("frmUprawnieniaDane"), [&](QDialog *d) {
            auto *w = static_cast<TfrmUprawnieniaDane *>(d);
            wykonaj(c.zmiana);
            zmien(w);
            EXPECT_EQ(wartosc(stan, {jan}).toString(), c.zapisane);
            otwarty = w->isVisible();
            if (!otwarty)
                return;
            const QList<GrupaWyboru *> grupy{w->gbxPodglad, w->gbxEdycja, w->gbxDopis, w->gbxUsun};
            for (GrupaWyboru *g : grupy)
                pokazane += g->itemIndex() == 0 ? QLatin1Char('1') : QLatin1Char('0');
            pokazane += QLatin1Char(' ') + w->edtUwagi->text();
            zmien(w);
            EXPECT_FALSE(w->isVisible());
        });
        okno.actZmien->trigger();
        ASSERT_TRUE(edytor.fired());
        if (!c.odmowa) {
            EXPECT_EQ(boxes.count(), 0) << qPrintable(boxes.texts().join('|'));
            EXPECT_FALSE(otwarty);
            continue;
        }
        ASSERT_EQ(boxes.count(), 1) << qPrintable(boxes.texts().join('|'));
        EXPECT_EQ(boxes.last().text, kOdmowa);
        EXPECT_TRUE(otwarty);
        EXPECT_EQ(pokazane, c.zapisane) << "the editor shows the stored row";
        EXPECT_EQ(wartosc(stan, {jan}).toString(), c.naKoniec);
    }
}

// ---- database access ------------------------------------------------------------------------

TEST_F(Konsola, ADatabaseIsGrantedOnceAndTakenAwayAfterAQuestion)
{
    const int jan = dodajUzytkownika(QStringLiteral("JAN"));
    const int baza = ile(QStringLiteral("SELECT MIN(ID) FROM AD_BAZY"));
    wykonaj(QStringLiteral("UPDATE AD_BAZY SET AKTYWNY = 0 WHERE ID = ?"), {baza}); // offered all the same
    testenv::Responder boxes;
    TfrmUprawnienia okno(nullptr, 2, jan, QStringLiteral("JAN"));
    okno.show();
    int oferowane = -1;
    auto wybor = testenv::whenDialogShown(QStringLiteral("frmBazaWork"), [&](QDialog *d) {
        auto *w = static_cast<TfrmBazaWork *>(d);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Wybór bazy danych do uprawnień"));
        w->queBazaWork->fetchAll();
        oferowane = w->queBazaWork->recordCount();
        QTest::keyClick(w->grdUprBaza, Qt::Key_Return);
    });
    okno.actDodaj->trigger();
    ASSERT_TRUE(wybor.fired());
    EXPECT_EQ(oferowane, 1);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_BAZA_WORK WHERE UZYTKOWNIK_ID = ? AND BAZA_ID = ?"), {jan, baza}), 1);
    okno.queBazaWork->fetchAll();
    ASSERT_EQ(okno.queBazaWork->recordCount(), 1);

    // The same database is never offered twice.
    auto pusta = testenv::whenDialogShown(QStringLiteral("frmBazaWork"), [&](QDialog *d) {
        static_cast<TfrmBazaWork *>(d)->queBazaWork->fetchAll();
        oferowane = static_cast<TfrmBazaWork *>(d)->queBazaWork->recordCount();
        static_cast<TfrmBazaWork *>(d)->actWybierz->trigger();
    });
    okno.actDodaj->trigger();
    ASSERT_TRUE(pusta.fired());
    EXPECT_EQ(oferowane, 0);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_BAZA_WORK WHERE UZYTKOWNIK_ID = ?"), {jan}), 1);

    okno.actZmien->trigger();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Uprawnień baz danych nie można edytować."));
    EXPECT_EQ(boxes.last().icon, testenv::Icon::Error);
    // The bulk actions do nothing here.
    okno.actWszystkoTak->trigger();
    okno.actUsunWszystko->trigger();
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_BAZA_WORK WHERE UZYTKOWNIK_ID = ?"), {jan}), 1);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_FORM_WORK")), 0);

    boxes.answer(Button::No);
    okno.actUsun->trigger();
    EXPECT_EQ(boxes.last().text, QStringLiteral("Usunąć uprawnienie do pracy z bazą ?"));
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_BAZA_WORK WHERE UZYTKOWNIK_ID = ?"), {jan}), 1);
    boxes.answer(Button::Yes);
    okno.actUsun->trigger();
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_BAZA_WORK WHERE UZYTKOWNIK_ID = ?"), {jan}), 0);
    EXPECT_TRUE(okno.queBazaWork->isEmpty());
}

// ---- stamp ----------------------------------------------------------------------------------

TEST_F(Konsola, StampLinesAreStoredInOrderWithOneCommonWidth)
{
    wykonaj(QStringLiteral("DELETE FROM AD_PIECZATKA"));
    int szerokosc = 0;
    {
        TfrmPieczatka w(nullptr, 7);
        w.show();
        EXPECT_EQ(w.iLiczbaLinii(), 0);
        const QStringList teksty{QStringLiteral("Firma Łąka Sp. z o.o."), QStringLiteral("ul. Żytnia 5"),
                                 QStringLiteral("00-950 Warszawa")};
        for (const QString &t : teksty) {
            w.actLiniaNowa->trigger();
            EXPECT_EQ(w.zaznaczona()->text(), QStringLiteral("*********"));
            EXPECT_EQ(w.rgAlign->itemIndex(), 2);
            // The placeholder is selected: what is typed replaces it.
            EXPECT_EQ(w.edtTemp->selectedText(), QStringLiteral("*********"));
            for (const QChar c : t)
                QTest::sendKeyEvent(QTest::Click, w.edtTemp, Qt::Key_A, QString(c), Qt::NoModifier);
            EXPECT_EQ(w.zaznaczona()->text(), t);
        }
        w.vZaznacz(w.linia(1));
        w.rgAlign->przycisk(1)->click();
        QFont f = w.linia(0)->font();
        f.setBold(true);
        f.setPointSize(14);
        w.linia(0)->setFont(f);
        szerokosc = w.iSzerokosc();
        EXPECT_EQ(szerokosc, QFontMetrics(f).horizontalAdvance(teksty[0]));
        w.actZapisz->trigger();
        EXPECT_FALSE(w.isVisible());
    }
    testenv::Connection c(inst.adminDb);
    fb::Sql q(&c.db, &c.tr);
    q.setSql(QStringLiteral("SELECT LINIA, WARTOSC, WYROWNANIE, CZCIONKA_KOLOR, WARTOSC_DLUGOSC, CZCIONKA_BOLD, "
                            "CZCIONKA_WIELKOSC FROM AD_PIECZATKA WHERE ID_FIRMA = 7 ORDER BY ID"));
    QList<int> linie, wyrownania;
    for (q.execQuery(); !q.eof(); q.next()) {
        linie << q.field(0).asInteger();
        wyrownania << q.field(2).asInteger();
        EXPECT_TRUE(q.field(3).isNull());
        EXPECT_EQ(q.field(4).asInteger(), szerokosc);
    }
    q.close();
    EXPECT_EQ(linie, QList<int>({1, 2, 3}));
    EXPECT_EQ(wyrownania, QList<int>({2, 1, 2}));

    // Read back: the same lines, fonts and alignment.
    TfrmPieczatka w(nullptr, 7);
    ASSERT_EQ(w.iLiczbaLinii(), 3);
    EXPECT_EQ(w.linia(0)->text(), QStringLiteral("Firma Łąka Sp. z o.o."));
    EXPECT_TRUE(w.linia(0)->font().bold());
    EXPECT_EQ(w.linia(0)->font().pointSize(), 14);
    w.vZaznacz(w.linia(1));
    EXPECT_EQ(w.rgAlign->itemIndex(), 1);
    EXPECT_EQ(w.edtTemp->text(), QStringLiteral("ul. Żytnia 5"));
}

// F7 opens the font of the selected line: Apply shows the chosen font on the line while the
// dialog stays open, OK takes it, and Cancel keeps what the line had (an applied font too).
// F7 opens the font of the selected line: Apply shows the dialog's font on the line while the
// dialog stays open, OK takes it, and Cancel keeps what the line had (an applied font too).
TEST_F(Konsola, TheFontDialogsApplyAndOkGiveTheLineItsFontAndCancelKeepsIt)
{
    TfrmPieczatka w(nullptr, 7);
    w.show();
    w.actLiniaNowa->trigger();
    QLabel *linia = w.zaznaczona();
    ASSERT_NE(linia, nullptr);
    auto taSama = [](const QFont &a, const QFont &b) {
        return a.family() == b.family() && a.pointSize() == b.pointSize() && a.bold() == b.bold()
               && a.italic() == b.italic() && a.underline() == b.underline();
    };
    struct Przypadek {
        const char *nazwa;
        int wielkosc;
        bool bPodkreslona;
        bool bZastosuj, bOk;
        bool bPrzyjeta; // the line shows the dialog's font afterwards
    };
    const Przypadek przypadki[] = {
        {"applied, then cancelled", 14, true, true, false, true},
        {"confirmed", 10, false, false, true, true},
        {"cancelled", 20, true, false, false, false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        klawiatura::kliknijW(w.edtTemp);
        const QFont przed = linia->font();
        QFont wybrana;
        bool bPoZastosuj = false;
        auto okno = testenv::whenDialogShown(QStringLiteral("dlgCzcionka"), [&](QDialog *d) {
            auto *f = static_cast<QFontDialog *>(d);
            EXPECT_EQ(f->currentFont().pointSize(), przed.pointSize());
            EXPECT_EQ(f->currentFont().underline(), przed.underline());
            QFont nowa = f->currentFont();
            nowa.setPointSize(p.wielkosc);
            nowa.setUnderline(p.bPodkreslona);
            f->setCurrentFont(nowa);
            wybrana = f->currentFont();
            EXPECT_FALSE(taSama(wybrana, przed));
            if (p.bZastosuj) {
                if (auto *b = f->findChild<QPushButton *>(QStringLiteral("btnZastosuj"))) {
                    EXPECT_EQ(QString(b->text()).remove(QLatin1Char('&')), QStringLiteral("Zastosuj"));
                    // Its access letter is its own in the dialog.
                    const QChar litera = ui::accessLetter(b->text());
                    EXPECT_FALSE(litera.isNull());
                    for (QWidget *inny : f->findChildren<QWidget *>()) {
                        const auto *l = qobject_cast<QLabel *>(inny);
                        const auto *p2 = qobject_cast<QAbstractButton *>(inny);
                        const QString t = l ? l->text() : p2 ? p2->text() : QString();
                        if (inny != b && !t.isEmpty())
                            EXPECT_NE(ui::accessLetter(t), litera) << qPrintable(t);
                    }
                    b->click();
                    bPoZastosuj = f->isVisible() && taSama(linia->font(), wybrana);
                }
            }
            p.bOk ? f->accept() : f->reject();
        });
        QTest::keyClick(w.edtTemp, Qt::Key_F7);
        ASSERT_TRUE(okno.fired());
        EXPECT_EQ(bPoZastosuj, p.bZastosuj);
        EXPECT_TRUE(taSama(linia->font(), p.bPrzyjeta ? wybrana : przed)) << qPrintable(linia->font().toString());
    }
}

// The font dialog stands clear of the line it dresses, so what Apply does is seen on it.
TEST_F(Konsola, TheFontDialogLeavesTheSelectedLineInSight)
{
    TfrmPieczatka w(nullptr, 7);
    w.show();
    QTest::qWaitForWindowExposed(&w);
    w.actLiniaNowa->trigger();
    QLabel *linia = w.zaznaczona();
    ASSERT_NE(linia, nullptr);
    QRect okna, miejsce;
    auto okno = testenv::whenDialogShown(QStringLiteral("dlgCzcionka"), [&](QDialog *d) {
        okna = d->frameGeometry();
        miejsce = QRect(linia->mapToGlobal(QPoint(0, 0)), linia->size());
        d->reject();
    });
    klawiatura::kliknijW(w.edtTemp);
    QTest::keyClick(w.edtTemp, Qt::Key_F7);
    ASSERT_TRUE(okno.fired());
    EXPECT_FALSE(okna.intersects(miejsce)) << okna.x() << "," << okna.y() << " " << okna.width() << "x" << okna.height()
                                           << " over the line at " << miejsce.x() << "," << miejsce.y() << " " << miejsce.width() << "x"
                                           << miejsce.height();
    EXPECT_TRUE(w.screen()->availableGeometry().contains(okna));
}

TEST_F(Konsola, AStampSaveFailingHalfWayLeavesTheOldStampWhole)
{
    wykonaj(QStringLiteral("DELETE FROM AD_PIECZATKA"));
    auto stan = [&] {
        QStringList l;
        testenv::Connection c(inst.adminDb);
        fb::Sql q(&c.db, &c.tr);
        q.setSql(QStringLiteral("SELECT ID, ID_FIRMA, LINIA, WARTOSC FROM AD_PIECZATKA ORDER BY ID"));
        for (q.execQuery(); !q.eof(); q.next())
            l << QStringLiteral("%1/%2/%3/%4").arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString(),
                                                   q.field(3).asString());
        q.close();
        c.tr.commit();
        return l;
    };
    {
        TfrmPieczatka w(nullptr, 0);
        w.show();
        for (int i = 0; i < 2; ++i)
            w.actLiniaNowa->trigger();
        w.actZapisz->trigger();
    }
    const QStringList stara = stan();
    ASSERT_EQ(stara.size(), 2);
    {
        testenv::Connection c(inst.adminDb);
        testenv::runScript(c.db, QStringLiteral("CREATE EXCEPTION E_TEST_PIECZATKA 'linia odrzucona';\n"
                                                "SET TERM ^ ;\n"
                                                "CREATE TRIGGER T_TEST_PIECZATKA FOR AD_PIECZATKA BEFORE INSERT AS\n"
                                                "BEGIN IF (NEW.LINIA = 2) THEN EXCEPTION E_TEST_PIECZATKA; END^\n"
                                                "SET TERM ; ^\n"
                                                "GRANT USAGE ON EXCEPTION E_TEST_PIECZATKA TO PUBLIC;\n"));
    }
    testenv::Responder boxes;
    TfrmPieczatka w(nullptr, 0);
    w.show();
    ASSERT_EQ(w.iLiczbaLinii(), 2);
    w.actLiniaNowa->trigger();
    w.actZapisz->trigger();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Nie udało się zapisać pieczątki.")));
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("linia odrzucona"))) << qPrintable(boxes.last().text);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.iLiczbaLinii(), 3);
    EXPECT_EQ(stan(), stara);
    // What the console does next is committed on its own, without the failed lines.
    dmSql->tsnTransakcja->commitRetaining();
    EXPECT_EQ(stan(), stara);
}

// Two workstations edit one stamp: the later save of a stamp read before the other's save is
// refused with a message and the window shows the stored stamp; nothing of the other's is lost.
TEST_F(Konsola, AStampSavedMeanwhileByAnotherUserIsNotOverwritten)
{
    wykonaj(QStringLiteral("DELETE FROM AD_PIECZATKA"));
    const struct {
        const char *name;
        QString zmiana; // another connection's change after the window read the stamp
    } przypadki[] = {
        {"a line's text changed", QStringLiteral("UPDATE AD_PIECZATKA SET WARTOSC = 'Inna firma' WHERE ID_FIRMA = 3 AND LINIA = 1")},
        {"a line added", QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, LINIA, WARTOSC) "
                                        "VALUES (GEN_ID(GEN_AD_PIECZATKA_ID, 1), 3, 3, 'Inna firma')")},
        {"the stamp removed", QStringLiteral("DELETE FROM AD_PIECZATKA WHERE ID_FIRMA = 3")},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.name);
        wykonaj(QStringLiteral("DELETE FROM AD_PIECZATKA"));
        {
            TfrmPieczatka w(nullptr, 3);
            w.show();
            for (int i = 0; i < 2; ++i)
                w.actLiniaNowa->trigger();
            w.actZapisz->trigger();
        }
        testenv::Responder boxes;
        TfrmPieczatka w(nullptr, 3);
        w.show();
        ASSERT_EQ(w.iLiczbaLinii(), 2);
        wykonaj(c.zmiana);
        const int ileTam = ile(QStringLiteral("SELECT COUNT(*) FROM AD_PIECZATKA WHERE ID_FIRMA = 3"));
        const QVariant tekstTam = wartosc(QStringLiteral("SELECT LIST(WARTOSC, '|') FROM AD_PIECZATKA WHERE ID_FIRMA = 3"));
        w.vZaznacz(w.linia(1));
        w.edtTemp->setText(QStringLiteral("Moja zmiana"));
        w.actZapisz->trigger();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Pieczątka została zmieniona przez innego użytkownika.")))
            << qPrintable(boxes.last().text);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_PIECZATKA WHERE ID_FIRMA = 3")), ileTam);
        EXPECT_EQ(wartosc(QStringLiteral("SELECT LIST(WARTOSC, '|') FROM AD_PIECZATKA WHERE ID_FIRMA = 3")), tekstTam);
        EXPECT_EQ(w.iLiczbaLinii(), ileTam) << "the window shows the stored stamp";
        // Saved again now, from what it shows, the stamp is written.
        w.actZapisz->trigger();
        EXPECT_EQ(boxes.count(), 1) << qPrintable(boxes.texts().join('|'));
        EXPECT_FALSE(w.isVisible());
    }
}

TEST_F(Konsola, AStampWithoutLinesRemovesOnlyItsOwnersRows)
{
    wykonaj(QStringLiteral("DELETE FROM AD_PIECZATKA"));
    for (int firma : {0, 5}) {
        TfrmPieczatka w(nullptr, firma);
        w.show();
        w.actLiniaNowa->trigger();
        w.actLiniaNowa->trigger();
        w.actZapisz->trigger();
    }
    TfrmPieczatka w(nullptr, 5);
    w.show();
    ASSERT_EQ(w.iLiczbaLinii(), 2);
    w.actLiniaUsun->trigger(); // nothing selected after loading
    EXPECT_EQ(w.iLiczbaLinii(), 2);
    w.vZaznacz(w.linia(0));
    w.actLiniaUsun->trigger();
    EXPECT_EQ(w.iLiczbaLinii(), 1);
    EXPECT_EQ(w.zaznaczona(), nullptr);
    EXPECT_TRUE(w.edtTemp->text().isEmpty());
    w.actLiniaUsunWszystko->trigger();
    w.actZapisz->trigger();
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_PIECZATKA WHERE ID_FIRMA = 5")), 0);
    EXPECT_EQ(ile(QStringLiteral("SELECT COUNT(*) FROM AD_PIECZATKA WHERE ID_FIRMA = 0")), 2);
}

// ---- parameters -----------------------------------------------------------------------------

// The values below are written in the default date format; the console's main window, opened by
// other tests of this binary, leaves its own format (yyyy/mm/dd) set for the whole process.
void formatDatyDomyslny()
{
    sys::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
}

TEST(ParametrWartosc, TypedValuesAreReadAndWrittenInTheirCanonicalForm)
{
    formatDatyDomyslny();
    struct Przypadek {
        char typ;
        QString wpisane;
        QString tekst; // WARTOSC; "" with blad
        bool blad;
    } przypadki[] = {
        {'i', QStringLiteral("15"), QStringLiteral("15"), false},
        {'i', QStringLiteral(" 015 "), QStringLiteral("15"), false},
        {'i', QStringLiteral("-7"), QStringLiteral("-7"), false},
        {'i', QStringLiteral("1.5"), {}, true},
        {'i', QStringLiteral("abc"), {}, true},
        {'i', QStringLiteral("-"), {}, true},
        {'i', QStringLiteral("3000000000"), {}, true},
        {'d', QStringLiteral("12.05.2024"), QStringLiteral("12/05/2024"), false},
        {'d', QStringLiteral("1-5-2024"), QStringLiteral("01/05/2024"), false},
        {'d', QStringLiteral("2024-05-12"), QStringLiteral("12/05/2024"), false},
        {'d', QStringLiteral("31/02/2024"), {}, true},
        {'d', QStringLiteral("jutro"), {}, true},
        {'v', QStringLiteral("12,50"), QStringLiteral("12,5"), false},
        {'v', QStringLiteral("1 234.5"), QStringLiteral("1234,5"), false},
        {'v', QStringLiteral("-3"), QStringLiteral("-3"), false},
        {'v', QStringLiteral("0,0001"), QStringLiteral("0,0001"), false},
        {'v', QStringLiteral("0,00001"), {}, true},
        {'v', QStringLiteral("123456789012"), {}, true},
        {'v', QStringLiteral("1e3"), {}, true},
        {'s', QStringLiteral(" d:\\raporty "), QStringLiteral(" d:\\raporty "), false},
        {'b', QStringLiteral("1"), QStringLiteral("1"), false},
        {'b', QStringLiteral("2"), {}, true},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(std::string(1, p.typ) + " " + p.wpisane.toStdString());
        const TfrmParametrDane::Wartosc w = TfrmParametrDane::odczytaj(QLatin1Char(p.typ), p.wpisane);
        EXPECT_EQ(!w.sBlad.isEmpty(), p.blad) << qPrintable(w.sBlad);
        if (!p.blad) {
            EXPECT_EQ(w.sTekst, p.tekst);
        }
    }
    EXPECT_EQ(TfrmParametrDane::odczytaj(QLatin1Char('i'), QStringLiteral("15")).wartosc.toInt(), 15);
    EXPECT_EQ(TfrmParametrDane::odczytaj(QLatin1Char('d'), QStringLiteral("12.05.2024")).wartosc.toDateTime().date(),
              QDate(2024, 5, 12));
    EXPECT_EQ(TfrmParametrDane::odczytaj(QLatin1Char('v'), QStringLiteral("12,50")).wartosc.value<sys::Decimal>(),
              sys::Decimal(125000, 4));
    EXPECT_EQ(TfrmParametrDane::odczytaj(QLatin1Char('i'), QStringLiteral("x")).sBlad,
              QStringLiteral(". Wpisana wartość nie jest typem liczby całkowitej!"));
    EXPECT_EQ(TfrmParametrDane::odczytaj(QLatin1Char('d'), QStringLiteral("x")).sBlad,
              QStringLiteral(". Wpisana wartość nie jest typem daty!"));
    EXPECT_EQ(TfrmParametrDane::odczytaj(QLatin1Char('v'), QStringLiteral("x")).sBlad,
              QStringLiteral(". Wpisana wartość nie jest typem liczby zmiennoprzecinkowej!"));
}

class Parametry : public Konsola {
protected:
    void SetUp() override
    {
        Konsola::SetUp();
        formatDatyDomyslny();
        wykonaj(QStringLiteral("INSERT INTO AD_PARAMETRY (ID, AKTYWNY, SKROT, NAZWA, WARTOSC, TYP, PAR_DATE) "
                               "VALUES (900, 1, 'parData', 'Data testowa', '01/01/2020', 'd', '2020-01-01')"));
        wykonaj(QStringLiteral("INSERT INTO AD_PARAMETRY (ID, AKTYWNY, SKROT, NAZWA, WARTOSC, TYP, PAR_VAR) "
                               "VALUES (901, 1, 'parStawka', 'Stawka testowa', '1,5', 'v', 1.5)"));
        wykonaj(QStringLiteral("INSERT INTO AD_PARAMETRY (ID, AKTYWNY, SKROT, NAZWA, WARTOSC, TYP) "
                               "VALUES (902, 1, 'parInny', 'Nieznany typ', 'x', 'q')"));
    }
    // The parameters list at a row, as the main window hands it over.
    void naParametrze(int id)
    {
        fb::Query *q = dmSql->queParametry;
        q->close();
        q->open();
        ASSERT_TRUE(q->locate(QStringLiteral("ID"), id));
    }
    QVariant pole(int id, const QString &kolumna)
    {
        return wartosc(QStringLiteral("SELECT %1 FROM AD_PARAMETRY WHERE ID = ?").arg(kolumna), {id});
    }
};

TEST_F(Parametry, EachTypeShowsItsControlAndSavesItsColumnWithTheText)
{
    struct Przypadek {
        int id;
        QString opis;
        QString wpisane;
        QString kolumna;
        QVariant zapisane;
        QString tekst;
    } przypadki[] = {
        {1, QStringLiteral(" Ciąg znaków "), QStringLiteral("/srv/raporty"), QStringLiteral("PAR_STRING"),
         QStringLiteral("/srv/raporty"), QStringLiteral("/srv/raporty")},
        {102, QStringLiteral(" Liczba całkowita  "), QStringLiteral("15"), QStringLiteral("PAR_INT"), 15, QStringLiteral("15")},
        {900, QStringLiteral(" Parametr typu data "), QStringLiteral("12.05.2024"), QStringLiteral("PAR_DATE"),
         QDateTime(QDate(2024, 5, 12), QTime(0, 0)), QStringLiteral("12/05/2024")},
        {901, QStringLiteral(" Liczba z miejscami po przecinku "), QStringLiteral("2,25"), QStringLiteral("CAST(PAR_VAR AS VARCHAR(20))"),
         QStringLiteral("2.2500"), QStringLiteral("2,25")},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.id);
        naParametrze(p.id);
        testenv::Responder boxes;
        TfrmParametrDane w(nullptr);
        w.show();
        EXPECT_EQ(w.edtTyp->text(), p.opis);
        EXPECT_TRUE(w.edtWartosc->isVisible());
        EXPECT_FALSE(w.rgWartosc->isVisible());
        EXPECT_EQ(w.edtWartosc->toolTip(), p.opis);
        w.edtWartosc->selectAll();
        wpisz(w.edtWartosc, p.wpisane);
        w.actZapisz->trigger();
        EXPECT_EQ(boxes.count(), 0) << qPrintable(boxes.texts().join('|'));
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(pole(p.id, p.kolumna), p.zapisane);
        EXPECT_EQ(pole(p.id, QStringLiteral("WARTOSC")).toString(), p.tekst);
    }
}

TEST_F(Parametry, WrongValuesAreRefusedWithTheirNumberedLine)
{
    struct Przypadek {
        int id;
        QString wpisane;
        QString linia;
    } przypadki[] = {
        {102, QString(), QStringLiteral("1. Pole nazwa nie może być puste!\n")},
        {102, QStringLiteral("15a"), QStringLiteral("1. Wpisana wartość nie jest typem liczby całkowitej!\n")},
        {900, QStringLiteral("30.02.2024"), QStringLiteral("1. Wpisana wartość nie jest typem daty!\n")},
        {901, QStringLiteral("1,23456"), QStringLiteral("1. Wpisana wartość nie jest typem liczby zmiennoprzecinkowej!\n")},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.wpisane.toStdString());
        naParametrze(p.id);
        const QString przed = pole(p.id, QStringLiteral("WARTOSC")).toString();
        testenv::Responder boxes;
        TfrmParametrDane w(nullptr);
        w.show();
        w.edtWartosc->selectAll();
        QTest::keyClick(w.edtWartosc, Qt::Key_Delete);
        wpisz(w.edtWartosc, p.wpisane);
        w.actZapisz->trigger();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
        EXPECT_EQ(boxes.last().text, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n") + p.linia);
        EXPECT_TRUE(w.isVisible());
        boxes.answer(Button::No);
        w.close();
        EXPECT_EQ(pole(p.id, QStringLiteral("WARTOSC")).toString(), przed);
    }
}

TEST_F(Parametry, ALogicalValueFollowsTheChoiceAndAnUnknownTypeShowsNoControl)
{
    naParametrze(101);
    {
        TfrmParametrDane w(nullptr);
        w.show();
        EXPECT_TRUE(w.rgWartosc->isVisible());
        EXPECT_FALSE(w.edtWartosc->isVisible());
        EXPECT_EQ(w.rgWartosc->itemIndex(), 1); // stored 0: "Nie"
        w.rgWartosc->przycisk(0)->click();
        w.actZapisz->trigger();
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(pole(101, QStringLiteral("PAR_INT")).toInt(), 1);
    EXPECT_EQ(pole(101, QStringLiteral("WARTOSC")).toString(), QStringLiteral("1"));

    naParametrze(902);
    TfrmParametrDane w(nullptr);
    w.show();
    EXPECT_FALSE(w.rgWartosc->isVisible());
    EXPECT_FALSE(w.edtWartosc->isVisible());
    EXPECT_TRUE(w.edtTyp->text().isEmpty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" Modyfikacja parametru parInny"));
    w.rgAktywny->przycisk(1)->click();
    w.actZapisz->trigger();
    EXPECT_EQ(pole(902, QStringLiteral("AKTYWNY")).toInt(), 0);
    EXPECT_EQ(pole(902, QStringLiteral("WARTOSC")).toString(), QStringLiteral("x"));
}

TEST_F(Parametry, ClosingAfterAChangeAsksAndNoKeepsTheStoredValue)
{
    naParametrze(102);
    testenv::Responder boxes;
    TfrmParametrDane w(nullptr);
    w.show();
    wpisz(w.edtWartosc, QStringLiteral("9"));
    boxes.answer(Button::Cancel);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(boxes.last().text, QStringLiteral("Zapisać wprowadzone zmiany ?"));
    boxes.answer(Button::No);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(pole(102, QStringLiteral("PAR_INT")).toInt(), 1);
    fb::Query *q = dmSql->queParametry;
    EXPECT_EQ(q->state(), fb::DataSetState::Browse);
    q->next();
    q->prior();
    EXPECT_EQ((*q)[QStringLiteral("WARTOSC")].asString(), QStringLiteral("1"));
}

} // namespace
