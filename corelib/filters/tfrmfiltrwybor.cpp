/*
 * Lets the user pick one of the filters stored for a window class, fill in its values and apply
 * the result to that window's list. vUserFilterRun opens the form over the disabled window. The
 * first page shows the filters in the shared queFiltr, and actWybierzExecute generates the second
 * page from the rows of queFiltrPoz. The generated controls are named after their condition's ID,
 * which is how vZbudujWarunki and sOpisFiltra find the values again. actGotoweExecute hands the
 * finished condition to dmMain and closes; closing() enables the window and passes the filter's
 * ID, or 0, to the list.
 */
#include "tfrmfiltrwybor.h"

#include "corelib/cdane.h"
#include "cfiltrowanalista.h"
#include "cwarunekfiltra.h"
#include "tfrmfiltr.h"
#include "tfrmfiltrdane.h"
#include "tfrmfiltrpoz.h"

#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/dialogparts.h>
#include <ui/messagebox.h>

#include <QEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <sys/formats.h>

TfrmFiltrWybor *frmFiltrWybor = nullptr;

namespace {

const QColor kTlo(226, 226, 226);

// Together with the condition's ID this gives the name of its value control, so vGenerateControls
// and vZbudujWarunki must both use it. An unknown domain gives an empty prefix, and such a
// condition gets no value field.
QString sPrzedrostek(char cDomena)
{
    switch (cDomena) {
    case 'b': return QStringLiteral("P_");
    case 'd': return QStringLiteral("F_D_");
    case 'f': return QStringLiteral("F_F_");
    case 'n': return QStringLiteral("F_N_");
    case 's': return QStringLiteral("F_S_");
    case 'v': return QStringLiteral("F_V_");
    default: return {};
    }
}

} // namespace

// The global pointer doubles as a lock: while one filter window is open, further calls return at
// once. The filtered window is disabled here and enabled again in closing(), so a way out that
// skips closing() would leave it blocked.
void TdmMain::vUserFilterRun(CFiltrowanaLista *lista)
{
    if (frmFiltrWybor || !lista || !lista->oknoFiltrowane())
        return;
    TfrmFiltr::vPodlaczZmianyDanych();
    ui::MdiChild *okno = lista->oknoFiltrowane();
    okno->setEnabled(false);
    frmFiltrWybor = new TfrmFiltrWybor(lista);
    frmFiltrWybor->showAsMdiChild(okno->mainWindow() ? okno->mainWindow() : ui::MdiMainWindow::current());
    // Attached again once shown, so the grid fills its whole height.
    frmFiltrWybor->grdGrid->setDataSource(nullptr);
    frmFiltrWybor->grdGrid->setDataSource(dscFiltr);
}

