/*
 * Shows turnovers and balances day by day for a range of accounts in the period picked in the tree
 * at the left. Picking a period stores its number in iOkres and rebuilds the list; the two range
 * buttons rebuild it as well. vUstawParametry copies the typed range into sKontoStart and
 * sKontoKoniec and binds it, with iOkres, to the procedure call from sWywolanie. The printout
 * methods read those two fields and the current tree item, so they describe the range last bound,
 * not text typed since.
 */
#include "tfrmsaldomiesiac.h"

#include "corelib/session/sesja.h"

#include <fb/query.h>
#include <fb/sql.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/dialogparts.h>
#include <ui/imagelist.h>

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmSaldoMiesiac *frmSaldoMiesiac = nullptr;

namespace {

TfrmZestawienieJV::Opcje opcje()
{
    TfrmZestawienieJV::Opcje o;
    o.bOkresy = false;
    o.bKsiegowanie = false;
    o.bBilans = false;
    o.bKodyDok = false;
    o.bLiniaWarunku = true;
    return o;
}

// Item data role under which a tree node keeps its period number; the root keeps -1. The number is
// read back from here, since the visible text is just a name.
constexpr int kRolaOkresu = Qt::UserRole + 1;

} // namespace

TfrmSaldoMiesiac::TfrmSaldoMiesiac(const QString &sStart, const QString &sKoniec, int iOkresStartowy)
    : TfrmZestawienieJV(QStringLiteral("TfrmSaldoMiesiac"), opcje()), sKontoStart(sStart), sKontoKoniec(sKoniec)
{
    setCaption(QStringLiteral("Saldo kont w miesiącu "));
    setMinimumSize(900, 600);
    resize(900, 600);
    sTematPomocy = QStringLiteral("HTML/J_V/SaldoMiesiac.html");
    sKomunikatOtwarcia = QStringLiteral("frmSaldoMiesiac->actSQL(...) \n\n");
    sKomunikatPrzebudowy = QStringLiteral("frmSaldoMiesiac->actSQL(...) \n\n");
    sKomunikatSortowania = QStringLiteral("dmFinanse->grdTitleClick() \n\n");
    sPolaCheckbox.clear();
    sPoleSortowania = QStringLiteral("DZIEN");
    sSzukana = sPoleSortowania;
    // Set directly because the tree's signals are not yet connected when the starting period is
    // selected below.
    iOkres = iOkresStartowy;
    sKolejnoscPoczatkowa = QStringLiteral("ORDER BY DZIEN");

    // The period tree and the range of accounts at the left.
    vPokazLewyPanel(true);
    pnlLeft->setMinimumWidth(200);
    treeOkresy = ui::named(new QTreeWidget(pnlLeft), QStringLiteral("treeOkresy"));
    treeOkresy->setHeaderHidden(true);
    treeOkresy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lewy = treeOkresy;
    gbxPrzedzial = ui::named(new QGroupBox(QStringLiteral(" Przedział wyboru kont "), pnlLeft),
                             QStringLiteral("gbxPrzedzial"));
    // The edits start with the constructor's range because vUstawParametry reads the range back
    // from them and overwrites sKontoStart and sKontoKoniec.
    edtKontoStart = ui::named(new QLineEdit(sStart, gbxPrzedzial), QStringLiteral("edtKontoStart"));
    edtKontoKoniec = ui::named(new QLineEdit(sKoniec, gbxPrzedzial), QStringLiteral("edtKontoKoniec"));
    actPrzedZastosuj = ui::namedAction(this, QStringLiteral("actPrzedZastosuj"), QStringLiteral("Zastosuj"),
                                       QKeySequence(Qt::CTRL | Qt::Key_F10), QStringLiteral("Ctrl+F10 - Zastosuj przedział"));
    actPrzedAnuluj = ui::namedAction(this, QStringLiteral("actPrzedAnuluj"), QStringLiteral("Odśwież"),
                                     QKeySequence(Qt::CTRL | Qt::Key_Escape), QStringLiteral("Ctrl+Esc - Odśwież przedział"));
    // Both actions run the same rebuild, and neither alters the text in the two edits. Before the
    // window is visible they do nothing.
    for (QAction *a : {actPrzedZastosuj, actPrzedAnuluj})
        connect(a, &QAction::triggered, this, [this] {
            if (isVisible())
                vPrzebuduj();
        });
    // Without dmMain there is no picture list, and the buttons fall back to showing their text.
    ui::ImageList *przyciski = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr;
    auto *btnZastosuj = ui::named(new QToolButton(gbxPrzedzial), QStringLiteral("btnPrzedZastosuj"));
    btnZastosuj->setDefaultAction(actPrzedZastosuj);
    auto *btnAnulujPrzedzial = ui::named(new QToolButton(gbxPrzedzial), QStringLiteral("btnPrzedAnuluj"));
    btnAnulujPrzedzial->setDefaultAction(actPrzedAnuluj);
    // The pictures are whole button faces with their own lettering: shown at their size.
    if (przyciski) {
        ui::setLetteredPicture(btnZastosuj, przyciski->pixmap(14));
        ui::setLetteredPicture(btnAnulujPrzedzial, przyciski->pixmap(0));
    }
    for (QToolButton *b : {btnZastosuj, btnAnulujPrzedzial})
        b->setToolButtonStyle(przyciski ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    auto *pola = new QFormLayout;
    pola->addRow(QStringLiteral("Przedział od"), edtKontoStart);
    pola->addRow(QStringLiteral("Przedział do"), edtKontoKoniec);
    auto *przyciskiPrzedzialu = new QHBoxLayout;
    przyciskiPrzedzialu->addStretch(1);
    przyciskiPrzedzialu->addWidget(btnZastosuj);
    przyciskiPrzedzialu->addWidget(btnAnulujPrzedzial);
    auto *grupa = new QVBoxLayout(gbxPrzedzial);
    grupa->addLayout(pola);
    grupa->addLayout(przyciskiPrzedzialu);
    auto *lewy = new QVBoxLayout(pnlLeft);
    lewy->setContentsMargins(0, 0, 0, 0);
    lewy->addWidget(treeOkresy, 1);
    lewy->addWidget(gbxPrzedzial);
    // The two widths add up to the 900 pixels given to the window above.
    splLeft->setSizes({220, 680});

    grdGrid->setColumns({{QStringLiteral("DZIEN"), QStringLiteral("Dzień"), 90},
                         {QStringLiteral("WN"), QStringLiteral("Obroty WN"), 110},
                         {QStringLiteral("MA"), QStringLiteral("Obroty MA"), 110},
                         {QStringLiteral("SALDO_WN"), QStringLiteral("Saldo WN"), 110},
                         {QStringLiteral("SALDO_MA"), QStringLiteral("Saldo MA"), 110}});
    // The tree is filled before the signal is connected, so selecting the starting period does not
    // rebuild a list that has not been started yet.
    vBudujDrzewo(iOkresStartowy);
    connect(treeOkresy, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *w) {
        if (isVisible())
            vZmianaOkresu(w);
    });
    vUruchom();
}

