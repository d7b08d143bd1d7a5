// Quick search of list windows: the search panel and the program's Polish text order over the
// list grids' quick search (platform/ui), which collects the keystrokes and positions the list.
#include "corelib/cdane.h"

#include <fb/dataset.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>
#include <ui/quicksearch.h>

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// One order serves iPLStringCompare, GridLocate and QuickStringLocate, so comparing two texts and
// locating one in a list agree on which comes first. It is built on the first call; being static,
// it outlives the call, which GridLocate needs because it passes the address on.
const ui::SearchOrder &kolejnosc()
{
    // Space, digits and the dot come before the letters, and each Polish letter stands beside its
    // base letter, as in A Ą B C Ć. Other signs come last.
    static const ui::SearchOrder order(QStringLiteral(
        " 0123456789.AĄBCĆDEĘFGHIJKLŁMNŃOÓPQRSŚTUWXYZŻŹ~`!@#$%^&*()-=_+[]{}:;<>?,/"));
    return order;
}

} // namespace

int TdmMain::iPLStringCompare(const QString &a, const QString &b)
{
    return kolejnosc().compare(a, b);
}

long long TdmMain::iLiczbaPorownan()
{
    return ui::searchComparisons();
}

bool TdmMain::bCheckPolishSign(QChar cKlawisz)
{
    return ui::isSearchCharacter(cKlawisz);
}

// The parsed value is dropped; the answer is only whether parseDateTime produced one.
bool TdmMain::bCheckDateTime(const QString &sTekst)
{
    return sys::parseDateTime(sTekst).has_value();
}

// Sets the search panel up for one column. A null panel is left alone; a null grid, a grid with no
// data set or an unknown field only means that no field details are available. sBezSzukania names,
// separated by commas, the fields that get no search box.
void TdmMain::vGenerateControls(QWidget *pnlPanel, ui::DBGrid *grdGrid, const ui::GridColumn &kolumna,
                                const QString &sBezSzukania)
{
    if (!pnlPanel)
        return;
    if (auto *lblFind = pnlPanel->findChild<QLabel *>(QStringLiteral("lblFind"), Qt::FindDirectChildrenOnly)) {
        QString sTytul = kolumna.title;
        fb::Field *pole = grdGrid && grdGrid->dataSet() ? grdGrid->dataSet()->findField(kolumna.fieldName) : nullptr;
        // The caption falls back from the column's own title to the field's label and then to the
        // bare field name.
        if (sTytul.isEmpty())
            sTytul = pole ? pole->label() : kolumna.fieldName;
        lblFind->setText(sTytul);
    }
    fb::Field *pole = grdGrid && grdGrid->dataSet() ? grdGrid->dataSet()->findField(kolumna.fieldName) : nullptr;
    const bool bBez = bStringTokenizer(sBezSzukania, QStringLiteral(","), kolumna.fieldName);
    // Without a field the column counts as plain text, so its edit starts empty instead of with
    // the date mask.
    const bool bData = pole && pole->type() == fb::FieldType::Timestamp;
    // children() also returns layouts and other objects that are not widgets, hence the cast and
    // the skip.
    for (QObject *o : pnlPanel->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            continue;
        if (auto *edycja = qobject_cast<QLineEdit *>(w)) {
            edycja->setText(bData ? QStringLiteral("**-**-****") : QString());
            edycja->setVisible(!bBez);
        } else if (qobject_cast<QToolButton *>(w) && w->objectName() != QLatin1String("btnCzysc")) {
            // Tool buttons other than btnCzysc stay visible even when the column has no search.
            w->setVisible(true);
        } else {
            w->setVisible(!bBez);
        }
    }
}

bool TdmMain::bFindKeyPress09(QString &sUserTekst, QString &sTekst, const QString &sSzukana, QChar cKlawisz,
                              ui::DBGrid *grdGrid)
{
    return ui::quickSearchKey(sUserTekst, sTekst, sSzukana, cKlawisz, grdGrid);
}

// A std::exception ends here as a message, so the caller gets no sign that locating failed.
// QuickStringLocate and the other locating methods let it through.
void TdmMain::GridLocate(ui::DBGrid *grdGrid, const QString &sPole, const QString &sTekst, bool bRosnaco)
{
    try {
        ui::gridLocate(grdGrid, sPole, sTekst, bRosnaco, {&kolejnosc(), ui::NumberSearch::NearestValue});
    } catch (const std::exception &blad) {
        ui::showMessage(QStringLiteral("dmMain->GridLocate(...) \n\n") + sOpisBledu(blad));
    }
}

int TdmMain::QuickStringLocate(fb::DataSet *zbior, const QString &sPole, const QString &sTekst, int iOd, int iDo,
                               bool bRosnaco)
{
    return ui::locateText(zbior, sPole, sTekst, iOd, iDo, bRosnaco, kolejnosc());
}

int TdmMain::QuickNumericLocate(fb::DataSet *zbior, const QString &sPole, const QString &sTekst, int iOd, int iDo,
                                bool bRosnaco)
{
    return ui::locateNumber(zbior, sPole, sTekst, iOd, iDo, bRosnaco, ui::NumberSearch::NearestValue);
}

int TdmMain::NumericGoFirstLast(fb::DataSet *zbior, const QString &sPole, const QString &sTekst, bool bRosnaco)
{
    return ui::numberRunEdge(zbior, sPole, sTekst, bRosnaco);
}

int TdmMain::DataTimeLocate(fb::DataSet *zbior, const QString &sPole, const QString &sTekst, bool bRosnaco)
{
    return ui::locateDateTime(zbior, sPole, sTekst, bRosnaco);
}

bool TdmMain::bKeyPress(QString &, QString &, const QString &, char)
{
    ui::showMessage(QStringLiteral(" PODMIANA  FUNKCJI bKeyPress(...) \n\n dmMain->bFindKeyPress(sUserTekst,sTekst,sSzukana,Key,grdGrid)"));
    return false;
}

void TdmMain::vZnajdz(QObject *, ui::DBGrid *, const QString &)
{
    ui::showMessage(QStringLiteral("Funkcja nie obsługiwana"));
}

void TdmMain::vZnajdzNastepny(QObject *, ui::DBGrid *, const QString &)
{
    ui::showMessage(QStringLiteral("Funkcja nie obsługiwana"));
}
