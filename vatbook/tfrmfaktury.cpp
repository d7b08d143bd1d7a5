/*
 * Runs the list window of purchase or sales invoices: one class serves both, and bSprzedaz picks
 * the dataset (queFS or queFZ), the columns, the commands and the SQL table. The period tree, the
 * register choice, the incomplete-invoices switch, the sort column and the quick search leave
 * their state in members; vUstawZapytanie turns that state into the filter and order lines of the
 * statement, and vPrzeczytaj reopens the dataset on them. After a read the detail panel is filled
 * again from the current row. Editors and the note window open over a disabled list, and
 * vPoEdytorze reads the list again, finds the invoice and brings its bank transfer into line.
 */
#include "tfrmfaktury.h"
#include "listyvat.h"
#include "edycjafaktury.h"
#include "odczytvat.h"
#include "tdm2.h"
#include "tfrmpz.h"
#include "crejestr.h"
#include "dekretacja.h"
#include "tfrmfakturadane.h"
#include "tfrmfznota.h"
#include "tfrmpodajnrkasowego.h"
#include "tfrmwyborzestawien.h"
#include "wielkielitery.h"
#include "tdm.h"

#include "bases/qzbazy.h"
#include "corelib/cdane.h"
#include "corelib/session/teksty.h"
#include "ledger/core/tdmfinanse.h"
#include "transfers/tdmp.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/gridcolumn.h>
#include <ui/actions.h>
#include <ui/messagebox.h>
#include <ui/radiogroup.h>
#include <ui/dialogparts.h>

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <functional>

// The destructors set these back to null, and vDodaj, vZmien and the rest work on this, so the
// pointers serve code outside the window.
TfrmFZ *frmFZ = nullptr;
TfrmFS *frmFS = nullptr;

namespace {

// The invoice statement's lines that hold the filter and the order.
constexpr int kLiniaFiltru = 6;
constexpr int kLiniaPorzadku = 8;

// One column of the grid as plain literals. The field name is read with fromLatin1 and the title
// with fromUtf8, because titles hold Polish letters while field names are bare database
// identifiers.
struct Kolumna {
    const char *pole;
    const char *tytul;
    int szerokosc;
};

} // namespace

