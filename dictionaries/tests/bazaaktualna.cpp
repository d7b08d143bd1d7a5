/*
 * Sets up the test desktop on a company database of the current schema, and commits around each
 * statement so that the test's connection and the session read each other's changes.
 */
#include "bazaaktualna.h"

#include "testing/aktualna.h"

#include <fb/transaction.h>

namespace aktualna {

Stol::Stol()
{
    testenv::podstawBazeAktualna(p.sesja.inst.companyDb);
    EXPECT_TRUE(p.sesja.zalogujAdmina());
    kartoteka = std::make_unique<CKartoteka>();
}

Stol::~Stol()
{
    // The windows go first, while the dictionaries' module still exists; the module is released
    // only after the closed ones are removed.
    p.glowne->closeAllChildren();
    pulpit::usunZamkniete();
    kartoteka.reset();
}

void Stol::sql(const QString &tekst, const QVariantList &parametry)
{
    polaczenie.run(tekst, parametry);
    dmMain->tsnGlowna->commitRetaining();
}

QVariant Stol::wartosc(const QString &tekst, const QVariantList &parametry)
{
    // Commits the session's pending work first, so the test's connection can read what an editor
    // has just stored.
    dmMain->tsnGlowna->commitRetaining();
    return polaczenie.run(tekst, parametry);
}

} // namespace aktualna
