/*
 * Keeps one process-wide table from class name to form constructor, filled by static registrations
 * and read when a printout is built.
 */
#include "formularze.h"

#include <QHash>

namespace {

QHash<QString, FabrykaWydruku> &rejestr()
{
    // Created on first use, so static registrations in other source files can run in whatever
    // order.
    static QHash<QString, FabrykaWydruku> r;
    return r;
}

} // namespace

void vRejestrujFormularz(const QString &sKlasa, FabrykaWydruku fabryka)
{
    rejestr().insert(sKlasa, std::move(fabryka));
}

void vUsunFormularz(const QString &sKlasa)
{
    rejestr().remove(sKlasa);
}

bool bJestFormularz(const QString &sKlasa)
{
    return rejestr().contains(sKlasa);
}

FabrykaWydruku fabrykaFormularza(const QString &sKlasa)
{
    return rejestr().value(sKlasa);
}

TfrmWydruk *utworzFormularz(const QString &sKlasa, const ArgumentyWydruku &argumenty)
{
    auto it = rejestr().constFind(sKlasa);
    // An entry holding an empty function counts as missing too, since calling it would throw.
    if (it == rejestr().constEnd() || !*it)
        return nullptr;
    return (*it)(argumenty);
}
