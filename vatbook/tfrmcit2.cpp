/*
 * Lists the CIT-2 returns and edits a single one, both on the shared query DM->queCIT2. The list
 * opens the editor in mode 0 for a new return or 1 for a change. The editor builds its boxes from
 * one table, fills them from defaults or from the current row, and works out the totals from the
 * inputs whenever these change. For saving, sBledy gathers what is wrong with the form,
 * vZapiszDoWiersza moves the boxes into the row, and vZapisana turns a new return into an existing
 * one. Printing a return needs that saved row.
 */
#include "tfrmcit2.h"
#include "zapisdeklaracji.h"

#include "cit2.h"
#include "deklaracje.h"
#include "listadeklaracji.h"
#include "tdm.h"
#include "tfrmcit2par.h"
#include "wydrukcit2.h"

#include "corelib/printing/cpieczatka.h"
#include "corelib/printing/wydrukraportu.h"

#include "corelib/session/generatory.h"
#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include "corelib/cdane.h"
#include <ui/dialogparts.h>
#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <sys/formats.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dateedit.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <report/report.h>

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

// Each is set by the constructor of its window and returns to null when that same window closes or
// is destroyed, so null means that none is open.
TfrmCIT2 *frmCIT2 = nullptr;
TfrmCIT2Dane *frmCIT2Dane = nullptr;

namespace {

const QString kKlasa = QStringLiteral("TfrmCIT2");

// One numbered box of the form. The flag suma decides whether it is shown as a read-only label or
// as an input that the user can type into.
struct Wiersz {
    int nr;
    bool suma;
    const char *opis;
};
// The order here is the order on screen. An input's number also names its column, so box 19 is
// read from and written to P19, and a new input needs such a column. A new total needs an entry in
// vPrzeliczSumy as well, or its label stays empty.
const Wiersz kWiersze[] = {
    {19, false, "Przychody"}, {20, false, "Inne przychody"}, {21, false, "Koszty uzyskania przychodów"},
    {22, true, "Dochód"}, {23, true, "Strata"}, {24, false, "Dochód (strata) z art. 7 ust. 3–4a"},
    {25, true, "Dochód razem"}, {26, true, "Strata razem"},
    {27, false, "Dochody wolne od podatku"}, {28, false, "Dochody zwolnione"}, {29, false, "Inne odliczenia od dochodu"},
    {30, true, "Razem odliczenia"}, {31, false, "Straty z lat ubiegłych"}, {32, false, "Kwoty zwiększające podstawę"},
    {33, false, "Inne kwoty zwiększające"}, {34, true, "Razem zwiększenia"}, {35, true, "Podstawa opodatkowania"},
    {36, true, "Strata do rozliczenia"}, {37, false, "Stawka podatku (%)"}, {38, true, "Podatek należny"},
    {39, false, "Odliczenia od podatku"}, {40, true, "Podatek po odliczeniach"}, {41, false, "Zaliczki za poprzednie miesiące"},
    {42, true, "Zaliczka za okres deklaracji"}, {43, true, "Zaliczki od początku roku"}, {44, false, "Ograniczenie poboru"},
    {45, true, "Kwota do zapłaty"}, {46, false, "Dochód z art. 24"}, {47, true, "Podatek od dochodu z art. 24"},
    {49, false, "Należna zaliczka z art. 24"},
};

// Gives two places and a decimal comma, so 1234.5 becomes "1234,50". The same text is put into the
// input boxes and read back by polaEdytora, whose parser therefore has to accept the comma.
QString sKwotaZPrzecinkiem(const sys::Decimal &d)
{
    return d.rescaled(2).toString(QLatin1Char(','));
}

} // namespace

