#include "tfrmvat7par.h"

#include "oknozestawienia.h"
#include "wydrukvat7.h"

#include "wyborkonta.h"

#include "corelib/cdane.h"
#include "corelib/printing/wydrukraportu.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>
#include <report/report.h>

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmVAT7Par *frmVAT7Par = nullptr;

namespace {

const char *const kStrony[] = {"MW Miesięczne WN", "MM Miesięczne MA", "NW Narast.WN",     "NM Narast.MA",  "SW Saldo Pocz.WN",
                               "SM Saldo Pocz.MA", "KW Saldo Końc.WN", "KM Saldo Końc.MA", "BW Bilans WN",  "BM Bilans MA"};

// The boxes the computation fills.
constexpr int kPierwszePole = 20;
constexpr int kOstatniePole = 54;

} // namespace

TfrmVAT7Par::TfrmVAT7Par(QWidget *owner)
    : ui::MdiChild(QStringLiteral("TfrmVAT7Par"), owner)
{
    setObjectName(QStringLiteral("frmVAT7Par"));
    setCaption(QStringLiteral("VAT-7 Parametry"));
    resize(700, 480);
    frmVAT7Par = this;
    queVAT7Par = new fb::Query(dmMain->dbGlowna, dmMain->tsnGlowna, this);
    queVAT7Par->setSql(QStringLiteral(
        "select a.ID, a.POZYCJA, a.ZNAK, g.OPIS as GRUPA_Opis, s.SYMBOL as VAT_Symbol, a.TYP_SUMOWANIA, k.NAZWA_WYSWIETLANA as NAZWA_W, "
        "a.STRONA, k.NAZWA as NAZWA_K, a.ID_GRUPA, a.ID_STAWKA_VAT, a.ID_KONTA from RE_VAT7_PAR a "
        "join JV_PLANKONT k on k.ID = a.ID_KONTA left join RE_GRUPY_REJESTRU g on g.ID = a.ID_GRUPA "
        "left join RE_STAWKI_VAT s on s.ID = a.ID_STAWKA_VAT order by a.POZYCJA, a.ID"));
    queVAT7Par->addField(QStringLiteral("STRONA_Opis"), fb::FieldType::String, fb::FieldKind::Calculated, 20);
    queVAT7Par->onCalcFields = [](fb::DataSet &d) {
        d.fieldByName(QStringLiteral("STRONA_Opis")).setValue(vat::sOpisStrony(d.fieldByName(QStringLiteral("STRONA")).asString()));
    };
    dscVAT7Par = new fb::DataSource(this);
    dscVAT7Par->setDataSet(queVAT7Par);
    auto *uklad = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    auto przycisk = [this, gora](const char *n, const QString &t) {
        auto *b = ui::named(new QPushButton(t, this), QString::fromLatin1(n));
        b->setAutoDefault(false);
        gora->addWidget(b);
        return b;
    };
    btnDodaj = przycisk("btnDodaj", QStringLiteral("Dopisz"));
    btnModyfikuj = przycisk("btnModyfikuj", QStringLiteral("Zmień"));
    btnUsun = przycisk("btnUsun", QStringLiteral("Usuń"));
    btnDrukuj = przycisk("btnDrukuj", QStringLiteral("Drukuj parametry"));
    btnDrukuj->setToolTip(QStringLiteral("Ctrl+P"));
    gora->addStretch();
    btnZapisz = przycisk("btnZapisz", QStringLiteral("Zapisz"));
    btnAnuluj = przycisk("btnAnuluj", QStringLiteral("Anuluj"));
    uklad->addLayout(gora);
    DBGrid1 = ui::named(new ui::DBGrid(this), QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("POZYCJA"), QStringLiteral("Poz."), 40);
    DBGrid1->addColumn(QStringLiteral("ZNAK"), QStringLiteral("Znak"), 35);
    DBGrid1->addColumn(QStringLiteral("GRUPA_Opis"), QStringLiteral("Grupa"), 200);
    DBGrid1->addColumn(QStringLiteral("VAT_Symbol"), QStringLiteral("Vat"), 50);
    DBGrid1->addColumn(QStringLiteral("TYP_SUMOWANIA"), QStringLiteral("Sumowac"), 60);
    DBGrid1->addColumn(QStringLiteral("NAZWA_W"), QStringLiteral("Konto"), 80);
    DBGrid1->addColumn(QStringLiteral("STRONA_Opis"), QStringLiteral("Strona"), 120);
    DBGrid1->addColumn(QStringLiteral("NAZWA_K"), QStringLiteral("Nazwa konta"), 160);
    DBGrid1->setDataSource(dscVAT7Par);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    uklad->addWidget(DBGrid1, 1);

    pnlDane = ui::named(new QWidget(this), QStringLiteral("pnlDane"));
    auto *d = new QGridLayout(pnlDane);
    edtPozycja = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtPozycja"));
    edtPozycja->setMaxLength(3);
    edtZnak = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtZnak"));
    edtZnak->setMaxLength(1);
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
    cmbStawkaVat = ui::named(new QComboBox(pnlVat), QStringLiteral("cmbStawkaVat"));
    cmbTyp = ui::named(new QComboBox(pnlVat), QStringLiteral("cmbTyp"));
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
    edtKonto = ui::named(new QLineEdit(pnlKonta), QStringLiteral("edtKonto"));
    edtKonto->setToolTip(QStringLiteral("Symbol konta; \"...\" wybiera konto z planu kont"));
    btnPlanKont = ui::named(new QPushButton(QStringLiteral("..."), pnlKonta), QStringLiteral("btnPlanKont"));
    btnPlanKont->setAutoDefault(false);
    btnPlanKont->setFixedWidth(30);
    lblNazwaKonta = ui::named(new QLabel(pnlKonta), QStringLiteral("lblNazwaKonta"));
    cmbStrona = ui::named(new QComboBox(pnlKonta), QStringLiteral("cmbStrona"));
    cmbStrona->addItem(QString());
    for (const char *s : kStrony)
        cmbStrona->addItem(QString::fromUtf8(s));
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
    uklad->addWidget(pnlDane);

    cmbGrupaRejestru->addItem(QString(), 0);
    cmbStawkaVat->addItem(QStringLiteral("wszystkie"), 0);
    for (auto [tabela, kombo] : {std::pair{"RE_GRUPY_REJESTRU", cmbGrupaRejestru}, std::pair{"RE_STAWKI_VAT", cmbStawkaVat}}) {
        auto s = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna,
                                  QStringLiteral("select ID, OPIS from %1 where ID > 0 order by ID").arg(QLatin1String(tabela)));
        for (; !s->eof(); s->next())
            kombo->addItem(s->field(1).asString(), s->field(0).asInteger());
        s->close();
    }
    connect(cmbJaki, &QComboBox::currentIndexChanged, this, [this](int i) {
        pnlVat->setVisible(i == 0);
        pnlKonta->setVisible(i != 0);
    });
    connect(btnDodaj, &QPushButton::clicked, this, &TfrmVAT7Par::btnDodajClick);
    connect(btnModyfikuj, &QPushButton::clicked, this, &TfrmVAT7Par::btnModyfikujClick);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmVAT7Par::btnModyfikujClick);
    connect(btnUsun, &QPushButton::clicked, this, &TfrmVAT7Par::btnUsunClick);
    connect(btnZapisz, &QPushButton::clicked, this, [this] { bZapisz(); });
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmVAT7Par::btnAnulujClick);
    connect(btnPlanKont, &QPushButton::clicked, this, &TfrmVAT7Par::btnPlanKontClick);
    connect(edtKonto, &QLineEdit::textEdited, lblNazwaKonta, &QLabel::clear);
    connect(btnDrukuj, &QPushButton::clicked, this, &TfrmVAT7Par::DrukujParametryClick);
    auto *drukuj = new QAction(this);
    drukuj->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    drukuj->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(drukuj);
    connect(drukuj, &QAction::triggered, this, &TfrmVAT7Par::DrukujParametryClick);
    queVAT7Par->open();
    vPokazPanele(false);
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

