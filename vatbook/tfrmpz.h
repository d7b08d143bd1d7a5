#pragma once
// The goods receipts of a purchase invoice, or those without an invoice (window class
// "TfrmPZ"): the library's own receipts are entered, changed and deleted here; the materials
// program's are only assigned to the invoice (through the picker), detached and posted. The
// window's owner stays disabled until it closes.

#include "corelib/lists/cstanlisty.h"
#include "corelib/lists/klawiszesiatki.h"

#include <ui/mdi.h>

#include <QDateTime>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
class DBGrid;
}
namespace fb {
class Query;
}

// A title click on a goods-receipt list over `q`: the list core orders it by `sPole` (the
// statement's line 9) and reads it again on the same receipt; on a failure the old order comes
// back with `sNaglowek` heading the message. False when the order stayed as it was.
bool bSortujListePZ(CStanListy &lista, QWidget *okno, fb::Query *q, const QString &sPole, const QString &sNaglowek);

// The list state (sort column, ID at first, and direction, quick search) is the window's own.
class TfrmPZ : public ui::MdiChild {
    Q_OBJECT
public:
    // The list core: sort, quick search, user filter (corelib/lists/cstanlisty.h).
    CStanListy m_lista;
    // iKod: the document code (1 receipts); iFaktura: the purchase invoice, -1 for the receipts
    // without an invoice.
    TfrmPZ(QWidget *owner, int iKod, int iFaktura);
    ~TfrmPZ() override;

    static QString sKlasa() { return QStringLiteral("TfrmPZ"); }
    // Opens the list over `owner` (disabled until the list closes) after the view right; an open
    // list is brought to the front instead. The list, or null when refused.
    static TfrmPZ *otworz(QWidget *owner, int iKod, int iFaktura);

    QLabel *lblTytul = nullptr;
    ui::DBGrid *grdPZ = nullptr;
    QLineEdit *edtSzukaj = nullptr;
    QWidget *pnlDol = nullptr;
    QPushButton *btnDodaj = nullptr, *btnZmien = nullptr, *btnUsun = nullptr, *btnPobierz = nullptr;
    QPushButton *btnDokumentJV = nullptr, *btnDekretacja = nullptr, *btnAnuluj = nullptr;
    QAction *actDodaj = nullptr, *actZmien = nullptr, *actUsun = nullptr, *actDekretujDoFaktury = nullptr;

    int iKod = 1;
    int iFaktura = -1;
    bool bZXq = false;

    void vDodaj();
    void vZmien();
    void vUsun();
    void vPobierz();
    void vDokumentJV();
    void vDekretujDoFaktury();
    void vDekretacjaMiesiaca();
    // Reads the receipts again, standing on the row iId (the current one for 0).
    void vOdswiez(int iId = 0);
    // The current receipt's ID, 0 when the list is empty.
    int iBiezacy() const;
    // A window opened over the list closed: the list works again and reads its rows anew.
    void vPowrot(int iId = 0);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closing() override;

private:
    struct Faktura {
        QString sNumer;
        int iOkres = 0;
        int iDokument = 0;
        QDateTime tData;
    };
    Faktura faktura() const;
    bool bPrawo(bool bUsuwanie);
    void vKliknietoTytul(const QString &sPole);
    void vPokazOkno(ui::MdiChild *okno);
    void vPokazEdytor(ui::MdiChild *okno);

    QWidget *m_wlasciciel = nullptr;
    KlawiszeSiatki m_klawisze;
    int m_iWyciszenie = 0;
};

extern TfrmPZ *frmPZ;
