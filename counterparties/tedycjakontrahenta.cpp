/*
 * Runs the card of one counterparty: a tabbed MDI child window over a dataset the caller supplies,
 * with the record's own fields on some pages and the rows of four dependent tables on the others.
 * Construction builds the widgets first and then loads the data, either the current row or a
 * freshly appended one. Saving goes from the checks through the post to the closing work in
 * dmKontr, and then to the DOS export. The outcome is kept in m_wynik (0 nothing, 1 saved, 2 bank
 * account chosen); it decides whether closing asks a question and which ID goes into the owner's
 * "Tag". The owner is enabled again at closing.
 */
#include "tedycjakontrahenta.h"

#include "bases/qzbazy.h"
#include "tadreskontrahenta.h"
#include "tdmkontr.h"
#include "tfrmbankkontodane.h"
#include "tfrmkartotekowe.h"
#include "tfrmodbiorcadane.h"
#include "tnamiarkontrahenta.h"

#include "corelib/cdane.h"
#include "corelib/dos/cdoswin.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/dialogparts.h>
#include <ui/fieldlink.h>
#include <ui/masks.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Icon = ui::MessageBox::Icon;
using Buttons = ui::MessageBox::Buttons;
using Button = ui::MessageBox::Button;

const QColor kTlo(226, 226, 226);
// One string serves twice: as the class name given to the MDI child base and as the key of every
// rights check on this card.
const QString kKlasa = QStringLiteral("TEdycjaKontrahenta");

// The update statements of a detail page's table, keyed on ID.
fb::UpdateSql *updSzczegolu(QObject *wlasciciel, const QString &sStrona)
{
    // The key is the word siatka() also uses to name the query and the grid, so a new detail page
    // needs an entry here under exactly that word. The value is the table and its comma-separated
    // columns, with ID among them because the statements are keyed on it.
    static const QMap<QString, QPair<QString, QString>> tabele = {
        {QStringLiteral("Adres"),
         {QStringLiteral("KL_ADRES"), QStringLiteral("ID,TYP,ID_KONTAKTU,POCZTA,KOD_POCZT,MIEJSCOWOSC,ULICA,BUDYNEK,LOKAL")}},
        {QStringLiteral("Namiar"), {QStringLiteral("KL_NAMIARK"), QStringLiteral("ID,ID_KONTAKTU,NAMIAR,DOMYSLNY,OSOBA,TYP")}},
        {QStringLiteral("Odbiorca"),
         {QStringLiteral("KL_ODBIORCA"),
          QStringLiteral("ID,ID_KONTR,PLATNIK,NAZWA,TELEFON,OPIS,DODAL,DATA_DODANIA,ZMIENIL,DATA_ZMIANY")}},
        {QStringLiteral("Bank"),
         {QStringLiteral("KL_BANK_KONTO"), QStringLiteral("ID,ID_KONTR,DOMYSLNE,KONTO,NAZWA,KOD_POCZT,POCZTA,MIEJSCOWOSC,ULICA,"
                                                          "BUDYNEK,LOKAL,DODAL,DATA_DODANIA,ZMIENIL,DATA_ZMIANY")}},
    };
    // A name not in the map yields an empty pair, so the table name passed on would be empty.
    const auto t = tabele.value(sStrona);
    return TdmMain::updTabeli(wlasciciel, QStringLiteral("upd") + sStrona, t.first, t.second.split(QLatin1Char(',')));
}

// Each detail page's rows: its grid's statement before the order, and the column it starts
// sorted and searched by.
struct StronaSzczegolow {
    // The index of the tab in pgcStrony, so it depends on the order of the addTab() calls in
    // vZbuduj().
    int iStrona;
    // Ends right after the equals sign, as the counterparty's ID is appended as text: for ID 17
    // the address page reads "... WHERE ID_KONTAKTU = 17".
    const char *sWarunek;
    const char *sPole;
};
// Pages 0, 2 and 3 are missing because they show fields of the counterparty's own record. The same
// four numbers are repeated in zbiorStrony(), in the tab change handler and in the switches on the
// page, so they have to change together.
const StronaSzczegolow kStronySzczegolow[] = {
    {1, "SELECT * FROM KL_ADRES WHERE ID_KONTAKTU = ", "TYP"},
    {4, "SELECT * FROM KL_ODBIORCA WHERE ID_KONTR = ", "PLATNIK"},
    {5, "SELECT * FROM KL_BANK_KONTO WHERE ID_KONTR = ", "KONTO"},
    {6, "SELECT * FROM KL_NAMIARK WHERE ID_KONTAKTU = ", "OSOBA"},
};

// A linear search by page number; null means the page has no rows of its own, and callers use that
// as their test for a detail page.
const StronaSzczegolow *stronaSzczegolow(int iStrona)
{
    for (const StronaSzczegolow &s : kStronySzczegolow)
        if (s.iStrona == iStrona)
            return &s;
    return nullptr;
}


} // namespace

// Building has to come before opening: vOtworz() sets texts, selects the group and gives SQL to
// queries that vZbuduj() creates. The activation hook comes last, when the queries it looks at
// exist.
TEdycjaKontrahenta::TEdycjaKontrahenta(QWidget *owner, int iGrupa, bool bEdycja, fb::Query *zbior, fb::DataSource *zrodlo)
    : ui::MdiChild(kKlasa), m_owner(owner), m_grupa(iGrupa), m_edycja(bEdycja), m_zbior(zbior), m_zrodlo(zrodlo)
{
    ui::helpAction(this, QStringLiteral("HTML/Kartoteki/KontrDane.html"));
    if (auto *m = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(m);
    // The focused widget is remembered only when it lies inside the owner; closing() gives the
    // focus back to it.
    if (QWidget *f = owner ? owner->focusWidget() : nullptr; f && owner->isAncestorOf(f))
        m_fokusWlasciciela = f;
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kTlo);
    setPalette(p);
    vZbuduj();
    vOtworz();
    qz::vPodlaczAktywacje(this, [this] { vAktywacja(); });
}

TEdycjaKontrahenta::~TEdycjaKontrahenta() = default;

