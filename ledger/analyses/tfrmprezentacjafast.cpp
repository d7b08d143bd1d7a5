/*
 * Shows the states and turnovers of single accounts, narrowed by a list of synthetic accounts on
 * the left. Moving the list's cursor sets iSyntetyka through vWybierzSyntetyke and runs vOdswiez,
 * which joins the chart of accounts with the procedure JV_PREZENTACJA_FAST. The list and
 * aSyntetyczne are filled together and must stay in step, as an item's position is what leads to
 * its account ID. From a row with a real account, two actions open its transactions or its monthly
 * turnovers for the period of the current tab.
 */
#include "tfrmprezentacjafast.h"

#include "bases/qzbazy.h"
#include "akcjeqz.h"
#include "podsumowanieagregacji.h"

#include "ledger/core/tdmfinanse.h"

#include "corelib/cdane.h"
#include "printouts/tdmrep.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QListWidget>
#include <QTabBar>
#include <QVBoxLayout>

TfrmPrezentacjaFast *frmPrezentacjaFast = nullptr;

TfrmPrezentacjaFast::TfrmPrezentacjaFast(QWidget *owner, bool bWyborOkna)
    : TfrmQZZest(owner, bWyborOkna, QStringLiteral("TfrmPrezentacjaFast"))
{
    sTematPomocy = QStringLiteral("HTML/J_V.html");
    setCaption(QStringLiteral("Stany i obroty wg. agregacji"));
    actTemp1->setText(QStringLiteral("Transakcje w miesiącach"));
    actTemp1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    actTemp1->setToolTip(QStringLiteral("Pokaż wszystkie transakcje na koncie."));
    actTemp2->setText(QStringLiteral("Obroty konta w miesiącach."));
    actTemp2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    actTemp2->setToolTip(QStringLiteral("Obroty konta w miesiącach."));
    vPokazAkcjeQZ(btnTemp1, lblTemp1, pmiTemp1, actTemp1, QStringLiteral("Ctrl+T"), 16);
    vPokazAkcjeQZ(btnTemp2, lblTemp2, pmiTemp2, actTemp2, QStringLiteral("Ctrl+M"), 16);
    // Both take the preview's picture: the transactions' button says what it shows.
    vTwarzZTekstu(btnTemp1);

    lstSynt = ui::named(new QListWidget(pnlLeft), QStringLiteral("lstSynt"));
    lstSynt->setMinimumWidth(160);
    auto *lewy = new QVBoxLayout(pnlLeft);
    lewy->setContentsMargins(0, 0, 0, 0);
    lewy->addWidget(lstSynt);
    // The account the list's cursor comes to, by a click or by the arrows, narrows the presentation.
    connect(lstSynt, &QListWidget::currentRowChanged, this, [this](int iWiersz) {
        // Selecting a row while the window is still hidden starts no query. Qt reports row -1 when
        // the list has no current item, and that is skipped as well.
        if (isVisible() && iWiersz >= 0)
            vWybierzSyntetyke(iWiersz);
    });

    vPokazLewyPanel(true);
    vPokazPodglad(false);
    vPokazInfo(false);
    vUstawZawezenie(rgSelect1, QStringLiteral("sBilans"), 2);
    vUstawZawezenie(rgSelect2, QStringLiteral("sKsieg"), 0);
    pnlRadioGroup->show();

    QList<ui::GridColumn> kolumny{{QStringLiteral("ID"), QStringLiteral("ID"), 40},
                                  {QStringLiteral("KONTO"), QStringLiteral("Konto"), 150},
                                  {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 150}};
    // Names from the shared constant meet the titles by position. Twelve titles are given, so the
    // constant may hold at most twelve fields.
    const QStringList pola = QString::fromUtf8(kPolaPodsumowaniaAgregacji).split(QLatin1Char(','));
    const QStringList tytuly{QStringLiteral("BO WN"),          QStringLiteral("BO MA"),
                             QStringLiteral("Miesięczne WN"),  QStringLiteral("Miesięczne MA"),
                             QStringLiteral("Narastające WN"), QStringLiteral("Narastające MA"),
                             QStringLiteral("Narastające WN bez BO"), QStringLiteral("Narastające MA bez BO"),
                             QStringLiteral("Saldo pocz. WN"), QStringLiteral("Saldo pocz. MA"),
                             QStringLiteral("Saldo koń. WN"),  QStringLiteral("Saldo koń. MA")};
    for (int i = 0; i < pola.size(); ++i)
        kolumny.append({pola[i], tytuly[i], 100});
    kolumny.append({QStringLiteral("BILANSOWE"), QStringLiteral("Bilansowe"), 65});
    kolumny.append({QStringLiteral("SALDO_DWUSTRONNE"), QStringLiteral("Saldo dwustronne"), 95});
    kolumny.append({QStringLiteral("SYNTETYKA"), QStringLiteral("Syntetyka"), 70, false});
    grdGrid->setColumns(kolumny);

    // Left empty for the procedure's own order, the same result sLiniaSortowania gives for KONTO
    // ascending.
    sSortowanie.clear();
    sSzukana = QStringLiteral("KONTO");
    sPolaCheckbox = QStringLiteral("BILANSOWE,SALDO_DWUSTRONNE");
    bRosnaco = true;
    vOdswiez();
    // A code below -99 stands for a first activation in the sibling window of aggregations, which
    // sets the same value after its first refresh.
    iAktywacja = -1000;
    if (dmMain)
        dmMain->vUpdateSQL(this, queDane->sql());
    vWypelnijSyntetyki();
    if (dmMain)
        resize(std::max(minimumWidth(), dmMain->PobierzSzerokosc() - 100),
               std::max(minimumHeight(), dmMain->PobierzWysokosc() - 100));
}

