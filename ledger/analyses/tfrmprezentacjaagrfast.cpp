/*
 * Presents account states and turnovers from the procedure JV_PREZENTACJA_AGR_FAST and prints them
 * with a description of the choices made. The conditions come either from a scheme, held as
 * iSchemat, or from a start mark, an end mark and a list of synthetic accounts typed in a dialog.
 * Both ways end in vOdswiez, which rebuilds the statement from these fields, the period tab and
 * the two radio groups. The scheme picker answers indirectly: vTemp2 leaves a code in iAktywacja,
 * and FormActivate acts on it when the window becomes active again. Printing rereads the scheme to
 * describe it.
 */
#include "tfrmprezentacjaagrfast.h"

#include "bases/qzbazy.h"
#include "akcjeqz.h"
#include "podsumowanieagregacji.h"
#include "tfrmwyborwarunekagr.h"

#include "ledger/core/tdmfinanse.h"

#include "corelib/cdane.h"
#include "dictionaries/tdmkartoteka.h"
#include "printouts/tdmrep.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>

TfrmPrezentacjaAgrFast *frmPrezentacjaAgrFast = nullptr;

TfrmPrezentacjaAgrFast::TfrmPrezentacjaAgrFast(QWidget *owner, bool bWyborOkna)
    : TfrmQZZest(owner, bWyborOkna, QStringLiteral("TfrmPrezentacjaAgrFast"))
{
    sTematPomocy = QStringLiteral("HTML/J_V.html");
    setCaption(QStringLiteral("Prezentacja stanów i obrotów wg. agregacji"));
    actTemp1->setText(QStringLiteral("Warunki agregacji"));
    actTemp1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    actTemp1->setToolTip(QStringLiteral("Ctrl+W - Warunki agregacji"));
    actTemp2->setText(QStringLiteral("Wybór schematu agregacji"));
    actTemp2->setShortcut(QKeySequence(Qt::Key_F7));
    actTemp2->setToolTip(QStringLiteral("F7 - Wybór schematu agregacji"));
    vPokazAkcjeQZ(btnTemp1, lblTemp1, pmiTemp1, actTemp1, QStringLiteral("Ctrl+W"), 50);
    vPokazAkcjeQZ(btnTemp2, lblTemp2, pmiTemp2, actTemp2, QStringLiteral("F7"), 51);

    vPokazLewyPanel(false);
    vPokazPodglad(false);
    vPokazInfo(false);
    vUstawZawezenie(rgSelect1, QStringLiteral("sBilans"), 2);
    vUstawZawezenie(rgSelect2, QStringLiteral("sKsieg"), 0);
    pnlRadioGroup->show();

    QList<ui::GridColumn> kolumny{{QStringLiteral("ID"), QStringLiteral("ID"), 40, false},
                                  {QStringLiteral("AGREGACJA"), QStringLiteral("Agregacja"), 120},
                                  {QStringLiteral("KONTO"), QStringLiteral("Konto"), 120},
                                  {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 200}};
    // The field names come from a shared comma-separated constant and are matched with the titles
    // below by position. There are twelve titles, so a thirteenth field would index past their
    // end; a change to the constant needs the same change here.
    const QStringList pola = QString::fromUtf8(kPolaPodsumowaniaAgregacji).split(QLatin1Char(','));
    const QStringList tytuly{QStringLiteral("BO WN"),           QStringLiteral("BO MA"),
                             QStringLiteral("Miesięczne WN"),   QStringLiteral("Miesięczne MA"),
                             QStringLiteral("Narast. WN"),      QStringLiteral("Narast. MA"),
                             QStringLiteral("Narast. WN bez BO"), QStringLiteral("Narast. MA bez BO"),
                             QStringLiteral("Saldo pocz. WN"),  QStringLiteral("Saldo pocz. MA"),
                             QStringLiteral("Saldo koń. WN"),   QStringLiteral("Saldo koń. MA")};
    for (int i = 0; i < pola.size(); ++i)
        kolumny.append({pola[i], tytuly[i], 120});
    kolumny.append({QStringLiteral("BILANSOWE"), QStringLiteral("Bilansowe"), 65});
    kolumny.append({QStringLiteral("SALDO_DWUSTRONNE"), QStringLiteral("Saldo dwustronne"), 95});
    kolumny.append({QStringLiteral("AGREGACJA_SUM"), QStringLiteral("Suma"), 45});
    grdGrid->setColumns(kolumny);

    // The alias A is the one vOdswiez gives to the procedure in its statement.
    sSortowanie = QStringLiteral("ORDER BY A.AGREGACJA");
    sSzukana = QStringLiteral("AGREGACJA");
    sPolaCheckbox = QStringLiteral("BILANSOWE,SALDO_DWUSTRONNE,AGREGACJA_SUM,");
    bRosnaco = true;
    // The first opening runs before the window is shown.
    vOdswiez();
    // Any value below -99 tells FormActivate that this is the first activation: it then just
    // focuses the grid, as the data has already been read.
    iAktywacja = -1000;
    if (dmMain)
        dmMain->vUpdateSQL(this, queDane->sql());
    // Takes 100 less than each measure dmMain gives, but not below the window's minimum: a width
    // of 1920 gives 1820.
    if (dmMain)
        resize(std::max(minimumWidth(), dmMain->PobierzSzerokosc() - 100),
               std::max(minimumHeight(), dmMain->PobierzWysokosc() - 100));
}

