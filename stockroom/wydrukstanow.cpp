/*
 * Prints a warehouse's stock lines with a grand total, through the shared PDF export or preview.
 * raport() copies the rows, adds up their values before any band exists, then builds the bands.
 * During a run onNeedData moves the shared cursor and the detail band's beforePrint fills seven
 * reused labels from the row it points at.
 */
#include "wydrukstanow.h"

#include "tdmm2.h"

#include "corelib/printing/wydrukraportu.h"

#include <report/report.h>
#include <sys/formats.h>

#include <QWidget>

namespace wydrukstanow {

namespace {

using wydrukraportu::etykieta;

// The scale passed has to match the decimals in the mask, as the two are given separately.
QString sLiczba(const QString &maska, const sys::Decimal &d, int skala) { return sys::formatNumber(maska, d.rescaled(skala)); }

} // namespace

std::unique_ptr<report::Report> raport(const QString &sMagazyn, const QString &sOkres, const std::vector<Wiersz> &wiersze)
{
    auto dane = std::make_shared<std::vector<Wiersz>>(wiersze);
    // Values are cut to two places before they are added, so the total agrees with the printed
    // lines. Three values of 0.334 print as 0.33 each and add up to 0.99; adding them first would
    // give 1.00.
    sys::Decimal suma(0, 2);
    for (const Wiersz &w : *dane)
        suma += w.wartosc.rescaled(2);

    auto r = std::make_unique<report::Report>();
    r->title = QStringLiteral("Stan magazynu ") + sMagazyn;
    r->font.setFamily(QStringLiteral("Liberation Sans"));
    const qreal szer = r->printableWidth();
    report::Band *naglowek = r->addBand(report::BandType::PageHeader, 40);
    auto *strona = naglowek->add<report::SysData>(report::SysData::Kind::PageNumber);
    strona->prefix = QStringLiteral("Strona: ");
    strona->setGeometry(szer - 90, 0, 90, 16);
    // The report's one title band starts each run (the preview's, then its print or file)
    // from the first row.
    auto biezacy = std::make_shared<int>(-1);
    report::Band *tytul = r->addBand(report::BandType::Title, 30);
    tytul->beforePrint = [biezacy](report::Band &, bool &) { *biezacy = -1; };
    etykieta(tytul, QStringLiteral("Stany w magazynie: ") + sMagazyn + QStringLiteral("   za okres: ") + sOkres, 0, 4, szer, true, 10);

    report::Band *kolumny = r->addBand(report::BandType::ColumnHeader, 22);
    kolumny->frameTop = kolumny->frameBottom = true;
    const qreal x[] = {0, 30, 130, 370, 460, 500, 590};
    // These are plain char literals with Polish letters, hence the fromUtf8 below; the source has
    // to stay in UTF-8.
    const char *tytuly[] = {"Lp.", "Symbol", "Nazwa indeksu", "Ilość", "j.m.", "Cena", "Wartość"};
    for (int i = 0; i < 7; ++i)
        etykieta(kolumny, QString::fromUtf8(tytuly[i]), x[i], 4, (i < 6 ? x[i + 1] : szer) - x[i] - 4, true, 8,
                 (i == 3 || i >= 5) ? Qt::AlignRight : Qt::AlignLeft);

    // The cursor moves before it is compared, so it is a valid index whenever this returns true,
    // and beforePrint may use it directly. With no rows the first call already returns false.
    r->onNeedData = [dane, biezacy](report::Report &) { return ++*biezacy < int(dane->size()); };
    report::Band *wiersz = r->addBand(report::BandType::Detail, 16);
    QList<report::Label *> l;
    for (int i = 0; i < 7; ++i)
        l << etykieta(wiersz, QString(), x[i], 1, (i < 6 ? x[i + 1] : szer) - x[i] - 4, false, 7,
                      (i == 3 || i >= 5) ? Qt::AlignRight : Qt::AlignLeft);
    wiersz->beforePrint = [=](report::Band &, bool &) {
        const Wiersz &w = dane->at(std::size_t(*biezacy));
        // The ordinal is the zero-based cursor plus one, so the first line prints "1." and
        // numbering restarts with each run.
        l[0]->caption = QString::number(*biezacy + 1) + QLatin1Char('.');
        l[1]->caption = w.sSymbol;
        l[2]->caption = w.sNazwa;
        l[3]->caption = sLiczba(QStringLiteral("### ### ##0.000"), w.ilosc, 3);
        l[4]->caption = w.sJm;
        l[5]->caption = sLiczba(QStringLiteral("### ### ##0.00"), w.cena, 2);
        l[6]->caption = sLiczba(QStringLiteral("### ### ### ##0.00"), w.wartosc, 2);
    };
    report::Band *podsumowanie = r->addBand(report::BandType::Summary, 24);
    podsumowanie->frameTop = true;
    etykieta(podsumowanie, QStringLiteral("Razem wartość:"), x[2], 5, x[5] - x[2], true, 8);
    // The total begins 40 left of the price column to have room for a long sum. Its right edge is
    // x[5] - 40 + szer - x[5] + 36 = szer - 4, the same as that of the value column.
    etykieta(podsumowanie, sLiczba(QStringLiteral("### ### ### ##0.00"), suma, 2), x[5] - 40, 5, szer - x[5] + 36, true, 8,
             Qt::AlignRight);
    // Stamp and footer both come from DMM2; when it is null the list prints without either.
    if (DMM2) {
        DMM2->vWstawPieczatke(r.get(), 5, 40);
        DMM2->vWstawStopke(r.get(), QStringLiteral(" ( M5.2 ) "));
    }
    return r;
}

bool bEksportuj(const QString &sMagazyn, const QString &sOkres, const std::vector<Wiersz> &wiersze, const QString &sPlik,
                QString *blad)
{
    return wydrukraportu::bEksportujPdf([&] { return raport(sMagazyn, sOkres, wiersze); }, sPlik, blad);
}

void vPodglad(QWidget *owner, const QString &sMagazyn, const QString &sOkres, const std::vector<Wiersz> &wiersze)
{
    wydrukraportu::vPodglad(owner, [&] { return raport(sMagazyn, sOkres, wiersze); }, QStringLiteral("stanów"));
}

} // namespace wydrukstanow
