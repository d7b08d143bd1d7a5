#pragma once
// The import of the DOS edition's algorithms into the set chosen in the algorithms window:
// the folder of Krap_al.dbf and Krap_alt.dbf and whether the positions are taken over.

#include <ui/mdi.h>

#include <QPointer>

class QAction;
class QLabel;
class QLineEdit;
class QToolButton;

namespace ui {
class RadioGroup;
}

class TfrmAlgorytm;

class TfrmImportAlgorytmow : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmImportAlgorytmow(TfrmAlgorytm *owner);
    ~TfrmImportAlgorytmow() override;

    QLabel *pnlZestaw = nullptr, *pnlCzekaj = nullptr;
    QLineEdit *edtFolderAlgorytmu = nullptr;
    QToolButton *BBKatalogImportu = nullptr, *btnWybierz = nullptr, *btnAnuluj = nullptr;
    ui::RadioGroup *rgPozycje = nullptr;
    QAction *actWybierz = nullptr, *actAnuluj = nullptr, *actKatalog = nullptr;

    void BBKatalogImportuClick();
    // Imports and closes; after a fault the window stays open with nothing imported.
    void btnWybierzClick();

protected:
    void closing() override;

private:
    QPointer<TfrmAlgorytm> m_owner;
};

extern TfrmImportAlgorytmow *frmImportAlgorytmow;
