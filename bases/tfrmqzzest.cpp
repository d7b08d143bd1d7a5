/*
 * Builds an MDI window that shows one query in a grid, under a search bar, two optional radio
 * groups, an information line and a row of period tabs. The constructor runs vBuduj and then
 * vInicjuj, which needs the widgets and the query that vBuduj made. A tab, a radio button, a title
 * click or a filter changes the window's state and leads to vOdswiez, which re-reads queDane. The
 * number iAktywacja tells FormActivate what the next activation has to do. Grid, search and filter
 * handling is passed to m_obsluga, while dmMain supplies the database and may be null, so it is
 * tested before use.
 */
#include "tfrmqzzest.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>
#include <ui/failures.h>
#include <ui/wrappingtabbar.h>

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

TfrmQZZest *frmQZZest = nullptr;

TQZGrupaWyboru::TQZGrupaWyboru(QWidget *parent)
    : QGroupBox(parent), m_grupa(new QButtonGroup(this)), m_siatka(new QGridLayout(this))
{
    m_siatka->setContentsMargins(6, 2, 6, 2);
    // idClicked comes from a user's click and not from setChecked, so setItemIndex can preset a
    // choice without emitting kliknieto and causing a re-read.
    connect(m_grupa, &QButtonGroup::idClicked, this, [this](int) { emit kliknieto(); });
}

// Replaces all the buttons. Each button's id in the group is its position in the list, which is
// what itemIndex and setItemIndex rely on. The new set starts with nothing checked.
void TQZGrupaWyboru::vUstawPozycje(const QStringList &pozycje, int iKolumny)
{
    // buttons() returns a list of its own, so taking buttons out of the group does not disturb the
    // loop.
    for (QAbstractButton *b : m_grupa->buttons()) {
        m_grupa->removeButton(b);
        delete b;
    }
    m_pozycje = pozycje;
    m_kolumny = std::max(1, iKolumny);
    // Items fill the columns one after the other, top to bottom, as radio groups do.
    const int iWiersze = (int(pozycje.size()) + m_kolumny - 1) / m_kolumny;
    // The row count is rounded up: 4 items in 3 columns give (4 + 2) / 3 = 2 rows, so items 0 and
    // 1 go into column 0 and items 2 and 3 into column 1. With 3 items in 3 columns there is one
    // row and each item has its own column.
    for (int i = 0; i < pozycje.size(); ++i) {
        auto *b = new QRadioButton(pozycje[i], this);
        b->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        m_grupa->addButton(b, i);
        m_siatka->addWidget(b, i % std::max(1, iWiersze), i / std::max(1, iWiersze));
    }
}

// Gives -1 while no button is checked.
int TQZGrupaWyboru::itemIndex() const
{
    return m_grupa->checkedId();
}

// An index without a button, such as -1, changes nothing and leaves the earlier choice checked.
void TQZGrupaWyboru::setItemIndex(int i)
{
    if (QAbstractButton *b = m_grupa->button(i))
        b->setChecked(true);
}

namespace {

const QColor kSzary(0xE2, 0xE2, 0xE2);

} // namespace

// An owner that is an MdiChild is also registered as the owner form; any other widget is kept in
// m_owner only. lstWydruk is allocated after vInicjuj, so initialisation must not use it. The
// virtual calls made here reach this class's versions, not those of a derived window.
TfrmQZZest::TfrmQZZest(QWidget *owner, bool choice, const QString &klasa)
    : ui::MdiChild(klasa), bWybor(choice), m_owner(owner)
{
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    vBuduj();
    move(0, 0);
    resize(minimumSize());
    vInicjuj();
    lstWydruk = new QStringList;
}

TfrmQZZest::~TfrmQZZest()
{
    // An exception that left a destructor would terminate the program, so a std::exception is
    // shown as a message instead.
    try {
        delete lstWydruk;
        lstWydruk = nullptr;
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("NISZCZENIE frmQZZest ") + ui::failureText(e));
    }
    if (frmQZZest == this)
        frmQZZest = nullptr;
}

