// The statement of computed algorithms printed to PDF and read back, and the DOS edition's
// algorithm files (written by another dBase writer in both DOS code pages) taken into a set.

#include "oknazestawien.h"

#include "statements/czestawienia.h"
#include "statements/tdmz.h"
#include "statements/tfrmalgorytm.h"
#include "statements/tfrmimportalgorytmow.h"
#include "statements/tfrmzestawienie.h"

#include "testing/dbfixture.h"
#include "testing/dbfpython.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include <fb/query.h>
#include <report/page.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/radiogroup.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {


// Runs the statement windows from end to end: data goes in by SQL, the windows' actions are
// triggered as a user would, and the outcome is read from the printed pages, the message boxes or
// the database. Okna adds set 60 to the test desktop, opens the algorithm list on it and inserts
// algorithms and their components. The printing tests set the session's period before the
// statement window opens, because the window preselects it. The import tests write their DOS files
// first and then import them through the window or straight through the data module.
struct Okna : zestawienia::Pulpit {
    Okna()
    {
        // The base is already built when this runs, so its connection can be used. The Polish
        // letters of the name are looked for later in the printout and in the import window.
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTMY_TYPY (ID, TYP, NAZWA) VALUES (60, 60, 'Bilans próbny Łódź')"));
    }
    // Opens the list window and selects set 60. The result is null when the window is not found,
    // so callers assert on it before going on.
    TfrmAlgorytm *lista()
    {
        CZestawienia::vAlgorytmyMDI(qApp);
        auto *l = qobject_cast<TfrmAlgorytm *>(glowne->findMdiChild(QStringLiteral("TfrmAlgorytm")));
        if (l) {
            l->cmbTypy->setCurrentIndex(int(l->idTypow.indexOf(60)));
            // Called directly because a combo box signals no change when the index it is given is
            // the one it already has.
            l->cmbTypyChange();
        }
        return l;
    }
    // NUMER is fixed at 1, so part 1 and section 2 print as the position 1.2.1.
    void algorytm(int id, const QString &symbol, const QString &nazwa, int czesc, int dzial, const QString &wzor)
    {
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM (ID, ID_TYP, SYMBOL, NAZWA, CZESC, DZIAL, NUMER, WZOR) "
                           "VALUES (?, 60, ?, ?, ?, ?, 1, ?)"),
            {id, symbol, nazwa, czesc, dzial, wzor});
    }
    // A component names either an account mask with its side or the symbol of another algorithm;
    // whatever is left empty is stored as NULL. Ids come from the generator, so callers need not
    // choose any.
    void skladnik(int alg, const QString &nr, const QString &maska, const QString &strona, const QString &podalg = {})
    {
        sql(QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, NAZWA_WYSWIETLANA, ALGORYTM_SKLADOWY, STRONA) "
                           "VALUES (GEN_ID(GEN_ZE_ALGORYTM_SKLAD_ID, 1), ?, ?, ?, ?, ?)"),
            {alg, nr, maska.isEmpty() ? QVariant() : maska, podalg.isEmpty() ? QVariant() : podalg,
             strona.isEmpty() ? QVariant() : strona});
    }
};

QString kwota(const QString &s)
{
    // "1234.56" as the printout groups it: "1 234,56".
    QString t = s;
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    const int p = int(t.indexOf(QLatin1Char(',')));
    // Works from the comma to the left, so an inserted space does not shift the places still to
    // come: 1234567,89 gets spaces at 4 and then at 1 and becomes 1 234 567,89. The lower bound
    // keeps a space from following a minus sign: -123,45 stays as it is.
    for (int i = p - 3; i > (t.startsWith(QLatin1Char('-')) ? 1 : 0); i -= 3)
        t.insert(i, QLatin1Char(' '));
    return t;
}

