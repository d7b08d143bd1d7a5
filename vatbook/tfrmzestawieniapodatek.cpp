#include "tfrmzestawieniapodatek.h"
#include "podatekvat.h"

#include "corelib/cdane.h"
#include "corelib/printing/cpieczatka.h"
#include "corelib/printing/tfrmpreview.h"

#include <fb/sql.h>
#include <fb/transaction.h>
#include <report/report.h>
#include <sys/formats.h>
#include <ui/messagebox.h>

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

TfrmZestawieniaPodatek *frmZestawieniaPodatek = nullptr;

TfrmZestawieniaPodatek::TfrmZestawieniaPodatek(QWidget *owner, int iTryb)
    : ui::MdiChild(QStringLiteral("TfrmZestawieniaPodatek"), nullptr)
{
    if (iTryb == 1)
        m_wlasciciel = owner;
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
    przyciski->addStretch();
    przyciski->addWidget(btnDrukuj);
    przyciski->addWidget(btnAnuluj);
    uklad->addStretch();
    uklad->addLayout(przyciski);

    const int iOkres = dmMain ? dmMain->PobierzOkresJV() : 0;
    try {
        fb::Transaction tr(dmMain->dbGlowna);
        auto q = fb::executeQuery(dmMain->dbGlowna, &tr, QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID > 0 ORDER BY ID"));
        for (; !q->eof(); q->next()) {
            m_okresy.push_back(q->field(0).asInteger());
            cmbOd->addItem(q->field(1).asString());
            cmbDo->addItem(q->field(1).asString());
            if (m_okresy.back() == iOkres) {
                cmbOd->setCurrentIndex(cmbOd->count() - 1);
                cmbDo->setCurrentIndex(cmbDo->count() - 1);
            }
        }
        q->close();
        tr.commit();
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e));
    }
    auto okres = [this](int i) { return i >= 0 && i < int(m_okresy.size()) ? m_okresy[i] : 0; };
    iOd = okres(cmbOd->currentIndex());
    iDo = okres(cmbDo->currentIndex());
    connect(cmbOd, &QComboBox::currentIndexChanged, this, [this, okres](int i) { iOd = okres(i); });
    connect(cmbDo, &QComboBox::currentIndexChanged, this, [this, okres](int i) { iDo = okres(i); });
    connect(btnDrukuj, &QPushButton::clicked, this, &TfrmZestawieniaPodatek::vDrukuj);
    connect(btnAnuluj, &QPushButton::clicked, this, &QWidget::close);
}

TfrmZestawieniaPodatek::~TfrmZestawieniaPodatek()
{
    if (frmZestawieniaPodatek == this)
        frmZestawieniaPodatek = nullptr;
}