// Creates the actions, widgets, query and menu once, in dependency order: actions before the
// buttons and menu entries that use them, and the grid before m_obsluga is attached to it. The
// query is not opened here.
void TfrmQZZest::vBuduj()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kSzary);
    setPalette(pal);
    QFont czcionka(QStringLiteral("Tahoma"));
    czcionka.setPointSize(8);
    setFont(czcionka);
    setMinimumSize(892, 591);

    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz,
                        const QString &podpowiedz = {}) {
        return ui::namedAction(this, QLatin1String(nazwa), tekst, klawisz, podpowiedz);
    };
    actOdswiez = akcja("actOdswiez", QStringLiteral("&Odśwież"), QKeySequence(Qt::Key_F5));
    actDrukuj = akcja("actDrukuj", QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P),
                      QStringLiteral("Ctrl+P - Drukuj"));
    actAnuluj = akcja("actAnuluj", QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape), QStringLiteral("Esc - Zamknij"));
    actSQL = akcja("actSQL", QStringLiteral("SQL"), {});
    actCzysc = akcja("actCzysc", QStringLiteral("Wyczyść"), {}, QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    actKolumny = akcja("actKolumny", QStringLiteral("Lista kolumn"), QKeySequence(Qt::CTRL | Qt::Key_L));
    actFiltr = akcja("actFiltr", QStringLiteral("Filtr"), QKeySequence(Qt::CTRL | Qt::Key_F),
                     QStringLiteral("Ctrl+F - wybierz filtr"));
    actFiltrOn = akcja("actFiltrOn", QStringLiteral("Filtr włącz / wyłącz"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                       QStringLiteral("Ctrl+Shift+F - włącz / wyłącz filtr"));
    actShowFilter = akcja("actShowFilter", QStringLiteral("Pokaż filtr"), {}, QStringLiteral("Pokaż zastosowany filtr"));
    actHelp = akcja("actHelp", QStringLiteral("Pomoc"), QKeySequence(Qt::Key_F1));
    actDrzewko = akcja("actDrzewko", QStringLiteral("Drzewko"), QKeySequence(Qt::CTRL | Qt::Key_D));
    actExcel = akcja("actExcel", QStringLiteral("Przeniesienie do Excela"), QKeySequence(Qt::CTRL | Qt::Key_E));
    actTemp1 = akcja("actTemp1", QStringLiteral("WYW TEMP 1"), {});
    actTemp2 = akcja("actTemp2", QStringLiteral("WYW TEMP 2"), {});

    connect(actOdswiez, &QAction::triggered, this, [this] {
        if (dmMain)
            dmMain->vOdswiezDane(queDane, dscDane);
    });
    connect(actDrukuj, &QAction::triggered, this, [this] { vDrukuj(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    connect(actSQL, &QAction::triggered, this, [this] { vOdswiez(); });
    connect(actCzysc, &QAction::triggered, this, [this] { vCzysc(); });
    connect(actKolumny, &QAction::triggered, this, [this] {
        if (dmMain)
            dmMain->vColumnList(sSzukana, sSzukana);
    });
    connect(actFiltr, &QAction::triggered, this, [this] { vWybierzFiltr(); });
    connect(actFiltrOn, &QAction::triggered, this, [this] { vPrzelaczFiltr(); });
    connect(actShowFilter, &QAction::triggered, this, [this] { vPokazFiltr(); });
    connect(actHelp, &QAction::triggered, this, [this] { vHelp(); });
    connect(actDrzewko, &QAction::triggered, this, [this] { vDrzewko(); });
    connect(actExcel, &QAction::triggered, this, [this] {
        if (isVisible() && dmMain)
            dmMain->vListaExcel();
    });
    // The two spare commands work only while their button is not hidden. isHidden() looks at the
    // button's own flag, so a button that was never hidden itself counts as available even if its
    // parent is not on screen.
    connect(actTemp1, &QAction::triggered, this, [this] {
        if (!btnTemp1->isHidden())
            vTemp1();
    });
    connect(actTemp2, &QAction::triggered, this, [this] {
        if (!btnTemp2->isHidden())
            vTemp2();
    });

    // Both image lists stay null without dmMain; the menu code below tests for that before it asks
    // for an icon.
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    ui::ImageList *popup = dmMain ? dmMain->PobierzPopUp() : nullptr;

    pnlBottom = ui::named(new QWidget(this), QStringLiteral("pnlBottom"));
    pnlBottom->setFixedHeight(50);
    const qz::PrzyciskKlawisza temp2 = qz::przycisk(pnlBottom, actTemp2, QStringLiteral("btnTemp2"),
                                                    QStringLiteral("lblTemp2"), QStringLiteral("Ctrl+TEMP2"), nullptr, 0);
    const qz::PrzyciskKlawisza temp1 = qz::przycisk(pnlBottom, actTemp1, QStringLiteral("btnTemp1"),
                                                    QStringLiteral("lblTemp1"), QStringLiteral("CTRL+TEMP1"), nullptr, 0);
    const qz::PrzyciskKlawisza drukuj = qz::przycisk(pnlBottom, actDrukuj, QStringLiteral("btnDrukuj"),
                                                     QStringLiteral("lblDrukuj"), QStringLiteral("Ctrl+P"), przyciski, 11);
    const qz::PrzyciskKlawisza anuluj = qz::przycisk(pnlBottom, actAnuluj, QStringLiteral("btnAnuluj"),
                                                     QStringLiteral("lblAnuluj"), QStringLiteral("Esc"), przyciski, 0);
    btnTemp1 = temp1.przycisk;
    lblTemp1 = temp1.etykieta;
    btnTemp2 = temp2.przycisk;
    lblTemp2 = temp2.etykieta;
    btnDrukuj = drukuj.przycisk;
    lblDrukuj = drukuj.etykieta;
    btnAnuluj = anuluj.przycisk;
    lblAnuluj = anuluj.etykieta;
    tlbToolbar = qz::pasekPrzyciskow(QStringLiteral("tlbToolbar"), {temp2, temp1, drukuj, anuluj});
    // The spare buttons and their labels start hidden, which also switches off vTemp1 and vTemp2
    // until a window shows them.
    for (QWidget *w : {static_cast<QWidget *>(btnTemp1), static_cast<QWidget *>(lblTemp1),
                       static_cast<QWidget *>(btnTemp2), static_cast<QWidget *>(lblTemp2)})
        w->hide();
    auto *dol = new QHBoxLayout(pnlBottom);
    dol->setContentsMargins(0, 0, 4, 0);
    dol->addStretch(1);
    dol->addWidget(tlbToolbar);

    const qz::PasekSzukania pasek = qz::pasekSzukania(this, actCzysc, actFiltr, actFiltrOn, actShowFilter, actHelp);
    pnlTop = pasek.pnlTop;
    lblSzukaj = pasek.lblSzukaj;
    edtTekst = pasek.edtTekst;
    btnCzysc = pasek.btnCzysc;
    btnFiltr = pasek.btnFiltr;
    btnFiltrOn = pasek.btnFiltrOn;
    btnShowFilter = pasek.btnShowFilter;
    btnHelp = pasek.btnHelp;

    pnlRadioGroup = ui::named(new QWidget(this), QStringLiteral("pnlRadioGroup"));
    pnlRadioGroup->setFixedHeight(40);
    rgSelect1 = ui::named(new TQZGrupaWyboru(pnlRadioGroup), QStringLiteral("rgSelect1"));
    rgSelect1->setTitle(QStringLiteral(" zawężenie 1 "));
    rgSelect2 = ui::named(new TQZGrupaWyboru(pnlRadioGroup), QStringLiteral("rgSelect2"));
    rgSelect2->setTitle(QStringLiteral(" zawężenie 2 "));
    auto *grupy = new QHBoxLayout(pnlRadioGroup);
    grupy->setContentsMargins(0, 0, 0, 0);
    grupy->addWidget(rgSelect1, 1);
    grupy->addWidget(rgSelect2, 1);
    // Both groups stay hidden until vUstawZawezenie gives them a kind and shows them.
    rgSelect1->hide();
    rgSelect2->hide();
    for (TQZGrupaWyboru *g : {rgSelect1, rgSelect2})
        connect(g, &TQZGrupaWyboru::kliknieto, this, [this, g] {
            if (isVisible() && g->isVisible())
                vOdswiez();
        });

    pnlInfo = ui::named(new QLabel(this), QStringLiteral("pnlInfo"));
    pnlInfo->setFixedHeight(30);
    QFont pogrubiona = pnlInfo->font();
    pogrubiona.setBold(true);
    pnlInfo->setFont(pogrubiona);

    // A period's name is never cut, and tabs wider than the row go on in another row.
    tabTop = ui::named(new ui::WrappingTabBar(this), QStringLiteral("tabTop"));
    tabTop->setShape(QTabBar::RoundedNorth);
    // Tabs changed before the window is visible must not start a re-read, and an index of -1 means
    // that no tab is left. iOkres holds the tab's index, in which 0 is the "Wszystko" tab.
    connect(tabTop, &QTabBar::currentChanged, this, [this](int i) {
        if (!isVisible() || i < 0)
            return;
        iOkres = i;
        vOdswiez();
    });

    pnlClient = ui::named(new QWidget(this), QStringLiteral("pnlClient"));
    splLeft = ui::named(new QSplitter(Qt::Horizontal, pnlClient), QStringLiteral("splLeft"));
    pnlLeft = ui::named(new QWidget, QStringLiteral("pnlLeft"));
    splBottom = ui::named(new QSplitter(Qt::Vertical), QStringLiteral("splBottom"));
    grdGrid = ui::named(new ui::DBGrid, QStringLiteral("grdGrid"));
    // 14869218 is 0xE2E2E2, the same grey as kSzary; its three bytes are equal, so their order
    // does not matter.
    grdGrid->fixedColor = ui::WinColor(14869218);
    // The grid stays hidden until vInicjuj shows it.
    grdGrid->setVisible(false);
    pnlPodglad = ui::named(new QWidget, QStringLiteral("pnlPodglad"));
    pnlPodglad->setMinimumHeight(100);
    // The widgets created without a parent get one here, because a splitter takes ownership of
    // what is added to it. The stretch factors give spare room to the grid rather than to the
    // preview or the left panel.
    splBottom->addWidget(grdGrid);
    splBottom->addWidget(pnlPodglad);
    splBottom->setStretchFactor(0, 1);
    splLeft->addWidget(pnlLeft);
    splLeft->addWidget(splBottom);
    splLeft->setStretchFactor(1, 1);
    auto *srodek = new QVBoxLayout(pnlClient);
    srodek->setContentsMargins(0, 0, 0, 0);
    srodek->addWidget(splLeft);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(pnlTop);
    uklad->addWidget(pnlRadioGroup);
    uklad->addWidget(pnlInfo);
    uklad->addWidget(tabTop);
    uklad->addWidget(pnlClient, 1);
    uklad->addWidget(pnlBottom);

    // The query and the data source are children of the window and are destroyed with it. The grid
    // sees the rows through dscDane, so another dataset can be attached there without touching the
    // grid.
    queDane = new fb::Query(this);
    queDane->setObjectName(QStringLiteral("queDane"));
    dscDane = new fb::DataSource(this);
    dscDane->setObjectName(QStringLiteral("dscDane"));
    dscDane->setDataSet(queDane);
    grdGrid->setDataSource(dscDane);
    connect(dscDane, &fb::DataSource::dataChanged, this, [this](fb::Field *) {
        if (dmMain)
            dmMain->OnDataChange(dscDane, grdGrid);
    });

    PopUp = ui::named(new QMenu(this), QStringLiteral("PopUp"));
    ui::keepAccessLetters(PopUp);
    // Adds an action to the menu and sets its icon when the list has one; an image number of -1
    // means no icon.
    auto pozycja = [&](QAction *a, int iObraz) {
        if (popup && iObraz >= 0 && !popup->icon(iObraz).isNull())
            a->setIcon(popup->icon(iObraz));
        PopUp->addAction(a);
        return a;
    };
    pozycja(actAnuluj, 2);
    pozycja(actDrukuj, 3);
    // The menu has its own action for each spare command, so the entry can be shown or hidden
    // apart from the button. It only triggers actTemp1, whose test of the button still applies: a
    // window offering the command must show both. The text is copied now, so a later change of
    // actTemp1's text has to be made here too.
    pmiTemp1 = pozycja(new QAction(actTemp1->text(), this), -1);
    connect(pmiTemp1, &QAction::triggered, actTemp1, &QAction::trigger);
    pmiTemp2 = pozycja(new QAction(actTemp2->text(), this), -1);
    connect(pmiTemp2, &QAction::triggered, actTemp2, &QAction::trigger);
    pmiTemp1->setVisible(false);
    pmiTemp2->setVisible(false);
    PopUp->addSeparator();
    pozycja(actOdswiez, 7);
    pozycja(actKolumny, 5);
    pozycja(actFiltr, 6);
    PopUp->addAction(actExcel);
    grdGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopUp->popup(grdGrid->viewport()->mapToGlobal(p)); });

    m_obsluga.vPodlaczSiatke(grdGrid, edtTekst, [this](ui::GridColumn *k) { vKliknietoTytul(k); });
    // Enter in the grid and a double click on a row do the same thing, and only while the first
    // spare button is available.
    m_obsluga.klawisze.enter = [this] {
        if (isVisible() && !btnTemp1->isHidden())
            vTemp1();
    };
    m_obsluga.klawisze.czysc = [this] { vCzysc(); };
    m_obsluga.klawisze.tytul = [this](ui::GridColumn *k) { vKliknietoTytul(k); };
    m_obsluga.vPodlaczFiltr(btnFiltrOn, [this] { vWybierzFiltr(); }, [this] { vOdswiez(); });
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (isVisible() && !btnTemp1->isHidden())
            vTemp1();
    });
    m_obsluga.vPodlaczEdycje();
}

