#include "message.h"

#include <sys/codepage.h>
#include <sys/decimal.h>

#include <QDateTime>
#include <cstring>

namespace fb::detail {

namespace {

constexpr qint64 kJulianOfIscEpoch = 2400001; // 17 November 1858

template <typename T> T load(const unsigned char *p) { T v; std::memcpy(&v, p, sizeof v); return v; }
template <typename T> void store(unsigned char *p, T v) { std::memcpy(p, &v, sizeof v); }

QString textOf(const MessageColumn &c, const char *p, unsigned n)
{
    if (c.charset == 1)
        return QString::fromLatin1(p, int(n));
    if (isWin1250(c.charset))
        return sys::fromCp1250(QByteArray::fromRawData(p, qsizetype(n)));
    return QString::fromUtf8(p, int(n));
}

} // namespace

QDate dateFromIsc(ISC_DATE d) { return QDate::fromJulianDay(qint64(d) + kJulianOfIscEpoch); }
ISC_DATE iscFromDate(const QDate &d) { return ISC_DATE(d.toJulianDay() - kJulianOfIscEpoch); }
QTime timeFromIsc(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(int(t / 10)); }
ISC_TIME iscFromTime(const QTime &t) { return ISC_TIME(t.msecsSinceStartOfDay()) * 10; }

void MessageLayout::reset(Firebird::IMessageMetadata *m)
{
    if (meta)
        meta->release();
    meta = m;
    cols.clear();
    Status st;
    const unsigned n = meta->getCount(&st);
    st.check();
    cols.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        MessageColumn &c = cols[i];
        c.type = meta->getType(&st, i) & ~1u;
        c.subType = meta->getSubType(&st, i);
        c.scale = meta->getScale(&st, i);
        c.length = meta->getLength(&st, i);
        c.offset = meta->getOffset(&st, i);
        c.nullOffset = meta->getNullOffset(&st, i);
        c.charset = meta->getCharSet(&st, i);
        c.nullable = meta->isNullable(&st, i);
        c.alias = QString::fromUtf8(meta->getAlias(&st, i));
        c.field = QString::fromUtf8(meta->getField(&st, i));
        c.relation = QString::fromUtf8(meta->getRelation(&st, i));
        st.check();
    }
    buffer.assign(meta->getMessageLength(&st), 0);
    st.check();
}

MessageLayout::~MessageLayout()
{
    if (meta)
        meta->release();
}

bool MessageLayout::isNull(int i) const
{
    return load<short>(buffer.data() + cols[std::size_t(i)].nullOffset) != 0;
}

void MessageLayout::setNull(int i, bool null)
{
    store<short>(buffer.data() + cols[std::size_t(i)].nullOffset, null ? -1 : 0);
}

QByteArray readBlob(Firebird::IAttachment *att, Firebird::ITransaction *tra, const ISC_QUAD &id)
{
    Status st;
    ISC_QUAD blobId = id;
    Firebird::IBlob *blob = att->openBlob(&st, tra, &blobId, 0, nullptr);
    st.check();
    QByteArray out;
    char chunk[32768];
    for (;;) {
        unsigned got = 0;
        const int rc = blob->getSegment(&st, sizeof chunk, chunk, &got);
        if (rc == Firebird::IStatus::RESULT_OK || rc == Firebird::IStatus::RESULT_SEGMENT) {
            out.append(chunk, int(got));
            continue;
        }
        if (rc == Firebird::IStatus::RESULT_NO_DATA)
            break;
        Status closeSt;
        blob->close(&closeSt);
        st.check();
        break;
    }
    blob->close(&st);
    st.check();
    return out;
}

ISC_QUAD writeBlob(Firebird::IAttachment *att, Firebird::ITransaction *tra, const QByteArray &data)
{
    Status st;
    ISC_QUAD id{};
    Firebird::IBlob *blob = att->createBlob(&st, tra, &id, 0, nullptr);
    st.check();
    const char *p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const unsigned n = unsigned(std::min<qsizetype>(left, 32768));
        blob->putSegment(&st, n, p);
        if (st.failed()) {
            Status cancelSt;
            blob->cancel(&cancelSt);
            st.check();
        }
        p += n;
        left -= n;
    }
    blob->close(&st);
    st.check();
    return id;
}

