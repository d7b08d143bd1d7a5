/*
 * Lays out the pages of the VAT-7 form from the row on which the data module's queVAT7 currently
 * stands, and lists the parameters of the return. raportVAT7 first refuses pages it cannot print,
 * then picks the layout and calls the section functions in the order of the printed boxes; they
 * all add to the same Strona. They read the query through sPoleVat7, so the wanted return must be
 * the current row beforehand: iRok selects the form, not the record. raportParametrowVAT7 stands
 * apart, with its own query and its rows kept in memory until printing.
 */
#include "wydrukvat7.h"

#include "formularzvat7.h"
#include "stronadeklaracji.h"
#include "tdm.h"

#include "corelib/printing/wydrukraportu.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <report/report.h>

#include <QDate>

#include <array>
#include <memory>
#include <vector>

namespace vat {

namespace {

// Gives one column of the current return as printable text. Without a data module, with a closed
// query, an unknown column or a null value the result is an empty string, so the box stays blank
// and the page is still laid out.
QString sPoleVat7(const QString &kolumna)
{
    const fb::Field *f = DM && DM->queVAT7->active() ? DM->queVAT7->findField(kolumna) : nullptr;
    if (!f || f->isNull())
        return {};
    // The form takes whole złoty, so a decimal is brought to zero places. This also matters for
    // marks: a flag held as the decimal 1.00 reads "1" here and matches the comparisons with "1"
    // and "2" below.
    if (f->type() == fb::FieldType::Decimal)
        return f->asDecimal().rescaled(0).toString();
    if (f->type() == fb::FieldType::Timestamp || f->type() == fb::FieldType::Date)
        return f->asDate().toString(QStringLiteral("dd-MM-yyyy"));
    return f->asString();
}

using Strona = StronaDeklaracji;
using Pole = StronaDeklaracji::Pole;

// Box number 0 means that the layout has no such box, so nothing is looked up and the cell stays
// empty. For other numbers the column name depends on both the layout and the box.
QString sKwota(int iUklad, int nr)
{
    return nr > 0 ? sPoleVat7(sKolumnaPolaVAT7(iUklad, nr)) : QString();
}

// Only the exact text "1" counts as set; a null or any other value leaves the square unmarked.
bool bFlaga(const char *kolumna)
{
    return sPoleVat7(QString::fromLatin1(kolumna)) == QLatin1String("1");
}

// Boxes 1 to 19: the taxpayer's number, the period, the tax office, the purpose, the kind of
// taxpayer, the name line and the address.
void vNaglowekVat7(Strona &s, int iUklad)
{
    s.wiersz({{1, QStringLiteral("Identyfikator podatkowy NIP podatnika"), sPoleVat7(QStringLiteral("NIP_FIRMY")), 2},
              {2, QStringLiteral("Nr dokumentu"), QString()},
              {3, QStringLiteral("Status"), QString()}});
    s.tytul(QStringLiteral("VAT-7"), sWersjaVAT7(iUklad), QStringLiteral("DEKLARACJA  DLA  PODATKU  OD  TOWARÓW  I  USŁUG"));
    s.wiersz({{0, QStringLiteral("za"), QString(), 2},
              {4, QStringLiteral("Miesiąc"), sPoleVat7(QStringLiteral("MC"))},
              {5, QStringLiteral("Rok"), sPoleVat7(QStringLiteral("ROK"))}},
             26);
    s.uwaga(QStringLiteral("Podstawa prawna : Art. 99 ust. 1 ustawy z dnia 11 marca 2004 r. o podatku od towarów i usług (Dz. U. Nr 54, "
                           "poz. 535, z późn. zm.), zwanej dalej „ustawą”."));
    s.uwaga(QStringLiteral("Składający : Podatnicy, o których mowa w art. 15 ustawy, obowiązani do składania deklaracji za okresy "
                           "miesięczne.  Termin składania : Do 25 dnia miesiąca następującego po miesiącu, za który składana jest "
                           "deklaracja.  Miejsce składania : Urząd skarbowy właściwy w sprawie podatku od towarów i usług."));
    s.sekcja(QStringLiteral("A. MIEJSCE I CEL SKŁADANIA DEKLARACJI"));
    s.wiersz({{6, QStringLiteral("Urząd skarbowy, do którego adresowana jest deklaracja"), sPoleVat7(QStringLiteral("URZAD_SKARBOWY"))}});
    // Only "2" makes the return a correction. A null or any other value marks the first square, so
    // exactly one of the two squares is marked.
    const bool bKorekta = sPoleVat7(QStringLiteral("KOREKTA")) == QLatin1String("2");
    Pole cel{7, QStringLiteral("Cel złożenia formularza (zaznaczyć właściwy kwadrat):")};
    cel.znaki = {{QStringLiteral("1. złożenie deklaracji"), !bKorekta}, {QStringLiteral("2. korekta deklaracji"), bKorekta}};
    s.wiersz({cel});
    s.sekcja(QStringLiteral("B. DANE PODATNIKA"), QStringLiteral("* - dotyczy podatnika niebędącego osobą fizyczną   "
                                                                 "** - dotyczy podatnika będącego osobą fizyczną"));
    const bool bOsoba = bFlaga("OSOBA_FIZYCZNA");
    Pole rodzaj{8, QStringLiteral("Rodzaj podatnika (zaznaczyć właściwy kwadrat):")};
    rodzaj.znaki = {{QStringLiteral("1. podatnik niebędący osobą fizyczną"), !bOsoba}, {QStringLiteral("2. osoba fizyczna"), bOsoba}};
    s.wiersz({rodzaj});
    s.sekcja(QStringLiteral("B.1. DANE IDENTYFIKACYJNE"));
    // One box serves both kinds of taxpayer: a natural person gets surname, first name, date of
    // birth and PESEL joined into a single line, anyone else the full name. The same bOsoba sets
    // the marks of box 8, so the two cannot disagree.
    const QString nazwa = bOsoba ? sPoleVat7(QStringLiteral("NAZWISKO_W")) + QStringLiteral("  ") + sPoleVat7(QStringLiteral("IMIE_W"))
                                       + QStringLiteral("  Data ur.:  ") + sPoleVat7(QStringLiteral("DATA_URODZENIA_W")) + QStringLiteral("  PESEL: ")
                                       + sPoleVat7(QStringLiteral("PESEL_W"))
                                 : sPoleVat7(QStringLiteral("NAZWA_PELNA"));
    s.wiersz({{9, QStringLiteral("Nazwa pełna * / Nazwisko, pierwsze imię, data urodzenia **"), nazwa}});
    s.sekcja(QStringLiteral("B.2. ADRES SIEDZIBY * / ADRES ZAMIESZKANIA **"));
    // The captions hold Polish letters and must be read as UTF-8; the column names are plain
    // ASCII, for which Latin-1 is enough.
    auto p = [](int nr, const char *opis, const char *kolumna, qreal udzial = 1) {
        return Pole{nr, QString::fromUtf8(opis), sPoleVat7(QString::fromLatin1(kolumna)), udzial};
    };
    s.wiersz({p(10, "Kraj", "KRAJ"), p(11, "Województwo", "WOJEWODZTWO"), p(12, "Powiat", "POWIAT")});
    s.wiersz({p(13, "Gmina", "GMINA", 1.3), p(14, "Ulica", "ULICA", 1.7), p(15, "Nr domu", "NR_DOMU", 0.5), p(16, "Nr lokalu", "NR_LOKALU", 0.5)});
    s.wiersz({p(17, "Miejscowość", "MIEJSCOWOSC", 1.6), p(18, "Kod pocztowy", "KOD_POCZTOWY", 0.7), p(19, "Poczta", "POCZTA", 1.7)});
}

// The amount rows of one section whose boxes lie within od..doPola in the layout.
void vWiersze(Strona &s, int iUklad, SekcjaVAT7 sekcja, int od, int doPola)
{
    for (const WierszVAT7 &w : wierszeVAT7()) {
        const int lewe = w.podstawaUkladu(iUklad), prawe = w.podatekUkladu(iUklad);
        // A row is placed by its tax box, or by its base box when it has no tax box. Testing one
        // number keeps both amounts on the same page: with a range ending at 43, a row with base
        // 43 and tax 44 moves whole to the range that starts at 44.
        const int nr = prawe > 0 ? prawe : lewe;
        // When both numbers are 0 the row does not exist in this layout. The test for 0 is needed
        // because sections D and E pass a range that starts at 0.
        if (w.sekcja != sekcja || nr == 0 || nr < od || nr > doPola)
            continue;
        s.kwoty(sOpisUkladu(w.formularz, iUklad), lewe, sKwota(iUklad, lewe), prawe, sKwota(iUklad, prawe));
    }
}

// Prints the part of section C that fits on one page. bCiag changes only the heading, while the
// column captions are repeated so that the continued rows can be read on their own.
void vSekcjaC(Strona &s, int iUklad, int od, int doPola, bool bCiag)
{
    s.sekcja(bCiag ? QStringLiteral("C. ROZLICZENIE PODATKU NALEŻNEGO (ciąg dalszy)") : QStringLiteral("C. ROZLICZENIE PODATKU NALEŻNEGO"));
    s.kolumnyKwot(QStringLiteral("Podstawa opodatkowania w zł"), QStringLiteral("Podatek należny w zł"));
    vWiersze(s, iUklad, SekcjaVAT7::C, od, doPola);
}

void vSekcjeDE(Strona &s, int iUklad)
{
    s.sekcja(QStringLiteral("D. ROZLICZENIE PODATKU NALICZONEGO"));
    s.sekcja(QStringLiteral("D.1. PRZENIESIENIA"));
    s.kolumnyKwot(QString(), QStringLiteral("Podatek do odliczenia w zł"));
    // The range 0 to 99 stands for the whole section: D and E are printed on page 2 in one piece,
    // so only the section and the layout filter the rows.
    vWiersze(s, iUklad, SekcjaVAT7::D1, 0, 99);
    s.sekcja(QStringLiteral("D.2. NABYCIE TOWARÓW I USŁUG ORAZ PODATEK NALICZONY Z UWZGLĘDNIENIEM KOREKT"));
    s.kolumnyKwot(QStringLiteral("Wartość netto w zł"), QStringLiteral("Podatek naliczony w zł"));
    vWiersze(s, iUklad, SekcjaVAT7::D2, 0, 99);
    s.sekcja(QStringLiteral("D.3. PODATEK NALICZONY – DO ODLICZENIA (w zł)"));
    vWiersze(s, iUklad, SekcjaVAT7::D3, 0, 99);
    s.sekcja(QStringLiteral("E. OBLICZENIE WYSOKOŚCI ZOBOWIĄZANIA PODATKOWEGO LUB KWOTY ZWROTU"), QStringLiteral("Kwoty w zł"));
    vWiersze(s, iUklad, SekcjaVAT7::E, 0, 99);
}

// Sections F to H: the activities, the requests and the signatory.
void vZakonczenie(Strona &s, int iUklad)
{
    const ZakonczenieVAT7 n = zakonczenieVAT7(iUklad);
    s.sekcja(QStringLiteral("F. INFORMACJE DODATKOWE"),
             QStringLiteral("Podatnik wykonał w okresie rozliczeniowym czynności, o których mowa w (zaznaczyć właściwe kwadraty):"));
    std::vector<Pole> f;
    // This box exists only in layouts that give it a number. Where it does, it comes before the
    // four others although its column is P5.
    if (n.p5 > 0) {
        Pole p{n.p5, QStringLiteral("art. 86 ust. 8 pkt 1 ustawy")};
        p.znaki = {{QStringLiteral("1. tak"), bFlaga("P5")}};
        f.push_back(p);
    }
    const char *art[] = {"art. 119 ustawy", "art. 120 ust. 4 lub 5 ustawy", "art. 122 ustawy", "art. 136 ustawy"};
    // The four activities have consecutive boxes from n.p1 and columns P1 to P4, so i = 2 gives
    // box n.p1 + 2, column P3 and the caption of art. 122. The order of art[] must therefore
    // follow the columns.
    for (int i = 0; i < 4; ++i) {
        Pole p{n.p1 + i, QString::fromUtf8(art[i])};
        // The byte array behind constData() lives until the end of this full expression, which is
        // long enough because bFlaga turns the name into its own QString during the call.
        p.znaki = {{QStringLiteral("1. tak"), bFlaga(QStringLiteral("P%1").arg(i + 1).toLatin1().constData())}};
        f.push_back(p);
    }
    s.wiersz(f);
    s.sekcja(QStringLiteral("G. INFORMACJA O ZAŁĄCZNIKACH"));
    // A request not recorded as "1", a null included, is printed as "2. nie", so these two boxes
    // are always answered, unlike the activities above, which have only a "tak" square.
    const bool w1 = sPoleVat7(QStringLiteral("WNIOSEK1")) == QLatin1String("1"), w2 = sPoleVat7(QStringLiteral("WNIOSEK2")) == QLatin1String("1");
    Pole g1{n.wniosek1, QStringLiteral("Wniosek o zwrot podatku")}, g2{n.wniosek2, QStringLiteral("Wniosek o przyśpieszenie terminu zwrotu podatku")};
    g1.znaki = {{QStringLiteral("1. tak"), w1}, {QStringLiteral("2. nie"), !w1}};
    g2.znaki = {{QStringLiteral("1. tak"), w2}, {QStringLiteral("2. nie"), !w2}};
    s.wiersz({g1, g2});
    s.sekcja(QStringLiteral("H. OŚWIADCZENIE PODATNIKA LUB OSOBY REPREZENTUJĄCEJ PODATNIKA"));
    s.uwaga(QStringLiteral("Oświadczam, że są mi znane przepisy Kodeksu karnego skarbowego o odpowiedzialności za podanie danych "
                           "niezgodnych z rzeczywistością."));
    s.wiersz({{n.imie, QStringLiteral("Imię"), sPoleVat7(QStringLiteral("IMIE"))}, {n.nazwisko, QStringLiteral("Nazwisko"), sPoleVat7(QStringLiteral("NAZWISKO"))}});
    s.wiersz({{n.podpis, QStringLiteral("Podpis podatnika lub osoby reprezentującej podatnika"), QString(), 1.4},
              {n.telefon, QStringLiteral("Telefon kontaktowy"), sPoleVat7(QStringLiteral("TELEFON"))},
              {n.data, QStringLiteral("Data wypełnienia (dzień – miesiąc – rok)"), sPoleVat7(QStringLiteral("DATA_WYPELNIENIA"))}},
             34);
}

// Three consecutive boxes starting at the given number, left empty for the office to fill in. The
// 2010 layout has them on page 3, the others at the end of page 2.
void vAdnotacje(Strona &s, int pierwsze)
{
    s.sekcja(QStringLiteral("I. ADNOTACJE URZĘDU SKARBOWEGO"));
    s.wiersz({{pierwsze, QStringLiteral("Uwagi urzędu skarbowego"), QString()}}, 44);
    s.wiersz({{pierwsze + 1, QStringLiteral("Identyfikator przyjmującego formularz"), QString()},
              {pierwsze + 2, QStringLiteral("Podpis przyjmującego formularz"), QString()}},
             34);
}

} // namespace

std::unique_ptr<report::Report> raportVAT7(int iStrona, int iRok, QString *powod)
{
    // Stores the reason when the caller asked for one and returns the null report, so a null powod
    // is allowed.
    auto odmowa = [powod](const QString &t) {
        if (powod)
            *powod = t;
        return std::unique_ptr<report::Report>();
    };
    // After 2011 only page 3 passes, since it holds nothing but the office's annotations. The year
    // is tested before the page range, so page 4 of 2012 gets the message about the missing form,
    // while page 4 of 2010 gets the one about the page number.
    if (iRok > 2011 && iStrona != 3)
        return odmowa(QStringLiteral("Program nie ma wzoru formularza VAT-7 na rok %1: drukuje formularze deklaracji "
                                     "za lata 2009–2011. Deklarację za rok %1 złóż na aktualnym formularzu urzędowym.")
                          .arg(iRok));
    // Page 3 belongs to 2010 alone among the years up to 2011. For years before 2010 the message
    // names 2009, the form used for them: 2008 is reported as 2009, 2011 as itself.
    if (iStrona == 3 && iRok != 2010 && iRok <= 2011)
        return odmowa(QStringLiteral("Formularz VAT-7 na rok %1 ma dwie strony.").arg(iRok < 2010 ? 2009 : iRok));
    if (iStrona < 1 || iStrona > 3)
        return odmowa(QStringLiteral("Formularz VAT-7 nie ma strony %1.").arg(iStrona));
    auto r = std::make_unique<report::Report>();
    r->title = QStringLiteral("VAT-7 strona %1").arg(iStrona);
    r->printIfEmpty = true;
    r->font.setFamily(QStringLiteral("Liberation Sans"));
    Strona s(*r);
    // A year after the last form prints the 2010 third page (the annotations) alone.
    const int iUklad = iRok > 2011 ? 2010 : iUkladVAT7(iRok);
    const int iStron = iUklad == 2010 ? 3 : 2;
    if (iStrona == 1) {
        vNaglowekVat7(s, iUklad);
        // Section C is cut by box number: page 1 ends at box 43 in the 2009 and 2010 layouts and
        // at 44 in the later one. Page 2 resumes at the next box, 44 or 45, and goes to 46; 2009
        // has no continuation. Change both ranges together, or rows will be lost or printed twice.
        vSekcjaC(s, iUklad, 20, iUklad == 2009 ? 43 : iUklad == 2010 ? 43 : 44, false);
    } else if (iStrona == 2) {
        if (iUklad != 2009)
            vSekcjaC(s, iUklad, iUklad == 2010 ? 44 : 45, 46, true);
        vSekcjeDE(s, iUklad);
        vZakonczenie(s, iUklad);
        if (iUklad != 2010)
            vAdnotacje(s, zakonczenieVAT7(iUklad).uwagi);
    } else {
        vAdnotacje(s, zakonczenieVAT7(2010).uwagi);
    }
    s.stopka(QStringLiteral("VAT-7%1   %2/%3").arg(sWersjaVAT7(iUklad)).arg(iStrona).arg(iStron));
    return r;
}

bool bEksportujVAT7(int iStrona, int iRok, const QString &sPlik, QString *blad)
{
    // The page is built inside the callback, and blad serves both stages: it receives the refusal
    // of raportVAT7 as well as a failure of the export.
    return wydrukraportu::bEksportujPdf([&] { return raportVAT7(iStrona, iRok, blad); }, sPlik, blad);
}

QString sOpisStrony(const QString &sKod)
{
    static const char *const kOpisy[][2] = {
        {"MW", "MW -Obr.mies.WN"},   {"MM", "MM -Obr.Mies.MA"},   {"NW", "NW -Narast.WN"},      {"NM", "NM -Narast.MA"},
        {"SW", "SW -Saldo Pocz.WN"}, {"SM", "SM -Saldo Pocz.MA"}, {"KW", "KW -Saldo Końc.WN"}, {"KM", "KM -Saldo Końc.MA"},
        {"BW", "BW -Bilans WN"},     {"BM", "BM -Bilans MA"}};
    // Spaces are trimmed for the comparison only: "KW " finds the caption of KW, but an unknown
    // code is returned exactly as it was passed in. Letter case counts.
    const QString k = sKod.trimmed();
    for (const auto &o : kOpisy)
        if (k == QLatin1String(o[0]))
            return QString::fromUtf8(o[1]);
    return sKod;
}

std::unique_ptr<report::Report> raportParametrowVAT7(fb::Database *db, fb::Transaction *tr)
{
    using Wiersz = std::array<QString, 8>;
    // Rows are shared with the print callbacks below, which run after this function has returned;
    // a local vector would be gone by then.
    auto wiersze = std::make_shared<std::vector<Wiersz>>();
    // Group and rate are shown only for rows whose ID_KONTA is 0; for the others they come back
    // null and print blank. The join with JV_PLANKONT is an inner one, so a row whose account is
    // absent there, including ID 0, does not appear in the listing.
    auto s = fb::executeQuery(
        db, tr,
        QStringLiteral("select a.POZYCJA, a.ZNAK, iif(a.ID_KONTA = 0, g.OPIS, null), iif(a.ID_KONTA = 0, s.SYMBOL, null), "
                       "a.TYP_SUMOWANIA, k.NAZWA_WYSWIETLANA, a.STRONA, k.NAZWA "
                       "from RE_VAT7_PAR a join JV_PLANKONT k on k.ID = a.ID_KONTA "
                       "left join RE_GRUPY_REJESTRU g on g.ID = a.ID_GRUPA left join RE_STAWKI_VAT s on s.ID = a.ID_STAWKA_VAT "
                       "order by a.POZYCJA, a.ID"));
    for (; !s->eof(); s->next()) {
        Wiersz w;
        for (int i = 0; i < 8; ++i)
            w[std::size_t(i)] = s->field(i).isNull() ? QString() : s->field(i).asString().trimmed();
        // Column 6 is STRONA, replaced by its caption. The order of the select list, the size of
        // Wiersz and the kol table below must stay in step, because cells are matched by index
        // alone.
        w[6] = sOpisStrony(w[6]);
        wiersze->push_back(w);
    }
    s->close();

    auto r = std::make_unique<report::Report>();
    // The heading is the title the company stamp prints beside itself.
    r->title = QStringLiteral("Parametry do tworzenia deklaracji VAT-7");
    r->font.setFamily(QStringLiteral("Liberation Sans"));
    const qreal szer = r->printableWidth();
    r->addBand(report::BandType::PageHeader, 40);
    // Box, sign, group, rate, amount kind, then the account: its symbol, code and name.
    const struct {
        const char *tytul;
        qreal x, w;
        bool prawo;
    } kol[] = {{"Poz.", 0, 34, true},      {"Znak", 38, 30, false},     {"Grupa", 70, 200, false},  {"Vat", 272, 40, false},
               {"Typ sum.", 314, 56, false}, {"K o n t o", 372, 70, false}, {"", 444, 110, false}, {"", 556, szer - 556, false}};
    auto *kolumny = r->addBand(report::BandType::ColumnHeader, 20);
    kolumny->frameTop = kolumny->frameBottom = true;
    for (const auto &k : kol) {
        auto *l = kolumny->add<report::Label>(QString::fromUtf8(k.tytul));
        l->font = report::printFont(10, true);
        l->autoSize = false;
        l->setGeometry(k.x + 2, 2, k.w - 4, 15);
        if (k.prawo)
            l->alignment = Qt::AlignRight;
    }
    // Index of the row being printed, shared by the callbacks. It starts before the first row
    // because onNeedData advances it before testing: with 3 rows it yields 0, 1 and 2, then stops
    // at 3.
    auto biezacy = std::make_shared<int>(-1);
    auto *start = r->addBand(report::BandType::Title, 1);
    // The band is there only to rewind the index when a run begins; without it a second run of the
    // same report would start past the last row and print no lines.
    start->beforePrint = [biezacy](report::Band &, bool &) { *biezacy = -1; };
    r->onNeedData = [wiersze, biezacy](report::Report &) { return ++*biezacy < int(wiersze->size()); };
    auto *detal = r->addBand(report::BandType::Detail, 17);
    for (int i = 0; i < 8; ++i) {
        auto *l = detal->add<report::Label>();
        l->font = report::printFont(10);
        l->autoSize = false;
        l->setGeometry(kol[i].x + 2, 1, kol[i].w - 4, 15);
        if (kol[i].prawo)
            l->alignment = Qt::AlignRight;
        // The label's text is fetched at print time from the row onNeedData has just moved to, so
        // at() is reached with a valid index; i is captured by value, as each label needs its own
        // column.
        l->onPrint = [wiersze, biezacy, i](report::Label &, QString &t) { t = wiersze->at(std::size_t(*biezacy))[std::size_t(i)]; };
    }
    auto *koniec = r->addBand(report::BandType::Summary, 22);
    koniec->frameTop = true;
    auto *l = koniec->add<report::Label>(QStringLiteral("Koniec"));
    l->font = report::printFont(10, true);
    l->setGeometry(2, 4, 80, 15);
    return r;
}

} // namespace vat