// Puts the window into its starting state: empty search text, no activation yet, the query given
// its database and transaction, and the period tabs filled. The value -1000 makes the next
// FormActivate count as the first.
void TfrmQZZest::vInicjuj()
{
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    grdGrid->setVisible(true);
    vZerujListe();
    edtTekst->clear();
    iAktywacja = -1000;
    if (dmMain) {
        dmMain->vPrzydzielDane(queDane, dmMain->dbGlowna, dmMain->tsnGlowna, false);
        dmMain->vPodstawMaskaDouble(queDane, QString());
        dmMain->vPodstawMaskaTime(queDane);
    }
    vZakladkiOkresow();
}

void TfrmQZZest::vZakladkiOkresow()
{
    // Removing and adding tabs moves the current index; with signals blocked, currentChanged
    // cannot overwrite iOkres or start a re-read while the row is rebuilt.
    const QSignalBlocker cisza(tabTop);
    while (tabTop->count() > 0)
        tabTop->removeTab(0);
    tabTop->addTab(QStringLiteral("Wszystko"));
    if (dmMain) {
        // A failed read is reported and the tabs added so far remain, so the window still opens
        // with at least "Wszystko".
        try {
            fb::Sql sql(dmMain->dbGlowna, dmMain->tsnGlowna);
            sql.setSql(QStringLiteral("SELECT ID,NAZWA,ROK FROM JV_ROK_OBRACHUNKOWY WHERE ID>=0 AND ID<=12 ORDER BY ID"));
            sql.execQuery();
            while (!sql.eof()) {
                tabTop->addTab(sql.fieldByName(QStringLiteral("NAZWA")).asString());
                sql.next();
            }
            sql.close();
        } catch (const std::exception &e) {
            ui::showMessage(this, TdmMain::sOpisBledu(e));
        }
    }
    // The "Wszystko" tab takes index 0 and shifts the periods by one: period 3 selects tab 4, and
    // -1, also used without dmMain, selects tab 0. A number beyond the last tab falls back to 0.
    iOkres = (dmMain ? dmMain->PobierzOkresJV() : -1) + 1;
    if (iOkres >= tabTop->count())
        iOkres = 0;
    tabTop->setCurrentIndex(iOkres);
    vUstawSzerokoscZakladek();
}

