#include "tfrmcit2par.h"

#include "cit2.h"
#include "wyborkonta.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TfrmCIT2Par *frmCIT2Par = nullptr;

namespace {

const char *const kStrony[] = {"MW Miesięczne WN", "MM Miesięczne MA", "NW Narast.WN",     "NM Narast.MA",  "SW Saldo Pocz.WN",
                               "SM Saldo Pocz.MA", "KW Saldo Końc.WN", "KM Saldo Końc.MA", "BW Bilans WN",  "BM Bilans MA"};

// The returns' window right governs their parameters too.
const QString kKlasaPrawa = QStringLiteral("TfrmCIT2");

QString sPolaObliczane()
{
    QStringList l;
    for (int n : vat::poleObliczaneCIT2())
        l << QString::number(n);
    return l.join(QStringLiteral(", "));
}

} // namespace

TfrmCIT2Par::TfrmCIT2Par(QWidget *owner)
    : ui::MdiChild(QStringLiteral("TfrmCIT2Par"), owner)
{
    setObjectName(QStringLiteral("frmCIT2Par"));
    setCaption(QStringLiteral("CIT-2 Parametry"));
    resize(565, 320);
    frmCIT2Par = this;
    queCIT2Par = new fb::Query(dmMain->dbGlowna, dmMain->tsnGlowna, this);
    queCIT2Par->setSql(QStringLiteral(
        "select a.POZYCJA, k.NAZWA_WYSWIETLANA as NAZWA_W, k.NAZWA as NAZWA_K, a.STRONA, a.ZNAK, a.ID, a.ID_KONTA "
        "from RE_CIT2_PAR a join JV_PLANKONT k on k.ID = a.ID_KONTA order by a.POZYCJA, a.ID"));
    dscCIT2Par = new fb::DataSource(this);
    dscCIT2Par->setDataSet(queCIT2Par);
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
    gora->addStretch();
    btnZapisz = przycisk("btnZapisz", QStringLiteral("Zapisz"));
    btnAnuluj = przycisk("btnAnuluj", QStringLiteral("Anuluj"));
    uklad->addLayout(gora);
    DBGrid1 = ui::named(new ui::DBGrid(this), QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("POZYCJA"), QStringLiteral("Poz."), 40);
    DBGrid1->addColumn(QStringLiteral("NAZWA_W"), QStringLiteral("Konto"), 80);
    DBGrid1->addColumn(QStringLiteral("NAZWA_K"), QStringLiteral("Nazwa konta"), 200);
    DBGrid1->addColumn(QStringLiteral("STRONA"), QStringLiteral("Strona"), 45);
    DBGrid1->addColumn(QStringLiteral("ZNAK"), QStringLiteral("Znak"), 35);
    DBGrid1->addColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40);
    DBGrid1->addColumn(QStringLiteral("ID_KONTA"), QStringLiteral("ID konta"), 50);
    DBGrid1->setDataSource(dscCIT2Par);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    uklad->addWidget(DBGrid1, 1);

    pnlDane = ui::named(new QWidget(this), QStringLiteral("pnlDane"));
    auto *d = new QGridLayout(pnlDane);
    edtPozycja = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtPozycja"));
    edtPozycja->setMaxLength(3);
    edtZnak = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtZnak"));
    edtZnak->setMaxLength(1);
    edtKonto = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtKonto"));
    edtKonto->setToolTip(QStringLiteral("Symbol konta; \"...\" wybiera konto z planu kont"));
    btnPlanKont = ui::named(new QPushButton(QStringLiteral("..."), pnlDane), QStringLiteral("btnPlanKont"));
    btnPlanKont->setAutoDefault(false);
    btnPlanKont->setFixedWidth(30);
    lblNazwaKonta = ui::named(new QLabel(pnlDane), QStringLiteral("lblNazwaKonta"));
    cmbStrona = ui::named(new QComboBox(pnlDane), QStringLiteral("cmbStrona"));
    cmbStrona->addItem(QString());
    for (const char *s : kStrony)
        cmbStrona->addItem(QString::fromUtf8(s));
    d->addWidget(new QLabel(QStringLiteral("Pozycja"), pnlDane), 0, 0);
    d->addWidget(edtPozycja, 0, 1);
    d->addWidget(new QLabel(QStringLiteral("Znak"), pnlDane), 0, 2);
    d->addWidget(edtZnak, 0, 3);
    d->addWidget(new QLabel(QStringLiteral("Konto"), pnlDane), 1, 0);
    auto *konto = new QHBoxLayout;
    konto->addWidget(edtKonto, 1);
    konto->addWidget(btnPlanKont);
    d->addLayout(konto, 1, 1);
    d->addWidget(new QLabel(QStringLiteral("Strona"), pnlDane), 1, 2);
    d->addWidget(cmbStrona, 1, 3);
    d->addWidget(lblNazwaKonta, 2, 1, 1, 3);
    uklad->addWidget(pnlDane);

    connect(btnDodaj, &QPushButton::clicked, this, &TfrmCIT2Par::btnDodajClick);
    connect(btnModyfikuj, &QPushButton::clicked, this, &TfrmCIT2Par::btnModyfikujClick);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmCIT2Par::btnModyfikujClick);
    connect(btnUsun, &QPushButton::clicked, this, &TfrmCIT2Par::btnUsunClick);
    connect(btnZapisz, &QPushButton::clicked, this, [this] { bZapisz(); });
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmCIT2Par::btnAnulujClick);
    connect(btnPlanKont, &QPushButton::clicked, this, &TfrmCIT2Par::btnPlanKontClick);
    connect(edtKonto, &QLineEdit::textEdited, lblNazwaKonta, &QLabel::clear);
    queCIT2Par->open();
    vPokazPanele(false);
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

