/*
 * Edits the rows that tell the VAT-7 computation where each box gets its amount: from a VAT
 * register group and rate, or from one side of an account. The base class supplies the query, the
 * grid and the shared inputs; this class lays them out and adds the register's own fields. A row
 * goes from the query into the inputs through vWypelnij(), is checked by bledy() and is turned
 * back into column values by wartosci(). The choice in cmbJaki runs through all three: it decides
 * which panel is shown, which checks apply and which columns are written empty.
 */
#include "tfrmvat7par.h"
#include "zapisdeklaracji.h"
#include "listyvat.h"

#include "oknozestawienia.h"
#include "wydrukvat7.h"

#include "corelib/session/sesja.h"
#include "corelib/printing/wydrukraportu.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/dbgrid.h>
#include <report/report.h>

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmVAT7Par *frmVAT7Par = nullptr;

namespace {

// The boxes the computation fills.
constexpr int kPierwszePole = 20;
// Both ends are inclusive. bledy() tests against them and also quotes them in its message, so
// changing a limit here changes the text too.
constexpr int kOstatniePole = 54;

// What sets this window apart from the base class's general one; it is passed to the base
// constructor, so it can't depend on any member of TfrmVAT7Par.
vat::OpisParametrow opis()
{
    return {QStringLiteral("TfrmVAT7Par"), QStringLiteral("frmVAT7Par"), QStringLiteral("VAT-7 Parametry"), QStringLiteral("TfrmVAT7"),
            QStringLiteral("RE_VAT7_PAR"), QStringLiteral("GEN_RE_VAT7_PAR_ID"),
            zapisdeklaracji::sParametryVAT7(),
            QStringLiteral("frmVAT7Par-> \n\n"), true};
}

} // namespace

