/*
 * Shows the posting rules in a list window and edits one rule at a time in a second window, where
 * three account masks are typed as rows of 30 one-character cells. The list opens the editor with
 * a rule's ID, or 0 for a new rule, and disables itself; the editor's closing() enables it again.
 * Saving goes from the controls through regula() and sBledy() to magazyn::zapiszRegule, after
 * which the list rereads itself and moves to the saved ID. Unsaved changes are found by comparing
 * the controls with a text snapshot taken at the end of vWczytaj. The session is reached only
 * while dmMain is set.
 */
#include "tfrmtabdekrety.h"
#include "tfrmzestawienieslownikow.h"

#include "dekretacja.h"
#include "tdmm.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>
#include <ui/windowkeys.h>
#include <ui/dialogparts.h>
#include <ui/failures.h>

#include <QAction>
#include <QEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmTabDekrety *frmTabDekrety = nullptr;

namespace {

// Column headings of the mask cells, one character per position. The length must stay 30 to match
// the cell loops: A to U without Q gives 20, a to j the other 10, so position 17 is R and position
// 21 is a.
const QString kLitery = QStringLiteral("ABCDEFGHIJKLMNOPRSTUabcdefghij");

// X and Z are the mask characters that the editor's labels tie to the warehouse (XX) and the KM
// (ZZ); red sets them apart from literal account characters. The comparison is case-sensitive, so
// a small x stays black.
void vPokolorujKomorke(QLineEdit *e)
{
    const bool bCzerwona = e->text() == QLatin1String("X") || e->text() == QLatin1String("Z");
    e->setStyleSheet(bCzerwona ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}

// A mask cell clicked has its character selected, so that the key typed next replaces it: a
// cell holds one character, a blank where the mask is shorter.
class ZaznaczKlikniete : public QObject {
public:
    using QObject::QObject;
    // The selection is made on release because the press that comes before it places the cursor
    // and would clear a selection made earlier. The base call returns false, so the cell still
    // gets the event.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease)
            if (auto *komorka = qobject_cast<QLineEdit *>(o))
                komorka->selectAll();
        return QObject::eventFilter(o, e);
    }
};

} // namespace

