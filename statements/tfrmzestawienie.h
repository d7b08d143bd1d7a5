#pragma once
// The statement of computed algorithms: one set computed for a chosen month of the current
// fiscal year over the chosen kind of postings, previewed as a list grouped by part and
// section. Opened from the algorithms window, which stays disabled until it closes.

#include <ui/mdi.h>

#include <QList>
#include <QPointer>

class QAction;
class QComboBox;
class QLabel;
class QToolButton;

namespace ui {
class Gauge;
class RadioGroup;
} // namespace ui

class TfrmAlgorytm;

class TfrmZestawienie : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmZestawienie(TfrmAlgorytm *owner, int iIdTypu, bool bWlaczWlasciciela);
    ~TfrmZestawienie() override;

    QComboBox *cmbOkres = nullptr;
    ui::RadioGroup *rgZaksiegowane = nullptr, *rgDrukAlg = nullptr, *rgOpisy = nullptr;
    QWidget *pnlCzekaj = nullptr;
    ui::Gauge *cgNaliczanie = nullptr;
    QToolButton *btnPodglad = nullptr, *btnAnuluj = nullptr;
    QAction *actPodglad = nullptr, *actAnuluj = nullptr;

    int iIdTypu = 0;
    int iOkres = 0;
    QList<int> idOkresow;

    // Computes the set and previews it; a period must be chosen first.
    void btnPodgladClick();

protected:
    void closing() override;

private:
    QPointer<TfrmAlgorytm> m_owner;
    bool m_bWlacz = true;
};

extern TfrmZestawienie *frmZestawienie;
