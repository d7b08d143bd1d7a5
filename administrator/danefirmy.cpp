// The company page of the main window: the company row (AD_FIRMA, ID 0) with its tax office
// and territorial units, the budget unit (AD_JEDNOSTKA_BUDZETOWA, ID 1), the stamp preview
// and the workstation's configuration.
#include "tfrmmain.h"

#include "konfiguracja.h"
#include "pieczatka.h"
#include "tdmsql.h"
#include "tfrmus.h"
#include "tfrmwyborbazy.h"

#include <fb/catalogue.h>
#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>
#include <ui/failures.h>

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The label has no parent when it is returned. It gets one from the layout it is added to, once
// that layout belongs to a widget, and the parent then deletes it.
QLabel *podpis(const QString &tekst, bool bPodkreslony = false)
{
    auto *l = new QLabel(tekst);
    if (bPodkreslony) {
        // The font is changed on a copy and set back, so size and family stay as the style gave
        // them and only the underline is added.
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
    }
    return l;
}

// Changes only the Base role, which a line edit paints behind its text, on a copy of the widget's
// own palette. The other colours stay as they were. The page uses this to show whether a field can
// be typed in: kolorInfo() when it cannot, white when it can.
void vKolorPola(QWidget *w, const QColor &kolor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, kolor);
    w->setPalette(p);
}

} // namespace

// Each entry is a code, a hyphen and a description; entry 0 is blank and means no type chosen.
// Loading finds an entry by its code plus the hyphen, and saving cuts the text at the first
// hyphen. A code must therefore be unique and hold no hyphen itself, and renaming one breaks the
// match with rows already stored. The list is built once, on the first call, so the returned
// reference stays valid.
const QStringList &TfrmMain::typyJednostki()
{
    static const QStringList typy{QString(),
                                  QStringLiteral("G-Gmina"),
                                  QStringLiteral("M-Miasto na prawach powiatu"),
                                  QStringLiteral("P-Powiat"),
                                  QStringLiteral("W-Województwo"),
                                  QStringLiteral("Z-Związek JST"),
                                  QStringLiteral("JB-Jednostka budżetowa"),
                                  QStringLiteral("ZB-Zakład budżetowy"),
                                  QStringLiteral("GP-Gospodarstwo pomocnicze"),
                                  QStringLiteral("FC-Fundusz celowy"),
                                  QStringLiteral("RDW-Rachunek dochodów własnych"),
                                  QStringLiteral("WRSJO-Rachunek o którym mowa w art. 223 ust 1 uofp"),
                                  QStringLiteral("ORG-Organ")};
    return typy;
}

