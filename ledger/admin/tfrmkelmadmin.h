#pragma once
// The ledger administrator: bulk booking and unbooking of a month's documents, closing and
// reopening the working month and rebuilding the account states. A modal dialog opened only
// while no other window of the program is open.

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QVector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
namespace fb {
class DataSource;
class Query;
} // namespace fb
namespace ui {
class DBGrid;
} // namespace ui

class TfrmKelmAdmin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKelmAdmin(QWidget *owner);
    ~TfrmKelmAdmin() override;

    // --- components ---------------------------------------------------------------------
    QFrame *pnlProgress = nullptr;
    QLabel *lblProgress = nullptr;
    QProgressBar *pgbProgress = nullptr;
    QTabWidget *pgAdmin = nullptr;
    QWidget *tbsOdksieguj = nullptr, *tbsZamkMies = nullptr, *tbsKontrola = nullptr, *tbsPKParagraf = nullptr;
    QComboBox *cmbMiesiac = nullptr;
    QCheckBox *chbOdksieguj = nullptr;
    QListWidget *chlRodzaj = nullptr;
    ui::DBGrid *grdDokKsieg = nullptr;
    fb::Query *queDokKsieg = nullptr;
    fb::DataSource *dscDokKsieg = nullptr;
    QGroupBox *rgDokKsieg = nullptr;
    QRadioButton *rbKsiegowanie = nullptr, *rbOdksiegowanie = nullptr;
    QLineEdit *edtMiesiacRob = nullptr, *edtMiesiacZamk = nullptr;
    QAction *actZaksiegujDokumenty = nullptr, *actSQLDokKsieg = nullptr, *actZamknijMiesiac = nullptr,
            *actCofZamknijMiesiac = nullptr, *actGenerujStanKont = nullptr, *actZamknijRok = nullptr,
            *actDalej = nullptr, *actKontrolaJV = nullptr, *actPKParagraf = nullptr, *actAnuluj = nullptr;

    // --- state ----------------------------------------------------------------------------
    bool bRosnaco = true;
    QString sSortuj = QStringLiteral("NUMER_DOK");
    QString sSzukaj = QStringLiteral("NUMER_DOK");
    int iZaznaczone = 0;
    QVector<int> iKodyId;
    QVector<int> iOkresyId;
    QVector<int> iZaznaczenia;
    int iWiersze = 0;
    int iRok = 0;

    // --- operations -------------------------------------------------------------------------
    void vWczytajKsiegowanie();
    void actSQLDokKsiegExecute();
    void grdDokKsiegTitleClick(int iKolumna);
    void vPrzelaczZaznaczenie(); // double click on the mark column
    void vZaznaczWgRodzajow();
    void actZaksiegujDokumentyExecute();
    void vCzytajMiesiace();
    void actZamknijMiesiacExecute();
    void actCofZamknijMiesiacExecute();
    void actGenerujStanKontExecute();
    void pgAdminChange(int iIndeks);

private:
    QWidget *zakladkaKsiegowanie();
    QWidget *zakladkaMiesiac();
    QWidget *zakladkaNieczynna(const QString &sOpis);
    bool bKsiegowanie() const;
};

extern QPointer<TfrmKelmAdmin> frmKelmAdmin;
