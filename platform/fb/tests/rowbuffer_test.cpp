// The row buffer's memory stays close to the data it holds, whatever the row count.
#include <fb/private/rowbuffer.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(RowBuffer, StaysWithinHalfAgainTheRawDataAtAnyRowCount)
{
    // The benchmark's rows: integer, a 30-byte text, scaled 64-bit, date, integer.
    fb::RowBuffer b;
    b.setLayout({{fb::StorageType::Int32}, {fb::StorageType::Text}, {fb::StorageType::Int64, 2},
                 {fb::StorageType::Date}, {fb::StorageType::Int32}});
    const char name[] = "Kontrahent nr 000000 sp. z o.o";
    const std::size_t nameLength = std::strlen(name);
    const std::size_t rawRow = 4 + nameLength + 8 + 4 + 4;
    // Every count just past a power of two (where a doubling index is half empty) and
    // some in between, up to past 2^21.
    const int last = (1 << 21) + 1;
    int nextPower = 1024;
    for (int n = 1; n <= last; ++n) {
        const qint32 i = n;
        const qint64 amount = qint64(n) * 125;
        fb::RowBuffer::Writer w = b.beginRow();
        w.fixed(&i, 4);
        w.bytes(name, nameLength);
        w.fixed(&amount, 8);
        w.fixed(&i, 4);
        w.fixed(&i, 4);
        b.endRow();
        const bool pastPower = n == nextPower + 1;
        if (pastPower)
            nextPower *= 2;
        if (pastPower || n % 100000 == 0) {
            const double ratio = double(b.bytes()) / double(rawRow * std::size_t(n));
            ASSERT_LE(ratio, 1.5) << n << " rows";
        }
    }
    EXPECT_EQ(b.size(), last);
    std::vector<QVariant> row;
    b.read(last - 1, row);
    EXPECT_EQ(row[0].toInt(), last);
    EXPECT_EQ(row[1].toString(), QString::fromLatin1(name));
}

} // namespace
