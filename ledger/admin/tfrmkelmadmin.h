#pragma once
// The ledger administrator: bulk booking and unbooking of a month's documents, closing and
// reopening the working month and rebuilding the account states. A modal dialog opened only
// while no other window of the program is open.

#include "corelib/lists/cstanlisty.h"
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QVector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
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

    // The year-close wizard on the month tab: title, pages, "next", status and two bars.
    QWidget *pnlKreator = nullptr;
    QFrame *pnlTytul = nullptr;
    QLabel *lblTytul = nullptr;
    QStackedWidget *pgcKreator = nullptr;
    QLabel *lblStatus = nullptr;
    QProgressBar *pgb1 = nullptr, *pgb2 = nullptr;
    // Pages 1 and 2: the class digits, the account rows and the choice text.
    struct StronaKont {
        QList<QCheckBox *> klasy;
        QScrollArea *sbxKonta = nullptr;
        QWidget *wiersze = nullptr;
        QLineEdit *edtWybor = nullptr;
    };
    StronaKont strKonta[2];
    QLineEdit *edtTypDok = nullptr, *edtNumerDok = nullptr, *edtOpis = nullptr, *edtUzytkownik = nullptr;
    QDateEdit *dtpWprowadzenia = nullptr, *dtpDokumentu = nullptr;
    QLineEdit *edtBONumer = nullptr, *edtBOOpis = nullptr, *edtBOWn = nullptr, *edtBOMa = nullptr,
              *edtBOWprowadzenia = nullptr, *edtBODokumentu = nullptr;
    ui::DBGrid *grdBO = nullptr;
    fb::Query *queBO = nullptr;
    fb::DataSource *dscBO = nullptr;

    // The control tab: the operations to run, their lines, the overall and operation bars.
    QLabel *lblOperacja = nullptr;
    QProgressBar *pgbOperacja = nullptr, *pgbP1 = nullptr;
    QListWidget *lstKontrola = nullptr, *chbOper = nullptr;
    QString sPlikRaportu; // the last control report written
    // The classification tab: the synthetic accounts to relink and the bar.
    QLabel *lblPKParagraf = nullptr;
    QListWidget *chlPKParagraf = nullptr;
    QProgressBar *pgbPKParagraf = nullptr;

    // --- state ----------------------------------------------------------------------------
    // The booking list's order.
    CStanListy m_lista;
    int iZaznaczone = 0;
    QVector<int> iKodyId;
    QVector<int> iOkresyId;
    QVector<int> iZaznaczenia;
    int iWiersze = 0;
    int iRok = 0;
    bool bKreator = false; // the year-close wizard is running
    int iDokumentBO = 0;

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
    void actZamknijRokExecute();
    void actDalejExecute();
    void actKontrolaJVExecute();
    void vResetKontroli();
    void vWypelnijPKParagraf();
    void actPKParagrafExecute();
    // The control report's lines into a new file of the folder (never one already there), in
    // code page 1250 with CR LF line ends; its path, empty when it could not be written.
    static QString sZapiszRaportKontroli(const QString &sKatalog, const QStringList &linie, const QDateTime &tChwila);
    // A click on a row of page 1 or 2 (its check box or a radio button).
    void vKlikKonta(int iStrona, QWidget *nadawca);
    void vKlasa(int iStrona, int iCyfra, bool bZaznacz);

private:
    QWidget *zakladkaKsiegowanie();
    QWidget *zakladkaMiesiac();
    QWidget *kreatorRoku();
    QWidget *zakladkaKontrola();
    QWidget *zakladkaPKParagraf();
    void vWypelnijKonta(int iStrona, const QString &sZapisany);
    void vPrzeliczWybor(int iStrona);
    void vUtworzBilansOtwarcia();
    bool bKsiegowanie() const;
};

extern QPointer<TfrmKelmAdmin> frmKelmAdmin;
