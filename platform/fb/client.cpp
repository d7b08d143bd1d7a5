#include "client.h"
#include "error.h"
#include "private/fbapi.h"

#include <sys/codepage.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <clocale>
#include <cstdio>
#include <dlfcn.h>
#include <langinfo.h>
#include <locale.h>
#include <mutex>

namespace fb {

namespace {

using GetMaster = Firebird::IMaster *(*)();
using Interpret = int (*)(char *, unsigned, const intptr_t **);
using SqlCode = int (*)(const intptr_t *);

struct Library {
    void *handle = nullptr;
    Firebird::IMaster *master = nullptr;
    Firebird::IProvider *provider = nullptr;
    Firebird::IUtil *util = nullptr;
    Interpret interpret = nullptr;
    SqlCode sqlcode = nullptr;
};

// The engine reads and writes file names in the character set of the locale the environment
// names, which is ASCII where none is set (LANG unset, or C): a file name with a Polish letter
// then cannot reach the file. The suite's file names are UTF-8, as Qt's are whatever the locale,
// so where the environment's character type is another the engine is given UTF-8's; every other
// category of the locale stays as the environment says.
void utf8CharacterType()
{
    locale_t loc = newlocale(LC_CTYPE_MASK, "", locale_t(0));
    const bool utf8 = loc && qstrcmp(nl_langinfo_l(CODESET, loc), "UTF-8") == 0;
    if (loc)
        freelocale(loc);
    if (utf8)
        return;
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        // LC_ALL would name the character type too: what it says goes to the other categories.
        qunsetenv("LC_ALL");
        for (const char *category : {"LC_COLLATE", "LC_MESSAGES", "LC_MONETARY", "LC_NUMERIC", "LC_TIME"})
            qputenv(category, all);
    }
    qputenv("LC_CTYPE", "C.UTF-8");
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

Library &library()
{
    static Library lib;
    static std::once_flag once;
    std::call_once(once, [] {
        utf8CharacterType();
        const char *names[] = {"libfbclient.so.2", "libfbclient.so"};
        for (const char *n : names) {
            lib.handle = dlopen(n, RTLD_NOW | RTLD_GLOBAL);
            if (lib.handle)
                break;
        }
        if (!lib.handle)
            return;
        auto getMaster = reinterpret_cast<GetMaster>(dlsym(lib.handle, "fb_get_master_interface"));
        lib.interpret = reinterpret_cast<Interpret>(dlsym(lib.handle, "fb_interpret"));
        lib.sqlcode = reinterpret_cast<SqlCode>(dlsym(lib.handle, "isc_sqlcode"));
        if (!getMaster)
            return;
        lib.master = getMaster();
        lib.provider = lib.master->getDispatcher();
        lib.util = lib.master->getUtilInterface();
    });
    if (!lib.master)
        throw Error(QStringLiteral("Nie można załadować biblioteki klienta bazy danych (libfbclient)."));
    return lib;
}

bool g_loaded = false;

QString engineFolder()
{
    const QStringList candidates = {QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0"),
                                    QStringLiteral("/usr/lib/aarch64-linux-gnu/firebird/3.0"),
                                    QStringLiteral("/usr/lib/firebird/3.0"),
                                    QStringLiteral("/opt/firebird")};
    for (const QString &c : candidates)
        if (QFileInfo::exists(c + QStringLiteral("/plugins/libEngine12.so")))
            return c;
    return candidates.front();
}

bool linkInto(const QString &target, const QString &link)
{
    QFileInfo info(link);
    if (info.isSymLink() && info.symLinkTarget() == target)
        return true;
    // Several processes may prepare the root at once: the link is made under a name of this
    // process's own and renamed over the old one, so the root never lacks it, not even for the
    // moment between removing a stale link and making the new one.
    const QString tmp = link + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    QFile::remove(tmp);
    if (QFile::link(target, tmp)
        && ::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(link).constData()) == 0)
        return true;
    QFile::remove(tmp);
    const QFileInfo again(link);
    return again.isSymLink() && again.symLinkTarget() == target;
}

} // namespace

QString Client::systemEngineFolder()
{
    return engineFolder();
}

