/*
 * Packs rows of typed values into bytes inside large chunks and unpacks them again. A row is built
 * in m_scratch, either by a Writer between beginRow() and endRow() or by encode() from QVariants,
 * and finishScratch() then copies it into a chunk and records its position. m_offsets and m_ids
 * run in parallel, one entry a row, so a change to one needs the same change in the other. Reading
 * walks the layout and the bytes together, which is why setLayout() drops the stored rows before
 * it changes the columns.
 */
#include "rowbuffer.h"
#include <fb/error.h>
#include "message.h"

#include <sys/decimal.h>

#include <QDateTime>
#include <algorithm>
#include <cstring>

namespace fb {

namespace {

constexpr std::size_t kChunk = 1u << 20;

// Bytes a non-null value takes in a row; 0 means the value carries its own length prefix. read()
// steps by these sizes, so they must match what encode() passes to fixed().
std::size_t fixedSize(StorageType t)
{
    switch (t) {
    case StorageType::Bool: return 1;
    case StorageType::Int16: return 2;
    case StorageType::Int32: case StorageType::Float: case StorageType::Date: case StorageType::Time: return 4;
    case StorageType::Int64: case StorageType::Double: case StorageType::Timestamp: return 8;
    case StorageType::Text: case StorageType::Bytes: return 0;
    }
    return 0;
}

// Low bits go first and the top bit says that another byte follows: 300 becomes 0xAC 0x02. A
// length of 0 still writes one byte.
void putLength(std::vector<unsigned char> &out, std::size_t n)
{
    // Variable-length prefix: 7 bits a byte.
    do {
        unsigned char b = n & 0x7f;
        n >>= 7;
        if (n) b |= 0x80;
        out.push_back(b);
    } while (n);
}

// Reverse of putLength(); leaves p on the first byte after the prefix. 0xAC 0x02 gives 44 + (2 <<
// 7) = 300.
std::size_t getLength(const unsigned char *&p)
{
    std::size_t n = 0;
    int shift = 0;
    for (;;) {
        const unsigned char b = *p++;
        n |= std::size_t(b & 0x7f) << shift;
        if (!(b & 0x80)) break;
        shift += 7;
    }
    return n;
}

// Values follow each other without padding and may sit at any address, so they are copied out
// rather than read through a cast pointer.
template <typename T> T load(const unsigned char *p) { T v; std::memcpy(&v, p, sizeof v); return v; }

// Makes room for one more entry of the row index. Doubling would leave up to half the
// index unused just past a power of two; growing by a quarter keeps the buffer within
// 1.5 times the raw data at any row count, at the same amortised cost per row.
template <typename T> void roomForOne(std::vector<T> &v)
{
    if (v.size() < v.capacity())
        return;
    // A capacity of 1000 grows to 1250; below 64 the step is the fixed 16.
    v.reserve(v.capacity() + std::max<std::size_t>(16, v.capacity() / 4));
}

} // namespace

void RowBuffer::setLayout(std::vector<StorageColumn> columns)
{
    clear();
    m_layout = std::move(columns);
    // One bit a column, rounded up to whole bytes: 9 columns take 2.
    m_nullBytes = (m_layout.size() + 7) / 8;
}

// The layout stays, and m_nextId is not reset, so an id from before the clear does not come back
// for a new row.
void RowBuffer::clear()
{
    m_chunks.clear();
    m_chunkSizes.clear();
    m_used = 0;
    m_offsets.clear();
    m_offsets.shrink_to_fit();
    m_ids.clear();
    m_ids.shrink_to_fit();
    m_payload = 0;
    m_scratch.clear();
}

void RowBuffer::Writer::null()
{
    // A null sets only its bit and adds no bytes to the row: column 10 is bit 2 of byte 1.
    m_b.m_scratch[std::size_t(m_column / 8)] |= static_cast<unsigned char>(1u << (m_column % 8));
    ++m_column;
}

void RowBuffer::Writer::fixed(const void *data, std::size_t n)
{
    const auto *p = static_cast<const unsigned char *>(data);
    m_b.m_scratch.insert(m_b.m_scratch.end(), p, p + n);
    ++m_column;
}

void RowBuffer::Writer::bytes(const char *data, std::size_t n)
{
    putLength(m_b.m_scratch, n);
    m_b.m_scratch.insert(m_b.m_scratch.end(), data, data + n);
    ++m_column;
}

RowBuffer::Writer RowBuffer::beginRow()
{
    // All bits start at zero, meaning not null. The scratch is shared by the whole buffer, so only
    // one row can be under way at a time.
    m_scratch.assign(m_nullBytes, 0);
    return Writer(*this);
}

unsigned char *RowBuffer::reserve(std::size_t n)
{
    // A row is never split between chunks: when it does not fit, the rest of the last chunk stays
    // unused. A row above 1 MiB gets a chunk of exactly its own size.
    if (m_chunks.empty() || m_used + n > m_chunkSizes.back()) {
        const std::size_t size = std::max(kChunk, n);
        m_chunks.emplace_back(new unsigned char[size]);
        m_chunkSizes.push_back(size);
        m_used = 0;
    }
    unsigned char *p = m_chunks.back().get() + m_used;
    m_used += n;
    return p;
}

void RowBuffer::finishScratch()
{
    const std::size_t n = m_scratch.size();
    unsigned char *p = reserve(n);
    std::memcpy(p, m_scratch.data(), n);
    const std::size_t offset = std::size_t(p - m_chunks.back().get());
    roomForOne(m_offsets);
    // Chunk number in the high half, position within the chunk in the low half: chunk 2, byte 100
    // is (2 << 32) + 100. Positions, unlike addresses, need no care when m_chunks grows.
    m_offsets.push_back((std::uint64_t(m_chunks.size() - 1) << 32) | offset);
    m_payload += n;
}

void RowBuffer::endRow()
{
    finishScratch();
    roomForOne(m_ids);
    m_ids.push_back(m_nextId++);
}

// Stores the row's bytes and returns their position, leaving the index as it was; the caller
// decides where the position goes. Values missing at the end of a short row become NULL.
std::uint64_t RowBuffer::encode(const std::vector<QVariant> &row)
{
    Writer w = beginRow();
    for (std::size_t i = 0; i < m_layout.size(); ++i) {
        const QVariant &v = i < row.size() ? row[i] : QVariant();
        if (v.isNull() || !v.isValid()) {
            w.null();
            continue;
        }
        const StorageColumn &c = m_layout[i];
        const bool isDecimal = v.metaType().id() == qMetaTypeId<sys::Decimal>();
        // The whole number to store for an integer column: with scale 2, a decimal 12.5 is stored
        // as 1250. Decimals are rescaled exactly as decimals, other values reach a scaled column
        // through double.
        auto scaled = [&]() -> qint64 {
            if (isDecimal)
                return v.value<sys::Decimal>().rescaled(c.scale).mantissa();
            if (c.scale == 0)
                return v.toLongLong();
            return sys::Decimal::fromDouble(v.toDouble(), c.scale).mantissa();
        };
        switch (c.type) {
        case StorageType::Int16: { const auto x = static_cast<qint16>(scaled()); w.fixed(&x, 2); break; }
        case StorageType::Int32: { const auto x = static_cast<qint32>(scaled()); w.fixed(&x, 4); break; }
        case StorageType::Int64: { const qint64 x = scaled(); w.fixed(&x, 8); break; }
        case StorageType::Float: { const float x = isDecimal ? float(v.value<sys::Decimal>().toDouble()) : v.toFloat(); w.fixed(&x, 4); break; }
        case StorageType::Double: { const double x = isDecimal ? v.value<sys::Decimal>().toDouble() : v.toDouble(); w.fixed(&x, 8); break; }
        case StorageType::Bool: { const unsigned char x = v.toBool() ? 1 : 0; w.fixed(&x, 1); break; }
        case StorageType::Date: { const ISC_DATE x = detail::iscFromDate(v.toDate()); w.fixed(&x, 4); break; }
        case StorageType::Time: { const ISC_TIME x = detail::iscFromTime(v.toTime()); w.fixed(&x, 4); break; }
        case StorageType::Timestamp: {
            // Date and time are stored as they read, without their zone; read() hands them back as
            // UTC.
            const QDateTime dt = v.toDateTime();
            ISC_TIMESTAMP x{detail::iscFromDate(dt.date()), detail::iscFromTime(dt.time())};
            w.fixed(&x, 8);
            break;
        }
        case StorageType::Text: { const QByteArray b = v.toString().toUtf8(); w.bytes(b.constData(), std::size_t(b.size())); break; }
        case StorageType::Bytes: {
            // Text for a Bytes column goes in as UTF-8, the form read() expects for a textBlob
            // column.
            const QByteArray b = v.metaType().id() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
            w.bytes(b.constData(), std::size_t(b.size()));
            break;
        }
        }
    }
    finishScratch();
    // finishScratch() has put the position at the end of the index; it is taken off again so that
    // insert() and replace() can place it elsewhere.
    const std::uint64_t offset = m_offsets.back();
    m_offsets.pop_back();
    return offset;
}

void RowBuffer::append(const std::vector<QVariant> &row)
{
    const std::uint64_t off = encode(row);
    roomForOne(m_offsets);
    m_offsets.push_back(off);
    roomForOne(m_ids);
    m_ids.push_back(m_nextId++);
}

// An index equal to size() appends. The new row takes the next id, so ids need not ascend with the
// row number.
void RowBuffer::insert(int index, const std::vector<QVariant> &row)
{
    const std::uint64_t off = encode(row);
    roomForOne(m_offsets);
    m_offsets.insert(m_offsets.begin() + index, off);
    roomForOne(m_ids);
    m_ids.insert(m_ids.begin() + index, m_nextId++);
}

// The row keeps its id. encode() may reallocate m_offsets, but the right side of the assignment is
// evaluated first, so the element is looked up afterwards.
void RowBuffer::replace(int index, const std::vector<QVariant> &row)
{
    // The old bytes stay behind unused; edits are few compared with fetched rows.
    m_offsets[std::size_t(index)] = encode(row);
}

// Only the index entry and the id go; the row's bytes stay in their chunk until clear().
void RowBuffer::remove(int index)
{
    m_offsets.erase(m_offsets.begin() + index);
    m_ids.erase(m_ids.begin() + index);
}

const unsigned char *RowBuffer::rowData(int index) const
{
    const std::uint64_t off = m_offsets[std::size_t(index)];
    return m_chunks[std::size_t(off >> 32)].get() + (off & 0xffffffffu);
}

void RowBuffer::read(int index, std::vector<QVariant> &out) const
{
    out.assign(m_layout.size(), QVariant());
    const unsigned char *row = rowData(index);
    const unsigned char *p = row + m_nullBytes;
    for (std::size_t i = 0; i < m_layout.size(); ++i) {
        // A null has no bytes to step over, so p stays where it is for the next column.
        if (row[i / 8] & (1u << (i % 8)))
            continue;
        const StorageColumn &c = m_layout[i];
        switch (c.type) {
        case StorageType::Int16: {
            const qint16 x = load<qint16>(p);
            // Scaled integers come back as decimals, 1250 with scale 2 as 12.50; unscaled ones as
            // plain integers.
            out[i] = c.scale ? QVariant::fromValue(sys::Decimal(x, c.scale)) : QVariant(int(x));
            break;
        }
        case StorageType::Int32: {
            const qint32 x = load<qint32>(p);
            out[i] = c.scale ? QVariant::fromValue(sys::Decimal(x, c.scale)) : QVariant(x);
            break;
        }
        case StorageType::Int64: {
            const qint64 x = load<qint64>(p);
            out[i] = c.scale ? QVariant::fromValue(sys::Decimal(x, c.scale)) : QVariant(x);
            break;
        }
        case StorageType::Float: out[i] = double(load<float>(p)); break;
        case StorageType::Double: out[i] = load<double>(p); break;
        case StorageType::Bool: out[i] = bool(*p); break;
        case StorageType::Date: out[i] = detail::dateFromIsc(load<ISC_DATE>(p)); break;
        case StorageType::Time: out[i] = detail::timeFromIsc(load<ISC_TIME>(p)); break;
        case StorageType::Timestamp: {
            const ISC_TIMESTAMP ts = load<ISC_TIMESTAMP>(p);
            out[i] = QDateTime(detail::dateFromIsc(ts.timestamp_date), detail::timeFromIsc(ts.timestamp_time), Qt::UTC);
            break;
        }
        case StorageType::Text:
        case StorageType::Bytes: {
            const std::size_t n = getLength(p);
            const char *s = reinterpret_cast<const char *>(p);
            if (c.type == StorageType::Text || c.textBlob)
                out[i] = QString::fromUtf8(s, qsizetype(n));
            else
                out[i] = QByteArray(s, qsizetype(n));
            // getLength() has already passed the prefix, so only the content is left to skip.
            p += n;
            continue;
        }
        }
        p += fixedSize(c.type);
    }
}

// Decodes the whole row for one column; a caller needing several columns does better with a single
// read().
QVariant RowBuffer::value(int index, int column) const
{
    std::vector<QVariant> row;
    read(index, row);
    return row[std::size_t(column)];
}

int RowBuffer::indexOfId(std::uint32_t id) const
{
    // A linear search, since insert() can put a newer id before older ones.
    for (std::size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id)
            return int(i);
    return -1;
}

std::size_t RowBuffer::bytes() const
{
    // Earlier chunks count in full, with their unused ends; the last one counts only up to m_used.
    std::size_t n = m_used;
    for (std::size_t i = 0; i + 1 < m_chunkSizes.size(); ++i)
        n += m_chunkSizes[i];
    return n + m_offsets.capacity() * sizeof(std::uint64_t) + m_ids.capacity() * sizeof(std::uint32_t);
}

} // namespace fb
