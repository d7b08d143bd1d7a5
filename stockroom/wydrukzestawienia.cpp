/*
 * Prints any tabular listing described by a Wydruk: its columns, ready-made text lines and header
 * and footer options. raport() turns the description into bands; while the report runs, one detail
 * band is restyled for each line according to its kind, so headings, subtotals and the closing
 * line share the same labels. bEksportuj() runs the engine itself and saves the pages, while
 * vPodglad() gives the report to the preview window. Both catch standard exceptions and turn them
 * into a message.
 */
#include "wydrukzestawienia.h"

#include "tdmm2.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/printing/tfrmpreview.h"

#include <report/engine.h>
#include <report/page.h>
#include <report/render.h>
#include <report/report.h>
#include <sys/formats.h>
#include <ui/messagebox.h>

#include <QColor>
#include <QDate>
#include <QFontMetricsF>
#include <QWidget>

#include <cmath>

namespace zestawienia {

namespace {

constexpr qreal kWysokosc = 15;
const QColor kSzary = report::fromBgr(14606046);

// The label is twice the point size high, so size 7 takes 14 and fits the detail line of 15.
report::Label *etykieta(report::Band *b, const QString &t, qreal x, qreal y, qreal w, bool gruby, int rozmiar,
                        Qt::Alignment a = Qt::AlignLeft)
{
    auto *l = b->add<report::Label>(t);
    l->font.setPointSize(rozmiar);
    l->font.setBold(gruby);
    l->autoSize = false;
    l->alignment = a | Qt::AlignVCenter;
    l->setGeometry(x, y, w, rozmiar * 2);
    return l;
}

} // namespace

std::unique_ptr<report::Report> raport(const Wydruk &w)
{
    // The handlers outlive this call, so they read this shared copy and not the parameter w.
    auto dane = std::make_shared<Wydruk>(w);
    auto r = std::make_unique<report::Report>();
    r->title = w.sTytul;
    // The orientation has to be set before the printable width is read, since the column edges are
    // worked out from that width.
    r->orientation = w.bPoziomo ? QPageLayout::Landscape : QPageLayout::Portrait;
    r->font.setFamily(report::printFamily());
    const qreal szer = r->printableWidth();
    const std::vector<Kolumna> kol = dane->kolumny;
    const int n = int(kol.size());
    // Each column's right edge: the next one's left less a gap, the last the printable width.
    std::vector<qreal> prawe;
    // Columns starting at 0, 50 and 200 get the right edges 46, 196 and the printable width. This
    // relies on the columns being given in ascending order of x.
    for (int i = 0; i < n; ++i)
        prawe.push_back(i + 1 < n ? kol[std::size_t(i + 1)].x - 4 : szer);
    const auto prawa = [prawe](int i) { return prawe[std::size_t(i)]; };

    // The stamp moves the period and filter lines below the title: room for both.
    report::Band *naglowek = r->addBand(report::BandType::PageHeader, 62 + 14 * qreal(w.filtry.size()));
    qreal y = 0;
    // Without the letterhead the title heads the page itself.
    if (!w.bPieczatka) {
        etykieta(naglowek, w.sTytul, 0, 0, szer - 200, true, 10);
        y = 24;
    }
    auto *okres = etykieta(naglowek, w.sOkres, 0, y, szer - 200, true, 9);
    okres->setObjectName(QStringLiteral("_sysOkres"));
    // Each filter takes 14 more, matching the band height above. Without the letterhead the period
    // stands at 24 and two filters at 38 and 52. They share one object name, so a search by it has
    // to expect several matches.
    for (const QString &f : w.filtry) {
        y += 14;
        etykieta(naglowek, f, 0, y, szer - 200, false, 8)->setObjectName(QStringLiteral("_sysFiltr"));
    }
    auto *strona = naglowek->add<report::SysData>(report::SysData::Kind::PageNumber);
    strona->prefix = QStringLiteral("Strona: ");
    strona->font.setPointSize(8);
    strona->autoSize = false;
    strona->alignment = Qt::AlignRight;
    strona->setGeometry(szer - 90, 0, 90, 16);
    if (!w.sKod.isEmpty())
        etykieta(naglowek, QStringLiteral("( ") + w.sKod + QStringLiteral(" )"), szer - 90, 16, 90, true, 8, Qt::AlignRight);
    if (w.bDataWNaglowku)
        etykieta(naglowek, QStringLiteral("Drukowano dnia: ") + sys::dateToStr(QDate::currentDate()),
                 szer - 200, 32, 200, false, 8, Qt::AlignRight);

    report::Band *kolumny = r->addBand(report::BandType::ColumnHeader, 20);
    kolumny->frameTop = kolumny->frameBottom = true;
    for (int i = 0; i < n; ++i)
        etykieta(kolumny, kol[std::size_t(i)].sTytul, kol[std::size_t(i)].x, 2, prawa(i) - kol[std::size_t(i)].x, true, 7,
                 kol[std::size_t(i)].bPrawo ? Qt::AlignRight : Qt::AlignLeft);

    auto biezacy = std::make_shared<int>(-1);
    // This band prints nothing of its own; it exists to rewind the cursor at the start of each
    // run.
    auto *start = r->addBand(report::BandType::Title, 1);
    start->beforePrint = [biezacy](report::Band &, bool &) { *biezacy = -1; };
    r->onNeedData = [dane, biezacy](report::Report &) { return ++*biezacy < int(dane->linie.size()); };
    report::Band *linia = r->addBand(report::BandType::Detail, kWysokosc);
    std::vector<report::Label *> l;
    // Position and width are only placeholders here: beforePrint sets the geometry for every line.
    for (int i = 0; i < n; ++i)
        l.push_back(etykieta(linia, QString(), kol[std::size_t(i)].x, 0, 10, false, 7));
    linia->beforePrint = [=](report::Band &b, bool &) {
        const Linia &li = dane->linie.at(std::size_t(*biezacy));
        const bool gruby = li.rodzaj != Rodzaj::Wiersz;
        // The band is reused, so colour, frames and page break are assigned on every line, also
        // when off; otherwise a subtotal's look would carry over to the next row.
        b.color = li.bSzary || li.rodzaj == Rodzaj::Podsumowanie ? kSzary : QColor(Qt::white);
        b.frameTop = li.rodzaj == Rodzaj::Stopka || li.rodzaj == Rodzaj::Podsumowanie;
        b.frameBottom = li.rodzaj == Rodzaj::Podsumowanie;
        b.forceNewPage = li.bNowaStrona;
        for (int i = 0; i < n; ++i) {
            // value() gives an empty text past the end of the list, so a line may have fewer cells
            // than there are columns.
            const QString t = li.komorki.value(i);
            int j = i + 1;
            while (j < n && li.komorki.value(j).isEmpty())
                ++j;
            // A text runs over the empty columns after it; a number keeps to its own column.
            const bool bPrawo = kol[std::size_t(i)].bPrawo;
            const qreal od = kol[std::size_t(i)].x;
            // With columns at 0, 50 and 200, a text in the first followed by an empty cell and a
            // filled one ends at 200 - 4 = 196; with both cells empty it runs to the printable
            // width. A right-aligned first column would end at 46 in either case.
            const qreal doX = bPrawo ? prawa(i) : (j < n ? kol[std::size_t(j)].x - 4 : szer);
            l[std::size_t(i)]->caption = t;
            l[std::size_t(i)]->font.setBold(gruby);
            l[std::size_t(i)]->alignment = (bPrawo ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            // The width is kept at 1 or more, as columns 4 or less apart would otherwise give zero
            // or a negative width.
            l[std::size_t(i)]->setGeometry(od, 0, qMax<qreal>(doX - od, 1), kWysokosc);
        }
        // The closing line borrows the first label for the full width, so the listing needs at
        // least one column. The default text appears only when the line has no cells; an empty
        // first cell stays empty. The loop above restores the label's place and alignment on the
        // next line.
        if (li.rodzaj == Rodzaj::Koniec) {
            l[0]->caption = li.komorki.value(0, QStringLiteral("KONIEC WYDRUKU"));
            l[0]->setGeometry(0, 0, szer, kWysokosc);
            l[0]->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        }
    };
    // The stamp goes in after the header labels exist, because it moves some of them.
    if (DMM2 && w.bPieczatka)
        DMM2->vWstawPieczatke(r.get(), 5, 40);
    if (w.bStopkaWlasna) {
        const QFont f = report::printFont(7, false, false);
        // Page controls are placed in page pixels, not within the margins, so margins in
        // millimetres are converted at 3.8 pixels each: a left margin of 10 puts the left text at
        // 38.
        const qreal gora = std::trunc(std::round(r->pageSizePx().height()) - r->marginBottomMm * 3.8 + 5);
        auto *lewa = r->addPageControl<report::Label>(w.sStopkaLewa);
        lewa->setObjectName(QStringLiteral("_stopkaLewa"));
        lewa->font = f;
        lewa->left = std::trunc(r->marginLeftMm * 3.8);
        lewa->top = gora;
        lewa->height = 9;
        // Without dmMain there is no session to ask, and the empty format falls back to the
        // system's short date.
        const QString sFormat = dmMain ? sesjaMain()->PobierzFormatDaty() : QString();
        const QString sPrawa = QStringLiteral("Drukowano dnia: ")
                               + sys::formatDate(sFormat.isEmpty() ? sys::shortDateFormat() : sFormat, QDate::currentDate());
        auto *prawa = r->addPageControl<report::Label>(sPrawa);
        prawa->setObjectName(QStringLiteral("_stopkaPrawa"));
        prawa->font = f;
        prawa->top = gora;
        prawa->height = 9;
        // The text is set against the right margin by subtracting its measured width, so it must
        // be measured with the same font the label uses.
        prawa->left = std::round(r->pageSizePx().width()) - r->marginRightMm * 3.8 - QFontMetricsF(f).horizontalAdvance(sPrawa) - 4;
    } else if (DMM2 && !w.sKod.isEmpty()) {
        DMM2->vWstawStopke(r.get(), QStringLiteral(" ( ") + w.sKod + QStringLiteral(" ) "));
    }
    return r;
}

bool bEksportuj(const Wydruk &w, const QString &sPlik, QString *blad)
{
    // Failure arrives in two ways: an exception while building or running, described here, or a
    // false result from exportPages, which receives the same blad. The pointer may be null, and
    // then only the result tells.
    try {
        std::unique_ptr<report::Report> r = raport(w);
        report::PageStore strony;
        report::Engine silnik(*r, strony);
        silnik.run();
        return report::exportPages(strony, report::ExportFormat::Pdf, sPlik, blad);
    } catch (const std::exception &e) {
        if (blad)
            *blad = CTeksty::sOpisBledu(e);
        return false;
    }
}

void vPodglad(QWidget *owner, const Wydruk &w)
{
    try {
        std::unique_ptr<report::Report> r = raport(w);
        auto *podglad = new TfrmPreview(owner);
        frmPreview = podglad;
        if (owner)
            owner->setEnabled(false);
        // release() hands the report over, so this function no longer frees it. The preview is
        // deleted as soon as vPokazRaport() returns, so that call has to last as long as the
        // window is in use.
        podglad->vUstawRaport(r.release());
        podglad->showMaximized();
        podglad->vPokazRaport();
        delete podglad;
        if (owner)
            owner->setEnabled(true);
    } catch (const std::exception &e) {
        // The failure may come after the owner was disabled, so it is enabled again before the
        // message, or the window would stay locked.
        if (owner)
            owner->setEnabled(true);
        ui::error(owner, QStringLiteral("Błąd druku"), QStringLiteral("Nie wydrukowano zestawienia: ") + CTeksty::sOpisBledu(e));
    }
}

} // namespace zestawienia
