/*
 * Shows the stock documents of one warehouse and one period and starts the work done on them, from
 * entry and deletion to approval, posting and printing. A modal chooser runs first and leaves the
 * warehouse in the shared data module DMM; without a choice the documents window closes itself.
 * The tree node, the period and the sort order are kept as state, and vOdswiez() builds the query
 * from them, so a change of any of the three ends in that method. Commands act on the current row
 * of DMM->queXQ. Windows opened from here disable this one, and some report back through their
 * poZamknieciu callback.
 */
#include "tfrmdokxq.h"

#include "cmaterialowka.h"
#include "tdmm.h"
#include "poleszukania.h"
#include "slowniki.h"
#include "tfrmdokumentyglowka.h"
#include "tfrmparametry.h"
#include "tfrmstanywmagazynie.h"
#include "tfrmdekretacja.h"
#include "tfrmkontrolnaxq.h"
#include "tfrmtworzeniemm.h"
#include "tfrmwydrukdokumentu.h"
#include "tfrmwyborzestawien.h"
#include "wspolne.h"

#include "bases/qzbazy.h"
#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/buttonlibrary.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <string_view>

TfrmDokXQ *frmDokXQ = nullptr;

namespace {

// By date; led by the warehouse and period the list is of, so the rows come in the order of
// their index and the first screen is read without the whole month.
const char *const kPorzadekDaty = "a.ID_MAGAZYNU ASC, a.ID_OKRESU ASC, a.DATA_DOKUMENTU ASC";

// Reads a whole number from the current document row. A missing field and a NULL both give 0, so
// callers use "> 0" to ask whether a link such as ID_DOKUMENTU_MM is set.
int iPole(const char *nazwa)
{
    const fb::Field *f = DMM->queXQ->findField(QLatin1String(nazwa));
    return f && !f->isNull() ? f->asInteger() : 0;
}

} // namespace

// ---- the warehouse chooser ----

TfrmWyborMagazynuModalny *frmWyborMagazynuModalny = nullptr;

// Builds the dialog and opens the warehouse query at the end, so the list is filled before exec()
// shows it. A failed opening is only reported: the dialog still comes up, and vWybierz() does
// nothing while the query is closed.
TfrmWyborMagazynuModalny::TfrmWyborMagazynuModalny(QWidget *owner)
    : QDialog(owner)
{
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    // Both start at the column that the statement below orders by, so the marked column agrees
    // with the rows from the first paint.
    m_lista.sSortuj = m_lista.sSzukana = QStringLiteral("NR_MAGAZYNU");
    frmWyborMagazynuModalny = this;
    setObjectName(QStringLiteral("frmWyborMagazynuModalny"));
    setWindowTitle(QStringLiteral("Wybor magazynu"));
    // The list first, so that the dialog opens in it.
    grdMagazyny = ui::named(new ui::DBGrid(this), QStringLiteral("grdMagazyny"));
    grdMagazyny->setDataSource(DMM->dscMagazyny);
    grdMagazyny->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMagazyny->setColumns({ui::GridColumn(QStringLiteral("NR_MAGAZYNU"), QStringLiteral("Nr "), 50),
                             ui::GridColumn(QStringLiteral("NAZWA_MAGAZYNU"), QStringLiteral("Magazyn"), 220),
                             ui::GridColumn(QStringLiteral("DATA_ZAMKNIECIA"), QStringLiteral("Data zamkniecia"), 110),
                             ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40)});
    lblRok = ui::named(new QLabel(QStringLiteral("Rok : %1").arg(DMM ? DMM->iRokBazy : 0), this), QStringLiteral("lblRok"));
    auto *lblSzukaj = ui::named(new QLabel(QStringLiteral("Szukaj"), this), QStringLiteral("lblSzukaj"));
    const magazyn::PoleSzukania pole = magazyn::poleSzukania(this);
    edtTekst = pole.edtTekst;
    btnCzysc = pole.btnCzysc;
    lblSzukaj->setBuddy(edtTekst);
    connect(btnCzysc, &QToolButton::clicked, this, [this] { vCzyscSzukanie(); });

    m_obsluga.vPodlaczSiatke(grdMagazyny, edtTekst, [this](ui::GridColumn *k) { vKliknietoTytul(k->fieldName); },
                             CObslugaListy::Strzalka::NaSortowanej);
    m_obsluga.klawisze.enter = [this] { vWybierz(); };
    m_obsluga.klawisze.czysc = [this] { vCzyscSzukanie(); };
    // Keys typed into the search field search as those typed into the list.
    edtTekst->installEventFilter(this);

    btnWybierz = ui::named(new QPushButton(QStringLiteral("Wybierz"), this), QStringLiteral("btnWybierz"));
    if (ui::ImageList *obrazy = dmMain ? dmMain->PobierzPrzyciski() : nullptr)
        btnWybierz->setIcon(ui::faceIcon(obrazy, 4));
    // Enter pressed in a widget that does not take the key itself also chooses the warehouse.
    btnWybierz->setDefault(true);
    connect(btnWybierz, &QPushButton::clicked, this, [this] { vWybierz(); });
    connect(grdMagazyny, &QAbstractItemView::doubleClicked, this, [this] { vWybierz(); });

    auto *gora = new QHBoxLayout;
    gora->addWidget(lblRok);
    gora->addSpacing(16);
    gora->addWidget(lblSzukaj);
    gora->addWidget(edtTekst, 1);
    gora->addWidget(btnCzysc);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(btnWybierz);
    dol->addWidget(ui::named(new QLabel(QStringLiteral("Enter"), this), QStringLiteral("lblEnter")));
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(grdMagazyny, 1);
    uklad->addLayout(dol);
    move(50, 100);
    // A dialog of a fixed size: the window manager draws no resize handle under its button.
    setFixedSize(460, 360);
    grdMagazyny->setFocus();
    try {
        // The query is shared through DMM and may still be open from another use, so it is closed
        // before its text is replaced.
        if (DMM->queMagazyny->active())
            DMM->queMagazyny->close();
        // The entry -1 ("all") is left out; the order is a line of its own for the title click.
        DMM->queMagazyny->setSql({QStringLiteral("select * from KL_MAGAZYNY where id >0"), QStringLiteral("order by NR_MAGAZYNU")});
        DMM->queMagazyny->open();
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmWyborMagazynuModalny->vSQLExecute(...) \n\n") + ui::failureText(e));
    }
}

// Ends the use of the shared query together with the dialog, so the warehouse list is open only
// while the dialog lives. The global pointer is cleared only if it still points to this dialog,
// and DMM is tested because it may be gone first.
TfrmWyborMagazynuModalny::~TfrmWyborMagazynuModalny()
{
    if (frmWyborMagazynuModalny == this)
        frmWyborMagazynuModalny = nullptr;
    if (DMM && DMM->queMagazyny->active())
        DMM->queMagazyny->close();
}

// Hands the ID of the current row to the data module and closes the dialog whatever the answer. On
// an empty or closed list the dialog stays, because there is no row to read the ID from.
void TfrmWyborMagazynuModalny::vWybierz()
{
    if (!DMM->queMagazyny->active() || DMM->queMagazyny->isEmpty())
        return;
    if (DMM->bWybierzMagazyn(DMM->queMagazyny->fieldByName(QStringLiteral("ID")).asInteger()))
        accept();
    else
        reject();
}

