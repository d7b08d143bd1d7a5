/*
 * Compares the two sides of a budget scheme through the procedure JV_PREZENTACJA_BUDZET, as single
 * rows or summed ones. Nothing can be read until a scheme is picked: vTemp1 opens the picker,
 * FormActivate takes the number from Tag, and vOdswiez reads the scheme's name, accounts and
 * column titles before it opens the statement. The mode in rgSelect1 goes to the procedure and
 * also decides whether the SQL groups its rows. Printing relies on what the last refresh left in
 * the window.
 */
#include "tfrmprezentacjabudzet.h"

#include "bases/qzbazy.h"
#include "corelib/cdane.h"
#include "dictionaries/tdmkartoteka.h"
#include "printouts/tdmrep.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>

TfrmPrezentacjaBudzet *frmPrezentacjaBudzet = nullptr;

namespace {

// Used as the caption and as the stem of the info line, to which vOdswiez adds the scheme's name
// in brackets.
const QString kTytul = QStringLiteral("Zestawienia budżetowe");

} // namespace

TfrmPrezentacjaBudzet::TfrmPrezentacjaBudzet(QWidget *owner, bool bWyborOkna)
    : TfrmQZZest(owner, bWyborOkna, QStringLiteral("TfrmPrezentacjaBudzet"))
{
    sTematPomocy = QStringLiteral("HTML/J_V.html");
    setCaption(kTytul);
    vPokazLewyPanel(false);
    vPokazPodglad(false);
    vPokazInfo(true);
    pnlInfo->setText(kTytul);
    vUstawZawezenie(rgSelect1, QStringLiteral("sKontoParag"), 0);
    rgSelect2->hide();
    pnlRadioGroup->show();

    actTemp1->setText(QStringLiteral("Wybór schematu"));
    actTemp1->setShortcut(QKeySequence(Qt::Key_F7));
    actTemp1->setToolTip(QStringLiteral("F7 - Wybór schematu"));
    lblTemp1->setText(QStringLiteral("F7"));
    // The aggregation window's picture for this key reads "Schemat agregacji": here the
    // button says what it chooses, a budget scheme.
    btnTemp1->setIcon(QIcon());
    btnTemp1->setText(actTemp1->text());
    btnTemp1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnTemp1->setToolTip(actTemp1->toolTip());
    btnTemp1->show();
    lblTemp1->show();
    pmiTemp1->setText(actTemp1->text());
    pmiTemp1->setVisible(true);
    actPrzelaczSum = ui::namedAction(this, QStringLiteral("actPrzelaczSum"), QStringLiteral("Przełącz sumowanie"),
                                     QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    connect(actPrzelaczSum, &QAction::triggered, this, [this] {
        if (!isVisible())
            return;
        // Steps through the summing modes and wraps round: with four items, index 3 goes to (3 +
        // 1) % 4 = 0. The test for n keeps an empty group from dividing by zero.
        const int n = int(rgSelect1->pozycje().size());
        rgSelect1->setItemIndex(n > 0 ? (rgSelect1->itemIndex() + 1) % n : 0);
        vOdswiez();
    });

    grdGrid->setColumns({{QStringLiteral("PARAGRAF_SUM"), QStringLiteral("Konto / paragraf"), 176},
                         {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 281},
                         {QStringLiteral("STRONA_1"), QStringLiteral("Strona 1"), 100},
                         {QStringLiteral("STRONA_2"), QStringLiteral("Strona 2"), 100},
                         {QStringLiteral("DELTA"), QStringLiteral("Różnica"), 100},
                         {QStringLiteral("PARAGRAF"), QStringLiteral("Paragraf"), 120}});
    sSortowanie = QStringLiteral("ORDER BY B.PARAGRAF_SUM");
    sSzukana = QStringLiteral("PARAGRAF_SUM");
    bRosnaco = true;
    // iSchemat is still 0 here, so this call opens no statement and the grid starts without rows.
    vOdswiez();
    if (dmMain) {
        dmMain->vUpdateSQL(this, queDane->sql());
        resize(std::max(minimumWidth(), dmMain->PobierzSzerokosc() - 100),
               std::max(minimumHeight(), dmMain->PobierzWysokosc() - 100));
    }
}

TfrmPrezentacjaBudzet::~TfrmPrezentacjaBudzet()
{
    if (frmPrezentacjaBudzet == this)
        frmPrezentacjaBudzet = nullptr;
}

// Closes the statement and, if a scheme is set, opens it again for the present period and mode. An
// exception sets m_bBlad and is shown; the controls are restored either way.
void TfrmPrezentacjaBudzet::vOdswiez()
{
    m_bBlad = false;
    setCursor(Qt::BusyCursor);
    QString sPowrot;
    // PARAGRAF_SUM serves as the key for finding the row again, as this statement returns no ID.
    // It must be read before the close.
    if (queDane->active() && !queDane->isEmpty() && queDane->findField(QStringLiteral("PARAGRAF_SUM")))
        sPowrot = queDane->fieldByName(QStringLiteral("PARAGRAF_SUM")).asString();
    grdGrid->setEnabled(false);
    queDane->disableControls();
    try {
        queDane->close();
        // Without a scheme the query stays closed, which vDrukuj later takes as the sign that
        // there is nothing to print.
        if (iSchemat > 0 && dmMain) {
            fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
            s.setSql(QStringLiteral("SELECT NAZWA, SCHEMAT_1, SCHEMAT_2, KOLUMNA_1, KOLUMNA_2 FROM JV_SCHEMAT_BUDZET WHERE ID = ?"));
            s.params()[0].setValue(iSchemat);
            s.execQuery();
            if (s.open() && !s.eof()) {
                // Fields are taken by their place in the SELECT above: 0 the name, 1 and 2 the
                // accounts of each side, 3 and 4 the column titles. The accounts are kept in
                // members because the printout quotes them.
                sKontaStrony1 = s.field(1).asString();
                sKontaStrony2 = s.field(2).asString();
                pnlInfo->setText(kTytul + QStringLiteral(" [") + s.field(0).asString() + QStringLiteral("]"));
                pnlInfo->setFixedHeight(30);
                // The columns are changed in a copy, so the new titles take effect with the
                // setColumns call after the loop. A null title in the scheme leaves the column's
                // present one.
                QList<ui::GridColumn> kolumny = grdGrid->columns();
                for (ui::GridColumn &k : kolumny) {
                    if (k.fieldName == QLatin1String("STRONA_1") && !s.field(3).isNull())
                        k.title = s.field(3).asString();
                    if (k.fieldName == QLatin1String("STRONA_2") && !s.field(4).isNull())
                        k.title = s.field(4).asString();
                }
                grdGrid->setColumns(kolumny);
            }
            s.close();
            // Modes 1 and 3 sum the rows that share PARAGRAF_SUM, NAZWA and PARAGRAF. Two such
            // rows with 100 and 50 on side 1 and 30 and 20 on side 2 become one row with 150, 50
            // and a difference of 100. The other modes show the procedure's rows and its own
            // DELTA.
            const int iTryb = rgSelect1->itemIndex();
            const QString sKolumny =
                iTryb == 1 || iTryb == 3
                    ? QStringLiteral("select B.PARAGRAF_SUM, B.NAZWA, SUM(B.STRONA_1) AS STRONA_1, SUM(B.STRONA_2) AS STRONA_2, "
                                     "SUM(B.STRONA_1) - SUM(B.STRONA_2) AS DELTA, B.PARAGRAF")
                    : QStringLiteral("select B.PARAGRAF_SUM, B.NAZWA, B.STRONA_1, B.STRONA_2, B.DELTA, B.PARAGRAF");
            QStringList sql{sKolumny, QStringLiteral("from JV_PREZENTACJA_BUDZET(:OKRES,:SCHEMAT,:TYP_SUM) B")};
            // Must be added under the same condition as the SUM columns above and name each column
            // that isn't summed, or the database rejects the statement. The order follows it, as
            // SQL requires.
            if (iTryb == 1 || iTryb == 3)
                sql << QStringLiteral("group by B.PARAGRAF_SUM, B.NAZWA, B.PARAGRAF");
            sql << QString() << sSortowanie;
            queDane->setSql(sql);
            // Tab positions start at 0 and the value sent starts at -1, so the third tab sends 1.
            queDane->paramByName(QStringLiteral("OKRES")).setAsInteger(tabTop->currentIndex() - 1);
            queDane->paramByName(QStringLiteral("SCHEMAT")).setAsInteger(iSchemat);
            queDane->paramByName(QStringLiteral("TYP_SUM")).setAsInteger(iTryb);
            qz::vOtworzZMaskami(queDane, false);
            qz::vKwotyDoPrawej(queDane);
            // On the first opening there is no earlier row to look for.
            if (!sPowrot.isEmpty())
                queDane->locate(QStringLiteral("PARAGRAF_SUM"), sPowrot);
        }
    } catch (const std::exception &e) {
        // A failed statement is said, not left to look like an empty one.
        m_bBlad = true;
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    queDane->enableControls();
    grdGrid->setEnabled(true);
    grdGrid->viewport()->update();
    if (isVisible())
        grdGrid->setFocus();
    unsetCursor();
}

void TfrmPrezentacjaBudzet::vTemp1()
{
    if (!isVisible())
        return;
    // The flag and the cleared scheme must precede the picker, because the activation on return
    // reads them. Until FormActivate sets a new number, a refresh would just close the statement.
    bWyborSchematu = true;
    iSchemat = -1;
    if (dmKartoteka)
        dmKartoteka->SchematBudzetModalne(this);
}

void TfrmPrezentacjaBudzet::FormActivate()
{
    if (dmMain)
        dmMain->vZainstalujAppMessage();
    // Both are needed: the flag says the picker was opened from here, and a positive Tag carries
    // the scheme. Other activations don't reload the data.
    if (bWyborSchematu && Tag > 0) {
        iSchemat = Tag;
        vOdswiez();
    }
    // Dropped whether or not a scheme came back, so that the next activation isn't taken for a
    // return from the picker.
    bWyborSchematu = false;
    if (iAktywacja < -99)
        grdGrid->setFocus();
    iAktywacja = 0;
}

void TfrmPrezentacjaBudzet::vBudujParametryWydruku()
{
    // Three values stand before the end marker: the scheme's number, the period tab's text and the
    // summing mode. A scheme of -1 is written as 0. The descriptive lines come after the marker
    // and need dmMain.
    lstWydruk->clear();
    *lstWydruk << QString::number(std::max(0, iSchemat)) << tabTop->tabText(tabTop->currentIndex())
               << QString::number(rgSelect1->itemIndex()) << QStringLiteral("PARAMS_END");
    if (!dmMain)
        return;
    dmMain->vDodajWydrukSortowanie(lstWydruk, grdGrid, sSzukana, bRosnaco);
    *lstWydruk << QStringLiteral("Konta strony 1 : ") + sKontaStrony1 << QStringLiteral("Konta strony 2 : ") + sKontaStrony2
               << QStringLiteral("Sumawanie : ") + rgSelect1->pozycje().value(rgSelect1->itemIndex());
    if (m_filtr.iId > 0)
        if (std::unique_ptr<QStringList> filtr = dmMain->BuildUserDefFilter(m_filtr.iId))
            *lstWydruk << *filtr;
}

void TfrmPrezentacjaBudzet::vDrukuj()
{
    // Without a scheme there is no statement: the printout would find no data to read.
    if (!queDane->active()) {
        ui::showMessage(this, QStringLiteral("Nie wybrano schematu zestawienia: wybierz go klawiszem F7, potem drukuj."));
        return;
    }
    // Comes after the check above, since the accounts it quotes were filled in when the scheme was
    // read.
    vBudujParametryWydruku();
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queDane, lstWydruk);
}
