#pragma once
// The addressee of a budget report, picked from the addressee dictionary: the grid of names and
// the chosen addressee's block of five lines (name, name continued twice, postal line, street
// line). exec() returns 6 on F10, Enter or a double click, 2 on Esc or closing.

#include <QDialog>

class QAction;
class QLabel;
class QToolButton;

namespace fb {
class DataSource;
class Query;
}
namespace ui {
class DBGrid;
}

class TfrmAdresatSelect : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAdresatSelect(QWidget *owner);

    fb::Query *queAdresat = nullptr;
    fb::DataSource *dscAdresat = nullptr;
    ui::DBGrid *grdGrid = nullptr;
    QWidget *pnlAdresat = nullptr;
    QLabel *lblNazwa = nullptr, *lblNazwa2 = nullptr, *lblNazwa3 = nullptr, *lblPoczta = nullptr, *lblAdres = nullptr;
    QToolButton *btnWybierz = nullptr, *btnAnuluj = nullptr;
    QAction *actWybierz = nullptr, *actAnuluj = nullptr;

    void reject() override { done(2); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void vPokazAdresata();
};
