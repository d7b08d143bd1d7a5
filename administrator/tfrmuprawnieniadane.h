#pragma once
// One window right of a user: the window (chosen when adding) and the four flags kept in
// chain order (view, change, add, delete), on the data module's queFormWork.

#include <QDialog>
#include <QPointer>
#include <QString>

class GrupaWyboru;
class QAction;
class QComboBox;
class QLineEdit;
class QToolButton;

class TfrmUprawnieniaDane : public QDialog {
    Q_OBJECT
public:
    // bDopis: a new row for the user; otherwise the current row of queFormWork.
    TfrmUprawnieniaDane(QWidget *owner, int iUzytkownikId, bool bDopis);
    ~TfrmUprawnieniaDane() override;

    // Opens the one row editor modally; Accepted when saved.
    static int iPokaz(QWidget *owner, int iUzytkownikId, bool bDopis);

    QComboBox *cmbForm = nullptr;
    GrupaWyboru *gbxPodglad = nullptr;
    GrupaWyboru *gbxEdycja = nullptr;
    GrupaWyboru *gbxDopis = nullptr;
    GrupaWyboru *gbxUsun = nullptr;
    QLineEdit *edtUwagi = nullptr;
    QLineEdit *edtSpecjalne = nullptr;
    QToolButton *btnZapisz = nullptr;
    QToolButton *btnAnuluj = nullptr;
    QAction *actZapisz = nullptr;
    QAction *actAnuluj = nullptr;

    bool bZapisany() const { return m_bZapisany; }
    // False when the window list could not be read (the editor then closes at once).
    bool bGotowy() const { return m_bGotowy; }

public slots:
    void actZapiszExecute();
    void actAnulujExecute();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void vZbuduj();
    void vInicjacja();
    void vFlaga(GrupaWyboru *grupa, int i);
    void vPokazFlagi();
    // A row another user changed since it was read is not written (m_bZmienionyPrzezInnego):
    // the stored row is shown again and the editor stays open.
    void vZapisz();

    int m_iUzytkownik;
    bool m_bDopis;
    bool m_bZapisany = false;
    bool m_bGotowy = false;
    bool m_bZamykanie = false;
    bool m_bZmienionyPrzezInnego = false;
    QString m_sOdczytaneFlagi; // the flags as the row was read or last shown from the database
    int m_iRegula = 0;
};

extern QPointer<TfrmUprawnieniaDane> frmUprawnieniaDane;
