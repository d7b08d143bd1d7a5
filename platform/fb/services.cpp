#include "services.h"

#include "error.h"
#include "private/fbapi.h"
#include "private/servicereply.h"

#include <QFile>
#include <sys/files.h>

#include <chrono>
#include <thread>
#include <vector>

namespace fb {

namespace {

using detail::Status;
using Builder = detail::Xpb;
using Firebird::IXpbBuilder;

QByteArray path8(const QString &path) { return path.toUtf8(); }

} // namespace

namespace detail {

ServiceReply readServiceReply(const unsigned char *buf, std::size_t size)
{
    ServiceReply reply;
    bool sawLine = false;
    const unsigned char *p = buf;
    const unsigned char *end = p + size;
    while (p < end && *p != isc_info_end) {
        const unsigned char item = *p++;
        if (item == isc_info_truncated) {
            if (!sawLine)
                throw Error(QStringLiteral("Odpowiedź usługi serwera bazy danych nie mieści się w buforze."));
            reply.state = ServiceReply::More;
            return reply;
        }
        // The run goes on but had nothing to say yet (or the wait for a line timed out).
        if (item == isc_info_data_not_ready || item == isc_info_svc_timeout) {
            reply.state = ServiceReply::NotReady;
            return reply;
        }
        if (item != isc_info_svc_line || end - p < 2)
            throw Error(QStringLiteral("Nieoczekiwana odpowiedź usługi serwera bazy danych."));
        const unsigned len = unsigned(p[0]) | (unsigned(p[1]) << 8);
        p += 2;
        if (unsigned(end - p) < len)
            throw Error(QStringLiteral("Niepełna odpowiedź usługi serwera bazy danych."));
        if (len > 0) {
            sawLine = true;
            QString line = QString::fromUtf8(reinterpret_cast<const char *>(p), int(len));
            while (!line.isEmpty() && line.back().isSpace())
                line.chop(1);
            reply.lines << line;
        }
        p += len;
    }
    reply.state = sawLine ? ServiceReply::More : ServiceReply::Ended;
    return reply;
}

} // namespace detail

namespace {

// An attached service manager, detached (or at least released) whatever happens.
class Service {
public:
    explicit Service(const ServiceLogin &login)
    {
        if (login.user.isEmpty())
            throw Error(QStringLiteral("Brak nazwy użytkownika dla usługi serwera bazy danych."));
        // Embedded when no host is given; the host may carry its port ("host/3051").
        const QByteArray name = login.host.isEmpty()
                                    ? QByteArrayLiteral("service_mgr")
                                    : login.host.toUtf8() + ":service_mgr";
        Builder spb(IXpbBuilder::SPB_ATTACH);
        // The file names of the service's work are given as UTF-8, whatever the locale.
        spb.tag(isc_spb_utf8_filename);
        spb.string(isc_spb_user_name, login.user.toUtf8());
        if (!login.password.isEmpty())
            spb.string(isc_spb_password, login.password.toUtf8());
        const std::vector<unsigned char> bytes = spb.bytes();
        Status st;
        m_svc = detail::provider()->attachServiceManager(&st, name.constData(), unsigned(bytes.size()), bytes.data());
        if (st.failed()) {
            m_svc = nullptr;
            st.check();
        }
    }
    ~Service()
    {
        if (!m_svc)
            return;
        Status st;
        m_svc->detach(&st);
        if (st.failed())
            m_svc->release();
    }
    Service(const Service &) = delete;
    Service &operator=(const Service &) = delete;

    void start(Builder &spb)
    {
        const std::vector<unsigned char> bytes = spb.bytes();
        Status st;
        m_svc->start(&st, unsigned(bytes.size()), bytes.data());
        st.check();
    }