TfrmSaldoMiesiac::~TfrmSaldoMiesiac()
{
    if (frmSaldoMiesiac == this)
        frmSaldoMiesiac = nullptr;
}

// Builds a root for all periods with the periods from the database below it, then selects the node
// whose number equals iOkresStartowy. With 3 the node of ID 3 is selected; with -1, or a number
// that is not found, the root is.
void TfrmSaldoMiesiac::vBudujDrzewo(int iOkresStartowy)
{
    // Clearing the tree and setting the current item would otherwise emit currentItemChanged.
    const QSignalBlocker cisza(treeOkresy);
    treeOkresy->clear();
    auto *korzen = new QTreeWidgetItem(treeOkresy, {QStringLiteral("Wszyskie ")});
    korzen->setData(0, kRolaOkresu, -1);
    QTreeWidgetItem *wybrany = iOkresStartowy == -1 ? korzen : nullptr;
    try {
        if (dmMain) {
            fb::Sql s(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
            s.setSql(QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY ORDER BY ID"));
            s.execQuery();
            while (s.open() && !s.eof()) {
                const int id = s.field(0).asInteger();
                const QString nazwa = s.field(1).asString();
                // Period 0 gets the prefix "BO " before its name; other periods show the name
                // alone.
                auto *w = new QTreeWidgetItem(korzen, {id == 0 ? QStringLiteral("BO ") + nazwa : nazwa});
                w->setData(0, kRolaOkresu, id);
                if (!wybrany && id == iOkresStartowy)
                    wybrany = w;
                s.next();
            }
            s.close();
        }
    } catch (const std::exception &) {
        // Without periods the tree stays empty.
        treeOkresy->clear();
        // Leaves before wybrany is used, because clear() has just deleted the nodes it may point
        // to. The tree then has no current item, which is why the printout methods test for null.
        return;
    }
    treeOkresy->expandAll();
    treeOkresy->setCurrentItem(wybrany ? wybrany : korzen);
}

// Takes over the period of the newly selected node and rebuilds. A null node, which Qt passes when
// no item is current, leaves iOkres as it was.
void TfrmSaldoMiesiac::vZmianaOkresu(QTreeWidgetItem *wezel)
{
    vCzysc();
    if (wezel)
        iOkres = wezel->data(0, kRolaOkresu).toInt();
    vPrzebuduj();
}

QString TfrmSaldoMiesiac::sWywolanie() const
{
    return QStringLiteral("SELECT * FROM JV_KONTO_SALDO_MIESIAC(:KONTO_START,:KONTO_KONIEC,:OKRES)");
}

// An empty lower bound becomes fifteen zeros, while "400" is passed on unchanged. The upper bound
// works the same way with fifteen nines, so the procedure gets two non-empty bounds.
QString TfrmSaldoMiesiac::sDolnaGranica(const QString &sStart)
{
    return sStart.isEmpty() ? QStringLiteral("000000000000000") : sStart;
}

QString TfrmSaldoMiesiac::sGornaGranica(const QString &sKoniec)
{
    return sKoniec.isEmpty() ? QStringLiteral("999999999999999") : sKoniec;
}

// Binds the three parameters named in sWywolanie; the names here and there have to match. The
// fields keep the text as typed, and the filled-in bounds go to the query alone, so the printout
// can still tell an open end from a given one.
void TfrmSaldoMiesiac::vUstawParametry()
{
    sKontoStart = edtKontoStart->text();
    sKontoKoniec = edtKontoKoniec->text();
    queData->paramByName(QStringLiteral("KONTO_START")).setAsString(sDolnaGranica(sKontoStart));
    queData->paramByName(QStringLiteral("KONTO_KONIEC")).setAsString(sGornaGranica(sKontoKoniec));
    queData->paramByName(QStringLiteral("OKRES")).setAsInteger(iOkres);
}

void TfrmSaldoMiesiac::vKliknietoTytul(ui::GridColumn *kolumna)
{
    vCzysc();
    TfrmZestawienieJV::vKliknietoTytul(kolumna);
}

// Adds three entries in a fixed order: period number, start and end of the range. Empty ends stay
// empty here, and the period is "0" when the tree has no current item.
void TfrmSaldoMiesiac::vPozycjeWydruku(QStringList &linie) const
{
    const QTreeWidgetItem *wezel = treeOkresy->currentItem();
    linie << (wezel ? QString::number(wezel->data(0, kRolaOkresu).toInt()) : QStringLiteral("0")) << sKontoStart
          << sKontoKoniec;
}

// Describes the range and the period in words. A start of "400" with no end gives "ZAKRES KONT OD
// 400"; with both ends empty the line for all accounts is used instead.
void TfrmSaldoMiesiac::vOpisyWydruku(QStringList &linie) const
{
    if (sKontoStart.isEmpty() && sKontoKoniec.isEmpty()) {
        linie << QStringLiteral("WSZYSTKIE KONTA");
    } else {
        QString s = QStringLiteral("ZAKRES KONT");
        if (!sKontoStart.isEmpty())
            s += QStringLiteral(" OD ") + sKontoStart;
        if (!sKontoKoniec.isEmpty())
            s += QStringLiteral(" DO ") + sKontoKoniec;
        linie << s;
    }
    if (const QTreeWidgetItem *wezel = treeOkresy->currentItem()) {
        if (wezel->data(0, kRolaOkresu).toInt() < 1)
            linie << QStringLiteral(" Okres : WSZYSTKIE");
        else
            linie << QStringLiteral(" OKRES ") + wezel->text(0);
    }
}