// Creates the widgets, links and actions of the page but reads no company data; vWczytajDaneFirmy
// and vWczytajUrzadSkarbowy fill it later. tbsFirma and dmSql with its dscFirma must exist before
// the call, because the layout and the field links are attached to them here.
void TfrmMain::vZbudujStroneFirmy()
{
    auto *l = new QVBoxLayout(tbsFirma);
    fb::DataSource *dsc = dmSql->dscFirma;
    // Makes a line edit bound to one column of the company row. The link is not kept in a
    // variable: actSystemFirmaAnulujExecute finds it again through FieldLink::of, and
    // actSystemFirmaZapisExecute reaches the links through updateAll. The length limits what can
    // be typed into the field.
    auto pole = [&](const QString &nazwa, const char *kolumna, int dlugosc) {
        auto *e = ui::named(new QLineEdit, nazwa);
        e->setMaxLength(dlugosc);
        new ui::FieldLink(e, dsc, QLatin1String(kolumna));
        return e;
    };
    auto przycisk = [](const QString &nazwa, const QString &tekst) {
        auto *b = ui::named(new QToolButton, nazwa);
        b->setText(tekst);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(96);
        return b;
    };
    // The action is a child of the window, so it lives as long as the window does and needs no
    // deletion.
    auto akcja = [this](const QString &nazwa, const QString &tekst) {
        auto *a = ui::named(new QAction(tekst, this), nazwa);
        return a;
    };

    // Top: stamp and workstation.
    pnlFirmaGora = ui::named(new QWidget, QStringLiteral("pnlFirmaGora"));
    auto *gora = new QHBoxLayout(pnlFirmaGora);
    gora->setContentsMargins(0, 0, 0, 0);
    gbxPieczatka = ui::named(new QGroupBox(QStringLiteral(" Pieczątka firmowa ")), QStringLiteral("gbxPieczatka"));
    auto *lp = new QVBoxLayout(gbxPieczatka);
    lp->addStretch();
    btnPieczatka = przycisk(QStringLiteral("btnPieczatka"), QStringLiteral("Pieczątka..."));
    lp->addWidget(btnPieczatka, 0, Qt::AlignHCenter | Qt::AlignBottom);
    gora->addWidget(gbxPieczatka);
    gbxStacja = ui::named(new QGroupBox(QStringLiteral(" Konfiguracja stacji roboczej ")), QStringLiteral("gbxStacja"));
    auto *ls = new QGridLayout(gbxStacja);
    rbtStacjaLokalna = ui::named(new QRadioButton(QStringLiteral("Baza lokalna")), QStringLiteral("rbtStacjaLokalna"));
    rbtStacjaSieciowa = ui::named(new QRadioButton(QStringLiteral("Baza sieciowa")), QStringLiteral("rbtStacjaSieciowa"));
    // These two buttons only display the stored configuration. They ignore the mouse and refuse
    // focus instead of being disabled, so they keep their normal look while the user cannot switch
    // them. vWczytajDaneFirmy checks the right one.
    for (QRadioButton *r : {rbtStacjaLokalna, rbtStacjaSieciowa}) {
        r->setAttribute(Qt::WA_TransparentForMouseEvents);
        r->setFocusPolicy(Qt::NoFocus);
    }
    edtStacjaFirebird = ui::named(new QLineEdit, QStringLiteral("edtStacjaFirebird"));
    edtStacjaBaza = ui::named(new QLineEdit, QStringLiteral("edtStacjaBaza"));
    // Both fields are filled from the configuration file and are changed only through the dialog
    // behind btnStacja.
    for (QLineEdit *e : {edtStacjaFirebird, edtStacjaBaza}) {
        e->setReadOnly(true);
        vKolorPola(e, kolorInfo());
    }
    btnStacja = przycisk(QStringLiteral("btnStacja"), QStringLiteral("Zmień..."));
    auto *radia = new QHBoxLayout;
    radia->addWidget(rbtStacjaLokalna);
    radia->addWidget(rbtStacjaSieciowa);
    radia->addStretch();
    ls->addLayout(radia, 0, 0, 1, 2);
    ls->addWidget(podpis(QStringLiteral("Ścieżka Firebird")), 1, 0);
    ls->addWidget(edtStacjaFirebird, 1, 1);
    ls->addWidget(podpis(QStringLiteral("Baza administracyjna")), 2, 0);
    ls->addWidget(edtStacjaBaza, 2, 1);
    ls->addWidget(btnStacja, 3, 1, Qt::AlignRight);
    gora->addWidget(gbxStacja, 1);
    l->addWidget(pnlFirmaGora);

    // The two sub-pages.
    pgFirma = ui::named(new QTabWidget, QStringLiteral("pgFirma"));
    tbsFirma1 = ui::named(new QWidget, QStringLiteral("tbsFirma1"));
    tbsFirma2 = ui::named(new QWidget, QStringLiteral("tbsFirma2"));
    pgFirma->addTab(tbsFirma1, QStringLiteral("Dane firmowe"));
    pgFirma->addTab(tbsFirma2, QStringLiteral("Adres i pozostałe dane"));
    l->addWidget(pgFirma, 1);

    {
        auto *g = new QGridLayout(tbsFirma1);
        edtNIP = pole(QStringLiteral("edtNIP"), "NIP", 13);
        edtSkrot = pole(QStringLiteral("edtSkrot"), "SKROT", 128);
        edtRegon = pole(QStringLiteral("edtRegon"), "REGON", 20);
        edtNazwa = pole(QStringLiteral("edtNazwa"), "NAZWA", 255);
        g->addWidget(podpis(QStringLiteral("NIP : "), true), 0, 0);
        g->addWidget(edtNIP, 0, 1);
        g->addWidget(podpis(QStringLiteral("Regon : ")), 0, 2);
        g->addWidget(edtRegon, 0, 3);
        g->addWidget(podpis(QStringLiteral("Nazwa skrócona : "), true), 1, 0);
        g->addWidget(edtSkrot, 1, 1, 1, 3);
        g->addWidget(podpis(QStringLiteral("Nazwa pełna : ")), 2, 0);
        g->addWidget(edtNazwa, 2, 1, 1, 3);

        rgpOsobaFizyczna = ui::named(new QGroupBox(QStringLiteral(" Osoba fizyczna ")), QStringLiteral("rgpOsobaFizyczna"));
        auto *lo = new QHBoxLayout(rgpOsobaFizyczna);
        rbtOsobaTak = ui::named(new QRadioButton(QStringLiteral("Tak")), QStringLiteral("rbtOsobaTak"));
        rbtOsobaNie = ui::named(new QRadioButton(QStringLiteral("Nie")), QStringLiteral("rbtOsobaNie"));
        // The button ids are the very values written to OSOBA_FIZYCZNA: 1 for Tak and 0 for Nie.
        // Changing an id changes what is stored, and vWczytajDaneFirmy compares the column with
        // the same two numbers.
        auto *grupa = new QButtonGroup(rgpOsobaFizyczna);
        grupa->addButton(rbtOsobaTak, 1);
        grupa->addButton(rbtOsobaNie, 0);
        lo->addWidget(rbtOsobaTak);
        lo->addWidget(rbtOsobaNie);
        // idClicked comes from a user's click and not from setChecked, so showing a loaded row
        // does not put it into edit mode.
        connect(grupa, &QButtonGroup::idClicked, this, [this](int id) {
            fb::Query *q = dmSql->queFirma;
            if (q->active() && !q->isEmpty()) {
                // A field can be set only while the row is being edited, so the first change
                // starts the edit. The save later tests isEditing() to know whether there is a row
                // to write.
                if (!q->isEditing())
                    q->edit();
                q->fieldByName(QStringLiteral("OSOBA_FIZYCZNA")).setValue(id);
            }
            // Runs even without a company row, so the personal fields still follow the chosen
            // button.
            rgpOsobaFizycznaChange();
        });
        auto *daty = new QGroupBox(QStringLiteral(" Daty "));
        auto *ld = new QGridLayout(daty);
        edtDataRejestracji = pole(QStringLiteral("edtDataRejestracji"), "DATA_REJESTRACJI", 10);
        edtDataRozpoczecia = pole(QStringLiteral("edtDataRozpoczecia"), "DATA_ROZPOCZECIA_DZIAL", 10);
        ld->addWidget(podpis(QStringLiteral("Data rejestracji : ")), 0, 0);
        ld->addWidget(edtDataRejestracji, 0, 1);
        ld->addWidget(podpis(QStringLiteral("Data rozp. działalności gosp. ")), 1, 0);
        ld->addWidget(edtDataRozpoczecia, 1, 1);
        auto *wiersz = new QHBoxLayout;
        wiersz->addWidget(rgpOsobaFizyczna);
        wiersz->addWidget(daty, 1);
        g->addLayout(wiersz, 3, 0, 1, 4);

        gbxOsoba = ui::named(new QGroupBox(QStringLiteral(" Osoba fizyczna ")), QStringLiteral("gbxOsoba"));
        auto *lf = new QGridLayout(gbxOsoba);
        edtImie = pole(QStringLiteral("edtImie"), "IMIE", 30);
        edtImie2 = pole(QStringLiteral("edtImie2"), "IMIE_2", 30);
        edtNazwisko = pole(QStringLiteral("edtNazwisko"), "NAZWISKO", 40);
        edtPesel = pole(QStringLiteral("edtPesel"), "PESEL", 11);
        edtDataUrodzenia = pole(QStringLiteral("edtDataUrodzenia"), "DATA_URODZENIA", 10);
        lf->addWidget(podpis(QStringLiteral("Imię")), 0, 0);
        lf->addWidget(edtImie, 0, 1);
        lf->addWidget(podpis(QStringLiteral("Drugie Imię")), 0, 2);
        lf->addWidget(edtImie2, 0, 3);
        lf->addWidget(podpis(QStringLiteral("Nazwisko")), 1, 0);
        lf->addWidget(edtNazwisko, 1, 1);
        lf->addWidget(podpis(QStringLiteral("Pesel")), 1, 2);
        lf->addWidget(edtPesel, 1, 3);
        lf->addWidget(podpis(QStringLiteral("Data urodzenia")), 2, 0);
        lf->addWidget(edtDataUrodzenia, 2, 1);
        auto *teryt = new QGroupBox(QStringLiteral(" Dane terytorialne "));
        auto *lt = new QGridLayout(teryt);
        cmbWojewodztwo = ui::named(new QComboBox, QStringLiteral("cmbWojewodztwo"));
        cmbPowiat = ui::named(new QComboBox, QStringLiteral("cmbPowiat"));
        cmbGmina = ui::named(new QComboBox, QStringLiteral("cmbGmina"));
        lt->addWidget(podpis(QStringLiteral("Województwo")), 0, 0);
        lt->addWidget(cmbWojewodztwo, 0, 1);
        lt->addWidget(podpis(QStringLiteral("Powiat")), 1, 0);
        lt->addWidget(cmbPowiat, 1, 1);
        lt->addWidget(podpis(QStringLiteral("Gmina")), 2, 0);
        lt->addWidget(cmbGmina, 2, 1);
        lt->setColumnStretch(1, 1);
        auto *dol = new QHBoxLayout;
        dol->addWidget(gbxOsoba, 1);
        dol->addWidget(teryt, 1);
        g->addLayout(dol, 4, 0, 1, 4);
        g->setRowStretch(5, 1);
        // Connects a list to its column. The activated signal comes only from the user's choice,
        // so refilling or preselecting a list in code never edits the row. The lambda keeps the
        // bare column pointer, which is why callers must pass string literals. Choosing a
        // województwo or powiat also reloads the list one level below; choosing a gmina has
        // nothing further to reload.
        auto wybor = [this](QComboBox *cmb, const char *kolumna) {
            connect(cmb, &QComboBox::activated, this, [this, cmb, kolumna](int i) {
                fb::Query *q = dmSql->queFirma;
                if (!q->active() || q->isEmpty())
                    return;
                if (!q->isEditing())
                    q->edit();
                // The item's data is the ID read from the dictionary table, so the row stores the
                // ID and not the name shown.
                q->fieldByName(QLatin1String(kolumna)).setValue(cmb->itemData(i));
                if (cmb == cmbWojewodztwo)
                    cmbWojewodztwoExit();
                else if (cmb == cmbPowiat)
                    cmbPowiatExit();
            });
        };
        wybor(cmbWojewodztwo, "WOJEWODZTWO_ID");
        wybor(cmbPowiat, "POWIAT_ID");
        wybor(cmbGmina, "GMINA_ID");
    }
    {
        auto *g = new QGridLayout(tbsFirma2);
        auto *adres = new QGroupBox(QStringLiteral(" Adres : "));
        auto *la = new QGridLayout(adres);
        edtKod = pole(QStringLiteral("edtKod"), "KOD_POCZT", 6);
        edtPoczta = pole(QStringLiteral("edtPoczta"), "POCZTA", 30);
        edtMiejscowosc = pole(QStringLiteral("edtMiejscowosc"), "MIEJSCOWOSC", 60);
        edtUlica = pole(QStringLiteral("edtUlica"), "ULICA", 60);
        edtBudynek = pole(QStringLiteral("edtBudynek"), "BUDYNEK", 6);
        edtLokal = pole(QStringLiteral("edtLokal"), "LOKAL", 8);
        la->addWidget(podpis(QStringLiteral("Kod Pocztowy :")), 0, 0);
        la->addWidget(edtKod, 0, 1);
        la->addWidget(podpis(QStringLiteral("Poczta :")), 0, 2);
        la->addWidget(edtPoczta, 0, 3, 1, 3);
        la->addWidget(podpis(QStringLiteral("Miejscowość :")), 1, 0);
        la->addWidget(edtMiejscowosc, 1, 1, 1, 5);
        la->addWidget(podpis(QStringLiteral("Ulica :")), 2, 0);
        la->addWidget(edtUlica, 2, 1);
        la->addWidget(podpis(QStringLiteral("Nr")), 2, 2);
        la->addWidget(edtBudynek, 2, 3);
        la->addWidget(podpis(QStringLiteral("Lokal")), 2, 4);
        la->addWidget(edtLokal, 2, 5);
        auto *kontakt = new QGroupBox(QStringLiteral("Sposoby kontaktu : "));
        auto *lk = new QGridLayout(kontakt);
        edtTelefon = pole(QStringLiteral("edtTelefon"), "TELEFON", 20);
        edtEmail = pole(QStringLiteral("edtEmail"), "EMAIL", 40);
        edtWWW = pole(QStringLiteral("edtWWW"), "WWW", 60);
        lk->addWidget(podpis(QStringLiteral("Telefon :")), 0, 0);
        lk->addWidget(edtTelefon, 0, 1);
        lk->addWidget(podpis(QStringLiteral("Adres e-mail :")), 1, 0);
        lk->addWidget(edtEmail, 1, 1);
        lk->addWidget(podpis(QStringLiteral("Strona WWW :")), 2, 0);
        lk->addWidget(edtWWW, 2, 1);
        auto *us = new QGroupBox(QStringLiteral(" Urząd skarbowy "));
        auto *lu = new QGridLayout(us);
        // These fields have no link to the company row, which holds only the office's ID in ID_US.
        // vWczytajUrzadSkarbowy looks the office up and fills them.
        edtUSNazwa = ui::named(new QLineEdit, QStringLiteral("edtUSNazwa"));
        edtUSUlica = ui::named(new QLineEdit, QStringLiteral("edtUSUlica"));
        edtUSKod = ui::named(new QLineEdit, QStringLiteral("edtUSKod"));
        edtUSMiejscowosc = ui::named(new QLineEdit, QStringLiteral("edtUSMiejscowosc"));
        for (QLineEdit *e : {edtUSNazwa, edtUSUlica, edtUSKod, edtUSMiejscowosc}) {
            e->setReadOnly(true);
            vKolorPola(e, kolorInfo());
        }
        btnUrzadSkarbowy = przycisk(QStringLiteral("btnUrzadSkarbowy"), QStringLiteral("Wybierz..."));
        lu->addWidget(edtUSNazwa, 0, 0, 1, 3);
        lu->addWidget(edtUSUlica, 1, 0, 1, 3);
        lu->addWidget(edtUSKod, 2, 0);
        lu->addWidget(edtUSMiejscowosc, 2, 1);
        lu->addWidget(btnUrzadSkarbowy, 2, 2);
        auto *jb = new QGroupBox(QStringLiteral(" Jednostka budżetowa "));
        auto *lj = new QGridLayout(jb);
        // The budget unit lives in its own table, so its fields are plain widgets outside the
        // FieldLink mechanism. They are filled by vWczytajDaneFirmy and passed to
        // vZapiszJednostkeBudzetowa by hand; a new field here needs both steps.
        edtNazwaJB = ui::named(new QLineEdit, QStringLiteral("edtNazwaJB"));
        edtNazwaJB->setMaxLength(255);
        cmbTypJB = ui::named(new QComboBox, QStringLiteral("cmbTypJB"));
        edtSymbolJB = ui::named(new QLineEdit, QStringLiteral("edtSymbolJB"));
        edtSymbolJB->setMaxLength(255);
        edtMSWIA = ui::named(new QLineEdit, QStringLiteral("edtMSWIA"));
        edtMSWIA->setMaxLength(4);
        // Two rows of two: the page has room for no more under the address and the tax office.
        lj->addWidget(podpis(QStringLiteral("Nazwa ")), 0, 0);
        lj->addWidget(edtNazwaJB, 0, 1);
        lj->addWidget(podpis(QStringLiteral("Typ jednostki")), 0, 2);
        lj->addWidget(cmbTypJB, 0, 3);
        lj->addWidget(podpis(QStringLiteral("Symbol jednostki")), 1, 0);
        lj->addWidget(edtSymbolJB, 1, 1);
        lj->addWidget(podpis(QStringLiteral("Kod MSWiA")), 1, 2);
        lj->addWidget(edtMSWIA, 1, 3);
        lj->setColumnStretch(1, 1);
        lj->setColumnStretch(3, 1);
        g->addWidget(adres, 0, 0, 1, 2);
        g->addWidget(kontakt, 1, 0);
        g->addWidget(us, 1, 1);
        g->addWidget(jb, 2, 0, 1, 2);
        g->setRowStretch(3, 1);
    }

    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    btnFirmaZmien = przycisk(QStringLiteral("btnFirmaZmien"), QStringLiteral("Zmień"));
    btnFirmaZapisz = przycisk(QStringLiteral("btnFirmaZapisz"), QStringLiteral("Zapisz"));
    btnFirmaAnuluj = przycisk(QStringLiteral("btnFirmaAnuluj"), QStringLiteral("Anuluj"));
    przyciski->addWidget(btnFirmaZmien);
    przyciski->addWidget(btnFirmaZapisz);
    przyciski->addWidget(btnFirmaAnuluj);
    l->addLayout(przyciski);
    // The page starts in view mode, where only Zmień is offered. actSystemFirmaExecute swaps the
    // three buttons, and saving or cancelling swaps them back.
    btnFirmaZapisz->hide();
    btnFirmaAnuluj->hide();

    actSystemFirma = akcja(QStringLiteral("actSystemFirma"), QStringLiteral("Zmień"));
    actSystemFirmaZapis = akcja(QStringLiteral("actSystemFirmaZapis"), QStringLiteral("Zapisz"));
    actSystemFirmaAnuluj = akcja(QStringLiteral("actSystemFirmaAnuluj"), QStringLiteral("Anuluj"));
    actSystemPieczatka = akcja(QStringLiteral("actSystemPieczatka"), QStringLiteral("Pieczątka"));
    actSystemUrzad = akcja(QStringLiteral("actSystemUrzad"), QStringLiteral("Urząd skarbowy"));
    actSystemParametry = akcja(QStringLiteral("actSystemParametry"), QStringLiteral("Konfiguracja stacji roboczej"));
    connect(actSystemFirma, &QAction::triggered, this, [this] { actSystemFirmaExecute(); });
    connect(actSystemFirmaZapis, &QAction::triggered, this, [this] { actSystemFirmaZapisExecute(); });
    connect(actSystemFirmaAnuluj, &QAction::triggered, this, [this] { actSystemFirmaAnulujExecute(); });
    connect(actSystemPieczatka, &QAction::triggered, this, [this] { actSystemPieczatkaExecute(); });
    connect(actSystemUrzad, &QAction::triggered, this, [this] { actSystemUrzadExecute(); });
    connect(actSystemParametry, &QAction::triggered, this, [this] { actSystemFir(); });
    // The buttons go through the actions instead of calling the methods, so a disabled action also
    // stops its button from doing anything.
    connect(btnFirmaZmien, &QToolButton::clicked, actSystemFirma, &QAction::trigger);
    connect(btnFirmaZapisz, &QToolButton::clicked, actSystemFirmaZapis, &QAction::trigger);
    connect(btnFirmaAnuluj, &QToolButton::clicked, actSystemFirmaAnuluj, &QAction::trigger);
    connect(btnPieczatka, &QToolButton::clicked, actSystemPieczatka, &QAction::trigger);
    connect(btnUrzadSkarbowy, &QToolButton::clicked, actSystemUrzad, &QAction::trigger);
    connect(btnStacja, &QToolButton::clicked, actSystemParametry, &QAction::trigger);
    // Asked once, while the page is built. A button connected by signal does not follow the
    // action's enabled state, so the next line copies it.
    actSystemPieczatka->setEnabled(bEdytorPieczatkiDostepny());
    btnPieczatka->setEnabled(actSystemPieczatka->isEnabled());

    cmbTypJB->addItems(typyJednostki());
    // Must come after all the widgets are made, because it touches nearly every input field on
    // both pages as well as the person's box and radio button.
    vEdycjaDanychFirmy(false, kolorInfo());
}

