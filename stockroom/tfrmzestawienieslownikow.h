#pragma once

#include "wydrukzestawienia.h"
#include "zestawieniawybor.h"

#include <ui/mdi.h>

#include <QPointer>

// The dictionary printouts: 1 the cost accounts by document code, 2 the posting table, 3 the
// warehouses; opened by the print command of each dictionary's window.
class TfrmZestawienieSlownikow : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmZestawienieSlownikow(QWidget *owner, int iRodzaj, bool bWlaczWlasciciela);
    ~TfrmZestawienieSlownikow() override;
    int iRodzaj = 0;
    bool bPrzygotuj(zestawienia::Wydruk &w);
    void vDrukuj();
    // The window over `owner`, which stays disabled until it closes.
    static void vOtworz(QWidget *owner, int iRodzaj);

protected:
    void closing() override;
    void showEvent(QShowEvent *e) override;

private:
    QPointer<QWidget> m_owner;
    bool m_bUlozone = false;
};

extern TfrmZestawienieSlownikow *frmZestawienieSlownikow;