TfrmFiltrWybor::TfrmFiltrWybor(CFiltrowanaLista *lista)
    : ui::MdiChild(QStringLiteral("TfrmFiltrWybor")), m_lista(lista), m_okno(lista->oknoFiltrowane())
{
    setOwnerForm(m_okno);
    // The class name is the key the stored filters are found by, in vInicjacja and again after the
    // editor closes.
    m_klasa = m_okno ? m_okno->formClassName() : QString();
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, kTlo);
    setPalette(paleta);
    setFixedSize(750, 450);

    actWybierz = ui::namedAction(this, QStringLiteral("actWybierz"), QStringLiteral("Wybierz"), QKeySequence(Qt::Key_F10),
                                 QStringLiteral("F10 - Wybierz"));
    actDodaj = ui::namedAction(this, QStringLiteral("actDodaj"), QStringLiteral("Dodaj nowy"), QKeySequence(Qt::Key_Insert),
                               QStringLiteral("Ins - Dodaj nowy"));
    actUsun = ui::namedAction(this, QStringLiteral("actUsun"), QStringLiteral("Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                              QStringLiteral("Ctrl+Del - Usuń"));
    actZmien = ui::namedAction(this, QStringLiteral("actZmien"), QStringLiteral("Zmień"), QKeySequence(Qt::Key_F2),
                               QStringLiteral("F2 - Zmień"));
    actWstecz = ui::namedAction(this, QStringLiteral("actWstecz"), QStringLiteral("Wstecz"), QKeySequence(Qt::CTRL | Qt::Key_W),
                                QStringLiteral("Ctrl-W - wstecz"));
    actGotowe = ui::namedAction(this, QStringLiteral("actGotowe"), QStringLiteral("&Gotowe !!"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                QStringLiteral("Ctrl+S - Zastosuj wybrany filtr"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape),
                                QStringLiteral("Esc - Anuluj i zamknij okno"));
    connect(actWybierz, &QAction::triggered, this, &TfrmFiltrWybor::actWybierzExecute);
    connect(actDodaj, &QAction::triggered, this, &TfrmFiltrWybor::actDodajExecute);
    connect(actZmien, &QAction::triggered, this, &TfrmFiltrWybor::actZmienExecute);
    connect(actUsun, &QAction::triggered, this, &TfrmFiltrWybor::actUsunExecute);
    connect(actWstecz, &QAction::triggered, this, &TfrmFiltrWybor::actWsteczExecute);
    connect(actGotowe, &QAction::triggered, this, &TfrmFiltrWybor::actGotoweExecute);
    connect(actAnuluj, &QAction::triggered, this, &TfrmFiltrWybor::actAnulujExecute);

    pgFiltr = ui::named(new QTabWidget(this), QStringLiteral("pgFiltr"));
    tabWybor = ui::named(new QWidget, QStringLiteral("tabWybor"));
    tabWprowadz = ui::named(new QWidget, QStringLiteral("tabWprowadz"));
    pgFiltr->addTab(tabWybor, QStringLiteral("Wybór filtra"));
    pgFiltr->addTab(tabWprowadz, QStringLiteral("Wprowadzanie ograniczeń"));

    // First page: the filters, the current one's name and description, the tool bar.
    grdGrid = ui::named(new ui::DBGrid(tabWybor), QStringLiteral("grdGrid"));
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 300),
                         ui::GridColumn(QStringLiteral("OPIS"), QStringLiteral("Opis"), 300),
                         ui::GridColumn(QStringLiteral("ID"), QString(), 80)});
    grdGrid->onDrawColumnCell = [this](QPainter &p, const QRect &r, int kol, ui::GridColumn *c, const ui::GridDrawState &s) {
        if (dmMain)
            dmMain->vKolory(grdGrid, p, r, c, s, kol, true, QStringLiteral("NAZWA"), QString(), QString());
    };
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, &TfrmFiltrWybor::actWybierzExecute);
    grdGrid->installEventFilter(this);
    edtNazwa = ui::named(new QLineEdit, QStringLiteral("edtNazwa"));
    edtOpis = ui::named(new QLineEdit, QStringLiteral("edtOpis"));
    // These two fields mirror the current row for reading. They are disabled, so the text colour
    // of the Disabled group is set to black to keep them legible.
    for (QLineEdit *e : {edtNazwa, edtOpis}) {
        e->setEnabled(false);
        QPalette pe = e->palette();
        pe.setColor(QPalette::Base, QColor(255, 255, 225)); // clInfoBk
        pe.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        e->setPalette(pe);
    }
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    btnWybierz = ui::pictureButton(QStringLiteral("btnWybierz"), actWybierz, przyciski, 4);
    btnDodaj = ui::pictureButton(QStringLiteral("btnDodaj"), actDodaj, przyciski, 2);
    btnUsun = ui::pictureButton(QStringLiteral("btnUsun"), actUsun, przyciski, 1);
    btnModyfikuj = ui::pictureButton(QStringLiteral("btnModyfikuj"), actZmien, przyciski, 3);
    auto *strona1 = new QVBoxLayout(tabWybor);
    strona1->addWidget(grdGrid, 1);
    auto *opisy = new QHBoxLayout;
    opisy->addWidget(new QLabel(QStringLiteral("Nazwa ")));
    opisy->addWidget(edtNazwa, 1);
    opisy->addWidget(new QLabel(QStringLiteral("Opis")));
    opisy->addWidget(edtOpis, 2);
    strona1->addLayout(opisy);
    strona1->addLayout(ui::keyedButtonRow({{btnWybierz, "F10"}, {btnDodaj, "Ins"}, {btnUsun, "Ctrl+Del"}, {btnModyfikuj, "F2"}}));

    // Second page: the generated value controls and Back / Done.
    scbWprowadz = ui::named(new QScrollArea(tabWprowadz), QStringLiteral("scbWprowadz"));
    // The generated controls sit at fixed coordinates and vGenerateControls sizes the page itself,
    // so the scroll area must not resize it. The empty widget gives wprowadz() something to return
    // before a filter has been chosen.
    scbWprowadz->setWidgetResizable(false);
    scbWprowadz->setWidget(new QWidget);
    btnWstecz = ui::pictureButton(QStringLiteral("btnWstecz"), actWstecz, przyciski, 26);
    btnGotowe = ui::pictureButton(QStringLiteral("btnGotowe"), actGotowe, przyciski, 27);
    auto *strona2 = new QVBoxLayout(tabWprowadz);
    strona2->addWidget(scbWprowadz, 1);
    strona2->addLayout(ui::keyedButtonRow({{btnWstecz, "Ctrl+W"}, {btnGotowe, "Ctrl+S"}}));

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(4, 4, 4, 4);
    uklad->addWidget(pgFiltr);

    PopUp = new QMenu(this);
    PopUp->setObjectName(QStringLiteral("PopUp"));
    PopUp->addAction(actDodaj);
    PopUp->addAction(actZmien);
    PopUp->addAction(actUsun);
    PopUp->addSeparator();
    QAction *pmiSelect = PopUp->addAction(QStringLiteral("Wybierz"));
    pmiSelect->setObjectName(QStringLiteral("pmiSelect"));
    connect(pmiSelect, &QAction::triggered, this, &TfrmFiltrWybor::actWybierzExecute);
    QAction *pmiReady = PopUp->addAction(QStringLiteral("Gotowe"));
    pmiReady->setObjectName(QStringLiteral("pmiReady"));
    connect(pmiReady, &QAction::triggered, this, &TfrmFiltrWybor::actGotoweExecute);
    ui::keepAccessLetters(PopUp);
    if (dmMain && dmMain->PobierzPopUp()) {
        pmiSelect->setIcon(dmMain->PobierzPopUp()->icon(4));
        actDodaj->setIcon(dmMain->PobierzPopUp()->icon(0));
        actZmien->setIcon(dmMain->PobierzPopUp()->icon(2));
        actUsun->setIcon(dmMain->PobierzPopUp()->icon(1));
    }
    grdGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopUp->popup(grdGrid->viewport()->mapToGlobal(p)); });
    connect(pgFiltr, &QTabWidget::currentChanged, this, [this] { actZakladka(); });

    // The grid follows the list before it opens, so it pages the rows in as it is shown.
    if (dmMain && dmMain->dscFiltr) {
        grdGrid->setDataSource(dmMain->dscFiltr);
        connect(dmMain->dscFiltr, &fb::DataSource::dataChanged, this, [this] { vPokazBiezacy(); });
    }
    vInicjacja();
    vUstawWyglad();
    vPokazBiezacy();
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

