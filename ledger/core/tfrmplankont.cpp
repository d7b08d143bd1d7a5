/*
 * Shows the chart of accounts in an MDI window: a tree of synthetic accounts on the left, a grid
 * with a strip of flags on the right, both read from JV_PLANKONT. The launchers at the end check
 * the viewing right, build the window, drop it if the first read failed, and otherwise show it.
 * After that, tree clicks, title clicks and filters change shared state (the tree restriction, the
 * sort line, the filter), and actSQLExecute turns it into a new WHERE line and reopens queData. A
 * window opened for choosing disables its owner, and closing() enables it again and leaves the
 * chosen ID in the owner's tag.
 */
#include "tfrmplankont.h"
#include "corelib/lists/cstanlisty.h"

#include "cjv.h"
#include "tdmfinanse.h"
#include "tfrmpkdane.h"

#include "bases/qzbazy.h"
#include "corelib/cdane.h"
#include "corelib/lists/zawezenie.h"
#include "corelib/dos/cdoswin.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/dialogparts.h>
#include <ui/fieldlink.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

TfrmPlanKont *frmPlanKont = nullptr;

namespace {

// One text serves as the key for the window class, the access rights and the stored grid layout,
// so changing it detaches the window from rights and layouts saved under the old key.
const QString kKlasa = QStringLiteral("TfrmPlanKont");
const QString kTemat = QStringLiteral("HTML/J_V/PlanKont.html");
const QColor kTlo(226, 226, 226);

// Prefix for error messages about reading the chart, shared by the first read in vPozycjonuj and
// the later ones in actSQLExecute.
QString sNaglowekSQL() { return QStringLiteral("dmFinanse->actSQLExecute(...) \n\n"); }

int iBiezaceId(fb::Query *q) { return qz::iIDBiezacy(q, 0); }

// Gives an empty text for a closed or empty query, a missing field and a NULL alike, so callers
// can pass the result straight to an edit box.
QString sTekstPola(fb::Query *q, const char *sPole)
{
    fb::Field *f = q && q->active() && !q->isEmpty() ? q->findField(QString::fromLatin1(sPole)) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

// Gives -1 where there is no value (closed or empty query, missing field, NULL), which keeps
// "unknown" apart from a stored 0. Callers compare with 0 or 1 explicitly for this reason; testing
// the result as a boolean would take -1 for true.
int iWartoscPola(fb::Query *q, const char *sPole)
{
    fb::Field *f = q && q->active() && !q->isEmpty() ? q->findField(QString::fromLatin1(sPole)) : nullptr;
    return f && !f->isNull() ? f->asInteger() : -1;
}

} // namespace

// The order of steps matters: the query gets its connection and SQL first, vZbuduj creates the
// widgets, and then vPozycjonuj opens the query and fills the tree, for which both must exist. The
// caller has to look at bOdczytany afterwards, because a failed read does not throw.
TfrmPlanKont::TfrmPlanKont(QWidget *owner, bool bWyborOkna, const QString &sPole, const QString &sWartosc)
    : ui::MdiChild(kKlasa), bWybor(bWyborOkna), m_wlasciciel(owner)
{
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    queData = new fb::Query(this);
    queData->setObjectName(QStringLiteral("queData"));
    dscData = new fb::DataSource(this);
    dscData->setObjectName(QStringLiteral("dscData"));
    dscData->setDataSet(queData);
    if (dmMain) {
        // The chart is read on the database used by dmFinanse's own chart query when there is one,
        // with the main database as the fallback; the transaction is tsnGlowna in both cases.
        fb::Database *baza = dmFinanse && dmFinanse->quePlanKont ? dmFinanse->quePlanKont->database() : dmMain->dbGlowna;
        dmMain->vPrzydzielDane(queData, baza ? baza : dmMain->dbGlowna, dmMain->tsnGlowna, false);
        dmMain->vPodstawMaskaDouble(queData, QString());
        dmMain->vPodstawMaskaTime(queData);
        if (dmFinanse && dmFinanse->updPlanKont) {
            // The window gets an update object of its own, made from updPlanKont, and closing()
            // detaches it before the query is closed.
            updOwnPlanKont = dmMain->updStworzUpdate(this, dmFinanse->updPlanKont, QStringLiteral("updOwnPlanKont"));
            queData->setUpdateObject(updOwnPlanKont);
        }
    }
    // The statement is kept as a list of lines so that the condition and the sort can be replaced
    // by index (kLiniaWarunku, kLiniaSortowania) without touching the rest. Adding, joining or
    // removing a line here shifts those indexes.
    queData->setSql(QStringList{QStringLiteral("SELECT"), QStringLiteral(" * "), QStringLiteral("FROM "),
                                QStringLiteral("JV_PLANKONT "), QStringLiteral("WHERE "), QStringLiteral("ID>0 "),
                                QStringLiteral("order by "), CStanListy::sPoPolsku(QStringLiteral("NAZWA_WYSWIETLANA"))});
    lstWydruk = new QStringList;
    m_lista.sPolaCheckbox = QStringLiteral("SLOWNIK_RODZAJ,BLOKADA,ROZRACHUNKOWE,BILANSOWE,WALUTOWE,DOZ_KSIEG,SALDO_DWUSTRONNE,");
    vZbuduj();

    // Quick search and sorting start on the column the caller searched by, or on the displayed
    // symbol when none was given.
    m_lista.sSzukana = m_lista.sSortuj = sPole.isEmpty() ? QStringLiteral("NAZWA_WYSWIETLANA") : sPole;
    // Set before vPozycjonuj, which may replace it with the restriction to one synthetic account.
    sOgraniczenieDrzewa = QStringLiteral(" ID > 0");
    vPozycjonuj(sPole, sWartosc);

    setCaption(QStringLiteral("Plan kont"));
    setMinimumSize(980, 600);
    resize(980, 600);
    // Skipped after a failed read, since vOtworz then deletes the window without showing it.
    if (dmMain && bOdczytany)
        dmMain->vUpdateSQL(this, queData->sql());
    qz::vPodlaczAktywacje(this, [this] { vAktywacja(); });
}

// Also serves a window deleted by vOtworz before it was shown, for which this file does not call
// closing(). After closing() the pointer is already null and the delete does nothing.
TfrmPlanKont::~TfrmPlanKont()
{
    delete lstWydruk;
    lstWydruk = nullptr;
    if (frmPlanKont == this)
        frmPlanKont = nullptr;
}

// Creates the actions first, because the search bar, the bottom bar and the context menu are all
// built from them. It reads no account data; some handlers connected here can run before the later
// widgets exist, so eventFilter and vPokazDane check for null.
void TfrmPlanKont::vZbuduj()
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kTlo);
    setPalette(p);

    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    ui::ImageList *menu = dmMain ? dmMain->PobierzPopUp() : nullptr;
    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz, const QString &podpowiedz = {}) {
        return ui::namedAction(this, QString::fromLatin1(nazwa), tekst, klawisz, podpowiedz);
    };
    actDodajSynt = akcja("actDodajSynt", QStringLiteral("Dodaj konto &syntetyczne"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
                         QStringLiteral("Ctrl+Ins - Dodaj konto syntetyczne"));
    actDodajAnal = akcja("actDodajAnal", QStringLiteral("Dodaj konto &analityczne"), QKeySequence(Qt::Key_Insert),
                         QStringLiteral("Ins - Dodaj konto analityczne"));
    actZmien = akcja("actZmien", QStringLiteral("&Zmień"), QKeySequence(Qt::Key_F2), QStringLiteral("F2 - Zmień"));
    actZmianaKsieg = akcja("actZmianaKsieg", QStringLiteral("Zmiana za&ksiegowanych"), QKeySequence(Qt::CTRL | Qt::Key_F2));
    actUsun = akcja("actUsun", QStringLiteral("&Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Ctrl+Del - Usuń"));
    actWybierz = akcja("actWybierz", QStringLiteral("&Wybierz"), QKeySequence(Qt::Key_F10), QStringLiteral("Ctrl+W - Wybierz"));
    actOdswiez = akcja("actOdswiez", QStringLiteral("&Odśwież"), QKeySequence(Qt::Key_F5));
    actDrukuj = akcja("actDrukuj", QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Ctrl+P - Drukuj"));
    actTransakcjeKonta = akcja("actTransakcjeKonta", QStringLiteral("Transakcje konta"), QKeySequence(Qt::CTRL | Qt::Key_T));
    actTransakcjeMies = akcja("actTransakcjeMies", QStringLiteral("Transakcje w miesiącach"), QKeySequence(Qt::CTRL | Qt::Key_M));
    actAktDos = akcja("actAktDos", QStringLiteral("Aktualizacja z systemu &DOS"), {});
    actKolumny = akcja("actKolumny", QStringLiteral("Lista kolumn"), QKeySequence(Qt::CTRL | Qt::Key_L));
    actExcel = akcja("actExcel", QStringLiteral("Przeniesienie do Excela"), QKeySequence(Qt::CTRL | Qt::Key_E));
    actFiltr = akcja("actFiltr", QStringLiteral("Filtr"), QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("Ctrl+F - wybierz filtr"));
    actFiltrOn = akcja("actFiltrOn", QStringLiteral("Włącz / wyłącz filtr"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                       QStringLiteral("Ctrl+Shift+F - włącz / wyłącz filtr"));
    actShowFilter = akcja("actShowFilter", QStringLiteral("Pokaż filtr"), {}, QStringLiteral("Pokaż zastosowany filtr"));
    actDrzewko = akcja("actDrzewko", QStringLiteral("Drzewko"), QKeySequence(Qt::CTRL | Qt::Key_D));
    actHelp = akcja("actHelp", QStringLiteral("Pomoc"), QKeySequence(Qt::Key_F1));
    actAnuluj = akcja("actAnuluj", QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    actPoprawNazwa = akcja("actPoprawNazwa", QStringLiteral("Symbol konta"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    actSQL = akcja("actSQL", QStringLiteral("SQL"), {});
    actCzysc = akcja("actCzysc", QStringLiteral("Wyczyść"), {}, QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    connect(actAktDos, &QAction::triggered, this, [this] {
        if (!isVisible() || !dmMain || !qz::bMaPrawo(this, kKlasa, qz::Prawo::DopisEdycja))
            return;
        int iIlosc = 0;
        {
            // This inner block ends the progress object and the CDosWin object before the result
            // message is shown and the grid is read again.
            auto cgPostep = CDosWin::cgPostepNaSiatce(grdGrid);
            CDosWin dos(this, dmMain->dbGlowna, dmMain->tsnGlowna);
            iIlosc = dos.iPlanKontAktualizacja(cgPostep.get(), queData, true, this);
        }
        if (iIlosc > 0) {
            ui::warning(this, QStringLiteral("Informacja aktualizacji"),
                        QStringLiteral("Liczba pozycji planu kont zaktualizowanych z systemu DOS :%1").arg(iIlosc));
            dmMain->vOdswiezDane(queData, dscData);
        }
    });
    // The current account's postings and its year by periods, for the session's period.
    auto biezaceKonto = [this](const std::function<void(int, const QString &, const QString &)> &otworz) {
        if (!isVisible() || !dmFinanse || !dmMain || !queData->active() || queData->isEmpty())
            return;
        otworz(queData->fieldByName(QStringLiteral("ID")).asInteger(),
               queData->fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString(),
               queData->fieldByName(QStringLiteral("NAZWA")).asString());
    };
    connect(actTransakcjeKonta, &QAction::triggered, this, [this, biezaceKonto] {
        biezaceKonto([this](int id, const QString &sSymbol, const QString &sNazwa) {
            dmFinanse->vTransakcjeKontaModalne(this, dmMain->PobierzOkresJV(), id, sSymbol, sNazwa, QString());
        });
    });
    connect(actTransakcjeMies, &QAction::triggered, this, [this, biezaceKonto] {
        biezaceKonto([this](int id, const QString &sSymbol, const QString &sNazwa) {
            dmFinanse->vPrezentacjaKontoModalne(this, id, dmMain->PobierzOkresJV(), sSymbol, sNazwa, QString());
        });
    });

    connect(actDodajSynt, &QAction::triggered, this, &TfrmPlanKont::actDodajSyntExecute);
    connect(actDodajAnal, &QAction::triggered, this, &TfrmPlanKont::actDodajAnalExecute);
    connect(actZmien, &QAction::triggered, this, &TfrmPlanKont::actZmienExecute);
    connect(actZmianaKsieg, &QAction::triggered, this, &TfrmPlanKont::actZmianaKsiegExecute);
    connect(actUsun, &QAction::triggered, this, &TfrmPlanKont::actUsunExecute);
    connect(actWybierz, &QAction::triggered, this, &TfrmPlanKont::actWybierzExecute);
    connect(actOdswiez, &QAction::triggered, this, &TfrmPlanKont::actOdswiezExecute);
    connect(actDrukuj, &QAction::triggered, this, &TfrmPlanKont::actDrukujExecute);
    connect(actSQL, &QAction::triggered, this, &TfrmPlanKont::actSQLExecute);
    connect(actCzysc, &QAction::triggered, this, &TfrmPlanKont::actCzyscExecute);
    connect(actDrzewko, &QAction::triggered, this, &TfrmPlanKont::actDrzewkoExecute);
    connect(actPoprawNazwa, &QAction::triggered, this, &TfrmPlanKont::actPoprawNazwaExecute);
    connect(actFiltr, &QAction::triggered, this, &TfrmPlanKont::actFiltrExecute);
    connect(actFiltrOn, &QAction::triggered, this, &TfrmPlanKont::actFiltrOnExecute);
    connect(actShowFilter, &QAction::triggered, this, &TfrmPlanKont::actShowFilterExecute);
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    connect(actHelp, &QAction::triggered, this, [this] {
        if (dmMain)
            dmMain->ShowHelpWindow(this, kTemat);
    });
    connect(actKolumny, &QAction::triggered, this, [this] {
        if (dmMain)
            dmMain->vColumnList(m_lista.sSortuj, m_lista.sSzukana);
    });
    connect(actExcel, &QAction::triggered, this, [this] {
        if (dmMain && isVisible())
            dmMain->vListaExcel();
    });

    // Quick search with the filter buttons.
    const qz::PasekSzukania pasek = qz::pasekSzukania(this, actCzysc, actFiltr, actFiltrOn, actShowFilter, actHelp);
    pnlTop = pasek.pnlTop;
    edtTekst = pasek.edtTekst;
    btnFiltrOn = pasek.btnFiltrOn;
    // Beside the search bar, not in it: the bar's controls are rebuilt for every sort column.
    chbPodpowiedz = ui::named(new QCheckBox(this), QStringLiteral("chbPodpowiedz"));
    chbPodpowiedz->setVisible(false);
    connect(chbPodpowiedz, &QCheckBox::clicked, this, &TfrmPlanKont::chbPodpowiedzClick);
    connect(edtTekst, &QLineEdit::textChanged, this, [this](const QString &t) {
        // m_szukanie is above zero while the program itself changes the text, as in
        // actCzyscExecute. Without the check such a change would be taken for typing and start a
        // search.
        if (m_szukanie || !isVisible())
            return;
        m_lista.sUserTekst = t;
        vSzukaj(t);
    });
    edtTekst->installEventFilter(this);

    // The tree of synthetic accounts, with the waiting text behind it while it is built.
    auto *stos = new QStackedWidget(this);
    treeKonto = ui::named(new QTreeWidget(stos), QStringLiteral("treeKonto"));
    treeKonto->setHeaderHidden(true);
    treeKonto->setColumnCount(1);
    treeKonto->setSelectionMode(QAbstractItemView::SingleSelection);
    treeKonto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeKonto->setSortingEnabled(false);
    // Qt delivers mouse events of a scrolling view to its viewport and key events to the view
    // itself, so the filter is installed on both. The grid below needs the same pair.
    treeKonto->viewport()->installEventFilter(this);
    treeKonto->installEventFilter(this);
    lblCzekaj = ui::named(new QLabel(QStringLiteral("Proszę czekać budowanie planu kont !!!"), stos), QStringLiteral("pnlCzekaj"));
    lblCzekaj->setAlignment(Qt::AlignCenter);
    stos->addWidget(treeKonto);
    stos->addWidget(lblCzekaj);

    grdGrid = ui::named(new ui::DBGrid(this), QStringLiteral("grdGrid"));
    grdGrid->setColumns({{QStringLiteral("NAZWA_WYSWIETLANA"), QStringLiteral("Konto"), 130},
                         {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 280},
                         {QStringLiteral("SYNTETYCZNE"), QStringLiteral("Synt"), 40},
                         {QStringLiteral("ROZRACHUNKOWE"), QStringLiteral("Rozrach."), 60},
                         {QStringLiteral("BILANSOWE"), QStringLiteral("Bilans."), 55},
                         {QStringLiteral("WALUTOWE"), QStringLiteral("Walut."), 50},
                         {QStringLiteral("BLOKADA"), QStringLiteral("Blokada"), 55},
                         {QStringLiteral("DOZ_KSIEG"), QStringLiteral("Dozw. ks."), 60},
                         {QStringLiteral("SALDO_DWUSTRONNE"), QStringLiteral("Saldo dw."), 65},
                         {QStringLiteral("DATA_ZALOZENIA"), QStringLiteral("Data założenia"), 100}});
    grdGrid->setDataSource(dscData);
    grdGrid->onDrawColumnCell = [this](QPainter &p, const QRect &r, int kol, ui::GridColumn *c, const ui::GridDrawState &s) {
        if (!dmMain)
            return;
        // An exception must not leave a paint handler, as Qt does not support exceptions passing
        // through its event loop. A failure here costs the colouring of one cell.
        try {
            dmMain->vKolory(grdGrid, p, r, c, s, kol, m_lista.bRosnaco, m_lista.sSortuj, m_lista.sSzukana, m_lista.sPolaCheckbox);
        } catch (...) {
        }
    };
    // The keyboard helper is given the fields of m_lista and the m_szukanie counter, so keys in
    // the grid and typing in edtTekst work on the same search state.
    m_klawisze.vPodlacz(grdGrid, edtTekst, m_lista.sSzukana, m_lista.sTekst, m_lista.sUserTekst, m_lista.bRosnaco, m_szukanie, KlawiszeSiatki::Odczyt::Swobodnie);
    // Enter follows the purpose of the window, like the double click below: it chooses the account
    // in a choosing window and opens the editor otherwise.
    m_klawisze.enter = [this] { bWybor ? actWybierzExecute() : actZmienExecute(); };
    m_klawisze.czysc = [this] { actCzyscExecute(); };
    m_klawisze.znaleziono = [this] { vSzukaj(m_lista.sUserTekst); };
    m_klawisze.kolumna = [this](const QString &sPrzed) {
        actCzyscExecute();
        // Re-read ascending by the new column, as a title click on it.
        const QString sNowa = m_lista.sSzukana;
        // The sort column is put back to the one passed in before the title click is imitated, so
        // that bKliknieto in grdGridTitleClick is the one to record the change of column.
        m_lista.sSortuj = sPrzed;
        for (int i = 0; i < grdGrid->dataColumnCount(); ++i)
            if (grdGrid->dataColumnAt(i).fieldName == sNowa) {
                grdGridTitleClick(i);
                break;
            }
    };
    grdGrid->installEventFilter(this);
    grdGrid->viewport()->installEventFilter(this);
    grdGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdGrid, &ui::DBGrid::titleClicked, this, &TfrmPlanKont::grdGridTitleClick);
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, [this] { bWybor ? actWybierzExecute() : actZmienExecute(); });
    // Runs on data changes of the source, including those while the window is being built. The
    // grid part waits until the window is visible; the strip is refreshed regardless, and
    // vPokazDane leaves at once while pnlData does not exist.
    connect(dscData, &fb::DataSource::dataChanged, this, [this] {
        if (isVisible() && dmMain)
            dmMain->OnDataChange(dscData, grdGrid);
        vPokazDane();
    });

    // The strip with the current row's flags.
    pnlData = ui::named(new QWidget(this), QStringLiteral("pnlData"));
    auto *dane = new QGridLayout(pnlData);
    dane->setContentsMargins(6, 2, 6, 2);
    // The boxes are for display and stay disabled. The order of their items is the order of the
    // stored values, since vPokazDane uses the value as the index: NALEZ_ZOB = 2 selects the third
    // item, "Zobow.".
    auto wybor = [this](const char *nazwa, const QStringList &pozycje) {
        auto *c = ui::named(new QComboBox(pnlData), QString::fromLatin1(nazwa));
        c->addItems(pozycje);
        c->setEnabled(false);
        return c;
    };
    cbxRozrachunkowe = wybor("cbxRozrachunkowe", {QStringLiteral("Nie"), QStringLiteral("Tak")});
    cbxBilansowe = wybor("cbxBilansowe", {QStringLiteral("Nie"), QStringLiteral("Tak")});
    cbxNalezZob = wybor("cbxNalezZob", {QStringLiteral("Brak"), QStringLiteral("Należ."), QStringLiteral("Zobow.")});
    edtNazwaKonta = ui::named(new QLineEdit(pnlData), QStringLiteral("edtNazwaKonta"));
    edtSymbolKonta = ui::named(new QLineEdit(pnlData), QStringLiteral("edtSymbolKonta"));
    for (QLineEdit *e : {edtNazwaKonta, edtSymbolKonta})
        e->setReadOnly(true);
    dane->addWidget(new QLabel(QStringLiteral(" Rozrachunkowe ")), 0, 0);
    dane->addWidget(cbxRozrachunkowe, 1, 0);
    dane->addWidget(new QLabel(QStringLiteral(" Bilansowe")), 0, 1);
    dane->addWidget(cbxBilansowe, 1, 1);
    dane->addWidget(new QLabel(QStringLiteral("Konto")), 0, 2);
    dane->addWidget(edtSymbolKonta, 1, 2);
    dane->addWidget(new QLabel(QStringLiteral(" Należność / Zobowiązanie ")), 0, 3);
    dane->addWidget(cbxNalezZob, 1, 3);
    // The account's name has the strip's whole width below the flags: at the grid's width, in a
    // row beside them, it showed a word or two of a longer name.
    dane->addWidget(new QLabel(QStringLiteral("Nazwa")), 2, 0);
    dane->addWidget(edtNazwaKonta, 3, 0, 1, 4);
    dane->setColumnStretch(2, 1);

    // Bottom bar.
    QList<qz::PrzyciskKlawisza> lista;
    const qz::PrzyciskKlawisza wyb = qz::przycisk(this, actWybierz, QStringLiteral("btnWybierz"), QStringLiteral("lblWybierz"),
                                                  QStringLiteral("F10"), przyciski, 4);
    btnWybierz = wyb.przycisk;
    lblWybierz = wyb.etykieta;
    // The choose button is kept in a variable first because its button and label are hidden
    // further down when the window is not for choosing.
    lista << wyb
          << qz::przycisk(this, actDrukuj, QStringLiteral("btnDrukuj"), QStringLiteral("lblDrukuj"), QStringLiteral("Ctrl+P"), przyciski, 11)
          << qz::przycisk(this, actDodajSynt, QStringLiteral("btnDodajSynt"), QStringLiteral("lblDodajSynt"), QStringLiteral("Ctrl+Ins"), przyciski, 39)
          << qz::przycisk(this, actDodajAnal, QStringLiteral("btnDodajAnal"), QStringLiteral("lblDodajAnal"), QStringLiteral("Ins"), przyciski, 38)
          << qz::przycisk(this, actUsun, QStringLiteral("btnUsun"), QStringLiteral("lblUsun"), QStringLiteral("Ctrl+Del"), przyciski, 1)
          << qz::przycisk(this, actZmien, QStringLiteral("btnZmien"), QStringLiteral("lblZmien"), QStringLiteral("F2"), przyciski, 3);
    QWidget *pasekDol = qz::pasekPrzyciskow(QStringLiteral("pnlDol"), lista);

    PopUp = new QMenu(this);
    ui::keepAccessLetters(PopUp);
    PopUp->setObjectName(QStringLiteral("PopUp"));
    // Adds a menu item that mirrors an action: it copies text and shortcut once, triggers the
    // action when used, and follows its enabled state through the changed signal. An icon index of
    // -1, or one beyond the icon list, leaves the item without an icon.
    auto pozycja = [&](const char *nazwa, QAction *a, int obraz) {
        QAction *m = PopUp->addAction(a->text());
        m->setObjectName(QString::fromLatin1(nazwa));
        m->setShortcut(a->shortcut());
        m->setShortcutVisibleInContextMenu(true);
        if (menu && obraz >= 0 && obraz < menu->count())
            m->setIcon(menu->icon(obraz));
        m->setEnabled(a->isEnabled());
        connect(m, &QAction::triggered, a, &QAction::trigger);
        connect(a, &QAction::changed, m, [m, a] { m->setEnabled(a->isEnabled()); });
        return m;
    };
    pozycja("pmiDodajSynt", actDodajSynt, -1);
    pozycja("pmiAdd", actDodajAnal, 0);
    pozycja("pmiEdit", actZmien, 2);
    pozycja("pmiZmianaKsieg", actZmianaKsieg, -1);
    pozycja("pmiDel", actUsun, 1);
    pmiSelect = pozycja("pmiSelect", actWybierz, 4);
    pozycja("pmiPrint", actDrukuj, 3);
    PopUp->addSeparator();
    pozycja("pmiTransakcje", actTransakcjeKonta, -1);
    pozycja("pmiTransakcjeMies", actTransakcjeMies, -1);
    pozycja("pmiColumns", actKolumny, 5);
    pozycja("pmiFilter", actFiltr, 6);
    pozycja("pmiRefresh", actOdswiez, 7);
    pozycja("pmiAktDos", actAktDos, -1);
    connect(grdGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopUp->popup(grdGrid->viewport()->mapToGlobal(pos)); });

    // Outside choosing mode the choice is hidden in the bar and the menu, and the action is
    // disabled as well, since hiding the button alone would leave its shortcut working.
    btnWybierz->setVisible(bWybor);
    lblWybierz->setVisible(bWybor);
    pmiSelect->setVisible(bWybor);
    actWybierz->setEnabled(bWybor);

    auto *prawa = new QWidget(this);
    auto *up = new QVBoxLayout(prawa);
    up->setContentsMargins(0, 0, 0, 0);
    up->setSpacing(2);
    up->addWidget(grdGrid, 1);
    up->addWidget(pnlData);
    auto *dzielnik = new QSplitter(Qt::Horizontal, this);
    dzielnik->addWidget(stos);
    dzielnik->addWidget(prawa);
    dzielnik->setStretchFactor(1, 1);
    dzielnik->setSizes({260, 720});

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(2);
    auto *gora = new QHBoxLayout;
    gora->setContentsMargins(0, 0, 8, 0);
    gora->addWidget(pnlTop, 1);
    gora->addWidget(chbPodpowiedz);
    uklad->addLayout(gora);
    uklad->addWidget(dzielnik, 1);
    uklad->addWidget(pasekDol);
}

// Opens the query for the first time, narrowed by what the caller typed. A symbol longer than a
// synthetic one opens its synthetic account's branch and looks for the row; a shorter symbol or a
// name narrows the chart through the :WARTOSC parameter; another field or an empty text opens the
// chart whole. On success it also builds the tree and fills the strip.
void TfrmPlanKont::vPozycjonuj(const QString &sPole, const QString &sWartosc)
{
    QStringList &linie = queData->sql();
    // ID of the synthetic account found for the text; 0 means none and leaves the chart
    // unrestricted.
    int s = 0;
    // The ID given back to the owner if the window is closed without a choice. It stays 0 unless
    // the text is located below.
    iIdZwrotu = 0;
    const QString v = sWartosc.trimmed();
    const int iSynt = dmFinanse ? dmFinanse->iDlugoscSyntetyki : 3;
    QVariant parametr;
    bool bZawezenie = false;
    // A text the database cannot search for opens the chart whole.
    if (!sPole.isEmpty() && !sWartosc.isEmpty() && bZawezenieWykonalne(this, sPole, v)) {
        // With a synthetic length of 3, "201-05" has 6 characters and comes here, the part before
        // the first "-" being "201"; "201" itself has 3 and goes to the next branch.
        if (sPole == QLatin1String("NAZWA_WYSWIETLANA") && v.size() > iSynt) {
            const QString sCzesc = v.section(QLatin1Char('-'), 0, 0);
            try {
                auto syn = TdmMain::sqlOtworz(queData->database(), queData->transaction(),
                                              QStringLiteral("SELECT NAZWA_WYSWIETLANA,ID FROM JV_PLANKONT WHERE ID_NAD =0 AND SYNTETYCZNE=1 "
                                                             "AND NAZWA_WYSWIETLANA STARTING WITH ? ORDER BY NAZWA_WYSWIETLANA"),
                                              {sCzesc}, false);
                // With several matches the first by symbol is taken. An error in this helper query
                // is swallowed and leaves s at 0, so the chart opens whole; the main read below
                // reports its own errors.
                if (syn && !syn->eof())
                    s = syn->field(1).asInteger();
            } catch (const std::exception &) {
            }
            if (s > 0) {
                // For s = 40 the line becomes "ID>0 AND  (ID=40 OR ID_NAD=40) ": the synthetic
                // account together with the accounts directly under it.
                linie[kLiniaWarunku] = QStringLiteral("ID>0 AND  (ID=") + QString::number(s) + QStringLiteral(" OR ID_NAD=")
                    + QString::number(s) + QStringLiteral(") ");
                // The same restriction is stored for actSQLExecute, which rebuilds the condition
                // line from this field and would otherwise lose the branch at the next sort or
                // filter.
                sOgraniczenieDrzewa = QStringLiteral(" (ID_NAD = ") + QString::number(s) + QStringLiteral(" OR ID=")
                    + QString::number(s) + QStringLiteral(") ");
            }
            linie[kLiniaSortowania] = QStringLiteral("NAZWA_WYSWIETLANA ASC");
        } else if (sPole == QLatin1String("NAZWA_WYSWIETLANA")) {
            // Both sides are put in upper case, which makes the match independent of letter case.
            // For the name below, CONTAINING ignores case in Firebird by itself, so the text is
            // passed as typed.
            linie[kLiniaWarunku] = QStringLiteral("ID>0 AND UPPER(NAZWA_WYSWIETLANA) STARTING WITH :WARTOSC ");
            linie[kLiniaSortowania] = QStringLiteral("NAZWA_WYSWIETLANA ASC");
            parametr = v.toUpper();
            bZawezenie = true;
        } else if (sPole == QLatin1String("NAZWA")) {
            linie[kLiniaWarunku] = QStringLiteral("ID>0 AND NAZWA CONTAINING :WARTOSC ");
            linie[kLiniaSortowania] = QStringLiteral("NAZWA ASC");
            parametr = v;
            bZawezenie = true;
        }
    }
    try {
        // The parameter exists only in the two narrowing conditions; for the other openings the
        // variant stays invalid and no parameter is looked up.
        if (parametr.isValid())
            queData->paramByName(QStringLiteral("WARTOSC")).setValue(parametr);
        queData->open();
        if (s > 0) {
            fb::LocateOptions o;
            // A partial key lets an unfinished symbol find the first account that begins with it:
            // "201-0" can stop on "201-05". When nothing matches, the branch is shown from its
            // first row.
            o.partialKey = true;
            if (queData->locate(QStringLiteral("NAZWA_WYSWIETLANA"), v, o))
                iIdZwrotu = iBiezaceId(queData);
            else
                queData->first();
        } else {
            queData->first();
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, sNaglowekSQL() + TdmMain::sOpisBledu(e));
        // Told once: nothing else is read (the tree, the layout) for a window that will not show.
        bOdczytany = false;
        return;
    }
    // The box tells the user that the list is narrowed and by what. Its visibility is also state:
    // actSQLExecute takes a box that is not hidden as a narrowing to be lifted.
    if (bZawezenie) {
        chbPodpowiedz->setText(QStringLiteral("Zawężenie do : (") + v + QStringLiteral(")"));
        chbPodpowiedz->setChecked(true);
    }
    chbPodpowiedz->setVisible(bZawezenie);
    // The synthetic account found above becomes the tree's current node, so that tree and grid
    // show the same branch.
    vZbudujDrzewko(s);
    vPokazDane();
}

// Rebuilds the tree as one root with the synthetic accounts under it, and makes the node with ID s
// current, or the root when s is 0. After a failed read the root and the nodes added so far
// remain, and the tree is brought back in front of the waiting text.
void TfrmPlanKont::vZbudujDrzewko(int s)
{
    auto *stos = qobject_cast<QStackedWidget *>(treeKonto->parentWidget());
    if (stos)
        stos->setCurrentWidget(lblCzekaj);
    treeKonto->clear();
    auto *korzen = new QTreeWidgetItem(treeKonto, QStringList{QStringLiteral(" Wszystkie")});
    // Nodes carry their account ID in UserRole, with 0 for the root. treeKontoWybor, wezelKonta
    // and the print header rely on this, so new nodes need it too.
    korzen->setData(0, Qt::UserRole, 0);
    // Changing the current item from code does not read the grid again, because treeKontoWybor is
    // started by mouse and key events and not by a selection signal.
    treeKonto->setCurrentItem(korzen);
    try {
        auto syn = TdmMain::sqlOtworz(queData->database(), queData->transaction(),
                                      QStringLiteral("SELECT ID,NUMER,NAZWA FROM JV_PLANKONT WHERE ID_NAD=0 AND ID>0 ORDER BY ")
                                          + CStanListy::sPoPolsku(QStringLiteral("NAZWA_WYSWIETLANA")),
                                      {}, false);
        // Thrown to reach the catch below, so that a query that was not opened is reported in the
        // same way as one that failed.
        if (!syn)
            throw std::runtime_error("Nie udało się odczytać kont syntetycznych.");
        while (!syn->eof()) {
            const int id = syn->field(0).asInteger();
            auto *w = new QTreeWidgetItem(korzen, QStringList{syn->field(1).asString() + QStringLiteral("   ")
                                                              + syn->field(2).asString()});
            w->setData(0, Qt::UserRole, id);
            if (id == s && s > 0)
                treeKonto->setCurrentItem(w);
            syn->next();
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("Error generating PlanKont tree vZbudujDrzewko(...) \n\n") + TdmMain::sOpisBledu(e));
    }
    korzen->setExpanded(true);
    if (stos)
        stos->setCurrentWidget(treeKonto);
    vDopasujDrzewko();
}

// The tree's pane widens to its longest node (up to half the window), so that the synthetic
// accounts' names show whole; a pane that is wide enough already keeps its width.
void TfrmPlanKont::vDopasujDrzewko(bool bPokazane)
{
    QWidget *stos = treeKonto->parentWidget();
    auto *dzielnik = qobject_cast<QSplitter *>(stos ? stos->parentWidget() : nullptr);
    QTreeWidgetItem *korzen = treeKonto->topLevelItem(0);
    if (!dzielnik || !korzen)
        return;
    const int potrzeba = ui::treeWidthForItems(treeKonto);
    // Before the window is shown the splitter's sizes are its panes' hints, and the window may
    // yet take its stored size: the pane is fitted once it is laid out.
    if (!dzielnik->isVisible()) {
        // bPokazane marks the deferred call. With it set, a splitter that is still not visible
        // ends the attempt, so timers cannot go on scheduling one another.
        if (!bPokazane)
            QTimer::singleShot(0, this, [this] {
                if (isVisible())
                    vDopasujDrzewko(true);
            });
        return;
    }
    // Only a splitter of two panes is handled, and a pane that is already wide enough is left
    // alone, so a width the user has enlarged is not taken back.
    const QList<int> rozmiary = dzielnik->sizes();
    if (rozmiary.size() != 2 || rozmiary[0] >= potrzeba)
        return;
    const int razem = rozmiary[0] + rozmiary[1];
    // With sizes 260 and 720 the total is 980. A need of 400 gives 400 and 580; a need of 600 is
    // cut to half and gives 490 and 490.
    const int lewa = std::min(potrzeba, razem / 2);
    dzielnik->setSizes({lewa, razem - lewa});
}

// Finds a synthetic account's node by ID among the root's direct children; ID 0 stands for the
// root. Returns null for an unknown ID, an analytic account's included, so callers must check.
QTreeWidgetItem *TfrmPlanKont::wezelKonta(int iId) const
{
    QTreeWidgetItem *korzen = treeKonto->topLevelItem(0);
    if (!korzen)
        return nullptr;
    if (iId == 0)
        return korzen;
    for (int i = 0; i < korzen->childCount(); ++i)
        if (korzen->child(i)->data(0, Qt::UserRole).toInt() == iId)
            return korzen->child(i);
    return nullptr;
}

// Copies the current row into the strip. Values outside the expected range, and the -1 of a
// missing one, clear the box (index -1) instead of showing a false "Nie".
void TfrmPlanKont::vPokazDane()
{
    if (!pnlData)
        return;
    const int r = iWartoscPola(queData, "ROZRACHUNKOWE"), b = iWartoscPola(queData, "BILANSOWE"),
              n = iWartoscPola(queData, "NALEZ_ZOB");
    cbxRozrachunkowe->setCurrentIndex(r == 1 ? 1 : r == 0 ? 0 : -1);
    cbxBilansowe->setCurrentIndex(b == 1 ? 1 : b == 0 ? 0 : -1);
    cbxNalezZob->setCurrentIndex(n >= 0 && n <= 2 ? n : -1);
    edtNazwaKonta->setText(sTekstPola(queData, "NAZWA"));
    edtSymbolKonta->setText(sTekstPola(queData, "NAZWA_WYSWIETLANA"));
}

// Reads the grid again after a change of node, sort or filter. It builds the condition from the
// tree restriction and the filter, reopens the query and returns to a row: the one in
// iPozycjonujId if the caller set bPozycjonuj, otherwise the row that was current. Both fields are
// used up by the call and must be set anew before the next one.
void TfrmPlanKont::actSQLExecute()
{
    // isHidden tells whether the box itself was hidden, whatever the state of its window, whereas
    // isVisible would also be false while the window is not shown.
    if (!chbPodpowiedz->isHidden()) {
        // The first re-query after a positioned opening shows the whole chart again.
        sOgraniczenieDrzewa.clear();
        chbPodpowiedz->setVisible(false);
        if (QTreeWidgetItem *k = treeKonto->topLevelItem(0))
            treeKonto->setCurrentItem(k);
    }
    // The ID must be taken before the query is closed, as there is no current row afterwards.
    if (!bPozycjonuj)
        iPozycjonujId = iBiezaceId(queData);
    // The data source is detached while the query is closed, reopened and moved, so the controls
    // tied to it do not follow the states in between. It is attached again below even after an
    // error, because the catch does not return.
    dscData->setDataSet(nullptr);
    try {
        queData->close();
        // For node 40 and the filter BLOKADA=1 the result is "ID>0 AND  (ID_NAD = 40 OR ID=40)
        // AND (BLOKADA=1)". The brackets around the filter keep an OR inside it from widening the
        // rest of the condition.
        QString w = QStringLiteral("ID>0");
        if (!sOgraniczenieDrzewa.trimmed().isEmpty())
            w += QStringLiteral(" AND ") + sOgraniczenieDrzewa;
        if (m_lista.m_filtr.bWlaczony())
            w += QStringLiteral(" AND (") + m_lista.m_filtr.sWarunek + QStringLiteral(")");
        queData->sql()[kLiniaWarunku] = w;
        queData->open();
        // The former row may be absent under the new condition; the list then starts from its
        // first row.
        if (iPozycjonujId > 0 && !queData->locate(QStringLiteral("ID"), iPozycjonujId))
            queData->first();
    } catch (const std::exception &e) {
        ui::showMessage(this, sNaglowekSQL() + TdmMain::sOpisBledu(e));
    }
    bPozycjonuj = false;
    iPozycjonujId = 0;
    dscData->setDataSet(queData);
    vPokazDane();
}

// A click on the narrowing box lifts the narrowing: the box is visible at that moment, so
// actSQLExecute clears the restriction and hides it, whichever way the tick has turned.
void TfrmPlanKont::chbPodpowiedzClick()
{
    if (isVisible())
        actSQLExecute();
}

// Restricts the grid to the tree's current node and its direct accounts, or lifts the restriction
// at the root. Called from eventFilter after a mouse press or a navigation key, when the current
// item is already set.
void TfrmPlanKont::treeKontoWybor()
{
    if (!isVisible())
        return;
    actCzyscExecute();
    QTreeWidgetItem *w = treeKonto->currentItem();
    if (!w)
        return;
    const int n = w->data(0, Qt::UserRole).toInt();
    // The node's own restriction replaces a positioning one.
    chbPodpowiedz->setVisible(false);
    sOgraniczenieDrzewa = n > 0 ? QStringLiteral(" (ID_NAD = ") + QString::number(n) + QStringLiteral(" OR ID=")
                                      + QString::number(n) + QStringLiteral(") ")
                                : QStringLiteral(" ID>0 ");
    // For a synthetic account the grid stops on that account's own row. At the root bPozycjonuj is
    // left as it is, and actSQLExecute normally keeps the current row.
    if (n > 0) {
        iPozycjonujId = n;
        bPozycjonuj = true;
    }
    actSQLExecute();
}

// Sorts by the clicked column and makes it the quick search column, keeping the current account.
// The argument counts data columns of the grid, as dataColumnAt does.
void TfrmPlanKont::grdGridTitleClick(int iDataCol)
{
    // Sorting closes and reopens the query, which cannot be done in the middle of an edit.
    if (!dmMain || queData->isEditing())
        return;
    const QString sPole = grdGrid->dataColumnAt(iDataCol).fieldName;
    fb::Field *f = queData->findField(sPole);
    // The field name goes into the ORDER BY text itself, where a parameter cannot stand, so a name
    // that is not a known field and a plain identifier is refused.
    if (!f || !qz::bIdentyfikator(sPole))
        return;
    bPozycjonuj = true;
    iPozycjonujId = iBiezaceId(queData);
    m_lista.bKliknieto(sPole);
    // Composed after bKliknieto, because it reads the direction from m_lista.bRosnaco, part of the
    // state that call works on.
    queData->sql()[kLiniaSortowania] = CStanListy::sPorzadekSql(sPole, CStanListy::bPoleTekstowe(f), m_lista.bRosnaco);
    actCzyscExecute();
    actSQLExecute();
    m_lista.sSzukana = sPole;
    grdGrid->setSelectedIndex(iDataCol);
    // The search controls depend on the column, so they are generated again for the new one.
    dmMain->vGenerateControls(pnlTop, grdGrid, grdGrid->dataColumnAt(iDataCol), m_lista.sPolaCheckbox);
    grdGrid->repaintCells();
    chbPodpowiedz->setVisible(false);
}

void TfrmPlanKont::vSzukaj(const QString &sTekstSzukany)
{
    TdmMain::GridLocate(grdGrid, m_lista.sSzukana, sTekstSzukany, m_lista.bRosnaco);
}

// Clears the search text in the state and in the box. The counter keeps textChanged from starting
// a search for the empty text; being a counter, it also works when the caller has already raised
// it.
void TfrmPlanKont::actCzyscExecute()
{
    m_lista.sUserTekst.clear();
    m_lista.sTekst.clear();
    ++m_szukanie;
    edtTekst->clear();
    --m_szukanie;
}

// Refreshes through dmMain without going through actSQLExecute, so the node, narrowing and filter
// in the condition line are not composed anew here.
void TfrmPlanKont::actOdswiezExecute()
{
    if (dmMain)
        dmMain->vOdswiezDane(queData, dscData);
    vPokazDane();
}

void TfrmPlanKont::actDrzewkoExecute()
{
    if (treeKonto->hasFocus())
        grdGrid->setFocus();
    else
        treeKonto->setFocus();
}

// Builds the symbol of the current account and shows it in a message; nothing is written back by
// this method.
void TfrmPlanKont::actPoprawNazwaExecute()
{
    const int id = iBiezaceId(queData);
    if (id <= 0 || !dmMain)
        return;
    CJV jv(this, queData->database(), queData->transaction(), dmMain->PobierzUzytkownik());
    ui::showMessage(this, jv.sUtworzSymbolKonta(id, nullptr, QString(), iWartoscPola(queData, "SLOWNIK_ID")));
}

// Turns raw input into actions: grid keys go to the keyboard helper, a grid click marks the row's
// node in the tree, Delete in the search box empties it, and tree input restricts the grid.
// Returning true stops the event from reaching the widget.
bool TfrmPlanKont::eventFilter(QObject *obj, QEvent *event)
{
    // The search box gets this filter in vZbuduj before the tree and the grid are created, so
    // events can arrive while those do not exist yet.
    if (!grdGrid || !treeKonto || !edtTekst)
        return ui::MdiChild::eventFilter(obj, event);
    if (obj == grdGrid) {
        if (m_klawisze.bObsluz(event))
            return true;
    } else if (obj == grdGrid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // Handled on release, when the press has already moved the grid to the clicked row. Only
        // the mark in the tree moves; the grid keeps its rows, because treeKontoWybor is not
        // called.
        if (QTreeWidgetItem *w = TdmMain::oZnajdzRodzica(iBiezaceId(queData), treeKonto))
            treeKonto->setCurrentItem(w);
    } else if (obj == edtTekst && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            actCzyscExecute();
            return true;
        }
    } else if (obj == treeKonto->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *m = static_cast<QMouseEvent *>(event);
        // The press is consumed below, so the tree does not select the item itself and it has to
        // be made current here. A press beside the nodes reads the grid again for the node that is
        // already current.
        if (QTreeWidgetItem *w = treeKonto->itemAt(m->pos()))
            treeKonto->setCurrentItem(w);
        treeKontoWybor();
        // treeKontoWybor works on the current item, hence the key release here: the tree has moved
        // its current item on the press, and reading then would give the node being left.
        return true;
    } else if (obj == treeKonto && event->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter
            || k->key() == Qt::Key_Home || k->key() == Qt::Key_End)
            treeKontoWybor();
    }
    return ui::MdiChild::eventFilter(obj, event);
}

void TfrmPlanKont::actDodajSyntExecute() { vOtworzEdytor(true, false, false); }
void TfrmPlanKont::actDodajAnalExecute() { vOtworzEdytor(true, true, false); }

void TfrmPlanKont::actZmienExecute()
{
    // The kind of account comes from the row: SYNTETYCZNE = 0 opens it as analytic, while 1 and a
    // missing value (-1) open it as synthetic.
    vOtworzEdytor(false, iWartoscPola(queData, "SYNTETYCZNE") == 0, false);
}

void TfrmPlanKont::actZmianaKsiegExecute()
{
    if (iBiezaceId(queData) <= 0 || !dmMain)
        return;
    // Refused before the administrator's password is asked for, not after it was typed.
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::DopisEdycja) || !dmMain->bOknoAwaria(this))
        return;
    vOtworzEdytor(false, iWartoscPola(queData, "SYNTETYCZNE") == 0, true);
}

