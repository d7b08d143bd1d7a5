/*
 * Shows the goods receipts that sit on no invoice and assigns the chosen one to the invoice the
 * window was opened for. The rows come from DM2->queXQ2: the constructor sets its condition and
 * order, opens it and looks for the invoice's number, and closing() closes it again. The button, a
 * double click and Enter end in bPrzypisz(), which remembers the assigned ID and closes the
 * window. closing() then hands that ID to the receipt list underneath, or 0 when nothing was
 * assigned. Sorting and the quick search share m_stan.
 */
#include "tfrmpz2.h"
#include "listyvat.h"
#include "przyjecia.h"
#include "tdm2.h"
#include "tfrmpz.h"
#include "wielkielitery.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPZ2 *frmPZ2 = nullptr;

TfrmPZ2::TfrmPZ2(TfrmPZ *lista, int iKod, int iFaktura)
    : ui::MdiChild(QStringLiteral("TfrmPZ2"), nullptr), m_lista(lista), m_iKod(iKod), m_iFaktura(iFaktura)
{
    frmPZ2 = this;
    m_stan.sSortuj = QStringLiteral("NR_FAKTURY");
    setCaption(QStringLiteral("PZ - tki nie przypisane do faktur "));
    resize(800, 420);
    auto *uklad = new QVBoxLayout(this);
    const bool bZXq = DM2->bUstawZrodlo();
    lblTytul = ui::named(new QLabel(bZXq ? QStringLiteral("PZ-tki   z XQ") : QString(), this), QStringLiteral("lblTytul"));
    uklad->addWidget(lblTytul);
    grdPZ = ui::named(new ui::DBGrid(this), QStringLiteral("grdPZ"));
    const struct {
        const char *pole, *tytul;
        int szerokosc;
    } kolumny[] = {{"NR_MAGAZYNU_look", "Mag.", 50}, {"DATA_DOKUMENTU", "Data PZ", 80}, {"NR_DOKUMENTU", "Nr  PZ", 70},
                   {"NR_FAKTURY", "Nr faktury", 110}, {"NUMER_DOK_look", "Dok.JV", 90}, {"WARTOSC", "Wartość", 100},
                   {"ID", "ID", 50},                  {"ID_FAKTURY", "Id faktury", 60}};
    for (const auto &k : kolumny)
        grdPZ->addColumn(QString::fromLatin1(k.pole), QString::fromUtf8(k.tytul), k.szerokosc);
    grdPZ->setDataSource(DM2->dscXQ2);
    grdPZ->onDrawColumnCell = [this](QPainter &p, const QRect &r, int iKolumna, ui::GridColumn *k, const ui::GridDrawState &stan) {
        if (dmMain)
            dmMain->vKolory(grdPZ, p, r, k, stan, iKolumna, m_stan.bRosnaco, m_stan.sSortuj, m_stan.sSortuj, QString());
    };
    uklad->addWidget(grdPZ, 1);
    auto *dol = new QHBoxLayout;
    dol->addWidget(new QLabel(QStringLiteral("Szukaj:"), this));
    edtSzukaj = ui::named(new QLineEdit(this), QStringLiteral("edtSzukaj"));
    vat::vWielkieLitery(edtSzukaj);
    dol->addWidget(edtSzukaj);
    dol->addStretch();
    btnPrzypisz = ui::named(new QPushButton(QStringLiteral("Przypisz do faktury"), this), QStringLiteral("btnPrzypisz"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    dol->addWidget(btnPrzypisz);
    dol->addWidget(btnAnuluj);
    uklad->addLayout(dol);

    connect(btnPrzypisz, &QPushButton::clicked, this, [this] { bPrzypisz(); });
    connect(grdPZ, &QAbstractItemView::doubleClicked, this, [this] { bPrzypisz(); });
    connect(btnAnuluj, &QPushButton::clicked, this, &QWidget::close);
    connect(grdPZ, &ui::DBGrid::titleClicked, this, [this](int iKolumna) { vKliknietoTytul(grdPZ->dataColumnAt(iKolumna).fieldName); });
    grdPZ->installEventFilter(this);
    edtSzukaj->installEventFilter(this);
    m_klawisze.vPodlacz(grdPZ, edtSzukaj, m_stan.sSortuj, m_stan.sTekst, m_stan.sUserTekst, m_stan.bRosnaco, m_iWyciszenie, KlawiszeSiatki::Odczyt::Scisle);
    // Enter assigns the receipt the cursor stands on, as a double click does.
    m_klawisze.enter = [this] { bPrzypisz(); };
    // Delete empties the search and reads the rows again on the same receipt.
    m_klawisze.czysc = [this] {
        m_stan.sUserTekst.clear();
        edtSzukaj->clear();
        // The ID is read before the query is closed, since the current row is gone afterwards.
        // With a closed query, no ID field or a null ID it is 0, and the reopened list is not
        // repositioned.
        const fb::Field *f = DM2->queXQ2->active() ? DM2->queXQ2->findField(QStringLiteral("ID")) : nullptr;
        const int iId = f && !f->isNull() ? f->asInteger() : 0;
        try {
            DM2->queXQ2->close();
            DM2->queXQ2->open();
            if (iId > 0)
                DM2->queXQ2->locate(QStringLiteral("ID"), iId);
        } catch (const std::exception &e) {
            ui::error(this, QStringLiteral("Błąd"), QStringLiteral("frmPZ2->actSQLExecute(...) \n\n") + TdmMain::sOpisBledu(e));
        }
    };

    // Receipts of no invoice: any ID_FAKTURY below 0, not only -1.
    TDM2::vUstawWarunek(DM2->queXQ2, m_iKod, QStringLiteral(" AND a.ID_FAKTURY<0"));
    // The order has to be in place before the open() below, so that the first read already comes
    // sorted.
    TDM2::bUstawPorzadek(DM2->queXQ2, m_stan.sSortuj, m_stan.bRosnaco);
    try {
        DM2->queXQ2->open();
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("frmPZ2->actSQLExecute(...) \n\n") + TdmMain::sOpisBledu(e));
    }
    // The invoice's own number as the receipts carry it: the list stands on the first one.
    QString sNumer;
    // The number only gives the list a starting point, so a failure to read it is passed over:
    // sNumer stays empty and no row is looked up.
    try {
        sNumer = listyvat::sNumerFaktury(m_iFaktura)
                     .trimmed()
                     .toUpper();
    } catch (const std::exception &) {
    }
    edtSzukaj->setText(sNumer);
    m_stan.sUserTekst = sNumer;
    if (!sNumer.isEmpty() && DM2->queXQ2->active())
        TdmMain::GridLocate(grdPZ, m_stan.sSortuj, sNumer, m_stan.bRosnaco);
}

TfrmPZ2::~TfrmPZ2()
{
    // The global is cleared only while it still points here, so destroying an older picker does
    // not lose a newer one that has taken its place.
    if (frmPZ2 == this)
        frmPZ2 = nullptr;
}

void TfrmPZ2::vKliknietoTytul(const QString &sPole)
{
    // Columns whose field ends in _look are refused as sort keys, and so is a click that gives no
    // field: NR_MAGAZYNU_look stops here, while DATA_DOKUMENTU goes on to the sort.
    if (sPole.isEmpty() || sPole.endsWith(QLatin1String("_look")))
        return;
    if (!bSortujListePZ(m_stan, this, DM2->queXQ2, sPole, QStringLiteral("frmPZ2->grdTitleClick() \n\n")))
        return;
    // The typed text was meant for the previous sort column, so it is dropped, but only once the
    // sort has succeeded; a failed sort returns above and keeps it.
    m_stan.sUserTekst.clear();
    edtSzukaj->clear();
    m_stan.iZaznaczKolumne(grdPZ, sPole);
}

bool TfrmPZ2::bPrzypisz()
{
    fb::Query *q = DM2->queXQ2;
    if (!q->active() || q->isEmpty() || !dmMain)
        return false;
    const int iId = q->fieldByName(QStringLiteral("ID")).asInteger();
    try {
        // A receipt another workstation assigned meanwhile is not taken from its invoice.
        if (!przyjecia::bPrzypisz(DM2->sTabela(), iId, m_iFaktura)) {
            ui::warning(this, QStringLiteral("Uwaga"), QStringLiteral("Ta PZ jest już przypisana do innej faktury."));
            // Empties the search and reads the rows again, then the window stays open so that
            // another receipt can be chosen.
            m_klawisze.czysc();
            return false;
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e));
        return false;
    }
    // Must be set before close(), because closing() passes it to the list. On the refused and
    // failed paths above it stays 0.
    m_iPrzypisany = iId;
    close();
    return true;
}

bool TfrmPZ2::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // A key the handler takes stops here. What it leaves, and whatever arrives while the window is
    // hidden, goes on to the base class.
    if ((obiekt == grdPZ || obiekt == edtSzukaj) && isVisible() && m_klawisze.bObsluz(zdarzenie))
        return true;
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

void TfrmPZ2::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    ui::MdiChild::keyPressEvent(e);
}

void TfrmPZ2::closing()
{
    DM2->queXQ2->close();
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    // 0 tells the list to stay on its current row. The list is held by a plain pointer, so it has
    // to outlive this window.
    if (m_lista && !m_lista->isClosed())
        m_lista->vPowrot(m_iPrzypisany);
}
