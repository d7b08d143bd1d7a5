#include "tfrmvat7.h"

#include "deklaracje.h"
#include "tdm.h"
#include "tfrmvat7par.h"
#include "vat7.h"
#include "wydrukvat7.h"

#include "corelib/printing/tfrmpreview.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <report/report.h>
#include <ui/messagebox.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmVAT7 *frmVAT7 = nullptr;
TfrmVAT7Dane *frmVAT7Dane = nullptr;

namespace {

const QString kKlasa = QStringLiteral("TfrmVAT7");

fb::Field &pole(const QString &n)
{
    return DM->queVAT7->fieldByName(n);
}

sys::Decimal zero()
{
    return sys::Decimal(0, 0);
}

// The rows of sections C and D: caption, the boxes of the 2010 and 2011 layouts (base, tax;
// 0: none) and those of the 2009 layout.
struct Wiersz {
    const char *opis;
    int p2010, v2010, p2009, v2009;
};
const Wiersz kWiersze[] = {
    {"1. Sprzedaż krajowa zwolniona z podatku", 20, 0, 20, 0},
    {"2. Sprzedaż poza terytorium kraju", 21, 0, 21, 0},
    {"2a. w tym świadczenie usług art. 100 ust. 1 pkt 4", 22, 0, 0, 0},
    {"3. Sprzedaż krajowa opodatkowana stawką 0%", 23, 0, 22, 0},
    {"3a. w tym dostawa towarów, o której mowa w art. 129", 24, 0, 23, 0},
    {"4. Sprzedaż krajowa opodatkowana stawką 3% albo 5%", 25, 26, 24, 25},
    {"5. Sprzedaż krajowa opodatkowana stawką 7% albo 8%", 27, 28, 26, 27},
    {"6. Sprzedaż krajowa opodatkowana stawką 22% albo 23%", 29, 30, 28, 29},
    {"7. Wewnątrzwspólnotowa dostawa towarów", 31, 0, 30, 0},
    {"8. Eksport towarów", 32, 0, 31, 0},
    {"9. Wewnątrzwspólnotowe nabycie towarów", 33, 34, 32, 33},
    {"10. Import towarów rozliczany zgodnie z art. 33a", 35, 36, 34, 35},
    {"11. Import usług", 37, 38, 36, 37},
    {"11a. w tym nabycie, do którego stosuje się art. 28b", 39, 40, 0, 0},
    {"12. Dostawa towarów, dla której podatnikiem jest nabywca", 41, 42, 38, 39},
    {"13. Podatek należny od towarów i usług objętych spisem z natury", 0, 43, 0, 40},
    {"14. Podatek od wewnątrzwspólnotowego nabycia środków transportu", 0, 44, 0, 41},
    {"RAZEM", 45, 46, 42, 43},
    {"Kwota nadwyżki z poprzedniej deklaracji", 0, 47, 0, 44},
    {"Podatek naliczony ze spisu z natury", 0, 48, 0, 45},
    {"1. Nabycie towarów i usług zaliczanych do środków trwałych", 49, 50, 46, 47},
    {"2. Nabycie towarów i usług pozostałych", 51, 52, 48, 49},
    {"Korekta podatku naliczonego od nabycia środków trwałych", 0, 53, 0, 50},
    {"Korekta podatku naliczonego od pozostałych nabyć", 0, 54, 0, 51},
    {"Razem kwota podatku naliczonego do odliczenia", 0, 55, 0, 52},
    {"Kwota wydatkowana na zakup kas do odliczenia", 0, 56, 0, 53},
    {"Kwota podatku objęta zaniechaniem poboru", 0, 57, 0, 54},
    {"Kwota podatku podlegająca wpłacie do urzędu skarbowego", 0, 58, 0, 55},
    {"Kwota podatku na zakup kas przysługująca do zwrotu", 0, 59, 0, 56},
    {"Nadwyżka podatku naliczonego nad należnym", 0, 60, 0, 57},
    {"Kwota do zwrotu na rachunek bankowy", 0, 61, 0, 58},
    {"w tym: zwrot w terminie 25 dni", 0, 62, 0, 59},
    {"w tym: zwrot w terminie 60 dni", 0, 63, 0, 60},
    {"w tym: zwrot w terminie 180 dni", 0, 64, 0, 61},
    {"Kwota do przeniesienia na następny okres rozliczeniowy", 0, 65, 0, 62},
};

// The boxes that show the return's totals, by layout: base, tax, deductible, payable, excess.
struct Sumy {
    int baza, podatek, odliczenie, wplata, nadwyzka;
};
Sumy sumyUkladu(int uklad)
{
    return uklad == 2009 ? Sumy{42, 43, 52, 55, 57} : Sumy{45, 46, 55, 58, 60};
}

const char *const kTeksty[] = {"URZAD_SKARBOWY", "NAZWA_PELNA", "NIP_FIRMY", "KRAJ", "WOJEWODZTWO", "POWIAT", "GMINA", "MIEJSCOWOSC",
                               "ULICA", "NR_DOMU", "NR_LOKALU", "KOD_POCZTOWY", "POCZTA", "TELEFON", "PESEL_W", "IMIE_W", "IMIE_2_W",
                               "NAZWISKO_W", "IMIE", "NAZWISKO"};

QString sZl(const sys::Decimal &d)
{
    return d.rescaled(0).toString();
}

} // namespace

// ---- the list ------------------------------------------------------------------------------

