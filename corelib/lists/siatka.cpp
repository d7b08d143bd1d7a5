// Painting of list grids in the program's colours, the current row, moving between columns
// (the list grids' own, platform/ui), refreshing a list and the selected node of a tree: the
// shared services every list window calls.
#include "corelib/cdane.h"
#include "corelib/lists/cstanlisty.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/listcells.h>
#include <ui/messagebox.h>
#include <ui/wincolor.h>

#include <QApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

using namespace ui::wincolor;

constexpr ui::WinColor kBialy = 16777215;
constexpr ui::WinColor kBardzoJasnySzary = 16119285;
constexpr ui::WinColor kCzarny = 0;
constexpr ui::WinColor kBordowy = 128;
constexpr ui::WinColor kCiemnoSzary = 5395026;

// Names have to match exactly, including case, and spaces are not trimmed: in "A, B" the second
// entry is " B" and does not match "B".
bool bNaLiscie(const QString &sLista, const QString &sPole)
{
    const QStringList kawalki = sLista.split(QLatin1Char(','));
    return kawalki.contains(sPole);
}

// A missing field, NULL and a value that cannot be read as an integer all count as 0, so a bad
// value does not interrupt the painting of a list.
int iWartosc(const fb::Field *pole)
{
    if (!pole || pole->isNull())
        return 0;
    try {
        return pole->asInteger();
    } catch (const std::exception &) {
        return 0;
    }
}

// The property through which vKolory leaves the list of check box columns on the grid itself, for
// sPolaCheckbox to read later.
constexpr const char *kPolaCheckbox = "polaCheckbox";

} // namespace

// A check box column gives "Tak" only for values above zero; zero, NULL and negative values give
// an empty text.
QString TdmMain::sTekstKomorki(const fb::Field &pole, bool bCheckbox)
{
    if (bCheckbox)
        return iWartosc(&pole) > 0 ? QStringLiteral("Tak") : QString();
    return ui::listCellText(pole);
}

QString TdmMain::sPolaCheckbox(const ui::DBGrid *grdGrid)
{
    return grdGrid ? grdGrid->property(kPolaCheckbox).toString() : QString();
}

bool TdmMain::bPoleCheckbox(const QString &sLista, const QString &sPole)
{
    return bNaLiscie(sLista, sPole);
}

// Called for a cell being painted, but it also updates the grid: its font size and the stored
// check box list, the latter only when it differs from what the grid already holds.
void TdmMain::vKolory(ui::DBGrid *grdGrid, QPainter &canvas, const QRect &rect, ui::GridColumn *kolumna,
                      const ui::GridDrawState &stan, int iDataCol, bool bRosnaco, const QString &sSortuj,
                      const QString &sSzukaj, const QString &sCheckbox)
{
    if (!grdGrid || !kolumna)
        return;
    grdGrid->setFontSize(m_rozmiarCzcionki);
    // The default printout prints these columns as the grid paints them.
    if (grdGrid->property(kPolaCheckbox).toString() != sCheckbox)
        grdGrid->setProperty(kPolaCheckbox, sCheckbox);
    // The colours are matched by position, so their order has to follow the declaration of
    // ui::ListColours.
    const ui::ListColours kolory{kBordowy,         kCiemnoSzary, m_kolorNieparzysty, m_kolorParzysty,
                                 m_kolorNieparzysty, kBialy,     kBardzoJasnySzary};
    // The marked row's current cell is written two points smaller, as in the console's lists.
    ui::paintListCell(grdGrid, canvas, rect, kolumna, stan, iDataCol, kolory, bRosnaco, sSortuj, sSzukaj,
                      bNaLiscie(sCheckbox, kolumna->fieldName), 2);
}

