/*
 * Lists the tax offices of AD_URZAD_SKARBOWY in a window that serves as a plain list or as a
 * picker for another window. Records flow from queData through dscData to grdGrid, while m_lista
 * keeps the sort column, the search column and text, and the filter. Sorting and filtering replace
 * single lines of the statement and open it again. A picker disables its caller and hands the
 * chosen ID back in closing() through the caller's "Tag" property. The two TdmMain launchers at
 * the end check the right to view, create the window and show it.
 */
#include "tfrmus.h"
#include "corelib/lists/cstanlisty.h"

#include "corelib/cdane.h"
#include "tfrmusdane.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

TfrmUS *frmUS = nullptr;

namespace {

const QColor kTlo(226, 226, 226);
const QString kKlasa = QStringLiteral("TfrmUS");
const QString kTemat = QStringLiteral("HTML/Kartoteki/US.html");

// Heading put before database errors reported by the constructor, by sorting and by actSQLExecute.
QString sNaglowekSQL() { return QStringLiteral("frmUS->actSQLExecute(...) \n\n"); }

// A label with a key written small, over its button.
QVBoxLayout *kolumnaPrzycisku(QToolButton *przycisk, const QString &sKlawisz, QLabel **etykieta = nullptr)
{
    auto *kolumna = new QVBoxLayout;
    kolumna->setSpacing(0);
    auto *l = new QLabel(sKlawisz);
    l->setAlignment(Qt::AlignCenter);
    kolumna->addWidget(l);
    kolumna->addWidget(przycisk);
    if (etykieta)
        *etykieta = l;
    return kolumna;
}

// Gives an invalid QVariant when the query is missing, closed or empty, or its ID is absent or
// null. Callers test isValid() instead of repeating these checks.
QVariant vBiezaceId(fb::Query *q)
{
    if (!q || !q->active() || q->isEmpty())
        return {};
    fb::Field *id = q->findField(QStringLiteral("ID"));
    return id && !id->isNull() ? id->value() : QVariant();
}

} // namespace

TfrmUS::TfrmUS(QWidget *owner) : TfrmUS(owner, false) {}

// Prepares the query and its transaction, builds the window and only then opens the data. A failed
// open is reported and leaves a window with an empty list, so code that uses queData cannot assume
// it is active.
TfrmUS::TfrmUS(QWidget *owner, bool bWyborOkna) : ui::MdiChild(kKlasa), bWybor(bWyborOkna), wolajacy(owner)
{
    frmUS = this;
    // Matches the ORDER BY of the first statement below; the two must be changed together, or the
    // grid would be told of an order the records do not have.
    m_lista.sSortuj = m_lista.sSzukana = QStringLiteral("NAZWA");
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    lstWydruk = new QStringList;

    queData = new fb::Query(this);
    queData->setObjectName(QStringLiteral("queData"));
    dscData = new fb::DataSource(this);
    dscData->setObjectName(QStringLiteral("dscData"));
    dscData->setDataSet(queData);
    if (dmMain) {
        tsnData = new fb::Transaction(dmMain->dbRodzic, this);
        tsnData->setObjectName(QStringLiteral("tsnData"));
        tsnData->setDefaultAction(fb::Transaction::Action::RollbackRetaining);
        // Firebird reads the latest committed version of a row under these settings, and a
        // conflict with another user's change fails at once instead of waiting.
        tsnData->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        dmMain->vPrzydzielDane(queData, dmMain->dbRodzic, tsnData, false);
        dmMain->vPodstawMaskaDouble(queData, QString());
        dmMain->vPodstawMaskaTime(queData);
        updOwnUS = dmMain->updStworzUpdate(this, dmMain->updUS, QStringLiteral("updOwnUS"));
        queData->setUpdateObject(updOwnUS);
    }
    // Later code replaces lines of this text by index, through kLiniaWarunku and kLiniaSortowania,
    // so the number and order of the lines must stay as they are.
    queData->setSql(QStringList{QStringLiteral("SELECT a.* FROM AD_URZAD_SKARBOWY a"),
                                QStringLiteral("WHERE a.ID IS NOT NULL"),
                                QStringLiteral("ORDER BY ") + CStanListy::sPorzadekSql(QStringLiteral("NAZWA"), true, true)});

    // Needed before open(): the grid has to be joined to dscData. The window is not visible yet,
    // so data changes during the opening are ignored by dscDataDataChange.
    vZbuduj();

    try {
        queData->open();
    } catch (const std::exception &e) {
        ui::showMessage(this, sNaglowekSQL() + TdmMain::sOpisBledu(e));
    }
    setCaption(QStringLiteral("Urzędy skarbowe "));
    setMinimumSize(900, 600);
    resize(900, 600);
    if (dmMain)
        dmMain->vUpdateSQL(this, queData->sql());
}

