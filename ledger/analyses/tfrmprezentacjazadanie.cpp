/*
 * Lists postings by task code for a range of periods, narrowed by the balance flag, the booking
 * state, a paragraph switch and the user filter. The range and the switch are chosen in a dialog
 * opened by vTemp1 and kept in iOkresStart, iOkresEnd and iTylkoParagraf. vOdswiez builds and runs
 * the query from these members, and also uses them for the text in pnlInfo. vBudujParametryWydruku
 * reads the same members for the printout, so list, description and print agree as long as each
 * change of them is followed by a refresh.
 */
#include "tfrmprezentacjazadanie.h"

#include "bases/qzbazy.h"
#include "akcjeqz.h"
#include "tfrmwyborwarunekzadanie.h"

#include "corelib/cdane.h"
#include "printouts/tdmrep.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QLabel>
#include <QTabBar>

TfrmPrezentacjaZadanie *frmPrezentacjaZadanie = nullptr;

TfrmPrezentacjaZadanie::TfrmPrezentacjaZadanie(QWidget *owner, bool bWyborOkna)
    : TfrmQZZest(owner, bWyborOkna, QStringLiteral("TfrmPrezentacjaZadanie"))
{
    sTematPomocy = QStringLiteral("HTML/J_V.html");
    setCaption(QStringLiteral("Prezentacja stanów wg zadań"));
    actTemp1->setText(QStringLiteral("Wybór warunków zadnia"));
    actTemp1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    actTemp1->setToolTip(QStringLiteral("Ctrl+W - wybierz warunków zadnia"));
    vPokazAkcjeQZ(btnTemp1, lblTemp1, pmiTemp1, actTemp1, QStringLiteral("Ctrl+W"), 52);

    vPokazLewyPanel(false);
    vPokazPodglad(false);
    vPokazInfo(true);
    vUstawZawezenie(rgSelect1, QStringLiteral("sBilans"), 2);
    vUstawZawezenie(rgSelect2, QStringLiteral("sKsieg"), 0);
    pnlRadioGroup->show();
    // The range of periods is the dialog's: the window has no period tabs.
    {
        // Removing tabs makes the bar emit currentChanged, and whatever listens to it would run in
        // a half-built window. The braces end the blocking right after the loop.
        const QSignalBlocker cisza(tabTop);
        while (tabTop->count() > 0)
            tabTop->removeTab(0);
    }
    tabTop->hide();

    grdGrid->setColumns({{QStringLiteral("ID"), QStringLiteral("ID"), 40, false},
                         {QStringLiteral("KOD"), QStringLiteral("Kod"), 70},
                         {QStringLiteral("PARAGRAF"), QStringLiteral("Paragraf"), 120},
                         {QStringLiteral("OKRES_ID"), QStringLiteral("Okres ID"), 40, false},
                         {QStringLiteral("OKRES"), QStringLiteral("Okres"), 120},
                         {QStringLiteral("NUMER_DOK"), QStringLiteral("Numer dokumentu"), 120},
                         {QStringLiteral("LP"), QStringLiteral("LP"), 40},
                         {QStringLiteral("ID_KONTO_WN"), QStringLiteral("Id konta WN"), 40, false},
                         {QStringLiteral("KONTO_WN"), QStringLiteral("Konto WN"), 150},
                         {QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 100},
                         {QStringLiteral("ID_KONTO_MA"), QStringLiteral("Id konta MA"), 40, false},
                         {QStringLiteral("KONTO_MA"), QStringLiteral("Konto MA"), 150},
                         {QStringLiteral("NR_RACH"), QStringLiteral("Numer rach."), 120},
                         {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 150},
                         {QStringLiteral("TRESC"), QStringLiteral("Treść"), 200}});

    // An empty clause matches the two settings below: for KOD ascending, sLiniaSortowania returns
    // an empty text as well.
    sSortowanie.clear();
    sSzukana = QStringLiteral("KOD");
    sPolaCheckbox.clear();
    bRosnaco = true;
    vOdswiez();
    iAktywacja = -1000;
    // Comes after vOdswiez, which has by then put this window's query into queDane.
    if (dmMain)
        dmMain->vUpdateSQL(this, queDane->sql());
    // Takes 100 less than the size dmMain gives, but not less than the minimum: a width of 1000
    // with a minimum of 950 gives 950, not 900.
    if (dmMain)
        resize(std::max(minimumWidth(), dmMain->PobierzSzerokosc() - 100),
               std::max(minimumHeight(), dmMain->PobierzWysokosc() - 100));
}