TfrmCIT2::TfrmCIT2(QWidget *owner)
    : vat::ListaDeklaracji(kKlasa, owner, DM->queCIT2)
{
    setObjectName(QStringLiteral("frmCIT2"));
    setCaption(QStringLiteral("Deklaracje CIT-2"));
    frmCIT2 = this;
    QPushButton *dodaj = przycisk("btnDodaj", QStringLiteral("Nowa deklaracja"));
    QPushButton *zmien = przycisk("btnModyfikuj", QStringLiteral("Zmiana"));
    QPushButton *usun = przycisk("btnUsun", QStringLiteral("Usuń"));
    connect(dodaj, &QPushButton::clicked, this, &TfrmCIT2::btnDodajClick);
    connect(zmien, &QPushButton::clicked, this, &TfrmCIT2::btnModyfikujClick);
    connect(usun, &QPushButton::clicked, this, &TfrmCIT2::btnUsunClick);
    connect(przycisk("btnZablokuj", QStringLiteral("Zablokuj")), &QPushButton::clicked, this, [this] { vBlokada(true); });
    connect(przycisk("btnOdblokuj", QStringLiteral("Odblokuj")), &QPushButton::clicked, this, [this] { vBlokada(false); });
    auto *wydruk = przycisk("btnWydruk", QStringLiteral("Zestawienie"));
    wydruk->setToolTip(QStringLiteral("Zestawienie roczne (poszczególne m-ce CIT2 )"));
    connect(wydruk, &QPushButton::clicked, this, &TfrmCIT2::btnWydrukClick);
    ui::setListFaces(dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr, {{usun, 1}, {dodaj, 2}, {wydruk, 11}, {zmien, 3}});
    vZakonczUklad();
    DBGrid1->addColumn(QStringLiteral("DATA_OD"), QStringLiteral("Od"), 80);
    DBGrid1->addColumn(QStringLiteral("DATA_DO"), QStringLiteral("Do"), 80);
    DBGrid1->addColumn(QStringLiteral("OpisKorekta"), QStringLiteral("Korekta"), 60);
    DBGrid1->addColumn(QStringLiteral("KOLEJNY_NR"), QStringLiteral("Nr."), 35);
    DBGrid1->addColumn(QStringLiteral("OpisBlokada"), QStringLiteral("Blokada"), 55);
    // Sum35 and Sum45 carry the numbers of the form's boxes for the tax base and the amount to
    // pay.
    DBGrid1->addColumn(QStringLiteral("Sum35"), QStringLiteral("Podstawa"), 100);
    DBGrid1->addColumn(QStringLiteral("Sum45"), QStringLiteral("Do zapłaty"), 100);
    DBGrid1->addColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40);
    DBGrid1->setDataSource(DM->dscCIT2);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmCIT2::btnModyfikujClick);
    akcja(QStringLiteral("Nowa Deklracja"), QKeySequence(Qt::Key_Insert), [this] { btnDodajClick(); });
    akcja(QString(), QKeySequence(Qt::Key_F2), [this] { btnModyfikujClick(); }, false);
    akcja(QStringLiteral("Kasowanie deklaracji"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { btnUsunClick(); });
    separator();
    akcja(QStringLiteral("Zablokuj zmiany w wybranej deklracji"), QKeySequence(), [this] { vBlokada(true); });
    akcja(QStringLiteral("Odblokuj"), QKeySequence(), [this] { vBlokada(false); });
    // Closing first makes the open run the query again, so the list shows the present state of the
    // table even if the query was already open.
    DM->queCIT2->close();
    DM->queCIT2->open();
    // Without the main module there is no window bar to join; the same test guards the button
    // pictures above and the saving of the grid.
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmCIT2::~TfrmCIT2()
{
    // The pointer may already belong to a newer window, which this one must not wipe out.
    if (frmCIT2 == this)
        frmCIT2 = nullptr;
}

ui::MdiChild *TfrmCIT2::edytor() const
{
    return frmCIT2Dane;
}

void TfrmCIT2::btnDodajClick()
{
    // Asked before the editor is built, because its constructor already opens the query and fills
    // the boxes. True stands for a new return, false for the one the list stands on.
    if (bMoznaOtworzyc(true))
        vPokazEdytor(new TfrmCIT2Dane(this, 0), QRect(100, 0, 700, 620));
}

void TfrmCIT2::btnModyfikujClick()
{
    if (bMoznaOtworzyc(false))
        vPokazEdytor(new TfrmCIT2Dane(this, 1), QRect(100, 0, 700, 620));
}

void TfrmCIT2::btnUsunClick()
{
    vUsun(QStringLiteral("Usunąć deklarację CIT2 ?"));
}

void TfrmCIT2::vBlokada(bool bZablokuj)
{
    fb::Query *q = DM->queCIT2;
    // The base class does the locking and gets a function that names the return by the month of
    // its closing date: 31 March 2010 gives "03/2010". The date is read when the function is
    // called, from the row the query stands on at that moment.
    vat::ListaDeklaracji::vBlokada(bZablokuj,
                                   [q] { return q->fieldByName(QStringLiteral("DATA_DO")).asDate().toString(QStringLiteral("MM/yyyy")); });
}

void TfrmCIT2::btnWydrukClick()
{
    // Declared outside the try block because the preview below still needs the report after the
    // block has ended.
    std::unique_ptr<report::Report> r;
    try {
        r = vat::raportCIT2Miesiacami(vat::zestawienieCIT2(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna));
        CPieczatka pieczatka(sesjaMain()->dbRodzic, sesjaMain()->tsnRodzic, CSesja::ProgramVersionInfo(), sesjaMain()->PobierzFormatDaty());
        // The stamp and the footer are added to the finished report before it goes to the preview.
        // A failure in any of these steps is reported and no preview is opened.
        pieczatka.vWstawPieczatke(r.get(), 5, 100, 0);
        pieczatka.vWstawStopke(r.get(), 1, QDateTime());
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd druku"), QStringLiteral("Nie wydrukowano zestawienia: ") + CTeksty::sOpisBledu(e));
        return;
    }
    // The lambda gives the report away by moving it out of r, so it can deliver it once; a second
    // call would return null.
    wydrukraportu::vPodglad(this, [&r] { return std::move(r); }, QStringLiteral("zestawienia"));
}

void TfrmCIT2::closing()
{
    // The grid's layout is saved before the base class closes the window.
    if (dmMain)
        oknaMain()->vZapiszGrid(DBGrid1, QStringLiteral("TfrmCIT2"));
    vat::ListaDeklaracji::closing();
    if (frmCIT2 == this)
        frmCIT2 = nullptr;
}

// Builds all the controls first and fills them afterwards, since filling sets off signals that
// reach controls on other pages. Mode 0 fills in defaults for a new return, any other mode reads
// the query's current row. The flag m_bZmieniono gets its final value once the boxes are filled.
TfrmCIT2Dane::TfrmCIT2Dane(ui::MdiChild *lista, int tryb)
    : vat::EdytorDeklaracji(QStringLiteral("TfrmCIT2Dane"), lista, tryb, DM->queCIT2, QStringLiteral("Czy Zapisać zmiany w deklaracji CIT-2 ?"))
{
    setObjectName(QStringLiteral("frmCIT2Dane"));
    frmCIT2Dane = this;
    setCaption(tryb == 0 ? QStringLiteral("CIT-2 Dopis") : QStringLiteral("CIT-2 Zmiana"));
    auto *uklad = new QVBoxLayout(this);
    pgcStrony = ui::named(new QTabWidget(this), QStringLiteral("pgcStrony"));
    uklad->addWidget(pgcStrony, 1);

    // A text field of the return's column `kol`, its length the column's.
    auto tekst = [this](QWidget *rodzic, const char *kol, int dl) {
        auto *e = ui::named(new QLineEdit(rodzic), QStringLiteral("edt") + QString::fromLatin1(kol));
        e->setMaxLength(dl);
        // Loading and saving both walk this map by column name, so a text field made here needs no
        // further code of its own.
        pola.insert(QString::fromLatin1(kol), e);
        // textEdited is sent when the user types but not by setText, so filling the box from the
        // row doesn't count as a change.
        connect(e, &QLineEdit::textEdited, this, [this] { m_bZmieniono = true; });
        return e;
    };
    // Date boxes stay out of pola, because their text has to be turned into a date before it is
    // stored; vZapiszDoWiersza handles them apart.
    auto dataTekst = [this](QWidget *rodzic, const char *nazwa) {
        auto *e = ui::named(new QLineEdit(rodzic), QString::fromLatin1(nazwa));
        e->setMaxLength(10);
        vat::vPoleDaty(e);
        connect(e, &QLineEdit::textEdited, this, [this] { m_bZmieniono = true; });
        return e;
    };
    struct Pole {
        const char *opis, *kol;
        int dl;
    };

    // The taxpayer: the tax office, the name and address, and a natural person's data.
    auto *firma = new QWidget(pgcStrony);
    auto *uf = new QVBoxLayout(firma);
    auto *gA = new QGroupBox(QStringLiteral("A. Miejsce składania deklaracji"), firma);
    auto *lA = new QGridLayout(gA);
    lA->addWidget(new QLabel(QStringLiteral("Urząd Skarbowy"), gA), 0, 0);
    lA->addWidget(tekst(gA, "URZAD_SKARBOWY", 60), 0, 1);
    uf->addWidget(gA);
    auto *gB = new QGroupBox(QStringLiteral("B. Dane identyfikacyjne"), firma);
    auto *lB = new QGridLayout(gB);
    const Pole naglowek[] = {{"Nazwa firmy", "NAZWA_PELNA", 100}, {"NIP", "NIP_FIRMY", 13},       {"Kraj", "KRAJ", 20},
                             {"Województwo", "WOJEWODZTWO", 30},  {"Powiat", "POWIAT", 30},        {"Gmina", "GMINA", 30},
                             {"Miejscowość", "MIEJSCOWOSC", 30}, {"Ulica", "ULICA", 30},          {"Nr domu", "NR_DOMU", 10},
                             {"Nr lokalu", "NR_LOKALU", 10},      {"Kod poczt.", "KOD_POCZTOWY", 6}, {"Poczta", "POCZTA", 30},
                             {"Telefon", "TELEFON", 20}};
    int r = 0;
    for (const Pole &n : naglowek) {
        // Two fields share a grid row, each a label with its box. The fourth field has r = 3 and
        // so lands in row 1, with its label in column 2 and its box in column 3.
        lB->addWidget(new QLabel(QString::fromUtf8(n.opis), gB), r / 2, (r % 2) * 2);
        lB->addWidget(tekst(gB, n.kol, n.dl), r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    uf->addWidget(gB);
    auto *gF = new QGroupBox(QStringLiteral("Osobą fizyczną ?"), firma);
    auto *lF = new QHBoxLayout(gF);
    rbFizycznyNie = ui::named(new QRadioButton(QStringLiteral("Nie"), gF), QStringLiteral("rbFizycznyNie"));
    rbFizycznyTak = ui::named(new QRadioButton(QStringLiteral("Tak"), gF), QStringLiteral("rbFizycznyTak"));
    lF->addWidget(rbFizycznyNie);
    lF->addWidget(rbFizycznyTak);
    lF->addStretch(1);
    uf->addWidget(gF);
    pnlFizyczny = ui::named(new QWidget(firma), QStringLiteral("pnlFizyczny"));
    auto *lP = new QGridLayout(pnlFizyczny);
    const Pole osoba[] = {{"PESEL", "PESEL_W", 11}, {"Nazwisko", "NAZWISKO_W", 40}, {"Pierwsze imię", "IMIE_W", 30},
                          {"Drugie imię", "IMIE_2_W", 30}};
    r = 0;
    for (const Pole &n : osoba) {
        lP->addWidget(new QLabel(QString::fromUtf8(n.opis), pnlFizyczny), r / 2, (r % 2) * 2);
        lP->addWidget(tekst(pnlFizyczny, n.kol, n.dl), r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    edtDataUrodzenia = dataTekst(pnlFizyczny, "edtDATA_URODZENIA_W");
    // The four fields above fill rows 0 and 1, so the date of birth goes to row 2. Another pair in
    // the table above would need this row moved down.
    lP->addWidget(new QLabel(QStringLiteral("Data urodzenia"), pnlFizyczny), 2, 0);
    lP->addWidget(edtDataUrodzenia, 2, 1);
    uf->addWidget(pnlFizyczny);
    uf->addStretch(1);
    auto *grFizyczny = new QButtonGroup(this);
    grFizyczny->addButton(rbFizycznyNie);
    grFizyczny->addButton(rbFizycznyTak);
    // clicked answers to the user and not to setChecked, so choosing a button while loading leaves
    // the change flag alone.
    for (QRadioButton *b : {rbFizycznyNie, rbFizycznyTak})
        connect(b, &QAbstractButton::clicked, this, [this] { m_bZmieniono = true; });
    connect(rbFizycznyTak, &QRadioButton::toggled, pnlFizyczny, &QWidget::setVisible);
    pgcStrony->addTab(firma, QStringLiteral("Dane firmy:"));

    // The boxes of a page, each input typed or computed, each total read-only; a page scrolls.
    auto strona = [this](const QString &tytul, int od, int doNr, const std::function<void(QGridLayout *, QWidget *, int &)> &przed) {
        auto *przewijanie = new QScrollArea(pgcStrony);
        auto *str = new QWidget;
        auto *sc = new QGridLayout(str);
        // The next free grid row. The function przed lays out the head of the page and moves this
        // number past it, so the boxes start below the head.
        int w = 0;
        przed(sc, str, w);
        for (const Wiersz &x : kWiersze) {
            // Each page takes its own span of the one table: 19 to 36 on the first, 37 to 49 on
            // the second.
            if (x.nr < od || x.nr > doNr)
                continue;
            sc->addWidget(new QLabel(QStringLiteral("%1. %2").arg(x.nr).arg(QString::fromUtf8(x.opis)), str), w, 0, 1, 3);
            if (x.suma) {
                auto *l = ui::named(new QLabel(str), QStringLiteral("lblSuma%1").arg(x.nr));
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                l->setStyleSheet(QStringLiteral("font-weight: bold"));
                sumy.insert(x.nr, l);
                sc->addWidget(l, w, 3);
            } else {
                auto *e = ui::named(new QLineEdit(str), QStringLiteral("edtP%1").arg(x.nr));
                e->setAlignment(Qt::AlignRight);
                pozycje.insert(x.nr, e);
                // The totals are worked out when the user leaves the box or presses Enter, not at
                // every key, so a half-typed amount doesn't disturb them. The change flag below is
                // set at once.
                connect(e, &QLineEdit::editingFinished, this, &TfrmCIT2Dane::vPrzeliczSumy);
                connect(e, &QLineEdit::textEdited, this, [this] { m_bZmieniono = true; });
                sc->addWidget(e, w, 3);
            }
            ++w;
        }
        // The empty row under the last box takes up the spare height and keeps the boxes together
        // at the top.
        sc->setRowStretch(w, 1);
        przewijanie->setWidget(str);
        przewijanie->setWidgetResizable(true);
        pgcStrony->addTab(przewijanie, tytul);
    };
    strona(QStringLiteral("   C. D."), 19, 36, [this](QGridLayout *sc, QWidget *str, int &w) {
        edtData_od = ui::named(new ui::DateEdit(str), QStringLiteral("edtData_od"));
        edtData_do = ui::named(new ui::DateEdit(str), QStringLiteral("edtData_do"));
        // Unlike textEdited, dateChanged is also sent when the code sets a date. Loading a return
        // therefore raises the change flag, and the constructor has to clear it again at the end.
        for (QDateEdit *d : {edtData_od, edtData_do})
            connect(d, &QDateEdit::dateChanged, this, [this] {
                m_bZmieniono = true;
                vPokazOkres();
            });
        sc->addWidget(new QLabel(QStringLiteral("Okres od:"), str), 0, 0);
        sc->addWidget(edtData_od, 0, 1);
        sc->addWidget(new QLabel(QStringLiteral("do:"), str), 0, 2);
        sc->addWidget(edtData_do, 0, 3);
        auto *cel = new QLabel(QStringLiteral("Cel złożenia formularza:"), str);
        rbZlozenie = new QRadioButton(QStringLiteral("1.złożenie deklaracji"), str);
        rbKorekta = new QRadioButton(QStringLiteral("2.korekta deklaracji"), str);
        auto *gk = new QButtonGroup(this);
        gk->addButton(rbZlozenie);
        gk->addButton(rbKorekta);
        for (QRadioButton *b : {rbZlozenie, rbKorekta})
            connect(b, &QAbstractButton::clicked, this, [this] { m_bZmieniono = true; });
        sc->addWidget(cel, 1, 0);
        sc->addWidget(rbZlozenie, 1, 1);
        sc->addWidget(rbKorekta, 1, 3);
        // Rows 0 and 1 hold the period and the purpose of the form.
        w = 2;
    });
    strona(QStringLiteral("E. F. G."), 37, 49, [this](QGridLayout *sc, QWidget *str, int &w) {
        // The period and the tax base stay in sight over the tax's computation.
        lblOkres = ui::named(new QLabel(str), QStringLiteral("lblOkres"));
        lblPodstawa = ui::named(new QLabel(str), QStringLiteral("lblPodstawa"));
        lblPodstawa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sc->addWidget(new QLabel(QStringLiteral("Okres:"), str), 0, 0);
        sc->addWidget(lblOkres, 0, 1, 1, 2);
        sc->addWidget(new QLabel(QStringLiteral("35. Podstawa opodatkowania"), str), 1, 0, 1, 3);
        sc->addWidget(lblPodstawa, 1, 3);
        w = 2;
    });

    // H: the attachments; I: the person filling in the return.
    auto *hi = new QWidget(pgcStrony);
    auto *uh = new QVBoxLayout(hi);
    auto *gH = new QGroupBox(QStringLiteral("H. Informacja o załącznikach"), hi);
    auto *lH = new QGridLayout(gH);
    const std::pair<const char *, const char *> zal[] = {{"50. CIT-ST", "ZAL1"}, {"51. SSE-M", "ZAL2"}, {"52. CIT-2/O", "ZAL3"}};
    r = 0;
    for (const auto &[opis, kol] : zal) {
        auto *e = ui::named(new QLineEdit(gH), QStringLiteral("edt") + QString::fromLatin1(kol));
        e->setAlignment(Qt::AlignRight);
        // Accepts whole numbers from 0 to 999, in step with the limit of three characters.
        e->setValidator(new QIntValidator(0, 999, e));
        e->setMaxLength(3);
        zalaczniki.insert(QString::fromLatin1(kol), e);
        connect(e, &QLineEdit::textEdited, this, [this] { m_bZmieniono = true; });
        lH->addWidget(new QLabel(QString::fromLatin1(opis), gH), r, 0);
        lH->addWidget(e, r++, 1);
    }
    uh->addWidget(gH);
    auto *gI = new QGroupBox(QStringLiteral("I. Dane osoby wypełniającej deklarację"), hi);
    auto *lI = new QGridLayout(gI);
    lI->addWidget(new QLabel(QStringLiteral("Imię"), gI), 0, 0);
    lI->addWidget(tekst(gI, "IMIE", 20), 0, 1);
    lI->addWidget(new QLabel(QStringLiteral("Nazwisko"), gI), 0, 2);
    lI->addWidget(tekst(gI, "NAZWISKO", 30), 0, 3);
    // The telephone is the header's, shown here too.
    edtTelefonI = ui::named(new QLineEdit(gI), QStringLiteral("edtTELEFON_I"));
    edtTelefonI->setMaxLength(20);
    // Typing here writes to the header's TELEFON box, and that is the one saved, since this box
    // isn't in pola.
    connect(edtTelefonI, &QLineEdit::textEdited, this, [this](const QString &t) {
        pola[QStringLiteral("TELEFON")]->setText(t);
        m_bZmieniono = true;
    });
    // The way back uses textChanged, which also covers values set by code, so a loaded number
    // appears here too. The comparison avoids setting the same text again, which would throw the
    // cursor to the end while the user is typing in this box.
    connect(pola[QStringLiteral("TELEFON")], &QLineEdit::textChanged, edtTelefonI, [this](const QString &t) {
        if (edtTelefonI->text() != t)
            edtTelefonI->setText(t);
    });
    lI->addWidget(new QLabel(QStringLiteral("Telefon"), gI), 1, 0);
    lI->addWidget(edtTelefonI, 1, 1);
    edtDataWypelnienia = dataTekst(gI, "edtDATA_WYPELNIENIA");
    lI->addWidget(new QLabel(QStringLiteral("Data wypełnienia"), gI), 1, 2);
    lI->addWidget(edtDataWypelnienia, 1, 3);
    uh->addWidget(gI);
    uh->addStretch(1);
    pgcStrony->addTab(hi, QStringLiteral("H. I."));

    auto *dol = new QHBoxLayout;
    btnPobierz = ui::named(new QPushButton(QStringLiteral("Pobierz dane/Przelicz"), this), QStringLiteral("btnPobierz"));
    btnZapisz = ui::named(new QPushButton(QStringLiteral("Zapisz"), this), QStringLiteral("btnZapisz"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    auto *btnDrukuj = ui::named(new QPushButton(QStringLiteral("Drukuj"), this), QStringLiteral("btnDrukuj"));
    for (QPushButton *b : {btnPobierz, btnZapisz, btnAnuluj, btnDrukuj})
        b->setAutoDefault(false);
    // The library's faces carry the cancel and save captions; the print picture stands beside
    // its caption. Without the library the buttons keep their texts.
    ui::setLibraryFaces(TdmMain::sPlikPrzyciskow, {{btnAnuluj, "D_ANULUJ"}, {btnZapisz, "D_ZAPISZ"}});
    ui::setListIcons(dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr, {{btnDrukuj, 11}});
    dol->addWidget(btnPobierz);
    dol->addWidget(btnDrukuj);
    connect(btnDrukuj, &QPushButton::clicked, this, &TfrmCIT2Dane::btnDrukujClick);
    btnParametry = ui::named(new QPushButton(QStringLiteral("Parametry"), this), QStringLiteral("btnParametry"));
    btnParametry->setAutoDefault(false);
    btnParametry->setToolTip(QStringLiteral("Co sumować / Parametry"));
    dol->addWidget(btnParametry);
    connect(btnParametry, &QPushButton::clicked, this, &TfrmCIT2Dane::btnParametryClick);
    dol->addStretch();
    dol->addWidget(btnZapisz);
    dol->addWidget(btnAnuluj);
    uklad->addLayout(dol);
    // From the last box Tab and Enter go on to "Zapisz" and "Anuluj" first, then to the fetch
    // (which writes over the boxes) and the others as they stand.
    QWidget *przyciski[] = {btnZapisz, btnAnuluj, btnPobierz, btnDrukuj, btnParametry};
    for (std::size_t i = 1; i < std::size(przyciski); ++i)
        QWidget::setTabOrder(przyciski[i - 1], przyciski[i]);
    connect(btnPobierz, &QPushButton::clicked, this, &TfrmCIT2Dane::btnPobierzClick);
    connect(btnZapisz, &QPushButton::clicked, this, &TfrmCIT2Dane::btnZapiszClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmCIT2Dane::btnAnulujClick);
    akcja(QStringLiteral("Pobierz Dane"), [this] { btnPobierzClick(); });
    akcja(QStringLiteral("Co sumowac / Parametry"), [this] { btnParametryClick(); });
    akcja(QStringLiteral("Pobierz tylko dane Firmowe z parametrów formy"), [this] { vOdswiezNaglowek(); });

    fb::Query *q = DM->queCIT2;
    // The query has to be open before the boxes are filled, because an existing return is read
    // from its current row.
    if (!q->active())
        q->open();
    if (iTryb == 0) {
        // Has to come before the tax rate is taken from DM->iStawkaPodatku further down.
        DM->vWczytajParametry();
        // The program's own date counts if it is valid, otherwise today's. A program date of 31
        // March 2010 proposes the period from 1 January to 31 March 2010.
        const int rok = sesjaMain()->PobierzProgramData().isValid() ? sesjaMain()->PobierzProgramData().date().year() : QDate::currentDate().year();
        edtData_od->setDate(QDate(rok, 1, 1));
        edtData_do->setDate(sesjaMain()->PobierzProgramData().isValid() ? sesjaMain()->PobierzProgramData().date() : QDate::currentDate());
        rbZlozenie->setChecked(true);
        for (QLineEdit *e : pozycje)
            e->setText(QStringLiteral("0"));
        // Must follow the loop above, which would otherwise set the rate back to zero.
        pozycje[37]->setText(QString::number(DM->iStawkaPodatku));
        pola[QStringLiteral("IMIE")]->setText(sesjaMain()->PobierzUzytkownikImie().left(20));
        pola[QStringLiteral("NAZWISKO")]->setText(sesjaMain()->PobierzUzytkownikNazwisko().left(30));
        pola[QStringLiteral("KRAJ")]->setText(QStringLiteral("POLSKA"));
        rbFizycznyNie->setChecked(true);
        for (QLineEdit *e : zalaczniki)
            e->setText(QStringLiteral("0"));
        edtDataWypelnienia->setText(sys::dateToStr(QDate::currentDate()));
        // Runs after "Nie" has been chosen as the default, because it is handed both radio buttons
        // and the date of birth along with the text fields.
        vPobierzDaneFirmy();
        // A new return counts as changed from the start, even if the user types nothing.
        m_bZmieniono = true;
    } else {
        for (auto it = pola.begin(); it != pola.end(); ++it) {
            it.value()->setText(pole(it.key()).asString());
            // Setting a text leaves the cursor at its end; moving it to the front makes a long
            // name show its beginning.
            it.value()->setCursorPosition(0);
        }
        for (auto it = pozycje.begin(); it != pozycje.end(); ++it) {
            const fb::Field &f = pole(QStringLiteral("P%1").arg(it.key()));
            // A column without a value is shown as 0. Stored amounts are shown with two places, so
            // a rate of 19 reads "19,00".
            it.value()->setText(f.isNull() ? QStringLiteral("0") : sKwotaZPrzecinkiem(f.asDecimal()));
        }
        for (auto it = zalaczniki.begin(); it != zalaczniki.end(); ++it)
            it.value()->setText(QString::number(pole(it.key()).asInteger()));
        edtData_od->setDate(pole(QStringLiteral("DATA_OD")).asDate());
        edtData_do->setDate(pole(QStringLiteral("DATA_DO")).asDate());
        (pole(QStringLiteral("KOREKTA")).asInteger() == 2 ? rbKorekta : rbZlozenie)->setChecked(true);
        (pole(QStringLiteral("OSOBA_FIZYCZNA")).asInteger() == 1 ? rbFizycznyTak : rbFizycznyNie)->setChecked(true);
        edtDataWypelnienia->setText(vat::sData(pole(QStringLiteral("DATA_WYPELNIENIA"))));
        edtDataUrodzenia->setText(vat::sData(pole(QStringLiteral("DATA_URODZENIA_W"))));
        // Has to stay after the dates are set, because their signals have just raised the flag.
        m_bZmieniono = false;
    }
    // toggled is sent only on a change of state. When "Tak" was never checked no signal has come,
    // so the panel is hidden here explicitly.
    pnlFizyczny->setVisible(rbFizycznyTak->isChecked());
    vPokazOkres();
    // The totals aren't read from the row but worked out from the inputs just filled in.
    vPrzeliczSumy();
    const bool bBlokada = bZablokowana();
    // The pages are disabled one by one and not the tab widget as a whole, so the user can still
    // switch between the tabs of a locked return and read it.
    for (int i = 0; i < pgcStrony->count(); ++i)
        pgcStrony->widget(i)->setEnabled(!bBlokada);
    btnZapisz->setVisible(!bBlokada);
    // Opens on the second tab, with the period and the income, rather than on the taxpayer's data.
    pgcStrony->setCurrentIndex(1);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmCIT2Dane::~TfrmCIT2Dane()
{
    if (frmCIT2Dane == this)
        frmCIT2Dane = nullptr;
}

namespace {

// Reads the input boxes as amounts with two places; an empty box counts as 0. A text that isn't an
// amount is left out of the result. If iBledna is given, it receives the number of the first such
// box, and the caller has to set it to 0 beforehand. QMap goes through its keys in ascending
// order, so with bad texts in 21 and 27 it is 21.
vat::Pola polaEdytora(const QMap<int, QLineEdit *> &pozycje, int *iBledna = nullptr)
{
    vat::Pola p;
    for (auto it = pozycje.begin(); it != pozycje.end(); ++it) {
        const QString t = it.value()->text().trimmed();
        const auto d = t.isEmpty() ? std::optional<sys::Decimal>(sys::Decimal(0, 2)) : sys::Decimal::parse(t);
        if (!d) {
            if (iBledna && *iBledna == 0)
                *iBledna = it.key();
            continue;
        }
        p[it.key()] = d->rescaled(2);
    }
    return p;
}

} // namespace

// Works from what is in the boxes now, saved or not. It writes to labels only, so it can't set off
// the signals of the inputs that call it. A box with an unreadable text is left out here without a
// message; sBledy reports it.
void TfrmCIT2Dane::vPrzeliczSumy()
{
    const vat::SumyCIT2 s = vat::sumyCIT2(polaEdytora(pozycje));
    const std::pair<int, sys::Decimal> w[] = {{22, s.sum22}, {23, s.sum23}, {25, s.sum25}, {26, s.sum26}, {30, s.sum30},
                                              {34, s.sum34}, {35, s.sum35}, {36, s.sum36}, {38, s.sum38}, {40, s.sum40},
                                              {42, s.sum42}, {43, s.sum43}, {45, s.sum45}, {47, s.sum47}};
    for (const auto &[nr, d] : w)
        if (QLabel *l = sumy.value(nr))
            l->setText(sKwotaZPrzecinkiem(d));
    // Repeats box 35 at the head of the second page, where the tax is worked out from it.
    if (lblPodstawa)
        lblPodstawa->setText(sKwotaZPrzecinkiem(s.sum35));
}

void TfrmCIT2Dane::vPobierzDaneFirmy()
{
    // Gets the same map of fields that saving goes through, so the company data filled in here is
    // stored with the rest of the form.
    vat::wpiszDaneFirmy(pola, rbFizycznyTak, rbFizycznyNie, edtDataUrodzenia);
}

void TfrmCIT2Dane::vPokazOkres()
{
    // The label belongs to the second page, which is built after the date boxes whose signal calls
    // this method.
    if (lblOkres)
        lblOkres->setText(QStringLiteral("%1 – %2").arg(sys::dateToStr(edtData_od->date()), sys::dateToStr(edtData_do->date())));
}

void TfrmCIT2Dane::vOdswiezNaglowek()
{
    if (!bMoznaZmieniac())
        return;
    vPobierzDaneFirmy();
    // Texts set by code don't raise the flag through textEdited, so it is raised here. The beep is
    // the one sign this method itself gives that it has run.
    m_bZmieniono = true;
    QApplication::beep();
}

void TfrmCIT2Dane::btnPobierzClick()
{
    if (!bMoznaZmieniac())
        return;
    const QDate doDnia = edtData_do->date();
    // The month of the closing date if both dates lie in one year, otherwise 0. January to 31
    // March 2010 gives 3; December 2009 to January 2010 gives 0.
    const int okres = doDnia.year() == edtData_od->date().year() ? doDnia.month() : 0;
    const Czekanie czekanie(this);
    const vat::WynikCIT2 w = vat::obliczCIT2(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, okres);
    // On failure the method leaves before touching any box, so the amounts entered so far stay as
    // they were.
    if (!w.bOk) {
        ui::MessageBox::show(this, QStringLiteral("Parametry CIT-2"), w.sBlad + QStringLiteral("\nDeklaracja nie została przeliczona."),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    // A result whose number has no input box is passed over.
    for (const auto &[nr, k] : w.pola)
        if (QLineEdit *e = pozycje.value(nr))
            e->setText(sKwotaZPrzecinkiem(k));
    // setText sends neither textEdited nor editingFinished, so both the flag and the totals have
    // to be seen to by hand.
    m_bZmieniono = true;
    vPrzeliczSumy();
}

// Collects every complaint before handing the list on, so the user sees them together and not one
// at each attempt. Each text ends with a line break of its own.
QString TfrmCIT2Dane::sBledy()
{
    QStringList b;
    const QDate od = edtData_od->date(), dd = edtData_do->date();
    fb::Query *rok = DM->queRok;
    if (!rok->active())
        rok->open();
    // The last row of the query gives the year of the database. If there is no row, the check
    // against that year is dropped.
    rok->last();
    if (!od.isValid() || !dd.isValid())
        b << QStringLiteral(".Brak Daty !\n");
    else {
        // Equal dates are refused as well, so a period has to end at least one day after it
        // starts.
        if (od >= dd)
            b << QStringLiteral(".Data deklaracji od   nie może być większa od daty od: !\n");
        if (od.year() != dd.year())
            b << QStringLiteral(".Rok od ..  niezgodny z rokiem do.. !\n");
        if (!rok->isEmpty() && od.year() != rok->fieldByName(QStringLiteral("ROK")).asInteger())
            b << QStringLiteral(".Rok nie jest zgodny z rokiem BAZY !\n");
    }
    // 0 can mean "none found" because the boxes are numbered from 19. Of several bad boxes just
    // the lowest is named.
    int zla = 0;
    polaEdytora(pozycje, &zla);
    if (zla)
        b << QStringLiteral(".Pozycja %1 nie jest kwotą !\n").arg(zla);
    if (edtDataWypelnienia->text().trimmed().isEmpty())
        b << QStringLiteral(".Brak daty wypełnienia !\n");
    else if (!vat::dData(edtDataWypelnienia->text()).isValid())
        b << QStringLiteral(".Data wypełnienia nie jest datą (%1) !\n").arg(vat::sWzorDaty());
    if (pola[QStringLiteral("IMIE")]->text().trimmed().isEmpty() || pola[QStringLiteral("NAZWISKO")]->text().trimmed().isEmpty())
        b << QStringLiteral(".Brak danych osoby wypełniającej !\n");
    // The date of birth may be left empty, but an unreadable one is refused, since saving would
    // turn it into an empty column.
    if (!edtDataUrodzenia->text().trimmed().isEmpty() && !vat::dData(edtDataUrodzenia->text()).isValid())
        b << QStringLiteral(".Data urodzenia nie jest datą (%1) !\n").arg(vat::sWzorDaty());
    return sBledyFormularza(b);
}

// Puts the form into the fields of the query's row, without posting the row itself. It expects a
// form that sBledy has accepted: an amount that can't be read leaves its column as it was, and a
// bad date empties its column.
void TfrmCIT2Dane::vZapiszDoWiersza()
{
    fb::Query *q = m_zbior;
    // An insert already under way isn't started a second time, so another attempt at saving a new
    // return fills the same row. An existing return is switched to editing if it isn't being
    // edited yet.
    if (iTryb == 0 && q->state() != fb::DataSetState::Insert)
        q->append();
    else if (!q->isEditing())
        q->edit();
    for (auto it = pola.begin(); it != pola.end(); ++it)
        if (q->findField(it.key()))
            pole(it.key()).setValue(it.value()->text().isEmpty() ? QVariant() : QVariant(it.value()->text()));
    const vat::Pola c = polaEdytora(pozycje);
    // Only the inputs are stored, with four places: 100.50 goes in as 100.5000. The totals can be
    // worked out from them at any time.
    for (const auto &[nr, d] : c)
        pole(QStringLiteral("P%1").arg(nr)).setAsDecimal(d.rescaled(4));
    pole(QStringLiteral("DATA_OD")).setValue(edtData_od->date());
    pole(QStringLiteral("DATA_DO")).setValue(edtData_do->date());
    // The period is identified by its month alone, so 31 March gives 3. That is unambiguous only
    // because sBledy refuses dates from different years.
    pole(QStringLiteral("ID_OKRESU_OD")).setValue(edtData_od->date().month());
    pole(QStringLiteral("ID_OKRESU_DO")).setValue(edtData_do->date().month());
    // 2 is a correction and 1 a first submission; loading takes every value other than 2 as a
    // first submission.
    pole(QStringLiteral("KOREKTA")).setValue(rbKorekta->isChecked() ? 2 : 1);
    pole(QStringLiteral("WERSJA")).setValue(17);
    pole(QStringLiteral("OSOBA_FIZYCZNA")).setValue(rbFizycznyTak->isChecked() ? 1 : 0);
    for (auto it = zalaczniki.begin(); it != zalaczniki.end(); ++it)
        pole(it.key()).setValue(it.value()->text().toInt());
    // Both dates are stored with the time set to midnight.
    for (const auto &[e, kolumna] : {std::pair{edtDataWypelnienia, "DATA_WYPELNIENIA"}, std::pair{edtDataUrodzenia, "DATA_URODZENIA_W"}}) {
        const QDate d = vat::dData(e->text());
        pole(QString::fromLatin1(kolumna)).setValue(d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant());
    }
    // Only a new row gets a number from the generator and starts unlocked; a changed return keeps
    // its ID and its lock.
    if (q->state() == fb::DataSetState::Insert) {
        pole(QStringLiteral("BLOKADA")).setValue(0);
        pole(QStringLiteral("ID")).setValue(zapisdeklaracji::iNowyIdentyfikator(QStringLiteral("GEN_RE_CIT2_ID")));
    }
}

void TfrmCIT2Dane::vZapisana()
{
    // From now on another save edits the row just written and doesn't append a second one, and
    // vWyborStrony no longer refuses to print.
    if (iTryb == 0) {
        iTryb = 1;
        setCaption(QStringLiteral("CIT-2 Zmiana"));
    }
}

void TfrmCIT2Dane::btnParametryClick()
{
    // While a parameters window is open, a further click doesn't build another one.
    if (!frmCIT2Par)
        vPokazParametry(new TfrmCIT2Par(this), QRect(120, 40, 640, 400));
}

void TfrmCIT2Dane::vWyborStrony()
{
    // The report is given a page number and nothing from the boxes, so a return that hasn't been
    // saved can't be printed from here.
    if (iTryb == 0) {
        ui::MessageBox::show(this, QStringLiteral("Deklaracja"), QStringLiteral("Zapisz deklarację przed wydrukiem."),
                             ui::MessageBox::Icon::Information);
        return;
    }
    TfrmWydrukCIT2 okno(this);
    okno.exec();
}

TfrmWydrukCIT2::TfrmWydrukCIT2(QWidget *owner)
    : vat::WyborStronyDeklaracji(owner, QStringLiteral("frmWydrukCIT2"), QStringLiteral("CIT-2"), 2, 360)
{
    // Just copies the base class's pointers to its page buttons. The count has to agree with the 2
    // passed to the base above.
    for (int i = 0; i < 2; ++i)
        rbStrona[i] = m_strony[i];
}
void TfrmWydrukCIT2::btnDrukujClick()
{
    QString powod;
    std::unique_ptr<report::Report> r = vat::raportCIT2(iStrona(), &powod);
    // No report means that it couldn't be made, and powod then carries the reason shown to the
    // user.
    if (!r) {
        ui::MessageBox::show(this, QStringLiteral("Deklaracja"), powod, ui::MessageBox::Icon::Information);
        return;
    }
    wydrukraportu::vPodglad(this, [&r] { return std::move(r); }, QStringLiteral("deklaracji"));
}

void TfrmCIT2Dane::closing()
{
    // The base class closes first, while frmCIT2Dane still points to this editor; the pointer is
    // cleared afterwards, so that the list no longer finds it.
    vat::EdytorDeklaracji::closing();
    if (frmCIT2Dane == this)
        frmCIT2Dane = nullptr;
}
