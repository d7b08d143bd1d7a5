/*
 * Builds a tabular report over its own query and keeps the column sums while the pages are laid
 * out. Columns, fields and sums are added first, vPrzygotujDane() then opens the query and counts
 * the records, and takeReport() hands the finished report over. During the layout the band
 * handlers skip all-zero rows, add up the printed ones and fill the footer with the amount carried
 * over, the page sum and the total. The query and the sums stay in this object, so it must live as
 * long as the report is being laid out.
 */
#include "tfrmwydrukbaza.h"

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <report/report.h>
#include <sys/formats.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QWidget>

namespace {

// Height of one footer row of sums; the three rows start at 2, 13 and 24.
constexpr int kWysokoscSumy = 11;

// A missing data set, an unknown field and a NULL all give the default Decimal, the value the sums
// are reset to, so callers need no checks of their own.
sys::Decimal wartoscPola(fb::DataSet *ds, const QString &pole)
{
    if (!ds)
        return {};
    fb::Field *f = ds->findField(pole);
    if (!f || f->isNull())
        return {};
    return f->asDecimal();
}

} // namespace

TfrmWydrukBaza::TfrmWydrukBaza(QWidget *owner, bool bPoziomo) : QObject(owner)
{
    if (owner)
        sKlasaWlasciciela = QString::fromLatin1(owner->metaObject()->className());
    queRep = new fb::Query(this);
    queRep->setObjectName(QStringLiteral("queRep"));

    m_rep = new report::Report;
    m_rep->setObjectName(QStringLiteral("rep"));
    m_rep->orientation = bPoziomo ? QPageLayout::Landscape : QPageLayout::Portrait;
    m_rep->marginLeftMm = m_rep->marginTopMm = m_rep->marginRightMm = m_rep->marginBottomMm = 10;
    m_rep->pageFrame = true;
    m_rep->firstPageHeader = true;
    m_rep->lastPageFooter = true;
    m_rep->printIfEmpty = true;
    m_rep->font = report::printFont(8);

    bndHeader = m_rep->addBand(report::BandType::PageHeader, 40);
    bndHeader->setObjectName(QStringLiteral("bndHeader"));
    qrStrona = bndHeader->add<report::SysData>(report::SysData::Kind::PageNumber);
    qrStrona->setObjectName(QStringLiteral("qrStrona"));
    qrStrona->font = report::printFont(report::pointsToPixels(7));
    qrStrona->prefix = QStringLiteral("Strona ");
    qrStrona->autoSize = false;
    qrStrona->alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Ends 20 short of the band's right edge: in a band 700 wide the label runs from 600 to 680.
    qrStrona->setGeometry(bndHeader->width() - 80 - 20, 4, 80, 12);

    bndTitle = m_rep->addBand(report::BandType::Title, 4);
    bndTitle->setObjectName(QStringLiteral("bndTitle"));

    bndColumn = m_rep->addBand(report::BandType::ColumnHeader, 18);
    bndColumn->setObjectName(QStringLiteral("bndColumn"));
    bndColumn->color = report::fromBgr(14606046);
    bndColumn->frameBottom = true;
    // This handler and those below capture this object, which is why it must not be destroyed
    // before the report's last run.
    bndColumn->beforePrint = [this](report::Band &b, bool &p) { bndColumnBeforePrint(b, p); };

    bndData = m_rep->addBand(report::BandType::Detail, 13);
    bndData->setObjectName(QStringLiteral("bndData"));
    bndData->frameBottom = true;
    bndData->beforePrint = [this](report::Band &b, bool &p) { bndDataBeforePrint(b, p); };
    bndData->afterPrint = [this](report::Band &b, bool p) { bndDataAfterPrint(b, p); };

    bndFoot = m_rep->addBand(report::BandType::PageFooter, 4);
    bndFoot->setObjectName(QStringLiteral("bndFoot"));
    bndFoot->beforePrint = [this](report::Band &b, bool &p) { bndFootBeforePrint(b, p); };
    bndFoot->afterPrint = [this](report::Band &b, bool p) { bndFootAfterPrint(b, p); };

    bndFootChild = m_rep->addBand(report::BandType::Child, 16);
    bndFootChild->setObjectName(QStringLiteral("bndFootChild"));
    // Hung under the page footer; bndFootChildBeforePrint() decides on which page it appears.
    bndFoot->child = bndFootChild;
    bndFootChild->beforePrint = [this](report::Band &b, bool &p) { bndFootChildBeforePrint(b, p); };
    lblKoniec = bndFootChild->add<report::Label>(QStringLiteral("KONIEC WYDRUKU"));
    lblKoniec->setObjectName(QStringLiteral("lblKoniec"));
    lblKoniec->font = report::printFont(report::pointsToPixels(8), true);
    lblKoniec->autoSize = false;
    lblKoniec->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    lblKoniec->setGeometry(0, 2, bndFootChild->width(), 12);
}