TfrmUS::~TfrmUS()
{
    // closing() may already have freed the list and set the pointer to null, in which case this
    // does nothing. The destructor covers a window destroyed without being closed.
    delete lstWydruk;
    lstWydruk = nullptr;
    if (frmUS == this)
        frmUS = nullptr;
}

// Creates the actions first, because the buttons and the menu items are built from them. Picker
// controls are created in both modes and hidden at the end when the window is a plain list.
void TfrmUS::vZbuduj()
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kTlo);
    setPalette(p);

    // Without dmMain the image lists are null; the code below has to allow for that.
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    ui::ImageList *srednie = dmMain ? dmMain->PobierzSrednie() : nullptr;
    ui::ImageList *filtry = dmMain ? dmMain->PobierzFiltry() : nullptr;
    ui::ImageList *menu = dmMain ? dmMain->PobierzPopUp() : nullptr;

    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz, const QString &podpowiedz = {}) {
        return ui::namedAction(this, QString::fromLatin1(nazwa), tekst, klawisz, podpowiedz);
    };
    actDodaj = akcja("actDodaj", QStringLiteral("Dodaj"), QKeySequence(Qt::Key_Insert), QStringLiteral("Ins - Dodaj"));
    actZmien = akcja("actZmien", QStringLiteral("Edytuj"), QKeySequence(Qt::Key_F2), QStringLiteral("F2 - Edytuj"));
    actUsun = akcja("actUsun", QStringLiteral("Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Ctrl+Del - Usuń"));
    actDrukuj = akcja("actDrukuj", QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Ctrl+P - Drukuj"));
    actWybierz = akcja("actWybierz", QStringLiteral("Wybierz"), QKeySequence(Qt::Key_F10), QStringLiteral("Ctrl+W - Wybierz"));
    // The hint names Ctrl+W, so that key chooses too.
    actWybierz->setShortcuts({QKeySequence(Qt::Key_F10), QKeySequence(Qt::CTRL | Qt::Key_W)});
    actAnuluj = akcja("actAnuluj", QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    actOdswiez = akcja("actOdswiez", QStringLiteral("Odśwież"), QKeySequence(Qt::Key_F5));
    actSQL = akcja("actSQL", QStringLiteral("SQL"), {});
    actCzysc = akcja("actCzysc", QStringLiteral("Wyczyść"), {}, QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    actKolumny = akcja("actKolumny", QStringLiteral("Lista kolumn"), QKeySequence(Qt::CTRL | Qt::Key_L));
    actFiltr = akcja("actFiltr", QStringLiteral("Filtr"), QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("Ctrl+F - wybierz filtr"));
    actFiltrOn = akcja("actFiltrOn", QStringLiteral("Włącz / wyłącz filtr"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                       QStringLiteral("Ctrl+Shift+F - Włącz / wyłącz filtr"));
    actShowFilter = akcja("actShowFilter", QStringLiteral("Pokaż filtr"), {});
    actHelp = akcja("actHelp", QStringLiteral("Pomoc"), QKeySequence(Qt::Key_F1));
    actExcel = akcja("actExcel", QStringLiteral("Przeniesienie do Excela"), QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(actDodaj, &QAction::triggered, this, &TfrmUS::actDodajExecute);
    connect(actZmien, &QAction::triggered, this, &TfrmUS::actZmienExecute);
    connect(actUsun, &QAction::triggered, this, &TfrmUS::actUsunExecute);
    connect(actDrukuj, &QAction::triggered, this, &TfrmUS::actDrukujExecute);
    connect(actWybierz, &QAction::triggered, this, &TfrmUS::actWybierzExecute);
    connect(actAnuluj, &QAction::triggered, this, &TfrmUS::actAnulujExecute);
    connect(actOdswiez, &QAction::triggered, this, &TfrmUS::actOdswiezExecute);
    connect(actSQL, &QAction::triggered, this, &TfrmUS::actSQLExecute);
    connect(actCzysc, &QAction::triggered, this, &TfrmUS::actCzyscExecute);
    connect(actKolumny, &QAction::triggered, this, &TfrmUS::actKolumnyExecute);
    connect(actFiltr, &QAction::triggered, this, &TfrmUS::actFiltrExecute);
    connect(actFiltrOn, &QAction::triggered, this, &TfrmUS::actFiltrOnExecute);
    connect(actShowFilter, &QAction::triggered, this, &TfrmUS::actShowFilterExecute);
    connect(actHelp, &QAction::triggered, this, &TfrmUS::actHelpExecute);
    connect(actExcel, &QAction::triggered, this, &TfrmUS::actExcelExecute);

    // Top panel: quick search and the filter buttons.
    pnlGora = ui::named(new QWidget(this), QStringLiteral("pnlGora"));
    auto *gora = new QHBoxLayout(pnlGora);
    gora->setContentsMargins(4, 4, 8, 4);
    lblSzukaj = ui::named(new QLabel(QStringLiteral("Szybkie wyszukiwanie : "), pnlGora), QStringLiteral("lblSzukaj"));
    edtTekst = ui::named(new QLineEdit(pnlGora), QStringLiteral("edtTekst"));
    edtTekst->setFixedWidth(260);
    {
        QPalette pe = edtTekst->palette();
        pe.setColor(QPalette::Base, dmMain ? dmMain->clPobierzParzysty() : QColor(245, 245, 200));
        edtTekst->setPalette(pe);
    }
    btnCzysc = ui::pictureButton(QStringLiteral("btnCzysc"), actCzysc, srednie, 1);
    btnCzysc->setParent(pnlGora);
    btnFiltr = ui::pictureButton(QStringLiteral("btnFiltr"), actFiltr, filtry, 2);
    btnFiltrOn = ui::pictureButton(QStringLiteral("btnFiltrOn"), actFiltrOn, filtry, 0);
    btnShowFilter = ui::pictureButton(QStringLiteral("btnShowFilter"), actShowFilter, filtry, 4);
    btnHelp = ui::pictureButton(QStringLiteral("btnHelp"), actShowFilter, filtry, 5);
    for (QToolButton *b : {btnFiltr, btnFiltrOn, btnShowFilter, btnHelp})
        b->setParent(pnlGora);
    gora->addWidget(lblSzukaj);
    gora->addWidget(edtTekst);
    gora->addWidget(btnCzysc);
    gora->addSpacing(12);
    gora->addWidget(btnFiltr);
    gora->addWidget(btnFiltrOn);
    gora->addWidget(btnShowFilter);
    gora->addStretch(1);
    gora->addWidget(btnHelp);
    connect(edtTekst, &QLineEdit::textChanged, this, &TfrmUS::edtTekstChange);
    // Lets eventFilter see Delete before the edit box handles it as deleting a character.
    edtTekst->installEventFilter(this);

    grdGrid = ui::named(new ui::DBGrid(this), QStringLiteral("grdGrid"));
    grdGrid->setColumns({{QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 200},
                         {QStringLiteral("NIP"), QStringLiteral("NIP"), 100},
                         {QStringLiteral("WOJEWODZTWO"), QStringLiteral("Województwo"), 130},
                         {QStringLiteral("MIEJSCOWOSC"), QStringLiteral("Miejscowość"), 120},
                         {QStringLiteral("POCZTA"), QStringLiteral("Poczta"), 120},
                         {QStringLiteral("KOD_POCZT"), QStringLiteral("Kod poczt."), 70},
                         {QStringLiteral("ULICA"), QStringLiteral("Ulica"), 140},
                         {QStringLiteral("BUDYNEK"), QStringLiteral("Budynek"), 60},
                         {QStringLiteral("LOKAL"), QStringLiteral("Lokal"), 50},
                         {QStringLiteral("TELEFON"), QStringLiteral("Telefon"), 150}});
    grdGrid->setDataSource(dscData);
    // Reads m_lista anew at each painted cell, so a changed sort or search column shows after a
    // repaint without setting the handler again.
    grdGrid->onDrawColumnCell = [this](QPainter &p, const QRect &r, int kol, ui::GridColumn *c, const ui::GridDrawState &s) {
        if (dmMain)
            dmMain->vKolory(grdGrid, p, r, c, s, kol, m_lista.bRosnaco, m_lista.sSortuj, m_lista.sSzukana, m_lista.sPolaCheckbox);
    };
    m_klawisze.vPodlacz(grdGrid, edtTekst, m_lista.sSzukana, m_lista.sTekst, m_lista.sUserTekst, m_lista.bRosnaco, m_szukanie, KlawiszeSiatki::Odczyt::Swobodnie);
    // Keys in the grid lead to the same methods as the mouse and the buttons, so both ways behave
    // alike.
    m_klawisze.enter = [this] { grdGridDblClick(); };
    m_klawisze.czysc = [this] { actCzyscExecute(); };
    m_klawisze.znaleziono = [this] { vSzukaj(m_lista.sUserTekst); };
    m_klawisze.kolumna = [this](const QString &sPoprzednia) {
        // Ordered ascending by the new column, as if its title were clicked.
        m_lista.bRosnaco = true;
        // When this runs, sSzukana already holds the new column. The sort state is put back to the
        // previous one, so that grdGridTitleClick starts as it would from a mouse click.
        m_lista.sSortuj = sPoprzednia;
        const QString sNowa = m_lista.sSzukana;
        for (int i = 0; i < grdGrid->dataColumnCount(); ++i)
            if (grdGrid->dataColumnAt(i).fieldName == sNowa) {
                grdGridTitleClick(i);
                break;
            }
    };
    grdGrid->installEventFilter(this);
    grdGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdGrid, &ui::DBGrid::titleClicked, this, &TfrmUS::grdGridTitleClick);
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, [this] { grdGridDblClick(); });
    connect(dscData, &fb::DataSource::dataChanged, this, [this] { dscDataDataChange(); });

    // Bottom bar: choose (picker only), print, add, delete, change.
    btnWybierz = ui::pictureButton(QStringLiteral("btnWybierz"), actWybierz, przyciski, 4);
    btnDrukuj = ui::pictureButton(QStringLiteral("btnDrukuj"), actDrukuj, przyciski, 11);
    btnDodaj = ui::pictureButton(QStringLiteral("btnDodaj"), actDodaj, przyciski, 2);
    btnUsun = ui::pictureButton(QStringLiteral("btnUsun"), actUsun, przyciski, 1);
    btnModyfikuj = ui::pictureButton(QStringLiteral("btnModyfikuj"), actZmien, przyciski, 3);
    auto *dol = new QHBoxLayout;
    dol->setContentsMargins(4, 0, 4, 4);
    dol->addLayout(kolumnaPrzycisku(btnWybierz, QStringLiteral("F10"), &lblWybierz));
    dol->addLayout(kolumnaPrzycisku(btnDrukuj, QStringLiteral("Ctrl+P")));
    dol->addLayout(kolumnaPrzycisku(btnDodaj, QStringLiteral("Ins")));
    dol->addLayout(kolumnaPrzycisku(btnUsun, QStringLiteral("Ctrl+Del")));
    dol->addLayout(kolumnaPrzycisku(btnModyfikuj, QStringLiteral("F2")));
    dol->addStretch(1);

    PopUp = new QMenu(this);
    ui::keepAccessLetters(PopUp);
    PopUp->setObjectName(QStringLiteral("PopUp"));
    // Makes a separate menu item that triggers the given action, so it can have its own name, text
    // and icon. It copies the shortcut once and follows later changes of the enabled state; a
    // later change of the action's text does not reach it.
    auto pozycja = [&](const char *nazwa, QAction *a, int obraz, const QString &tekst = {}) {
        QAction *m = PopUp->addAction(tekst.isEmpty() ? a->text() : tekst);
        m->setObjectName(QString::fromLatin1(nazwa));
        m->setShortcut(a->shortcut());
        m->setShortcutVisibleInContextMenu(true);
        // An index beyond the image list leaves the item without an icon.
        if (menu && obraz < menu->count())
            m->setIcon(menu->icon(obraz));
        m->setEnabled(a->isEnabled());
        connect(m, &QAction::triggered, a, &QAction::trigger);
        connect(a, &QAction::changed, m, [m, a] { m->setEnabled(a->isEnabled()); });
        return m;
    };
    pmiAdd = pozycja("pmiAdd", actDodaj, 0);
    pmiEdit = pozycja("pmiEdit", actZmien, 2);
    pmiDel = pozycja("pmiDel", actUsun, 1);
    pmiSelect = pozycja("pmiSelect", actWybierz, 4);
    pmiPrint = pozycja("pmiPrint", actDrukuj, 3);
    PopUp->addSeparator();
    pmiColumns = pozycja("pmiColumns", actKolumny, 5);
    pmiExcel = pozycja("pmiExcel", actExcel, 5, QStringLiteral("Przeniesienie do Excela"));
    pmiFilter = pozycja("pmiFilter", actFiltr, 6);
    connect(grdGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopUp->popup(grdGrid->viewport()->mapToGlobal(pos)); });

    for (QWidget *w : std::initializer_list<QWidget *>{btnWybierz, lblWybierz})
        w->setVisible(bWybor);
    pmiSelect->setVisible(bWybor);
    // Disabling the action also switches off F10 and Ctrl+W in a plain list, which hiding the
    // button alone would not do. The menu item follows through the changed signal.
    actWybierz->setEnabled(bWybor);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(2);
    uklad->addWidget(pnlGora);
    uklad->addWidget(grdGrid, 1);
    uklad->addLayout(dol);
}

// Hands the result to the caller, saves the grid's layout and drops the window's tab. It runs
// while queData and grdGrid still exist, as both are read here.
void TfrmUS::closing()
{
    // Undoes the disabling made in vUSModalne, whether or not a record was chosen.
    if (bWybor && wolajacy) {
        wolajacy->setEnabled(true);
        if (bWybrano) {
            const QVariant id = vBiezaceId(queData);
            // Tag is 0 if a choice was made with no current record. After a cancel the property is
            // not written at all, so the caller keeps whatever value it had there.
            wolajacy->setProperty("Tag", id.isValid() ? id.toInt() : 0);
        }
    }
    if (dmMain) {
        dmMain->vZapiszGrid(grdGrid, kKlasa);
        dmMain->vRemoveWindowTab(this);
    }
    delete lstWydruk;
    // Set to null because the destructor deletes it again and actDrukujExecute tests it.
    lstWydruk = nullptr;
    // Cleared already at closing, so that vUSMDI does not bring a window to the front that is on
    // its way out.
    if (frmUS == this)
        frmUS = nullptr;
}

bool TfrmUS::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == grdGrid) {
        if (m_klawisze.bObsluz(event))
            return true;
    } else if (obj == edtTekst && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Plain Delete clears the whole search text. With a modifier the key passes on, so
        // Ctrl+Del still reaches the action that deletes a record.
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            actCzyscExecute();
            return true;
        }
    }
    return ui::MdiChild::eventFilter(obj, event);
}

