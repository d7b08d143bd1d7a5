// The printouts of accounting documents: the postings of one document (W11, W12), the
// accounting order (W17/W18), the document lists (W9, W10) and the booking simulation (W30),
// each printed from its calling window through the selection and the preview into a PDF.
#include "ksiegowe.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ksiegowe;

namespace {

// The sums of a line of amounts, as pdftotext lays them out.
QRegularExpression wiersz(const QStringList &kwoty)
{
    // The amounts are given with a point, as in 105.50, and searched for in the printed form that
    // kwota returns, 105,50. Escaping keeps their characters from acting as pattern signs.
    QStringList czesci;
    for (const QString &k : kwoty)
        czesci << QRegularExpression::escape(kwota(k));
    // Any run of white space may part two amounts. Nothing ties the pattern to the ends of a line,
    // so a test that needs a certain row puts its caption in front of pattern().
    return QRegularExpression(czesci.join(QStringLiteral("\\s+")));
}

// Counts matches that do not overlap. The next() in the loop header moves the iterator on, as
// hasNext only looks ahead.
int ile(const QString &tekst, const QRegularExpression &r)
{
    int n = 0;
    for (auto it = r.globalMatch(tekst); it.hasNext(); it.next())
        ++n;
    return n;
}

// The fixture holds three documents that differ in what a printout must cope with: a is unbooked
// with an off-balance and a one-sided posting, b is booked with a long text, and pusty has no
// postings. The helpers build the SQL and the parameter rows that the calling windows hand to the
// printouts.
class DokumentyTest : public Wydruki {
protected:
    void SetUp() override
    {
        d.konto(QStringLiteral("130"));
        d.konto(QStringLiteral("201"));
        d.konto(QStringLiteral("990"), 0, 0); // off-balance
        // The three postings of this document give 105.50 and 120.00 on the balance sides and
        // 20.00 and 0.00 off balance. Many expected rows below repeat these figures, so a change
        // here has to be carried into them.
        a = d.dokument(3, QStringLiteral("RK/1/03"));
        d.dekret(a, 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("100.00"));
        d.dekret(a, 2, QStringLiteral("990"), QStringLiteral("201"), QStringLiteral("20.00"));
        // The empty credit account makes this posting one-sided: 5.50 is added to the debit sums
        // and nothing to the credit sums.
        d.dekret(a, 3, QStringLiteral("130"), QString(), QStringLiteral("5.50"), QStringLiteral("Jednostronny"));
        b = d.dokument(3, QStringLiteral("RK/2/03"));
        // The text is long enough to overflow its place on the accounting order, and its last word
        // is there so that the W17 test can see that the end was cut.
        d.dekret(b, 1, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("40.00"),
                 QStringLiteral("Wpłata gotówki do kasy z rachunku bankowego za fakturę numer 17/2010 z dnia "
                                "dziesiątego marca oraz za trzy kolejne faktury ostatniewyrazy"));
        // Only this document is booked, so its 40.00 is the whole of the booked turnover that the
        // simulation finds on accounts 130 and 201.
        d.zaksieguj(b);
        // This one lies in period 4 and gets no postings, which makes it the case for zero sums.
        pusty = d.dokument(4, QStringLiteral("RK/1/04"));
        zaloguj();
    }