TfrmFiltrWybor::~TfrmFiltrWybor()
{
    if (frmFiltrWybor == this)
        frmFiltrWybor = nullptr;
}

QWidget *TfrmFiltrWybor::wprowadz() const { return scbWprowadz->widget(); }

void TfrmFiltrWybor::vInicjacja()
{
    if (!dmMain)
        return;
    try {
        // A transaction left running is rolled back first, which drops its unsaved changes, so
        // both start afresh for this window. tsnForm is needed for one lookup and ends again
        // below; tsnFiltr stays open for the list.
        for (fb::Transaction *t : {dmMain->tsnFiltr, dmMain->tsnForm}) {
            if (t->inTransaction())
                t->rollback();
            t->start();
        }
        // Stays 0 when the current user has no AD_FORM row for this window class.
        m_idFormy = 0;
        auto forma = TdmMain::sqlOtworz(dmMain->dbRodzic, dmMain->tsnForm,
                                        QStringLiteral("SELECT ID FROM AD_FORM WHERE FORM = ? AND UZYTKOWNIK_ID = ?"),
                                        {m_klasa, dmMain->PobierzUzytkownikID()}, false);
        if (forma && !forma->eof())
            m_idFormy = forma->field(0).asInteger();
        dmMain->queFiltr->close();
        TfrmFiltr::vPrzygotujQueFiltr();
        // Every user's filters of this window class; switched-off ones are not offered.
        dmMain->queFiltr->setSql(TfrmFiltr::sZapytanieFiltrow(true) + QStringLiteral(" AND a.AKTYWNY = 1 ORDER BY a.ID"));
        // The statement is extended with AND, so the text from sZapytanieFiltrow has to end inside
        // a WHERE clause, and it has to contain the FORM parameter that is set here.
        dmMain->queFiltr->paramByName(QStringLiteral("FORM")).setValue(m_klasa);
        dmMain->queFiltr->open();
        dmMain->tsnForm->rollback();
    } catch (const std::exception &blad) {
        ui::showMessage(this, QStringLiteral(" frmFiltrWybor->vInicjacja(...) \n\n") + TdmMain::sOpisBledu(blad));
    }
    setCaption(QStringLiteral("Filtry okna : [") + (m_okno ? m_okno->caption() : QString()));
}

void TfrmFiltrWybor::vUstawWyglad()
{
    // The tab widget does not signal a change when page 0 is already current, so actZakladka is
    // called directly to hide the other tab and set the focus.
    pgFiltr->setCurrentIndex(0);
    actZakladka();
}

// Shows the tab of the current page alone, so the user changes pages through Choose and Back and
// cannot reach the value page before its controls exist. On that page the first line edit takes
// the focus; a page with nothing but radio buttons leaves the focus where it was.
void TfrmFiltrWybor::actZakladka()
{
    const int i = pgFiltr->currentIndex();
    pgFiltr->setTabVisible(0, i == 0);
    pgFiltr->setTabVisible(1, i == 1);
    if (i == 0) {
        grdGrid->setFocus();
        grdGrid->repaintCells();
    } else if (QLineEdit *pierwsza = wprowadz()->findChild<QLineEdit *>()) {
        pierwsza->setFocus();
    }
}

