// Window rights and special rights, answered from the administration database.

#include "testing/sesja.h"

#include "testing/responder.h"

#include <gtest/gtest.h>

namespace {

// MIN(ID) is NULL when the class has no row for user 0, and toInt() turns that into 0, so a
// mistyped class stops here. The ASSERT leaves this helper only; the calling test is marked as
// failed but goes on.
void dodajPrawaOkna(sesja::Sesja &s, int uzytkownik, const QString &klasa, int podglad, int edycja, int dopis, int usuwanie)
{
    // The window classes of these tests come with the installation.
    ASSERT_GT(s.adminWartosc(QStringLiteral("SELECT MIN(ID) FROM AD_FORM WHERE FORM = ? AND UZYTKOWNIK_ID = 0"), {klasa}).toInt(), 0)
        << klasa.toStdString();
    s.dodajPrawaOkna(uzytkownik, klasa, podglad, edycja, dopis, usuwanie);
}

// The right is looked up by its NUMER and the grant stores its ID. A number missing from
// AD_UPRAWNIENIA selects no row, so nothing would be inserted and no error raised.
void nadajUprawnienie(sesja::Sesja &s, int uzytkownik, int numer, bool aktywne)
{
    s.admin(QStringLiteral("INSERT INTO AD_UPRAWNIENIA_WORK (ID, UPRAWNIENIE_ID, UZYTKOWNIK_ID, AKTYWNY) "
                           "SELECT GEN_ID(GEN_AD_UPRAWNIENIA_WORK_ID, 1), ID, ?, ? FROM AD_UPRAWNIENIA WHERE NUMER = ?"),
            {uzytkownik, aktywne ? 1 : 0, numer});
}

// For example, the flags 1, 1, 1, 0 give 3 - 1 = 2, and four zeros give -1. A user without a row
// for a known class gets 4, one above the highest sum, 3.
TEST(Uprawnienia, WindowLevelIsTheSumOfTheFlagsLessOne)
{
    // The rows are made while the session is open: every question reads them afresh.
    sesja::Sesja s;
    const int jan = s.dodajUzytkownika(QStringLiteral("JAN"), QStringLiteral("x"));
    const int ola = s.dodajUzytkownika(QStringLiteral("OLA"), QStringLiteral("x"));
    dodajPrawaOkna(s, jan, QStringLiteral("TfrmKontrahent"), 0, 0, 0, 0);
    dodajPrawaOkna(s, jan, QStringLiteral("TfrmBanki"), 1, 0, 0, 0);
    dodajPrawaOkna(s, jan, QStringLiteral("TfrmKody_Dok"), 1, 1, 1, 0);
    dodajPrawaOkna(s, jan, QStringLiteral("TfrmParagraf"), 1, 1, 1, 1);
    // Two flags make level 1 even though the view flag is missing: the level counts flags and does
    // not tell which ones are set.
    dodajPrawaOkna(s, jan, QStringLiteral("TfrmDzial"), 0, 1, 1, 0);
    // Another user's rows do not count for this one.
    dodajPrawaOkna(s, ola, QStringLiteral("TfrmPlanKont"), 0, 0, 0, 0);
    // All flags are zero, yet the table below expects 4 for user 0, so the administrator's own
    // rows must not restrict him.
    dodajPrawaOkna(s, 0, QStringLiteral("TfrmKontrahent"), 0, 0, 0, 0);

    struct Przypadek {
        const char *nazwa;
        int uzytkownik;
        const char *klasa;
        int poziom;
    };
    // TfrmPlanKont has a row for ola alone, which makes it the case of a missing row for jan. The
    // lower-case class name is refused like an unknown one.
    const Przypadek przypadki[] = {
        {"no flag", jan, "TfrmKontrahent", -1},
        {"view only", jan, "TfrmBanki", 0},
        {"view, change and add", jan, "TfrmKody_Dok", 2},
        {"all four", jan, "TfrmParagraf", 3},
        {"two flags without view", jan, "TfrmDzial", 1},
        {"no row for the user", jan, "TfrmPlanKont", 4},
        {"class not in the catalogue: nobody could restrict it", jan, "TfrmNieznane", -1},
        {"class name is exact", jan, "tfrmkontrahent", -1},
        {"built-in administrator", 0, "TfrmKontrahent", 4},
    };
    testenv::Responder boxes;
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        dmMain->UstalUzytkownikID(p.uzytkownik);
        EXPECT_EQ(dmMain->iPobierzUprawnienieOkna(QString::fromUtf8(p.klasa)), p.poziom);
    }

    // A question that cannot be answered refuses, silently.
    dmMain->UstalUzytkownikID(jan);
    // TfrmParagraf gave jan 3 a moment ago, so the -1 below comes from the closed connection. User
    // 0 still gets 4, which shows that his answer does not depend on this database.
    dmMain->dbRodzic->close();
    EXPECT_EQ(dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmParagraf")), -1);
    dmMain->UstalUzytkownikID(0);
    EXPECT_EQ(dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmParagraf")), 4);
    EXPECT_EQ(boxes.count(), 0);
}

TEST(Uprawnienia, SpecialRightTexts)
{
    sesja::Sesja s;
    const int jan = s.dodajUzytkownika(QStringLiteral("JAN"), QStringLiteral("x"));
    const int ola = s.dodajUzytkownika(QStringLiteral("OLA"), QStringLiteral("x"));
    // Right 1500 goes to ola and not to jan, so jan's first case also proves that another user's
    // grant does not count.
    nadajUprawnienie(s, jan, 1510, false);
    nadajUprawnienie(s, jan, 101, true);
    nadajUprawnienie(s, ola, 1500, true);

    struct Przypadek {
        const char *nazwa;
        int uzytkownik;
        int numer;
        QString tekst;
    };
    // An empty text means that nothing stands in the way; a refusal carries its reason. Number 5,
    // which names no right, reads the same as a right not granted, and user -1 meets no refusal.
    const Przypadek przypadki[] = {
        {"not granted", jan, 1500, QStringLiteral("Aktualny użytkownik nie posiada uprawnienia o numerze 1500.")},
        {"granted but switched off", jan, 1510,
         QStringLiteral("Aktualny użytkownik ma nieaktywne uprawnienie o numerze 1510.\n\n[Wykonanie inwentaryzacji]")},
        {"active grant", jan, 101, QString()},
        {"number without a right", jan, 5, QStringLiteral("Aktualny użytkownik nie posiada uprawnienia o numerze 5.")},
        {"built-in administrator", 0, 1500, QString()},
        {"no user", -1, 1500, QString()},
    };
    testenv::Responder boxes;
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        dmMain->UstalUzytkownikID(p.uzytkownik);
        const QString tekst = dmMain->sPobierzUprawnienieSpecjalne(p.numer);
        EXPECT_EQ(tekst, p.tekst) << tekst.toStdString();
    }

    // Right 101 is an active grant of jan and gave an empty text above, so the different answer
    // here can only come from the failed lookup. It is returned as text and no box appears.
    dmMain->UstalUzytkownikID(jan);
    dmMain->dbRodzic->close();
    EXPECT_EQ(dmMain->sPobierzUprawnienieSpecjalne(101),
              QStringLiteral("Wystąpił problem z pobraniem uprawnienia o numerze 101."));
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