// The order of building matters. vZbudujSzukanie has to run before the connections to its buttons
// and before the key handler gets edtSzukaj; the registers are read before the tree, because
// choosing a period opens the list and may fill the detail panel, which looks register names up in
// m_rejestry. The tree comes almost last: by then the filter and order lines already hold valid
// text.
TfrmFaktury::TfrmFaktury(QWidget *owner, bool sprzedaz)
    : ui::MdiChild(sprzedaz ? QStringLiteral("TfrmFS") : QStringLiteral("TfrmFZ"), owner), bSprzedaz(sprzedaz)
{
    QAction *actPomoc = ui::helpAction(this, QStringLiteral("HTML/RejestrVAT.html"));
    // ID is the one sort column for which vUstawZapytanie can take the order from an index, and
    // then only when ascending, so the list starts on it. The search column starts on the same
    // field, matching the "ID" caption given to lblFind.
    m_lista.sSortuj = m_lista.sSzukana = QStringLiteral("ID");
    m_lista.sPolaCheckbox = QStringLiteral("AUTO_DEKRETACJA,DOKUMENT_WALUTOWY");
    setObjectName(sprzedaz ? QStringLiteral("frmFS") : QStringLiteral("frmFZ"));
    setCaption(sprzedaz ? QStringLiteral("Faktury Sprzedaży") : QStringLiteral("Faktury Zakupu"));
    resize(900, 600);
    m_dekretacja = new CDekretacja(this);

    auto *uklad = new QVBoxLayout(this);
    auto *przyciski = new QHBoxLayout;
    btnDekretacja = new QPushButton(QStringLiteral("Dok.JV Dekretacja "), this);
    btnDekretacja->setObjectName(QStringLiteral("btnDekretacja"));
    btnUsun = new QPushButton(QStringLiteral("Usuń fakturę"), this);
    btnUsun->setObjectName(QStringLiteral("btnUsun"));
    btnDodaj = ui::named(new QPushButton(QStringLiteral("&Dodaj fakturę"), this), QStringLiteral("btnDodaj"));
    btnZmien = ui::named(new QPushButton(QStringLiteral("Wybierz"), this), QStringLiteral("btnZmien"));
    btnZmien->setToolTip(QStringLiteral("Modyfikuj fakturę"));
    przyciski->addWidget(btnDodaj);
    przyciski->addWidget(btnZmien);
    przyciski->addWidget(btnDekretacja);
    if (!bSprzedaz) {
        btnNota = ui::named(new QPushButton(QStringLiteral("NOTA Korygująca"), this), QStringLiteral("btnNota"));
        btnNota->setToolTip(QStringLiteral("Nota dotycząca treści do Faktury zakupu"));
        przyciski->addWidget(btnNota);
        connect(btnNota, &QPushButton::clicked, this, &TfrmFaktury::vNota);
        btnOdchylenia = ui::named(new QPushButton(QStringLiteral("Dekretacja odchyleń PZ"), this), QStringLiteral("btnOdchylenia"));
        btnOdchylenia->setToolTip(QStringLiteral("Automatyczna dekretacja odchyleń Faktur - PZ"));
        przyciski->addWidget(btnOdchylenia);
        connect(btnOdchylenia, &QPushButton::clicked, this, [this] { CRejestr::vOdchyleniaModalne(this); });
    }
    if (bSprzedaz) {
        btnDekretAutomat = new QPushButton(QStringLiteral("Dekretacja automat."), this);
        btnDekretAutomat->setObjectName(QStringLiteral("btnDekretAutomat"));
        btnDekretAutomat->setToolTip(QStringLiteral("Automatyczna dekretacja faktur z modułu TARVISTO"));
        przyciski->addWidget(btnDekretAutomat);
        connect(btnDekretAutomat, &QPushButton::clicked, this, &TfrmFaktury::vDekretacjaAutomatyczna);
        btnAnulujDekretacje = new QPushButton(QStringLiteral("Anuluj-KASUJ dekretację wszystkich dokumentów JV"), this);
        btnAnulujDekretacje->setObjectName(QStringLiteral("btnAnulujDekretacje"));
        przyciski->addWidget(btnAnulujDekretacje);
        connect(btnAnulujDekretacje, &QPushButton::clicked, this, &TfrmFaktury::vAnulujDekretacje);
    }
    btnKontrola = ui::named(new QPushButton(QStringLiteral("Kontrola kompletności"), this), QStringLiteral("btnKontrola"));
    btnKontrola->setToolTip(QStringLiteral("Kontrola  kompletności dokumentów"));
    przyciski->addWidget(btnKontrola);
    connect(btnKontrola, &QPushButton::clicked, this, &TfrmFaktury::vKontrola);
    if (!bSprzedaz) {
        btnPZ = ui::named(new QPushButton(QStringLiteral("PZ-tki"), this), QStringLiteral("btnPZ"));
        btnPZ->setToolTip(QStringLiteral("PZ-tki danej faktury"));
        przyciski->addWidget(btnPZ);
        connect(btnPZ, &QPushButton::clicked, this, &TfrmFaktury::vPZ);
    }
    btnDrukuj = ui::named(new QPushButton(QStringLiteral("Drukuj"), this), QStringLiteral("btnDrukuj"));
    btnDrukuj->setToolTip(QStringLiteral("Ctrl+P - Zestawienia"));
    przyciski->addWidget(btnDrukuj);
    connect(btnDrukuj, &QPushButton::clicked, this, &TfrmFaktury::vDrukuj);
    przyciski->addWidget(btnUsun);
    btnZamknij = ui::named(new QPushButton(QStringLiteral("Zamknij"), this), QStringLiteral("btnZamknij"));
    btnZamknij->setToolTip(QStringLiteral("Zamknij okno (Esc)"));
    przyciski->addWidget(btnZamknij);
    connect(btnZamknij, &QPushButton::clicked, this, [this] { close(); });
    przyciski->addStretch();
    uklad->addLayout(przyciski);
    vZbudujSzukanie();
    // The same button differs by list. On the sales list it goes through vDokumentJV, which just
    // reports an invoice without a ledger document; on the purchase list it goes straight to
    // vDekretacja, which offers to create the missing document.
    connect(btnDokumentJV, &QToolButton::clicked, this, bSprzedaz ? &TfrmFaktury::vDokumentJV : &TfrmFaktury::vDekretacja);
    connect(btnPomoc, &QToolButton::clicked, actPomoc, &QAction::trigger);
    uklad->addWidget(pnlSzukaj);

    auto *podzial = new QSplitter(this);
    tvOkresy = new QTreeWidget(podzial);
    tvOkresy->setObjectName(QStringLiteral("tvOkresy"));
    tvOkresy->setHeaderHidden(true);
    grdFaktury = new ui::DBGrid(podzial);
    grdFaktury->setObjectName(bSprzedaz ? QStringLiteral("grdFS") : QStringLiteral("grdFZ"));
    podzial->setStretchFactor(1, 4);
    podzial->setSizes({160, 740});
    uklad->addWidget(podzial, 1);
    vZbudujSzczegoly();
    uklad->addWidget(pnlSzczegoly);
    lblZamknietyVat = new QLabel(this);
    lblZamknietyVat->setObjectName(QStringLiteral("lblZamknietyVat"));
    uklad->addWidget(lblZamknietyVat);

    // The completeness with receipts, the VAT period's mark ("<>" when it is not the invoice's
    // period) and the correction note's are painted from their fields (sZnakKolumny).
    const std::vector<Kolumna> zakup = {
        {"KOREKTA", "Kor.", 30},           {"KOMPLET_PZ", "PZ", 30},            {"ID_OKRESU_VAT", " ", 24},
        {"ID_NOTY", "Nota", 40},           {"NR_FAKTURY", "Nr Faktury", 110},   {"NR_WLASNY", "Nr wlasny", 60},
        {"NUMER_DOK_JV", "Nr dok.JV", 80}, {"KONTRAHENT_NAZWA", "Nazwa kontrahenta", 170},
        {"KONTRAHENT_NIP", "NIP", 100},    {"DATA_WYSTAWIENIA", "Data wystaw.", 80},
        {"DATA_WPLYNIECIA", "Data wpływu", 80}, {"DOKUMENT_WALUTOWY", "Walutowy", 55}, {"AUTO_DEKRETACJA", "Dekrety", 50},
        {"NETTO_REJ", "Netto", 90},        {"VAT_REJ", "VAT", 80},             {"BRUTTO_REJ", "Brutto", 90},
        {"TERMIN_ZAPLATY", "Termin zapłaty.", 80}, {"DATA_DODANIA", "Data dodania", 80}, {"DODAL", "Dodał", 70},
        {"ZMIENIL", "Zmienił", 70},        {"DATA_ZMIANY", "Data zmiany", 80},  {"ID_DOKUMENTU_JV", "Id dok. JV", 60},
        {"ID_PRZELEWU", "Przelew", 60},    {"ID", "ID", 50},                    {"SPOSOB_ZAPLATY", "Sposób zapłaty", 40},
    };
    const std::vector<Kolumna> sprzedazy = {
        {"ZRODLO", "Źródło", 40},          {"KOREKTA", "Kor.", 30},            {"ID_OKRESU_VAT", " ", 24},
        {"NR_FAKTURY", "Nr Faktury", 110}, {"NUMER_DOK_JV", "Nr dok.JV", 80},  {"KONTRAHENT_NAZWA", "Nazwa kontrahenta", 170},
        {"KONTRAHENT_NIP", "NIP", 100},    {"DATA_WYSTAWIENIA", "Data wystaw.", 80},
        {"DATA_SPRZEDAZY", "Dat.sprzedaży", 80}, {"DOKUMENT_WALUTOWY", "Waluta", 50}, {"AUTO_DEKRETACJA", "Dekrety", 50},
        {"NETTO_REJ", "Netto", 90},        {"VAT_REJ", "VAT", 80},             {"BRUTTO_REJ", "Brutto", 90},
        {"SPOSOB_ZAPLATY", "Sposób zapłaty", 40}, {"TERMIN_ZAPLATY", "Termin zapłaty", 80},
        {"NR_WLASNY", "Nr wlasny", 60},    {"DATA_OPERACJI", "Data operacji", 80}, {"DODAL", "Dodał", 70},
        {"DATA_DODANIA", "Data dodania", 80}, {"ZMIENIL", "Zmienił", 70},      {"DATA_ZMIANY", "Data zmiany", 80},
        {"ID_DOKUMENTU_JV", "Id dok. JV", 60}, {"ID", "ID", 50},
    };
    // The grid keeps the field name as the key of the column: sorting, searching, the painted
    // marks and the check-box columns are all decided by it, while the title is display text.
    for (const Kolumna &k : bSprzedaz ? sprzedazy : zakup)
        grdFaktury->addColumn(QString::fromLatin1(k.pole), QString::fromUtf8(k.tytul), k.szerokosc);
    grdFaktury->setDataSource(bSprzedaz ? DM->dscFS : DM->dscFZ);
    grdFaktury->onDrawColumnCell = [this](QPainter &p, const QRect &r, int iKolumna, ui::GridColumn *k,
                                          const ui::GridDrawState &stan) {
        if (!dmMain || !k)
            return;
        // An absent value means an ordinary cell painted by vKolory alone. An empty string is
        // different: the column belongs to the marked ones but this row has no mark, so the cell
        // stays blank instead of showing the raw number from the field.
        const std::optional<QString> znak = sZnakKolumny(k->fieldName, stan.row);
        if (!znak) {
            dmMain->vKolory(grdFaktury, p, r, k, stan, iKolumna, m_lista.bRosnaco, m_lista.sSortuj, m_lista.sSzukana, m_lista.sPolaCheckbox);
            return;
        }
        // The cell's ground as the list paints it, its title's sort mark, then the mark.
        ui::GridColumn puste = *k;
        // The field name is cleared on a copy, so the grid's own column keeps its binding. The
        // sort mark is then drawn from the real column k, which still carries its name.
        puste.fieldName.clear();
        dmMain->vKolory(grdFaktury, p, r, &puste, stan, iKolumna, m_lista.bRosnaco, m_lista.sSortuj, m_lista.sSzukana, m_lista.sPolaCheckbox);
        dmMain->vRysujSort(grdFaktury, k, iKolumna, m_lista.bRosnaco, m_lista.sSortuj);
        p.drawText(r, Qt::AlignCenter, *znak);
    };
    connect(grdFaktury, &ui::DBGrid::titleClicked, this, [this](int iKolumna) {
        vKliknietoTytul(grdFaktury->dataColumnAt(iKolumna).fieldName);
    });
    // The dataset's signal keeps the detail panel on the current row as the user moves through the
    // list. vOdswiezSzczegoly returns at once while the panel is hidden, so moving costs little
    // then.
    connect(bSprzedaz ? DM->dscFS : DM->dscFZ, &fb::DataSource::dataChanged, this, [this](fb::Field *) { vOdswiezSzczegoly(); });
    // Typing in the grid or in the search field searches; Delete empties the search.
    m_klawisze.vPodlacz(grdFaktury, edtSzukaj, m_lista.sSzukana, m_lista.sTekst, m_lista.sUserTekst, m_lista.bRosnaco, m_iWyciszenie,
                        KlawiszeSiatki::Odczyt::Scisle);
    m_klawisze.czysc = [this] { vWyczyscSzukanie(); };
    m_klawisze.znaleziono = [this] { vZnajdz(); };
    m_klawisze.kolumna = [this](const QString &sPoprzednia) {
        // Shift with an arrow: the neighbouring column becomes the sort and search column,
        // sorted ascending; a column that cannot order the list leaves both as they were.
        const QString sNowa = m_lista.sSzukana;
        // The key handler has already moved the search column when this is called, so the old one
        // is put back first. If sWyrazenie refuses the new column, as it does ID_OKRESU_VAT, the
        // search stays where it was; otherwise vKliknietoTytul sets the new column itself, and
        // only after the list was really sorted.
        m_lista.sSzukana = sPoprzednia;
        if (sWyrazenie(sNowa).isEmpty())
            return;
        m_lista.sSortuj.clear();
        vKliknietoTytul(sNowa);
    };
    grdFaktury->installEventFilter(this);
    edtSzukaj->installEventFilter(this);

    auto *actDekretacja = new QAction(this);
    actDekretacja->setObjectName(QStringLiteral("actDekretacja"));
    actDekretacja->setShortcut(QKeySequence(Qt::Key_F7));
    // The key works while the focus is in this window or one of its children. The purchase and
    // sales lists can be open together with the same keys, and with Qt's default window-wide
    // context both would claim F7, leaving it ambiguous and without effect.
    actDekretacja->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actDekretacja);
    connect(actDekretacja, &QAction::triggered, this, &TfrmFaktury::vDekretacja);
    connect(btnDekretacja, &QPushButton::clicked, this, &TfrmFaktury::vDekretacja);
    if (bSprzedaz) {
        auto *actDekretAutomat = ui::named(new QAction(this), QStringLiteral("actDekretAutomat"));
        actDekretAutomat->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F7));
        actDekretAutomat->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(actDekretAutomat);
        connect(actDekretAutomat, &QAction::triggered, this, &TfrmFaktury::vDekretacjaAutomatyczna);
    }
    auto *actDodaj = ui::named(new QAction(this), QStringLiteral("actDodaj"));
    actDodaj->setShortcut(QKeySequence(Qt::Key_Insert));
    actDodaj->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actDodaj);
    connect(actDodaj, &QAction::triggered, this, &TfrmFaktury::vDodaj);
    connect(btnDodaj, &QPushButton::clicked, this, &TfrmFaktury::vDodaj);
    // F2 changes from anywhere in the window, the search field included, as Ins adds; Enter
    // changes in the grid alone (in the search field it is the search's own).
    auto *actZmien = ui::named(new QAction(this), QStringLiteral("actZmien"));
    actZmien->setShortcut(QKeySequence(Qt::Key_F2));
    actZmien->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actZmien);
    connect(actZmien, &QAction::triggered, this, &TfrmFaktury::vZmien);
    // The part of the text after the tab is what the menu shows as the key. The action's real
    // shortcuts are Return and the keypad's Enter, two separate keys in Qt; F2 itself belongs to
    // actZmien, which covers the whole window.
    auto *actZmienEnter = ui::named(new QAction(QStringLiteral("Modyfikuj fakturę\tF2"), this), QStringLiteral("actZmienEnter"));
    actZmienEnter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    actZmienEnter->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grdFaktury->addAction(actZmienEnter);
    connect(actZmienEnter, &QAction::triggered, this, &TfrmFaktury::vZmien);
    connect(btnZmien, &QPushButton::clicked, this, &TfrmFaktury::vZmien);
    connect(grdFaktury, &QAbstractItemView::doubleClicked, this, &TfrmFaktury::vZmien);
    connect(btnUsun, &QPushButton::clicked, this, &TfrmFaktury::vUsun);
    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz) {
        QAction *a = ui::namedAction(this, QString::fromLatin1(nazwa), tekst, klawisz);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        return a;
    };
    actOdswiez = akcja("actOdswiez", QStringLiteral("Odśwież"), QKeySequence(Qt::Key_F5));
    connect(actOdswiez, &QAction::triggered, this, &TfrmFaktury::vOdswiez);
    actKolumny = akcja("actKolumny", QStringLiteral("Lista kolumn"), QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(actKolumny, &QAction::triggered, this, [this] {
        // The sort column stays in the grid: the list's order and search are drawn on it.
        if (dmMain)
            dmMain->vColumnList(m_lista.sSortuj, m_lista.sSzukana);
    });
    actDrukuj = akcja("actDrukuj", QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(actDrukuj, &QAction::triggered, this, &TfrmFaktury::vDrukuj);
    actUsun = akcja("actUsun", QStringLiteral("Usuń fakturę"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(actUsun, &QAction::triggered, this, &TfrmFaktury::vUsun);
    actZamknij = akcja("actZamknij", QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    connect(actZamknij, &QAction::triggered, this, [this] { close(); });
    if (bSprzedaz) {
        actDokumentJV = akcja("actDokumentJV", QStringLiteral("Dokument JV"), QKeySequence(Qt::CTRL | Qt::Key_F));
        connect(actDokumentJV, &QAction::triggered, this, &TfrmFaktury::vDokumentJV);
    }
    if (!bSprzedaz) {
        actDrzewko = akcja("actDrzewko", QStringLiteral("Drzewko / lista"), QKeySequence(Qt::CTRL | Qt::Key_D));
        connect(actDrzewko, &QAction::triggered, this, [this] {
            if (tvOkresy->hasFocus())
                grdFaktury->setFocus();
            else
                tvOkresy->setFocus();
        });
    }
    connect(tvOkresy, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *w) { vOkresZmieniony(w); });

    // The list's menu on the grid, each item with the key of its command; changing is the
    // grid's own Enter command, already in the grid's actions.
    const auto pozycja = [this](const char *nazwa, const QString &tekst, const std::function<void()> &f, int iMiejsce = -1) {
        // The key after the tab is display text here too. Giving these menu items real shortcuts
        // would duplicate those of the window's own actions, and Qt does not trigger an action
        // whose shortcut is ambiguous.
        auto *a = ui::named(new QAction(tekst, grdFaktury), QLatin1String(nazwa));
        connect(a, &QAction::triggered, this, f);
        const QList<QAction *> jest = grdFaktury->actions();
        // Place 0 puts the adding command ahead of the Enter command, which is already among the
        // grid's actions. Without a valid place, or with an empty list of actions, the item goes
        // to the end, so the order of the calls below is the order of the menu.
        if (iMiejsce >= 0 && iMiejsce < jest.size())
            grdFaktury->insertAction(jest.at(iMiejsce), a);
        else
            grdFaktury->addAction(a);
    };
    pozycja("popDodaj", QStringLiteral("&Dodaj fakturę\tIns"), [this] { vDodaj(); }, 0);
    pozycja("popUsun", QStringLiteral("Usuń fakturę\tCtrl+Del"), [this] { vUsun(); });
    pozycja("popOdswiez", QStringLiteral("Odśwież\tF5"), [this] { vOdswiez(); });
    pozycja("popDokumentJV", QStringLiteral("Dokument JV\tF7"), [this] { vDekretacja(); });
    pozycja("popKolumny", QStringLiteral("Lista kolumn\tCtrl+L"), [this] { actKolumny->trigger(); });
    if (!bSprzedaz)
        pozycja("popNota", QStringLiteral("NOTA Korygująca"), [this] { vNota(); });
    else
        pozycja("popAnulujDekretacje", QStringLiteral("Anuluj-KASUJ dekretację wszystkich dokumentów JV"),
                [this] { vAnulujDekretacje(); });
    grdFaktury->setContextMenuPolicy(Qt::ActionsContextMenu);

    // The current ledger period is taken once, when the window opens. vDodaj later compares this
    // stored value with the last closed VAT month.
    iBiezacyOkres = dmMain ? dmMain->PobierzOkresJV() : 0;
    vWczytajRejestry();
    // The parameters have to be read before the label below is set, since sOstatniOkresVat comes
    // from them.
    DM->vWczytajParametry();
    // No month closed yet is said in a word, as the register window says it.
    lblZamknietyVat->setText(QStringLiteral("Zamknięty m-c VAT: ")
                             + (DM->sOstatniOkresVat.isEmpty() ? QStringLiteral("brak") : DM->sOstatniOkresVat));
    fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
    q->close();
    // A condition that holds for stored invoices opens the WHERE part, so that the next line, the
    // filter, can begin with "and" whatever it contains. The filters built in vOkresZmieniony and
    // vUstawZapytanie rely on that leading condition.
    q->sql()[5] = QStringLiteral("a.id >0 ");
    q->sql()[kLiniaPorzadku] = QStringLiteral("a.id");
    sFiltrOkresu = QStringLiteral(" and a.ID>0");
    vZbudujDrzewo();
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

TfrmFaktury::~TfrmFaktury() = default;

// The global pointer is cleared only when it still names this window, so a list destroyed late
// cannot wipe out the pointer to a newer one.
TfrmFZ::~TfrmFZ()
{
    if (frmFZ == this)
        frmFZ = nullptr;
}

TfrmFS::~TfrmFS()
{
    if (frmFS == this)
        frmFS = nullptr;
}

QString TfrmFaktury::sKlasa() const
{
    return bSprzedaz ? QStringLiteral("TfrmFS") : QStringLiteral("TfrmFZ");
}

// Fills the tree and then chooses the current period, which reads the list through vWybierzOkres.
// A failed read is told and the method goes on with the nodes that did arrive.
void TfrmFaktury::vZbudujDrzewo()
{
    tvOkresy->clear();
    try {
        odczytvat::odczyt(dmMain->dbGlowna, [this](fb::Transaction *tr) { CTeksty::vDrzewoOkresow(tvOkresy, dmMain->dbGlowna, tr); });
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
    }
    // Period names are kept by identifier for the detail panel, which has only ID_OKRESU_VAT from
    // the invoice. A period that is not in the tree shows there as empty text.
    for (QTreeWidgetItemIterator it(tvOkresy); *it; ++it)
        m_okresy.insert((*it)->data(0, Qt::UserRole).toInt(), (*it)->text(0));
    vWybierzOkres(dmMain ? dmMain->PobierzOkresJV() : 0);
}

// Chooses a period as a click in the tree would. An unknown period changes nothing: the filter,
// the current node and the rows stay as they are.
void TfrmFaktury::vWybierzOkres(int iOkres)
{
    QTreeWidgetItem *w = TdmMain::oZnajdzRodzica(iOkres, tvOkresy);
    if (!w)
        return;
    // setCurrentItem sends currentItemChanged only when the node really changes. For the node that
    // is already current the handler is therefore called directly, otherwise a repeated choice
    // would not read the list.
    if (tvOkresy->currentItem() == w)
        vOkresZmieniony(w);
    else
        tvOkresy->setCurrentItem(w);
}

// Turns a tree node into the period condition. A node with an identifier gives an IN list built
// from the node and the groups vGrupyDrzewa gathers under it; a node whose identifier is 0 stands
// for every period and gives ID_OKRESU>0.
void TfrmFaktury::vOkresZmieniony(QTreeWidgetItem *wezel)
{
    // The tree can report that no item is current, and then there is no node to read the period
    // from. The previous filter stays in force.
    if (!wezel)
        return;
    const int id = wezel->data(0, Qt::UserRole).toInt();
    if (id != 0) {
        QList<GrupaDrzewa> lista;
        TdmMain::vGrupyDrzewa(wezel, lista);
        sFiltrOkresu = QStringLiteral(" and  a.ID_OKRESU IN (") + TdmMain::sElementySQL(lista, id) + QLatin1Char(')');
    } else {
        sFiltrOkresu = QStringLiteral(" and  a.ID_OKRESU>0");
    }
    // Only a node with its own identifier and no children is a single period. vUstawZapytanie uses
    // this to choose between two indexes: a leaf with identifier 12 gives true, while node 12 with
    // children below it, or the node with identifier 0, gives false.
    m_bJedenOkres = id != 0 && wezel->childCount() == 0;
    // The sales list narrows a new period to the invoices the quick search matches.
    vPrzeczytaj(bSprzedaz);
}

// Reads the list again under the period, register and completeness filters. The quick search is
// left out as a condition, so on the sales list this also widens rows narrowed by the last change
// of period.
void TfrmFaktury::vFiltruj()
{
    vPrzeczytaj(false);
}

void TfrmFaktury::vOdswiez()
{
    vFiltruj();
}

void TfrmFaktury::vDrukuj()
{
    if (frmWyborZestawien) {
        // Opened from the menu already: it is brought forward and the list stays usable.
        frmWyborZestawien->bringToFront();
        return;
    }
    if (!dmMain || !dmMain->bPrawoPodgladu(QStringLiteral("TfrmWyborZestawien")))
        return;
    frmWyborZestawien = new TfrmWyborZestawien(this, 1);
    // The list is disabled only after the right to the reports window was granted and the window
    // created, so a refusal above leaves the list usable.
    setEnabled(false);
    frmWyborZestawien->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
    dmMain->vAddWindowTab(frmWyborZestawien);
}

// Checks completeness for the period of the current row, not for the node chosen in the tree. When
// several periods are listed, the row the user stands on decides; a row without a period passes 0.
void TfrmFaktury::vKontrola()
{
    fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
    if (!q->active() || q->isEmpty()) {
        ui::information(this, QStringLiteral("Uwaga !"), QStringLiteral(" Pusty zbiór"));
        return;
    }
    fb::Field *okres = q->findField(QStringLiteral("ID_OKRESU"));
    CRejestr::vKontrolaKompletnosci(this, !bSprzedaz, okres && !okres->isNull() ? okres->asInteger() : 0);
}

// Reopens the dataset on a newly built statement and returns to the invoice that was current
// before. The identifier has to be taken before the close, because the row is gone afterwards.
// With bZSzukaniem the text of the quick search becomes a condition as well.
void TfrmFaktury::vPrzeczytaj(bool bZSzukaniem)
{
    fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
    int iId = 0;
    if (q->active() && !q->isEmpty())
        iId = q->fieldByName(QStringLiteral("ID")).asInteger();
    // A copy of the whole statement, taken before vUstawZapytanie rewrites its lines. Without it
    // there would be no way back to a working list after a statement the database refuses.
    const QStringList sPoprzednie = q->sql();
    try {
        q->close();
        vUstawZapytanie(q, bZSzukaniem);
        q->open();
        if (iId > 0)
            q->locate(QStringLiteral("ID"), iId);
    } catch (const std::exception &e) {
        // The list stays on what it showed before.
        q->close();
        q->sql() = sPoprzednie;
        // A second failure is swallowed on purpose of the message below, which reports the first
        // and telling error. The list then stays closed, and the methods here test active() before
        // they touch a row.
        try {
            q->open();
        } catch (const std::exception &) {
        }
        ui::showMessage((bSprzedaz ? QStringLiteral("frmFS->actSQLExecute(...) \n\n") : QStringLiteral("frmFZ->actSQLExecute(...) \n\n")) +
                        TdmMain::sOpisBledu(e));
    }
    vOdswiezSzczegoly();
}

// Builds the filter and order lines from the members and writes them into the closed dataset. The
// parts must be joined in this order: conditions first, then the PLAN clause, which Firebird
// accepts only after the whole WHERE part and before ORDER BY. A condition appended after the plan
// would be a syntax error.
void TfrmFaktury::vUstawZapytanie(fb::Query *q, bool bZSzukaniem)
{
    // Every part is built from identifiers of the list and the database, never from typed text;
    // the typed text is a bound value.
    QString sFiltr = sFiltrOkresu;
    bool bJedenOkres = m_bJedenOkres;
    // The incomplete-invoices filter replaces the period instead of adding to it, so such invoices
    // are found across periods. The single-period flag has to fall with it, because the rows no
    // longer share one ID_OKRESU.
    if (!sFiltrNiekompletne.isEmpty()) {
        sFiltr = QStringLiteral(" AND ") + sFiltrNiekompletne;
        bJedenOkres = false;
    }
    // The register narrows both kinds of filter. With all periods and register 3 the line becomes
    // " and  a.ID_OKRESU>0 AND a.ID_REJESTRU=3"; 0 means no register is chosen and adds nothing.
    if (iFiltrRejestru > 0)
        sFiltr += QStringLiteral(" AND a.ID_REJESTRU=") + QString::number(iFiltrRejestru);
    QString sWartosc;
    if (bZSzukaniem && !m_lista.sUserTekst.isEmpty()) {
        const fb::Field *pole = q->findField(m_lista.sSzukana);
        // A condition cannot name the select list's alias of the ledger document's number.
        const QString sWyr = m_lista.sSzukana == QLatin1String("NUMER_DOK_JV")
                                 ? QStringLiteral("(select d.NUMER_DOK from JV_DOKUMENTY d where d.ID=a.ID_DOKUMENTU_JV)")
                                 : sWyrazenie(m_lista.sSzukana);
        // The prefix condition is added when the column has an expression and is not known to be
        // something other than text. A numeric or date column, or the VAT period's mark, leaves
        // the rows unfiltered. Both sides are upper-cased, so "abc" finds "Abc-1".
        if (!sWyr.isEmpty() && (!pole || m_lista.bPoleTekstowe(pole))) {
            sFiltr += QStringLiteral(" AND UPPER(") + sWyr + QStringLiteral(") STARTING WITH :SZUKAJ");
            sWartosc = m_lista.sUserTekst.toUpper();
        }
    }
    // The default order comes from an index, so the first screen does not wait for the whole
    // period to be read and sorted: one period along (ID_OKRESU, ID), several along the key.
    const QString sTabela = bSprzedaz ? QStringLiteral("DOK_FS") : QStringLiteral("DOK_FZ");
    QString sKolejnosc;
    // The index names are derived from the table: for purchases one period uses DOK_FZ_OKRES_ID
    // and several use PK_DOK_FZ. An explicit plan makes the statement depend on these indexes and
    // on the aliases A and B; if one is renamed or dropped, Firebird refuses the statement. Within
    // one period, ordering by (ID_OKRESU, ID) gives the same rows order as ordering by ID.
    if (m_lista.sSortuj == QLatin1String("ID") && m_lista.bRosnaco) {
        if (bJedenOkres) {
            sFiltr += QStringLiteral(" PLAN JOIN (A ORDER %1_OKRES_ID, B INDEX (PK_KL_KONTAKT))").arg(sTabela);
            sKolejnosc = QStringLiteral("a.ID_OKRESU ASC, a.ID ASC");
        } else {
            sFiltr += QStringLiteral(" PLAN JOIN (A ORDER PK_%1, B INDEX (PK_KL_KONTAKT))").arg(sTabela);
            sKolejnosc = QStringLiteral("a.ID ASC");
        }
    } else {
        const QString sWyr = sWyrazenie(m_lista.sSortuj);
        const fb::Field *pole = q->findField(m_lista.sSortuj);
        sKolejnosc = m_lista.sPorzadek(sWyr, m_lista.bPoleTekstowe(pole));
    }
    q->sql()[kLiniaFiltru] = sFiltr;
    q->sql()[kLiniaPorzadku] = sKolejnosc;
    // The parameter exists only once the filter line with :SZUKAJ has been written, so it is set
    // last. sWartosc is filled in the same branch that adds the condition, which makes it a
    // reliable sign that the parameter is there.
    if (!sWartosc.isEmpty())
        q->paramByName(QStringLiteral("SZUKAJ")).setValue(sWartosc);
}

// Decides how a cell of a marked column is painted. No value means that the column is not marked
// in this list or there is no row to read; an empty string means a marked column with nothing to
// show. On the sales list KOMPLET_PZ and ID_NOTY count as unmarked.
std::optional<QString> TfrmFaktury::sZnakKolumny(const QString &sPole, int iWiersz) const
{
    static const QStringList znaczone = {QStringLiteral("KOREKTA"), QStringLiteral("KOMPLET_PZ"), QStringLiteral("ID_OKRESU_VAT"),
                                         QStringLiteral("ID_NOTY")};
    fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
    const bool bTylkoZakupu = sPole == QLatin1String("KOMPLET_PZ") || sPole == QLatin1String("ID_NOTY");
    if (!znaczone.contains(sPole) || (bSprzedaz && bTylkoZakupu) || !q->active() || q->isEmpty() || iWiersz < 0)
        return std::nullopt;
    QString sZnak;
    // The cell being painted is usually not in the current row, so its fields are read through
    // visitRow for iWiersz.
    q->visitRow(iWiersz, [&] {
        // A null field gives no value rather than 0, and the marks below depend on the difference:
        // KOMPLET_PZ shows "Nie" for 0 but stays blank for null. For the VAT period two nulls are
        // equal and give no mark, while null against a period, or 4 against 5, gives "<>".
        auto liczba = [q](const char *pole) {
            const fb::Field *f = q->findField(QLatin1String(pole));
            return f && !f->isNull() ? std::optional<int>(f->asInteger()) : std::nullopt;
        };
        if (sPole == QLatin1String("KOREKTA"))
            sZnak = liczba("KOREKTA") == 1 ? QStringLiteral("K") : QString();
        else if (sPole == QLatin1String("KOMPLET_PZ")) {
            const std::optional<int> k = liczba("KOMPLET_PZ");
            sZnak = k == 1 ? QStringLiteral("Tak") : k == 0 ? QStringLiteral("Nie") : QString();
        } else if (sPole == QLatin1String("ID_OKRESU_VAT"))
            sZnak = liczba("ID_OKRESU_VAT") != liczba("ID_OKRESU") ? QStringLiteral("<>") : QString();
        else
            sZnak = liczba("ID_NOTY").value_or(0) > 0 ? QStringLiteral("Nota") : QString();
    });
    return sZnak;
}

// Translates a grid field into the SQL expression that orders or searches by it. An empty result
// means the column cannot be used, and the callers treat it as a refusal. The result goes into the
// statement as text, so whatever is returned must be a fixed expression or a checked identifier.
QString TfrmFaktury::sWyrazenie(const QString &sPole) const
{
    // The VAT period's mark orders nothing.
    if (sPole == QLatin1String("ID_OKRESU_VAT"))
        return {};
    if (sPole == QLatin1String("KONTRAHENT_NAZWA"))
        return QStringLiteral("b.PELNA");
    if (sPole == QLatin1String("KONTRAHENT_NIP"))
        return QStringLiteral("b.NIP");
    // An alias from the select list, valid in the order line. vUstawZapytanie puts a subquery in
    // its place when the same column is searched.
    if (sPole == QLatin1String("NUMER_DOK_JV"))
        return QStringLiteral("NUMER_DOK_JV");
    if (!bSprzedaz && sPole == QLatin1String("NOTA_cal"))
        return QStringLiteral("a.ID_NOTY");
    if (bSprzedaz && sPole == QLatin1String("KOREKTA_cal"))
        return QStringLiteral("a.KOREKTA");
    // A stored layout may name anything: only a column of the invoice table orders the list.
    if (!qz::bIdentyfikator(sPole) || sPole.startsWith(QLatin1String("KONTRAHENT_")))
        return {};
    const fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
    const fb::Field *pole = q->findField(sPole);
    // While the dataset is open the field must exist in it and be read from the database, which
    // keeps out calculated and lookup fields. While it is closed this check is passed over and the
    // identifier test above decides alone.
    if (q->active() && (!pole || pole->kind() != fb::FieldKind::Data))
        return {};
    return QStringLiteral("a.") + sPole;
}

// Sorts the list by the clicked column and makes it the search column too. The rows are read
// inside the callback given to bSortuj, and the position on the current invoice is restored there.
// The search column, the caption and the empty search field follow only after a successful sort,
// so a failed one leaves the search as it was.
void TfrmFaktury::vKliknietoTytul(const QString &sPole)
{
    if (sWyrazenie(sPole).isEmpty())
        return;
    fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
    const int iId = q->active() && !q->isEmpty() ? q->fieldByName(QStringLiteral("ID")).asInteger() : 0;
    m_lista.okno = this;
    m_lista.sNaglowekBledu = bSprzedaz ? QStringLiteral("frmFS->grdTitleClick() \n\n") : QStringLiteral("frmFZ->grdTitleClick() \n\n");
    m_lista.vLiniaSortowania(q, kLiniaPorzadku);
    // The statement's order line is built from the sort column with the rest of the statement.
    const bool bPosortowano = m_lista.bSortuj(
        sPole, [] { return std::optional<QString>(QString()); },
        [&] {
            q->close();
            vUstawZapytanie(q, false);
            q->open();
            if (iId > 0)
                q->locate(QStringLiteral("ID"), iId);
            return true;
        });
    if (!bPosortowano)
        return;
    m_lista.vUstawSzukana(sPole);
    {
        // Clearing the field is part of changing the column, not typing by the user; with its
        // signals blocked it starts no search of its own.
        const QSignalBlocker b(edtSzukaj);
        edtSzukaj->clear();
    }
    // A negative place means the column is not in the grid, and the caption then keeps its former
    // text.
    const int i = m_lista.iZaznaczKolumne(grdFaktury, sPole);
    if (i >= 0)
        lblFind->setText(grdFaktury->dataColumnAt(i).title);
    // A check-box column has nothing to type.
    const bool bCheckbox = TdmMain::bPoleCheckbox(m_lista.sPolaCheckbox, sPole);
    edtSzukaj->setVisible(!bCheckbox);
    lblFind->setVisible(!bCheckbox);
    vOdswiezSzczegoly();
}

bool TfrmFaktury::bSzukaj(QChar cZnak)
{
    return m_klawisze.bSzukaj(cZnak);
}

void TfrmFaktury::vZnajdz()
{
    TdmMain::GridLocate(grdFaktury, m_lista.sSzukana, m_lista.sUserTekst, m_lista.bRosnaco);
}

// Empties the stored search text first and the visible field second, then reads the list again.
// The read is needed because on the sales list the old text may still narrow the rows.
void TfrmFaktury::vWyczyscSzukanie()
{
    m_lista.vCzyscSzukanie();
    {
        const QSignalBlocker b(edtSzukaj);
        edtSzukaj->clear();
    }
    vFiltruj();
}

// Narrows the list to the register at a place in the combo, or to none when the place is outside
// the list; callers pass -1 for all registers. The combo and lstIdRejestrow run in parallel, so
// with identifiers {4, 7} place 1 filters on 7. The radio group and the combo are set here with
// signals blocked, which lets the method be called from code as well as from a click.
void TfrmFaktury::vWybierzRejestr(int iPozycja)
{
    const bool bWybrany = iPozycja >= 0 && iPozycja < lstIdRejestrow.size();
    {
        const QSignalBlocker b(rgRejestry);
        rgRejestry->showIndex(bWybrany ? 1 : 0);
    }
    cmbRejestry->setVisible(bWybrany);
    if (bWybrany) {
        const QSignalBlocker b(cmbRejestry);
        cmbRejestry->setCurrentIndex(iPozycja);
    }
    iFiltrRejestru = bWybrany ? lstIdRejestrow[iPozycja] : 0;
    vFiltruj();
}

// Switches the filter on or off according to the filter text itself, not the button, and then
// makes the button agree. The sales list leaves at once: its btnNiekompletne and lblNiekompletne
// are not created.
void TfrmFaktury::vNiekompletne()
{
    if (bSprzedaz)
        return;
    const bool bWlacz = sFiltrNiekompletne.isEmpty();
    sFiltrNiekompletne = bWlacz ? QStringLiteral(" a.KOMPLET_PZ = 0 ") : QString();
    lblNiekompletne->setText(bWlacz ? QStringLiteral("Faktury niekompletne") : QString());
    {
        const QSignalBlocker b(btnNiekompletne);
        btnNiekompletne->setChecked(bWlacz);
    }
    vFiltruj();
}

void TfrmFaktury::vPokazSzczegoly(bool bPokaz)
{
    // The panel is shown before it is filled, because vOdswiezSzczegoly does nothing while it is
    // hidden. Filling it on showing is what catches up with the rows passed over in the meantime.
    pnlSzczegoly->setVisible(bPokaz);
    {
        // The button's toggled signal leads back to this method, so setChecked without the blocker
        // would call it a second time.
        const QSignalBlocker b(btnSzczegoly);
        btnSzczegoly->setChecked(bPokaz);
    }
    if (bPokaz)
        vOdswiezSzczegoly();
}

// Gives the shown value by its caption, which must match the text in vZbudujSzczegoly exactly,
// colon and double spaces included. An unknown caption gives empty text.
QString TfrmFaktury::sSzczegol(const QString &sNazwa) const
{
    const QLabel *l = m_szczegoly.value(sNazwa);
    return l ? l->text() : QString();
}

void TfrmFaktury::vZbudujSzukanie()
{
    pnlSzukaj = ui::named(new QWidget(this), QStringLiteral("pnlSzukaj"));
    auto *pasek = new QHBoxLayout(pnlSzukaj);
    pasek->setContentsMargins(0, 0, 0, 0);
    auto *szukaj = new QLabel(QStringLiteral("Szybkie wyszukiwanie : "), pnlSzukaj);
    lblFind = ui::named(new QLabel(QStringLiteral("ID"), pnlSzukaj), QStringLiteral("lblFind"));
    edtSzukaj = ui::named(new QLineEdit(pnlSzukaj), QStringLiteral("edtSzukaj"));
    edtSzukaj->setFixedWidth(200);
    vat::vWielkieLitery(edtSzukaj);
    btnCzysc = ui::named(new QToolButton(pnlSzukaj), QStringLiteral("btnCzysc"));
    btnCzysc->setText(QStringLiteral("X"));
    btnCzysc->setToolTip(QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    connect(btnCzysc, &QToolButton::clicked, this, &TfrmFaktury::vWyczyscSzukanie);
    rgRejestry = ui::named(new ui::RadioGroup(QString(), {QStringLiteral("Wszystkie rejestry"), QStringLiteral("Wybrany rejestr")}, 0,
                                              pnlSzukaj),
                           QStringLiteral("rgRejestry"));
    rgRejestry->showIndex(0);
    cmbRejestry = ui::named(new QComboBox(pnlSzukaj), QStringLiteral("cmbRejestry"));
    cmbRejestry->setMinimumWidth(180);
    cmbRejestry->setVisible(false);
    connect(rgRejestry, &ui::RadioGroup::itemClicked, this, [this](int i) {
        // Choosing "Wybrany rejestr" takes the register standing in the combo, or the first one
        // when none is current. With no registers at all the call passes -1, and vWybierzRejestr
        // puts the radio group back on all registers.
        vWybierzRejestr(i == 1 && !lstIdRejestrow.isEmpty() ? std::max(0, cmbRejestry->currentIndex()) : -1);
    });
    // activated is sent for the user's own choice and not for setCurrentIndex, so filling the
    // combo does not start a read.
    connect(cmbRejestry, &QComboBox::activated, this, [this](int i) { vWybierzRejestr(i); });
    btnSzczegoly = ui::named(new QToolButton(pnlSzukaj), QStringLiteral("btnSzczegoly"));
    btnSzczegoly->setText(QStringLiteral("Szczegóły"));
    btnSzczegoly->setToolTip(QStringLiteral("Ukryj / pokaż szczegóły"));
    btnSzczegoly->setCheckable(true);
    connect(btnSzczegoly, &QToolButton::toggled, this, &TfrmFaktury::vPokazSzczegoly);
    pasek->addWidget(szukaj);
    pasek->addWidget(lblFind);
    pasek->addWidget(edtSzukaj);
    pasek->addWidget(btnCzysc);
    pasek->addSpacing(12);
    pasek->addWidget(rgRejestry);
    pasek->addWidget(cmbRejestry);
    pasek->addSpacing(12);
    if (!bSprzedaz) {
        btnNiekompletne = ui::named(new QToolButton(pnlSzukaj), QStringLiteral("btnNiekompletne"));
        btnNiekompletne->setText(QStringLiteral("FZ"));
        btnNiekompletne->setToolTip(QStringLiteral("Faktury niekompletne/pokaż/ukryj"));
        btnNiekompletne->setCheckable(true);
        connect(btnNiekompletne, &QToolButton::clicked, this, &TfrmFaktury::vNiekompletne);
        lblNiekompletne = ui::named(new QLabel(pnlSzukaj), QStringLiteral("lblNiekompletne"));
        pasek->addWidget(btnNiekompletne);
        pasek->addWidget(lblNiekompletne);
    }
    pasek->addStretch(1);
    btnDokumentJV = ui::named(new QToolButton(pnlSzukaj), QStringLiteral("btnDokumentJV"));
    btnDokumentJV->setText(QStringLiteral("Dokument JV"));
    btnDokumentJV->setToolTip(QStringLiteral("Dokument JV"));
    pasek->addWidget(btnDokumentJV);
    pasek->addWidget(btnSzczegoly);
    btnPomoc = ui::named(new QToolButton(pnlSzukaj), QStringLiteral("btnPomoc"));
    btnPomoc->setText(QStringLiteral("Pomoc"));
    btnPomoc->setToolTip(QStringLiteral("F1 - pomoc"));
    pasek->addWidget(btnPomoc);
}

// Builds thirteen caption and value pairs. The value labels are named dbt0 to dbt12 in the order
// of the captions, and vOdswiezSzczegoly finds them by these names; a caption added or moved here
// needs the same change in its list of values and in the table of places.
void TfrmFaktury::vZbudujSzczegoly()
{
    pnlSzczegoly = ui::named(new QFrame(this), QStringLiteral("pnlSzczegoly"));
    pnlSzczegoly->setFrameShape(QFrame::StyledPanel);
    auto *siatka = new QGridLayout(pnlSzczegoly);
    siatka->setContentsMargins(6, 4, 6, 4);
    siatka->setHorizontalSpacing(8);
    siatka->setVerticalSpacing(2);
    const QStringList napisy = {QStringLiteral("Nr faktury"),   QStringLiteral("Nr własny"),
                                QStringLiteral("Nr  Dok JV"),   QStringLiteral("Kontrahent"),
                                QStringLiteral("D-ta wystaw."), bSprzedaz ? QStringLiteral("D-ta sprzed.") : QStringLiteral("D-ta wpływu:"),
                                QStringLiteral("Termin zapłaty:"), QStringLiteral("Okres VAT"),
                                QStringLiteral("Rejestr"),      QStringLiteral("Konto:"),
                                QStringLiteral("Netto"),        QStringLiteral("Vat"),
                                QStringLiteral("Brutto")};
    // Three pairs of caption and value a row; the counterparty with its NIP takes a row of its
    // own, and the amounts stand right-aligned in columns of one width.
    const int pozycje[][3] = {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 0, 3}, {2, 0, 1}, {2, 1, 1}, {2, 2, 1},
                              {3, 0, 1}, {3, 1, 1}, {3, 2, 1}, {4, 0, 1}, {4, 1, 1}, {4, 2, 1}};
    for (int i = 0; i < napisy.size(); ++i) {
        auto *n = new QLabel(napisy[i], pnlSzczegoly);
        auto *w = new QLabel(pnlSzczegoly);
        w->setObjectName(QStringLiteral("dbt%1").arg(i));
        w->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
        // From place 10 on come the three amounts, net, VAT and gross, the last entries of the
        // captions.
        if (i >= 10) {
            w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            w->setFixedWidth(110);
        }
        // An entry holds the row, the pair within the row and the width in pairs. A pair takes two
        // grid columns, so the counterparty's {1, 0, 3} puts its caption in column 0 and its value
        // in column 1, spanning 3*2-1 = 5 columns up to column 5.
        const int *p = pozycje[i];
        siatka->addWidget(n, p[0], p[1] * 2);
        siatka->addWidget(w, p[0], p[1] * 2 + 1, 1, p[2] * 2 - 1, i >= 10 ? Qt::AlignLeft : Qt::Alignment());
        m_szczegoly.insert(napisy[i], w);
    }
    // Columns 1, 3 and 5 hold the values and share the spare width; the captions keep their
    // natural size.
    for (int k = 1; k < 6; k += 2)
        siatka->setColumnStretch(k, 1);
    pnlSzczegoly->setVisible(false);
}

// Reads the registers into two places: m_rejestry takes all of them by identifier for the detail
// panel, while the combo and lstIdRejestrow take just those of this list's type. When the read
// fails the error is told, the combo stays empty and the list is not narrowed.
void TfrmFaktury::vWczytajRejestry()
{
    cmbRejestry->clear();
    lstIdRejestrow.clear();
    m_rejestry.clear();
    try {
        for (const QStringList &r : listyvat::wszystkieRejestry()) {
            const int id = r.at(0).toInt();
            const QString opis = r.at(1);
            m_rejestry.insert(id, opis);
            // The third value is the register's type: 2 for the sales list, 1 for the purchase
            // list. The combo entry and the identifier are added together below, which keeps their
            // places equal.
            if (r.at(2).toInt() != (bSprzedaz ? 2 : 1))
                continue;
            cmbRejestry->addItem(opis);
            lstIdRejestrow << id;
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
    }
    cmbRejestry->setCurrentIndex(cmbRejestry->count() > 0 ? 0 : -1);
    iFiltrRejestru = 0;
}

// Copies the current row into the detail panel. A null field, a field this list does not have and
// an empty or closed dataset all give empty text, so the values of the previous invoice do not
// linger.
void TfrmFaktury::vOdswiezSzczegoly()
{
    if (!pnlSzczegoly || !pnlSzczegoly->isVisibleTo(this))
        return;
    fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
    const bool bJest = q->active() && !q->isEmpty();
    auto tekst = [&](const char *sPole) -> QString {
        const fb::Field *f = bJest ? q->findField(QString::fromLatin1(sPole)) : nullptr;
        return f && !f->isNull() ? TdmMain::sTekstKomorki(*f) : QString();
    };
    auto calk = [&](const char *sPole) {
        const fb::Field *f = bJest ? q->findField(QString::fromLatin1(sPole)) : nullptr;
        return f && !f->isNull() ? f->asInteger() : 0;
    };
    const QString sNip = tekst("KONTRAHENT_NIP");
    const QString sSposob = tekst("SPOSOB_ZAPLATY").trimmed();
    const QString sTermin = tekst("TERMIN_ZAPLATY");
    // The order must be that of the captions in vZbudujSzczegoly, since the value at place n goes
    // to label dbtn. The NIP and the payment method are joined to another value and leave no
    // separator behind when they are empty.
    const QString wartosci[] = {
        tekst("NR_FAKTURY"),
        tekst("NR_WLASNY"),
        tekst("NUMER_DOK_JV"),
        tekst("KONTRAHENT_NAZWA") + (sNip.isEmpty() ? QString() : QStringLiteral("  NIP: ") + sNip),
        tekst("DATA_WYSTAWIENIA"),
        tekst(bSprzedaz ? "DATA_SPRZEDAZY" : "DATA_WPLYNIECIA"),
        sTermin + (sSposob.isEmpty() ? QString() : QStringLiteral("  ") + TDM::sSposobZaplatyTekst(sSposob)),
        bJest ? m_okresy.value(calk("ID_OKRESU_VAT")) : QString(),
        bJest ? m_rejestry.value(calk("ID_REJESTRU")) : QString(),
        tekst("KONTO_GOT"),
        tekst("NETTO_REJ"),
        tekst("VAT_REJ"),
        tekst("BRUTTO_REJ"),
    };
    for (int n = 0; n < int(std::size(wartosci)); ++n)
        if (auto *l = pnlSzczegoly->findChild<QLabel *>(QStringLiteral("dbt%1").arg(n)))
            l->setText(wartosci[n]);
}

// Hands the events of the grid and the search field to the key handler first; one it has handled
// does not reach the widget. The rest go on to the base class.
bool TfrmFaktury::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if ((obiekt == grdFaktury || obiekt == edtSzukaj) && isVisible() && m_klawisze.bObsluz(zdarzenie))
        return true;
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// Deletes the current invoice after a chain of checks: a row to delete, the right, no postings in
// its ledger document, no receipts naming it, and finally the user's consent. The checks come
// before the question, and a check that fails to read the database stops the deletion instead of
// letting it through.
void TfrmFaktury::vUsun()
{
    fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
    if (!q->active() || q->isEmpty()) {
        if (!bSprzedaz)
            ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Brak faktur do usuwania  "));
        return;
    }
    if (!qz::bMaPrawo(this, sKlasa(), qz::Prawo::Usuwanie))
        return;
    const int iDokument = q->fieldByName(QStringLiteral("ID_DOKUMENTU_JV")).isNull()
                              ? 0
                              : q->fieldByName(QStringLiteral("ID_DOKUMENTU_JV")).asInteger();
    // An invoice whose ledger document exists but holds no postings may still be deleted; it is
    // the postings that block it.
    if (iDokument > 0) {
        try {
            if (edycjafaktury::bDokumentMaDekrety(iDokument)) {
                ui::error(this, QStringLiteral("Nie można usunąć FAKTURY "), QStringLiteral("Najpierw usuń dekrety do tej faktury"));
                return;
            }
        } catch (const std::exception &e) {
            ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
            return;
        }
    }
    // Receipts name their invoice without a key: deleting it would leave them pointing at nothing.
    if (!bSprzedaz) {
        try {
            if (edycjafaktury::bFakturaMaPrzyjecia(q->fieldByName(QStringLiteral("ID")).asInteger(), DM->iCzyPzZXq == 1)) {
                ui::error(this, QStringLiteral("Nie można usunąć FAKTURY "), QStringLiteral("Najpierw usuń PZ do tej faktury"));
                return;
            }
        } catch (const std::exception &e) {
            ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
            return;
        }
    }
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                             bSprzedaz ? QStringLiteral("Usunąć wybraną fakturę sprzedazy ?")
                                       : QStringLiteral("Usunąć wybraną fakturę zakupu ?"),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo) != ui::MessageBox::Button::Yes)
        return;
    // A purchase invoice's order that no batch has taken yet goes with it when the user says so.
    int iPrzelew = 0;
    if (!bSprzedaz && !q->fieldByName(QStringLiteral("ID_PRZELEWU")).isNull()) {
        const int id = q->fieldByName(QStringLiteral("ID_PRZELEWU")).asInteger();
        try {
            // The open state is tested first, so the question appears only for an order not yet
            // issued. Answering no keeps the order and still deletes the invoice, as iPrzelew
            // stays 0.
            if (edycjafaktury::bPrzelewOtwarty(id) && ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                                                 QStringLiteral("Faktura ma niewystawiony przelew.\nCzy usunąć także ten przelew ?"),
                                                 ui::MessageBox::Icon::Question,
                                                 ui::MessageBox::Buttons::YesNo) == ui::MessageBox::Button::Yes)
                iPrzelew = id;
        } catch (const std::exception &e) {
            ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
            return;
        }
    }
    try {
        // The deletion works on the list's own dataset, on its current row. That is why nothing
        // between the checks above and this call may move the row, and why the list is read again
        // after an error.
        edycjafaktury::vUsunFakture(q, iPrzelew);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
        vFiltruj();
    }
}

// Opens the invoice's ledger document when there is one and creates it when there is not. Opening
// asks for no editing right; creating does. The cash case applies when cash registers are in use
// and the payment method is "G": then an existing document is opened narrowed to this invoice
// number, and a new one needs a cash number.
void TfrmFaktury::vDekretacja()
{
    fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
    if (!q->active() || q->isEmpty())
        return;
    const int id = q->fieldByName(QStringLiteral("ID")).asInteger();
    const int iDokument = q->fieldByName(QStringLiteral("ID_DOKUMENTU_JV")).isNull()
                              ? 0
                              : q->fieldByName(QStringLiteral("ID_DOKUMENTU_JV")).asInteger();
    const QString sSposob = q->fieldByName(QStringLiteral("SPOSOB_ZAPLATY")).asString();
    const bool bKasowa = DM->iCzyRejestrKasowy == 1 && sSposob == QLatin1String("G");
    if (iDokument > 0) {
        // A shared cash document shows this invoice's postings only.
        if (dmFinanse)
            dmFinanse->iDokumentKsiegowyTekst(this, nullptr, iDokument, true,
                                              bKasowa ? QStringLiteral("NR_RACH") : QString(),
                                              bKasowa ? q->fieldByName(QStringLiteral("NR_FAKTURY")).asString() : QString());
        return;
    }
    if (!qz::bMaPrawo(this, sKlasa(), qz::Prawo::DopisEdycja))
        return;
    // For an invoice that is not a cash one, -1 is passed on to iDekretuj as no number. For a cash
    // invoice the dialog leaves its answer in DM->iNrKasowy, and a negative value ends the command
    // before anything is written.
    int iNrKasowy = -1;
    if (bKasowa) {
        // The sales list leaves cash invoices to their editor.
        if (bSprzedaz)
            return;
        vPodajNrKasowy(this);
        iNrKasowy = DM->iNrKasowy;
        if (iNrKasowy < 0)
            return;
    }
    // The list is read again only when a document was created, so that its number appears in the
    // row.
    if (m_dekretacja->iDekretuj(bSprzedaz, id, iNrKasowy) > 0)
        vFiltruj();
}

// Goes to the ledger document of an invoice that already has one. With the identifier checked
// here, vDekretacja takes its opening branch, so this command does not create a document.
void TfrmFaktury::vDokumentJV()
{
    fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
    if (!q->active() || q->isEmpty())
        return;
    const fb::Field &dok = q->fieldByName(QStringLiteral("ID_DOKUMENTU_JV"));
    if (dok.isNull() || dok.asInteger() <= 0) {
        ui::information(this, QString(), QStringLiteral("Brak dokumentu w JV dla tej faktury "));
        return;
    }
    vDekretacja();
}

// Posts the invoices the sales list holds at the moment, as narrowed by period, register and
// search. The identifiers are gathered first and handed over as a list, so the posting does not
// depend on the dataset's position.
void TfrmFaktury::vDekretacjaAutomatyczna()
{
    fb::Query *q = DM->queFS;
    if (!bSprzedaz || !q->active())
        return;
    if (!qz::bMaPrawo(this, sKlasa(), qz::Prawo::DopisEdycja))
        return;
    QList<int> lista;
    const int iBiezacy = q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("ID")).asInteger();
    for (q->first(); !q->eof(); q->next())
        lista << q->fieldByName(QStringLiteral("ID")).asInteger();
    // Walking through the rows has moved the dataset to its end. The user's row is found again
    // before vFiltruj, because vPrzeczytaj returns to whichever row is current when it starts.
    if (iBiezacy > 0)
        q->locate(QStringLiteral("ID"), iBiezacy);
    m_dekretacja->vDekretujPrzejete(lista);
    vFiltruj();
}

void TfrmFaktury::closing()
{
    if (dmMain) {
        // The grid layout is stored under the class name of the list, so purchases and sales keep
        // separate column settings.
        dmMain->vZapiszGrid(grdFaktury, sKlasa());
        dmMain->vRemoveWindowTab(this);
    }
    (bSprzedaz ? DM->queFS : DM->queFZ)->close();
    DM->queRejestry->close();
}

// Takes back the posting for the rows the list currently holds, so the chosen period and register
// decide how far it reaches. It asks for the deleting right, unlike the automatic posting, which
// asks for the editing one.
void TfrmFaktury::vAnulujDekretacje()
{
    fb::Query *q = DM->queFS;
    if (!bSprzedaz || !q->active())
        return;
    if (!qz::bMaPrawo(this, sKlasa(), qz::Prawo::Usuwanie))
        return;
    QList<int> lista;
    for (q->first(); !q->eof(); q->next())
        lista << q->fieldByName(QStringLiteral("ID")).asInteger();
    m_dekretacja->vCofnijPrzejete(lista);
    vFiltruj();
}

// Opens the editor on a new invoice. One editor at a time is allowed across both lists, as both
// global pointers are tested.
void TfrmFaktury::vDodaj()
{
    if (frmFZDane || frmFSDane || !qz::bMaPrawo(this, sKlasa(), qz::Prawo::DopisEdycja))
        return;
    // The parameters are read afresh, since a month may have been closed after the list was
    // opened.
    DM->vWczytajParametry();
    // The period held by the list must be later than the last closed one. A closed period equal to
    // the current one already refuses the new invoice; one step earlier allows it.
    if (DM->iOstatniOkresVat >= iBiezacyOkres) {
        ui::error(this, QStringLiteral("Błąd"),
                  QStringLiteral("Miesiąc: ") + QString::number(iBiezacyOkres) + QStringLiteral(" jest zamknięty !!! Niemożliwy dopis!!!"));
        return;
    }
    setEnabled(false);
    // The register the list is narrowed to is the new invoice's.
    TfrmFakturaDane *okno = bSprzedaz ? static_cast<TfrmFakturaDane *>(new TfrmFSDane(this, iFiltrRejestru, 0, 0))
                                      : static_cast<TfrmFakturaDane *>(new TfrmFZDane(this, iFiltrRejestru, 0, 0));
    vPokazEdytor(okno);
}

// Opens the editor on the current invoice. Unlike vDodaj it makes no check for a closed month, so
// such an invoice can still be opened and looked at.
void TfrmFaktury::vZmien()
{
    fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
    if (frmFZDane || frmFSDane)
        return;
    if (!q->active() || q->isEmpty()) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Brak faktury... Dopisz  "));
        return;
    }
    if (!qz::bMaPrawo(this, sKlasa(), qz::Prawo::DopisEdycja))
        return;
    const int id = q->fieldByName(QStringLiteral("ID")).asInteger();
    setEnabled(false);
    // Both windows are cast to their common base because the two branches of the conditional must
    // have one type. Mode 1 with the identifier tells the editor to work on the existing invoice
    // rather than append a row.
    TfrmFakturaDane *okno = bSprzedaz ? static_cast<TfrmFakturaDane *>(new TfrmFSDane(this, iFiltrRejestru, 1, id))
                                      : static_cast<TfrmFakturaDane *>(new TfrmFZDane(this, iFiltrRejestru, 1, id));
    vPokazEdytor(okno);
}