// Looks in the grid for the search text, in the direction of the current sort order.
void TfrmUS::vSzukaj(const QString &sTekstSzukany)
{
    QString sPole = m_lista.sSzukana;
    // Drops a table alias, as the dataset knows its fields by their bare names: for "a.NAZWA" the
    // dot is at 1 and the text from 2 on is "NAZWA". A name without a dot stays as it is.
    if (const int kropka = int(sPole.indexOf(QLatin1Char('.'))); kropka >= 0)
        sPole = sPole.mid(kropka + 1);
    TdmMain::GridLocate(grdGrid, sPole, sTekstSzukany, m_lista.bRosnaco);
}

void TfrmUS::edtTekstChange(const QString &sNowy)
{
    // A non-zero m_szukanie means that the program is changing the text, not the user; searching
    // then would move the grid away from its record.
    if (m_szukanie || !isVisible())
        return;
    m_lista.sUserTekst = sNowy;
    vSzukaj(sNowy);
}

void TfrmUS::dscDataDataChange()
{
    if (isVisible() && dmMain)
        dmMain->OnDataChange(dscData, grdGrid);
}

// Makes the column current and has the search controls in the top panel set for it. The cells are
// repainted last, since their colours depend on the sort and search columns.
void TfrmUS::vUstawKolumneSzukania(int iDataCol)
{
    grdGrid->setSelectedIndex(iDataCol);
    if (dmMain)
        dmMain->vGenerateControls(pnlGora, grdGrid, grdGrid->dataColumnAt(iDataCol), QString());
    grdGrid->repaintCells();
}