// A nonzero iWybor opens the list for choosing: a double click then closes it instead of editing,
// and closing() enables the owner again.
TfrmTabDekrety::TfrmTabDekrety(QWidget *owner, int iWybor)
    : ui::MdiChild(QStringLiteral("TfrmTabDekrety")), m_owner(owner), m_iWybor(iWybor)
{
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    frmTabDekrety = this;
    setCaption(QStringLiteral("Tablica dekretów"));
    queTabDekrety = new fb::Query(this);
    queTabDekrety->setObjectName(QStringLiteral("queTabDekrety"));
    if (dmMain)
        sesjaMain()->vPrzydzielDane(queTabDekrety, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
    // The left joins keep a rule in the list even when its document code, warehouse or KM has no
    // matching row; the description is then empty. The sign is shown as ' + ' for 1 and ' - '
    // otherwise. The plain ID is selected too, since iBiezacyId() and locate() work on it.
    queTabDekrety->setSql({QStringLiteral(
        "SELECT T.ID, T.ID_KODU_DOK, T.ID_MAGAZYNU, T.ID_KM, T.KTO_BADANE, T.ZNAK, T.KTO_WN, T.KTO_MA, K.KOD AS KOD_DOK_opis, "
        "M.NR_MAGAZYNU AS MAGAZYN_numer, KM.KM AS KM_opis, IIF(T.ZNAK = 1, ' + ', ' - ') AS ZNAK_calc FROM XQ_TAB_DEKRETY T "
        "LEFT JOIN XQ_KODY_DOK K ON K.ID = T.ID_KODU_DOK LEFT JOIN KL_MAGAZYNY M ON M.ID = T.ID_MAGAZYNU "
        "LEFT JOIN KL_KONTA_MATERIALOWE KM ON KM.ID = T.ID_KM WHERE T.ID > 0 ORDER BY T.ID_MAGAZYNU, T.ID_KODU_DOK, T.ID")});
    dscTabDekrety = new fb::DataSource(this);
    dscTabDekrety->setDataSet(queTabDekrety);
    grdTabDekrety = ui::named(new ui::DBGrid(this), QStringLiteral("grdTabDekrety"));
    grdTabDekrety->setDataSource(dscTabDekrety);
    grdTabDekrety->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTabDekrety->setColumns({ui::GridColumn(QStringLiteral("KOD_DOK_opis"), QStringLiteral("RD"), 40),
                               ui::GridColumn(QStringLiteral("MAGAZYN_numer"), QStringLiteral("MAG."), 45),
                               ui::GridColumn(QStringLiteral("KM_opis"), QStringLiteral("KM"), 35),
                               ui::GridColumn(QStringLiteral("KTO_BADANE"), QStringLiteral("K-to badane"), 150),
                               ui::GridColumn(QStringLiteral("ZNAK_calc"), QStringLiteral("Znak"), 40),
                               ui::GridColumn(QStringLiteral("KTO_WN"), QStringLiteral("Konto WN"), 150),
                               ui::GridColumn(QStringLiteral("KTO_MA"), QStringLiteral("Konto MA"), 150),
                               ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40)});
    struct Polecenie {
        const char *nazwa;
        QString tekst;
        QKeySequence klawisz;
        std::function<void()> f;
    };
    // One row per command feeds both an action and a button. Each name must start with a
    // three-letter prefix, because the code below cuts it off to build other object names.
    const QList<Polecenie> polecenia = {
        {"actDodaj", QStringLiteral("Dodaj konto"), QKeySequence(Qt::Key_Insert), [this] { vDodaj(); }},
        {"actModyfikuj", QStringLiteral("Modyfikuj konto"), QKeySequence(Qt::Key_F2), [this] { vModyfikuj(); }},
        {"actUsun", QStringLiteral("Usuń konto"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { vUsun(); }},
        {"actDrukuj", QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { TfrmZestawienieSlownikow::vOtworz(this, 2); }},
        {"actZamknij", QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape), [this] { close(); }},
    };
    auto *dol = new QHBoxLayout;
    for (const Polecenie &p : polecenia) {
        QAction *a = ui::namedAction(this, QLatin1String(p.nazwa), p.tekst, p.klawisz);
        connect(a, &QAction::triggered, this, p.f);
        // Skipping three characters turns "actUsun" into "btnUsun". The key is written into the
        // caption from the same table row, so F2 gives "Modyfikuj konto (F2)" and the two can't
        // drift apart.
        auto *b = ui::named(new QPushButton(p.tekst + QStringLiteral(" (") + p.klawisz.toString(QKeySequence::NativeText) + QLatin1Char(')'), this),
                            QStringLiteral("btn") + QLatin1String(p.nazwa + 3));
        // The button triggers the action rather than calling the function, so key, button and menu
        // share one path.
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        dol->addWidget(b);
    }
    // The list's right-click menu: adding, changing and deleting a rule, Del deleting in the list.
    for (const char *nazwa : {"actDodaj", "actModyfikuj", "actUsun"}) {
        // Looks up the actions made in the loop above by object name, so that loop must run first
        // and a renamed command must be renamed here too: the result is used without a null check.
        QAction *cel = findChild<QAction *>(QLatin1String(nazwa));
        const bool bDel = QLatin1String(nazwa) == QLatin1String("actUsun");
        // Text after a tab is drawn by Qt menus in the shortcut column. It is display only: the
        // key itself stays with the window's action, as a second action holding the same key would
        // make it ambiguous. Deleting gets no such text because it receives a real shortcut of its
        // own below.
        auto *m = new QAction(cel->text() + (bDel ? QString() : QLatin1Char('\t') + cel->shortcut().toString(QKeySequence::NativeText)),
                              grdTabDekrety);
        m->setObjectName(QStringLiteral("pmi") + QLatin1String(nazwa + 3));
        if (bDel) {
            m->setShortcut(QKeySequence(Qt::Key_Delete));
            // Limits Del to the moment when the grid itself has focus; Ctrl+Del remains the key of
            // the window's own action.
            m->setShortcutContext(Qt::WidgetShortcut);
        }
        connect(m, &QAction::triggered, cel, &QAction::trigger);
        grdTabDekrety->addAction(m);
    }
    grdTabDekrety->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Enter in the list changes the rule, as F2 does.
    auto *actEnter = new QAction(grdTabDekrety);
    // Qt tells the main Return key from Enter on the numeric keypad, so both are listed.
    actEnter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    actEnter->setShortcutContext(Qt::WidgetShortcut);
    connect(actEnter, &QAction::triggered, this, [this] { vModyfikuj(); });
    grdTabDekrety->addAction(actEnter);
    connect(grdTabDekrety, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_iWybor)
            close();
        else
            vModyfikuj();
    });
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(grdTabDekrety, 1);
    uklad->addLayout(dol);
    resize(720, 600);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
    // Comes last because it opens the query that the grid and data source above are already bound
    // to.
    vOdswiez();
}

