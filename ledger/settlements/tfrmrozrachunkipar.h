#pragma once
// Pairing the settlement items of one account by hand: the account's items (open ones at
// first); an open item picked, the candidates that can settle it, the amounts moved into the
// pairing engine with what is used and what remains, and the pairings written. The account is
// also settled by bill numbers and its pairings reset from here.

#include "bases/tfrmqzzest.h"

#include <QDateTime>
#include <QPointer>

#include <memory>

class CRozrachunekOper;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;

class TfrmRozrachunkiPar : public TfrmQZZest {
    Q_OBJECT
public:
    TfrmRozrachunkiPar(QWidget *owner, int iKonto, int iDekret, const QDateTime &tData);
    ~TfrmRozrachunkiPar() override;

    QPointer<QWidget> frmWlasciciel;
    QString sKlasaWlasciciela;
    int iKonto = 0;
    int iDekret = -1;
    QDateTime dtData;
    int iLiczbaZmian = 0;
    // Settling or a reset written but not committed yet (the list's transaction is the ledger's).
    bool bNiezapisane = false;
    std::unique_ptr<CRozrachunekOper> objRozrachunek;
    QString sKomunikat = QStringLiteral("Nie można wykonać tej operacji z tego miejsca");

    QLineEdit *edtKonto = nullptr, *edtNazwa = nullptr;
    QGroupBox *gbxRozrachunki = nullptr;
    TQZGrupaWyboru *rgRozliczony = nullptr;
    QWidget *pnlPodp = nullptr;
    QTableWidget *grsPodp = nullptr, *grsWirt = nullptr;
    QLineEdit *edtKwota = nullptr, *edtKwotaWyk = nullptr, *edtKwotaPoz = nullptr;
    QLabel *lblStrona = nullptr, *lblInfo = nullptr, *lblRach = nullptr;
    QToolButton *btnOdswiez = nullptr, *btnPrzelicz = nullptr, *btnParuj = nullptr, *btnWyzeruj = nullptr,
                *btnZapisz = nullptr, *btnPrzygotujRoz = nullptr, *btnCofnijRoz = nullptr, *btnGenerujRoz = nullptr,
                *btnAnulujRoz = nullptr;
    QAction *actPrzelicz = nullptr, *actWybierzParuj = nullptr, *actWyzeruj = nullptr, *actPrzygotujRoz = nullptr,
            *actCofnijRoz = nullptr, *actCzyscRoz = nullptr, *actGenereujRoz = nullptr, *actAnulujRoz = nullptr,
            *actZapisz = nullptr, *actEdycjaRoz = nullptr;
    // The list's pop-up item "Usuń", which deletes nothing.
    QAction *pmiUsun = nullptr;

    bool bTrybParowania() const;
    // Starts pairing the current item; refused for a paired one.
    void vWybierzParuj();
    // Moves the current candidate's amount still to pair (at most what remains) into the engine.
    void vPrzygotujRoz();
    void vCofnijRoz();
    void vCzyscRoz();
    // Writes the prepared pairings.
    void vGenerujRoz();
    void vAnulujRoz();
    void vPrzelicz();
    void vWyzeruj();
    void vZapisz();
    void vSQL();

    // The candidates' order: a click on a title of the candidate list chooses its field
    // (payment date, bill number, amount, document number, line, description; the other
    // columns do not sort), the same title again inverts the direction.
    QString sPolePodpowiedzi() const { return m_podpowiedzi.sSortuj; }
    bool bPodpRosnaco() const { return m_podpowiedzi.bRosnaco; }
    int iKolumnaPodpowiedzi = 0;
    void vSortujPodpowiedzi(int iKolumna);

    void vOdswiez() override;
    void vTemp1() override { vWybierzParuj(); }
    void vZapiszGrid() override {}
    void vDrukuj() override {}

protected:
    void closing() override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    // The candidates' sort field (DATA_PLATNOSCI at first) and direction.
    CStanListy m_podpowiedzi;
    void vTryb(bool bParowanie);
    void vWypelnijPodpowiedzi();
    void vWypelnijWirt();
    bool bPrawo(int iPoziom, const QString &sTekst);
    std::unique_ptr<fb::Query> quePodp;
    QList<int> m_podpId;
};

extern TfrmRozrachunkiPar *frmRozrachunkiPar;