    // The condition goes in between the join and the sort, so it has to bring its own WHERE. Left
    // empty, it lists all documents in the order of their numbers.
    static QString sqlDokumentow(const QString &warunek = {})
    {
        return QStringLiteral("SELECT a.*, b.KOD FROM JV_DOKUMENTY a JOIN JV_KODY_DOK b ON a.RODZAJ_ID = b.ID ")
               + warunek + QStringLiteral(" ORDER BY a.NUMER_DOK");
    }
    // As the document list writes them: period, current document, then its headers.
    static QStringList parametryListy(const QString &okres, int dokument)
    {
        // Rows count from 0, as the error messages of the printouts do: the period is row 0 and
        // the document row 1. PARAMS_END closes these rows, and the headers come after SORT_END.
        return {okres, QString::number(dokument), QStringLiteral("PARAMS_END"), QStringLiteral("SORT_END"),
                QStringLiteral(" OKRES marzec"), QStringLiteral("Dokumenty niezaksięgowane.")};
    }
    // The editor's postings query of one document.
    static QString sqlEdytora(int dokument)
    {
        // Left joins keep a posting that lacks one of its accounts. With inner joins the one-sided
        // posting of document a would drop out and 5.50 would be missing from the debit.
        return QStringLiteral("select a.*, b.rozrachunkowe as r_wn, b.bilansowe as b_wn, b.nazwa as wn, "
                              "c.rozrachunkowe as r_ma, c.bilansowe as b_ma, c.nazwa as ma from JV_DEKRETY a "
                              "left join JV_PLANKONT b on b.id = a.id_konto_wn left join JV_PLANKONT c on "
                              "c.id = a.id_konto_ma where a.id_dokumentu = %1 order by a.lp")
            .arg(dokument);
    }

