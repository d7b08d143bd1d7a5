#pragma once
// The document transfer window: imports a tran file of the DOS edition or another system into
// the current year's ledger. Modal, opened only while no other window of the program is open.

#include <QDialog>
#include <QPointer>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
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

    // Imports the file; the number of documents created (the whole file or nothing).
    int iImportujTran(const QString &sSciezka);
    // True when the period may take new documents.
    bool CheckPeriod(int iOkres);
    // The ID of the document code to use: the code's own, one added on the user's word, or 0
    // (the built-in "IN").
    int iKodDokumentu(const QString &sKod);

private:
    void actOpenExecute();
    void actImportExecute();
    void pgTranChange(int iIndeks);
};

extern QPointer<TfrmKelmTran> frmKelmTran;
