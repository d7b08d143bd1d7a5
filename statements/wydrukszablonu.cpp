/*
 * Builds the printed report of a statement template: a page heading, a row of column heads and a
 * detail band repeated for each row. One builder serves both layouts, with positions, fonts and
 * column counts chosen by the orientation flag. The row data are copied into shared storage beside
 * a shared row cursor; the data callback advances the cursor, and the detail labels read the row
 * it points at when they print. Labels may therefore print only after the data callback has
 * returned true.
 */
#include "wydrukszablonu.h"

#include "wydrukizestawien.h"

#include <report/report.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace zestawienia {

namespace {

// A width of 0 or less switches on automatic sizing, which is how the headings are made. The
// height comes from `f`, so a caller that later prints in a larger font must raise it, as the
// detail labels do.
report::Label *etykieta(report::Band *b, const QString &t, qreal x, qreal y, qreal w, const QFont &f,
                        Qt::Alignment a = Qt::AlignLeft)
{
    auto *l = b->add<report::Label>(t);
    l->left = x;
    l->top = y;
    l->width = w;
    l->autoSize = w <= 0;
    l->height = report::lineHeight(f) + 1;
    l->font = f;
    l->alignment = a;
    return l;
}

// The line takes the band's height at the moment of the call, so the band must already have its
// final height.
void linia(report::Band *b, qreal x)
{
    auto *s = b->add<report::Shape>(report::Shape::Kind::VerticalLine);
    s->setGeometry(x, 0, 1, b->height);
}

// The band's frame drawn as lines `w` wide, so a report with fewer columns ends at its last
// column instead of the page's edge.
void ramka(report::Band *b, qreal w, bool bGora)
{
    auto pozioma = [b, w](qreal y) {
        auto *s = b->add<report::Shape>(report::Shape::Kind::HorizontalLine);
        s->setGeometry(0, y, w, 0);
    };
    // Detail bands pass false: the bottom line of the band above already closes their top edge,
    // and a second one would double it.
    if (bGora)
        pozioma(0);
    pozioma(b->height);
    for (qreal x : {qreal(0), w}) {
        auto *s = b->add<report::Shape>(report::Shape::Kind::VerticalLine);
        s->setGeometry(x, 0, 0, b->height);
    }
}

// Both layouts: the heading band, the column heads and one detail band per row.
std::unique_ptr<report::Report> uklad(const DaneWydruku &d, bool bPejzaz)
{
    auto rep = std::make_unique<report::Report>();
    rep->title = d.sTytul;
    rep->orientation = bPejzaz ? QPageLayout::Landscape : QPageLayout::Portrait;
    const int iMaly = bPejzaz ? 7 : 8;
    rep->font = report::printFont(report::pointsToPixels(iMaly));
    const QFont f7 = report::printFont(report::pointsToPixels(7)), t12 = report::printFont(report::pointsToPixels(12), true),
                f10 = report::printFont(report::pointsToPixels(10)), f6 = report::printFont(report::pointsToPixels(6));
    auto *naglowek = rep->addBand(report::BandType::PageHeader, 82);
    etykieta(naglowek, d.sTytul, 256, 4, 0, t12)->setObjectName(QStringLiteral("QRLTytul"));
    etykieta(naglowek, QStringLiteral("sporządzony na dzień :"), 256, 30, 0, f10);
    etykieta(naglowek, d.sData, 416, 30, 0, f10)->setObjectName(QStringLiteral("QRLData"));
    if (!bPejzaz) {
        auto *s = naglowek->add<report::SysData>(report::SysData::Kind::PageNumber);
        s->prefix = QStringLiteral("Strona: ");
        s->left = 661;
        s->top = 4;
        s->font = f6;
    }
    auto *kolumny = rep->addBand(report::BandType::ColumnHeader, bPejzaz ? 32 : 35);
    // The column heads and the detail band share this width, so their frames line up.
    const qreal dSzerokosc = szerokoscWydruku(d, bPejzaz, rep->printableWidth());
    ramka(kolumny, dSzerokosc, true);
    etykieta(kolumny, QStringLiteral("Wiersz"), 4, 8, 0, f7);
    etykieta(kolumny, QStringLiteral("W y s z c z e g ó l n i e n i e"), 104, 8, 0, f7);

    // Value column i: its left edge, width and the dividing line after it.
    struct Kolumna {
        qreal x, w;
    };
    std::vector<Kolumna> k;
    std::vector<qreal> linie;
    int iKolumn = 0;
    if (bPejzaz) {
        const qreal xs[9] = {324, 404, 484, 564, 645, 725, 805, 885, 966};
        for (qreal x : xs)
            k.push_back({x, 75});
        // The clamp keeps the later indexing of `k` within its nine entries: 0 prints one column
        // and 12 prints nine.
        iKolumn = std::clamp(d.iKolumnWydruku, 1, 9);
        linie = {50, 320};
        // With three columns the dividers after them fall at 400, 480 and 560; the first value
        // column runs from 324 to 399 and so stays clear of its divider.
        for (int i = 1; i <= iKolumn; ++i)
            linie.push_back(320 + 80 * i);
    } else {
        k = {{412, 125}, {575, 117}};
        // Portrait has room for two value columns, so a larger count still prints two.
        iKolumn = d.iKolumnWydruku < 2 ? 1 : 2;
        linie = {55, 400};
        if (iKolumn > 1)
            linie.push_back(560);
    }
    for (qreal x : linie)
        linia(kolumny, x);
    // `value(i)` gives an empty string when the list holds fewer headings than columns, so a short
    // list is harmless here.
    for (int i = 0; i < iKolumn; ++i)
        etykieta(kolumny, d.naglowki.value(i), k[size_t(i)].x, 8, k[size_t(i)].w, f7)
            ->setObjectName(QStringLiteral("lbk%1").arg(i + 1));

    // The callbacks hold this copy through shared pointers, so the report can be printed after `d`
    // is gone.
    auto wiersze = std::make_shared<std::vector<WierszWydruku>>(d.wiersze.begin(), d.wiersze.end());
    auto nr = std::make_shared<int>(-1);
    auto *tytul = rep->addBand(report::BandType::Title, 1);
    // Rewinds to before the first row, so printing the report again does not start at the end of
    // the data.
    tytul->beforePrint = [nr](report::Band &, bool &) { *nr = -1; };
    rep->onNeedData = [wiersze, nr](report::Report &) {
        // Tested before the step, so the cursor never passes the last row: with three rows it
        // stops at 2. An empty list ends at once, as 0 >= 0.
        if (size_t(*nr + 1) >= wiersze->size())
            return false;
        ++*nr;
        return true;
    };
    auto *detal = rep->addBand(report::BandType::Detail, 18);
    detal->setObjectName(QStringLiteral("QRBand3"));
    ramka(detal, dSzerokosc, false);
    for (qreal x : linie)
        linia(detal, x);
    const int iSzablonu = d.iKolumnSzablonu;
    auto czcionka = [bPejzaz](const WierszWydruku &w) {
        return w.bPogrubiony ? report::printFont(report::pointsToPixels(bPejzaz ? 8 : 9), true)
                             : report::printFont(report::pointsToPixels(bPejzaz ? 7 : 8));
    };
    // A row prints in its own font, up to the bold one: its labels are as high as that one's
    // line, or the commas read as points at their foot.
    const qreal dWiersz = report::lineHeight(report::printFont(report::pointsToPixels(bPejzaz ? 8 : 9), true)) + 1;
    auto *cz1 = etykieta(detal, QString(), bPejzaz ? 5 : 4, 1, bPejzaz ? 44 : 52, f7);
    cz1->height = dWiersz;
    // The font is set at print time because the same label object serves bold and plain rows
    // alike.
    cz1->onPrint = [wiersze, nr, czcionka](report::Label &l, QString &t) {
        const WierszWydruku &w = (*wiersze)[size_t(*nr)];
        t = w.sCz1;
        l.font = czcionka(w);
    };
    auto *cz2 = etykieta(detal, QString(), bPejzaz ? 60 : 62, 1, bPejzaz ? 257 : 336, f7);
    cz2->height = dWiersz;
    cz2->onPrint = [wiersze, nr, czcionka](report::Label &l, QString &t) {
        const WierszWydruku &w = (*wiersze)[size_t(*nr)];
        t = w.sCz2;
        l.font = czcionka(w);
    };
    for (int i = 0; i < iKolumn; ++i) {
        // The 2 taken off the width keeps right-aligned digits away from the divider: in landscape
        // the first column ends at 397, before the line at 400.
        auto *v = etykieta(detal, QString(), k[size_t(i)].x, 1, k[size_t(i)].w - 2, f7, Qt::AlignRight);
        v->setObjectName(QStringLiteral("W%1").arg(i + 1));
        v->height = dWiersz;
        // With four template columns and six printed ones, landscape blanks the fifth and sixth.
        // In portrait only the second column can be blanked.
        v->onPrint = [wiersze, nr, czcionka, i, iSzablonu, bPejzaz](report::Label &l, QString &t) {
            const WierszWydruku &w = (*wiersze)[size_t(*nr)];
            l.font = czcionka(w);
            // Columns beyond the template's own stay empty.
            t = (bPejzaz ? i + 1 > iSzablonu : (i == 1 && iSzablonu <= 1)) ? QString() : sWartoscKomorki(w, i);
        };
    }
    return rep;
}

} // namespace

// Landscape counts below 1 are taken as 1, matching the clamp in `uklad`: 0 gives 480 and 8 gives
// 1040.
qreal szerokoscWydruku(const DaneWydruku &d, bool bPejzaz, qreal dStrony)
{
    if (!bPejzaz)
        return d.iKolumnWydruku < 2 ? 650 : dStrony;
    const int c = std::max(d.iKolumnWydruku, 1);
    return c < 9 ? qreal(400 + 80 * c) : dStrony;
}

// `i` must be 0 to 8, as the arrays are indexed unchecked. Without an algorithm, zero and negative
// values print as nothing; with one, even a zero is printed.
QString sWartoscKomorki(const WierszWydruku &w, int i)
{
    const sys::Decimal &v = w.wartosci[size_t(i)];
    if (w.bAlgorytm[size_t(i)] || v > sys::Decimal(0, 4))
        return sKwota(v);
    return {};
}

std::unique_ptr<report::Report> raportSzablonu1(const DaneWydruku &d)
{
    return uklad(d, false);
}

std::unique_ptr<report::Report> raportSzablonu2(const DaneWydruku &d)
{
    return uklad(d, true);
}

} // namespace zestawienia
