#pragma once
// One RB-27 or RB-28 report: its name, period and date, and its lines in a table, computed from
// the ledger by the parameters chosen, corrected by hand and saved with the header in one
// transaction. A booked report is read-only.

#include <ui/mdi.h>

#include <QList>
#include <QPointer>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QTableWidget;
class TfrmSprawRBPoz;

namespace fb {
class Database;
class Transaction;
} // namespace fb

class TfrmSprawRBDane : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmSprawRBDane(QWidget *wlasciciel, fb::Database *db, fb::Transaction *tr, int iRodzaj, int iSprawozdanie, bool bIstnieje,
                    int iWzor);
    ~TfrmSprawRBDane() override;

    // Shown in the main window's area at its top left corner.
    void vPokaz(ui::MdiMainWindow *glowne);

    QLineEdit *edtNazwa = nullptr;
    QComboBox *cmbOkres = nullptr;
    QDateEdit *edtData = nullptr;
    QTableWidget *tblPozycje = nullptr;
    QMenu *pmMenu = nullptr;
    QAction *actZapisz = nullptr, *actWylicz = nullptr, *actDrukuj = nullptr, *actAnuluj = nullptr, *actDodaj = nullptr,
            *actUsun = nullptr;
    // The line being added by hand, while its window is open.
    QPointer<TfrmSprawRBPoz> frmPozycja;

    int iRodzaj = 0;
    int iSprawozdanie = -1;
    bool bIstnieje = false;
    bool bEdycja = true;
    int iWzor = 0;
    QList<int> aOkresy;
    QStringList lstParametryWydruku;

    // The amount columns of the kind, in the line table's order.
    QStringList kolumnyKwot() const;
    // Header and lines in one transaction; false, with the reason shown, when nothing was saved.
    // A booked report has nothing that could have changed: true, nothing written.
    bool bZapisz();
    // The lines from the ledger by the given column texts (K1 ... K5); the texts stored.
    bool bWylicz(const QStringList &teksty);
    void vWczytajPozycje();
    // A line added by hand: the report saved first, the line with all amounts 0.
    void vDodaj();
    bool bDodajPozycje(const QString &sKlasyfikacja, const QString &sDzial, const QString &sParagraf);
    // The current line deleted at once.
    void vUsun();
    void vDrukuj();

private:
    void vWylicz();
    // The arrow keys over the amounts: Left and Right in reading order, Up and Down in the
    // column, the first and the last amount past the first and the last line.
    bool bStrzalka(int iKlawisz);
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void closing() override;
    QPointer<QWidget> m_wlasciciel;
    fb::Database *m_db = nullptr;
    fb::Transaction *m_tr = nullptr;
};

extern TfrmSprawRBDane *frmSprawRBDane;
