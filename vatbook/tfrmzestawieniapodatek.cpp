/*
 * Collects a from/to range of periods and a choice between output and input VAT, then turns them
 * into a printed statement. The combo box handlers keep iOd and iDo equal to the periods shown, so
 * printing doesn't have to look the rows up again. The print action creates the figures from those
 * values, reads them from the main database inside the preview's callback and hands them to
 * raport. The layout is driven by callbacks that share one row index: the data callback advances
 * it, and the cells and the band read the row it points to.
 */
#include "tfrmzestawieniapodatek.h"
#include "oknozestawienia.h"
#include "podatekvat.h"

#include "corelib/session/sesja.h"
#include "corelib/printing/wydrukraportu.h"

#include <ui/dialogparts.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <report/report.h>
#include <sys/formats.h>
#include <ui/messagebox.h>

#include <QColor>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

TfrmZestawieniaPodatek *frmZestawieniaPodatek = nullptr;

TfrmZestawieniaPodatek::TfrmZestawieniaPodatek(QWidget *owner, int iTryb)
    : TfrmOknoZestawienia(QStringLiteral("TfrmZestawieniaPodatek"), owner, iTryb)
{
    setCaption(QStringLiteral("Zestawienia-Podatek"));
    setMinimumSize(420, 250);
    auto *uklad = new QVBoxLayout(this);
    auto *pola = new QFormLayout;
    cmbOd = ui::named(new QComboBox(this), QStringLiteral("cmbOd"));
    cmbDo = ui::named(new QComboBox(this), QStringLiteral("cmbDo"));
    cmbOd->setMaxVisibleItems(12);
    cmbDo->setMaxVisibleItems(12);
    pola->addRow(QStringLiteral("Od:"), cmbOd);
    pola->addRow(QStringLiteral("Do:"), cmbDo);
    uklad->addLayout(pola);
    auto *g = new QGroupBox(QStringLiteral("Wybierz :"), this);
    auto *gl = new QVBoxLayout(g);
    rbNalezny = ui::named(new QRadioButton(QStringLiteral("   VAT  Należny    ( S )"), g), QStringLiteral("rbNalezny"));
    rbNaliczony = ui::named(new QRadioButton(QStringLiteral("   VAT  Naliczony ( Z )"), g), QStringLiteral("rbNaliczony"));
    rbNalezny->setChecked(true);
    gl->addWidget(rbNalezny);
    gl->addWidget(rbNaliczony);
    uklad->addWidget(g);
    auto *przyciski = new QHBoxLayout;
    btnDrukuj = ui::named(new QPushButton(QStringLiteral("&Drukuj"), this), QStringLiteral("btnDrukuj"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("&Anuluj"), this), QStringLiteral("btnAnuluj"));
    // The pictures stand beside the captions, which keep their access keys.
    ui::setListIcons(dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr, {{btnDrukuj, 11}, {btnAnuluj, 0}});
    przyciski->addStretch();
    przyciski->addWidget(btnDrukuj);
    przyciski->addWidget(btnAnuluj);
    uklad->addStretch();
    uklad->addLayout(przyciski);

    // Without the session module there is no current period, and 0 goes to the loader instead.
    const int iOkres = dmMain ? sesjaMain()->PobierzOkresJV() : 0;
    bWczytajOkresy(this, m_okresy, {cmbOd, cmbDo}, iOkres);
    // Maps a combo box row to its period through m_okresy, so the vector must keep the order of
    // both lists. Row -1, as when a list is empty, gives 0.
    auto okres = [this](int i) { return i >= 0 && i < int(m_okresy.size()) ? m_okresy[i] : 0; };
    // The handlers are connected only below, so the rows selected while the lists were loaded have
    // to be read here once.
    iOd = okres(cmbOd->currentIndex());
    iDo = okres(cmbDo->currentIndex());
    connect(cmbOd, &QComboBox::currentIndexChanged, this, [this, okres](int i) { iOd = okres(i); });
    connect(cmbDo, &QComboBox::currentIndexChanged, this, [this, okres](int i) { iDo = okres(i); });
    connect(btnDrukuj, &QPushButton::clicked, this, &TfrmZestawieniaPodatek::vDrukuj);
    connect(btnAnuluj, &QPushButton::clicked, this, &QWidget::close);
}

TfrmZestawieniaPodatek::~TfrmZestawieniaPodatek()
{
    // Another window may have taken over the global pointer; only the window it points to clears
    // it.
    if (frmZestawieniaPodatek == this)
        frmZestawieniaPodatek = nullptr;
}

