// The official forms of the budget execution reports: RB-27 with every classification line
// (303), RB-28S by chapter (304), RB-28 for local-government units (301, and 305 with costs),
// RB-28 for state-budget units (306) and RB-27 (307) in the 2010 layout. Each prints the
// unit's name and REGON, the addressee chosen from the dictionary, the territorial names and
// symbols, the period's last day, the numbered columns, section and chapter on a chapter's
// first row only, the chapters' sums and the form's signature block.
#include "formularze.h"
#include "parametrywydruku.h"
#include "tdmrep.h"
#include "tfrmwydruk.h"

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <report/report.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/dialogparts.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <vector>

namespace {

// Tells where the signature block goes: in the page footer once the data has ended, in the footer
// of every page, or in a closing summary band. The last choice also brings in the totals line and
// switches the page footer off.
enum class Podpis { OstatniaStrona, KazdaStrona, Podsumowanie };
// Pelne prints three territorial names and six symbol boxes; CzescWojewodztwo prints only two
// symbols, the budget part and the voivodeship.
enum class Terytorium { Pelne, CzescWojewodztwo };

// A heading whose two numbers are equal belongs to one column, and one with different numbers
// spans a range. vUklad derives rows and ruling lines from these ranges alone.
struct Naglowek {
    int od, doKolumny; // numbered columns (1-based) the heading spans
    QString tekst;
};

// Everything in which the forms differ is held here, and TfrmRbFormularz draws all of them from
// it. The values in wzor() are given by position, so a new field must be inserted at the same
// place in each form.
struct Wzor {
    int numer;
    QStringList sql;            // bound :ID_SPRAW
    // Each name must match a column or alias of the query above. The position in this list is also
    // the index of the amount's sum.
    QStringList kwoty;          // amount fields, in the order of their sums
    int pierwszaKolumna;        // the number of the first numbered column
    // Counted from pierwszaKolumna, not from 1: a first column of 3 and a count of 10 give the
    // numbers 3 to 12.
    int kolumn;                 // how many numbered columns
    // The difference from pierwszaKolumna is the number of narrow classification columns, which is
    // three in each form defined below.
    int kolumnaKwot;            // the numbered column of the first amount
    std::vector<int> kolumnyKwot; // explicit columns of the amounts (empty: consecutive)
    bool grupaSekcja;           // group by the section (first three characters) instead of the chapter
    bool sumy;                  // chapter footers with sums
    bool wierszNaRozdzial;      // one row per chapter: no paragraph
    QStringList tytul;          // centre lines
    Terytorium terytorium;
    bool okresPanstwowy;        // "do dnia ... roku" after a fixed "za okres od początku roku "
    bool jednostkaSamorzadowa;  // the unit-kind lines from the ledger's parameters
    QStringList prawyBlok;      // under the addressee
    std::vector<Naglowek> naglowki; // two rows: spanning headings first, then the columns' own
    QStringList przypisy;       // footnotes of the page footer
    QStringList podpisy;        // signature captions
    Podpis podpis;
    QStringList przypisyTytulu; // 307's footnote list in the header
};

const QString kMinisterstwo = QStringLiteral("MINISTERTSTWO FINANSÓW ul. Świętokrzyska 12 , 00-916 Warszawa");

// Serves forms 301, 305 and 306. The aliases P, Z, W, ZZ and K are the names that wzor() lists as
// amounts, so they have to change together.
QStringList sqlRb28(bool bKoszty)
{
    QStringList s{QStringLiteral("select r.dzial,r.ROZDZIAL,"), QStringLiteral("sum( r.\"PLAN\") as P,"),
                  QStringLiteral("sum( r.ZAANGAZOWANIE ) as Z,"), QStringLiteral("sum( r.WYKONANIE ) as W,")};
    // The last sum must not end with a comma, so the line for ZZ is written in two ways depending
    // on whether K follows it.
    if (bKoszty)
        s << QStringLiteral("sum( r.ZOBOWIAZANIA ) as ZZ,") << QStringLiteral("sum( r.KOSZTY ) as K");
    else
        s << QStringLiteral("sum( r.ZOBOWIAZANIA ) as ZZ");
    s << QStringLiteral("from JV_SPRAW_RB28_POZ R") << QStringLiteral("where R.ID_SPRAW = :ID_SPRAW")
      << QStringLiteral("group by r.DZIAL, r.ROZDZIAL") << QStringLiteral("order by r.Dzial,r.ROZDZIAL");
    return s;
}

// The ranges nest up to three deep: 7 to 9 stands over 8 to 9, which stands over 8 and over 9. The
// order of the entries does not affect where they are drawn, since vUklad compares the ranges.
std::vector<Naglowek> naglowkiRb28Samorzad(bool bKoszty)
{
    std::vector<Naglowek> n{{1, 3, QStringLiteral("Klasyfikacja budżetowa")},
                            {7, 9, QStringLiteral("Zobowiązania wg stanu na konie okr. spraw.")},
                            {1, 1, QStringLiteral("Dział")}, {2, 2, QStringLiteral("rozdział")}, {3, 3, QStringLiteral("§")},
                            {4, 4, QStringLiteral("Plan po zmianach")}, {5, 5, QStringLiteral("Zaangażowanie")},
                            {6, 6, QStringLiteral("Wydatki wykonane")}, {7, 7, QStringLiteral("Ogółem")},
                            {8, 9, QStringLiteral("w tym wymagalne")},
                            {10, 10, QStringLiteral("Wydatki zrealizowane\n w ramach funduszu \nsołeckiego 2)")},
                            {11, 11, QStringLiteral("Wydatki, które nie wygasły\nz upływem roku budżetowego\n(art. 263 ust. 1 ustawy \no finansach publicznych) 2)")}};
    n.push_back({8, 8, QStringLiteral("powstałe w latach ubiegłych")});
    n.push_back({9, 9, QStringLiteral("powstałe w roku bieżącym")});
    // Column 12 exists only in the form with costs, in step with the column count of 12 instead of
    // 11 in wzor().
    if (bKoszty)
        n.push_back({12, 12, QStringLiteral("Koszty")});
    return n;
}

// The date caption is found later by its exact text, inner spaces included. Changing it here
// without changing the search in vUklad would leave the date empty.
const QStringList kPodpisySamorzad{QStringLiteral("Główny Księgowy / Skarbnik"), QStringLiteral("telefon"),
                                   QStringLiteral("rok       m-c      dzień"),
                                   QStringLiteral("Kierownik jednostki / Przewodniczący Zarządu")};
const QStringList kPodpisyPanstwo{QStringLiteral("Główny Księgowy"), QStringLiteral("rok       m-c      dzień"),
                                  QStringLiteral("Kierownik jednostki")};

// Returns a complete description by value. A number without a case of its own falls through to
// form 304 and also receives 304 as its number.
Wzor wzor(int numer)
{
    const QStringList tytul28{QStringLiteral("Rb - 28 MIESIĘCZNE/ROCZNE     SPRAWOZDANIE 1)"),
                              QStringLiteral("Z WYKONANIA PLANU WYDATKÓW BUDŻETOWYCH")};
    const QStringList prawy{QStringLiteral("Przed wypełnieniem"), QStringLiteral("przeczytać instrukcje")};
    const QStringList prawyPanstwo{QStringLiteral("Wysłać bez pisma przewodniego"),
                                   QStringLiteral("Przed wypełnieniem przeczytać instrukcje")};
    const QStringList przypisy28{QStringLiteral("1) niepotrzebne skreślić"),
                                 QStringLiteral("2) wypełaniać tylko za 4 kwartały roku sprawozdawczego")};
    switch (numer) {
    case 301:
    case 305: {
        // Form 305 is 301 with costs: one more amount and column, grouping by section, and
        // signatures on every page instead of only at the end.
        const bool k = numer == 305;
        // The fifth amount needs explicit columns: counted consecutively from 4 it would land in
        // column 8, whereas the costs belong in 12. Columns 8 to 11 get headings but no amounts.
        return {numer, sqlRb28(k), k ? QStringList{"P", "Z", "W", "ZZ", "K"} : QStringList{"P", "Z", "W", "ZZ"}, 1, k ? 12 : 11, 4,
                k ? std::vector<int>{4, 5, 6, 7, 12} : std::vector<int>{}, k, true, false, tytul28, Terytorium::Pelne, false, true,
                prawy, naglowkiRb28Samorzad(k), przypisy28, kPodpisySamorzad, k ? Podpis::KazdaStrona : Podpis::OstatniaStrona, {}};
    }
    case 306:
        // Numbering starts at 3 and runs to 12. The four amounts take columns 6 to 9, and columns
        // 10 to 12 have headings only. The last title line is the fixed start of the period, which
        // the period label below it completes.
        return {306, sqlRb28(false), {"P", "Z", "W", "ZZ"}, 3, 10, 6, {}, false, true, false,
                {QStringLiteral("Rb-28 miesięczne/roczne  1)"), QStringLiteral("sprawozdanie z wykonania planu wydatków"),
                 QStringLiteral("budżetu państwa"), QStringLiteral("za okres od początku roku ")},
                Terytorium::CzescWojewodztwo, true, false, prawyPanstwo,
                {{3, 5, QStringLiteral("Klasyfikacja budżetowa")},
                 {9, 11, QStringLiteral("Zobowiązania według stanu na koniec okresu sprawozdawczego")},
                 {3, 3, QStringLiteral("dział")}, {4, 4, QStringLiteral("rozdział")}, {5, 5, QStringLiteral("paragraf")},
                 {6, 6, QStringLiteral("Plan (po zmianach)")}, {7, 7, QStringLiteral("Zaangażowanie")},
                 {8, 8, QStringLiteral("Wykonanie wydatków")}, {9, 9, QStringLiteral("ogółem")},
                 {10, 11, QStringLiteral("w tym wymagalne : ")},
                 {12, 12, QStringLiteral("Wydatki, które \nnie wygasły\nz upływem \nbieżącego roku \nbudżetowego 2)")},
                 {10, 10, QStringLiteral("powstałe w latach ubiegłych")}, {11, 11, QStringLiteral("powstałe w roku bieżącym")}},
                {QStringLiteral("1) niepotrzebne skreślić"),
                 QStringLiteral("2) wypełnia się tylko w sprawozdaniu miesięcznym za grudzień i w sprawozdaniu rocznym")},
                kPodpisyPanstwo, Podpis::Podsumowanie, {}};
    case 307:
        // Columns 3 to 13, with six amounts in 6 to 11. The sums keep the names of their source
        // fields as aliases, so the amounts list can use those names.
        return {307,
                {QStringLiteral("select  A.DZIAL,A.ROZDZIAL,"), QStringLiteral("SUM( A.\"PLAN\") AS \"PLAN\","),
                 QStringLiteral("sum( A.NALICZENIA ) AS NALICZENIA,"), QStringLiteral("SUM( A.POTRACENIA ) AS POTRACENIA,"),
                 QStringLiteral("SUM( A.DOCHODY_WYK ) AS DOCHODY_WYK,"), QStringLiteral("SUM( A.DOCHODY_OTRZ ) AS DOCHODY_OTRZ,"),
                 QStringLiteral("SUM( A.DOCHODY_SALDO ) AS DOCHODY_SALDO"), QStringLiteral("from JV_SPRAW_RB27_POZ A"),
                 QStringLiteral("WHERE A.DZIAL is not null and a.ID_SPRAW=:ID_SPRAW"), QStringLiteral("GROUP BY A.DZIAl,A.ROZDZIAL"),
                 QStringLiteral("ORDER BY A.DZIAL,A.ROZDZIAL")},
                {"PLAN", "NALICZENIA", "POTRACENIA", "DOCHODY_WYK", "DOCHODY_OTRZ", "DOCHODY_SALDO"}, 3, 11, 6, {}, false, true, false,
                {QStringLiteral("Rb-27 miesięczne/roczne "), QStringLiteral("sprawozdanie z wykonania planu dochodów budżetowych")},
                Terytorium::CzescWojewodztwo, false, false, prawyPanstwo,
                {{3, 5, QStringLiteral("Klasyfikacja budżetowa")}, {11, 13, QStringLiteral("Saldo końcowe")},
                 {3, 3, QStringLiteral("dział")}, {4, 4, QStringLiteral("rozdział")}, {5, 5, QStringLiteral("paragraf")},
                 {6, 6, QStringLiteral("Plan")}, {7, 7, QStringLiteral("Należności")},
                 {8, 8, QStringLiteral("Potrącenia i inne zmniejszenia dochodów")}, {9, 9, QStringLiteral("Dochody wykonane")},
                 {10, 10, QStringLiteral("Dochody przekazane w okresie sprawozdawczym")},
                 {11, 12, QStringLiteral("należności pozostałe do zapłaty")}, {13, 13, QStringLiteral("nadpłaty")},
                 {11, 11, QStringLiteral("ogółem")}, {12, 12, QStringLiteral("w tym :\nzaległości netto")}},
                {QStringLiteral("1) niepotrzebne skreślić")}, kPodpisyPanstwo, Podpis::OstatniaStrona,
                {QStringLiteral("1) państwowych jednostek budżetowych"),
                 QStringLiteral("2) urzędów skarbowych jako organów podatkowych w zakresie budżetu państwa"),
                 QStringLiteral("3) urzędów skarbowych jako organów podatkowych w zakresie wykonania dochodów"),
                 QStringLiteral("gmin i udziałów jednostek samorządu terytorialnego w dochodach budżetu państwa"),
                 QStringLiteral("4) izb celnych w zakresie podatku akcyzowego i VAT od importu"),
                 QStringLiteral("5) Ministerstwo Finansów z tytułu udziałów jednostek samorządu terytorialnego we"),
                 QStringLiteral("wpływach z podatku dochodowego od osób fizycznych")}};
    case 303:
        // The rows are taken as they are, without grouping in the query, so the form shows each
        // classification line. Six amounts fill columns 4 to 9 of 15.
        return {303, {QStringLiteral("SELECT * FROM JV_SPRAW_RB27_POZ WHERE ID_SPRAW = :ID_SPRAW ORDER BY KLASYFIKACJA")},
                {"PLAN", "NALICZENIA", "POTRACENIA", "DOCHODY_WYK", "DOCHODY_OTRZ", "DOCHODY_SALDO"}, 1, 15, 4, {}, false, true,
                false,
                {QStringLiteral("Rb - 27 MIESIĘCZNE/ROCZNE     SPRAWOZDANIE 1)"), QStringLiteral("Z WYKONANIA PLANU DOCHODÓW BUDŻETOWYCH")},
                Terytorium::Pelne, false, true, prawy,
                {{1, 3, QStringLiteral("Klasyfikacja budżetowa")}, {9, 11, QStringLiteral("Saldo końcowe 2)")},
                 {14, 15, QStringLiteral("Skutki decyzji wydanych przez organ podatkowy na podstawie ustawy- Ordynacja podatkowa, "
                                         "obliczone za okres sprawozdawczy 3)")},
                 {1, 1, QStringLiteral("Dział")}, {2, 2, QStringLiteral("rozdział")}, {3, 3, QStringLiteral("§")},
                 {4, 4, QStringLiteral("Plan po zmianach")},
                 {5, 5, QStringLiteral("Należności ( salda początkowe plus przypisy minus odpisy ) 2)")},
                 {6, 6, QStringLiteral("Potrącenia ( art 65 i art 66 §1 pkt 2 ustawy z dn. 29 sierpnia 1997r. - Ordynacja "
                                       "podatkowa ) 2)")},
                 {7, 7, QStringLiteral("Dochody wykonane ( wpływy minus zwroty )")}, {8, 8, QStringLiteral("Dochody wykonane")},
                 {9, 10, QStringLiteral("należności pozostałe do zapłaty")}, {11, 11, QStringLiteral("nadpłaty")},
                 {12, 12, QStringLiteral("Skutki obniżenia górnych stawek obliczone za okres sprawozda wczy 3)")},
                 {13, 13, QStringLiteral("Skutki udzielonych ulg i zwolnień obliczone za okres sprawozdawczy ( bez ulg i "
                                         "zwolnień ustawowych ) 3)")},
                 {9, 9, QStringLiteral("ogóem")}, {10, 10, QStringLiteral("zaległości")},
                 {14, 14, QStringLiteral("umorzenie zaległości podatkowych")},
                 {15, 15, QStringLiteral("rozłożenie na raty, odroczenie terminu płatności")}},
                {QStringLiteral("1) niepotrzebne skreślić"),
                 QStringLiteral("2) Wypełniać tylko za miesiące : marzec, czerwiec, wrzesień oraz za rok sprawozdawczy,"),
                 QStringLiteral("3) Wypełniają tylko gminy i miasta na prawach powiatu")},
                kPodpisySamorzad, Podpis::KazdaStrona, {}};
    case 304:
    default:
        // The query returns one row per DZIAL and has no ROZDZIAL column. The wierszNaRozdzial
        // flag therefore keeps the row handler from asking for it, and footers are off because a
        // group would only repeat its single row.
        return {304,
                {QStringLiteral("SELECT RB.DZIAL, SUM(RB.\"PLAN\") AS P, SUM(RB.ZAANGAZOWANIE) AS Z, SUM(RB.WYKONANIE) AS W, "
                                "SUM(RB.ZOBOWIAZANIA) AS ZZ"),
                 QStringLiteral("FROM JV_SPRAW_RB28_POZ RB WHERE ID_SPRAW = :ID_SPRAW"),
                 QStringLiteral("group by RB.DZIAL ORDER BY RB.DZIAL")},
                {"P", "Z", "W", "ZZ"}, 1, 11, 4, {}, false, false, true,
                {QStringLiteral("Rb - 28S MIESIĘCZNE/ROCZNE     SPRAWOZDANIE 1)"), QStringLiteral("Z WYKONANIA PLANU WYDATKÓW BUDŻETOWYCH")},
                Terytorium::Pelne, false, true, prawy, naglowkiRb28Samorzad(false), przypisy28, kPodpisySamorzad,
                Podpis::KazdaStrona, {}};
    }
}

// One form class for all the numbers. The description chosen at construction drives the layout,
// the query and the sums, and the band handlers use it again while printing.
class TfrmRbFormularz : public TfrmWydruk {
public:
    // The description is copied into m_w before the body runs, since the layout and the query
    // depend on it. The layout is then built, the data opened and finally the addressee asked for.
    TfrmRbFormularz(QWidget *owner, fb::Query *callerQuery, QStringList *params, int numer)
        : TfrmWydruk(owner, true), m_w(wzor(numer))
    {
        // Only 306 has a totals line, so only there is the user asked. For the other forms the
        // flag stays false, and no such band is created.
        if (numer == 306)
            m_podsumowanie = ui::MessageBox::show(ui::mainWindow(), QStringLiteral("Pytanie"),
                                                  QStringLiteral("Czy chcesz wydrukować podsumowanie ?"),
                                                  ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
                             == ui::MessageBox::Button::Yes;
        if (params) {
            TfrmWydruk::vPodstawParametry(params);
            m_id = parametry::iLinia(sParametry, 1, numer);
            m_miesiac = parametry::iLinia(sParametry, 2, numer);
        }
        vUklad();
        try {
            if (callerQuery && dmMain)
                sesjaMain()->vPrzydzielDane(queRep, callerQuery->database(), callerQuery->transaction(), false);
            // The report gets the data set only after the query has opened. A failure is shown to
            // the user and leaves the report without data, and the constructor carries on.
            queRep->setSql(m_w.sql);
            queRep->paramByName(QStringLiteral("ID_SPRAW")).setValue(m_id);
            queRep->open();
            if (dmMain) {
                sesjaMain()->vPodstawMaskaDouble(queRep, QString());
                sesjaMain()->vPodstawMaskaTime(queRep);
            }
            rep()->dataSet = queRep;
        } catch (const std::exception &e) {
            rep()->dataSet = nullptr;
            ui::MessageBox::show(nullptr, QStringLiteral("Błąd"), ui::failureText(e), ui::MessageBox::Icon::Error);
        }
        vPoliczRekordy();
        rep()->title.clear();
        // Both lists need one entry per amount before any row is printed, because the handlers
        // index them without checking the size.
        m_sumy.assign(m_w.kwoty.size(), sys::Decimal());
        m_razem.assign(m_w.kwoty.size(), sys::Decimal());
        QStringList adresat;
        // The addressee is chosen while the form is being constructed, so the window appears
        // before any output. Without the reports module the box stays empty.
        if (dmRep)
            dmRep->ShowAdresatWindow(this, &adresat);
        qrmAdresat->lines = adresat;
    }

    // Empty because the constructor has already taken what it needs from the parameters.
    void vPodstawParametry(QStringList *) override {}

private:
    // Left edge and width of a numbered column.
    std::pair<qreal, qreal> kolumnaX(int nr) const
    {
        // Classification columns have a fixed width, and the rest share what is left. For 306 on a
        // band 1008 wide, three columns take 168 and seven get 120 each: column 6 starts at 168,
        // and column 12 starts at 888 and ends at 1008.
        const qreal W = bndData->width();
        const int klas = m_w.kolumnaKwot - m_w.pierwszaKolumna; // classification columns
        const qreal wKlas = 56;
        const qreal reszta = (W - klas * wKlas) / qreal(m_w.kolumn - klas);
        const int i = nr - m_w.pierwszaKolumna;
        if (i < klas)
            return {i * wKlas, wKlas};
        return {klas * wKlas + (i - klas) * reszta, reszta};
    }
    // Amounts normally follow one another from kolumnaKwot, so index 3 in form 301 is column 7. An
    // explicit list overrides that, so index 4 in form 305 is column 12.
    int kolumnaKwoty(std::size_t i) const
    {
        return m_w.kolumnyKwot.empty() ? m_w.kolumnaKwot + int(i) : m_w.kolumnyKwot[i];
    }

    // Official forms wrap their captions within the box.
    static report::Label *etykieta(report::Band *b, const QString &t, qreal l, qreal top, qreal w, qreal h, int pt,
                                   bool gruba = false, Qt::Alignment al = Qt::AlignLeft)
    {
        report::Label *e = TfrmWydruk::etykietaPkt(b, t, l, top, w, h, pt, gruba, al);
        e->wordWrap = true;
        return e;
    }
    // Draws a line at the left edge of every column but the first. The outer edges are left to the
    // frame of the band.
    void vLinie(report::Band *b, qreal top, qreal h)
    {
        for (int nr = m_w.pierwszaKolumna + 1; nr < m_w.pierwszaKolumna + m_w.kolumn; ++nr) {
            auto *l = b->add<report::Shape>(report::Shape::Kind::VerticalLine);
            l->setGeometry(kolumnaX(nr).first, top, 1, h);
        }
    }

    // Builds the bands from m_w in the order title, column numbers, groups, rows and signatures.
    // Positions in the title band are absolute, so a change of height in one block means moving
    // those below it.
    void vUklad()
    {
        report::Report *r = rep();
        const qreal W = bndData->width();
        bndHeader->enabled = false;
        // The column band's handler is removed, because here that band carries only the fixed
        // column numbers.
        bndColumn->beforePrint = nullptr;

        // The form's header: the ministry, the issuer, the title, the addressee, the territory,
        // the column headings.
        report::Band *t = bndTitle;
        t->height = 350;
        t->frameTop = t->frameLeft = t->frameRight = true;
        etykieta(t, kMinisterstwo, 4, 2, W - 8, 14, 8, true);
        auto *l0 = t->add<report::Shape>(report::Shape::Kind::HorizontalLine);
        l0->setGeometry(0, 17, W, 1);
        etykieta(t, QStringLiteral("Nazwa i adres jednostki sprawozdawczej"), 4, 20, 300, 12, 7);
        qrmNazwaAdres = t->add<report::Memo>();
        qrmNazwaAdres->setObjectName(QStringLiteral("qrmNazwaAdres"));
        qrmNazwaAdres->font = report::printFont(report::pointsToPixels(8));
        qrmNazwaAdres->autoSize = false;
        qrmNazwaAdres->setGeometry(4, 34, 300, 60);
        etykieta(t, QStringLiteral("Numer identyfikacyjny REGON"), 4, 96, 300, 12, 7);
        auto *regon = etykieta(t, {}, 4, 110, 300, 22, 14, true);
        regon->font.setItalic(true);
        regon->setObjectName(QStringLiteral("qrlRegon"));
        // Title lines are 17 apart, and y then carries on to the period label. Two lines leave it
        // at 58, and the two unit-kind lines push it to 92, the same place that the four lines of
        // 306 reach.
        qreal y = 24;
        for (const QString &linia : m_w.tytul) {
            etykieta(t, linia, 310, y, 420, 16, 10, true, Qt::AlignHCenter);
            y += 17;
        }
        report::Label *jednostkaJest = nullptr, *jednostka = nullptr;
        // The two labels are created only for the forms that need them. The pointers stay null
        // otherwise, and the title's handler tests them before use.
        if (m_w.jednostkaSamorzadowa) {
            jednostkaJest = etykieta(t, {}, 310, y, 420, 16, 10, true, Qt::AlignHCenter);
            jednostkaJest->setObjectName(QStringLiteral("qrlJednostkaJest"));
            jednostka = etykieta(t, QStringLiteral("samorządowej jednostki budżetowej / jednostki samorządu terytorialnego"),
                                 310, y + 17, 420, 16, 8, false, Qt::AlignHCenter);
            jednostka->setObjectName(QStringLiteral("qrlJednostka"));
            // The unit kind is one to strike out: its footnote mark stays whatever the kind reads.
            etykieta(t, QStringLiteral("1)"), 712, y + 17, 18, 16, 8);
            y += 34;
        }
        auto *okres = etykieta(t, {}, 310, y, 420, 16, 9, true, Qt::AlignHCenter);
        okres->setObjectName(QStringLiteral("qrlOkres"));
        etykieta(t, QStringLiteral("Adresat : "), 740, 20, W - 744, 12, 7);
        qrmAdresat = t->add<report::Memo>();
        qrmAdresat->setObjectName(QStringLiteral("qrmAdresat"));
        qrmAdresat->font = report::printFont(report::pointsToPixels(8), true);
        qrmAdresat->autoSize = false;
        qrmAdresat->setGeometry(740, 34, W - 744, 70);
        y = 108;
        for (const QString &linia : m_w.prawyBlok) {
            etykieta(t, linia, 740, y, W - 744, 12, 7);
            y += 13;
        }
        // The territory: names and symbols, or the budget part and the voivodeship.
        std::vector<report::Label *> nazwy, symbole;
        if (m_w.terytorium == Terytorium::Pelne) {
            int i = 0;
            for (const char *n : {"Nazwa województwa ", "Nazwa powiatu/związku", "Nazwa gminy/związku"}) {
                etykieta(t, QString::fromUtf8(n), 4, 140 + 16 * i, 130, 14, 7);
                nazwy.push_back(etykieta(t, {}, 136, 140 + 16 * i, 260, 14, 8, true));
                ++i;
            }
            etykieta(t, QStringLiteral("SYMBOLE"), 420, 136, 480, 12, 7, false, Qt::AlignHCenter);
            i = 0;
            for (const char *n : {"WOJ.", "POWIAT", "GMINA", "TYP GM.", "ZWIĄZEK JST", "TYP ZW."}) {
                etykieta(t, QString::fromUtf8(n), 420 + 80 * i, 150, 78, 12, 7, false, Qt::AlignHCenter);
                symbole.push_back(etykieta(t, {}, 420 + 80 * i, 164, 78, 16, 9, true, Qt::AlignHCenter));
                ++i;
            }
        } else {
            etykieta(t, QStringLiteral("Symbole"), 4, 140, 200, 12, 7);
            etykieta(t, QStringLiteral("część"), 4, 154, 98, 12, 7, false, Qt::AlignHCenter);
            etykieta(t, QStringLiteral("województwo"), 104, 154, 98, 12, 7, false, Qt::AlignHCenter);
            symbole.push_back(etykieta(t, {}, 4, 168, 98, 16, 9, true, Qt::AlignHCenter));
            symbole.push_back(etykieta(t, {}, 104, 168, 98, 16, 9, true, Qt::AlignHCenter));
            qreal yp = 140;
            for (const QString &p : m_w.przypisyTytulu) {
                etykieta(t, p, 420, yp, W - 424, 10, 6);
                yp += 10;
            }
        }
        // The column headings: the spanning ones above the columns' own.
        auto *l1 = t->add<report::Shape>(report::Shape::Kind::HorizontalLine);
        l1->setGeometry(0, 214, W, 1);
        // Three rows of headings: a heading over several columns stands in the top row, or in
        // the middle one when a wider heading stands over it; a column's own heading under a
        // middle one takes the bottom row, any other the rows under the top one.
        auto zawiera = [](const Naglowek &a, const Naglowek &b) {
            // Containment is strict: a heading does not contain itself or another with the same
            // range. So 7 to 9 contains 8 to 9 and 9 alone, but not 7 to 9.
            return a.od <= b.od && a.doKolumny >= b.doKolumny && (a.od != b.od || a.doKolumny != b.doKolumny);
        };
        // Finds out for each heading what stands over it. In form 301, 8 to 9 lies under 7 to 9
        // and takes the middle row, column 8 lies under both and takes the bottom row, and column
        // 7 lies only under 7 to 9 and fills both lower rows.
        for (const Naglowek &n : m_w.naglowki) {
            const bool bWspolny = n.od != n.doKolumny;
            bool bPodWspolnym = false, bPodSrodkowym = false;
            for (const Naglowek &m : m_w.naglowki) {
                if (m.od == m.doKolumny || !zawiera(m, n))
                    continue;
                bPodWspolnym = true;
                bool bMaNad = false;
                for (const Naglowek &x : m_w.naglowki)
                    bMaNad = bMaNad || (x.od != x.doKolumny && zawiera(x, m));
                if (bMaNad || !bWspolny)
                    bPodSrodkowym = bPodSrodkowym || bMaNad;
            }
            // The sizes fit the ruling lines: the top row ends at 256, the middle one at 290 and
            // the columns' own headings at 348, just above the closing line at 349. Changing one
            // of these numbers means changing the line positions below as well.
            qreal top = 216, h = 40;
            if (bWspolny && bPodWspolnym) {
                top = 258, h = 32; // the middle row
            } else if (!bWspolny && bPodSrodkowym) {
                top = 292, h = 56; // under a middle heading
            } else if (!bWspolny && bPodWspolnym) {
                top = 258, h = 90; // under a top heading only
            } else if (!bWspolny) {
                top = 216, h = 132; // a column of its own, full height
            }
            // A range runs from the left edge of its first column to the right edge of its last,
            // hence lk + wk - l. One unit is left free on each side for the lines.
            const auto [l, w0] = kolumnaX(n.od);
            const auto [lk, wk] = kolumnaX(n.doKolumny);
            report::Label *e = etykieta(t, n.tekst, l + 1, top, lk + wk - l - 2, h, 6, false, Qt::AlignHCenter);
            e->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        }
        auto *l2 = t->add<report::Shape>(report::Shape::Kind::HorizontalLine);
        l2->setGeometry(0, 349, W, 1);
        // A line between two columns starts under the lowest heading standing over both, and
        // a heading over several columns has a line under it.
        for (int nr = m_w.pierwszaKolumna + 1; nr < m_w.pierwszaKolumna + m_w.kolumn; ++nr) {
            // Starts at the top unless a heading spans both columns beside the line. In form 301
            // the line before column 7 starts at 215, the one before 8 at 256 under the range 7 to
            // 9, and the one before 9 at 290 under 8 to 9.
            qreal od = 215;
            for (const Naglowek &n : m_w.naglowki)
                if (n.od != n.doKolumny && n.od < nr && n.doKolumny >= nr) {
                    bool bSrodkowy = false;
                    for (const Naglowek &x : m_w.naglowki)
                        bSrodkowy = bSrodkowy || (x.od != x.doKolumny && zawiera(x, n));
                    od = std::max(od, bSrodkowy ? qreal(290) : qreal(256));
                }
            auto *l = t->add<report::Shape>(report::Shape::Kind::VerticalLine);
            l->setGeometry(kolumnaX(nr).first, od, 1, 350 - od);
        }
        // A column's own heading needs no line here, as the closing line at 349 already ends it.
        for (const Naglowek &n : m_w.naglowki) {
            if (n.od == n.doKolumny)
                continue;
            bool bSrodkowy = false;
            for (const Naglowek &x : m_w.naglowki)
                bSrodkowy = bSrodkowy || (x.od != x.doKolumny && zawiera(x, n));
            const auto [l, w0] = kolumnaX(n.od);
            const auto [lk, wk] = kolumnaX(n.doKolumny);
            auto *linia = t->add<report::Shape>(report::Shape::Kind::HorizontalLine);
            linia->setGeometry(l, bSrodkowy ? 290 : 256, lk + wk - l, 1);
        }
        // The captures are by value, because the label lists are local and the handler outlives
        // this function. Unit data and the period are read at each run, so a change made between
        // preview and print shows up.
        t->beforePrint = [=, this](report::Band &, bool &) {
            // Every run (the preview, then a print) starts its sums afresh.
            m_sumy.assign(m_w.kwoty.size(), sys::Decimal());
            m_razem.assign(m_w.kwoty.size(), sys::Decimal());
            m_poczatekGrupy = true;
            const DaneFirmy firma = dmMain ? sesjaMain()->PobierzDaneFirmowe() : DaneFirmy();
            regon->caption = firma.sRegon;
            // Cleared before reading, so a lookup that finds nothing leaves a blank instead of the
            // value from the previous run.
            for (report::Label *e : nazwy)
                e->caption.clear();
            for (report::Label *e : symbole)
                e->caption.clear();
            if (jednostkaJest && dmRep)
                jednostkaJest->caption = dmRep->sPobierzPoleJV(QStringLiteral("1"), QStringLiteral("JEDNOSTKA_BUDZ")) == QLatin1String("0")
                                             ? QString()
                                             : QStringLiteral(" JEDNOSTEK SAMORZĄDU TERYTORIALNEGO ");
            if (jednostka && dmRep)
                jednostka->caption = dmRep->sPobierzPoleJV(jednostka->caption, QStringLiteral("RODZAJ_JEDN_BUDZ"));
            const QString dzien = dmRep ? dmRep->sOstatniDzienMiesiaca(m_miesiac) : QString();
            // For 306 the words about the start of the year already stand as the last title line,
            // so only the closing date is added. The other forms put the whole phrase into this
            // label.
            okres->caption = m_w.okresPanstwowy ? QStringLiteral("do dnia ") + dzien + QStringLiteral(" roku")
                                                : QStringLiteral("za okres od początku roku do dnia ") + dzien;
            // Looks up one dictionary record and fills whichever labels are given; a null pointer
            // skips that value. The table name is put into the statement text and must stay a
            // literal, while the identifier is bound as a parameter.
            auto odczyt = [](const char *tabela, int id, report::Label *nazwa, report::Label *kod) {
                if (!dmMain)
                    return;
                auto s = CSesja::sqlOtworz(sesjaMain()->dbRodzic, sesjaMain()->tsnRodzic,
                                            QStringLiteral("SELECT * FROM %1 WHERE ID=?").arg(QString::fromLatin1(tabela)), {id},
                                            false);
                // A failure while reading the record is swallowed, so the labels not yet filled
                // stay blank and the form still prints.
                try {
                    if (s && !s->eof()) {
                        if (nazwa)
                            nazwa->caption = s->fieldByName(QStringLiteral("NAZWA")).asString();
                        if (kod)
                            kod->caption = s->fieldByName(QStringLiteral("KOD")).asString();
                    }
                } catch (const std::exception &) {
                }
            };
            if (m_w.terytorium == Terytorium::Pelne) {
                odczyt("KL_WOJEWODZTWO", firma.iWojewodztwoId, nazwy[0], symbole[0]);
                odczyt("KL_POWIAT", firma.iPowiatId, nazwy[1], symbole[1]);
                odczyt("KL_GMINA", firma.iGminaId, nazwy[2], symbole[2]);
            } else {
                symbole[0]->caption = dmRep ? dmRep->sPobierzPoleJV(QString(), QStringLiteral("CZESC_BUDZET")) : QString();
                // The short layout has a box for the voivodeship's symbol but none for its name,
                // so no label is passed for the name.
                odczyt("KL_WOJEWODZTWO", firma.iWojewodztwoId, nullptr, symbole[1]);
            }
            if (dmRep)
                dmRep->vUstalNazwaSprawozdanie(qrmNazwaAdres);
        };

        // The column numbers on every page.
        report::Band *numery = bndColumn;
        numery->height = 14;
        numery->color = Qt::white;
        numery->frameTop = numery->frameBottom = numery->frameLeft = numery->frameRight = true;
        // The numbers start at pierwszaKolumna, so they agree with the heading ranges and with
        // kolumnaX.
        for (int nr = m_w.pierwszaKolumna; nr < m_w.pierwszaKolumna + m_w.kolumn; ++nr) {
            const auto [l, w] = kolumnaX(nr);
            etykieta(numery, QString::number(nr), l, 1, w, 12, 7, false, Qt::AlignHCenter);
        }
        vLinie(numery, 0, 14);

        // 306's totals line: the footer of one group round every row, so it closes after the
        // last chapter and before the signatures.
        if (m_w.podpis == Podpis::Podsumowanie) {
            auto *wszystko = r->addBand(report::BandType::GroupHeader, 0);
            // A constant key never changes, so all rows fall into a single group.
            wszystko->groupKey = [] { return 0; };
            wszystko->beforePrint = [](report::Band &, bool &print) { print = false; };
            auto *suma = r->addBand(report::BandType::GroupFooter, 16);
            suma->setObjectName(QStringLiteral("ChildBand1"));
            wszystko->groupFooter = suma;
            suma->frameTop = suma->frameBottom = suma->frameLeft = suma->frameRight = true;
            vLinie(suma, 0, 16);
            std::vector<report::Label *> razem;
            for (std::size_t i = 0; i < std::size_t(m_w.kwoty.size()); ++i) {
                const auto [l, w] = kolumnaX(kolumnaKwoty(i));
                razem.push_back(etykieta(suma, {}, l + 2, 1, w - 6, 13, 7, true, Qt::AlignRight));
            }
            // The band always exists in 306, and the user's answer decides whether it prints. It
            // shows m_razem, which the chapter footers do not clear.
            suma->beforePrint = [this, razem](report::Band &, bool &print) {
                print = m_podsumowanie;
                for (std::size_t i = 0; i < razem.size(); ++i)
                    razem[i]->caption = sys::formatNumber(QStringLiteral("### ### ### ##0.00"), m_razem[i]);
            };
        }

        // The rows: section and chapter on the first row of a group only.
        auto *grupa = r->addBand(report::BandType::GroupHeader, 0);
        grupa->setObjectName(QStringLiteral("bndGroupParagraf"));
        // DZIAL holds the chapter's whole code, whose first three characters are the section.
        // Grouped by section, "75011" and "75023" both have the key "750"; otherwise each is a
        // group of its own.
        grupa->groupKey = [this] {
            const QString d = queRep->fieldByName(QStringLiteral("DZIAL")).asString();
            return QVariant(m_w.grupaSekcja ? d.left(3) : d);
        };
        // The header prints nothing and only raises the flag. The next data row uses it to show
        // section and chapter, then lowers it.
        grupa->beforePrint = [this](report::Band &, bool &print) {
            print = false;
            m_poczatekGrupy = true;
        };
        bndData->height = 15;
        bndData->frameTop = bndData->frameBottom = true;
        bndData->frameLeft = bndData->frameRight = true;
        vLinie(bndData, 0, 15);
        // These are plain labels rather than fields, because their text depends on the row's place
        // in its group. They take the first three numbered columns and are kept in members for
        // bndDataBeforePrint.
        auto *dzial = etykieta(bndData, {}, kolumnaX(m_w.pierwszaKolumna).first, 1, kolumnaX(m_w.pierwszaKolumna).second, 13, 7,
                               false, Qt::AlignHCenter);
        auto *rozdzial = etykieta(bndData, {}, kolumnaX(m_w.pierwszaKolumna + 1).first, 1,
                                  kolumnaX(m_w.pierwszaKolumna + 1).second, 13, 7, false, Qt::AlignHCenter);
        auto *paragraf = etykieta(bndData, {}, kolumnaX(m_w.pierwszaKolumna + 2).first, 1,
                                  kolumnaX(m_w.pierwszaKolumna + 2).second, 13, 7, false, Qt::AlignHCenter);
        m_dzial = dzial;
        m_rozdzial = rozdzial;
        m_paragraf = paragraf;
        for (std::size_t i = 0; i < std::size_t(m_w.kwoty.size()); ++i) {
            const auto [l, w] = kolumnaX(kolumnaKwoty(i));
            // The amount sits slightly inside its column, 2 from the left edge and 4 from the
            // right, and the footers use the same offsets so that the sums stand below it.
            report::DBText *p = pole(m_w.kwoty[i], l + 2, w - 6, QStringLiteral("### ### ### ### ##0.00"), Qt::AlignRight);
            p->font = report::printFont(report::pointsToPixels(7));
        }

        if (m_w.sumy) {
            auto *stopka = r->addBand(report::BandType::GroupFooter, 15);
            stopka->setObjectName(QStringLiteral("bndFootParagraf"));
            stopka->frameTop = stopka->frameBottom = stopka->frameLeft = stopka->frameRight = true;
            grupa->groupFooter = stopka;
            vLinie(stopka, 0, 15);
            const auto [l2k, w2k] = kolumnaX(m_w.pierwszaKolumna + 1);
            const auto [l3k, w3k] = kolumnaX(m_w.pierwszaKolumna + 2);
            // The caption covers the second and third columns together. With columns of 56 its
            // width is 112 + 56 - 56 - 4 = 108.
            auto *parRozdzial = etykieta(stopka, {}, l2k, 1, l3k + w3k - l2k - 4, 13, 7, true, Qt::AlignRight);
            parRozdzial->setObjectName(QStringLiteral("qrlParRozdzial"));
            std::vector<report::Label *> sumy;
            for (std::size_t i = 0; i < std::size_t(m_w.kwoty.size()); ++i) {
                const auto [l, w] = kolumnaX(kolumnaKwoty(i));
                report::Label *s = etykieta(stopka, {}, l + 2, 1, w - 6, 13, 7, true, Qt::AlignRight);
                s->setObjectName(QStringLiteral("qrlPar%1").arg(i));
                sumy.push_back(s);
            }
            // The chapter shown is the one saved by the last data row, because the query may
            // already stand on the next group when the footer prints.
            stopka->beforePrint = [this, parRozdzial, sumy](report::Band &, bool &) {
                for (std::size_t i = 0; i < sumy.size(); ++i)
                    sumy[i]->caption = sys::formatNumber(QStringLiteral("### ### ### ##0.00"), m_sumy[i]);
                parRozdzial->caption = m_ostatniDzial;
            };
            // The sums are dropped only once they have been printed, which gives the next group a
            // fresh start. m_razem is left alone, since it runs to the end of the report.
            stopka->afterPrint = [this](report::Band &, bool printed) {
                if (printed)
                    m_sumy.assign(m_sumy.size(), sys::Decimal());
            };
        }

        // The signature block: the footnotes and four (three) fields.
        report::Band *podpis = nullptr;
        // In 306 the signatures form a summary band after the totals, and the page footer is
        // switched off with its handlers. In the other forms the page footer itself becomes the
        // signature block, and a new beforePrint is assigned to it below.
        if (m_w.podpis == Podpis::Podsumowanie) {
            podpis = r->addBand(report::BandType::Summary, 90);
            podpis->setObjectName(QStringLiteral("bndPodpis"));
            bndFoot->enabled = false;
            bndFoot->beforePrint = nullptr;
            bndFoot->afterPrint = nullptr;
        } else {
            podpis = bndFoot;
            bndFoot->height = 90;
            bndFoot->afterPrint = nullptr;
        }
        podpis->frameBottom = true;
        bndFootChild->enabled = false;
        bndFootChild->beforePrint = nullptr;
        qreal yp = 2;
        // The footnotes are 11 apart, starting at 2. The three of form 303 end at 34, above the
        // values at 40, so a fourth would run into them.
        for (const QString &p : m_w.przypisy) {
            etykieta(podpis, p, 4, yp, W - 8, 10, 6);
            yp += 11;
        }
        std::vector<report::Label *> wartosci;
        // The captions share the width equally: four fields take a quarter each, three take a
        // third. Each has room for a value at 40, a line at 56 and its caption at 58.
        const qreal szer = W / qreal(m_w.podpisy.size());
        for (int i = 0; i < m_w.podpisy.size(); ++i) {
            wartosci.push_back(etykieta(podpis, {}, i * szer + 10, 40, szer - 20, 14, 8, false, Qt::AlignHCenter));
            auto *linia = podpis->add<report::Shape>(report::Shape::Kind::HorizontalLine);
            linia->setGeometry(i * szer + 10, 56, szer - 20, 1);
            etykieta(podpis, m_w.podpisy[i], i * szer + 10, 58, szer - 20, 12, 7, false, Qt::AlignHCenter);
        }
        // The position of the date field differs between the two sets of captions, so it is
        // searched for. It is 2 in the four-field set and 1 in the three-field one, and -1 would
        // mean there is no date field.
        const int iData = int(m_w.podpisy.indexOf(QStringLiteral("rok       m-c      dzień")));
        podpis->beforePrint = [this, wartosci, iData](report::Band &b, bool &print) {
            // Only this mode changes the print flag, holding the block back until the data has
            // ended. In the other modes the flag stays as it was passed in.
            if (m_w.podpis == Podpis::OstatniaStrona)
                print = b.report()->dataFinished();
            for (report::Label *w : wartosci)
                w->caption.clear();
            // Only the date is filled in, from the session's program date or, without the main
            // module, from the system clock. The other fields stay blank above their lines.
            if (iData >= 0)
                wartosci[iData]->caption =
                    (dmMain ? sesjaMain()->PobierzProgramData() : QDateTime::currentDateTime()).toString(QStringLiteral("yyyy-MM-dd"));
        };
    }

    // Section and chapter appear only on the first row after a group header. For DZIAL "75023"
    // that row shows "750" and "75023", and the following rows of the group leave both columns
    // empty.
    void bndDataBeforePrint(report::Band &, bool &print) override
    {
        print = true;
        const QString d = queRep->fieldByName(QStringLiteral("DZIAL")).asString();
        if (m_poczatekGrupy) {
            m_dzial->caption = d.left(3);
            m_rozdzial->caption = d;
            m_poczatekGrupy = false;
        } else {
            m_dzial->caption.clear();
            m_rozdzial->caption.clear();
        }
        // In the query results the paragraph column is filled from ROZDZIAL. With one row per
        // chapter that field is not selected, so the flag must be tested before it is read.
        m_paragraf->caption = m_w.wierszNaRozdzial ? QString() : queRep->fieldByName(QStringLiteral("ROZDZIAL")).asString();
        // Saved on every row so that the group footer can name the chapter of the last row it
        // closes.
        m_ostatniDzial = d;
    }

    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        TfrmWydruk::bndDataAfterPrint(band, printed);
        // Amounts count only when the row was printed. Each goes both into the group's sums,
        // cleared after its footer, and into the run's totals, cleared when the title prints.
        if (!printed)
            return;
        for (std::size_t i = 0; i < std::size_t(m_w.kwoty.size()); ++i) {
            const fb::Field *f = queRep->findField(m_w.kwoty[i]);
            if (f && !f->isNull()) {
                m_sumy[i] += f->asDecimal();
                m_razem[i] += f->asDecimal();
            }
        }
    }