TfrmVAT7Par::~TfrmVAT7Par()
{
    if (frmVAT7Par == this)
        frmVAT7Par = nullptr;
}

void TfrmVAT7Par::vPokazPanele(bool bEdycja)
{
    m_bEdycja = bEdycja;
    pnlDane->setVisible(bEdycja);
    btnZapisz->setVisible(bEdycja);
    btnAnuluj->setVisible(bEdycja);
    for (QPushButton *b : {btnDodaj, btnModyfikuj, btnUsun})
        b->setVisible(!bEdycja);
    DBGrid1->setEnabled(!bEdycja);
}

void TfrmVAT7Par::vEdycja(bool bNowy)
{
    if (m_bEdycja)
        return;
    if (dmMain && dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmVAT7")) < 1) {
        ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), dmMain->sBrakDopisuEdycji, ui::MessageBox::Icon::Error);
        return;
    }
    fb::Query *q = queVAT7Par;
    if (!bNowy && q->isEmpty())
        return;
    m_iId = bNowy ? 0 : q->fieldByName(QStringLiteral("ID")).asInteger();
    auto t = [q, bNowy](const char *p) { return bNowy ? QString() : q->fieldByName(QString::fromLatin1(p)).asString().trimmed(); };
    edtPozycja->setText(t("POZYCJA"));
    edtZnak->setText(bNowy ? QStringLiteral("+") : t("ZNAK"));
    const bool bKonto = !bNowy && q->fieldByName(QStringLiteral("ID_KONTA")).asInteger() != 0;
    cmbJaki->setCurrentIndex(bKonto ? 1 : 0);
    pnlVat->setVisible(!bKonto);
    pnlKonta->setVisible(bKonto);
    cmbGrupaRejestru->setCurrentIndex(std::max(0, cmbGrupaRejestru->findData(bNowy ? 0 : q->fieldByName(QStringLiteral("ID_GRUPA")).asInteger())));
    cmbStawkaVat->setCurrentIndex(std::max(0, cmbStawkaVat->findData(bNowy ? 0 : q->fieldByName(QStringLiteral("ID_STAWKA_VAT")).asInteger())));
    cmbTyp->setCurrentIndex(std::max(0, cmbTyp->findText(t("TYP_SUMOWANIA"))));
    edtKonto->setText(bKonto ? t("NAZWA_W") : QString());
    lblNazwaKonta->setText(bKonto ? t("NAZWA_K") : QString());
    int s = 0;
    for (int i = 1; i < cmbStrona->count(); ++i)
        if (cmbStrona->itemText(i).left(2) == t("STRONA"))
            s = i;
    cmbStrona->setCurrentIndex(bKonto ? s : 0);
    vPokazPanele(true);
    edtPozycja->setFocus();
}

