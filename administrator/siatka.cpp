// The console's grid services: the cell painter of every list grid, the marking of the
// current row, the move of the search column with Shift and an arrow key, and the rebinding
// of a dataset to a connection.
#include "tdmsql.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>
#include <ui/wincolor.h>

#include <QApplication>
#include <QPainter>

namespace {

constexpr ui::WinColor kBordowy = 128;          // clMaroon
constexpr ui::WinColor kSrebrny = 12632256;     // clSilver
constexpr ui::WinColor kTytulSortu = 13165025;  // also the search column on odd records
constexpr ui::WinColor kSzukanaParzysta = 13170165;
constexpr ui::WinColor kNieparzysta = 16119285;
constexpr ui::WinColor kBialy = 16777215;
constexpr ui::WinColor kLinia = 6584420;
constexpr ui::WinColor kZolty = 65535;

void vRysujPole(QPainter &canvas, const QRect &r, bool bZaznaczone)
{
    const int bok = std::max(0, std::min({r.width(), r.height(), 13}));
    if (bok < 5)
        return;
    const QRect kwadrat(r.left() + (r.width() - bok) / 2, r.top() + (r.height() - bok) / 2, bok, bok);
    canvas.save();
    canvas.fillRect(kwadrat, Qt::white);
    canvas.setPen(QColor(128, 128, 128));
    canvas.drawRect(kwadrat.adjusted(0, 0, -1, -1));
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

} // namespace

bool TdmSql::bNaLiscie(const QString &sLista, const QString &sOgraniczniki, const QString &sNazwa)
{
    QString kawalek;
    for (const QChar c : sLista) {
        if (sOgraniczniki.contains(c)) {
            if (kawalek == sNazwa)
                return true;
            kawalek.clear();
        } else {
            kawalek += c;
        }
    }
    return !kawalek.isEmpty() && kawalek == sNazwa;
}

void TdmSql::vKolory(ui::DBGrid *grdGrid, QPainter &canvas, const QRect &rect, ui::GridColumn *kolumna,
                     const ui::GridDrawState &stan, int iDataCol, bool bRosnaco, const QString &sSortuj,
                     const QString &sSzukaj, const QString &sCheckbox)
{
    if (!grdGrid || !kolumna)
        return;
    const ui::WinColor clZaznaczenie = QApplication::focusWidget() == grdGrid ? kBordowy : kSrebrny;
    QFont czcionka = grdGrid->font();
    QColor kolorTekstu = Qt::black;
    if (kolumna->font) {
        const QFont f = kolumna->font->toQFont();
        czcionka.setFamily(f.family());
        czcionka.setPointSizeF(f.pointSizeF());
        kolorTekstu = ui::toQColor(kolumna->font->color);
    }
    fb::DataSet *zbior = grdGrid->dataSet();
    fb::Field *pole = zbior ? zbior->findField(kolumna->fieldName) : nullptr;

    bool bPuste = true;
    QString sTekst;
    int iFlaga = 0;
    Qt::Alignment wyrownanie = Qt::AlignLeft;
    if (pole) {
        zbior->visitRow(stan.row, [&] {
            bPuste = pole->isNull();
            if (!bPuste) {
                sTekst = pole->text();
                try {
                    iFlaga = pole->isNumeric() ? pole->asInteger() : 0;
                } catch (const std::exception &) {
                    iFlaga = 0;
                }
            }
        });
        wyrownanie = (kolumna->alignment ? *kolumna->alignment : pole->alignment) & Qt::AlignHorizontal_Mask;
        if (kolumna->fieldName == sSortuj) {
            kolumna->titleColor = kTytulSortu;
            if (grdGrid->sortMarker().column != iDataCol || grdGrid->sortMarker().ascending != bRosnaco)
                grdGrid->setSortMarker({iDataCol, bRosnaco, 1});
        } else {
            kolumna->titleColor = grdGrid->fixedColor;
            if (grdGrid->sortMarker().column == iDataCol)
                grdGrid->setSortMarker({});
        }
    }

    const bool bParzysty = (stan.row + 1) % 2 == 0;
    const bool bBiezacaKolumna = grdGrid->selectedIndex() == iDataCol;
    int iPrzesuniecie = 0;
    QColor tlo;
    if (stan.selected) {
        tlo = ui::toQColor(clZaznaczenie);
        kolorTekstu = Qt::white;
        if (bBiezacaKolumna) {
            czcionka.setBold(false);
            czcionka.setItalic(false);
            czcionka.setUnderline(false);
            czcionka.setPointSizeF(std::max(4.0, czcionka.pointSizeF() - 2));
            if (wyrownanie & Qt::AlignRight)
                iPrzesuniecie = -8;
        }
    } else if (pole && kolumna->fieldName == sSzukaj) {
        tlo = ui::toQColor(bParzysty ? kSzukanaParzysta : kTytulSortu);
    } else {
        kolorTekstu = Qt::black;
        tlo = ui::toQColor(bParzysty ? kBialy : kNieparzysta);
    }
    canvas.fillRect(rect, tlo);

    if (pole) {
        if (bNaLiscie(sCheckbox, QStringLiteral(","), kolumna->fieldName)) {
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
                x = rect.right() - szer - 3 + iPrzesuniecie;
            const int y = rect.top() + (rect.height() - fm.height()) / 2;
            canvas.save();
            canvas.setClipRect(rect);
            canvas.drawText(x, y + fm.ascent(), sTekst);
            canvas.restore();
        }
    }

    if (stan.selected && bBiezacaKolumna) {
        canvas.setPen(ui::toQColor(kZolty));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRect(rect.adjusted(0, 0, -1, -1));
    } else {
        canvas.setPen(ui::toQColor(kLinia));
        canvas.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
}

void TdmSql::OnDataChange(fb::DataSource *dscZrodlo, ui::DBGrid *grdGrid)
{
    try {
        fb::DataSet *zbior = dscZrodlo ? dscZrodlo->dataSet() : nullptr;
        if (!zbior || !grdGrid || grdGrid->isHidden() || zbior->state() != fb::DataSetState::Browse)
            return;
        if (grdGrid->isRowSelected(grdGrid->currentRow())) {
            grdGrid->repaintCells();
            return;
        }
        if (!grdGrid->multiSelect()) {
            grdGrid->selectCurrentRow();
            grdGrid->repaintCells();
        }
    } catch (const std::exception &e) {
        ui::MessageBox::show(nullptr, ui::applicationCaption(),
                             QStringLiteral(" dmMain->OnDataChange(...) \n\n") + QString::fromUtf8(e.what()),
                             ui::MessageBox::Icon::Error);
    }
}

void TdmSql::vPodlacz(fb::Query *zbior, fb::Database *db, fb::Transaction *tr)
{
    if (!zbior)
        return;
    zbior->close();
    zbior->setDatabase(db);
    zbior->setTransaction(tr);
}

void TdmSql::vNawigacjaGrida(int iKlawisz, Qt::KeyboardModifiers stan, ui::DBGrid *grdGrid, QString &sSzukaj)
{
    if (!grdGrid || !(stan & Qt::ShiftModifier) || (iKlawisz != Qt::Key_Left && iKlawisz != Qt::Key_Right))
        return;
    const int iIlosc = grdGrid->dataColumnCount();
    int iIndeks = -1;
    for (int i = 0; i < iIlosc; ++i)
        if (grdGrid->dataColumnAt(i).fieldName == sSzukaj) {
            iIndeks = i;
            break;
        }
    if (iIndeks < 0)
        return;
    const int krok = iKlawisz == Qt::Key_Left ? -1 : 1;
    for (int i = iIndeks + krok; i >= 0 && i < iIlosc; i += krok) {
        const ui::GridColumn k = grdGrid->dataColumnAt(i);
        if (k.visible) {
            sSzukaj = k.fieldName;
            grdGrid->setSelectedIndex(i);
            grdGrid->repaintCells();
            return;
        }
    }
}
