#pragma once
// The dictionaries' data module (reached through dmKartoteka, created by the facade
// CKartoteka after login): the shared queries of the dictionary tables on the session's
// company database and the patterns of their update statements, which every stand-alone
// dictionary list copies into an update object of its own.

#include <QObject>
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
    // `id` when the fiscal-period table has that row, else -1.
    int iIDOkresu(int, int id);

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
