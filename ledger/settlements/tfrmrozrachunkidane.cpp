/*
 * Shows the settlement items of one account in a grid, with the cut-off criteria and the account's
 * balance at the left and the posting behind the current item below. The criteria controls write
 * iRozliczony and iTypDaty or are read directly, and each change goes through vPrzebuduj; the
 * statement, its condition and its parameters come from sWywolanie, sWarunekOkna and
 * vUstawParametry, and vPoOtwarciu then refreshes the balance and the posting fields. Work on the
 * items reaches the list again in two ways. vWyzeruj and vAutoPrzelicz ask for the rebuild
 * themselves, while vRozlicz and vZmien leave a code in iKodPowrotu which FormActivate turns into
 * a rebuild when the window becomes active again.
 */
#include "tfrmrozrachunkidane.h"
#include "corelib/lists/cstanlisty.h"

#include "generowanie.h"
#include "tfrmwyborrozrachunekdata.h"

#include "corelib/cdane.h"
#include "ledger/core/cjvadmin.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/formats.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Points to the window constructed last: the constructor overwrites it unconditionally and the
// destructor clears it only under a condition.
TfrmRozrachunkiDane *frmRozrachunkiDane = nullptr;

namespace {

// Keeps the balance in the same notation as the sums TdmFinanse formats.
QString sKwotaSalda(const sys::Decimal &d) { return TdmFinanse::sKwotaSumy(d); }

} // namespace