// The inputs placed here without being created (edtPozycja, edtZnak, edtKonto, btnPlanKont,
// cmbStrona and others) already exist when this body runs; it only arranges them in pnlDane.
TfrmVAT7Par::TfrmVAT7Par(QWidget *owner)
    : vat::ParametryDeklaracji(owner, opis())
{
    resize(700, 480);
    frmVAT7Par = this;
    // Second names for the base class's query and data source, not separate objects: vWypelnij()
    // reads the same query as queParametry.
    queVAT7Par = queParametry;
    dscVAT7Par = dscParametry;
    // Not a column of the table: the text is worked out from STRONA for each row, so the grid can
    // show a description while the row stores only the short code.
    queVAT7Par->addField(QStringLiteral("STRONA_Opis"), fb::FieldType::String, fb::FieldKind::Calculated, 20);
    queVAT7Par->onCalcFields = [](fb::DataSet &d) {
        d.fieldByName(QStringLiteral("STRONA_Opis")).setValue(vat::sOpisStrony(d.fieldByName(QStringLiteral("STRONA")).asString()));
    };
    DBGrid1->addColumn(QStringLiteral("POZYCJA"), QStringLiteral("Poz."), 40);
    DBGrid1->addColumn(QStringLiteral("ZNAK"), QStringLiteral("Znak"), 35);
    DBGrid1->addColumn(QStringLiteral("GRUPA_Opis"), QStringLiteral("Grupa"), 200);
    DBGrid1->addColumn(QStringLiteral("VAT_Symbol"), QStringLiteral("Vat"), 50);
    DBGrid1->addColumn(QStringLiteral("TYP_SUMOWANIA"), QStringLiteral("Sumowac"), 60);
    DBGrid1->addColumn(QStringLiteral("NAZWA_W"), QStringLiteral("Konto"), 80);
    DBGrid1->addColumn(QStringLiteral("STRONA_Opis"), QStringLiteral("Strona"), 120);
    DBGrid1->addColumn(QStringLiteral("NAZWA_K"), QStringLiteral("Nazwa konta"), 160);

    auto *d = new QGridLayout(pnlDane);
    cmbJaki = ui::named(new QComboBox(pnlDane), QStringLiteral("cmbJaki"));
    cmbJaki->addItems({QStringLiteral("z Rejestru"), QStringLiteral("z Planu Kont")});
    cmbJaki->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    d->addWidget(new QLabel(QStringLiteral("Pozycja"), pnlDane), 0, 0);
    d->addWidget(edtPozycja, 0, 1);
    d->addWidget(new QLabel(QStringLiteral("Znak"), pnlDane), 0, 2);
    d->addWidget(edtZnak, 0, 3);
    d->addWidget(new QLabel(QStringLiteral("Skąd brać kwoty"), pnlDane), 0, 4);
    d->addWidget(cmbJaki, 0, 5);
    edtPozycja->setFixedWidth(50);
    edtZnak->setFixedWidth(30);
    d->setColumnStretch(6, 1);
    pnlVat = ui::named(new QWidget(pnlDane), QStringLiteral("pnlVat"));
    auto *v = new QHBoxLayout(pnlVat);
    v->setContentsMargins(0, 0, 0, 0);
    cmbGrupaRejestru = ui::named(new QComboBox(pnlVat), QStringLiteral("cmbGrupaRejestru"));
    // The groups' list drops down 19 rows: the seeded groups are read without scrolling.
    cmbGrupaRejestru->setMaxVisibleItems(19);
    cmbStawkaVat = ui::named(new QComboBox(pnlVat), QStringLiteral("cmbStawkaVat"));
    cmbTyp = ui::named(new QComboBox(pnlVat), QStringLiteral("cmbTyp"));
    // The blank first entry stands for no choice; bledy() relies on it when it refuses an index
    // below 1.
    cmbTyp->addItems({QString(), QStringLiteral("NETTO"), QStringLiteral("VAT"), QStringLiteral("BRUTTO")});
    v->addWidget(new QLabel(QStringLiteral("Grupa"), pnlVat));
    v->addWidget(cmbGrupaRejestru, 2);
    v->addWidget(new QLabel(QStringLiteral("Stawka"), pnlVat));
    v->addWidget(cmbStawkaVat, 1);
    v->addWidget(new QLabel(QStringLiteral("Sumować"), pnlVat));
    v->addWidget(cmbTyp, 1);
    pnlKonta = ui::named(new QWidget(pnlDane), QStringLiteral("pnlKonta"));
    auto *k = new QHBoxLayout(pnlKonta);
    k->setContentsMargins(0, 0, 0, 0);
    k->addWidget(new QLabel(QStringLiteral("Konto"), pnlKonta));
    edtKonto->setMinimumWidth(110);
    k->addWidget(edtKonto);
    k->addWidget(btnPlanKont);
    k->addWidget(lblNazwaKonta, 1);
    k->addWidget(new QLabel(QStringLiteral("Strona"), pnlKonta));
    cmbStrona->setMinimumWidth(150);
    k->addWidget(cmbStrona);
    d->addWidget(pnlVat, 1, 0, 1, 7);
    d->addWidget(pnlKonta, 2, 0, 1, 7);
    // The panel's fields in the order they are shown, then its save and cancel (not the print
    // above the grid), where Enter goes on from the last field.
    QWidget *kolejnosc[] = {edtPozycja, edtZnak, cmbJaki, cmbGrupaRejestru, cmbStawkaVat, cmbTyp, edtKonto, btnPlanKont, cmbStrona, btnZapisz, btnAnuluj};
    // The chain runs through both panels; Qt passes over the inputs of the hidden one, so one
    // order serves both kinds of row.
    for (std::size_t i = 1; i < std::size(kolejnosc); ++i)
        QWidget::setTabOrder(kolejnosc[i - 1], kolejnosc[i]);

    // Id 0 has a different meaning in each list: for the group it is no choice, which bledy()
    // refuses, while for the rate it is a valid choice of all rates. Both entries must stay first,
    // as vWypelnij() falls back to index 0.
    cmbGrupaRejestru->addItem(QString(), 0);
    cmbStawkaVat->addItem(QStringLiteral("wszystkie"), 0);
    // Each row holds the id first and the name second; the id becomes the item's data, which is
    // what gets saved and searched for.
    for (auto [wiersze, kombo] : {std::pair{listyvat::grupyParametrow(), cmbGrupaRejestru}, std::pair{listyvat::stawkiParametrow(), cmbStawkaVat}})
        for (const QStringList &r : wiersze)
            kombo->addItem(r.value(1), r.value(0).toInt());
    connect(cmbJaki, &QComboBox::currentIndexChanged, this, [this](int i) {
        pnlVat->setVisible(i == 0);
        pnlKonta->setVisible(i != 0);
    });
    connect(btnDrukuj, &QPushButton::clicked, this, &TfrmVAT7Par::DrukujParametryClick);
    vZakonczUklad();
}

TfrmVAT7Par::~TfrmVAT7Par()
{
    if (frmVAT7Par == this)
        frmVAT7Par = nullptr;
}