TfrmPrezentacjaFast::~TfrmPrezentacjaFast()
{
    // Another instance that the global pointer may name is left alone.
    if (frmPrezentacjaFast == this)
        frmPrezentacjaFast = nullptr;
}

// Fills the list and the IDs side by side: item 0 is "Wszystko" with -1, and each account read
// adds one entry to both. Adding to one of them alone would shift every later choice to the wrong
// account.
void TfrmPrezentacjaFast::vWypelnijSyntetyki()
{
    // Blocks the list's signals until the method returns, so neither clear nor the final
    // setCurrentRow can start a refresh through the cursor's connection.
    const QSignalBlocker cisza(lstSynt);
    lstSynt->clear();
    aSyntetyczne.clear();
    lstSynt->addItem(QStringLiteral("Wszystko"));
    aSyntetyczne << -1;
    try {
        // Thrown to reach the handler below, so a missing session ends like a failed query, with
        // the panel hidden.
        if (!dmMain)
            throw std::runtime_error("brak sesji");
        fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
        s.setSql(QStringLiteral("SELECT ID, NUMER, NAZWA FROM JV_PLANKONT WHERE SYNTETYCZNE = 1 AND ID > 0 ORDER BY NUMER"));
        s.execQuery();
        while (s.open() && !s.eof()) {
            lstSynt->addItem(s.field(1).asString() + QStringLiteral(" - ") + s.field(2).asString());
            aSyntetyczne << s.field(0).asInteger();
            s.next();
        }
        s.close();
    } catch (const std::exception &) {
        // Without the list the window shows every account; the panel goes.
        vPokazLewyPanel(false);
    }
    lstSynt->setCurrentRow(0);
}

// Turns a list position into an account ID and refreshes. With IDs {-1, 14, 27}, position 2 gives
// 27; position 0, or one past the end, gives -1, which vOdswiez takes as no narrowing.
void TfrmPrezentacjaFast::vWybierzSyntetyke(int iPozycja)
{
    // The account's ID is kept by item: a number's first characters would find another
    // synthetic account, or none, when numbers are not three characters long.
    iSyntetyka = iPozycja > 0 ? aSyntetyczne.value(iPozycja, -1) : -1;
    vOdswiez();
}

