#pragma once
// The inventories of every warehouse: the list with its description editor, the closing
// window, the cancelled closing and the P+ and P- documents made from the differences.

#include "oknainwentaryzacji.h"

#include <QPointer>
#include <QString>
#include <functional>

namespace fb {
class DataSource;
class Query;
} // namespace fb

namespace ui {
class DBGrid;
}

class TfrmInwentaryzacja : public OknoInwentaryzacji {
    Q_OBJECT
public:
    explicit TfrmInwentaryzacja(QWidget *owner = nullptr);
    ~TfrmInwentaryzacja() override;

    fb::Query *queInwent = nullptr;
    fb::DataSource *dscInwent = nullptr;
    ui::DBGrid *grdInwent = nullptr;
    QWidget *pnlBottom = nullptr;

    void vOdswiez(int iNaId = 0);
    int iBiezacyId() const;
    void vDodaj();
    void vZmien();
    void vUsun();
    void vWybierz();
    void vZamknij();
    void vTworzDokumentyPR();
    void vAnulujZamkniecie();

protected:
    void closing() override;
    // A double click on the window beside its list changes the inventory's description.
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    // The right 1510: false after the refusal is shown.
    bool bUprawnienie1510();
    // A window opened from the list: the list waits for it, its bottom panel hidden.
    // `naWiersz`, when given, names the row the list returns to (an inventory just added).
    void vPodrzedne(ui::MdiChild *okno, std::function<void(std::function<void()>)> podlacz,
                    std::function<int()> naWiersz = {});
};

extern TfrmInwentaryzacja *frmInwentaryzacja;
