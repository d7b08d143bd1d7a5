/*
 * Reads one stock count with its positions and builds two printouts from it: sheets for the people
 * counting, and a landscape statement that sets the counted stock against the books. bCzytaj fills
 * the header and rows, arkusze or zestawienie turns them into a report, and that report goes to
 * bEksportuj or vPodglad. Each builder copies the rows into a shared vector that its callbacks
 * hold together with a row index, reset by the Title band at the start of a run. Differences come
 * from magazyn::roznica, and wynik sums them over all rows handed in.
 */
#include "wydrukinwentaryzacji.h"

#include "inwentaryzacja.h"
#include "tdmm2.h"

#include "corelib/printing/wydrukraportu.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/printing/tfrmpreview.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <report/engine.h>
#include <report/page.h>
#include <report/render.h>
#include <report/report.h>
#include <sys/formats.h>
#include <ui/messagebox.h>

#include <QWidget>

namespace wydrukinwentaryzacji {

namespace {

using wydrukraportu::etykieta;

void ramka(report::Band *b, qreal x, qreal y, qreal w, qreal h)
{
    auto *r = b->add<report::Shape>(report::Shape::Kind::Rectangle);
    r->setGeometry(x, y, w, h);
}

QString sKwota(const sys::Decimal &d) { return sys::formatNumber(QStringLiteral("### ### ### ##0.00"), d.rescaled(2)); }
QString sCena(const sys::Decimal &d) { return sys::formatNumber(QStringLiteral("### ### ##0.00"), d.rescaled(2)); }
// Always three decimals, so 2 is written "2,000" and the quantities of a column stand digit under
// digit.
QString sIlosc(const sys::Decimal &d) { return sys::formatNumber(QStringLiteral("### ### ##0.000"), d.rescaled(3)); }

// The session's format is used only when there is a session and its format is not empty; the check
// of dmMain has to come first, as sesjaMain() is asked only behind it.
QString sData(const QDate &d)
{
    return sys::formatDate(dmMain && !sesjaMain()->PobierzFormatDaty().isEmpty() ? sesjaMain()->PobierzFormatDaty()
                                                                           : QStringLiteral("yyyy-mm-dd"),
                           d);
}

// NULL becomes zero, so a position with no count entered is treated as counted at 0 and compared
// with the books as such.
sys::Decimal liczba(const fb::SqlField &f) { return f.isNull() ? sys::Decimal() : f.asDecimal(); }

} // namespace

// Returns false when the count does not exist; `w` is then already empty, while `n` keeps what it
// held. Database exceptions pass on to the caller. sPorzadek goes into the SQL as it stands, so it
// must be a list of ORDER BY terms over the aliases a to d.
bool bCzytaj(fb::Database *db, fb::Transaction *tr, int iIdInwentaryzacji, const QString &sPorzadek, bool bUkryte, Naglowek &n,
             std::vector<Wiersz> &w)
{
    w.clear();
    auto h = fb::executeQuery(db, tr,
                              QStringLiteral("SELECT a.RODZAJ, a.OPIS2, m.NR_MAGAZYNU, m.NAZWA_MAGAZYNU, a.DATA_INWENTARYZACJI, "
                                             "a.SKLAD1, a.SKLAD2, a.SKLAD3, a.SKLAD4, a.SKLAD5, a.ODPOW1, a.ODPOW2, a.ODPOW3, "
                                             "a.ODPOW4, a.ODPOW5 FROM XQ_INWENTARYZACJA a LEFT JOIN KL_MAGAZYNY m "
                                             "ON m.ID = a.ID_MAGAZYNU WHERE a.ID = ?"),
                              {iIdInwentaryzacji});
    if (h->eof())
        return false;
    n = Naglowek();
    n.sRodzaj = h->field(0).asString();
    n.sOpis = h->field(1).asString();
    n.sMagazynNumer = h->field(2).asString();
    n.sMagazynNazwa = h->field(3).asString();
    // The column is read with its time, and only the day is kept.
    n.tData = h->field(4).isNull() ? QDate() : h->field(4).asDateTime().date();
    // Columns 5 to 9 are the committee and 10 to 14 the persons responsible, so both lists have
    // five entries, matching the five signature lines of the sheets.
    for (int i = 0; i < 5; ++i) {
        n.sklad << h->field(5 + i).asString();
        n.odpow << h->field(10 + i).asString();
    }
    h.reset();
    // Without bUkryte only positions with a status above -1 are read, which also leaves out a NULL
    // status. The closing a.ID settles the order of rows that tie on the terms before it. Table d
    // gives no column to the result and serves only for ordering by it.
    auto q = fb::executeQuery(db, tr,
                              QStringLiteral("SELECT a.NR_POZYCJI, a.STATUS, b.INDEKS, b.NAZWA, c.SYMBOL, a.CENA, a.ILOSC_WPROWADZ, "
                                             "a.WARTOSC_WPROWADZ, a.ILOSC, a.WARTOSC FROM XQ_INWENTARYZACJA_POZ a "
                                             "LEFT JOIN KL_INDEKSY b ON b.ID = a.ID_INDEKSU "
                                             "LEFT JOIN KL_JEDNOSTKI c ON c.ID = a.ID_MIARY "
                                             "LEFT JOIN KL_KONTA_MATERIALOWE d ON d.ID = b.ID_KM "
                                             "WHERE a.ID_INWENTARYZACJI = ?") +
                                  (bUkryte ? QString() : QStringLiteral(" AND a.STATUS > -1")) + QStringLiteral(" ORDER BY ") +
                                  (sPorzadek.isEmpty() ? QStringLiteral("a.NR_POZYCJI ASC") : sPorzadek) + QStringLiteral(", a.ID"),
                              {iIdInwentaryzacji});
    for (; !q->eof(); q->next()) {
        Wiersz r;
        r.iNrPozycji = q->field(0).isNull() ? 0 : q->field(0).asInteger();
        r.iStatus = q->field(1).isNull() ? 0 : q->field(1).asInteger();
        r.sIndeks = q->field(2).asString();
        r.sNazwa = q->field(3).asString();
        r.sJm = q->field(4).asString();
        r.cena = liczba(q->field(5));
        r.iloscSpisu = liczba(q->field(6));
        r.wartoscSpisu = liczba(q->field(7));
        r.ilosc = liczba(q->field(8));
        r.wartosc = liczba(q->field(9));
        w.push_back(r);
    }
    return true;
}

// With bWlasciwe the sheet lists the positions of the count; without it the same form comes out
// blank. Neither shows the book quantity or a count already entered, only the item, unit and
// price.
std::unique_ptr<report::Report> arkusze(const Naglowek &n, const std::vector<Wiersz> &wiersze, bool bWlasciwe)
{
    // The callbacks run after this function has returned, so they need a copy of the rows that
    // they own themselves.
    auto dane = std::make_shared<std::vector<Wiersz>>(wiersze);
    auto r = std::make_unique<report::Report>();
    r->title = QStringLiteral("Arkusz Spisu z natury");
    r->font.setFamily(QStringLiteral("Liberation Sans"));
    const qreal szer = r->printableWidth();

    report::Band *tytul = r->addBand(report::BandType::Title, 70);
    etykieta(tytul, QStringLiteral("Rodzaj inwentaryzacji  - ") + n.sRodzaj, 0, 2, szer / 2);
    etykieta(tytul, QStringLiteral("Opis - ") + n.sOpis, 0, 18, szer / 2);
    etykieta(tytul, QStringLiteral("Inwentaryzacja na dzień : ") + sData(n.tData), 0, 34, szer / 2, true, 9);
    etykieta(tytul, QStringLiteral("  Magazyn: ") + n.sMagazynNumer + QStringLiteral(" - ") + n.sMagazynNazwa, 0, 50, szer / 2,
             true, 9);
    etykieta(tytul, QStringLiteral("Drukowano dnia: ") + sData(QDate::currentDate()), szer - 200, 2, 200, false, 8,
             Qt::AlignRight);

    report::Band *glowka = r->addBand(report::BandType::PageHeader, 96);
    etykieta(glowka, QStringLiteral("Arkusz Spisu z natury"), 0, 4, 260, true, 12);
    // Filled sheets are numbered by page, while spare ones leave dots for a number written by
    // hand.
    if (bWlasciwe) {
        auto *nr = glowka->add<report::SysData>(report::SysData::Kind::PageNumber);
        nr->prefix = QStringLiteral("Nr  ");
        nr->font.setPointSize(12);
        nr->font.setBold(true);
        nr->setGeometry(270, 4, 120, 24);
    } else {
        etykieta(glowka, QStringLiteral("Nr  .   .   ."), 270, 4, 160, true, 12);
    }
    etykieta(glowka, QStringLiteral("Spis rozpoczęto dn. . ...................................... o godz. ........................"),
             0, 36, 470);
    etykieta(glowka, QStringLiteral("Spis zakończono dn. ...................................... o godz. ........................"),
             0, 56, 470);
    ramka(glowka, szer - 180, 4, 180, 84);
    etykieta(glowka, QStringLiteral("p i e c z ę ć"), szer - 180, 70, 180, false, 7, Qt::AlignHCenter);

    // Left edges of the six columns; the last one ends at the printable width. Texts keep 2 free
    // on each side, so the name, from 150 to 420, gets a label at 152 that is 266 wide.
    const qreal x[] = {0, 50, 150, 420, 480, 570};
    report::Band *kolumny = r->addBand(report::BandType::ColumnHeader, 22);
    kolumny->frameTop = kolumny->frameBottom = true;
    const char *tytuly[] = {"Nr.poz.", "Indeks", "Nazwa asortymentu", "J.miary", "Cena", "Ilość stwierdz."};
    for (int i = 0; i < 6; ++i)
        etykieta(kolumny, QString::fromUtf8(tytuly[i]), x[i] + 2, 4, (i < 5 ? x[i + 1] : szer) - x[i] - 4, true, 8,
                 i == 4 ? Qt::AlignRight : Qt::AlignLeft);

    // Spare sheets: 29 empty ruled rows once.
    auto biezacy = std::make_shared<int>(-1);
    // The preview lays the report out again for saving and printing: each run from the first row.
    tytul->beforePrint = [biezacy](report::Band &, bool &) { *biezacy = -1; };
    // A spare run does not look at the rows at all. A filled one without positions stops at the
    // first call and prints no rows.
    const int iWierszy = bWlasciwe ? int(dane->size()) : 29;
    r->onNeedData = [biezacy, iWierszy](report::Report &) { return ++*biezacy < iWierszy; };
    report::Band *wiersz = r->addBand(report::BandType::Detail, 22);
    wiersz->frameBottom = true;
    // Five labels for six columns: the counted quantity is left without one, so that it can be
    // written in by hand.
    QList<report::Label *> l;
    for (int i = 0; i < 5; ++i)
        l << etykieta(wiersz, QString(), x[i] + 2, 4, (i < 5 ? x[i + 1] : szer) - x[i] - 4, false, 8,
                      i == 4 ? Qt::AlignRight : Qt::AlignLeft);
    // The lines are as high as the row band, so they join from row to row. If the band's height
    // changes, the 22 here has to follow.
    for (int i = 1; i < 6; ++i) {
        auto *kreska = wiersz->add<report::Shape>(report::Shape::Kind::VerticalLine);
        kreska->setGeometry(x[i], 0, 1, 22);
    }
    wiersz->beforePrint = [=](report::Band &, bool &) {
        // Spare rows must not reach into the data: the index runs to 28, and the count may have
        // fewer positions than that.
        if (!bWlasciwe)
            return;
        const Wiersz &w = dane->at(std::size_t(*biezacy));
        l[0]->caption = QString::number(w.iNrPozycji);
        l[1]->caption = w.sIndeks;
        l[2]->caption = w.sNazwa;
        l[3]->caption = w.sJm;
        l[4]->caption = sCena(w.cena);
    };

    report::Band *stopa = r->addBand(report::BandType::PageFooter, 150);
    etykieta(stopa, QStringLiteral("Skład komisji:"), 0, 4, 200, true);
    etykieta(stopa, QStringLiteral("Osoby odpowiedzialne"), szer / 2, 4, 200, true);
    // The five lines stand at 20, 40, 60, 80 and 100, clear of the closing text at 128. value(i)
    // gives an empty name when a list is shorter, so a header not filled by bCzytaj also prints.
    for (int i = 0; i < 5; ++i) {
        const qreal y = 20 + i * 20;
        etykieta(stopa, n.sklad.value(i), 0, y, 180);
        etykieta(stopa, QStringLiteral(". . . . . . . . . . . . . . . . . ."), 185, y, 160);
        etykieta(stopa, n.odpow.value(i), szer / 2, y, 180);
        etykieta(stopa, QStringLiteral(". . . . . . . . . . . . . . . . . ."), szer / 2 + 185, y, 160);
    }
    etykieta(stopa,
             QStringLiteral("Inwentaryzację zakończono na arkuszu  . . .  . . . . . . . . . . . . . . . . .    pozycji . . . . "
                            ". . . . . . . . . . . . . "),
             0, 128, szer);
    r->addBand(report::BandType::Summary, 1);
    if (DMM2)
        DMM2->vWstawStopke(r.get(), QStringLiteral(" ( M 100 ) "));
    return r;
}

// The verdict compares the two totals, not the rows: a surplus of 10.00 on one item and a shortage
// of 10.00 on another give equal totals and the text of no differences, though both rows show
// theirs.
Wynik wynik(const std::vector<Wiersz> &wiersze)
{
    Wynik w{sys::Decimal(0, 2), sys::Decimal(0, 2), sys::Decimal(0, 2), QString()};
    for (const Wiersz &r : wiersze) {
        // Each value is rounded before it is added, so the total agrees with the figures printed
        // in the rows. Three values of 0.004 print as 0.00 and add up to 0.00, where the unrounded
        // sum 0.012 would print 0.01.
        w.spis += r.wartoscSpisu.rescaled(2);
        w.ksiegowo += r.wartosc.rescaled(2);
        w.roznica += magazyn::roznica(r.iloscSpisu, r.ilosc, r.wartoscSpisu, r.wartosc).wartosc;
    }
    if (w.spis == w.ksiegowo)
        w.sTekst = QStringLiteral(" W magazynie nie stwierdzono różnic inwentaryzacyjnych");
    else if (w.spis > w.ksiegowo)
        w.sTekst = QStringLiteral(" W magazynie stwierdzono   N A D W Y Ż K I na wartość : ");
    else
        w.sTekst = QStringLiteral(" W magazynie stwierdzono   N I E D O B O R Y na wartość : ");
    return w;
}

// The kind decides which rows are printed: Podsumowanie has none, Roznice only those that differ,
// and any other kind has all of them. The totals and the verdict are the same in each case.
std::unique_ptr<report::Report> zestawienie(const Naglowek &n, const std::vector<Wiersz> &wiersze, Rodzaj rodzaj)
{
    auto dane = std::make_shared<std::vector<Wiersz>>();
    // The sums take every position; the rows printed follow the kind.
    for (const Wiersz &w : wiersze) {
        // A row counts as equal only when both quantity and value agree, so a position that
        // differs in value alone stays in the list of differences.
        const magazyn::Roznica d = magazyn::roznica(w.iloscSpisu, w.ilosc, w.wartoscSpisu, w.wartosc);
        if (rodzaj == Rodzaj::Podsumowanie || (rodzaj == Rodzaj::Roznice && d.ilosc.isZero() && d.wartosc.isZero()))
            continue;
        dane->push_back(w);
    }
    const Wynik suma = wynik(wiersze);
    auto r = std::make_unique<report::Report>();
    r->title = QStringLiteral("Zestawienie wyników inwentaryzacji");
    r->orientation = QPageLayout::Landscape;
    r->font.setFamily(QStringLiteral("Liberation Sans"));
    const qreal szer = r->printableWidth();

    // Tall enough for the four header lines once the stamp has moved them below the title.
    report::Band *glowka = r->addBand(report::BandType::PageHeader, 110);
    // The description governs both lines: without one the kind of count is not printed either,
    // though the two labels are still made.
    const bool bOpis = !n.sOpis.isEmpty();
    auto *rodz = etykieta(glowka, bOpis ? QStringLiteral("Rodzaj inwentaryzacji : ") + n.sRodzaj : QString(), 0, 2, 400);
    rodz->setObjectName(QStringLiteral("_sysRodzaj"));
    auto *opis = etykieta(glowka, bOpis ? QStringLiteral("Opis : ") + n.sOpis : QString(), 0, 18, 400);
    opis->setObjectName(QStringLiteral("_sysOpis"));
    auto *mag = etykieta(glowka, n.sMagazynNumer + QLatin1Char(' ') + n.sMagazynNazwa, 0, 34, 400, true, 9);
    mag->setObjectName(QStringLiteral("_sysMagazyn"));
    auto *dzien = etykieta(glowka, QStringLiteral("Inwentaryzacja na dzień : ") + sData(n.tData), 0, 50, 400, true, 9);
    dzien->setObjectName(QStringLiteral("_sysDzien"));
    auto *strona = glowka->add<report::SysData>(report::SysData::Kind::PageNumber);
    strona->prefix = QStringLiteral("Strona: ");
    strona->setGeometry(szer - 90, 2, 90, 16);

    // Left edges of the thirteen columns. prawa(i) gives the right edge of column i, which for the
    // last one is the printable width.
    const qreal x[] = {0, 40, 120, 340, 385, 455, 530, 615, 690, 775, 840, 910, 975};
    const auto prawa = [&](int i) { return i < 12 ? x[i + 1] : szer; };
    report::Band *kolumny = r->addBand(report::BandType::ColumnHeader, 42);
    kolumny->frameTop = kolumny->frameBottom = true;
    const char *grupy[] = {"S T A N   F A K T Y C Z N Y->ASN", "S T A N    K S I Ę G O W Y", "N A D W Y Ż K I  ",
                           "N I E D O B O R Y"};
    // Each group heading spans the quantity and value columns 5 + 2g and 6 + 2g. The first covers
    // columns 5 and 6, from 455 to 615, and the last covers 11 and 12 up to the right edge.
    for (int g = 0; g < 4; ++g)
        etykieta(kolumny, QString::fromUtf8(grupy[g]), x[5 + 2 * g], 3, prawa(6 + 2 * g) - x[5 + 2 * g], true, 7,
                 Qt::AlignHCenter);
    const char *tytuly[] = {"Nr.poz.", "Indeks", "Nazwa asortymentu", "J.miary", "Cena", "Ilość stwierdz.", "Wartość stwierdz.",
                            "Ilość ", "Wartość", "Ilość", "Wartość", "Ilość", "Wartość"};
    // From column 4, the price, onwards the columns hold numbers and stand to the right, in the
    // headings and in the rows alike.
    for (int i = 0; i < 13; ++i)
        etykieta(kolumny, QString::fromUtf8(tytuly[i]), x[i] + 2, 24, prawa(i) - x[i] - 4, true, 7,
                 i >= 4 ? Qt::AlignRight : Qt::AlignLeft);

    auto biezacy = std::make_shared<int>(-1);
    // The preview lays the report out again for saving and printing: each run from the first row.
    r->addBand(report::BandType::Title, 1)->beforePrint = [biezacy](report::Band &, bool &) { *biezacy = -1; };
    // Counts over the chosen rows, so for Podsumowanie the first call already ends the data.
    r->onNeedData = [dane, biezacy](report::Report &) { return ++*biezacy < int(dane->size()); };
    report::Band *wiersz = r->addBand(report::BandType::Detail, 20);
    wiersz->frameBottom = true;
    QList<report::Label *> l;
    for (int i = 0; i < 13; ++i)
        l << etykieta(wiersz, QString(), x[i] + 2, 3, prawa(i) - x[i] - 4, false, 7, i >= 4 ? Qt::AlignRight : Qt::AlignLeft);
    wiersz->beforePrint = [=](report::Band &b, bool &) {
        const Wiersz &w = dane->at(std::size_t(*biezacy));
        // Worked out again by the same function that chose the rows, so the columns shown agree
        // with that choice.
        const magazyn::Roznica d = magazyn::roznica(w.iloscSpisu, w.ilosc, w.wartoscSpisu, w.wartosc);
        l[0]->caption = QString::number(w.iNrPozycji);
        l[1]->caption = w.sIndeks;
        l[2]->caption = w.sNazwa;
        l[3]->caption = w.sJm;
        l[4]->caption = sCena(w.cena);
        l[5]->caption = sIlosc(w.iloscSpisu);
        l[6]->caption = sKwota(w.wartoscSpisu);
        l[7]->caption = sIlosc(w.ilosc);
        l[8]->caption = sKwota(w.wartosc);
        // The labels are used again for each row. Without clearing, a row that agrees would still
        // show the difference of the row before it.
        for (int i = 9; i < 13; ++i)
            l[i]->caption.clear();
        // Set for each row, also back to 20, because the band keeps the height it was last given.
        b.height = d.ilosc.isZero() && d.wartosc.isZero() ? 20 : 30;
        // The sign of the quantity chooses the side, and the value goes with it. Counting 3 where
        // the books have 5 writes -2,000 under the shortages in column 11, with its value in
        // column 12.
        if (d.ilosc > sys::Decimal()) {
            l[9]->caption = sIlosc(d.ilosc);
            l[10]->caption = sKwota(d.wartosc);
        } else if (d.ilosc < sys::Decimal()) {
            // Written as every other quantity of the statement, so "-2,000" stands under "1,000".
            l[11]->caption = sIlosc(d.ilosc);
            l[12]->caption = sKwota(d.wartosc);
        } else if (!d.wartosc.isZero()) {
            // The value alone differs: shown on the side its sign gives.
            l[d.wartosc > sys::Decimal() ? 10 : 12]->caption = sKwota(d.wartosc);
        }
    };

    report::Band *podsumowanie = r->addBand(report::BandType::Summary, 50);
    podsumowanie->frameTop = true;
    etykieta(podsumowanie, QStringLiteral("R A Z E M :"), x[2], 5, 200, true, 9);
    // The total is given 30 more room on the left but ends where the rows' values end: it starts
    // at 500 and is 113 wide, so both finish at 613. The book total in column 8 is placed the same
    // way.
    etykieta(podsumowanie, sKwota(suma.spis), x[6] - 30, 5, prawa(6) - x[6] + 28, true, 8, Qt::AlignRight);
    etykieta(podsumowanie, sKwota(suma.ksiegowo), x[8] - 30, 5, prawa(8) - x[8] + 28, true, 8, Qt::AlignRight);
    etykieta(podsumowanie, suma.sTekst, x[2], 28, 520, true, 9);
    // The verdict ends with a colon only when the totals differ, and then the amount follows in
    // the box right after the 520 of the text. It is the signed sum of the row differences.
    if (suma.spis != suma.ksiegowo)
        etykieta(podsumowanie, sKwota(suma.roznica), x[2] + 520, 28, 160, true, 9, Qt::AlignRight);
    if (DMM2) {
        DMM2->vWstawPieczatke(r.get(), 5, 60);
        DMM2->vWstawStopke(r.get(), QStringLiteral(" ( M 101 ) "));
    }
    return r;
}

// Lays the given report out anew; its Title band resets the index, so a report that has already
// been run can be exported again. An exception comes back as false with its text, and `blad` may
// be null.
bool bEksportuj(report::Report &r, const QString &sPlik, QString *blad)
{
    try {
        report::PageStore strony;
        report::Engine silnik(r, strony);
        silnik.run();
        return report::exportPages(strony, report::ExportFormat::Pdf, sPlik, blad);
    } catch (const std::exception &e) {
        if (blad)
            *blad = CTeksty::sOpisBledu(e);
        return false;
    }
}

// Takes over the report and shows it in a preview window while the owner is disabled. The owner is
// enabled again on both ways out and must not be null, as it is used without a check.
void vPodglad(QWidget *owner, std::unique_ptr<report::Report> r)
{
    try {
        auto *podglad = new TfrmPreview(owner);
        frmPreview = podglad;
        owner->setEnabled(false);
        // Ownership leaves the unique_ptr here, so `r` is empty from this line on.
        podglad->vUstawRaport(r.release());
        podglad->showMaximized();
        podglad->vPokazRaport();
        // The window is deleted as soon as vPokazRaport returns, so it exists only for the length
        // of that call.
        delete podglad;
        owner->setEnabled(true);
    } catch (const std::exception &e) {
        // Enabled before the message is shown, so the message box does not open over a disabled
        // window.
        owner->setEnabled(true);
        ui::error(owner, QStringLiteral("Błąd druku"), QStringLiteral("Nie wydrukowano inwentaryzacji: ") + CTeksty::sOpisBledu(e));
    }
}

} // namespace wydrukinwentaryzacji