TfrmWydrukBaza::~TfrmWydrukBaza()
{
    // After takeReport() the pointer is null and the delete does nothing; otherwise the report
    // still belongs here.
    delete m_rep.data();
}

// Ownership passes to the caller. Call it after vPrzygotujDane(), which writes to the report
// through the pointer cleared here.
report::Report *TfrmWydrukBaza::takeReport()
{
    report::Report *r = m_rep.data();
    m_rep.clear();
    return r;
}

QString TfrmWydrukBaza::sTakNie(const QVariant &wartosc)
{
    // Only exactly 1 counts as yes; 0, 2 and an empty value all give "NIE".
    return wartosc.toInt() == 1 ? QStringLiteral("TAK") : QStringLiteral("NIE");
}

// Replaces the kept parameters with the lines before the PARAMS_END marker: "a", "PARAMS_END", "b"
// leaves just "a". Null leaves the list empty.
void TfrmWydrukBaza::vPodstawParametry(QStringList *params)
{
    sParametry.clear();
    if (!params)
        return;
    for (const QString &l : *params) {
        if (l == QLatin1String("PARAMS_END"))
            break;
        sParametry << l;
    }
}

void TfrmWydrukBaza::vPrzygotujDane(fb::DataSet *callerDataSet, const QString &sSql)
{
    try {
        // The caller's data set serves only as a pattern for the database and transaction; its own
        // SQL and position are not touched.
        auto *wzor = qobject_cast<fb::Query *>(callerDataSet);
        if (dmMain && wzor)
            sesjaMain()->vPrzydzielDane(queRep, wzor->database(), wzor->transaction(), false);
        if (dmMain) {
            sesjaMain()->vPodstawMaskaDouble(queRep, QString());
            sesjaMain()->vPodstawMaskaTime(queRep);
        }
        queRep->setSql(sSql);
        queRep->open();
        if (dmMain) {
            // Fields exist once the query is open: the masks are set again on them.
            sesjaMain()->vPodstawMaskaDouble(queRep, QString());
            sesjaMain()->vPodstawMaskaTime(queRep);
        }
        m_rep->dataSet = queRep;
    } catch (const std::exception &e) {
        // A failure is reported here and does not reach the caller. With no data set on the
        // report, the count below comes out as 0.
        m_rep->dataSet = nullptr;
        ui::MessageBox::show(nullptr, QStringLiteral("Błąd"), ui::failureText(e), ui::MessageBox::Icon::Error);
    }
    vPoliczRekordy();
}

void TfrmWydrukBaza::vPoliczRekordy()
{
    iIloscRekordow = 0;
    if (fb::DataSet *ds = m_rep ? m_rep->dataSet : nullptr) {
        // The report is detached while the cursor runs to the last record and back, and gets its
        // data set again even when that fails, with the count then 0.
        m_rep->dataSet = nullptr;
        try {
            ds->last();
            iIloscRekordow = ds->recordCount();
            ds->first();
        } catch (const std::exception &) {
            iIloscRekordow = 0;
        }
        m_rep->dataSet = ds;
    }
    vZerujSumy();
    bKoniec = false;
}

void TfrmWydrukBaza::vZerujSumy()
{
    for (Suma &s : m_sumy)
        s.dStrona = s.dRazem = sys::Decimal();
}

report::Label *TfrmWydrukBaza::kolumna(const QString &sNapis, qreal left, qreal width, Qt::Alignment align)
{
    auto *l = bndColumn->add<report::Label>(sNapis);
    l->font = report::printFont(9);
    l->autoSize = false;
    l->alignment = align | Qt::AlignVCenter;
    // The height follows the band as it is now, 18 - 4 = 14, so a different band height has to be
    // set before columns are added. The same holds for pole().
    l->setGeometry(left, 2, width, bndColumn->height - 4);
    return l;
}

report::DBText *TfrmWydrukBaza::pole(const QString &sPole, qreal left, qreal width, const QString &sMaska,
                                 Qt::Alignment align)
{
    auto *p = bndData->add<report::DBText>(queRep, sPole);
    // The field name becomes part of the object name: KWOTA gives "qrKWOTA".
    p->setObjectName(QStringLiteral("qr") + sPole);
    p->font = report::printFont(8);
    p->mask = sMaska;
    p->autoSize = false;
    p->alignment = align | Qt::AlignVCenter;
    p->setGeometry(left, 1, width, bndData->height - 2);
    return p;
}

report::DBText *TfrmWydrukBaza::poleTakNie(const QString &sPole, qreal left, qreal width)
{
    report::DBText *p = pole(sPole, left, width, {}, Qt::AlignHCenter);
    p->onPrint = [](report::DBText &t, QString &tekst) {
        fb::Field *f = t.field();
        // A missing or NULL field is passed on as an empty value and so prints "NIE".
        tekst = sTakNie(f && !f->isNull() ? f->value() : QVariant());
    };
    return p;
}