    int a = 0, b = 0, pusty = 0;
};

// Prints W11 from a list narrowed to document a, so the current line and row 1 of the parameters
// name the same document.
TEST_F(DokumentyTest, PostingsOfADocumentSumEachSideByItsAccountsKindKeepingOneSidedPostings)
{
    TfrmDokumenty lista(sqlDokumentow(QStringLiteral("WHERE a.ID = %1").arg(a)));
    const Wynik w = drukuj(&lista, lista.query, parametryListy(QStringLiteral("3"), a), 11, plik("w11.pdf"));
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    // The preview has been checked by now. What follows needs the text of the PDF, so a null text
    // ends the test here.
    if (w.tekst.isNull())
        return;
    EXPECT_TRUE(w.tekst.contains(QStringLiteral("ZESTAWIENIE DEKRETÓW DOKUMENTU KSIĘGOWEGO RK/1/03"))) << w.tekst.toStdString();
    EXPECT_TRUE(w.tekst.contains(QStringLiteral("Kod RK")));
    EXPECT_TRUE(w.tekst.contains(QStringLiteral("Miesiąc 3")));
    EXPECT_TRUE(w.tekst.contains(QStringLiteral("Opis Dokument próbny")));
    // Unbooked: the booking date's line is wholly empty.
    EXPECT_FALSE(w.tekst.contains(QStringLiteral("Data księgowania")));
    EXPECT_TRUE(w.tekst.contains(QStringLiteral("Jednostronny")));
    // 100 on both balance sides; 20 off-balance debit against a balance credit; 5.50 debit only:
    // the document's sums once, then the page's and the running total.
    EXPECT_EQ(ile(w.tekst, wiersz({"105.50", "120.00", "20.00", "0.00"})), 3) << w.tekst.toStdString();
    // The end mark belongs to the printout as a whole and must not be repeated.
    EXPECT_EQ(w.tekst.count(QStringLiteral("KONIEC WYDRUKU")), 1);
    EXPECT_TRUE(w.tekst.contains(QStringLiteral("W(11) - Drukowano dnia")));
    // The form went with its preview.
    EXPECT_TRUE(lista.findChildren<TfrmWydruk *>().isEmpty());
}

// Prints W12 from the editor's query. For the document without postings that query returns no
// rows, and the printout must still open its preview and show zeros.
TEST_F(DokumentyTest, TheEditorPrintsItsOwnPostingsAndANewDocumentWithZeroSums)
{
    // Without postings the carried-forward row is zero as well.
    struct Przypadek { const char *nazwa; int dokument; QStringList sumy; int wierszy; const char *numer; };
    // The sums row of document a is met three times. For the empty document the carried-forward
    // row has the same four zeros, so the count is four.
    const Przypadek przypadki[] = {
        {"z dekretami", a, {"105.50", "120.00", "20.00", "0.00"}, 3, "Numer RK/1/03"},
        {"bez dekretów", pusty, {"0.00", "0.00", "0.00", "0.00"}, 4, nullptr},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TfrmDokumentyDane edytor(sqlEdytora(p.dokument));
        const QStringList params{QStringLiteral("3"), QString::number(p.dokument), QStringLiteral("PARAMS_END"),
                                 QStringLiteral("SORT_END")};
        const Wynik w = drukuj(&edytor, edytor.query, params, 12, plik("w12.pdf"));
        ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
        if (w.tekst.isNull())
            return;
        EXPECT_EQ(ile(w.tekst, wiersz(p.sumy)), p.wierszy) << w.tekst.toStdString();
        // A null numer stands for the case where the caption must be missing altogether, not
        // merely followed by nothing.
        if (p.numer)
            EXPECT_TRUE(w.tekst.contains(QString::fromUtf8(p.numer)));
        else
            EXPECT_FALSE(w.tekst.contains(QStringLiteral("Numer ")));
        EXPECT_TRUE(w.tekst.contains(QStringLiteral("W(12) - Drukowano dnia")));
    }
}

// A document that cannot be read prints nothing rather than an order without its head.
TEST_F(DokumentyTest, ADocumentThatCannotBeReadShowsTheErrorAndNoPreview)
{
    // Each case breaks one thing the printout needs: the document itself, a row of the parameter
    // list, the row's number, or a current line in the list. All of them must end in an error
    // message and leave no form behind.
    struct Przypadek { const char *nazwa; int numer; QString sql; QStringList params; const char *tekst; };
    // The query for 999999 does return a line, so the failure comes from looking the document up
    // and not from an empty list. In the short list PARAMS_END stands at place 1 and ends the
    // rows, so row 1 counts as missing.
    const Przypadek przypadki[] = {
        {"W11 nieistniejący", 11, QStringLiteral("SELECT 999999 AS ID FROM RDB$DATABASE"),
         parametryListy(QStringLiteral("3"), 999999), "W11"},
        {"W17 nieistniejący", 17, QStringLiteral("SELECT 999999 AS ID FROM RDB$DATABASE"),
         parametryListy(QStringLiteral("3"), 999999), "W17"},
        {"W17 krótka lista", 17, sqlDokumentow(QStringLiteral("WHERE a.ID = %1").arg(a)),
         {QStringLiteral("3"), QStringLiteral("PARAMS_END")}, "W17: lista parametrów nie ma wiersza 1."},
        {"W17 wiersz nie liczba", 17, sqlDokumentow(QStringLiteral("WHERE a.ID = %1").arg(a)),
         {QStringLiteral("3"), QStringLiteral("x"), QStringLiteral("PARAMS_END")}, "W17: wiersz 1 listy parametrów (\"x\") nie jest liczbą."},
        {"W17 pusta lista", 17, sqlDokumentow(QStringLiteral("WHERE a.ID < 0")),
         parametryListy(QStringLiteral("3"), a), "W17"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Drops the messages of the case before, so that the count and the last message below
        // belong to this one.
        responder.clear();
        TfrmDokumenty lista(p.sql);
        const Wynik w = drukuj(&lista, lista.query, p.params, p.numer, plik("blad.pdf"));
        EXPECT_FALSE(w.podglad);
        // The checks below read the last message, so the test stops here if there is none.
        ASSERT_GE(responder.count(), 1);
        EXPECT_EQ(responder.last().caption, QStringLiteral("Błąd"));
        EXPECT_TRUE(responder.last().text.contains(QString::fromUtf8(p.tekst))) << responder.last().text.toStdString();
        // A refused printout must not leave a form that still belongs to the calling window.
        EXPECT_TRUE(lista.findChildren<TfrmWydruk *>().isEmpty());
    }
}

// Prints W17 once unbooked without the two extra signature boxes and once booked with them. Both
// states are compared as booleans, so each text is checked for being present in one case and
// absent in the other.
TEST_F(DokumentyTest, TheAccountingOrderPrintsEachSideTheStoredSumsAndTheSignatureBoxes)
{
    // The date is written in the format that the program itself uses, so the test does not depend
    // on one fixed layout of day, month and year.
    const QString data = sys::formatDate(dmMain->PobierzFormatDaty(), QDate(testenv::kInstallationYear, 4, 30));
    struct Przypadek {
        const char *nazwa; int dokument; int ustawienie; bool zaksiegowany; int linii;
    };
    // The number of lines follows from the sides filled in: document a has 2 + 2 + 1 = 5, its last
    // posting having no credit side, and document b has 2.
    const Przypadek przypadki[] = {
        {"niezaksięgowany, bez podpisów", a, 0, false, 5},
        {"zaksięgowany, z podpisami", b, 1, true, 2},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The setting has to be stored before the printout is made. It governs the boxes Sprawdził
        // and Zatwierdził, while Sporządził is expected in both cases.
        s.firma(QStringLiteral("UPDATE JV_PARAMETRY SET WYSWIETL_ZATWIERDZIL_SPRAWDZIL = ?"), {p.ustawienie});
        dmMain->tsnGlowna->commitRetaining();
        TfrmDokumenty lista(sqlDokumentow(QStringLiteral("WHERE a.ID = %1").arg(p.dokument)));
        const Wynik w = drukuj(&lista, lista.query, parametryListy(QStringLiteral("3"), p.dokument), 17, plik("w17.pdf"));
        ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
        if (w.tekst.isNull())
            return;
        const QString &t = w.tekst;
        // An unbooked order leaves blanks to be filled in by hand. In a booked one these three
        // blanks give way to the booking date.
        EXPECT_EQ(t.contains(QStringLiteral("Zaksięgować pod datą _______________")), !p.zaksiegowany) << t.toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("Zaksięgowano dnia _______________")), !p.zaksiegowany);
        EXPECT_EQ(t.contains(QStringLiteral("Podpis _______________")), !p.zaksiegowany);
        EXPECT_EQ(t.contains(QStringLiteral("Data księgowania : ") + data), p.zaksiegowany);
        EXPECT_EQ(t.contains(QStringLiteral("Sprawdził")), p.ustawienie == 1);
        EXPECT_EQ(t.contains(QStringLiteral("Zatwierdził")), p.ustawienie == 1);
        EXPECT_TRUE(t.contains(QStringLiteral("Okres : ")));
        EXPECT_TRUE(t.contains(QStringLiteral("RAPORT KASOWY")));
        EXPECT_TRUE(t.contains(QStringLiteral("Sporządził")));
        EXPECT_TRUE(t.contains(dmMain->PobierzUzytkownikImie() + QLatin1Char(' ') + dmMain->PobierzUzytkownikNazwisko()));
        // Unlike the lists, the accounting order carries neither an end mark nor a page number.
        EXPECT_FALSE(t.contains(QStringLiteral("KONIEC WYDRUKU")));
        EXPECT_FALSE(t.contains(QStringLiteral("Strona 1")));
        EXPECT_TRUE(t.contains(QStringLiteral("W(17) - Drukowano dnia")));
        // One line per side: the one-sided posting gives one.
        EXPECT_EQ(ile(t, QRegularExpression(QStringLiteral("(?m)^\\s*[123]\\s+(130|201|990)\\s"))), p.linii) << t.toStdString();
        // The sums stored in the head, whatever the lines above them.
        const QStringList sumy = [&] {
            QStringList out;
            // The expected sums are read from the document's head and not written into the test.
            // The order of the columns matters: the first two are checked on the balance line and
            // the last two on the off-balance line.
            for (const char *k : {"SUMA_WINIEN", "SUMA_MA", "SUMA_WINIEN_P", "SUMA_MA_P"})
                out << sys::formatNumber(QStringLiteral("### ### ### ##0.00"),
                                         sys::Decimal::parse(s.firmaWartosc(QStringLiteral("SELECT CAST(COALESCE(%1, 0) AS VARCHAR(30)) FROM JV_DOKUMENTY WHERE ID = ?").arg(QString::fromLatin1(k)), {p.dokument}).toString()).value_or(sys::Decimal()));
            return out;
        }();
        // The word also ends pozabilansowe, but the amounts tell the lines apart: 105,50 and
        // 120,00 against 20,00 and 0,00 for document a, 40,00 twice against zeros for document b.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("bilansowe\\s+") + QRegularExpression::escape(sumy[0])
                                       + QStringLiteral("\\s+") + QRegularExpression::escape(sumy[1]))
                        .match(t)
                        .hasMatch())
            << t.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("pozabilansowe\\s+") + QRegularExpression::escape(sumy[2])
                                       + QStringLiteral("\\s+") + QRegularExpression::escape(sumy[3]))
                        .match(t)
                        .hasMatch());
        // The long text keeps to its two lines.
        EXPECT_FALSE(t.contains(QStringLiteral("ostatniewyrazy")));
    }
}

