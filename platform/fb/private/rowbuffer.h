#pragma once
// Compact storage of fetched rows: each row is a null bitmap followed by its non-null
// values (fixed-size values as they are, texts and blobs with a length prefix), kept in
// large chunks; an index of row offsets gives any record number in constant time.
#ifndef KELM_FB_INTERNAL
#error "fb/private: the data layer's own headers, for its sources and its tests only"
#endif

#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace fb {

enum class StorageType : std::uint8_t {
    Int16, Int32, Int64, Float, Double, Date, Time, Timestamp, Bool, Text, Bytes
};

struct StorageColumn {
    StorageType type;
    int scale = 0;        // digits after the point for scaled integers (NUMERIC/DECIMAL)
    bool textBlob = false; // Bytes holding text (memo)
};

class RowBuffer {
public:
    void setLayout(std::vector<StorageColumn> columns);
    const std::vector<StorageColumn> &layout() const { return m_layout; }
    void clear();
    int size() const { return int(m_offsets.size()); }

    // Raw appending: start a row, give each column in order, finish.
    class Writer {
    public:
        void null();
        void fixed(const void *data, std::size_t n);
        void bytes(const char *data, std::size_t n);
    private:
        friend class RowBuffer;
        explicit Writer(RowBuffer &b) : m_b(b) {}
        RowBuffer &m_b;
        int m_column = 0;
    };
    Writer beginRow();
    void endRow(); // appends the row written since beginRow

    // From and to values (null QVariant is NULL; decimals as sys::Decimal, dates as QDate,
    // times as QTime, timestamps as QDateTime, texts as QString, blobs as QByteArray or QString).
    void append(const std::vector<QVariant> &row);
    void insert(int index, const std::vector<QVariant> &row);
    void replace(int index, const std::vector<QVariant> &row);
    void remove(int index);
    void read(int index, std::vector<QVariant> &out) const;
    QVariant value(int index, int column) const;

    std::uint32_t id(int index) const { return m_ids[std::size_t(index)]; }
    int indexOfId(std::uint32_t id) const; // -1 when gone

    // Bytes held: chunks, index and ids.
    std::size_t bytes() const;
    std::size_t payloadBytes() const { return m_payload; }

private:
    std::uint64_t encode(const std::vector<QVariant> &row); // returns the new row's offset
    const unsigned char *rowData(int index) const;
    unsigned char *reserve(std::size_t n);
    void finishScratch();

    std::vector<StorageColumn> m_layout;
    std::size_t m_nullBytes = 0;
    std::vector<std::unique_ptr<unsigned char[]>> m_chunks;
    std::vector<std::size_t> m_chunkSizes;
    std::size_t m_used = 0;       // bytes used in the last chunk
    std::vector<std::uint64_t> m_offsets; // chunk << 32 | offset
    std::vector<std::uint32_t> m_ids;
    std::uint32_t m_nextId = 1;
    std::size_t m_payload = 0;
    std::vector<unsigned char> m_scratch; // row being written
};

} // namespace fb
