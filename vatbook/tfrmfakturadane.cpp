/*
 * Edits one purchase or sales invoice with its VAT lines, directly on the queries of the data
 * module DM: naglowek() and linie() choose them by bSprzedaz. The constructor builds the window,
 * binds the inputs and calls vInicjuj(), which finds the row or appends one. Adding or changing a
 * line, posting and goods receipts first save a header in editing through bZapiszFakture(), which
 * checks with bSprawdzDane() and writes through edycjafaktury. Windows opened for a choice answer
 * through this window's tag, and iPowrot says which answer is awaited. On closing, the list is
 * enabled again and told the invoice's identifier.
 */
#include "tfrmfakturadane.h"
#include "listyvat.h"
#include "edycjafaktury.h"
#include "odczytvat.h"
#include "cfaktura.h"
#include "tfrmpz.h"
#include "dekretacja.h"
#include "obliczenia.h"
#include "tdm.h"
#include "tfrmfaktury.h"
#include "tfrmpodajnrkasowego.h"
#include "tfrmrejestrdane.h"

#include "bases/qzbazy.h"
#include "corelib/cdane.h"
#include "corelib/lists/tfrmkalendarz.h"
#include "counterparties/tdmkontr.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmdzialparpodp.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/formats.h>
#include <ui/accesskeys.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/failures.h>
#include <ui/messagebox.h>
#include <ui/radiogroup.h>
#include <ui/dialogparts.h>
#include <ui/windowkeys.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the derived constructors, so both are still unset for a new window while the base
// constructor and vInicjuj() run.
TfrmFZDane *frmFZDane = nullptr;
TfrmFSDane *frmFSDane = nullptr;

namespace {

using B = ui::MessageBox::Button;

// The first text is the code stored in SPOSOB_ZAPLATY and kept as the combo's item data, the
// second is what the user sees. The code "G" is tested in several methods: it selects the cash
// account, the cash register and no settlement account.
const char *const kSposoby[][2] = {
    {"G", "G - gotówka"}, {"P", "P - przelew"}, {"C", "C - czek"}, {"Z", "Z - zaliczenie pocztowe"}, {"I", "I - inne"}};

} // namespace