void TfrmQZZest::vUstawOkno() {}

void TfrmQZZest::showEvent(QShowEvent *event)
{
    ui::MdiChild::showEvent(event);
    // The tabs' font is the polished one only now: the period names are measured again.
    vUstawSzerokoscZakladek();
    // The tab and the activation handler are attached once, at the first showing inside a main
    // window; the flag keeps later showings from doing it again. If the window is already the
    // active child, its activation has passed before the handler was there, so FormActivate is
    // called directly.
    if (!m_aktywacjaPodlaczona && mainWindow()) {
        m_aktywacjaPodlaczona = true;
        if (dmMain)
            dmMain->vAddWindowTab(this);
        qz::vPodlaczAktywacje(this, [this] { FormActivate(); });
        if (mainWindow()->activeMdiChild() == this)
            FormActivate();
    } else if (isWindow() && iAktywacja < -99) {
        // A choice shown on its own, over its caller, has no main window to activate it: its
        // first showing is its first activation, and the keyboard starts in its grid.
        FormActivate();
    }
}

// A value below -99 marks the first activation and puts the focus in the grid; 100, set by
// vWybierzFiltr, applies the filter on return from the chooser. Both are used up by the reset to
// 0, so an ordinary switch between windows does nothing.
void TfrmQZZest::FormActivate()
{
    if (iAktywacja < -99)
        grdGrid->setFocus();
    else if (iAktywacja == 100)
        vFiltr();
    iAktywacja = 0;
}

