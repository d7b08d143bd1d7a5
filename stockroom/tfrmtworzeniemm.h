#pragma once
// "Tworzenie M+": makes the transfer receipt of the documents window's current M- in the target
// warehouse the M- names, reports it and hands the new document's ID back to its owner.

#include <ui/mdi.h>

#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;

class TfrmTworzenieMM : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmTworzenieMM(QWidget *owner, int iIdMMinus, int iMagazynCel);
    ~TfrmTworzenieMM() override;

    QLabel *pnlMag = nullptr;
    QPushButton *btnWybierz = nullptr, *btnAnuluj = nullptr;
    // 0 until tried, -1 after a failure, else the new M+.
    int iIdMPlus = 0;
    // Runs when the window closes, with iIdMPlus.
    std::function<void(int)> poZamknieciu;

    void btnWybierzClick();

protected:
    void closing() override;

private:
    QPointer<QWidget> m_owner;
    int m_iIdMMinus = 0;
};
