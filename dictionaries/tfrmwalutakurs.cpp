/*
 * Provides the list of exchange rates and the editor of a single rate. Each rate row is joined to
 * its currency, so symbol and name are shown from KL_WALUTY while the rate stores only WALUTA_ID.
 * In the editor a currency is chosen by typing its symbol or through the modal currency list; both
 * ways end in bZnajdzWalute, which fills the three currency fields together. The flag
 * bWybieranieWaluty links opening the picker with the later FormActivate that takes its result.
 * The list rewrites the condition line of the editor's query at each refresh and qualifies sort
 * columns with their table alias.
 */
#include "tfrmwalutakurs.h"

#include "pola.h"
#include "tdmkartoteka.h"
#include "uruchamianie.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/updatesql.h>
#include <sys/formats.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>
#include <ui/gridcolumn.h>
#include <ui/dialogparts.h>

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TfrmWalutaKurs *frmWalutaKurs = nullptr;
TfrmWalutaKursDane *frmWalutaKursDane = nullptr;

namespace {

const QString kKlasa = QStringLiteral("TfrmWalutaKurs");
// The second line of the rate query, used both when the editor is built and when the list is
// refreshed. Without it every rate would be paired with every currency: 10 rates and 4 currencies
// would give 40 rows.
const QString kZlaczenie = QStringLiteral("WHERE k.WALUTA_ID=w.ID");

QToolButton *przycisk(QWidget *rodzic, const char *nazwa, const QString &tekst)
{
    auto *b = ui::named(new QToolButton(rodzic), QLatin1String(nazwa));
    b->setText(tekst);
    // Clicking a button that takes no focus leaves edtSymbol focused, so the click itself does not
    // start the symbol lookup tied to losing focus. It also keeps the button out of the Tab order.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TfrmWalutaKursDane::TfrmWalutaKursDane(QWidget *owner, const QString &generator)
    : TfrmQZDane(owner, QStringLiteral("TfrmWalutaKursDane"), generator)
{
    ui::helpAction(this, QStringLiteral("Html/Kartoteki.html"));
    if (dmMain)
        dmMain->vPrzydzielDane(queDane, dmMain->dbGlowna, dmMain->tsnGlowna, false);
    // Three lines again: select, join, order. vOdswiez replaces the line at index 1 and vUstawOkno
    // reads the one at index 2, so neither the count nor the positions may change.
    queDane->setSql(QStringList{QStringLiteral("SELECT w.SYMBOL,w.OPIS,k.* FROM KL_WALUTY_KURS k,KL_WALUTY w"), kZlaczenie,
                                QStringLiteral("ORDER BY k.DZIEN")});
    // Only columns of the rate table are named. SYMBOL and OPIS come from the joined currency and
    // are left out, although the editor sets them in the row for display.
    updDane->setTable(TdmMain::tabelaID(
        QStringLiteral("KL_WALUTY_KURS"),
        QString::fromLatin1("DATA_DODANIA,DATA_ZMIANY,DODAL,DZIEN,ID,KURS,NUMER,WALUTA_ID,ZMIENIL").split(QLatin1Char(','))));
    // The stored row comes back with its currency's symbol and name, as the list shows it.
    updDane->refreshSql = {QStringLiteral("SELECT w.SYMBOL,w.OPIS,k.* FROM KL_WALUTY_KURS k,KL_WALUTY w "
                                          "WHERE k.WALUTA_ID=w.ID AND k.ID = :ID")};

    auto *siatka = new QGridLayout(pnlDane);
    edtSymbol = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtSymbol"));
    edtSymbol->setMaxLength(3);
    edtOpis = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtOpis"));
    // The name is not typed: it follows the currency, and bZnajdzWalute writes it into the OPIS
    // field linked to this input.
    edtOpis->setReadOnly(true);
    edtOpis->setFocusPolicy(Qt::NoFocus);
    kartoteka::vDostepne(edtOpis, false);
    btnWaluta = przycisk(pnlDane, "btnWaluta", QStringLiteral("..."));
    edtNumer = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtNumer"));
    edtNumer->setMaxLength(5);
    edtDzien = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtDzien"));
    btnKalendarz = przycisk(pnlDane, "btnKalendarz", QStringLiteral("..."));
    edtKurs = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtKurs"));
    auto etykieta = [this](const QString &t) { return new QLabel(t, pnlDane); };
    siatka->addWidget(etykieta(QStringLiteral("Symbol")), 0, 0);
    siatka->addWidget(edtSymbol, 0, 1);
    siatka->addWidget(etykieta(QStringLiteral("Nazwa")), 0, 2);
    siatka->addWidget(edtOpis, 0, 3);
    siatka->addWidget(btnWaluta, 0, 4);
    siatka->addWidget(etykieta(QStringLiteral("Ctrl+W")), 0, 5);
    siatka->addWidget(etykieta(QStringLiteral("Numer")), 1, 0);
    siatka->addWidget(edtNumer, 1, 1);
    siatka->addWidget(etykieta(QStringLiteral("Dzień")), 1, 2);
    siatka->addWidget(edtDzien, 1, 3);
    siatka->addWidget(btnKalendarz, 1, 4);
    siatka->addWidget(etykieta(QStringLiteral("Ctrl+D")), 1, 5);
    siatka->addWidget(etykieta(QStringLiteral("Kurs")), 2, 0);
    siatka->addWidget(edtKurs, 2, 1);
    // The spare width goes to the column with the name and the day. Row 3 holds no widget, so
    // stretching it keeps the three input rows together at the top.
    siatka->setColumnStretch(3, 1);
    siatka->setRowStretch(3, 1);
    edtSymbol->setMaximumWidth(60);
    edtNumer->setMaximumWidth(80);
    edtKurs->setMaximumWidth(120);
    new ui::FieldLink(edtSymbol, dscDane, QStringLiteral("SYMBOL"));
    new ui::FieldLink(edtOpis, dscDane, QStringLiteral("OPIS"));
    new ui::FieldLink(edtNumer, dscDane, QStringLiteral("NUMER"));
    new ui::FieldLink(edtDzien, dscDane, QStringLiteral("DZIEN"));
    new ui::FieldLink(edtKurs, dscDane, QStringLiteral("KURS"));
    setFixedSize(482, 186);

    auto *actWaluta = ui::namedAction(this, QStringLiteral("actWaluta"), QStringLiteral("Waluta"),
                                      QKeySequence(Qt::CTRL | Qt::Key_W));
    auto *actKalendarz = ui::namedAction(this, QStringLiteral("actKalendarz"), QStringLiteral("Kalendarz"),
                                         QKeySequence(Qt::CTRL | Qt::Key_D));
    // Shortcut and button lead to the same method, so the guards in vWybierzWalute and
    // vWybierzDzien cover both.
    connect(actWaluta, &QAction::triggered, this, [this] { vWybierzWalute(); });
    connect(actKalendarz, &QAction::triggered, this, [this] { vWybierzDzien(); });
    connect(btnWaluta, &QToolButton::clicked, this, [this] { vWybierzWalute(); });
    connect(btnKalendarz, &QToolButton::clicked, this, [this] { vWybierzDzien(); });
    // Lets eventFilter see when the symbol input loses the focus.
    edtSymbol->installEventFilter(this);
}

TfrmWalutaKursDane::~TfrmWalutaKursDane()
{
    if (frmWalutaKursDane == this)
        frmWalutaKursDane = nullptr;
}

// Prepares the window for the current row: an existing rate gets a caption with its symbol and day
// and its own ID, a new one gets a default day and the ID -1. The state of queDane decides, so the
// query must already be in insert mode for a new rate.
void TfrmWalutaKursDane::vZerujZapisano()
{
    TfrmQZDane::vZerujZapisano();
    if (queDane->state() != fb::DataSetState::Insert) {
        const QDateTime dzien = queDane->fieldByName(QStringLiteral("DZIEN")).asDateTime();
        // Without dmMain there is no configured date format, and the day is written in ISO form.
        setCaption(QStringLiteral("Edycja kursu walutowego ") + queDane->fieldByName(QStringLiteral("SYMBOL")).asString()
                   + QStringLiteral(" z dnia ")
                   + (dmMain ? sys::formatDate(dmMain->PobierzFormatDaty(), dzien.date()) : dzien.date().toString(Qt::ISODate))
                   + QStringLiteral("."));
        iIDRekordu = iPobierzID();
    } else {
        setCaption(QStringLiteral("Nowa kurs walutowy."));
        if (dmMain)
            queDane->fieldByName(QStringLiteral("DZIEN")).setValue(dmMain->PobierzProgramData());
        iIDRekordu = -1;
    }
    if (dmMain && isVisible())
        dmMain->vAddWindowTab(this);
}

bool TfrmWalutaKursDane::bSprawdzDane()
{
    if (!isVisible())
        return true;
    // If the symbol input had the focus, losing it runs vSymbolWyjscie through the event filter,
    // so a symbol just typed is looked up before the fields are read.
    btnZapisz->setFocus();
    ui::FieldLink::updateAll(queDane);
    QString sTekst = sNaglowekBledow() + QLatin1Char('\n');
    // The number of the last message line, the heading being 1. With both values missing the day
    // gets 2 and the rate 3; with only the rate missing, n goes from 1 to 2 and the rate gets 2. A
    // final 1 means no error.
    int n = 1;
    if (queDane->fieldByName(QStringLiteral("DZIEN")).isNull()) {
        sTekst += QStringLiteral("2.Pole DZIEŃ nie może być puste!\n");
        n = 2;
    }
    if (queDane->fieldByName(QStringLiteral("KURS")).isNull()) {
        ++n;
        sTekst += QString::number(n) + QStringLiteral(".Pole KURS nie może być puste!\n");
    }
    return bPokazBledy(n, sTekst);
}

// Looks a currency up by ID when iId is positive, otherwise by symbol, and copies its ID, symbol
// and name into the rate row. False means only that the query ran and found no row; a missing
// dmMain or a failed query gives true, so that the caller does not open the picker because of it.
bool TfrmWalutaKursDane::bZnajdzWalute(int iId, const QString &sSymbol)
{
    if (!dmMain)
        return true;
    // The row is put into edit mode before the lookup, so it stays in that mode even when no
    // currency is found.
    if (!queDane->isEditing())
        queDane->edit();
    auto sql = iId > 0 ? TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                            QStringLiteral("SELECT * FROM KL_WALUTY WHERE ID = ?"), {iId}, true)
                       : TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                            QStringLiteral("SELECT * FROM KL_WALUTY WHERE SYMBOL = ?"), {sSymbol}, true);
    if (!sql)
        return true; // the failure was shown; nothing changes
    if (sql->eof())
        return false;
    // The three fields are set together, so the stored WALUTA_ID and the symbol and name on screen
    // describe the same currency.
    queDane->fieldByName(QStringLiteral("WALUTA_ID")).setValue(sql->fieldByName(QStringLiteral("ID")).value());
    queDane->fieldByName(QStringLiteral("SYMBOL")).setValue(sql->fieldByName(QStringLiteral("SYMBOL")).value());
    queDane->fieldByName(QStringLiteral("OPIS")).setValue(sql->fieldByName(QStringLiteral("OPIS")).value());
    return true;
}