void TfrmPrezentacjaFast::vOdswiez()
{
    m_bBlad = false;
    setCursor(Qt::BusyCursor);
    // The account's ID is noted while its row can still be read; locate uses it after the
    // reopening.
    const int iID = qz::iIDBiezacy(queDane, 0);
    grdGrid->setEnabled(false);
    queDane->disableControls();
    try {
        queDane->close();
        const bool bSynt = iSyntetyka > 0;
        // The join on P.ID = A.ID takes name and attributes from the chart and figures from the
        // procedure. With a synthetic account chosen, the condition keeps that account and those
        // whose ID_NAD points straight to it. As a WHERE is present in both forms, the filter is
        // joined with AND.
        queDane->setSql({QStringLiteral("SELECT P.NAZWA_WYSWIETLANA AS KONTO, P.NAZWA, P.BILANSOWE, P.SALDO_DWUSTRONNE, A.* "),
                         QStringLiteral("FROM JV_PLANKONT P, JV_PREZENTACJA_FAST(:KONTO, :OKRES, :KSIEG, :BILANS) A "),
                         bSynt ? QStringLiteral("WHERE P.ID = A.ID AND (P.ID_NAD = :ID_NAD OR P.ID = :ID_NAD) ")
                               : QStringLiteral("WHERE P.ID = A.ID "),
                         m_filtr.iId >= 1 && !m_filtr.sWarunek.isEmpty() ? QStringLiteral("AND ") + m_filtr.sWarunek + QStringLiteral(" ") : QString(),
                         sSortowanie});
        // The procedure is asked with -1 whatever the list shows; the choice of a synthetic
        // account works through the WHERE clause.
        queDane->paramByName(QStringLiteral("KONTO")).setAsInteger(-1);
        queDane->paramByName(QStringLiteral("OKRES")).setAsInteger(tabTop->currentIndex() - 1);
        queDane->paramByName(QStringLiteral("KSIEG")).setAsInteger(rgSelect2->itemIndex() - 1);
        queDane->paramByName(QStringLiteral("BILANS")).setAsInteger(rgSelect1->itemIndex() - 1);
        // The parameter exists in the statement just when the narrowing was written into it, so it
        // is set under the same condition. The name occurs twice in the text and is set once.
        if (bSynt)
            queDane->paramByName(QStringLiteral("ID_NAD")).setAsInteger(iSyntetyka);
        qz::vOtworzZMaskami(queDane);
        qz::vKwotyDoPrawej(queDane);
        // A narrower list may no longer hold the former account; the first row is then made
        // current.
        if (!queDane->locate(QStringLiteral("ID"), iID))
            queDane->first();
        if (dmFinanse)
            dmFinanse->vZestawieniePodsumowanie(pnlPodglad, queDane, QString::fromUtf8(kOpisyPodsumowaniaAgregacji), QString::fromUtf8(kPolaPodsumowaniaAgregacji), 75);
    } catch (const std::exception &e) {
        // A failed query is shown, not left as an empty list that looks like no turnover.
        m_bBlad = true;
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    // Runs after success and failure alike, so an error doesn't leave the grid locked.
    queDane->enableControls();
    grdGrid->setEnabled(true);
    grdGrid->viewport()->update();
    // The keyboard stays in the account list while its arrows narrow the presentation.
    if (isVisible() && !lstSynt->hasFocus())
        grdGrid->setFocus();
    unsetCursor();
}

// Gives the order line for a column in three kinds of answer: no value for a name that can't be
// used, an empty text when no clause is needed, otherwise the clause built by sKlauzula.
std::optional<QString> TfrmPrezentacjaFast::sLiniaSortowania(const ui::GridColumn &kolumna)
{
    const QString &sPole = kolumna.fieldName;
    // The name becomes part of the SQL text, where a parameter can't stand, so one that isn't an
    // identifier is refused.
    if (!qz::bIdentyfikator(sPole))
        return std::nullopt;
    // Figures belong to the procedure's alias A, while name and attributes come from the chart,
    // alias P. BO_WN becomes A.BO_WN, BILANSOWE becomes P.BILANSOWE, and KONTO is traced back to
    // the column it renames, P.NAZWA_WYSWIETLANA.
    QString sWyrazenie = QStringLiteral("A.") + sPole;
    if (sPole == QLatin1String("NAZWA") || sPole == QLatin1String("BILANSOWE") || sPole == QLatin1String("SALDO_DWUSTRONNE"))
        sWyrazenie = QStringLiteral("P.") + sPole;
    else if (sPole == QLatin1String("KONTO"))
        sWyrazenie = QStringLiteral("P.NAZWA_WYSWIETLANA");
    // The accounts ascending are the procedure's own order.
    if (sPole == QLatin1String("KONTO") && bRosnaco)
        return QString();
    return sKlauzula(queDane->active() ? queDane->findField(sPole) : nullptr, sWyrazenie, bRosnaco);
}

// Tells whether the current row stands for a single account. An empty or closed query gives false
// silently; a row with an ID below 1 gives false with a message, as there is no one account to
// open.
bool TfrmPrezentacjaFast::bWierszKonta()
{
    if (!queDane->active() || queDane->isEmpty())
        return false;
    if (queDane->fieldByName(QStringLiteral("ID")).asInteger() < 1) {
        ui::error(this, QStringLiteral("Brak uprawnień"),
                  QStringLiteral("Przy sumowaniu agregacji nie można przeglądać obrotów w miesiącach."));
        return false;
    }
    return true;
}

void TfrmPrezentacjaFast::vTemp1()
{
    // The row check stands last because it may show a message, which should not appear when the
    // window is hidden or dmFinanse is absent.
    if (!isVisible() || !dmFinanse || !bWierszKonta())
        return;
    dmFinanse->vTransakcjeKontaModalne(this, tabTop->currentIndex() - 1, queDane->fieldByName(QStringLiteral("ID")).asInteger(),
                                       queDane->fieldByName(QStringLiteral("KONTO")).asString(),
                                       queDane->fieldByName(QStringLiteral("NAZWA")).asString(), QString());
}

void TfrmPrezentacjaFast::vTemp2()
{
    if (!isVisible() || !dmFinanse || !bWierszKonta())
        return;
    // Here the account's ID comes before the period, while vTemp1 passes the period first. Both
    // are integers, so swapping them would still compile.
    dmFinanse->vPrezentacjaKontoModalne(this, queDane->fieldByName(QStringLiteral("ID")).asInteger(), tabTop->currentIndex() - 1,
                                        queDane->fieldByName(QStringLiteral("KONTO")).asString(),
                                        queDane->fieldByName(QStringLiteral("NAZWA")).asString(), QString());
}

void TfrmPrezentacjaFast::vBudujParametryWydruku()
{
    // Starts from an empty list, so lines from an earlier printout don't pile up. The end marker
    // is written first, with no parameters before it, and is all that remains when dmMain is
    // absent.
    lstWydruk->clear();
    *lstWydruk << QStringLiteral("PARAMS_END");
    if (!dmMain)
        return;
    dmMain->vDodajWydrukSortowanie(lstWydruk, grdGrid, sSzukana, bRosnaco);
    dmMain->vDodajWydrukMiesiacZamk(lstWydruk);
    // Indexed by the radio positions themselves, not by the values lowered by one that the query
    // gets. QStringList::value returns an empty text for a position outside the list, so a group
    // with nothing selected gives a blank line.
    const QStringList bilans{QStringLiteral("Konta bilansowe i pozabilansowe"), QStringLiteral("Konta pozabilansowe"),
                             QStringLiteral("Konta bilansowe")};
    const QStringList ksieg{QStringLiteral("Wszystkie dekrety"), QStringLiteral("Dekrety niezaksięgowane"),
                            QStringLiteral("Dekrety zaksięgowane")};
    *lstWydruk << bilans.value(rgSelect1->itemIndex()) << ksieg.value(rgSelect2->itemIndex())
               << QStringLiteral("Okres do :") + tabTop->tabText(tabTop->currentIndex());
    if (m_filtr.iId > 0)
        if (std::unique_ptr<QStringList> filtr = dmMain->BuildUserDefFilter(m_filtr.iId))
            *lstWydruk << *filtr;
}

void TfrmPrezentacjaFast::vDrukuj()
{
    // The lines are gathered before the print window opens, as it receives this same list.
    vBudujParametryWydruku();
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queDane, lstWydruk);
}
