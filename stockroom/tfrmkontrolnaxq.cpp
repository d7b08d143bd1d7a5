/*
 * Shows the result of a completeness check of one period and warehouse, which the constructor
 * reads once from the procedure XQ_KOMPLET_XQ. bPokazUwagi works on that open query and tells its
 * caller whether the window is worth showing. Two buttons open windows for the index of the
 * current row, and the third removes links from the documents found and closes the window. Field
 * values are read through iPole, which turns a missing row or value into 0.
 */
#include "tfrmkontrolnaxq.h"

#include "tdmm.h"
#include "tfrmobrotyindeksu.h"
#include "tfrmstanindeksu.h"
#include "wspolne.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dialogparts.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Points to the window while it exists and is null otherwise; the constructor sets it and the
// destructor clears it.
TfrmKontrolna_XQ *frmKontrolna_XQ = nullptr;

// The owner is kept twice: as the owner form when it is an MDI child, and in m_owner as a plain
// widget of whatever kind, which closing() enables again.
TfrmKontrolna_XQ::TfrmKontrolna_XQ(QWidget *owner, int iOkres, int iIdMagazynu)
    : ui::MdiChild(QStringLiteral("TfrmKontrolna_XQ")), m_owner(owner), m_iOkres(iOkres), m_iMagazyn(iIdMagazynu)
{
    frmKontrolna_XQ = this;
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Kontrola kompletności - Dokumenty XQ"));
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    queKontrola = new fb::Query(this);
    queKontrola->setObjectName(QStringLiteral("queKontrola"));
    if (dmMain)
        sesjaMain()->vPrzydzielDane(queKontrola, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
    queKontrola->setSql({QStringLiteral("SELECT * FROM XQ_KOMPLET_XQ(:OKRES, :MAGAZYN)")});
    dscKontrola = new fb::DataSource(this);
    dscKontrola->setDataSet(queKontrola);
    grdKontrola = ui::named(new ui::DBGrid(this), QStringLiteral("grdKontrola"));
    grdKontrola->setDataSource(dscKontrola);
    grdKontrola->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdKontrola->setColumns({ui::GridColumn(QStringLiteral("KOD_DOK"), QStringLiteral("Kod_dok."), 60),
                             ui::GridColumn(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("Nr dok."), 60),
                             ui::GridColumn(QStringLiteral("INDEKS_SYMBOL"), QStringLiteral("Indeks"), 90),
                             ui::GridColumn(QStringLiteral("INDEKS_NAZWA"), QStringLiteral("Nazwa"), 160),
                             ui::GridColumn(QStringLiteral("ILOSC"), QStringLiteral("Ilość"), 80),
                             ui::GridColumn(QStringLiteral("JM_SYMBOL"), QStringLiteral("J.m."), 50),
                             ui::GridColumn(QStringLiteral("CENA"), QStringLiteral("Cena"), 80),
                             ui::GridColumn(QStringLiteral("DATA_PRZYJECIA"), QStringLiteral("Data przyjęcia"), 90),
                             ui::GridColumn(QStringLiteral("UWAGA"), QStringLiteral("Uwaga"), 260),
                             ui::GridColumn(QStringLiteral("ID_INDEKSU"), QStringLiteral("Id indeksu"), 60),
                             ui::GridColumn(QStringLiteral("NR_FAKTURY"), QStringLiteral("Nr faktury"), 60),
                             ui::GridColumn(QStringLiteral("SERIA"), QStringLiteral("Seria"), 80),
                             ui::GridColumn(QStringLiteral("ID_MIARY"), QStringLiteral("Id j.m."), 50),
                             ui::GridColumn(QStringLiteral("ID_DOKUMENTU"), QStringLiteral("Id dokumentu"), 60)});
    btnStanIndeksu = ui::named(new QPushButton(QStringLiteral("Stan indeksu"), this), QStringLiteral("btnStanIndeksu"));
    btnStanIndeksu->setToolTip(QStringLiteral("Pkaż stan indeksu"));
    btnObrotyIndeksu = ui::named(new QPushButton(QStringLiteral("Obroty indeksu"), this), QStringLiteral("btnObrotyIndeksu"));
    btnObrotyIndeksu->setToolTip(QStringLiteral("Pokaż obroty  indeksu"));
    btnAnulujPrzypisania = ui::named(new QPushButton(QStringLiteral("Anuluj przypisania do JV"), this),
                                     QStringLiteral("btnAnulujPrzypisania"));
    btnAnulujPrzypisania->setToolTip(QStringLiteral("Anuluje przypisania dok.XQ   do   dok.JV(które zostaly skasowane)"));
    connect(btnStanIndeksu, &QPushButton::clicked, this, [this] { btnStanIndeksuClick(); });
    connect(btnObrotyIndeksu, &QPushButton::clicked, this, [this] { btnObrotyIndeksuClick(); });
    connect(btnAnulujPrzypisania, &QPushButton::clicked, this, [this] { btnAnulujPrzypisaniaClick(); });
    auto *actZamknij = ui::namedAction(this, QStringLiteral("actZamknij"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    connect(actZamknij, &QAction::triggered, this, [this] { close(); });
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnStanIndeksu);
    dol->addWidget(btnObrotyIndeksu);
    dol->addStretch(1);
    dol->addWidget(btnAnulujPrzypisania);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(grdKontrola, 1);
    uklad->addLayout(dol);
    resize(900, 600);
    // The query is opened when the layout is complete. A failure is shown and does not leave the
    // constructor, so the window can exist with a closed query, and the methods below test
    // active() for that reason.
    try {
        queKontrola->paramByName(QStringLiteral("OKRES")).setValue(iOkres);
        queKontrola->paramByName(QStringLiteral("MAGAZYN")).setValue(iIdMagazynu);
        queKontrola->open();
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmXQ->Kontrola XQ \n\n") + ui::failureText(e));
    }
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmKontrolna_XQ::~TfrmKontrolna_XQ()
{
    // The test matters when a second window was created before this one is destroyed: the pointer
    // then belongs to the newer one and must stay.
    if (frmKontrolna_XQ == this)
        frmKontrolna_XQ = nullptr;
}

// Reads a number from the query's current row. A closed or empty query and a null field give 0,
// which the callers treat as "no such ID".
int TfrmKontrolna_XQ::iPole(const char *nazwa) const
{
    if (!queKontrola->active() || queKontrola->isEmpty())
        return 0;
    const fb::Field &f = queKontrola->fieldByName(QLatin1String(nazwa));
    return f.isNull() ? 0 : f.asInteger();
}

// Traced for a successful read: no opening balance gives the warning and true, even without
// findings; one balance and no findings gives the message and false; one balance with findings
// gives true without a message.
bool TfrmKontrolna_XQ::bPokazUwagi()
{
    if (!dmMain)
        return false;
    // The parameters are bound by position, warehouse first and period second, the reverse of the
    // procedure's order in the constructor. Document code 0 is the opening balance, as the
    // messages below show.
    auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_MAGAZYNU = ? AND ID_OKRESU = ? AND ID_KODU_DOK = 0"),
                                {m_iMagazyn, m_iOkres}, true);
    const int iBO = q && !q->eof() ? q->field(0).asInteger() : 0;
    QString sUwaga;
    // Exactly one opening balance is right, so 0 and 2 or more each have their own text, and 1
    // leaves it empty.
    if (iBO == 0)
        sUwaga = QStringLiteral("Brak dokumentu z Bilansem Otwarcia  BO");
    else if (iBO > 1)
        sUwaga = QStringLiteral("Istnieje więcej niż 1 dokumentów BO \nNieprwidłowo zakończony poprzedni mc");
    if (!sUwaga.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("UWAGA!"), sUwaga, ui::MessageBox::Icon::Error);
        return true;
    }
    // The test for active() keeps a failed read from being reported as a month in order; in that
    // case the method ends with true.
    if (queKontrola->active() && queKontrola->isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Brak uwag !"), QStringLiteral(" Nie stwierdzono formalnych błedów kompletności"),
                             ui::MessageBox::Icon::Information);
        return false;
    }
    return true;
}