void TfrmFaktury::vPokazEdytor(ui::MdiChild *okno)
{
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
    // The editor stands at its own place near the corner, not where the cascade puts it.
    if (QMdiSubWindow *ramka = okno->subWindow())
        ramka->move(10, 10);
}

// Brings the list up to date after an editor: an edit left open in the shared dataset is dropped,
// the rows are read again and the invoice is made current. For purchases with transfers switched
// on the transfer is then brought into line, and a warning follows when that did not succeed.
void TfrmFaktury::vPoEdytorze(int iIdFaktury)
{
    fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
    if (q->active() && q->isEditing())
        q->cancel();
    vFiltruj();
    if (iIdFaktury > 0 && q->active())
        q->locate(QStringLiteral("ID"), iIdFaktury);
    // bPrzelewFaktury works on the current row, so the row is compared with the invoice first: a
    // filter may have hidden the invoice, and locate would then not stand on it. The call comes
    // last in the condition because it can write to the database.
    if (!bSprzedaz && DM->iCzyPrzelew == 1 && iIdFaktury > 0 && q->active() && !q->isEmpty() &&
        q->fieldByName(QStringLiteral("ID")).asInteger() == iIdFaktury && !bPrzelewFaktury())
        ui::warning(this, QStringLiteral("Sprawdź przelewy w module PRZELEWY"),
                    QStringLiteral("Przelew dotyczący tej faktury może być niepoprawny !"));
}