// Fills a list from an open query and selects the entry whose ID equals wartosc. The list is
// emptied first, so a missing or closed query leaves it empty. A null value, or an ID that is not
// among the rows, leaves nothing selected.
void TfrmMain::vUstawListeTerytorialna(QComboBox *cmb, fb::Query *q, const QVariant &wartosc)
{
    cmb->clear();
    if (!q || !q->active())
        return;
    q->first();
    while (!q->eof()) {
        // One item is added for each record in the query's order, so item i always matches record
        // i + 1. The positioning at the end relies on this; adding a blank first item would shift
        // it.
        cmb->addItem(q->fieldByName(QStringLiteral("NAZWA")).asString(), q->fieldByName(QStringLiteral("ID")).value());
        q->next();
    }
    // With rows of ID 2, 4 and 6 and a value of 4, findData gives index 1, and the query is then
    // moved to record 2.
    const int i = wartosc.isNull() ? -1 : cmb->findData(wartosc.toInt());
    cmb->setCurrentIndex(i);
    if (i >= 0)
        q->setRecNo(i + 1);
}

// Reloads the powiat list for the województwo now selected in its combo box, then selects the
// company row's POWIAT_ID if the new list holds it. The województwo list must be filled before the
// call. With bSortuj false the server decides the order of the rows. Errors are passed on to the
// caller, which shows them.
void TfrmMain::vPrzeladujPowiaty(bool bSortuj)
{
    quePow->close();
    quePow->setSql(QStringLiteral("SELECT ID, KOD, NAZWA FROM KL_POWIAT WHERE ID >= 0 AND (ID_WOJ = :ID_WOJ OR ID_WOJ IS NULL)")
                   + (bSortuj ? QStringLiteral(" ORDER BY ID") : QString()));
    // With nothing selected the parameter is null. In SQL a comparison with null is never true, so
    // the query then returns just the rows whose own ID_WOJ is null.
    const QVariant woj = cmbWojewodztwo->currentIndex() >= 0 ? cmbWojewodztwo->currentData() : QVariant();
    quePow->paramByName(QStringLiteral("ID_WOJ")).setValue(woj);
    quePow->open();
    vUstawListeTerytorialna(cmbPowiat, quePow, dmSql->queFirma->active() && !dmSql->queFirma->isEmpty()
                                                   ? dmSql->queFirma->fieldByName(QStringLiteral("POWIAT_ID")).value()
                                                   : QVariant());
}