void TfrmVAT7Par::btnDodajClick()
{
    vEdycja(true);
}

void TfrmVAT7Par::btnModyfikujClick()
{
    vEdycja(false);
}

int TfrmVAT7Par::iKonto() const
{
    if (edtKonto->text().trimmed().isEmpty())
        return 0;
    auto s = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna,
                              QStringLiteral("select first 1 ID from JV_PLANKONT where NAZWA_WYSWIETLANA = ? order by ID"),
                              {edtKonto->text().trimmed()});
    const int id = s->eof() ? 0 : s->field(0).asInteger();
    s->close();
    return id;
}

QString TfrmVAT7Par::sBledy()
{
    QStringList b;
    bool ok = false;
    const int poz = edtPozycja->text().trimmed().toInt(&ok);
    if (edtPozycja->text().trimmed().isEmpty())
        b << QStringLiteral(".Brak pozycji !\n");
    else if (!ok || poz < kPierwszePole || poz > kOstatniePole)
        b << QStringLiteral(".Pozycja musi być liczbą od %1 do %2 (pola wyliczane w deklaracji) !\n").arg(kPierwszePole).arg(kOstatniePole);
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
        if (cmbGrupaRejestru->currentData().toInt() < 1)
            b << QStringLiteral(".Brak grupy !\n");
        if (cmbTyp->currentIndex() < 1)
            b << QStringLiteral(".Brak pola do sumowania!\n");
    }
    if (b.isEmpty())
        return {};
    QString t = QStringLiteral(" Błędy: \n");
    for (int i = 0; i < b.size(); ++i)
        t += QString::number(i + 1) + b[i];
    return t;
}