// Orders the list by the clicked column and keeps the user's row: the ID is remembered, the order
// line replaced, the query reopened and the row found again. bSortuj() gets two callbacks, one
// that makes the order line and one that rereads.
void TfrmWyborMagazynuModalny::vKliknietoTytul(const QString &sPole)
{
    // Only the list's own columns order it: their field names go into the statement's text.
    fb::Query *q = DMM->queMagazyny;
    const fb::Field *pole = q->active() ? q->findField(sPole) : nullptr;
    bool bKolumna = false;
    for (int i = 0; i < grdMagazyny->dataColumnCount(); ++i)
        bKolumna = bKolumna || grdMagazyny->dataColumnAt(i).fieldName == sPole;
    if (!bKolumna || !q->active())
        return;
    vCzyscSzukanie();
    // Taken before the reopening, which loses the position. The value stays invalid when the query
    // has no ID field, and then no row is looked for.
    const QVariant id = q->findField(QStringLiteral("ID")) ? q->fieldByName(QStringLiteral("ID")).value() : QVariant();
    m_lista.okno = this;
    m_lista.sNaglowekBledu = QStringLiteral("frmWyborMagazynuModalny->vSQLExecute(...) \n\n");
    // The statement was set as two lines, the select at 0 and "order by" at 1. The index 1 here
    // depends on that split, so both places have to change together.
    m_lista.vLiniaSortowania(q, 1);
    const bool bPosortowano = m_lista.bSortuj(
        sPole,
        [&]() -> std::optional<QString> {
            const QString sLinia = TdmMain::sLiniaSortowania(pole, m_lista.bRosnaco);
            // An empty line means that the field cannot be ordered by. The user is told, and
            // nullopt is returned in place of an order line.
            if (sLinia.isEmpty()) {
                ui::showMessage(this, QStringLiteral("frmWyborMagazynuModalny->grdTitleClick() \n\n")
                                          + QStringLiteral("Według kolumny \"%1\" nie można sortować.").arg(sPole));
                return std::nullopt;
            }
            return sLinia;
        },
        [&] {
            // The grid does not follow the reopening.
            DMM->dscMagazyny->setDataSet(nullptr);
            try {
                q->close();
                q->open();
            } catch (...) {
                // The grid is attached again before the error travels on; otherwise a failed
                // reopening would leave it cut off from the query for the rest of the dialog.
                DMM->dscMagazyny->setDataSet(q);
                throw;
            }
            if (id.isValid() && !q->locate(QStringLiteral("ID"), id))
                q->first();
            DMM->dscMagazyny->setDataSet(q);
            return true;
        });
    if (!bPosortowano)
        return;
    // Typed text now searches the column the list is ordered by. A sort that did not happen has
    // returned above, so the old search column and the old highlight stay together.
    m_lista.sSzukana = m_lista.sSortuj;
    ui::ListCore::iZaznaczKolumne(grdMagazyny, sPole);
    grdMagazyny->repaintCells();
}

void TfrmWyborMagazynuModalny::vCzyscSzukanie()
{
    m_obsluga.vCzysc();
}

// An event goes to the list handler first. Only if that does not take it, and it came from the
// search field, do the key bindings get it, so the Enter and clear handlers set in the constructor
// can be reached from the field too. Events are left alone while the dialog is not visible.
bool TfrmWyborMagazynuModalny::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (isVisible() && (m_obsluga.bObsluz(obiekt, zdarzenie) || (obiekt == edtTekst && m_obsluga.klawisze.bObsluz(zdarzenie))))
        return true;
    return QDialog::eventFilter(obiekt, zdarzenie);
}

// ---- the documents window ----

