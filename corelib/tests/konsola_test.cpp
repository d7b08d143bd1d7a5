// What Administrator's console writes is what a session of the same installation reads at its
// next question: the console's windows driven here over the session's administration database.

#include "testing/sesja.h"

#include "administrator/grupawyboru.h"
#include "administrator/tdmsql.h"
#include "administrator/tfrmbazawork.h"
#include "administrator/tfrmuprawnienia.h"
#include "administrator/tfrmuprawnieniadane.h"
#include "administrator/tfrmuprawnieniespecjalne.h"
#include "administrator/tfrmuzytkownik.h"

#include "testing/responder.h"

#include <fb/query.h>
#include <ui/dbgrid.h>

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testenv::Button;

// The console on the session's administration database, as Administrator runs it.
struct Konsola {
    // Sets the global dmSql before connecting. A failed connection is reported with its message
    // but does not end the test, so each test asserts polaczona before going on.
    explicit Konsola(const QString &adminDb)
    {
        module = std::make_unique<TdmSql>();
        dmSql = module.get();
        QString blad;
        polaczona = module->bPolaczAdmin(adminDb, &blad);
        EXPECT_TRUE(polaczona) << qPrintable(blad);
    }
    // Disconnects while the module still exists, then clears the global. The module itself is
    // destroyed after this body, when no pointer to it is left in dmSql.
    ~Konsola()
    {
        module->vRozlaczAdmin();
        dmSql = nullptr;
    }
    std::unique_ptr<TdmSql> module;
    bool polaczona = false;
};

// Logs in through the session's own module, not the console's, so the result shows what the
// console has committed to the shared administration database.
bool loguje(int id, const QString &haslo)
{
    dmMain->UstalUzytkownikID(id);
    return dmMain->vPobierzUzytkownika(haslo, true);
}

TEST(KonsolaISesja, AUserMadeInTheConsoleLogsInWithItsPasswordOnceGrantedTheDatabase)
{
    sesja::Sesja s;
    Konsola k(s.inst.adminDb);
    ASSERT_TRUE(k.polaczona);
    // The login is judged for a particular database, so the session's one is set before the first
    // attempt.
    dmMain->UstalBazaID(s.bazaId());
    testenv::Responder boxes;

    fb::Query *q = dmSql->queUzytkownicy;
    q->open();
    {
        TfrmUzytkownik w(nullptr, false, 0);
        w.show();
        w.edtLogin->setFocus();
        QTest::keyClicks(w.edtLogin, QStringLiteral("EWA"));
        QTest::keyClicks(w.edtHaslo, QStringLiteral("Tajne-99"));
        w.chbAktywny->click();
        w.actZapisz->trigger();
        // A refused save shows a message box. Its recorded text is added to the failure, since the
        // window itself would only say that nothing was saved.
        ASSERT_TRUE(w.bZapisany()) << qPrintable(boxes.texts().join('|'));
    }
    const int ewa = s.adminWartosc(QStringLiteral("SELECT ID FROM AD_UZYTKOWNICY WHERE LOGIN = 'EWA'")).toInt();
    // This also catches a missing row, because a null result converts to 0.
    ASSERT_GT(ewa, 100);

    // No database granted yet: the password is right, the login is refused all the same.
    EXPECT_FALSE(loguje(ewa, QStringLiteral("Tajne-99")));

    // Registered before actDodaj, which opens the database list as a dialog. The handler accepts
    // the row the list stands on.
    auto wybor = testenv::whenDialogShown(QStringLiteral("frmBazaWork"), [](QDialog *d) {
        static_cast<TfrmBazaWork *>(d)->actWybierz->trigger();
    });
    TfrmUprawnienia okno(nullptr, 2, ewa, QStringLiteral("EWA"));
    okno.show();
    okno.actDodaj->trigger();
    ASSERT_TRUE(wybor.fired());
    EXPECT_TRUE(loguje(ewa, QStringLiteral("Tajne-99")));
    // Only the case of the first letter differs, so the password comparison must be
    // case-sensitive.
    EXPECT_FALSE(loguje(ewa, QStringLiteral("tajne-99")));

    // The answer is queued before the action asks for it. Once the grant is gone the same password
    // fails again, which shows that the grant alone had opened the login.
    boxes.answer(Button::Yes);
    okno.actUsun->trigger();
    EXPECT_FALSE(loguje(ewa, QStringLiteral("Tajne-99")));
}

