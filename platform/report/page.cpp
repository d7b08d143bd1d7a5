/*
 * Keeps laid-out pages in a temporary file, so that memory holds only their positions and a few
 * decoded pages. encodePage() and decodePage() fix the byte form of one page; append() writes it
 * at the file's end and notes offset and length in m_offsets, and page() reads it back through
 * m_cache. save() copies the same bytes behind a magic and a version, and load() decodes such a
 * file and appends its pages anew.
 */
#include "page.h"

#include <sys/files.h>

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace report {

namespace {

constexpr char kMagic[8] = {'K', 'E', 'L', 'M', 'R', 'P', 'T', '\0'};
// load() takes only files with exactly this number, so a change to the bytes encodePage() writes
// needs a new one.
constexpr quint16 kVersion = 1;
constexpr std::size_t kCachedPages = 8;

} // namespace

// Equal fonts share one entry, and entries are never moved, so an index given out stays valid for
// the page.
int Page::fontIndex(const QFont &f)
{
    for (int i = 0; i < fonts.size(); ++i)
        if (fonts[i] == f)
            return i;
    fonts.push_back(f);
    return int(fonts.size()) - 1;
}

QByteArray encodePage(const Page &page)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The pinned stream version keeps the bytes the same under a newer Qt. The order of fields
    // must match decodePage(); fonts come first, as items refer to them by index.
    out.setVersion(QDataStream::Qt_6_4);
    out << page.size << qint32(page.fonts.size());
    for (const QFont &f : page.fonts)
        out << f.toString();
    out << qint32(page.items.size());
    for (const Item &it : page.items)
        out << quint8(it.kind) << it.rect << it.text << it.font << it.flags << it.color << it.penWidth << it.line;
    return bytes;
}

bool decodePage(const QByteArray &bytes, Page *page)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    Page p;
    qint32 nFonts = 0;
    in >> p.size >> nFonts;
    // The counts are checked before they drive a loop or reserve(), so damaged bytes cannot ask
    // for a huge allocation. On failure `page` is left as it was.
    if (in.status() != QDataStream::Ok || nFonts < 0 || nFonts > 10000)
        return false;
    for (qint32 i = 0; i < nFonts; ++i) {
        QString desc;
        in >> desc;
        QFont f;
        if (!f.fromString(desc))
            return false;
        p.fonts.push_back(f);
    }
    qint32 nItems = 0;
    in >> nItems;
    if (in.status() != QDataStream::Ok || nItems < 0 || nItems > 10000000)
        return false;
    p.items.reserve(nItems);
    for (qint32 i = 0; i < nItems; ++i) {
        Item it;
        quint8 kind = 0;
        in >> kind >> it.rect >> it.text >> it.font >> it.flags >> it.color >> it.penWidth >> it.line;
        if (in.status() != QDataStream::Ok || kind > quint8(Item::Kind::Fill) || it.font >= nFonts)
            return false;
        it.kind = Item::Kind(kind);
        p.items.push_back(std::move(it));
    }
    *page = std::move(p);
    return true;
}

PageStore::PageStore() = default;
PageStore::~PageStore() = default;

bool PageStore::ensureFile()
{
    if (m_file)
        return true;
    m_file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/kelm-report-XXXXXX"));
    if (!m_file->open()) {
        // Dropped again, so that the next call retries instead of taking an unopened file for a
        // ready one.
        m_file.reset();
        return false;
    }
    return true;
}

// The file is kept and emptied. Offsets and cache go with it, since both describe the old contents
// by position and index.
void PageStore::clear()
{
    m_offsets.clear();
    m_cache.clear();
    if (m_file)
        m_file->resize(0);
}

void PageStore::append(const Page &page)
{
    if (!ensureFile())
        throw std::runtime_error("Nie można utworzyć pliku tymczasowego wydruku.");
    const QByteArray bytes = encodePage(page);
    // Reads by page() and save() move the file position, so the end is sought each time. The
    // offset is noted only after a full write; a failed one adds no page.
    const qint64 at = m_file->size();
    if (!m_file->seek(at) || m_file->write(bytes) != bytes.size())
        throw std::runtime_error("Nie można zapisać strony wydruku do pliku tymczasowego.");
    m_offsets.emplace_back(at, bytes.size());
}

std::shared_ptr<const Page> PageStore::page(int index) const
{
    if (index < 0 || index >= count())
        return {};
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->first == index) {
            // The front is the page used last, and the back is dropped once more than kCachedPages
            // are held. A caller's shared pointer keeps a dropped page alive.
            m_cache.splice(m_cache.begin(), m_cache, it);
            return m_cache.front().second;
        }
    }
    auto [at, length] = m_offsets[std::size_t(index)];
    if (!m_file->seek(at))
        return {};
    const QByteArray bytes = m_file->read(length);
    auto p = std::make_shared<Page>();
    if (bytes.size() != length || !decodePage(bytes, p.get()))
        return {};
    m_cache.emplace_front(index, p);
    if (m_cache.size() > kCachedPages)
        m_cache.pop_back();
    return p;
}

bool PageStore::save(const QString &fileName, QString *error) const
{
    sys::AtomicFile out(fileName);
    if (!out.create(error))
        return false;
    QDataStream s(&out);
    s.setVersion(QDataStream::Qt_6_4);
    s.writeRawData(kMagic, sizeof kMagic);
    s << kVersion << qint32(count());
    for (auto [at, length] : m_offsets) {
        const QByteArray bytes = m_file->seek(at) ? m_file->read(length) : QByteArray();
        if (bytes.size() != length) {
            if (error)
                *error = QStringLiteral("Nie można zapisać pliku %1: nie można odczytać stron wydruku (%2)")
                             .arg(QDir::toNativeSeparators(fileName), m_file->errorString());
            return false;
        }
        // Streaming the array puts its length in front, by which load() finds where each page
        // ends.
        s << bytes;
    }
    // A failed write is named by the commit, which then leaves the old file.
    return out.commit(error);
}

// Unlike in save(), `error` must not be null here.
bool PageStore::load(const QString &fileName, QString *error)
{
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    QDataStream s(&in);
    s.setVersion(QDataStream::Qt_6_4);
    char magic[sizeof kMagic];
    quint16 version = 0;
    qint32 n = 0;
    if (s.readRawData(magic, sizeof magic) != int(sizeof magic) || memcmp(magic, kMagic, sizeof magic) != 0) {
        *error = QStringLiteral("Plik nie jest zapisanym wydrukiem.");
        return false;
    }
    s >> version >> n;
    if (version != kVersion || n < 0) {
        *error = QStringLiteral("Nieznana wersja zapisanego wydruku.");
        return false;
    }
    // Everything is decoded before clear(), so a damaged file leaves the pages held now untouched.
    // If append() fails later, the old pages are gone and those added so far remain.
    std::vector<Page> pages;
    for (qint32 i = 0; i < n; ++i) {
        QByteArray bytes;
        s >> bytes;
        Page p;
        if (s.status() != QDataStream::Ok || !decodePage(bytes, &p)) {
            *error = QStringLiteral("Zapisany wydruk jest uszkodzony.");
            return false;
        }
        pages.push_back(std::move(p));
    }
    clear();
    try {
        for (const Page &p : pages)
            append(p);
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

} // namespace report