TfrmVAT7::TfrmVAT7(QWidget *owner)
    : ui::MdiChild(kKlasa, owner)
{
    setObjectName(QStringLiteral("frmVAT7"));
    setCaption(QStringLiteral("Deklaracje VAT-7"));
    resize(640, 500);
    frmVAT7 = this;
    auto *uklad = new QVBoxLayout(this);
    auto *tytul = new QLabel(QStringLiteral("Deklaracja VAT-7"), this);
    tytul->setStyleSheet(QStringLiteral("font-weight: bold"));
    uklad->addWidget(tytul);
    auto *przyciski = new QHBoxLayout;
    auto przycisk = [this, przyciski](const char *nazwa, const QString &tekst) {
        auto *b = ui::named(new QPushButton(tekst, this), QString::fromLatin1(nazwa));
        b->setAutoDefault(false);
        przyciski->addWidget(b);
        return b;
    };
    btnDodajVAT7 = przycisk("btnDodajVAT7", QStringLiteral("Nowa deklaracja"));
    btnModyfikujVAT7 = przycisk("btnModyfikujVAT7", QStringLiteral("Zmiana"));
    btnUsunVAT7 = przycisk("btnUsunVAT7", QStringLiteral("Usuń"));
    btnZablokuj = przycisk("btnZablokuj", QStringLiteral("Zablokuj"));
    btnOdblokuj = przycisk("btnOdblokuj", QStringLiteral("Odblokuj"));
    przyciski->addStretch();
    uklad->addLayout(przyciski);
    DBGrid1 = ui::named(new ui::DBGrid(this), QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("ROK"), QStringLiteral("Rok"), 45);
    DBGrid1->addColumn(QStringLiteral("MC"), QStringLiteral("Mc"), 30);
    DBGrid1->addColumn(QStringLiteral("OpisKorekta"), QStringLiteral("Korekta"), 60);
    DBGrid1->addColumn(QStringLiteral("OpisBlokada"), QStringLiteral("Blokada"), 55);
    DBGrid1->addColumn(QStringLiteral("DATA_WYPELNIENIA"), QStringLiteral("Data wypełnienia"), 100);
    DBGrid1->addColumn(QStringLiteral("Sum41"), QStringLiteral("Podatek należny"), 100);
    DBGrid1->addColumn(QStringLiteral("Sum50"), QStringLiteral("Do odliczenia"), 100);
    DBGrid1->addColumn(QStringLiteral("Sum53"), QStringLiteral("Do wpłaty"), 90);
    DBGrid1->addColumn(QStringLiteral("Sum55"), QStringLiteral("Nadwyżka"), 90);
    DBGrid1->addColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40);
    DBGrid1->setDataSource(DM->dscVAT7);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    uklad->addWidget(DBGrid1, 1);
    connect(btnDodajVAT7, &QPushButton::clicked, this, &TfrmVAT7::btnDodajVAT7Click);
    connect(btnModyfikujVAT7, &QPushButton::clicked, this, &TfrmVAT7::btnModyfikujVAT7Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmVAT7::btnModyfikujVAT7Click);
    connect(btnUsunVAT7, &QPushButton::clicked, this, &TfrmVAT7::btnUsunVAT7Click);
    connect(btnZablokuj, &QPushButton::clicked, this, &TfrmVAT7::ZablokujClick);
    connect(btnOdblokuj, &QPushButton::clicked, this, &TfrmVAT7::Odblokuj1Click);
    fb::Query *q = DM->queVAT7;
    q->close();
    q->sql() = QStringList{QStringLiteral("SELECT * FROM  RE_VAT7 ORDER BY ROK, MC, ID")};
    q->open();
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

TfrmVAT7::~TfrmVAT7()
{
    if (frmVAT7 == this)
        frmVAT7 = nullptr;
}

bool TfrmVAT7::bPrawo(int iPoziom)
{
    if (!dmMain || dmMain->iPobierzUprawnienieOkna(kKlasa) >= iPoziom)
        return true;
    ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), iPoziom >= 3 ? dmMain->sBrakUsuwania : dmMain->sBrakDopisuEdycji,
                         ui::MessageBox::Icon::Error);
    return false;
}

void TfrmVAT7::btnDodajVAT7Click()
{
    if (frmVAT7Dane || !bPrawo(1))
        return;
    auto *ed = new TfrmVAT7Dane(this, 2010, 0);
    setEnabled(false);
    ed->vPokaz(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmVAT7::btnModyfikujVAT7Click()
{
    fb::Query *q = DM->queVAT7;
    if (frmVAT7Dane)
        return;
    if (q->isEmpty()) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Dopisz deklarację"), ui::MessageBox::Icon::Information);
        return;
    }
    const int rok = q->fieldByName(QStringLiteral("ROK")).asInteger();
    auto *ed = new TfrmVAT7Dane(this, rok > 2010 ? 2011 : rok == 2010 ? 2010 : 2009, 1);
    setEnabled(false);
    ed->vPokaz(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmVAT7::btnUsunVAT7Click()
{
    fb::Query *q = DM->queVAT7;
    if (q->isEmpty()) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Brak deklaracji"), ui::MessageBox::Icon::Information);
        return;
    }
    if (q->fieldByName(QStringLiteral("BLOKADA")).asInteger() == 1) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Deklaracja zablokowana"), ui::MessageBox::Icon::Information);
        return;
    }
    if (!bPrawo(3) || !ui::confirm(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybraną deklarację?")))
        return;
    try {
        q->deleteRecord();
        dmMain->tsnGlowna->commitRetaining();
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e), ui::MessageBox::Icon::Error);
    }
}

void TfrmVAT7::vBlokada(bool bZablokuj)
{
    fb::Query *q = DM->queVAT7;
    if (q->isEmpty()) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Brak deklaracji"), ui::MessageBox::Icon::Information);
        return;
    }
    if (!bPrawo(1))
        return;
    const QString okres = QStringLiteral("%1/%2").arg(q->fieldByName(QStringLiteral("MC")).asInteger(), 2, 10, QLatin1Char('0'))
                              .arg(q->fieldByName(QStringLiteral("ROK")).asInteger());
    if (!ui::confirm(this, QStringLiteral("Ostrzeżenie"),
                     bZablokuj ? QStringLiteral("Zablokować zmiany w deklaracji za %1?").arg(okres)
                               : QStringLiteral("Odblokować deklarację za %1? Będzie ją można zmieniać i usunąć.").arg(okres)))
        return;
    try {
        q->edit();
        q->fieldByName(QStringLiteral("BLOKADA")).setValue(bZablokuj ? 1 : 0);
        q->post();
        dmMain->tsnGlowna->commitRetaining();
    } catch (const std::exception &e) {
        if (q->isEditing())
            q->cancel();
        ui::MessageBox::show(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e), ui::MessageBox::Icon::Error);
    }
}