// The tab width depends on the window's width and is worked out again. When the second group is in
// use, it is held at half of the panel and the first takes the rest.
void TfrmQZZest::resizeEvent(QResizeEvent *event)
{
    ui::MdiChild::resizeEvent(event);
    vUstawSzerokoscZakladek();
    if (!rgSelect2->isHidden())
        rgSelect2->setFixedWidth(pnlRadioGroup->width() / 2);
}

void TfrmQZZest::vUstawSzerokoscZakladek()
{
    // Fifteen tabs across the row, each never narrower than the longest period's name.
    int iTekst = 0;
    const QFontMetrics fm(tabTop->font());
    for (int i = 0; i < tabTop->count(); ++i)
        iTekst = std::max(iTekst, fm.horizontalAdvance(tabTop->tabText(i)) + 28);
    // The largest of three widths wins. In a window 892 pixels wide the share is 892 / 15 - 4 =
    // 55; if the longest name measures 70 pixels, 70 + 28 = 98 is used. The floor of 40 serves
    // narrow windows with short names.
    const int iZakladka = std::max({40, width() / 15 - 4, iTekst});
    tabTop->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; }").arg(iZakladka));
}

void TfrmQZZest::vDrukuj()
{
    // The grid without a dataset: statement windows give their own printout.
    m_obsluga.vDrukuj(nullptr, lstWydruk);
}