TfrmDokXQ::TfrmDokXQ(QWidget *owner)
    : ui::MdiChild(QStringLiteral("TfrmDokXQ"))
{
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    // sSortuj names the column the list is ordered by and sSzukana the one that typed text
    // searches. sSortowanie, set next, is the ORDER BY text itself, which vOdswiez() writes into
    // the query; the name and the text must describe the same order.
    m_lista.sSortuj = m_lista.sSzukana = QStringLiteral("DATA_DOKUMENTU");
    m_lista.sSortowanie = QString::fromLatin1(kPorzadekDaty);
    Q_UNUSED(owner);
    frmDokXQ = this;
    // The value -1 means that no warehouse is chosen. bWybierzMagazyn() tests for exactly this
    // value after the chooser, and vOdswiez() reads nothing until the ID is positive. The two
    // switches after it are put down again in closing().
    DMM->iIdMagazynu = -1;
    DMM->bBezBlokad = false;
    DMM->bKasowanieMM = false;
    setCaption(QStringLiteral("Dokumenty materiałowe "));
    vBuduj();
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

TfrmDokXQ::~TfrmDokXQ()
{
    if (frmDokXQ == this)
        frmDokXQ = nullptr;
}

// Builds the whole window. The toolbar buttons trigger the window's actions, btnDrukuj excepted,
// while the pop-up items call the methods directly, apart from the posting of one document. What a
// command does and which checks it makes therefore belong in the method, not in the action.
void TfrmDokXQ::vBuduj()
{
    treeRodzaje = ui::named(new QTreeWidget(this), QStringLiteral("treeRodzaje"));
    treeRodzaje->setHeaderHidden(true);
    vBudujDrzewo();
    // Connected after vBudujDrzewo(), so the first selection of the root made there does not reach
    // vUstawWezel() while the window is half built. The item is null when the tree is emptied,
    // hence the test.
    connect(treeRodzaje, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *w) {
        if (w)
            vUstawWezel(w->data(0, Qt::UserRole).toInt());
    });
    lblMagazyn = ui::named(new QLabel(this), QStringLiteral("lblMagazyn"));
    lblDataPrzetwarzania = ui::named(new QLabel(this), QStringLiteral("lblDataPrzetwarzania"));
    QFont f = lblMagazyn->font();
    f.setBold(true);
    lblMagazyn->setFont(f);
    lblDataPrzetwarzania->setFont(f);
    cmbOkres = ui::named(new QComboBox(this), QStringLiteral("cmbOkres"));
    // Filled once the warehouse is chosen, after the window was first shown: sized to what it holds.
    cmbOkres->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(cmbOkres, &QComboBox::activated, this, [this] { vUstawOkres(cmbOkres->currentData().toInt()); });
    grdDok = ui::named(new ui::DBGrid(this), QStringLiteral("grdDok"));
    grdDok->setDataSource(DMM->dscXQ);
    grdDok->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDok->setColumns({ui::GridColumn(QStringLiteral("ZATWIERDZONY_opis"), QStringLiteral("Zatw."), 40),
                        ui::GridColumn(QStringLiteral("ID_FAKTURY_opis"), QStringLiteral("Fakt."), 35),
                        ui::GridColumn(QStringLiteral("RODZAJ_opis"), QStringLiteral("Rodzaj"), 45),
                        ui::GridColumn(QStringLiteral("KOREKTA_opis"), QStringLiteral("Kor."), 35),
                        ui::GridColumn(QStringLiteral("DOKUMENT_MM_calc"), QStringLiteral("MM"), 35),
                        ui::GridColumn(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("Nr Dok."), 60),
                        ui::GridColumn(QStringLiteral("DATA_DOKUMENTU"), QStringLiteral("Data Dok."), 85),
                        ui::GridColumn(QStringLiteral("WARTOSC"), QStringLiteral("Wartość"), 95),
                        ui::GridColumn(QStringLiteral("KONTRAHENT_nazwa"), QStringLiteral("Kontrahent"), 200),
                        ui::GridColumn(QStringLiteral("NUMER_DOK_JV_look"), QStringLiteral("Nr Dok.JV"), 80),
                        ui::GridColumn(QStringLiteral("NR_FAKTURY"), QStringLiteral("Nr faktury"), 100),
                        ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 70),
                        ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 85),
                        ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 70),
                        ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 85),
                        ui::GridColumn(QStringLiteral("ID_DOKUMENTU_JV"), QStringLiteral("Id dok. JV"), 60),
                        ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 50),
                        ui::GridColumn(QStringLiteral("ID_OKRESU"), QStringLiteral("Okres"), 40),
                        ui::GridColumn(QStringLiteral("ID_MAGAZYNU"), QStringLiteral("Id magazynu"), 50)});
    {
        // The library is needed only to fetch the two pictures. They are kept in members because
        // the drawing below uses them at every repaint, long after this block has ended.
        ui::ButtonLibrary obrazki;
        m_plus = obrazki.picture("I_PLUS");
        m_minus = obrazki.picture("I_MINUS");
    }
    // vKolory() runs first, so that the marks below are painted over what it draws. Values are
    // read with valueAt() for the row being drawn; reading the field itself would give the current
    // row's value and repeat one mark down the whole column.
    grdDok->onDrawColumnCell = [this](QPainter &p, const QRect &r, int iKolumna, ui::GridColumn *k, const ui::GridDrawState &stan) {
        if (dmMain)
            dmMain->vKolory(grdDok, p, r, k, stan, iKolumna, m_lista.bRosnaco, m_lista.sSortuj, m_lista.sSzukana, QString());
        if (!k || !DMM->queXQ->active())
            return;
        // A receipt not yet linked to its purchase invoice is marked over its empty text column.
        if (k->fieldName == QLatin1String("ID_FAKTURY_opis")) {
            const fb::Field *fFaktura = DMM->queXQ->findField(QStringLiteral("ID_FAKTURY"));
            // Only a negative ID_FAKTURY gets the warning mark. Zero and a positive ID get none,
            // and neither does NULL, since an empty value converts to 0.
            if (fFaktura && DMM->queXQ->valueAt(stan.row, *fFaktura).toInt() < 0) {
                // A centred square of at most 16 pixels that leaves two pixels of the row's height
                // free: a row of 20 gives min(18, 16) = 16, a row of 14 gives 12.
                const int iBok = qMin(r.height() - 2, 16);
                const QRect obszar(r.center().x() - iBok / 2, r.center().y() - iBok / 2, iBok, iBok);
                grdDok->style()->standardIcon(QStyle::SP_MessageBoxWarning).paint(&p, obszar);
            }
            return;
        }
        // Approval shows as a mark over its empty text column.
        const fb::Field *f = DMM->queXQ->findField(QStringLiteral("ZATWIERDZONY"));
        if (!f || k->fieldName != QLatin1String("ZATWIERDZONY_opis"))
            return;
        const int iWartosc = DMM->queXQ->valueAt(stan.row, *f).toInt();
        // Only the value 1 counts as approved here; 0, NULL and other numbers show the minus. If
        // the picture could not be loaded, a plain "+" or "-" is written in its place.
        const QPixmap &obraz = iWartosc == 1 ? m_plus : m_minus;
        if (!obraz.isNull())
            p.drawPixmap(r.topLeft() + QPoint(2, 1), obraz);
        else
            p.drawText(r, Qt::AlignCenter, iWartosc == 1 ? QStringLiteral("+") : QStringLiteral("-"));
    };
    connect(grdDok, &ui::DBGrid::titleClicked, this, [this](int i) { vKliknietoTytul(i); });
    connect(grdDok, &QAbstractItemView::doubleClicked, this, [this] { vZmien(); });

    // Typing in the list or in the search field moves to the first document whose search
    // column starts with the text; Enter in the list opens the document.
    const magazyn::PoleSzukania pole = magazyn::poleSzukania(this);
    edtTekst = pole.edtTekst;
    btnCzysc = pole.btnCzysc;
    connect(btnCzysc, &QToolButton::clicked, this, [this] {
        vCzyscSzukanie();
        grdDok->setFocus();
    });
    m_obsluga.vPodlaczKlawisze(grdDok, edtTekst);
    m_obsluga.klawisze.enter = [this] { vZmien(); };
    m_obsluga.klawisze.czysc = [this] { vCzyscSzukanie(); };
    // Shift with an arrow: the neighbouring column is searched and orders the list ascending;
    // a text typed for the column left is dropped.
    m_obsluga.klawisze.kolumna = [this](const QString &) {
        // sSzukana already names the new column at this point. sSortuj is emptied so that the
        // column counts as newly chosen and not as a repeated click; if the order is refused, as
        // for RODZAJ_opis, the former column is put back and the list stays as it was.
        const QString sNowa = m_lista.sSzukana;
        if (!m_lista.sUserTekst.isEmpty())
            m_obsluga.vCzysc();
        const QString sBylo = m_lista.sSortuj;
        m_lista.sSortuj.clear();
        if (bUlozWedlug(sNowa))
            m_lista.sSzukana = sNowa;
        else
            m_lista.sSortuj = sBylo;
    };
    grdDok->installEventFilter(this);
    edtTekst->installEventFilter(this);

    // One row of the command table. The name must start with "act", because the button's name is
    // made from what follows those three letters. An empty function leaves the command disabled,
    // and a picture index of -1 means no icon.
    struct Polecenie {
        const char *nazwa;
        QString tekst;
        QKeySequence klawisz;
        std::function<void()> f;
        int iObraz;
    };
    const QList<Polecenie> polecenia = {
        {"actDodaj", QStringLiteral("Dopisz nowy dokument"), QKeySequence(Qt::Key_Insert), [this] { vDodaj(); }, 2},
        {"actWybierz", QStringLiteral("Wybierz dokument"), {}, [this] { vZmien(); }, 4},
        {"actModyfikuj", QStringLiteral("Zmień dane w dokumencie"), QKeySequence(Qt::Key_F2), [this] { vZmien(); }, 3},
        {"actUsun", QStringLiteral("Skasuj cały dokument"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { vUsun(); }, 1},
        {"actZatwierdz", QStringLiteral("Zatwierdź dokument"), {}, [this] { vZatwierdz(true); }, -1},
        {"actAnulujZatwierdzenie", QStringLiteral("Anuluj zatwierdzenie"), {}, [this] { vZatwierdz(false); }, -1},
        {"actAnulujDekretacje", QStringLiteral("Anuluj dekretację całego dokumentu JV"), {}, [this] { vAnulujDekretacje(); }, -1},
        {"actOdswiez", QStringLiteral("Odśwież"), QKeySequence(Qt::Key_F5), [this] { vOdswiez(); }, -1},
        {"actIndeksy", QStringLiteral("Kartoteka asortymentów"), {}, [this] { vIndeksy(); }, -1},
        {"actWydrukDokumentu", QStringLiteral("Wydruk dokumentu"), {}, [this] { vWydrukDokumentu(); }, 11},
        // Commands of windows that come with later work: present, not yet available.
        {"actDokumentMPlus", QStringLiteral("Twórz M+"), QKeySequence(Qt::Key_F6), [this] { vTworzMPlus(); }, -1},
        {"actDekretacjaJV", QStringLiteral("Dekretacja JV"), QKeySequence(Qt::Key_F7), [this] { vDekretacja(); }, -1},
        // In the list Ctrl+P prints the current document (its pop-up menu's key), elsewhere it
        // opens the statements.
        {"actDrukuj", QStringLiteral("Wydruki-Zestawienia"), QKeySequence(Qt::CTRL | Qt::Key_P),
         [this] { grdDok->hasFocus() ? vWydrukDokumentu() : vZestawienia(); }, 11},
        {"actNumery", QStringLiteral("Numery dokumentow"), {}, [this] { vNumery(); }, -1},
        {"actKontrola", QStringLiteral("Kontrola   dokumentów"), {}, [this] { vKontrola(); }, -1},
        {"actStany", QStringLiteral("Stany w magazynie"), {}, [this] { vStany(); }, -1},
        {"actListaKolumn", QStringLiteral("Lista kolumn"), QKeySequence(Qt::CTRL | Qt::Key_L), [this] { vListaKolumn(); }, -1},
        {"actDrzewko", QStringLiteral("Drzewko / lista"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { vDrzewko(); }, -1},
        {"actZamknij", QStringLiteral("Zamknij okno"), QKeySequence(Qt::Key_Escape), [this] { close(); }, 0},
    };
    ui::ImageList *obrazy = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    pnlBottom = ui::named(new QWidget(this), QStringLiteral("pnlBottom"));
    auto *dol = new QGridLayout(pnlBottom);
    int i = 0;
    for (const Polecenie &p : polecenia) {
        QAction *a = ui::namedAction(this, QLatin1String(p.nazwa), p.tekst, p.klawisz);
        if (p.f)
            connect(a, &QAction::triggered, this, p.f);
        a->setEnabled(bool(p.f));
        if (obrazy && p.iObraz >= 0)
            a->setIcon(ui::faceIcon(obrazy, p.iObraz));
        grdDok->addAction(a);
        // The two keys of the window that have no button of their own.
        if (p.nazwa == std::string_view("actListaKolumn") || p.nazwa == std::string_view("actDrzewko"))
            continue;
        // Skipping three characters turns "actDodaj" into "btnDodaj". The search for "btnDrukuj"
        // after the loop relies on this naming.
        auto *b = ui::named(new QPushButton(p.tekst, pnlBottom), QStringLiteral("btn") + QLatin1String(p.nazwa + 3));
        if (!p.klawisz.isEmpty())
            b->setText(p.tekst + QStringLiteral(" (") + p.klawisz.toString(QKeySequence::NativeText) + QLatin1Char(')'));
        // Icon and enabled state are copied once. A later change of the action does not show on
        // its button, although a click on the button still does nothing while the action is
        // disabled.
        b->setIcon(a->icon());
        b->setEnabled(a->isEnabled());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        // Four buttons to a row: i = 5 lands in row 1, column 1. The counter moves only when a
        // button was made, so the two skipped commands leave no gap in the grid.
        dol->addWidget(b, i / 4, i % 4);
        ++i;
    }
    // The statements' button opens them also while the list has the focus.
    if (auto *b = pnlBottom->findChild<QPushButton *>(QStringLiteral("btnDrukuj"))) {
        // The connection made in the loop is removed first. Otherwise a click would run the action
        // as well, and with the focus in the list that action prints the current document.
        b->disconnect();
        connect(b, &QPushButton::clicked, this, [this] { vZestawienia(); });
    }
    // Posting one document is a command of the pop-up menu alone.
    QAction *actJeden = ui::namedAction(this, QStringLiteral("actDekretacjaJednego"),
                                        QStringLiteral("Dekretacja jednego wybranego dokumentu XQ"), {});
    // The ID is 0 when the list is closed or empty, and then nothing is opened. Without the test
    // the call would look like the one F7 makes, which names no document.
    connect(actJeden, &QAction::triggered, this, [this] {
        if (iBiezacyId() > 0)
            vDekretacja(iBiezacyId());
    });
    grdDok->addAction(actJeden);
    // Del in the list deletes the document, as its pop-up menu says (Ctrl+Del anywhere).
    QAction *actUsunWLiscie = ui::namedAction(this, QStringLiteral("actUsunDokument"), QStringLiteral("Usuń dokument"),
                                              QKeySequence(Qt::Key_Delete));
    // The key works only while the list itself has the focus, so Del in the search field still
    // deletes text. The event filter passes Del in the list on, or this action would not get it.
    actUsunWLiscie->setShortcutContext(Qt::WidgetShortcut);
    grdDok->addAction(actUsunWLiscie);
    connect(actUsunWLiscie, &QAction::triggered, this, [this] { vUsun(); });

    popDokumenty = ui::named(new QMenu(this), QStringLiteral("popDokumenty"));
    ui::keepAccessLetters(popDokumenty);
    auto pozycja = [this](const char *nazwa, const QString &tekst, std::function<void()> f, const QKeySequence &klawisz = {}) {
        QAction *m = popDokumenty->addAction(tekst);
        m->setObjectName(QLatin1String(nazwa));
        // The key is shown; the window's own action answers it.
        m->setShortcut(klawisz);
        m->setShortcutVisibleInContextMenu(true);
        connect(m, &QAction::triggered, this, std::move(f));
    };
    pozycja("pmiDodaj", QStringLiteral("Dodaj dokument"), [this] { vDodaj(); }, QKeySequence(Qt::Key_Insert));
    pozycja("pmiModyfikuj", QStringLiteral("Modyfikuj dokument"), [this] { vZmien(); }, QKeySequence(Qt::Key_F2));
    pozycja("pmiUsun", QStringLiteral("Usuń dokument"), [this] { vUsun(); }, QKeySequence(Qt::Key_Delete));
    pozycja("pmiDrukuj", QStringLiteral("Drukuj dokument"), [this] { vWydrukDokumentu(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    popDokumenty->addSeparator();
    pozycja("pmiMPlus", QStringLiteral("Twórz dokument M+ na podstwie M-"), [this] { vTworzMPlus(); }, QKeySequence(Qt::Key_F6));
    // The local pointer is captured by value, because the menu item is used long after this method
    // has returned.
    pozycja("pmiDekretacjaJednego", QStringLiteral("Dekretacja jednego wybranego dokumentu XQ"), [actJeden] { actJeden->trigger(); });
    popDokumenty->addSeparator();
    pozycja("pmiZatwierdz", QStringLiteral("Zatwierdź dokument"), [this] { vZatwierdz(true); });
    pozycja("pmiAnulujZatwierdzenie", QStringLiteral("Anuluj zatwierdzenie"), [this] { vZatwierdz(false); });
    pozycja("pmiAnulujDekretacje", QStringLiteral("Anuluj dekretację całego dokumentu JV"), [this] { vAnulujDekretacje(); });
    popDokumenty->addSeparator();
    pozycja("pmiOdswiez", QStringLiteral("Odśwież"), [this] { vOdswiez(); }, QKeySequence(Qt::Key_F5));
    pozycja("pmiListaKolumn", QStringLiteral("Lista kolumn"), [this] { vListaKolumn(); }, QKeySequence(Qt::CTRL | Qt::Key_L));
    grdDok->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position comes in the coordinates of the grid's viewport, not of its frame, so it is the
    // viewport that maps it to the screen.
    connect(grdDok, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popDokumenty->popup(grdDok->viewport()->mapToGlobal(p)); });

    auto *gora = new QHBoxLayout;
    gora->addWidget(lblMagazyn, 1);
    gora->addWidget(lblDataPrzetwarzania);
    gora->addWidget(new QLabel(QStringLiteral("Miesiąc:"), this));
    gora->addWidget(cmbOkres);
    auto *szukaj = new QHBoxLayout;
    auto *lblSzukaj = ui::named(new QLabel(QStringLiteral("Szukaj"), this), QStringLiteral("lblSzukaj"));
    lblSzukaj->setBuddy(edtTekst);
    szukaj->addWidget(lblSzukaj);
    szukaj->addWidget(edtTekst, 1);
    szukaj->addWidget(btnCzysc);
    szukaj->addStretch(1);
    auto *podzial = new QSplitter(this);
    podzial->addWidget(treeRodzaje);
    podzial->addWidget(grdDok);
    // Index 1 is the grid: it takes the width gained when the window grows, while the tree keeps
    // its own.
    podzial->setStretchFactor(1, 4);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addLayout(szukaj);
    uklad->addWidget(podzial, 1);
    uklad->addWidget(pnlBottom);
    move(0, 0);
    resize(900, 600);
}

void TfrmDokXQ::vListaKolumn()
{
    if (dmMain)
        dmMain->vColumnList(m_lista.sSortuj, m_lista.sSortuj);
}

// Unlike the clearing in the chooser, this one also rereads the documents; vOdswiez() then goes
// back to the document that was current.
void TfrmDokXQ::vCzyscSzukanie()
{
    m_obsluga.vCzysc();
    vOdswiez();
}

void TfrmDokXQ::vKliknietoTytul(int iKolumna)
{
    const QString sPole = grdDok->dataColumnAt(iKolumna).fieldName;
    // bUlozWedlug() refuses this column as well, but leaving here first keeps the text the user
    // has typed in the search field.
    if (sPole == QLatin1String("RODZAJ_opis"))
        return;
    // The handler's own clearing is used and not vCzyscSzukanie(), because the sort below rereads
    // the list anyway and the query would run twice.
    m_obsluga.vCzysc();
    if (!bUlozWedlug(sPole))
        return;
    m_lista.sSzukana = sPole;
    grdDok->setSelectedIndex(iKolumna);
    grdDok->repaintCells();
}

// Offers keys to the search and command bindings, from the grid and, for key presses only, from
// the search field. The window must be visible and enabled: vPokazPodrzedne() disables it under a
// child window, and the keys must not start commands then.
bool TfrmDokXQ::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // Del in the list deletes the document (its pop-up menu's key), so the list leaves it alone.
    if (obiekt == grdDok && zdarzenie->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(zdarzenie)->key() == Qt::Key_Delete)
        return ui::MdiChild::eventFilter(obiekt, zdarzenie);
    // In the search field only what is typed searches: Shift with an arrow selects its text.
    const bool bPole = obiekt == edtTekst && zdarzenie->type() == QEvent::KeyPress;
    if (isVisible() && isEnabled() && (obiekt == grdDok || bPole) && m_obsluga.klawisze.bObsluz(zdarzenie))
        return true;
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

void TfrmDokXQ::vDrzewko()
{
    if (treeRodzaje->hasFocus())
        grdDok->setFocus();
    else
        treeRodzaje->setFocus();
}

// Fills the tree; each node carries a number that vUstawWezel() turns into a filter. 99 stands for
// all documents, 200 for receipts and 300 for issues, while other numbers are document codes, with
// 0 for the opening balance. Groups and codes share one range, so no code in XQ_KODY_DOK may have
// the ID 99, 200 or 300.
void TfrmDokXQ::vBudujDrzewo()
{
    treeRodzaje->clear();
    auto wezel = [](QTreeWidgetItem *w, const QString &tekst, int iNumer) {
        w->setText(0, tekst);
        w->setData(0, Qt::UserRole, iNumer);
        return w;
    };
    auto *wszystkie = wezel(new QTreeWidgetItem(treeRodzaje), QStringLiteral("Wszystkie dokumenty:"), 99);
    wezel(new QTreeWidgetItem(treeRodzaje), QStringLiteral("BO - Bilans Otwarcia"), 0);
    auto *przychody = wezel(new QTreeWidgetItem(treeRodzaje), QStringLiteral("Przychody"), 200);
    auto *rozchody = wezel(new QTreeWidgetItem(treeRodzaje), QStringLiteral("Rozchody"), 300);
    // One query for each sign: ZNAK 1 fills the receipts branch and -1 the issues branch. If a
    // query gives no result object, its branch simply stays without children and the fixed nodes
    // still work.
    if (dmMain)
        for (auto [galaz, znak] : {std::pair{przychody, 1}, std::pair{rozchody, -1}})
            if (auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                            QStringLiteral("SELECT ID, KOD, OPIS FROM XQ_KODY_DOK WHERE ZNAK = ? AND ID > 0 ORDER BY ID"),
                                            {znak}, false))
                for (; !q->eof(); q->next())
                    wezel(new QTreeWidgetItem(galaz), q->field(1).asString() + QStringLiteral(" - ") + q->field(2).asString(),
                          q->field(0).asInteger());
    treeRodzaje->expandAll();
    treeRodzaje->setCurrentItem(wszystkie);
}

// Asks for the warehouse on the first show only; later shows, for example after the window was
// hidden, keep the warehouse already chosen. The timer has this window as its context, so nothing
// runs if the window is destroyed before the event loop gets to it.
void TfrmDokXQ::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    if (!m_bPierwsze)
        return;
    // Put down before the timer fires, so that a second show event in between cannot start the
    // chooser twice.
    m_bPierwsze = false;
    // The choice comes once the window stands, as its first activation.
    QTimer::singleShot(0, this, [this] {
        if (!bWybierzMagazyn())
            close();
    });
}

bool TfrmDokXQ::bWybierzMagazyn()
{
    {
        // The inner block ends the dialog at once, and its destructor closes queMagazyny before
        // the documents are read. The result of exec() is not used: DMM->iIdMagazynu, set back to
        // -1 in the constructor, tells whether a warehouse was chosen.
        TfrmWyborMagazynuModalny wybor(this);
        wybor.exec();
    }
    if (DMM->iIdMagazynu == -1)
        return false;
    lblMagazyn->setText(DMM->sMagazynNumer + QStringLiteral("  -  ") + DMM->sMagazynNazwa);
    // This label shows the month being processed. It is written once here and does not follow the
    // period picked in the box beside it.
    lblDataPrzetwarzania->setText(sNazwaMiesiaca(DMM->iMcBiezacy, 'D', 3) + QStringLiteral("  ") + QString::number(DMM->iRokBiezacy));
    cmbOkres->clear();
    int iRokOkresow = 0;
    if (auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                    QStringLiteral("SELECT ID, NAZWA, ROK FROM JV_ROK_OBRACHUNKOWY WHERE ID > 0 ORDER BY ID"), {}, false))
        for (; !q->eof(); q->next()) {
            // Takes ROK from the first period, in the order of ID, where it is not 0: the values
            // 0, 7, 8 would give 7. With no such row the year stays 0.
            if (iRokOkresow == 0)
                iRokOkresow = q->field(2).asInteger();
            cmbOkres->addItem(q->field(1).asString(), q->field(0).value());
        }
    DMM->iRokOkresow = iRokOkresow;
    // findData() gives -1 when the working period is not among the rows. The box then shows no
    // choice, while the next line still reads the documents of that period.
    cmbOkres->setCurrentIndex(cmbOkres->findData(DMM->iOkres));
    // Setting the index from code does not emit activated(), so the first reading has to be asked
    // for here.
    vUstawOkres(DMM->iOkres);
    return true;
}