// Works like vPrzeladujPowiaty one level down: it reads the powiat from its combo box, so that
// list must already be filled and positioned, and then selects the row's GMINA_ID.
void TfrmMain::vPrzeladujGminy(bool bSortuj)
{
    queGm->close();
    queGm->setSql(QStringLiteral("SELECT ID, KOD, NAZWA FROM KL_GMINA WHERE ID >= 0 AND (ID_POW = :ID_POW OR ID_POW IS NULL)")
                  + (bSortuj ? QStringLiteral(" ORDER BY ID") : QString()));
    const QVariant pow = cmbPowiat->currentIndex() >= 0 ? cmbPowiat->currentData() : QVariant();
    queGm->paramByName(QStringLiteral("ID_POW")).setValue(pow);
    queGm->open();
    vUstawListeTerytorialna(cmbGmina, queGm, dmSql->queFirma->active() && !dmSql->queFirma->isEmpty()
                                                 ? dmSql->queFirma->fieldByName(QStringLiteral("GMINA_ID")).value()
                                                 : QVariant());
}

// Refreshes the stamp, the workstation box, the company's lists and radio buttons, and the budget
// unit. It can be called repeatedly: it runs again after a cancel, a change of the stamp or a new
// configuration. It does nothing without a connection to the administration database. The tax
// office is read separately by vWczytajUrzadSkarbowy.
void TfrmMain::vWczytajDaneFirmy()
{
    fb::Database *db = dmSql->dbAdmin;
    if (!db->connected())
        return;
    // Stamp.
    const int top = iPokazLiniePieczatki(gbxPieczatka, 0, true);
    // Keeps room for the stamp lines and the button below them. If top is 60, max(88, 64) gives
    // 88; if top is 120, it gives 124. The button's height and 8 pixels are added to that.
    gbxPieczatka->setMinimumHeight(std::max(88, top + 4) + btnPieczatka->sizeHint().height() + 8);
    // Workstation.
    RekordKonfiguracji rekord;
    // If the configuration cannot be read, the fields and buttons keep what they showed before.
    if (bWczytajKonfiguracje(dmSql->sPlikKonfiguracji, &rekord)) {
        edtStacjaFirebird->setText(rekord.sFirebird);
        if (rekord.bSieciowa) {
            // A network database is shown as host:path, the form in which Firebird names a
            // database on a server; a local one is shown as the bare path.
            edtStacjaBaza->setText(rekord.sHost + QLatin1Char(':') + rekord.sBazaAdmin);
            rbtStacjaSieciowa->setChecked(true);
        } else {
            edtStacjaBaza->setText(rekord.sBazaAdmin);
            rbtStacjaLokalna->setChecked(true);
        }
    }
    try {
        fb::Query *firma = dmSql->queFirma;
        if (!firma->active())
            firma->open();
        // Territorial lists.
        if (!queWoj) {
            // The loop goes over the addresses of the three members, so the assignment reaches the
            // members themselves. The queries are made on the first load only, belong to the
            // window and are used again on later loads.
            for (fb::Query **q : {&queWoj, &quePow, &queGm}) {
                *q = new fb::Query(this);
            }
            queWoj->setObjectName(QStringLiteral("queWoj"));
            quePow->setObjectName(QStringLiteral("quePow"));
            queGm->setObjectName(QStringLiteral("queGm"));
        }
        // On every load the queries are closed first and then given the database and transaction
        // of queFirma, so the dictionaries are read in the same transaction as the company row.
        for (fb::Query *q : {queWoj, quePow, queGm}) {
            q->close();
            q->setDatabase(firma->database());
            q->setTransaction(firma->transaction());
        }
        queWoj->setSql(QStringLiteral("SELECT ID, KOD, NAZWA FROM KL_WOJEWODZTWO WHERE ID >= 0 ORDER BY ID"));
        queWoj->open();
        const bool bJest = !firma->isEmpty();
        // Gives a null value when there is no company row, so the code below needs no separate
        // case: the lists get no selection and neither radio button is checked.
        auto wartosc = [&](const char *k) { return bJest ? firma->fieldByName(QLatin1String(k)).value() : QVariant(); };
        // The order matters. Each reload takes its parent from the combo box above it, so the
        // województwo must be selected before the powiaty are read, and the powiat before the
        // gminy.
        vUstawListeTerytorialna(cmbWojewodztwo, queWoj, wartosc("WOJEWODZTWO_ID"));
        vPrzeladujPowiaty(true);
        vPrzeladujGminy(true);
        const QVariant pow = wartosc("POWIAT_ID"), gm = wartosc("GMINA_ID");
        // A lower list is open only when the row already holds a positive ID for it. Otherwise it
        // stays disabled until the level above is chosen, when cmbWojewodztwoExit or cmbPowiatExit
        // enables it.
        cmbPowiat->setEnabled(!pow.isNull() && pow.toInt() > 0);
        cmbGmina->setEnabled(!gm.isNull() && gm.toInt() > 0);
        const QVariant osoba = wartosc("OSOBA_FIZYCZNA");
        rbtOsobaTak->setChecked(!osoba.isNull() && osoba.toInt() == 1);
        rbtOsobaNie->setChecked(!osoba.isNull() && osoba.toInt() == 0);
        // Needed because setChecked does not raise idClicked, so the handler that normally updates
        // the personal fields has not run.
        rgpOsobaFizycznaChange();

        // Budget unit: its table comes with the administration database's upgrade; an older
        // database shows the page without it.
        cmbTypJB->clear();
        // The budget-unit fields are cleared before the table is looked for. The early return
        // below then leaves them blank instead of showing values from an earlier load.
        cmbTypJB->addItems(typyJednostki());
        edtNazwaJB->clear();
        edtSymbolJB->clear();
        edtMSWIA->clear();
        cmbTypJB->setCurrentIndex(0);
        if (!fb::Catalogue(*db, *dmSql->tsnTransakcja).tableExists(QStringLiteral("AD_JEDNOSTKA_BUDZETOWA")))
            return;
        fb::Sql q(db, dmSql->tsnTransakcja);
        q.setSql(QStringLiteral("SELECT * FROM AD_JEDNOSTKA_BUDZETOWA WHERE ID = 1"));
        q.execQuery();
        if (!q.eof()) {
            if (!q.fieldByName(QStringLiteral("NAZWA_JB")).isNull())
                edtNazwaJB->setText(q.fieldByName(QStringLiteral("NAZWA_JB")).asString());
            // The hyphen is part of the comparison so that a short code does not match a longer
            // one: "G-" fits "G-Gmina" but not "GP-Gospodarstwo pomocnicze". The search starts at
            // 1 because entry 0 is the blank one, and an unknown code leaves that blank entry
            // selected.
            const QString typ = q.fieldByName(QStringLiteral("TYP_JB")).asString();
            if (!typ.isEmpty())
                for (int i = 1; i < cmbTypJB->count(); ++i)
                    if (cmbTypJB->itemText(i).startsWith(typ + QLatin1Char('-'))) {
                        cmbTypJB->setCurrentIndex(i);
                        break;
                    }
            if (!q.fieldByName(QStringLiteral("SYMBOL_JB")).isNull())
                edtSymbolJB->setText(q.fieldByName(QStringLiteral("SYMBOL_JB")).asString());
            if (!q.fieldByName(QStringLiteral("SYMBOL_MSWIA")).isNull())
                edtMSWIA->setText(q.fieldByName(QStringLiteral("SYMBOL_MSWIA")).asString());
            q.close();
        } else {
            // No row with ID 1 was found, so the data module is asked to add one. The query is
            // closed first, and the fields stay blank.
            q.close();
            dmSql->vDodajJednostkeBudzetowa();
        }
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, ui::applicationCaption(), ui::failureText(e), ui::MessageBox::Icon::Error);
    }
}

