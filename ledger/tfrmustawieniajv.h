#pragma once
// The ledger settings: row 0 of JV_PARAMETRY, edited in place; most of it is read when the
// program starts, so a save ends with the request to restart.

#include "polaustawien.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QCloseEvent;

class TfrmUstawieniaJV : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUstawieniaJV(QWidget *owner);

    CPolaUstawien pola;
    QComboBox *cmbMiesiac = nullptr;      // "Aktualny miesiac"
    QRadioButton *rbMaskaDomyslna = nullptr, *rbMaskaWlasna = nullptr;
    QLineEdit *edtMaska = nullptr;
    QAction *actZapisz = nullptr, *actAnuluj = nullptr, *actSciezkaJV = nullptr, *actSciezkaKNR = nullptr;
    bool bZapisano = false;

    // The month chosen by name, the restart message, then the row written and committed.
    bool bZapisz();
    // Switches enable their path controls.
    void vPrzelaczniki();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void vWybierzPlik(const QString &sPrzelacznik, const QString &sKolumna, const QString &sFiltr, const QString &sTytul);
    QList<QPair<int, QString>> m_okresy;
};
