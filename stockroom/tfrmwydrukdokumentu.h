#pragma once
// "Wydruk dokumentu": prints one stock document in the layout chosen by its button (versions 1
// to 3, the transfer annex) as the original or a copy, through the print preview. The owner
// stays disabled while the window is open.

#include "wydrukdokumentu.h"

#include <ui/mdi.h>

#include <QPointer>
#include <QSize>

class QPushButton;
namespace ui {
class RadioGroup;
}

class TfrmWydrukDokumentu : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmWydrukDokumentu(QWidget *owner, int iIdDokumentu, int iTryb);
    ~TfrmWydrukDokumentu() override;
    QSize sizeHint() const override { return QSize(400, 270); }

    QPushButton *btnWersja1 = nullptr, *btnWersja2 = nullptr, *btnWersja3 = nullptr, *btnAneks = nullptr, *btnAnuluj = nullptr;
    ui::RadioGroup *rgOryginal = nullptr;

    int iIdDokumentu() const { return m_iIdDokumentu; }
    // Reads the document, builds the layout and previews it; returns when the preview closes.
    void vDrukuj(wydrukdokumentu::Wersja wersja);

protected:
    void closing() override;

private:
    QPointer<QWidget> m_owner;
    int m_iIdDokumentu = 0;
};

extern TfrmWydrukDokumentu *frmWydrukDokumentu;
