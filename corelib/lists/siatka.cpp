// Painting of list grids, the current row, moving between columns, refreshing a list and
// the selected node of a tree: the shared services every list window calls.
#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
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
constexpr ui::WinColor kJasnySzary = 15461355;
constexpr ui::WinColor kSzary = 8421504;
constexpr ui::WinColor kCzarny = 0;
constexpr ui::WinColor kZolty = 65535;
constexpr ui::WinColor kSzaroZielony = 6584420;
constexpr ui::WinColor kBordowy = 128;
constexpr ui::WinColor kCiemnoSzary = 5395026;

bool bNaLiscie(const QString &sLista, const QString &sPole)
{
    const QStringList kawalki = sLista.split(QLatin1Char(','));
    return kawalki.contains(sPole);
}

// A check box in the rectangle, as the system's frame control draws one: a sunken white
// square and, when ticked, a black tick.
void vRysujPole(QPainter &canvas, const QRect &r, bool bZaznaczone)
{
    const int bok = std::max(0, std::min({r.width(), r.height(), 13}));
    if (bok < 5)
        return;
    const QRect kwadrat(r.left() + (r.width() - bok) / 2, r.top() + (r.height() - bok) / 2, bok, bok);
    canvas.save();
    canvas.fillRect(kwadrat, Qt::white);
    canvas.setPen(QColor(128, 128, 128));
    canvas.drawLine(kwadrat.topLeft(), kwadrat.topRight());
    canvas.drawLine(kwadrat.topLeft(), kwadrat.bottomLeft());
    canvas.setPen(QColor(64, 64, 64));
    canvas.drawLine(kwadrat.topLeft() + QPoint(1, 1), kwadrat.topRight() + QPoint(-1, 1));
    canvas.drawLine(kwadrat.topLeft() + QPoint(1, 1), kwadrat.bottomLeft() + QPoint(1, -1));
    canvas.setPen(QColor(212, 208, 200));
    canvas.drawLine(kwadrat.bottomLeft(), kwadrat.bottomRight());
    canvas.drawLine(kwadrat.topRight(), kwadrat.bottomRight());
    if (bZaznaczone) {
        QPen pioro(Qt::black);
        pioro.setWidth(2);
        canvas.setPen(pioro);
        const QPoint srodek = kwadrat.center();
        const int s = std::max(2, bok / 4);
        const QPoint punkty[] = {srodek + QPoint(-s, 0), srodek + QPoint(-s / 2, s), srodek + QPoint(s, -s)};
        canvas.drawPolyline(punkty, 3);
    }
    canvas.restore();
}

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

constexpr const char *kPolaCheckbox = "polaCheckbox";

} // namespace

QString TdmMain::sTekstKomorki(const fb::Field &pole, bool bCheckbox)
{
    if (bCheckbox)
        return iWartosc(&pole) > 0 ? QStringLiteral("Tak") : QString();
    if (pole.isNull())
        return {};
    return pole.type() == fb::FieldType::Decimal ? pole.displayText() : pole.text();
}

QString TdmMain::sPolaCheckbox(const ui::DBGrid *grdGrid)
{
    return grdGrid ? grdGrid->property(kPolaCheckbox).toString() : QString();
}

bool TdmMain::bPoleCheckbox(const QString &sLista, const QString &sPole)
{
    return bNaLiscie(sLista, sPole);
}