// The stored sums of a document, as the trigger of the postings keeps them.
QStringList sumyDokumentu(sesja::Sesja &s, int dokument)
{
    // The sums come back in a fixed order: balance debit, balance credit, off-balance debit,
    // off-balance credit.
    QStringList out;
    // A column name cannot be a bound parameter, so it is put into the text of the statement,
    // while the document id is bound. The cast to text lets the sums be compared digit by digit,
    // without floating point.
    for (const char *k : {"SUMA_WINIEN", "SUMA_MA", "SUMA_WINIEN_P", "SUMA_MA_P"})
        out << s.firmaWartosc(QStringLiteral("SELECT CAST(COALESCE(%1, 0) AS VARCHAR(30)) FROM JV_DOKUMENTY WHERE ID = ?")
                                  .arg(QString::fromLatin1(k)),
                              {dokument})
                   .toString();
    return out;
}

// Prints W10 for all periods and for March. The query is the same in both cases and has no
// condition, so the title changes with row 0 of the parameters while the lines and sums stay as
// they are.
TEST_F(DokumentyTest, TheDocumentListTitlesItsPeriodAndEachLineShowsItsOwnDifference)
{
    // The stored sums are checked first, so that a wrong amount in the data is not taken for a
    // fault of the printout.
    ASSERT_EQ(sumyDokumentu(s, a), (QStringList{"105.50", "120.00", "20.00", "0.00"}));
    ASSERT_EQ(sumyDokumentu(s, b), (QStringList{"40.00", "40.00", "0.00", "0.00"}));
    // The name of the period is read from the database, since the title must show what is stored
    // there.
    const QString marzec = s.firmaWartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = 3")).toString();
    struct Przypadek { const char *nazwa; const char *okres; QString tytul; };
    const Przypadek przypadki[] = {
        {"wszystkie okresy", "-1", QString::number(testenv::kInstallationYear)},
        {"marzec", "3", marzec},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TfrmDokumenty lista(sqlDokumentow());
        const Wynik w = drukuj(&lista, lista.query, parametryListy(QString::fromLatin1(p.okres), a), 10, plik("w10.pdf"));
        ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
        if (w.tekst.isNull())
            return;
        EXPECT_TRUE(w.tekst.contains(QRegularExpression(QStringLiteral("ZESTAWIENIE DOKUMENTÓW KSIĘGOWYCH\\s+")
                                                        + QRegularExpression::escape(p.tytul) + QStringLiteral("\\s"))))
            << w.tekst.toStdString();
        // The third amount is debit less credit on the balance side: 105.50 - 120.00 = -14.50.
        // Document b, with 40.00 on each side, shows zero.
        EXPECT_TRUE(w.tekst.contains(wiersz({"105.50", "120.00", "-14.50", "20.00", "0.00"}))) << w.tekst.toStdString();
        EXPECT_TRUE(w.tekst.contains(wiersz({"40.00", "40.00", "0.00", "0.00", "0.00"})));
        // Footer rows: nothing carried, then the page and the total, difference included.
        EXPECT_TRUE(w.tekst.contains(QRegularExpression(QStringLiteral("Z przeniesienia\\s+") + wiersz({"0.00", "0.00", "0.00", "0.00", "0.00"}).pattern())));
        // The footer adds both documents with postings: 105.50 + 40.00 = 145.50 and 120.00 + 40.00
        // = 160.00. The empty document adds nothing.
        EXPECT_TRUE(w.tekst.contains(QRegularExpression(QStringLiteral("Razem\\s+") + wiersz({"145.50", "160.00", "-14.50", "20.00", "0.00"}).pattern())));
        EXPECT_EQ(w.tekst.count(QStringLiteral("KONIEC WYDRUKU")), 1);
    }
    // A first line that is not a period number prints nothing.
    TfrmDokumenty lista(sqlDokumentow());
    // Here row 0 holds a name where the period's number is expected, and the error must point to
    // that row.
    const Wynik zly = drukuj(&lista, lista.query, {QStringLiteral("marzec"), QStringLiteral("PARAMS_END")}, 10, plik("w10b.pdf"));
    EXPECT_FALSE(zly.podglad);
    EXPECT_TRUE(responder.last().text.contains(QStringLiteral("W10: wiersz 0"))) << responder.last().text.toStdString();
}