// Shows the office whose ID the company row holds at this moment, including one just chosen and
// not yet saved. The texts are collected in local variables and set at the end, so a row without
// an office clears the four fields. Errors are not reported to the user.
void TfrmMain::vWczytajUrzadSkarbowy()
{
    QString nazwa, miejscowosc, kod, ulica;
    try {
        fb::Query *firma = dmSql->queFirma;
        if (firma->active() && !firma->isEmpty() && !firma->fieldByName(QStringLiteral("ID_US")).isNull()) {
            fb::Sql q(dmSql->dbAdmin, dmSql->tsnTransakcja);
            q.setSql(QStringLiteral("SELECT * FROM AD_URZAD_SKARBOWY WHERE ID = :ID"));
            q.paramByName(QStringLiteral("ID")).setAsInteger(firma->fieldByName(QStringLiteral("ID_US")).asInteger());
            q.execQuery();
            // An office without a name is treated like one that was not found.
            if (!q.eof() && !q.fieldByName(QStringLiteral("NAZWA")).isNull()) {
                nazwa = q.fieldByName(QStringLiteral("NAZWA")).asString();
                miejscowosc = q.fieldByName(QStringLiteral("MIEJSCOWOSC")).asString();
                kod = q.fieldByName(QStringLiteral("KOD_POCZT")).asString();
                ulica = q.fieldByName(QStringLiteral("ULICA")).asString();
                // Building and flat numbers are added to the street only when present, each after
                // a space: "Polna" with building 5 and flat 2 is shown as "Polna 5 2".
                if (!q.fieldByName(QStringLiteral("BUDYNEK")).isNull())
                    ulica += QLatin1Char(' ') + q.fieldByName(QStringLiteral("BUDYNEK")).asString();
                if (!q.fieldByName(QStringLiteral("LOKAL")).isNull())
                    ulica += QLatin1Char(' ') + q.fieldByName(QStringLiteral("LOKAL")).asString();
            }
            q.close();
        }
    } catch (const std::exception &) {
    }
    edtUSNazwa->setText(nazwa);
    edtUSMiejscowosc->setText(miejscowosc);
    edtUSKod->setText(kod);
    edtUSUlica->setText(ulica);
}

