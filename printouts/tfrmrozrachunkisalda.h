#pragma once
// The question a balance confirmation asks before it prints: as at a chosen day or as at the
// end of a fiscal period, and whether accounts with a zero balance print. exec() returns 6 on
// Ctrl+S (or Enter in the date) and 2 on Esc or closing; nothing is checked.

#include <QColor>
#include <QDateTime>
#include <QDialog>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QToolBar;
class QToolButton;

namespace ui {
class RadioGroup;
}

class TfrmRozrachunkiSalda : public QDialog {
    Q_OBJECT
public:
    TfrmRozrachunkiSalda(QWidget *owner, int iTypDaty, const QDateTime &tData, int iOkres);

    QRadioButton *rbDzien = nullptr, *rbMiesiac = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QDateEdit *dtpPlatnosc = nullptr;
    QComboBox *cmbOkres = nullptr;
    ui::RadioGroup *rgSaldo = nullptr;
    QToolButton *btnOk = nullptr, *btnAnuluj = nullptr;
    QAction *actOk = nullptr, *actAnuluj = nullptr;

    int iTypDaty() const { return m_typDaty; }
    int iOkres() const { return m_okres; }

    void reject() override { done(2); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

    // What a title bar takes besides its caption: the window menu, minimise, maximise and close.
    static constexpr int kMiejsceNaPrzyciski = 110;

private:
    void rbDzienClick();
    static QColor kolorTla();
    int m_typDaty;
    int m_okres;
};