// Makes the transfer order agree with the current purchase invoice, creating or changing it as
// needed. True means that nothing needed doing, that the change was made, or that the user has
// already been told why none is possible; false makes vPoEdytorze show its warning.
bool TfrmFaktury::bPrzelewFaktury()
{
    fb::Query *q = DM->queFZ;
    if (bSprzedaz || !q->active() || q->isEmpty())
        return true;
    auto pole = [q](const char *n) -> fb::Field & { return q->fieldByName(QString::fromLatin1(n)); };
    auto calk = [&pole](const char *n) { return pole(n).isNull() ? 0 : pole(n).asInteger(); };
    auto data = [&pole](const char *n) { return pole(n).isNull() ? QDateTime() : pole(n).asDateTime(); };
    auto tekst = [&pole](const char *n) { return pole(n).isNull() ? QString() : pole(n).asString(); };
    // Only the payment method "P" calls for a transfer. Trimming matters because a fixed-width
    // column would pad the letter with spaces.
    if (tekst("SPOSOB_ZAPLATY").trimmed() != QLatin1String("P"))
        return true;
    if (!DMP) {
        ui::information(this, QString(), QStringLiteral("Nie utworzono Przelewu w moduel PRZELEWY"));
        return false;
    }
    // The amount is brought to two decimal places, and a missing one counts as 0.00, so the
    // comparison with the stored order below works on equal scales.
    const sys::Decimal brutto = pole("BRUTTO_REJ").isNull() ? sys::Decimal(0, 2) : pole("BRUTTO_REJ").asDecimal().rescaled(2);
    const int iPrzelew = calk("ID_PRZELEWU");
    edycjafaktury::Przelew p;
    p.iKontrahent = calk("ID_KONTRAHENTA");
    p.iKontoBank = calk("ID_KONTA_BANK");
    p.sNrFaktury = tekst("NR_FAKTURY");
    p.sKonto = tekst("KONTO_GOT");
    p.tWystawienia = data("DATA_WYSTAWIENIA");
    p.tTermin = data("TERMIN_ZAPLATY");
    p.kwota = brutto;
    p.sParagraf = tekst("PARAGRAF");
    p.sTresc = tekst("TRESC");
    if (iPrzelew > 0) {
        try {
            const std::optional<edycjafaktury::Przelew> z = edycjafaktury::przelew(iPrzelew);
            // When the linked order cannot be found nothing is written and no warning follows.
            if (!z)
                return true;
            // The order is rewritten only when one of these values differs. The order stores a
            // finished title, so the invoice's text is first put through sTytulPrzelewu with its
            // number; comparing the bare text would find a difference where there is none.
            const bool bRowny = z->iKontrahent == p.iKontrahent && z->iKontoBank == p.iKontoBank && z->sNrFaktury == p.sNrFaktury &&
                                z->tWystawienia == p.tWystawienia && z->tTermin == p.tTermin && z->kwota == brutto &&
                                z->sParagraf == p.sParagraf && z->sTresc == TDMP::sTytulPrzelewu(p.sNrFaktury, p.sTresc);
            if (bRowny)
                return true;
            // An issued order is left untouched. The message here already tells the user, so true
            // is returned to spare a second warning from the caller.
            if (z->bWystawiony) {
                ui::information(this, QString(),
                                QStringLiteral("Przelew do tej faktury został już wystawiony ,\n Nie można dokonać zmian w PRZELEWACH"));
                return true;
            }
        } catch (const std::exception &e) {
            ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
            return false;
        }
        try {
            return edycjafaktury::bZmienPrzelew(iPrzelew, calk("ID"), p);
        } catch (const std::exception &e) {
            ui::error(this, QString(), QStringLiteral("Błąd zapisu przelewu") + TdmMain::sOpisBledu(e));
            return false;
        }
    }
    // A new order and the invoice's link to it are committed together.
    try {
        // The list's dataset goes along with the data because the new order's identifier is
        // written into the invoice. A result below 1 means that no order was created.
        if (edycjafaktury::iDodajPrzelew(q, p) < 1) {
            ui::information(this, QString(), QStringLiteral("Nie utworzono Przelewu w moduel PRZELEWY"));
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        ui::error(this, QString(), QStringLiteral("Błąd zapisu przelewu") + TdmMain::sOpisBledu(e));
        // After a failed write the list is read again, so that the row shows what the database
        // holds.
        vFiltruj();
        return false;
    }
}

// Opens the correction note of the current purchase invoice. Whether ID_NOTY is filled tells the
// window if a note already exists; one note window at a time is allowed.
void TfrmFaktury::vNota()
{
    fb::Query *q = DM->queFZ;
    if (bSprzedaz || frmFZNota || !q->active() || q->isEmpty())
        return;
    if (!qz::bMaPrawo(this, sKlasa(), qz::Prawo::DopisEdycja))
        return;
    setEnabled(false);
    auto *okno = new TfrmFZNota(this, !q->fieldByName(QStringLiteral("ID_NOTY")).isNull(), 1);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmFaktury::vPZ()
{
    // The materials program's receipts are entered there and reach an invoice from its editor.
    if (!DM2 || DM2->bUstawZrodlo()) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Funkcja dostępna gdy nie wprowadzamy PZ-tek \n  w systemie XQ"),
                             ui::MessageBox::Icon::Information);
        return;
    }
    TfrmPZ::otworz(this, 1, -1);
}