void TfrmWalutaKursDane::vWybierzWalute()
{
    if (!isVisible() || !dmKartoteka)
        return;
    // Must be set before the picker opens: the picker may take the focus from edtSymbol, and
    // vSymbolWyjscie ignores that loss only while the flag is up.
    bWybieranieWaluty = true;
    dmKartoteka->WalutyModalneTekst(this, edtSymbol->text().trimmed());
    // A refused picker leaves the editor as it was.
    if (isEnabled())
        bWybieranieWaluty = false;
}

void TfrmWalutaKursDane::vWybierzDzien()
{
    if (!isVisible() || !dmMain)
        return;
    if (!queDane->isEditing())
        queDane->edit();
    // Moving the focus here from edtSymbol first triggers the symbol lookup. The calendar then
    // receives both the input and the address of its field in the row being edited.
    edtDzien->setFocus();
    dmMain->vPokazKalendarz(edtDzien, &queDane->fieldByName(QStringLiteral("DZIEN")));
}

void TfrmWalutaKursDane::FormActivate()
{
    TfrmQZDane::FormActivate();
    // Tag carries the picked ID and is passed on as iId; a negative one means there is nothing to
    // take over.
    if (bWybieranieWaluty && Tag >= 0) {
        bZnajdzWalute(Tag, QString());
        edtNumer->setFocus();
        // Lowered last on purpose: moving the focus to edtNumer can take it from edtSymbol, and
        // with the flag already down vSymbolWyjscie would look up the input's text once more.
        bWybieranieWaluty = false;
    }
}

