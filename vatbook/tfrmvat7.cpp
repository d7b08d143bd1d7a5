/*
 * Lists the VAT-7 returns and edits one of them in layout 2009, 2010 or 2011. List and editor
 * share the cursor DM->queVAT7: the list's current row decides the layout, and the editor loads
 * that row or appends a new one. Its values live in widgets keyed by column name or box number,
 * which vWczytaj() fills and vZapiszDoWiersza() writes back. Typed or fetched amounts pass through
 * polaEdytora() to vat::sumyVAT7, whose totals are displayed and then checked by sBledy(). The
 * widgets must all exist before a row is loaded.
 */
#include "tfrmvat7.h"
#include "zapisdeklaracji.h"

#include "deklaracje.h"
#include "formularzvat7.h"
#include "listadeklaracji.h"
#include "tdm.h"
#include "tfrmvat7par.h"
#include "vat7.h"
#include "wydrukvat7.h"

#include "corelib/printing/wydrukraportu.h"

#include "corelib/session/generatory.h"
#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include "corelib/cdane.h"
#include <ui/dialogparts.h>
#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <sys/formats.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <report/report.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QFormLayout>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

// Both window pointers are set in the constructors and cleared in closing() as well as in the
// destructors, so a window that has been closed but not yet destroyed is no longer taken for an
// open one.
TfrmVAT7 *frmVAT7 = nullptr;
TfrmVAT7Dane *frmVAT7Dane = nullptr;

namespace {

const QString kKlasa = QStringLiteral("TfrmVAT7");

// Zero without decimal places, the value polaEdytora() gives an empty box.
sys::Decimal zero()
{
    return sys::Decimal(0, 0);
}

// The boxes that show the return's totals, by layout: base, tax, deductible, payable, excess.
struct Sumy {
    int baza, podatek, odliczenie, wplata, nadwyzka;
};
// Each number of the 2009 layout is three lower than in the other one: the tax is box 43 there and
// 46 otherwise. The same number can therefore mean different things, as 55 is the amount payable
// in 2009 but the deductible tax later. Layouts 2010 and 2011 share the second set.
Sumy sumyUkladu(int uklad)
{
    return uklad == 2009 ? Sumy{42, 43, 52, 55, 57} : Sumy{45, 46, 55, 58, 60};
}

const char *const kTeksty[] = {"URZAD_SKARBOWY", "NAZWA_PELNA", "NIP_FIRMY", "KRAJ", "WOJEWODZTWO", "POWIAT", "GMINA", "MIEJSCOWOSC",
                               "ULICA", "NR_DOMU", "NR_LOKALU", "KOD_POCZTOWY", "POCZTA", "TELEFON", "PESEL_W", "IMIE_W", "IMIE_2_W",
                               "NAZWISKO_W", "IMIE", "NAZWISKO"};

// Rescales to whole złoty just as polaEdytora() does, so the amounts shown and the amounts summed
// agree.
QString sZl(const sys::Decimal &d)
{
    return d.rescaled(0).toString();
}

using vat::dData;
using vat::sData;

} // namespace

// ---- the list ------------------------------------------------------------------------------