// Switches both sub-pages between viewing and editing. The enabled state of tbsFirma1 set here
// also serves as the page's edit-mode flag: rgpOsobaFizycznaChange and actSystemUrzadExecute test
// it. The method changes only the look and access of the widgets, not the state of the query.
void TfrmMain::vEdycjaDanychFirmy(bool bEdycja, const QColor &kolor)
{
    tbsFirma1->setEnabled(bEdycja);
    tbsFirma2->setEnabled(bEdycja);
    for (QWidget *w : std::initializer_list<QWidget *>{
             edtNIP, edtRegon, edtSkrot, edtNazwa, edtDataRejestracji, edtDataRozpoczecia, edtKod, edtPoczta,
             edtMiejscowosc, edtUlica, edtBudynek, edtLokal, edtTelefon, edtEmail, edtWWW, cmbWojewodztwo, cmbPowiat,
             cmbGmina, edtImie, edtImie2, edtNazwisko, edtPesel, edtDataUrodzenia, edtNazwaJB, cmbTypJB, edtSymbolJB,
             edtMSWIA})
        vKolorPola(w, kolor);
    // The casts give the braced list a single pointer type; without them the loop would not
    // compile, as a combo box and line edits are mixed.
    for (QWidget *w : {static_cast<QWidget *>(edtNazwaJB), static_cast<QWidget *>(cmbTypJB),
                       static_cast<QWidget *>(edtSymbolJB), static_cast<QWidget *>(edtMSWIA)})
        w->setEnabled(bEdycja);
    // Must come last. The loop above gave the personal fields the general colour, and this call
    // corrects them for a company that is not a natural person.
    rgpOsobaFizycznaChange();
}