// Common path to the editor. Adding passes bDodaj = true with the kind in bAnalityczne; changing
// passes false with the kind read from the row; bKsiegowane is set for the change of posted
// accounts. It opens nothing while another editor exists (frmPKDane) or, for a change, when there
// is no row.
void TfrmPlanKont::vOtworzEdytor(bool bDodaj, bool bAnalityczne, bool bKsiegowane)
{
    if (!dmMain || frmPKDane)
        return;
    const bool bPusto = !queData->active() || queData->isEmpty();
    if (!bDodaj && bPusto)
        return;
    if (dmMain->iPobierzUprawnienieOkna(kKlasa) < 1) {
        ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), dmMain->sBrakDopisuEdycji, ui::MessageBox::Icon::Error);
        return;
    }
    iPozycjonujId = iBiezaceId(queData);
    // An analytic account is added on the basis of a current row, so an empty chart refuses it; a
    // synthetic one can be added as the first.
    if (bDodaj && bAnalityczne && bPusto) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Nie można wykonać opercji.?? Brak danych."),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    // Tells vAktywacja that the next activation is the return from the editor. It is set before
    // the editor is created, so that an activation cannot come ahead of it.
    iAkcjaAktywacji = 1;
    try {
        auto *okno = new TfrmPKDane(this, bKsiegowane, treeKonto, bAnalityczne, !bDodaj, queData, dscData);
        // The window is disabled while the editor works on its query and tree. If opening fails,
        // the catch undoes both this and the activation mark; otherwise the window would stay
        // locked with no editor to return from.
        setEnabled(false);
        okno->vPokaz();
    } catch (const std::exception &e) {
        setEnabled(true);
        iAkcjaAktywacji = 0;
        ui::showMessage(this, QStringLiteral("frmPlanKont->actDodajExecute(...) \n\n") + TdmMain::sOpisBledu(e));
    }
}

