/*
 * Shows one parameter table in a grid and lets the user enter one row at a time in a panel below
 * it. m_bEdycja is the state everything turns on: vEdycja fills the panel and sets it through
 * vPokazPanele, and saving or cancelling clears it the same way. The panel holds copies of the
 * row, so the table changes only in bZapisz and btnUsunClick, which then reopen the query. A
 * derived class supplies its own fields, checks and values through vWypelnij, bledy and wartosci,
 * and must call vZakonczUklad once its layout is ready.
 */
#include "parametrydeklaracji.h"
#include "listyvat.h"
#include "zapisdeklaracji.h"

#include "listadeklaracji.h"
#include "wyborkonta.h"

#include "corelib/session/generatory.h"
#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/session/uprawnienia.h"

#include "corelib/cdane.h"
#include <ui/dialogparts.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>
#include <ui/windowkeys.h>

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vat {

namespace {

// The first two characters of each text are the side's code, which iStrona compares; a changed
// prefix would no longer be found.
const char *const kStrony[] = {"MW Miesięczne WN", "MM Miesięczne MA", "NW Narast.WN",     "NM Narast.MA",  "SW Saldo Pocz.WN",
                               "SM Saldo Pocz.MA", "KW Saldo Końc.WN", "KM Saldo Końc.MA", "BW Bilans WN",  "BM Bilans MA"};

} // namespace

// Creates the widgets and connections but does not open the query. That waits for vZakonczUklad,
// because the columns and the panel's layout come from the derived class, whose constructor runs
// after this one.
ParametryDeklaracji::ParametryDeklaracji(QWidget *owner, const OpisParametrow &opis)
    : ui::MdiChild(opis.sKlasa, owner), m_opis(opis)
{
    setObjectName(opis.sNazwa);
    setCaption(opis.sTytul);
    // Enter walks the fields of a row being entered, passing the chart's button by.
    ui::WindowKeys klawisze;
    // Captures this, not the flag's value, so each call sees the current m_bEdycja.
    klawisze.enterWhen = [this] { return m_bEdycja; };
    queParametry = new fb::Query(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, this);
    queParametry->setSql(opis.sSelect);
    dscParametry = new fb::DataSource(this);
    dscParametry->setDataSet(queParametry);
    auto *uklad = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    auto przycisk = [this, gora](const char *nazwa, const QString &tekst) {
        auto *b = ui::named(new QPushButton(tekst, this), QString::fromLatin1(nazwa));
        b->setAutoDefault(false);
        gora->addWidget(b);
        return b;
    };
    btnDodaj = przycisk("btnDodaj", QStringLiteral("Dopisz"));
    btnModyfikuj = przycisk("btnModyfikuj", QStringLiteral("Zmień"));
    btnUsun = przycisk("btnUsun", QStringLiteral("Usuń"));
    // btnDrukuj stays null without this option, which vZakonczUklad tests before giving it a menu
    // entry. Its click is not connected in this class.
    if (opis.bDrukuj) {
        btnDrukuj = przycisk("btnDrukuj", QStringLiteral("Drukuj parametry"));
        btnDrukuj->setToolTip(QStringLiteral("Ctrl+P"));
    }
    gora->addStretch();
    btnZapisz = przycisk("btnZapisz", QStringLiteral("Zapisz"));
    btnAnuluj = przycisk("btnAnuluj", QStringLiteral("Anuluj"));
    ui::setLibraryFaces(TdmMain::sPlikPrzyciskow, {{btnZapisz, "D_ZAPISZ"},
                                                  {btnModyfikuj, "D_ZMIEN"},
                                                  {btnDodaj, "D_DODAJ"},
                                                  {btnUsun, "D_USUN"},
                                                  {btnAnuluj, "D_ANULUJ"}});
    vPomocDeklaracji(this, gora);
    uklad->addLayout(gora);
    DBGrid1 = ui::named(new ui::DBGrid(this), QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    uklad->addWidget(DBGrid1, 1);

    pnlDane = ui::named(new QWidget(this), QStringLiteral("pnlDane"));
    edtPozycja = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtPozycja"));
    edtPozycja->setMaxLength(3);
    edtZnak = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtZnak"));
    edtZnak->setMaxLength(1);
    edtKonto = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtKonto"));
    edtKonto->setToolTip(QStringLiteral("Symbol konta; \"...\" wybiera konto z planu kont"));
    btnPlanKont = ui::named(new QPushButton(QStringLiteral("..."), pnlDane), QStringLiteral("btnPlanKont"));
    btnPlanKont->setAutoDefault(false);
    btnPlanKont->setFixedWidth(30);
    // The keys are installed only now because the list of skipped widgets needs btnPlanKont to
    // exist.
    klawisze.passedBy = {btnPlanKont};
    ui::installWindowKeys(this, klawisze);
    lblNazwaKonta = ui::named(new QLabel(pnlDane), QStringLiteral("lblNazwaKonta"));
    cmbStrona = ui::named(new QComboBox(pnlDane), QStringLiteral("cmbStrona"));
    // The empty first item means "no side" and shifts the texts by one: index 0 is none, index 1
    // is MW.
    cmbStrona->addItem(QString());
    for (const char *s : kStrony)
        cmbStrona->addItem(QString::fromUtf8(s));
    uklad->addWidget(pnlDane);

    connect(btnDodaj, &QPushButton::clicked, this, &ParametryDeklaracji::btnDodajClick);
    connect(btnModyfikuj, &QPushButton::clicked, this, &ParametryDeklaracji::btnModyfikujClick);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &ParametryDeklaracji::btnModyfikujClick);
    connect(btnUsun, &QPushButton::clicked, this, &ParametryDeklaracji::btnUsunClick);
    connect(btnPlanKont, &QPushButton::clicked, this, &ParametryDeklaracji::btnPlanKontClick);
    connect(btnZapisz, &QPushButton::clicked, this, [this] { bZapisz(); });
    connect(btnAnuluj, &QPushButton::clicked, this, &ParametryDeklaracji::btnAnulujClick);
    // textEdited fires for typing but not for setText. Typing a symbol therefore clears the name
    // of the previous account, while a name set together with a chosen symbol stays.
    connect(edtKonto, &QLineEdit::textEdited, lblNazwaKonta, &QLabel::clear);
}

void ParametryDeklaracji::vZakonczUklad()
{
    // The grid's pop-up menu; its keys work anywhere in the window.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The action goes both to the window, so its shortcut works from any child widget, and to the
    // grid, whose pop-up menu lists the grid's actions. It triggers the button's click(), which Qt
    // carries out even on a hidden button; vEdycja and btnUsunClick therefore have to test
    // m_bEdycja themselves.
    auto akcja = [this](const QString &sTekst, const QKeySequence &klawisz, QPushButton *b) {
        auto *a = new QAction(sTekst, this);
        a->setShortcut(klawisz);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        DBGrid1->addAction(a);
        connect(a, &QAction::triggered, b, &QPushButton::click);
    };
    akcja(QStringLiteral("Dopisz"), QKeySequence(Qt::Key_Insert), btnDodaj);
    akcja(QStringLiteral("Zmień"), QKeySequence(Qt::Key_F2), btnModyfikuj);
    akcja(QStringLiteral("Usuń "), QKeySequence(Qt::CTRL | Qt::Key_Delete), btnUsun);
    if (btnDrukuj)
        akcja(QStringLiteral("Drukuj parametry"), QKeySequence(Qt::CTRL | Qt::Key_P), btnDrukuj);
    DBGrid1->setDataSource(dscParametry);
    queParametry->open();
    vPokazPanele(false);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

// The user's level must be at least iPoziom. vEdycja asks for 1 and btnUsunClick for 3, so a user
// with level 2 can add and change rows but is refused deletion with the sBrakUsuwania message.
bool ParametryDeklaracji::bPrawo(int iPoziom)
{
    if (!dmMain || uprawnieniaMain()->iPobierzUprawnienieOkna(m_opis.sKlasaPrawa) >= iPoziom)
        return true;
    ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), iPoziom >= 3 ? uprawnieniaMain()->sBrakUsuwania : uprawnieniaMain()->sBrakDopisuEdycji,
                         ui::MessageBox::Icon::Error);
    return false;
}