// The order matters here: widgets first, then their links to the header's columns, then the signal
// handlers, and vInicjuj() last, since it fills the combos and writes defaults that the links and
// handlers must already be there to show. The widgets that exist just for purchases are created
// under !bSprzedaz, so later code tests their pointers before use.
TfrmFakturaDane::TfrmFakturaDane(TfrmFaktury *lista, bool sprzedaz, int iRejestr, int iTryb, int iFaktura)
    : ui::MdiChild(sprzedaz ? QStringLiteral("TfrmFSDane") : QStringLiteral("TfrmFZDane")), bSprzedaz(sprzedaz),
      iIdRejestru(iRejestr), iIdFaktury(iFaktura), m_lista(lista)
{
    ui::helpAction(this, QStringLiteral("HTML/RejestrVAT.html"));
    setObjectName(sprzedaz ? QStringLiteral("frmFSDane") : QStringLiteral("frmFZDane"));
    setOwnerForm(lista);
    setMinimumSize(890, 600);
    resize(890, 600);
    m_dekretacja = new CDekretacja(this);
    fb::DataSource *zrodlo = bSprzedaz ? DM->dscFS : DM->dscFZ;

    auto *uklad = new QVBoxLayout(this);
    auto *pola = new QGridLayout;
    int w = 0;
    auto etykieta = [this](const QString &t) { return new QLabel(t, this); };
    auto linia = [this](const char *nazwa) { return ui::named(new QLineEdit(this), QString::fromLatin1(nazwa)); };
    auto kombi = [this](const char *nazwa) { return ui::named(new QComboBox(this), QString::fromLatin1(nazwa)); };

    cmbOkres = kombi("cmbOkres");
    cmbOkresVat = kombi("cmbOkresVat");
    cmbRejestr = kombi("cmbRejestr");
    lblInnyOkresVat = ui::named(new QLabel(QStringLiteral("<>"), this), QStringLiteral("lblInnyOkresVat"));
    lblInnyOkresVat->setToolTip(bSprzedaz ? QString() : QStringLiteral("Okres Vat różny od Okresu faktury"));
    lblInnyOkresVat->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    pola->addWidget(etykieta(bSprzedaz ? QStringLiteral("Okres obrachun.: :") : QStringLiteral("Okres obrachun.: ")), w, 0);
    pola->addWidget(cmbOkres, w, 1);
    pola->addWidget(etykieta(bSprzedaz ? QStringLiteral("Okres dla VAT :") : QStringLiteral("Okres dla VAT:")), w, 2);
    pola->addWidget(cmbOkresVat, w, 3);
    pola->addWidget(lblInnyOkresVat, w, 4);
    ++w;
    pola->addWidget(etykieta(QStringLiteral("Rejestr VAT:")), w, 0);
    pola->addWidget(cmbRejestr, w, 1, 1, 3);
    ++w;
    edtNrFaktury = linia("edtNrFaktury");
    edtNrWlasny = linia("edtNrWlasny");
    lblNrWlasny = etykieta(QStringLiteral("Numer własny :"));
    pola->addWidget(etykieta(QStringLiteral("Numer faktury :")), w, 0);
    pola->addWidget(edtNrFaktury, w, 1);
    pola->addWidget(lblNrWlasny, w, 2);
    pola->addWidget(edtNrWlasny, w, 3);
    ++w;
    edtDataWystawienia = linia("edtDataWystawienia");
    edtDataDruga = linia(bSprzedaz ? "edtDataSprzedazy" : "edtDataWplyniecia");
    pola->addWidget(etykieta(bSprzedaz ? QStringLiteral("Data Wystawienia :") : QStringLiteral("Data wystawienia :")), w, 0);
    auto kalendarz = [this](const char *nazwa, QLineEdit *e) {
        auto *b = ui::named(new QToolButton(this), QString::fromLatin1(nazwa));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Kalendarz"));
        // Without a focus policy of its own the button leaves the focus in the date field when
        // clicked, so the click does not by itself end the editing of that field.
        b->setFocusPolicy(Qt::NoFocus);
        auto *l = new QHBoxLayout;
        l->addWidget(e, 1);
        l->addWidget(b);
        // The caller needs both: the button to connect its click later, the layout to place field
        // and button in the grid as one cell.
        return std::pair{b, l};
    };
    QHBoxLayout *wiersz = nullptr;
    std::tie(btnKalWystawienia, wiersz) = kalendarz("btnKalWystawienia", edtDataWystawienia);
    pola->addLayout(wiersz, w, 1);
    pola->addWidget(etykieta(bSprzedaz ? QStringLiteral("Data sprzedaży:") : QStringLiteral("Data wpłynięcia :")), w, 2);
    std::tie(btnKalDruga, wiersz) = kalendarz(bSprzedaz ? "btnKalSprzedazy" : "btnKalWplyniecia", edtDataDruga);
    pola->addLayout(wiersz, w, 3);
    ++w;
    edtTerminDni = linia("edtTerminDni");
    edtTerminDni->setMaximumWidth(60);
    edtTerminZaplaty = linia("edtTerminZaplaty");
    auto *termin = new QHBoxLayout;
    termin->addWidget(edtTerminDni);
    termin->addWidget(etykieta(QStringLiteral("dni")));
    termin->addWidget(edtTerminZaplaty, 1);
    btnKalTermin = ui::named(new QToolButton(this), QStringLiteral("btnKalTermin"));
    btnKalTermin->setText(QStringLiteral("..."));
    btnKalTermin->setToolTip(QStringLiteral("Kalendarz"));
    btnKalTermin->setFocusPolicy(Qt::NoFocus);
    termin->addWidget(btnKalTermin);
    pola->addWidget(etykieta(bSprzedaz ? QStringLiteral("Termin płatności ") : QStringLiteral("Termin płatności: ")), w, 0);
    pola->addLayout(termin, w, 1);
    cmbSposobZaplaty = kombi("cmbSposobZaplaty");
    for (const auto &s : kSposoby)
        cmbSposobZaplaty->addItem(QString::fromUtf8(s[1]), QString::fromLatin1(s[0]));
    pola->addWidget(etykieta(bSprzedaz ? QStringLiteral("Sposób zapłaty ") : QStringLiteral("Sposób zapłaty:")), w, 2);
    pola->addWidget(cmbSposobZaplaty, w, 3);
    ++w;
    edtKontoGot = linia("edtKontoGot");
    lblKonto = ui::named(etykieta(QStringLiteral("             Konto :")), QStringLiteral("lblKonto"));
    pola->addWidget(lblKonto, w, 0);
    pola->addWidget(edtKontoGot, w, 1);
    ++w;
    edtSkrot = linia("edtSkrot");
    edtKodJV = linia("edtKodJV");
    edtNip = linia("edtNip");
    edtNazwa = linia("edtNazwa");
    edtNazwa->setReadOnly(true);
    auto *btnKontrahent = ui::named(new QToolButton(this), QStringLiteral("btnKontrahent"));
    btnKontrahent->setText(QStringLiteral("..."));
    auto *kontr = new QHBoxLayout;
    kontr->addWidget(edtSkrot, 1);
    kontr->addWidget(btnKontrahent);
    pola->addWidget(etykieta(QStringLiteral("Skrót :")), w, 0);
    pola->addLayout(kontr, w, 1);
    pola->addWidget(etykieta(QStringLiteral("Kod JV:")), w, 2);
    pola->addWidget(edtKodJV, w, 3);
    ++w;
    pola->addWidget(etykieta(QStringLiteral(" NIP :")), w, 0);
    pola->addWidget(edtNip, w, 1);
    pola->addWidget(etykieta(QStringLiteral(" Nazwa:")), w, 2);
    pola->addWidget(edtNazwa, w, 3);
    ++w;
    if (!bSprzedaz) {
        cmbBank = kombi("cmbBank");
        pola->addWidget(etykieta(QStringLiteral("Bank:")), w, 0);
        btnBank = ui::named(new QToolButton(this), QStringLiteral("btnBank"));
        btnBank->setText(QStringLiteral("..."));
        btnBank->setToolTip(QStringLiteral("Konta bankowe kontrahenta"));
        auto *bank = new QHBoxLayout;
        bank->addWidget(cmbBank, 1);
        bank->addWidget(btnBank);
        pola->addLayout(bank, w, 1, 1, 3);
        ++w;
    }
    pnlParagraf = ui::named(new QWidget(this), QStringLiteral("pnlParagraf"));
    auto *par = new QHBoxLayout(pnlParagraf);
    par->setContentsMargins(0, 0, 0, 0);
    edtParagraf = linia("edtParagraf");
    par->addWidget(etykieta(QStringLiteral("Paragraf:")));
    par->addWidget(edtParagraf, 1);
    pola->addWidget(pnlParagraf, w, 0, 1, 2);
    edtTresc = linia("edtTresc");
    pola->addWidget(etykieta(QStringLiteral("Treść  :")), w, 2);
    pola->addWidget(edtTresc, w, 3);
    ++w;
    chkKorekta = ui::named(new QCheckBox(QStringLiteral("Faktura korygująca"), this), QStringLiteral("chkKorekta"));
    chkWalutowy = ui::named(new QCheckBox(QStringLiteral("Dokument walutowy:"), this), QStringLiteral("chkWalutowy"));
    pola->addWidget(chkKorekta, w, 0);
    pola->addWidget(chkWalutowy, w, 1);
    pnlWaluta = ui::named(new QWidget(this), QStringLiteral("pnlWaluta"));
    auto *wal = new QHBoxLayout(pnlWaluta);
    wal->setContentsMargins(0, 0, 0, 0);
    edtWaluta = linia("edtWaluta");
    edtKurs = linia("edtKurs");
    edtKwotaWalutowa = linia("edtKwotaWalutowa");
    wal->addWidget(etykieta(QStringLiteral("Waluta")));
    wal->addWidget(edtWaluta);
    wal->addWidget(etykieta(QStringLiteral("Kurs:")));
    wal->addWidget(edtKurs);
    wal->addWidget(etykieta(QStringLiteral("Kwota ")));
    wal->addWidget(edtKwotaWalutowa);
    pola->addWidget(pnlWaluta, w, 2, 1, 3);
    ++w;
    if (!bSprzedaz) {
        rgKomplet = new ui::RadioGroup(QString(), {QStringLiteral("Komplet z PZ"), QStringLiteral("Komplet bez PZ"),
                                                   QStringLiteral("Nie Komplet")},
                                       0, this);
        rgKomplet->setObjectName(QStringLiteral("rgKomplet"));
        // The values are in the order of the captions: "1" complete with receipts, "2" complete
        // without them, "0" not complete. KOMPLET_PZ can also hold 3, for a register without
        // receipts; it has no button here, and the whole group is hidden then.
        rgKomplet->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")});
        cmbOkresKompl = kombi("cmbOkresKompl");
        pola->addWidget(rgKomplet, w, 0, 1, 2);
        lblOkresKompl = etykieta(QStringLiteral("Komplet PZ w m-cu:"));
        pola->addWidget(lblOkresKompl, w, 2);
        pola->addWidget(cmbOkresKompl, w, 3);
        ++w;
    }
    pola->setColumnStretch(1, 1);
    pola->setColumnStretch(3, 1);
    uklad->addLayout(pola);

    // The VAT lines and their totals.
    grdLinie = ui::named(new ui::DBGrid(this), QStringLiteral("grdLinie"));
    for (auto [p, t, s] : {std::tuple{"ODLICZANIE", "Odlicz.", 50}, std::tuple{"VAT_SYMBOL", "%VAT", 60},
                           std::tuple{"CECHA1", "Cecha", 80}, std::tuple{"NETTO", "Netto", 100},
                           std::tuple{"VAT", "VAT", 90}, std::tuple{"BRUTTO", "Brutto", 100},
                           std::tuple{"GRUPA_OPIS", "Grupa", 250}, std::tuple{"DODAL", "Dodał", 70},
                           std::tuple{"ID", "ID", 50}})
        grdLinie->addColumn(QString::fromLatin1(p), QString::fromUtf8(t), s);
    grdLinie->setDataSource(bSprzedaz ? DM->dscRFS : DM->dscRFZ);
    grdLinie->setSelectionBehavior(QAbstractItemView::SelectRows);
    uklad->addWidget(grdLinie, 1);
    auto *sumy = new QHBoxLayout;
    edtNettoRej = linia("edtNettoRej");
    edtVatRej = linia("edtVatRej");
    edtBruttoRej = linia("edtBruttoRej");
    sumy->addStretch();
    for (auto [e, t] : {std::pair{edtNettoRej, "Netto"}, std::pair{edtVatRej, "VAT"}, std::pair{edtBruttoRej, "Brutto"}}) {
        e->setAlignment(Qt::AlignRight);
        sumy->addWidget(etykieta(QString::fromLatin1(t)));
        sumy->addWidget(e);
    }
    uklad->addLayout(sumy);

    // Bottom panel: commands.
    auto *dol = new QHBoxLayout;
    auto przycisk = [this, dol](const char *nazwa, const QString &tekst, QAction *a) {
        auto *b = ui::named(new QPushButton(tekst, this), QString::fromLatin1(nazwa));
        b->setAutoDefault(false);
        // The button triggers the action instead of calling the method, so the key, the menu item
        // and the button all take one path.
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        dol->addWidget(b);
        return b;
    };
    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &k) {
        auto *a = new QAction(tekst, this);
        a->setObjectName(QString::fromLatin1(nazwa));
        if (!k.isEmpty())
            a->setShortcut(k);
        // The keys work while the focus is inside this window, so a purchase editor and a sales
        // editor open together do not answer each other's keys. The action must also be added to
        // the window, or Qt would not listen for its shortcut at all.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    actZapisz = akcja("actZapisz", QStringLiteral("Zapisz (Ctrl_S)"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actAnuluj = akcja("actAnuluj", QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    actDodaj = akcja("actDodaj", QStringLiteral("Dodaj pozycję Vat "), QKeySequence(Qt::Key_Insert));
    actZmien = akcja("actZmien", QStringLiteral("Modyfikuj pozycję VAT"), QKeySequence(Qt::Key_F2));
    actUsun = akcja("actUsun", QStringLiteral("Usuń pozycję Vat"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actDekretacja = akcja("actDekretacja", QStringLiteral("Dekretacja  "), QKeySequence(Qt::Key_F7));
    actDokumentJV = akcja("actDokumentJV", QStringLiteral("Dokument JV "), QKeySequence(Qt::CTRL | Qt::Key_F));
    // Its menu item's key as well.
    actDokumentJV->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::CTRL | Qt::Key_D)});
    actUsunDekrety = akcja("actUsunDekrety",
                           bSprzedaz ? QStringLiteral("Usuwanie  dekretów tej faktury  z dokumentu JV")
                                     : QStringLiteral("Usuwanie  dekretów tej faktury  z dokumentu J_V"),
                           QKeySequence());
    przycisk("btnZapisz", QStringLiteral("Zapisz"), actZapisz)
        ->setToolTip(bSprzedaz ? QStringLiteral("Zapisz fakturę i zamknij okno") : QStringLiteral("Zapisz (Ctrl_S)"));
    przycisk("btnAnuluj", QStringLiteral("Anuluj"), actAnuluj)->setToolTip(QStringLiteral("Anuluj zmianę główki faktury"));
    przycisk("btnDodaj", QStringLiteral("Dodaj VAT (Ins)"), actDodaj);
    przycisk("btnZmien", QStringLiteral("Zmień VAT (F2)"), actZmien);
    przycisk("btnUsun", QStringLiteral("Usuń VAT (Ctrl+Del)"), actUsun);
    przycisk("btnDekretacja", QStringLiteral("Dekretacja  "), actDekretacja);
    przycisk("btnDokumentJV", QStringLiteral("Dokument JV "), actDokumentJV)
        ->setToolTip(bSprzedaz ? QStringLiteral("Wejście do dokumentu JV   (Ctrl+D)") : QStringLiteral("Wejście do dokumentu JV"));
    if (!bSprzedaz) {
        actPZ = akcja("actPZ", QStringLiteral("PZ-do faktury"), QKeySequence(Qt::Key_F6));
        przycisk("btnPZ", QStringLiteral("PZ-tki  faktury"), actPZ)->setToolTip(QStringLiteral("PZ-do faktury (F6)"));
        connect(actPZ, &QAction::triggered, this, &TfrmFakturaDane::vPZ);
    }
    pnlDokumentJV = ui::named(new QLabel(this), QStringLiteral("pnlDokumentJV"));
    pnlDokumentJV->setFrameShape(QFrame::Panel);
    pnlDokumentJV->setMinimumWidth(120);
    dol->addWidget(pnlDokumentJV);
    auto *btnMenu = ui::named(new QToolButton(this), QStringLiteral("btnMenuDokumentu"));
    btnMenu->setText(QStringLiteral("..."));
    auto *menu = new QMenu(btnMenu);
    ui::keepAccessLetters(menu);
    menu->addAction(actUsunDekrety);
    btnMenu->setMenu(menu);
    btnMenu->setPopupMode(QToolButton::InstantPopup);
    dol->addWidget(btnMenu);
    // The document panel's menu: into the document, or its postings removed.
    auto *actWejscie = new QAction(QStringLiteral("Wejście do dokumentu JV"), pnlDokumentJV);
    actWejscie->setObjectName(QStringLiteral("actWejscieDoDokumentu"));
    connect(actWejscie, &QAction::triggered, this, &TfrmFakturaDane::vDokumentJV);
    pnlDokumentJV->addActions({actWejscie, actUsunDekrety});
    pnlDokumentJV->setContextMenuPolicy(Qt::ActionsContextMenu);
    pnlDokumentJV->setToolTip(QStringLiteral("Wejście do dokumentu JV"));
    // A label has no click signal; eventFilter() turns a left click on it into vDokumentJV().
    pnlDokumentJV->installEventFilter(this);
    chkDekretacja = ui::named(new QCheckBox(QStringLiteral("Dekretacja"), this), QStringLiteral("chkDekretacja"));
    // Shows AUTO_DEKRETACJA and cannot be ticked by hand: the flag belongs to the posting, not to
    // the user's input.
    chkDekretacja->setEnabled(false);
    dol->addWidget(chkDekretacja);
    dol->addStretch();
    uklad->addLayout(dol);

    // A failed save leaves the window open with the user's input. When the header is not in
    // editing there is nothing to save, bZapiszFakture() answers true and the window just closes.
    connect(actZapisz, &QAction::triggered, this, [this] {
        if (bZapiszFakture())
            close();
    });
    // Cancelling does not drop anything by itself: the close goes through canClose(), which asks
    // what to do with unsaved changes.
    connect(actAnuluj, &QAction::triggered, this, &QWidget::close);
    connect(actDodaj, &QAction::triggered, this, &TfrmFakturaDane::vDodajPozycje);
    connect(actZmien, &QAction::triggered, this, &TfrmFakturaDane::vZmienPozycje);
    connect(actUsun, &QAction::triggered, this, &TfrmFakturaDane::vUsunPozycje);
    connect(actDekretacja, &QAction::triggered, this, &TfrmFakturaDane::vDekretacja);
    connect(actDokumentJV, &QAction::triggered, this, &TfrmFakturaDane::vDokumentJV);
    connect(actUsunDekrety, &QAction::triggered, this, &TfrmFakturaDane::vUsunDekrety);
    connect(grdLinie, &QAbstractItemView::doubleClicked, this, &TfrmFakturaDane::vZmienPozycje);
    auto *enter = new QAction(grdLinie);
    enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // Limited to the grid itself: with a wider context Enter in an input would open the line
    // editor instead of moving on to the next control.
    enter->setShortcutContext(Qt::WidgetShortcut);
    grdLinie->addAction(enter);
    connect(enter, &QAction::triggered, this, &TfrmFakturaDane::vZmienPozycje);
    // The lines' menu on their grid, each item with its key; changing is the grid's Enter.
    enter->setText(QStringLiteral("Modyfikuj pozycję VAT\tF2"));
    grdLinie->insertAction(enter, actDodaj);
    auto *kreska = new QAction(grdLinie);
    kreska->setSeparator(true);
    // The menu item names Ctrl+D, the item's own key; the action answers Ctrl+F as well.
    auto *popDokument = ui::named(new QAction(QStringLiteral("Dokument JV        \tCtrl+D"), grdLinie),
                                  QStringLiteral("popDokumentJV"));
    connect(popDokument, &QAction::triggered, actDokumentJV, &QAction::trigger);
    grdLinie->addActions({actUsun, kreska, actDekretacja, popDokument});
    if (actPZ)
        grdLinie->addAction(actPZ);
    // The sales menu saves the header too; the counterparties' item has always done nothing.
    if (bSprzedaz) {
        auto *zapisz = ui::named(new QAction(QStringLiteral("Zapisz główkę faktury\tCtrl+S"), grdLinie),
                                 QStringLiteral("popZapiszGlowke"));
        connect(zapisz, &QAction::triggered, actZapisz, &QAction::trigger);
        auto *kreska2 = new QAction(grdLinie);
        kreska2->setSeparator(true);
        grdLinie->insertActions(grdLinie->actions().value(0), {zapisz, kreska2});
    }
    auto *kreska3 = new QAction(grdLinie);
    kreska3->setSeparator(true);
    grdLinie->addActions({kreska3, ui::named(new QAction(QStringLiteral("Kontrahenci\tCtrl+K"), grdLinie),
                                             QStringLiteral("popKontrahenci"))});
    grdLinie->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Enter in a field goes on to the next control (the grid's own Enter above changes its
    // line); Esc is the cancel action's.
    ui::WindowKeys klawisze;
    klawisze.escapeCloses = false;
    ui::installWindowKeys(this, klawisze);

    // Fields bound to the header row.
    auto wiaz = [zrodlo](QWidget *c, const char *pole) { return ui::FieldLink::attach(c, zrodlo, QString::fromLatin1(pole)); };
    wiaz(edtNrFaktury, "NR_FAKTURY");
    wiaz(edtNrWlasny, "NR_WLASNY");
    wiaz(edtDataWystawienia, "DATA_WYSTAWIENIA");
    wiaz(edtDataDruga, bSprzedaz ? "DATA_SPRZEDAZY" : "DATA_WPLYNIECIA");
    wiaz(edtTerminDni, "TERMIN_DNI");
    wiaz(edtTerminZaplaty, "TERMIN_ZAPLATY");
    wiaz(edtKontoGot, "KONTO_GOT");
    wiaz(edtSkrot, "KONTRAHENT_SKROT");
    wiaz(edtKodJV, "KONTRAHENT_KOD_JV");
    wiaz(edtNip, "KONTRAHENT_NIP");
    wiaz(edtNazwa, "KONTRAHENT_NAZWA")->setReadOnly(true);
    wiaz(edtParagraf, "PARAGRAF");
    wiaz(edtTresc, "TRESC");
    wiaz(edtWaluta, "WALUTA");
    wiaz(edtKurs, "KURS");
    wiaz(edtKwotaWalutowa, "KWOTA_WALUTOWA");
    for (QLineEdit *e : {edtNettoRej, edtVatRej, edtBruttoRej})
        e->setReadOnly(true);
    wiaz(edtNettoRej, "NETTO_REJ")->setReadOnly(true);
    wiaz(edtVatRej, "VAT_REJ")->setReadOnly(true);
    wiaz(edtBruttoRej, "BRUTTO_REJ")->setReadOnly(true);
    wiaz(chkKorekta, "KOREKTA")->setCheckValues(1, 0);
    wiaz(chkWalutowy, "DOKUMENT_WALUTOWY")->setCheckValues(1, 0);
    wiaz(chkDekretacja, "AUTO_DEKRETACJA")->setCheckValues(1, 0);
    if (rgKomplet) {
        wiaz(rgKomplet, "KOMPLET_PZ");
        // With "1" the month combo and its label show, with "2" the label alone, with "0" neither.
        // vInicjuj() and vRejestrZmieniony() apply the same rule when the value is set by code, so
        // a change here belongs in those two as well.
        connect(rgKomplet, &ui::RadioGroup::itemClicked, this, [this] {
            const QString k = rgKomplet->value(rgKomplet->itemIndex()).toString();
            cmbOkresKompl->setVisible(k == QLatin1String("1"));
            lblOkresKompl->setVisible(k == QLatin1String("1") || k == QLatin1String("2"));
        });
    }
    connect(chkWalutowy, &QCheckBox::toggled, pnlWaluta, &QWidget::setVisible);
    vWiaz(cmbOkres, "ID_OKRESU");
    vWiaz(cmbOkresVat, "ID_OKRESU_VAT");
    vWiaz(cmbRejestr, "ID_REJESTRU");
    if (cmbOkresKompl)
        vWiaz(cmbOkresKompl, "ID_OKRESU_KOMPL");
    // Keeps the combos in step with the row. A null field is treated as a change of the whole
    // record; otherwise a refresh is needed just for identifiers and the payment method, so
    // writing TRESC, for example, does not touch the combos.
    connect(zrodlo, &fb::DataSource::dataChanged, this, [this](fb::Field *f) {
        if (!f || f->fieldName().startsWith(QLatin1String("ID_")) || f->fieldName() == QLatin1String("SPOSOB_ZAPLATY"))
            vPokazKombi();
    });

    // What leaving a field does.
    connect(cmbRejestr, &QComboBox::activated, this, [this] { vRejestrZmieniony(); });
    // This combo is not bound through vWiaz(), because its item data is a letter and not a number.
    // The account is derived again only after the new method has been stored.
    connect(cmbSposobZaplaty, &QComboBox::activated, this, [this](int i) {
        if (bUstawWybrane("SPOSOB_ZAPLATY", cmbSposobZaplaty->itemData(i)))
            ustawKontoGot();
    });
    connect(cmbOkres, &QComboBox::activated, this, [this] {
        // Choosing the period of a new purchase invoice moves its VAT and completeness periods.
        if (!bSprzedaz && naglowek()->state() == fb::DataSetState::Insert) {
            vUstaw("ID_OKRESU_VAT", wartosc("ID_OKRESU"));
            vUstaw("ID_OKRESU_KOMPL", wartosc("ID_OKRESU"));
        }
        // For a new purchase invoice the VAT period was just set, so this call no longer changes
        // it and just updates the "<>" mark: with period 14 chosen and a receipt date belonging to
        // period 13, the mark appears.
        vOkresVatZDaty();
    });
    connect(cmbOkresVat, &QComboBox::activated, this, [this] { vOkresVatZDaty(); });
    connect(edtDataDruga, &QLineEdit::editingFinished, this, [this] { vOkresVatZDaty(); });
    connect(edtTerminDni, &QLineEdit::editingFinished, this, [this] {
        try {
            // A text that cannot be stored stops the handler without a message; bSprawdzDane()
            // runs the same update before a save and reports the failure there.
            ui::FieldLink::updateAll(naglowek());
        } catch (const std::exception &) {
            return;
        }
        if (wartosc("TERMIN_DNI").isNull() || wartosc("DATA_WYSTAWIENIA").isNull())
            return;
        const QDateTime t = naglowek()->fieldByName(QStringLiteral("DATA_WYSTAWIENIA")).asDateTime();
        // The payment date follows from the issue date: issued on the 3rd with 14 days gives the
        // 17th. It works one way, so a payment date typed by hand leaves the number of days as it
        // was.
        vUstaw("TERMIN_ZAPLATY", t.addDays(iCalkowita("TERMIN_DNI")));
    });
    auto tresc = [this](QLineEdit *) {
        // Every pending text first: the description quotes the number as typed.
        try {
            ui::FieldLink::updateAll(naglowek());
        } catch (const std::exception &) {
            return;
        }
        // A description already there is kept, so the proposal is made once and the user's own
        // wording survives later changes of the number or the date.
        if (!sTekst("TRESC").trimmed().isEmpty())
            return;
        if (bSprzedaz)
            vUstaw("TRESC", QStringLiteral("Faktura: ") + sTekst("NR_FAKTURY"));
        else if (!wartosc("DATA_WYSTAWIENIA").isNull())
            vUstaw("TRESC", QStringLiteral("Faktura: ") + sTekst("NR_FAKTURY") + QStringLiteral(" z dnia:") +
                                naglowek()->fieldByName(QStringLiteral("DATA_WYSTAWIENIA")).asDateTime().toString(QStringLiteral("dd-MM-yyyy")));
    };
    // The sales text quotes the number alone, so it is made on leaving the number. The purchase
    // text also quotes the issue date and therefore waits for that field; number 12/A gives
    // "Faktura: 12/A z dnia:" followed by the date.
    if (bSprzedaz)
        connect(edtNrFaktury, &QLineEdit::editingFinished, this, [tresc, this] { tresc(edtNrFaktury); });
    else
        connect(edtDataWystawienia, &QLineEdit::editingFinished, this, [tresc, this] { tresc(edtDataWystawienia); });
    connect(edtNrWlasny, &QLineEdit::editingFinished, this, &TfrmFakturaDane::vWlasnyOpuszczony);
    for (auto [e, k] : {std::pair{edtSkrot, "SKROT"}, std::pair{edtKodJV, "KOD_JV"}, std::pair{edtNip, "NIP"}}) {
        // The purchase editor looks up only what the user typed since the last look-up; the
        // sales one every time. Typed is told by the field's own edits: the field's link has
        // already written the text (and forgotten the change) when the field is left with Tab.
        connect(e, &QLineEdit::textEdited, this, [e = e] { e->setProperty("kelmWpisany", true); });
        connect(e, &QLineEdit::editingFinished, this, [this, e = e, k = k] {
            const bool bWpisany = e->property("kelmWpisany").toBool();
            // Cleared before the look-up: if editingFinished comes again for the same text, for
            // instance because the focus leaves for the window just opened, the purchase editor
            // does not search a second time.
            e->setProperty("kelmWpisany", false);
            if (!bSprzedaz && !bWpisany)
                return;
            vKontrahentZPola(QString::fromLatin1(k), e->text().trimmed());
        });
    }
    connect(btnKontrahent, &QToolButton::clicked, this, [this] {
        if (!dmKontr)
            return;
        // The pattern for windows that return a choice: iPowrot records what is awaited, the
        // window is opened without waiting, and the answer is read from this window's tag when the
        // other one is destroyed. A tag above 0 is the chosen identifier. Passing this as the
        // connection's context drops the handler if the editor goes first.
        iPowrot = 1;
        QWidget *p = dmKontr->KontrahentModalne(this, iCalkowita("ID_KONTRAHENTA"));
        if (p)
            connect(p, &QObject::destroyed, this, [this] {
                if (iPowrot == 1 && qz::iTag(this) > 0)
                    vUstawKontrahenta(qz::iTag(this));
                iPowrot = 0;
            });
        else
            iPowrot = 0;
    });
    connect(edtParagraf, &QLineEdit::editingFinished, this, [this] {
        try {
            ui::FieldLink::updateAll(naglowek());
        } catch (const std::exception &) {
        }
        const QString p = sTekst("PARAGRAF").trimmed();
        // An unknown name opens the dictionary of paragraphs. The account depends on the
        // paragraph, so it is derived when that window has gone, and the return below keeps it
        // from being derived now from the unknown name.
        if (!p.isEmpty() && iZnajdzParagraf(0, p) < 1 && dmFinanse) {
            iPowrot = 5;
            qz::vUstawTag(this, 0);
            dmFinanse->vDzialParPodpModalne(this);
            if (frmDzialParPodp) {
                connect(frmDzialParPodp, &QObject::destroyed, this, [this] {
                    // The dictionary answers with an identifier; iZnajdzParagraf() turns it into
                    // the name in sParagraf, and it is the name that the PARAGRAF column stores.
                    if (iPowrot == 5 && qz::iTag(this) > 0 && iZnajdzParagraf(qz::iTag(this), QString()) > 0)
                        bUstawWybrane("PARAGRAF", sParagraf);
                    iPowrot = 0;
                    ustawKontoGot();
                });
                return;
            }
            iPowrot = 0;
        }
        ustawKontoGot();
    });
    if (cmbBank)
        connect(cmbBank, &QComboBox::activated, this, [this](int i) { bUstawWybrane("ID_KONTA_BANK", cmbBank->itemData(i)); });
    if (btnBank)
        connect(btnBank, &QToolButton::clicked, this, &TfrmFakturaDane::vKartaBanku);
    connect(btnKalWystawienia, &QToolButton::clicked, this, [this] { vKalendarz(edtDataWystawienia, "DATA_WYSTAWIENIA"); });
    connect(btnKalDruga, &QToolButton::clicked, this,
            [this] { vKalendarz(edtDataDruga, bSprzedaz ? "DATA_SPRZEDAZY" : "DATA_WPLYNIECIA"); });
    connect(btnKalTermin, &QToolButton::clicked, this, [this] { vKalendarz(edtTerminZaplaty, "TERMIN_ZAPLATY"); });

    // Comes after all the connections, so the defaults written for a new invoice already pass
    // through the handler that refreshes the combos.
    vInicjuj(iTryb);
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

TfrmFakturaDane::~TfrmFakturaDane() = default;

TfrmFZDane::TfrmFZDane(TfrmFaktury *lista, int iIdRejestru, int iTryb, int iIdFaktury)
    : TfrmFakturaDane(lista, false, iIdRejestru, iTryb, iIdFaktury)
{
    frmFZDane = this;
}

TfrmFZDane::~TfrmFZDane()
{
    // Cleared just by the window it points at; if another editor has taken the global over
    // meanwhile, its pointer stays.
    if (frmFZDane == this)
        frmFZDane = nullptr;
}

TfrmFSDane::TfrmFSDane(TfrmFaktury *lista, int iIdRejestru, int iTryb, int iIdFaktury)
    : TfrmFakturaDane(lista, true, iIdRejestru, iTryb, iIdFaktury)
{
    frmFSDane = this;
}

TfrmFSDane::~TfrmFSDane()
{
    if (frmFSDane == this)
        frmFSDane = nullptr;
}

// The query belongs to the data module, not to this window. An edit begun here stays open on it
// until it is saved or cancelled, which is why canClose() has to settle it.
fb::Query *TfrmFakturaDane::naglowek() const
{
    return bSprzedaz ? DM->queFS : DM->queFZ;
}

fb::Query *TfrmFakturaDane::linie() const
{
    return bSprzedaz ? DM->queRFS : DM->queRFZ;
}

// True for a changed row and also for an appended one not yet saved; code that must tell them
// apart looks at state() for Insert.
bool TfrmFakturaDane::bEdycja() const
{
    return naglowek()->isEditing();
}

// A row already in editing is left alone, so an appended row keeps its Insert state, on which the
// save and the date question depend.
void TfrmFakturaDane::vWEdycji()
{
    if (!bEdycja())
        naglowek()->edit();
}

// Lets exceptions through, from the column as well as from starting the edit. Handlers of user
// choices that have no try block of their own use bUstawWybrane() instead.
void TfrmFakturaDane::vUstaw(const char *pole, const QVariant &v)
{
    vWEdycji();
    naglowek()->fieldByName(QString::fromLatin1(pole)).setValue(v);
}

// On failure the combo would go on showing a choice the row does not hold, so vPokazKombi() puts
// the stored value back after the warning. False tells the caller to skip what depends on the new
// value.
bool TfrmFakturaDane::bUstawWybrane(const char *pole, const QVariant &v)
{
    try {
        vUstaw(pole, v);
        return true;
    } catch (const std::exception &e) {
        ui::warning(this, QStringLiteral("Uwaga"), ui::failureText(e));
        vPokazKombi();
        return false;
    }
}

// A missing column and a null one both give an invalid QVariant, so callers need a single isNull()
// test.
QVariant TfrmFakturaDane::wartosc(const char *pole) const
{
    const fb::Field *f = naglowek()->findField(QString::fromLatin1(pole));
    return f && !f->isNull() ? f->value() : QVariant();
}

// Null and a missing column become 0. The identifiers are tested with <= 0 or < 1, so 0 stands for
// nothing chosen; use wartosc() where a real zero must differ from null.
int TfrmFakturaDane::iCalkowita(const char *pole) const
{
    const fb::Field *f = naglowek()->findField(QString::fromLatin1(pole));
    return f && !f->isNull() ? f->asInteger() : 0;
}

QString TfrmFakturaDane::sTekst(const char *pole) const
{
    const fb::Field *f = naglowek()->findField(QString::fromLatin1(pole));
    return f && !f->isNull() ? f->asString() : QString();
}

// Each row read is a pair of identifier and text: {"7", "ABC"} becomes the item "ABC" with the
// number 7 as its data. Clearing loses the selection, so whoever calls this must select the stored
// value again, as vPokazKombi() and vWypelnijBanki() do. After a failed read the combo stays
// empty.
void TfrmFakturaDane::vWypelnij(QComboBox *c, const std::function<QList<QStringList>()> &odczyt)
{
    c->clear();
    try {
        for (const QStringList &r : odczyt())
            c->addItem(r.value(1), r.value(0).toInt());
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
    }
}

// Binds a combo to an identifier column in both directions. The pair in m_kombi lets vPokazKombi()
// show the row; the signal writes the user's choice. It listens to activated, which Qt sends for
// the user's choice and not for setCurrentIndex(), so showing a row does not write it back and
// start an edit.
void TfrmFakturaDane::vWiaz(QComboBox *c, const char *pole)
{
    const QString nazwa = QString::fromLatin1(pole);
    // Must be done for every combo of this kind: one left out of m_kombi would write its choice
    // but not show the row.
    m_kombi.append({c, nazwa});
    connect(c, &QComboBox::activated, this, [this, c, nazwa](int i) {
        try {
            vWEdycji();
            naglowek()->fieldByName(nazwa).setValue(c->itemData(i));
        } catch (const std::exception &e) {
            ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
            vPokazKombi();
        }
    });
}

void TfrmFakturaDane::vPokazKombi()
{
    if (!naglowek()->active())
        return;
    for (const auto &[c, pole] : std::as_const(m_kombi)) {
        const fb::Field *f = naglowek()->findField(pole);
        // The item data are ints, so the column is compared as an int. An identifier missing from
        // the list, such as the -1 stored for the completeness month of a register without
        // receipts, gives index -1 and an empty combo.
        c->setCurrentIndex(f && !f->isNull() ? c->findData(f->asInteger()) : -1);
    }
    const QString sposob = sTekst("SPOSOB_ZAPLATY");
    // Compared by the first letter, so a stored value longer than the one-letter code still finds
    // its entry.
    cmbSposobZaplaty->setCurrentIndex(sposob.isEmpty() ? -1 : cmbSposobZaplaty->findData(sposob.left(1)));
    if (cmbBank)
        cmbBank->setCurrentIndex(wartosc("ID_KONTA_BANK").isNull() ? -1 : cmbBank->findData(iCalkowita("ID_KONTA_BANK")));
    // Here the mark compares the VAT period with the invoice's period. vOkresVatZDaty() compares
    // it with the period of the date instead, and whichever ran last decides what is seen.
    lblInnyOkresVat->setVisible(iCalkowita("ID_OKRESU") != iCalkowita("ID_OKRESU_VAT"));
    if (!sposob.isEmpty())
        lblKonto->setText(sposob.at(0) == QLatin1Char('G')
                              ? (bSprzedaz ? QStringLiteral("Konto gotówkowe:") : QStringLiteral("K-to gotówkowe:"))
                              : QStringLiteral("Konto rozrach.: "));
}

// Reads the chosen register from the database at each call, so its settings are current. With no
// register chosen, or when the read fails, the caller gets a default Rejestr and goes on. The
// message has no parent window because the method is const.
TfrmFakturaDane::Rejestr TfrmFakturaDane::rejestr() const
{
    Rejestr r;
    const int id = iCalkowita("ID_REJESTRU");
    if (id <= 0)
        return r;
    try {
        r = odczytvat::odczyt(dmMain->dbGlowna, [id](fb::Transaction *tr) { return CFaktura::rejestr(dmMain->dbGlowna, tr, id); });
    } catch (const std::exception &e) {
        ui::error(nullptr, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
    }
    return r;
}

// The query has to be closed before it can run for another parameter. For a new invoice the
// identifier is known only after the header is saved, so bZapiszFakture() calls this again then.
void TfrmFakturaDane::vOtworzLinie()
{
    fb::Query *q = linie();
    try {
        q->close();
        q->paramByName(QStringLiteral("ID_FAKTURY")).setValue(iIdFaktury);
        q->open();
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
    }
}

// Prepares the window for an existing invoice (iTryb other than 0) or a new one. The combos are
// filled before the row is read, since a value can be shown only when its item is there. What
// depends on the finished row comes after the try block: lines, bank accounts, the ledger
// document's number and the visibility of the currency and completeness parts.
void TfrmFakturaDane::vInicjuj(int iTryb)
{
    iPowrot = 0;
    bIstniejaca = iTryb != 0;
    fb::Query *q = naglowek();
    DM->vWczytajParametry();
    vWypelnij(cmbOkres, [] { return listyvat::okresy(); });
    vWypelnij(cmbOkresVat, [] { return listyvat::okresy(); });
    if (cmbOkresKompl)
        vWypelnij(cmbOkresKompl, [] { return listyvat::okresy(); });
    // The lists are numbered 1 for purchases and 2 for sales, the same numbers the line editor
    // receives.
    vWypelnij(cmbRejestr, [this] { return listyvat::rejestry(bSprzedaz ? 2 : 1); });
    const bool bWlasny = (bSprzedaz ? DM->iCzyNrWlasnyFS : DM->iCzyNrWlasnyFZ) == 1;
    lblNrWlasny->setVisible(bWlasny);
    edtNrWlasny->setVisible(bWlasny);
    pnlParagraf->setVisible(DM->iPokazParagraf == 1);
    try {
        if (!q->active())
            q->open();
        if (dmMain)
            dmMain->vPodstawMaskaTime(q);
        if (bIstniejaca) {
            // The query may stand on another row, and the rest of the window reads whatever row is
            // current. A missing row is thrown so that it ends in the same message as a failed
            // read.
            if (!q->locate(QStringLiteral("ID"), iIdFaktury))
                throw std::runtime_error("Brak faktury na liście.");
            setCaption((bSprzedaz ? QStringLiteral("Faktura sprzedaży : ") : QStringLiteral("Faktura zakupu : ")) + sTekst("NR_FAKTURY"));
            iCzyDokumentJV = rejestr().iCzyDokumentJV;
            sNrWlasnyProponowany = sTekst("NR_WLASNY");
        } else {
            setCaption(bSprzedaz ? QStringLiteral("Faktura sprzedaży - Nowa ") : QStringLiteral("Faktura zakupu : Nowa "));
            q->append();
            // The period shown in the list wins; without a list it is the program's ledger period,
            // and without the main module 0, meaning none.
            const int iOkres = m_lista ? m_lista->iBiezacyOkres : (dmMain ? dmMain->PobierzOkresJV() : 0);
            // The invoice's dates start from the program's working date, which may differ from the
            // computer's; DATA_DODANIA below takes the computer's date. Both are cut to midnight.
            const QDateTime tDzis(dmMain ? dmMain->PobierzProgramData().date() : QDate::currentDate(), QTime(0, 0));
            vUstaw("DODAL", dmMain ? dmMain->PobierzUzytkownik() : QString());
            vUstaw("DATA_DODANIA", QDateTime(QDate::currentDate(), QTime(0, 0)));
            vUstaw("ID_OKRESU", iOkres);
            vUstaw("ID_OKRESU_VAT", iOkres);
            vUstaw("DATA_WYSTAWIENIA", tDzis);
            vUstaw(bSprzedaz ? "DATA_SPRZEDAZY" : "DATA_WPLYNIECIA", tDzis);
            vUstaw("SPOSOB_ZAPLATY", QStringLiteral("I"));
            vUstaw("KOMPLET_PZ", 1);
            if (!bSprzedaz)
                vUstaw("ID_OKRESU_KOMPL", iOkres);
            // A new invoice starts with totals of 0.00 and not null, before vPrzeliczSumy() has
            // any line to add.
            for (const char *p : {"NETTO_REJ", "VAT_REJ", "BRUTTO_REJ", "NETTO", "VAT", "BRUTTO"})
                vUstaw(p, QVariant::fromValue(sys::Decimal(0, 2)));
            if (bWlasny) {
                // The number is a proposal taken from the counter, with a negative result treated
                // as 0. It is also remembered in sNrWlasnyProponowany, because the save receives
                // the proposal beside the number in the row.
                const int n = edycjafaktury::iLicznikWlasny(bSprzedaz);
                sNrWlasnyProponowany = TDM::sUzupelnijZerami(std::max(n, 0));
                vUstaw("NR_WLASNY", sNrWlasnyProponowany);
            }
            if (iIdRejestru > 0) {
                // Has to follow the defaults above: vRejestrZmieniony() may copy ID_OKRESU to the
                // completeness month, and ustawKontoGot() at its end gives up when the payment
                // method is blank.
                vUstaw("ID_REJESTRU", iIdRejestru);
                vRejestrZmieniony();
            }
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
    }
    vOtworzLinie();
    vWypelnijBanki();
    vPokazKombi();
    vPokazDokument();
    pnlWaluta->setVisible(iCalkowita("DOKUMENT_WALUTOWY") > 0);
    if (rgKomplet) {
        // A register without goods receipts has no completeness to show.
        const QString komplet = sTekst("KOMPLET_PZ").trimmed();
        rgKomplet->setVisible(komplet != QLatin1String("3"));
        lblOkresKompl->setVisible(komplet == QLatin1String("1") || komplet == QLatin1String("2"));
        cmbOkresKompl->setVisible(komplet == QLatin1String("1"));
    }
    // Offered for existing invoices whose register wants a ledger document and which have none. A
    // new invoice gets its document during its first save, in bZapiszFakture().
    if (bIstniejaca && iCzyDokumentJV > 0 && wartosc("ID_DOKUMENTU_JV").isNull()) {
        if (ui::MessageBox::show(this, QString(), QStringLiteral("Brak dokumentu w JV dla tej faktury \n Czy dopisać dokument JV ?"),
                                 ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo) == B::Yes &&
            iDopiszDokumentJV() == 0)
            ui::information(this, QString(), QStringLiteral("Nie dopisano dokumentu do JV"));
    }
    cmbOkres->setFocus();
}

// The accounts belong to the counterparty, so the list is read again after each change of it, and
// the stored account is then selected by its identifier; if it is not in the new list, nothing is
// selected.
void TfrmFakturaDane::vWypelnijBanki()
{
    if (!cmbBank)
        return;
    vWypelnij(cmbBank, [this] { return listyvat::bankiKontrahenta(iCalkowita("ID_KONTRAHENTA")); });
    cmbBank->setCurrentIndex(wartosc("ID_KONTA_BANK").isNull() ? -1 : cmbBank->findData(iCalkowita("ID_KONTA_BANK")));
}

void TfrmFakturaDane::vPokazDokument()
{
    // The number as the ledger has it now: the link may have changed since the list was read.
    QString sNumer;
    if (iCalkowita("ID_DOKUMENTU_JV") > 0) {
        try {
            sNumer = listyvat::sNumerDokumentu(iCalkowita("ID_DOKUMENTU_JV"));
        } catch (const std::exception &) {
            // When the ledger cannot be read, the number that came with the invoice's row is
            // better than none. Without a linked document the panel is empty.
            sNumer = sTekst("NUMER_DOK_JV");
        }
    }
    pnlDokumentJV->setText(sNumer);
}

void TfrmFakturaDane::vRejestrZmieniony()
{
    // sCzyPz is compared as text: an empty value and "0" mean no goods receipts, "1" means
    // receipts. Going from "0" to "1" changes KOMPLET_PZ from 3 to 1 and the completeness month
    // from -1 to the invoice's period; the way back sets 3 and -1. A stored "0", not complete,
    // survives between registers with receipts, while "2" is set to 1.
    const Rejestr r = rejestr();
    iCzyDokumentJV = r.iCzyDokumentJV;
    if (!bSprzedaz) {
        // A register with goods receipts needs the completeness; one without has none.
        if (r.sCzyPz > QLatin1String("0")) {
            if (sTekst("KOMPLET_PZ").trimmed() != QLatin1String("0"))
                vUstaw("KOMPLET_PZ", 1);
            // Back from a register without receipts (the arrows pass through them), the
            // completeness month it dropped returns to the invoice's period.
            if (sTekst("KOMPLET_PZ").trimmed() == QLatin1String("1") && iCalkowita("ID_OKRESU_KOMPL") < 1)
                vUstaw("ID_OKRESU_KOMPL", wartosc("ID_OKRESU"));
        } else {
            vUstaw("KOMPLET_PZ", 3);
            vUstaw("ID_OKRESU_KOMPL", -1);
        }
        // Visibility is decided after the writes above, because it reads KOMPLET_PZ as they left
        // it.
        rgKomplet->setVisible(r.sCzyPz > QLatin1String("0"));
        lblOkresKompl->setVisible(r.sCzyPz > QLatin1String("0") && sTekst("KOMPLET_PZ").trimmed() != QLatin1String("0"));
        cmbOkresKompl->setVisible(r.sCzyPz > QLatin1String("0") && sTekst("KOMPLET_PZ").trimmed() == QLatin1String("1"));
    }
    // The register is one of the sources of the account number, so for both kinds of invoice the
    // account is derived again.
    ustawKontoGot();
}

// Answers 0 for a null date and -1 when the period could not be read, so a failed read can be told
// from a missing date.
int TfrmFakturaDane::iOkresDaty(const QVariant &data) const
{
    if (data.isNull())
        return 0;
    try {
        const QDate dzien = data.toDateTime().date();
        return odczytvat::odczyt(dmMain->dbGlowna, [dzien](fb::Transaction *tr) { return CFaktura::iOkresDaty(dmMain->dbGlowna, tr, dzien); });
    } catch (const std::exception &) {
        return -1;
    }
}

// Fills the VAT period from the sale or receipt date only while it is empty. A period already
// chosen is kept and merely marked: with 12 stored and the date in period 13, 12 stays and "<>"
// appears.
void TfrmFakturaDane::vOkresVatZDaty()
{
    try {
        ui::FieldLink::updateAll(naglowek());
    } catch (const std::exception &) {
        return;
    }
    const QVariant data = wartosc(bSprzedaz ? "DATA_SPRZEDAZY" : "DATA_WPLYNIECIA");
    if (data.isNull())
        return;
    const int iOkres = iOkresDaty(data);
    if (iCalkowita("ID_OKRESU_VAT") == 0)
        vUstaw("ID_OKRESU_VAT", iOkres);
    // Comes last on purpose: writing ID_OKRESU_VAT makes the dataChanged handler call
    // vPokazKombi(), which sets the same mark by another comparison.
    lblInnyOkresVat->setVisible(iCalkowita("ID_OKRESU_VAT") != iOkres);
}

QString TfrmFakturaDane::sPodstawParagraf(const QString &sWzor, const QString &sParagraf)
{
    return CFaktura::sPodstawParagraf(sWzor, sParagraf);
}

// Looks a paragraph up by identifier or by name; callers pass 0 with a name, or an identifier with
// an empty text. It returns the account's identifier and leaves the name in sParagraf, which is
// cleared first, so an earlier result cannot be mistaken for this one. A result below 1 means not
// found or not read, and beeps.
int TfrmFakturaDane::iZnajdzParagraf(int iId, const QString &sNazwa)
{
    int iKonto = 0;
    sParagraf.clear();
    try {
        const CFaktura::Paragraf p =
            odczytvat::odczyt(dmMain->dbGlowna, [&](fb::Transaction *tr) { return CFaktura::paragraf(dmMain->dbGlowna, tr, iId, sNazwa); });
        iKonto = p.iKonto;
        sParagraf = p.sNazwa;
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
    }
    if (iKonto < 1)
        QApplication::beep();
    return iKonto;
}

// Derives KONTO_GOT anew from the register, the payment method, the paragraph and the
// counterparty's code. It is called after a change of any of these, and what was typed in the
// account field before is replaced. With a blank payment method the account stays as it is.
void TfrmFakturaDane::ustawKontoGot()
{
    if (!naglowek()->active())
        return;
    try {
        vWEdycji();
        const QString sposob = sTekst("SPOSOB_ZAPLATY").trimmed();
        if (sposob.isEmpty())
            return;
        // The code is taken from the input and not from the column, so it counts as it stands on
        // the screen.
        vUstaw("KONTO_GOT", CFaktura::sKontoGot(rejestr(), sposob, DM->iPokazParagraf == 1, sTekst("PARAGRAF"), edtKodJV->text()));
        if (sposob.at(0) == QLatin1Char('G'))
            lblKonto->setText(bSprzedaz ? QStringLiteral("Konto gotówkowe:") : QStringLiteral("K-to gotówkowe:"));
        else
            lblKonto->setText(QStringLiteral("Konto rozrach.: "));
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
    }
}

// Looks a counterparty up by what was typed in one of the three fields. The search is by
// beginning, but only an exact match of the first row found is taken at once: "ABC" is accepted
// for "ABC", while a first row "ABC-BIS" leads to the selection window opened with the typed text.
// The parameter sTekst hides the method of the same name here.
void TfrmFakturaDane::vKontrahentZPola(const QString &sKolumna, const QString &sTekst)
{
    // The column comes from this window's own three fields; the text is a parameter.
    if (sKolumna != QLatin1String("SKROT") && sKolumna != QLatin1String("KOD_JV") && sKolumna != QLatin1String("NIP"))
        return;
    int iId = 0;
    QString sZnaleziony;
    try {
        const QList<QStringList> w = listyvat::kontrahentWgPoczatku(sKolumna, sTekst);
        if (!w.isEmpty()) {
            iId = w.first().value(0).toInt();
            sZnaleziony = w.first().value(1).trimmed();
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
        return;
    }
    if (iId > 0 && !sTekst.isEmpty() && sZnaleziony == sTekst) {
        vUstawKontrahenta(iId);
        return;
    }
    if (!dmKontr)
        return;
    iPowrot = 1;
    // The tag may still hold an earlier choice; without this reset, closing the window with no
    // choice would apply it again.
    qz::vUstawTag(this, 0);
    QWidget *p = dmKontr->KontrahentModalneTekst(this, sKolumna, sTekst);
    if (!p) {
        iPowrot = 0;
        return;
    }
    // Without a choice the invoice keeps its counterparty, but the account is still derived again,
    // since the text in the code field may have changed.
    connect(p, &QObject::destroyed, this, [this] {
        if (iPowrot == 1 && qz::iTag(this) > 0)
            vUstawKontrahenta(qz::iTag(this));
        else
            ustawKontoGot();
        iPowrot = 0;
    });
}

void TfrmFakturaDane::vUstawKontrahenta(int iId)
{
    try {
        const QList<QVariantList> w = listyvat::kontrahent(iId);
        if (!w.isEmpty()) {
            vUstaw("ID_KONTRAHENTA", iId);
            // The names are matched to the columns of listyvat::kontrahent() by position, so this
            // order and the order of that query must change together. A null stays null and does
            // not become an empty text.
            const char *docelowe[] = {"KONTRAHENT_NAZWA", "KONTRAHENT_NAZWA_JV", "KONTRAHENT_SKROT", "KONTRAHENT_NIP", "KONTRAHENT_KOD_JV"};
            for (int i = 0; i < 5; ++i)
                vUstaw(docelowe[i], w.first().at(i).isNull() ? QVariant() : QVariant(w.first().at(i).toString()));
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
        return;
    }
    // The inputs must show the columns just written and not the text typed for the search. It has
    // to happen before ustawKontoGot(), which reads the code from the input edtKodJV.
    for (QLineEdit *e : {edtSkrot, edtKodJV, edtNip, edtNazwa})
        if (ui::FieldLink *l = ui::FieldLink::of(e))
            l->reset();
    vWypelnijBanki();
    ustawKontoGot();
}

void TfrmFakturaDane::vKalendarz(QLineEdit *e, const char *pole)
{
    // One calendar at a time: the global frmKalendarz is non-null while one is open, and the
    // handler further down is attached to that object.
    if (!dmMain || !naglowek()->active() || frmKalendarz)
        return;
    // A half-typed value elsewhere must not stop the calendar; the save validates it.
    try {
        ui::FieldLink::updateAll(naglowek());
    } catch (const std::exception &) {
    }
    try {
        // The calendar is handed the column itself along with the input, so the row is put into
        // editing first; if that fails, there is no point in opening it.
        vWEdycji();
    } catch (const std::exception &ex) {
        ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(ex));
        return;
    }
    iPowrot = 100;
    e->setFocus();
    dmMain->vPokazKalendarz(e, naglowek()->findField(QString::fromLatin1(pole)));
    if (!frmKalendarz) {
        iPowrot = 0;
        return;
    }
    // The second date decides the VAT period, as when it is typed.
    const bool bDruga = e == edtDataDruga;
    // The result is looked at when the calendar is destroyed. Only the second date, of sale or
    // receipt, has an effect on the VAT period; the other two need nothing more.
    connect(frmKalendarz, &QObject::destroyed, this, [this, bDruga] {
        if (iPowrot == 100 && bDruga)
            vOkresVatZDaty();
        iPowrot = 0;
    });
}

void TfrmFakturaDane::vKartaBanku()
{
    if (!dmKontr || bSprzedaz)
        return;
    const int iKontrahent = iCalkowita("ID_KONTRAHENTA");
    // The card shows one counterparty's accounts, so without a counterparty there is nothing to
    // open.
    if (iKontrahent <= 0) {
        ui::information(this, QStringLiteral("Uwaga"), QStringLiteral("Najpierw wybierz kontrahenta faktury"));
        return;
    }
    iPowrot = 6;
    qz::vUstawTag(this, 0);
    QWidget *karta = dmKontr->vKontrahentDane(this, iKontrahent, true);
    if (!karta) {
        iPowrot = 0;
        return;
    }
    connect(karta, &QObject::destroyed, this, [this] {
        // The chosen account is stored before the list is read again: vWypelnijBanki() then finds
        // it in the row and selects it, even when it was added on the card a moment ago.
        if (iPowrot == 6 && qz::iTag(this) > 0)
            bUstawWybrane("ID_KONTA_BANK", qz::iTag(this));
        iPowrot = 0;
        // Accounts added or changed on the card show in the combo.
        vWypelnijBanki();
    });
}

// Brings the own number to its zero-filled form on leaving the field. Only this field's link is
// updated, so a half-typed value elsewhere does not interfere.
void TfrmFakturaDane::vWlasnyOpuszczony()
{
    ui::FieldLink *l = ui::FieldLink::of(edtNrWlasny);
    if (!l || !naglowek()->active())
        return;
    try {
        l->updateRecord();
        vWEdycji();
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
        return;
    }
    bool ok = false;
    const int n = sTekst("NR_WLASNY").trimmed().toInt(&ok);
    // A text such as "12a" is not cut to 12: the user sees it quoted in the message and the number
    // becomes "000000". The message comes first because it reads the refused text from the column.
    if (!ok) {
        ui::showMessage(this, (bSprzedaz ? QStringLiteral("frmFSDane->edtWlasny(...) \n\n") : QStringLiteral("frmFZDane->edtWlasny(...) \n\n")) +
                                  QStringLiteral("'%1' nie jest poprawną liczbą całkowitą").arg(sTekst("NR_WLASNY")));
        vUstaw("NR_WLASNY", QStringLiteral("000000"));
        return;
    }
    vUstaw("NR_WLASNY", TDM::sUzupelnijZerami(n));
}

// Adds the lines up and puts the totals into the header. It walks the same query the grid shows,
// so the grid is switched off for the loop and the current line is restored before it is switched
// on again. A null amount counts as 0.00: lines of 100.00, null and 23.50 give 123.50.
void TfrmFakturaDane::vPrzeliczSumy()
{
    fb::Query *l = linie();
    fb::Query *q = naglowek();
    if (!l->active() || !q->active())
        return;
    const int iRekord = l->recNo();
    l->disableControls();
    sys::Decimal netto(0, 2), vat(0, 2), brutto(0, 2);
    auto kwota = [l](const char *p) {
        const fb::Field &f = l->fieldByName(QString::fromLatin1(p));
        return f.isNull() ? sys::Decimal(0, 2) : f.asDecimal();
    };
    // Every running sum is rounded to the grosz, as the register prints them.
    for (l->first(); !l->eof(); l->next()) {
        netto = (netto + kwota("NETTO")).rescaled(2);
        vat = (vat + kwota("VAT")).rescaled(2);
        brutto = (brutto + kwota("BRUTTO")).rescaled(2);
    }
    // With no current record, as in an empty set, there is no position to go back to.
    if (iRekord > 0)
        l->setRecNo(iRekord);
    l->enableControls();
    try {
        edycjafaktury::vUstawSumy(q, netto, vat, brutto);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd zapisu danych"), TdmMain::sOpisBledu(e));
    }
}

void TfrmFakturaDane::vDodajPozycje()
{
    // The right is asked again at each action: it may have been taken away since the editor opened.
    if (!qz::bMaPrawo(this, sKlasaListy(), qz::Prawo::DopisEdycja))
        return;
    // A line is attached to the invoice's identifier, and a new invoice gets that only by being
    // saved; a failed save therefore stops the command here.
    if (bEdycja() && !bZapiszFakture())
        return;
    if (iCalkowita("ID_REJESTRU") <= 0) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Brak wybranego REJESTRU  "));
        return;
    }
    iPowrot = 2;
    {
        TfrmRejestrDane okno(this, bSprzedaz ? 2 : 1, 0, iIdFaktury, iCalkowita("ID_REJESTRU"), true, 0);
        okno.exec();
    }
    vPoEdytorzeLinii();
}

void TfrmFakturaDane::vZmienPozycje()
{
    // The right is asked again at each action: it may have been taken away since the editor opened.
    if (!qz::bMaPrawo(this, sKlasaListy(), qz::Prawo::DopisEdycja))
        return;
    if (bEdycja() && !bZapiszFakture())
        return;
    if (iCalkowita("ID_REJESTRU") <= 0) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Brak wybranego REJESTRU  "));
        return;
    }
    fb::Query *l = linie();
    // With no line to change, the same command adds one: identifier 0 and mode 0 are what
    // vDodajPozycje() passes. So Enter, F2 and a double click also serve an invoice without lines.
    const bool bZmiana = l->active() && !l->isEmpty();
    iPowrot = 2;
    {
        TfrmRejestrDane okno(this, bSprzedaz ? 2 : 1, bZmiana ? l->fieldByName(QStringLiteral("ID")).asInteger() : 0, iIdFaktury,
                             iCalkowita("ID_REJESTRU"), true, bZmiana ? 1 : 0);
        okno.exec();
    }
    vPoEdytorzeLinii();
}

void TfrmFakturaDane::vPoEdytorzeLinii()
{
    iPowrot = 0;
    // Read again: the texts of a changed rate or group come with the row.
    const int iRekord = linie()->active() ? linie()->recNo() : 0;
    vOtworzLinie();
    if (iRekord > 0 && !linie()->isEmpty())
        linie()->setRecNo(std::min(iRekord, linie()->recordCount()));
    // The totals are added up after every visit to the line editor, whether or not anything was
    // changed in it.
    vPrzeliczSumy();
}

// Unlike adding and changing, deleting does not save the header first: a line that exists belongs
// to an invoice already saved. The new totals go into the header as after any change of lines.
void TfrmFakturaDane::vUsunPozycje()
{
    fb::Query *l = linie();
    if (!l->active() || l->isEmpty()) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Brak pozycji Vat..  "));
        return;
    }
    // Deleting a line is deleting in the invoice list's window: its delete right.
    if (!qz::bMaPrawo(this, sKlasaListy(), qz::Prawo::Usuwanie))
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                             bSprzedaz ? QStringLiteral("Usunąć wybraną pozycję ?") : QStringLiteral("Usunąć wybraną pozycję VAT?"),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo) != B::Yes)
        return;
    try {
        edycjafaktury::vUsunLinie(l);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
        // After a failure the lines are read again, so the grid shows what the database holds. The
        // totals are not touched, as no line has gone.
        vOtworzLinie();
        return;
    }
    vPrzeliczSumy();
}

