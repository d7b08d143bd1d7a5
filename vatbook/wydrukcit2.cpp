/*
 * Builds two printouts from CIT-2 data: a page of the return itself and a month-by-month summary.
 * The return takes its values from the current record of DM->queCIT2 through pole, so that query
 * has to stand on the wanted return before raportCIT2 runs. The summary goes through
 * zestawienieCIT2, which reads RE_CIT2 and turns running totals into monthly shares, and then
 * raportCIT2Miesiacami, which lays the result out. The two paths share no state.
 */
#include "wydrukcit2.h"

#include "obliczenia.h"
#include "stronadeklaracji.h"
#include "tdm.h"

#include "corelib/printing/wydrukraportu.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <report/report.h>
#include <sys/formats.h>

#include <QDate>

namespace vat {

namespace {

// Gives null when the data module is missing or the query is closed or empty; both text helpers
// then leave the box blank.
const fb::Field *pole(const QString &kolumna)
{
    return DM && DM->queCIT2->active() && !DM->queCIT2->isEmpty() ? DM->queCIT2->findField(kolumna) : nullptr;
}

QString sPole(const QString &kolumna)
{
    const fb::Field *f = pole(kolumna);
    if (!f || f->isNull())
        return {};
    // The text follows the field's type: a decimal 1234.5 prints as "1234,50", and other types
    // print as they are stored.
    if (f->type() == fb::FieldType::Timestamp || f->type() == fb::FieldType::Date)
        return f->asDate().toString(QStringLiteral("dd-MM-yyyy"));
    if (f->type() == fb::FieldType::Decimal)
        return f->asDecimal().rescaled(2).toString(QLatin1Char(','));
    return f->asString();
}

// Boxes the return states in whole złoty.
QString sKwotaPola(const QString &kolumna, bool bZlote)
{
    // A null amount leaves the box blank instead of printing 0. With bZlote 1234.56 prints as
    // "1235", without it as "1234,56".
    const fb::Field *f = pole(kolumna);
    if (!f || f->isNull())
        return {};
    return f->asDecimal().rescaled(bZlote ? 0 : 2).toString(QLatin1Char(','));
}

using Strona = StronaDeklaracji;
using Pole = StronaDeklaracji::Pole;

// One amount box: its number, the queCIT2 column it prints, whether it is shown in whole złoty,
// and its caption. The order of the tables below is the order on the page.
struct Kwota {
    int nr;
    const char *kolumna;
    bool zlote;
    const char *opis;
};
// The Sum columns are read from the query just as the P ones are; nothing is added up here, so a
// box prints whatever the record holds.
const Kwota kDochod[] = {
    {19, "P19", false, "Przychody"},
    {20, "P20", false, "Inne przychody"},
    {21, "P21", false, "Koszty uzyskania przychodów"},
    {22, "Sum22", false, "Dochód"},
    {23, "Sum23", false, "Strata"},
    {24, "P24", false, "Dochód (strata) z art. 7 ust. 3–4a"},
    {25, "Sum25", false, "Dochód razem"},
    {26, "Sum26", false, "Strata razem"},
};
const Kwota kOdliczenia[] = {
    {27, "P27", false, "Dochody wolne od podatku"},
    {28, "P28", false, "Dochody zwolnione"},
    {29, "P29", false, "Inne odliczenia od dochodu"},
    {30, "Sum30", false, "Razem odliczenia"},
};
const Kwota kStraty[] = {{31, "P31", false, "Straty z lat ubiegłych"}};
const Kwota kZwiekszenia[] = {
    {32, "P32", false, "Kwoty zwiększające podstawę opodatkowania"},
    {33, "P33", false, "Inne kwoty zwiększające"},
    {34, "Sum34", false, "Razem zwiększenia"},
};
const Kwota kPodstawa[] = {
    {35, "Sum35", true, "Podstawa opodatkowania"},
    {36, "Sum36", false, "Strata do rozliczenia"},
};
// The rate goes through the same formatting as the amounts, so 19 prints as "19,00".
const Kwota kPodatek[] = {
    {37, "P37", false, "Stawka podatku (%)"},
    {38, "Sum38", false, "Podatek należny"},
    {39, "P39", false, "Odliczenia od podatku"},
    {40, "Sum40", true, "Podatek po odliczeniach"},
};
const Kwota kZaliczka[] = {
    {41, "P41", false, "Suma należnych zaliczek za poprzednie miesiące"},
    {42, "Sum42", true, "Należna zaliczka za okres deklaracji"},
    {43, "Sum43", true, "Suma należnych zaliczek od początku roku"},
    {44, "P44", false, "Kwota ograniczenia poboru zaliczki"},
    {45, "Sum45", true, "Zaliczka do zapłaty"},
};
const Kwota kArt24[] = {
    {46, "P46", false, "Dochód z art. 24"},
    {47, "Sum47", true, "Podatek od dochodu z art. 24"},
    {48, "Sum48", false, "Należna zaliczka od dochodu z art. 24"},
    {49, "P49", false, "Zaliczka do zapłaty od dochodu z art. 24"},
};

// N is deduced from the table, so a box added to a table is printed with no count to update.
// Captions are decoded as UTF-8 because they hold Polish letters; column names are plain ASCII.
template <std::size_t N> void vKwoty(Strona &s, const Kwota (&kwoty)[N])
{
    for (const Kwota &k : kwoty)
        s.kwota(QString::fromUtf8(k.opis), k.nr, sKwotaPola(QString::fromLatin1(k.kolumna), k.zlote));
}

// Boxes 1 to 18: the taxpayer's number, the period, the tax office, the purpose, the name and
// the address.
void vNaglowek(Strona &s)
{
    s.wiersz({{1, QStringLiteral("Numer Identyfikacji Podatkowej płatnika"), sPole(QStringLiteral("NIP_FIRMY")), 2},
              {2, QStringLiteral("Nr dokumentu"), QString()},
              {3, QStringLiteral("Status"), QString()}});
    s.tytul(QStringLiteral("CIT-2"), QStringLiteral("(17)"),
            QStringLiteral("DEKLARACJA O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY) PRZEZ PODATNIKA PODATKU "
                           "DOCHODOWEGO OD OSÓB PRAWNYCH"));
    s.wiersz({{0, QStringLiteral("za okres"), QString(), 2},
              {4, QStringLiteral("Od (dzień-miesiąc-rok)"), sPole(QStringLiteral("DATA_OD"))},
              {5, QStringLiteral("Do (dzień-miesiąc-rok)"), sPole(QStringLiteral("DATA_DO"))}},
             26);
    s.sekcja(QStringLiteral("A. MIEJSCE I CEL SKŁADANIA DEKLARACJI"));
    s.wiersz({{6, QStringLiteral("Urząd skarbowy, do którego adresowana jest deklaracja"), sPole(QStringLiteral("URZAD_SKARBOWY"))}});
    // Anything but "2", a missing record included, ticks the first purpose. The comparison relies
    // on KOREKTA not being a decimal field, which sPole would return as "2,00".
    const bool bKorekta = sPole(QStringLiteral("KOREKTA")) == QLatin1String("2");
    Pole cel{7, QStringLiteral("Cel złożenia formularza (zaznaczyć właściwy kwadrat):")};
    cel.znaki = {{QStringLiteral("1. złożenie deklaracji"), !bKorekta}, {QStringLiteral("2. korekta deklaracji"), bKorekta}};
    s.wiersz({cel});
    s.sekcja(QStringLiteral("B. DANE IDENTYFIKACYJNE PODATNIKA"));
    s.wiersz({{8, QStringLiteral("Pełna nazwa"), sPole(QStringLiteral("NAZWA_PELNA"))}});
    s.sekcja(QStringLiteral("B.1. ADRES SIEDZIBY"));
    auto p = [](int nr, const char *opis, const char *kolumna, qreal udzial = 1) {
        return Pole{nr, QString::fromUtf8(opis), sPole(QString::fromLatin1(kolumna)), udzial};
    };
    s.wiersz({p(9, "Kraj", "KRAJ"), p(10, "Województwo", "WOJEWODZTWO"), p(11, "Powiat", "POWIAT")});
    s.wiersz({p(12, "Gmina", "GMINA", 1.3), p(13, "Ulica", "ULICA", 1.7), p(14, "Nr domu", "NR_DOMU", 0.5), p(15, "Nr lokalu", "NR_LOKALU", 0.5)});
    s.wiersz({p(16, "Miejscowość", "MIEJSCOWOSC", 1.6), p(17, "Kod pocztowy", "KOD_POCZTOWY", 0.7), p(18, "Poczta", "POCZTA", 1.7)});
}

} // namespace

std::unique_ptr<report::Report> raportCIT2(int iStrona, QString *powod)
{
    // Refused before anything is built; the caller gets a null pointer and, if it passed powod,
    // the reason.
    if (iStrona != 1 && iStrona != 2) {
        if (powod)
            *powod = QStringLiteral("Formularz CIT-2 ma dwie strony.");
        return {};
    }
    auto r = std::make_unique<report::Report>();
    r->title = QStringLiteral("CIT-2 strona %1").arg(iStrona);
    // Lets the page come out even when the report has no data rows.
    r->printIfEmpty = true;
    r->font.setFamily(QStringLiteral("Liberation Sans"));
    // The page writer works on the report by reference, so the report has to exist first and
    // outlive it.
    Strona s(*r);
    if (iStrona == 1) {
        vNaglowek(s);
        s.sekcja(QStringLiteral("C. DOCHÓD (STRATA)"));
        vKwoty(s, kDochod);
        s.sekcja(QStringLiteral("D. ODLICZENIA OD DOCHODU I PODSTAWA OPODATKOWANIA"));
        s.sekcja(QStringLiteral("D.1. ODLICZENIA OD DOCHODU"));
        vKwoty(s, kOdliczenia);
        s.stopka(QStringLiteral("CIT-2(17)   1/2"));
    } else {
        s.sekcja(QStringLiteral("D.2. STRATY Z LAT UBIEGŁYCH"));
        vKwoty(s, kStraty);
        s.sekcja(QStringLiteral("D.3. KWOTY ZWIĘKSZAJĄCE PODSTAWĘ OPODATKOWANIA"));
        vKwoty(s, kZwiekszenia);
        s.sekcja(QStringLiteral("D.4. PODSTAWA OPODATKOWANIA"));
        vKwoty(s, kPodstawa);
        s.sekcja(QStringLiteral("E. OBLICZENIE PODATKU"));
        vKwoty(s, kPodatek);
        s.sekcja(QStringLiteral("F. OBLICZENIE NALEŻNEJ ZALICZKI"));
        vKwoty(s, kZaliczka);
        s.sekcja(QStringLiteral("G. ZALICZKA OD DOCHODU, O KTÓRYM MOWA W ART. 24 USTAWY"));
        vKwoty(s, kArt24);
        s.sekcja(QStringLiteral("H. INFORMACJA O  ZAŁĄCZNIKACH"));
        s.wiersz({{50, QStringLiteral("CIT-ST"), sPole(QStringLiteral("ZAL1"))},
                  {51, QStringLiteral("SSE-M"), sPole(QStringLiteral("ZAL2"))},
                  {52, QStringLiteral("CIT-2/O"), sPole(QStringLiteral("ZAL3"))}});
        s.sekcja(QStringLiteral("I. OŚWIADCZENIE OSÓB ODPOWIEDZIALNYCH"));
        s.wiersz({{53, QStringLiteral("Imię i nazwisko osoby odpowiedzialnej"),
                   sPole(QStringLiteral("IMIE")) + QLatin1Char(' ') + sPole(QStringLiteral("NAZWISKO")), 2},
                  {0, QStringLiteral("Telefon kontaktowy"), sPole(QStringLiteral("TELEFON"))},
                  {0, QStringLiteral("Data wypełnienia deklaracji"), sPole(QStringLiteral("DATA_WYPELNIENIA"))}},
                 34);
        s.wiersz({{0, QStringLiteral("Podpis osoby odpowiedzialnej"), QString()}}, 34);
        s.sekcja(QStringLiteral("J. ADNOTACJE URZĘDU SKARBOWEGO"));
        s.wiersz({{0, QStringLiteral("Uwagi urzędu skarbowego"), QString()}}, 44);
        s.wiersz({{0, QStringLiteral("Identyfikator przyjmującego formularz"), QString()},
                  {0, QStringLiteral("Podpis przyjmującego formularz"), QString()}},
                 34);
        s.stopka(QStringLiteral("CIT-2(17)   2/2"));
    }
    return r;
}

bool bEksportujCIT2(int iStrona, const QString &sPlik, QString *blad)
{
    // blad goes both to the builder and to the exporter, so a wrong page number is explained
    // through the same string as a failed export.
    return wydrukraportu::bEksportujPdf([&] { return raportCIT2(iStrona, blad); }, sPlik, blad);
}

ZestawienieCIT2 zestawienieCIT2(fb::Database *db, fb::Transaction *tr)
{
    ZestawienieCIT2 z;
    const sys::Decimal zero(0, 2);
    // The totals start at scale 2, the scale to which kwota brings every amount read below.
    z.razem = {QString(), zero, zero, zero, zero, zero};
    auto kwota = [](const fb::SqlField &f) { return f.isNull() ? sys::Decimal(0, 2) : f.asDecimal().rescaled(2); };
    // The previous row's running totals, zero before the first one.
    sys::Decimal p19 = zero, p20 = zero, p21 = zero;
    // A month filed and corrected counts once, by its correction filed last (as the advances of
    // earlier months are taken), so neither the month's share nor the tax is counted twice.
    auto s = fb::executeQuery(db, tr,
                              QStringLiteral("select ID_OKRESU_DO, DATA_DO, P19, P20, P21, P45 from RE_CIT2 r "
                                             "where not exists (select 1 from RE_CIT2 p where p.ID_OKRESU_DO = r.ID_OKRESU_DO "
                                             "and (coalesce(p.KOREKTA, 0) > coalesce(r.KOREKTA, 0) "
                                             "or (coalesce(p.KOREKTA, 0) = coalesce(r.KOREKTA, 0) and p.ID > r.ID))) "
                                             "order by DATA_DO, ID"));
    for (; !s->eof(); s->next()) {
        MiesiacCIT2 m;
        m.sMiesiac = s->field(0).isNull() ? QString() : sNazwaMiesiaca(s->field(0).asInteger(), QLatin1Char('D'), QLatin1Char('0'));
        // The year comes from the first row that has an end date; later rows do not change it.
        if (z.iRok == 0 && !s->field(1).isNull())
            z.iRok = s->field(1).asDate().year();
        const sys::Decimal n19 = kwota(s->field(2)), n20 = kwota(s->field(3)), n21 = kwota(s->field(4));
        // P19 to P21 are treated as totals from the start of the year, so a month's share is the
        // difference from the row before. With P19 at 1000.00 and then 2500.00, the months show
        // 1000.00 and 1500.00. This depends on the query's order by DATA_DO.
        m.przychod = n19 - p19;
        m.inne = n20 - p20;
        m.koszty = n21 - p21;
        // Negative for a month with a loss.
        m.dochod = m.przychod + m.inne - m.koszty;
        // P45 is taken as it stands, without subtracting the previous row, as it is already the
        // advance of that one return.
        m.podatek = kwota(s->field(5));
        // The running totals are kept, not the shares. If a month has no return, the next row's
        // share therefore covers the gap as well.
        p19 = n19;
        p20 = n20;
        p21 = n21;
        // The differences add up again to the last row's P19, P20 and P21, whereas the tax total
        // is a true sum of the P45 values.
        z.razem.przychod += m.przychod;
        z.razem.inne += m.inne;
        z.razem.koszty += m.koszty;
        z.razem.dochod += m.dochod;
        z.razem.podatek += m.podatek;
        z.miesiace.push_back(m);
    }
    s->close();
    return z;
}

std::unique_ptr<report::Report> raportCIT2Miesiacami(const ZestawienieCIT2 &z)
{
    auto r = std::make_unique<report::Report>();
    // The heading is the title the company stamp prints beside itself; the year goes under it.
    r->title = QStringLiteral("Zestawienie podstawowych danych ekonomicznych w poszczególnych okresach rozliczeniowych :");
    const qreal szer = r->printableWidth();
    // Places a label whose height follows its font size, 10 giving 15, and returns it so that the
    // caller can still fix its width or alignment.
    auto napis = [](report::Band *b, qreal x, qreal y, const QString &t, int px = 10, bool gruby = false) {
        auto *l = b->add<report::Label>(t);
        l->font = report::printFont(px, gruby);
        l->left = x;
        l->top = y;
        l->height = px + 5;
        return l;
    };
    auto *naglowek = r->addBand(report::BandType::PageHeader, 44);
    napis(naglowek, 0, 0, QStringLiteral("Rok : %1").arg(z.iRok), 11, true)->setObjectName(QStringLiteral("_sysRok"));
    // Revenue, other revenue (no caption), costs, income, tax.
    const struct {
        // The columns must meet without gaps: each x is the previous x plus w, as 110 + 110 = 220
        // and 220 + 100 = 320. The last one takes the width left after 540.
        const char *tytul;
        qreal x, w;
    } kol[] = {{"Miesiąc", 0, 110}, {"Przychód", 110, 110}, {"", 220, 100}, {"Koszty", 320, 110}, {"Dochód", 430, 110},
               {"CIT2", 540, szer - 540}};
    auto *kolumny = r->addBand(report::BandType::ColumnHeader, 20);
    kolumny->frameTop = kolumny->frameBottom = true;
    for (const auto &k : kol) {
        auto *l = napis(kolumny, k.x + 2, 2, QString::fromUtf8(k.tytul), 9, true);
        if (k.x > 0) {
            // Right alignment needs a fixed width reaching the column's edge; the 4 taken off
            // leaves a margin of 2 on each side.
            l->autoSize = false;
            l->width = k.w - 4;
            l->alignment = Qt::AlignRight;
        }
    }
    // The index follows the order of kol, and both the detail and the summary bands use it. A
    // column added or moved there has to be changed here too.
    auto tekst = [](const MiesiacCIT2 &m, int i) {
        const QString f = QStringLiteral("### ### ##0.00");
        switch (i) {
        case 0: return m.sMiesiac;
        case 1: return sys::formatNumber(f, m.przychod);
        case 2: return sys::formatNumber(QStringLiteral("### ### ###.##"), m.inne);
        case 3: return sys::formatNumber(f, m.koszty);
        case 4: return sys::formatNumber(f, m.dochod);
        default: return sys::formatNumber(f, m.podatek);
        }
    };
    // The report is printed after this function has returned, when z may be gone, so the callbacks
    // share a copy of the rows and the row counter.
    auto wiersze = std::make_shared<std::vector<MiesiacCIT2>>(z.miesiace);
    auto biezacy = std::make_shared<int>(-1);
    auto *start = r->addBand(report::BandType::Title, 1);
    // Starts again before the first month, so that laying the report out a second time does not
    // begin past the last row.
    start->beforePrint = [biezacy](report::Band &, bool &) { *biezacy = -1; };
    // Steps first and tests afterwards: with 3 months the counter goes 0, 1, 2 and stops at 3.
    // With no months it stops at once and no detail row is printed.
    r->onNeedData = [wiersze, biezacy](report::Report &) { return ++*biezacy < int(wiersze->size()); };
    auto *detal = r->addBand(report::BandType::Detail, 18);
    for (int i = 0; i < 6; ++i) {
        auto *l = detal->add<report::Label>();
        l->font = report::printFont(9);
        // Positions are read from kol now, while it still exists; the print callback captures just
        // the index.
        l->setGeometry(kol[i].x + 2, 1, kol[i].w - 4, 15);
        l->autoSize = false;
        if (i > 0)
            l->alignment = Qt::AlignRight;
        // Runs for each printed row and reads the month the counter stands on, so onNeedData must
        // have advanced it from -1 beforehand; at() would throw otherwise.
        l->onPrint = [wiersze, biezacy, i, tekst](report::Label &, QString &t) { t = tekst(wiersze->at(std::size_t(*biezacy)), i); };
    }
    auto *podsumowanie = r->addBand(report::BandType::Summary, 22);
    podsumowanie->frameTop = true;
    for (int i = 0; i < 6; ++i) {
        // Unlike the detail rows, the totals are turned into text here, while the report is being
        // built, so later changes to z do not reach them.
        auto *l = napis(podsumowanie, kol[i].x + 2, 3, i == 0 ? QStringLiteral("Razem :") : tekst(z.razem, i), 9, true);
        if (i > 0) {
            l->autoSize = false;
            l->width = kol[i].w - 4;
            l->alignment = Qt::AlignRight;
        }
    }
    return r;
}

} // namespace vat