// Changes only the period being viewed. DMM->iOkres stays as it was, so vKontrola() still opens
// for that period whatever the box shows.
void TfrmDokXQ::vUstawOkres(int iOkres)
{
    DMM->iOkresPrzegladany = iOkres;
    vOdswiez();
}

// Turns the node into a condition for the query. The text follows other conditions in the
// statement, so it must start with "and" and end with a space; "all" is a single blank. Node 101
// gives "and  a.ID_KODU_DOK = 101 ", and node 0 takes the same last branch with the code 0.
void TfrmDokXQ::vUstawWezel(int iWezel)
{
    m_iWezel = iWezel;
    if (iWezel == 99)
        m_sFiltr = QStringLiteral(" ");
    else if (iWezel == 200)
        m_sFiltr = QStringLiteral("and  a.ZNAK > 0 ");
    else if (iWezel == 300)
        m_sFiltr = QStringLiteral("and  a.ZNAK < 0 ");
    else
        m_sFiltr = QStringLiteral("and  a.ID_KODU_DOK = %1 ").arg(iWezel);
    // While no warehouse is chosen, only the filter is stored; the reading that follows the choice
    // picks it up.
    if (DMM->iIdMagazynu > 0)
        vOdswiez();
}

// Gives 0 when the list is closed or has no rows. Callers treat 0 as "no document", and
// vOtworzGlowke() takes it as a request for a new one.
int TfrmDokXQ::iBiezacyId() const
{
    return DMM->queXQ->active() && !DMM->queXQ->isEmpty() ? iPole("ID") : 0;
}