TfrmPrezentacjaZadanie::~TfrmPrezentacjaZadanie()
{
    if (frmPrezentacjaZadanie == this)
        frmPrezentacjaZadanie = nullptr;
}

void TfrmPrezentacjaZadanie::vOdswiez()
{
    m_bBlad = false;
    setCursor(Qt::BusyCursor);
    // The current ID is read before the query is closed, so that the same row can be found again
    // in the new result.
    const int iID = qz::iIDBiezacy(queDane, 0);
    grdGrid->setEnabled(false);
    // Undone after the catch block, so the list comes back to life after a failed query too. An
    // early return in between would leave it disabled.
    queDane->disableControls();
    try {
        queDane->close();
        // The statement has three parts: the select, the filter and the sort clause, the last two
        // possibly empty. WHERE is written only with a condition to follow, as a bare WHERE would
        // break the statement.
        queDane->setSql({QStringLiteral("SELECT * FROM JV_PREZENTACJA_ZADANIE(:OKRES_START, :OKRES_END, :KSIEGOWANY, :BILANS, "
                                        ":TYLKO_PARAGRAF) Z "),
                         m_filtr.iId >= 1 && !m_filtr.sWarunek.isEmpty() ? QStringLiteral("WHERE ") + m_filtr.sWarunek + QStringLiteral(" ") : QString(),
                         sSortowanie});
        queDane->paramByName(QStringLiteral("OKRES_START")).setAsInteger(iOkresStart);
        queDane->paramByName(QStringLiteral("OKRES_END")).setAsInteger(iOkresEnd);
        // The radio positions are shifted by one: 0, 1, 2 are sent as -1, 0, 1. The order of the
        // radio items is therefore part of the query's meaning.
        queDane->paramByName(QStringLiteral("KSIEGOWANY")).setAsInteger(rgSelect2->itemIndex() - 1);
        queDane->paramByName(QStringLiteral("BILANS")).setAsInteger(rgSelect1->itemIndex() - 1);
        queDane->paramByName(QStringLiteral("TYLKO_PARAGRAF")).setAsInteger(iTylkoParagraf);
        qz::vOtworzZMaskami(queDane);
        if (fb::Field *kwota = queDane->findField(QStringLiteral("KWOTA")))
            kwota->alignment = Qt::AlignRight | Qt::AlignVCenter;
        // The earlier row may be gone under the new conditions; the list then starts at its first
        // row.
        if (!queDane->locate(QStringLiteral("ID"), iID))
            queDane->first();
    } catch (const std::exception &e) {
        // A failed query is shown, not left as an empty list that looks like no postings.
        m_bBlad = true;
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    queDane->enableControls();
    grdGrid->setEnabled(true);
    grdGrid->viewport()->update();
    if (isVisible())
        grdGrid->setFocus();
    unsetCursor();
    // The dialog is created here only to put the conditions into words and is not shown. This runs
    // after a failure as well, so the text describes what was asked for.
    TfrmWyborWarunekZadanie opis(this);
    pnlInfo->setText(opis.sOpisWarunku(iOkresStart, iOkresEnd, iTylkoParagraf));
    pnlInfo->repaint();
}

std::optional<QString> TfrmPrezentacjaZadanie::sLiniaSortowania(const ui::GridColumn &kolumna)
{
    const QString &sPole = kolumna.fieldName;
    // The field name goes straight into the SQL text, so anything but an identifier is turned
    // away. The nullopt differs from the empty string below, which is a valid choice of no ORDER
    // BY.
    if (!qz::bIdentyfikator(sPole))
        return std::nullopt;
    if (sPole == QLatin1String("OKRES"))
        // The periods in their order, not their names' alphabet.
        return QStringLiteral("ORDER BY ") + sPorzadek(QStringLiteral("OKRES_ID"), false);
    // Ascending KOD adds no clause and leaves the rows as the procedure returns them; descending
    // KOD goes on to sKlauzula.
    if (sPole == QLatin1String("KOD") && bRosnaco)
        return QString();
    return sKlauzula(queDane->active() ? queDane->findField(sPole) : nullptr, sPole, bRosnaco);
}

void TfrmPrezentacjaZadanie::vTemp1()
{
    if (!isVisible())
        return;
    TfrmWyborWarunekZadanie dialog(this);
    dialog.vUstawWarunek(iOkresStart, iOkresEnd, iTylkoParagraf);
    // Any other answer leaves the three members and the list as they were.
    if (dialog.exec() != TfrmQZWybor::mrYes)
        return;
    dialog.vPobierzWarunek(iOkresStart, iOkresEnd, iTylkoParagraf);
    vOdswiez();
}

void TfrmPrezentacjaZadanie::vBudujParametryWydruku()
{
    // The list is kept between printouts, so it is emptied first; otherwise the lines would pile
    // up.
    lstWydruk->clear();
    // ID 0 stands for no current row. PARAMS_END closes the parameter values; the lines added
    // after it are descriptions.
    const int iBiezacy = queDane->active() && !queDane->isEmpty() ? queDane->fieldByName(QStringLiteral("ID")).asInteger() : 0;
    *lstWydruk << QString::number(iBiezacy) << QString::number(iOkresStart) << QString::number(iOkresEnd)
               << QStringLiteral("PARAMS_END");
    if (!dmMain)
        return;
    dmMain->vDodajWydrukSortowanie(lstWydruk, grdGrid, sSzukana, bRosnaco);
    dmMain->vDodajWydrukMiesiacZamk(lstWydruk);
    *lstWydruk << rgSelect1->pozycje().value(rgSelect1->itemIndex()) << rgSelect2->pozycje().value(rgSelect2->itemIndex());
    if (iTylkoParagraf == 1)
        *lstWydruk << QStringLiteral("TLYKO PARAGRAFY");
    // Both names stay empty if a period is not found or the query fails, and the line then reads
    // "OKRES OD [] DO []".
    QString sOd, sDo;
    try {
        fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
        s.setSql(QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID IN (?, ?)"));
        s.params()[0].setValue(iOkresStart);
        s.params()[1].setValue(iOkresEnd);
        s.execQuery();
        while (s.open() && !s.eof()) {
            if (s.field(0).asInteger() == iOkresStart)
                sOd = s.field(1).asString();
            // A separate test, not an else: when the range is a single period, say 5 to 5, the
            // query returns one row and it must fill both names.
            if (s.field(0).asInteger() == iOkresEnd)
                sDo = s.field(1).asString();
            s.next();
        }
        s.close();
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    *lstWydruk << QStringLiteral("OKRES OD [") + sOd + QStringLiteral("]") + QStringLiteral(" DO [") + sDo + QStringLiteral("]");
    if (m_filtr.iId > 0)
        if (std::unique_ptr<QStringList> filtr = dmMain->BuildUserDefFilter(m_filtr.iId))
            *lstWydruk << *filtr;
}

void TfrmPrezentacjaZadanie::vDrukuj()
{
    // The lines are rebuilt for each printout, so they match the present conditions and current
    // row.
    vBudujParametryWydruku();
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queDane, lstWydruk);
}