// Follows the totals from page to page: what one page prints as its total is kept as a pattern and
// searched for in the carried-forward row of the next.
TEST_F(DokumentyTest, DocumentsWithPostingsCarryThePostingsSumsFromPageToPage)
{
    // A long document spreads over pages: its postings, not the document lines, are summed.
    const int dlugi = d.dokument(3, QStringLiteral("RK/3/03"));
    // Seventy postings of 1.00 give 70.00 on each side, and they are enough to push the printout
    // past one page.
    for (int i = 1; i <= 70; ++i)
        d.dekret(dlugi, i, QStringLiteral("130"), QStringLiteral("201"), QStringLiteral("1.00"));
    dmMain->tsnGlowna->commitRetaining();
    TfrmDokumenty lista(sqlDokumentow());
    const Wynik w = drukuj(&lista, lista.query, parametryListy(QStringLiteral("-1"), a), 9, plik("w9.pdf"));
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    if (w.tekst.isNull())
        return;
    // With a single page there would be no carrying forward to check, so the test stops here.
    ASSERT_GE(w.stronyPdf, 2);
    EXPECT_EQ(w.stronyPdf, w.strony);
    // pdftotext closes every page with a form feed. Skipping empty parts drops the piece after the
    // last one, which would otherwise count as a page.
    const QStringList strony = w.tekst.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Each document closes with the sums stored in it; the empty one with zeros, its caption
    // line printed all the same.
    EXPECT_TRUE(w.tekst.contains(QRegularExpression(QStringLiteral("Suma WN\\s+105,50\\s+Suma MA\\s+120,00\\s+Suma WN pozab.\\s+20,00\\s+Suma MA pozab.\\s+0,00"))))
        << w.tekst.toStdString();
    EXPECT_TRUE(w.tekst.contains(QRegularExpression(QStringLiteral("Suma WN\\s+70,00\\s+Suma MA\\s+70,00"))));
    EXPECT_TRUE(w.tekst.contains(QStringLiteral("Jednostronny")));
    // The list holds four documents: a, b, the empty one and the long one.
    EXPECT_EQ(w.tekst.count(QStringLiteral("Nazwa konto WN")), 4 + strony.size()) << "one caption line a document and a page";
    // Carried forward on each page is the total of the page before.
    QString razemPoprzedniej = wiersz({"0.00", "0.00", "0.00", "0.00"}).pattern();
    // The first page starts from zeros, and each later page from the amounts read off the page
    // before it.
    for (int i = 0; i < strony.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(strony[i].contains(QRegularExpression(QStringLiteral("Z przeniesienia\\s+") + razemPoprzedniej)))
            << strony[i].toStdString();
        // The groups allow a minus sign and the spaces between thousands, so an amount such as 1
        // 070,00 is taken whole.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Razem\\s+([-\\d ]+,\\d\\d)\\s+([-\\d ]+,\\d\\d)\\s+([-\\d ]+,\\d\\d)\\s+([-\\d ]+,\\d\\d)"))
                .match(strony[i]);
        // Without a match the captured texts would be empty and the pattern for the next page
        // would be meaningless.
        ASSERT_TRUE(m.hasMatch()) << strony[i].toStdString();
        razemPoprzedniej = QRegularExpression::escape(m.captured(1)) + QStringLiteral("\\s+") + QRegularExpression::escape(m.captured(2))
                           + QStringLiteral("\\s+") + QRegularExpression::escape(m.captured(3)) + QStringLiteral("\\s+")
                           + QRegularExpression::escape(m.captured(4));
    }
    // 100 + 5.50 + 40 + 70 on the debit, 100 + 20 + 40 + 70 on the credit side.
    EXPECT_TRUE(strony.last().contains(QRegularExpression(QStringLiteral("Razem\\s+") + wiersz({"215.50", "230.00", "20.00", "0.00"}).pattern())))
        << strony.last().toStdString();
    EXPECT_EQ(w.tekst.count(QStringLiteral("KONIEC WYDRUKU")), 1);
    EXPECT_TRUE(strony.last().contains(QStringLiteral("KONIEC WYDRUKU")));
}