void TfrmWydrukBaza::vDodajSume(const QString &sPole, qreal left, qreal width, const QString &sMaska)
{
    const bool pierwsza = m_sumy.empty();
    // The first sum raises the footer from 4 to 3 * 11 + 4 = 37; further sums share the same three
    // rows, and a footer already higher keeps its height.
    bndFoot->height = std::max<qreal>(bndFoot->height, 3 * kWysokoscSumy + 4);
    auto etykieta = [&](qreal l, qreal top, qreal w, const QString &tekst, Qt::Alignment a) {
        auto *e = bndFoot->add<report::Label>(tekst);
        e->font = report::printFont(8);
        e->autoSize = false;
        e->alignment = a | Qt::AlignVCenter;
        e->setGeometry(l, top, w, kWysokoscSumy);
        return e;
    };
    if (pierwsza) {
        // Captions to the left of the first summed column.
        const qreal w = 90;
        // A column at 200 puts the captions at 200 - 90 - 4 = 106; one at 50 would give -44, so
        // they start at 0. They are made once, so the leftmost summed column should be added
        // first.
        const qreal l = std::max<qreal>(0, left - w - 4);
        etykieta(l, 2, w, QStringLiteral("Z przeniesienia"), Qt::AlignRight)->setObjectName(QStringLiteral("lblPrzeniesienie"));
        etykieta(l, 2 + kWysokoscSumy, w, QStringLiteral("Suma strony "), Qt::AlignRight)->setObjectName(QStringLiteral("lblSumaStrony"));
        etykieta(l, 2 + 2 * kWysokoscSumy, w, QStringLiteral("Razem"), Qt::AlignRight)->setObjectName(QStringLiteral("lblRazem"));
    }
    Suma s;
    s.pole = sPole;
    s.maska = sMaska;
    s.przeniesienie = etykieta(left, 2, width, QStringLiteral("0,00"), Qt::AlignRight);
    s.strona = etykieta(left, 2 + kWysokoscSumy, width, QStringLiteral("0,00"), Qt::AlignRight);
    s.razem = etykieta(left, 2 + 2 * kWysokoscSumy, width, QStringLiteral("0,00"), Qt::AlignRight);
    s.przeniesienie->setObjectName(QStringLiteral("lblPrzeniesienie_") + sPole);
    s.strona->setObjectName(QStringLiteral("lblStrona_") + sPole);
    s.razem->setObjectName(QStringLiteral("lblRazem_") + sPole);
    m_sumy.push_back(s);
}

void TfrmWydrukBaza::bndDataBeforePrint(report::Band &band, bool &print)
{
    // Handlers reach the report through the band: the preview holds it by then.
    fb::DataSet *ds = band.report()->dataSet;
    if (m_zerowe.isEmpty() || !ds)
        return;
    // One non-zero field is enough to print the row: 0 and NULL suppress it, 0 and 5 do not.
    for (const QString &p : m_zerowe)
        if (!wartoscPola(ds, p).isZero())
            return;
    print = false;
}

void TfrmWydrukBaza::bndDataAfterPrint(report::Band &band, bool printed)
{
    // A row that was not printed must not enter the sums, or they would disagree with the page.
    if (!printed)
        return;
    for (Suma &s : m_sumy) {
        const sys::Decimal d = wartoscPola(band.report()->dataSet, s.pole);
        s.dStrona += d;
        s.dRazem += d;
    }
}

void TfrmWydrukBaza::bndColumnBeforePrint(report::Band &band, bool &)
{
    // Every run (the preview, then each print) starts from zero.
    if (band.report()->pageNumber() == 1) {
        // Were this left set from the previous run, bndFootBeforePrint() would return early and
        // show that run's last sums on every page.
        bKoniec = false;
        vZerujSumy();
    }
}

void TfrmWydrukBaza::bndFootBeforePrint(report::Band &, bool &)
{
    // By then bndFootAfterPrint() has zeroed the sums, so a further footer would replace the final
    // captions with zeros.
    if (bKoniec)
        return;
    for (Suma &s : m_sumy) {
        // The total already includes this page, so the difference is what earlier pages brought.
        // With 100 on page one and 30 on page two, the second footer shows 100, 30 and 130, and
        // the first shows 0, 100 and 100.
        s.przeniesienie->caption = sys::formatNumber(s.maska, s.dRazem - s.dStrona);
        s.strona->caption = sys::formatNumber(s.maska, s.dStrona);
        s.razem->caption = sys::formatNumber(s.maska, s.dRazem);
    }
}

void TfrmWydrukBaza::bndFootAfterPrint(report::Band &band, bool)
{
    // Only the page sum starts again; the total goes on, which is what makes the next page's
    // carried-over amount right.
    for (Suma &s : m_sumy)
        s.dStrona = sys::Decimal();
    if (band.report()->dataFinished()) {
        bKoniec = true;
        for (Suma &s : m_sumy)
            s.dRazem = sys::Decimal();
    }
}

void TfrmWydrukBaza::bndFootChildBeforePrint(report::Band &band, bool &print)
{
    // The closing line appears only once the data has run out, so earlier pages go without it.
    print = band.report()->dataFinished();
}