void TdmMain::vRysujSort(ui::DBGrid *grdGrid, ui::GridColumn *kolumna, int iDataCol, bool bRosnaco, const QString &sSortuj)
{
    if (!grdGrid || !kolumna)
        return;
    // Starts from the title font already set, so that only its colour changes and its other
    // settings survive.
    ui::GridFont f = kolumna->titleFont.value_or(ui::GridFont{});
    f.color = kCzarny;
    kolumna->titleFont = f;
    if (kolumna->fieldName == sSortuj) {
        kolumna->titleColor = ui::fromQColor(m_kolorNieparzysty);
        grdGrid->setSortMarker({iDataCol, bRosnaco, 0});
    } else {
        kolumna->titleColor = grdGrid->fixedColor;
        // The marker is removed only if it sits on this column; otherwise painting any unsorted
        // title would erase the marker of the sorted one.
        if (grdGrid->sortMarker().column == iDataCol)
            grdGrid->setSortMarker({});
    }
}

void TdmMain::vRysujCheckbox(ui::DBGrid *grdGrid, QPainter &canvas, const QRect &rect, ui::GridColumn *kolumna,
                             const ui::GridDrawState &stan)
{
    fb::DataSet *zbior = grdGrid ? grdGrid->dataSet() : nullptr;
    fb::Field *pole = zbior && kolumna ? zbior->findField(kolumna->fieldName) : nullptr;
    int iFlaga = 0;
    // The flag is read inside the visit to the painted row, which need not be the current record.
    // Without a dataset or field it stays 0 and the box is drawn empty.
    if (pole)
        zbior->visitRow(stan.row, [&] { iFlaga = iWartosc(pole); });
    vRysujCheckbox(canvas, rect, iFlaga > 0);
}

void TdmMain::vRysujCheckbox(QPainter &canvas, const QRect &rect, bool bZaznaczony)
{
    // The background is whatever brush the caller has set on the painter, so it has to be chosen
    // before the call.
    canvas.fillRect(rect, canvas.brush());
    ui::drawCheckBox(canvas, rect.adjusted(1, 1, -1, -1), bZaznaczony);
}

void TdmMain::OnDataChange(fb::DataSource *dscZrodlo, ui::DBGrid *grdGrid)
{
    try {
        ui::markCurrentRow(dscZrodlo, grdGrid);
    } catch (...) {
        // The list stays as it is.
    }
}

void TdmMain::vNawigacjaGrida(QObject *, int &iKlawisz, Qt::KeyboardModifiers stan, ui::DBGrid *grdGrid,
                              QString &sSzukaj)
{
    ui::moveSearchColumn(iKlawisz, stan, grdGrid, sSzukaj);
}

namespace {

// Reopens the query with its data source detached, so the grid does not follow the reload,
// and attaches it again whatever happens.
void vPrzeladuj(fb::Query *zapytanie, fb::DataSource *zrodlo, const std::function<void()> &ustaw)
{
    if (zrodlo)
        zrodlo->setDataSet(nullptr);
    try {
        zapytanie->close();
        zapytanie->open();
        // The row is positioned while the source is still detached, so the grid is attached to a
        // query already standing on its final record.
        ustaw();
    } catch (...) {
        // After a failed reload the source still gets its query back, even if that query is now
        // closed, and the error goes on to the caller.
        if (zrodlo)
            zrodlo->setDataSet(zapytanie);
        throw;
    }
    if (zrodlo)
        zrodlo->setDataSet(zapytanie);
}

} // namespace

void TdmMain::vOdswiezDane(fb::Query *zapytanie, fb::DataSource *zrodlo)
{
    // A query being edited is left alone, because the reload begins by closing it.
    if (!zapytanie || zapytanie->isEditing())
        return;
    // Remembers a position, not a record: if rows were added or removed before it, another record
    // may be current afterwards. The overload with a field and value follows the record itself.
    const int iNr = zapytanie->recNo();
    vPrzeladuj(zapytanie, zrodlo, [&] {
        if (iNr > 0)
            zapytanie->setRecNo(iNr);
    });
}

void TdmMain::vOdswiezDane(fb::Query *zapytanie, fb::DataSource *zrodlo, const QString &sPole, const QString &sWartosc)
{
    if (!zapytanie || zapytanie->isEditing())
        return;
    // The result of locate is not checked, so a value that has disappeared raises no error here.
    vPrzeladuj(zapytanie, zrodlo, [&] { zapytanie->locate(sPole, sWartosc); });
}