// Creates the widgets, the detail queries and the connections. The detail queries get no SQL here;
// that waits for vOtworz(), which knows the counterparty's ID. The group list is read here,
// because vOtworz() selects an entry in it.
void TEdycjaKontrahenta::vZbuduj()
{
    // Makes a named line edit with a length limit and links it to a column. A null column leaves
    // it unlinked, as with the code edit, whose text is carried to the field by hand.
    auto edycja = [this](QWidget *rodzic, const char *nazwa, const char *pole, int dlugosc) {
        auto *e = ui::named(new QLineEdit(rodzic), QString::fromLatin1(nazwa));
        e->setMaxLength(dlugosc);
        if (pole)
            new ui::FieldLink(e, m_zrodlo, QString::fromLatin1(pole));
        return e;
    };
    // A label and its widget take two neighbouring grid columns, c and c + 1; the span counts the
    // widget's columns only. With c = 0 and a span of 3 the widget covers columns 1 to 3, the full
    // width of the two-pair rows.
    auto wiersz = [](QGridLayout *g, int r, int c, const QString &etykieta, QWidget *w, int span = 1) {
        auto *l = new QLabel(etykieta);
        l->setBuddy(w);
        g->addWidget(l, r, c);
        g->addWidget(w, r, c + 1, 1, span);
    };
    auto pole = [this](QWidget *w, const char *kolumna) { new ui::FieldLink(w, m_zrodlo, QString::fromLatin1(kolumna)); };

    pgcStrony = ui::named(new QTabWidget(this), QStringLiteral("pgcStrony"));

    // Page 0: codes, names, main address, ways of contact.
    auto *podst = new QWidget;
    auto *gKody = new QGroupBox(QStringLiteral("Kody : "), podst);
    auto *kg = new QGridLayout(gKody);
    edtNip = edycja(gKody, "edtNip", "NIP", 30);
    edtRegon = edycja(gKody, "edtRegon", "REGON", 20);
    cmbGrupa = ui::named(new QComboBox(gKody), QStringLiteral("cmbGrupa"));
    auto *chbDostawca = ui::named(new QCheckBox(QStringLiteral("Dostawca"), gKody), QStringLiteral("chbDostawca"));
    auto *chbOdbiorca = ui::named(new QCheckBox(QStringLiteral("Odbiorca"), gKody), QStringLiteral("chbOdbiorca"));
    pole(chbDostawca, "DOSTAWCA");
    pole(chbOdbiorca, "ODBIORCA");
    // Not linked to KOD_JV, since the typed text has to be padded before it may reach the field.
    // The handlers further down move the value both ways, and vOtworz() narrows the limit of 20 to
    // the configured code length.
    edtKodJV = edycja(gKody, "edtKodJV", nullptr, 20);
    btnKontaJV = ui::named(new QPushButton(QStringLiteral("Utwórz konta w JV"), gKody), QStringLiteral("btnKontaJV"));
    edtSkrot = edycja(gKody, "edtSkrot", "SKROT", 60);
    edtPelna = edycja(gKody, "edtPelna", "PELNA", 100);
    edtNazwaJV = edycja(gKody, "edtNazwaJV", "NAZWA_JV", 40);
    wiersz(kg, 0, 0, QStringLiteral("NIP"), edtNip);
    wiersz(kg, 0, 2, QStringLiteral("REGON"), edtRegon);
    wiersz(kg, 1, 0, QStringLiteral("Grupa"), cmbGrupa);
    auto *rodzaj = new QHBoxLayout;
    rodzaj->addWidget(new QLabel(QStringLiteral("Rodzaj :")));
    rodzaj->addWidget(chbDostawca);
    rodzaj->addWidget(chbOdbiorca);
    rodzaj->addStretch(1);
    kg->addLayout(rodzaj, 1, 2, 1, 2);
    wiersz(kg, 2, 0, QStringLiteral("KOD JV : "), edtKodJV);
    kg->addWidget(btnKontaJV, 2, 2, 1, 2, Qt::AlignLeft);
    wiersz(kg, 3, 0, QStringLiteral("Skrót : "), edtSkrot, 3);
    wiersz(kg, 4, 0, QStringLiteral("Nazwa Pełna : "), edtPelna, 3);
    wiersz(kg, 5, 0, QStringLiteral("Nazwa JV : "), edtNazwaJV, 3);
    kg->setColumnStretch(1, 1);
    kg->setColumnStretch(3, 1);

    auto *gAdres = new QGroupBox(QStringLiteral("Adres Główny : "), podst);
    auto *ag = new QGridLayout(gAdres);
    QLineEdit *edtKod = edycja(gAdres, "edtKodPoczt", "KOD_POCZT", 6);
    edtKod->setInputMask(ui::editMask(kMaskaKoduPocztowego));
    wiersz(ag, 0, 0, QStringLiteral("Kod pocztowy"), edtKod);
    wiersz(ag, 0, 2, QStringLiteral("Poczta"), edycja(gAdres, "edtPoczta", "POCZTA", 30));
    wiersz(ag, 1, 0, QStringLiteral("Miejscowość"), edycja(gAdres, "edtMiejscowosc", "MIEJSCOWOSC", 30), 3);
    wiersz(ag, 2, 0, QStringLiteral("Ulica"), edycja(gAdres, "edtUlica", "ULICA", 40), 3);
    wiersz(ag, 3, 0, QStringLiteral("Budynek"), edycja(gAdres, "edtBudynek", "BUDYNEK", 6));
    wiersz(ag, 3, 2, QStringLiteral("Lokal"), edycja(gAdres, "edtLokal", "LOKAL", 6));
    auto *gKontakt = new QGroupBox(QStringLiteral("Sposoby kontaktu : "), podst);
    auto *cg = new QGridLayout(gKontakt);
    wiersz(cg, 0, 0, QStringLiteral("Telefon"), edycja(gKontakt, "edtTelefon", "TELEFON", 60));
    wiersz(cg, 1, 0, QStringLiteral("Tel. kom."), edycja(gKontakt, "edtTelefonKom", "TELEFON_KOM", 20));
    wiersz(cg, 2, 0, QStringLiteral("E-mail"), edycja(gKontakt, "edtEmail", "EMAIL", 40));
    wiersz(cg, 3, 0, QStringLiteral("Strona www"), edycja(gKontakt, "edtWww", "WWW", 40));
    auto *pg = new QGridLayout(podst);
    pg->addWidget(gKody, 0, 0, 1, 2);
    pg->addWidget(gAdres, 1, 0);
    pg->addWidget(gKontakt, 1, 1);
    pgcStrony->addTab(podst, QStringLiteral("&Podstawowe"));

    // Creates query, source and grid of one detail page; q and d are references, so the members
    // passed in are set here. The query shares the database and the transaction of the
    // counterparty's dataset, so the rows are read and written in the same transaction as the
    // card. The name must be a key of the map in updSzczegolu().
    auto siatka = [this](const char *nazwa, fb::Query *&q, fb::DataSource *&d, const QList<ui::GridColumn> &kolumny) {
        q = new fb::Query(m_zbior->database(), m_zbior->transaction(), this);
        q->setObjectName(QStringLiteral("que") + QLatin1String(nazwa));
        q->setUpdateObject(updSzczegolu(this, QLatin1String(nazwa)));
        d = new fb::DataSource(this);
        d->setDataSet(q);
        auto *g = ui::named(new ui::DBGrid(this), QStringLiteral("grd") + QLatin1String(nazwa));
        g->setColumns(kolumny);
        g->setDataSource(d);
        return g;
    };
    grdAdres = siatka("Adres", queAdres, dscAdres,
                      {{QStringLiteral("TYP"), QStringLiteral("Typ adresu"), 110},
                       {QStringLiteral("MIEJSCOWOSC"), QStringLiteral("Miejscowość"), 130},
                       {QStringLiteral("KOD_POCZT"), QStringLiteral("Kod pocztowy"), 80},
                       {QStringLiteral("ULICA"), QStringLiteral("Ulica"), 150},
                       {QStringLiteral("BUDYNEK"), QStringLiteral("Nr budynku"), 70},
                       {QStringLiteral("LOKAL"), QStringLiteral("Lokal"), 60}});
    grdOdbiorca = siatka("Odbiorca", queOdbiorca, dscOdbiorca,
                         {{QStringLiteral("PLATNIK"), QStringLiteral("Odbiorca "), 80},
                          {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 180},
                          {QStringLiteral("TELEFON"), QStringLiteral("Telefon"), 100},
                          {QStringLiteral("DODAL"), QStringLiteral("Dodał"), 70},
                          {QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 80},
                          {QStringLiteral("ZMIENIL"), QStringLiteral("Zminił"), 70},
                          {QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 80},
                          {QStringLiteral("OPIS"), QStringLiteral("Opis"), 150}});
    grdBank = siatka("Bank", queBank, dscBank,
                     {{QStringLiteral("DOMYSLNE"), QStringLiteral("Domyślne"), 60},
                      {QStringLiteral("KONTO"), QStringLiteral("Konto"), 220},
                      {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 150},
                      {QStringLiteral("KOD_POCZT"), QStringLiteral("Kod poczt"), 70},
                      {QStringLiteral("POCZTA"), QStringLiteral("Poczta"), 90},
                      {QStringLiteral("MIEJSCOWOSC"), QStringLiteral("Miejscowość"), 100},
                      {QStringLiteral("ULICA"), QStringLiteral("Ulica"), 100},
                      {QStringLiteral("BUDYNEK"), QStringLiteral("Bud."), 40},
                      {QStringLiteral("LOKAL"), QStringLiteral("Lokal"), 40}});
    grdNamiar = siatka("Namiar", queNamiar, dscNamiar,
                       {{QStringLiteral("OSOBA"), QStringLiteral("Osoba kontaktowa"), 180},
                        {QStringLiteral("TYP"), QStringLiteral("Typ kontaktu"), 120},
                        {QStringLiteral("NAMIAR"), QStringLiteral("Dane kontaktowe"), 200}});

    // The order of the addTab() calls fixes the page numbers used all over this code: 0 basic
    // data, 1 addresses, 2 trade terms, 3 remarks, 4 recipients, 5 bank accounts, 6 contacts. A
    // tab inserted in between shifts them, and kStronySzczegolow and the switches have to follow.
    pgcStrony->addTab(grdAdres, QStringLiteral("&Adresy"));
    auto *handl = new QWidget;
    auto *hg = new QGridLayout(handl);
    wiersz(hg, 0, 0, QStringLiteral("Rabat"), edycja(handl, "edtRabat", "RABAT", 6));
    wiersz(hg, 1, 0, QStringLiteral("Termin płatności"), edycja(handl, "edtTermin", "TERMIN", 6));
    wiersz(hg, 2, 0, QStringLiteral("Numer PESEL :"), edycja(handl, "edtPesel", "PESEL", 13));
    auto *chbVat = ui::named(new QCheckBox(QStringLiteral("Płatnik VAT : "), handl), QStringLiteral("chbPlatnikVat"));
    auto *chbRolnik = ui::named(new QCheckBox(QStringLiteral("Rolnik :"), handl), QStringLiteral("chbRolnik"));
    pole(chbVat, "PLATNIK_VAT");
    pole(chbRolnik, "ROLNIK");
    hg->addWidget(chbVat, 3, 1);
    hg->addWidget(chbRolnik, 4, 1);
    hg->setRowStretch(5, 1);
    hg->setColumnStretch(2, 1);
    pgcStrony->addTab(handl, QStringLiteral("&Handlowe"));
    auto *memo = ui::named(new QPlainTextEdit, QStringLiteral("memOpis"));
    pole(memo, "OPIS");
    pgcStrony->addTab(memo, QStringLiteral("&Uwagi"));
    pgcStrony->addTab(grdOdbiorca, QStringLiteral("&Odbiorcy "));
    pgcStrony->addTab(grdBank, QStringLiteral("&Konta bankowe"));
    pgcStrony->addTab(grdNamiar, QStringLiteral("&Namiary"));

    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz, const QString &podpowiedz = {}) {
        return ui::namedAction(this, QString::fromLatin1(nazwa), tekst, klawisz, podpowiedz);
    };
    actDodaj = akcja("actDodaj", QStringLiteral("&Dodaj"), QKeySequence(Qt::Key_Insert), QStringLiteral("Ins - Dodaj"));
    actZmien = akcja("actZmien", QStringLiteral("Zmień"), QKeySequence(Qt::Key_F2), QStringLiteral("F2 - Zmień"));
    actUsun = akcja("actUsun", QStringLiteral("&Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Ctrl+Del - Usuń"));
    actWybierz = akcja("actWybierz", QStringLiteral("&Wybierz"), QKeySequence(Qt::Key_F10), QStringLiteral("F10 - Wybierz"));
    actDrukuj = akcja("actDrukuj", QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P));
    // One set of actions serves all the pages: the current page is read when the action fires. On
    // a page without rows the called methods return at once.
    connect(actDodaj, &QAction::triggered, this, [this] { vDodajSzczegol(pgcStrony->currentIndex(), false); });
    connect(actZmien, &QAction::triggered, this, [this] { vDodajSzczegol(pgcStrony->currentIndex(), true); });
    connect(actUsun, &QAction::triggered, this, [this] { vUsunSzczegol(pgcStrony->currentIndex()); });
    connect(actWybierz, &QAction::triggered, this, &TEdycjaKontrahenta::actWybierzExecute);
    connect(actDrukuj, &QAction::triggered, this, [this] {
        QStringList naglowek;
        if (dmMain)
            dmMain->PrintData(this, m_zbior, &naglowek);
    });
    for (ui::DBGrid *g : {grdAdres, grdOdbiorca, grdBank, grdNamiar}) {
        // Painted as the lists are, the default bank account as a check box.
        g->onDrawColumnCell = [this, g](QPainter &p, const QRect &r, int kol, ui::GridColumn *c, const ui::GridDrawState &s) {
            if (dmMain)
                dmMain->vKolory(g, p, r, c, s, kol, m_sortSzczegolow.bRosnaco, m_sortSzczegolow.sSortuj,
                                m_sortSzczegolow.sSzukana, g == grdBank ? QStringLiteral("DOMYSLNE") : QString());
        };
        connect(g, &QAbstractItemView::doubleClicked, this, &TEdycjaKontrahenta::vWybierzLubZmien);
        connect(g, &ui::DBGrid::titleClicked, this, [this, g](int kol) { vSortujSzczegol(g, kol); });
        // Lets eventFilter() see the grid's keys first, for Enter and for Shift with the arrows.
        g->installEventFilter(this);
    }

    // The bank accounts' own menu: the page's actions, and the choice while an account is chosen.
    PopUpBank = new QMenu(grdBank);
    ui::keepAccessLetters(PopUpBank);
    PopUpBank->setObjectName(QStringLiteral("PopUpBank"));
    // Each entry is an action of its own that triggers the page's action, so the rights check and
    // the question stay in one place. The shortcut is copied for display in the menu.
    auto pozycja = [this](const char *nazwa, const QString &tekst, QAction *a) {
        QAction *m = PopUpBank->addAction(tekst);
        m->setObjectName(QString::fromLatin1(nazwa));
        m->setShortcut(a->shortcut());
        m->setShortcutVisibleInContextMenu(true);
        connect(m, &QAction::triggered, a, &QAction::trigger);
        return m;
    };
    pozycja("pmiDodaj", QStringLiteral("&Dodaj"), actDodaj);
    pozycja("pmiUsun", QStringLiteral("&Usuń"), actUsun);
    pozycja("pmiZmien", QStringLiteral("Zmień"), actZmien);
    pmiWybierz = PopUpBank->addAction(QStringLiteral("&Wybierz"));
    pmiWybierz->setObjectName(QStringLiteral("pmiWybierz"));
    pmiWybierz->setShortcut(QKeySequence(Qt::Key_F3));
    // With this context the key works while the focus is in the bank grid. That takes the
    // addAction() on the grid below too, since belonging to the menu alone ties the shortcut to
    // the menu.
    pmiWybierz->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    pmiWybierz->setShortcutVisibleInContextMenu(true);
    // Hidden until vUstawWyborBanku() turns the card into a chooser.
    pmiWybierz->setVisible(false);
    grdBank->addAction(pmiWybierz);
    connect(pmiWybierz, &QAction::triggered, this, &TEdycjaKontrahenta::actWybierzExecute);
    grdBank->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in coordinates of the grid's viewport, so the viewport does the mapping
    // to the screen.
    connect(grdBank, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopUpBank->popup(grdBank->viewport()->mapToGlobal(pos)); });

    pnlPrzyciski = ui::named(new QWidget(this), QStringLiteral("pnlPrzyciski"));
    btnWybierz = ui::pictureButton(QStringLiteral("btnWybierz"), actWybierz, przyciski, 4);
    QToolButton *btnDodaj = ui::pictureButton(QStringLiteral("btnDodaj"), actDodaj, przyciski, 2);
    QToolButton *btnUsun = ui::pictureButton(QStringLiteral("btnUsun"), actUsun, przyciski, 1);
    QToolButton *btnZmien = ui::pictureButton(QStringLiteral("btnZmien"), actZmien, przyciski, 3);
    auto *pp = new QHBoxLayout(pnlPrzyciski);
    pp->setContentsMargins(4, 0, 4, 0);
    // Puts the key's name above its button. The optional pointer hands the label back, so that it
    // can be hidden together with the button, as is done for the choice.
    auto kolumna = [pp](QToolButton *b, const QString &klawisz, QLabel **l = nullptr) {
        auto *v = new QVBoxLayout;
        v->setSpacing(0);
        auto *e = new QLabel(klawisz);
        e->setAlignment(Qt::AlignCenter);
        v->addWidget(e);
        v->addWidget(b);
        pp->addLayout(v);
        if (l)
            *l = e;
    };
    kolumna(btnWybierz, QStringLiteral("F10"), &lblWybierz);
    kolumna(btnDodaj, QStringLiteral("Ins"));
    kolumna(btnUsun, QStringLiteral("Ctrl+Del"));
    kolumna(btnZmien, QStringLiteral("F2"));
    pp->addStretch(1);
    // The card starts on page 0, which has no rows to add or delete.
    pnlPrzyciski->setVisible(false);
    btnWybierz->setVisible(false);
    lblWybierz->setVisible(false);
    // The button strip shows on the four detail pages, and the choice button with its label on the
    // bank page alone, and there only when the card was opened for choosing an account.
    connect(pgcStrony, &QTabWidget::currentChanged, this, [this](int i) {
        vWejscieNaStrone(i);
        const bool bSzczegol = i == 1 || i == 4 || i == 5 || i == 6;
        pnlPrzyciski->setVisible(bSzczegol);
        const bool bWybor = m_wyborBanku && i == 5;
        btnWybierz->setVisible(bWybor);
        lblWybierz->setVisible(bWybor);
    });

    const ui::ActionButton zapisz = ui::saveButton(this, przyciski);
    const ui::ActionButton anuluj = ui::cancelButton(this, przyciski);
    actZapisz = zapisz.action;
    actAnuluj = anuluj.action;
    // Closes only when bZapisz() returns true. After a successful save m_wynik is 1, so canClose()
    // does not ask about the changes again.
    connect(actZapisz, &QAction::triggered, this, [this] {
        if (bZapisz())
            close();
    });
    // Goes through canClose() like the window's own close button, so unsaved changes still raise
    // the question.
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    connect(btnKontaJV, &QPushButton::clicked, this, &TEdycjaKontrahenta::btnKontaJVClick);

    // The code edit pads what was typed to the code length when left; a change by the user
    // keeps the counter from being consumed at save.
    connect(edtKodJV, &QLineEdit::textEdited, this, [this] {
        if (isVisible() && dmKontr)
            dmKontr->bKodZmieniony = true;
    });
    // With a code length of 5, "42" typed here becomes "00042" in the field and in the edit. The
    // dataset has to be in an editing state before the field is set, hence the edit() for a row
    // that is only being browsed.
    connect(edtKodJV, &QLineEdit::editingFinished, this, [this] {
        if (edtKodJV->text().isEmpty() || !dmKontr || !m_zbior->active())
            return;
        if (!m_zbior->isEditing())
            m_zbior->edit();
        const QString sKod = dmKontr->sUtworzKOD_JV(edtKodJV->text());
        m_zbior->fieldByName(QStringLiteral("KOD_JV")).setValue(sKod);
        edtKodJV->setText(sKod);
    });
    // The way back from the field to the unlinked edit. A null field stands for a change of the
    // record as a whole. While the edit has the focus it is left alone, so that half-typed text is
    // not overwritten.
    connect(m_zrodlo, &fb::DataSource::dataChanged, this, [this](fb::Field *f) {
        if (!f || f->fieldName() == QLatin1String("KOD_JV"))
            if (m_zbior->active() && !edtKodJV->hasFocus())
                edtKodJV->setText(m_zbior->fieldByName(QStringLiteral("KOD_JV")).asString());
    });
    // Fills the ledger name and the short name from the full name, but only where they are still
    // null, so values already entered are kept. updateRecord() comes first: without it the field
    // could still hold the text from before the edit.
    connect(edtPelna, &QLineEdit::editingFinished, this, [this] {
        if (auto *l = ui::FieldLink::of(edtPelna))
            l->updateRecord();
        fb::Field &pelna = m_zbior->fieldByName(QStringLiteral("PELNA"));
        if (pelna.isNull())
            return;
        // 40 here and 60 below are the length limits of the two edits; a full name may have up to
        // 100 characters and is cut to fit.
        if (m_zbior->fieldByName(QStringLiteral("NAZWA_JV")).isNull())
            m_zbior->fieldByName(QStringLiteral("NAZWA_JV")).setValue(pelna.asString().left(40));
        if (m_zbior->fieldByName(QStringLiteral("SKROT")).isNull())
            m_zbior->fieldByName(QStringLiteral("SKROT")).setValue(pelna.asString().left(60));
    });
    // setText() puts the cursor at the end, so its position is saved and restored; otherwise
    // typing in the middle of the name would jump. setText() does not emit textEdited, so the
    // handler does not call itself.
    connect(edtSkrot, &QLineEdit::textEdited, this, [this](const QString &s) {
        if (s != s.toUpper()) {
            const int k = edtSkrot->cursorPosition();
            edtSkrot->setText(s.toUpper());
            edtSkrot->setCursorPosition(k);
        }
    });
    // Checked on every keystroke, and a duplicate only brings a warning: sSprawdz() does not look
    // at the tax number, so saving stays possible. m_id is passed so that the counterparty's own
    // row does not count as a duplicate.
    connect(edtNip, &QLineEdit::textEdited, this, [this](const QString &s) {
        if (!edtNip->hasFocus() || !m_zbior->isEditing() || !dmKontr)
            return;
        if (!dmKontr->bUnikalnyNIP(s, m_id))
            ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                                 QStringLiteral("Numer nip ") + s + QStringLiteral(" już jest w bazie danych"), Icon::Warning);
    });

    // Groups of the data module's tree; the choice is written at once.
    if (dmKontr) {
        fb::Query *g = dmKontr->queGrupyKontr;
        try {
            if (!g->active())
                g->open();
            // The group's ID travels as the item's data; vOtworz() finds the entry by it and the
            // handler below writes it to the record.
            for (g->first(); !g->eof(); g->next())
                cmbGrupa->addItem(g->fieldByName(QStringLiteral("NAZWA")).asString(),
                                  g->fieldByName(QStringLiteral("ID")).asInteger());
        } catch (const std::exception &) {
        }
    }
    // activated comes from a choice by the user, not from setCurrentIndex(), so selecting the
    // entry while the card loads does not touch the record. When edit() refuses, nothing is
    // written.
    connect(cmbGrupa, &QComboBox::activated, this, [this](int i) {
        if (m_zrodlo->edit())
            m_zbior->fieldByName(QStringLiteral("ID_GRUPA")).setValue(cmbGrupa->itemData(i));
    });

    auto *dolny = new QHBoxLayout;
    dolny->setContentsMargins(4, 0, 4, 4);
    dolny->addWidget(zapisz.button);
    dolny->addWidget(anuluj.button);
    dolny->addStretch(1);
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(pgcStrony, 1);
    uklad->addWidget(pnlPrzyciski);
    uklad->addLayout(ui::keyedButtonRow({{zapisz.button, "Ctrl+S"}, {anuluj.button, "Esc"}}));
    delete dolny;
}