// Sorts by the clicked column and makes it the search column too. The keyboard's change of column
// ends here as well, so both follow the same steps.
void TfrmUS::grdGridTitleClick(int iDataCol)
{
    if (!dmMain)
        return;
    const QString sPole = grdGrid->dataColumnAt(iDataCol).fieldName;
    bSortKlik = true;
    // The old text was typed for the previous search column, so it is dropped before the order
    // changes.
    actCzyscExecute();
    QString sBlad;
    // Replaces the sorting line of the statement, with ID given as an additional column. sSortuj
    // and bRosnaco are the state this call works on.
    const bool bUdane = dmMain->bSortujPoKolumnie(queData, dscData, sPole, kLiniaSortowania, m_lista.sSortuj, m_lista.bRosnaco,
                                                  QStringLiteral("ID"), &sBlad);
    bSortKlik = false;
    if (!bUdane) {
        // A failure without a text ends quietly. In both cases the search column stays as it was,
        // since it is set only after a successful sort.
        if (!sBlad.isEmpty())
            ui::showMessage(this, sNaglowekSQL() + sBlad);
        return;
    }
    m_lista.sSzukana = m_lista.sSortuj;
    vUstawKolumneSzukania(iDataCol);
}

void TfrmUS::grdGridDblClick()
{
    if (bWybor)
        actWybierzExecute();
    else
        actZmienExecute();
}