TfrmCIT2Par::~TfrmCIT2Par()
{
    if (frmCIT2Par == this)
        frmCIT2Par = nullptr;
}

void TfrmCIT2Par::vPokazPanele(bool bEdycja)
{
    m_bEdycja = bEdycja;
    pnlDane->setVisible(bEdycja);
    btnZapisz->setVisible(bEdycja);
    btnAnuluj->setVisible(bEdycja);
    for (QPushButton *b : {btnDodaj, btnModyfikuj, btnUsun})
        b->setVisible(!bEdycja);
    DBGrid1->setEnabled(!bEdycja);
}

void TfrmCIT2Par::vEdycja(bool bNowy)
{
    if (m_bEdycja)
        return;
    if (dmMain && dmMain->iPobierzUprawnienieOkna(kKlasaPrawa) < 1) {
        ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), dmMain->sBrakDopisuEdycji, ui::MessageBox::Icon::Error);
        return;
    }
    fb::Query *q = queCIT2Par;
    if (!bNowy && q->isEmpty())
        return;
    m_iId = bNowy ? 0 : q->fieldByName(QStringLiteral("ID")).asInteger();
    auto t = [q, bNowy](const char *p) { return bNowy ? QString() : q->fieldByName(QString::fromLatin1(p)).asString().trimmed(); };
    edtPozycja->setText(t("POZYCJA"));
    edtZnak->setText(bNowy ? QStringLiteral("+") : t("ZNAK"));
    edtKonto->setText(t("NAZWA_W"));
    lblNazwaKonta->setText(t("NAZWA_K"));
    int s = 0;
    for (int i = 1; i < cmbStrona->count(); ++i)
        if (cmbStrona->itemText(i).left(2) == t("STRONA"))
            s = i;
    cmbStrona->setCurrentIndex(s);
    vPokazPanele(true);
    edtPozycja->setFocus();
}

void TfrmCIT2Par::btnDodajClick()
{
    vEdycja(true);
}

void TfrmCIT2Par::btnModyfikujClick()
{
    vEdycja(false);
}

int TfrmCIT2Par::iKonto() const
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

