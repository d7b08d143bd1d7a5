/*
 * Shows the postings of one closed month in a grid, with a tab for each closed month and a list of
 * document codes to tick. The constructor opens the first rows with kPierwszeOtwarcie, then leaves
 * a six-line SELECT in queData. Changing the tab, the ticks or the sort order edits lines of that
 * SELECT and runs it again through vPrzebuduj. The state shared by these steps is iOkres,
 * bWszystkieKody and the lists aOkresy and aKody, which must stay parallel by index to the tabs
 * and the list rows.
 */
#include "tfrmdzienniki.h"
#include "corelib/lists/cstanlisty.h"

#include "bases/qzbazy.h"
#include "corelib/cdane.h"
#include "printouts/tdmrep.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The code here only clears this pointer, in the destructor; vDziennikiMDI passes it to
// vOtworzOkno.
TfrmDzienniki *frmDzienniki = nullptr;

namespace {

// First line of the kept SELECT. The lines are addressed by position: 0 and 1 columns, 2 tables, 3
// the WHERE, 4 the account joins, 5 the ORDER BY. Adding or removing one shifts the indexes used
// in vPrzebuduj and vKliknietoTytul.
const QString kKolumny0 = QStringLiteral(
    "SELECT a.ID, a.NUMER_DOK, a.DATA_DOKUMENTU, a.DATA_WPROWADZENIA, a.DATA_KSIEGOWANIA, e.KOD, ");
// B_WN and B_MA are the same column of JV_PLANKONT read through two aliases, c for the WN account
// and d for the MA account, so they need distinct names.
const QString kKolumny1 = QStringLiteral(
    "b.ID_KONTO_WN, b.ID_KONTO_MA, b.LP, b.NAZWA_WN, b.KWOTA, b.NAZWA_MA, b.TRESC, b.NR_RACH, b.NR_DZIENNIKA, "
    "b.DATA_OP_GOSP, c.BILANSOWE AS B_WN, d.BILANSOWE AS B_MA");
const QString kTabele = QStringLiteral("FROM JV_DOKUMENTY a, JV_DEKRETY b, JV_PLANKONT c, JV_PLANKONT d, JV_KODY_DOK e");
// These are inner joins, so a posting without a matching account on either side gives no row.
// vPrzebuduj extends this line with its own conditions.
const QString kKonta = QStringLiteral("AND c.ID = b.ID_KONTO_WN AND d.ID = b.ID_KONTO_MA");
// The first opening's rows, read in the journal's own order (document number under the Polish
// collation, then line) but document by document: the documents of the month walked along the
// index of their numbers, each number's postings by their line. The first rows thus come without
// the whole month read and sorted first, as the journal's statement has to.
const QString kPierwszeOtwarcie = QStringLiteral(
    "EXECUTE BLOCK (MIESIAC INTEGER = :OKRES) RETURNS ("
    " ID TYPE OF COLUMN JV_DOKUMENTY.ID, NUMER_DOK TYPE OF COLUMN JV_DOKUMENTY.NUMER_DOK,"
    " DATA_DOKUMENTU TYPE OF COLUMN JV_DOKUMENTY.DATA_DOKUMENTU, DATA_WPROWADZENIA TYPE OF COLUMN JV_DOKUMENTY.DATA_WPROWADZENIA,"
    " DATA_KSIEGOWANIA TYPE OF COLUMN JV_DOKUMENTY.DATA_KSIEGOWANIA, KOD TYPE OF COLUMN JV_KODY_DOK.KOD,"
    " ID_KONTO_WN TYPE OF COLUMN JV_DEKRETY.ID_KONTO_WN, ID_KONTO_MA TYPE OF COLUMN JV_DEKRETY.ID_KONTO_MA,"
    " LP TYPE OF COLUMN JV_DEKRETY.LP, NAZWA_WN TYPE OF COLUMN JV_DEKRETY.NAZWA_WN, KWOTA TYPE OF COLUMN JV_DEKRETY.KWOTA,"
    " NAZWA_MA TYPE OF COLUMN JV_DEKRETY.NAZWA_MA, TRESC TYPE OF COLUMN JV_DEKRETY.TRESC, NR_RACH TYPE OF COLUMN JV_DEKRETY.NR_RACH,"
    " NR_DZIENNIKA TYPE OF COLUMN JV_DEKRETY.NR_DZIENNIKA, DATA_OP_GOSP TYPE OF COLUMN JV_DEKRETY.DATA_OP_GOSP,"
    " B_WN TYPE OF COLUMN JV_PLANKONT.BILANSOWE, B_MA TYPE OF COLUMN JV_PLANKONT.BILANSOWE) AS"
    " DECLARE VARIABLE NUMER TYPE OF COLUMN JV_DOKUMENTY.NUMER_DOK;"
    " DECLARE VARIABLE POPRZEDNI TYPE OF COLUMN JV_DOKUMENTY.NUMER_DOK;"
    " DECLARE VARIABLE PIERWSZY SMALLINT = 1;"
    " BEGIN"
    // Documents of equal numbers (equal under the collation, or both without one) are one
    // group: their postings come together, by line, as the journal's order has them.
    "  FOR SELECT a.NUMER_DOK FROM JV_DOKUMENTY a WHERE a.ID_OKRESU = :MIESIAC"
    "   ORDER BY a.NUMER_DOK COLLATE PXW_PLK INTO :NUMER DO"
    "  BEGIN"
    "   IF (PIERWSZY = 1 OR (NUMER IS NULL AND POPRZEDNI IS NOT NULL) OR (NUMER IS NOT NULL AND POPRZEDNI IS NULL)"
    "       OR NUMER COLLATE PXW_PLK <> POPRZEDNI COLLATE PXW_PLK) THEN"
    "   BEGIN"
    "    PIERWSZY = 0; POPRZEDNI = NUMER;"
    "    FOR SELECT a.ID, a.NUMER_DOK, a.DATA_DOKUMENTU, a.DATA_WPROWADZENIA, a.DATA_KSIEGOWANIA, e.KOD,"
    "      b.ID_KONTO_WN, b.ID_KONTO_MA, b.LP, b.NAZWA_WN, b.KWOTA, b.NAZWA_MA, b.TRESC, b.NR_RACH, b.NR_DZIENNIKA,"
    "      b.DATA_OP_GOSP, c.BILANSOWE, d.BILANSOWE"
    "     FROM JV_DOKUMENTY a, JV_DEKRETY b, JV_PLANKONT c, JV_PLANKONT d, JV_KODY_DOK e"
    "     WHERE (a.NUMER_DOK COLLATE PXW_PLK = :NUMER COLLATE PXW_PLK OR (:NUMER IS NULL AND a.NUMER_DOK COLLATE PXW_PLK IS NULL))"
    "      AND a.ID_OKRESU = :MIESIAC AND b.ID_DOKUMENTU = a.ID AND e.ID = a.RODZAJ_ID"
    "      AND c.ID = b.ID_KONTO_WN AND d.ID = b.ID_KONTO_MA"
    // Left to itself the optimizer may start from the postings and read the year's.
    "     PLAN SORT (JOIN (a INDEX (JV_DOKUMENTY_NUMER_PLK), b INDEX (JV_DEKRETY_DOKUMENT_LP), c INDEX (PK_JV_PLANKONT),"
    "      d INDEX (PK_JV_PLANKONT), e INDEX (PK_JV_KODY_DOK)))"
    "     ORDER BY b.LP"
    "     INTO :ID, :NUMER_DOK, :DATA_DOKUMENTU, :DATA_WPROWADZENIA, :DATA_KSIEGOWANIA, :KOD, :ID_KONTO_WN, :ID_KONTO_MA,"
    "      :LP, :NAZWA_WN, :KWOTA, :NAZWA_MA, :TRESC, :NR_RACH, :NR_DZIENNIKA, :DATA_OP_GOSP, :B_WN, :B_MA DO"
    "     SUSPEND;"
    "   END"
    "  END"
    " END");
// vWypelnijOkresy puts this text on the information panel when no closed month was read.
const QString kBrakZamknietych = QStringLiteral(
    " Dziennik obejmuje tylko miesiące zamknięte, a żaden miesiąc nie jest jeszcze zamknięty "
    "(JV → Administrator JV → zamknięcie miesiąca).");

// Makes a button of the list header that runs the given action. Without dmMain, its image list or
// the image itself, the button stays usable with its text alone.
QToolButton *przyciskListy(QWidget *rodzic, QAction *akcja, const QString &sNazwa, int iObraz)
{
    auto *b = ui::named(new QToolButton(rodzic), sNazwa);
    // This comes before the icon and any later setText, because setDefaultAction copies the
    // action's own text and icon onto the button and would overwrite them.
    b->setDefaultAction(akcja);
    b->setAutoRaise(true);
    // A click must not take the keyboard focus, which vDrzewko moves between the code list and the
    // grid.
    b->setFocusPolicy(Qt::NoFocus);
    ui::ImageList *obrazy = dmMain ? dmMain->PobierzSrednie() : nullptr;
    const QIcon ikona = obrazy ? obrazy->icon(iObraz) : QIcon();
    if (!ikona.isNull()) {
        b->setIcon(ikona);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    return b;
}

} // namespace

// Builds the window while it is still hidden. The handlers connected here test isVisible, so
// filling the controls does not start queries; the rows are opened once, explicitly, near the end.
TfrmDzienniki::TfrmDzienniki() : TfrmQZZest(nullptr, false, QStringLiteral("TfrmDzienniki"))
{
    // An alias and not a second query: whatever the base class does to queDane happens to queData
    // too.
    queData = queDane;
    queData->setObjectName(QStringLiteral("queData"));
    setCaption(QStringLiteral(" Zestawienie dzienników."));
    setMinimumSize(900, 600);
    vPokazPodglad(false);
    vPokazInfo(false);
    pnlRadioGroup->hide();

    // The month shown: the last closed one, the opening balance when none is.
    try {
        if (dmMain) {
            fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
            s.setSql(QStringLiteral("SELECT MAX(ID) FROM JV_ROK_OBRACHUNKOWY WHERE ZAKSIEGOWANY = 1"));
            s.execQuery();
            // MAX over no rows still returns one row, holding NULL, so the null test is what turns
            // "nothing closed" into 0. With months 1, 2 and 3 closed the result is 3.
            iOkres = s.open() && !s.eof() && !s.field(0).isNull() ? s.field(0).asInteger() : 0;
            s.close();
        }
    } catch (...) {
        iOkres = 0;
    }

    // Tabs of the closed months only.
    tabTop->setObjectName(QStringLiteral("tabOkresy"));
    // Drops connections already made from the tab bar to this window, so that a tab change runs
    // only the handler connected next.
    tabTop->disconnect(this);
    connect(tabTop, &QTabBar::currentChanged, this, [this](int i) {
        // The index is -1 when the bar has no current tab, and aOkresy may be read only within its
        // size.
        if (!isVisible() || i < 0 || i >= aOkresy.size())
            return;
        iOkres = aOkresy[i];
        vPrzebuduj(false);
    });

    // The code list at the left with "Wszystko" and "Nic".
    vPokazLewyPanel(true);
    // The base class's left panel is reused as the holder of the code list.
    pnlLeft->setObjectName(QStringLiteral("pnlKod"));
    actZaznacz = ui::namedAction(this, QStringLiteral("actZaznacz"), QStringLiteral("&Zaznacz wszystko"),
                                 QKeySequence(Qt::CTRL | Qt::Key_A));
    actOdznacz = ui::namedAction(this, QStringLiteral("actOdznacz"), QStringLiteral("Nic"), {});
    connect(actZaznacz, &QAction::triggered, this, [this] {
        if (isVisible())
            vZaznaczWszystkie(true);
    });
    connect(actOdznacz, &QAction::triggered, this, [this] {
        if (isVisible())
            vZaznaczWszystkie(false);
    });
    auto *naglowek = new QWidget(pnlLeft);
    btnAll = przyciskListy(naglowek, actZaznacz, QStringLiteral("btnAll"), 0);
    // Replaces the longer text that the button took from actZaznacz.
    btnAll->setText(QStringLiteral("Wszystko"));
    btnNone = przyciskListy(naglowek, actOdznacz, QStringLiteral("btnNone"), 1);
    auto *przyciski = new QHBoxLayout(naglowek);
    przyciski->setContentsMargins(2, 2, 2, 2);
    przyciski->addWidget(btnAll);
    przyciski->addWidget(btnNone);
    przyciski->addStretch(1);
    lstKod = ui::named(new QListWidget(pnlLeft), QStringLiteral("lstKod"));
    lstKod->setCursor(Qt::PointingHandCursor);
    auto *lewy = new QVBoxLayout(pnlLeft);
    lewy->setContentsMargins(0, 0, 0, 0);
    lewy->addWidget(naglowek);
    lewy->addWidget(lstKod, 1);
    pnlLeft->setMinimumWidth(180);
    splLeft->setSizes({200, 800});
    // Runs when a single tick changes. The flag is recomputed from all rows: with three codes and
    // one unticked it becomes false and the query is limited to the other two; ticking that one
    // again removes the limit.
    connect(lstKod, &QListWidget::itemChanged, this, [this] {
        if (!isVisible())
            return;
        bool bWszystkie = true;
        for (int i = 0; i < lstKod->count(); ++i)
            bWszystkie = bWszystkie && lstKod->item(i)->checkState() == Qt::Checked;
        bWszystkieKody = bWszystkie;
        vPrzebuduj(false);
    });
    // The two actions leave only the menu; actOdswiez still exists and is connected again below.
    PopUp->removeAction(actAnuluj);
    PopUp->removeAction(actOdswiez);
    // F5 reads the closed months again and rebuilds the list.
    disconnect(actOdswiez, nullptr, this, nullptr);
    // The earlier connections of this action to the window are gone by now, so one trigger reads
    // the data once.
    connect(actOdswiez, &QAction::triggered, this, [this] { vOdswiez(); });

    // The first text of each column must equal a field name of both statements, including the
    // aliases B_WN and B_MA. The same name reaches vKliknietoTytul, which translates it back to a
    // table column.
    grdGrid->setColumns({{QStringLiteral("ID"), QStringLiteral("ID"), 40, false},
                         {QStringLiteral("NR_DZIENNIKA"), QStringLiteral("Nr dzienn."), 60},
                         {QStringLiteral("KOD"), QStringLiteral("Kod"), 30},
                         {QStringLiteral("NUMER_DOK"), QStringLiteral("Numer dok."), 120},
                         {QStringLiteral("DATA_DOKUMENTU"), QStringLiteral("Data dok."), 65},
                         {QStringLiteral("DATA_WPROWADZENIA"), QStringLiteral("Data wprow."), 65},
                         {QStringLiteral("DATA_KSIEGOWANIA"), QStringLiteral("Data księg."), 65},
                         {QStringLiteral("LP"), QStringLiteral("LP"), 40},
                         {QStringLiteral("NAZWA_WN"), QStringLiteral("Konto WN"), 150},
                         {QStringLiteral("B_WN"), QStringLiteral("Bilansowe WN"), 40, false},
                         {QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 70},
                         {QStringLiteral("NAZWA_MA"), QStringLiteral("Konto MA"), 150},
                         {QStringLiteral("B_MA"), QStringLiteral("Bilansowe MA"), 40, false},
                         {QStringLiteral("NR_RACH"), QStringLiteral("Nr rach."), 120},
                         {QStringLiteral("DATA_OP_GOSP"), QStringLiteral("Data op. gosp."), 65},
                         {QStringLiteral("TRESC"), QStringLiteral("Treść"), 500}});
    // At this point it is NUMER_DOK, the field by which both statements order their rows first.
    sSzukana = sPoleSortowania;

    // The first opening lists every posting of the month; the rebuilds those with a number.
    const QStringList dziennik{kKolumny0, kKolumny1, kTabele,
                               QStringLiteral("WHERE (a.ID_OKRESU = :OKRES AND b.ID_DOKUMENTU = a.ID AND e.ID = a.RODZAJ_ID)"), kKonta,
                               QStringLiteral("ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("a.NUMER_DOK")) + QStringLiteral(", b.LP")};
    // The block and the later SELECT both call their parameter OKRES, so the month is bound in the
    // same way for either.
    queData->setSql(kPierwszeOtwarcie);
    try {
        queData->paramByName(QStringLiteral("OKRES")).setAsInteger(iOkres);
        qz::vOtworzZMaskami(queData);
    } catch (const std::exception &e) {
        // A failed opening is reported and construction goes on, so the tabs and codes are still
        // filled and the user can try again.
        ui::showMessage(this, QStringLiteral(" Otwarcie dzienniki .\n") + TdmMain::sOpisBledu(e));
    }
    // The query keeps the journal's text, which gives the same rows in the same order: the
    // rebuilds replace its lines, the filter reads its columns, a reopening runs it.
    queData->setSql(dziennik);
    // Selects the tab of iOkres without signalling it, so the rows just opened are not read again.
    vWypelnijOkresy();
    vWypelnijKody();
    if (dmMain) {
        dmMain->vUpdateSQL(this, queData->sql());
        // The window takes the size from dmMain less 100, but not below its minimum. A reported
        // width of 950 gives 850, which is raised to 900.
        resize(std::max(minimumWidth(), dmMain->PobierzSzerokosc() - 100),
               std::max(minimumHeight(), dmMain->PobierzWysokosc() - 100));
    }
}

TfrmDzienniki::~TfrmDzienniki()
{
    // Clears the global only when it names this very window, so destroying another instance leaves
    // the registered one reachable.
    if (frmDzienniki == this)
        frmDzienniki = nullptr;
}

// Reads the closed months anew into the tabs and aOkresy. It changes neither iOkres nor the rows;
// the callers take care of those.
void TfrmDzienniki::vWypelnijOkresy()
{
    // Removing, adding and selecting tabs all change the current index. Unblocked, each of those
    // steps could rebuild the journal of a visible window.
    const QSignalBlocker cisza(tabTop);
    while (tabTop->count() > 0)
        tabTop->removeTab(0);
    aOkresy.clear();
    if (!dmMain)
        return;
    try {
        fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
        s.setSql(QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ZAKSIEGOWANY = 1 ORDER BY ID"));
        s.execQuery();
        while (s.open() && !s.eof()) {
            const int id = s.field(0).asInteger();
            // Month 0 is labelled BO whatever its NAZWA says. The tab and its number are added
            // together to keep the indexes equal.
            tabTop->addTab(id == 0 ? QStringLiteral("BO") : s.field(1).asString());
            aOkresy << id;
            s.next();
        }
        s.close();
    } catch (...) {
        // A failed read leaves the tabs empty.
    }
    // If iOkres is no longer among the months, the index is -1 and no tab is chosen here; vOdswiez
    // then picks another month.
    const int i = int(aOkresy.indexOf(iOkres));
    if (i >= 0)
        tabTop->setCurrentIndex(i);
    vUstawSzerokoscZakladek();
    // The journal has closed months only: with none the window says so instead of an empty list.
    pnlInfo->setText(aOkresy.isEmpty() ? kBrakZamknietych : QString());
    vPokazInfo(aOkresy.isEmpty());
}

// Fills the list with every code ticked. Only the constructor calls it, so a refresh keeps the
// user's ticks and does not read new codes.
void TfrmDzienniki::vWypelnijKody()
{
    // Setting the tick of a new item would otherwise signal a change for each code.
    const QSignalBlocker cisza(lstKod);
    lstKod->clear();
    aKody.clear();
    if (dmMain) {
        try {
            fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
            s.setSql(QStringLiteral("SELECT ID, KOD, OPIS FROM JV_KODY_DOK ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("KOD")));
            s.execQuery();
            while (s.open() && !s.eof()) {
                auto *p = new QListWidgetItem(s.field(1).asString() + QStringLiteral(" - ") + s.field(2).asString(), lstKod);
                p->setFlags(p->flags() | Qt::ItemIsUserCheckable);
                p->setCheckState(Qt::Checked);
                aKody << s.field(0).asInteger();
                s.next();
            }
            s.close();
        } catch (...) {
            // A failed read leaves the list empty.
        }
    }
    bWszystkieKody = true;
    // The list as wide as its longest code and description (within reason), so that none of them
    // is cut off at its right edge.
    const int iSzerokosc = lstKod->sizeHintForColumn(0) + 2 * lstKod->frameWidth() + lstKod->verticalScrollBar()->sizeHint().width() + 4;
    // The panel gets between 200 and 360 pixels: a needed width of 150 gives 200, and 450 gives
    // 360.
    const int iLewy = std::clamp(iSzerokosc, 200, 360);
    pnlLeft->setMinimumWidth(iLewy);
    QList<int> rozmiary = splLeft->sizes();
    if (rozmiary.size() == 2 && rozmiary[0] < iLewy) {
        // What the left side gains the right side loses, so the total stays the same: sizes 200
        // and 800 with a needed 260 become 260 and 740. The limit at 0 matters when the right side
        // is narrower than the gain.
        rozmiary[1] = std::max(0, rozmiary[1] - (iLewy - rozmiary[0]));
        rozmiary[0] = iLewy;
        splLeft->setSizes(rozmiary);
    }
}

void TfrmDzienniki::vZaznaczWszystkie(bool bZaznacz)
{
    {
        // The blocker ends with this inner block. It keeps the item handler quiet, so ticking many
        // codes costs one rebuild and not one per code.
        const QSignalBlocker cisza(lstKod);
        for (int i = 0; i < lstKod->count(); ++i)
            lstKod->item(i)->setCheckState(bZaznacz ? Qt::Checked : Qt::Unchecked);
    }
    // Set by hand because the blocked handler did not compute it. False with no tick left makes
    // vPrzebuduj ask for no rows.
    bWszystkieKody = bZaznacz;
    vPrzebuduj(false);
}

void TfrmDzienniki::vOdswiez()
{
    // A month closed while the window is open gets its tab; the month shown stays while it is
    // closed (and had its tab), otherwise the last closed one is shown.
    const QList<int> przed = aOkresy;
    vWypelnijOkresy();
    // With months 1 and 2 known and 2 shown, closing month 3 adds a tab and leaves 2 in place. If
    // only month 1 remains closed, month 1 is shown. If nothing was closed before and month 1 now
    // is, the view moves from 0 to 1.
    if (aOkresy != przed && (!przed.contains(iOkres) || !aOkresy.contains(iOkres))) {
        iOkres = aOkresy.isEmpty() ? 0 : *std::max_element(aOkresy.begin(), aOkresy.end());
        // The tab is moved silently because the rebuild below reads the rows anyway.
        const QSignalBlocker cisza(tabTop);
        tabTop->setCurrentIndex(int(aOkresy.indexOf(iOkres)));
    }
    vPrzebuduj(false);
}

void TfrmDzienniki::vPrzebuduj(bool bPowrot, const QString &sNaglowek)
{
    // Taken before the query is closed, while there is still a current row.
    const int iID = qz::iIDBiezacy(queData, 0);
    queData->disableControls();
    try {
        if (bWszystkieKody) {
            sWarunekKodow.clear();
        } else {
            QStringList ids;
            for (int i = 0; i < lstKod->count() && i < aKody.size(); ++i)
                if (lstKod->item(i)->checkState() == Qt::Checked)
                    ids << QString::number(aKody[i]);
            // Ticked codes 3 and 7 give " AND (e.ID IN (3,7) )". With no tick an empty IN list
            // would be a syntax error, so a condition is used that no code with an ID of zero or
            // more can meet.
            sWarunekKodow = ids.isEmpty() ? QStringLiteral(" AND (e.ID < 0)")
                                          : QStringLiteral(" AND (e.ID IN (") + ids.join(QLatin1Char(',')) + QStringLiteral(") )");
        }
        queData->close();
        QStringList sql = queData->sql();
        // Padding guarantees that positions 3 to 5 exist before they are assigned.
        while (sql.size() < 6)
            sql << QString();
        sql[3] = QStringLiteral("WHERE (a.ID_OKRESU = :OKRES AND b.ID_DOKUMENTU = a.ID AND e.ID = a.RODZAJ_ID") + sWarunekKodow +
                 QStringLiteral(")");
        // The line is built afresh from kKonta each time, so conditions of earlier rebuilds do not
        // pile up. Postings without a journal number are left out.
        sql[4] = kKonta + QStringLiteral(" AND b.NR_DZIENNIKA IS NOT NULL");
        if (m_filtr.bWlaczony())
            sql[4] += QStringLiteral(" AND ") + m_filtr.sWarunek;
        queData->setSql(sql);
        queData->paramByName(QStringLiteral("OKRES")).setAsInteger(iOkres);
        qz::vOtworzZMaskami(queData);
        // ID belongs to the document and is shared by its postings, so this finds the document
        // again, not a particular line of it. If the document is no longer listed, the first row
        // is taken.
        if (bPowrot && iID > 0 && !queData->locate(QStringLiteral("ID"), iID))
            queData->first();
    } catch (const std::exception &e) {
        ui::showMessage(this, sNaglowek + TdmMain::sOpisBledu(e));
    }
    // Placed after the catch, so the grid is switched on again also when the opening failed with a
    // reported error.
    queData->enableControls();
}

void TfrmDzienniki::vKliknietoTytul(ui::GridColumn *kolumna)
{
    if (!kolumna)
        return;
    // A copy, so the steps after the rebuild do not depend on the grid keeping the column object
    // it passed in.
    const ui::GridColumn k = *kolumna;
    const QString &pole = k.fieldName;
    // Needs the previous sort field, which is why sPoleSortowania is updated only after the
    // rebuild.
    bKliknieto(pole, sPoleSortowania);
    QString wyrazenie;
    // The alias is required because names such as ID occur in several of the joined tables. KWOTA,
    // for example, falls through to the last branch and becomes b.KWOTA, while B_WN becomes
    // c.BILANSOWE.
    if (QStringList{"ID", "NUMER_DOK", "DATA_DOKUMENTU", "DATA_WPROWADZENIA", "DATA_KSIEGOWANIA"}.contains(pole))
        wyrazenie = QStringLiteral("a.") + pole;
    else if (pole == QLatin1String("KOD"))
        wyrazenie = QStringLiteral("e.KOD");
    else if (pole == QLatin1String("B_WN"))
        wyrazenie = QStringLiteral("c.BILANSOWE");
    else if (pole == QLatin1String("B_MA"))
        wyrazenie = QStringLiteral("d.BILANSOWE");
    else
        wyrazenie = QStringLiteral("b.") + pole;
    // The type is read from the open result before the text is replaced. With no open query the
    // column is treated as not text.
    const fb::Field *f = queData->active() ? queData->findField(pole) : nullptr;
    const bool bTekst = f && f->type() == fb::FieldType::String;
    QStringList sql = queData->sql();
    while (sql.size() < 6)
        sql << QString();
    sql[5] = (bTekst ? QStringLiteral(" ORDER BY ") : QStringLiteral("ORDER BY "))
             + CStanListy::sPorzadekSql(wyrazenie, bTekst, bRosnaco);
    queData->setSql(sql);
    vPrzebuduj(true, QStringLiteral("frmDzienniki->TitleClick() \n\n"));
    sPoleSortowania = pole;
    vUstawSzukanie(const_cast<ui::GridColumn *>(&k));
}

// Writes the print settings as lines in a fixed order: month, codes, the PARAMS_END mark, then
// sorting, closed-month data, the tab caption and the filter. Month 3 with codes 3 and 7 ticked
// starts with "3", "3,7", "PARAMS_END". All codes give WSZYSTKO, and no code gives NIC.
void TfrmDzienniki::vBudujParametryWydruku()
{
    lstWydruk->clear();
    *lstWydruk << QString::number(iOkres);
    QStringList ids;
    for (int i = 0; i < lstKod->count() && i < aKody.size(); ++i)
        if (lstKod->item(i)->checkState() == Qt::Checked)
            ids << QString::number(aKody[i]);
    *lstWydruk << (bWszystkieKody ? QStringLiteral("WSZYSTKO") : ids.isEmpty() ? QStringLiteral("NIC") : ids.join(QLatin1Char(',')));
    *lstWydruk << QStringLiteral("PARAMS_END");
    // Without dmMain the list ends at the mark.
    if (!dmMain)
        return;
    dmMain->vDodajWydrukSortowanie(lstWydruk, grdGrid, sPoleSortowania, bRosnaco);
    dmMain->vDodajWydrukMiesiacZamk(lstWydruk);
    *lstWydruk << QStringLiteral("Okres : ") + tabTop->tabText(tabTop->currentIndex());
    if (m_filtr.iId > 0)
        if (std::unique_ptr<QStringList> filtr = dmMain->BuildUserDefFilter(m_filtr.iId))
            *lstWydruk << *filtr;
}

void TfrmDzienniki::vDrukuj()
{
    // The settings are rebuilt at each print, so they match the month, ticks and sorting of the
    // rows in queData.
    vBudujParametryWydruku();
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queData, lstWydruk);
}

void TfrmDzienniki::vHelp()
{
    if (dmMain)
        dmMain->ShowHelpWindow(this, QStringLiteral("HTML/J_V.html"));
}

// Switches the keyboard focus between the code list and the grid; from anywhere else it goes to
// the list.
void TfrmDzienniki::vDrzewko()
{
    if (!isVisible())
        return;
    if (lstKod->hasFocus())
        grdGrid->setFocus();
    else
        lstKod->setFocus();
}