// Rereads the documents from the stored warehouse, period, filter and order, then returns to the
// document that was current. It does nothing before a warehouse is chosen. An error is only shown
// and may leave the query closed, which is why the commands test active() before they touch a row.
void TfrmDokXQ::vOdswiez()
{
    if (DMM->iIdMagazynu <= 0)
        return;
    // Read before the query is closed, since there is no current row afterwards.
    const int iId = iBiezacyId();
    fb::Query *q = DMM->queXQ;
    try {
        if (q->active())
            q->close();
        // The statement is kept as lines and changed by position: 1, 3, 5, 6, 7 and 9 are written
        // here, the rest stays as the query already has it. The text set in the data module must
        // therefore keep at least ten lines in this order.
        QStringList l = q->sql();
        // The look-ups come joined, so the first screen costs what its rows cost.
        l[1] = TDMM::sKolumnyListy();
        l[3] = TDMM::sTabeleListy();
        l[5] = QStringLiteral("a.ID_MAGAZYNU = :MAG and a.ID_OKRESU = :OKRES");
        l[6] = QStringLiteral(" and a.ID > 0");
        l[7] = m_sFiltr;
        l[9] = m_lista.sSortowanie;
        q->setSql(l);
        // Warehouse and period go in as parameters, given after setSql() because they belong to
        // the new statement.
        q->paramByName(QStringLiteral("MAG")).setValue(DMM->iIdMagazynu);
        q->paramByName(QStringLiteral("OKRES")).setValue(DMM->iOkresPrzegladany);
        q->open();
        vMaskiMagazynu(q);
        // The document may be missing from the new rows, after a deletion or under another filter
        // or period. The result is ignored, and the list then simply does not return to it.
        if (iId > 0)
            q->locate(QStringLiteral("ID"), iId);
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmXQ->actSQLExecute(...) \n\n") + ui::failureText(e));
    }
}