// Loads the card in one of two ways: an existing counterparty with its detail rows and the check
// whether its code is locked, or a new row with default values and a proposed code. The unlinked
// code edit and the group box are then filled from the record, the same way for both.
void TEdycjaKontrahenta::vOtworz()
{
    // The flag lives in the shared data module, so typing on an earlier card has to be forgotten
    // before this one starts.
    if (dmKontr)
        dmKontr->bKodZmieniony = false;
    // Without dmMain a length of 5 is assumed; 0 or less leaves the edit's own limit of 20.
    const int iDlugosc = dmMain ? dmMain->PobierzJV_KontrKodDlugosc() : 5;
    if (iDlugosc > 0)
        edtKodJV->setMaxLength(iDlugosc);
    if (!m_zbior->active())
        m_zbior->open();
    // Taken before append() moves the dataset off this row: closing() uses it to put the list back
    // when nothing was saved. On an empty dataset it stays invalid and no row is looked for.
    fb::Field *id = m_zbior->findField(QStringLiteral("ID"));
    m_idStartowe = id && !id->isNull() ? id->value() : QVariant();
    if (m_edycja) {
        m_id = m_idStartowe.toInt();
        setCaption(QStringLiteral("Kontrahent : ") + m_zbior->fieldByName(QStringLiteral("PELNA")).asString());
        // The detail queries get their SQL here, for an existing counterparty only.
        for (const StronaSzczegolow &strona : kStronySzczegolow) {
            fb::Query *q = zbiorStrony(strona.iStrona);
            q->setSql(QLatin1String(strona.sWarunek) + QString::number(m_id));
            q->open();
        }
        // A code that already names a ledger account of the counterparty stays as it is: an
        // account whose number is the code, or a settlement account, which keeps the code at the
        // end of its symbol only (its number holds the analytic part before the code).
        const QString sKod = m_zbior->fieldByName(QStringLiteral("KOD_JV")).asString().trimmed();
        bool bZablokowany = false;
        // With the code "00042", an account numbered "00042" locks it, and so does a settlement
        // account shown as "201-00042"; an account shown as "401-00042" that is not a settlement
        // account does not.
        auto s = TdmMain::sqlOtworz(m_zbior->database(), m_zbior->transaction(),
                                    QStringLiteral("SELECT NUMER, NAZWA_WYSWIETLANA, ROZRACHUNKOWE FROM JV_PLANKONT "
                                                   "WHERE SLOWNIK_NALEZY = 2 AND SLOWNIK_ID = ?"),
                                    {m_id}, false);
        // Stops at the first match. The test for an empty code is needed because any text ends
        // with the empty string, so every settlement account would lock it.
        for (; s && !s->eof() && !bZablokowany && !sKod.isEmpty(); s->next())
            bZablokowany = s->field(0).asString().trimmed() == sKod
                || (s->field(2).asInteger() == 1 && s->field(1).asString().trimmed().endsWith(sKod));
        edtKodJV->setEnabled(!bZablokowany);
        edtKodJV->setFocusPolicy(bZablokowany ? Qt::NoFocus : Qt::StrongFocus);
        QPalette pk = edtKodJV->palette();
        // A pale yellow background shows the locked state, white the editable one.
        pk.setColor(QPalette::Base, bZablokowany ? QColor(255, 255, 225) : QColor(Qt::white));
        edtKodJV->setPalette(pk);
    } else {
        setCaption(QStringLiteral("Nowy kontrahent"));
        // Marks a counterparty not yet saved: adding detail rows is refused while the ID is not
        // positive, and the checks for duplicates have no row of its own to leave out.
        m_id = -1;
        // Puts the dataset into the insert state, by which bZapisz() later recognises a new
        // counterparty.
        m_zbior->append();
        auto ustaw = [this](const char *pole, const QVariant &v) { m_zbior->fieldByName(QLatin1String(pole)).setValue(v); };
        ustaw("ID_GRUPA", m_grupa);
        for (const char *pole : {"DOSTAWCA", "ODBIORCA", "PLATNIK_VAT", "ROLNIK", "RABAT"})
            ustaw(pole, 0);
        ustaw("TERMIN", 14);
        // The free number found is padded like a typed code: 42 with a length of 5 gives "00042".
        // It is only a proposal; saving can still move it on if another session takes it first.
        if (dmKontr)
            ustaw("KOD_JV", dmKontr->sUtworzKOD_JV(QString::number(dmKontr->iZnajdzNumerDok(-1))));
    }
    edtKodJV->setText(m_zbior->fieldByName(QStringLiteral("KOD_JV")).asString());
    const int iGrupa = m_zbior->fieldByName(QStringLiteral("ID_GRUPA")).asInteger();
    cmbGrupa->setCurrentIndex(std::max(0, cmbGrupa->findData(iGrupa)));
    // The address and contact pages belong to a saved counterparty.
    pgcStrony->setTabVisible(1, m_edycja);
    pgcStrony->setTabVisible(6, m_edycja);
    pgcStrony->setCurrentIndex(0);
}

