#pragma once
// The printout library's data module, one per login in `dmRep`: its own connection to the
// company database the report forms bind to, the company's address lines and the fiscal-year
// text for titles, the printout catalogue, the stamp object, the print entry of the ledger's
// windows (ShowSelectWindow) and the small helpers the report forms build their texts with.
//
// Ownership on the print road: a report form is owned by the calling window and freed with
// it; the preview takes the form's report over and frees it when it closes. The data module
// never frees a report form.

#include <sys/decimal.h>

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class CPieczatka;
class CRepItem;
class QDialog;
class QWidget;

namespace fb {
class Database;
class DataSet;
class Query;
class Transaction;
}
namespace report {
class Band;
class Label;
class Memo;
class Report;
}
namespace ui {
class Gauge;
}

class TdmRep : public QObject {
    Q_OBJECT
public:
    TdmRep(QObject *owner, ui::Gauge *cgPostep);
    explicit TdmRep(QObject *owner);
    ~TdmRep() override;

    fb::Database *dbMain = nullptr;     // the administration database; never connected here
    fb::Database *dbYear = nullptr;     // the company database of the login
    fb::Transaction *tsnMain = nullptr;
    fb::Transaction *tsnYear = nullptr;

    // Shown while the address row has not been read.
    static QString sPusteDane();

    QString sRokObrachunkowy() const { return m_rok; }
    QString sNazwa1() const { return m_nazwa1; }
    QString sNazwa2() const { return m_nazwa2; }
    QString sMiejscowosc() const { return m_miejscowosc; }
    QString sUlica() const { return m_ulica; }
    QString sMaska() const { return m_maska; }
    // Documents ordered by their number (ledger setting NUMER_RDOK = 1).
    bool bNumerRDok() const { return m_numerRDok; }
    ui::Gauge *postep() const { return m_postep; }
    CPieczatka *pieczatka() const { return m_pieczatka.get(); }
    const std::vector<std::unique_ptr<CRepItem>> &katalog() const { return m_katalog; }
    // The entries offered to a caller of that class and variant, in catalogue order.
    std::vector<const CRepItem *> wpisyDla(const QString &sKlasa, int iWariant) const;

    // The report's master query becomes a copy of the caller's query (database, transaction,
    // SQL, parameter values), opened with the session's display masks.
    void PrepareMainDataSet(report::Report *rep, fb::Query *reportQuery, fb::Query *callerQuery);
    // Binds every data field of the band to the dataset.
    void PreapreControls(report::Band *band, fb::DataSet *dataSet);
    // Decorates the report (the default stamp when bPieczatka, the footer, the empty dates)
    // and previews it; takes the report over.
    void ShowRaport(QWidget *owner, report::Report *rep, bool bPieczatka);
    void ShowReportWindow(QWidget *owner, report::Report *rep) {}
    // The addressee of a budget report: `lines` gets its non-empty address lines, or nothing
    // when the choice is cancelled.
    void ShowAdresatWindow(QObject *owner, QStringList *lines);
    // The characters of a text field a printout sums on: start and length as the user chose
    // them (both unchanged when the choice is cancelled), and the report expression that cuts
    // them out of the field, "COPY(set.field,start,length)", in either case.
    QString ShowSummaryWindow(const QString &sZbior, const QString &sPole, int &iStart, int &iDlugosc);
    // The print entry of the ledger's windows.
    void ShowSelectWindow(QWidget *owner, QWidget *caller, fb::Query *callerQuery, QStringList *params);

    // Report helpers; the readers fall back to a neutral value on a database error.
    // Throws std::invalid_argument when the fiscal year's name is not a whole number.
    QString sOstatniDzienMiesiaca(int iMiesiac) const;
    QString sOkresNazwa(int iOkres) const;
    QString sPobierzPoleJV(const QString &sDomyslna, const QString &sPole) const;
    bool bSprawdzSaldoDwustronne(const QString &sKonto) const;
    bool bUstalSaldoDwustronne(int iKonto, const QString &sKonto) const;
    static void vUstawSaldoDwustronne(int iDwustronne, sys::Decimal &dPoczWn, sys::Decimal &dKonWn,
                                      sys::Decimal &dPoczMa, sys::Decimal &dKonMa);
    void vPodstawSaldo(bool bDwustronne, report::Label *lblWn, const sys::Decimal &dWn, report::Label *lblMa,
                       const sys::Decimal &dMa) const;
    // A date typed into a parameter line; invalid (the zero date) when it cannot be read.
    QDateTime tUstalData(const QString &sTekst) const;
    // The issuer lines of the budget reports; a database error is thrown to the report form.
    void vUstalNazwaSprawozdanie(report::Memo *memo) const;
    static QString sStringReverse(const QString &sTekst);

    // The addressee dialog of the budget reports, registered by the forms that need it.
    using FabrykaAdresata = std::function<QDialog *(QWidget *parent)>;
    static void vRejestrujAdresata(FabrykaAdresata fabryka);

    // Connection handlers.
    void dbMainBeforeConnect(fb::Database &db);
    void dbYearBeforeConnect(fb::Database &db);

private:
    void vUtworz(ui::Gauge *cgPostep, bool bZPostepem);
    void vRejestrujWydruki();
    void vCzytajFirme();
    void vCzytajRok();
    void vCzytajParametry();
    // Decorates and previews; frees the preview window afterwards.
    void vPodglad(QWidget *owner, report::Report *rep, bool bPieczatka, int iFirma, const QStringList *params);

    ui::Gauge *m_postep = nullptr;
    QString m_rok, m_nazwa1, m_nazwa2, m_miejscowosc, m_ulica, m_maska;
    bool m_numerRDok = false;
    std::vector<std::unique_ptr<CRepItem>> m_katalog;
    std::unique_ptr<CPieczatka> m_pieczatka;
};

extern TdmRep *dmRep;