report::Report *TfrmZestawieniaPodatek::raport(const CPodatekVat &d) const
{
    auto *r = new report::Report;
    r->title = d.bNalezny ? QStringLiteral("Podatek należny") : QStringLiteral("Podatek naliczony");
    r->marginLeftMm = r->marginTopMm = r->marginRightMm = r->marginBottomMm = 10;
    const qreal szer = r->printableWidth();
    auto napis = [](report::Band *b, qreal x, qreal y, const QString &t, int px = 10, bool gruby = false) {
        auto *l = b->add<report::Label>(t);
        l->font = report::printFont(px, gruby);
        l->left = x;
        l->top = y;
        l->height = px + 5;
        return l;
    };
    const QString okres = cmbOd->currentText() == cmbDo->currentText()
                              ? QStringLiteral("za okres: ") + cmbOd->currentText()
                              : QStringLiteral("za okres: ") + cmbOd->currentText() + QStringLiteral("  -  ") + cmbDo->currentText();
    auto *naglowek = r->addBand(report::BandType::PageHeader, 100);
    napis(naglowek, 0, 0, okres, 12, true)->setObjectName(QStringLiteral("_sysOkres"));
    napis(naglowek, szer - 150, 0, QStringLiteral("( R4 )"), 12, true);
    auto *strona = naglowek->add<report::SysData>(report::SysData::Kind::PageNumber);
    strona->prefix = QStringLiteral("Strona: ");
    strona->font = report::printFont(10);
    strona->left = szer - 80;
    const qreal xk[4] = {szer - 400, szer - 300, szer - 200, szer - 100};
    auto *kolumny = r->addBand(report::BandType::ColumnHeader, 34);
    kolumny->frameTop = kolumny->frameBottom = kolumny->frameLeft = kolumny->frameRight = true;
    const QString gora[4] = {QStringLiteral("Brutto"), QStringLiteral("Netto"), QStringLiteral("VAT"), QStringLiteral("Podatek")};
    for (int i = 0; i < 4; ++i)
        napis(kolumny, xk[i] + 4, 2, gora[i], 10, true);
    napis(kolumny, xk[3] + 4, 17, d.bNalezny ? QStringLiteral("należny") : QStringLiteral("naliczony"), 10, true);

    auto linie = std::make_shared<std::vector<CPodatekVat::Linia>>(d.linie);
    auto biezacy = std::make_shared<int>(-1);
    auto *start = r->addBand(report::BandType::Title, 1);
    start->beforePrint = [biezacy](report::Band &, bool &) { *biezacy = -1; };
    r->onNeedData = [linie, biezacy](report::Report &) { return ++*biezacy < int(linie->size()); };
    auto *detal = r->addBand(report::BandType::Detail, 18);
    const bool bNalezny = d.bNalezny;
    for (int i = 0; i < 6; ++i) {
        auto *l = detal->add<report::Label>();
        l->top = 1;
        l->height = 15;
        l->autoSize = false;
        if (i == 0) {
            l->left = 0;
            l->width = xk[0] - (bNalezny ? 100 : 90);
        } else if (i == 1) {
            l->left = xk[0] - (bNalezny ? 96 : 86);
            l->width = 90;
        } else {
            l->left = xk[i - 2];
            l->width = 96;
            l->alignment = Qt::AlignRight;
        }
        l->onPrint = [linie, biezacy, i, bNalezny](report::Label &lab, QString &t) {
            const CPodatekVat::Linia &w = linie->at(std::size_t(*biezacy));
            lab.font = report::printFont(9, w.gruby);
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
    detal->beforePrint = [linie, biezacy](report::Band &b, bool &) {
        const CPodatekVat::Linia &w = linie->at(std::size_t(*biezacy));
        b.color = w.szary ? QColor(222, 222, 222) : Qt::white;
        b.frameTop = w.gruby;
    };
    if (dmMain) {
        CPieczatka pieczatka(dmMain->dbRodzic, dmMain->tsnRodzic, TdmMain::ProgramVersionInfo(), dmMain->PobierzFormatDaty());
        pieczatka.vWstawPieczatke(r, 5, 100, 0);
        pieczatka.vWstawStopke(r, 1, QDateTime());
    }
    return r;
}

void TfrmZestawieniaPodatek::vDrukuj()
{
    if (!dmMain)
        return;
    try {
        CPodatekVat dane(rbNalezny->isChecked(), iOd, iDo);
        dane.vWczytaj(dmMain->dbGlowna);
        report::Report *r = raport(dane);
        auto *podglad = new TfrmPreview(this);
        frmPreview = podglad;
        setEnabled(false);
        podglad->vUstawRaport(r);
        podglad->showMaximized();
        podglad->vPokazRaport();
        delete podglad;
        setEnabled(true);
    } catch (const std::exception &e) {
        setEnabled(true);
        ui::error(this, QStringLiteral("Błąd druku"), QStringLiteral("Nie wydrukowano zestawienia podatku: ") + TdmMain::sOpisBledu(e));
    }
}

void TfrmZestawieniaPodatek::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    ui::MdiChild::keyPressEvent(e);
}

void TfrmZestawieniaPodatek::closing()
{
    if (m_wlasciciel)
        m_wlasciciel->setEnabled(true);
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
}
