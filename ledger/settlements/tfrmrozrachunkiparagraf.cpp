/*
 * Shows settlement totals by paragraph, read from a stored procedure, with a parameter panel on
 * the left and a lower grid for the items behind the current total row. The panel's widgets hold
 * the parameters: sWywolanie gives the totals statement, vUstawParametry binds the widgets to it,
 * and vCzytajPoz binds the same date and account choices to the item query. A data change in the
 * totals leads to vSQLPoz, which reads the items while the lower pane is open. The date choice
 * lives in both rgData and iTypDaty, and the two have to agree. Printing passes on the same
 * choices as a list of strings.
 */
#include "tfrmrozrachunkiparagraf.h"

#include "podgladenterem.h"
#include "corelib/lists/cstanlisty.h"

#include "corelib/cdane.h"
#include "bases/qzbazy.h"
#include "ledger/core/tdmfinanse.h"
#include "printouts/tdmrep.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

// Holds the window constructed last; the constructor overwrites it unconditionally and the
// destructor clears it only for that same window.
TfrmRozrachunkiParagraf *frmRozrachunkiParagraf = nullptr;

// Sets the texts and sort fields first, then builds the panel, the item query with its grid and
// the totals columns, and starts the list at the very end. The signal handlers capture this and
// use the widgets directly, so each widget is created before the connection that needs it.
TfrmRozrachunkiParagraf::TfrmRozrachunkiParagraf(const QDate &dzienKalendarza)
    : TfrmZestawienieJV(QStringLiteral("TfrmRozrachunkiParagraf"), Opcje{false, false, false, false, false, true, true})
{
    frmRozrachunkiParagraf = this;
    setCaption(QStringLiteral(" Rozrachunki wg paragrafów..."));
    sKomunikatOtwarcia = QStringLiteral("frmRozrachunkiParagraf->actSQL(...) \n\n");
    sKomunikatPrzebudowy = sKomunikatOtwarcia;
    sKomunikatSortowania = sKomunikatOtwarcia;
    sTematPomocy = QStringLiteral("HTML/J_V/Rozrachunki.html");
    sPolaCheckbox.clear();
    sPoleSortowania = QStringLiteral("PARAGRAF");
    sSzukana = sPoleSortowania;
    // The starting order names the same column as sPoleSortowania, so the two have to be changed
    // together.
    sKolejnoscPoczatkowa = QStringLiteral("ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("PARAGRAF"));
    actPodglad->setText(QStringLiteral("Pokaż pozycje daty"));
    actPodglad->setToolTip(QStringLiteral("F2 - Pokaż pozycje"));
    vPozycjeMenu({actPodglad, actOdswiez});

    vPokazLewyPanel(true);
    auto *lewy = new QVBoxLayout(pnlLeft);
    lewy->setContentsMargins(2, 2, 2, 2);
    lewy->addWidget(new QLabel(QStringLiteral("Konto od :"), pnlLeft));
    edtKontoOd = ui::named(new QLineEdit(pnlLeft), QStringLiteral("edtKontoOd"));
    lewy->addWidget(edtKontoOd);
    lewy->addWidget(new QLabel(QStringLiteral("Konto do :"), pnlLeft));
    edtKontoDo = ui::named(new QLineEdit(pnlLeft), QStringLiteral("edtKontoDo"));
    lewy->addWidget(edtKontoDo);
    calData = ui::named(new QCalendarWidget(pnlLeft), QStringLiteral("calData"));
    ui::keepMenuLetters(calData);
    calData->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    calData->setSelectedDate(dzienKalendarza);
    calData->hide();
    lewy->addWidget(calData);
    rgData = ui::named(new TQZGrupaWyboru(pnlLeft), QStringLiteral("rgData"));
    rgData->setTitle(QStringLiteral(" Wybór daty "));
    rgData->vUstawPozycje({QStringLiteral("Brak"), QStringLiteral("Data operacji"), QStringLiteral("Data płatości"),
                           QStringLiteral("Koniec miesiąca")}, 2);
    rgData->setItemIndex(0);
    lewy->addWidget(rgData);
    pnlOkres = ui::named(new QWidget(pnlLeft), QStringLiteral("pnlOkres"));
    auto *okres = new QVBoxLayout(pnlOkres);
    okres->setContentsMargins(0, 0, 0, 0);
    okres->addWidget(new QLabel(QStringLiteral("Stan na koniec miesiąca"), pnlOkres));
    cmbOkres = ui::named(new QComboBox(pnlOkres), QStringLiteral("cmbOkres"));
    okres->addWidget(cmbOkres);
    pnlOkres->hide();
    lewy->addWidget(pnlOkres);
    lewy->addWidget(new QLabel(QStringLiteral(" Sumowanie od znaku na ile znaków "), pnlLeft));
    auto *klucz = new QHBoxLayout;
    edtStartPoz = ui::named(new QSpinBox(pnlLeft), QStringLiteral("edtStartPoz"));
    edtDlugosc = ui::named(new QSpinBox(pnlLeft), QStringLiteral("edtDlugosc"));
    for (QSpinBox *s : {edtStartPoz, edtDlugosc}) {
        // Values below 1 can be entered and mean "not set": vUstawParametry turns them into NULL,
        // and vCzytajPoz replaces them with its defaults.
        s->setRange(-9999, 9999);
        s->setValue(0);
    }
    klucz->addWidget(edtStartPoz);
    klucz->addWidget(new QLabel(QStringLiteral("przez "), pnlLeft));
    klucz->addWidget(edtDlugosc);
    klucz->addWidget(new QLabel(QStringLiteral("znaków."), pnlLeft));
    lewy->addLayout(klucz);
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    actZastosuj = ui::namedAction(this, QStringLiteral("actZastosuj"), QStringLiteral("Zastosuj"), QKeySequence(Qt::Key_F10),
                                  QStringLiteral("F10 - Zastosuj"));
    actCzyscParam = ui::namedAction(this, QStringLiteral("actCzyscParam"), QStringLiteral("Wyczyść"),
                                    QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Ctrl+Del - Wyczyść"));
    // Faces like every other bar button's, their keys above them.
    const qz::PrzyciskKlawisza zastosuj = qz::przycisk(pnlLeft, actZastosuj, QStringLiteral("btnZastosuj"),
                                                       QStringLiteral("lblZastosuj"), QStringLiteral("F10"), przyciski, 14);
    const qz::PrzyciskKlawisza czysc = qz::przycisk(pnlLeft, actCzyscParam, QStringLiteral("btnAnuluj"),
                                                    QStringLiteral("lblAnulujParam"), QStringLiteral("Ctrl+Del"), przyciski, 0);
    btnZastosuj = zastosuj.przycisk;
    btnAnulujParam = czysc.przycisk;
    lewy->addWidget(qz::pasekPrzyciskow(QStringLiteral("tlbParametry"), {zastosuj, czysc}));
    lewy->addStretch(1);
    pnlLeft->setMinimumWidth(240);
    m_lewy = edtKontoOd;
    // The frame's Ctrl+D is this window's panel action.
    actPanel = actDrzewko;
    // actPanel and actDrzewko point to one action, so the new object name and text are seen
    // through both pointers.
    actPanel->setObjectName(QStringLiteral("actPanel"));
    actPanel->setText(QStringLiteral("Panel"));
    if (dmMain) {
        try {
            fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
            // The position in cmbOkres is later sent as the period number, which works because the
            // rows run in ID order from 0: with IDs 0 to 12 all present, the fourth entry is
            // period 3. Another range, order or a skipped ID would shift the numbers.
            s.setSql(QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID >= 0 AND ID <= 12 ORDER BY ID"));
            s.execQuery();
            while (s.open() && !s.eof()) {
                cmbOkres->addItem(s.field(1).asString());
                s.next();
            }
        } catch (const std::exception &) {
            // Without periods only the other cut-offs are offered.
        }
        cmbOkres->setCurrentIndex(dmMain->PobierzOkresJV());
    }
    // The key does nothing while the window is hidden; otherwise the totals are rebuilt with what
    // the panel holds at that moment.
    connect(actZastosuj, &QAction::triggered, this, [this] { if (isVisible()) vPrzebuduj(); });
    // Empties the account range and the grouping only. The date choice, calendar and month stay as
    // they are, and no query is run from here.
    connect(actCzyscParam, &QAction::triggered, this, [this] {
        edtKontoOd->clear();
        edtKontoDo->clear();
        edtStartPoz->setValue(0);
        edtDlugosc->setValue(0);
    });
    // Copies the choice into iTypDaty, which both queries send as DATA_TYP, and shows the one
    // widget that belongs to it: the calendar for 1 and 2, the month list for 3, neither for 0.
    // The setItemIndex(0) above runs before this connection and so does not pass through here.
    connect(rgData, &TQZGrupaWyboru::kliknieto, this, [this] {
        iTypDaty = rgData->itemIndex();
        calData->setVisible(iTypDaty == 1 || iTypDaty == 2);
        pnlOkres->setVisible(iTypDaty == 3);
    });

    // The items of the current paragraph below the totals.
    queDataPoz = ui::named(new fb::Query(this), QStringLiteral("queDataPoz"));
    if (dmMain)
        dmMain->vPrzydzielDane(queDataPoz, dmMain->dbGlowna, dmMain->tsnGlowna, false);
    // Takes the date and account parameters of the totals, with PAR for the current paragraph and
    // ZAWIERA in place of the grouping numbers. The ORDER BY is the third entry, index 2, and
    // vSortujPozycje passes that index when it sorts, so the empty second entry has to keep its
    // place.
    queDataPoz->setSql({QStringLiteral("SELECT *  FROM JV_ROZRACHUNKI_PARAGRAF_POZ(:DATA_TYP,:OKRES_ID,:DZIEN,:KONTO_START,:KONTO_KONIEC,:PAR,:ZAWIERA)"),
                        QString(), QStringLiteral("ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("PARAGRAF"))});
    dscDataPoz = ui::named(new fb::DataSource(this), QStringLiteral("dscDataPoz"));
    dscDataPoz->setDataSet(queDataPoz);
    grdGridPoz = ui::named(new ui::DBGrid(pnlPodglad), QStringLiteral("grdGridPoz"));
    grdGridPoz->setDataSource(dscDataPoz);
    grdGridPoz->setColumns({{QStringLiteral("ID"), QString(), 40, false},
                            {QStringLiteral("PARAGRAF"), QStringLiteral("Paragraf"), 120},
                            {QStringLiteral("KONTO"), QStringLiteral("Konto"), 100},
                            {QStringLiteral("DATA_OPERACJI"), QStringLiteral("Data op."), 60},
                            {QStringLiteral("RACH_PAR"), QStringLiteral("Numer rachunku"), 100},
                            {QStringLiteral("WN"), QStringLiteral("Kwota WN"), 75},
                            {QStringLiteral("MA"), QStringLiteral("Kwota MA"), 75},
                            {QStringLiteral("NUMER_DOK"), QStringLiteral("Numer dok."), 120},
                            {QStringLiteral("DATA_DOKUMENTU"), QStringLiteral("Data dok."), 60},
                            {QStringLiteral("LP"), QStringLiteral("LP"), 30},
                            {QStringLiteral("OKRES"), QStringLiteral("Okres"), 90},
                            {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 100},
                            {QStringLiteral("TRESC"), QStringLiteral("Treść"), 100},
                            {QStringLiteral("ID_OKRESU"), QString(), 40, false}});
    // The item grid's sort field is its search field too; it has no quick search of its own.
    m_pozycje.sSortuj = m_pozycje.sSzukana = QStringLiteral("PARAGRAF");
    m_obslugaPozycji.vPodlaczSiatke(grdGridPoz, nullptr, [this](ui::GridColumn *k) { vSortujPozycje(k->fieldName); });
    auto *dolny = new QVBoxLayout(pnlPodglad);
    dolny->setContentsMargins(0, 0, 0, 0);
    dolny->addWidget(grdGridPoz);
    vPokazPodglad(false);
    // Moving through the totals refreshes the items through vSQLPoz, so a failed item read does
    // not throw out of this signal handler. With the lower pane closed the call ends at the
    // bPozycje test.
    connect(dscData, &fb::DataSource::dataChanged, this, [this] {
        if (isVisible())
            vSQLPoz();
    });

    grdGrid->setColumns({{QStringLiteral("PARAGRAF"), QStringLiteral("Paragraf"), 200},
                         {QStringLiteral("WN_SALDO"), QStringLiteral("Saldo WN"), 75},
                         {QStringLiteral("MA_SALDO"), QStringLiteral("Saldo MA"), 75},
                         {QStringLiteral("WN"), QStringLiteral("WN"), 75},
                         {QStringLiteral("MA"), QStringLiteral("MA"), 75},
                         {QStringLiteral("WN_NIEROZ"), QStringLiteral("Nierozl. WN"), 75},
                         {QStringLiteral("MA_NIEROZ"), QStringLiteral("Nierozl. MA"), 75},
                         {QStringLiteral("WN_ROZ"), QStringLiteral("Rozl. WN"), 75},
                         {QStringLiteral("MA_ROZ"), QStringLiteral("Rozl. MA"), 75}});
    vPodgladEnterem(this);
    // Stays last: vUstawParametry dereferences the panel's widgets without checks, so nothing that
    // leads to it may run before they exist.
    vUruchom();
}

TfrmRozrachunkiParagraf::~TfrmRozrachunkiParagraf()
{
    // A second window may have taken over the global pointer; it must not be cleared when an older
    // one closes.
    if (frmRozrachunkiParagraf == this)
        frmRozrachunkiParagraf = nullptr;
}

// The parameter names here have to match those set in vUstawParametry, which looks each of them up
// by name.
QString TfrmRozrachunkiParagraf::sWywolanie() const
{
    return QStringLiteral("SELECT *  FROM JV_ROZRACHUNKI_PARAGRAF(:DATA_TYP,:OKRES_ID,:DZIEN,:KONTO_START,:KONTO_KONIEC,:SUMA,:START,:ZNAK) ");
}

// Midnight of the day selected in the calendar. The day is sent even when the calendar is hidden,
// so DATA_TYP has to go with it.
QVariant TfrmRozrachunkiParagraf::dzien() const { return QDateTime(calData->selectedDate(), QTime(0, 0)); }

// With choice 3 the period is the position in the month list; with the others it is the data
// module's period, or 0 without a data module. This reads rgData while DATA_TYP comes from
// iTypDaty, so code that changes the choice has to leave both equal.
int TfrmRozrachunkiParagraf::iOkresWybrany() const
{
    return rgData->itemIndex() == 3 ? cmbOkres->currentIndex() : (dmMain ? dmMain->PobierzOkresJV() : 0);
}

// Binds the panel to the totals query. Each parameter is either set or cleared on every call, so a
// value from an earlier run cannot linger after its field was emptied.
void TfrmRozrachunkiParagraf::vUstawParametry()
{
    auto tekst = [](fb::Query *q, const char *p, const QString &t) {
        if (t.isEmpty())
            q->paramByName(QLatin1String(p)).clear();
        else
            q->paramByName(QLatin1String(p)).setAsString(t);
    };
    queData->paramByName(QStringLiteral("DATA_TYP")).setAsInteger(iTypDaty);
    queData->paramByName(QStringLiteral("OKRES_ID")).setAsInteger(iOkresWybrany());
    queData->paramByName(QStringLiteral("DZIEN")).setValue(dzien());
    tekst(queData, "KONTO_START", edtKontoOd->text());
    tekst(queData, "KONTO_KONIEC", edtKontoDo->text());
    queData->paramByName(QStringLiteral("SUMA")).setAsInteger(1);
    // Start 3 and length 2 go out as START 3 and ZNAK 2; a start of 0 or -5 goes out as NULL. The
    // two numbers are tested separately, so one can be NULL while the other is set.
    if (edtStartPoz->value() >= 1)
        queData->paramByName(QStringLiteral("START")).setAsInteger(edtStartPoz->value());
    else
        queData->paramByName(QStringLiteral("START")).clear();
    if (edtDlugosc->value() >= 1)
        queData->paramByName(QStringLiteral("ZNAK")).setAsInteger(edtDlugosc->value());
    else
        queData->paramByName(QStringLiteral("ZNAK")).clear();
}

// The flag is flipped before the read because vCzytajPoz returns at once when it is false. Closing
// the pane therefore runs no query and leaves the item query as it was.
void TfrmRozrachunkiParagraf::vPodglad()
{
    bPozycje = !bPozycje;
    vPokazPodglad(bPozycje);
    vSQLPoz();
}

// Used where a failed read should not disturb browsing. Sorting calls vCzytajPoz directly instead,
// so that the exception reaches the sorting code.
void TfrmRozrachunkiParagraf::vSQLPoz()
{
    try {
        vCzytajPoz();
    } catch (const std::exception &) {
        // The item grid stays empty.
    }
}

// Reruns the item query for the current total row, and does nothing while the lower pane is
// closed. Values come from the widgets as they stand now, whether or not they were applied to the
// totals. Errors are passed on to the caller.
void TfrmRozrachunkiParagraf::vCzytajPoz()
{
    if (!bPozycje)
        return;
    queDataPoz->disableControls();
    try {
        queDataPoz->close();
        auto tekst = [this](const char *p, const QString &t) {
            // Text made only of spaces counts as empty and becomes NULL; other text is sent
            // untrimmed.
            if (t.trimmed().isEmpty())
                queDataPoz->paramByName(QLatin1String(p)).clear();
            else
                queDataPoz->paramByName(QLatin1String(p)).setAsString(t);
        };
        queDataPoz->paramByName(QStringLiteral("DATA_TYP")).setAsInteger(iTypDaty);
        queDataPoz->paramByName(QStringLiteral("OKRES_ID")).setAsInteger(iOkresWybrany());
        queDataPoz->paramByName(QStringLiteral("DZIEN")).setValue(dzien());
        tekst("KONTO_START", edtKontoOd->text());
        tekst("KONTO_KONIEC", edtKontoDo->text());
        // Without an open, non-empty totals list, or with a NULL paragraph in the current row, PAR
        // is sent as NULL.
        fb::Field *par = queData->active() && !queData->isEmpty() ? queData->findField(QStringLiteral("PARAGRAF")) : nullptr;
        tekst("PAR", par && !par->isNull() ? par->asString() : QString());
        const int iStart = edtStartPoz->value() > 0 ? edtStartPoz->value() : 1;
        const int iDlugosc = edtDlugosc->value() >= 1 && edtDlugosc->value() <= 39 ? edtDlugosc->value() : 40;
        // ZAWIERA is 0 only when the grouping covers the whole default span. Start 0 and length 0
        // become 1 and 40 and give 0; start 1 and length 3 give 1, as do start 2 and length 0. A
        // length above 39 also becomes 40.
        queDataPoz->paramByName(QStringLiteral("ZAWIERA")).setAsInteger(iStart == 1 && iDlugosc == 40 ? 0 : 1);
        queDataPoz->open();
        if (dmMain) {
            dmMain->vPodstawMaskaDouble(queDataPoz, QString());
            dmMain->vPodstawMaskaTime(queDataPoz);
        }
    } catch (const std::exception &) {
        // Every disableControls needs its enableControls, on the failing path too, or the item
        // grid would stop following its query.
        queDataPoz->enableControls();
        throw;
    }
    queDataPoz->enableControls();
}

// Sorts the items by the clicked column. The field name goes into the SQL text itself, so it must
// be both a column of the open item query and a plain identifier; before the query has been opened
// a click does nothing.
void TfrmRozrachunkiParagraf::vSortujPozycje(const QString &sPole)
{
    // Only the item query's own columns go into its order line.
    const fb::Field *pole = queDataPoz->active() ? queDataPoz->findField(sPole) : nullptr;
    if (!pole || !qz::bIdentyfikator(sPole))
        return;
    // Worked out before the sort, because vCzytajPoz closes the query that owns the field; pole is
    // not used after this.
    const bool bTekst = CStanListy::bPoleTekstowe(pole);
    m_pozycje.okno = this;
    m_pozycje.sTytulBledu = QStringLiteral("Błąd");
    m_pozycje.sNaglowekBledu = QStringLiteral("frmRozrachunkiParagraf->grdGridPozTitleClick() \n\n");
    m_pozycje.vLiniaSortowania(queDataPoz, 2, 3);
    // The first function builds the order line only when it is called, so it uses the direction
    // m_pozycje holds at that moment. The second rereads the items and lets an exception through.
    // If the sort does not succeed, the search field and the marked column stay unchanged.
    if (!m_pozycje.bSortuj(
            sPole,
            [&]() -> std::optional<QString> {
                return QStringLiteral("ORDER BY ") + CStanListy::sPorzadekSql(sPole, bTekst, m_pozycje.bRosnaco);
            },
            [this] {
                vCzytajPoz();
                return true;
            }))
        return;
    m_pozycje.sSzukana = sPole;
    CStanListy::iZaznaczKolumne(grdGridPoz, sPole);
}

// The current paragraph for printing, or an empty string when the totals are closed or empty or
// the value is NULL.
QString TfrmRozrachunkiParagraf::sParagrafWydruku() const
{
    fb::Field *par = queData->active() && !queData->isEmpty() ? queData->findField(QStringLiteral("PARAGRAF")) : nullptr;
    if (!par || par->isNull())
        return {};
    return par->asString();
}

// Builds the print parameters in a fixed order: paragraph, date choice, day and month position,
// closed by PARAMS_END, then the sorting and the lines describing the selection. The list is
// cleared first, so repeated printing does not pile up entries. Day and month are added whatever
// the date choice is.
void TfrmRozrachunkiParagraf::vDrukuj()
{
    lstParametryWydruku->clear();
    *lstParametryWydruku << sParagrafWydruku() << QString::number(iTypDaty)
                         << calData->selectedDate().toString(QStringLiteral("yyyy/MM/dd"))
                         << QString::number(cmbOkres->currentIndex()) << QStringLiteral("PARAMS_END");
    if (dmMain)
        dmMain->vDodajWydrukSortowanie(lstParametryWydruku, grdGrid, sPoleSortowania, bRosnaco);
    static const QStringList daty{QStringLiteral("Wybrana data : Brak daty"),
                                  QStringLiteral("Wybrana data : Data operacji gospodarczej."),
                                  QStringLiteral("Wybrana data : Data płatności.")};
    // The texts in daty cover choices 0 to 2 by position; choice 3 is handled apart because its
    // line names the chosen month.
    if (iTypDaty == 3)
        *lstParametryWydruku << QStringLiteral("Na koniec miesiąca : ") + cmbOkres->currentText();
    else
        *lstParametryWydruku << daty.value(iTypDaty);
    // Accounts 200 to 299 give "Zakres kont :  OD 200 DO 299"; with only the lower bound filled
    // in, the DO part is left out.
    QString sZakres = QStringLiteral("Zakres kont : ");
    if (edtKontoOd->text().isEmpty() && edtKontoDo->text().isEmpty())
        sZakres += QStringLiteral("WSZYSTKIE");
    if (!edtKontoOd->text().isEmpty())
        sZakres += QStringLiteral(" OD ") + edtKontoOd->text();
    if (!edtKontoDo->text().isEmpty())
        sZakres += QStringLiteral(" DO ") + edtKontoDo->text();
    *lstParametryWydruku << sZakres;
    // Filter lines are added only for a positive filter number and when the data module returns a
    // list; the unique_ptr frees that list after its lines are copied.
    if (m_filtr.iId > 0 && dmMain)
        if (std::unique_ptr<QStringList> filtr = dmMain->BuildUserDefFilter(m_filtr.iId))
            *lstParametryWydruku << *filtr;
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queData, lstParametryWydruku);
}

// Switches the focus between the totals and the panel: from the grid it goes to the first account
// field, from anywhere else to the grid. The panel itself stays visible.
void TfrmRozrachunkiParagraf::vDrzewko()
{
    if (!isVisible())
        return;
    if (grdGrid->hasFocus())
        edtKontoOd->setFocus();
    else
        grdGrid->setFocus();
}
