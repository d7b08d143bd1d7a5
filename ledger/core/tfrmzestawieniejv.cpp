/*
 * Runs a ledger statement as one query whose text and parameters are derived from the window's
 * criteria fields. A derived window constructs the frame, gives its columns and calls vUruchom,
 * which fills the tabs and the account list and opens the query. From then on the criteria
 * handlers change their own field and call vPrzebuduj, which closes the query, writes its lines
 * again and returns to the remembered account. A title click takes the same path after replacing
 * the order line. Printing reads the same fields to describe what the grid shows.
 */
#include "tfrmzestawieniejv.h"

#include "bases/qzbazy.h"
#include "tdmfinanse.h"

#include "corelib/cdane.h"
#include "printouts/tdmrep.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <sys/formats.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QMultiHash>
#include <QSet>

#include <algorithm>

namespace {

// Background of the read-only amount boxes built by vPolaSum.
const QColor kInfo(0xFF, 0xFF, 0xE1);

} // namespace

// Builds the widgets and connects them but leaves the query without text: sWywolanie is pure
// virtual and cannot be reached from a base constructor. The derived window calls vUruchom for
// that. The options are copied here and decide which parts are created, so changing m_opcje later
// does not add a missing list or button.
TfrmZestawienieJV::TfrmZestawienieJV(const QString &klasa, const Opcje &opcje)
    : TfrmQZZest(nullptr, false, klasa), m_opcje(opcje)
{
    sTematPomocy = QStringLiteral("HTML/J_V.html");
    // queData and queDane are one object under two names, as are dscData and dscDane.
    queData = queDane;
    queData->setObjectName(QStringLiteral("queData"));
    dscData = dscDane;
    dscData->setObjectName(QStringLiteral("dscData"));
    vPokazPodglad(false);
    vPokazInfo(false);

    // The criteria groups: booking first, taking half of the panel.
    rgZaksiegowane = rgSelect1;
    rgZaksiegowane->setObjectName(QStringLiteral("rgZaksiegowane"));
    rgBilansowe = rgSelect2;
    rgBilansowe->setObjectName(QStringLiteral("rgBilansowe"));
    // Drops the connections from the groups to this window that exist so far, so a click is
    // answered by the handlers connected below and not by earlier ones as well.
    rgZaksiegowane->disconnect(this);
    rgBilansowe->disconnect(this);
    // The criterion runs from -1 and the group's items from 0, hence the + 1. The default iKsieg
    // of -1 selects item 0, and the default iBilansowe of 1 selects item 2.
    vUstawZawezenie(rgZaksiegowane, m_opcje.bKsiegowanie ? QStringLiteral("sKsieg") : QString(), iKsieg + 1);
    rgZaksiegowane->setTitle(QStringLiteral(" Kryterium księgowania "));
    vUstawZawezenie(rgBilansowe, m_opcje.bBilans ? QStringLiteral("sBilans") : QString(), iBilansowe + 1);
    pnlRadioGroup->setVisible(m_opcje.bKsiegowanie || m_opcje.bBilans);
    pnlRadioGroup->setObjectName(QStringLiteral("pnlRadio"));
    pnlRadioGroup->setFixedHeight(44);
    connect(rgZaksiegowane, &TQZGrupaWyboru::kliknieto, this, [this] {
        // A click on the item already chosen changes nothing and saves a reopening. Choosing item
        // 2 while iKsieg is -1 compares 2 with 0, sets iKsieg to 1 and rebuilds.
        if (rgZaksiegowane->itemIndex() != iKsieg + 1) {
            iKsieg = rgZaksiegowane->itemIndex() - 1;
            vPrzebuduj();
        }
    });
    connect(rgBilansowe, &TQZGrupaWyboru::kliknieto, this, [this] {
        if (rgBilansowe->itemIndex() != iBilansowe + 1) {
            iBilansowe = rgBilansowe->itemIndex() - 1;
            vPrzebuduj();
        }
    });

    // Period tabs: the tab's index less one is the period.
    tabTop->setObjectName(QStringLiteral("tabOkresy"));
    tabTop->disconnect(this);
    tabTop->setVisible(m_opcje.bOkresy);
    connect(tabTop, &QTabBar::currentChanged, this, [this](int i) {
        // QTabBar reports -1 when no tab is left, which is not a choice of period and would
        // otherwise become -2.
        if (i < 0)
            return;
        iOkres = i - 1;
        vPrzebuduj();
    });

    // The left list of synthetic accounts.
    vPokazLewyPanel(m_opcje.bSyntetyczne);
    // Without this option lstSynt and m_lewy stay null, which is why vWybierzSyntetyke and
    // vDrzewko test them.
    if (m_opcje.bSyntetyczne) {
        lstSynt = ui::named(new QListWidget(pnlLeft), QStringLiteral("lstSynt"));
        lstSynt->setCursor(Qt::PointingHandCursor);
        // Reached by Tab too: narrowing by a synthetic account is not for the mouse alone.
        lstSynt->setFocusPolicy(Qt::StrongFocus);
        auto *lewy = new QVBoxLayout(pnlLeft);
        lewy->setContentsMargins(0, 0, 0, 0);
        lewy->addWidget(lstSynt);
        pnlLeft->setMinimumWidth(150);
        splLeft->setSizes({170, 800});
        m_lewy = lstSynt;
        // The account the list's cursor comes to, by a click or by the arrows, narrows the statement.
        connect(lstSynt, &QListWidget::currentRowChanged, this, [this](int iWiersz) {
            // Row changes made while the window is not yet shown must not rebuild the statement;
            // vUruchom does the first opening.
            if (isVisible())
                vWybierzSyntetyke(iWiersz);
        });
    }

    // Document codes and the drill-down join the tool bar before printing.
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    actKodDok = ui::namedAction(this, QStringLiteral("actKodDok"), QStringLiteral("Kody dokumentów"),
                                QKeySequence(Qt::CTRL | Qt::Key_K), QStringLiteral("Ctrl+K - Wybór kodów dokumentów"));
    actPodglad = ui::namedAction(this, QStringLiteral("actPodglad"), QStringLiteral("Podgląd"), QKeySequence(Qt::Key_F2),
                                 QStringLiteral("F2 - Podgląd księgowań na koncie"));
    connect(actKodDok, &QAction::triggered, this, [this] {
        // The option is tested here too, because the action exists in windows without the choice
        // of codes, where it merely has no shortcut.
        if (!isVisible() || !m_opcje.bKodyDok || !dmMain)
            return;
        vUstawKodyDok(dmMain->sListaWyborModal(this, QStringLiteral("Wybór kodów dokumentów do sprawozdania"),
                                               QStringLiteral("SELECT * FROM JV_KODY_DOK ORDER BY KOD"), sTypDok,
                                               QStringLiteral("ID"), QStringLiteral("KOD"), QStringLiteral("OPIS")));
    });
    connect(actPodglad, &QAction::triggered, this, [this] {
        if (isVisible() && m_opcje.bPodglad && actPodglad->isEnabled())
            vPodglad();
    });
    // A statement without the choice of codes or the preview leaves their keys to its own actions.
    if (!m_opcje.bKodyDok)
        actKodDok->setShortcut(QKeySequence());
    if (!m_opcje.bPodglad)
        actPodglad->setShortcut(QKeySequence());
    QList<qz::PrzyciskKlawisza> dodatkowe;
    if (m_opcje.bKodyDok) {
        dodatkowe << qz::przycisk(pnlBottom, actKodDok, QStringLiteral("btnKodDok"), QStringLiteral("lblKodDok"),
                                  QStringLiteral("Ctrl+K"), przyciski, 43);
        // last() is the button appended just above, so it has to be read before the next one is
        // added.
        btnKodDok = dodatkowe.last().przycisk;
        // The property carries the number of the icon shown. vUstawKodyDok keeps the two in step:
        // 43 with no codes chosen, 44 with some.
        btnKodDok->setProperty("iObraz", 43);
    }
    if (m_opcje.bPodglad) {
        dodatkowe << qz::przycisk(pnlBottom, actPodglad, QStringLiteral("btnPodglad"), QStringLiteral("lblPodglad"),
                                  QStringLiteral("F2"), przyciski, 16);
        btnPodglad = dodatkowe.last().przycisk;
    }
    if (!dodatkowe.isEmpty()) {
        QWidget *pasek = qz::pasekPrzyciskow(QStringLiteral("tlbDodatkowe"), dodatkowe);
        pasek->setParent(pnlBottom);
        if (auto *dol = qobject_cast<QHBoxLayout *>(pnlBottom->layout()))
            dol->insertWidget(1, pasek);
    }
    PopUp->removeAction(actAnuluj);
    // Removing an action from the menu does not delete it, so actAnuluj can still be given its
    // tool tip below.
    PopUp->removeAction(actOdswiez);
    // The export follows the column list, the filter last.
    PopUp->insertAction(actFiltr, actExcel);
    actAnuluj->setToolTip(QStringLiteral("Esc - Zamknij okno"));

    if (m_opcje.iStatycznaMax > 0) {
        grdStatic = ui::named(new ui::DBGrid, QStringLiteral("grdStatic"));
        grdStatic->fixedColor = grdGrid->fixedColor;
        grdStatic->setDataSource(dscData);
        grdStatic->setColumns({{QStringLiteral("KONTO"), QStringLiteral("Konto"), 50}});
        grdStatic->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grdStatic->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grdStatic->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grdStatic->setMinimumWidth(50);
        grdStatic->setMaximumWidth(m_opcje.iStatycznaMax);
        // Keys stay with the main grid: the narrow one only shows the rows it shows.
        grdStatic->setFocusPolicy(Qt::NoFocus);
        splStatic = ui::named(new QSplitter(Qt::Horizontal), QStringLiteral("splStatic"));
        // The position is taken while grdGrid still belongs to splBottom. Adding it to splStatic
        // moves it out, and indexOf would then return -1.
        const int iMiejsce = splBottom->indexOf(grdGrid);
        splStatic->addWidget(grdStatic);
        splStatic->addWidget(grdGrid);
        // Extra width goes to the main grid, and the narrow one cannot be collapsed to nothing by
        // dragging.
        splStatic->setStretchFactor(1, 1);
        splStatic->setCollapsible(0, false);
        splBottom->insertWidget(iMiejsce, splStatic);
        splBottom->setStretchFactor(iMiejsce, 1);
        // Both grids on the same rows: either one's scrolling moves the other, and the narrow
        // one keeps a scroll bar's room at the bottom while the main grid shows one.
        connect(grdGrid->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int iMax) {
            grdStatic->setHorizontalScrollBarPolicy(iMax > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        });
        // The two connections do not chase each other: a scroll bar emits valueChanged only when
        // its value really changes, so the echo stops at once.
        connect(grdGrid->verticalScrollBar(), &QScrollBar::valueChanged, grdStatic->verticalScrollBar(), &QScrollBar::setValue);
        connect(grdStatic->verticalScrollBar(), &QScrollBar::valueChanged, grdGrid->verticalScrollBar(), &QScrollBar::setValue);
        grdStatic->onDrawColumnCell = [this](QPainter &p, const QRect &r, int k, ui::GridColumn *kolumna, const ui::GridDrawState &stan) {
            // Painted by the same routine with the window's sort direction and search column,
            // under the narrow grid's own name.
            if (dmMain)
                dmMain->vKolory(grdStatic, p, r, kolumna, stan, k, bRosnaco, sSzukana, sSzukana, QString());
        };
        // The narrow grid is created whenever the option gives it a width. The setting only shows
        // or hides it, and without dmFinanse it stays hidden.
        grdStatic->setVisible(dmFinanse && dmFinanse->bPokazStatGrid);
    }

    // Totals sit between the grid and the tool bar.
    pnlSumy = ui::named(new QWidget(this), QStringLiteral("pnlSumy"));
    pnlSumy->hide();
    // Inserting at the index of pnlBottom puts the totals directly above it.
    if (auto *uklad = qobject_cast<QVBoxLayout *>(layout()))
        uklad->insertWidget(uklad->indexOf(pnlBottom), pnlSumy);

    sPolaCheckbox = QStringLiteral("BILANSOWE,ROZRACHUNKOWE");
    sPoleSortowania = QStringLiteral("KONTO");
    sSzukana = sPoleSortowania;
    if (dmMain) {
        // The ledger's current period is the first choice. vWypelnijOkresy later looks for its tab
        // and falls back to all periods when there is none.
        iOkres = dmMain->PobierzOkresJV();
        // The window is 100 smaller than the size dmMain gives, but not below its own minimum:
        // 1280 by 900 gives 1180 by 800.
        resize(std::max(minimumWidth(), dmMain->PobierzSzerokosc() - 100),
               std::max(minimumHeight(), dmMain->PobierzWysokosc() - 100));
    }
}

