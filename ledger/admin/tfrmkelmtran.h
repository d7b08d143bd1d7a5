#pragma once
// The document transfer window: imports a tran file of the DOS edition or another system into
// the current year's ledger. Modal, opened only while no other window of the program is open.

#include <sys/codepage.h>

#include <QDate>
#include <QDialog>
#include <QPointer>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

class TfrmKelmTran : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKelmTran(QWidget *owner);

    QTabWidget *pgTran = nullptr;
    QWidget *tbsImport = nullptr, *tbsEksport = nullptr;
    QLineEdit *edtPath = nullptr;
    QPushButton *btnOpen = nullptr, *btnHelp = nullptr, *btnImport = nullptr;
    QListWidget *lstText = nullptr, *lstStart = nullptr;
    QWidget *pnlProgress = nullptr;
    QLabel *lblProgress = nullptr;
    QProgressBar *cgProgress = nullptr;
    QAction *actOpen = nullptr, *actCancel = nullptr, *actHelp = nullptr, *actImport = nullptr;

    // The export tab.
    QWidget *pnlOper = nullptr, *pnlEksport = nullptr;
    QLabel *lblOper = nullptr;
    QLineEdit *edtOper = nullptr, *edtEksportDir = nullptr, *edtTran = nullptr;
    QPushButton *btnOper = nullptr, *btnEksport = nullptr, *btnTran = nullptr, *btnEksportuj = nullptr;
    QComboBox *cmbOper = nullptr, *cmbOkres = nullptr;
    QCheckBox *chbJedenDok = nullptr;
    QListWidget *ListBox1 = nullptr, *ListBox2 = nullptr;
    QAction *actEksport = nullptr, *actOpenOper = nullptr, *actSelectDir = nullptr, *actOpenTran = nullptr;
    // One-document mode and its header.
    bool bJedenDokument = false;
    QString sJedenRodzaj, sJedenNumer;
    QDate tJedenData;

    // Imports the file; the number of documents created (the whole file or nothing).
    int iImportujTran(const QString &sSciezka);
    // The letter standard of the ledger's DOS files from the settings.
    sys::PolishLetters standardZnakow() const;
    // True when the period may take new documents.
    bool CheckPeriod(int iOkres);
    // The ID of the document code to use: the code's own, one added on the user's word, or 0
    // (the built-in "IN").
    int iKodDokumentu(const QString &sKod);

    // Fills the operator and period choices from an operator file (oper.dbf or koper.dbf).
    void vWybierzOperatorow(const QString &sPlik);
    // The export file of the chosen folder, period and operator.
    QString sNazwaPlikuEksportu() const;
    // Writes the chosen period's postings; the number of records, or -1 when nothing was made.
    int iEksportujTran(const QString &sPlik);
    void chbJedenDokClick();

private:
    void actOpenExecute();
    void actImportExecute();
    void pgTranChange(int iIndeks);
    void actEksportExecute();
    void vZbudujEksport();
    int iOkresWybrany() const;
};

// The header of the one document an export may put every posting under.
class TfrmKelmTranDokDane : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKelmTranDokDane(QWidget *owner);
    QComboBox *cmbRodzaj = nullptr;
    QLineEdit *edtNumer = nullptr;
    QDateEdit *dtpData = nullptr;
    QListWidget *lstInfo = nullptr;
    QToolButton *btnZapisz = nullptr, *btnAnuluj = nullptr;
    QAction *actOK = nullptr, *actAnuluj = nullptr;

    void vInicjuj();
    bool bSprawdzDane();
};

extern QPointer<TfrmKelmTran> frmKelmTran;