bool Client::useSharedEmbeddedRoot(const QString &folder)
{
    if (g_loaded)
        return false;
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        return false;
    const QString sys = engineFolder();
    bool ok = true;
    for (const char *entry : {"plugins", "firebird.msg", "plugins.conf", "databases.conf", "lib", "UDF"}) {
        const QString name = QString::fromLatin1(entry);
        if (QFileInfo::exists(sys + QLatin1Char('/') + name))
            ok = linkInto(sys + QLatin1Char('/') + name, dir.filePath(name)) && ok;
    }
    // The character-set module must be a real file under the root: reached through a link,
    // the engine loads it but finds none of its character sets.
    if (QFileInfo(dir.filePath(QStringLiteral("intl"))).isSymLink())
        QFile::remove(dir.filePath(QStringLiteral("intl")));
    ok = dir.mkpath(QStringLiteral("intl")) && ok;
    for (const char *entry : {"intl/libfbintl.so", "intl/fbintl.conf"}) {
        const QString name = QString::fromLatin1(entry);
        const QString source = QFileInfo(sys + QLatin1Char('/') + name).canonicalFilePath();
        const QString target = dir.filePath(name);
        if (source.isEmpty())
            continue;
        if (QFileInfo(target).isSymLink())
            QFile::remove(target);
        if (QFileInfo(target).size() != QFileInfo(source).size()) {
            // Several processes may prepare the root at once: each copies to a file of its own
            // and renames it into place, so a reader never sees half a file.
            const QString tmp = target + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
            QFile::remove(tmp);
            ok = QFile::copy(source, tmp) && ok;
            ok = (::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(target).constData()) == 0) && ok;
        }
    }
    // SuperClassic lets every process of this computer open the same file with the embedded
    // engine; they coordinate through the shared lock files.
    const QByteArray conf = "# Engine settings of this installation.\n"
                            "ServerMode = SuperClassic\n"
                            "Providers = Remote, Engine12, Loopback\n";
    const QString confPath = dir.filePath(QStringLiteral("firebird.conf"));
    QFile existing(confPath);
    if (!existing.open(QIODevice::ReadOnly) || existing.readAll() != conf) {
        existing.close();
        QFile out(confPath + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid()));
        if (out.open(QIODevice::WriteOnly) && out.write(conf) == conf.size() && out.flush()) {
            out.close();
            ok = (::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(confPath).constData()) == 0) && ok;
        } else {
            ok = false;
        }
    }
    if (!ok)
        return false;
    qputenv("FIREBIRD", QFile::encodeName(dir.absolutePath()));
    return true;
}

Firebird::IMaster *detail::master()
{
    g_loaded = true;
    return library().master;
}

Firebird::IProvider *detail::provider()
{
    g_loaded = true;
    return library().provider;
}

Firebird::IUtil *detail::util()
{
    g_loaded = true;
    return library().util;
}

bool Client::isLoaded()
{
    return g_loaded;
}

void detail::check(Firebird::IStatus *status)
{
    if (status->getState() & Firebird::IStatus::STATE_ERRORS)
        raise(status);
}

void detail::raise(Firebird::IStatus *status)
{
    Library &lib = library();
    const intptr_t *vector = status->getErrors();
    std::vector<std::intptr_t> codes;
    for (const intptr_t *p = vector; *p != isc_arg_end;) {
        const intptr_t kind = *p++;
        const intptr_t arg = *p++;
        if (kind == isc_arg_gds)
            codes.push_back(arg);
        else if (kind == isc_arg_cstring)
            ++p; // length, then the pointer
    }
    QStringList lines;
    const intptr_t *pvector = vector;
    char buffer[1024];
    while (lib.interpret && lib.interpret(buffer, sizeof buffer, &pvector) > 0) {
        // A single-byte attachment's names and messages come in its code page.
        QString line = QString::fromUtf8(buffer);
        if (line.contains(QChar::ReplacementCharacter))
            line = sys::fromCp1250(QByteArray(buffer));
        lines << line;
    }
    const int sqlCode = lib.sqlcode ? lib.sqlcode(vector) : 0;
    QString name, text;
    if (!codes.empty() && codes.front() == codes::except && lines.size() >= 3) {
        // "exception N", the exception's name, its message, the place it was raised.
        name = lines[1].trimmed();
        text = lines[2];
    }
    Error e(std::move(codes), sqlCode, lines.join(QLatin1Char('\n')), name, text);
    notifyConnectionLoss(e);
    throw e;
}

} // namespace fb