// Orders the list by a grid column and returns false if that cannot be done. The name goes into
// the text of the statement, so it must pass as an identifier first. Grid columns that are not
// fields of the document table are mapped to the expression behind them.
bool TfrmDokXQ::bUlozWedlug(const QString &sPole)
{
    if (sPole == QLatin1String("RODZAJ_opis") || !qz::bIdentyfikator(sPole))
        return false;
    // The three display columns are ordered by the stored field, whose name is the same without
    // "_opis": five characters less turn "KOREKTA_opis" into "KOREKTA". The shortened name is none
    // of the three, so the call repeats only once.
    if (sPole == QLatin1String("ZATWIERDZONY_opis") || sPole == QLatin1String("KOREKTA_opis") || sPole == QLatin1String("ID_FAKTURY_opis"))
        return bUlozWedlug(sPole.chopped(5));
    // The prefixes a, c and j are the table aliases of the statement, so they have to agree with
    // TDMM::sTabeleListy().
    QString sWyrazenie = QStringLiteral("a.") + sPole;
    if (sPole == QLatin1String("DOKUMENT_MM_calc"))
        sWyrazenie = QStringLiteral("a.ID_DOKUMENTU_MM");
    else if (sPole == QLatin1String("KONTRAHENT_nazwa"))
        sWyrazenie = QStringLiteral("c.PELNA");
    else if (sPole == QLatin1String("NUMER_DOK_JV_look"))
        sWyrazenie = QStringLiteral("j.NUMER_DOK");
    const fb::Field *f = DMM->queXQ->active() ? DMM->queXQ->findField(sPole) : nullptr;
    m_lista.okno = this;
    return m_lista.bSortuj(
        sPole,
        [&]() -> std::optional<QString> {
            // Only the ascending date uses the prepared order led by warehouse and period. The
            // descending date takes the general way below like other columns.
            if (sPole == QLatin1String("DATA_DOKUMENTU") && m_lista.bRosnaco)
                return QString::fromLatin1(kPorzadekDaty);
            // Texts case-blind in the stored texts' own order.
            return m_lista.sPorzadek(CStanListy::bPoleTekstowe(f) ? QStringLiteral("UPPER(") + sWyrazenie + QLatin1Char(')')
                                                                  : sWyrazenie,
                                     false);
        },
        ui::ListCore::przeczytajBezKomunikatu([this] { vOdswiez(); }));
}