TfrmTabDekrety::~TfrmTabDekrety()
{
    // The constructor overwrites the global pointer, so a newer list may already be registered
    // there; only the window still registered clears it.
    if (frmTabDekrety == this)
        frmTabDekrety = nullptr;
}

// Returns 0 when the query is closed or has no rows. Callers treat 0 or less as "no rule
// selected".
int TfrmTabDekrety::iBiezacyId() const
{
    if (!queTabDekrety->active() || queTabDekrety->isEmpty())
        return 0;
    return queTabDekrety->fieldByName(QStringLiteral("ID")).asInteger();
}

// Closing and reopening the query is what rereads the rows. A positive iId then puts the cursor
// back on that rule. A failure is shown here and not passed on, so a caller that has just saved or
// deleted carries on normally.
void TfrmTabDekrety::vOdswiez(int iId)
{
    try {
        if (queTabDekrety->active())
            queTabDekrety->close();
        queTabDekrety->open();
        if (iId > 0)
            queTabDekrety->locate(QStringLiteral("ID"), iId);
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmTabDekrety->vOdswiez() \n\n") + ui::failureText(e));
    }
}

void TfrmTabDekrety::vDodaj()
{
    if (!DMM || !DMM->bPrawo(this, formClassName(), 1))
        return;
    // ID 0 makes the editor start a new rule and is handed to zapiszRegule unchanged on saving.
    auto *okno = new TfrmTabDekretyDane(this, 0);
    // Keeps the list from starting a second editor or deleting a rule while this one is open.
    // TfrmTabDekretyDane::closing() lifts the block.
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmTabDekrety::vModyfikuj()
{
    // The check for a selected row matters here: passing 0 on would open the editor for a new rule
    // instead of a change.
    if (!DMM || !DMM->bPrawo(this, formClassName(), 1) || iBiezacyId() <= 0)
        return;
    auto *okno = new TfrmTabDekretyDane(this, iBiezacyId());
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

// Asks for right 3, where adding and changing ask for 1. The ID is read before the question is
// shown, so the rule deleted is the one that was current when the command was given.
void TfrmTabDekrety::vUsun()
{
    if (!DMM || !DMM->bPrawo(this, formClassName(), 3) || !dmMain)
        return;
    const int iId = iBiezacyId();
    if (iId <= 0)
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybrane konto dekretacji?"),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo) != ui::MessageBox::Button::Yes)
        return;
    try {
        magazyn::usunRegule(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, iId);
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("Błąd podczas usuwania\n\n") + ui::failureText(e));
    }
    // Runs after a failed delete as well, so the list shows what the database holds. No ID is
    // passed, as the row to return to may be gone.
    vOdswiez();
}

void TfrmTabDekrety::closing()
{
    // Only a list opened for choosing enables its owner; in ordinary use the owner's state is left
    // alone.
    if (m_iWybor && m_owner)
        m_owner->setEnabled(true);
    if (queTabDekrety->active())
        queTabDekrety->close();
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}

TfrmTabDekretyDane::TfrmTabDekretyDane(TfrmTabDekrety *owner, int iId)
    : ui::MdiChild(QStringLiteral("TfrmTabDekretyDane")), m_owner(owner), m_iId(iId)
{
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    if (owner)
        setOwnerForm(owner);
    setCaption(iId > 0 ? QStringLiteral("Tablica dekretów -Zmiana ") : QStringLiteral("Tablica dekretów -Dopis"));
    cmbMagazyn = ui::named(new QComboBox(this), QStringLiteral("cmbMagazyn"));
    cmbKod = ui::named(new QComboBox(this), QStringLiteral("cmbKod"));
    cmbKM = ui::named(new QComboBox(this), QStringLiteral("cmbKM"));
    cmbZnak = ui::named(new QComboBox(this), QStringLiteral("cmbZnak"));
    // The item data, 1 or -1, is the value stored as ZNAK; the text is for display only.
    cmbZnak->addItem(QStringLiteral(" + "), 1);
    cmbZnak->addItem(QStringLiteral(" - "), -1);
    // Expects a query with three columns: the ID, kept as item data, then two texts shown
    // together. A row 5, "01", "Main" becomes the item "01  Main" with data 5.
    const auto wypelnij = [](QComboBox *c, const QString &sql) {
        auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, sql, {}, true);
        for (; q && !q->eof(); q->next())
            c->addItem(q->field(1).asString() + QStringLiteral("  ") + q->field(2).asString(), q->field(0).asInteger());
        // A combo box selects its first item by itself when it is filled. Clearing that makes a
        // choice the user never made show up as missing in sBledy().
        c->setCurrentIndex(-1);
    };
    if (dmMain) {
        wypelnij(cmbMagazyn, QStringLiteral("SELECT ID, NR_MAGAZYNU, NAZWA_MAGAZYNU FROM KL_MAGAZYNY ORDER BY NR_MAGAZYNU"));
        wypelnij(cmbKod, QStringLiteral("SELECT ID, KOD, OPIS FROM XQ_KODY_DOK ORDER BY ID"));
        wypelnij(cmbKM, QStringLiteral("SELECT ID, KM, OPIS FROM KL_KONTA_MATERIALOWE ORDER BY KM"));
    }
    auto *siatka = new QGridLayout;
    // The choices above the masks, so the mask cells keep one width each.
    auto *wybory = new QHBoxLayout;
    wybory->addWidget(new QLabel(QStringLiteral("Magazyn (XX):"), this));
    wybory->addWidget(cmbMagazyn, 2);
    wybory->addWidget(new QLabel(QStringLiteral("Kod dokumentu:"), this));
    wybory->addWidget(cmbKod, 2);
    wybory->addWidget(new QLabel(QStringLiteral("KM (ZZ):"), this));
    wybory->addWidget(cmbKM, 1);
    wybory->addWidget(new QLabel(QStringLiteral("Znak:"), this));
    wybory->addWidget(cmbZnak);
    // Grid row 1 holds the letters. Column 0 is kept for the row names, so cell i sits in column i
    // + 1 here and in the mask rows below.
    for (int i = 0; i < 30; ++i) {
        auto *l = new QLabel(kLitery.mid(i, 1), this);
        l->setAlignment(Qt::AlignCenter);
        siatka->addWidget(l, 1, i + 1);
    }
    // Ties each mask row to its caption, its object name prefix and the member list that collects
    // its cells. The order sets the grid rows: 2 for the examined account, 3 for WN, 4 for MA.
    const struct {
        const char *opis, *nazwa;
        QList<QLineEdit *> *komorki;
    } wiersze[] = {{"K-to badane", "edtBadane", &edtBadane}, {"WN", "edtWn", &edtWn}, {"MA", "edtMa", &edtMa}};
    int r = 2;
    auto *zaznacz = new ZaznaczKlikniete(this);
    for (const auto &w : wiersze) {
        siatka->addWidget(new QLabel(QString::fromUtf8(w.opis), this), r, 0);
        for (int i = 0; i < 30; ++i) {
            // Object names count from 1, so the cells run from edtWn1 to edtWn30 while the list
            // index runs from 0 to 29.
            auto *e = ui::named(new QLineEdit(this), QStringLiteral("%1%2").arg(QLatin1String(w.nazwa)).arg(i + 1));
            e->setMaxLength(1);
            e->setFrame(false);
            e->setAlignment(Qt::AlignCenter);
            e->setFixedWidth(20);
            e->installEventFilter(zaznacz);
            // textEdited reports typing but not setText, so loading a rule doesn't move the focus.
            // The table row w is captured by value, as the local array is gone by the time a key
            // is pressed; its pointer to the member list stays valid. Typing in edtWn5 (i = 4)
            // moves to index 5, edtWn6; the last cell keeps the focus.
            connect(e, &QLineEdit::textEdited, this, [this, e, w, i] {
                vPokolorujKomorke(e);
                // The next cell is entered as Tab enters it, its character selected.
                if (!e->text().isEmpty() && i + 1 < 30)
                    w.komorki->at(i + 1)->setFocus(Qt::TabFocusReason);
            });
            w.komorki->append(e);
            siatka->addWidget(e, r, i + 1);
        }
        ++r;
    }
    lblMPlus = ui::named(new QLabel(QStringLiteral("( M+ )"), this), QStringLiteral("lblMPlus"));
    lblMMinus = ui::named(new QLabel(QStringLiteral("( M- )"), this), QStringLiteral("lblMMinus"));
    // These stand at the ends of the WN and MA rows, just past the 30 cells.
    siatka->addWidget(lblMPlus, 3, 31);
    siatka->addWidget(lblMMinus, 4, 31);
    pnlMM = ui::named(new QWidget(this), QStringLiteral("pnlMM"));
    {
        auto *mm = new QVBoxLayout(pnlMM);
        mm->setContentsMargins(0, 0, 0, 0);
        for (const char *s : {"Wpisujemy dekret", "w dokumencie M-", "WN i MA tylko  "})
            mm->addWidget(new QLabel(QString::fromUtf8(s), pnlMM));
    }
    // Starts at grid row 2 and spans three rows, beside all three masks.
    siatka->addWidget(pnlMM, 2, 32, 3, 1);
    // Connected only after the combo boxes are filled and the panel and labels exist, because the
    // slot uses them and filling the box would already emit the signal.
    connect(cmbKod, &QComboBox::currentIndexChanged, this, [this] { vPokazPodpowiedzMM(); });
    btnZapisz = ui::named(new QPushButton(QStringLiteral("Zapisz (Ctrl+S)"), this), QStringLiteral("btnZapisz"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj (Esc)"), this), QStringLiteral("btnAnuluj"));
    auto *actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S));
    auto *actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    // A failed check or a failed write leaves the editor open with its values. On success
    // bZapisz() has set m_bZapisany, so closing asks nothing.
    connect(actZapisz, &QAction::triggered, this, [this] {
        if (bZapisz())
            close();
    });
    connect(actAnuluj, &QAction::triggered, this, [this] {
        m_bZapisany = true; // cancelled: closing asks nothing
        close();
    });
    connect(btnZapisz, &QPushButton::clicked, actZapisz, &QAction::trigger);
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(btnZapisz);
    dol->addWidget(btnAnuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(wybory);
    uklad->addLayout(siatka);
    uklad->addLayout(dol);
    resize(800, 240);
    // Enter goes on to the next control, as in every editor; Esc stays the cancel action's.
    ui::installWindowKeys(this, {.escapeCloses = false});
    // Needs the filled combo boxes and the finished cells: it selects among the former, writes
    // into the latter and takes the snapshot canClose() compares with.
    vWczytaj();
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmTabDekretyDane::~TfrmTabDekretyDane() = default;

void TfrmTabDekretyDane::vPokazPodpowiedzMM()
{
    // The hint belongs to the document code whose ID is 101. With nothing selected the data is
    // invalid and converts to 0, so the hint is hidden.
    const bool bMM = cmbKod->currentData().toInt() == 101;
    pnlMM->setVisible(bMM);
    lblMPlus->setVisible(bMM);
    lblMMinus->setVisible(bMM);
}

// Fills the controls from the stored rule. For a new rule, or when the ID is not found, a freshly
// built Regula is shown instead.
void TfrmTabDekretyDane::vWczytaj()
{
    Regula r;
    if (m_iId > 0 && dmMain) {
        auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                    QStringLiteral("SELECT ID_KODU_DOK, ID_MAGAZYNU, ID_KM, KTO_BADANE, ZNAK, KTO_WN, KTO_MA "
                                                   "FROM XQ_TAB_DEKRETY WHERE ID = ?"),
                                    {m_iId}, true);
        if (q && !q->eof()) {
            r.idKodu = q->field(0).value();
            r.idMagazynu = q->field(1).value();
            r.idKM = q->field(2).value();
            r.sBadane = q->field(3).asString();
            // A rule stored without a sign is opened as plus.
            r.iZnak = q->field(4).isNull() ? 1 : q->field(4).asInteger();
            r.sWn = q->field(5).asString();
            r.sMa = q->field(6).asString();
        }
    }
    // findData gives -1 for an ID that isn't in the box, so such a rule opens with nothing
    // selected and sBledy() asks for a choice.
    const auto ustaw = [](QComboBox *c, const QVariant &v) { c->setCurrentIndex(v.isNull() ? -1 : c->findData(v.toInt())); };
    ustaw(cmbKod, r.idKodu);
    // Called directly because for a new rule the index stays at -1, no change signal is emitted,
    // and the hint would remain visible.
    vPokazPodpowiedzMM();
    ustaw(cmbMagazyn, r.idMagazynu);
    ustaw(cmbKM, r.idKM);
    cmbZnak->setCurrentIndex(r.iZnak == 1 ? 0 : 1);
    // Spreads a mask over the cells and pads with blanks: "20X" fills three cells and puts a space
    // in the other 27. The colour is set here because setText doesn't trigger the typing handler.
    const auto maska = [](const QList<QLineEdit *> &komorki, const QString &s) {
        for (int i = 0; i < komorki.size(); ++i) {
            komorki[i]->setText(i < s.size() ? s.mid(i, 1) : QStringLiteral(" "));
            vPokolorujKomorke(komorki[i]);
        }
    };
    maska(edtBadane, r.sBadane);
    maska(edtWn, r.sWn);
    maska(edtMa, r.sMa);
    // The snapshot is read back from the controls, not taken from r: a stored "20X" comes back as
    // 30 characters with its padding, and comparing with the short form would report a change
    // nobody made. canClose() must join the fields in the same order.
    const Regula teraz = regula();
    m_sStan = teraz.idKodu.toString() + teraz.idMagazynu.toString() + teraz.idKM.toString() + teraz.sBadane + teraz.sWn + teraz.sMa +
              QString::number(teraz.iZnak);
}

// A blank cell adds a space and holds its position, while an emptied cell adds nothing and moves
// the rest left: "2", " ", "X" gives "2 X", but "2", "", "X" gives "2X".
QString TfrmTabDekretyDane::sMaska(const QList<QLineEdit *> &komorki)
{
    QString s;
    for (const QLineEdit *e : komorki)
        s += e->text();
    return s;
}

// A combo box without a selection yields an invalid QVariant, which sBledy() reports as missing.
// The masks keep their trailing blanks here; they are cut only for checking and saving.
TfrmTabDekretyDane::Regula TfrmTabDekretyDane::regula() const
{
    Regula r;
    r.idKodu = cmbKod->currentData();
    r.idMagazynu = cmbMagazyn->currentData();
    r.idKM = cmbKM->currentData();
    r.sBadane = sMaska(edtBadane);
    r.sWn = sMaska(edtWn);
    r.sMa = sMaska(edtMa);
    r.iZnak = cmbZnak->currentData().toInt() == 1 ? 1 : -1;
    return r;
}

// Returns an empty string when the rule may be saved. Otherwise it gathers every problem found, so
// the user sees them together.
QString TfrmTabDekretyDane::sBledy(const Regula &r)
{
    // Cuts blanks at the end only. Leading and inner blanks mark positions in the mask, so
    // trimming both ends would shift it: "  X   " must become "  X", not "X".
    const auto przytnij = [](QString s) {
        while (!s.isEmpty() && s.back() == QLatin1Char(' '))
            s.chop(1);
        return s;
    };
    QStringList bledy;
    if (!r.idKodu.isValid() || r.idKodu.isNull())
        bledy << QStringLiteral(".Brak Kodu dokumentu !\n");
    if (!r.idMagazynu.isValid() || r.idMagazynu.isNull())
        bledy << QStringLiteral(".Brak magazynu !\n");
    if (!r.idKM.isValid() || r.idKM.isNull())
        bledy << QStringLiteral(".Brak KM !\n");
    if (przytnij(r.sBadane).isEmpty())
        bledy << QStringLiteral(".Brak Konta badanego !\n");
    // One side is enough; the error arises only when both masks are blank.
    if (przytnij(r.sWn).isEmpty() && przytnij(r.sMa).isEmpty())
        bledy << QStringLiteral(".Brak konta WN lub MA !\n");
    // X in a debit mask names the receiving warehouse, which only a transfer out has.
    if (r.idKodu.isValid() && !r.idKodu.isNull() && !magazyn::bMaskaWnDozwolona(r.idKodu.toInt(), r.sWn))
        bledy << QStringLiteral(".Znak X w koncie WN tylko dla dokumentu M- !\n");
    if (bledy.isEmpty())
        return {};
    QString s = QStringLiteral(" Błędy: \n");
    // The messages begin with a dot so that the number completes them: a missing warehouse and KM
    // read "1.Brak magazynu !" and "2.Brak KM !".
    for (int i = 0; i < bledy.size(); ++i)
        s += QString::number(i + 1) + bledy[i];
    return s;
}

// Returns true only once the rule is written. Both the save action and canClose() rely on this to
// decide whether the window may close.
bool TfrmTabDekretyDane::bZapisz()
{
    if (!dmMain)
        return false;
    const Regula r = regula();
    const QString sBledyReguly = sBledy(r);
    if (!sBledyReguly.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), sBledyReguly, ui::MessageBox::Icon::Error);
        return false;
    }
    const auto przytnij = [](QString s) {
        while (!s.isEmpty() && s.back() == QLatin1Char(' '))
            s.chop(1);
        return s;
    };
    // A cell emptied leaves its character out of the stored mask.
    const auto bezSpacji = [&](const QString &s) { return przytnij(s); };
    try {
        // The values are passed by position, in the same order as the columns of the SELECT in
        // vWczytaj: code, warehouse, KM, examined account, sign, WN, MA.
        const QVariantList w = {r.idKodu, r.idMagazynu, r.idKM, bezSpacji(r.sBadane), r.iZnak, bezSpacji(r.sWn), bezSpacji(r.sMa)};
        const int iId = magazyn::zapiszRegule(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, m_iId, w);
        // Keeps the ID returned by the write, so the editor no longer stands for a new rule with
        // ID 0.
        m_iId = iId;
        m_bZapisany = true;
        // Handing over the ID puts the list's cursor on the saved rule, also when it has just been
        // added.
        if (m_owner)
            m_owner->vOdswiez(iId);
        return true;
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Błąd podczas zapisu\n\n") + ui::failureText(e), ui::MessageBox::Icon::Error);
        return false;
    }
}

// Closes without a question after a save or a cancel, or when the controls match the snapshot.
// Otherwise "No" drops the changes and closes, while "Yes" closes only if bZapisz() succeeds, so a
// rule with errors stays open for correction.
bool TfrmTabDekretyDane::canClose()
{
    if (m_bZapisany)
        return true;
    const Regula teraz = regula();
    const QString s = teraz.idKodu.toString() + teraz.idMagazynu.toString() + teraz.idKM.toString() + teraz.sBadane + teraz.sWn +
                      teraz.sMa + QString::number(teraz.iZnak);
    if (s == m_sStan)
        return true;
    if (ui::MessageBox::show(this, QString(), QStringLiteral("Czy Zapisać zmiany w Tablicy Dekretów ?"), ui::MessageBox::Icon::Question,
                             ui::MessageBox::Buttons::YesNo) != ui::MessageBox::Button::Yes)
        return true;
    return bZapisz();
}

void TfrmTabDekretyDane::closing()
{
    // Undoes the setEnabled(false) made by vDodaj() or vModyfikuj(); without it the list would
    // stay blocked after the editor is gone.
    if (m_owner)
        m_owner->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}
