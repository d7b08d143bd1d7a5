/*
 * Builds the balance sheet as a report whose texts are all fixed at build time, with no callbacks
 * during printing. raportBilansu() draws the page header, then walks pozycjeBilansu() and looks up
 * each position's amount and symbol in DaneBilansu by its number. Places are given in millimetres
 * and converted to pixels on the way into the report. The position number also decides the side of
 * the page and, through the small predicates, the font.
 */
#include "wydrukbilansu.h"

#include "pozycjebilansu.h"
#include "wydrukizestawien.h"

#include <report/report.h>

namespace zestawienia {

namespace {

const QColor kSzary(222, 222, 222);

// With no width the label sizes itself to its text. A width above 0 turns that off, which the
// right-aligned amounts need: the alignment works within a fixed width.
report::Label *napis(report::Band *b, const QString &tekst, qreal lewyMm, qreal goraMm, const QFont &f, qreal szerokoscMm = 0,
                     Qt::Alignment w = Qt::AlignLeft)
{
    auto *l = b->add<report::Label>(tekst);
    l->left = report::mmToPixels(lewyMm);
    l->top = report::mmToPixels(goraMm);
    l->font = f;
    l->height = report::lineHeight(f);
    if (szerokoscMm > 0) {
        l->autoSize = false;
        l->width = report::mmToPixels(szerokoscMm);
    }
    l->alignment = w;
    return l;
}

// Takes position numbers, not row numbers; the answer is used for the caption and the amount
// alike.
bool pogrubiona(int p)
{
    return p == 1 || p == 29 || p == 101 || p == 116;
}

bool pochylonyOpis(int p)
{
    for (int i : {2, 7, 16, 19, 26, 30, 36, 49, 66, 117, 125, 133, 152})
        if (p == i)
            return true;
    return false;
}

bool pochylonaKwota(int p)
{
    for (int i : {2, 7, 16, 19, 26, 30, 36, 49, 66, 117, 125, 126, 133, 153})
        if (p == i)
            return true;
    return false;
}

} // namespace

// The caller owns the returned report. The texts are copied into its labels, so d need not outlive
// the call.
std::unique_ptr<report::Report> raportBilansu(const DaneBilansu &d)
{
    auto rep = std::make_unique<report::Report>();
    rep->title = QStringLiteral("Bilans");
    rep->font = report::printFont(report::pointsToPixels(7));
    const QFont f7 = report::printFont(report::pointsToPixels(7)), f8 = report::printFont(report::pointsToPixels(8)),
                g8 = report::printFont(report::pointsToPixels(8), true), g11 = report::printFont(report::pointsToPixels(11), true);

    auto *naglowek = rep->addBand(report::BandType::PageHeader, report::mmToPixels(18.3));
    naglowek->setObjectName(QStringLiteral("QRBand3"));
    napis(naglowek, QStringLiteral("Bilans"), 65.4, 1.1, g11)->setObjectName(QStringLiteral("QRLTytul"));
    napis(naglowek, QStringLiteral("Sporządzony na dzień :"), 65.6, 5.6, f8)->setObjectName(QStringLiteral("QRLOkres"));
    napis(naglowek, d.sData, 100.0, 5.6, f8)->setObjectName(QStringLiteral("QRLData"));
    auto *pasek = naglowek->add<report::Shape>(report::Shape::Kind::Rectangle);
    pasek->setGeometry(0, report::mmToPixels(10.3), report::mmToPixels(190), report::mmToPixels(7.9));
    pasek->color = kSzary;
    pasek->penColor = kSzary;
    napis(naglowek, QStringLiteral("A K T Y W A"), 21.2, 12.2, g8);
    napis(naglowek, QStringLiteral("Suma złotych"), 66.9, 12.4, report::printFont(report::pointsToPixels(7)));
    napis(naglowek, QStringLiteral("P A S Y W A"), 106.4, 12.2, g8);
    napis(naglowek, QStringLiteral("Suma złotych"), 158.0, 12.4, report::printFont(report::pointsToPixels(7)));

    // One title band holds the whole page: the report has no rows of its own.
    auto *pasmo = rep->addBand(report::BandType::Title, report::mmToPixels(253.5));
    pasmo->setObjectName(QStringLiteral("QRBandA"));
    pasmo->frameLeft = pasmo->frameRight = pasmo->frameBottom = true;
    // The column lines end at 245.8 mm, where the grey bar of the totals begins.
    for (qreal x : {62.4, 94.7, 156.6}) {
        auto *linia = pasmo->add<report::Shape>(report::Shape::Kind::VerticalLine);
        linia->setGeometry(report::mmToPixels(x), 0, 1, report::mmToPixels(245.8));
    }
    int iAktywa = 0, iPasywa = 0;
    for (const PozycjaBilansu &p : pozycjeBilansu()) {
        const bool bPasywa = p.iPozycja > 100;
        // Each side counts its own rows, 3.7 mm apart, so the order of pozycjeBilansu() decides
        // the line. The third asset has the count 2 and lands at 1.1 + 7.4 = 8.5 mm; a 66th starts
        // at 241.6 mm, still above the totals at 245.8.
        const qreal gora = 1.1 + 3.7 * (bPasywa ? iPasywa++ : iAktywa++);
        QFont opis = f7;
        opis.setBold(pogrubiona(p.iPozycja));
        opis.setItalic(pochylonyOpis(p.iPozycja));
        QFont kwota = f7;
        kwota.setBold(pogrubiona(p.iPozycja));
        kwota.setItalic(pochylonaKwota(p.iPozycja));
        // Position 131 takes its caption from here, so a change of its sOpis does not reach the
        // printout.
        const QString sOpis = p.iPozycja == 131 ? QStringLiteral("b. Z tyt. emisji dłuznych papierów wartościowych") : p.sOpis;
        napis(pasmo, sOpis, bPasywa ? 95.8 : 1.3, gora, opis, bPasywa ? 60 : 60.5);
        const auto k = d.kwoty.constFind(p.iPozycja);
        // A missing amount leaves the field empty, while a stored zero prints as 0.00, so the two
        // can be told apart.
        napis(pasmo, k == d.kwoty.constEnd() ? QString() : sKwota(*k), bPasywa ? 157.4 : 63.5, gora, kwota, 21.2,
              Qt::AlignRight)
            ->setObjectName(QStringLiteral("Kwota%1").arg(p.iPozycja));
        QString sSymbol;
        if (d.bSymbole)
            sSymbol = d.symbole.value(p.iPozycja, QStringLiteral(" "));
        napis(pasmo, sSymbol, bPasywa ? 180.2 : 87.0, gora, f7, 7)->setObjectName(QStringLiteral("L%1").arg(p.iPozycja));
    }
    auto *suma = pasmo->add<report::Shape>(report::Shape::Kind::Rectangle);
    suma->setGeometry(0, report::mmToPixels(245.8), report::mmToPixels(190), report::mmToPixels(7.4));
    suma->color = kSzary;
    suma->penColor = kSzary;
    napis(pasmo, QStringLiteral("Suma aktywów "), 1.3, 247.2, g8);
    // Both totals print as the caller passed them; they are not added up from kwoty, so the caller
    // must keep them in step.
    napis(pasmo, sKwota(d.aktywa), 63.5, 247.2, g8, 21.2, Qt::AlignRight)->setObjectName(QStringLiteral("AKTYWA"));
    napis(pasmo, QStringLiteral("Suma pasywów "), 97.1, 247.2, g8);
    napis(pasmo, sKwota(d.pasywa), 157.7, 247.2, g8, 21.2, Qt::AlignRight)->setObjectName(QStringLiteral("PASYWA"));
    return rep;
}

} // namespace zestawienia
