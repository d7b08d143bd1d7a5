#pragma once
// The paragraph range dialog of the task and paragraph printouts: from which to which
// character the budget paragraph runs, in the account symbol (mode 1) or in the posting's
// paragraph text (mode 0). Ctrl+S or Enter accepts (result 6) once the range is valid, Esc
// cancels (result 2).

#include <QDialog>

class QAction;
class QLineEdit;

class TfrmWyborParagraf : public QDialog {
    Q_OBJECT
public:
    enum Wynik { mrCancel = 2, mrYes = 6 };
    TfrmWyborParagraf(QWidget *owner, int iTryb);

    QLineEdit *edtZnakOd = nullptr;
    QLineEdit *edtZnakDo = nullptr;
    QAction *actZapisz = nullptr;
    QAction *actAnuluj = nullptr;

    bool bSprawdzDane();
    void reject() override { done(mrCancel); }

    // Shows the dialog; the confirmed first and last character, or 0 and 0.
    static void vZakres(QWidget *owner, int iTryb, int &iOd, int &iDo);

private:
    int m_iTryb;
};
