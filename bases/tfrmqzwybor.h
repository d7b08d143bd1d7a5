#pragma once
// The base of the small modal dialogs that collect a few choices before a list, a statement
// or a printout: a client panel for the derived dialog's controls, accept (Ctrl+S, result
// mrYes) and cancel (Esc, result mrCancel).

#include "qzbazy.h"

#include <QDialog>

class QAction;
class QLabel;
class QToolButton;

class TfrmQZWybor : public QDialog {
    Q_OBJECT
public:
    // The dialog's results, as the callers compare them.
    enum Wynik { mrCancel = 2, mrYes = 6 };

    explicit TfrmQZWybor(QWidget *owner);
    ~TfrmQZWybor() override;

    QWidget *pnlBottom = nullptr;
    QWidget *tlbToolbar = nullptr;
    QToolButton *btnZapisz = nullptr;
    QToolButton *btnAnuluj = nullptr;
    QWidget *pnlWybor = nullptr;
    QAction *actZapisz = nullptr;
    QAction *actAnuluj = nullptr;
    QAction *actHelp = nullptr;

    virtual void vInicjuj();
    virtual void vZapisz(bool zamknij);
    virtual void vHelp();
    virtual bool bSprawdzDane();
    virtual void vUstawOkno();

    // Esc and the frame's close button end the dialog with mrCancel.
    void reject() override { done(mrCancel); }

protected:
    void showEvent(QShowEvent *event) override;
};

extern TfrmQZWybor *frmQZWybor;