TEST(ZestawienieAlgorytmow, TheComputedSetPrintsItsValuesForTheChosenPostings)
{
    Okna k;
    k.algorytm(6001, QStringLiteral("A001"), QStringLiteral("Środki trwałe"), 1, 1, QStringLiteral("K001"));
    k.skladnik(6001, QStringLiteral("K001"), QStringLiteral("130"), QStringLiteral("KW"));
    k.algorytm(6002, QStringLiteral("A002"), QStringLiteral("Zobowiązania"), 1, 2, QStringLiteral("K001"));
    k.skladnik(6002, QStringLiteral("K001"), QStringLiteral("201"), QStringLiteral("KM"));
    // A003 has no accounts of its own: its K001 is the value of A001 and its K002 the value of
    // A002, so both must be computed before it.
    k.algorytm(6003, QStringLiteral("A003"), QStringLiteral("Razem źródła"), 2, 1, QStringLiteral("K001+K002*2"));
    k.skladnik(6003, QStringLiteral("K001"), {}, {}, QStringLiteral("A001"));
    k.skladnik(6003, QStringLiteral("K002"), {}, {}, QStringLiteral("A002"));
    const int d1 = k.dokument(3);
    const int ksiegowany = k.dekret(d1, 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("1234.56"));
    k.dekret(d1, 2, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("100.10"));
    // One posting is marked booked and the other not, so the three filters give three different
    // amounts: 1234.56 booked, 100.10 not booked and 1334.66 together.
    k.sql(QStringLiteral("UPDATE JV_DEKRETY SET ZAKSIEGOWANY = (CASE WHEN ID = ? THEN 1 ELSE 0 END) WHERE ID_DOKUMENTU = ?"),
          {ksiegowany, d1});
    dmMain->vUstalOkresJV(ksiegi::kRok, 3);

    TfrmAlgorytm *l = k.lista();
    ASSERT_NE(l, nullptr);
    l->actOblicz->trigger();
    TfrmZestawienie *z = frmZestawienie;
    ASSERT_NE(z, nullptr);
    // The list is locked while the statement window is open; the end of the test checks that it is
    // released.
    EXPECT_FALSE(l->isEnabled());
    EXPECT_EQ(z->rgZaksiegowane->itemIndex(), 1) << "booked postings by default";
    // An assertion that stops the test, because the index is used on the next line to look up the
    // period.
    ASSERT_GE(z->cmbOkres->currentIndex(), 0);
    EXPECT_EQ(z->idOkresow.value(z->cmbOkres->currentIndex()), 3) << "the session's period";

    struct Przypadek {
        int filtr;
        bool symbole;
        const char *opis;
        const char *warunek;
    };
    // Each case ties the index of the radio button to the wording in the heading and to the SQL
    // condition that picks the same postings. Printing with symbols is switched on in just one of
    // them, so both layouts are covered.
    for (const Przypadek &p : {Przypadek{1, false, "( zaksięgowane )", "ZAKSIEGOWANY = 1"},
                               Przypadek{0, true, "( niezaksięgowane )", "ZAKSIEGOWANY = 0"},
                               Przypadek{2, false, "( wszystkie )", "1 = 1"}}) {
        z->rgZaksiegowane->setItemIndex(p.filtr);
        z->rgDrukAlg->setItemIndex(p.symbole ? 0 : 1);
        const QString plik = k.folder.path() + QStringLiteral("/zestawienie%1.pdf").arg(p.filtr);
        k.boxes.clear();
        {
            // The object has to exist before the preview is triggered, and its block ends before
            // the PDF is read.
            testenv::ZapisPodgladu zapis(plik);
            z->actPodglad->trigger();
            EXPECT_EQ(zapis.strony(), 1) << p.opis;
        }
        EXPECT_TRUE(k.boxes.texts().isEmpty()) << k.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(z->isEnabled() == false) << "the window is enabled again after the preview";
        const QString t = testenv::pdfLinesText(plik);
        if (!testenv::requirePdftotext())
            return;
        // The values from the posting rows, summed here.
        const QString sWarunek = QString::fromLatin1(p.warunek);
        // No matching rows would give NULL, hence the COALESCE. The amount is fetched as text with
        // two decimals, so it reaches the decimal type without passing through a double.
        const QString s130 = k.wartosc(QStringLiteral("SELECT CAST(CAST(COALESCE(SUM(KWOTA), 0) AS NUMERIC(15,2)) AS VARCHAR(20)) FROM JV_DEKRETY "
                                                      "WHERE NAZWA_WN = '130' AND ") + sWarunek).toString();
        const QString s201 = k.wartosc(QStringLiteral("SELECT CAST(CAST(COALESCE(SUM(KWOTA), 0) AS NUMERIC(15,2)) AS VARCHAR(20)) FROM JV_DEKRETY "
                                                      "WHERE NAZWA_MA = '201' AND ") + sWarunek).toString();
        // The amount of 201 is added twice, as K002*2 does in A003. For the booked posting that
        // makes 1234.56 + 2 * 1234.56 = 3703.68, printed as 3 703,68.
        const sys::Decimal razem = *sys::Decimal::parse(s130) + *sys::Decimal::parse(s201) + *sys::Decimal::parse(s201);
        for (const QString &s : {QStringLiteral("Bilans próbny Łódź"), QStringLiteral("za okres: ") + z->cmbOkres->currentText(),
                                 QString::fromUtf8(p.opis), QStringLiteral("Część Dział Opis Wartość"),
                                 (p.symbole ? QStringLiteral("1.1.1 A001 Środki trwałe ") : QStringLiteral("1.1.1 Środki trwałe "))
                                     + kwota(s130),
                                 (p.symbole ? QStringLiteral("1.2.1 A002 Zobowiązania ") : QStringLiteral("1.2.1 Zobowiązania "))
                                     + kwota(s201),
                                 QStringLiteral("Razem źródła ") + kwota(razem.rounded(2).toString()),
                                 QStringLiteral("Drukowano dnia: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))})
            EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
        // A003 is part of no name or heading, so it may appear only when symbols are printed.
        EXPECT_EQ(t.contains(QStringLiteral("A003")), p.symbole);
        // Spaces are removed before the search, so the closing word is found even if its letters
        // are printed spaced out.
        EXPECT_TRUE(QString(t).remove(QLatin1Char(' ')).contains(QStringLiteral("Koniec")));
    }

    // Without a chosen period nothing is computed.
    z->cmbOkres->setCurrentIndex(-1);
    k.boxes.clear();
    z->actPodglad->trigger();
    EXPECT_EQ(k.boxes.texts(), QStringList{QStringLiteral("Wybierz okres obliczeniowy.")});
    z->close();
    // The test runs no event loop of its own here, so the deferred deletion of the closed window
    // is delivered by hand before the list is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(l->isEnabled());
}

TEST(ZestawienieAlgorytmow, ASetWithoutAlgorithmsIsAFailedComputation)
{
    Okna k;
    TfrmAlgorytm *l = k.lista();
    ASSERT_NE(l, nullptr);
    // With a period set, the message about choosing one cannot be the reason for the failure; what
    // is left is the set with no algorithms in it.
    dmMain->vUstalOkresJV(ksiegi::kRok, 3);
    l->actOblicz->trigger();
    ASSERT_NE(frmZestawienie, nullptr);
    k.boxes.clear();
    frmZestawienie->actPodglad->trigger();
    EXPECT_EQ(k.boxes.texts(), QStringList{QStringLiteral("Błąd podczas obliczania algorytmów")});
}

// The statement carries the stamp of the company the session works for, else company 0's,
// never another company's.
TEST(ZestawienieAlgorytmow, TheStampIsTheLoggedInCompanysElseTheDefault)
{
    Okna k;
    k.algorytm(6001, QStringLiteral("A001"), QStringLiteral("Środki trwałe"), 1, 1, QStringLiteral("K001"));
    k.skladnik(6001, QStringLiteral("K001"), QStringLiteral("130"), QStringLiteral("KW"));
    dmMain->vUstalOkresJV(ksiegi::kRok, 3);
    // The session's base id is the value a stamp's ID_FIRMA must equal to count as the company's
    // own.
    const int iBaza = dmMain->PobierzBazaID();
    const QString ins = QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, WARTOSC, WARTOSC_DLUGOSC, CZCIONKA_NAZWA, CZCIONKA_WIELKOSC, "
                                       "CZCIONKA_BOLD, CZCIONKA_ITALIC, CZCIONKA_UNDERLINE, WYROWNANIE) VALUES (?, ?, ?, 300, 'Arial', 10, 0, 0, 0, 0)");
    // Stamps already in the administration database are removed, so what prints can come only from
    // the rows inserted here.
    testenv::runStatement(k.inst.adminDb, QStringLiteral("DELETE FROM AD_PIECZATKA"));
    testenv::runStatement(k.inst.adminDb, ins, {901, 0, QStringLiteral("Pieczątka domyślna")});
    // This stamp belongs to an id that differs from the session's and stays in the table for both
    // cases, so choosing simply the first or the last row would be noticed.
    testenv::runStatement(k.inst.adminDb, ins, {902, iBaza + 1000, QStringLiteral("Spółdzielnia „Sąsiednia”")});
    TfrmAlgorytm *l = k.lista();
    ASSERT_NE(l, nullptr);
    l->actOblicz->trigger();
    ASSERT_NE(frmZestawienie, nullptr);
    frmZestawienie->rgZaksiegowane->setItemIndex(2);
    struct Przypadek {
        bool wlasna;
        const char *jest;
    };
    // The order matters: the company's own stamp is inserted in the second case and stays, so the
    // fallback to company 0 has to be checked first.
    for (const Przypadek &p : {Przypadek{false, "Pieczątka domyślna"}, Przypadek{true, "Przedsiębiorstwo Łąka sp. z o.o."}}) {
        if (p.wlasna)
            testenv::runStatement(k.inst.adminDb, ins, {903, iBaza, QStringLiteral("Przedsiębiorstwo Łąka sp. z o.o.")});
        const QString plik = k.folder.path() + QStringLiteral("/pieczatka%1.pdf").arg(int(p.wlasna));
        {
            testenv::ZapisPodgladu zapis(plik);
            frmZestawienie->actPodglad->trigger();
        }
        const QString t = testenv::pdfLinesText(plik);
        if (!testenv::requirePdftotext())
            return;
        EXPECT_TRUE(t.contains(QString::fromUtf8(p.jest))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Sąsiednia"))) << "another company's stamp";
        // The company's own stamp replaces the default one and does not print beside it.
        EXPECT_EQ(t.contains(QStringLiteral("Pieczątka domyślna")), !p.wlasna);
    }
}

// A stamp of four lines reaches below the space the printouts leave above their column
// headings: the headings and their grey rows print under it, not over it, on the set's list and
// on the computed statement alike.
TEST(ZestawienieAlgorytmow, AStampOfFourLinesPushesTheColumnHeadingsBelowIt)
{
    Okna k;
    k.algorytm(6001, QStringLiteral("A001"), QStringLiteral("Środki trwałe"), 1, 1, QStringLiteral("K001"));
    k.skladnik(6001, QStringLiteral("K001"), QStringLiteral("130"), QStringLiteral("KW"));
    dmMain->vUstalOkresJV(ksiegi::kRok, 3);
    // With the table emptied and rows added only for company 0, the session's company has no stamp
    // of its own and the printouts fall back to these four lines.
    testenv::runStatement(k.inst.adminDb, QStringLiteral("DELETE FROM AD_PIECZATKA"));
    const QStringList linie{QStringLiteral("Gminny Zakład Usług Komunalnych"), QStringLiteral("w Przykładowie"),
                            QStringLiteral("Rynek 1, 00-950 Przykładowo"), QStringLiteral("NIP 123-450-06-72")};
    // One row for each line of the stamp, with ids rising from 910 to 913 in the order of the
    // lines.
    for (int i = 0; i < linie.size(); ++i)
        testenv::runStatement(k.inst.adminDb,
                              QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, WARTOSC, WARTOSC_DLUGOSC, CZCIONKA_NAZWA, "
                                             "CZCIONKA_WIELKOSC, CZCIONKA_BOLD, CZCIONKA_ITALIC, CZCIONKA_UNDERLINE, WYROWNANIE) "
                                             "VALUES (?, 0, ?, 240, 'Arial', 8, 0, 0, 0, 0)"),
                              {910 + i, linie[i]});
    TfrmAlgorytm *l = k.lista();
    ASSERT_NE(l, nullptr);
    // The first page's stamp bottom, and the top of its column heading's first title.
    const auto sprawdz = [&](const char *wydruk, const QString &tytulKolumny, const std::function<void()> &drukuj) {
        SCOPED_TRACE(wydruk);
        // The value -1 means not seen yet, so a stamp or heading that did not print fails its own
        // assertion and cannot slip through the comparison at the end.
        qreal dolPieczatki = -1, gora = -1;
        QTimer czekaj;
        // The page is examined from a timer because the preview holds up the call to drukuj until
        // it is closed. Each tick does nothing until the preview exists, is visible and bUklada no
        // longer holds, so a half-finished page is not measured.
        QObject::connect(&czekaj, &QTimer::timeout, [&] {
            if (!frmPreview || !frmPreview->isVisible() || frmPreview->bUklada())
                return;
            // Stopped first, so that no further tick examines the page or closes the preview
            // again.
            czekaj.stop();
            const auto strona = frmPreview->strony().page(0);
            // The lowest edge of the stamp is the largest bottom among its lines, as y grows
            // downwards.
            for (const report::Item &it : strona->items)
                if (it.kind == report::Item::Kind::Text && linie.contains(it.text))
                    dolPieczatki = std::max(dolPieczatki, it.rect.bottom());
            // The same word may occur again further down the page, so the topmost match is taken
            // as the heading.
            for (const report::Item &it : strona->items)
                if (it.kind == report::Item::Kind::Text && it.text == tytulKolumny && (gora < 0 || it.rect.top() < gora))
                    gora = it.rect.top();
            // Closing the preview lets the waiting call to drukuj return to the checks below.
            frmPreview->close();
        });
        // Started before drukuj, since nothing after that call runs while the preview is open.
        czekaj.start(10);
        drukuj();
        ASSERT_GT(dolPieczatki, 0) << "the stamp prints";
        ASSERT_GT(gora, 0) << "the column heading prints";
        EXPECT_LE(dolPieczatki, gora) << "the stamp ends at " << dolPieczatki << ", the heading starts at " << gora;
    };
    // Each printout is recognised by a column title of its own: the list by "Symbol" and the
    // statement by "Część".
    sprawdz("lista", QStringLiteral("Symbol"), [l] { l->actDrukuj->trigger(); });
    l->actOblicz->trigger();
    ASSERT_NE(frmZestawienie, nullptr);
    frmZestawienie->rgZaksiegowane->setItemIndex(2);
    sprawdz("zestawienie", QStringLiteral("Część"), [] { frmZestawienie->actPodglad->trigger(); });
}

// The DOS files: the algorithms and their lines, with the letters of the given code page.
void plikiDos(const QString &folder, const QString &kodowa, const QString &sNazwaAlg = QStringLiteral("KRAP_AL.DBF"),
              const QString &sZaokr2 = QStringLiteral("'2'"), const QString &sLp = QStringLiteral("'K002'"))
{
    // The last argument holds the zero-based index of the deleted record, here A009, so three
    // algorithms are left to import. A002 carries a letter where its part number belongs, and A003
    // has nothing but a symbol and a name.
    dbfpython::zapiszDbf(folder + QLatin1Char('/') + sNazwaAlg,
                         QStringLiteral("ALG_NR C(4); ALG_NAZWA C(40); ALG_IF C(10); CZ C(2); DZ C(2); NR C(3); ALG_ROUND C(1)"),
                         kodowa,
                         {QStringLiteral("'A001', 'Środki trwałe', '>0', '1', '2', '3', '1'"),
                          QStringLiteral("'A002', 'Należności żółte', '', 'X', '2', '4', ") + sZaokr2,
                          QStringLiteral("'A003', 'Bez wzoru', '', '', '', '', ''"),
                          QStringLiteral("'A009', 'Usunięty', '', '', '', '', ''")},
                         {3});
    // A line marked W carries the algorithm's formula, the others its components. With a side
    // given, the account column holds a mask; without one it holds the symbol of another
    // algorithm, as in the first line of A002. A777 has no record in the first file. The two file
    // names differ in letter case, and the import has to find both.
    dbfpython::zapiszDbf(folder + QStringLiteral("/krap_alt.dbf"),
                         QStringLiteral("TALG_NR C(4); TALG_LP C(4); TALG_WZOR C(60); TALG_OBROT C(2); TALG_KONTO C(13)"), kodowa,
                         {QStringLiteral("'A001', 'K001', '', 'KW', '20101**'"),
                          QStringLiteral("'A001', 'K002', '', 'KM', '201**'"),
                          QStringLiteral("'A001', 'W', 'K001-K002', '', ''"),
                          QStringLiteral("'A002', 'K001', '', '', 'A001'"),
                          QStringLiteral("'A002', ") + sLp + QStringLiteral(", '', 'KW', '2******'"),
                          QStringLiteral("'A002', 'W', 'K001+K002', '', ''"),
                          QStringLiteral("'A777', 'K001', '', 'KW', '130'")});
}

TEST(ImportAlgorytmowDos, BothCodePagesImportAlgorithmsComponentsAndPositions)
{
    // The same letters have different bytes in the two code pages, yet the expected rows are the
    // same. Each round builds a new desktop, so the second import starts from an empty set.
    for (const char *kodowa : {"cp852", "maz"}) {
        Okna k;
        const QString folder = k.folder.path() + QStringLiteral("/dos");
        QDir().mkpath(folder);
        plikiDos(folder, QString::fromLatin1(kodowa));
        TfrmAlgorytm *l = k.lista();
        ASSERT_NE(l, nullptr);
        l->actImport->trigger();
        TfrmImportAlgorytmow *o = frmImportAlgorytmow;
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(l->grdAlg->isVisible());
        EXPECT_EQ(o->pnlZestaw->text(), QStringLiteral("Bilans próbny Łódź"));
        o->edtFolderAlgorytmu->setText(folder);
        k.boxes.clear();
        o->actWybierz->trigger();
        // Delivers the deferred deletion of the import window, so the global pointer can be
        // checked for null afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(k.boxes.texts().isEmpty()) << kodowa << k.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(frmImportAlgorytmow, nullptr) << "the window closes after the import";
        EXPECT_TRUE(l->isEnabled());
        EXPECT_TRUE(l->grdAlg->isVisible());
        // Missing numbers are shown as -1 and missing texts as a dash, and the brackets make an
        // empty formula visible. The letter in A002's part column arrives as no value, while its
        // section 2 and number 4 are kept.
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT SYMBOL, NAZWA, COALESCE(WARUNEK, '-'), COALESCE(CZESC, -1), COALESCE(DZIAL, -1), "
                                           "COALESCE(NUMER, -1), COALESCE(ZAOKRAGLAJ, -1), '[' || COALESCE(WZOR, '') || ']' "
                                           "FROM ZE_ALGORYTM WHERE ID_TYP = 60 ORDER BY SYMBOL")),
                  (QStringList{QStringLiteral("A001 Środki trwałe >0 1 2 3 1 [K001-K002]"),
                               QStringLiteral("A002 Należności żółte - -1 2 4 2 [K001+K002]"),
                               QStringLiteral("A003 Bez wzoru - -1 -1 -1 -1 []")}))
            << kodowa;
        // The masks have lost their asterisks and gained the dash: 20101** became 201-01. The line
        // of A002 without a side went to the column for algorithm symbols, and its mask is NULL.
        EXPECT_EQ(k.wiersze(QStringLiteral("SELECT A.SYMBOL, S.SKLADNIK, COALESCE(S.NAZWA_WYSWIETLANA, '-'), "
                                           "COALESCE(S.ALGORYTM_SKLADOWY, '-'), COALESCE(S.STRONA, '-') FROM ZE_ALGORYTM_SKLAD S "
                                           "JOIN ZE_ALGORYTM A ON A.ID = S.ID_ALGORYTMU WHERE A.ID_TYP = 60 ORDER BY 1, 2")),
                  (QStringList{QStringLiteral("A001 K001 201-01 - KW"), QStringLiteral("A001 K002 201 - KM"),
                               QStringLiteral("A002 K001 - A001 -"), QStringLiteral("A002 K002 2 - KW")}))
            << kodowa;
        // The rows are fetched to the end first, so the count covers the whole set and not just
        // the part read so far.
        DMZ->queAlg->fetchAll();
        EXPECT_EQ(DMZ->queAlg->recordCount(), 3) << "the list shows what came in";

        // The same files again: the symbols are in the set already, nothing more comes in.
        l->actImport->trigger();
        ASSERT_NE(frmImportAlgorytmow, nullptr);
        frmImportAlgorytmow->edtFolderAlgorytmu->setText(folder);
        k.boxes.clear();
        frmImportAlgorytmow->actWybierz->trigger();
        // The import names the first symbol already present and gives up as a whole, so there is
        // one message and not one for each algorithm.
        EXPECT_EQ(k.boxes.texts(),
                  QStringList{QStringLiteral("Symbol algorytmu A001 już istnieje w zestawie.\nNie zaimportowano algorytmów.")});
        EXPECT_NE(frmImportAlgorytmow, nullptr) << "the window stays for another folder";
        EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTM WHERE ID_TYP = 60")).toInt(), 3);
    }
}

