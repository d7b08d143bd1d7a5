/*
 * Shows one item's stock movements for one month in one warehouse and sums them into a quantity
 * and a value. The constructor builds the widgets, reads the item's name and unit, and then runs
 * vWczytajObroty, which fills queObroty and the total labels. That query is the shared state: the
 * grid displays it through dscObroty, the button handlers act on its current row, and the printout
 * walks its rows and takes its totals from the labels. The item's unit has to be known before the
 * load, since quantities are converted into it.
 */
#include "tfrmobrotyindeksu.h"

#include "fifo.h"
#include "tdmm.h"
#include "tfrmpodgladdokumentuxq.h"
#include "wspolne.h"
#include "zmianadaty.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Points at the window constructed last; the destructor clears it if it still holds the window
// being destroyed.
TfrmObrotyIndeksu *frmObrotyIndeksu = nullptr;

// The order matters towards the end: m_iMiara comes from the item lookup, and vWczytajObroty,
// called last, uses it and writes to labels that must already exist. iMiesiac has to be 1 to 12,
// as it goes straight into a QDate.
TfrmObrotyIndeksu::TfrmObrotyIndeksu(QWidget *owner, int iIdIndeksu, int iIdMagazynu, int iMiesiac, int iRok)
    : ui::MdiChild(QStringLiteral("TfrmObrotyIndeksu")), m_owner(owner), m_iIndeks(iIdIndeksu), m_iMagazyn(iIdMagazynu),
      m_iMiesiac(iMiesiac), m_iRok(iRok)
{
    frmObrotyIndeksu = this;
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Obroty miesięczne asortymentu: "));
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    lblIndeks = ui::named(new QLabel(this), QStringLiteral("lblIndeks"));
    lblNazwaA = ui::named(new QLabel(this), QStringLiteral("lblNazwaA"));
    QFont pogrubiona = lblIndeks->font();
    pogrubiona.setBold(true);
    lblIndeks->setFont(pogrubiona);
    queObroty = new fb::Query(this);
    queObroty->setObjectName(QStringLiteral("queProcObroty"));
    if (dmMain)
        sesjaMain()->vPrzydzielDane(queObroty, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
    // The grid and the handlers share one cursor, that of queObroty, so the handlers read the
    // current row with fieldByName and need no index from the grid.
    dscObroty = new fb::DataSource(this);
    dscObroty->setDataSet(queObroty);
    grdObroty = ui::named(new ui::DBGrid(this), QStringLiteral("grdObroty"));
    grdObroty->setDataSource(dscObroty);
    grdObroty->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui::GridColumn prz(QStringLiteral("DATA_PRZ"), QStringLiteral("Z przychdu:"), 90);
    prz.font = ui::GridFont();
    prz.font->style = ui::fsBold;
    grdObroty->setColumns({ui::GridColumn(QStringLiteral("RODZAJ_opis"), QStringLiteral("RD"), 40),
                           ui::GridColumn(QStringLiteral("KOREKTA_calc"), QStringLiteral(" "), 30),
                           ui::GridColumn(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("Nr dok."), 60),
                           ui::GridColumn(QStringLiteral("DATA_DOKUMENTU"), QStringLiteral("Data dok."), 80),
                           ui::GridColumn(QStringLiteral("ILOSC"), QStringLiteral("Ilość"), 80),
                           ui::GridColumn(QStringLiteral("JM_opis"), QStringLiteral("J.miary"), 45),
                           ui::GridColumn(QStringLiteral("CENA"), QStringLiteral("Cena"), 70),
                           ui::GridColumn(QStringLiteral("WARTOSC"), QStringLiteral("Wartość"), 80), prz,
                           ui::GridColumn(QStringLiteral("SERIA"), QStringLiteral("SERIA"), 100),
                           ui::GridColumn(QStringLiteral("ID_KODU_DOK"), QStringLiteral("ID_KODU_DOK"), 60),
                           ui::GridColumn(QStringLiteral("ZNAK"), QStringLiteral("ZNAK"), 40),
                           ui::GridColumn(QStringLiteral("ID_MIARY"), QStringLiteral("ID_MIARY"), 60),
                           ui::GridColumn(QStringLiteral("ID_INDEKSU"), QStringLiteral("ID_INDEKSU"), 60)});
    pnlRazem = ui::named(new QLabel(this), QStringLiteral("pnlRazem"));
    pnlJM = ui::named(new QLabel(this), QStringLiteral("pnlJM"));
    pnlWartosc = ui::named(new QLabel(this), QStringLiteral("pnlWartosc"));
    auto *actZmiana = ui::namedAction(this, QStringLiteral("actZmianaDatyPrzychodu"),
                                      QStringLiteral("Zmiana daty przychodu - w dokumencie rozchodowym"));
    auto *actZamknij = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    // The work hangs on the QActions and the buttons trigger them, so the context menu, the Esc
    // key and the buttons run the same code.
    connect(actZmiana, &QAction::triggered, this, [this] { btnZmianaDatyPrzychoduClick(); });
    connect(actZamknij, &QAction::triggered, this, [this] { close(); });
    grdObroty->addAction(actZmiana);
    grdObroty->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *btnZmiana = ui::named(new QPushButton(QStringLiteral("Awaryjna zmiana daty prz."), this), QStringLiteral("btnZmianaDatyPrzychodu"));
    btnZmiana->setToolTip(QStringLiteral("Zmiana daty ( Z Przychodu )   w dokumencie  rozchodowym, w sytuacji ujemnych stanów "
                                         "wynikających z innej daty przychodu"));
    connect(btnZmiana, &QPushButton::clicked, actZmiana, &QAction::trigger);
    auto *btnAnuluj = ui::named(new QPushButton(QStringLiteral("Zamknij (Esc)"), this), QStringLiteral("btnAnuluj"));
    connect(btnAnuluj, &QPushButton::clicked, actZamknij, &QAction::trigger);
    auto *btnDrukuj = ui::named(new QPushButton(QStringLiteral("Drukuj"), this), QStringLiteral("btnDrukuj"));
    auto *btnPodglad = ui::named(new QPushButton(QStringLiteral("Pokaż Dokument z pozycjami"), this), QStringLiteral("btnPodglad"));
    if (ui::ImageList *obrazy = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr) {
        btnDrukuj->setIcon(ui::faceIcon(obrazy, 11));
        btnAnuluj->setIcon(ui::faceIcon(obrazy, 0));
        btnPodglad->setIcon(ui::faceIcon(obrazy, 45));
    }
    connect(btnDrukuj, &QPushButton::clicked, this, [this] { btnDrukujClick(); });
    connect(btnPodglad, &QPushButton::clicked, this, [this] { btnPodgladClick(); });
    connect(grdObroty, &QAbstractItemView::doubleClicked, this, [this] { btnPodgladClick(); });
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
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(btnDrukuj);
    przyciski->addWidget(btnPodglad);
    przyciski->addStretch(1);
    przyciski->addWidget(btnZmiana);
    przyciski->addWidget(btnAnuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(grdObroty, 1);
    uklad->addLayout(dol);
    uklad->addLayout(przyciski);
    move(0, 0);
    resize(670, 350);
    if (dmMain) {
        // The LEFT JOIN keeps an item whose unit has no row in KL_JEDNOSTKI: its index and name
        // are still found.
        auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                    QStringLiteral("SELECT a.INDEKS, a.NAZWA, a.ID_MIARY, j.SYMBOL FROM KL_INDEKSY a "
                                                   "LEFT JOIN KL_JEDNOSTKI j ON j.ID = a.ID_MIARY WHERE a.ID = ?"),
                                    {iIdIndeksu}, false);
        if (q && !q->eof()) {
            lblIndeks->setText(q->field(0).asString());
            lblNazwaA->setText(q->field(1).asString());
            m_iMiara = q->field(2).asInteger();
            pnlJM->setText(q->field(3).asString());
        } else {
            lblNazwaA->setText(QStringLiteral("-brak-"));
            pnlJM->setText(QStringLiteral("-brak-"));
            ui::showMessage(this, QStringLiteral("Brak takiego indeksu w kartotece!!!!\nlub indeks nie przypisany do tego magazynu"));
        }
        oknaMain()->vAddWindowTab(this);
    }
    vWczytajObroty();
}

TfrmObrotyIndeksu::~TfrmObrotyIndeksu()
{
    // A newer window may have taken the pointer over, and its address must survive the end of this
    // one.
    if (frmObrotyIndeksu == this)
        frmObrotyIndeksu = nullptr;
}

// Reloads the month and adds up both totals in one pass; the date correction runs it again after a
// change. A failure is shown as a message, and the labels then get what had been summed by that
// point, zero if the query did not open.
void TfrmObrotyIndeksu::vWczytajObroty()
{
    sys::Decimal razem(0, 3), wartosc(0, 2);
    const QDate od(m_iRok, m_iMiesiac, 1);
    try {
        // On a reload the query is still open from the previous pass, so it is closed before the
        // SQL and parameters are set again.
        if (queObroty->active())
            queObroty->close();
        // RODZAJ_opis, KOREKTA_calc and JM_opis go to the grid and the printout, while
        // PRZELICZNIK_opis and GRUPA_opis serve the conversion below. The LEFT JOINs keep a
        // movement whose document code or unit has no matching row.
        queObroty->setSql({QStringLiteral(
            "SELECT o.*, k.KOD AS RODZAJ_opis, IIF(o.KOREKTA = 1, 'Kor', '') AS KOREKTA_calc, j.SYMBOL AS JM_opis, "
            "j.PRZELICZNIK AS PRZELICZNIK_opis, j.ID_JM_NADRZ AS GRUPA_opis "
            "FROM XQ_OBROTY(:OD, :DO, :MAG, :INDEKS, -1) o LEFT JOIN XQ_KODY_DOK k ON k.ID = o.ID_KODU_DOK "
            "LEFT JOIN KL_JEDNOSTKI j ON j.ID = o.ID_MIARY ORDER BY o.DATA_PRZ, o.CENA, o.SERIA, o.ID_POZYCJI")});
        queObroty->paramByName(QStringLiteral("OD")).setValue(QDateTime(od, QTime(0, 0)));
        // daysInMonth gives the last day with leap years counted in: month 2 of 2024 ends the
        // range on 2024-02-29, sent as midnight like the first day.
        queObroty->paramByName(QStringLiteral("DO")).setValue(QDateTime(QDate(m_iRok, m_iMiesiac, od.daysInMonth()), QTime(0, 0)));
        queObroty->paramByName(QStringLiteral("MAG")).setValue(m_iMagazyn);
        queObroty->paramByName(QStringLiteral("INDEKS")).setValue(m_iIndeks);
        queObroty->open();
        vMaskiMagazynu(queObroty);
        // These defaults rule out conversion, because a zero factor fails the bTaGrupa test. They
        // stay when the item's unit has no row, and a null factor has the same effect.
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
        for (queObroty->first(); !queObroty->eof(); queObroty->next()) {
            const auto pole = [this](const char *n) -> fb::Field & { return queObroty->fieldByName(QLatin1String(n)); };
            // The sign makes a movement an addition or a subtraction. A null sign becomes 0 and
            // takes the row out of both sums.
            const int iZnak = pole("ZNAK").isNull() ? 0 : pole("ZNAK").asInteger();
            const sys::Decimal znak(iZnak, 0);
            // The value is added before the unit check, so a row in a unit that can't be converted
            // still counts here. Values 100.00 and 40.00 with signs 1 and -1 leave 60.00.
            if (!pole("WARTOSC").isNull())
                wartosc = (wartosc + pole("WARTOSC").asDecimal() * znak).rounded(2);
            // Units convert only within one group, and the item's factor must be above zero. A row
            // whose unit has no group fails as well.
            const bool bTaGrupa = !pole("GRUPA_opis").isNull() && pole("GRUPA_opis").asInteger() == iGrupaIndeksu
                                  && przelicznikIndeksu > sys::Decimal();
            if (!bTaGrupa) {
                ui::showMessage(this, QStringLiteral("Jednostki miary nie są tego samego typu !\nPrzelicznie ilości dla tego "
                                                     "indeksu nie jest możliwe"));
                continue;
            }
            const sys::Decimal ilosc = pole("ILOSC").isNull() ? sys::Decimal() : pole("ILOSC").asDecimal();
            // The quantity is converted to the item's unit, signed, and the sum rounded to three
            // places: a running 10.000 and an issue that converts to 2.5 give 7.500.
            razem = (razem + magazyn::przeliczIlosc(ilosc, pole("PRZELICZNIK_opis").asDecimal(), przelicznikIndeksu) * znak)
                        .rounded(3);
        }
        // The pass ended beyond the last row; going back to the first gives the grid and the
        // handlers a current row again.
        queObroty->first();
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmObrotyIndeksu->vWczytajObroty() \n\n") + ui::failureText(e));
    }
    pnlRazem->setText(sLiczba(razem, 3));
    pnlWartosc->setText(sLiczba(wartosc, 2));
}

void TfrmObrotyIndeksu::btnZmianaDatyPrzychoduClick()
{
    if (!queObroty->active() || queObroty->isEmpty())
        return;
    const fb::Field &znak = queObroty->fieldByName(QStringLiteral("ZNAK"));
    // A sign of 1 or more marks a receipt and is refused; a null, zero or negative sign goes
    // through.
    if (!znak.isNull() && znak.asInteger() >= 1) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga "),
                             QStringLiteral("Datę ( Z przychodu ) możemy zmieniać tyko w dokumencie rozchodowym !"));
        return;
    }
    auto *okno = new TfrmZmianaDatyPrzychodu(this, queObroty->fieldByName(QStringLiteral("ID_POZYCJI")).asInteger());
    // The callback may come after this window is gone, so it holds a QPointer, which turns null on
    // destruction, instead of a bare this. Without a change the list and its current row are left
    // alone.
    okno->poZamknieciu = [ten = QPointer<TfrmObrotyIndeksu>(this)](bool bZmieniono) {
        if (ten && bZmieniono)
            ten->vWczytajObroty();
    };
    // Stops input here once the other window is up. No method of this class enables its own window
    // again, so that has to come from outside.
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmObrotyIndeksu::btnPodgladClick()
{
    if (frmPodgladDokumentuXQ || !queObroty->active() || queObroty->isEmpty())
        return;
    auto *okno = new TfrmPodgladDokumentuXQ(this, m_iIndeks, queObroty->fieldByName(QStringLiteral("ID_DOKUMENTU")).asInteger());
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

// Takes the texts off the labels instead of computing them anew, so the printed totals are the
// ones on the screen.
wydrukobrotow::Naglowek TfrmObrotyIndeksu::naglowekWydruku() const
{
    wydrukobrotow::Naglowek n;
    n.sIndeks = lblIndeks->text();
    n.sNazwa = lblNazwaA->text();
    n.od = QDate(m_iRok, m_iMiesiac, 1);
    n.doDnia = QDate(m_iRok, m_iMiesiac, n.od.daysInMonth());
    n.sRazem = pnlRazem->text();
    n.sJm = pnlJM->text();
    if (dmMain)
        n.sFormatDaty = sesjaMain()->PobierzFormatDaty();
    return n;
}

// Copies the open query into plain rows, in the query's order; a closed query gives an empty list.
// Although const, it moves the cursor of the shared query and so has to put it back.
std::vector<wydrukobrotow::Wiersz> TfrmObrotyIndeksu::wierszeWydruku() const
{
    std::vector<wydrukobrotow::Wiersz> w;
    if (!queObroty->active())
        return w;
    const int iBiezacy = queObroty->recNo();
    const auto pole = [this](const char *n) -> fb::Field & { return queObroty->fieldByName(QLatin1String(n)); };
    // A null number becomes zero, while the null dates below become an invalid QDate and stay
    // distinct from a real day.
    const auto liczba = [&](const char *n) { return pole(n).isNull() ? sys::Decimal() : pole(n).asDecimal(); };
    for (queObroty->first(); !queObroty->eof(); queObroty->next()) {
        wydrukobrotow::Wiersz r;
        r.sRodzaj = pole("RODZAJ_opis").asString();
        r.sNumer = pole("NR_DOKUMENTU").asString();
        r.data = pole("DATA_DOKUMENTU").isNull() ? QDate() : pole("DATA_DOKUMENTU").asDateTime().date();
        r.ilosc = liczba("ILOSC");
        r.sJm = pole("JM_opis").asString();
        r.cena = liczba("CENA");
        r.wartosc = liczba("WARTOSC");
        r.sKorekta = pole("KOREKTA_calc").asString();
        r.dataPrz = pole("DATA_PRZ").isNull() ? QDate() : pole("DATA_PRZ").asDateTime().date();
        w.push_back(r);
    }
    // Returns to the row that was current before the loop, so that printing does not change which
    // row the buttons act on.
    if (iBiezacy > 0)
        queObroty->setRecNo(iBiezacy);
    return w;
}

void TfrmObrotyIndeksu::btnDrukujClick()
{
    // The arguments may be evaluated in either order: the heading does not depend on the cursor
    // that collecting the rows moves.
    wydrukobrotow::vPodglad(this, naglowekWydruku(), wierszeWydruku());
}

// m_owner is a QPointer, so an owner destroyed earlier reads as null and is skipped. The tab is
// removed under the same dmMain test that guarded adding it.
void TfrmObrotyIndeksu::closing()
{
    if (m_owner)
        m_owner->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (queObroty->active())
        queObroty->close();
}