TfrmPrezentacjaAgrFast::~TfrmPrezentacjaAgrFast()
{
    // Cleared just when it points to this instance, so destroying one window doesn't lose another.
    if (frmPrezentacjaAgrFast == this)
        frmPrezentacjaAgrFast = nullptr;
}

// Rebuilds and reopens the query from the present choices, then returns to the row that was
// current. An exception from any step between closing and the totals ends in one message and
// m_bBlad, and the controls are restored on both paths.
void TfrmPrezentacjaAgrFast::vOdswiez()
{
    m_bBlad = false;
    setCursor(Qt::BusyCursor);
    // Read before the query is closed, because the current row is lost with it.
    const int iID = qz::iIDBiezacy(queDane, 0);
    grdGrid->setEnabled(false);
    queDane->disableControls();
    try {
        queDane->close();
        // Three lines of SQL: the procedure call, the chosen filter's condition and the order. The
        // middle line stays empty unless the filter has a number of at least 1 and a condition
        // text.
        queDane->setSql({QStringLiteral("select * from JV_PREZENTACJA_AGR_FAST( :OKRES,:KSIEG,:BILANS,:SCHEMAT_ID,:START,:END,"
                                        ":SYNT,:POKAZ_SZCZEGOL ) A"),
                         m_filtr.iId >= 1 && !m_filtr.sWarunek.isEmpty() ? QStringLiteral("WHERE ") + m_filtr.sWarunek + QStringLiteral(" ") : QString(),
                         sSortowanie});
        queDane->paramByName(QStringLiteral("POKAZ_SZCZEGOL")).setAsInteger(0);
        // The tab position is shifted down by one: the first tab sends -1, the sixth sends 4.
        queDane->paramByName(QStringLiteral("OKRES")).setAsInteger(tabTop->currentIndex() - 1);
        // Both radio groups are shifted the same way, so their first item sends -1. By the texts
        // in vBudujParametryWydruku, item 0 here means all entries, item 1 (sent as 0) the
        // unposted ones and item 2 (sent as 1) the posted ones.
        queDane->paramByName(QStringLiteral("KSIEG")).setAsInteger(rgSelect2->itemIndex() - 1);
        queDane->paramByName(QStringLiteral("BILANS")).setAsInteger(rgSelect1->itemIndex() - 1);
        queDane->paramByName(QStringLiteral("SCHEMAT_ID")).setAsInteger(iSchemat);
        // Text that is empty or not a whole number becomes 0, because toInt returns 0 when it
        // fails; " 3 " becomes 3.
        queDane->paramByName(QStringLiteral("START")).setAsInteger(sZnakStart.trimmed().toInt());
        queDane->paramByName(QStringLiteral("END")).setAsInteger(sZnakEnd.trimmed().toInt());
        // Without chosen accounts the parameter is cleared instead of being given an empty text.
        if (sKontaSynt.isEmpty())
            queDane->paramByName(QStringLiteral("SYNT")).clear();
        else
            queDane->paramByName(QStringLiteral("SYNT")).setAsString(sKontaSynt);
        qz::vOtworzZMaskami(queDane);
        qz::vKwotyDoPrawej(queDane);
        // The former row may be missing under the new conditions; the cursor then goes to the
        // first row.
        if (!queDane->locate(QStringLiteral("ID"), iID))
            queDane->first();
        // Needs the opened query, and stands inside the try so that a failure in the totals is
        // reported like one in the query.
        if (dmFinanse)
            dmFinanse->vZestawieniePodsumowanie(pnlPodglad, queDane, QString::fromUtf8(kOpisyPodsumowaniaAgregacji), QString::fromUtf8(kPolaPodsumowaniaAgregacji), 75);
    } catch (const std::exception &e) {
        // The failure is shown; the grid stays with what could be read.
        m_bBlad = true;
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    // Outside the try block, so that a failed refresh doesn't leave the data controls and the grid
    // disabled.
    queDane->enableControls();
    grdGrid->setEnabled(true);
    grdGrid->viewport()->update();
    // The constructor refreshes before the window is shown, and there is no focus to take then.
    if (isVisible())
        grdGrid->setFocus();
    unsetCursor();
}

// Takes over typed conditions and refreshes. Dropping the scheme matters for printing too: with
// iSchemat above 0, vBudujParametryWydruku would replace these marks and accounts with the
// scheme's.
void TfrmPrezentacjaAgrFast::vUstawWarunki(const QString &sStart, const QString &sEnd, const QString &sKonta)
{
    iSchemat = -1;
    sZnakStart = sStart;
    sZnakEnd = sEnd;
    sKontaSynt = sKonta;
    vOdswiez();
}

void TfrmPrezentacjaAgrFast::vTemp1()
{
    TfrmWyborWarunekAgr dialog(this, sZnakStart, sZnakEnd, sKontaSynt);
    // Any other answer leaves the conditions and the shown data as they are.
    if (dialog.exec() == TfrmQZWybor::mrYes)
        vUstawWarunki(dialog.sStart(), dialog.sEnd(), dialog.sKontaSynt());
}

void TfrmPrezentacjaAgrFast::vTemp2()
{
    if (!isVisible())
        return;
    // Set before the picker opens, so that the activation on return finds code 11 and looks for
    // the chosen scheme in Tag.
    iAktywacja = 11;
    if (dmKartoteka)
        dmKartoteka->SchematAgrModalne(this);
}

// Acts once on the code left in iAktywacja: below -99 for the first showing, 11 for the return
// from the scheme picker, 100 for the filter. Other codes cause no refresh here.
void TfrmPrezentacjaAgrFast::FormActivate()
{
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    if (iAktywacja < -99) {
        grdGrid->setFocus();
    } else if (iAktywacja == 11) {
        // A Tag of 0 or less means no scheme to take over, so the former conditions and rows stay.
        if (Tag > 0) {
            iSchemat = Tag;
            vOdswiez();
        }
    } else if (iAktywacja == 100) {
        vFiltr();
    }
    // The code is used up; otherwise each later activation would repeat the refresh or the filter
    // step.
    iAktywacja = 0;
}

// Rebuilds lstWydruk from nothing: the end marker, the sorting and month lines, the chosen
// narrowings and period, the summing range, the accounts and the filter. Without dmMain the list
// holds the marker alone. A database error is shown, and the lines gathered so far remain.
void TfrmPrezentacjaAgrFast::vBudujParametryWydruku()
{
    lstWydruk->clear();
    *lstWydruk << QStringLiteral("PARAMS_END");
    if (!dmMain)
        return;
    dmMain->vDodajWydrukSortowanie(lstWydruk, grdGrid, sSzukana, bRosnaco);
    dmMain->vDodajWydrukMiesiacZamk(lstWydruk);
    const QStringList bilans{QStringLiteral("Konta bilansowe i pozabilansowe"), QStringLiteral("Konta pozabilansowe"),
                             QStringLiteral("Konta bilansowe")};
    const QStringList ksieg{QStringLiteral("Wszystkie dekrety"), QStringLiteral("Dekrety niezaksięgowane"),
                            QStringLiteral("Dekrety zaksięgowane")};
    *lstWydruk << bilans.value(rgSelect1->itemIndex()) << ksieg.value(rgSelect2->itemIndex())
               << QStringLiteral("Okres do :") + tabTop->tabText(tabTop->currentIndex());
    QString sPominiete;
    try {
        // A scheme is known here by its number alone, so its marks and accounts are read for the
        // description. They are stored in the window's own fields, and a null column leaves the
        // field's present value.
        if (iSchemat > 0) {
            fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
            s.setSql(QStringLiteral("SELECT * FROM JV_SCHEMAT_AGR WHERE ID = ?"));
            s.params()[0].setValue(iSchemat);
            s.execQuery();
            if (s.open() && !s.eof()) {
                if (!s.fieldByName(QStringLiteral("ZNAK_START")).isNull())
                    sZnakStart = s.fieldByName(QStringLiteral("ZNAK_START")).asString();
                if (!s.fieldByName(QStringLiteral("ZNAK_END")).isNull())
                    sZnakEnd = s.fieldByName(QStringLiteral("ZNAK_END")).asString();
                if (!s.fieldByName(QStringLiteral("KONTO_SYNT")).isNull())
                    sKontaSynt = s.fieldByName(QStringLiteral("KONTO_SYNT")).asString();
                // The scheme holds up to five conditions in numbered columns. One counts when both
                // ends are filled in, the start is at least 1 and the end above 0. START_1 = 3,
                // END_1 = 4 and WARTOSC_1 = 20 give " [(3,4)=20] ".
                for (int i = 1; i <= 5; ++i) {
                    const fb::SqlField start = s.fieldByName(QStringLiteral("START_%1").arg(i));
                    const fb::SqlField koniec = s.fieldByName(QStringLiteral("END_%1").arg(i));
                    if (!start.isNull() && !koniec.isNull() && start.asInteger() >= 1 && koniec.asInteger() > 0)
                        sPominiete += QStringLiteral(" [(%1,%2)=%3] ")
                                          .arg(start.asInteger())
                                          .arg(koniec.asInteger())
                                          .arg(s.fieldByName(QStringLiteral("WARTOSC_%1").arg(i)).asString());
                }
            }
            s.close();
        }
        *lstWydruk << QStringLiteral("Sumowanie od znaku ") + sZnakStart + QStringLiteral(" do znaku ") + sZnakEnd;
        if (sKontaSynt.trimmed().isEmpty()) {
            *lstWydruk << QStringLiteral("Wszystkie konta");
        } else {
            // The IDs as numbers only: the list reaches the statement as checked literals.
            QStringList ids;
            // Each part is converted to a number and written back from it; parts that aren't
            // numbers are dropped. "12, 7,x" leaves 12 and 7, hence IN (12,7).
            for (const QString &t : sKontaSynt.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool bLiczba = false;
                const int id = t.trimmed().toInt(&bLiczba);
                if (bLiczba)
                    ids << QString::number(id);
            }
            QStringList numery;
            // With no number left the query is skipped, since IN () isn't valid SQL.
            if (!ids.isEmpty()) {
                fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
                s.setSql(QStringLiteral("SELECT NUMER FROM JV_PLANKONT WHERE ID IN (") + ids.join(QLatin1Char(',')) +
                         QStringLiteral(") ORDER BY NUMER"));
                s.execQuery();
                while (s.open() && !s.eof()) {
                    numery << s.field(0).asString();
                    s.next();
                }
                s.close();
            }
            if (!numery.isEmpty())
                *lstWydruk << QStringLiteral("Konta w ramach ") + numery.join(QLatin1Char(','));
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    if (!sPominiete.isEmpty())
        *lstWydruk << QStringLiteral("Pominięte znaki kont : ") + sPominiete;
    // The builder may return no list, in which case nothing is added; a returned one is copied
    // line by line and freed at the end of the statement.
    if (m_filtr.iId > 0)
        if (std::unique_ptr<QStringList> filtr = dmMain->BuildUserDefFilter(m_filtr.iId))
            *lstWydruk << *filtr;
}

void TfrmPrezentacjaAgrFast::vDrukuj()
{
    // Built anew for each printout, so that the lines follow the choices in force now.
    vBudujParametryWydruku();
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queDane, lstWydruk);
}