TEST(KonsolaISesja, RightsGivenInTheConsoleApplyToTheSessionsNextQuestion)
{
    sesja::Sesja s;
    const int jan = s.dodajUzytkownika(QStringLiteral("JAN"), QStringLiteral("Haslo-12"));
    ASSERT_TRUE(s.zaloguj(jan, QStringLiteral("Haslo-12")));
    Konsola k(s.inst.adminDb);
    ASSERT_TRUE(k.polaczona);
    testenv::Responder boxes;
    const QString okno = QStringLiteral("TfrmKontrahent");
    // With no rights recorded for the user the window has the full level 4. The steps below take
    // it to -1 (all refused), 0 (view only), 3 (set in the row editor) and back to 4 when the rows
    // are removed.
    EXPECT_EQ(dmMain->iPobierzUprawnienieOkna(okno), 4);

    TfrmUprawnienia w(nullptr, 0, jan, QStringLiteral("JAN"));
    w.show();
    w.actWszystkoNie->trigger();
    EXPECT_EQ(dmMain->iPobierzUprawnienieOkna(okno), -1);
    boxes.answer(Button::Yes);
    w.actPodgladTak->trigger();
    EXPECT_EQ(dmMain->iPobierzUprawnienieOkna(okno), 0);

    // The row editor: "Usuwanie" on a row sets the whole chain.
    fb::Query *q = dmSql->queFormWork;
    // Moves the cursor of the console's shared query, so that actZmien below edits a row of
    // TfrmKontrahent and not the one the grid happened to stand on.
    ASSERT_TRUE(q->locate(QStringLiteral("NAZWA"), s.adminWartosc(QStringLiteral(
        "SELECT MIN(NAZWA) FROM AD_FORM WHERE FORM = 'TfrmKontrahent' AND UZYTKOWNIK_ID = 0"))));
    auto edytor = testenv::whenDialogShown(QStringLiteral("frmUprawnieniaDane"), [](QDialog *d) {
        auto *e = static_cast<TfrmUprawnieniaDane *>(d);
        e->gbxUsun->przycisk(0)->click();
        e->actZapisz->trigger();
    });
    w.actZmien->trigger();
    ASSERT_TRUE(edytor.fired());
    EXPECT_EQ(dmMain->iPobierzUprawnienieOkna(okno), 3);
    w.actUsunWszystko->trigger();
    EXPECT_EQ(dmMain->iPobierzUprawnienieOkna(okno), 4);

    // Special rights are grants: missing, then granted, then inactive.
    EXPECT_EQ(dmMain->sPobierzUprawnienieSpecjalne(1500),
              QStringLiteral("Aktualny użytkownik nie posiada uprawnienia o numerze 1500."));
    // From here the same actions work on the special rights page: actDodaj opens the list of
    // rights and actZmien changes the grant.
    w.pgUprawnienie->setCurrentIndex(1);
    auto wybor = testenv::whenDialogShown(QStringLiteral("frmUprawnienieSpecjalne"), [](QDialog *d) {
        auto *e = static_cast<TfrmUprawnienieSpecjalne *>(d);
        ASSERT_TRUE(e->queData->locate(QStringLiteral("NUMER"), 1500));
        e->actWybierz->trigger();
    });
    w.actDodaj->trigger();
    ASSERT_TRUE(wybor.fired());
    // An empty string means that the right is held; otherwise the text is the reason for refusal.
    // Right 1510 is asked about as well, to show that only 1500 was granted.
    EXPECT_EQ(dmMain->sPobierzUprawnienieSpecjalne(1500), QString());
    EXPECT_EQ(dmMain->sPobierzUprawnienieSpecjalne(1510),
              QStringLiteral("Aktualny użytkownik nie posiada uprawnienia o numerze 1510."));
    w.actZmien->trigger();
    EXPECT_EQ(dmMain->sPobierzUprawnienieSpecjalne(1500),
              QStringLiteral("Aktualny użytkownik ma nieaktywne uprawnienie o numerze 1500.\n\n[Zatwierdzanie dokumentów  z XQ]"));
    // Right 1510 was never granted, yet its message changes from missing to inactive, so this
    // action must record an entry for rights the user did not have. Only the beginning is
    // compared, as the right's description follows.
    w.actWszystkoNie->trigger();
    EXPECT_TRUE(dmMain->sPobierzUprawnienieSpecjalne(1510).startsWith(
        QStringLiteral("Aktualny użytkownik ma nieaktywne uprawnienie o numerze 1510.")));
}

} // namespace