// Completes the return from the editor. The mark is cleared first, so a further activation does
// not refresh again; a tag above 0 is taken as the ID of the account to stop on, and with 0 the
// list is left as it is.
void TfrmPlanKont::vAktywacja()
{
    if (iAkcjaAktywacji == 1) {
        iAkcjaAktywacji = 0;
        const int tag = qz::iTag(this);
        if (tag > 0 && dmMain) {
            grdGrid->repaintCells();
            dmMain->vOdswiezDane(queData, dscData, QStringLiteral("ID"), QString::number(tag));
            vPokazDane();
        }
    }
}

// Deletes the current account through dmFinanse and, for a synthetic one, takes its node out of
// the tree, which is not read again.
void TfrmPlanKont::actUsunExecute()
{
    const int id = iBiezaceId(queData);
    if (id <= 0 || !dmFinanse)
        return;
    // Refused here, so the refusal is not followed by "cannot delete".
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::Usuwanie))
        return;
    // Symbol and kind are read before the deletion, as afterwards the current row is no longer
    // this account.
    const QString sSymbol = sTekstPola(queData, "NAZWA_WYSWIETLANA");
    const bool bSynt = iWartoscPola(queData, "SYNTETYCZNE") == 1;
    if (!dmFinanse->bDeleteAccount(queData, id)) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie "), QStringLiteral("Nie można usunąć konta %1").arg(sSymbol),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    if (bSynt) {
        QTreeWidgetItem *w = wezelKonta(id);
        // The parent check spares the root. Deleting a QTreeWidgetItem also removes it from its
        // tree.
        if (w && w->parent())
            delete w;
    }
    vPokazDane();
}

