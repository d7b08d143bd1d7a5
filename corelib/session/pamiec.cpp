// The page cache of the session's company database connection, an installation setting.

#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <sys/settings.h>

#include <optional>

namespace {

const QString kKlucz = QStringLiteral("\\Software\\Kelm");
const QString kWartosc = QStringLiteral("StronyPamieciBazy");

// The setting in one root, empty when it holds none that is a whole number of zero or more.
std::optional<int> stronyZ(sys::Root korzen)
{
    try {
        sys::Registry rejestr(korzen);
        if (!rejestr.openKeyReadOnly(kKlucz) || !rejestr.valueExists(kWartosc))
            return std::nullopt;
        int strony = -1;
        if (rejestr.valueType(kWartosc) == sys::ValueType::Integer) {
            strony = rejestr.readInteger(kWartosc);
        } else {
            bool ok = false;
            strony = rejestr.readString(kWartosc).trimmed().toInt(&ok);
            if (!ok)
                strony = -1;
        }
        if (strony >= 0)
            return strony;
    } catch (const sys::RegistryError &) {
        // An unreadable settings file is as one without the value.
    }
    return std::nullopt;
}

} // namespace

int CSesja::iStronyPamieciBazy()
{
    for (const sys::Root korzen : {sys::Root::CurrentUser, sys::Root::LocalMachine})
        if (const std::optional<int> strony = stronyZ(korzen))
            return *strony;
    return kDomyslneStronyPamieci;
}

std::unique_ptr<fb::Database> CSesja::polaczenieWsadowe(int iStrony) const
{
    auto db = std::make_unique<fb::Database>();
    db->setDatabaseName(dbGlowna->databaseName());
    db->setParams(dbGlowna->params());
    db->setCharset(dbGlowna->charset());
    db->setCachePages(iStrony);
    db->open();
    return db;
}