// Shows the card in the main window that holds the owner, or in the current one when the owner is
// not an MDI child, then sets its size and the starting focus.
void TEdycjaKontrahenta::vPokaz()
{
    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    if (auto *m = qobject_cast<ui::MdiChild *>(m_owner.data()); m && m->mainWindow())
        glowne = m->mainWindow();
    showAsMdiChild(glowne);
    if (QMdiSubWindow *ramka = subWindow()) {
        // The flags leave out the minimise and maximise buttons.
        ramka->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        ramka->move(10, 10);
        // The frame's size less the card's gives the borders and the title bar; added to 900 x
        // 450, or to the minimum size where that is larger, it gives the card itself the wanted
        // size.
        ramka->resize(ramka->size() - size() + QSize(900, 450).expandedTo(minimumSizeHint()));
        ramka->show();
    }
    if (dmMain)
        dmMain->vAddWindowTab(this);
    edtNip->setFocus();
}

// Turns an opened card into a chooser of a bank account. From then on Enter, double click and F10
// on the bank page choose the current account, and closing() hands back its ID or 0, not the
// counterparty's.
void TEdycjaKontrahenta::vUstawWyborBanku()
{
    m_wyborBanku = true;
    pmiWybierz->setVisible(true);
    // With the tab widget's signals blocked, the page change handler does not run, so the button
    // strip has to be shown by hand below.
    const QSignalBlocker b(pgcStrony);
    pgcStrony->setCurrentIndex(5);
    // Opened on the page, not entered: the buttons show without the choice controls.
    pnlPrzyciski->setVisible(true);
}