void TfrmFiltrWybor::vPokazBiezacy()
{
    fb::Query *q = dmMain ? dmMain->queFiltr : nullptr;
    const bool b = q && q->active() && !q->isEmpty();
    edtNazwa->setText(b ? q->fieldByName(QStringLiteral("NAZWA")).asString() : QString());
    edtOpis->setText(b ? q->fieldByName(QStringLiteral("TEKST")).asString() : QString());
}

void TfrmFiltrWybor::actWybierzExecute()
{
    if (!isVisible() || !dmMain)
        return;
    fb::Query *q = dmMain->queFiltr;
    if (!q->active() || q->isEmpty() || q->fieldByName(QStringLiteral("ID")).isNull()) {
        ui::showMessage(this, QStringLiteral(" Brak zdefiniowanych aktywnych filtrów dla tej formatki "));
        return;
    }
    const int iId = q->fieldByName(QStringLiteral("ID")).asInteger();
    // Choosing the same filter again keeps its controls and clears the texts. m_ostatni goes back
    // to 0 after the editor closes or a filter is deleted, which forces the page to be built anew.
    vGenerateControls(iId == m_ostatni);
    m_ostatni = iId;
    pgFiltr->setCurrentIndex(1);
    actZakladka();
}

// Builds one line per active condition, 24 pixels apart, from the rows of the current filter. An
// error stops the building and is shown, but the steps after the catch still size and show what
// was made until then.
void TfrmFiltrWybor::vGenerateControls(bool bTenSam)
{
    QWidget *strona = wprowadz();
    if (bTenSam) {
        // Date fields get the blank date instead of an empty text. sOpisFiltra compares with the
        // same blank date to recognise a field without a value.
        for (QLineEdit *e : strona->findChildren<QLineEdit *>())
            e->setText(e->objectName().startsWith(QLatin1String("F_D_")) ? CWarunekFiltra::sPustaData() : QString());
        strona->update();
        return;
    }
    strona = new QWidget;
    strona->setAutoFillBackground(true);
    QPalette paleta = strona->palette();
    paleta.setColor(QPalette::Window, kTlo);
    strona->setPalette(paleta);
    scbWprowadz->setWidget(strona); // frees the previous page's controls
    fb::Query *poz = dmMain->queFiltrPoz;
    int y = 12;
    try {
        if (!dmMain->queFiltrRelacja->active())
            dmMain->queFiltrRelacja->open();
        // The order matters for the groups: a main condition has its own ID in ID_NAD, so with
        // rows 40/40, 41/40 and 45/45 (ID/ID_NAD) condition 41 comes between the main conditions
        // 40 and 45. The query stays open afterwards, because vZbudujWarunki reads the conditions
        // from it again.
        poz->close();
        poz->setSql(QStringList{QStringLiteral("SELECT * FROM AD_FILTR_POZ WHERE ID_FILTR = :ID_FILTR"),
                                QStringLiteral("ORDER BY ID_NAD, ID")});
        poz->paramByName(QStringLiteral("ID_FILTR")).setValue(dmMain->queFiltr->fieldByName(QStringLiteral("ID")).asInteger());
        poz->open();
        // The field catalogue is left empty here, as the layout needs just the conditions and
        // their relations. vZbudujWarunki passes the real catalogue when it builds the condition.
        const CWarunekFiltra warunek(CWarunekFiltra::pozycjeZbioru(poz), CWarunekFiltra::relacjeZbioru(dmMain->queFiltrRelacja), {});
        m_liczbaPozycji = int(warunek.pozycje().size());
        QFont pogrubiona = font();
        pogrubiona.setBold(true);
        for (int i = 0; i < warunek.pozycje().size(); ++i) {
            const PozycjaFiltra &p = warunek.pozycje().at(i);
            if (!p.bAktywny)
                continue;
            // The ID ties the controls of one condition together: text condition 41 gets the
            // labels L_41 and R_41 and the field F_S_41. sOpisFiltra sorts the controls by these
            // prefixes, so a new kind of control needs a prefix that does not clash with them.
            const QString sId = QString::number(p.iId);
            auto *nazwa = ui::named(new QLabel(strona), QStringLiteral("L_") + sId);
            nazwa->setFont(p.bPole ? pogrubiona : font());
            nazwa->setToolTip(p.sNazwa);
            QString sTekst = p.sNazwa;
            const QFontMetrics miara(nazwa->font());
            // The name is cut to 108 pixels and the dots are added after that. An indented name
            // starts at 16 and so ends at 124 at most, which leaves 32 pixels for the dots before
            // the relation label at 156. The tooltip keeps the full name.
            if (miara.horizontalAdvance(sTekst) > 108) {
                while (!sTekst.isEmpty() && miara.horizontalAdvance(sTekst) > 108)
                    sTekst.chop(1);
                sTekst += QStringLiteral("...");
            }
            nazwa->setText(sTekst);
            nazwa->adjustSize();
            nazwa->move(p.bPole ? 8 : 16, y);
            // Without a domain neither the kind of control nor its name can be decided, so the
            // page stops at this condition and the message names it.
            if (p.cDomena() == '\0')
                throw std::runtime_error(QStringLiteral("Warunek „%1” nie ma rodzaju pola (DOMENA).").arg(p.sNazwa).toStdString());
            // Relations 7 and 8 take no value: such a condition gets no input control, and outside
            // the yes/no domain its relation is shown in bold red to make up for the missing
            // field.
            const bool bBezWartosci = p.iIdRelacji == 7 || p.iIdRelacji == 8;
            // The head of a group shows its name alone; the relations and values belong to the
            // subordinate lines below it.
            if (!warunek.bGlowaGrupy(i)) {
                if (p.cDomena() != 'b') {
                    auto *rel = ui::named(new QLabel(strona), QStringLiteral("R_") + sId);
                    const RelacjaFiltra *r = warunek.relacja(p.iIdRelacji);
                    rel->setText(r ? r->sOpis : QString());
                    if (bBezWartosci) {
                        rel->setFont(pogrubiona);
                        rel->setStyleSheet(QStringLiteral("color: #ff0000"));
                    }
                    rel->adjustSize();
                    rel->move(156, y);
                    const QString sPrzed = sPrzedrostek(p.cDomena());
                    if (!bBezWartosci && !sPrzed.isEmpty()) {
                        auto *edycja = ui::named(new QLineEdit(strona), sPrzed + sId);
                        const char d = p.cDomena();
                        // A date field is 80 pixels wide, so it ends at 256 + 80 = 336, exactly
                        // where the calendar button is placed.
                        edycja->setFixedWidth(d == 's' ? 144 : d == 'd' ? 80 : 100);
                        TdmMain::vPodlaczKlawisze(edycja, d);
                        if (!p.sWartoscPola.isEmpty()) {
                            if (d == 'f' || d == 'v') {
                                // A stored amount is shown with two decimal places. If it cannot
                                // be read as an amount, the stored text is shown unchanged, so the
                                // user sees it and can correct it.
                                const std::optional<sys::Decimal> w = sys::parseAmount(p.sWartoscPola, 2);
                                edycja->setText(w ? sys::formatDecimal(*w, 2) : p.sWartoscPola);
                            } else if (d == 'd') {
                                // Stored dates start with year, month and day, and the first ten
                                // characters cut off a time part: 2024-03-15 00:00:00 is shown as
                                // 15-03-2024. The cursor then goes to the front, so typing starts
                                // at the day.
                                const QDate data = QDate::fromString(p.sWartoscPola.left(10), QStringLiteral("yyyy-MM-dd"));
                                edycja->setText(data.isValid() ? data.toString(QStringLiteral("dd-MM-yyyy")) : p.sWartoscPola);
                                edycja->setCursorPosition(0);
                            } else {
                                edycja->setText(p.sWartoscPola);
                            }
                        }
                        edycja->move(256, y - 4);
                        if (d == 's')
                            connect(edycja, &QLineEdit::returnPressed, this, &TfrmFiltrWybor::actGotoweExecute);
                        if (d == 'd') {
                            // The button finds its field through the shared ID: mid(2) turns B_41
                            // into 41, which gives F_D_41. It takes no focus, so a click leaves
                            // the focus where it was.
                            auto *przycisk = ui::named(new QPushButton(QStringLiteral("..."), strona), QStringLiteral("B_") + sId);
                            przycisk->setFixedSize(20, 20);
                            przycisk->setFocusPolicy(Qt::NoFocus);
                            przycisk->move(336, y - 3);
                            connect(przycisk, &QPushButton::clicked, this, [this, przycisk] {
                                auto *data = wprowadz()->findChild<QLineEdit *>(QStringLiteral("F_D_") + przycisk->objectName().mid(2));
                                if (data && dmMain)
                                    dmMain->MyCalendarDropDown(data, data->text());
                            });
                        }
                    }
                } else if (!bBezWartosci) {
                    // Radio buttons exclude each other among the children of one parent, so each
                    // yes/no condition needs its own panel; on a shared page, choosing in one
                    // condition would clear another. The third button is checked at the start and
                    // stands for no restriction, which sWartoscKontrolki reports as an empty text.
                    auto *panel = ui::named(new QWidget(strona), QStringLiteral("P_") + sId);
                    panel->setGeometry(192, y - 4, 200, 22);
                    auto *tak = ui::named(new QRadioButton(QStringLiteral("Tak"), panel), QStringLiteral("P_Y_") + sId);
                    auto *nie = ui::named(new QRadioButton(QStringLiteral("Nie"), panel), QStringLiteral("P_N_") + sId);
                    auto *wszystkie = ui::named(new QRadioButton(QStringLiteral("Wszystkie"), panel), QStringLiteral("P_A_") + sId);
                    tak->move(2, 2);
                    nie->move(52, 2);
                    wszystkie->move(102, 2);
                    wszystkie->setChecked(true);
                }
            }
            // The operator stored with a condition joins it to the next one, so it is shown when
            // another main condition follows, or when the group goes on. The last one has nothing
            // to join. Anything other than AND is shown as the word for or.
            const bool bOperator = p.bPole ? warunek.bPozniejszaGlowna(i) : warunek.bDalejWGrupie(i);
            if (bOperator) {
                auto *op = ui::named(new QLabel(strona), QStringLiteral("O_") + sId);
                op->setText(p.sOperator.trimmed().toUpper() == QLatin1String("AND") ? QStringLiteral("oraz") : QStringLiteral("lub"));
                if (p.bPole)
                    op->setFont(pogrubiona);
                op->adjustSize();
                op->move(p.bPole ? 408 : 402, y);
            }
            y += 24;
        }
    } catch (const std::exception &blad) {
        ui::showMessage(this, QStringLiteral("frmFiltrWybor->vGenerateControls(...) \n\n") + TdmMain::sOpisBledu(blad));
    }
    // With three lines y has grown from 12 to 84, so the content needs 92 pixels. A shorter page
    // is stretched to the height of the viewport, a longer one scrolls.
    strona->resize(scbWprowadz->viewport()->width(), std::max(y + 8, scbWprowadz->viewport()->height()));
    // Child widgets added to a parent that is already visible stay hidden until they are shown
    // themselves. The search goes down into the panels, so the radio buttons are covered as well.
    for (QWidget *w : strona->findChildren<QWidget *>())
        w->show();
}