// Runs the statement again with the current filter and returns to the same record. Refreshing,
// switching the filter and a failed deletion all use it; the sorting line is left alone, so the
// chosen order survives.
void TfrmUS::actSQLExecute()
{
    // An ID stored beforehand takes precedence over the current record, so other code can decide
    // where the list will stand. It is used for one run and cleared below.
    if (!vZapamietaneId.isValid())
        vZapamietaneId = vBiezaceId(queData);
    // The grid is detached while the query closes and opens, so it does not follow each step of
    // the search for the record.
    dscData->setDataSet(nullptr);
    try {
        queData->close();
        QStringList &linie = queData->sql();
        // Without a filter the line becomes empty but stays in the list, which keeps the indexes
        // of the other lines valid.
        linie[kLiniaWarunku] = m_lista.m_filtr.iId > 0 ? m_lista.m_filtr.sLiniaWarunku() : QString();
        queData->open();
        // The record may have been deleted or excluded by the filter; the list then starts at its
        // first record.
        if (vZapamietaneId.isValid() && !queData->locate(QStringLiteral("ID"), vZapamietaneId))
            queData->first();
    } catch (const std::exception &e) {
        ui::showMessage(this, sNaglowekSQL() + TdmMain::sOpisBledu(e));
    }
    vZapamietaneId = QVariant();
    // Reached after an error as well, so the grid is joined to the query again in both cases.
    dscData->setDataSet(queData);
}

