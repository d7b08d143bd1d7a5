#pragma once
// One line added by hand to an RB report: its division and paragraph codes, typed or picked
// from their dictionaries, and the classification they make.

#include <ui/mdi.h>

class QAction;
class QLabel;
class QLineEdit;
class QToolButton;

class TfrmSprawRBPoz : public ui::MdiChild {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TfrmSprawRBPoz(QWidget *wlasciciel);

    QLabel *lblKlasyfikacja = nullptr;
    QLineEdit *edtDzial = nullptr, *edtParagraf = nullptr;
    QToolButton *btnDzial = nullptr, *btnParagraf = nullptr;
    QAction *actZapisz = nullptr, *actAnuluj = nullptr, *actDzial = nullptr, *actParagraf = nullptr;
    // 1 after saving, 0 after cancelling; a picker leaves the chosen row's ID here meanwhile.
    int Tag = 0;
    // Which picker is open: 11 division, 12 paragraph, 0 none.
    int iWyborSlownika = 0;
    // Set only by saving: closing by the frame after a picker returned is no save.
    bool bZapisana = false;

    // The picker's return, by the activation.
    void FormActivate();

private:
    void vKlasyfikacja();
    void showEvent(QShowEvent *e) override;
    bool m_aktywacja = false;
};