TfrmVAT7::TfrmVAT7(QWidget *owner)
    : vat::ListaDeklaracji(kKlasa, owner, DM->queVAT7)
{
    setObjectName(QStringLiteral("frmVAT7"));
    setCaption(QStringLiteral("Deklaracje VAT-7"));
    frmVAT7 = this;
    auto *tytul = new QLabel(QStringLiteral("Deklaracja VAT-7"), this);
    tytul->setStyleSheet(QStringLiteral("font-weight: bold"));
    // The cast is not checked at run time: the base class must have given the window a QVBoxLayout
    // by now. Position 0 puts the title above what the base class has laid out.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, tytul);
    btnDodajVAT7 = przycisk("btnDodajVAT7", QStringLiteral("Nowa deklaracja"));
    btnModyfikujVAT7 = przycisk("btnModyfikujVAT7", QStringLiteral("Zmiana"));
    btnUsunVAT7 = przycisk("btnUsunVAT7", QStringLiteral("Usuń"));
    ui::setListFaces(dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr,
                     {{btnDodajVAT7, 2}, {btnUsunVAT7, 1}, {btnModyfikujVAT7, 3}});
    btnZablokuj = przycisk("btnZablokuj", QStringLiteral("Zablokuj"));
    btnOdblokuj = przycisk("btnOdblokuj", QStringLiteral("Odblokuj"));
    vZakonczUklad();
    DBGrid1->addColumn(QStringLiteral("ROK"), QStringLiteral("Rok"), 45);
    DBGrid1->addColumn(QStringLiteral("MC"), QStringLiteral("Mc"), 30);
    DBGrid1->addColumn(QStringLiteral("OpisKorekta"), QStringLiteral("Korekta"), 60);
    DBGrid1->addColumn(QStringLiteral("OpisBlokada"), QStringLiteral("Blokada"), 55);
    DBGrid1->addColumn(QStringLiteral("DATA_WYPELNIENIA"), QStringLiteral("Data wypełnienia"), 100);
    // The numbers in the SumNN column names are not the box numbers of the layouts edited here.
    // Sum41 is the tax due, which the editor shows in box 43 or 46, and Sum53 is the amount
    // payable, box 55 or 58.
    DBGrid1->addColumn(QStringLiteral("Sum41"), QStringLiteral("Podatek należny"), 100);
    DBGrid1->addColumn(QStringLiteral("Sum50"), QStringLiteral("Do odliczenia"), 100);
    DBGrid1->addColumn(QStringLiteral("Sum53"), QStringLiteral("Do wpłaty"), 90);
    DBGrid1->addColumn(QStringLiteral("Sum55"), QStringLiteral("Nadwyżka"), 90);
    DBGrid1->addColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40);
    DBGrid1->setDataSource(DM->dscVAT7);
    connect(btnDodajVAT7, &QPushButton::clicked, this, &TfrmVAT7::btnDodajVAT7Click);
    connect(btnModyfikujVAT7, &QPushButton::clicked, this, &TfrmVAT7::btnModyfikujVAT7Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmVAT7::btnModyfikujVAT7Click);
    connect(btnUsunVAT7, &QPushButton::clicked, this, &TfrmVAT7::btnUsunVAT7Click);
    connect(btnZablokuj, &QPushButton::clicked, this, &TfrmVAT7::ZablokujClick);
    connect(btnOdblokuj, &QPushButton::clicked, this, &TfrmVAT7::Odblokuj1Click);
    akcja(QStringLiteral("Nowa Deklracja"), QKeySequence(Qt::Key_Insert), [this] { btnDodajVAT7Click(); });
    akcja(QStringLiteral("Zmiana Deklaracji"), QKeySequence(Qt::Key_F2), [this] { btnModyfikujVAT7Click(); });
    akcja(QStringLiteral("Kasowanie deklaracji"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { btnUsunVAT7Click(); });
    separator();
    akcja(QStringLiteral("Zablokuj zmiany w wybranej deklracji"), QKeySequence(), [this] { ZablokujClick(); });
    akcja(QStringLiteral("Odblokuj"), QKeySequence(), [this] { Odblokuj1Click(); });
    // Opened after the grid has its columns and data source.
    zapisdeklaracji::vOtworzDeklaracjeVAT7(DM->queVAT7);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmVAT7::~TfrmVAT7()
{
    if (frmVAT7 == this)
        frmVAT7 = nullptr;
}

// Gives the base list the open editor, or null when there is none.
ui::MdiChild *TfrmVAT7::edytor() const
{
    return frmVAT7Dane;
}

// A new return takes layout 2010 whatever period is chosen in it later. Mode 0 makes the editor's
// constructor append a row instead of loading the current one.
void TfrmVAT7::btnDodajVAT7Click()
{
    if (!bMoznaOtworzyc(true))
        return;
    auto *ed = new TfrmVAT7Dane(this, 2010, 0);
    vPokazEdytor(ed, ed->geometria());
}

void TfrmVAT7::btnModyfikujVAT7Click()
{
    if (!bMoznaOtworzyc(false))
        return;
    // The year of the current row picks the layout: 2012 gives 2011, 2010 gives 2010, and 2009 or
    // any earlier year gives 2009. Mode 1 loads the row.
    const int rok = DM->queVAT7->fieldByName(QStringLiteral("ROK")).asInteger();
    auto *ed = new TfrmVAT7Dane(this, rok > 2010 ? 2011 : rok == 2010 ? 2010 : 2009, 1);
    vPokazEdytor(ed, ed->geometria());
}

void TfrmVAT7::btnUsunVAT7Click()
{
    vUsun();
}

// Adds only the return's name to the base class's locking. The lambda reads the current row when
// it is called and pads the month to two digits, so month 3 of 2010 becomes "03/2010".
void TfrmVAT7::vBlokada(bool bZablokuj)
{
    fb::Query *q = DM->queVAT7;
    vat::ListaDeklaracji::vBlokada(bZablokuj, [q] {
        return QStringLiteral("%1/%2")
            .arg(q->fieldByName(QStringLiteral("MC")).asInteger(), 2, 10, QLatin1Char('0'))
            .arg(q->fieldByName(QStringLiteral("ROK")).asInteger());
    });
}

void TfrmVAT7::ZablokujClick()
{
    vBlokada(true);
}

void TfrmVAT7::Odblokuj1Click()
{
    vBlokada(false);
}

void TfrmVAT7::closing()
{
    // The base class closes first, while frmVAT7 still names this window.
    vat::ListaDeklaracji::closing();
    if (frmVAT7 == this)
        frmVAT7 = nullptr;
}

// ---- the editor ----------------------------------------------------------------------------

TfrmVAT7Dane::TfrmVAT7Dane(ui::MdiChild *lista, int uklad, int tryb)
    : vat::EdytorDeklaracji(QStringLiteral("TfrmVAT7Dane%1").arg(uklad), lista, tryb, DM->queVAT7,
                            QStringLiteral("Czy Zapisać zmiany w deklarcaji VAT-7 ?")),
      iUklad(uklad)
{
    // The order of this constructor matters: the pages and their widgets come first, then the
    // signals, then the row is appended or loaded, then the totals are computed, and the lock is
    // applied last to the finished pages.
    setObjectName(QStringLiteral("frmVAT7Dane%1").arg(uklad));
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

    // Makes a text field and files it in pola under its column name, which is all vWczytaj() and
    // vZapiszDoWiersza() need to load and store it. The textEdited signal comes from the user's
    // typing only, so filling a field from code does not mark the return as changed.
    auto tekst = [this](QWidget *w, const char *kolumna, int dlugosc) {
        auto *e = ui::named(new QLineEdit(w), QStringLiteral("edt") + QString::fromLatin1(kolumna));
        e->setMaxLength(dlugosc);
        pola.insert(QString::fromLatin1(kolumna), e);
        connect(e, &QLineEdit::textEdited, this, [this] { m_bZmieniono = true; });
        return e;
    };
    // Date fields are kept out of pola, since their text has to pass through sData() and dData()
    // on its way from and to the row.
    auto data = [this](QWidget *w, const char *nazwa) {
        auto *e = ui::named(new QLineEdit(w), QString::fromLatin1(nazwa));
        e->setMaxLength(10);
        vat::vPoleDaty(e);
        e->setMaximumWidth(110);
        connect(e, &QLineEdit::textEdited, this, [this] { m_bZmieniono = true; });
        return e;
    };
    auto grupa = [](QWidget *w, const QString &tytul) {
        auto *g = new QGroupBox(tytul, w);
        g->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold } QGroupBox * { font-weight: normal }"));
        return g;
    };
    // The period the return is for, shown again over the later pages.
    auto okres = [this](QWidget *w) {
        auto *h = new QHBoxLayout;
        auto *t = new QLabel(QStringLiteral("DEKLARACJA VAT za :"), w);
        t->setStyleSheet(QStringLiteral("font-weight: bold"));
        h->addWidget(t);
        // The first field is the year with four digits, the second the month with two. Both are
        // disabled and collected in m_rok and m_mc, so vPokazOkres() can fill the copies on every
        // page at once.
        for (int i = 0; i < 2; ++i) {
            auto *e = ui::named(new QLineEdit(w), i == 0 ? QStringLiteral("edtROK") : QStringLiteral("edtMC"));
            e->setEnabled(false);
            e->setMaxLength(i == 0 ? 4 : 2);
            e->setFixedWidth(i == 0 ? 50 : 32);
            h->addWidget(e);
            (i == 0 ? m_rok : m_mc) << e;
        }
        h->addStretch();
        return h;
    };

    // Header: A. the tax office, B. the taxpayer, the address.
    auto *firma = new QWidget(pgcStrony);
    auto *sf = new QVBoxLayout(firma);
    auto *gA = grupa(firma, QStringLiteral("A. Miejsce składania deklaracji"));
    auto *la = new QFormLayout(gA);
    la->addRow(QStringLiteral("Urząd Skarbowy"), tekst(gA, "URZAD_SKARBOWY", 60));
    sf->addWidget(gA);
    auto *gB = grupa(firma, QStringLiteral("B. Dane Podatnika"));
    auto *lb = new QGridLayout(gB);
    lb->addWidget(new QLabel(QStringLiteral("Nazwa firmy"), gB), 0, 0);
    lb->addWidget(tekst(gB, "NAZWA_PELNA", 100), 0, 1, 1, 3);
    lb->addWidget(new QLabel(QStringLiteral("NIP"), gB), 1, 0);
    lb->addWidget(tekst(gB, "NIP_FIRMY", 13), 1, 1);
    auto *rg = ui::named(new QGroupBox(QStringLiteral("Osobą fizyczną ?"), gB), QStringLiteral("rgFizyczny"));
    auto *rgl = new QHBoxLayout(rg);
    rbFizycznyNie = ui::named(new QRadioButton(QStringLiteral("Nie"), rg), QStringLiteral("rbFizycznyNie"));
    rbFizycznyTak = ui::named(new QRadioButton(QStringLiteral("Tak"), rg), QStringLiteral("rbFizycznyTak"));
    rgl->addWidget(rbFizycznyNie);
    rgl->addWidget(rbFizycznyTak);
    lb->addWidget(rg, 1, 2, 1, 2);
    // The natural person's fields share one panel, so the "Tak" button can show or hide them
    // together.
    pnlFizyczny = ui::named(new QWidget(gB), QStringLiteral("pnlFizyczny"));
    auto *lf = new QGridLayout(pnlFizyczny);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addWidget(new QLabel(QStringLiteral("Pesel"), pnlFizyczny), 0, 0);
    lf->addWidget(tekst(pnlFizyczny, "PESEL_W", 11), 0, 1);
    lf->addWidget(new QLabel(QStringLiteral("Data urodz."), pnlFizyczny), 0, 2);
    edtDataUrodzenia = data(pnlFizyczny, "edtDATA_URODZENIA_W");
    lf->addWidget(edtDataUrodzenia, 0, 3);
    lf->addWidget(new QLabel(QStringLiteral("Imię"), pnlFizyczny), 1, 0);
    lf->addWidget(tekst(pnlFizyczny, "IMIE_W", 30), 1, 1);
    lf->addWidget(new QLabel(QStringLiteral("Imię 2"), pnlFizyczny), 1, 2);
    lf->addWidget(tekst(pnlFizyczny, "IMIE_2_W", 30), 1, 3);
    lf->addWidget(new QLabel(QStringLiteral("Nazwisko"), pnlFizyczny), 2, 0);
    lf->addWidget(tekst(pnlFizyczny, "NAZWISKO_W", 40), 2, 1, 1, 3);
    lb->addWidget(pnlFizyczny, 2, 0, 1, 4);
    lb->setColumnStretch(1, 1);
    lb->setColumnStretch(3, 1);
    sf->addWidget(gB);
    auto *gAdres = grupa(firma, QStringLiteral("Adres :"));
    auto *ladr = new QGridLayout(gAdres);
    // The numbers are the maximum length, the grid row, the caption's grid column and the field's
    // column span. The field starts one column after its caption: "Gmina" has its caption in row
    // 1, column 2, and its field in columns 3 to 5.
    const struct {
        const char *opis, *kolumna;
        int dl, wiersz, kolumnaSiatki, szer;
    } adres[] = {{"Kraj", "KRAJ", 20, 0, 0, 1},          {"Województwo", "WOJEWODZTWO", 30, 0, 2, 3},
                 {"Powiat", "POWIAT", 30, 1, 0, 1},       {"Gmina", "GMINA", 30, 1, 2, 3},
                 {"Miejscowość", "MIEJSCOWOSC", 30, 2, 0, 5}, {"Ulica", "ULICA", 30, 3, 0, 1},
                 {"Nr domu", "NR_DOMU", 10, 3, 2, 1},     {"Nr lokalu", "NR_LOKALU", 10, 3, 4, 1},
                 {"Kod poczt.", "KOD_POCZTOWY", 6, 4, 0, 1}, {"Poczta", "POCZTA", 30, 4, 2, 3},
                 {"Telefon", "TELEFON", 20, 5, 0, 1}};
    for (const auto &a : adres) {
        ladr->addWidget(new QLabel(QString::fromUtf8(a.opis), gAdres), a.wiersz, a.kolumnaSiatki);
        ladr->addWidget(tekst(gAdres, a.kolumna, a.dl), a.wiersz, a.kolumnaSiatki + 1, 1, a.szer);
    }
    ladr->setColumnStretch(1, 2);
    ladr->setColumnStretch(3, 1);
    ladr->setColumnStretch(5, 1);
    sf->addWidget(gAdres);
    sf->addStretch();
    pgcStrony->addTab(firma, QStringLiteral("Dane Firmowe"));

    // The amount rows of a section: caption, then the base's and the tax's boxes under their
    // column headings, each with the form's number; the totals are shown, not typed.
    const Sumy su = sumyUkladu(iUklad);
    // Builds one section from the rows of vat::wierszeVAT7() that belong to it. It captures su by
    // reference, so it may be called only while the constructor runs.
    auto sekcja = [this, &su](QWidget *w, const QString &tytul, vat::SekcjaVAT7 s, const QString &lewa, const QString &prawa) {
        auto *g = new QGroupBox(w);
        auto *l = new QGridLayout(g);
        l->setVerticalSpacing(1);
        l->setContentsMargins(8, 6, 8, 6);
        auto *naglowek = new QLabel(tytul, g);
        naglowek->setWordWrap(true);
        naglowek->setStyleSheet(QStringLiteral("font-weight: bold"));
        l->addWidget(naglowek, 0, 0, 1, 3);
        int r = 1;
        // A section without headings starts its rows directly under the title, because r is moved
        // on only when the heading row exists.
        if (!lewa.isEmpty() || !prawa.isEmpty()) {
            for (int k = 0; k < 2; ++k) {
                auto *n = new QLabel(k == 0 ? lewa : prawa, g);
                n->setAlignment(Qt::AlignCenter);
                n->setStyleSheet(QStringLiteral("font-size: 8pt; color: #404040"));
                l->addWidget(n, r, k + 1);
            }
            ++r;
        }
        for (const vat::WierszVAT7 &wr : vat::wierszeVAT7()) {
            // The base's and the tax's box numbers in this layout. Zero means the layout has no
            // such box, and a row with neither is left out.
            const int p = wr.podstawaUkladu(iUklad), v = wr.podatekUkladu(iUklad);
            if (wr.sekcja != s || (p == 0 && v == 0))
                continue;
            // The pattern below removes only a closing run of at least three spaces or dots, so a
            // caption ending in a single full stop keeps it.
            QString sOpis = vat::sOpisUkladu(wr.wiersz, iUklad);
            // The 2009 form's rows end where their words do, without the dotted leaders.
            if (iUklad == 2009)
                sOpis.remove(QRegularExpression(QStringLiteral("[ .]{3,}$")));
            // Named after the base's box, or after the tax's box when the row has no base.
            auto *opis = ui::named(new QLabel(sOpis, g), QStringLiteral("lblOpis%1").arg(p > 0 ? p : v));
            l->addWidget(opis, r, 0);
            // The column moves on even when a box is missing, so a row with only a tax box still
            // has it under the tax heading.
            int kol = 1;
            for (int nr : {p, v}) {
                if (nr > 0) {
                    auto *box = new QWidget(g);
                    auto *h = new QHBoxLayout(box);
                    h->setContentsMargins(0, 0, 0, 0);
                    auto *numer = new QLabel(QString::number(nr) + QLatin1Char('.'), box);
                    numer->setFixedWidth(26);
                    numer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    h->addWidget(numer);
                    // A total becomes a label kept in sumy, any other box an input kept in
                    // pozycje. Code that walks pozycje, such as the reading, the writing and the
                    // fetch, therefore never meets a total as input.
                    if (nr == su.baza || nr == su.podatek || nr == su.odliczenie || nr == su.wplata || nr == su.nadwyzka) {
                        auto *lw = ui::named(new QLabel(box), QStringLiteral("lblSuma%1").arg(nr));
                        lw->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                        lw->setFrameShape(QFrame::StyledPanel);
                        lw->setStyleSheet(QStringLiteral("font-weight: bold; padding-right: 4px"));
                        sumy.insert(nr, lw);
                        h->addWidget(lw, 1);
                    } else {
                        auto *e = ui::named(new QLineEdit(box), QStringLiteral("edtC%1").arg(nr));
                        e->setAlignment(Qt::AlignRight);
                        pozycje.insert(nr, e);
                        // The totals follow when the field is left or Enter is pressed, not at
                        // each key. This signal does not come from setText(), so code that fills
                        // the boxes calls vPrzeliczSumy() itself.
                        connect(e, &QLineEdit::editingFinished, this, &TfrmVAT7Dane::vPrzeliczSumy);
                        connect(e, &QLineEdit::textEdited, this, [this] { m_bZmieniono = true; });
                        h->addWidget(e, 1);
                    }
                    box->setFixedWidth(150);
                    l->addWidget(box, r, kol);
                }
                ++kol;
            }
            ++r;
        }
        l->setColumnStretch(0, 1);
        return g;
    };
    // The scroll area takes ownership of the page, which is why the pages handed to it are created
    // without a parent.
    auto przewijana = [this](QWidget *strona, const QString &nazwa) {
        auto *p = new QScrollArea(pgcStrony);
        p->setWidget(strona);
        p->setWidgetResizable(true);
        p->setFrameShape(QFrame::NoFrame);
        pgcStrony->addTab(p, nazwa);
    };

    // C.: the period and purpose, then the sales and the tax due.
    auto *strC = new QWidget;
    auto *sc = new QVBoxLayout(strC);
    auto *gora = new QHBoxLayout;
    gora->addWidget(new QLabel(QStringLiteral("DEKLARACJA VAT za okres:"), strC));
    cmbOkres = ui::named(new QComboBox(strC), QStringLiteral("cmbOkres"));
    // The blank entry carries a plain 0 instead of a list. Read as a list it is empty, so iOkres()
    // gives 0 and the return counts as having no period.
    cmbOkres->addItem(QString(), 0);
    fb::Query *rok = DM->queRok;
    if (!rok->active())
        rok->open();
    // Each entry carries the period's ID and its year. The ID also serves as the month:
    // vZapiszDoWiersza() writes it to both ID_OKRESU and MC.
    for (rok->first(); !rok->eof(); rok->next())
        if (rok->fieldByName(QStringLiteral("ID")).asInteger() > 0)
            cmbOkres->addItem(rok->fieldByName(QStringLiteral("NAZWA")).asString(),
                              QVariantList{rok->fieldByName(QStringLiteral("ID")).asInteger(), rok->fieldByName(QStringLiteral("ROK")).asInteger()});
    cmbOkres->setMaxVisibleItems(12);
    gora->addWidget(cmbOkres);
    gora->addStretch();
    sc->addLayout(gora);
    // The 2009 form shows its year and month beside the period.
    if (iUklad == 2009)
        sc->addLayout(okres(strC));
    auto *grKorekta = ui::named(new QGroupBox(iUklad == 2009 ? QStringLiteral("Cel złożenia formularza:") : QString(), strC),
                                QStringLiteral("DBRadioGroupKorekta"));
    auto *hk = new QHBoxLayout(grKorekta);
    rbZlozenie = ui::named(new QRadioButton(QStringLiteral("1.złożenie deklaracji"), grKorekta), QStringLiteral("rbZlozenie"));
    rbKorekta = ui::named(new QRadioButton(QStringLiteral("2.korekta deklaracji"), grKorekta), QStringLiteral("rbKorekta"));
    hk->addWidget(rbZlozenie);
    hk->addWidget(rbKorekta);
    hk->addStretch();
    sc->addWidget(grKorekta);
    sc->addWidget(sekcja(strC,
                         QStringLiteral("C.    ROZLICZENIE TRANSAKCJI PODLEGAJĄCYCH OPODATKOWANIU ORAZ PODATKU\n"
                                        "NALEZNEGO, A TAKŻE TRANSAKCJI WYKONYWANYCH POAZA TERYTORIUM KRAJU"),
                         vat::SekcjaVAT7::C, QStringLiteral("Podstawa opodatkowania w zł"), QStringLiteral("Podatek należny w zł")));
    sc->addStretch();
    przewijana(strC, QStringLiteral("   C."));

    // D.  E.: the tax deducted and the amount to pay or refund.
    auto *strD = new QWidget;
    auto *sd = new QVBoxLayout(strD);
    if (iUklad != 2009)
        sd->addLayout(okres(strD));
    sd->addWidget(sekcja(strD, QStringLiteral("D.1 PRZENIESIENIA:"), vat::SekcjaVAT7::D1, QString(), QString()));
    sd->addWidget(sekcja(strD, QStringLiteral("D.2. NABYCIE TOWARÓW I USŁUG ORAZ PODATEK NALICZONY Z KOREKTAMI:"), vat::SekcjaVAT7::D2,
                         QStringLiteral("Wartość netto w zł"), QStringLiteral("Podatek naliczony w zł")));
    sd->addWidget(sekcja(strD, QStringLiteral("D.3. PODATEK NALICZONY - DO ODLICZENIA (w zł)"), vat::SekcjaVAT7::D3, QString(), QString()));
    sd->addWidget(sekcja(strD, QStringLiteral("E. OBLICZENIE WYSOKOSCI ZOBOWIĄZANIA PODATKOWEGO LUB KWOTY ZWROTU:"), vat::SekcjaVAT7::E,
                         QString(), QString()));
    sd->addStretch();
    przewijana(strD, QStringLiteral("D.  E."));

    // F.  G.  H.  I.: the activities, the requests and the person filling the return in.
    auto *strF = new QWidget;
    auto *sfg = new QVBoxLayout(strF);
    if (iUklad != 2009)
        sfg->addLayout(okres(strF));
    const vat::ZakonczenieVAT7 zak = vat::zakonczenieVAT7(iUklad);
    auto *gF = grupa(strF, QStringLiteral("F. INFORMACJE DODATKOWE:"));
    auto *lF = new QVBoxLayout(gF);
    lF->addWidget(new QLabel(QStringLiteral("Podatnik wykonał czynności o których mowa:"), gF));
    // The last member is the form's number, and 0 leaves the checkbox out. P2, P3 and P4 follow P1
    // without gaps, so if zak.p1 were 66 they would be 67, 68 and 69. A flag without a checkbox is
    // stored as 0.
    struct {
        const char *kol, *opis;
        int nr;
    } art[] = {{"P5", "art 86 ust.8 pkt 1", zak.p5},        {"P1", "art.119 ustwy", zak.p1},
               {"P2", "art. 120 ust.4 lub 5 ustawy", zak.p1 + 1}, {"P3", "art. 122 ustawy", zak.p1 + 2},
               {"P4", "art.136 ustawy", zak.p1 + 3}};
    for (const auto &a : art) {
        if (a.nr == 0)
            continue;
        auto *c = ui::named(new QCheckBox(QStringLiteral("%1. ").arg(a.nr) + QString::fromUtf8(a.opis), gF),
                            QStringLiteral("chb") + QString::fromLatin1(a.kol));
        flagi.insert(QString::fromLatin1(a.kol), c);
        lF->addWidget(c);
    }
    sfg->addWidget(gF);
    auto *gG = grupa(strF, QStringLiteral("G. INFORMACJA O ZAŁĄCZNIKACH"));
    auto *lG = new QHBoxLayout(gG);
    // The radio buttons are taken by reference to the member pointers, so this call is what sets
    // rbWniosek1Tak and the others. Each request gets its own button group, which keeps its answer
    // independent of the other one.
    auto wniosek = [gG, lG, this](int nr, const QString &tytul, const QString &tak, const QString &nie, QRadioButton *&rbTak,
                                  QRadioButton *&rbNie, const char *nazwa) {
        auto *g = ui::named(new QGroupBox(QStringLiteral("%1. ").arg(nr) + tytul, gG), QString::fromLatin1(nazwa));
        auto *h = new QHBoxLayout(g);
        rbTak = new QRadioButton(tak, g);
        rbNie = new QRadioButton(nie, g);
        h->addWidget(rbTak);
        h->addWidget(rbNie);
        lG->addWidget(g);
        auto *grp = new QButtonGroup(this);
        grp->addButton(rbTak);
        grp->addButton(rbNie);
    };
    wniosek(zak.wniosek1, QStringLiteral("Wniosek o zwrot podatku:"), QStringLiteral("1 .Tak"), QStringLiteral("2. Nie"), rbWniosek1Tak,
            rbWniosek1Nie, "rgWniosek1");
    wniosek(zak.wniosek2, QStringLiteral("Wniosek o przyśpieszenie terminu zwrotu podatku:"), QStringLiteral("1. tak"),
            QStringLiteral("2.. nie"), rbWniosek2Tak, rbWniosek2Nie, "rgWniosek2");
    sfg->addWidget(gG);
    auto *gH = grupa(strF, QStringLiteral("H. OSWIADCZENIE PODATNIKA LUB OSOBY REPREZENTUJĄCEJ PODATNIKA:"));
    auto *lH = new QGridLayout(gH);
    lH->addWidget(new QLabel(QStringLiteral("%1. Imię").arg(zak.imie), gH), 0, 0);
    lH->addWidget(tekst(gH, "IMIE", 20), 0, 1);
    lH->addWidget(new QLabel(QStringLiteral("%1. Nazwisko:").arg(zak.nazwisko), gH), 0, 2);
    lH->addWidget(tekst(gH, "NAZWISKO", 30), 0, 3);
    lH->addWidget(new QLabel(QStringLiteral("%1. Telefon").arg(zak.telefon), gH), 1, 0);
    // The telephone of the header, typed here or there.
    edtTelefonH = ui::named(new QLineEdit(gH), QStringLiteral("edtTELEFON_H"));
    // Must equal the limit of the header's TELEFON field. A shorter limit here would cut the
    // number and copy the cut text back to the header.
    edtTelefonH->setMaxLength(20);
    lH->addWidget(edtTelefonH, 1, 1);
    // The two telephone fields copy each other. The comparison ends the echo and leaves the field
    // being typed in alone, as setText() would move its cursor to the end. Only the header's field
    // is in pola, so only that one is loaded and stored.
    connect(edtTelefonH, &QLineEdit::textChanged, pola[QStringLiteral("TELEFON")], [this](const QString &t) {
        if (pola[QStringLiteral("TELEFON")]->text() != t)
            pola[QStringLiteral("TELEFON")]->setText(t);
    });
    connect(pola[QStringLiteral("TELEFON")], &QLineEdit::textChanged, edtTelefonH, [this](const QString &t) {
        if (edtTelefonH->text() != t)
            edtTelefonH->setText(t);
    });
    // Typing here reaches the header's field by setText(), which sends no textEdited there, so the
    // change has to be marked from this field.
    connect(edtTelefonH, &QLineEdit::textEdited, this, [this] { m_bZmieniono = true; });
    lH->addWidget(new QLabel(QStringLiteral("%1. Data wypełnienia:").arg(zak.data), gH), 1, 2);
    edtDataWypelnienia = data(gH, "edtDATA_WYPELNIENIA");
    lH->addWidget(edtDataWypelnienia, 1, 3);
    lH->setColumnStretch(1, 1);
    lH->setColumnStretch(3, 1);
    sfg->addWidget(gH);
    auto *gI = grupa(strF, QStringLiteral("I. ADNOTACJE URZĘDU SKARBOWEGO"));
    auto *lI = new QVBoxLayout(gI);
    lI->addWidget(new QLabel(QStringLiteral("Wypełnia urząd skarbowy (pozycje %1–%2).").arg(zak.uwagi).arg(zak.uwagi + 2), gI));
    sfg->addWidget(gI);
    sfg->addStretch();
    przewijana(strF, QStringLiteral("F.  G.  H.  I. "));

    auto *dol = new QHBoxLayout;
    btnPobierz = ui::named(new QPushButton(QStringLiteral("Pobierz dane/Przelicz"), this), QStringLiteral("btnPobierz"));
    btnPobierz->setToolTip(QStringLiteral("Pobiera wartości z Rejestrów VAT / Kont"));
    btnZapisz = ui::named(new QPushButton(QStringLiteral("Zapisz"), this), QStringLiteral("btnZapisz"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    btnDrukuj = ui::named(new QPushButton(QStringLiteral("Drukuj"), this), QStringLiteral("btnDrukuj"));
    btnParametry = ui::named(new QPushButton(QStringLiteral("Parametry"), this), QStringLiteral("btnParametry"));
    btnParametry->setToolTip(QStringLiteral("Parametry do wstawinia wartości do VAT7"));
    for (QPushButton *b : {btnPobierz, btnZapisz, btnAnuluj, btnDrukuj, btnParametry})
        b->setAutoDefault(false);
    // The library's faces carry the cancel and save captions; the print picture stands beside
    // its caption. Without the library the buttons keep their texts.
    ui::setLibraryFaces(TdmMain::sPlikPrzyciskow, {{btnAnuluj, "D_ANULUJ"}, {btnZapisz, "D_ZAPISZ"}});
    ui::setListIcons(dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr, {{btnDrukuj, 11}});
    dol->addWidget(btnPobierz);
    dol->addWidget(btnParametry);
    dol->addWidget(btnDrukuj);
    dol->addStretch();
    dol->addWidget(btnZapisz);
    dol->addWidget(btnAnuluj);
    uklad0->addLayout(dol);
    // From the last box Tab and Enter go on to "Zapisz" and "Anuluj" first, then to the fetch
    // (which writes over the boxes) and the others as they stand.
    QWidget *przyciski[] = {btnZapisz, btnAnuluj, btnPobierz, btnParametry, btnDrukuj};
    for (std::size_t i = 1; i < std::size(przyciski); ++i)
        QWidget::setTabOrder(przyciski[i - 1], przyciski[i]);
    connect(btnPobierz, &QPushButton::clicked, this, &TfrmVAT7Dane::btnPobierzClick);
    connect(btnZapisz, &QPushButton::clicked, this, &TfrmVAT7Dane::btnZapiszClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmVAT7Dane::btnAnulujClick);
    connect(btnDrukuj, &QPushButton::clicked, this, &TfrmVAT7Dane::btnDrukujClick);
    connect(btnParametry, &QPushButton::clicked, this, &TfrmVAT7Dane::CosumowacClick);
    // The clicked signal is not sent by setChecked(), so loading a return sets these buttons
    // without marking it as changed.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{rbZlozenie, rbKorekta, rbWniosek1Tak, rbWniosek1Nie, rbWniosek2Tak,
                                                                       rbWniosek2Nie, rbFizycznyNie, rbFizycznyTak})
        connect(b, &QAbstractButton::clicked, this, [this] { m_bZmieniono = true; });
    for (QCheckBox *c : flagi)
        connect(c, &QAbstractButton::clicked, this, [this] { m_bZmieniono = true; });
    auto *grFizyczny = new QButtonGroup(this);
    grFizyczny->addButton(rbFizycznyNie);
    grFizyczny->addButton(rbFizycznyTak);
    auto *grKor = new QButtonGroup(this);
    grKor->addButton(rbZlozenie);
    grKor->addButton(rbKorekta);
    // The natural person's data only for a taxpayer who is one.
    connect(rbFizycznyTak, &QRadioButton::toggled, pnlFizyczny, &QWidget::setVisible);
    // The activated signal comes only from the user's choice, so it may mark the return as
    // changed. The currentIndexChanged signal connected below also covers vUstawOkres(), which
    // only shows a stored period.
    connect(cmbOkres, &QComboBox::activated, this, [this] {
        m_bZmieniono = true;
        vPokazOkres();
    });
    connect(cmbOkres, &QComboBox::currentIndexChanged, this, [this] { vPokazOkres(); });

    // The pop-up menu; Ctrl+S and Ctrl+P are the editors' own.
    akcja(QStringLiteral("Pobierz Dane"), [this] { btnPobierzClick(); });
    akcja(QStringLiteral("Co sumowac / Parametry"), [this] { CosumowacClick(); });
    akcja(QStringLiteral("Pobierz tylko dane firmowe z parametrów firmy"), [this] { vOdswiezNaglowek(); });

    fb::Query *q = DM->queVAT7;
    if (!q->active())
        q->open();
    if (iTryb == 0) {
        // Puts the shared dataset into the insert state, by which vZapiszDoWiersza() later knows
        // that the row needs an ID.
        q->append();
        rbZlozenie->setChecked(true);
        rbWniosek1Nie->setChecked(true);
        rbWniosek2Nie->setChecked(true);
        rbFizycznyNie->setChecked(true);
        edtDataWypelnienia->setText(sys::dateToStr(QDate::currentDate()));
        // Cut to the limits of the IMIE and NAZWISKO fields above, 20 and 30 characters.
        pola[QStringLiteral("IMIE")]->setText(sesjaMain()->PobierzUzytkownikImie().left(20));
        pola[QStringLiteral("NAZWISKO")]->setText(sesjaMain()->PobierzUzytkownikNazwisko().left(30));
        for (QLineEdit *e : pozycje)
            e->setText(QStringLiteral("0"));
        vPobierzDaneFirmy();
        // A new return counts as changed before anything is typed, because none of it is stored
        // yet.
        m_bZmieniono = true;
    } else {
        vWczytaj();
    }
    // The toggled signal comes only when the state changes. For a return that starts with "Nie" it
    // never fires, so the panel has to be hidden here.
    pnlFizyczny->setVisible(rbFizycznyTak->isChecked());
    // Needed after both branches, since filling the boxes from code does not trigger the
    // recalculation.
    vPrzeliczSumy();
    // The lock disables the pages and hides the save button, while printing and the parameters
    // stay available. The fetch and the header refresh ask bMoznaZmieniac() themselves.
    const bool bBlokada = bZablokowana();
    lblBlokada->setVisible(bBlokada);
    // A locked return is kept as filed: every page, the header included, is read-only.
    for (int i = 0; i < pgcStrony->count(); ++i)
        pgcStrony->widget(i)->setEnabled(!bBlokada);
    btnZapisz->setVisible(!bBlokada);
    // Opens on page C with the period and the sales, not on the company's data.
    pgcStrony->setCurrentIndex(1);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmVAT7Dane::~TfrmVAT7Dane()
{
    if (frmVAT7Dane == this)
        frmVAT7Dane = nullptr;
}

void TfrmVAT7Dane::vPokaz(ui::MdiMainWindow *glowne)
{
    showAsMdiChild(glowne);
    // The subwindow exists only once the window has been shown as an MDI child, so its geometry is
    // set afterwards.
    if (subWindow())
        subWindow()->setGeometry(geometria());
}

QRect TfrmVAT7Dane::geometria() const
{
    return QRect(100, 0, iUklad == 2009 ? 780 : 860, 720);
}

// The chosen period's ID, or 0 for the blank entry or no choice; callers treat anything below 1 as
// no period.
int TfrmVAT7Dane::iOkres() const
{
    return cmbOkres->currentData().toList().value(0).toInt();
}

// An ID that the list lacks leaves the choice as it was, and 0 finds the blank entry. The loop
// runs to the end, so among entries with the same ID the last one wins.
void TfrmVAT7Dane::vUstawOkres(int iIdOkresu)
{
    for (int i = 0; i < cmbOkres->count(); ++i)
        if (cmbOkres->itemData(i).toList().value(0).toInt() == iIdOkresu)
            cmbOkres->setCurrentIndex(i);
}

// For an entry holding 3 and 2010 the year fields show 2010 and the month fields 3. Without a
// period both are emptied.
void TfrmVAT7Dane::vPokazOkres()
{
    const QVariantList okres = cmbOkres->currentData().toList();
    const QString r = okres.value(0).toInt() > 0 ? QString::number(okres.value(1).toInt()) : QString();
    const QString m = okres.value(0).toInt() > 0 ? QString::number(okres.value(0).toInt()) : QString();
    for (QLineEdit *e : m_rok)
        e->setText(r);
    for (QLineEdit *e : m_mc)
        e->setText(m);
}

// Takes only the company's data again and leaves the amounts alone. The beep is the only sign
// given that it was done.
void TfrmVAT7Dane::vOdswiezNaglowek()
{
    if (!bMoznaZmieniac())
        return;
    vPobierzDaneFirmy();
    m_bZmieniono = true;
    QApplication::beep();
}

// The counterpart of vZapiszDoWiersza(): a column handled by hand in one of them has to be handled
// in the other too.
void TfrmVAT7Dane::vWczytaj()
{
    for (auto it = pola.begin(); it != pola.end(); ++it) {
        it.value()->setText(pole(it.key()).asString());
        // Shows the beginning of a text longer than its field, as setText() leaves the cursor at
        // the end.
        it.value()->setCursorPosition(0);
    }
    for (auto it = pozycje.begin(); it != pozycje.end(); ++it) {
        // The box number gives the column name, so box 46 is column C46. A null amount is shown as
        // 0, and others without their decimal places.
        const fb::Field &f = pole(QStringLiteral("C%1").arg(it.key()));
        it.value()->setText(f.isNull() ? QStringLiteral("0") : sZl(f.asDecimal()));
    }
    for (auto it = flagi.begin(); it != flagi.end(); ++it)
        it.value()->setChecked(pole(it.key()).asInteger() == 1);
    // Each radio pair below tests for one value and sends everything else to the other button, so
    // a pair is always left with an answer. A correction is 2, and the requests are compared as
    // text with "1".
    vUstawOkres(pole(QStringLiteral("ID_OKRESU")).asInteger());
    (pole(QStringLiteral("KOREKTA")).asInteger() == 2 ? rbKorekta : rbZlozenie)->setChecked(true);
    (pole(QStringLiteral("WNIOSEK1")).asString() == QLatin1String("1") ? rbWniosek1Tak : rbWniosek1Nie)->setChecked(true);
    (pole(QStringLiteral("WNIOSEK2")).asString() == QLatin1String("1") ? rbWniosek2Tak : rbWniosek2Nie)->setChecked(true);
    (pole(QStringLiteral("OSOBA_FIZYCZNA")).asInteger() == 1 ? rbFizycznyTak : rbFizycznyNie)->setChecked(true);
    pnlFizyczny->setVisible(rbFizycznyTak->isChecked());
    edtDataWypelnienia->setText(sData(pole(QStringLiteral("DATA_WYPELNIENIA"))));
    edtDataUrodzenia->setText(sData(pole(QStringLiteral("DATA_URODZENIA_W"))));
}

void TfrmVAT7Dane::vPobierzDaneFirmy()
{
    vat::wpiszDaneFirmy(pola, rbFizycznyTak, rbFizycznyNie, edtDataUrodzenia);
}

// Computes the return from the registers and accounts and writes the result over the boxes. It
// needs a chosen period. Nothing is stored here: the user still has to save.
void TfrmVAT7Dane::btnPobierzClick()
{
    if (!bMoznaZmieniac())
        return;
    if (iOkres() < 1) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Brak daty deklaracji"), ui::MessageBox::Icon::Information);
        return;
    }
    const int rok = cmbOkres->currentData().toList().value(1).toInt();
    const Czekanie czekanie(this);
    // Layout 2009 is always computed by the rules for 2009, whatever year is chosen, while the
    // others pass the year of the chosen period.
    const vat::WynikVAT7 w = vat::obliczVAT7(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, iOkres(), iUklad == 2009 ? 2009 : rok);
    // Nothing has been written to the boxes yet, so after a refusal they keep their amounts.
    if (!w.bOk) {
        ui::MessageBox::show(this, QStringLiteral("Parametry VAT-7"), w.sBlad + QStringLiteral("\nDeklaracja nie została przeliczona."),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    // Numbers without an input in this layout, the totals included, are passed over. A box that
    // the result does not mention keeps what it held.
    for (const auto &[nr, kwota] : w.pola)
        if (QLineEdit *e = pozycje.value(nr))
            e->setText(sZl(kwota));
    m_bZmieniono = true;
    vPrzeliczSumy();
}

namespace {

// Reads the typed amounts by box number. An empty box counts as 0, and one that cannot be parsed
// is left out of the result. Callers that want to report this pass both pointers, with *bBlad
// false at the start.
vat::Pola polaEdytora(const QMap<int, QLineEdit *> &pozycje, bool *bBlad = nullptr, int *iBledna = nullptr)
{
    vat::Pola p;
    for (auto it = pozycje.begin(); it != pozycje.end(); ++it) {
        const QString t = it.value()->text().trimmed();
        const auto d = t.isEmpty() ? std::optional<sys::Decimal>(zero()) : sys::Decimal::parse(t);
        if (!d) {
            // Only the first bad box is kept, and QMap goes by ascending number: with bad text in
            // boxes 31 and 24, *iBledna is 24.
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
    // Layout 2011 is summed by the rules of 2010. A box with bad text is simply missing from the
    // sum here; sBledy() is where the user is told about it.
    const vat::SumyVAT7 s = vat::sumyVAT7(iUklad == 2009 ? 2009 : 2010, polaEdytora(pozycje));
    const Sumy su = sumyUkladu(iUklad);
    const std::pair<int, sys::Decimal> wart[] = {{su.baza, s.sum40}, {su.podatek, s.sum41}, {su.odliczenie, s.sum50},
                                                 {su.wplata, s.sum53}, {su.nadwyzka, s.sum55}};
    for (const auto &[nr, d] : wart)
        if (QLabel *l = sumy.value(nr))
            l->setText(sZl(d));
}

// Collects every failed check instead of stopping at the first, so the user sees them together. It
// works on freshly read boxes and fresh totals, not on the labels, and so also counts an amount
// whose field has not been left yet.
QString TfrmVAT7Dane::sBledy()
{
    QStringList b;
    bool bZla = false;
    int iZla = 0;
    const vat::Pola c = polaEdytora(pozycje, &bZla, &iZla);
    const vat::SumyVAT7 s = vat::sumyVAT7(iUklad == 2009 ? 2009 : 2010, c);
    // A box missing from the map counts as 0, which covers both a number the layout lacks and a
    // box with bad text.
    auto p = [&c](int n) { return c.count(n) ? c.at(n).toInt64() : 0; };
    const bool b9 = iUklad == 2009;
    // The names follow the numbers of the later layouts; in the 2009 layout the same boxes stand
    // three lower, so k56 is 53 there.
    const int k56 = b9 ? 53 : 56, k57 = b9 ? 54 : 57, k61 = b9 ? 58 : 61, k65 = b9 ? 62 : 65, k62 = b9 ? 59 : 62;
    const qint64 podatek = s.sum41.toInt64(), odliczenie = s.sum50.toInt64(), nadwyzka = s.sum55.toInt64();
    if (iOkres() < 1)
        b << QStringLiteral(".Brak Daty deklaracji!\n");
    if (bZla)
        b << QStringLiteral(".Pozycja %1 nie jest kwotą !\n").arg(iZla);
    // With a tax of 1000 and 700 deductible, box 56 may hold up to 300, and 400 is refused. The
    // test for non-zero is needed when more is deducted than due: 500 less 800 is -300, which
    // would otherwise refuse even an empty box.
    if (p(k56) != 0 && podatek - odliczenie < p(k56))
        b << (b9 ? QStringLiteral(".Pozycja 53 nie może byc większa od  Pozycji 43 - 52 !\n")
                 : QStringLiteral(".Pozycja 56 nie może byc większa od  Pozycji 46 - 55 !\n"));
    // Box 57 may use only what box 56 leaves: with 300 to pay and 200 in box 56, at most 100.
    if (p(k57) != 0 && podatek - odliczenie - p(k56) < p(k57))
        b << (b9 ? QStringLiteral(".Pozycja 54 nie może byc większa od   P43-(P52+P53) !\n")
                 : QStringLiteral(".Pozycja 57 nie może byc większa od   P46-(P55+P56) !\n"));
    // The excess has to be split in full between boxes 61 and 65: an excess of 500 passes with 200
    // and 300. A return without an excess needs both to add up to 0.
    if (nadwyzka != p(k61) + p(k65))
        b << (b9 ? QStringLiteral(".Nadwyzka podatku Pozycja 57 nie jest zgodne z pozycjami  58+62  !\n")
                 : QStringLiteral(".Nadwyzka podatku Pozycja 60 nie jest zgodne z pozycjami  61+65  !\n"));
    // The refund in box 61 must equal its three parts in the boxes that follow: 200 passes with
    // 50, 150 and 0.
    if (p(k61) != p(k62) + p(k62 + 1) + p(k62 + 2))
        b << (b9 ? QStringLiteral(".Zwrot podatku Pozycja 58 nie jest zgodne z pozycjami  59+60+61  !\n")
                 : QStringLiteral(".Zwrot podatku Pozycja 61 nie jest zgodne z pozycjami  62+63+64  !\n"));
    if (!rbWniosek1Tak->isChecked() && !rbWniosek1Nie->isChecked())
        b << QStringLiteral(".Brak informacji o załącznikach !\n");
    // An empty date and an unreadable one get different messages; the second one also names the
    // expected pattern.
    if (edtDataWypelnienia->text().trimmed().isEmpty())
        b << QStringLiteral(".Brak daty wypełnienia !\n");
    else if (!dData(edtDataWypelnienia->text()).isValid())
        b << QStringLiteral(".Data wypełnienia nie jest datą (%1) !\n").arg(vat::sWzorDaty());
    if (pola[QStringLiteral("IMIE")]->text().trimmed().isEmpty() || pola[QStringLiteral("NAZWISKO")]->text().trimmed().isEmpty())
        b << QStringLiteral(".Brak danych osoby wypełniającej !\n");
    // The date of birth may stay empty and is checked only when something is typed.
    if (!edtDataUrodzenia->text().trimmed().isEmpty() && !dData(edtDataUrodzenia->text()).isValid())
        b << QStringLiteral(".Data urodzenia nie jest datą (%1) !\n").arg(vat::sWzorDaty());
    return sBledyFormularza(b);
}

// Copies the widgets into the current row without posting it. A box with bad text is dropped
// silently by polaEdytora() here, so sBledy() should have passed first.
void TfrmVAT7Dane::vZapiszDoWiersza()
{
    fb::Query *q = m_zbior;
    // A new return is already in the insert state from append(); only an existing row has to be
    // switched to editing.
    if (!q->isEditing())
        q->edit();
    // An empty field is stored as null, not as an empty text.
    for (auto it = pola.begin(); it != pola.end(); ++it)
        pole(it.key()).setValue(it.value()->text().isEmpty() ? QVariant() : QVariant(it.value()->text()));
    // Comes after the loop on purpose of order: it replaces whatever the loop has just written
    // from the KRAJ field.
    pole(QStringLiteral("KRAJ")).setValue(QStringLiteral("POLSKA"));
    const vat::Pola c = polaEdytora(pozycje);
    // A typed 150 is stored as 150.0000. Numbers without an input in this layout, the totals among
    // them, keep a value they already have and get 0 only when they are null, so no column from
    // C20 to C70 stays null.
    for (int n = 20; n <= 70; ++n)
        if (c.count(n))
            pole(QStringLiteral("C%1").arg(n)).setAsDecimal(c.at(n).rescaled(4));
        else if (pole(QStringLiteral("C%1").arg(n)).isNull())
            pole(QStringLiteral("C%1").arg(n)).setAsDecimal(sys::Decimal(0, 4));
    // P6 to P9 have no checkbox in this editor, and P5 may lack one in some layouts; such flags
    // are stored as 0.
    for (const char *f : {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"})
        pole(QString::fromLatin1(f)).setValue(flagi.contains(QString::fromLatin1(f)) && flagi.value(QString::fromLatin1(f))->isChecked() ? 1 : 0);
    const QVariantList okres = cmbOkres->currentData().toList();
    pole(QStringLiteral("ID_OKRESU")).setValue(okres.value(0).toInt());
    pole(QStringLiteral("ROK")).setValue(okres.value(1).toInt());
    pole(QStringLiteral("MC")).setValue(okres.value(0).toInt());
    pole(QStringLiteral("KOREKTA")).setValue(rbKorekta->isChecked() ? 2 : 1);
    pole(QStringLiteral("WNIOSEK1")).setValue(rbWniosek1Tak->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
    pole(QStringLiteral("WNIOSEK2")).setValue(rbWniosek2Tak->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
    pole(QStringLiteral("OSOBA_FIZYCZNA")).setValue(rbFizycznyTak->isChecked() ? 1 : 0);
    // A date is stored as midnight of that day, and an empty or unreadable one as null.
    for (const auto &[e, kolumna] : {std::pair{edtDataWypelnienia, "DATA_WYPELNIENIA"}, std::pair{edtDataUrodzenia, "DATA_URODZENIA_W"}}) {
        const QDate d = dData(e->text());
        pole(QString::fromLatin1(kolumna)).setValue(d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant());
    }
    pole(QStringLiteral("WERSJA")).setValue(10);
    // The ID is drawn only when a new row is being filled for storing, so opening the editor and
    // leaving it uses up no number. A new return starts unlocked.
    if (q->state() == fb::DataSetState::Insert) {
        pole(QStringLiteral("BLOKADA")).setValue(0);
        pole(QStringLiteral("ID")).setValue(zapisdeklaracji::iNowyIdentyfikator(QStringLiteral("GEN_RE_VAT7_ID")));
    }
}

// Layout 2009 also opens returns of earlier years, but stores only those whose period lies in
// 2009. A blank period gives year 0 and is refused here as well.
bool TfrmVAT7Dane::bMoznaZapisac()
{
    if (iUklad == 2009 && cmbOkres->currentData().toList().value(1).toInt() != 2009) {
        ui::MessageBox::show(this, QString(),
                             QStringLiteral("Formularz VAT-7(10) zapisuje tylko deklaracje za rok 2009.\n"
                                            "Deklarację za inny rok wypełnij jako nową deklarację."),
                             ui::MessageBox::Icon::Information);
        return false;
    }
    return true;
}

void TfrmVAT7Dane::closing()
{
    // The base class's closing runs while frmVAT7Dane still names this editor; only then is the
    // pointer released.
    vat::EdytorDeklaracji::closing();
    if (frmVAT7Dane == this)
        frmVAT7Dane = nullptr;
}

void TfrmVAT7Dane::vWyborStrony()
{
    // The year of the period chosen on screen comes first, even if it is not saved yet. The row's
    // own ROK is used when no period is chosen.
    const int rok = iOkres() > 0 ? cmbOkres->currentData().toList().value(1).toInt() : pole(QStringLiteral("ROK")).asInteger();
    TfrmWydrukVAT7 okno(this, rok);
    okno.exec();
}

TfrmWydrukVAT7::TfrmWydrukVAT7(QWidget *owner, int iRok)
    : vat::WyborStronyDeklaracji(owner, QStringLiteral("frmWydrukVAT7"), QStringLiteral("VAT-7"), 3, 390), m_iRok(iRok)
{
    // Gives the base class's page buttons their names in this window; m_strony must hold the three
    // pages asked for in the constructor call above.
    for (int i = 0; i < 3; ++i)
        rbStrona[i] = m_strony[i];
}

// Hands the preview a function that builds the report for the chosen page. When raportVAT7()
// returns null, the reason it left in powod is shown and the null is passed on; otherwise
// ownership of the report goes to the caller.
void TfrmWydrukVAT7::btnDrukujClick()
{
    wydrukraportu::vPodglad(
        this,
        [this] {
            QString powod;
            std::unique_ptr<report::Report> r = vat::raportVAT7(iStrona(), m_iRok, &powod);
            if (!r)
                ui::MessageBox::show(this, QStringLiteral("Deklaracja"), powod, ui::MessageBox::Icon::Information);
            return r;
        },
        QStringLiteral("deklaracji"));
}

// A second click opens no second window: frmVAT7Par is set while the parameters are open.
void TfrmVAT7Dane::CosumowacClick()
{
    if (!frmVAT7Par)
        vPokazParametry(new TfrmVAT7Par(this), QRect(120, 40, 780, 480));
}
