#pragma once
// What the VAT-7 and CIT-2 lists share: the row of buttons over the grid of returns, the
// grid's pop-up menu (an access letter on every item) and the keys of its commands working
// anywhere in the window, the window's right checked with its message, the current return deleted or locked and unlocked
// on the main transaction (a failure told and the list left as it was), and the editor of a
// return opened over the disabled list, which cannot close while the editor is open.

#include <ui/mdi.h>

#include <QRect>
#include <QString>

#include <functional>

class QAction;
class QBoxLayout;
class QHBoxLayout;
class QKeySequence;
class QPushButton;

namespace fb {
class Query;
}
namespace ui {
class DBGrid;
}

namespace vat {

// The window's right check at a level (it tells the user itself when refused).
using Prawo = std::function<bool(int)>;

// The help button at the end of `przyciski` ("F1 - pomoc") and F1 anywhere in `okno`: the
// returns' help topic.
void vPomocDeklaracji(QWidget *okno, QBoxLayout *przyciski);
// Refused without a return and for a locked one; then right 3 and the question `sPytanie`.
void vUsunDeklaracje(QWidget *okno, fb::Query *q, const Prawo &prawo,
                     const QString &sPytanie = QStringLiteral("Usunąć wybraną deklarację?"));
// Refused without a return; then right 1 and a question naming the period `okres` gives.
void vBlokujDeklaracje(QWidget *okno, fb::Query *q, bool bZablokuj, const Prawo &prawo,
                       const std::function<QString()> &okres);

class ListaDeklaracji : public ui::MdiChild {
    Q_OBJECT
public:
    // `sKlasa` the window's class, whose right governs the returns; `zbior` the returns.
    ListaDeklaracji(const QString &sKlasa, QWidget *owner, fb::Query *zbior);

    ui::DBGrid *DBGrid1 = nullptr;

protected:
    // A button of the row over the grid.
    QPushButton *przycisk(const char *nazwa, const QString &tekst);
    // The button row closed and the grid made under it.
    void vZakonczUklad();
    // A command of the list: its key works anywhere in the window, and with `bWMenu` it is an
    // item of the grid's pop-up menu too (an empty `sTekst` puts a separator there).
    QAction *akcja(const QString &sTekst, const QKeySequence &klawisz, const std::function<void()> &f, bool bWMenu = true);
    void separator();
    bool bPrawo(int iPoziom);
    // Whether an editor may open: none is open, and for a change a return is there.
    bool bMoznaOtworzyc(bool bNowa);
    // The editor shown over the list, which stays disabled until it closes.
    void vPokazEdytor(ui::MdiChild *edytor, const QRect &geometria);
    void vUsun(const QString &sPytanie = QStringLiteral("Usunąć wybraną deklarację?"));
    void vBlokada(bool bZablokuj, const std::function<QString()> &okres);
    // The open editor of this list's returns, if any.
    virtual ui::MdiChild *edytor() const = 0;

    bool canClose() override;
    void closing() override;

    fb::Query *m_zbior = nullptr;

private:
    QString m_sKlasa;
    QHBoxLayout *m_przyciski = nullptr;
};

} // namespace vat