void ParametryDeklaracji::vPokazPanele(bool bEdycja)
{
    // The previous state tells the end of an entry from the first call in vZakonczUklad, where
    // there was no entry and the focus is left alone.
    const bool bBylaEdycja = m_bEdycja;
    m_bEdycja = bEdycja;
    pnlDane->setVisible(bEdycja);
    btnZapisz->setVisible(bEdycja);
    btnAnuluj->setVisible(bEdycja);
    for (QPushButton *b : {btnDodaj, btnModyfikuj, btnUsun})
        b->setVisible(!bEdycja);
    // With the grid disabled the user cannot move to another row while the panel still holds the
    // values of the first one.
    DBGrid1->setEnabled(!bEdycja);
    if (bBylaEdycja && !bEdycja)
        // The row closed (saved or cancelled) with the cursor on a button it hides: back to the grid.
        DBGrid1->setFocus();
}

// Opens the panel for a new row or for the current one. A call during an entry is ignored, so a
// second Insert or F2 cannot overwrite what has been typed.
void ParametryDeklaracji::vEdycja(bool bNowy)
{
    if (m_bEdycja || !bPrawo(1))
        return;
    fb::Query *q = queParametry;
    if (!bNowy && q->isEmpty())
        return;
    // 0 marks a new row; bZapisz passes this ID to iZapiszParametr and takes back the ID to look
    // for.
    m_iId = bNowy ? 0 : q->fieldByName(QStringLiteral("ID")).asInteger();
    edtPozycja->setText(bNowy ? QString() : q->fieldByName(QStringLiteral("POZYCJA")).asString().trimmed());
    edtZnak->setText(bNowy ? QStringLiteral("+") : q->fieldByName(QStringLiteral("ZNAK")).asString().trimmed());
    vWypelnij(bNowy);
    vPokazPanele(true);
    edtPozycja->setFocus();
}