// Checks the header before a save, in stages: pending texts go to the columns, the columns are
// gathered into CFaktura::Naglowek, CFaktura::bledy() lists the faults, and last come the
// questions about the year. False means the save must not go on; the user has then been told why
// or has answered no.
bool TfrmFakturaDane::bSprawdzDane()
{
    fb::Query *q = naglowek();
    try {
        ui::FieldLink::updateAll(q);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Znaleziono błędy !! "), TdmMain::sOpisBledu(e));
        return false;
    }
    auto data = [this](const char *p) { return wartosc(p).isNull() ? QDateTime() : naglowek()->fieldByName(QString::fromLatin1(p)).asDateTime(); };
    CFaktura::Naglowek n;
    n.bSprzedaz = bSprzedaz;
    n.iOstatniOkresVat = DM->iOstatniOkresVat;
    n.iOkres = iCalkowita("ID_OKRESU");
    n.iOkresVat = iCalkowita("ID_OKRESU_VAT");
    n.sNrFaktury = sTekst("NR_FAKTURY");
    n.tWystawienia = data("DATA_WYSTAWIENIA");
    n.tDruga = data(bSprzedaz ? "DATA_SPRZEDAZY" : "DATA_WPLYNIECIA");
    n.tTermin = data("TERMIN_ZAPLATY");
    n.iKontrahent = iCalkowita("ID_KONTRAHENTA");
    n.iRejestr = iCalkowita("ID_REJESTRU");
    if (!bSprzedaz) {
        n.sKomplet = sTekst("KOMPLET_PZ");
        n.iOkresKompl = iCalkowita("ID_OKRESU_KOMPL");
        // The register is read just for the value "3", the one whose truth depends on whether the
        // register has receipts.
        if (n.iRejestr > 0 && n.sKomplet.trimmed() == QLatin1String("3"))
            n.sCzyPzRejestru = rejestr().sCzyPz;
    }
    n.iWalutowy = iCalkowita("DOKUMENT_WALUTOWY");
    n.sWaluta = sTekst("WALUTA");
    n.bKurs = !wartosc("KURS").isNull();
    n.bKwotaWalutowa = !wartosc("KWOTA_WALUTOWA").isNull();
    // A warning and not a fault: a payment date before the issue date is shown to the user, and
    // the save continues.
    if (CFaktura::bTerminPrzedWystawieniem(n))
        ui::warning(this, QStringLiteral("Uwaga !! "), QStringLiteral("TERMIN ZAPLATY jest mniejszy od DATY WYSTAWIENIA !"));
    n.sParagraf = sTekst("PARAGRAF").trimmed();
    // An empty paragraph is not looked up, so it causes neither a database read nor a beep.
    if (!n.sParagraf.isEmpty())
        n.bParagrafZnany = iZnajdzParagraf(0, n.sParagraf) >= 1;
    const QList<CFaktura::Blad> bledy = CFaktura::bledy(n);
    if (!bledy.isEmpty()) {
        // Each fault's field takes the focus in turn: the last fault's keeps it.
        using P = CFaktura::Pole;
        // Maps a fault to the input it concerns. rgKomplet does not exist in the sales editor,
        // hence the test of the pointer before the focus is set.
        const std::pair<P, QWidget *> pola[] = {
            {P::Okres, cmbOkres},           {P::OkresVat, cmbOkresVat},         {P::NrFaktury, edtNrFaktury},
            {P::DataWystawienia, edtDataWystawienia}, {P::DataDruga, edtDataDruga}, {P::TerminZaplaty, edtTerminZaplaty},
            {P::Kontrahent, edtSkrot},      {P::Rejestr, cmbRejestr},           {P::Komplet, rgKomplet},
            {P::Waluta, edtWaluta},         {P::Paragraf, edtParagraf}};
        for (const CFaktura::Blad &b : bledy)
            for (const auto &[p, w] : pola)
                if (p == b.pole && w)
                    w->setFocus();
        ui::error(this, QStringLiteral("Znaleziono błędy !! "), CFaktura::sBledy(bledy));
        return false;
    }
    // A date of another year than the database's is kept only when the user says so; asked
    // for a new invoice and for a date changed since it was read.
    {
        const bool bNowa = q->state() == fb::DataSetState::Insert;
        struct Data {
            const char *pole;
            QString opis;
            QLineEdit *edt;
        };
        const Data daty[] = {
            {"DATA_WYSTAWIENIA", QStringLiteral("Data wystawienia faktury"), edtDataWystawienia},
            {bSprzedaz ? "DATA_SPRZEDAZY" : "DATA_WPLYNIECIA", bSprzedaz ? QStringLiteral("Data sprzedaży") : QStringLiteral("Data wpłynięcia faktury"),
             edtDataDruga},
        };
        for (const Data &d : daty) {
            const QDateTime t = data(d.pole);
            const QVariant stara = q->fieldByName(QString::fromLatin1(d.pole)).oldValue();
            // An existing invoice whose date has not changed is not asked about again, even if the
            // date lies in another year; a new invoice is asked in any case.
            if (!bNowa && stara.isValid() && !stara.isNull() && stara.toDateTime().date() == t.date())
                continue;
            if (!TDM::bDataWRokuLubPotwierdzona(this, d.opis, t.date(), QStringLiteral("fakturę"))) {
                if (d.edt)
                    d.edt->setFocus();
                return false;
            }
        }
    }
    return true;
}