void TfrmUS::actOdswiezExecute()
{
    if (!dmMain)
        return;
    // The list reads committed rows and holds no change of its own: running its statement
    // again shows what other users saved.
    actSQLExecute();
}

void TfrmUS::actCzyscExecute()
{
    m_lista.sUserTekst.clear();
    m_lista.sTekst.clear();
    // Keeps edtTekstChange from searching for an empty text when the box is cleared. It is a
    // counter, so nested uses do not release the block too early.
    ++m_szukanie;
    edtTekst->clear();
    --m_szukanie;
}

void TfrmUS::actKolumnyExecute()
{
    if (dmMain)
        dmMain->vColumnList(m_lista.sSortuj, m_lista.sSzukana);
}

void TfrmUS::actExcelExecute()
{
    if (isVisible() && dmMain)
        dmMain->vListaExcel();
}

void TfrmUS::actHelpExecute()
{
    if (dmMain)
        dmMain->ShowHelpWindow(this, kTemat);
}

// Builds the list of lines that goes with the printout: the "PARAMS_END" line first, then the sort
// order, then the filter. The list is reused, so it has to be emptied each time.
void TfrmUS::actDrukujExecute()
{
    if (!dmMain || !lstWydruk)
        return;
    lstWydruk->clear();
    *lstWydruk << QStringLiteral("PARAMS_END");
    dmMain->vDodajWydrukSortowanie(lstWydruk, grdGrid, m_lista.sSortuj, m_lista.bRosnaco);
    m_lista.m_filtr.vDodajDoNaglowka(lstWydruk);
    dmMain->PrintData(this, queData, lstWydruk);
}