// Only notes that a choice was made; closing() then reads the ID from the row that is still
// current.
void TfrmPlanKont::actWybierzExecute()
{
    if (!bWybor)
        return;
    bWybrano = true;
    close();
}

// Prints the query as it stands. The list is filled anew on each call: the end-of-parameters mark
// first, then the sorting, the chosen synthetic account if the node is not the root, and the
// filter's description.
void TfrmPlanKont::actDrukujExecute()
{
    if (!dmMain || !lstWydruk)
        return;
    lstWydruk->clear();
    *lstWydruk << QStringLiteral("PARAMS_END");
    dmMain->vDodajWydrukSortowanie(lstWydruk, grdGrid, m_lista.sSortuj, m_lista.bRosnaco);
    if (QTreeWidgetItem *w = treeKonto->currentItem(); w && w->data(0, Qt::UserRole).toInt() > 0)
        *lstWydruk << QStringLiteral("Konta w zakresie ") + w->text(0);
    m_lista.m_filtr.vDodajDoNaglowka(lstWydruk);
    dmMain->PrintData(this, queData, lstWydruk);
}

void TfrmPlanKont::actFiltrExecute()
{
    // A value other than 1 makes vAktywacja do nothing when the window becomes active again after
    // the filter dialog; vFiltrWybrany sets it back to 0.
    iAkcjaAktywacji = 100;
    if (dmMain)
        dmMain->vUserFilterRun(this);
}