// True means that the header has nothing left to save, also when there was nothing to begin with;
// callers use it as the condition for going on. False means refused or failed, with the header
// still in editing.
bool TfrmFakturaDane::bZapiszFakture()
{
    fb::Query *q = naglowek();
    if (!q->active() || !bEdycja())
        return true;
    if (!qz::bMaPrawo(this, sKlasaListy(), qz::Prawo::DopisEdycja))
        return false;
    if (!bSprawdzDane())
        return false;
    // Must be read before the write, since a saved row is no longer in the Insert state, and three
    // decisions below depend on it.
    const bool bNowa = q->state() == fb::DataSetState::Insert;
    // A new invoice that needs a ledger document goes down with it: the commit follows the
    // document and its link, or the invoice alone when they fail.
    const bool bZDokumentem = bNowa && iCzyDokumentJV > 0 && wartosc("ID_DOKUMENTU_JV").isNull();
    // The counterparty's settlement account, the header and the own number's counter are one
    // piece of work: a header that cannot be written leaves no account behind.
    try {
        edycjafaktury::ZapisNaglowka z;
        z.zapis.sUzytkownik = dmMain->PobierzUzytkownik();
        z.zapis.sNrWlasnyProponowany = sNrWlasnyProponowany;
        z.zapis.bNrWlasny = (bSprzedaz ? DM->iCzyNrWlasnyFS : DM->iCzyNrWlasnyFZ) == 1;
        // A cash payment uses the cash account, so a settlement account for the counterparty is
        // considered only for the other methods.
        z.bKonto = sTekst("SPOSOB_ZAPLATY").trimmed() != QLatin1String("G");
        z.sKonto = sTekst("KONTO_GOT").trimmed();
        z.sKodJV = edtKodJV->text();
        // The name for the ledger is preferred; when it is blank, the counterparty's ordinary name
        // takes its place.
        z.sNazwa = sTekst("KONTRAHENT_NAZWA_JV").trimmed().isEmpty() ? sTekst("KONTRAHENT_NAZWA") : sTekst("KONTRAHENT_NAZWA_JV");
        z.iKontrahent = iCalkowita("ID_KONTRAHENTA");
        z.bZDokumentem = bZDokumentem;
        // The write returns the invoice's identifier, needed for the lines. The two callbacks
        // carry messages from inside the write: the first says that the settlement account was not
        // added, the second that the own number had to be raised.
        iIdFaktury = edycjafaktury::iZapiszNaglowek(
            q, bSprzedaz, z,
            [this, &z] {
                ui::information(this, QString(),
                                (bSprzedaz ? QStringLiteral("Nie dopisano konta: ") : QStringLiteral("Nie dopisano  konta: ")) + z.sKonto +
                                    QStringLiteral("  do Planu Kont"));
            },
            [] {
                ui::information(nullptr, QStringLiteral("Zwiększono Numer własny faktury "), QStringLiteral("Numer własny faktury musi być unikalny"));
            });
    } catch (const std::exception &e) {
        // A new invoice keeps the identifier it drew; the next attempt draws another.
        if (bNowa && iCalkowita("ID") > 0)
            iIdFaktury = iCalkowita("ID");
        // A refusal brings its own title and text, and an empty text means that nothing is to be
        // shown. Anything else is a failure of the write and is reported with the name of the
        // invoice table.
        if (const auto *o = dynamic_cast<const CFaktura::Odmowa *>(&e)) {
            if (!o->tekst().isEmpty())
                ui::error(this, o->tytul(), o->tekst());
        } else {
            ui::error(this, QStringLiteral("Błąd zapisu danych"),
                      (bNowa ? QStringLiteral("Błąd podczas zapisu na %1  ") : QStringLiteral("Błąd podczas zapisu na %1  \n")).arg(bSprzedaz ? "FS" : "FZ") +
                          TdmMain::sOpisBledu(e));
        }
        return false;
    }
    // From here on the invoice counts as existing, and the number actually saved replaces the
    // proposal, so a second save starts from it.
    bIstniejaca = true;
    sNrWlasnyProponowany = sTekst("NR_WLASNY");
    setCaption((bSprzedaz ? QStringLiteral("Faktura sprzedaży : ") : QStringLiteral("Faktura zakupu : ")) + sTekst("NR_FAKTURY"));
    // A document that could not be made does not undo the save: the user is told, and the method
    // still answers true.
    if (bZDokumentem && iDopiszDokumentJV() == 0)
        ui::information(this, QString(), QStringLiteral("Nie dopisano do dokumentu do JV"));
    // The lines were opened before the identifier was known; now they are bound to the saved
    // invoice.
    if (bNowa)
        vOtworzLinie();
    return true;
}