void TfrmWalutaKursDane::vSymbolWyjscie()
{
    if (!isVisible() || bWybieranieWaluty)
        return;
    const QString sSymbol = edtSymbol->text().trimmed();
    // The comparison goes by character code, so "0" and texts starting with a lower character,
    // such as "-5", are ignored, while "EUR" goes on because letters come after digits.
    if (sSymbol.isEmpty() || sSymbol <= QStringLiteral("0"))
        return;
    // A symbol without a currency opens the picker rather than storing a currency that does not exist.
    if (!bZnajdzWalute(0, sSymbol))
        vWybierzWalute();
}

bool TfrmWalutaKursDane::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == edtSymbol && zdarzenie->type() == QEvent::FocusOut)
        vSymbolWyjscie();
    // The event is only observed: it goes on to the base class, so the input still handles its own
    // loss of focus.
    return TfrmQZDane::eventFilter(obiekt, zdarzenie);
}

TfrmWalutaKurs::TfrmWalutaKurs(QWidget *owner, bool choice) : TfrmQZGrid(owner, choice, kKlasa)
{
    sTematPomocy = QStringLiteral("Html/Kartoteki.html");
    // As in any constructor, the virtual call runs this class's vUstawOkno, not one from a derived
    // class.
    vUstawOkno();
}