// Runs when the window is activated, which includes the return from a window opened by the card.
// Closed detail queries are opened again, though not for a new counterparty, whose queries have no
// SQL.
void TEdycjaKontrahenta::vAktywacja()
{
    for (fb::Query *q : {queAdres, queNamiar, queOdbiorca, queBank})
        if (m_edycja && !q->active())
            q->open();
    // Tells the return from the accounts window apart from other activations. A positive "Tag"
    // means the accounts in lstKonta are to be made at the next save; the property is then cleared
    // so the answer is read once. Without a positive answer, accounts already waiting go on
    // waiting.
    if (m_oknoKont) {
        m_oknoKont = false;
        if (property("Tag").toInt() > 0)
            m_kontaOczekuja = true;
        setProperty("Tag", 0);
    }
}

// Collects all the errors rather than stopping at the first, and returns them as one text, empty
// when the card may be saved. It may throw, as the code check reads the database; bZapisz()
// catches that.
QString TEdycjaKontrahenta::sSprawdz()
{
    // Taking the focus from the current edit makes its editingFinished handler run, so the code is
    // padded and the names are filled in before the checks. Only then are the linked widgets
    // written to their fields.
    pgcStrony->setFocus();
    ui::FieldLink::updateAll(m_zbior);
    QStringList l;
    if (edtSkrot->text().isEmpty())
        l << QStringLiteral(". Pole Skrót nie może być puste !\n");
    if (edtPelna->text().isEmpty())
        l << QStringLiteral(". Pole Pełna nie może być puste !\n");
    if (m_zbior->fieldByName(QStringLiteral("ID_GRUPA")).isNull())
        l << QStringLiteral(". Wybierz grupę dla kontrahenta !\n");
    if (dmKontr) {
        // Here the field is checked and not the edit, as it holds the padded code that will be
        // stored.
        const QString sKod = dmKontr->sSprawdzKontrahentKod(m_zbior, m_zbior->fieldByName(QStringLiteral("KOD_JV")).asString(),
                                                            m_id);
        if (!sKod.isEmpty()) {
            l << QStringLiteral(". ") + sKod + QStringLiteral("\n");
            edtKodJV->setFocus();
        }
    }
    if (l.isEmpty())
        return {};
    QString s = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    // The entries start with a dot, so the number goes straight in front: "1" and ". Pole Skrót
    // ..." give "1. Pole Skrót ...".
    for (int i = 0; i < l.size(); ++i)
        s += QString::number(i + 1) + l[i];
    return s;
}

