#pragma once
// The column choice of the default printout: one checked item per grid column; the marks are
// written into the caller's array as the user ticks them, and stay whichever way the dialog
// closes (the printout follows in both cases).

#include <QDialog>
#include <vector>

class QAction;
class QListWidget;
class QMenu;
class QToolButton;

namespace ui {
class DBGrid;
}

class TfrmDynamicPole : public QDialog {
    Q_OBJECT
public:
    // `marks` may be null (every item then starts checked); it stays the caller's.
    TfrmDynamicPole(QWidget *owner, std::vector<int> *marks, ui::DBGrid *grid);
    ~TfrmDynamicPole() override;

    QListWidget *chlPole = nullptr;
    QToolButton *btnDrukuj = nullptr;
    QAction *actOk = nullptr;
    QAction *actAnuluj = nullptr;
    QAction *actZaznaczWszystko = nullptr;
    QAction *actZaznaczNic = nullptr;
    QAction *actZaznaczOdwroc = nullptr;
    QMenu *popMenu = nullptr;

    void actOkExecute();
    void actAnulujExecute();
    void actZaznaczWszystkoExecute();
    void actZaznaczNicExecute();
    void actZaznaczOdwrocExecute();

protected:
    void done(int result) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void zapiszZaznaczenia();
    std::vector<int> *m_marks;
};