    // Empty so that the base class does nothing with the column band, which here holds only
    // numbers.
    void bndColumnBeforePrint(report::Band &, bool &) override {}

    Wzor m_w;
    bool m_podsumowanie = false;
    int m_id = 0, m_miesiac = 0;
    bool m_poczatekGrupy = true;
    QString m_ostatniDzial;
    // Group sums and run totals, both in the order of m_w.kwoty.
    std::vector<sys::Decimal> m_sumy, m_razem;
    report::Memo *qrmNazwaAdres = nullptr, *qrmAdresat = nullptr;
    report::Label *m_dzial = nullptr, *m_rozdzial = nullptr, *m_paragraf = nullptr;
};

} // namespace

// The number is pasted into the variable's name, turned into the form's name and passed to the
// constructor, so it must be written as a literal. The macro ends with its own semicolon, which is
// why the uses below have none.
#define RB_FORMULARZ(n)                                                                                                    \
    const RejestracjaWydruku r##n(QStringLiteral("Tfrm" #n), [](const ArgumentyWydruku &a) -> TfrmWydruk * {                \
        return new TfrmRbFormularz(a.owner, a.query, a.params, n);                                                         \
    });
namespace {
// Each line defines a separate namespace-scope object that registers its form at start-up. A new
// number also needs its case in wzor(), or it would print as 304.
RB_FORMULARZ(301)
RB_FORMULARZ(303)
RB_FORMULARZ(304)
RB_FORMULARZ(305)
RB_FORMULARZ(306)
RB_FORMULARZ(307)
} // namespace