bool TfrmVAT7Par::bZapisz()
{
    if (!m_bEdycja)
        return true;
    if (const QString b = sBledy(); !b.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), b, ui::MessageBox::Icon::Error);
        return false;
    }
    const bool bKonto = cmbJaki->currentIndex() != 0;
    try {
        int id = m_iId;
        if (id == 0)
            id = dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_RE_VAT7_PAR_ID,1) AS ILE FROM RDB$DATABASE"));
        const QVariantList w{bKonto ? 0 : cmbGrupaRejestru->currentData().toInt(), bKonto ? 0 : cmbStawkaVat->currentData().toInt(),
                             bKonto ? QStringLiteral("------") : cmbTyp->currentText(), edtZnak->text(), edtPozycja->text().trimmed().toInt(),
                             bKonto ? iKonto() : 0, bKonto ? cmbStrona->currentText().left(2) : QString(), id};
        fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna,
                             m_iId == 0 ? QStringLiteral("insert into RE_VAT7_PAR (ID_GRUPA, ID_STAWKA_VAT, TYP_SUMOWANIA, ZNAK, POZYCJA, "
                                                         "ID_KONTA, STRONA, ID) values (?, ?, ?, ?, ?, ?, ?, ?)")
                                        : QStringLiteral("update RE_VAT7_PAR set ID_GRUPA = ?, ID_STAWKA_VAT = ?, TYP_SUMOWANIA = ?, ZNAK = ?, "
                                                         "POZYCJA = ?, ID_KONTA = ?, STRONA = ? where ID = ?"),
                             w);
        dmMain->tsnGlowna->commitRetaining();
        queVAT7Par->close();
        queVAT7Par->open();
        queVAT7Par->locate(QStringLiteral("ID"), id);
        vPokazPanele(false);
        return true;
    } catch (const std::exception &e) {
        dmMain->tsnGlowna->rollbackRetaining();
        ui::MessageBox::show(this, QStringLiteral("Błąd"), QStringLiteral("frmVAT7Par-> \n\n") + TdmMain::sOpisBledu(e),
                             ui::MessageBox::Icon::Error);
        return false;
    }
}

void TfrmVAT7Par::btnPlanKontClick()
{
    if (!m_bEdycja)
        return;
    vat::vWybierzKonto(this, edtKonto->text(), [this](int, const QString &sSymbol, const QString &sNazwa) {
        edtKonto->setText(sSymbol);
        lblNazwaKonta->setText(sNazwa);
    });
}

void TfrmVAT7Par::DrukujParametryClick()
{
    if (m_bEdycja)
        return;
    wydrukraportu::vPodglad(
        this,
        [] {
            std::unique_ptr<report::Report> r = vat::raportParametrowVAT7(dmMain->dbGlowna, dmMain->tsnGlowna);
            wydrukzestawien::vPieczatkaIStopka(r.get(), 40);
            return r;
        },
        QStringLiteral("parametrów"));
}

void TfrmVAT7Par::btnAnulujClick()
{
    vPokazPanele(false);
}

void TfrmVAT7Par::btnUsunClick()
{
    if (m_bEdycja || queVAT7Par->isEmpty())
        return;
    if (dmMain && dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmVAT7")) < 3) {
        ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), dmMain->sBrakUsuwania, ui::MessageBox::Icon::Error);
        return;
    }
    if (!ui::confirm(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybraną pozycję w parametrach?")))
        return;
    try {
        fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna, QStringLiteral("delete from RE_VAT7_PAR where ID = ?"),
                             {queVAT7Par->fieldByName(QStringLiteral("ID")).asInteger()});
        dmMain->tsnGlowna->commitRetaining();
        queVAT7Par->close();
        queVAT7Par->open();
    } catch (const std::exception &e) {
        dmMain->tsnGlowna->rollbackRetaining();
        ui::MessageBox::show(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e), ui::MessageBox::Icon::Error);
    }
}

bool TfrmVAT7Par::canClose()
{
    if (!m_bEdycja)
        return true;
    if (ui::question(this, QString(), QStringLiteral("Czy Zapisać zmiany  ?")) == ui::MessageBox::Button::Yes)
        return bZapisz();
    vPokazPanele(false);
    return true;
}

void TfrmVAT7Par::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier && m_bEdycja) {
        focusNextChild();
        return;
    }
    ui::MdiChild::keyPressEvent(e);
}

void TfrmVAT7Par::closing()
{
    if (ownerForm())
        ownerForm()->setEnabled(true);
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (frmVAT7Par == this)
        frmVAT7Par = nullptr;
}