    // Reads the service's output a line at a time until it ends. The engine reports a
    // failed run as the status of a query; gbak's own error lines count as a failure too.
    void drain(const ServiceLine &onLine)
    {
        const unsigned char items[] = {isc_info_svc_line};
        // The wire protocol counts the buffer in 16 bits; a full 64 KiB one comes back empty.
        std::vector<unsigned char> buf(32 * 1024);
        QStringList errorLines;
        for (;;) {
            Status st;
            m_svc->query(&st, 0, nullptr, sizeof items, items, unsigned(buf.size()), buf.data());
            st.check();
            const detail::ServiceReply reply = detail::readServiceReply(buf.data(), buf.size());
            for (const QString &line : reply.lines) {
                if (line.startsWith(QLatin1String("gbak: ERROR:")) || line.startsWith(QLatin1String("gbak:ERROR:"))
                    || line.contains(QLatin1String("Backup incomplete")))
                    errorLines << line;
                if (onLine)
                    onLine(line);
            }
            if (reply.state == detail::ServiceReply::Ended)
                break;
            // A busy engine may answer before its next line is written; ask again shortly
            // instead of taking the empty answer for the end of the run.
            if (reply.state == detail::ServiceReply::NotReady && reply.lines.isEmpty())
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!errorLines.isEmpty())
            throw Error(errorLines.join(QLatin1Char('\n')));
    }

private:
    Firebird::IService *m_svc = nullptr;
};

} // namespace

void backupDatabase(const ServiceLogin &login, const QString &databasePath, const QString &backupFile,
                    const BackupOptions &options, const ServiceLine &onLine)
{
    if (databasePath.isEmpty() || backupFile.isEmpty())
        throw Error(QStringLiteral("Do archiwizacji potrzebna jest baza danych i plik archiwum."));
    Service svc(login);
    Builder spb(IXpbBuilder::SPB_START);
    spb.tag(isc_action_svc_backup);
    spb.string(isc_spb_dbname, path8(databasePath));
    spb.string(isc_spb_bkp_file, path8(backupFile));
    if (options.verbose)
        spb.tag(isc_spb_verbose);
    int flags = 0;
    if (options.ignoreChecksums) flags |= isc_spb_bkp_ignore_checksums;
    if (options.ignoreLimbo) flags |= isc_spb_bkp_ignore_limbo;
    if (options.metadataOnly) flags |= isc_spb_bkp_metadata_only;
    if (options.noGarbageCollection) flags |= isc_spb_bkp_no_garbage_collect;
    if (flags)
        spb.integer(isc_spb_options, flags);
    // A local backup holds the company's data: like the database file it is kept from other
    // users. The engine keeps the mode of a file it overwrites, so the file is made first.
    QFile created(backupFile);
    bool made = false;
    if (login.host.isEmpty() && created.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        made = true;
        created.close();
        sys::protectDataFile(backupFile);
    }
    try {
        svc.start(spb);
        svc.drain(onLine);
    } catch (...) {
        if (made)
            created.remove();
        throw;
    }
}

void restoreDatabase(const ServiceLogin &login, const QString &backupFile, const QString &databasePath,
                     const RestoreOptions &options, const ServiceLine &onLine)
{
    if (databasePath.isEmpty() || backupFile.isEmpty())
        throw Error(QStringLiteral("Do odtworzenia potrzebny jest plik archiwum i baza danych."));
    Service svc(login);
    Builder spb(IXpbBuilder::SPB_START);
    spb.tag(isc_action_svc_restore);
    spb.string(isc_spb_bkp_file, path8(backupFile));
    spb.string(isc_spb_dbname, path8(databasePath));
    // Always verbose: a backup cut off short ends the run without an error status, and only
    // the missing closing line tells it from a whole restore. Lines go on when asked for.
    spb.tag(isc_spb_verbose);
    if (options.pageSize > 0)
        spb.integer(isc_spb_res_page_size, options.pageSize);
    if (options.pageBuffers > 0)
        spb.integer(isc_spb_res_buffers, options.pageBuffers);
    // Replacing creates the file when it is missing, so it wins over plain creation.
    int flags = options.replace ? isc_spb_res_replace : isc_spb_res_create;
    if (options.useAllSpace)
        flags |= isc_spb_res_use_all_space;
    spb.integer(isc_spb_options, flags);
    svc.start(spb);
    bool finished = false;
    svc.drain([&](const QString &line) {
        if (line.contains(QLatin1String("finishing, closing, and going home")))
            finished = true;
        if (options.verbose && onLine)
            onLine(line);
    });
    if (!finished)
        throw Error(QStringLiteral("Plik archiwum jest niekompletny lub uszkodzony: odtwarzanie nie zostało dokończone."));
    if (login.host.isEmpty())
        sys::protectDataFile(databasePath);
}

void sweepDatabase(const ServiceLogin &login, const QString &databasePath)
{
    if (databasePath.isEmpty())
        throw Error(QStringLiteral("Nie podano bazy danych do oczyszczenia."));
    Service svc(login);
    Builder spb(IXpbBuilder::SPB_START);
    spb.tag(isc_action_svc_repair);
    spb.string(isc_spb_dbname, path8(databasePath));
    spb.integer(isc_spb_options, isc_spb_rpr_sweep_db);
    svc.start(spb);
    // The service writes no lines; asking for them waits until it has ended.
    svc.drain({});
}

} // namespace fb