TfrmZestawienieJV::~TfrmZestawienieJV()
{
    // The base class is destroyed after this destructor, and signals sent by the query or data
    // source meanwhile must not reach a window whose derived part is already gone.
    disconnect(dscData, nullptr, this, nullptr);
    disconnect(queData, nullptr, this, nullptr);
}

void TfrmZestawienieJV::vUruchom()
{
    // The number of lines set here fixes where the order line goes: index 2 when the condition has
    // a line of its own, index 1 when it is joined to the call. vPrzebuduj and vKolejnoscSql count
    // on the same layout. An empty condition still takes up its line in the first case.
    queData->setSql(m_opcje.bLiniaWarunku ? QStringList{sWywolanie(), sWarunekOkna().trimmed()}
                                          : QStringList{sWywolanie() + sWarunekOkna()});
    if (!sKolejnoscPoczatkowa.isEmpty())
        queData->sql() << sKolejnoscPoczatkowa;
    try {
        vUstawParametry();
        if (m_opcje.bOkresy)
            vWypelnijOkresy();
        if (m_opcje.bSyntetyczne)
            vWypelnijSyntetyczne();
        vOtworz();
        vPoOtwarciu();
    } catch (const std::exception &e) {
        // The message is the only result of a failed opening. The window stays, and FormActivate
        // tries again while the query is closed.
        ui::showMessage(this, sKomunikatOtwarcia + TdmMain::sOpisBledu(e));
    }
    // Outside the try block, so the SQL text is handed on even when the statement could not be
    // opened.
    if (dmMain)
        dmMain->vUpdateSQL(this, queData->sql());
    edtTekst->setText(sUserTekst);
}

