#pragma once
// The workstation's configuration: the server and the administration database, written
// to config.kcf. Shown modally; the result is Accepted (saved) or Rejected (cancelled).

#include "konfiguracja.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmWyborBazy : public QDialog {
    Q_OBJECT
public:
    // Filled from the configuration file.
    explicit TfrmWyborBazy(QWidget *owner);
    // Filled from a record already in memory.
    TfrmWyborBazy(QWidget *owner, const RekordKonfiguracji &rekord);
    ~TfrmWyborBazy() override;

    QComboBox *cmbRodzaj = nullptr;
    QLabel *lblHost = nullptr;
    QLineEdit *edtHost = nullptr;
    QLineEdit *edtFirebird = nullptr;
    QPushButton *btnData = nullptr;
    QLineEdit *edtAdmin = nullptr;
    QPushButton *btnAdmin = nullptr;
    QLabel *lblSysdba = nullptr;
    QLineEdit *edtSysdba = nullptr;
    QPushButton *btnNowa = nullptr;
    QPushButton *btnAnuluj = nullptr;
    QPushButton *btnZapisz = nullptr;
    QFileDialog *opndlgAdmin = nullptr;

    bool bSprawdzDane();
    void vSprawdzUzytkownika();
    // The connection string the entries name.
    QString sNazwaPolaczenia() const;

public slots:
    void btnZapiszClick();
    void btnAnulujClick();
    void btnNowaClick();
    void cmbRodzajChange();
    void btnDataClick();
    void btnAdminClick();

private:
    void vZbuduj();
    void vPokazRekord(const RekordKonfiguracji &rekord);
    bool sieciowa() const;
};

extern QPointer<TfrmWyborBazy> frmWyborBazy;