// Opens the header window for a document, or for a new one when the ID is 0; the current tree node
// goes along. If no window comes back, nothing here has changed yet, so the list stays enabled and
// its buttons visible.
void TfrmDokXQ::vOtworzGlowke(int iIdDokumentu)
{
    TfrmDokumentyGlowka *g = TfrmDokumentyGlowka::utworz(this, m_iWezel, iIdDokumentu);
    if (!g)
        return;
    frmGlowka = g;
    // The header may close after the list has gone, so the callback holds a guarded pointer and
    // not a plain one. It undoes the hiding of the button panel and rereads the list, because the
    // document may have changed.
    g->poZamknieciu = [ten = QPointer<TfrmDokXQ>(this)] {
        if (!ten)
            return;
        ten->pnlBottom->show();
        ten->vOdswiez();
    };
    if (dmMain)
        dmMain->vWczytajGrid(g->grdPozycje, QStringLiteral("TfrmDokumentyGlowka"), false);
    pnlBottom->hide();
    vPokazPodrzedne(g);
}

// Common way to open a window from the list. A caller that hides pnlBottom must have set a
// callback that shows it again, since nothing here does.
void TfrmDokXQ::vPokazPodrzedne(ui::MdiChild *okno)
{
    // Whatever opened it (a button, a key in the tree), the keyboard comes back to the list.
    setLastFocus(grdDok);
    // The focus target is recorded before this line, because disabling the window takes the focus
    // away from the widgets in it.
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmDokXQ::vDodaj()
{
    // The number names the right that is asked for: 1 to change, 2 to add, also for an M+, and 3
    // to delete, also for cancelling a posting. A refusal ends the command before any other check.
    if (!DMM->bPrawo(this, formClassName(), 2))
        return;
    // The ID of the viewed period is compared with the number of the month, so the two must be
    // counted alike: with period 4 on the screen and month 5 being processed, the entry is
    // refused.
    if (DMM->iOkresPrzegladany != DMM->iMcBiezacy) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga "), QStringLiteral("Dopis wymaga aktywnego okna dla MIESIĄCA PRZETWARZANEGO !"));
        return;
    }
    vOtworzGlowke(0);
}

void TfrmDokXQ::vZmien()
{
    if (!DMM->bPrawo(this, formClassName(), 1))
        return;
    if (!DMM->queXQ->active() || DMM->queXQ->isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Brak danych!"), QStringLiteral("Nie można zmienic Dokumentu "));
        return;
    }
    vOtworzGlowke(iBiezacyId());
}

// Deletes the current document once it has passed the checks in turn: the right, a current row,
// the opening balance, posting to the ledger, approval. An M- that already has its M+ goes
// together with it after one question; other documents take the plain way at the end.
void TfrmDokXQ::vUsun()
{
    if (!DMM->bPrawo(this, formClassName(), 3))
        return;
    if (!DMM->queXQ->active() || DMM->queXQ->isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Brak danych!"), QStringLiteral("Nie można kasować Dokumentu "));
        return;
    }
    fb::Query *q = DMM->queXQ;
    // The switches go down however the deletion ends.
    TDMM::ZdjecieBlokad blokady(*DMM, false, false);
    if (iPole("ID_KODU_DOK") == 0) {
        // An opening balance can be deleted only when it has no positive value: 0.01 is refused,
        // while 0 and NULL go on.
        if (!q->fieldByName(QStringLiteral("WARTOSC")).isNull() && q->fieldByName(QStringLiteral("WARTOSC")).asDecimal() > sys::Decimal()) {
            ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Nie można kasować Dokumentu BO"));
            return;
        }
        // Raised only for an opening balance that passed the test above. The later checks can
        // still return, and blokady then puts the switch down again.
        DMM->bBezBlokad = true;
    }
    // A document linked to the ledger has to be unposted first, see vAnulujDekretacje(). This is
    // tested before approval, so a document that is both posted and approved gets the message
    // about posting.
    if (!q->fieldByName(QStringLiteral("ID_DOKUMENTU_JV")).isNull()) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Dokument zaksięgowany nie można kasować  "),
                             ui::MessageBox::Icon::Error);
        return;
    }
    if (iPole("ZATWIERDZONY") > 0) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Dokument zatwierdzony nie można kasować "),
                             ui::MessageBox::Icon::Error);
        return;
    }
    // Code 101 is the M- document, and a positive partner ID means that its M+ exists. An M-
    // without a partner falls through to the plain deletion below.
    const int iPara = iPole("ID_DOKUMENTU_MM");
    if (iPole("ID_KODU_DOK") == 101 && iPara > 0) {
        if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć cały wybrany dokument M-  i  dokument M+"),
                                 ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
            != ui::MessageBox::Button::Yes)
            return;
        try {
            // Raised only after the user has agreed and just before the deletion, so a "no" leaves
            // the switch as it was.
            DMM->bKasowanieMM = true;
            const QString s = DMM->sUsunBiezacyDokument(iPara);
            if (!s.isEmpty())
                ui::MessageBox::show(this, QStringLiteral("Uwaga"), s, ui::MessageBox::Icon::Error);
        } catch (const std::exception &e) {
            ui::showMessage(this, QStringLiteral("Błąd podczas kasowania M-  ") + ui::failureText(e));
        }
        // Reread whatever the outcome, since two documents are involved and both may be in the
        // list.
        vOdswiez();
        return;
    }
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć cały wybrany dokument ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    try {
        // A receipt whose layers were issued from would leave those issues without stock.
        const QString s = DMM->sUsunBiezacyDokument();
        // The returned text is the reason for a refusal, and an empty one means the document was
        // deleted. After a refusal or an error the list is reread to show what is really stored.
        if (!s.isEmpty()) {
            ui::MessageBox::show(this, QStringLiteral("Uwaga"), s, ui::MessageBox::Icon::Error);
            vOdswiez();
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("Błąd podczas kasowania XQ  ") + ui::failureText(e));
        vOdswiez();
    }
}

// Approves the current document, or cancels its approval when the argument is false. Both ways
// need the same special right: dmMain returns the text of the refusal, and an empty text means the
// right is granted.
void TfrmDokXQ::vZatwierdz(bool bZatwierdz)
{
    if (!DMM->queXQ->active() || DMM->queXQ->isEmpty())
        return;
    const QString sOdmowa = dmMain->sPobierzUprawnienieSpecjalne(1500);
    if (!sOdmowa.isEmpty()) {
        ui::showMessage(this, sOdmowa);
        return;
    }
    // Lives to the end of the method, so its switches go down even when vZatwierdzBiezacy()
    // throws.
    TDMM::ZdjecieBlokad blokady(*DMM, true, true);
    try {
        DMM->vZatwierdzBiezacy(bZatwierdz);
    } catch (const std::exception &e) {
        ui::showMessage(this, ui::failureText(e));
    }
}