// Tab 0 stands for all periods and the rows of JV_ROK_OBRACHUNKOWY follow in order of ID. With IDs
// 0, 1, 2 they become tabs 1, 2, 3, so index less one gives the ID back. That is what the tab
// handler relies on, so the IDs have to run from 0 without gaps.
void TfrmZestawienieJV::vWypelnijOkresy()
{
    // The tabs the ledger's data module gives every period statement.
    const QSignalBlocker cisza(tabTop);
    while (tabTop->count() > 0)
        tabTop->removeTab(0);
    tabTop->addTab(QStringLiteral("Wszystkie"));
    // Stays 0 when no row has the ID in iOkres, which makes the period -1 at the end.
    int iWybrana = 0;
    if (dmMain) {
        fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
        s.setSql(QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY ORDER BY ID"));
        s.execQuery();
        while (s.open() && !s.eof()) {
            const int id = s.field(0).asInteger();
            const int i = tabTop->addTab(id == 0 ? QStringLiteral("BO") : s.field(1).asString());
            if (id == iOkres)
                iWybrana = i;
            s.next();
        }
        s.close();
    }
    tabTop->setCurrentIndex(iWybrana);
    vUstawSzerokoscZakladek();
    // Brings the criterion into line with the selected tab, since the blocked signal did not. Tab
    // 3 gives period 2.
    iOkres = iWybrana - 1;
}

// The returned IDs run parallel to the rows of lstSynt, so the two must be filled together:
// vWybierzSyntetyke uses a row number as an index into aIDSyntetycznych. Signals are blocked so
// that filling the list does not choose an account.
void TfrmZestawienieJV::vWypelnijSyntetyczne()
{
    const QSignalBlocker cisza(lstSynt);
    if (dmFinanse)
        aIDSyntetycznych = dmFinanse->iListaSyntetycznych(lstSynt);
}

// Joins the balance criterion and the account subtree, the first with WHERE and the second with
// AND if something precedes it. Balance 1 with account 5 gives WHERE BILANSOWE=1 AND ID IN (5). A
// balance of -1 adds nothing, and without bBilans the value of iBilansowe is ignored although it
// starts at 1.
QString TfrmZestawienieJV::sWarunekOkna() const
{
    QString w;
    if (m_opcje.bBilans && iBilansowe == 0)
        w = QStringLiteral(" WHERE BILANSOWE=0 ");
    else if (m_opcje.bBilans && iBilansowe == 1)
        w = QStringLiteral(" WHERE BILANSOWE=1 ");
    if (!sWarunekSyntetyki.isEmpty())
        w += (w.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + sWarunekSyntetyki;
    return w;
}

// The call given by sWywolanie has to name these three parameters, or the window has to override
// this method. A null TYP_DOK stands for no choice of codes, and -1 goes through as it is for the
// other two.
void TfrmZestawienieJV::vUstawParametry()
{
    queData->paramByName(QStringLiteral("OKRES")).setAsInteger(iOkres);
    queData->paramByName(QStringLiteral("KSIEG")).setAsInteger(iKsieg);
    if (sTypDok.isEmpty())
        queData->paramByName(QStringLiteral("TYP_DOK")).clear();
    else
        queData->paramByName(QStringLiteral("TYP_DOK")).setAsString(sTypDok);
}

// Every opening of the statement passes through here, so display masks and the alignment of
// amounts are applied again each time.
void TfrmZestawienieJV::vOtworz()
{
    qz::vOtworzZMaskami(queData);
    qz::vKwotyDoPrawej(queData);
}

void TfrmZestawienieJV::vOdswiez()
{
    vPrzebuduj();
}

// Handles its own std::exception errors: they are shown and recorded in m_bBladPrzebudowy, and the
// caller carries on. After a failure the query may be left closed, in which case FormActivate
// reopens it later.
void TfrmZestawienieJV::vPrzebuduj()
{
    m_bBladPrzebudowy = false;
    // The current account has to be read before the close below. An ID already put in iIDPowrotu
    // by the caller takes precedence.
    if (iIDPowrotu < 1)
        iIDPowrotu = qz::iIDBiezacy(queData, 0);
    queData->disableControls();
    try {
        QString sWarunek = sWarunekOkna();
        // The user filter's condition comes without a keyword, so it gets WHERE when the window
        // has no condition of its own and AND otherwise.
        if (m_filtr.bWlaczony())
            sWarunek += (sWarunek.trimmed().isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + m_filtr.sWarunek;
        queData->close();
        // Only the call and condition lines are written again. The order line behind them is left
        // alone, so a chosen sort survives a change of criteria.
        QStringList &sql = queData->sql();
        if (m_opcje.bLiniaWarunku) {
            while (sql.size() < 2)
                sql << QString();
            sql[0] = sWywolanie();
            sql[1] = sWarunek.trimmed();
        } else {
            if (sql.isEmpty())
                sql << QString();
            sql[0] = sWywolanie() + sWarunek;
        }
        vUstawParametry();
        vOtworz();
        vPoOtwarciu();
        // The remembered account may have fallen out of the new selection; the first row is then
        // made current.
        if (iIDPowrotu > 0 && !queData->locate(QStringLiteral("ID"), iIDPowrotu))
            queData->first();
    } catch (const std::exception &e) {
        m_bBladPrzebudowy = true;
        ui::showMessage(this, sKomunikatPrzebudowy + TdmMain::sOpisBledu(e));
    }
    // Placed after the catch so that both paths reach it: the next rebuild must not return to an
    // old account, and enableControls has to match the disableControls above or the grids stay
    // frozen.
    iIDPowrotu = 0;
    queData->enableControls();
}

// Replaces the order line or adds it if there is none. In the two-line layout the first sort finds
// one line and appends at index 1; the next finds two and overwrites that index. Missing lines
// before it are filled with empty ones so that the order does not land in the condition's place.
void TfrmZestawienieJV::vKolejnoscSql(const QString &sLinia)
{
    QStringList &sql = queData->sql();
    const int iLinia = m_opcje.bLiniaWarunku ? 2 : 1;
    while (sql.size() < iLinia)
        sql << QString();
    if (sql.size() == iLinia)
        sql << sLinia;
    else
        sql[iLinia] = sLinia;
}

void TfrmZestawienieJV::vKliknietoTytul(ui::GridColumn *kolumna)
{
    if (!kolumna)
        return;
    // The copy is still needed after the rebuild, for the field name and the search set-up,
    // whatever reopening does to the grid's own column objects.
    ui::GridColumn k = *kolumna;
    iIDPowrotu = qz::iIDBiezacy(queData, 0);
    // Gets the previous sort field beside the clicked one, so sPoleSortowania may be changed only
    // after this call, as is done near the end.
    bKliknieto(k.fieldName, sPoleSortowania);
    const QString sKolumna = sKolumnaKolejnosci(k.fieldName);
    // A closed query offers no field to look at; sKlauzula then gets null and only the column's
    // name.
    const fb::Field *pole = queData->active() ? queData->findField(sKolumna) : nullptr;
    vKolejnoscSql(sKlauzula(pole, sKolumna, bRosnaco));
    // A failed sort is reported with its own text. The usual one is put back straight after, which
    // works because vPrzebuduj does not let standard exceptions out.
    const QString sPrzed = sKomunikatPrzebudowy;
    sKomunikatPrzebudowy = sKomunikatSortowania;
    vPrzebuduj();
    sKomunikatPrzebudowy = sPrzed;
    sPoleSortowania = k.fieldName;
    vUstawSzukanie(&k);
}

// Keeps the items that read as whole numbers and writes them back in plain form: "3, x,007"
// becomes "3,7". This matters because sTypDok is not just a parameter value but is also joined
// into the SQL text in vBudujParametryWydruku. A list with no number left means all codes.
void TfrmZestawienieJV::vUstawKodyDok(const QString &sKody)
{
    QStringList kody;
    for (const QString &s : sKody.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool bLiczba = false;
        const int id = s.trimmed().toInt(&bLiczba);
        if (bLiczba)
            kody << QString::number(id);
    }
    sTypDok = kody.join(QLatin1Char(','));
    if (btnKodDok && dmMain && dmMain->PobierzPrzyciski())
        btnKodDok->setIcon(dmMain->PobierzPrzyciski()->icon(sTypDok.isEmpty() ? 43 : 44));
    if (btnKodDok)
        btnKodDok->setProperty("iObraz", sTypDok.isEmpty() ? 43 : 44);
    vPrzebuduj();
}

void TfrmZestawienieJV::vWybierzSyntetyke(int iIndeks)
{
    // Row 0 is the entry for all accounts. A row beyond the list or beyond the IDs is treated the
    // same way instead of being looked up.
    if (!lstSynt || iIndeks <= 0 || iIndeks >= lstSynt->count() || iIndeks >= aIDSyntetycznych.size())
        sWarunekSyntetyki.clear();
    else
        sWarunekSyntetyki = sWarunekPoddrzewa(aIDSyntetycznych[iIndeks]);
    vPrzebuduj();
}

QString TfrmZestawienieJV::sWarunekPoddrzewa(int iKonto)
{
    // The account and everything below it by the chart's parent links: a symbol's first
    // characters also match other synthetic accounts (201 in 2010) or none at all (a short number).
    QMultiHash<int, int> dzieci;
    // Without dmMain there are no links to follow, and the condition names the account alone.
    if (dmMain) {
        fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
        s.setSql(QStringLiteral("SELECT ID, ID_NAD FROM JV_PLANKONT WHERE ID > 0"));
        s.execQuery();
        while (s.open() && !s.eof()) {
            // Accounts with no parent are not children of anything, and one that names itself as
            // parent adds no link.
            if (!s.field(1).isNull() && s.field(1).asInteger() != s.field(0).asInteger())
                dzieci.insert(s.field(1).asInteger(), s.field(0).asInteger());
            s.next();
        }
        s.close();
    }
    // The list grows while the loop walks it, level by level, hence the index instead of
    // iterators. With 8 and 9 under 5 and 12 under 8 it becomes 5, 8, 9, 12. The set keeps an
    // account from being added twice, so a ring of parent links also comes to an end.
    QList<int> ids{iKonto};
    QSet<int> widziane{iKonto};
    for (int i = 0; i < ids.size(); ++i)
        for (int d : dzieci.values(ids[i]))
            if (!widziane.contains(d)) {
                widziane.insert(d);
                ids << d;
            }
    std::sort(ids.begin(), ids.end());
    // The engine takes at most 1500 items in one IN list.
    QStringList listy;
    // Blocks of 1000 stay under that limit: 2300 accounts give three lists of 1000, 1000 and 300.
    for (int i = 0; i < ids.size(); i += 1000) {
        QStringList czesc;
        for (int j = i; j < std::min<int>(ids.size(), i + 1000); ++j)
            czesc << QString::number(ids[j]);
        listy << QStringLiteral("ID IN (") + czesc.join(QLatin1Char(',')) + QStringLiteral(")");
    }
    // Several lists are bracketed because callers join this with AND, which binds tighter than OR.
    // Without the brackets the other conditions would apply to one list only.
    return listy.size() == 1 ? QStringLiteral(" ") + listy[0] + QStringLiteral(" ")
                             : QStringLiteral(" (") + listy.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

QString TfrmZestawienieJV::sOpisBilansu(int iBilansowe)
{
    switch (iBilansowe) {
    case 0:
        return QStringLiteral("Konta pozabilansowe");
    case 1:
        return QStringLiteral("Konta bilansowe");
    // Covers -1, the value for both kinds of account.
    default:
        return QStringLiteral("Konta bilansowe i pozabilansowe");
    }
}

QString TfrmZestawienieJV::sOpisKsiegowania(int iKsieg)
{
    switch (iKsieg) {
    case 0:
        return QStringLiteral("Dekrety niezaksięgowane");
    case 1:
        return QStringLiteral("Dekrety zaksięgowane");
    default:
        return QStringLiteral("Wszystkie dekrety");
    }
}

void TfrmZestawienieJV::vPozycjeWydruku(QStringList &linie) const
{
    linie << QString::number(iOkres);
}

void TfrmZestawienieJV::vOpisyWydruku(QStringList &linie) const
{
    if (m_opcje.bBilans)
        linie << sOpisBilansu(iBilansowe);
    if (m_opcje.bKsiegowanie)
        linie << sOpisKsiegowania(iKsieg);
}

// The list is cleared and filled anew for each printout, in an order that matters: values first,
// then the PARAMS_END line, then sorting, closed month, criteria in words, document codes and the
// user filter. Derived windows add to the parts before and after the marker through
// vPozycjeWydruku and vOpisyWydruku. Without dmMain it ends at the marker.
void TfrmZestawienieJV::vBudujParametryWydruku()
{
    lstParametryWydruku->clear();
    vPozycjeWydruku(*lstParametryWydruku);
    *lstParametryWydruku << QStringLiteral("PARAMS_END");
    if (!dmMain)
        return;
    dmMain->vDodajWydrukSortowanie(lstParametryWydruku, grdGrid, sPoleSortowania, bRosnaco);
    dmMain->vDodajWydrukMiesiacZamk(lstParametryWydruku);
    vOpisyWydruku(*lstParametryWydruku);
    // An empty list is skipped, as it would leave IN() with nothing inside, which is not valid
    // SQL.
    if (m_opcje.bKodyDok && !sTypDok.isEmpty())
        dmMain->vDodajWydrukListaID(lstParametryWydruku, QStringLiteral("Wybrane kody dokumentów :"),
                                    QStringLiteral("SELECT KOD FROM JV_KODY_DOK WHERE ID IN(") + sTypDok
                                        + QStringLiteral(")"),
                                    QStringLiteral("KOD"));
    if (m_filtr.iId > 0)
        if (std::unique_ptr<QStringList> filtr = dmMain->BuildUserDefFilter(m_filtr.iId))
            *lstParametryWydruku << *filtr;
}

void TfrmZestawienieJV::vDrukuj()
{
    vBudujParametryWydruku();
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queData, lstParametryWydruku);
}

void TfrmZestawienieJV::vHelp()
{
    if (dmMain)
        dmMain->ShowHelpWindow(this, sTematPomocy);
}

// Moves the focus to the left list, or back to the grid if the list has it. Nothing happens in a
// window without that list or while it is hidden.
void TfrmZestawienieJV::vDrzewko()
{
    if (!isVisible())
        return;
    QWidget *lewy = m_lewy;
    if (!lewy || lewy->isHidden())
        return;
    if (lewy->hasFocus())
        grdGrid->setFocus();
    else
        lewy->setFocus();
}

void TfrmZestawienieJV::FormActivate()
{
    const bool bFiltr = iAktywacja == 100;
    if (bFiltr)
        btnFiltrOn->setIcon(QIcon());
    TfrmQZZest::FormActivate();
    // Gives a statement that failed to open another try on the next activation. An open one is
    // left as it is, with its current row.
    if (!queData->active()) {
        try {
            vOtworz();
            vPoOtwarciu();
        } catch (const std::exception &e) {
            ui::showMessage(this, sKomunikatOtwarcia + TdmMain::sOpisBledu(e));
        }
    }
}

void TfrmZestawienieJV::resizeEvent(QResizeEvent *event)
{
    TfrmQZZest::resizeEvent(event);
    // Half of the panel is right only when both groups share it. The width is fixed, so it has to
    // be worked out again on every resize.
    if (rgZaksiegowane->isVisible() && rgBilansowe->isVisible())
        rgZaksiegowane->setFixedWidth(pnlRadioGroup->width() / 2);
}

void TfrmZestawienieJV::vPozycjeMenu(const QList<QAction *> &przed, const QList<QAction *> &po)
{
    // Actions already in the menu are taken out first, so they move to the new place.
    for (QAction *a : przed + po)
        PopUp->removeAction(a);
    PopUp->insertActions(actDrukuj, przed);
    const QList<QAction *> pozycje = PopUp->actions();
    // The menu is read after the first insertion, which shifts the print item. From a, print, c
    // with x ahead it becomes a, x, print, c, and the second group goes before c. If print is
    // last, value() gives null and insertActions then appends at the end.
    PopUp->insertActions(pozycje.value(pozycje.indexOf(actDrukuj) + 1), po);
}

// Meant to be called once per window, since it gives pnlSumy its layout and a widget takes only
// one. The boxes come back in the order of the captions, and the caller fills them.
QList<QLineEdit *> TfrmZestawienieJV::vPolaSum(const QStringList &opisy, int iSzerokosc)
{
    QList<QLineEdit *> pola;
    auto *siatka = new QGridLayout(pnlSumy);
    siatka->setContentsMargins(2, 2, 2, 2);
    siatka->setHorizontalSpacing(2);
    siatka->setVerticalSpacing(1);
    for (int i = 0; i < opisy.size(); ++i) {
        auto *etykieta = new QLabel(opisy[i], pnlSumy);
        etykieta->setAlignment(Qt::AlignCenter);
        auto *pole = new QLineEdit(pnlSumy);
        pole->setReadOnly(true);
        pole->setFocusPolicy(Qt::NoFocus);
        pole->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette p = pole->palette();
        p.setColor(QPalette::Base, kInfo);
        pole->setPalette(p);
        pole->setMinimumWidth(iSzerokosc);
        etykieta->setMinimumWidth(iSzerokosc);
        siatka->addWidget(etykieta, 0, i);
        siatka->addWidget(pole, 1, i);
        pola << pole;
    }
    // The empty column after the last box takes up the spare width, so the boxes stay together at
    // the left.
    siatka->setColumnStretch(int(opisy.size()), 1);
    // The panel was hidden in the constructor, so windows without totals lose no room to it.
    pnlSumy->show();
    return pola;
}

QString TfrmZestawienieJV::sKwota(const QVariant &wartosc)
{
    // A missing amount gives an empty text, so it can be told from a real zero.
    if (!wartosc.isValid() || wartosc.isNull())
        return QString();
    // A decimal amount is formatted as it is; going through double could change its last digits.
    if (wartosc.userType() == qMetaTypeId<sys::Decimal>())
        return sys::formatNumber(QStringLiteral("### ### ### ##0.00"), wartosc.value<sys::Decimal>());
    return sys::formatNumber(QStringLiteral("### ### ### ##0.00"), wartosc.toDouble());
}