void TfrmUS::actFiltrExecute()
{
    if (dmMain)
        dmMain->vUserFilterRun(this);
}

void TfrmUS::actFiltrOnExecute()
{
    // True means that there is nothing to switch yet and the user is sent to choose a filter.
    // Otherwise the icon is updated and the list read again.
    if (m_lista.m_filtr.bPrzelacz()) {
        actFiltrExecute();
        return;
    }
    vPokazFiltrOn();
    actSQLExecute();
}

void TfrmUS::actShowFilterExecute()
{
    m_lista.m_filtr.vPokaz();
}

void TfrmUS::vFiltrWybrany(int iIdFiltra)
{
    // The filter must be stored first, since the icon and the statement are both made from
    // m_filtr.
    m_lista.m_filtr.vUstaw(iIdFiltra, dmMain ? dmMain->PobierzUserDefFilter() : QString());
    vPokazFiltrOn();
    actSQLExecute();
}

void TfrmUS::vPokazFiltrOn()
{
    ui::ImageList *filtry = dmMain ? dmMain->PobierzFiltry() : nullptr;
    // Image 1 stands for a filter that is on, image 0 for one that is off. If the image list is
    // missing or too short, the old icon stays.
    const int obraz = m_lista.m_filtr.bWlaczony() ? 1 : 0;
    if (filtry && obraz < filtry->count())
        actFiltrOn->setIcon(filtry->icon(obraz));
}

void TfrmUS::actDodajExecute()
{
    vOtworzEdycje(false);
}

void TfrmUS::actZmienExecute()
{
    // With no current record there is nothing to change, so Enter or a double click in an empty
    // list does nothing.
    if (!vBiezaceId(queData).isValid())
        return;
    vOtworzEdycje(true);
}

// Opens the editor for a new record or for the current one. The editor works on this window's own
// queData and dscData, which must therefore stay alive while it is open.
void TfrmUS::vOtworzEdycje(bool bZmiana)
{
    // frmUSDane is shared by the whole program, so a second editor is not opened while one exists.
    if (!dmMain || frmUSDane)
        return;
    // Level 1 is enough to add and change records; actUsunExecute asks for level 3.
    if (dmMain->iPobierzUprawnienieOkna(kKlasa) < 1) {
        ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), dmMain->sBrakDopisuEdycji, ui::MessageBox::Icon::Error);
        return;
    }
    try {
        auto *okno = new TfrmUSDane(this, bZmiana, queData, dscData);
        setEnabled(false);
        okno->vPokaz();
    } catch (const std::exception &e) {
        // The window was disabled just before the editor was shown; if showing fails, it would
        // otherwise stay disabled with no editor to return from.
        setEnabled(true);
        ui::showMessage(this, QStringLiteral("frmUS->actDodajExecute(...) \n\n") + TdmMain::sOpisBledu(e));
    }
}