// The personal data can be typed only when Tak is checked. The fields are white only if the page
// is also in edit mode; with Nie checked they stay in the information colour even while the rest
// of the page is white.
void TfrmMain::rgpOsobaFizycznaChange()
{
    const bool bTak = rbtOsobaTak->isChecked();
    gbxOsoba->setEnabled(bTak);
    for (QWidget *w : {edtImie, edtImie2, edtNazwisko, edtPesel, edtDataUrodzenia})
        vKolorPola(w, bTak && tbsFirma1->isEnabled() ? QColor(Qt::white) : kolorInfo());
}

// Called after the user picks a województwo. isEnabled() is also false when the page around the
// list is disabled, so nothing is reloaded outside edit mode. The powiat list is enabled only
// after its reload succeeded.
void TfrmMain::cmbWojewodztwoExit()
{
    if (!cmbWojewodztwo->isEnabled())
        return;
    try {
        vPrzeladujPowiaty(false);
        cmbPowiat->setEnabled(true);
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, ui::applicationCaption(), ui::failureText(e), ui::MessageBox::Icon::Error);
    }
}

// The same step for the next level: the powiat just picked decides which gminy are loaded, and the
// gmina list is then opened.
void TfrmMain::cmbPowiatExit()
{
    if (!cmbPowiat->isEnabled())
        return;
    try {
        vPrzeladujGminy(false);
        cmbGmina->setEnabled(true);
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, ui::applicationCaption(), ui::failureText(e), ui::MessageBox::Icon::Error);
    }
}

// Checks the texts in the widgets, not the values in the row, and treats a field of blanks as
// empty. All the errors are gathered first, so the user sees them in one message.
bool TfrmMain::bSprawdzDaneFirmy()
{
    QStringList bledy;
    if (edtSkrot->text().trimmed().isEmpty())
        bledy << QStringLiteral(". Pole NAZWA SKRÓCONA nie może być puste !\n");
    if (edtNIP->text().trimmed().isEmpty())
        bledy << QStringLiteral(". Pole NIP nie może być puste !\n");
    if (bledy.isEmpty())
        return true;
    QString tekst = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    // Each message begins with a full stop so that its number can be put before it. If only the
    // NIP is missing, its line starts with "1. Pole NIP"; if both fields are empty, the NIP
    // becomes number 2.
    for (int i = 0; i < bledy.size(); ++i)
        tekst += QString::number(i + 1) + bledy[i];
    ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), tekst, ui::MessageBox::Icon::Warning);
    return false;
}

// Opens the page for editing but does not call edit() on queFirma. The handlers that write to the
// row start the edit themselves, so pressing Zmień and changing nothing through them leaves no row
// to save.
void TfrmMain::actSystemFirmaExecute()
{
    if (!isVisible())
        return;
    btnFirmaZmien->hide();
    btnFirmaZapisz->show();
    btnFirmaAnuluj->show();
    vEdycjaDanychFirmy(true, Qt::white);
}

