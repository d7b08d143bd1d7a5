#pragma once
// What the inventory windows share: their designed size and place in the MDI area, Enter moving
// to the next control in the editors, and the small helpers of their edits and buttons.

#include <sys/decimal.h>
#include <ui/mdi.h>

#include <QDate>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

class QAction;
class QLineEdit;
class QPushButton;
class QKeySequence;
class QShowEvent;

// Enter in an edit or a list box of the window moves to the next control, as in the editors.
void vEnterPrzechodziDalej(QWidget *okno);

// The inventory windows open at their designed size and place in the MDI area (a window there
// otherwise takes its smallest size and a cascaded place).
class OknoInwentaryzacji : public ui::MdiChild {
    Q_OBJECT
public:
    OknoInwentaryzacji(const QString &sKlasa, QSize rozmiar, QPoint miejsce)
        : ui::MdiChild(sKlasa), m_rozmiar(rozmiar), m_miejsce(miejsce)
    {
        resize(rozmiar);
    }
    QSize sizeHint() const override { return m_rozmiar; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    QSize m_rozmiar;
    QPoint m_miejsce;
    bool m_bUmieszczone = false;
};

namespace inwentura {

// The window right every inventory window asks.
extern const QString kKlasa;
QString sFormatDaty();
// A date typed in the session's format (or the common one); invalid when it is none.
QDate dataZTekstu(const QString &s);
// A date field that shows what was typed in the session's format once it is left ("20.01.2026"
// becomes the format's "20/01/2026"); a text that is no date stays as typed, for the check.
void vPoleDaty(QLineEdit *e);
// A named button that triggers the action.
QPushButton *przycisk(QWidget *okno, const QString &nazwa, const QString &tekst, QAction *a);
// A number typed with a comma or a point, blanks between thousands allowed, at the places
// given; 0 when empty, none when it is no number.
std::optional<sys::Decimal> kwota(const QLineEdit *e, int iMiejsca);
QString sEdycja(const sys::Decimal &d);
// The value edit locked shows the info background, unlocked the window's.
void vZablokuj(QLineEdit *e, bool bZablokowany);
// A command's button text: its key in brackets, Enter named so.
QString sTekstPolecenia(const QString &sTekst, const QKeySequence &klawisz);

} // namespace inwentura