// Deletes the current office after checking the right, the record, the user's answer and the
// companies, in that order. Each check that fails ends the method before anything is changed.
void TfrmUS::actUsunExecute()
{
    if (!dmMain)
        return;
    if (dmMain->iPobierzUprawnienieOkna(kKlasa) < 3) {
        ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), dmMain->sBrakUsuwania, ui::MessageBox::Icon::Error);
        return;
    }
    const QVariant id = vBiezaceId(queData);
    if (!id.isValid())
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybrany urząd skarbowy ?"),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    try {
        // An office named in a company record stays: the company would lose its tax office.
        fb::Transaction odczyt(dmMain->dbRodzic);
        odczyt.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        auto firmy = TdmMain::sqlOtworz(dmMain->dbRodzic, &odczyt,
                                        QStringLiteral("SELECT COUNT(*) FROM AD_FIRMA WHERE ID_US = :ID"), {id}, false);
        if (firmy && !firmy->eof() && firmy->field(0).asInteger() > 0) {
            ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                                 QStringLiteral("Tego urzędu skarbowego nie można usunąć: jest wskazany w danych firmy."),
                                 ui::MessageBox::Icon::Warning);
            return;
        }
        // No result means that the use of the office could not be established, so nothing is
        // deleted.
        if (!firmy)
            return;
        // The result is released before the deletion, while the transaction it was read in still
        // exists.
        firmy.reset();
        // The deletion needs a running transaction, and none may be active at this point.
        if (!tsnData->inTransaction())
            tsnData->start();
        tsnData->deleteRetained(*queData);
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Błąd"),
                             QStringLiteral("Nie udało się usunąć urzędu skarbowego.\n\n") + TdmMain::sOpisBledu(e),
                             ui::MessageBox::Icon::Error);
        // Reads the list again after a failure, so that it shows what the database really holds.
        actSQLExecute();
    }
}

void TfrmUS::actWybierzExecute()
{
    if (!bWybor)
        return;
    // Must be set before close(), because closing() looks at it to decide whether to pass the ID
    // to the caller.
    bWybrano = true;
    close();
}

void TfrmUS::actAnulujExecute()
{
    // bWybrano stays false, so a picker's caller is enabled again but gets no new Tag.
    close();
}

// --- launchers -------------------------------------------------------------------------

namespace {

// Shared by both launchers. When it returns true dmMain exists, which vPokazOkno relies on without
// testing it again.
bool bMoznaOtworzyc()
{
    if (!dmMain)
        return false;
    if (!dmMain->bPrawoPodgladu(kKlasa))
        return false;
    return true;
}

// Puts a finished window into the main window. Its grid layout should be loaded and its record
// found before this call, so that the user does not see them change.
void vPokazOkno(TfrmUS *okno)
{
    okno->showAsMdiChild(ui::MdiMainWindow::current());
    if (QMdiSubWindow *ramka = okno->subWindow()) {
        // The frame gets a title and a close button but no minimise or maximise button. Changing
        // the flags hides a widget in Qt, hence the show() below.
        ramka->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        ramka->move(0, 0);
        ramka->show();
    }
    dmMain->vAddWindowTab(okno);
    dmMain->vGenerateControls(okno->pnlGora, okno->grdGrid, okno->grdGrid->dataColumnAt(0), QString());
    okno->grdGrid->setFocus();
}

} // namespace

void TdmMain::vUSMDI(QObject *)
{
    try {
        if (!bMoznaOtworzyc())
            return;
        // An open list is brought to the front instead of being created twice. A picker does not
        // count, as it belongs to the window that asked for it.
        if (frmUS && !frmUS->bWybor) {
            frmUS->bringToFront();
            return;
        }
        auto *okno = new TfrmUS(nullptr, false);
        vWczytajGrid(okno->grdGrid, kKlasa, true);
        vPokazOkno(okno);
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("dmMain->vUSMDI(...) \n\n") + sOpisBledu(e));
    }
}

// Opens the picker and returns at once, without waiting for a choice: the result arrives later in
// the caller's Tag property, when the picker closes. iId is the record to stand on at the start.
void TdmMain::vUSModalne(QWidget *wolajacy, int iId)
{
    try {
        if (!bMoznaOtworzyc())
            return;
        auto *okno = new TfrmUS(wolajacy, true);
        vWczytajGrid(okno->grdGrid, kKlasa, true);
        // The caller is disabled only once the window has been built, which gives the modal
        // behaviour inside the MDI area. closing() enables it again.
        if (wolajacy)
            wolajacy->setEnabled(false);
        // An ID that is not found leads to the first record. If the constructor could not open the
        // query, the search is skipped.
        if (okno->queData->active() && !okno->queData->locate(QStringLiteral("ID"), iId))
            okno->queData->first();
        vPokazOkno(okno);
    } catch (const std::exception &e) {
        // After a failure no picker may be left to enable the caller, so it is done here.
        if (wolajacy)
            wolajacy->setEnabled(true);
        ui::showMessage(QStringLiteral("dmMain->vUSModalne(...) \n\n") + sOpisBledu(e));
    }
}