// A cash invoice is one paid by "G" while the cash register is switched on in the parameters. Its
// ledger document is identified by a cash number the user gives, and its postings by the invoice's
// number.
bool TfrmFakturaDane::bKasowa() const
{
    return DM->iCzyRejestrKasowy == 1 && sTekst("SPOSOB_ZAPLATY").trimmed() == QLatin1String("G");
}

// Creates the ledger document and links the invoice to it; 1 means done, 0 not done. For a cash
// invoice the number and the kind of document come from the cash number window, for the others the
// kind comes from the register. Callers add their own message on 0.
int TfrmFakturaDane::iDopiszDokumentJV()
{
    if (!dmFinanse)
        return 0;
    const QString sBlad = bSprzedaz ? QStringLiteral("PO ZAPISIE !! ") : QStringLiteral("Błąd w zapisie! ");
    int iKod = 0;
    int iKasowy = 0;
    if (bKasowa()) {
        vPodajNrKasowy(bSprzedaz ? static_cast<QWidget *>(this) : static_cast<QWidget *>(m_lista.data()));
        const int iNr = DM->iNrKasowy;
        // A negative number means the user gave none. The invoice may be written but still waiting
        // for its document, so vBezDokumentu() has to finish it before leaving.
        if (iNr < 0) {
            // A new invoice waiting for its document is kept without one.
            try {
                edycjafaktury::vBezDokumentu(naglowek());
            } catch (const std::exception &e) {
                ui::error(this, QString(), QStringLiteral("Błąd zapisu ") + TdmMain::sOpisBledu(e));
            }
            return 0;
        }
        iKasowy = iNr;
        iKod = DM->iIdKoduDokKasowego;
    } else {
        const int iRejestr = iCalkowita("ID_REJESTRU");
        const bool bFs = bSprzedaz;
        iKod = odczytvat::odczyt(dmMain->dbGlowna,
                                 [iRejestr, bFs](fb::Transaction *tr) { return CFaktura::iKodDokumentu(dmMain->dbGlowna, tr, iRejestr, bFs); });
    }
    auto data = [this](const char *p) { return wartosc(p).isNull() ? QDateTime() : naglowek()->fieldByName(QString::fromLatin1(p)).asDateTime(); };
    CFaktura::Dokument d;
    d.iOkres = iCalkowita("ID_OKRESU");
    d.iKod = iKod;
    d.iKasowy = iKasowy;
    // The two dates change places between the kinds: a sales document is dated by the sale and
    // entered by the issue date, a purchase document is dated by the issue and entered by the
    // receipt date.
    d.tDokumentu = bSprzedaz ? data("DATA_SPRZEDAZY") : data("DATA_WYSTAWIENIA");
    d.tWprowadzenia = bSprzedaz ? data("DATA_WYSTAWIENIA") : data("DATA_WPLYNIECIA");
    d.sParagraf = DM->iPokazParagraf == 1 ? sTekst("PARAGRAF") : QString();
    // The new document and the invoice's link to it are one piece of work in the session's
    // transaction, with whatever the save wrote before: a failure of either leaves neither.
    try {
        edycjafaktury::iDopiszDokument(naglowek(), d);
        // The link was written to the database, so the row is read again before vPokazDokument()
        // takes the document's identifier from it.
        naglowek()->refreshRecord();
        vPokazDokument();
        return 1;
    } catch (const std::exception &e) {
        // What the save wrote before the document stays.
        if (const auto *o = dynamic_cast<const CFaktura::Odmowa *>(&e)) {
            ui::error(this, o->tytul(), o->tekst());
            ui::error(this, sBlad, QStringLiteral("Nie utworzono dokumentu w JV"));
        } else {
            ui::error(this, QString(), QStringLiteral("Błąd zapisu ") + TdmMain::sOpisBledu(e));
        }
        return 0;
    }
}

