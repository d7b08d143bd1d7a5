#include "tfrmdynamic.h"

#include "tfrmdynamicpole.h"

#include "corelib/cdane.h"

#include <fb/query.h>
#include <report/report.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QWidget>
#include <vector>

namespace {

// Rows of columns that do not fit in one line follow each other this far apart, and the column
// and data bands grow by the same step, so no text reaches into the next band.
constexpr int kKrokWiersza = 13;
// What the grid leaves between a cell's text and the cell's edges.
constexpr int kMargines = 3;

ui::DBGrid *pierwszaSiatka(QWidget *owner)
{
    if (!owner)
        return nullptr;
    // Only a grid of the plain class counts, as the layouts were drawn for it.
    for (ui::DBGrid *g : owner->findChildren<ui::DBGrid *>())
        if (g->metaObject() == &ui::DBGrid::staticMetaObject)
            return g;
    return nullptr;
}

} // namespace

TfrmDynamic::TfrmDynamic(QWidget *owner, const QString &sFormatDaty, int iNumer, fb::Query *dane)
    : QObject(owner), m_formatDaty(sFormatDaty), m_numer(iNumer)
{
    vUtworzRaport();
    m_rep->title = owner ? owner->windowTitle() : QString();

    // A copy of the caller's query with the caller's parameter values, so it gives the rows
    // the window shows, and with the caller's field presentation, so it prints them as shown.
    m_queRep = std::make_unique<fb::Query>(dane->database(), dane->transaction());
    m_queRep->setReadTransaction(dane->readTransaction());
    m_queRep->setParamCheck(dane->paramCheck());
    m_queRep->setSql(dane->sql());
    if (dane->paramCheck()) {
        fb::Params &zrodlo = dane->params();
        fb::Params &cel = m_queRep->params();
        for (int i = 0; i < zrodlo.count(); ++i)
            if (fb::Param *p = cel.find(zrodlo[i].name()))
                p->setValue(zrodlo[i].value());
    }
    if (!m_queRep->active())
        m_queRep->open();
    for (int i = 0; i < m_queRep->fieldCount(); ++i) {
        fb::Field *kopia = m_queRep->field(i);
        if (const fb::Field *pole = dane->findField(kopia->fieldName())) {
            kopia->displayLabel = pole->displayLabel;
            kopia->alignment = pole->alignment;
            kopia->displayFormat = pole->displayFormat;
            kopia->editFormat = pole->editFormat;
            kopia->editMask = pole->editMask;
            kopia->onGetText = pole->onGetText;
        }
    }
    m_queRep->last();
    m_iloscRekordow = m_queRep->recordCount();
    m_queRep->first();
    m_rep->dataSet = m_queRep.get();

    qrStrona->left = bndHeader->width() - qrStrona->width - 10;
    vKolumny(owner);
}

TfrmDynamic::~TfrmDynamic() = default;

void TfrmDynamic::vUtworzRaport()
{
    m_rep = std::make_unique<report::Report>();
    m_rep->font = report::printFont(9);
    m_rep->pageFrame = true;
    m_rep->firstPageHeader = true;
    m_rep->lastPageFooter = true;
    m_rep->printIfEmpty = true;

    auto pasmo = [this](report::BandType t, qreal h, QColor kolor) {
        report::Band *b = m_rep->addBand(t, h);
        b->color = kolor;
        b->frameBottom = true;
        return b;
    };
    const QColor szary = report::fromBgr(14606046);
    bndHeader = pasmo(report::BandType::PageHeader, 40, Qt::white);
    bndTitle = pasmo(report::BandType::Title, 40, Qt::white);
    bndColumn = pasmo(report::BandType::ColumnHeader, 20, szary);
    bndData = pasmo(report::BandType::Detail, 20, Qt::white);
    bndSum = pasmo(report::BandType::Summary, 20, szary);
    bndFoot = pasmo(report::BandType::PageFooter, 16, Qt::white);

    qrStrona = bndHeader->add<report::SysData>(report::SysData::Kind::PageNumber);
    qrStrona->setObjectName(QStringLiteral("qrStrona"));
    qrStrona->font = report::printFont(report::pointsToPixels(7));
    qrStrona->autoSize = false;
    qrStrona->width = 40;
    qrStrona->alignment = Qt::AlignRight;
    qrStrona->top = 2;

    qrlKoniec = bndFoot->add<report::Label>(QStringLiteral("KONIEC WYDRUKU"));
    qrlKoniec->setObjectName(QStringLiteral("qrlKoniec"));
    qrlKoniec->font = report::printFont(report::pointsToPixels(6));
    qrlKoniec->left = 10;
    qrlKoniec->top = 2;
    // The end marker prints once: in the footer of the page that holds the last row.
    // The handlers hold the report and the flag themselves: the report outlives this form once
    // the preview has taken it.
    report::Report *rep = m_rep.get();
    auto wydrukowany = std::make_shared<bool>(false);
    qrlKoniec->onPrint = [rep, wydrukowany](report::Label &, QString &tekst) {
        if (!rep->dataFinished() || *wydrukowany)
            tekst.clear();
    };
    bndFoot->afterPrint = [rep, wydrukowany](report::Band &, bool) {
        if (rep->dataFinished())
            *wydrukowany = true;
    };
    // A new run (printing after the preview) starts with the marker still to print.
    bndTitle->beforePrint = [wydrukowany](report::Band &, bool &) { *wydrukowany = false; };
}