// Returns the text of a line edit, or 1 and 0 for the yes and no buttons of a panel. The result is
// empty when the third button is checked and when no control has that name, as for inactive
// conditions and for relations without a value.
QString TfrmFiltrWybor::sWartoscKontrolki(const QString &sNazwa) const
{
    QWidget *w = wprowadz()->findChild<QWidget *>(sNazwa);
    if (auto *edycja = qobject_cast<QLineEdit *>(w))
        return edycja->text();
    if (w && sNazwa.startsWith(QLatin1String("P_"))) {
        const QString sId = sNazwa.mid(2);
        auto *tak = w->findChild<QRadioButton *>(QStringLiteral("P_Y_") + sId);
        auto *nie = w->findChild<QRadioButton *>(QStringLiteral("P_N_") + sId);
        if (tak && tak->isChecked())
            return QStringLiteral("1");
        if (nie && nie->isChecked())
            return QStringLiteral("0");
    }
    return {};
}

// Reads the field list once and keeps it for the life of the window. It comes from the query of
// the filtered list, or, if there is none, from the query found for the window class.
QList<CField> TfrmFiltrWybor::katalog()
{
    if (m_katalogGotowy || !dmMain)
        return m_katalog;
    m_katalogGotowy = true;
    fb::Query *lista = m_lista && m_okno ? m_lista->queFiltrowana() : nullptr;
    if (lista) {
        m_katalog = dmMain->GetQueryFields(lista);
    } else {
        fb::Query zapytanie;
        if (TfrmFiltrDane::bZapytanieOkna(&zapytanie, QString(), m_klasa))
            m_katalog = dmMain->GetQueryFields(&zapytanie);
    }
    return m_katalog;
}