TfrmWalutaKurs::~TfrmWalutaKurs()
{
    if (frmWalutaKurs == this)
        frmWalutaKurs = nullptr;
}

TfrmWalutaKursDane *TfrmWalutaKurs::dane() const
{
    // Unchecked cast that depends on vUstawOkno attaching a TfrmWalutaKursDane; null when no
    // editor is attached.
    return static_cast<TfrmWalutaKursDane *>(frmDane.data());
}

void TfrmWalutaKurs::vUstawOkno()
{
    vPokazLewyPanel(false);
    vPokazPodglad(false);
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    setCaption(QStringLiteral("Kursy walut"));
    // The editor comes first because the order line below is read from its query.
    auto *edytor = new TfrmWalutaKursDane(this, QStringLiteral("GEN_KL_WALUTY_KURS_ID"));
    grdGrid->setColumns({ui::GridColumn(QStringLiteral("DZIEN"), QStringLiteral("Dzień"), 80),
                         ui::GridColumn(QStringLiteral("SYMBOL"), QStringLiteral("Symbol"), 55),
                         ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40, false),
                         ui::GridColumn(QStringLiteral("WALUTA_ID"), QStringLiteral("Waluta"), 40, false),
                         ui::GridColumn(QStringLiteral("KURS"), QStringLiteral("Wartość kursu"), 90),
                         ui::GridColumn(QStringLiteral("NUMER"), QStringLiteral("Numer tabeli"), 80),
                         ui::GridColumn(QStringLiteral("OPIS"), QStringLiteral("Nazwa waluty"), 120),
                         ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 70),
                         ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 80),
                         ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 70),
                         ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 80)});
    vPodlaczDane(edytor);
    bRosnaco = true;
    sSzukana = QStringLiteral("DZIEN");
    // Yields "ORDER BY k.DZIEN", matching the search column DZIEN and the ascending flag, so the
    // list starts with the oldest day.
    sSortowanie = edytor->queDane->sql().value(2);
    sPolaCheckbox.clear();
    vCzysc();
    iAktywacja = -1000;
}

std::optional<QString> TfrmWalutaKurs::sLiniaSortowania(const ui::GridColumn &kolumna)
{
    const QString &sPole = kolumna.fieldName;
    // ID exists in both joined tables and would be ambiguous without an alias. OPIS becomes
    // "w.OPIS", KURS becomes "k.KURS"; a column added to the grid from the currency table must be
    // named here too, or it would get "k.".
    const QString sAlias = sPole == QLatin1String("OPIS") || sPole == QLatin1String("SYMBOL") ? QStringLiteral("w.")
                                                                                               : QStringLiteral("k.");
    fb::DataSet *zbior = grdGrid->dataSet();
    // The columns of the two tables are ordered by their alias.
    return sKlauzula(zbior ? zbior->findField(sPole) : nullptr, sAlias + sPole, bRosnaco);
}

void TfrmWalutaKurs::vOdswiez()
{
    if (!isVisible() || !frmDane)
        return;
    // A reference to the editor's own query text, so the change below takes effect in the refresh
    // that follows. The condition line is built anew each time, so earlier filters do not pile up,
    // and the order line stays as it is.
    QStringList &linie = frmDane->queDane->sql();
    // The rates stay joined to their currency whatever the user's filter says.
    if (linie.size() == 3)
        linie[1] = m_filtr.bWlaczony() ? kZlaczenie + QStringLiteral(" AND ") + m_filtr.sWarunek : kZlaczenie;
    frmDane->vOdswiez();
}

void TdmKartoteka::WalutyKursMDI(QObject *)
{
    // Opened without an owner and non-modally, unlike the modal variant below, which passes its
    // owner on.
    kartoteka::otworz<TfrmWalutaKurs>("WalutyKursMDI", kKlasa, nullptr, {}, nullptr, false);
}

void TdmKartoteka::WalutyKursModalne(QWidget *owner)
{
    kartoteka::otworz<TfrmWalutaKurs>("WalutyKursModalne", kKlasa, owner, {}, owner, true);
}