// Opens the goods receipts of a purchase invoice. They need the identifier of a saved invoice, and
// the values "2" and "3" say that there are none to attach, so those end with an explanation.
void TfrmFakturaDane::vPZ()
{
    if (bSprzedaz || (bEdycja() && !bZapiszFakture()) || iIdFaktury <= 0)
        return;
    const QString komplet = sTekst("KOMPLET_PZ").trimmed();
    if (komplet == QLatin1String("2")) {
        ui::error(this, QStringLiteral("Uwaga"), QStringLiteral("Fakturę zaznaczono jako KOMPLETNA bez PZ  "));
        return;
    }
    if (komplet == QLatin1String("3")) {
        ui::error(this, QStringLiteral("Uwaga"), QStringLiteral("W tym rejestrze nie występują PZ-tki!  "));
        return;
    }
    if (iCalkowita("ID_REJESTRU") <= 0) {
        ui::error(this, QStringLiteral("Uwaga"), QStringLiteral("Brak wybranego REJESTRU  "));
        return;
    }
    TfrmPZ::otworz(this, 1, iIdFaktury);
}

void TfrmFakturaDane::vDekretacja()
{
    // The right is asked again at each action: it may have been taken away since the editor opened.
    if (!qz::bMaPrawo(this, sKlasaListy(), qz::Prawo::DopisEdycja))
        return;
    if (bEdycja() && !bZapiszFakture())
        return;
    if (iIdFaktury <= 0)
        return;
    bool bPonownie = false;
    // Posting twice takes the user's consent, which is passed on as bPonownie so that iDekretuj()
    // knows it is a repetition.
    if (iCalkowita("AUTO_DEKRETACJA") == 1) {
        if (ui::MessageBox::show(this, QStringLiteral("Uwaga"),
                                 QStringLiteral("Była już automatyczna dekretacja .\n Czy chcesz ponownie rozdekretowac ?"),
                                 ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo) != B::Yes)
            return;
        bPonownie = true;
    }
    // -1 stands for no cash number. It is asked for only while the cash invoice has no document; a
    // negative answer ends the command before anything is posted.
    int iNrKasowy = -1;
    if (bKasowa() && wartosc("ID_DOKUMENTU_JV").isNull()) {
        vPodajNrKasowy(this);
        iNrKasowy = DM->iNrKasowy;
        if (iNrKasowy < 0)
            return;
    }
    // The grid is taken off the lines while the postings are made and put back straight after, so
    // it does not follow the queries during that work.
    grdLinie->setDataSource(nullptr);
    const int iDokument = m_dekretacja->iDekretuj(bSprzedaz, iIdFaktury, iNrKasowy, bPonownie);
    grdLinie->setDataSource(bSprzedaz ? DM->dscRFS : DM->dscRFZ);
    // The posting is over by now, so a failed refresh is not reported; the row then just keeps its
    // earlier values.
    try {
        naglowek()->refreshRecord();
    } catch (const std::exception &) {
    }
    vPokazDokument();
    // Without a document there is nothing to show; otherwise the posted document opens at once, so
    // the user can look at the result.
    if (iDokument <= 0 || !dmFinanse)
        return;
    iPowrot = 4;
    // For a cash invoice the call also gets the column NR_RACH and the invoice's number, the same
    // number by which vUsunDekrety() limits its deletion.
    dmFinanse->iDokumentKsiegowyTekst(this, nullptr, iDokument, true, bKasowa() ? QStringLiteral("NR_RACH") : QString(),
                                      bKasowa() ? sTekst("NR_FAKTURY") : QString());
    iPowrot = 0;
}

