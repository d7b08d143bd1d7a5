#pragma once
// The accounting document editor: the head of one JV_DOKUMENTY row in the upper half (code,
// period, numbering, dates, description, the booked/blocked/complete flags) and the document's
// postings below (the postings panel, second half of tfrmdokumentydane.cpp) with their sums,
// the posting actions, the balance panel, sorting and quick search. It works on the one-row
// head dataset its opener made on the caller's transaction; the postings share that
// transaction. A save writes the head (and, after a period change, every posting) whole or
// not at all.

#include "corelib/lists/cstanlisty.h"
#include "tfrmdekretdane.h"

#include "corelib/lists/klawiszesiatki.h"

#include <ui/mdi.h>

#include <sys/decimal.h>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class QWidget;

namespace fb {
class DataSource;
class Query;
class UpdateSql;
} // namespace fb
namespace ui {
class DBGrid;
} // namespace ui

// The postings grid's list state (order, quick search) is the window's own.
class TfrmDokumentyDane : public ui::MdiChild, public IDekretWlasciciel {
    Q_OBJECT
    Q_PROPERTY(int Tag READ iTag WRITE vUstawTag)
public:
    // The list core: sort, quick search, user filter (corelib/lists/cstanlisty.h).
    CStanListy m_lista;
    // owner: the calling window (disabled while the editor is open); sKolumna/sWartosc narrow the
    // postings; iKod is the code a new document takes; bEdycja opens the head's row as it is.
    TfrmDokumentyDane(QWidget *owner, const QString &sKolumna, const QString &sWartosc, int iKod, bool bEdycja,
                      fb::Query *queDok, fb::DataSource *dscDok);
    ~TfrmDokumentyDane() override;

    // Shows the editor as a working window centred on its owner.
    void vPokaz();
    // Head-only mode: no postings, a fixed small window.
    void vTrybGlowki();
    // A new head put on the day: its dates and, when open, the period of its month.
    void vProponujDate(const QDate &tDzien);

    // --- head -----------------------------------------------------------------------------
    QComboBox *cmbKod = nullptr, *cmbOkres = nullptr;
    QLineEdit *edtIndeks = nullptr, *edtIndeksDok = nullptr, *edtNumer = nullptr, *edtImport = nullptr,
              *edtWprowadzenia = nullptr, *edtDokumentu = nullptr, *edtKsiegowania = nullptr;
    QPlainTextEdit *edtTresc = nullptr;
    QCheckBox *chbZaksiegowany = nullptr, *chbZablokowany = nullptr, *chbKompletny = nullptr;
    QLabel *lblIndeks = nullptr, *lblKsiegowania = nullptr;
    QToolButton *btnWprowadzenia = nullptr, *btnDokumentu = nullptr;
    QToolButton *btnZapisz = nullptr, *btnZapiszTylko = nullptr, *btnAnuluj = nullptr;
    QAction *actZapisz = nullptr, *actZapiszTylko = nullptr, *actAnuluj = nullptr, *actHelp = nullptr,
            *actZablokuj = nullptr;

    // --- postings panel ---------------------------------------------------------------------
    QGroupBox *gbxDekrety = nullptr;
    ui::DBGrid *Grid = nullptr;
    fb::Query *queDataDek = nullptr;
    fb::DataSource *dscDataDek = nullptr;
    fb::UpdateSql *updOwnDekret = nullptr;
    QLineEdit *edtSumaWn = nullptr, *edtSumaMa = nullptr, *edtSumaWnP = nullptr, *edtSumaMaP = nullptr,
              *edtRoznica = nullptr;
    QWidget *pnlTop = nullptr, *pnlSaldo = nullptr, *pnlSumy = nullptr, *pnlPrzyciskiDek = nullptr;
    QLineEdit *edtTekst = nullptr;
    QCheckBox *chbPodpowiedz = nullptr;
    QLineEdit *edtSaldoKonto = nullptr, *edtSaldoKwota = nullptr;
    QPlainTextEdit *edtSaldoSaldo = nullptr;
    QLabel *lblSaldo = nullptr;
    QRadioButton *rbSaldoWN = nullptr, *rbSaldoMA = nullptr;
    QToolButton *btnPrzelicz = nullptr, *btnSaldo = nullptr, *btnDrukuj = nullptr, *btnWykazDek = nullptr;
    QAction *actDodajDekret = nullptr, *actZmienDekret = nullptr, *actKlonujDekret = nullptr, *actUsunDekret = nullptr,
            *actDrukuj = nullptr, *actWykazDek = nullptr, *actSaldo = nullptr, *actPrzeliczSaldo = nullptr,
            *actRenumeracja = nullptr, *actUsunAll = nullptr, *actSprawdzRozrach = nullptr, *actKontrola = nullptr,
            *actKolumny = nullptr, *actExcel = nullptr, *actOdswiez = nullptr, *actPanelSzukaj = nullptr,
            *actCzysc = nullptr;

