#pragma once
// The summary window: on which characters of a text field a printout sums, from a start
// character over a number of characters, each 1 to 100. Ctrl+S or Enter accepts (result 6),
// Esc cancels (result 2).

#include <QDialog>

class QAction;
class QLabel;
class QSpinBox;

class TfrmReportSummary : public QDialog {
    Q_OBJECT
public:
    enum Wynik { mrCancel = 2, mrYes = 6 };
    TfrmReportSummary(QWidget *owner, const QString &sPole, int iStart, int iDlugosc);

    QLabel *lblField = nullptr;
    QSpinBox *edtStart = nullptr;
    QSpinBox *edtLength = nullptr;
    QAction *actOk = nullptr;
    QAction *actAnuluj = nullptr;

    int iStart() const { return m_iStart; }
    int iDlugosc() const { return m_iDlugosc; }
    void reject() override { done(mrCancel); }

private:
    int m_iStart, m_iDlugosc;
};