void TfrmKontrolna_XQ::btnStanIndeksuClick()
{
    // A finding need not concern an index; iPole then gives 0 and the user is told to choose
    // another row.
    const int iIndeks = iPole("ID_INDEKSU");
    if (iIndeks <= 0) {
        ui::showMessage(this, QStringLiteral("Funkcja dostępna przy pokazanym indeksie... "));
        return;
    }
    auto *okno = new TfrmStanIndeksu(this, true, iIndeks, m_iMagazyn, m_iOkres);
    // Enables this window again when the stock window closes; the QPointer covers the case that
    // this one has been destroyed by then.
    okno->poZamknieciu = [ten = QPointer<TfrmKontrolna_XQ>(this)](bool) {
        if (ten)
            ten->setEnabled(true);
    };
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmKontrolna_XQ::btnObrotyIndeksuClick()
{
    const int iIndeks = iPole("ID_INDEKSU");
    if (iIndeks <= 0) {
        ui::showMessage(this, QStringLiteral("Funkcja dostępna przy pokazanym indeksie... "));
        return;
    }
    // Only one turnover window may exist at a time, so while one is open the click does nothing.
    // DMM is needed for the current year passed on below.
    if (frmObrotyIndeksu || !DMM)
        return;
    auto *okno = new TfrmObrotyIndeksu(this, iIndeks, m_iMagazyn, m_iOkres, DMM->iRokBiezacy);
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmKontrolna_XQ::btnAnulujPrzypisaniaClick()
{
    if (!dmMain || !DMM || !queKontrola->active())
        return;
    // It changes the documents' links: the window's change right.
    if (!DMM->bPrawo(this, formClassName(), 1))
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Uwaga"),
                             QStringLiteral("Czy anulować przypisania dokumentow z XQ do nieistniejących dokumentów JV ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo) != ui::MessageBox::Button::Yes)
        return;
    // The IDs are collected before anything is changed, by moving the query's own cursor, since
    // iPole reads the current row. Rows with BLAD and ID_DOKUMENTU of (3, 15), (3, 15), (1, 20)
    // and (3, 0) give 15, 15: other findings and rows without a document drop out, repeated
    // documents stay in.
    QList<int> dokumenty;
    for (queKontrola->first(); !queKontrola->eof(); queKontrola->next())
        if (iPole("BLAD") == 3 && iPole("ID_DOKUMENTU") > 0)
            dokumenty << iPole("ID_DOKUMENTU");
    // Errors arrive as texts through the callback while the work runs; the returned number is
    // shown afterwards in either case.
    const int iIle = DMM->iOdlaczOdBrakujacychJV(dokumenty, [this](const QString &sBlad) {
        ui::showMessage(this, QStringLiteral("frmXQ->Kontrola XQ \n\n") + sBlad);
    });
    ui::MessageBox::show(this, QString(), QStringLiteral("Anulowano przypisania \nIlość dokumentów :") + QString::number(iIle));
    // The rows on screen date from before the change and are not read again, so the window closes;
    // opening it anew runs the check afresh.
    close();
}

// Releases the query, then the owner, then the tab, and calls poZamknieciu last. An owner already
// destroyed has made m_owner null and is passed over.
void TfrmKontrolna_XQ::closing()
{
    if (queKontrola->active())
        queKontrola->close();
    if (m_owner)
        m_owner->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (poZamknieciu)
        poZamknieciu();
}