// Cancels the posting that the current document belongs to. The unit is the ledger document, not
// the selected row, so the user is asked twice before anything is removed.
void TfrmDokXQ::vAnulujDekretacje()
{
    if (!DMM->queXQ->active() || DMM->queXQ->isEmpty() || DMM->queXQ->fieldByName(QStringLiteral("ID_DOKUMENTU_JV")).isNull()) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Ustaw się na dokumencie który chcesz odksięgować"), ui::MessageBox::Icon::Error);
        return;
    }
    // It deletes the ledger document: the delete right.
    if (!DMM->bPrawo(this, formClassName(), 3))
        return;
    // Documents posted together share this ID: if three of them carry it, all three are unposted,
    // whichever one was selected. The number is read only to name the ledger document in the
    // question.
    const int iJV = iPole("ID_DOKUMENTU_JV");
    const QString sNumer = DMM->queXQ->fieldByName(QStringLiteral("NUMER_DOK_JV_look")).asString();
    if (ui::MessageBox::show(this, QStringLiteral("Uwaga"),
                             QStringLiteral("Czy odksięgować wszystkie dokumenty z XQ\nktóre sa zadekretowane na :  ") + sNumer,
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    if (!ui::confirm(this, QStringLiteral("Potwierdzenie"), QStringLiteral("Czy chcesz usunąć ten dokument księgowy?")))
        return;
    // An empty text means success. On a refusal the method returns without rereading, so the row
    // keeps showing its ledger number.
    const QString s = DMM->sAnulujDekretacje(iJV);
    if (!s.isEmpty()) {
        ui::MessageBox::show(this, QString(), s, ui::MessageBox::Icon::Error);
        return;
    }
    ui::MessageBox::show(this, QString(), QStringLiteral("Proces anulowania dekretacji ukończony pomyślnie"));
    vOdswiez();
}

void TfrmDokXQ::vNumery()
{
    if (DMM->iIdMagazynu <= 0)
        return;
    // The last argument is the processed month, or 0 when iZakresNumeracji is 0: in month 5 the
    // window gets 5 or 0.
    auto *okno = new TfrmNumery(this, DMM->iIdMagazynu, DMM->iRokBiezacy, DMM->iZakresNumeracji != 0 ? DMM->iMcBiezacy : 0);
    okno->poZamknieciu = [ten = QPointer<TfrmDokXQ>(this)] {
        if (ten)
            ten->pnlBottom->show();
    };
    pnlBottom->hide();
    vPokazPodrzedne(okno);
}

// Starts the making of an M+ from the current M-. The row must exist, must not be in the middle of
// an edit, must have code 101 and must not yet have a partner, so that one M- does not get two M+
// documents.
void TfrmDokXQ::vTworzMPlus()
{
    if (!DMM->bPrawo(this, formClassName(), 2))
        return;
    fb::Query *q = DMM->queXQ;
    if (!q->active() || q->isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Brak danych!"), QStringLiteral("Dokument M+ możemy utworzyć tylko z dokumentu  M-  "));
        return;
    }
    if (q->isEditing()) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("XQ otwarty niemożliwa operacja"),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    if (iPole("ID_KODU_DOK") != 101) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Dokument M+ możemy utworzyć tylko z dokumentu  M-  "),
                             ui::MessageBox::Icon::Error);
        return;
    }
    if (iPole("ID_DOKUMENTU_MM") > 0) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Z tego M-   już utworzono M+  "),
                             ui::MessageBox::Icon::Error);
        return;
    }
    // Besides the source document, the window gets the warehouse stored in its ID_MAGAZYNU_MM, or
    // 0 when the row has none.
    auto *okno = new TfrmTworzenieMM(this, iBiezacyId(), iPole("ID_MAGAZYNU_MM"));
    // The callback receives the ID of the new M+. With 0 nothing was made, so only the button
    // panel comes back and the list is not read again.
    okno->poZamknieciu = [ten = QPointer<TfrmDokXQ>(this)](int iIdMPlus) {
        if (!ten)
            return;
        ten->pnlBottom->show();
        if (iIdMPlus > 0)
            ten->vOdswiez();
    };
    pnlBottom->hide();
    vPokazPodrzedne(okno);
}

void TfrmDokXQ::vZestawienia()
{
    // The chooser in the documents' mode: the statements take this window's month and warehouse.
    if (frmWyborZestawienXQ) {
        // A chooser that is already open is brought forward, so there is not a second one beside
        // it.
        frmWyborZestawienXQ->bringToFront();
        return;
    }
    auto *okno = new TfrmWyborZestawienXQ(this, 1);
    vPokazPodrzedne(okno);
}

// Opens the posting window, for one document when an ID is given and without naming one from F7.
// The tests run from left to right, so the user's right is asked for only when a warehouse is
// chosen and no posting window is open.
void TfrmDokXQ::vDekretacja(int iIdDokumentu)
{
    if (DMM->iIdMagazynu <= 0 || frmDekretacja || !DMM->bPrawo(this, QStringLiteral("TfrmDekretacja"), 1))
        return;
    auto *okno = new TfrmDekretacja(this, true, iIdDokumentu);
    okno->poZamknieciu = [ten = QPointer<TfrmDokXQ>(this)] {
        if (ten)
            ten->vOdswiez();
    };
    vPokazPodrzedne(okno);
}

void TfrmDokXQ::vKontrola()
{
    if (DMM->iIdMagazynu <= 0 || frmKontrolna_XQ)
        return;
    if (!DMM->queXQ->active() || DMM->queXQ->isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga !"), QStringLiteral(" Pusty zbiór"), ui::MessageBox::Icon::Information);
        return;
    }
    auto *okno = new TfrmKontrolna_XQ(this, DMM->iOkres, DMM->iIdMagazynu);
    vPokazPodrzedne(okno);
    // The window is shown first and then asked for its remarks; when it answers false, it is
    // closed again at once.
    if (!okno->bPokazUwagi())
        okno->close();
}

// The tests run in order, so with a stock window already open the right is not asked for again and
// nothing happens.
void TfrmDokXQ::vStany()
{
    if (frmStanyWMagazynie || !DMM->bPrawo(this, QStringLiteral("TfrmStanyWMagazynieBezKM"), 0))
        return;
    auto *okno = new TfrmStanyWMagazynieBezKM(this, true);
    vPokazPodrzedne(okno);
    // Its layout row, which its closing stores into.
    dmMain->vWczytajGrid(okno->grdStany, QStringLiteral("TfrmStanyWMagazynieBezKM"), false);
}

void TfrmDokXQ::vIndeksy()
{
    if (!DMM->bPrawo(this, QStringLiteral("TfrmIndeksy"), 0))
        return;
    auto *okno = new TfrmIndeksy(this, true);
    vPokazPodrzedne(okno);
}

// Opens the print window for the current document. It returns silently when a print window is
// already open or there is no row, and it leaves the button panel visible, so no callback is
// needed to bring it back.
void TfrmDokXQ::vWydrukDokumentu()
{
    if (frmWydrukDokumentu)
        return;
    if (!DMM->queXQ->active() || DMM->queXQ->isEmpty())
        return;
    auto *okno = new TfrmWydrukDokumentu(this, iBiezacyId(), 1);
    vPokazPodrzedne(okno);
}

// An open document header is closed first, and its answer decides: if it refuses to close, this
// window stays open too.
bool TfrmDokXQ::canClose()
{
    if (frmGlowka && !frmGlowka->isClosed())
        return frmGlowka->close();
    return true;
}

// Stores the grid's layout and hands the shared module back as other windows expect it. The
// queries and switches are DMM's and do not end with this window, so they are closed and put down
// here by hand. dmMain and DMM are tested because either may be gone by then.
void TfrmDokXQ::closing()
{
    if (dmMain) {
        dmMain->vZapiszGrid(grdDok, QStringLiteral("TfrmDokXQ"));
        dmMain->vRemoveWindowTab(this);
    }
    if (DMM) {
        if (DMM->queXQ->active())
            DMM->queXQ->close();
        if (DMM->queXQPoz->active())
            DMM->queXQPoz->close();
        DMM->bBezBlokad = false;
        DMM->bKasowanieMM = false;
    }
}