// Returns true when the card may close, which includes the case of nothing to save, and false when
// it has to stay open. A new row gets its ID and defaults, a changed one its change marks; then
// come the post, the closing work in dmKontr and the export. Both failure paths set m_wynik back
// to 0, so canClose() goes on asking about the unsaved data.
bool TEdycjaKontrahenta::bZapisz()
{
    if (!dmMain || !dmKontr)
        return false;
    if (m_zbior->isEditing() && !qz::bMaPrawo(this, kKlasa, qz::Prawo::DopisEdycja))
        return false;
    QString sBledy;
    try {
        sBledy = sSprawdz();
    } catch (const std::exception &e) {
        sBledy = TdmMain::sOpisBledu(e);
    }
    if (!sBledy.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), sBledy, Icon::Warning);
        return false;
    }
    const QDateTime dzis(QDate::currentDate(), QTime(0, 0));
    // Read before the post, which ends the insert state; the later steps still need to know.
    const bool bNowy = m_zbior->state() == fb::DataSetState::Insert;
    if (bNowy) {
        // A generator's values are not given back by a rollback, so a save that fails leaves a gap
        // and the next try takes a fresh ID.
        const int id = dmMain->iPobierzGenerator(QStringLiteral("select gen_id(GEN_KL_KONTAKT_ID,1) as ile from rdb$database"));
        if (id <= 0)
            return false;
        m_id = id;
        m_zbior->fieldByName(QStringLiteral("ID")).setValue(id);
        m_zbior->fieldByName(QStringLiteral("DATA_DODANIA")).setValue(dzis);
        m_zbior->fieldByName(QStringLiteral("DODAL")).setValue(dmMain->PobierzUzytkownik());
        m_zbior->fieldByName(QStringLiteral("BLOKADA")).setValue(0);
        m_zbior->fieldByName(QStringLiteral("WIDOCZNY")).setValue(1);
        // Set ahead of the post; the failure branches below take it back.
        m_wynik = 1;
    } else if (m_zbior->state() == fb::DataSetState::Edit) {
        m_zbior->fieldByName(QStringLiteral("ZMIENIL")).setValue(dmMain->PobierzUzytkownik());
        m_zbior->fieldByName(QStringLiteral("DATA_ZMIANY")).setValue(dzis);
        m_wynik = 1;
    }
    // The dataset was neither inserting nor editing, so there is nothing to store and the card may
    // simply close.
    if (m_wynik != 1)
        return true;
    fb::Transaction *tr = m_zbior->transaction();
    if (!tr->inTransaction())
        tr->start();
    // Upper case is forced once more here, because a short name copied from the full name did not
    // pass through the typing handler.
    m_zbior->fieldByName(QStringLiteral("SKROT")).setValue(edtSkrot->text().toUpper());
    // A code another session took since the proposal moves on to the next counter value.
    for (int proba = 0;; ++proba) {
        try {
            m_zbior->post();
            break;
        } catch (const std::exception &e) {
            // bKontrPostError() returns true when it has moved the code of a new row on, so the
            // same row is posted again. The limit allows 1000 repeats; after that the error is
            // treated like any other.
            if (proba < 1000 && dmKontr->bKontrPostError(m_zbior, e))
                continue;
            // The ID assigned above was not stored, so the card counts as unsaved again and the
            // next save takes a new one.
            if (bNowy)
                m_id = -1;
            m_wynik = 0;
            // When this returns true the card shows no message of its own.
            if (qz::bZmienionyPrzezInnego(this, m_zbior, e))
                return false;
            if (!QString::fromUtf8(e.what()).contains(QLatin1String("UNQ_KL_KONTAKT")))
                ui::MessageBox::show(this, QStringLiteral("Błąd zapisu danych"),
                                     QStringLiteral("Nie udało się zapisać kontrahenta.\n\n") + TdmMain::sOpisBledu(e),
                                     Icon::Warning);
            // What was typed stays on the card.
            return false;
        }
    }
    try {
        // The accounts are passed only when the user asked for them. The call does the counter,
        // the accounts and the commit as one piece of work and throws after rolling back.
        dmKontr->vZakonczZapisKontrahenta(m_zbior->database(), tr, bNowy, m_kontaOczekuja ? lstKonta : QStringList(),
                                          m_zbior->fieldByName(QStringLiteral("KOD_JV")).asString(),
                                          m_zbior->fieldByName(QStringLiteral("NAZWA_JV")).asString(), m_id);
        // Cleared only after success: a save repeated after a failure passes the accounts again.
        m_kontaOczekuja = false;
    } catch (const std::exception &e) {
        // Nothing of the card was stored: it stays open, edited as typed, so that saving tries again.
        m_zbior->resumeLastPost();
        if (bNowy)
            m_id = -1;
        m_wynik = 0;
        ui::MessageBox::show(this, QStringLiteral("Błąd zapisu danych"),
                             QStringLiteral("Nie udało się zapisać kontrahenta.\n\n") + TdmMain::sOpisBledu(e), Icon::Warning);
        return false;
    }
    // Cuts the line edits off from the record, so that later moves of the dataset, such as the
    // locate() in closing(), do not reach them. Deleting a null link is harmless.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        delete ui::FieldLink::of(e);
    // Comes after the commit, so a failed export does not undo the save.
    vWyslijDoDos(!bNowy);
    return true;
}