// Reached from the action, the panel's menu and a click on the panel. The right to edit is asked
// only when a document has to be created first; opening an existing one does not ask for it here.
void TfrmFakturaDane::vDokumentJV()
{
    if (bEdycja() && !bZapiszFakture())
        return;
    if (iIdFaktury <= 0 || !dmFinanse)
        return;
    if (wartosc("ID_DOKUMENTU_JV").isNull()) {
        if (!qz::bMaPrawo(this, sKlasaListy(), qz::Prawo::DopisEdycja))
            return;
        if (ui::MessageBox::show(this, QString(), QStringLiteral("Brak dokumentu w JV dla tej faktury \n Czy dopisać dokument JV ?"),
                                 ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo) != B::Yes)
            return;
        if (iDopiszDokumentJV() == 0) {
            // Without a document there is nothing to open.
            ui::information(this, QString(), QStringLiteral("Nie dopisano do dokumentu do JV"));
            return;
        }
    }
    iPowrot = 4;
    dmFinanse->iDokumentKsiegowyTekst(this, nullptr, iCalkowita("ID_DOKUMENTU_JV"), true,
                                      bKasowa() ? QStringLiteral("NR_RACH") : QString(), bKasowa() ? sTekst("NR_FAKTURY") : QString());
    iPowrot = 0;
    // The document may have been changed or renumbered while it was open, so the number is read
    // again.
    vPokazDokument();
}