TEST(ImportAlgorytmowDos, WithoutPositionsTheyStayEmpty)
{
    Okna k;
    const QString folder = k.folder.path();
    plikiDos(folder, QStringLiteral("cp852"));
    // The last argument is false, so the part, section, number and condition are left out even
    // though A001 has 1, 2, 3 and >0 in the file. The result is the number of algorithms imported.
    EXPECT_EQ(DMZ->vImportujAlgorytmy(folder, 60, false), 3);
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTM WHERE ID_TYP = 60 AND CZESC IS NULL AND DZIAL IS NULL "
                                       "AND NUMER IS NULL AND WARUNEK IS NULL")),
              QStringList{QStringLiteral("3")});
}

TEST(ImportAlgorytmowDos, ABadRecordOrAMissingFileImportsNothing)
{
    struct Przypadek {
        const char *nazwa;
        QString zaokr, lp;
        const char *komunikat;
    };
    // Each case spoils one value and leaves the other valid. Record numbers in the messages count
    // from 1 within the file: the rounding mark is in the second algorithm, the component symbol
    // in the fifth line.
    const Przypadek przypadki[] = {
        {"rounding", QStringLiteral("'X'"), QStringLiteral("'K002'"),
         "Plik Krap_al.dbf, rekord 2: znacznik zaokrąglenia „X” nie jest cyfrą\nNie zaimportowano algorytmów."},
        {"line", QStringLiteral("'2'"), QStringLiteral("'Q1'"),
         "Plik Krap_alt.dbf, rekord 5: zły symbol składnika „Q1”\nNie zaimportowano algorytmów."},
    };
    for (const Przypadek &p : przypadki) {
        Okna k;
        // The first file is written here in mixed case, while the message gives its name in the
        // program's own spelling.
        plikiDos(k.folder.path(), QStringLiteral("cp852"), QStringLiteral("Krap_Al.Dbf"), p.zaokr, p.lp);
        k.boxes.clear();
        EXPECT_EQ(DMZ->vImportujAlgorytmy(k.folder.path(), 60, true), -1) << p.nazwa;
        EXPECT_EQ(k.boxes.texts(), QStringList{QString::fromUtf8(p.komunikat)}) << p.nazwa;
        // The record of A001 before the faulty one is valid, so a count of 0 shows that nothing is
        // kept from a failed import.
        EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM ZE_ALGORYTM WHERE ID_TYP = 60")).toInt(), 0) << p.nazwa;
    }
    Okna k;
    const QString pusty = k.folder.path() + QStringLiteral("/pusty");
    QDir().mkpath(pusty);
    k.boxes.clear();
    EXPECT_EQ(DMZ->vImportujAlgorytmy(pusty, 60, true), -1);
    // Both files are looked for before giving up, so the user learns of both missing names at
    // once, each in its own message.
    EXPECT_EQ(k.boxes.texts(), (QStringList{QStringLiteral("Brak zbioru: KRAP_AL.DBF w folderze: ") + pusty,
                                            QStringLiteral("Brak zbioru: KRAP_ALT.DBF w folderze: ") + pusty}));
}

TEST(ImportAlgorytmowDos, DosMasksBecomeMasksOfThisSystem)
{
    struct Przypadek {
        const char *dos, *maska;
    };
    // The asterisks and spaces at the end are dropped and a dash follows the third character when
    // something is left after it: "2010  " becomes 201-0, while 201** becomes 201 with no dash.
    // Shorter masks such as 2 and the empty text get none.
    for (const Przypadek &p : {Przypadek{"20101**", "201-01"}, Przypadek{"201**", "201"}, Przypadek{"2******", "2"},
                               Przypadek{"2010  ", "201-0"}, Przypadek{"1301001", "130-1001"}, Przypadek{"", ""}})
        EXPECT_EQ(TDMZ::sMaskaZDos(QString::fromLatin1(p.dos)), QString::fromLatin1(p.maska)) << p.dos;
}

} // namespace