void TfrmPlanKont::actFiltrOnExecute()
{
    // A true result leads to the filter dialog, and the rows are then read from vFiltrWybrany;
    // otherwise the filter has been switched here and the query is run at once.
    if (m_lista.m_filtr.bPrzelacz()) {
        actFiltrExecute();
        return;
    }
    vPokazFiltrOn();
    actSQLExecute();
}

void TfrmPlanKont::actShowFilterExecute()
{
    m_lista.m_filtr.vPokaz();
}

// Receives the filter chosen in the filter dialog. With ID 0 the button's icon is refreshed but
// the query is not run again.
void TfrmPlanKont::vFiltrWybrany(int iIdFiltra)
{
    iAkcjaAktywacji = 0;
    m_lista.m_filtr.vUstaw(iIdFiltra, dmMain ? dmMain->PobierzUserDefFilter() : QString());
    vPokazFiltrOn();
    if (iIdFiltra != 0)
        actSQLExecute();
}

void TfrmPlanKont::vPokazFiltrOn()
{
    qz::vIkonaFiltra(btnFiltrOn, m_lista.m_filtr.bWlaczony() ? 1 : 0);
}

// Ends the window's work: it answers the owner, saves the grid layout, removes the tab and
// releases the query and print list. Answering has to come before the query is closed, because the
// chosen ID is read from its current row.
void TfrmPlanKont::closing()
{
    if (bWybor && m_wlasciciel) {
        m_wlasciciel->setEnabled(true);
        // Without a choice the owner gets the account located at opening, or 0 if none was, so
        // closing the window keeps a symbol that was already correct.
        qz::vUstawTag(m_wlasciciel, bWybrano ? iBiezaceId(queData) : iIdZwrotu);
    }
    if (dmMain) {
        dmMain->vZapiszGrid(grdGrid, kKlasa);
        dmMain->vRemoveWindowTab(this);
    }
    delete lstWydruk;
    // Set to null so that the destructor does not delete the list a second time and
    // actDrukujExecute can tell that it is gone.
    lstWydruk = nullptr;
    queData->setUpdateObject(nullptr);
    queData->close();
    if (frmPlanKont == this)
        frmPlanKont = nullptr;
}