void TfrmQZZest::vUstawSzukanie(ui::GridColumn *kolumna)
{
    if (kolumna)
        m_obsluga.vUstawSzukanie(*kolumna, pnlTop);
}

std::optional<QString> TfrmQZZest::sLiniaSortowania(const ui::GridColumn &kolumna)
{
    return qz::sLiniaKolumny(*this, queDane, kolumna);
}

void TfrmQZZest::vKliknietoTytul(ui::GridColumn *kolumna)
{
    if (!kolumna)
        return;
    // The work goes on with a copy of the column, so nothing below depends on the grid's own entry
    // lasting through the re-read. The search is moved to the column only when bKliknietoTytul
    // returns true.
    ui::GridColumn k = *kolumna;
    // The window's re-read builds its statement with sSortowanie.
    if (qz::bKliknietoTytul(*this, this, queDane, -1, k, [&] { return sLiniaSortowania(k); }, [this] { vOdswiez(); }))
        vUstawSzukanie(&k);
}

void TfrmQZZest::vZapiszGrid()
{
    if (dmMain)
        dmMain->vZapiszGrid(grdGrid, formClassName());
}

void TfrmQZZest::vHelp()
{
    if (dmMain)
        dmMain->ShowHelpWindow(this, sTematPomocy);
}

void TfrmQZZest::vDrzewko() {}

// Applies only to a window shown as an MDI child. In choice mode the owner is enabled again before
// the layout is saved, so a failure while saving cannot leave it disabled.
void TfrmQZZest::vZamknij()
{
    if (!isMdiChild())
        return;
    if (bWybor && m_owner)
        m_owner->setEnabled(true);
    vZapiszGrid();
}

void TfrmQZZest::closing()
{
    try {
        vZamknij();
    } catch (...) {
        // Closing goes on whatever the layout store says.
    }
    // Runs after the catch, so the window's tab is removed even when saving the layout failed.
    if (dmMain && isMdiChild())
        dmMain->vRemoveWindowTab(this);
}

void TfrmQZZest::vFiltr()
{
    m_obsluga.vFiltr(Tag);
}