// Saves in steps: the linked fields are passed to the row, the required fields are checked, the
// company row is stamped and written, and the budget unit is handed over. The page returns to view
// mode only when the company part succeeded.
void TfrmMain::actSystemFirmaZapisExecute()
{
    if (!isVisible())
        return;
    fb::Query *firma = dmSql->queFirma;
    bool bZapisana = true;
    try {
        // Has to run before the check and the write, because text still waiting in a field would
        // otherwise be missing from the row. If it fails, the message is shown and the save stops
        // with the page still open for editing.
        ui::FieldLink::updateAll(firma);
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), ui::failureText(e), ui::MessageBox::Icon::Warning);
        return;
    }
    if (!bSprawdzDaneFirmy()) {
        bZapisana = false;
    } else if (firma->isEditing()) {
        try {
            // The user and the day are set only on a row that is being edited. When no row is in
            // edit mode there is nothing to write and the save counts as done. The invalid QTime()
            // makes Qt use midnight, so DATA_ZMIANY carries the day without the hour.
            firma->fieldByName(QStringLiteral("ZMIENIL")).setValue(dmSql->sUzytkownik);
            firma->fieldByName(QStringLiteral("DATA_ZMIANY")).setValue(QDateTime(QDate::currentDate(), QTime()));
            dmSql->vZapiszWiersz(firma);
        } catch (const std::exception &e) {
            bZapisana = false;
            ui::MessageBox::show(this, QStringLiteral("Błąd zapisu"),
                                 QStringLiteral("Nie zapisano danych firmy.\n\n") + ui::failureText(e), ui::MessageBox::Icon::Error);
        }
    }
    try {
        // Takes the code before the first hyphen, so "JB-Jednostka budżetowa" gives "JB". The
        // blank entry, or no selection, is passed on as null instead of an empty text.
        const QString typ = cmbTypJB->currentText().section(QLatin1Char('-'), 0, 0);
        dmSql->vZapiszJednostkeBudzetowa(edtNazwaJB->text(), cmbTypJB->currentIndex() <= 0 ? QVariant() : QVariant(typ),
                                         edtSymbolJB->text(), edtMSWIA->text());
    } catch (const std::exception &) {
        // An older database has no budget-unit table.
    }
    // A refused company row keeps the page in edit mode, so the changes are not lost from view.
    if (!bZapisana)
        return;
    btnFirmaZmien->show();
    btnFirmaZapisz->hide();
    btnFirmaAnuluj->hide();
    vEdycjaDanychFirmy(false, kolorInfo());
}

// Drops the edits and shows the stored data again. The row's edit is cancelled and the transaction
// rolled back before the page is reloaded, so the reload does not pick up the values being
// abandoned.
void TfrmMain::actSystemFirmaAnulujExecute()
{
    if (!isVisible())
        return;
    try {
        // The search goes through both sub-pages and every nested box. Fields without a link, such
        // as those of the tax office and the budget unit, are skipped here and filled again by the
        // two loading methods below.
        for (QLineEdit *e : tbsFirma->findChildren<QLineEdit *>())
            if (ui::FieldLink *l = ui::FieldLink::of(e))
                l->reset();
        if (dmSql->queFirma->isEditing())
            dmSql->queFirma->cancel();
        // Undoes the uncommitted work but keeps the transaction open, so the reload below can go
        // on using it.
        dmSql->tsnTransakcja->rollbackRetaining();
    } catch (const std::exception &) {
    }
    btnFirmaZmien->show();
    btnFirmaZapisz->hide();
    btnFirmaAnuluj->hide();
    vWczytajDaneFirmy();
    vWczytajUrzadSkarbowy();
    // Comes after the reload because the reload colours the personal fields while the page still
    // counts as being edited; this call sets the final view-mode colours.
    vEdycjaDanychFirmy(false, kolorInfo());
}

// The stamp preview is drawn by vWczytajDaneFirmy, so it is called when the editor returns true;
// otherwise the preview is left as it is.
void TfrmMain::actSystemPieczatkaExecute()
{
    if (bPokazEdytorPieczatki(this, 0))
        vWczytajDaneFirmy();
}

// Lets the user pick the tax office, in edit mode only. The choice comes back through the window's
// "Tag" property, read after the list has closed. The choice goes into the row being edited and is
// stored with the rest by Zapisz.
void TfrmMain::actSystemUrzadExecute()
{
    if (!tbsFirma1->isEnabled())
        return;
    {
        // The block ends the list's life before the result is used, and the window is enabled
        // again before it goes on.
        adm::TfrmUS lista(this, true);
        lista.exec();
        setEnabled(true);
    }
    const int id = property("Tag").toInt();
    // A property that is missing or not a number converts to 0, so only a positive ID counts as a
    // choice.
    if (id > 0) {
        fb::Query *firma = dmSql->queFirma;
        try {
            if (!firma->isEditing())
                firma->edit();
            // The ID must be in the row before the call that follows, because
            // vWczytajUrzadSkarbowy takes the office from there.
            firma->fieldByName(QStringLiteral("ID_US")).setValue(id);
            vWczytajUrzadSkarbowy();
        } catch (const std::exception &e) {
            ui::MessageBox::show(this, ui::applicationCaption(), ui::failureText(e), ui::MessageBox::Icon::Error);
        }
    }
}

// Lets the user edit the workstation's configuration, starting from rKonfiguracja. The order is
// file first, then memory, then page: when the file cannot be written, rKonfiguracja keeps its old
// values. Cancelling the dialog changes nothing. This method does not open a new database
// connection itself.
void TfrmMain::actSystemFir()
{
    TfrmWyborBazy okno(parentWidget() ? parentWidget() : this, rKonfiguracja);
    if (okno.exec() != QDialog::Accepted)
        return;
    RekordKonfiguracji r;
    r.sHost = okno.edtHost->text();
    r.sFirebird = okno.edtFirebird->text();
    r.sArchiwum = QStringLiteral("Archiuwm");
    r.sBazaAdmin = okno.edtAdmin->text();
    // The second entry of the list, index 1, means a network database; the first entry, or none,
    // is taken as local.
    r.bSieciowa = okno.cmbRodzaj->currentIndex() == 1 ? 1 : 0;
    QString blad;
    if (!bZapiszKonfiguracje(dmSql->sPlikKonfiguracji, r, &blad)) {
        ui::error(this, QStringLiteral("Ostrzeżenie"),
                  QStringLiteral("Nie zapisano pliku konfiguracji ") + dmSql->sPlikKonfiguracji + QStringLiteral(".\n\n") + blad);
        return;
    }
    rKonfiguracja = r;
    // The workstation box is filled from the configuration file, so the reload must follow the
    // successful write.
    vWczytajDaneFirmy();
}