void TEdycjaKontrahenta::vWyslijDoDos(bool bZmiana)
{
    // The saved counterparty goes to the DOS edition's register when the administrator keeps
    // the two in step; the card says so while the exchange program works.
    CDosWin dos(this, m_zbior->database(), m_zbior->transaction());
    if (!dos.bAktKontr)
        return;
    auto *pnlInfo = new QLabel(QStringLiteral("Trwa aktualizacja zbioru SP_KONTR.dbf w systemie DOS!! Proszę czekać."), this);
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    pnlInfo->setAlignment(Qt::AlignCenter);
    pnlInfo->setAutoFillBackground(true);
    pnlInfo->setFrameShape(QFrame::Panel);
    // A strip 40 pixels high across the middle of the card: with a height of 450 it starts at 205.
    pnlInfo->setGeometry(0, height() / 2 - 20, width(), 40);
    pnlInfo->show();
    pnlInfo->raise();
    // Gets the label painted before the export holds up the event loop. User input is left out, so
    // no click or key can act on the card meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        dos.iEksportRekordu(this, QStringLiteral("SP_KONTR"), bZmiana, m_zbior->fieldByName(QStringLiteral("KOD_JV")).asString(),
                            m_zbior);
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e), Icon::Error);
    }
    delete pnlInfo;
}

// No question is asked after a save or the choice of an account, or when nothing is being edited.
// Otherwise Yes closes only if the save succeeds, No lets closing() cancel the edit, and any other
// answer keeps the card open.
bool TEdycjaKontrahenta::canClose()
{
    if (m_wynik != 0 || !m_zbior->isEditing())
        return true;
    switch (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Zapisać wprowadzone zmiany ?"),
                                 Icon::Question, Buttons::YesNoCancel)) {
    case Button::Yes:
        return bZapisz();
    case Button::No:
        return true;
    default:
        return false;
    }
}

// Hands the result back: writes the "Tag", drops an unsaved edit, puts the shared dataset on the
// right row, and brings the owner and its focus back. The "Tag" has to be set before the owner
// comes to the front, as a window may read it on activation, the way vAktywacja() does here.
void TEdycjaKontrahenta::closing()
{
    int iTag = 0;
    if (m_wynik == 2) {
        // The chosen account is the current row of the bank query; without any row the result is
        // 0.
        fb::Field *id = queBank->active() && !queBank->isEmpty() ? queBank->findField(QStringLiteral("ID")) : nullptr;
        iTag = id ? id->asInteger() : 0;
    } else if (m_wynik == 1 && !m_wyborBanku) {
        // Choosing a bank account, the caller takes the account's ID: a saved card hands back none.
        iTag = m_id;
    }
    // The links are removed before cancel(), so the line edits take no part in restoring the
    // record. After a save bZapisz() has removed them already.
    if (m_wynik != 1) {
        for (QLineEdit *e : findChildren<QLineEdit *>())
            delete ui::FieldLink::of(e);
        if (m_zbior->isEditing())
            m_zbior->cancel();
    }
    if (m_owner) {
        m_owner->setEnabled(true);
        m_owner->setProperty("Tag", iTag);
    }
    if (m_zbior->active()) {
        // After a save the list goes to the stored counterparty, otherwise back to the row it
        // stood on when the card opened; append() had moved it away.
        const QVariant cel = m_wynik == 1 ? QVariant(m_id) : m_idStartowe;
        if (cel.isValid())
            m_zbior->locate(QStringLiteral("ID"), cel);
    }
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (auto *m = qobject_cast<ui::MdiChild *>(m_owner.data()))
        m->bringToFront();
    // Comes after the owner was enabled, since a widget inside a disabled window counts as
    // disabled and would fail the test.
    if (QWidget *f = m_fokusWlasciciela.data(); f && f->isVisible() && f->isEnabled())
        f->setFocus(Qt::OtherFocusReason);
}

// Maps a page number to its query and, if asked, its source. Other pages give null for both, which
// callers take as nothing to do here.
fb::Query *TEdycjaKontrahenta::zbiorStrony(int iStrona, fb::DataSource **zrodlo) const
{
    fb::Query *q = nullptr;
    fb::DataSource *d = nullptr;
    switch (iStrona) {
    case 1: q = queAdres; d = dscAdres; break;
    case 4: q = queOdbiorca; d = dscOdbiorca; break;
    case 5: q = queBank; d = dscBank; break;
    case 6: q = queNamiar; d = dscNamiar; break;
    default: break;
    }
    if (zrodlo)
        *zrodlo = d;
    return q;
}

// Opens the editor for a new or the current row of the page. The editor gets the page's own query
// and source, so it works on the very rows the grid shows.
void TEdycjaKontrahenta::vDodajSzczegol(int iStrona, bool bZmiana)
{
    fb::DataSource *d = nullptr;
    fb::Query *q = zbiorStrony(iStrona, &d);
    if (!q)
        return;
    // A change needs a current row; adding does not.
    if (bZmiana && (!q->active() || q->isEmpty()))
        return;
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::DopisEdycja))
        return;
    // The detail rows refer to the counterparty's ID, which does not exist before the first save.
    if (m_id <= 0) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Najpierw zapisz dane kontrahenta"),
                             Icon::Warning);
        return;
    }
    if (!q->active())
        q->open();
    const QString sSkrot = m_zbior->fieldByName(QStringLiteral("SKROT")).asString();
    TEdytorKontr *okno = nullptr;
    switch (iStrona) {
    case 1: okno = new TAdresKontrahenta(this, sSkrot, m_id, bZmiana, q, d); break;
    case 4: okno = new TfrmOdbiorcaDane(this, sSkrot, m_id, bZmiana, q, d); break;
    case 5: okno = new TfrmBankKontoDane(this, sSkrot, m_id, bZmiana, q, d); break;
    // Page 6; pages without rows were turned away above by the null query.
    default: okno = new TNamiarKontrahenta(this, sSkrot, m_id, bZmiana, q, d); break;
    }
    // The card takes no input while the editor is open on its query.
    setEnabled(false);
    okno->vPokaz();
}

