/*
 * Lays out the turnover list as a banded report and hands it to the shared PDF export or preview.
 * raport() creates the bands and labels once; the figures arrive while the report runs, when
 * onNeedData moves a shared cursor and the detail band's beforePrint copies the row under it into
 * nine fixed labels. The title band puts the cursor back, so one report object can be run again.
 * The total under the list comes ready from the header data; nothing is summed here.
 */
#include "wydrukobrotow.h"

#include "tdmm2.h"
#include "wydrukdokumentu.h"

#include "corelib/printing/wydrukraportu.h"

#include <report/report.h>
#include <sys/formats.h>

#include <QWidget>

namespace wydrukobrotow {

namespace {

// Text size comes before the bold flag here, the reverse of the helper in wydrukzestawienia.cpp.
// Swapped arguments would still compile, as int and bool convert into each other.
report::Label *etykieta(report::Band *b, const QString &t, qreal x, qreal y, qreal w, int piksele = 10, bool gruby = false,
                        Qt::Alignment a = Qt::AlignLeft)
{
    auto *l = b->add<report::Label>(t);
    l->font = report::printFont(piksele, gruby);
    l->autoSize = false;
    l->alignment = a | Qt::AlignVCenter;
    l->setGeometry(x, y, w, report::lineHeight(l->font) + 1);
    return l;
}

} // namespace

std::unique_ptr<report::Report> raport(const Naglowek &n, const std::vector<Wiersz> &wiersze)
{
    // The handlers below run after this function has returned, so they share a copy of the rows;
    // the caller's vector may be gone by then.
    auto dane = std::make_shared<std::vector<Wiersz>>(wiersze);
    auto biezacy = std::make_shared<int>(-1);
    const QString sFormat = n.sFormatDaty.isEmpty() ? sys::shortDateFormat() : n.sFormatDaty;
    // An invalid date becomes an empty text, so a position without a receipt date prints a blank
    // cell.
    const auto data = [sFormat](const QDate &d) { return d.isValid() ? sys::formatDate(sFormat, d) : QString(); };

    auto r = std::make_unique<report::Report>();
    r->title = QStringLiteral("Obroty");
    const qreal szer = r->printableWidth();
    // The step comes before the test: from -1, three rows give 0, 1 and 2, and then 3 ends the
    // run. An empty list ends at once, without a detail line.
    r->onNeedData = [dane, biezacy](report::Report &) { return ++*biezacy < int(dane->size()); };

    // The page header holds the page number and the company stamp, which prints the report's
    // title beside it; the period and the item open the list, the column titles head each page.
    report::Band *naglowek = r->addBand(report::BandType::PageHeader, 40);
    auto *strona = naglowek->add<report::SysData>(report::SysData::Kind::PageNumber);
    strona->prefix = QStringLiteral("Strona: ");
    strona->font = report::printFont(10);
    strona->autoSize = false;
    strona->alignment = Qt::AlignRight | Qt::AlignVCenter;
    strona->setGeometry(szer - 100, 0, 100, 14);

    auto *start = r->addBand(report::BandType::Title, 44);
    // Without this a second run would find the cursor past the last row and print no positions.
    start->beforePrint = [biezacy](report::Band &, bool &) { *biezacy = -1; };
    if (!DMM2)
        etykieta(start, QStringLiteral("Obroty"), 0, 2, 200, 16, true);
    etykieta(start, QStringLiteral("za okres: ") + data(n.od) + QStringLiteral(" - ") + data(n.doDnia), 200, 4, 300, 11);
    etykieta(start, n.sIndeks, 0, 24, 140, 11, true);
    etykieta(start, n.sNazwa, 140, 24, szer - 140, 11, true);

    // Code, number, date, quantity, unit, price, value, correction mark, receipt date.
    const qreal x[] = {0, 40, 130, 215, 305, 355, 440, 535, 575, 680};
    const bool prawo[] = {false, false, false, true, false, true, true, false, false};
    const QStringList tytuly{QString(), QStringLiteral("Nr dok."), QStringLiteral("Data"), QStringLiteral("Ilość"),
                             QStringLiteral("J.miary"), QStringLiteral("Cena"), QStringLiteral("Wartość"), QString(),
                             QStringLiteral("z przychodu:")};
    report::Band *kolumny = r->addBand(report::BandType::ColumnHeader, 24);
    kolumny->frameTop = kolumny->frameBottom = true;
    // A column's width is the distance to the next left edge less a gap of 4: the quantity gets
    // 305 - 215 - 4 = 86. The last one runs to the printable width. The detail labels use the same
    // formula, so change both together or the figures leave their titles.
    for (int i = 0; i < 9; ++i)
        etykieta(kolumny, tytuly[i], x[i], 4, (i < 8 ? x[i + 1] : szer) - x[i] - 4, 10, true, prawo[i] ? Qt::AlignRight : Qt::AlignLeft);

    report::Band *wiersz = r->addBand(report::BandType::Detail, 17);
    QList<report::Label *> l;
    for (int i = 0; i < 9; ++i)
        l << etykieta(wiersz, QString(), x[i], 1, (i < 8 ? x[i + 1] : szer) - x[i] - 4, 10, i == 8, prawo[i] ? Qt::AlignRight : Qt::AlignLeft);
    wiersz->beforePrint = [=](report::Band &, bool &) {
        const Wiersz &w = dane->at(std::size_t(*biezacy));
        l[0]->caption = w.sRodzaj;
        l[1]->caption = w.sNumer;
        l[2]->caption = data(w.data);
        // Each amount is rescaled to the number of decimals its mask shows: three for the
        // quantity, two for price and value.
        l[3]->caption = sys::formatNumber(QStringLiteral("### ### ##0.000"), w.ilosc.rescaled(3));
        l[4]->caption = w.sJm;
        l[5]->caption = sys::formatNumber(QStringLiteral("### ### ##0.00"), w.cena.rescaled(2));
        l[6]->caption = sys::formatNumber(QStringLiteral("### ### ### ##0.00"), w.wartosc.rescaled(2));
        l[7]->caption = w.sKorekta;
        l[8]->caption = data(w.dataPrz);
    };

    report::Band *razem = r->addBand(report::BandType::Summary, 30);
    auto *linia = razem->add<report::Shape>(report::Shape::Kind::HorizontalLine);
    linia->setGeometry(0, 2, szer, 1);
    etykieta(razem, QStringLiteral("Koniec"), 0, 8, 100, 10);
    etykieta(razem, QStringLiteral("Razem:"), x[2], 8, x[3] - x[2], 11, true, Qt::AlignRight);
    // Same left edge and width as the quantity column, so the total's right edge, 301, falls under
    // the figures above it.
    etykieta(razem, n.sRazem, x[3], 8, x[4] - x[3] - 4, 11, true, Qt::AlignRight);
    etykieta(razem, n.sJm, x[4], 8, x[5] - x[4], 11, true);

    report::Band *stopka = r->addBand(report::BandType::PageFooter, 20);
    etykieta(stopka, wydrukdokumentu::sUstawienie(QStringLiteral("WydrukDostawca")), 0, 4, szer * 0.6, 8);
    etykieta(stopka, QStringLiteral("Drukowano dnia: ") + data(QDate::currentDate()), szer * 0.6, 4, szer * 0.4, 8, false,
             Qt::AlignRight);
    if (DMM2)
        DMM2->vWstawPieczatke(r.get(), 5, 40);
    return r;
}

bool bEksportuj(const Naglowek &n, const std::vector<Wiersz> &wiersze, const QString &sPlik, QString *blad)
{
    // The builder holds the arguments by reference, so it is valid only for the duration of this
    // call.
    return wydrukraportu::bEksportujPdf([&] { return raport(n, wiersze); }, sPlik, blad);
}

void vPodglad(QWidget *owner, const Naglowek &n, const std::vector<Wiersz> &wiersze)
{
    wydrukraportu::vPodglad(owner, [&] { return raport(n, wiersze); }, QStringLiteral("obrotów"));
}

} // namespace wydrukobrotow