QString TdmMain::sLiniaSortowania(const fb::Field *pole, bool bRosnaco)
{
    // The name goes into the statement's text, so it must be a plain column name.
    static const QRegularExpression nazwa(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    // An empty result means the column cannot be sorted by; bSortujPoKolumnie turns it into a
    // message.
    if (!pole || !nazwa.match(pole->fieldName()).hasMatch())
        return {};
    // Memo columns keep the engine's order here: only strings sort in the Polish collation.
    return QStringLiteral("ORDER BY ")
           + CStanListy::sPorzadekSql(pole->fieldName(), pole->type() == fb::FieldType::String, bRosnaco);
}

// Puts a new ORDER BY into line iLinia of the statement and reopens the query, keeping the current
// record by its key. sSortuj and bRosnaco are read on entry and overwritten with the state the
// list core ends in.
bool TdmMain::bSortujPoKolumnie(fb::Query *zapytanie, fb::DataSource *zrodlo, const QString &sPole, int iLinia,
                                QString &sSortuj, bool &bRosnaco, const QString &sKlucz, QString *sBlad)
{
    if (sBlad)
        sBlad->clear();
    // These refusals return false with sBlad left empty, so an empty text alone does not mean that
    // the list was sorted.
    if (!zapytanie || zapytanie->isEditing() || iLinia < 0 || iLinia >= zapytanie->sql().size())
        return false;
    fb::Field *pole = zapytanie->active() ? zapytanie->findField(sPole) : nullptr;
    fb::Field *klucz = zapytanie->findField(sKlucz);
    // The key is copied before the reload, since closing the query loses the current record.
    const QVariant wartosc = klucz && !klucz->isNull() ? klucz->value() : QVariant();
    auto wroc = [&] {
        // If the remembered record is no longer in the result, the list goes to its first row.
        // Without a remembered key the position is not touched.
        if (wartosc.isValid() && !zapytanie->locate(sKlucz, wartosc))
            zapytanie->first();
    };
    // The list core's routine; its words go to the caller, who tells the user.
    CStanListy lista;
    // A temporary list core is filled with the caller's sort state, so this call follows the same
    // routine as the list windows.
    lista.sSortuj = sSortuj;
    lista.bRosnaco = bRosnaco;
    QString sOpis;
    lista.opisBledu = [&sOpis](const std::exception &e) { return sOpis = sOpisBledu(e); };
    // The core's own messages are silenced; the description collected in sOpis is handed over
    // through sBlad instead.
    lista.zglos = [](const QString &) {};
    lista.vLiniaSortowania(zapytanie, iLinia);
    const bool bPosortowano = lista.bSortuj(
        pole ? pole->fieldName() : sPole,
        [&]() -> std::optional<QString> {
            // Uses the direction held by the core, not the parameter, which is updated only after
            // the sort.
            const QString sLinia = sLiniaSortowania(pole, lista.bRosnaco);
            if (sLinia.isEmpty()) {
                sOpis = QStringLiteral("Według kolumny \"%1\" nie można sortować.").arg(sPole);
                return std::nullopt;
            }
            return sLinia;
        },
        [&] {
            vPrzeladuj(zapytanie, zrodlo, wroc);
            return true;
        });
    if (sBlad)
        *sBlad = sOpis;
    sSortuj = lista.sSortuj;
    bRosnaco = lista.bRosnaco;
    return bPosortowano;
}

void TdmMain::vUstawNaDataSet(fb::Query *zapytanie, const QString &sPole, const QString &sWartosc)
{
    if (!zapytanie || !zapytanie->active())
        return;
    // No search is made when the column does not exist or the current record has NULL in it.
    fb::Field *pole = zapytanie->findField(sPole);
    if (!pole || pole->isNull())
        return;
    fb::LocateOptions opcje;
    opcje.caseInsensitive = true;
    zapytanie->locate(sPole, sWartosc, opcje);
}

// Builds a label from the sort direction and the column title, in capitals: sorting upwards by
// "nazwa", with the title "Nazwa towaru", gives "A_NAZWA TOWARU". A column that is not in the grid
// gives an empty text.
QString TdmMain::sUstalSortowanie(ui::DBGrid *grdGrid, const QString &sSortuj, bool bRosnaco)
{
    if (!grdGrid)
        return {};
    const QString sNazwa = sSortuj.toUpper();
    for (int i = 0; i < grdGrid->dataColumnCount(); ++i) {
        const ui::GridColumn k = grdGrid->dataColumnAt(i);
        // Only the searched name is turned to capitals, so a column whose field name contains
        // small letters is not found.
        if (k.fieldName != sNazwa)
            continue;
        QString sTytul = k.title;
        // An untitled column takes the field's label or, when the dataset has no such field, the
        // field name.
        if (sTytul.isEmpty()) {
            const fb::Field *pole = grdGrid->dataSet() ? grdGrid->dataSet()->findField(k.fieldName) : nullptr;
            sTytul = pole ? pole->label() : k.fieldName;
        }
        return (QString::fromLatin1(bRosnaco ? "A_" : "D_") + sTytul).toUpper();
    }
    return {};
}

// Draws only a selected node and then clears bDomyslnie to say so; in other cases the flag is left
// as it was and the caller paints the node.
void TdmMain::vRysujDrzewkoElement(QTreeWidget *drzewo, QPainter &canvas, const QRect &rect, QTreeWidgetItem *wezel,
                                   bool bWybrany, bool &bDomyslnie)
{
    if (!drzewo || !wezel || !bWybrany)
        return;
    bDomyslnie = false;
    canvas.fillRect(rect, drzewo->hasFocus() ? clZaznaczenieAktywne : clZaznaczenieNieaktywne);
    canvas.setPen(Qt::white);
    const QFontMetrics fm(drzewo->font());
    // drawText takes the baseline, not the top edge, hence the added ascent.
    canvas.drawText(rect.left() + 2, rect.top() + 2 + fm.ascent(), wezel->text(0));
}

namespace {

// Connects a tree's painting with vRysujDrzewkoElement. That routine is asked first; Qt's own
// painting follows when it declines, and also when the tree is disabled or dmMain does not exist.
class RysowanieDrzewka : public QStyledItemDelegate {
public:
    explicit RysowanieDrzewka(QTreeWidget *drzewo) : QStyledItemDelegate(drzewo), m_drzewo(drzewo) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        bool bDomyslnie = true;
        if (dmMain && m_drzewo->isVisible() && m_drzewo->isEnabled()) {
            QStyleOptionViewItem opcja(option);
            // Fills in the item's text and icon, without which the style could not work out where
            // the text lies.
            initStyleOption(&opcja, index);
            // The text's rectangle, as the style lays it out beside the branch and the icon.
            const QRect tekst = m_drzewo->style()->subElementRect(QStyle::SE_ItemViewItemText, &opcja, m_drzewo);
            // The routine changes the pen, which without save and restore would carry over to
            // whatever is painted next.
            painter->save();
            dmMain->vRysujDrzewkoElement(m_drzewo, *painter, tekst, m_drzewo->itemFromIndex(index),
                                         option.state.testFlag(QStyle::State_Selected), bDomyslnie);
            painter->restore();
        }
        if (bDomyslnie)
            QStyledItemDelegate::paint(painter, option, index);
    }

private:
    QTreeWidget *m_drzewo;
};

} // namespace

void TdmMain::vRysujDrzewkoPrzez(QTreeWidget *drzewo)
{
    // A view does not take ownership of its delegate; making the tree its parent is what gets it
    // deleted together with the tree.
    if (drzewo)
        drzewo->setItemDelegate(new RysowanieDrzewka(drzewo));
}

void TdmMain::vSortuj(fb::Query *, ui::GridColumn *, bool &, int &, const QString &, const QString &)
{
    ui::showMessage(QStringLiteral("DO USUNIECIA"));
}

void TdmMain::vPodswietlWiersz(ui::DBGrid *, QRect &)
{
    ui::showMessage(QStringLiteral(" FUNKCJA DO USUNIĘCIA "));
}