QVariant readValue(const MessageLayout &m, int i, Firebird::IAttachment *att, Firebird::ITransaction *tra)
{
    if (m.isNull(i))
        return QVariant();
    const MessageColumn &c = m.cols[std::size_t(i)];
    const unsigned char *p = m.data(i);
    switch (c.type) {
    case SQL_TEXT: {
        QString s = textOf(c, reinterpret_cast<const char *>(p), c.length);
        // CHAR columns come padded with blanks up to their length; the value is the text.
        while (!s.isEmpty() && s.back() == QLatin1Char(' '))
            s.chop(1);
        return s;
    }
    case SQL_VARYING: {
        const unsigned short n = load<unsigned short>(p);
        if (c.charset == 1)
            return QByteArray(reinterpret_cast<const char *>(p + 2), n);
        return textOf(c, reinterpret_cast<const char *>(p + 2), n);
    }
    case SQL_SHORT:
        return c.scale ? QVariant::fromValue(sys::Decimal(load<short>(p), -c.scale)) : QVariant(int(load<short>(p)));
    case SQL_LONG:
        return c.scale ? QVariant::fromValue(sys::Decimal(load<int>(p), -c.scale)) : QVariant(load<int>(p));
    case SQL_INT64:
        return c.scale ? QVariant::fromValue(sys::Decimal(load<qint64>(p), -c.scale)) : QVariant(load<qint64>(p));
    case SQL_FLOAT:
        return double(load<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return load<double>(p);
    case SQL_TYPE_DATE:
        return dateFromIsc(load<ISC_DATE>(p));
    case SQL_TYPE_TIME:
        return timeFromIsc(load<ISC_TIME>(p));
    case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP ts = load<ISC_TIMESTAMP>(p);
        return QDateTime(dateFromIsc(ts.timestamp_date), timeFromIsc(ts.timestamp_time), Qt::UTC);
    }
    case SQL_BOOLEAN:
        return bool(*p);
    case SQL_BLOB: {
        const QByteArray bytes = readBlob(att, tra, load<ISC_QUAD>(p));
        if (c.subType == 1)
            return textOf(c, bytes.constData(), unsigned(bytes.size()));
        return bytes;
    }
    default:
        throw Error(QStringLiteral("Nieobsługiwany typ kolumny %1 (%2)").arg(c.alias).arg(c.type));
    }
}

namespace {

struct InputChoice {
    unsigned type;
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charset = 0;
};

InputChoice chooseInput(const QVariant &v, unsigned describedType, int describedSubType, unsigned describedLength,
                        int describedScale, unsigned describedCharset, QByteArray *bytes)
{
    if (v.isNull() || !v.isValid())
        return {describedType, describedSubType, describedScale, describedLength, describedCharset};
    const int id = v.metaType().id();
    if (id == qMetaTypeId<sys::Decimal>()) {
        const auto d = v.value<sys::Decimal>();
        return {SQL_INT64, 0, -d.scale(), 8, 0};
    }
    switch (id) {
    case QMetaType::QString:
        *bytes = v.toString().toUtf8();
        if (describedType == SQL_BLOB)
            return {SQL_BLOB, 1, 0, 8, 4};
        return {SQL_VARYING, 0, 0, unsigned(std::max<qsizetype>(bytes->size(), 1)), 4};
    case QMetaType::QByteArray:
        *bytes = v.toByteArray();
        if (describedType == SQL_BLOB)
            return {SQL_BLOB, describedSubType, 0, 8, describedCharset};
        return {SQL_VARYING, 0, 0, unsigned(std::max<qsizetype>(bytes->size(), 1)), 1};
    case QMetaType::Bool:
        if (describedType == SQL_BOOLEAN)
            return {SQL_BOOLEAN, 0, 0, 1, 0};
        return {SQL_INT64, 0, 0, 8, 0};
    case QMetaType::Double:
    case QMetaType::Float:
        return {SQL_DOUBLE, 0, 0, 8, 0};
    case QMetaType::QDate:
        return {SQL_TYPE_DATE, 0, 0, 4, 0};
    case QMetaType::QTime:
        return {SQL_TYPE_TIME, 0, 0, 4, 0};
    case QMetaType::QDateTime:
        return {SQL_TIMESTAMP, 0, 0, 8, 0};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return {SQL_INT64, 0, 0, 8, 0};
    default:
        *bytes = v.toString().toUtf8();
        return {SQL_VARYING, 0, 0, unsigned(std::max<qsizetype>(bytes->size(), 1)), 4};
    }
}

} // namespace