// --- launchers -------------------------------------------------------------------------

namespace {

bool bMoznaOtworzyc()
{
    if (!dmMain)
        return false;
    if (!dmMain->bPrawoPodgladu(kKlasa))
        return false;
    return true;
}

// Shows a window that has read its data. The stored column layout is loaded before the window
// appears, and the search controls are made for the first data column of that layout. It uses
// dmMain without a check, which bMoznaOtworzyc has done for its caller.
void vPokazOkno(TfrmPlanKont *okno)
{
    dmMain->vWczytajGrid(okno->grdGrid, kKlasa, true);
    okno->showAsMdiChild(ui::MdiMainWindow::current());
    if (QMdiSubWindow *ramka = okno->subWindow()) {
        ramka->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        ramka->move(0, 0);
        ramka->show();
    }
    dmMain->vAddWindowTab(okno);
    dmMain->vGenerateControls(okno->pnlTop, okno->grdGrid, okno->grdGrid->dataColumnAt(0), okno->m_lista.sPolaCheckbox);
    okno->grdGrid->setFocus();
}

// Common path of the launchers. bWybor opens the window for choosing on behalf of wlasciciel, and
// bGlobalne also publishes it in frmPlanKont, which closing() and the destructor set back to null.
void vOtworz(QWidget *wlasciciel, bool bWybor, const QString &sPole, const QString &sWartosc, bool bGlobalne)
{
    if (!bMoznaOtworzyc())
        return;
    auto *okno = new TfrmPlanKont(wlasciciel, bWybor, sPole, sWartosc);
    // A chart that could not be read (the server lost) has been told once and opens no window.
    if (!okno->bOdczytany) {
        delete okno;
        return;
    }
    if (bGlobalne)
        frmPlanKont = okno;
    // The owner is disabled only after the chart has been read, so a failed read leaves it usable.
    // From here closing() enables it again, or the launcher's catch if showing the window throws.
    if (bWybor && wlasciciel)
        wlasciciel->setEnabled(false);
    vPokazOkno(okno);
}

} // namespace