void TdmMain::vKolory(ui::DBGrid *grdGrid, QPainter &canvas, const QRect &rect, ui::GridColumn *kolumna,
                      const ui::GridDrawState &stan, int iDataCol, bool bRosnaco, const QString &sSortuj,
                      const QString &sSzukaj, const QString &sCheckbox)
{
    if (!grdGrid || !kolumna)
        return;
    grdGrid->setFontSize(m_rozmiarCzcionki);
    QFont czcionka = grdGrid->font();
    QColor kolorTekstu = ui::toQColor(clWindowText);
    if (kolumna->font) {
        const QFont f = kolumna->font->toQFont();
        czcionka.setFamily(f.family());
        czcionka.setPointSizeF(f.pointSizeF());
        kolorTekstu = ui::toQColor(kolumna->font->color);
    }
    const ui::WinColor clAktualny = QApplication::focusWidget() == grdGrid ? kBordowy : kCiemnoSzary;

    fb::DataSet *zbior = grdGrid->dataSet();
    fb::Field *pole = zbior ? zbior->findField(kolumna->fieldName) : nullptr;
    if (!pole)
        return;

    // The default printout prints these columns as the grid paints them.
    if (grdGrid->property(kPolaCheckbox).toString() != sCheckbox)
        grdGrid->setProperty(kPolaCheckbox, sCheckbox);

    // The row's values, read without moving the dataset.
    bool bPuste = true;
    QString sTekst;
    int iFlaga = 0;
    zbior->visitRow(stan.row, [&] {
        bPuste = pole->isNull();
        iFlaga = iWartosc(pole);
        if (!bPuste)
            sTekst = sTekstKomorki(*pole);
    });

    const Qt::Alignment wyrownanie = (kolumna->alignment ? *kolumna->alignment : pole->alignment) & Qt::AlignHorizontal_Mask;

    if (kolumna->fieldName == sSortuj) {
        kolumna->titleColor = ui::fromQColor(m_kolorNieparzysty);
        grdGrid->setSortMarker({iDataCol, bRosnaco, 1});
    } else {
        kolumna->titleColor = grdGrid->fixedColor;
        if (grdGrid->sortMarker().column == iDataCol)
            grdGrid->setSortMarker({});
    }

    const int iNrRekordu = stan.row + 1;
    const bool bParzysty = iNrRekordu % 2 == 0;
    const bool bWybranaKolumna = grdGrid->selectedIndex() == iDataCol;
    int iPrzesuniecie = 0;
    QColor tlo;
    if (!grdGrid->isEnabled()) {
        kolorTekstu = ui::toQColor(kSzary);
        tlo = ui::toQColor(bParzysty ? kBardzoJasnySzary : kJasnySzary);
    } else if (stan.selected) {
        tlo = ui::toQColor(clAktualny);
        kolorTekstu = ui::toQColor(kBialy);
        if (bWybranaKolumna) {
            // Regular, and as large as the rest of the row: two points less read as a much
            // smaller font on this platform; the yellow frame marks the cell.
            czcionka.setBold(false);
            if (wyrownanie & Qt::AlignRight)
                iPrzesuniecie = -8;
        }
    } else if (kolumna->fieldName == sSzukaj) {
        tlo = bParzysty ? m_kolorParzysty : m_kolorNieparzysty;
    } else {
        kolorTekstu = ui::toQColor(kCzarny);
        tlo = ui::toQColor(bParzysty ? kBialy : kBardzoJasnySzary);
    }
    canvas.fillRect(rect, tlo);

    if (bNaLiscie(sCheckbox, kolumna->fieldName)) {
        vRysujPole(canvas, rect.adjusted(1, 1, -1, -1), iFlaga > 0);
    } else if (!bPuste) {
        canvas.setFont(czcionka);
        canvas.setPen(kolorTekstu);
        const QFontMetrics fm(czcionka);
        const int szer = fm.horizontalAdvance(sTekst);
        int x = rect.left() + 3;
        if (wyrownanie & Qt::AlignHCenter)
            x = rect.left() + (rect.width() - szer) / 2;
        else if (wyrownanie & Qt::AlignRight)
            x = rect.left() + rect.width() - szer - 3 + iPrzesuniecie;
        const int y = rect.top() + (rect.height() - fm.height()) / 2;
        canvas.save();
        canvas.setClipRect(rect);
        canvas.drawText(x, y + fm.ascent(), sTekst);
        canvas.restore();
    }

    if (stan.selected && bWybranaKolumna) {
        canvas.setPen(ui::toQColor(kZolty));
        canvas.setBrush(Qt::NoBrush);
        const QPoint punkty[] = {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft(), rect.topLeft()};
        canvas.drawPolyline(punkty, 5);
    } else {
        canvas.setPen(ui::toQColor(kSzaroZielony));
        canvas.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
}

void TdmMain::vRysujSort(ui::DBGrid *grdGrid, ui::GridColumn *kolumna, int iDataCol, bool bRosnaco, const QString &sSortuj)
{
    if (!grdGrid || !kolumna)
        return;
    ui::GridFont f = kolumna->titleFont.value_or(ui::GridFont{});
    f.color = kCzarny;
    kolumna->titleFont = f;
    if (kolumna->fieldName == sSortuj) {
        kolumna->titleColor = ui::fromQColor(m_kolorNieparzysty);
        grdGrid->setSortMarker({iDataCol, bRosnaco, 0});
    } else {
        kolumna->titleColor = grdGrid->fixedColor;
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
    if (pole)
        zbior->visitRow(stan.row, [&] { iFlaga = iWartosc(pole); });
    vRysujCheckbox(canvas, rect, iFlaga > 0);
}

void TdmMain::vRysujCheckbox(QPainter &canvas, const QRect &rect, bool bZaznaczony)
{
    canvas.fillRect(rect, canvas.brush());
    vRysujPole(canvas, rect.adjusted(1, 1, -1, -1), bZaznaczony);
}

void TdmMain::OnDataChange(fb::DataSource *dscZrodlo, ui::DBGrid *grdGrid)
{
    try {
        fb::DataSet *zbior = dscZrodlo ? dscZrodlo->dataSet() : nullptr;
        if (!zbior || !zbior->active() || zbior->state() != fb::DataSetState::Browse || !grdGrid)
            return;
        if (grdGrid->isRowSelected(grdGrid->currentRow())) {
            grdGrid->repaintCells();
            return;
        }
        if (!grdGrid->multiSelect()) {
            grdGrid->selectCurrentRow();
            grdGrid->repaintCells();
        }
    } catch (...) {
        // The list stays as it is.
    }
}

void TdmMain::vNawigacjaGrida(QObject *, int &iKlawisz, Qt::KeyboardModifiers stan, ui::DBGrid *grdGrid,
                              QString &sSzukaj)
{
    if (!grdGrid || !(stan & Qt::ShiftModifier) || (iKlawisz != Qt::Key_Left && iKlawisz != Qt::Key_Right))
        return;
    fb::DataSet *zbior = grdGrid->dataSet();
    const int iIlosc = grdGrid->dataColumnCount();
    int iIndeks = -1;
    for (int i = 0; i < iIlosc; ++i)
        if (grdGrid->dataColumnAt(i).fieldName == sSzukaj) {
            iIndeks = i;
            break;
        }
    auto bDobra = [&](int i) {
        const ui::GridColumn k = grdGrid->dataColumnAt(i);
        return k.visible && zbior && zbior->findField(k.fieldName);
    };
    int iNowy = iIndeks;
    if (iKlawisz == Qt::Key_Left) {
        for (int i = iIndeks - 1; i >= 0; --i)
            if (bDobra(i)) {
                iNowy = i;
                break;
            }
    } else {
        for (int i = iIndeks + 1; i < iIlosc; ++i)
            if (bDobra(i)) {
                iNowy = i;
                break;
            }
    }
    if (iNowy != iIndeks)
        sSzukaj = grdGrid->dataColumnAt(iNowy).fieldName;
    grdGrid->setSelectedIndex(iNowy);
    grdGrid->repaintCells();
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
        ustaw();
    } catch (...) {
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
    if (!zapytanie || zapytanie->isEditing())
        return;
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
    vPrzeladuj(zapytanie, zrodlo, [&] { zapytanie->locate(sPole, sWartosc); });
}

QString TdmMain::sLiniaSortowania(const fb::Field *pole, bool bRosnaco)
{
    // The name goes into the statement's text, so it must be a plain column name.
    static const QRegularExpression nazwa(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    if (!pole || !nazwa.match(pole->fieldName()).hasMatch())
        return {};
    const QString sKierunek = bRosnaco ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    if (pole->type() == fb::FieldType::String)
        return QStringLiteral("ORDER BY UPPER(") + pole->fieldName() + QStringLiteral(") COLLATE PXW_PLK") + sKierunek;
    return QStringLiteral("ORDER BY ") + pole->fieldName() + sKierunek;
}

bool TdmMain::bSortujPoKolumnie(fb::Query *zapytanie, fb::DataSource *zrodlo, const QString &sPole, int iLinia,
                                QString &sSortuj, bool &bRosnaco, const QString &sKlucz, QString *sBlad)
{
    if (sBlad)
        sBlad->clear();
    if (!zapytanie || zapytanie->isEditing() || iLinia < 0 || iLinia >= zapytanie->sql().size())
        return false;
    fb::Field *pole = zapytanie->active() ? zapytanie->findField(sPole) : nullptr;
    const bool bNowyKierunek = pole && pole->fieldName() == sSortuj ? !bRosnaco : true;
    const QString sLinia = sLiniaSortowania(pole, bNowyKierunek);
    if (sLinia.isEmpty()) {
        if (sBlad)
            *sBlad = QStringLiteral("Według kolumny \"%1\" nie można sortować.").arg(sPole);
        return false;
    }
    const QString sNazwa = pole->fieldName();
    fb::Field *klucz = zapytanie->findField(sKlucz);
    const QVariant wartosc = klucz && !klucz->isNull() ? klucz->value() : QVariant();
    const QString sStara = zapytanie->sql()[iLinia];
    auto wroc = [&] {
        if (wartosc.isValid() && !zapytanie->locate(sKlucz, wartosc))
            zapytanie->first();
    };
    zapytanie->sql()[iLinia] = sLinia;
    try {
        vPrzeladuj(zapytanie, zrodlo, wroc);
    } catch (const std::exception &e) {
        if (sBlad)
            *sBlad = sOpisBledu(e);
        // Back to the order that worked, so the list is not left empty.
        zapytanie->sql()[iLinia] = sStara;
        try {
            vPrzeladuj(zapytanie, zrodlo, wroc);
        } catch (const std::exception &) {
        }
        return false;
    }
    sSortuj = sNazwa;
    bRosnaco = bNowyKierunek;
    return true;
}

void TdmMain::vUstawNaDataSet(fb::Query *zapytanie, const QString &sPole, const QString &sWartosc)
{
    if (!zapytanie || !zapytanie->active())
        return;
    fb::Field *pole = zapytanie->findField(sPole);
    if (!pole || pole->isNull())
        return;
    fb::LocateOptions opcje;
    opcje.caseInsensitive = true;
    zapytanie->locate(sPole, sWartosc, opcje);
}

QString TdmMain::sUstalSortowanie(ui::DBGrid *grdGrid, const QString &sSortuj, bool bRosnaco)
{
    if (!grdGrid)
        return {};
    const QString sNazwa = sSortuj.toUpper();
    for (int i = 0; i < grdGrid->dataColumnCount(); ++i) {
        const ui::GridColumn k = grdGrid->dataColumnAt(i);
        if (k.fieldName != sNazwa)
            continue;
        QString sTytul = k.title;
        if (sTytul.isEmpty()) {
            const fb::Field *pole = grdGrid->dataSet() ? grdGrid->dataSet()->findField(k.fieldName) : nullptr;
            sTytul = pole ? pole->label() : k.fieldName;
        }
        return (QString::fromLatin1(bRosnaco ? "A_" : "D_") + sTytul).toUpper();
    }
    return {};
}

void TdmMain::vRysujDrzewkoElement(QTreeWidget *drzewo, QPainter &canvas, const QRect &rect, QTreeWidgetItem *wezel,
                                   bool bWybrany, bool &bDomyslnie)
{
    if (!drzewo || !wezel || !bWybrany)
        return;
    bDomyslnie = false;
    canvas.fillRect(rect, drzewo->hasFocus() ? clZaznaczenieAktywne : clZaznaczenieNieaktywne);
    canvas.setPen(Qt::white);
    const QFontMetrics fm(drzewo->font());
    canvas.drawText(rect.left() + 2, rect.top() + 2 + fm.ascent(), wezel->text(0));
}

namespace {

class RysowanieDrzewka : public QStyledItemDelegate {
public:
    explicit RysowanieDrzewka(QTreeWidget *drzewo) : QStyledItemDelegate(drzewo), m_drzewo(drzewo) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        bool bDomyslnie = true;
        if (dmMain && m_drzewo->isVisible() && m_drzewo->isEnabled()) {
            QStyleOptionViewItem opcja(option);
            initStyleOption(&opcja, index);
            // The text's rectangle, as the style lays it out beside the branch and the icon.
            const QRect tekst = m_drzewo->style()->subElementRect(QStyle::SE_ItemViewItemText, &opcja, m_drzewo);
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
