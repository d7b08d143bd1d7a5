#pragma once
// Everything that restricts one user in the programs, on three pages: window rights
// (data module's queFormWork), special rights (the window's queUprSpecjalne) and database
// access (the window's queBazaWork). The page shown decides what each action does.

#include <ui/listcore.h>

#include <QDialog>
#include <QPointer>
#include <QString>

class QAction;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolButton;
class QWidget;

namespace fb {
class DataSource;
class Query;
class UpdateSql;
} // namespace fb
namespace ui {
class DBGrid;
}

class TfrmUprawnienia : public QDialog {
    Q_OBJECT
public:
    // iStrona: the page shown first (0 window rights, 1 special rights, 2 database access).
    TfrmUprawnienia(QWidget *owner, int iStrona, int iUzytkownikId, const QString &sLogin);
    ~TfrmUprawnienia() override;

    // Opens the one rights window of a user modally; the dialog's result.
    static int iPokaz(QWidget *owner, int iUzytkownikId, const QString &sLogin, int iStrona = 0);

    int iUzytkownikId() const { return m_iUzytkownik; }

    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr;
    QTabWidget *pgUprawnienie = nullptr;
    QWidget *tbsOkna = nullptr;
    QWidget *tbsSpecjalne = nullptr;
    QWidget *tbsBazy = nullptr;
    ui::DBGrid *grdGrid = nullptr;     // window rights
    ui::DBGrid *grdSpecjal = nullptr;  // special rights
    ui::DBGrid *grdUprBaza = nullptr;  // database access
    QToolButton *btnDodaj = nullptr;
    QToolButton *btnUsun = nullptr;
    QToolButton *btnModyfikuj = nullptr;
    QMenu *PopUp = nullptr;

    fb::Query *queUprSpecjalne = nullptr;
    fb::UpdateSql *updUprSpecjalne = nullptr;
    fb::DataSource *dscUprSpecjalne = nullptr;
    fb::Query *queBazaWork = nullptr;
    fb::DataSource *dscBazaWork = nullptr;

    QAction *actDodaj = nullptr;
    QAction *actZmien = nullptr;
    QAction *actUsun = nullptr;
    QAction *actWszystkoTak = nullptr;
    QAction *actWszystkoNie = nullptr;
    QAction *actUsunWszystko = nullptr;
    QAction *actPodgladTak = nullptr;
    QAction *actPodgladNie = nullptr;
    QAction *actEdycjaTak = nullptr;
    QAction *actEdycjaNie = nullptr;
    QAction *actDopisTak = nullptr;
    QAction *actDopisNie = nullptr;
    QAction *actUsunTak = nullptr;
    QAction *actUsunNie = nullptr;
    QAction *actAnuluj = nullptr;
    QAction *actHelp = nullptr;

public slots:
    void actDodajExecute();
    void actZmienExecute();
    void actUsunExecute();
    void actWszystkoTakExecute() { vDodajWszystko(1); }
    void actWszystkoNieExecute() { vDodajWszystko(0); }
    void actUsunWszystkoExecute();
    void actCzyscExecute();
    // Sets or clears one flag on every window right of the user, after a question.
    void AddMultiRigths(const QString &sPole, int iWartosc);

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    void vZbuduj();
    void vOtworzListy();
    void vDodajWszystko(int iWartosc);
    void vZmianaStrony(int i);
    // Title-click sort of a page's list: the order line replaced, the row kept current.
    void vKliknietoTytul(int iStrona, const QString &sPole);
    // A key typed into a page's grid or the search box: the quick search of that grid.
    void vSzukaj(ui::DBGrid *grid, QChar cKlawisz);
    ui::DBGrid *gridStrony(int i) const;
    fb::Query *listaStrony(int i) const;

    int m_iUzytkownik;
    QString m_sLogin;
    // The list cores of the three pages.
    ui::ListCore m_sort[3];
    QString m_sPoleSzukania = QStringLiteral("ID");
    QString m_sSzukanyTekst;
    QString m_sWarunekSzukania; // built by the search, used for nothing else
};

extern QPointer<TfrmUprawnienia> frmUprawnienia;
