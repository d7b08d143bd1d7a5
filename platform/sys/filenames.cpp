#include "filenames.h"

#include <clocale>
#include <cstring>
#include <initializer_list>
#include <langinfo.h>

namespace sys {

namespace {

bool isUtf8Codeset()
{
    const char *codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

} // namespace

bool useUtf8FileNames()
{
    if (isUtf8Codeset())
        return true;
    for (const char *name : {"C.UTF-8", "C.utf8", "pl_PL.UTF-8", "en_US.UTF-8"})
        if (std::setlocale(LC_CTYPE, name) && isUtf8Codeset())
            return true;
    return false;
}

} // namespace sys