// The filter's id is kept in Tag, where later calls of vFiltr find it. iAktywacja is cleared
// first, so that the next activation does not apply the same filter again.
void TfrmQZZest::vFiltrWybrany(int iIdFiltra)
{
    Tag = iIdFiltra;
    iAktywacja = 0;
    vFiltr();
}

void TfrmQZZest::vWybierzFiltr()
{
    if (!dmMain)
        return;
    // Set before the chooser is started, so that an activation coming back from it already finds
    // 100.
    iAktywacja = 100;
    dmMain->vUserFilterRun(this);
}

void TfrmQZZest::vPrzelaczFiltr()
{
    m_obsluga.vPrzelaczFiltr();
}

void TfrmQZZest::vPokazFiltr()
{
    m_obsluga.vPokazFiltr();
}

// Closes and reopens the statement as it stands in queDane, then returns to the row whose ID was
// current. It does nothing while the window is not visible, the query is closed or the result has
// no ID field, since the row could not be found again.
void TfrmQZZest::vOdswiez()
{
    if (!isVisible() || !queDane->active() || !queDane->findField(QStringLiteral("ID")))
        return;
    setCursor(Qt::BusyCursor);
    const int iID = qz::iIDBiezacy(queDane, 0);
    // disableControls keeps the grid from following the close and reopen. It must be matched by
    // enableControls, which is why the exception is caught here and not passed on.
    queDane->disableControls();
    try {
        queDane->close();
        queDane->open();
        queDane->locate(QStringLiteral("ID"), iID, fb::LocateOptions{true, false});
    } catch (...) {
        // The grid stays attached to what the query could give.
    }
    queDane->enableControls();
    unsetCursor();
}

// Both hooks are empty here. vTemp1 is also the default action of a row, through Enter and double
// click; vTemp2 is reached only through its own action.
void TfrmQZZest::vTemp1() {}

void TfrmQZZest::vTemp2() {}

// Prepares one radio group for a kind of narrowing and presets a choice; an empty kind hides the
// group. For example, "sKsieg" with pozycja 1 checks "Niezaksięgowane", and itemIndex() then gives
// 1. The preset itself does not re-read the list.
void TfrmQZZest::vUstawZawezenie(TQZGrupaWyboru *grupa, const QString &rodzaj, int pozycja)
{
    if (!grupa)
        return;
    if (rodzaj.isEmpty()) {
        grupa->hide();
        return;
    }
    // The old buttons go first, so a kind not listed below shows a group without choices.
    grupa->vUstawPozycje({}, 1);
    if (rodzaj == QLatin1String("sKsieg")) {
        grupa->setTitle(QStringLiteral(" Kryterium księgowania"));
        grupa->vUstawPozycje({QStringLiteral("Wszystkie"), QStringLiteral("Niezaksięgowane"), QStringLiteral("Zaksięgowane")}, 3);
    } else if (rodzaj == QLatin1String("sBilans")) {
        grupa->setTitle(QStringLiteral(" Kryterium bilansowe "));
        grupa->vUstawPozycje({QStringLiteral("Wszystkie"), QStringLiteral("Pozabilansowe"), QStringLiteral("Bilansowe")}, 3);
    } else if (rodzaj == QLatin1String("sKontoParag")) {
        grupa->setTitle(QStringLiteral(" Sposób sumowania  "));
        grupa->vUstawPozycje({QStringLiteral("Kontami-całość"), QStringLiteral("Kontami-do paragrafu"),
                              QStringLiteral("Paragrafami-całość"), QStringLiteral("Paragrafami-do paragrafu")},
                             4);
    }
    grupa->setItemIndex(pozycja);
    grupa->show();
}

void TfrmQZZest::vPokazLewyPanel(bool bPokaz)
{
    pnlLeft->setVisible(bPokaz);
}

void TfrmQZZest::vPokazPodglad(bool bPokaz)
{
    pnlPodglad->setVisible(bPokaz);
}

void TfrmQZZest::vPokazInfo(bool bPokaz)
{
    pnlInfo->setVisible(bPokaz);
}

void TfrmQZZest::vCzysc()
{
    m_obsluga.vCzysc();
}

// m_obsluga sees each event first; returning true stops the event there, and whatever it does not
// handle goes on to the base window.
bool TfrmQZZest::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (m_obsluga.bObsluz(obiekt, zdarzenie))
        return true;
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}