void TdmFinanse::vPlanKontMDI(QObject *)
{
    try {
        vOtworz(nullptr, false, {}, {}, false);
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("dmFinanse->vPlanKontMDI(...) \n\n") + TdmMain::sOpisBledu(e));
    }
}

// Lets the owner choose from the whole chart. The call returns while the window is still open; the
// result comes later, through the owner's tag set in closing().
void TdmFinanse::vPlanKontModalne(QWidget *wlasciciel)
{
    try {
        vOtworz(wlasciciel, true, {}, {}, false);
    } catch (const std::exception &e) {
        if (wlasciciel)
            wlasciciel->setEnabled(true);
        ui::showMessage(QStringLiteral("dmFinanse->vPlanKontModalne(...) \n\n") + TdmMain::sOpisBledu(e));
    }
}

// Lets the owner choose an account starting from a typed text, which vPozycjonuj uses to narrow or
// position the chart. Refused with a message while an account editor is open; this is the launcher
// that publishes its window in frmPlanKont.
void TdmFinanse::vPlanKontTekst(QWidget *wlasciciel, const QString &sPole, const QString &sWartosc)
{
    if (frmPKDane) {
        if (dmMain)
            dmMain->sErrorOtwartyZbior(QStringLiteral(" PLAN KONT "));
        return;
    }
    try {
        vOtworz(wlasciciel, true, sPole, sWartosc, true);
    } catch (const std::exception &e) {
        if (wlasciciel)
            wlasciciel->setEnabled(true);
        ui::showMessage(QStringLiteral("dmFinanse->vPlanKontTekst(...) \n\n") + TdmMain::sOpisBledu(e));
    }
}
