#include "version.h"

namespace sys {

QString programVersion()
{
    return QStringLiteral("4.1.17.05");
}

} // namespace sys