// Loads the inputs from the query's current row, or empties them for a new one. The query is not
// read when bNowy is set, so an empty table is no problem then.
void TfrmVAT7Par::vWypelnij(bool bNowy)
{
    fb::Query *q = queParametry;
    auto t = [q, bNowy](const char *p) { return bNowy ? QString() : q->fieldByName(QString::fromLatin1(p)).asString().trimmed(); };
    // The kind of row isn't stored on its own: a non-zero ID_KONTA marks an account row.
    const bool bKonto = !bNowy && q->fieldByName(QStringLiteral("ID_KONTA")).asInteger() != 0;
    cmbJaki->setCurrentIndex(bKonto ? 1 : 0);
    // Set directly as well, because currentIndexChanged is not emitted when the index stays the
    // same, as on the first filling with a register row.
    pnlVat->setVisible(!bKonto);
    pnlKonta->setVisible(bKonto);
    cmbGrupaRejestru->setCurrentIndex(std::max(0, cmbGrupaRejestru->findData(bNowy ? 0 : q->fieldByName(QStringLiteral("ID_GRUPA")).asInteger())));
    cmbStawkaVat->setCurrentIndex(std::max(0, cmbStawkaVat->findData(bNowy ? 0 : q->fieldByName(QStringLiteral("ID_STAWKA_VAT")).asInteger())));
    // An account row stores "------" here, which is not on the list: findText() gives -1 and max()
    // turns it into 0, the blank entry.
    cmbTyp->setCurrentIndex(std::max(0, cmbTyp->findText(t("TYP_SUMOWANIA"))));
    edtKonto->setText(bKonto ? t("NAZWA_W") : QString());
    lblNazwaKonta->setText(bKonto ? t("NAZWA_K") : QString());
    cmbStrona->setCurrentIndex(bKonto ? iStrona(t("STRONA")) : 0);
}

// Gathers all the faults at once rather than stopping at the first; an empty list means the row
// may be saved.
QStringList TfrmVAT7Par::bledy()
{
    QStringList b;
    bool ok = false;
    // Examples: 54 passes, 57 gets the range message, 60 gets "Za duza pozycja", and "abc" leaves
    // ok false and gets the range message.
    const int poz = edtPozycja->text().trimmed().toInt(&ok);
    if (edtPozycja->text().trimmed().isEmpty())
        b << QStringLiteral(".Brak pozycji !\n");
    else if (ok && poz >= 60)
        b << QStringLiteral(".Za duza pozycja !\n");
    else if (!ok || poz < kPierwszePole || poz > kOstatniePole)
        b << QStringLiteral(".Pozycja musi być liczbą od %1 do %2 (pola wyliczane w deklaracji) !\n").arg(kPierwszePole).arg(kOstatniePole);
    // Unlike the position, the sign is not trimmed: "+ " with a space is refused, so wartosci()
    // can store the text as it stands.
    if (edtZnak->text().isEmpty())
        b << QStringLiteral(".Brak znaku!\n");
    else if (edtZnak->text() != QLatin1String("+") && edtZnak->text() != QLatin1String("-"))
        b << QStringLiteral(".Znak nie jest typu :( +   - )\n");
    if (cmbJaki->currentIndex() != 0) {
        if (iKonto() < 1)
            b << QStringLiteral(".Brak konta !\n");
        if (cmbStrona->currentIndex() < 1)
            b << QStringLiteral(".Brak strony konta!\n");
    } else {
        // The rate is not checked, since 0 means all rates.
        if (cmbGrupaRejestru->currentData().toInt() < 1)
            b << QStringLiteral(".Brak grupy !\n");
        if (cmbTyp->currentIndex() < 1)
            b << QStringLiteral(".Brak pola do sumowania!\n");
    }
    return b;
}

// Expects inputs that bledy() has accepted; a position that is not a number would become 0 here.
// The columns of the source not chosen are overwritten with neutral values, so a row switched from
// account to register gets ID_KONTA 0 and is read back as a register row.
QVariantMap TfrmVAT7Par::wartosci() const
{
    const bool bKonto = cmbJaki->currentIndex() != 0;
    return {{QStringLiteral("ID_GRUPA"), bKonto ? 0 : cmbGrupaRejestru->currentData().toInt()},
            {QStringLiteral("ID_STAWKA_VAT"), bKonto ? 0 : cmbStawkaVat->currentData().toInt()},
            {QStringLiteral("TYP_SUMOWANIA"), bKonto ? QStringLiteral("------") : cmbTyp->currentText()},
            {QStringLiteral("ZNAK"), edtZnak->text()},
            {QStringLiteral("POZYCJA"), edtPozycja->text().trimmed().toInt()},
            {QStringLiteral("ID_KONTA"), bKonto ? iKonto() : 0},
            {QStringLiteral("STRONA"), bKonto ? cmbStrona->currentText().left(2) : QString()}};
}

// Does nothing while a row is being edited. The report is built inside the function handed to the
// preview, with the session's main database and transaction.
void TfrmVAT7Par::DrukujParametryClick()
{
    if (bEdycja())
        return;
    wydrukraportu::vPodglad(
        this,
        [] {
            std::unique_ptr<report::Report> r = vat::raportParametrowVAT7(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
            wydrukzestawien::vPieczatkaIStopka(r.get(), 40);
            return r;
        },
        QStringLiteral("parametrów"));
}

// Clears the global pointer already at closing, not just in the destructor; the comparison in both
// places keeps a newer window's pointer intact.
void TfrmVAT7Par::closing()
{
    vat::ParametryDeklaracji::closing();
    if (frmVAT7Par == this)
        frmVAT7Par = nullptr;
}