void TfrmDynamic::vKolumny(QWidget *owner)
{
    ui::DBGrid *siatka = pierwszaSiatka(owner);
    if (!siatka) {
        ui::MessageBox::show(owner, QStringLiteral("Komunikat"), QStringLiteral("Nie można załadować wydruku"),
                             ui::MessageBox::Icon::Warning);
        m_rep->tag = -1;
        return;
    }
    const QList<ui::GridColumn> kolumny = siatka->columns();
    const QString sCheckbox = TdmMain::sPolaCheckbox(siatka);
    std::vector<int> znaczniki(std::size_t(kolumny.size()), 0);
    int szerokosc = 1;
    m_widoczneKolumny = 0;
    for (int i = 0; i < kolumny.size(); ++i) {
        if (kolumny[i].visible) {
            znaczniki[std::size_t(i)] = 1;
            ++m_widoczneKolumny;
            szerokosc += kolumny[i].width;
        }
    }
    {
        TfrmDynamicPole pole(owner, &znaczniki, siatka);
        pole.exec();
    }
    // Landscape follows what the grid shows, whatever the user left out.
    if (bndData->width() < szerokosc)
        m_rep->orientation = QPageLayout::Landscape;

    qreal x = 2, y = 1;
    int r = 0, j = 0;
    for (int i = 0; i < kolumny.size(); ++i) {
        const ui::GridColumn &k = kolumny[i];
        if (znaczniki[std::size_t(i)] != 1 || !k.visible)
            continue;
        ++j;
        fb::Field *pole = m_queRep->findField(k.fieldName);
        auto *tytul = bndColumn->add<report::Label>(k.title.isEmpty() && pole ? pole->label() : k.title);
        tytul->color = bndColumn->color;
        tytul->setGeometry(x, y, k.width, 11);
        tytul->autoSize = false;
        tytul->font = report::printFont(8);
        auto *tekst = bndData->add<report::DBText>(m_queRep.get(), k.fieldName);
        tekst->setGeometry(x, y, k.width, 11);
        tekst->autoSize = false;
        tekst->font = report::printFont(8);
        // Cells print the texts the grid shows, under titles aligned by the field's type;
        // a check-box column is centred as the grid centres its box.
        const bool bCheckbox = TdmMain::bPoleCheckbox(sCheckbox, k.fieldName);
        Qt::Alignment wyrownanie = Qt::AlignLeft;
        if (bCheckbox) {
            wyrownanie = Qt::AlignHCenter;
        } else if (pole) {
            switch (pole->type()) {
            case fb::FieldType::Unknown: case fb::FieldType::String: wyrownanie = Qt::AlignLeft; break;
            case fb::FieldType::SmallInt: case fb::FieldType::Integer: case fb::FieldType::Decimal:
                wyrownanie = Qt::AlignRight; break;
            case fb::FieldType::Timestamp: case fb::FieldType::Date: wyrownanie = Qt::AlignHCenter; break;
            default: wyrownanie = pole->alignment & Qt::AlignHorizontal_Mask; break;
            }
        }
        tytul->alignment = wyrownanie | Qt::AlignVCenter;
        tekst->alignment = wyrownanie | Qt::AlignVCenter;
        tekst->onPrint = [bCheckbox](report::DBText &t, QString &s) {
            fb::Field *f = t.field();
            s = f && !t.dataSet->isEmpty() ? TdmMain::sTekstKomorki(*f, bCheckbox) : QString();
        };
        if (tekst->width > bndData->width())
            tekst->width = bndData->width() - 10;
        tytul->width = tekst->width;
        x += tekst->width;
        if (x > bndData->width() && j < m_widoczneKolumny) {
            ++r;
            x = r * 4 + 2;
            y = r * kKrokWiersza + 1;
            tytul->left = tekst->left = x;
            tytul->top = tekst->top = y;
            x += tekst->width + 5;
        }
        // Texts keep the grid's distance from their column's edges, so a right-aligned amount
        // never runs into the next column's text.
        for (report::Control *c : {static_cast<report::Control *>(tytul), static_cast<report::Control *>(tekst)}) {
            c->left += kMargines;
            c->width = std::max<qreal>(1, c->width - 2 * kMargines);
        }
    }
    bndColumn->height = bndData->height = (r + 1) * kKrokWiersza;
    qrStrona->left = bndData->width() / 2;
    m_rep->tag = 1;
}