// Builds the condition text from the stored conditions and the values on the page. Success with an
// empty text is possible and differs from failure: false means that the user has been told what is
// wrong and that the text must not be used.
bool TfrmFiltrWybor::vZbudujWarunki(QString *sWarunek)
{
    sWarunek->clear();
    try {
        const CWarunekFiltra warunek(CWarunekFiltra::pozycjeZbioru(dmMain->queFiltrPoz),
                                     CWarunekFiltra::relacjeZbioru(dmMain->queFiltrRelacja), katalog());
        QString sBlad;
        const bool ok = warunek.bZbuduj(
            [this](const PozycjaFiltra &p) { return sWartoscKontrolki(sPrzedrostek(p.cDomena()) + QString::number(p.iId)); },
            sWarunek, &sBlad);
        if (!ok) {
            sWarunek->clear();
            ui::showMessage(this, QStringLiteral("frmFiltrWybor(...) \n\n") + sBlad
                                      + QStringLiteral("\n\nFiltr nie został zastosowany."));
        }
        return ok;
    } catch (const std::exception &blad) {
        ui::showMessage(this, QStringLiteral("frmFiltrWybor(...) \n\n") + TdmMain::sOpisBledu(blad));
        return false;
    }
}

// Does nothing on the first page, where no values have been entered yet. An empty condition closes
// the window without setting m_zastosowany, so closing() reports 0 and the list is not told of a
// chosen filter.
void TfrmFiltrWybor::actGotoweExecute()
{
    if (pgFiltr->currentIndex() != 1 || !dmMain)
        return;
    QString sWarunek;
    if (!vZbudujWarunki(&sWarunek))
        return; // the values stay on the page to be corrected
    try {
        if (!sWarunek.isEmpty()) {
            m_zastosowany = true;
            dmMain->UstalUserDefFilter(sWarunek);
            vBuildStringFilter();
        }
    } catch (const std::exception &blad) {
        ui::showMessage(this, QStringLiteral("frmFiltrWybor->bApply(...) \n\n") + TdmMain::sOpisBledu(blad));
    }
    close();
}

