#pragma once
// The dictionaries' data module (reached through dmKartoteka, created by the facade
// CKartoteka after login): the shared queries of the dictionary tables on the session's
// company database and the patterns of their update statements, which every stand-alone
// dictionary list copies into an update object of its own.

#include <QObject>

#include <functional>
#include <QWidget>
#include <QString>

namespace fb {
class Query;
class UpdateSql;
} // namespace fb

namespace ui {
class Gauge;
}

class TdmKartoteka : public QObject {
    Q_OBJECT
public:
    explicit TdmKartoteka(QObject *owner, ui::Gauge *gauge = nullptr);
    ~TdmKartoteka() override;

    fb::Query *queBank = nullptr;           fb::UpdateSql *updBank = nullptr;
    fb::Query *queKody = nullptr;           fb::UpdateSql *updKody = nullptr;
    fb::Query *queMiejsce = nullptr;        fb::UpdateSql *updMiejsce = nullptr;
    fb::Query *queParagraf = nullptr;       fb::UpdateSql *updParagraf = nullptr;
    fb::Query *queRok = nullptr;            fb::UpdateSql *updRok = nullptr;
    fb::Query *queSchemat = nullptr;        fb::UpdateSql *updSchemat = nullptr;
    fb::Query *queDzial = nullptr;          fb::UpdateSql *updDzial = nullptr;
    fb::Query *queParagrafKoszt = nullptr;  fb::UpdateSql *updParagrafKoszt = nullptr;
    fb::Query *queAdresat = nullptr;        fb::UpdateSql *updAdresat = nullptr;

    // Binds the shared queries to the session's company database and main transaction and
    // opens them; a query that does not open is reported and left closed.
    void vPrzydzielDane();
    // `id` when the fiscal-period table has that row, else -1 (the first argument is not read).
    int iIDOkresu(int, int id);
    // A document code missing on import: no code is added and 0 comes back.
    int DodajKodDokumentu(QWidget *owner, const QString &sKod);

    // A dictionary row: the current one of q deleted, or the row being edited posted, and made
    // permanent in q's transaction (started when it is not). A failure is thrown, the row
    // staying: a refused delete leaves the transaction's other work as it was (bWycofaj: the
    // transaction is rolled back retaining), a refused save rolls the transaction back retaining.
    static void vUsunWiersz(fb::Query *q, bool bWycofaj);
    // `przed` runs first, inside the same unit of work.
    static void vZapiszWiersz(fb::Query *q, const std::function<void()> &przed = {});

    // Window launchers. Each checks the user's view right of the window's class, creates a new
    // window at every call and loads the user's layout. The MDI launchers' argument stands for
    // the application and is not used. A picker disables its owner, is shown without blocking
    // and, when it closes, enables the owner again and leaves the chosen ID in its "Tag".
    void WalutyMDI(QObject *app = nullptr);
    void WalutyModalne(QWidget *owner);
    void WalutyModalneTekst(QWidget *owner, const QString &sSymbol);   // positioned on SYMBOL
    void WalutyKursMDI(QObject *app = nullptr);
    void WalutyKursModalne(QWidget *owner);
    void AdresatMDI(QObject *app = nullptr);
    void AdresatModalne(QWidget *owner);
    void AdresatModalneTekst(QWidget *owner, const QString &sPole, const QString &sWartosc); // narrowed
    void RokObrachunkowyMDI(QObject *app = nullptr);
    void RokObrachunkowyModalne(QWidget *owner);
    void RokObrachunkowyDane(QWidget *owner, bool, int, bool);          // opens nothing
    void KodyDokMDI(QObject *app = nullptr);
    void KodyDokModalne(QWidget *owner);
    // Banks, classification, departments and cost centres (defined with their windows).
    void BankMDI(QObject *app = nullptr);                                // opens queBank first
    void BankModalne(QWidget *owner);
    void BankModalneTekst(QWidget *owner, const QString &sPole, const QString &sWartosc);
    void ParagrafMDI(QObject *app = nullptr);
    void ParagrafModalne(QWidget *owner);
    void ParagrafModalneTekst(QWidget *owner, const QString &sPole, const QString &sWartosc); // positioned
    void ParagrafDaneModalneTekst(QWidget *owner, int id, const QString &s1, const QString &s2);
    void ParagrafKosztDaneModalneTekst(QWidget *owner, int id, const QString &s1, const QString &s2);
    void DzialMDI(QObject *app = nullptr);
    void DzialModalne(QWidget *owner);
    void DzialModalneTekst(QWidget *owner, const QString &sPole, const QString &sWartosc);
    void MiejsceKosztowMDI(QObject *app = nullptr);
    void MiejsceKosztowModalne(QWidget *owner);
    void MiejsceKosztowModalneTekst(QWidget *owner, const QString &sPole, const QString &sWartosc);
    // Bank-file, operation, budget and aggregation schemes (defined with their windows).
    void BankSchematMDI(QObject *app = nullptr);
    void BankSchematModalne(QWidget *owner);
    void BankSchematModalneTekst(QWidget *owner, const QString &sNazwa);  // positioned on NAZWA
    void SchematOperacjiMDI(QObject *app = nullptr);
    void SchematOperacjiModalne(QWidget *owner);
    void SchematBudzetMDI(QObject *app = nullptr);
    void SchematBudzetModalne(QWidget *owner);
    void SchematBudzetModalneTekst(QWidget *owner, const QString &sWartosc);
    void SchematAgrMDI(QObject *app = nullptr);
    void SchematAgrModalne(QWidget *owner);
    void SchematAgrModalneTekst(QWidget *owner, const QString &sWartosc);

private:
    ui::Gauge *m_gauge = nullptr;
};

extern TdmKartoteka *dmKartoteka;

// The library's facade: creates the data module into dmKartoteka and frees it again.
class CKartoteka {
public:
    CKartoteka();
    explicit CKartoteka(ui::Gauge *gauge);
    ~CKartoteka();
    CKartoteka(const CKartoteka &) = delete;
    CKartoteka &operator=(const CKartoteka &) = delete;
};