void TfrmVAT7::ZablokujClick()
{
    vBlokada(true);
}

void TfrmVAT7::Odblokuj1Click()
{
    vBlokada(false);
}

bool TfrmVAT7::canClose()
{
    return !frmVAT7Dane;
}

void TfrmVAT7::closing()
{
    DM->queVAT7->close();
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (frmVAT7 == this)
        frmVAT7 = nullptr;
}

// ---- the editor ----------------------------------------------------------------------------

TfrmVAT7Dane::TfrmVAT7Dane(ui::MdiChild *lista, int uklad, int tryb)
    : ui::MdiChild(QStringLiteral("TfrmVAT7Dane%1").arg(uklad), lista), iUklad(uklad), iTryb(tryb), m_lista(lista)
{
    setObjectName(QStringLiteral("frmVAT7Dane%1").arg(uklad));
    setOwnerForm(lista);
    frmVAT7Dane = this;
    const QString wersja = uklad == 2009 ? QStringLiteral("VAT-7(10)- 2009") : QStringLiteral("VAT-7(11) ");
    setCaption(wersja + (tryb == 0 ? QStringLiteral(" Dopis") : QStringLiteral(" Zmiana")));
    resize(840, 600);
    auto *uklad0 = new QVBoxLayout(this);
    lblBlokada = ui::named(new QLabel(QStringLiteral("Deklaracja zablokowana – tylko do odczytu"), this), QStringLiteral("Image1"));
    lblBlokada->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold"));
    uklad0->addWidget(lblBlokada);
    pgcStrony = ui::named(new QTabWidget(this), QStringLiteral("pgcStrony"));
    uklad0->addWidget(pgcStrony, 1);

    auto tekst = [this](QWidget *w, const char *kolumna, int dlugosc) {
        auto *e = ui::named(new QLineEdit(w), QStringLiteral("edt") + QString::fromLatin1(kolumna));
        e->setMaxLength(dlugosc);
        pola.insert(QString::fromLatin1(kolumna), e);
        connect(e, &QLineEdit::textEdited, this, [this] { m_bZmieniono = true; });
        return e;
    };
    // Header.
    auto *firma = new QWidget(pgcStrony);
    auto *sf = new QGridLayout(firma);
    struct {
        const char *opis, *kolumna;
        int dl;
    } naglowek[] = {{"Urząd Skarbowy", "URZAD_SKARBOWY", 60}, {"Nazwa firmy", "NAZWA_PELNA", 100}, {"NIP", "NIP_FIRMY", 13},
                    {"Kraj", "KRAJ", 20}, {"Województwo", "WOJEWODZTWO", 30}, {"Powiat", "POWIAT", 30}, {"Gmina", "GMINA", 30},
                    {"Miejscowość", "MIEJSCOWOSC", 30}, {"Ulica", "ULICA", 30}, {"Nr domu", "NR_DOMU", 10},
                    {"Nr lokalu", "NR_LOKALU", 10}, {"Kod poczt.", "KOD_POCZTOWY", 6}, {"Poczta", "POCZTA", 30},
                    {"Telefon", "TELEFON", 20}, {"Pesel", "PESEL_W", 11}, {"Imię", "IMIE_W", 30}, {"Imię 2", "IMIE_2_W", 30},
                    {"Nazwisko", "NAZWISKO_W", 40}};
    int r = 0;
    QList<QWidget *> osoba;
    for (const auto &n : naglowek) {
        auto *l = new QLabel(QString::fromUtf8(n.opis), firma);
        QLineEdit *e = tekst(firma, n.kolumna, n.dl);
        sf->addWidget(l, r % 9, (r / 9) * 2);
        sf->addWidget(e, r % 9, (r / 9) * 2 + 1);
        if (QByteArray(n.kolumna).endsWith("_W"))
            osoba << l << e;
        ++r;
    }
    chbFizyczny = ui::named(new QCheckBox(QStringLiteral("Osobą fizyczną"), firma), QStringLiteral("rgFizyczny"));
    sf->addWidget(chbFizyczny, 9, 0, 1, 2);
    // The natural person's data only for a taxpayer who is one.
    connect(chbFizyczny, &QCheckBox::toggled, this, [osoba](bool b) {
        for (QWidget *w : osoba)
            w->setVisible(b);
    });
    for (QWidget *w : osoba)
        w->setVisible(false);
    pgcStrony->addTab(firma, QStringLiteral("Dane Firmowe"));

    // Period, purpose and the boxes.
    auto *przewijanie = new QScrollArea(pgcStrony);
    auto *strC = new QWidget;
    auto *sc = new QGridLayout(strC);
    sc->addWidget(new QLabel(QStringLiteral("DEKLARACJA VAT za okres:"), strC), 0, 0);
    cmbOkres = ui::named(new QComboBox(strC), QStringLiteral("cmbOkres"));
    cmbOkres->addItem(QString(), 0);
    fb::Query *rok = DM->queRok;
    if (!rok->active())
        rok->open();
    for (rok->first(); !rok->eof(); rok->next())
        if (rok->fieldByName(QStringLiteral("ID")).asInteger() > 0)
            cmbOkres->addItem(rok->fieldByName(QStringLiteral("NAZWA")).asString(),
                              QVariantList{rok->fieldByName(QStringLiteral("ID")).asInteger(), rok->fieldByName(QStringLiteral("ROK")).asInteger()});
    sc->addWidget(cmbOkres, 0, 1, 1, 2);
    rbZlozenie = ui::named(new QRadioButton(QStringLiteral("1.złożenie deklaracji"), strC), QStringLiteral("rbZlozenie"));
    rbKorekta = ui::named(new QRadioButton(QStringLiteral("2.korekta deklaracji"), strC), QStringLiteral("rbKorekta"));
    auto *grKorekta = new QButtonGroup(this);
    grKorekta->addButton(rbZlozenie);
    grKorekta->addButton(rbKorekta);
    sc->addWidget(rbZlozenie, 1, 1);
    sc->addWidget(rbKorekta, 1, 2);
    sc->addWidget(new QLabel(QStringLiteral("Podstawa"), strC), 2, 1);
    sc->addWidget(new QLabel(QStringLiteral("Podatek"), strC), 2, 2);
    const Sumy su = sumyUkladu(iUklad);
    r = 3;
    for (const Wiersz &w : kWiersze) {
        const int p = iUklad == 2009 ? w.p2009 : w.p2010, v = iUklad == 2009 ? w.v2009 : w.v2010;
        if (p == 0 && v == 0)
            continue;
        QString opis = QString::fromUtf8(w.opis);
        // The rates changed in 2011; the earlier forms name the old ones alone.
        if (iUklad != 2011)
            opis.remove(QRegularExpression(QStringLiteral(" albo \\d+%")));
        sc->addWidget(new QLabel(opis, strC), r, 0);
        int kol = 1;
        for (int nr : {p, v}) {
            if (nr > 0) {
                auto *box = new QWidget(strC);
                auto *h = new QHBoxLayout(box);
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(new QLabel(QString::number(nr) + QLatin1Char('.'), box));
                if (nr == su.baza || nr == su.podatek || nr == su.odliczenie || nr == su.wplata || nr == su.nadwyzka) {
                    auto *l = ui::named(new QLabel(box), QStringLiteral("lblSuma%1").arg(nr));
                    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    l->setStyleSheet(QStringLiteral("font-weight: bold"));
                    l->setMinimumWidth(100);
                    sumy.insert(nr, l);
                    h->addWidget(l, 1);
                } else {
                    auto *e = ui::named(new QLineEdit(box), QStringLiteral("edtC%1").arg(nr));
                    e->setAlignment(Qt::AlignRight);
                    e->setMaximumWidth(130);
                    pozycje.insert(nr, e);
                    connect(e, &QLineEdit::editingFinished, this, &TfrmVAT7Dane::vPrzeliczSumy);
                    connect(e, &QLineEdit::textEdited, this, [this] { m_bZmieniono = true; });
                    h->addWidget(e, 1);
                }
                sc->addWidget(box, r, kol);
            }
            ++kol;
        }
        ++r;
    }
    przewijanie->setWidget(strC);
    przewijanie->setWidgetResizable(true);
    pgcStrony->addTab(przewijanie, QStringLiteral("C.  D.  E."));

    // Sections F, G and H.
    auto *strF = new QWidget(pgcStrony);
    auto *sfg = new QGridLayout(strF);
    sfg->addWidget(new QLabel(QStringLiteral("F. Podatnik wykonał czynności, o których mowa:"), strF), 0, 0, 1, 3);
    struct {
        const char *kol, *opis;
    } art[] = {{"P5", "art. 86 ust. 8 pkt 1"}, {"P1", "art. 119 ustawy"}, {"P2", "art. 120 ust. 4 lub 5 ustawy"},
               {"P3", "art. 122 ustawy"}, {"P4", "art. 136 ustawy"}};
    r = 1;
    for (const auto &a : art) {
        if (iUklad != 2010 && QLatin1String(a.kol) == QLatin1String("P5"))
            continue;
        auto *c = ui::named(new QCheckBox(QString::fromUtf8(a.opis), strF), QStringLiteral("chb") + QString::fromLatin1(a.kol));
        flagi.insert(QString::fromLatin1(a.kol), c);
        sfg->addWidget(c, r++, 0, 1, 3);
    }
    sfg->addWidget(new QLabel(QStringLiteral("G. Wniosek o zwrot podatku:"), strF), r, 0);
    rbWniosek1Tak = new QRadioButton(QStringLiteral("1. Tak"), strF);
    rbWniosek1Nie = new QRadioButton(QStringLiteral("2. Nie"), strF);
    auto *g1 = new QButtonGroup(this);
    g1->addButton(rbWniosek1Tak);
    g1->addButton(rbWniosek1Nie);
    sfg->addWidget(rbWniosek1Tak, r, 1);
    sfg->addWidget(rbWniosek1Nie, r++, 2);
    sfg->addWidget(new QLabel(QStringLiteral("Wniosek o przyśpieszenie terminu zwrotu podatku:"), strF), r, 0);
    rbWniosek2Tak = new QRadioButton(QStringLiteral("1. Tak"), strF);
    rbWniosek2Nie = new QRadioButton(QStringLiteral("2. Nie"), strF);
    auto *g2 = new QButtonGroup(this);
    g2->addButton(rbWniosek2Tak);
    g2->addButton(rbWniosek2Nie);
    sfg->addWidget(rbWniosek2Tak, r, 1);
    sfg->addWidget(rbWniosek2Nie, r++, 2);
    sfg->addWidget(new QLabel(QStringLiteral("H. Imię"), strF), r, 0);
    sfg->addWidget(tekst(strF, "IMIE", 20), r++, 1, 1, 2);
    sfg->addWidget(new QLabel(QStringLiteral("Nazwisko:"), strF), r, 0);
    sfg->addWidget(tekst(strF, "NAZWISKO", 30), r++, 1, 1, 2);
    sfg->setRowStretch(r, 1);
    pgcStrony->addTab(strF, QStringLiteral("F.  G.  H."));

    auto *dol = new QHBoxLayout;
    btnPobierz = ui::named(new QPushButton(QStringLiteral("Pobierz dane/Przelicz"), this), QStringLiteral("btnPobierz"));
    btnPobierz->setToolTip(QStringLiteral("Pobiera wartości z Rejestrów VAT / Kont"));
    btnZapisz = ui::named(new QPushButton(QStringLiteral("Zapisz"), this), QStringLiteral("btnZapisz"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    btnDrukuj = ui::named(new QPushButton(QStringLiteral("Drukuj"), this), QStringLiteral("btnDrukuj"));
    btnParametry = ui::named(new QPushButton(QStringLiteral("Parametry"), this), QStringLiteral("btnParametry"));
    btnParametry->setToolTip(QStringLiteral("Parametry do wstawienia wartości do VAT7"));
    for (QPushButton *b : {btnPobierz, btnZapisz, btnAnuluj, btnDrukuj, btnParametry})
        b->setAutoDefault(false);
    dol->addWidget(btnPobierz);
    dol->addWidget(btnParametry);
    dol->addWidget(btnDrukuj);
    dol->addStretch();
    dol->addWidget(btnZapisz);
    dol->addWidget(btnAnuluj);
    uklad0->addLayout(dol);
    connect(btnPobierz, &QPushButton::clicked, this, &TfrmVAT7Dane::btnPobierzClick);
    connect(btnZapisz, &QPushButton::clicked, this, &TfrmVAT7Dane::btnZapiszClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmVAT7Dane::btnAnulujClick);
    connect(btnDrukuj, &QPushButton::clicked, this, &TfrmVAT7Dane::btnDrukujClick);
    connect(btnParametry, &QPushButton::clicked, this, &TfrmVAT7Dane::CosumowacClick);
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{rbZlozenie, rbKorekta, rbWniosek1Tak, rbWniosek1Nie, rbWniosek2Tak,
                                                                       rbWniosek2Nie, chbFizyczny})
        connect(b, &QAbstractButton::clicked, this, [this] { m_bZmieniono = true; });
    connect(cmbOkres, &QComboBox::activated, this, [this] { m_bZmieniono = true; });

    fb::Query *q = DM->queVAT7;
    if (!q->active())
        q->open();
    if (iTryb == 0) {
        q->append();
        rbZlozenie->setChecked(true);
        rbWniosek1Nie->setChecked(true);
        rbWniosek2Nie->setChecked(true);
        pola[QStringLiteral("IMIE")]->setText(dmMain->PobierzUzytkownikImie().left(20));
        pola[QStringLiteral("NAZWISKO")]->setText(dmMain->PobierzUzytkownikNazwisko().left(30));
        for (QLineEdit *e : pozycje)
            e->setText(QStringLiteral("0"));
        vPobierzDaneFirmy();
        m_bZmieniono = true;
    } else {
        vWczytaj();
    }
    vPrzeliczSumy();
    const bool bBlokada = bZablokowana();
    lblBlokada->setVisible(bBlokada);
    // A locked return is kept as filed: every page, the header included, is read-only.
    for (int i = 0; i < pgcStrony->count(); ++i)
        pgcStrony->widget(i)->setEnabled(!bBlokada);
    btnZapisz->setVisible(!bBlokada);
    pgcStrony->setCurrentIndex(1);
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

TfrmVAT7Dane::~TfrmVAT7Dane()
{
    if (frmVAT7Dane == this)
        frmVAT7Dane = nullptr;
}

void TfrmVAT7Dane::vPokaz(ui::MdiMainWindow *glowne)
{
    showAsMdiChild(glowne);
    // The form's rows and both amount columns in view at once.
    if (subWindow())
        subWindow()->setGeometry(100, 0, iUklad == 2009 ? 760 : 860, 620);
}

bool TfrmVAT7Dane::bZablokowana() const
{
    return iTryb == 1 && pole(QStringLiteral("BLOKADA")).asInteger() == 1;
}

int TfrmVAT7Dane::iOkres() const
{
    return cmbOkres->currentData().toList().value(0).toInt();
}

void TfrmVAT7Dane::vUstawOkres(int iIdOkresu)
{
    for (int i = 0; i < cmbOkres->count(); ++i)
        if (cmbOkres->itemData(i).toList().value(0).toInt() == iIdOkresu)
            cmbOkres->setCurrentIndex(i);
}

void TfrmVAT7Dane::vWczytaj()
{
    for (auto it = pola.begin(); it != pola.end(); ++it) {
        it.value()->setText(pole(it.key()).asString());
        it.value()->setCursorPosition(0);
    }
    for (auto it = pozycje.begin(); it != pozycje.end(); ++it) {
        const fb::Field &f = pole(QStringLiteral("C%1").arg(it.key()));
        it.value()->setText(f.isNull() ? QStringLiteral("0") : sZl(f.asDecimal()));
    }
    for (auto it = flagi.begin(); it != flagi.end(); ++it)
        it.value()->setChecked(pole(it.key()).asInteger() == 1);
    vUstawOkres(pole(QStringLiteral("ID_OKRESU")).asInteger());
    (pole(QStringLiteral("KOREKTA")).asInteger() == 2 ? rbKorekta : rbZlozenie)->setChecked(true);
    (pole(QStringLiteral("WNIOSEK1")).asString() == QLatin1String("1") ? rbWniosek1Tak : rbWniosek1Nie)->setChecked(true);
    (pole(QStringLiteral("WNIOSEK2")).asString() == QLatin1String("1") ? rbWniosek2Tak : rbWniosek2Nie)->setChecked(true);
    chbFizyczny->setChecked(pole(QStringLiteral("OSOBA_FIZYCZNA")).asInteger() == 1);
}

void TfrmVAT7Dane::vPobierzDaneFirmy()
{
    if (!dmMain || !dmMain->dbRodzic)
        return;
    try {
        auto s = fb::executeQuery(dmMain->dbRodzic, dmMain->tsnRodzic, QStringLiteral("select first 1 * from AD_FIRMA order by ID"));
        if (s->eof())
            return;
        auto t = [&s](const char *k) { return s->fieldByName(QString::fromLatin1(k)).asString(); };
        pola[QStringLiteral("NAZWA_PELNA")]->setText(t("NAZWA").left(100));
        pola[QStringLiteral("NIP_FIRMY")]->setText(t("NIP").left(13));
        pola[QStringLiteral("KRAJ")]->setText(QStringLiteral("POLSKA"));
        pola[QStringLiteral("MIEJSCOWOSC")]->setText(t("MIEJSCOWOSC").left(30));
        pola[QStringLiteral("ULICA")]->setText(t("ULICA").left(30));
        pola[QStringLiteral("NR_DOMU")]->setText(t("BUDYNEK").left(10));
        pola[QStringLiteral("NR_LOKALU")]->setText(t("LOKAL").left(10));
        pola[QStringLiteral("KOD_POCZTOWY")]->setText(t("KOD_POCZT").left(6));
        pola[QStringLiteral("POCZTA")]->setText(t("POCZTA").left(30));
        pola[QStringLiteral("TELEFON")]->setText(t("TELEFON").left(20));
        pola[QStringLiteral("PESEL_W")]->setText(t("PESEL").left(11));
        pola[QStringLiteral("NAZWISKO_W")]->setText(t("NAZWISKO").left(40));
        pola[QStringLiteral("IMIE_W")]->setText(t("IMIE").left(30));
        pola[QStringLiteral("IMIE_2_W")]->setText(t("IMIE_2").left(30));
        chbFizyczny->setChecked(s->fieldByName(QStringLiteral("OSOBA_FIZYCZNA")).asInteger() == 1);
        const int us = s->fieldByName(QStringLiteral("ID_US")).asInteger(), woj = s->fieldByName(QStringLiteral("WOJEWODZTWO_ID")).asInteger(),
                  pow = s->fieldByName(QStringLiteral("POWIAT_ID")).asInteger(), gm = s->fieldByName(QStringLiteral("GMINA_ID")).asInteger();
        s->close();
        auto nazwa = [](const char *tabela, int id, int dl) {
            auto q = fb::executeQuery(dmMain->dbRodzic, dmMain->tsnRodzic,
                                      QStringLiteral("select NAZWA from %1 where ID = ?").arg(QLatin1String(tabela)), {id});
            const QString n = q->eof() ? QString() : q->field(0).asString().left(dl);
            q->close();
            return n;
        };
        pola[QStringLiteral("URZAD_SKARBOWY")]->setText(nazwa("AD_URZAD_SKARBOWY", us, 60));
        pola[QStringLiteral("WOJEWODZTWO")]->setText(nazwa("KL_WOJEWODZTWO", woj, 30));
        pola[QStringLiteral("POWIAT")]->setText(nazwa("KL_POWIAT", pow, 30));
        pola[QStringLiteral("GMINA")]->setText(nazwa("KL_GMINA", gm, 30));
    } catch (const std::exception &) {
        // An unreadable company record leaves the header as it was; the user types it.
    }
}

void TfrmVAT7Dane::btnPobierzClick()
{
    if (bZablokowana()) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Deklaracja zablokowana"), ui::MessageBox::Icon::Information);
        return;
    }
    if (iOkres() < 1) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Brak daty deklaracji"), ui::MessageBox::Icon::Information);
        return;
    }
    const int rok = cmbOkres->currentData().toList().value(1).toInt();
    const vat::WynikVAT7 w = vat::obliczVAT7(dmMain->dbGlowna, dmMain->tsnGlowna, iOkres(), iUklad == 2009 ? 2009 : rok);
    if (!w.bOk) {
        ui::MessageBox::show(this, QStringLiteral("Parametry VAT-7"), w.sBlad + QStringLiteral("\nDeklaracja nie została przeliczona."),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    for (const auto &[nr, kwota] : w.pola)
        if (QLineEdit *e = pozycje.value(nr))
            e->setText(sZl(kwota));
    m_bZmieniono = true;
    vPrzeliczSumy();
}

namespace {

vat::Pola polaEdytora(const QMap<int, QLineEdit *> &pozycje, bool *bBlad = nullptr, int *iBledna = nullptr)
{
    vat::Pola p;
    for (auto it = pozycje.begin(); it != pozycje.end(); ++it) {
        const QString t = it.value()->text().trimmed();
        const auto d = t.isEmpty() ? std::optional<sys::Decimal>(zero()) : sys::Decimal::parse(t);
        if (!d) {
            if (bBlad && !*bBlad) {
                *bBlad = true;
                *iBledna = it.key();
            }
            continue;
        }
        // Boxes are whole złoty: 50 groszy and more round up.
        p[it.key()] = d->rescaled(0);
    }
    return p;
}

} // namespace

void TfrmVAT7Dane::vPrzeliczSumy()
{
    const vat::SumyVAT7 s = vat::sumyVAT7(iUklad == 2009 ? 2009 : 2010, polaEdytora(pozycje));
    const Sumy su = sumyUkladu(iUklad);
    const std::pair<int, sys::Decimal> wart[] = {{su.baza, s.sum40}, {su.podatek, s.sum41}, {su.odliczenie, s.sum50},
                                                 {su.wplata, s.sum53}, {su.nadwyzka, s.sum55}};
    for (const auto &[nr, d] : wart)
        if (QLabel *l = sumy.value(nr))
            l->setText(sZl(d));
}

QString TfrmVAT7Dane::sBledy()
{
    QStringList b;
    bool bZla = false;
    int iZla = 0;
    const vat::Pola c = polaEdytora(pozycje, &bZla, &iZla);
    const vat::SumyVAT7 s = vat::sumyVAT7(iUklad == 2009 ? 2009 : 2010, c);
    auto p = [&c](int n) { return c.count(n) ? c.at(n).toInt64() : 0; };
    const bool b9 = iUklad == 2009;
    const int k56 = b9 ? 53 : 56, k57 = b9 ? 54 : 57, k61 = b9 ? 58 : 61, k65 = b9 ? 62 : 65, k62 = b9 ? 59 : 62;
    const qint64 podatek = s.sum41.toInt64(), odliczenie = s.sum50.toInt64(), nadwyzka = s.sum55.toInt64();
    if (iOkres() < 1)
        b << QStringLiteral(".Brak Daty deklaracji!\n");
    if (bZla)
        b << QStringLiteral(".Pozycja %1 nie jest kwotą !\n").arg(iZla);
    if (p(k56) != 0 && podatek - odliczenie < p(k56))
        b << (b9 ? QStringLiteral(".Pozycja 53 nie może byc większa od  Pozycji 43 - 52 !\n")
                 : QStringLiteral(".Pozycja 56 nie może byc większa od  Pozycji 46 - 55 !\n"));
    if (p(k57) != 0 && podatek - odliczenie - p(k56) < p(k57))
        b << (b9 ? QStringLiteral(".Pozycja 54 nie może byc większa od   P43-(P52+P53) !\n")
                 : QStringLiteral(".Pozycja 57 nie może byc większa od   P46-(P55+P56) !\n"));
    if (nadwyzka != p(k61) + p(k65))
        b << (b9 ? QStringLiteral(".Nadwyzka podatku Pozycja 57 nie jest zgodne z pozycjami  58+62  !\n")
                 : QStringLiteral(".Nadwyzka podatku Pozycja 60 nie jest zgodne z pozycjami  61+65  !\n"));
    if (p(k61) != p(k62) + p(k62 + 1) + p(k62 + 2))
        b << (b9 ? QStringLiteral(".Zwrot podatku Pozycja 58 nie jest zgodne z pozycjami  59+60+61  !\n")
                 : QStringLiteral(".Zwrot podatku Pozycja 61 nie jest zgodne z pozycjami  62+63+64  !\n"));
    if (!rbWniosek1Tak->isChecked() && !rbWniosek1Nie->isChecked())
        b << QStringLiteral(".Brak informacji o załącznikach !\n");
    if (pola[QStringLiteral("IMIE")]->text().trimmed().isEmpty() || pola[QStringLiteral("NAZWISKO")]->text().trimmed().isEmpty())
        b << QStringLiteral(".Brak danych osoby wypełniającej !\n");
    if (b.isEmpty())
        return {};
    QString t = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    for (int i = 0; i < b.size(); ++i)
        t += QString::number(i + 1) + b[i];
    return t;
}

void TfrmVAT7Dane::vZapiszDoWiersza()
{
    fb::Query *q = DM->queVAT7;
    for (auto it = pola.begin(); it != pola.end(); ++it)
        pole(it.key()).setValue(it.value()->text().isEmpty() ? QVariant() : QVariant(it.value()->text()));
    pole(QStringLiteral("KRAJ")).setValue(QStringLiteral("POLSKA"));
    const vat::Pola c = polaEdytora(pozycje);
    for (int n = 20; n <= 70; ++n)
        if (c.count(n))
            pole(QStringLiteral("C%1").arg(n)).setAsDecimal(c.at(n).rescaled(4));
        else if (pole(QStringLiteral("C%1").arg(n)).isNull())
            pole(QStringLiteral("C%1").arg(n)).setAsDecimal(sys::Decimal(0, 4));
    for (const char *f : {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"})
        pole(QString::fromLatin1(f)).setValue(flagi.contains(QString::fromLatin1(f)) && flagi.value(QString::fromLatin1(f))->isChecked() ? 1 : 0);
    const QVariantList okres = cmbOkres->currentData().toList();
    pole(QStringLiteral("ID_OKRESU")).setValue(okres.value(0).toInt());
    pole(QStringLiteral("ROK")).setValue(okres.value(1).toInt());
    pole(QStringLiteral("MC")).setValue(okres.value(0).toInt());
    pole(QStringLiteral("KOREKTA")).setValue(rbKorekta->isChecked() ? 2 : 1);
    pole(QStringLiteral("WNIOSEK1")).setValue(rbWniosek1Tak->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
    pole(QStringLiteral("WNIOSEK2")).setValue(rbWniosek2Tak->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
    pole(QStringLiteral("OSOBA_FIZYCZNA")).setValue(chbFizyczny->isChecked() ? 1 : 0);
    pole(QStringLiteral("WERSJA")).setValue(10);
    if (q->state() == fb::DataSetState::Insert) {
        pole(QStringLiteral("BLOKADA")).setValue(0);
        pole(QStringLiteral("DATA_WYPELNIENIA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    }
}

bool TfrmVAT7Dane::vZapisz()
{
    if (bZablokowana()) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Deklaracja zablokowana"), ui::MessageBox::Icon::Information);
        return false;
    }
    if (iUklad == 2009 && cmbOkres->currentData().toList().value(1).toInt() != 2009) {
        ui::MessageBox::show(this, QString(),
                             QStringLiteral("Formularz VAT-7(10) zapisuje tylko deklaracje za rok 2009.\n"
                                            "Deklarację za inny rok wypełnij jako nową deklarację."),
                             ui::MessageBox::Icon::Information);
        return false;
    }
    if (const QString b = sBledy(); !b.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), b, ui::MessageBox::Icon::Error);
        return false;
    }
    fb::Query *q = DM->queVAT7;
    try {
        if (!q->isEditing())
            q->edit();
        vZapiszDoWiersza();
        if (q->state() == fb::DataSetState::Insert)
            pole(QStringLiteral("ID")).setValue(dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_RE_VAT7_ID,1) AS ILE FROM RDB$DATABASE")));
        q->post();
        dmMain->tsnGlowna->commitRetaining();
        m_bZmieniono = false;
        return true;
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral(" Błąd !! "), QStringLiteral("Błąd zapisu  ") + TdmMain::sOpisBledu(e),
                             ui::MessageBox::Icon::Error);
        return false;
    }
}

void TfrmVAT7Dane::btnZapiszClick()
{
    if (vZapisz()) {
        m_bZamknij = true;
        close();
    }
}

void TfrmVAT7Dane::btnAnulujClick()
{
    if (DM->queVAT7->isEditing())
        DM->queVAT7->cancel();
    m_bZamknij = true;
    close();
}

bool TfrmVAT7Dane::canClose()
{
    if (m_bZamknij || bZablokowana() || !m_bZmieniono)
        return true;
    switch (ui::question(this, QString(), QStringLiteral("Czy Zapisać zmiany w deklarcaji VAT-7 ?"), ui::MessageBox::Buttons::YesNoCancel)) {
    case ui::MessageBox::Button::Yes:
        return vZapisz();
    case ui::MessageBox::Button::No:
        return true;
    default:
        return false;
    }
}

void TfrmVAT7Dane::closing()
{
    if (DM->queVAT7->isEditing())
        DM->queVAT7->cancel();
    if (m_lista)
        m_lista->setEnabled(true);
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (frmVAT7Dane == this)
        frmVAT7Dane = nullptr;
}

void TfrmVAT7Dane::btnDrukujClick()
{
    if (m_bZmieniono && !bZablokowana()) {
        switch (ui::question(this, QString(), QStringLiteral("Czy Zapisać zmiany w deklarcaji VAT-7 ?"),
                             ui::MessageBox::Buttons::YesNoCancel)) {
        case ui::MessageBox::Button::Yes:
            // The printout shows the saved return; a refused save prints nothing.
            if (!vZapisz())
                return;
            break;
        case ui::MessageBox::Button::No:
            break;
        default:
            return;
        }
    }
    const int rok = iOkres() > 0 ? cmbOkres->currentData().toList().value(1).toInt() : pole(QStringLiteral("ROK")).asInteger();
    TfrmWydrukVAT7 okno(this, rok);
    okno.exec();
}

TfrmWydrukVAT7::TfrmWydrukVAT7(QWidget *owner, int iRok)
    : QDialog(owner), m_iRok(iRok)
{
    setObjectName(QStringLiteral("frmWydrukVAT7"));
    setWindowTitle(QStringLiteral("Deklaracja"));
    resize(390, 180);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(new QLabel(QStringLiteral("VAT-7"), this));
    auto *grupa = ui::named(new QGroupBox(QStringLiteral("Wybierz :"), this), QStringLiteral("RadioGroupStrony"));
    auto *h = new QHBoxLayout(grupa);
    for (int i = 0; i < 3; ++i) {
        rbStrona[i] = new QRadioButton(QStringLiteral("  %1 - strona").arg(i + 1), grupa);
        h->addWidget(rbStrona[i]);
    }
    rbStrona[0]->setChecked(true);
    uklad->addWidget(grupa);
    auto *dol = new QHBoxLayout;
    btnDrukuj = ui::named(new QPushButton(QStringLiteral("Drukuj"), this), QStringLiteral("btnDrukuj"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    dol->addStretch();
    dol->addWidget(btnDrukuj);
    dol->addWidget(btnAnuluj);
    uklad->addLayout(dol);
    connect(btnDrukuj, &QPushButton::clicked, this, &TfrmWydrukVAT7::btnDrukujClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

int TfrmWydrukVAT7::iStrona() const
{
    for (int i = 0; i < 3; ++i)
        if (rbStrona[i]->isChecked())
            return i + 1;
    return 1;
}

void TfrmWydrukVAT7::btnDrukujClick()
{
    QString powod;
    std::unique_ptr<report::Report> r = vat::raportVAT7(iStrona(), m_iRok, &powod);
    if (!r) {
        ui::MessageBox::show(this, QStringLiteral("Deklaracja"), powod, ui::MessageBox::Icon::Information);
        return;
    }
    try {
        auto *podglad = new TfrmPreview(this);
        frmPreview = podglad;
        setEnabled(false);
        podglad->vUstawRaport(r.release());
        podglad->showMaximized();
        podglad->vPokazRaport();
        delete podglad;
        setEnabled(true);
    } catch (const std::exception &e) {
        setEnabled(true);
        ui::error(this, QStringLiteral("Błąd druku"), QStringLiteral("Nie wydrukowano deklaracji: ") + TdmMain::sOpisBledu(e));
    }
}

void TfrmVAT7Dane::CosumowacClick()
{
    if (frmVAT7Par)
        return;
    auto *okno = new TfrmVAT7Par(this);
    okno->setOwnerForm(this);
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}