void TfrmFakturaDane::vUsunDekrety()
{
    if (wartosc("ID_DOKUMENTU_JV").isNull()) {
        ui::error(this, QStringLiteral("Błąd "), QStringLiteral("Brak dokumentu - nie można usuwać"));
        return;
    }
    // Removing the postings deletes: the invoice list's delete right, before the question (the
    // ledger then checks its own).
    if (!dmFinanse || !qz::bMaPrawo(this, sKlasaListy(), qz::Prawo::Usuwanie))
        return;
    const int iDokument = iCalkowita("ID_DOKUMENTU_JV");
    const bool bKas = bKasowa();
    if (ui::MessageBox::show(this, QString(),
                             bKas ? QStringLiteral("Czy chcesz usunąć dekrety tej faktury z rejestru kasowego ?")
                                  : QStringLiteral("Czy chcesz usunąć dekrety tej faktury ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo) != B::Yes)
        return;
    // Postings are deleted under the ledger document editor's delete right.
    if (dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmDokumentyDane")) < 3) {
        ui::error(nullptr, QStringLiteral("Brak uprawnień"), dmMain->sBrakUsuwania);
        ui::information(this, bSprzedaz ? QStringLiteral("Uwaga ") : QString(), QStringLiteral("Nie usunięto dekretów"));
        return;
    }
    // The postings go and the invoice says so in one piece of work of the invoice's own
    // transaction: a failure of either leaves both as they were.
    TdmFinanse::WyborDekretow wybor;
    // For a cash invoice the choice is narrowed to postings bearing its number; for other invoices
    // no such condition is set.
    if (bKas)
        wybor.nrRach = sTekst("NR_FAKTURY");
    // Remembered before the attempt, because the call may leave the header in editing. After a
    // failure a header the user was already editing gets just these two columns back and keeps the
    // rest of the input; one that was not in editing is cancelled.
    const bool bBylaEdycja = bEdycja();
    const QVariant dokument = wartosc("ID_DOKUMENTU_JV");
    const QVariant dekretacja = wartosc("AUTO_DEKRETACJA");
    try {
        edycjafaktury::vUsunDekrety(naglowek(), iDokument, wybor, bKas);
    } catch (const std::exception &e) {
        // The invoice on the screen stays posted as the database keeps it; what the user typed
        // in it before stays in the editor.
        try {
            if (naglowek()->isEditing()) {
                if (bBylaEdycja) {
                    vUstaw("ID_DOKUMENTU_JV", dokument);
                    vUstaw("AUTO_DEKRETACJA", dekretacja);
                } else {
                    naglowek()->cancel();
                }
            }
        } catch (const std::exception &) {
        }
        // A refusal by the ledger is shown as a warning with its own text; other exceptions are
        // reported as failed writes.
        if (const auto *b = dynamic_cast<const BladDekretu *>(&e)) {
            ui::warning(this, QStringLiteral("Ostrzeżenie"), b->tekst());
            ui::information(this, bSprzedaz ? QStringLiteral("Uwaga ") : QString(), QStringLiteral("Nie usunięto dekretów"));
        } else {
            ui::error(this, QString(), QStringLiteral("Błąd zapisu ") + TdmMain::sOpisBledu(e));
        }
        vPokazDokument();
        return;
    }
    vPokazDokument();
}

// Checks that the lines' groups fit the type of the register now chosen, since the register can be
// changed after lines were entered. An invoice without lines passes. A failed read counts as not
// passed, which keeps the window open in canClose().
bool TfrmFakturaDane::bSprawdzTypRejestru()
{
    fb::Query *l = linie();
    if (!l->active() || l->isEmpty())
        return true;
    const int iTyp = rejestr().iTyp;
    bool ok = true;
    try {
        ok = odczytvat::odczyt(dmMain->dbGlowna, [this, iTyp](fb::Transaction *tr) {
            return CFaktura::bLinieTypuRejestru(dmMain->dbGlowna, tr, bSprzedaz, iIdFaktury, iTyp);
        });
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd !"), TdmMain::sOpisBledu(e));
        return false;
    }
    if (!ok)
        ui::error(this, QStringLiteral("Błąd "), QStringLiteral("Niezgodny TYP REJESTRU VAT z GRUPAMI rejestrów !!!"));
    return ok;
}

bool TfrmFakturaDane::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // Only the release of the left button opens the document, because the right one belongs to the
    // panel's menu. Returning true ends the event here, and a disabled window ignores the click.
    if (obiekt == pnlDokumentJV && zdarzenie->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(zdarzenie)->button() == Qt::LeftButton && isEnabled()) {
        vDokumentJV();
        return true;
    }
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// Settles the open edit before the window goes. Yes closes only after a successful save; No
// cancels the row; Cancel, or shutting the question without an answer, keeps the window.
bool TfrmFakturaDane::canClose()
{
    if (naglowek()->active() && bEdycja()) {
        const B b = ui::MessageBox::show(this, QString(), QStringLiteral("Czy Zapisać zmiany w fakturze ?"),
                                         ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNoCancel);
        if (b == B::Cancel || b == B::None)
            return false;
        if (b == B::Yes) {
            if (!bZapiszFakture())
                return false;
        } else {
            naglowek()->cancel();
            // The inputs may still hold typed text after the row is cancelled; resetting their
            // links brings them back to the row.
            for (ui::FieldLink *l : findChildren<ui::FieldLink *>())
                l->reset();
        }
    }
    // The list comes back only with lines that fit the register.
    return bSprawdzTypRejestru();
}

// Closes the lines' query but leaves the header's open, since vInicjuj() expects it may find it
// active. The list, if still there, is enabled again and receives the identifier of the invoice
// just edited.
void TfrmFakturaDane::closing()
{
    linie()->close();
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    // A list closed meanwhile (closing every window) is left alone.
    if (m_lista && !m_lista->isClosed()) {
        m_lista->setEnabled(true);
        m_lista->vPoEdytorze(iIdFaktury);
    }
}
