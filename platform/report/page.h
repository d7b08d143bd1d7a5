#pragma once
// Laid-out pages: each page is a list of drawing items in page pixels (96 per inch). Pages are
// kept in a store backed by a temporary file, so a long report holds only a few pages in
// memory; the same encoding is the saved-report file.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTemporaryFile>
#include <QVector>
#include <list>
#include <memory>
#include <utility>

class QIODevice;

namespace report {

struct Item {
    enum class Kind : quint8 { Text, Line, Rect, Fill };
    Kind kind = Kind::Text;
    QRectF rect;        // lines: from topLeft to bottomRight
    QString text;
    qint16 font = -1;   // index into the page's fonts
    quint16 flags = 0;  // Qt::Alignment, and Qt::TextWordWrap
    QColor color = Qt::black; // text or line colour, fill colour
    qreal penWidth = 1;
    qint32 line = 0;    // printed line of the report the item belongs to (exports group by it)
};

struct Page {
    QSizeF size;
    QVector<QFont> fonts;
    QVector<Item> items;
    int fontIndex(const QFont &f);
};

class PageStore {
public:
    PageStore();
    ~PageStore();
    PageStore(const PageStore &) = delete;
    PageStore &operator=(const PageStore &) = delete;

    void clear();
    void append(const Page &page); // throws std::runtime_error when the store cannot be written
    int count() const { return int(m_offsets.size()); }
    // The page (0-based), decoded from the store; a small cache keeps recent pages.
    std::shared_ptr<const Page> page(int index) const;

    // The saved-report file: written whole through a temporary file; false with `error` set.
    bool save(const QString &fileName, QString *error) const;
    // Replaces the pages by those of a saved-report file; false with `error` set (the pages
    // stay as they were).
    bool load(const QString &fileName, QString *error);

private:
    bool ensureFile();
    std::unique_ptr<QTemporaryFile> m_file;
    std::vector<std::pair<qint64, qint64>> m_offsets; // offset, length
    mutable std::list<std::pair<int, std::shared_ptr<const Page>>> m_cache;
};

// Encoding of one page (used by the store and the saved-report file).
QByteArray encodePage(const Page &page);
bool decodePage(const QByteArray &bytes, Page *page);

} // namespace report