    // --- state --------------------------------------------------------------------------------
    int iIdPoczatkowe = 0;
    int iIdDokumentu = -1;
    bool bEdycja = false;
    bool bPelneOkno = true;
    int iRodzajId = 0;
    int iOkresZapisany = 0;
    QString sKod;
    int iZapisano = 0;
    QStringList lstKody;
    int iAktywacja = 0;
    QStringList lstWydruk;

    int iIdDekretu = 0;
    double dSaldoPoczatkowe = 0;
    bool bSaldoWN = true;

    // --- head operations ------------------------------------------------------------------------
    // The numbered list of what stops the save; asks about a number already used. True: none.
    bool bSprawdzDokument();
    // Checks and writes the document; closes the editor afterwards when asked.
    void vZapiszDokument(bool bZamknij);
    // Posts the head (its code read again); with bOtworz the head query is re-read on its ID.
    void vZapiszGlowke(bool bOtworz);
    void actZablokujExecute();
    // Read-only look of a booked document (bWlacz false).
    void vBlokujPola(bool bWlacz);
    // Code and period chosen as a user does; they renumber the document.
    void vWybierzKod(int iIndeks);
    void vWybierzOkres(int iIndeks);
    // The calendar of the entry (true) or document date.
    void vKalendarz(bool bWprowadzenia);

    // --- postings operations ----------------------------------------------------------------------
    // The sums and the completeness flag from the database, the grid re-read at its row.
    void vPrzeliczDokument() override;
    // The balance panel as the posting editor reads and fills it.
    bool bPanelSaldaWidoczny() const override;
    sys::Decimal dSaldoPanelu() const override;
    sys::Decimal dSaldoPoczatkowePanelu() const override;
    void vUstawKwotePanelu(const sys::Decimal &kwota) override;
    QString sKontoPanelu() const override;
    void vUstawKontoPanelu(const QString &sKonto, bool bWn) override;
    // False when a posting's operation date lies after the document date and is not replaced.
    bool bSprawdzDatyOperacji();
    // The document's sums and completeness as the database computes them, into the head (edit
    // state); false when they cannot be read.
    bool bSumyZBazy(int iDokument);
    void actDodajDekretExecute();
    void actZmienDekretExecute();
    void actKlonujDekretExecute();
    void actUsunDekretExecute();
    void actUsunAllExecute();
    void actRenumeracjaExecute();
    void actSprawdzRozrachExecute();
    void actDrukujExecute();
    void actWykazDekExecute();
    void actKontrolaExecute();
    void actSaldoExecute();
    void vLiczSaldo(const QString &sKonto);
    void vKliknietoTytul(int iKolumna);
    // The window active again: after a posting window, the sums and the grid follow what it saved.
    void vAktywacja();
    // The amount of a typed text: "." and "," both decimal commas, other characters dropped; 0
    // when nothing is left.
    static double dKwotaZTekstu(const QString &sTekst);
    // "WN-MA" as shown below the grid.
    QString sRoznica() const;

    // Opens the posting editor over this window (mode 0 add, 1 change, 2 clone) in place of
    // TfrmDekretDane when set; the test suite sets it.
    using EdytorDekretu = std::function<void(TfrmDokumentyDane *, int iTryb, fb::Query *queDok, fb::Query *queDek,
                                             fb::DataSource *dscDek)>;
    static EdytorDekretu &edytorDekretu();

    int iTag() const { return m_tag; }
    void vUstawTag(int t) { m_tag = t; }
    fb::Query *queDok() const { return m_queDok; }

protected:
    bool canClose() override;
    void closing() override;
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    void vZbuduj();
    void vZbudujDekrety();
    void vUstaw();
    void vNowyDokument();
    void vWypelnijKody();
    void vWypelnijOkresy();
    void vPokazOkres();
    void vPokazRoznice();
    void vDataOpuszczona(QLineEdit *e, const char *sPole);
    void vNumerDokumentu();
    void vOtworzDekrety();
    void vOdswiezDekrety(int iNaId);
    void vOtworzDekret(bool bDodaj);
    // Refuses a booked document and writes a changed head; false when the posting editor may not open.
    bool bPrzedEdytoremDekretu();
    bool bOtworzEdytorDekretu(int iTryb);
    bool bZaksiegowany() const;
    bool bPrawo(int iPoziom, const QString &sOdmowa);
    QVariant pole(const char *sNazwa) const;
    int iPole(const char *sNazwa, int brak = 0) const;
    void vUstawPole(const char *sNazwa, const QVariant &v);
    void vWEdycji();

    QPointer<QWidget> m_wlasciciel;
    QPointer<fb::Query> m_queDok;
    QPointer<fb::DataSource> m_dscDok;
    QString m_sKolumna, m_sWartosc;
    int m_tag = 0;
    int m_zamykanie = 0;
    int m_wczytywanie = 0;
    // The quick search over the postings' grid; the window reads the keys itself.
    KlawiszeSiatki m_szukanie;
};

extern TfrmDokumentyDane *frmDokumentyDane;
