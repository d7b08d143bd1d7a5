/*
 * Makes Enter and a double click in the grid run one shared step, which triggers the window's
 * preview action when the window and that action allow it.
 */
#include "podgladenterem.h"

#include "ledger/core/tfrmzestawieniejv.h"

#include <ui/dbgrid.h>

#include <QAction>
#include <QKeyEvent>

namespace {

void vPodglad(TfrmZestawienieJV *okno)
{
    if (okno->isVisible() && okno->actPodglad && okno->actPodglad->isEnabled())
        okno->actPodglad->trigger();
}

// Installed after the frame's own filter, so it sees the key first.
class EnterPodgladu : public QObject {
public:
    explicit EnterPodgladu(TfrmZestawienieJV *okno) : QObject(okno), m_okno(okno) {}

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override
    {
        if (zdarzenie->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(zdarzenie);
            // Enter on the numeric pad arrives with KeypadModifier set, so that bit is masked out
            // first; Shift+Enter or Ctrl+Enter still goes on to the grid.
            if ((k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
                && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                vPodglad(m_okno);
                return true;
            }
        }
        return QObject::eventFilter(obiekt, zdarzenie);
    }

private:
    TfrmZestawienieJV *m_okno;
};

} // namespace

void vPodgladEnterem(TfrmZestawienieJV *okno)
{
    // The filter is a child of the window, which therefore deletes it.
    okno->grdGrid->installEventFilter(new EnterPodgladu(okno));
    QObject::connect(okno->grdGrid, &QAbstractItemView::doubleClicked, okno, [okno] { vPodglad(okno); });
}