// Deletes the current row of the page after the rights check and a question. A failed delete is
// reported and the card stays open.
void TEdycjaKontrahenta::vUsunSzczegol(int iStrona)
{
    fb::Query *q = zbiorStrony(iStrona);
    if (!q || !q->active() || q->isEmpty())
        return;
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::Usuwanie))
        return;
    QString sPytanie;
    switch (iStrona) {
    case 1: sPytanie = QStringLiteral("Czy napewno chcesz usunąć ten adres"); break;
    case 4: sPytanie = QStringLiteral("Czy napewno chcesz usunąć tego odbiorcę"); break;
    case 5: sPytanie = QStringLiteral("Czy napewno chcesz usunąć to konto bankowe?\t"); break;
    default: sPytanie = QStringLiteral("Czy napewno chcesz usunąć ten namiar"); break;
    }
    if (ui::MessageBox::show(this, QStringLiteral("Potwierdzenie"), sPytanie, Icon::Question, Buttons::YesNo) != Button::Yes)
        return;
    try {
        q->deleteRecord();
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"),
                             QStringLiteral("Nie można wykonać operacji usuwania.\n\n Błąd : ") + TdmMain::sOpisBledu(e),
                             Icon::Warning);
    }
}

void TEdycjaKontrahenta::actWybierzExecute()
{
    // The F10 action exists on all the pages and outside choosing too, so both conditions are
    // checked here.
    if (!m_wyborBanku || pgcStrony->currentIndex() != 5)
        return;
    // With 2, canClose() asks nothing and closing() returns the current account's ID.
    m_wynik = 2;
    close();
}

// Opens the window where the accounts for this counterparty are picked. Nothing is created yet:
// the list is filled in lstKonta, vAktywacja() reads the answer, and the accounts are made by the
// next save.
void TEdycjaKontrahenta::btnKontaJVClick()
{
    if (!isVisible() || frmKartotekowe)
        return;
    m_oknoKont = true;
    // Without an editing state bZapisz() would find nothing to store and return before the step
    // that makes the accounts.
    if (m_edycja && !m_zbior->isEditing())
        m_zbior->edit();
    // Cleared beforehand so that an old value is not taken for the window's answer.
    setProperty("Tag", 0);
    auto *okno = new TfrmKartotekowe(this, &lstKonta, 2, true);
    setEnabled(false);
    okno->vPokaz();
}


// Sets the shared sort state to the page's starting column, ascending, and repaints the grid,
// whose cell drawing depends on that state. Pages without rows leave it as it was.
void TEdycjaKontrahenta::vWejscieNaStrone(int iStrona)
{
    const StronaSzczegolow *s = stronaSzczegolow(iStrona);
    if (!s)
        return;
    m_sortSzczegolow.sSortuj = QLatin1String(s->sPole);
    m_sortSzczegolow.sSzukana = QLatin1String(s->sPole);
    m_sortSzczegolow.bRosnaco = true;
    m_sortSzczegolow.sPolaCheckbox = iStrona == 5 ? QStringLiteral("DOMYSLNE") : QString();
    if (auto *g = qobject_cast<ui::DBGrid *>(pgcStrony->widget(iStrona)))
        g->viewport()->update();
}

// The common answer to Enter and double click: choose the account when the card is a chooser and
// the bank page is in front, otherwise edit the current row.
void TEdycjaKontrahenta::vWybierzLubZmien()
{
    if (m_wyborBanku && pgcStrony->currentIndex() == 5)
        actWybierzExecute();
    else
        vDodajSzczegol(pgcStrony->currentIndex(), true);
}

// Handles key events of the detail grids and passes everything else to the base class.
bool TEdycjaKontrahenta::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    auto *g = qobject_cast<ui::DBGrid *>(obiekt);
    if (!g || (zdarzenie->type() != QEvent::KeyPress && zdarzenie->type() != QEvent::KeyRelease))
        return ui::MdiChild::eventFilter(obiekt, zdarzenie);
    auto *k = static_cast<QKeyEvent *>(zdarzenie);
    const int iKlawisz = k->key();
    // The keypad modifier is not among those excluded, so Enter on the number pad works as well.
    // Returning true keeps the grid from handling the key itself.
    if (zdarzenie->type() == QEvent::KeyPress && (iKlawisz == Qt::Key_Return || iKlawisz == Qt::Key_Enter)
        && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
        vWybierzLubZmien();
        return true;
    }
    // Shift with an arrow moves the search column; the rows follow it, ascending.
    if (zdarzenie->type() == QEvent::KeyRelease && (k->modifiers() & Qt::ShiftModifier)
        && (iKlawisz == Qt::Key_Left || iKlawisz == Qt::Key_Right) && dmMain) {
        int iK = iKlawisz;
        // The call is given sSzukana, the search column's name; the loop after it looks for the
        // column with that name and sorts by it.
        dmMain->vNawigacjaGrida(g, iK, k->modifiers(), g, m_sortSzczegolow.sSzukana);
        for (int i = 0; i < g->dataColumnCount(); ++i)
            if (g->dataColumnAt(i).fieldName == m_sortSzczegolow.sSzukana)
                vSortujSzczegol(g, i, true);
        return false;
    }
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// Sorts a detail page by running its query again with a new order clause. It needs a saved
// counterparty, an open query and a column that exists in it.
void TEdycjaKontrahenta::vSortujSzczegol(ui::DBGrid *siatka, int iDataCol, bool bRosnaco)
{
    fb::Query *zbior = zbiorStrony(pgcStrony->indexOf(siatka));
    const StronaSzczegolow *strona = stronaSzczegolow(pgcStrony->indexOf(siatka));
    if (!zbior || !strona || !zbior->active() || m_id <= 0)
        return;
    const QString sPole = siatka->dataColumnAt(iDataCol).fieldName;
    fb::Field *pole = zbior->findField(sPole);
    // The column's name becomes part of the SQL text, so only a plain identifier is let through.
    if (!pole || !qz::bIdentyfikator(sPole))
        return;
    // The Shift and arrow path asks for ascending order; a click on a title leaves the direction
    // to the sort state.
    if (bRosnaco)
        m_sortSzczegolow.bKliknieto(sPole, QString());
    else
        m_sortSzczegolow.bKliknieto(sPole);
    // Built after the sort state has changed, as it uses the new direction, and before the query
    // is closed, while the field still belongs to an open dataset.
    const QString sKlauzula = CStanListy::sKlauzula(pole, sPole, m_sortSzczegolow.bRosnaco);
    try {
        zbior->close();
        // Rebuilt from the base statement each time, so an earlier order clause does not pile up.
        // For ID 17 on the bank page: "SELECT * FROM KL_BANK_KONTO WHERE ID_KONTR = 17 " followed
        // by the clause.
        zbior->setSql(QLatin1String(strona->sWarunek) + QString::number(m_id) + QLatin1Char(' ') + sKlauzula);
        zbior->open();
    } catch (const std::exception &) {
    }
}