// Turns the page into readable text by walking the children in the order they were created, so the
// label, relation and value of a condition must be created in that order. A label Miasto, a
// relation równe and a field Kraków become one line with the three words. Conditions without an
// entered value are left out, and shortened names appear as they stand on the page.
QString TfrmFiltrWybor::sOpisFiltra() const
{
    QStringList linie;
    QString sLinia;
    bool bWartosc = false;
    auto zakoncz = [&] {
        if (bWartosc)
            linie << sLinia;
        sLinia.clear();
        bWartosc = false;
    };
    for (QObject *o : wprowadz()->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            continue;
        const QString n = w->objectName();
        if (n.startsWith(QLatin1String("L_"))) {
            // A name label opens a new condition, so the line collected up to now is finished
            // first and kept if it holds a value.
            zakoncz();
            sLinia += QLatin1Char(' ') + static_cast<QLabel *>(w)->text();
        } else if (n.startsWith(QLatin1String("R_"))) {
            sLinia += QLatin1Char(' ') + static_cast<QLabel *>(w)->text();
        } else if (n.startsWith(QLatin1Char('F'))) {
            auto *e = qobject_cast<QLineEdit *>(w);
            if (e && !e->isHidden() && !e->text().isEmpty() && e->text() != CWarunekFiltra::sPustaData()) {
                sLinia += QLatin1Char(' ') + e->text();
                bWartosc = true;
            }
        } else if (n.startsWith(QLatin1String("P_"))) {
            const QString v = sWartoscKontrolki(n);
            if (!v.isEmpty()) {
                sLinia += v == QLatin1String("1") ? QStringLiteral(" TAK") : QStringLiteral(" NIE");
                bWartosc = true;
            }
        }
    }
    // No further label follows the last condition, so its line has to be finished here.
    zakoncz();
    QString sOpis;
    for (const QString &l : std::as_const(linie))
        sOpis += l + QStringLiteral("\n\n");
    return sOpis;
}

void TfrmFiltrWybor::vBuildStringFilter()
{
    try {
        // An edit already under way on the shared filter row must not be mixed with the
        // description, so nothing is written then.
        if (dmMain->queFiltr->isEditing())
            return;
        dmMain->vZapiszOpisFiltra(sOpisFiltra());
    } catch (const std::exception &blad) {
        // An error may have left the row in edit state; cancelling frees the shared query for its
        // other users.
        if (dmMain->queFiltr->isEditing())
            dmMain->queFiltr->cancel();
        ui::showMessage(this, QStringLiteral("dmMain->vBuildStringFilter(...) \n\n") + TdmMain::sOpisBledu(blad));
    }
}

void TfrmFiltrWybor::actWsteczExecute()
{
    if (pgFiltr->currentIndex() > 0) {
        pgFiltr->setCurrentIndex(pgFiltr->currentIndex() - 1);
        actZakladka();
    }
}

void TfrmFiltrWybor::actAnulujExecute()
{
    // Esc goes back one step at a time: from the values to the list, and from the list out of the
    // window.
    if (pgFiltr->currentIndex() == 1)
        actWsteczExecute();
    else
        close();
}