QString TfrmCIT2Par::sBledy()
{
    QStringList b;
    bool ok = false;
    const QString sPoz = edtPozycja->text().trimmed();
    const int poz = sPoz.toInt(&ok);
    const auto &pola = vat::poleObliczaneCIT2();
    if (sPoz.isEmpty())
        b << QStringLiteral(".Brak pozycji !\n");
    else if (!ok || std::find(pola.begin(), pola.end(), poz) == pola.end())
        // A row for a box the computation does not fill would be kept and never counted.
        b << QStringLiteral(".Pozycja %1 nie jest wyliczana w deklaracji (wyliczane: %2) !\n").arg(sPoz, sPolaObliczane());
    if (edtKonto->text().trimmed().isEmpty())
        b << QStringLiteral(".Brak konta !\n");
    else if (iKonto() < 1)
        b << QStringLiteral(".Nie ma konta %1 w planie kont !\n").arg(edtKonto->text().trimmed());
    if (cmbStrona->currentIndex() < 1)
        b << QStringLiteral(".Brak strony konta!\n");
    if (edtZnak->text().isEmpty())
        b << QStringLiteral(".Brak znaku!\n");
    else if (edtZnak->text() != QLatin1String("+") && edtZnak->text() != QLatin1String("-"))
        b << QStringLiteral(".Znak nie jest typu :( +   - )\n");
    if (b.isEmpty())
        return {};
    QString t = QStringLiteral(" Błędy: \n");
    for (int i = 0; i < b.size(); ++i)
        t += QString::number(i + 1) + b[i];
    return t;
}

bool TfrmCIT2Par::bZapisz()
{
    if (!m_bEdycja)
        return true;
    if (const QString b = sBledy(); !b.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), b, ui::MessageBox::Icon::Error);
        return false;
    }
    try {
        int id = m_iId;
        if (id == 0)
            id = dmMain->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_RE_CIT2_PAR_ID,1) AS ILE FROM RDB$DATABASE"));
        const QVariantList w{iKonto(), cmbStrona->currentText().left(2), edtZnak->text(), edtPozycja->text().trimmed().toInt(), id};
        fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna,
                             m_iId == 0 ? QStringLiteral("insert into RE_CIT2_PAR (ID_KONTA, STRONA, ZNAK, POZYCJA, ID) values (?, ?, ?, ?, ?)")
                                        : QStringLiteral("update RE_CIT2_PAR set ID_KONTA = ?, STRONA = ?, ZNAK = ?, POZYCJA = ? where ID = ?"),
                             w);
        dmMain->tsnGlowna->commitRetaining();
        queCIT2Par->close();
        queCIT2Par->open();
        queCIT2Par->locate(QStringLiteral("ID"), id);
        vPokazPanele(false);
        return true;
    } catch (const std::exception &e) {
        dmMain->tsnGlowna->rollbackRetaining();
        ui::MessageBox::show(this, QStringLiteral("Błąd"), QStringLiteral("CIT2Par \n\n") + TdmMain::sOpisBledu(e), ui::MessageBox::Icon::Error);
        return false;
    }
}

void TfrmCIT2Par::btnPlanKontClick()
{
    if (!m_bEdycja)
        return;
    vat::vWybierzKonto(this, edtKonto->text(), [this](int, const QString &sSymbol, const QString &sNazwa) {
        edtKonto->setText(sSymbol);
        lblNazwaKonta->setText(sNazwa);
    });
}

void TfrmCIT2Par::btnAnulujClick()
{
    vPokazPanele(false);
}

void TfrmCIT2Par::btnUsunClick()
{
    if (m_bEdycja || queCIT2Par->isEmpty())
        return;
    if (dmMain && dmMain->iPobierzUprawnienieOkna(kKlasaPrawa) < 3) {
        ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), dmMain->sBrakUsuwania, ui::MessageBox::Icon::Error);
        return;
    }
    if (!ui::confirm(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybraną pozycję w parametrach?")))
        return;
    try {
        fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna, QStringLiteral("delete from RE_CIT2_PAR where ID = ?"),
                             {queCIT2Par->fieldByName(QStringLiteral("ID")).asInteger()});
        dmMain->tsnGlowna->commitRetaining();
        queCIT2Par->close();
        queCIT2Par->open();
    } catch (const std::exception &e) {
        dmMain->tsnGlowna->rollbackRetaining();
        ui::MessageBox::show(this, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e), ui::MessageBox::Icon::Error);
    }
}

bool TfrmCIT2Par::canClose()
{
    if (!m_bEdycja)
        return true;
    if (ui::question(this, QString(), QStringLiteral("Czy Zapisać zmiany  ?")) == ui::MessageBox::Button::Yes)
        return bZapisz();
    vPokazPanele(false);
    return true;
}

void TfrmCIT2Par::closing()
{
    if (ownerForm())
        ownerForm()->setEnabled(true);
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (frmCIT2Par == this)
        frmCIT2Par = nullptr;
}