void ParametryDeklaracji::btnDodajClick()
{
    vEdycja(true);
}

void ParametryDeklaracji::btnModyfikujClick()
{
    vEdycja(false);
}

int ParametryDeklaracji::iStrona(const QString &sKod) const
{
    // Starts at 1 to pass over the empty item. For "SW" the loop stops at index 5, the fifth text
    // of kStrony; an unknown or empty code ends in 0.
    for (int i = 1; i < cmbStrona->count(); ++i)
        if (cmbStrona->itemText(i).left(2) == sKod)
            return i;
    return 0;
}

int ParametryDeklaracji::iKonto() const
{
    if (edtKonto->text().trimmed().isEmpty())
        return 0;
    return listyvat::iKontoWgSymbolu(edtKonto->text().trimmed());
}

QString ParametryDeklaracji::sBledy()
{
    const QStringList b = bledy();
    if (b.isEmpty())
        return {};
    // Number and text are joined with nothing between them and no line end is added, so each entry
    // of bledy() must bring its own punctuation and line break.
    QString t = QStringLiteral(" Błędy: \n");
    for (int i = 0; i < b.size(); ++i)
        t += QString::number(i + 1) + b[i];
    return t;
}

// True means no entry is left open, either because there was none or because it was saved.
// canClose returns this result, so a fault or a failed save keeps the window open.
bool ParametryDeklaracji::bZapisz()
{
    if (!m_bEdycja)
        return true;
    if (const QString b = sBledy(); !b.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), b, ui::MessageBox::Icon::Error);
        return false;
    }
    try {
        const int id = zapisdeklaracji::iZapiszParametr(m_opis.sTabela, m_opis.sGenerator, m_iId, wartosci());
        // Reopening rereads the rows in the order of sSelect, after which the cursor is put back
        // on the saved row by its ID. The panel closes last: an exception in an earlier step
        // leaves it open with the typed values.
        queParametry->close();
        queParametry->open();
        queParametry->locate(QStringLiteral("ID"), id);
        vPokazPanele(false);
        return true;
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Błąd"), m_opis.sBladZapisu + CTeksty::sOpisBledu(e), ui::MessageBox::Icon::Error);
        return false;
    }
}

void ParametryDeklaracji::btnPlanKontClick()
{
    if (!m_bEdycja)
        return;
    // The account's ID is ignored, since iKonto finds it again from the symbol. The name may be
    // set after the symbol without being cleared, as setText does not emit textEdited.
    vWybierzKonto(this, edtKonto->text(), [this](int, const QString &sSymbol, const QString &sNazwa) {
        edtKonto->setText(sSymbol);
        lblNazwaKonta->setText(sNazwa);
    });
}

void ParametryDeklaracji::btnAnulujClick()
{
    vPokazPanele(false);
}

void ParametryDeklaracji::btnUsunClick()
{
    // The right is tested last, so its refusal message appears only when there is a row to delete.
    if (m_bEdycja || queParametry->isEmpty() || !bPrawo(3))
        return;
    if (!ui::confirm(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybraną pozycję w parametrach?")))
        return;
    try {
        zapisdeklaracji::vUsunParametr(m_opis.sTabela, queParametry->fieldByName(QStringLiteral("ID")).asInteger());
        queParametry->close();
        queParametry->open();
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Błąd"), CTeksty::sOpisBledu(e), ui::MessageBox::Icon::Error);
    }
}

bool ParametryDeklaracji::canClose()
{
    if (!m_bEdycja)
        return true;
    // Yes lets the window close only if the save succeeds; any other answer drops the entry and
    // closes.
    if (ui::question(this, QString(), QStringLiteral("Czy Zapisać zmiany  ?")) == ui::MessageBox::Button::Yes)
        return bZapisz();
    vPokazPanele(false);
    return true;
}

void ParametryDeklaracji::closing()
{
    if (ownerForm())
        ownerForm()->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}

} // namespace vat