// Prints W30, which shows three pairs of amounts for an account: the document's own turnover, the
// turnover with the booked postings added, and the balance left of it.
TEST_F(DokumentyTest, TheBookingSimulationAddsTheDocumentToTheBookedTurnoversOfEachAccount)
{
    // Document a is not booked, so its postings are not among the booked turnovers and are added
    // once.
    TfrmDokumentyDane edytor(sqlEdytora(a));
    const QStringList params{QStringLiteral("3"), QString::number(a), QStringLiteral("PARAMS_END"), QStringLiteral("SORT_END")};
    const Wynik w = drukuj(&edytor, edytor.query, params, 30, plik("w30.pdf"));
    ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
    if (w.tekst.isNull())
        return;
    EXPECT_TRUE(w.tekst.contains(QStringLiteral("SYMULACJA KSIEGOWANIA DOKUMENTU KSIĘGOWEGO RK/1/03"))) << w.tekst.toStdString();
    // 130: the document's 105.50 on top of the booked 40 of another document, one balance side.
    EXPECT_TRUE(w.tekst.contains(QRegularExpression(QStringLiteral("130\\s+") + wiersz({"105.50", "0.00", "145.50", "0.00", "145.50", "0.00"}).pattern())))
        << w.tekst.toStdString();
    // Account 201 takes 100 + 20 = 120.00 from the credit side of the document. The booked 40.00
    // makes 160.00, and with no debit the whole of it stays as a credit balance.
    EXPECT_TRUE(w.tekst.contains(QRegularExpression(QStringLiteral("201\\s+") + wiersz({"0.00", "120.00", "0.00", "160.00", "0.00", "160.00"}).pattern())));
    // The debit total joins both kinds of account: 105.50 on 130 and 20.00 on the off-balance 990
    // make 125.50.
    EXPECT_EQ(ile(w.tekst, QRegularExpression(QStringLiteral("RAZEM\\s+125,50\\s+120,00"))), 1);
    EXPECT_EQ(w.tekst.count(QStringLiteral("KONIEC WYDRUKU")), 1);
    EXPECT_FALSE(w.tekst.contains(QStringLiteral("Z przeniesienia")));
}

} // namespace
