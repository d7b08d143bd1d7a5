/*
 * Prepares the counterparty register for the tests and fills its tables by plain SQL, past the
 * register's own windows and checks.
 */
#include "kontrahenci.h"

#include "ledger/core/cjv.h"

namespace kontr {

Kontrahenci::Kontrahenci()
{
    // Set before the module and window exist, so accounts requested later reach the ledger.
    TdmKontr::vUstawDodajKonto(&CJV::iDodajKontoKontrahenta);
    modul = std::make_unique<CKontrahent>();
    glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->resize(1280, 900);
    glowne->show();
}

Kontrahenci::~Kontrahenci()
{
    // The window goes first, while the module its register windows use still exists.
    glowne.reset();
    modul.reset();
}

int Kontrahenci::dodaj(const QString &kod, const QString &skrot, int idGrupa)
{
    // The ID is drawn before the INSERT so that it can also be returned.
    const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_KL_KONTAKT_ID, 1) FROM RDB$DATABASE")).toInt();
    sql(QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, PELNA, NAZWA_JV, KOD_JV, DODAL, "
                       "DATA_DODANIA) VALUES (?, ?, 1, 1, ?, ?, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
        {id, idGrupa, skrot, skrot + QStringLiteral(" sp. z o.o."), skrot, kod});
    return id;
}

int Kontrahenci::grupa(const QString &nazwa, int idNad)
{
    const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_KL_KONTAKT_GRUPA_ID, 1) FROM RDB$DATABASE")).toInt();
    sql(QStringLiteral("INSERT INTO KL_KONTAKT_GRUPA (ID, ID_NAD, NAZWA) VALUES (?, ?, ?)"), {id, idNad, nazwa});
    return id;
}

void Kontrahenci::licznik(int w)
{
    // ALTER SEQUENCE takes no bound parameter, so the value is written into the statement text.
    sql(QStringLiteral("ALTER SEQUENCE KOD_KONTR_KOD RESTART WITH %1").arg(w));
}

} // namespace kontr