// Returns a new report that the caller must own; vDrukuj puts it in a unique_ptr. The period texts
// come from the combo boxes, not from the figures, so both must describe the same choice.
report::Report *TfrmZestawieniaPodatek::raport(const CPodatekVat &d) const
{
    auto *r = wydrukzestawien::nowyRaport(d.bNalezny ? QStringLiteral("Podatek należny") : QStringLiteral("Podatek naliczony"));
    const qreal szer = r->printableWidth();
    using wydrukzestawien::napis;
    const QString okres = wydrukzestawien::sZaOkres(cmbOd->currentText(), cmbDo->currentText());
    auto *naglowek = r->addBand(report::BandType::PageHeader, 100);
    napis(naglowek, 0, 0, okres, 12, true)->setObjectName(QStringLiteral("_sysOkres"));
    napis(naglowek, szer - 150, 0, QStringLiteral("( R4 )"), 12, true);
    auto *strona = naglowek->add<report::SysData>(report::SysData::Kind::PageNumber);
    strona->prefix = QStringLiteral("Strona: ");
    strona->font = report::printFont(10);
    strona->left = szer - 80;
    // The amount columns are set from the right edge, 100 apart, and the caption column takes what
    // is left. With a printable width of 700 they start at 300, 400, 500 and 600.
    const qreal xk[4] = {szer - 400, szer - 300, szer - 200, szer - 100};
    auto *kolumny = r->addBand(report::BandType::ColumnHeader, 34);
    kolumny->frameTop = kolumny->frameBottom = kolumny->frameLeft = kolumny->frameRight = true;
    const QString gora[4] = {QStringLiteral("Brutto"), QStringLiteral("Netto"), QStringLiteral("VAT"), QStringLiteral("Podatek")};
    for (int i = 0; i < 4; ++i)
        napis(kolumny, xk[i] + 4, 2, gora[i], 10, true);
    napis(kolumny, xk[3] + 4, 17, d.bNalezny ? QStringLiteral("należny") : QStringLiteral("naliczony"), 10, true);

    // The callbacks run after this method has returned, so they share ownership of a copy of the
    // lines and of the row index.
    auto linie = std::make_shared<std::vector<CPodatekVat::Linia>>(d.linie);
    auto biezacy = std::make_shared<int>(-1);
    auto *start = r->addBand(report::BandType::Title, 1);
    // Puts the index before the first row, so that a repeated layout does not start at the end of
    // the lines.
    start->beforePrint = [biezacy](report::Band &, bool &) { *biezacy = -1; };
    // Advances first and then tests: three lines give rows 0, 1 and 2, and index 3 ends the data.
    // The cast keeps the comparison signed.
    r->onNeedData = [linie, biezacy](report::Report &) { return ++*biezacy < int(linie->size()); };
    auto *detal = r->addBand(report::BandType::Detail, 18);
    const bool bNalezny = d.bNalezny;
    // Cell 0 is the caption, cell 1 the rate, and cells 2 to 5 are the amounts under xk[0] to
    // xk[3].
    for (int i = 0; i < 6; ++i) {
        auto *l = detal->add<report::Label>();
        l->top = 1;
        l->height = 15;
        l->autoSize = false;
        if (i == 0) {
            l->left = 0;
            // The caption ends 4 units before the rate cell. With xk[0] at 300 it is 200 wide for
            // output VAT and the rate starts at 204; for input VAT these are 210 and 214.
            l->width = xk[0] - (bNalezny ? 100 : 90);
        } else if (i == 1) {
            l->left = xk[0] - (bNalezny ? 96 : 86);
            l->width = 90;
        } else {
            l->left = xk[i - 2];
            l->width = 96;
            l->alignment = Qt::AlignRight;
        }
        // Relies on the data callback having moved the index to a valid row; at() throws for -1 or
        // an index past the end.
        l->onPrint = [linie, biezacy, i, bNalezny](report::Label &lab, QString &t) {
            const CPodatekVat::Linia &w = linie->at(std::size_t(*biezacy));
            lab.font = report::printFont(9, w.gruby);
            // An empty row blanks its cells but is still printed, which leaves a gap between
            // blocks of lines.
            if (w.pusty) {
                t.clear();
                return;
            }
            const sys::Decimal *k[4] = {&w.brutto, &w.netto, &w.vat, &w.podatek};
            if (i == 0)
                t = w.etykieta;
            else if (i == 1)
                t = w.stawka.isEmpty() ? QString() : (bNalezny ? QStringLiteral("Stawka : ") + w.stawka : w.stawka);
            else
                t = sys::formatNumber(QStringLiteral("### ### ##0.00"), k[i - 2]->rescaled(2));
        };
    }
    // The same band serves each row, so colour and top frame are set both ways; otherwise a grey
    // or framed row would mark the ones after it.
    detal->beforePrint = [linie, biezacy](report::Band &b, bool &) {
        const CPodatekVat::Linia &w = linie->at(std::size_t(*biezacy));
        b.color = w.szary ? QColor(222, 222, 222) : Qt::white;
        b.frameTop = w.gruby;
    };
    wydrukzestawien::vPieczatkaIStopka(r, 100);
    return r;
}

void TfrmZestawieniaPodatek::vDrukuj()
{
    if (!dmMain)
        return;
    // The report points into the figures: they live until the preview closes.
    CPodatekVat dane(rbNalezny->isChecked(), iOd, iDo);
    // The callback captures the local figures by reference, so it must not be kept beyond this
    // call. Reading comes before raport, which copies the lines as they are at that moment.
    wydrukraportu::vPodglad(
        this,
        [&] {
            dane.vWczytaj(sesjaMain()->dbGlowna);
            return std::unique_ptr<report::Report>(raport(dane));
        },
        QStringLiteral("zestawienia podatku"));
}
