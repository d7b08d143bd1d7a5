#pragma once
// "P O D G L Ą D    D O K U M E N T U": one stock document, header and positions, read only,
// opened from an item's turnover on the position of that item. Nothing here writes; the
// documents window's datasets are left as they are.

#include <ui/mdi.h>

#include <QPointer>
#include <QSize>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace fb {
class DataSource;
class Query;
} // namespace fb

namespace ui {
class DBGrid;
}

class TfrmPodgladDokumentuXQ : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmPodgladDokumentuXQ(QWidget *owner, int iIdIndeksu, int iIdDokumentu);
    ~TfrmPodgladDokumentuXQ() override;
    QSize sizeHint() const override { return QSize(750, 600); }

    QLineEdit *edtNrDokumentu = nullptr, *edtDataDokumentu = nullptr, *edtNrFaktury = nullptr, *edtKorektaDoNr = nullptr,
              *edtKorektaDoDaty = nullptr, *edtSymbol = nullptr, *edtKontrahent = nullptr;
    QCheckBox *chbKorekta = nullptr;
    QLabel *pnlRodzaj = nullptr, *labKTO = nullptr;
    QWidget *pnlFaktura = nullptr, *pnlKorekta = nullptr, *pnlKontrahent = nullptr, *pnlDokumentMM = nullptr;
    ui::DBGrid *grdPozycje = nullptr;
    fb::Query *queXQPoz = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void closing() override;

private:
    void vWczytaj(int iIdIndeksu, int iIdDokumentu);

    QPointer<QWidget> m_owner;
    fb::DataSource *m_dscXQPoz = nullptr;
};

extern TfrmPodgladDokumentuXQ *frmPodgladDokumentuXQ;
