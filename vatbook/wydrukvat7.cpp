#include "wydrukvat7.h"

#include "stronadeklaracji.h"
#include "tdm.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <report/engine.h>
#include <report/page.h>
#include <report/render.h>
#include <report/report.h>

#include <QDate>

#include <array>
#include <memory>
#include <vector>

namespace vat {

namespace {

struct Opis {
    int nr;
    const char *tekst;
};

QString sPole(const QString &kolumna)
{
    const fb::Field *f = DM && DM->queVAT7->active() ? DM->queVAT7->findField(kolumna) : nullptr;
    if (!f || f->isNull())
        return {};
    if (f->type() == fb::FieldType::Decimal)
        return f->asDecimal().rescaled(0).toString();
    if (f->type() == fb::FieldType::Timestamp || f->type() == fb::FieldType::Date)
        return f->asDate().toString(QStringLiteral("dd-MM-yyyy"));
    return f->asString();
}

// Boxes of the totals in each layout: the dataset's whole-złoty totals.
QString sKolumnaPola(int iRok, int nr)
{
    const bool b9 = iRok < 2010;
    const int baza = b9 ? 42 : 45, podatek = b9 ? 43 : 46, odl = b9 ? 52 : 55, wpl = b9 ? 55 : 58, nadw = b9 ? 57 : 60;
    if (nr == baza)
        return QStringLiteral("Sum40");
    if (nr == podatek)
        return QStringLiteral("Sum41");
    if (nr == odl)
        return QStringLiteral("Sum50");
    if (nr == wpl)
        return QStringLiteral("Sum53");
    if (nr == nadw)
        return QStringLiteral("Sum55");
    return QStringLiteral("C%1").arg(nr);
}

using Strona = StronaDeklaracji;

// The rows of sections C to E in the 2010 and 2011 numbering, with the 2009 numbers.
struct Wiersz {
    int n2010, n2009;
    const char *opis;
};
const Wiersz kPola[] = {
    {20, 20, "Dostawa towarów oraz świadczenie usług na terytorium kraju, zwolnione od podatku"},
    {21, 21, "Dostawa towarów oraz świadczenie usług poza terytorium kraju"},
    {22, 0, "w tym świadczenie usług, o których mowa w art. 100 ust. 1 pkt 4 ustawy"},
    {23, 22, "Dostawa towarów oraz świadczenie usług na terytorium kraju, opodatkowane stawką 0%"},
    {24, 23, "w tym dostawa towarów, o której mowa w art. 129 ustawy"},
    {25, 24, "Stawka 3% albo 5% – podstawa opodatkowania"},      {26, 25, "Stawka 3% albo 5% – podatek należny"},
    {27, 26, "Stawka 7% albo 8% – podstawa opodatkowania"},      {28, 27, "Stawka 7% albo 8% – podatek należny"},
    {29, 28, "Stawka 22% albo 23% – podstawa opodatkowania"},    {30, 29, "Stawka 22% albo 23% – podatek należny"},
    {31, 30, "Wewnątrzwspólnotowa dostawa towarów"},             {32, 31, "Eksport towarów"},
    {33, 32, "Wewnątrzwspólnotowe nabycie towarów – podstawa"},  {34, 33, "Wewnątrzwspólnotowe nabycie towarów – podatek"},
    {35, 34, "Import towarów rozliczany zgodnie z art. 33a – podstawa"}, {36, 35, "Import towarów art. 33a – podatek"},
    {37, 36, "Import usług – podstawa"},                         {38, 37, "Import usług – podatek"},
    {39, 0, "w tym nabycie usług, do których stosuje się art. 28b – podstawa"}, {40, 0, "w tym art. 28b – podatek"},
    {41, 38, "Dostawa towarów, dla której podatnikiem jest nabywca – podstawa"}, {42, 39, "Podatnikiem jest nabywca – podatek"},
    {43, 40, "Kwota podatku należnego od towarów i usług objętych spisem z natury"},
    {44, 41, "Zwrot odliczonej lub zwróconej kwoty wydanej na zakup kas rejestrujących"},
    {45, 42, "Razem – podstawa opodatkowania"},                  {46, 43, "Razem – podatek należny"},
    {47, 44, "Kwota nadwyżki z poprzedniej deklaracji"},
    {48, 45, "Kwota podatku naliczonego z tytułu importu towarów (art. 33a)"},
    {49, 46, "Nabycie towarów i usług zaliczanych do środków trwałych – netto"}, {50, 47, "Środki trwałe – podatek naliczony"},
    {51, 48, "Nabycie towarów i usług pozostałych – netto"},     {52, 49, "Pozostałe nabycia – podatek naliczony"},
    {53, 50, "Korekta podatku naliczonego od nabycia środków trwałych"},
    {54, 51, "Korekta podatku naliczonego od pozostałych nabyć"},
    {55, 52, "Razem kwota podatku naliczonego do odliczenia"},
    {56, 53, "Kwota wydatkowana na zakup kas rejestrujących, do odliczenia"},
    {57, 54, "Kwota podatku objęta zaniechaniem poboru"},
    {58, 55, "Kwota podatku podlegająca wpłacie do urzędu skarbowego"},
    {59, 56, "Kwota wydatkowana na zakup kas rejestrujących, przysługująca do zwrotu"},
    {60, 57, "Nadwyżka podatku naliczonego nad należnym"},
    {61, 58, "Kwota do zwrotu na rachunek bankowy"},
    {62, 59, "w tym w terminie 25 dni"},                          {63, 60, "w tym w terminie 60 dni"},
    {64, 61, "w tym w terminie 180 dni"},
    {65, 62, "Kwota do przeniesienia na następny okres rozliczeniowy"},
};

void vNaglowek(Strona &s, int iRok)
{
    const QString znak = iRok < 2010 ? QStringLiteral("(10)") : iRok == 2010 ? QStringLiteral("(11)") : QStringLiteral("(12)");
    s.tekst(QStringLiteral("VAT-7 ") + znak, true, 12);
    s.tekst(QStringLiteral("DEKLARACJA  DLA  PODATKU  OD  TOWARÓW  I  USŁUG  za  %1 / %2").arg(sPole(QStringLiteral("MC")), sPole(QStringLiteral("ROK"))),
            true, 10);
    s.tekst(QStringLiteral("Podstawa prawna : Art. 99 ust. 1 ustawy z dnia 11 marca 2004 r. o podatku od towarów i usług."));
    s.pole(1, QStringLiteral("Identyfikator podatkowy NIP podatnika"), sPole(QStringLiteral("NIP_FIRMY")), false);
    s.pole(4, QStringLiteral("Miesiąc"), sPole(QStringLiteral("MC")), false);
    s.pole(5, QStringLiteral("Rok"), sPole(QStringLiteral("ROK")), false);
    s.pole(6, QStringLiteral("Urząd skarbowy, do którego adresowana jest deklaracja"), sPole(QStringLiteral("URZAD_SKARBOWY")), false);
    s.tekst(QStringLiteral("7. Cel złożenia formularza:"));
    const bool bKorekta = sPole(QStringLiteral("KOREKTA")) == QLatin1String("2");
    s.znak(QStringLiteral("1. złożenie deklaracji"), !bKorekta);
    s.znak(QStringLiteral("2. korekta deklaracji"), bKorekta);
    s.tekst(QStringLiteral("8. Rodzaj podatnika:"));
    const bool bOsoba = sPole(QStringLiteral("OSOBA_FIZYCZNA")) == QLatin1String("1");
    s.znak(QStringLiteral("1. podatnik niebędący osobą fizyczną"), !bOsoba);
    s.znak(QStringLiteral("2. osoba fizyczna"), bOsoba);
    s.pole(9, QStringLiteral("Nazwa pełna / Nazwisko, pierwsze imię, data urodzenia, PESEL"),
           bOsoba ? sPole(QStringLiteral("NAZWISKO_W")) + QStringLiteral("  ") + sPole(QStringLiteral("IMIE_W"))
                        + QStringLiteral("  Data ur.:  ") + sPole(QStringLiteral("DATA_URODZENIA_W")) + QStringLiteral("  PESEL: ")
                        + sPole(QStringLiteral("PESEL_W"))
                  : sPole(QStringLiteral("NAZWA_PELNA")),
           false);
    const Opis adres[] = {{10, "Kraj"}, {11, "Województwo"}, {12, "Powiat"}, {13, "Gmina"}, {14, "Ulica"},
                          {15, "Nr domu"}, {16, "Nr lokalu"}, {17, "Miejscowość"}, {18, "Kod pocztowy"}, {19, "Poczta"}};
    const char *kolumny[] = {"KRAJ", "WOJEWODZTWO", "POWIAT", "GMINA", "ULICA", "NR_DOMU", "NR_LOKALU", "MIEJSCOWOSC", "KOD_POCZTOWY", "POCZTA"};
    for (int i = 0; i < 10; ++i)
        s.pole(adres[i].nr, QString::fromUtf8(adres[i].tekst), sPole(QString::fromLatin1(kolumny[i])), false);
}

void vPola(Strona &s, int iRok, int od, int doPola)
{
    for (const Wiersz &w : kPola) {
        const int nr = iRok < 2010 ? w.n2009 : w.n2010;
        if (nr == 0 || nr < od || nr > doPola)
            continue;
        QString opis = QString::fromUtf8(w.opis);
        if (iRok < 2011)
            opis.remove(QStringLiteral(" albo 5%")).remove(QStringLiteral(" albo 8%")).remove(QStringLiteral(" albo 23%"));
        s.pole(nr, opis, sPole(sKolumnaPola(iRok, nr)));
    }
}

void vZakonczenie(Strona &s, int iRok)
{
    s.tekst(QStringLiteral("F. INFORMACJE DODATKOWE – podatnik wykonał czynności, o których mowa w:"), true);
    if (iRok == 2010)
        s.znak(QStringLiteral("art. 86 ust. 8 pkt 1 ustawy"), sPole(QStringLiteral("P5")) == QLatin1String("1"));
    const char *art[] = {"art. 119 ustawy", "art. 120 ust. 4 lub 5 ustawy", "art. 122 ustawy", "art. 136 ustawy"};
    for (int i = 0; i < 4; ++i)
        s.znak(QString::fromUtf8(art[i]), sPole(QStringLiteral("P%1").arg(i + 1)) == QLatin1String("1"));
    s.tekst(QStringLiteral("G. INFORMACJA O ZAŁĄCZNIKACH"), true);
    const bool w1 = sPole(QStringLiteral("WNIOSEK1")) == QLatin1String("1"), w2 = sPole(QStringLiteral("WNIOSEK2")) == QLatin1String("1");
    s.tekst(QStringLiteral("Wniosek o zwrot podatku:"));
    s.znak(QStringLiteral("1. tak"), w1);
    s.znak(QStringLiteral("2. nie"), !w1);
    s.tekst(QStringLiteral("Wniosek o przyśpieszenie terminu zwrotu podatku:"));
    s.znak(QStringLiteral("1. tak"), w2);
    s.znak(QStringLiteral("2. nie"), !w2);
    s.tekst(QStringLiteral("H. OŚWIADCZENIE PODATNIKA LUB OSOBY REPREZENTUJĄCEJ PODATNIKA"), true);
    s.pole(0, QStringLiteral("Imię"), sPole(QStringLiteral("IMIE")), false);
    s.pole(0, QStringLiteral("Nazwisko"), sPole(QStringLiteral("NAZWISKO")), false);
    s.pole(0, QStringLiteral("Telefon kontaktowy"), sPole(QStringLiteral("TELEFON")), false);
    s.pole(0, QStringLiteral("Data wypełnienia deklaracji"), sPole(QStringLiteral("DATA_WYPELNIENIA")), false);
}

void vAdnotacje(Strona &s, int pierwsze)
{
    s.tekst(QStringLiteral("I. ADNOTACJE URZĘDU SKARBOWEGO"), true);
    s.pole(pierwsze, QStringLiteral("Uwagi urzędu skarbowego"), QString(), false);
    s.pole(pierwsze + 1, QStringLiteral("Identyfikator przyjmującego formularz"), QString(), false);
    s.pole(pierwsze + 2, QStringLiteral("Podpis przyjmującego formularz"), QString(), false);
}

} // namespace

std::unique_ptr<report::Report> raportVAT7(int iStrona, int iRok, QString *powod)
{
    auto odmowa = [powod](const QString &t) {
        if (powod)
            *powod = t;
        return std::unique_ptr<report::Report>();
    };
    if (iRok > 2011 && iStrona != 3)
        return odmowa(QStringLiteral("Program nie ma wzoru formularza VAT-7 na rok %1: drukuje formularze deklaracji "
                                     "za lata 2009–2011. Deklarację za rok %1 złóż na aktualnym formularzu urzędowym.")
                          .arg(iRok));
    if (iStrona == 3 && iRok != 2010 && iRok <= 2011)
        return odmowa(QStringLiteral("Formularz VAT-7 na rok %1 ma dwie strony.").arg(iRok < 2010 ? 2009 : iRok));
    if (iStrona < 1 || iStrona > 3)
        return odmowa(QStringLiteral("Formularz VAT-7 nie ma strony %1.").arg(iStrona));
    auto r = std::make_unique<report::Report>();
    r->title = QStringLiteral("VAT-7 strona %1").arg(iStrona);
    r->printIfEmpty = true;
    r->font.setFamily(QStringLiteral("Liberation Sans"));
    Strona s(*r);
    const bool b9 = iRok < 2010;
    if (iStrona == 1) {
        vNaglowek(s, iRok);
        s.odstep();
        s.tekst(QStringLiteral("C. ROZLICZENIE PODATKU NALEŻNEGO"), true);
        vPola(s, iRok, 20, b9 ? 43 : iRok == 2010 ? 43 : 44);
    } else if (iStrona == 2) {
        s.tekst(QStringLiteral("D. ROZLICZENIE PODATKU NALICZONEGO, E. OBLICZENIE WYSOKOŚCI ZOBOWIĄZANIA PODATKOWEGO"), true);
        vPola(s, iRok, b9 ? 44 : iRok == 2010 ? 44 : 45, b9 ? 62 : 65);
        s.odstep();
        vZakonczenie(s, iRok);
        if (iRok != 2010)
            vAdnotacje(s, b9 ? 74 : 77);
    } else {
        vAdnotacje(s, 78);
    }
    return r;
}

bool bEksportujVAT7(int iStrona, int iRok, const QString &sPlik, QString *blad)
{
    std::unique_ptr<report::Report> r = raportVAT7(iStrona, iRok, blad);
    if (!r)
        return false;
    try {
        report::PageStore strony;
        report::Engine silnik(*r, strony);
        silnik.run();
        return report::exportPages(strony, report::ExportFormat::Pdf, sPlik, blad);
    } catch (const std::exception &e) {
        if (blad)
            *blad = QString::fromLocal8Bit(e.what());
        return false;
    }
}

QString sOpisStrony(const QString &sKod)
{
    static const char *const kOpisy[][2] = {
        {"MW", "MW -Obr.mies.WN"},   {"MM", "MM -Obr.Mies.MA"},   {"NW", "NW -Narast.WN"},      {"NM", "NM -Narast.MA"},
        {"SW", "SW -Saldo Pocz.WN"}, {"SM", "SM -Saldo Pocz.MA"}, {"KW", "KW -Saldo Końc.WN"}, {"KM", "KM -Saldo Końc.MA"},
        {"BW", "BW -Bilans WN"},     {"BM", "BM -Bilans MA"}};
    const QString k = sKod.trimmed();
    for (const auto &o : kOpisy)
        if (k == QLatin1String(o[0]))
            return QString::fromUtf8(o[1]);
    return sKod;
}

std::unique_ptr<report::Report> raportParametrowVAT7(fb::Database *db, fb::Transaction *tr)
{
    using Wiersz = std::array<QString, 8>;
    auto wiersze = std::make_shared<std::vector<Wiersz>>();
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
    auto biezacy = std::make_shared<int>(-1);
    auto *start = r->addBand(report::BandType::Title, 1);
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