void buildInput(MessageLayout &out, Firebird::IMessageMetadata *described, const std::vector<QVariant> &values,
                Firebird::IAttachment *att, Firebird::ITransaction *tra)
{
    Status st;
    const unsigned n = described->getCount(&st);
    st.check();
    if (n != values.size())
        throw Error(QStringLiteral("Liczba wartości nie zgadza się z liczbą parametrów zapytania."));
    std::vector<InputChoice> choice(n);
    std::vector<QByteArray> bytes(n);
    // Compared at every execute: the chosen types' raw numbers, no text formatting.
    QByteArray signature;
    signature.reserve(int(n * 5 * sizeof(int)));
    for (unsigned i = 0; i < n; ++i) {
        const unsigned t = described->getType(&st, i) & ~1u;
        const int sub = described->getSubType(&st, i);
        const unsigned len = described->getLength(&st, i);
        const int scale = described->getScale(&st, i);
        const unsigned cs = described->getCharSet(&st, i);
        st.check();
        choice[i] = chooseInput(values[i], t, sub, len, scale, cs, &bytes[i]);
        const int parts[] = {int(choice[i].type), int(choice[i].subType), int(choice[i].scale),
                             int(choice[i].length), int(choice[i].charset)};
        signature.append(reinterpret_cast<const char *>(parts), sizeof parts);
    }
    if (!out.meta || out.signature != signature) {
        Firebird::IMetadataBuilder *b = described->getBuilder(&st);
        st.check();
        for (unsigned i = 0; i < n; ++i) {
            const InputChoice &c = choice[i];
            b->setType(&st, i, c.type + 1);
            b->setSubType(&st, i, c.subType);
            b->setLength(&st, i, c.length);
            b->setScale(&st, i, c.scale);
            b->setCharSet(&st, i, c.charset);
            st.check();
        }
        Firebird::IMessageMetadata *meta = b->getMetadata(&st);
        b->release();
        st.check();
        out.reset(meta);
        out.signature = signature;
    }
    std::fill(out.buffer.begin(), out.buffer.end(), 0);
    for (unsigned i = 0; i < n; ++i) {
        const QVariant &v = values[i];
        const bool null = v.isNull() || !v.isValid();
        out.setNull(int(i), null);
        if (null)
            continue;
        unsigned char *p = out.data(int(i));
        switch (out.cols[i].type) {
        case SQL_VARYING:
            store<unsigned short>(p, static_cast<unsigned short>(bytes[i].size()));
            std::memcpy(p + 2, bytes[i].constData(), std::size_t(bytes[i].size()));
            break;
        case SQL_INT64:
            if (v.metaType().id() == qMetaTypeId<sys::Decimal>())
                store<qint64>(p, v.value<sys::Decimal>().mantissa());
            else if (v.metaType().id() == QMetaType::Bool)
                store<qint64>(p, v.toBool() ? 1 : 0);
            else
                store<qint64>(p, v.toLongLong());
            break;
        case SQL_DOUBLE:
            store<double>(p, v.toDouble());
            break;
        case SQL_BOOLEAN:
            *p = v.toBool() ? 1 : 0;
            break;
        case SQL_TYPE_DATE:
            store<ISC_DATE>(p, iscFromDate(v.toDate()));
            break;
        case SQL_TYPE_TIME:
            store<ISC_TIME>(p, iscFromTime(v.toTime()));
            break;
        case SQL_TIMESTAMP: {
            const QDateTime dt = v.toDateTime();
            ISC_TIMESTAMP ts;
            ts.timestamp_date = iscFromDate(dt.date());
            ts.timestamp_time = iscFromTime(dt.time());
            store<ISC_TIMESTAMP>(p, ts);
            break;
        }
        case SQL_BLOB:
            store<ISC_QUAD>(p, writeBlob(att, tra, bytes[i]));
            break;
        default:
            // A described type kept for a null value only.
            break;
        }
    }
}

} // namespace fb::detail