// rozliczony is -1 for all items, 0 for open and 1 for settled ones; typDaty is the index of a
// choice in rgData, 3 being the end of a month. An invalid tData makes the calendar start at
// today. The account ID is held as text and converted with toInt wherever it is used, so text that
// is not a number counts as account 0.
TfrmRozrachunkiDane::TfrmRozrachunkiDane(QWidget *owner, const QString &konto, int rozliczony, int typDaty,
                                         const QDateTime &tData, int iOkresIndeks)
    : TfrmZestawienieJV(QStringLiteral("TfrmRozrachunkiDane"),
                        Opcje{false, false, false, false, false, false, true}),
      frmRozrachunki(owner), sKonto(konto), iRozliczony(rozliczony), iTypDaty(typDaty)
{
    frmRozrachunkiDane = this;
    // A title to fall back on: it stays when the account is not found or there is no dmMain to
    // look it up with.
    setCaption(QStringLiteral(" Rozrachunki na wybranym koncie "));
    sKomunikatOtwarcia = QStringLiteral("frmRozrachunkiDane->actSQL(...) \n\n");
    sKomunikatPrzebudowy = sKomunikatOtwarcia;
    sKomunikatSortowania = sKomunikatOtwarcia;
    sTematPomocy = QStringLiteral("HTML/J_V/RozrachunkiDane.html");
    sPolaCheckbox = QStringLiteral("ROZLICZONY,");
    // sSzukana copies this value but the initial ORDER BY below spells the column out again, so
    // another default column has to be changed in both literals.
    sPoleSortowania = QStringLiteral("RACH_PAR");
    sSzukana = sPoleSortowania;
    sKolejnoscPoczatkowa = QStringLiteral("ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("RACH_PAR"));
    // The account's items are read and written in the ledger's own transaction, as the
    // pairing window and the posting editor opened from here do.
    if (dmFinanse)
        queData->setTransaction(dmFinanse->tsnDek);

    // The account, the criteria and the balance at the left.
    vPokazLewyPanel(true);
    auto *lewy = new QVBoxLayout(pnlLeft);
    lewy->setContentsMargins(2, 2, 2, 2);
    // Captions beside their boxes and the choices in two columns, so that the window keeps to
    // a small screen.
    auto *uklKonta = new QGridLayout;
    uklKonta->setContentsMargins(0, 0, 0, 0);
    uklKonta->setVerticalSpacing(2);
    lewy->addLayout(uklKonta);
    // Adds a caption and a read-only box as the next row of the grid. An empty QGridLayout already
    // reports one row, so the symbol goes to row 1, the name to row 2 and the balance to row 3;
    // the order of the calls is the order on screen.
    auto pole = [this, uklKonta](QLabel *l, const char *nazwa) {
        auto *e = ui::named(new QLineEdit(pnlLeft), QLatin1String(nazwa));
        e->setReadOnly(true);
        l->setBuddy(e);
        const int w = uklKonta->rowCount();
        uklKonta->addWidget(l, w, 0);
        uklKonta->addWidget(e, w, 1);
        return e;
    };
    edtSymbol = pole(new QLabel(QStringLiteral("Symbol konta : "), pnlLeft), "edtSymbol");
    edtNazwa = pole(new QLabel(QStringLiteral("Nazwa : "), pnlLeft), "edtNazwa");
    // Kept as a member, unlike the two captions above, because vSaldo rewrites it with the side
    // the balance falls on.
    lblSaldo = ui::named(new QLabel(QStringLiteral("Saldo WN : "), pnlLeft), QStringLiteral("lblSaldo"));
    edtSaldo = pole(lblSaldo, "edtSaldo");
    edtSaldo->setAlignment(Qt::AlignRight);
    grbRozrachunki = ui::named(new TQZGrupaWyboru(pnlLeft), QStringLiteral("grbRozrachunki"));
    grbRozrachunki->setTitle(QStringLiteral(" Pokaż rozrachunki "));
    // The order carries meaning: the index less one is the value of iRozliczony, so index 0 gives
    // -1 (all), 1 gives 0 (open) and 2 gives 1 (settled). vOpisyWydruku relies on the same order.
    grbRozrachunki->vUstawPozycje({QStringLiteral("Wszystkie"), QStringLiteral("Nierozliczone"), QStringLiteral("Rozliczone")}, 2);
    lewy->addWidget(grbRozrachunki);
    rgData = ui::named(new TQZGrupaWyboru(pnlLeft), QStringLiteral("rgData"));
    rgData->setTitle(QStringLiteral(" Wybór daty "));
    // The index of the choice is passed unchanged to the procedure as DATA_TYP, and index 3 is
    // tested for by number throughout the class. Inserting or moving an entry changes what the
    // database is asked for.
    rgData->vUstawPozycje({QStringLiteral("Brak"), QStringLiteral("Data operacji"), QStringLiteral("Data płatości"),
                           QStringLiteral("Stan na koniec miesiąca")}, 2);
    lewy->addWidget(rgData);
    calData = ui::named(new QCalendarWidget(pnlLeft), QStringLiteral("calData"));
    ui::keepMenuLetters(calData);
    calData->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    calData->setSelectedDate(tData.isValid() ? tData.date() : QDate::currentDate());
    lewy->addWidget(calData);
    pnlOkres = ui::named(new QWidget(pnlLeft), QStringLiteral("pnlOkres"));
    auto *okres = new QVBoxLayout(pnlOkres);
    okres->setContentsMargins(0, 0, 0, 0);
    okres->addWidget(new QLabel(QStringLiteral("Stan na koniec miesiąca"), pnlOkres));
    // No signal of this box is connected, so picking a month reloads nothing by itself; the list
    // is read again on Ctrl+F10 or the button beside it.
    cmbOkres = ui::named(new QComboBox(pnlOkres), QStringLiteral("cmbOkres"));
    okres->addWidget(cmbOkres);
    actZastosujSQL = ui::namedAction(this, QStringLiteral("actZastosujSQL"), QString(), QKeySequence(Qt::CTRL | Qt::Key_F10));
    btnZastosuj = ui::named(new QToolButton(pnlOkres), QStringLiteral("btnZastosuj"));
    btnZastosuj->setText(QStringLiteral("Ctrl+F10"));
    btnZastosuj->setToolTip(QStringLiteral("Ctrl+F10 - Zastosuj"));
    okres->addWidget(btnZastosuj);
    lewy->addWidget(pnlOkres);
    lewy->addStretch(1);
    // Wide enough for the calendar to name every day whole and for "Stan na koniec miesiąca".
    pnlLeft->setMinimumWidth(325);
    m_lewy = rgData;

    // Periods 0 to 12, the list index being the period's ID.
    if (dmMain) {
        fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
        // The index is sent as OKRES in place of the ID, which holds only while the IDs run from 0
        // without a gap. Were period 5 absent, index 5 would stand for ID 6. The ORDER BY is
        // needed for the same reason.
        s.setSql(QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID >= 0 AND ID <= 12 ORDER BY ID"));
        try {
            s.execQuery();
            while (s.open() && !s.eof()) {
                cmbOkres->addItem(s.field(1).asString());
                s.next();
            }
        } catch (const std::exception &) {
            // Without periods only the other cut-offs are offered.
        }
    }
    // Has to follow the filling of the list, as an index cannot be selected in a box that has no
    // entries yet.
    cmbOkres->setCurrentIndex(iOkresIndeks);

    // The account.
    if (dmMain)
        if (std::unique_ptr<fb::Sql> k{dmMain->objUtworzTIBSQL(
                true, QStringLiteral("SELECT NAZWA, NAZWA_WYSWIETLANA FROM JV_PLANKONT WHERE ID = ") + QString::number(sKonto.toInt()))}) {
            if (!k->eof()) {
                edtNazwa->setText(k->field(0).asString());
                edtSymbol->setText(k->field(1).asString());
                setCaption(QStringLiteral(" Rozrachunki na koncie ") + edtSymbol->text() + QStringLiteral(" [") +
                           edtNazwa->text() + QStringLiteral("]"));
            }
        }

    // Own tool buttons before printing.
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    actWyzeruj = ui::namedAction(this, QStringLiteral("actWyzeruj"), QStringLiteral("WyzerujRozrachunki"), QKeySequence());
    actRozlicz = ui::namedAction(this, QStringLiteral("actRozlicz"), QStringLiteral("Rozlicz rozrachunki"), QKeySequence(Qt::Key_F3));
    actZmien = ui::namedAction(this, QStringLiteral("actZmien"), QStringLiteral("Zmień rozrachunek"), QKeySequence(Qt::Key_F2));
    actAutoPrzelicz = ui::namedAction(this, QStringLiteral("actAutoPrzelicz"), QStringLiteral("actAutoPrzelicz"),
                                      QKeySequence(Qt::CTRL | Qt::Key_F3));
    // The position in this list matters beyond the order on the bar: the four button members below
    // are taken from it by index, so a button inserted here shifts them.
    const QList<qz::PrzyciskKlawisza> wlasne{
        qz::przycisk(pnlBottom, actWyzeruj, QStringLiteral("btnWyzeruj"), QStringLiteral("lblWyzeruj"),
                     QStringLiteral("Wyzeruj rozrachunki"), przyciski, 7),
        qz::przycisk(pnlBottom, actAutoPrzelicz, QStringLiteral("btnAutoRozlicz"), QStringLiteral("lblAutoRozlicz"),
                     QStringLiteral("Ctrl+F3"), przyciski, 48),
        qz::przycisk(pnlBottom, actRozlicz, QStringLiteral("btnRozlicz"), QStringLiteral("lblRozlicz"), QStringLiteral("F3"),
                     przyciski, 34),
        qz::przycisk(pnlBottom, actZmien, QStringLiteral("btnZmien"), QStringLiteral("lblZmien"), QStringLiteral("F2"),
                     przyciski, 3)};
    btnWyzeruj = wlasne[0].przycisk;
    btnAutoRozlicz = wlasne[1].przycisk;
    btnRozlicz = wlasne[2].przycisk;
    btnZmien = wlasne[3].przycisk;
    btnWyzeruj->setToolTip(QStringLiteral("Wyzeruj rozrachunki"));
    btnAutoRozlicz->setToolTip(QStringLiteral("Ctrl+F3 - Rozlicz automatycznie"));
    btnRozlicz->setToolTip(QStringLiteral("F3 - Rozlicz rozrachunki"));
    btnZmien->setToolTip(QStringLiteral("F2 - Zmień rozrachunek"));
    btnDrukuj->setToolTip(QStringLiteral("Ctrl+P - Drukuj"));
    // The filter switch's hint as this window has always given it, its key being Ctrl+Shift+F.
    actFiltrOn->setToolTip(QStringLiteral("Ctrl+Shift+G - włącz / wyłącz filtr"));
    QWidget *pasek = qz::pasekPrzyciskow(QStringLiteral("tlbRozrachunki"), wlasne);
    pasek->setParent(pnlBottom);
    if (auto *dol = qobject_cast<QHBoxLayout *>(pnlBottom->layout()))
        dol->insertWidget(1, pasek);
    vPozycjeMenu({}, {actZmien, actRozlicz, actWyzeruj});

    // These handlers do nothing while the window is hidden, so an action triggered then neither
    // changes data nor opens a dialog.
    connect(actWyzeruj, &QAction::triggered, this, [this] { if (isVisible()) vWyzeruj(); });
    connect(actRozlicz, &QAction::triggered, this, [this] { if (isVisible()) vRozlicz(); });
    connect(actZmien, &QAction::triggered, this, [this] { if (isVisible()) vZmien(); });
    connect(actAutoPrzelicz, &QAction::triggered, this, [this] { if (isVisible()) vAutoPrzelicz(); });
    connect(actZastosujSQL, &QAction::triggered, this, [this] { if (isVisible()) vPrzebuduj(); });
    connect(btnZastosuj, &QToolButton::clicked, actZastosujSQL, &QAction::trigger);
    // Turns the index back into the stored value, the reverse of the + 1 applied when the group is
    // first set: choosing index 2 stores 1, and sWarunekOkna then asks for settled items only.
    connect(grbRozrachunki, &TQZGrupaWyboru::kliknieto, this, [this] {
        iRozliczony = grbRozrachunki->itemIndex() - 1;
        vPrzebuduj();
    });
    connect(rgData, &TQZGrupaWyboru::kliknieto, this, [this] { vTypDaty(rgData->itemIndex()); });
    connect(calData, &QCalendarWidget::clicked, this, [this] { vPrzebuduj(); });
    // Enter on a day the arrows reached takes it as a click does.
    connect(calData, &QCalendarWidget::activated, this, [this] { vPrzebuduj(); });

    // The posting of the current item, below the list.
    gbxRozrach = ui::named(new QGroupBox(QStringLiteral(" Informacje o dekrecie "), pnlPodglad), QStringLiteral("gbxRozrach"));
    auto *info = new QGridLayout(gbxRozrach);
    info->setContentsMargins(6, 2, 6, 4);
    info->setVerticalSpacing(2);
    // Creates one read-only field of the posting panel and registers it in polaDekretu under its
    // column name, which vPokazDekret later looks up in the query. A caption takes the given cell
    // and pushes the box one column right: the amount, placed at column 4, has its label in 4 and
    // its box in 5. Without a caption the box starts at the given column itself.
    auto poleDekretu = [this, info](const QString &opis, const char *pole, int wiersz, int kolumna, int rozpietosc,
                                    const QString &wzor = QString()) {
        auto *e = ui::named(new QLineEdit(gbxRozrach), QStringLiteral("edt") + QLatin1String(pole));
        e->setReadOnly(true);
        // Tab and clicks pass these boxes by, so the focus stays with the list and the criteria.
        e->setFocusPolicy(Qt::NoFocus);
        // Room for a value of its kind whole, however narrow the window.
        if (!wzor.isEmpty())
            e->setMinimumWidth(e->fontMetrics().horizontalAdvance(wzor) + 12);
        if (!opis.isEmpty()) {
            auto *l = new QLabel(opis, gbxRozrach);
            l->setBuddy(e);
            info->addWidget(l, wiersz, kolumna);
            ++kolumna;
        }
        info->addWidget(e, wiersz, kolumna, 1, rozpietosc);
        polaDekretu.append({QLatin1String(pole), e});
    };
    // Three short values to a row, so that each shows whole in a window of the usual width.
    poleDekretu(QStringLiteral("LP"), "DEKRET_LP", 0, 0, 1, QStringLiteral("9999"));
    poleDekretu(QStringLiteral("Dokument JV"), "DEKRET_NUMER_DOK", 0, 2, 1, QStringLiteral("PK/0000/2000"));
    poleDekretu(QStringLiteral("Numer  rachunku"), "DEKRET_NR_RACH", 0, 4, 1, QStringLiteral("FV/0000/2000"));
    poleDekretu(QStringLiteral("Data płatności"), "DATA_PLATNOSCI", 1, 0, 1, QStringLiteral("00/00/0000"));
    poleDekretu(QStringLiteral("Data operacji"), "DATA_OPERACJI", 1, 2, 1, QStringLiteral("00/00/0000"));
    poleDekretu(QStringLiteral("Kwota"), "DEKRET_KWOTA", 1, 4, 1, QStringLiteral("999 999 999,99"));
    poleDekretu(QStringLiteral("Paragraf"), "DEKRET_PARAGRAF", 2, 0, 1, QStringLiteral("0000000"));
    poleDekretu(QStringLiteral("Dekret treść"), "DEKRET_TRESC", 2, 2, 3);
    // Has no caption, so it spans columns 1 to 5 and lines up with the boxes above it. The column
    // is not among those of the grid; its value is shown only here.
    poleDekretu(QString(), "DEKRET_OPIS_DOK", 3, 1, 5);
    // With captions in the even columns, the boxes are in the odd ones, and only these share out
    // the spare width.
    for (int k : {1, 3, 5})
        info->setColumnStretch(k, 1);
    auto *podglad = new QVBoxLayout(pnlPodglad);
    podglad->setContentsMargins(0, 0, 0, 0);
    podglad->addWidget(gbxRozrach);
    pnlPodglad->setMinimumHeight(0);
    vPokazPodglad(true);
    vPokazInfo(false);
    // Refills the posting fields when the data source reports a change, so they follow the current
    // row without the grid being involved.
    connect(dscData, &fb::DataSource::dataChanged, this, [this] { vPokazDekret(); });

    grdGrid->setColumns({{QStringLiteral("ID"), QString(), 40, false},
                         {QStringLiteral("ROZLICZONY"), QStringLiteral("Roz."), 60},
                         {QStringLiteral("OKRES"), QStringLiteral("Okres"), 90},
                         {QStringLiteral("RACH_PAR"), QStringLiteral("Rach parow."), 120},
                         {QStringLiteral("KWOTA_WN"), QStringLiteral("Kwota WN"), 75},
                         {QStringLiteral("KWOTA_MA"), QStringLiteral("Kwota MA"), 75},
                         {QStringLiteral("DATA_PLATNOSCI"), QStringLiteral("Data płatności"), 80},
                         {QStringLiteral("DATA_OPERACJI"), QStringLiteral("Data operacji"), 80},
                         {QStringLiteral("DATA_ROZLICZENIA"), QStringLiteral("Data rozliczenia"), 80},
                         {QStringLiteral("OKRES_ID"), QString(), 40, false},
                         {QStringLiteral("KLUCZ"), QStringLiteral("Klucz"), 50},
                         {QStringLiteral("DEKRET_ID"), QString(), 40, false},
                         {QStringLiteral("DEKRET_LP"), QStringLiteral("Dekret LP"), 60},
                         {QStringLiteral("DEKRET_NR_RACH"), QStringLiteral("Dekret NR RACH"), 100},
                         {QStringLiteral("DEKRET_DATA_PLATNOSCI"), QStringLiteral("Dekret data pł."), 80},
                         {QStringLiteral("DEKRET_DATA_OPERACJI"), QStringLiteral("Dekret data op."), 80},
                         {QStringLiteral("DEKRET_NUMER_DOK"), QStringLiteral("Numer dok."), 120},
                         {QStringLiteral("DEKRET_KWOTA"), QStringLiteral("Dekret kwota"), 80},
                         {QStringLiteral("DEKRET_PARAGRAF"), QStringLiteral("Paragraf"), 80},
                         {QStringLiteral("OPIS"), QStringLiteral("Treść rozrachunku"), 600},
                         {QStringLiteral("DEKRET_TRESC"), QStringLiteral("Dekret treść"), 100}});

    // Brings the controls into line with the values given to the constructor. The + 1 maps -1, 0
    // and 1 to entries 0, 1 and 2.
    grbRozrachunki->setItemIndex(iRozliczony + 1);
    rgData->setItemIndex(iTypDaty);
    // The calendar and the month box exclude each other: only choice 3 works with a period.
    // vTypDaty applies the same rule on later changes.
    calData->setVisible(iTypDaty != 3);
    pnlOkres->setVisible(iTypDaty == 3);
    // Left until the controls exist and are set, because vUstawParametry reads calData and
    // cmbOkres. It could not be moved into the base constructor either, where virtual calls do not
    // yet reach this class's versions.
    vUruchom();
    // Opened from another window, this one takes the size dmMain gives less 100 each way, but
    // never less than its own minimum: a width of 1280 gives 1180.
    if (owner && dmMain)
        resize(std::max(minimumWidth(), dmMain->PobierzSzerokosc() - 100), std::max(minimumHeight(), dmMain->PobierzWysokosc() - 100));
}

TfrmRozrachunkiDane::~TfrmRozrachunkiDane()
{
    // A newer window may have taken the pointer over. If A is opened, then B, destroying A must
    // leave the pointer at B.
    if (frmRozrachunkiDane == this)
        frmRozrachunkiDane = nullptr;
}

QString TfrmRozrachunkiDane::sWywolanie() const
{
    // The parameter names must match those set in vUstawParametry. vSaldo calls the same procedure
    // with its four arguments by position, so a change to the signature concerns all three
    // methods.
    return QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_KONTO(:KONTO,:DATA_TYP,:DATA,:OKRES)");
}

QString TfrmRozrachunkiDane::sWarunekOkna() const
{
    // A negative value means no restriction and gives no condition at all; 0 gives WHERE
    // ROZLICZONY=0 and 1 gives WHERE ROZLICZONY=1.
    return iRozliczony >= 0 ? QStringLiteral(" WHERE ROZLICZONY=") + QString::number(iRozliczony) : QString();
}

// The selected day at midnight, shared by the list and the balance so that both are asked for the
// same moment.
QDateTime TfrmRozrachunkiDane::dataKalendarza() const { return QDateTime(calData->selectedDate(), QTime(0, 0)); }

// Exactly one kind of cut-off is filled in. For choice 3 the date is null and OKRES carries the
// period, so the month at index 4 sends 3, null, 4; for the others the calendar's day is sent and
// OKRES is -1. With choice 0 the day is still sent, and DATA_TYP alone tells the procedure which
// choice was made.
void TfrmRozrachunkiDane::vUstawParametry()
{
    queData->paramByName(QStringLiteral("KONTO")).setAsInteger(sKonto.toInt());
    queData->paramByName(QStringLiteral("DATA_TYP")).setAsInteger(iTypDaty);
    if (iTypDaty == 3) {
        queData->paramByName(QStringLiteral("DATA")).clear();
        queData->paramByName(QStringLiteral("OKRES")).setAsInteger(cmbOkres->currentIndex());
    } else {
        queData->paramByName(QStringLiteral("DATA")).setValue(dataKalendarza());
        queData->paramByName(QStringLiteral("OKRES")).setAsInteger(-1);
    }
}

void TfrmRozrachunkiDane::vTypDaty(int i)
{
    // A negative index means that nothing is chosen in the group, and the current cut-off stays.
    if (i < 0)
        return;
    iTypDaty = i;
    calData->setVisible(i != 3);
    pnlOkres->setVisible(i == 3);
    // Switching to the month cut-off starts from the period dmMain reports, replacing a month
    // picked earlier. It is set before the rebuild because the parameters are read from the box.
    if (i == 3 && dmMain)
        cmbOkres->setCurrentIndex(dmMain->PobierzOkresJV());
    vPrzebuduj();
}

// Runs after the list has been opened, so the balance and the posting fields match the criteria
// just applied.
void TfrmRozrachunkiDane::vPoOtwarciu()
{
    vSaldo();
    vPokazDekret();
}

// Sums both sides over the account at the current cut-off. The open or settled restriction is
// deliberately absent from the statement, so switching between all, open and settled items changes
// the rows but not the balance. It reads through the list's own database and transaction and thus
// sees the same state of the items.
void TfrmRozrachunkiDane::vSaldo()
{
    sys::Decimal wn(0, 2), ma(0, 2);
    try {
        auto s = fb::executeQuery(queData->database(), queData->transaction(),
                                  QStringLiteral("SELECT SUM(KWOTA_WN), SUM(KWOTA_MA) FROM JV_ROZRACHUNKI_KONTO(?, ?, ?, ?)"),
                                  {sKonto.toInt(), iTypDaty, iTypDaty == 3 ? QVariant() : QVariant(dataKalendarza()),
                                   iTypDaty == 3 ? cmbOkres->currentIndex() : -1});
        if (s && !s->eof()) {
            // SUM over no rows still returns one row, with nulls in it; the test keeps the zeros
            // for an account without items.
            if (!s->field(0).isNull())
                wn = s->field(0).asDecimal();
            if (!s->field(1).isNull())
                ma = s->field(1).asDecimal();
        }
    } catch (const std::exception &) {
        // Drops a side that was read before the failure, which would otherwise be shown as if it
        // were the whole balance.
        wn = ma = sys::Decimal(0, 2);
    }
    // The smaller side is taken from the larger, so the amount is never negative and the caption
    // names the side. With 150.00 WN and 100.00 MA it shows 50.00 as Saldo WN; the other way
    // round, 50.00 as Saldo MA. Equal sides show zero under Saldo MA.
    if (wn > ma) {
        lblSaldo->setText(QStringLiteral("Saldo WN "));
        edtSaldo->setText(sKwotaSalda(wn - ma));
    } else {
        lblSaldo->setText(QStringLiteral("Saldo MA "));
        edtSaldo->setText(sKwotaSalda(ma - wn));
    }
}

// Fills the registered fields from the current row. A closed or empty list, a column the query
// does not return and a null all give an empty box, so nothing of the previous row remains.
void TfrmRozrachunkiDane::vPokazDekret()
{
    const bool bJest = queData->active() && !queData->isEmpty();
    for (const auto &[pole, e] : polaDekretu) {
        fb::Field *f = bJest ? queData->findField(pole) : nullptr;
        e->setText(f && !f->isNull() ? f->displayText() : QString());
        // setText leaves the cursor at the end, which would scroll a long description to its last
        // words; this shows its beginning.
        e->setCursorPosition(0);
    }
}

// Compares the user's right to this window with the level an operation needs: resetting asks for
// 3, automatic settling for 1. A right that is too low is answered with sTekst; without dmMain the
// refusal is silent.
bool TfrmRozrachunkiDane::bPrawo(int iPoziom, const QString &sTekst)
{
    if (!dmMain)
        return false;
    if (dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmRozrachunkiDane")) >= iPoziom)
        return true;
    ui::error(this, QStringLiteral("Brak uprawnień"), sTekst);
    return false;
}

// Resets the pairings of this account after one question or two: a picked day goes straight to the
// work, while a missing day calls for a second confirmation, since far more is then removed.
void TfrmRozrachunkiDane::vWyzeruj()
{
    if (!dmFinanse || !dmFinanse->objAdmin || !bPrawo(3, dmMain->sBrakUsuwania))
        return;
    if (!ui::confirm(this, QStringLiteral("Potwierdzenie"), QStringLiteral("Wyzerować parowania rozrachunków na tym koncie ?")))
        return;
    // The reset is agreed to: a cancelled date dialog only leaves it without a date, and
    // without a date every pairing of the account goes.
    const QDate dzien = TfrmWyborRozrachunekData::wybierz(this, calData->selectedDate()).value_or(QDate());
    if (!dzien.isValid() &&
        !ui::confirm(this, QStringLiteral("Potwierdzenie"),
                     QStringLiteral("Bez daty wszystkie parowania i podziały rozrachunków tego konta zostaną usunięte,\n"
                                    "a rozrachunki utworzone na nowo z dekretów. Kontynuować?")))
        return;
    // An invalid dzien is passed on as it is and stands for no date. The rebuild is handed over as
    // a callback, so the list is not read again here directly.
    vGenerujRozrachunki(this, queData, sKonto.toInt(), dzien, [this] { vPrzebuduj(); });
}

// Settles the account automatically, without a pairing window, by passing a list with this single
// account to the same call that takes several.
void TfrmRozrachunkiDane::vAutoPrzelicz()
{
    if (!dmFinanse || !dmFinanse->objAdmin || !bPrawo(1, dmMain->sBrakDopisuEdycji))
        return;
    CJVAdmin *admin = dmFinanse->objAdmin;
    try {
        // A negative result is a failure explained by sBladRozrachunkow, and the list is left as
        // it stands. An exception is reported as well, but the list is then read again.
        if (admin->iRozliczKontaZatwierdz(queData, {sKonto.toInt()}, true, dmMain->PobierzUzytkownik(), dmMain->PobierzProgramData())
            < 0) {
            ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Nie rozliczono rozrachunków.\n\n") + admin->sBladRozrachunkow);
            return;
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Nie zapisano zmian rozrachunków.\n\n") + TdmMain::sOpisBledu(e));
    }
    vPrzebuduj();
}

void TfrmRozrachunkiDane::vRozlicz()
{
    if (!dmFinanse)
        return;
    // Set before the call, because the window can be activated, and the code read, as soon as the
    // pairing window closes.
    iKodPowrotu = 3;
    dmFinanse->vRozrachunkParujModalne(this, sKonto.toInt());
}

// Opens the posting of the current item for a change. Only an open item qualifies: a settled one
// is refused with a message, and a closed or empty list has no row to take DEKRET_ID from.
void TfrmRozrachunkiDane::vZmien()
{
    if (!dmFinanse || !queData->active() || queData->isEmpty())
        return;
    if (queData->fieldByName(QStringLiteral("ROZLICZONY")).asInteger() != 0) {
        ui::error(this, QStringLiteral("Ostrzeżenie."), QStringLiteral("Rozrachunek jest już rozliczony."));
        return;
    }
    iKodPowrotu = 2;
    dmFinanse->iDekretDaneInfoMDI(this, queData, queData->fieldByName(QStringLiteral("DEKRET_ID")).asInteger());
}

// Reads the list again after vZmien (code 2) or vRozlicz (code 3), whose windows may have changed
// the items. Any other activation leaves the list alone.
void TfrmRozrachunkiDane::FormActivate()
{
    bInicjacja = false;
    if (iKodPowrotu == 2 || iKodPowrotu == 3) {
        // The code is cleared before the rebuild so that one return causes one reload, and a
        // further activation does not repeat it.
        iKodPowrotu = 0;
        // The current row's ID has to be taken before vPrzebuduj, which reads the rows anew.
        iIDPowrotu = qz::iIDBiezacy(queData, 0);
        vPrzebuduj();
    }
    TfrmZestawienieJV::FormActivate();
}

void TfrmRozrachunkiDane::vPozycjeWydruku(QStringList &linie) const
{
    // The values are told apart by their position, so the order must be kept. The day is given
    // twice, in the user's date format and in a fixed year-month-day form, and the period index is
    // written whatever the cut-off; the second value says which of them applies.
    linie << sKonto << QString::number(iTypDaty)
          << (dmMain ? sys::formatDate(dmMain->PobierzFormatDaty(), calData->selectedDate()) : calData->selectedDate().toString(Qt::ISODate))
          << calData->selectedDate().toString(QStringLiteral("yyyy-MM-dd")) << QString::number(cmbOkres->currentIndex());
}

void TfrmRozrachunkiDane::vOpisyWydruku(QStringList &linie) const
{
    // Works from the position in the group, not from iRozliczony. Index 1 and the case of nothing
    // chosen both fall to the default.
    switch (grbRozrachunki->itemIndex()) {
    case 0:
        linie << QStringLiteral("Wszystkie rozrachunki.");
        break;
    case 2:
        linie << QStringLiteral("Rozrachunki rozliczone.");
        break;
    default:
        linie << QStringLiteral("Rozrachunki nierozliczone.");
    }
}

void TfrmRozrachunkiDane::closing()
{
    // This is the member holding the owner passed to the constructor, not the global of the same
    // name. The owner is enabled before the base class closes the window, so it can take the focus
    // again.
    if (frmRozrachunki)
        frmRozrachunki->setEnabled(true);
    TfrmZestawienieJV::closing();
}

// Moves the focus back and forth between the list and the cut-off choice; from any other control
// it goes to the list.
void TfrmRozrachunkiDane::vDrzewko()
{
    if (!isVisible())
        return;
    if (grdGrid->hasFocus())
        rgData->setFocus();
    else
        grdGrid->setFocus();
}