void TfrmFiltrWybor::vOtworzEdytor(bool bZmiana)
{
    // Both pointers are checked because the editor works on shared queries and may also have been
    // opened from elsewhere. Editing further needs a current filter with an ID, while adding works
    // on an empty list too.
    if (!isVisible() || m_edytor || frmFiltrDane || !dmMain)
        return;
    if (bZmiana && (dmMain->queFiltr->isEmpty() || dmMain->queFiltr->fieldByName(QStringLiteral("ID")).isNull()))
        return;
    // Filters are written in their own window's right, whichever list the filters were opened for.
    if (dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmFiltr")) < 1) {
        ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), dmMain->sBrakDopisuEdycji, ui::MessageBox::Icon::Error);
        return;
    }
    m_trybEdytora = bZmiana ? 2 : 1;
    fb::Query *lista = m_lista && m_okno ? m_lista->queFiltrowana() : nullptr;
    m_edytor = new TfrmFiltrDane(this, lista ? lista->sqlText() : QString(), m_klasa, bZmiana ? 1 : 0);
    // Both pointers are set before the editor is shown, which blocks a second one, and m_edytor
    // keeps this window from closing until vPoEdytorze clears it.
    frmFiltrDane = m_edytor;
    connect(m_edytor, &TfrmFiltrDane::zakonczony, this, &TfrmFiltrWybor::vPoEdytorze);
    setEnabled(false);
    m_edytor->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
    // Detached and attached again after showing, for the same reason as the grid in
    // vUserFilterRun.
    m_edytor->grdGrid->setDataSource(nullptr);
    m_edytor->grdGrid->setDataSource(dmMain->dscFiltrPoz);
}

void TfrmFiltrWybor::vPoEdytorze(int iIdFiltra)
{
    m_edytor = nullptr;
    m_trybEdytora = 0;
    // The editor reopened the shared list with its own statement: show this class's again.
    try {
        dmMain->queFiltr->close();
        dmMain->queFiltr->setSql(TfrmFiltr::sZapytanieFiltrow(true) + QStringLiteral(" AND a.AKTYWNY = 1 ORDER BY a.ID"));
        dmMain->queFiltr->paramByName(QStringLiteral("FORM")).setValue(m_klasa);
        dmMain->queFiltr->open();
        // A positive result puts the list back on the filter that was added or changed; with 0 the
        // query stays on the row it opened on.
        if (iIdFiltra > 0)
            dmMain->queFiltr->locate(QStringLiteral("ID"), iIdFiltra);
    } catch (const std::exception &blad) {
        ui::showMessage(this, QStringLiteral(" frmFiltrWybor->vInicjacja(...) \n\n") + TdmMain::sOpisBledu(blad));
    }
    m_ostatni = 0; // its conditions may have changed
    vPokazBiezacy();
    grdGrid->setFocus();
}

void TfrmFiltrWybor::actUsunExecute()
{
    if (!isVisible() || !dmMain)
        return;
    fb::Query *q = dmMain->queFiltr;
    if (!q->active() || q->isEmpty())
        return;
    // Deleting asks for level 3 of the same right that needs level 1 for adding and changing, and
    // it is checked before the user is asked to confirm.
    if (dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmFiltr")) < 3) {
        ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), dmMain->sBrakUsuwania, ui::MessageBox::Icon::Error);
        return;
    }
    if (!ui::confirm(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybrany filtr ?")))
        return;
    TfrmFiltr::vUsunFiltr(this);
    // Forgetting the last filter makes the next choice build its controls anew instead of reusing
    // those of a deleted filter.
    m_ostatni = 0;
}

bool TfrmFiltrWybor::eventFilter(QObject *obj, QEvent *event)
{
    // Enter on the list chooses the filter as a double click does. The event ends here, so the
    // grid does not act on the same key press as well.
    if (obj == grdGrid && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            actWybierzExecute();
            return true;
        }
    }
    return ui::MdiChild::eventFilter(obj, event);
}

bool TfrmFiltrWybor::canClose()
{
    return !m_edytor; // the open editor keeps its owner
}

void TfrmFiltrWybor::closing()
{
    // Taken first, while queFiltr still stands on the applied filter and before the shared data is
    // wound up below. It is 0 when the window closes without a filter having been applied.
    const int iId = m_zastosowany && dmMain && dmMain->queFiltr->active() && !dmMain->queFiltr->isEmpty()
                        ? dmMain->queFiltr->fieldByName(QStringLiteral("ID")).asInteger()
                        : 0;
    if (dmMain) {
        dmMain->vRemoveWindowTab(this);
        try {
            dmMain->vZakonczEdycjeFiltru(true);
        } catch (const std::exception &blad) {
            ui::showMessage(this, TdmMain::sOpisBledu(blad));
        }
    }
    // Cleared before the list is told, because vUserFilterRun refuses to open while this pointer
    // is set.
    if (frmFiltrWybor == this)
        frmFiltrWybor = nullptr;
    if (m_okno) {
        // The window is enabled before the list gets the result, so the list can work with a
        // window that accepts input again.
        m_okno->setEnabled(true);
        m_lista->vFiltrWybrany(iId);
    }
}
