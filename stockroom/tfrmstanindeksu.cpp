/*
 * Lists the stock layers of one item in one warehouse and period, and adds them up into a quantity
 * in the item's own unit and a value. The constructor clears the layer members of DMM, reads the
 * item's name and unit and then calls vWczytajStan, which needs that unit for converting. As a
 * picker, vWybierz merely sets bWybrany and closes the window; closing then copies the grid's
 * current row into DMM while the query is still open. The poZamknieciu callback runs last and
 * learns whether a layer was chosen.
 */
#include "tfrmstanindeksu.h"

#include "fifo.h"
#include "tdmm.h"
#include "tfrmobrotyindeksu.h"
#include "wspolne.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/dialogparts.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, so other code can reach the open window or
// see that there is none.
TfrmStanIndeksu *frmStanIndeksu = nullptr;

TfrmStanIndeksu::TfrmStanIndeksu(QWidget *owner, bool wybor, int iIdIndeksu, int iIdMagazynu, int iOkres)
    : ui::MdiChild(QStringLiteral("TfrmStanIndeksu")), bWybor(wybor), m_owner(owner), m_iIndeks(iIdIndeksu),
      m_iMagazyn(iIdMagazynu), m_iOkres(iOkres)
{
    frmStanIndeksu = this;
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Stan asortymentu "));
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    // The layer left by an earlier choice is wiped at the start, so closing without a choice
    // leaves an empty layer in DMM and not an old one. The price is a text, and "0" is also what
    // closing stores for a null price.
    if (DMM) {
        DMM->iIdMiaryPartii = 0;
        DMM->tDataPrzyjeciaPartii = QDateTime();
        DMM->sSeriaPartii.clear();
        DMM->sCenaPartii = QStringLiteral("0");
    }
    lblIndeks = ui::named(new QLabel(this), QStringLiteral("lblIndeks"));
    lblNazwaA = ui::named(new QLabel(this), QStringLiteral("lblNazwaA"));
    QFont pogrubiona = lblIndeks->font();
    pogrubiona.setBold(true);
    lblIndeks->setFont(pogrubiona);
    queStan = new fb::Query(this);
    queStan->setObjectName(QStringLiteral("queProcStanIndeksu"));
    // The query needs its database before vWczytajStan opens it at the end of the constructor.
    if (dmMain)
        sesjaMain()->vPrzydzielDane(queStan, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
    dscStan = new fb::DataSource(this);
    dscStan->setDataSet(queStan);
    DBGrid1 = ui::named(new ui::DBGrid(this), QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(dscStan);
    // Whole rows are selected because a choice means the layer, not a single cell.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui::GridColumn data(QStringLiteral("DATA_PRZYJECIA"), QStringLiteral("Z przychodu:"), 100);
    // The column gets a font of its own first; the bold style is then set on it through the
    // pointer-like access.
    data.font = ui::GridFont();
    data.font->style = ui::fsBold;
    DBGrid1->setColumns({data, ui::GridColumn(QStringLiteral("ILOSC"), QStringLiteral("Ilość"), 90),
                         ui::GridColumn(QStringLiteral("JM_opis"), QStringLiteral("J.m."), 45),
                         ui::GridColumn(QStringLiteral("CENA"), QStringLiteral("Cena"), 80),
                         ui::GridColumn(QStringLiteral("WARTOSC"), QStringLiteral("Wartość"), 90),
                         ui::GridColumn(QStringLiteral("SERIA"), QStringLiteral("Seria"), 120)});
    pnlRazem = ui::named(new QLabel(this), QStringLiteral("pnlRazem"));
    pnlJM = ui::named(new QLabel(this), QStringLiteral("pnlJM"));
    pnlWartosc = ui::named(new QLabel(this), QStringLiteral("pnlWartosc"));
    auto *actWybierz = ui::namedAction(this, QStringLiteral("actWybierz"), QStringLiteral("Wybierz"), QKeySequence(Qt::Key_F10));
    auto *actZamknij = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    // F10, the button, a double click and Enter in the grid all end in vWybierz, so the conditions
    // for choosing stand there alone.
    connect(actWybierz, &QAction::triggered, this, [this] { vWybierz(); });
    connect(actZamknij, &QAction::triggered, this, [this] { close(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { vWybierz(); });
    // Enter in the list chooses as the button does.
    DBGrid1->installEventFilter(this);
    auto *btnWybierz = ui::named(new QPushButton(QStringLiteral("Wybierz (F10)"), this), QStringLiteral("btnWybierz"));
    connect(btnWybierz, &QPushButton::clicked, actWybierz, &QAction::trigger);
    // Hiding the button does not switch off F10 or the double click; outside picker mode these are
    // stopped by the bWybor test in vWybierz.
    btnWybierz->setVisible(bWybor);
    auto *btnAnuluj = ui::named(new QPushButton(QStringLiteral("Zamknij (Esc)"), this), QStringLiteral("btnAnuluj"));
    connect(btnAnuluj, &QPushButton::clicked, actZamknij, &QAction::trigger);
    auto *btnObroty = ui::named(new QPushButton(QStringLiteral(" Obroty indeksu"), this), QStringLiteral("btnObroty"));
    btnObroty->setToolTip(QStringLiteral("Pokaż obroty  indeksu"));
    connect(btnObroty, &QPushButton::clicked, this, [this] {
        // One turnover window at a time; this window stays usable beside it.
        if (frmObrotyIndeksu || !DMM)
            return;
        // The turnover window gets no owner, so it has nothing to disable or enable here. The link
        // is kept the other way round: closing shuts it together with this window.
        auto *o = new TfrmObrotyIndeksu(nullptr, m_iIndeks, m_iMagazyn, m_iOkres, DMM->iRokBiezacy);
        o->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
    });
    auto *gora = new QHBoxLayout;
    gora->addWidget(lblIndeks);
    gora->addWidget(lblNazwaA, 1);
    auto *dol = new QHBoxLayout;
    dol->addWidget(new QLabel(QStringLiteral("Stan :"), this));
    dol->addWidget(pnlRazem);
    dol->addWidget(pnlJM);
    dol->addSpacing(20);
    dol->addWidget(new QLabel(QStringLiteral("Wartość:"), this));
    dol->addWidget(pnlWartosc);
    dol->addStretch(1);
    dol->addWidget(btnObroty);
    dol->addWidget(btnWybierz);
    dol->addWidget(btnAnuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(DBGrid1, 1);
    uklad->addLayout(dol);
    resize(540, 400);

    if (dmMain) {
        // The left join still returns an item that has no unit row, with an empty symbol. Only a
        // missing item leads to the "-brak-" branch.
        auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                    QStringLiteral("SELECT a.INDEKS, a.NAZWA, a.ID_MIARY, j.SYMBOL FROM KL_INDEKSY a "
                                                   "LEFT JOIN KL_JEDNOSTKI j ON j.ID = a.ID_MIARY WHERE a.ID = ?"),
                                    {iIdIndeksu}, false);
        if (q && !q->eof()) {
            lblIndeks->setText(q->field(0).asString());
            lblNazwaA->setText(q->field(1).asString());
            // Kept for vWczytajStan, which looks up this unit's rate and group; for an item not
            // found it stays 0.
            m_iMiara = q->field(2).asInteger();
            pnlJM->setText(q->field(3).asString());
        } else {
            lblIndeks->setText(QStringLiteral("-brak-"));
            pnlJM->setText(QStringLiteral("-brak-"));
            ui::showMessage(this, QStringLiteral("Brak takiego indeksu w kartotece!!!!\nlub indeks nie przypisany do tego magazynu"));
        }
        oknaMain()->vAddWindowTab(this);
    }
    // Runs even when the item was not found; the rows are then whatever the procedure returns for
    // that id.
    vWczytajStan();
}

TfrmStanIndeksu::~TfrmStanIndeksu()
{
    if (frmStanIndeksu == this)
        frmStanIndeksu = nullptr;
}

// Opens the layers and walks them once to build both totals. The labels are set after the catch,
// so when a read fails midway they show what was added up to that point.
void TfrmStanIndeksu::vWczytajStan()
{
    sys::Decimal razem(0, 3), wartosc(0, 2);
    try {
        if (queStan->active())
            queStan->close();
        // Layers come oldest first, then by price and series. The unit's symbol, rate and group
        // are joined to the row, so the loop needs no query per layer; a layer whose unit has no
        // row gets nulls there.
        queStan->setSql({QStringLiteral("SELECT s.*, j.SYMBOL AS JM_opis, j.PRZELICZNIK AS PRZELICZNIK_opis, j.ID_JM_NADRZ AS GRUPA_opis "
                                        "FROM XQ_STAN_INDEKSU(:OKRES, :MAG, :INDEKS) s LEFT JOIN KL_JEDNOSTKI j ON j.ID = s.ID_MIARY "
                                        "ORDER BY s.DATA_PRZYJECIA, s.CENA, s.SERIA")});
        queStan->paramByName(QStringLiteral("OKRES")).setValue(m_iOkres);
        queStan->paramByName(QStringLiteral("MAG")).setValue(m_iMagazyn);
        queStan->paramByName(QStringLiteral("INDEKS")).setValue(m_iIndeks);
        queStan->open();
        vMaskiMagazynu(queStan);
        // If the item's unit is not found, the rate stays zero and no layer passes the bTaGrupa
        // test below, so nothing is converted with a made-up rate.
        sys::Decimal przelicznikIndeksu;
        int iGrupaIndeksu = -1;
        if (dmMain) {
            auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                        QStringLiteral("SELECT PRZELICZNIK, ID_JM_NADRZ FROM KL_JEDNOSTKI WHERE ID = ?"), {m_iMiara}, false);
            if (q && !q->eof()) {
                przelicznikIndeksu = q->field(0).isNull() ? sys::Decimal() : q->field(0).asDecimal();
                iGrupaIndeksu = q->field(1).asInteger();
            }
        }
        for (queStan->first(); !queStan->eof(); queStan->next()) {
            const auto pole = [this](const char *n) -> fb::Field & { return queStan->fieldByName(QLatin1String(n)); };
            const sys::Decimal ilosc = pole("ILOSC").isNull() ? sys::Decimal() : pole("ILOSC").asDecimal();
            // One layer below zero is enough; the flag is not taken back by later rows and makes
            // closing show its warning.
            if (ilosc < sys::Decimal())
                bUjemnaPartia = true;
            // The value is added before the unit is checked, so it covers layers whose quantity
            // can't be converted. With values 10.00 and 5.50, the second layer in a foreign unit,
            // the window shows 15.50 but a quantity from the first layer alone.
            if (!pole("WARTOSC").isNull())
                wartosc = (wartosc + pole("WARTOSC").asDecimal()).rounded(2);
            // Quantities can be added only between units of one group, such as two units of
            // weight. A null group never matches, and the item's own rate has to be above zero.
            const bool bTaGrupa = !pole("GRUPA_opis").isNull() && pole("GRUPA_opis").asInteger() == iGrupaIndeksu
                                  && przelicznikIndeksu > sys::Decimal();
            if (!bTaGrupa) {
                ui::showMessage(this, QStringLiteral("Jednostki miary nie są tego samego typu !/nPrzelicznie ilości dla tego "
                                                     "indeksu nie jest możliwe"));
                // The layer stays visible in the grid and is left out of the quantity total; the
                // message appears for each such layer.
                continue;
            }
            // The running total is rounded at each step, not once at the end. Two converted
            // quantities of 1.0004 give 1.000, then 2.000, where a single rounding of their sum
            // 2.0008 would give 2.001.
            razem = (razem + magazyn::przeliczIlosc(ilosc, pole("PRZELICZNIK_opis").asDecimal(), przelicznikIndeksu)).rounded(3);
        }
        // The loop leaves the dataset at its end, and the grid shares that cursor. Going back to
        // the first row also gives the picker a valid current layer.
        queStan->first();
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmStanIndeksu->vWczytajStan() \n\n") + ui::failureText(e));
    }
    pnlRazem->setText(sLiczba(razem, 3));
    pnlWartosc->setText(sLiczba(wartosc, 2));
}

void TfrmStanIndeksu::vWybierz()
{
    // A choice needs picker mode and a current row, since closing reads the fields of that row
    // without testing again.
    if (!bWybor || !queStan->active() || queStan->isEmpty())
        return;
    // The flag must be set before close(), because closing reads it to decide whether to copy the
    // layer.
    bWybrany = true;
    close();
}

bool TfrmStanIndeksu::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == DBGrid1 && zdarzenie->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(zdarzenie);
        // Enter on the numeric keypad arrives with KeypadModifier, so that modifier is masked out;
        // Shift+Enter or Ctrl+Enter are passed on to the base class. A handled Enter is consumed
        // even when vWybierz finds nothing to choose.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            vWybierz();
            return true;
        }
    }
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// The order matters: the layer is copied while queStan is open, then the owner is enabled and the
// query closed, and the callback comes last so that it finds this work done.
void TfrmStanIndeksu::closing()
{
    if (frmObrotyIndeksu)
        frmObrotyIndeksu->close();
    if (bUjemnaPartia)
        ui::showMessage(this, QStringLiteral("Uwaga !\nWystępuje pozycja z ujemną ilością w rozbiciu na Daty Przychodu.\n"
                                             "Sprawdź i popraw w rozchodzie Datę Przyjęcia"));
    if (bWybor && bWybrany && DMM) {
        const auto pole = [this](const char *n) -> fb::Field & { return queStan->fieldByName(QLatin1String(n)); };
        // A null date becomes an invalid QDateTime, the same empty value the constructor puts
        // there.
        DMM->tDataPrzyjeciaPartii = pole("DATA_PRZYJECIA").isNull() ? QDateTime() : pole("DATA_PRZYJECIA").asDateTime();
        DMM->sSeriaPartii = pole("SERIA").asString();
        DMM->sCenaPartii = pole("CENA").isNull() ? QStringLiteral("0") : pole("CENA").asDecimal().toString();
        DMM->iIdMiaryPartii = pole("ID_MIARY").asInteger();
    }
    if (m_owner)
        m_owner->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (queStan->active())
        queStan->close();
    // The callback also runs when the window is closed without a choice, with false, so the caller
    // always gets an answer.
    if (poZamknieciu)
        poZamknieciu(bWybor && bWybrany);
}
