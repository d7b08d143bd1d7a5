#pragma once
// Internal: a statement's input or output message — its metadata, buffer and columns —
// and the conversions between its values and QVariant.
#ifndef KELM_FB_INTERNAL
#error "fb/private: the data layer's own headers, for its sources and its tests only"
#endif

#include "fbapi.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

namespace fb::detail {

// The engine's number of the WIN1250 character set; a column of a WIN1250 attachment gives it
// in the low byte, its collation above.
constexpr unsigned kCharsetWin1250 = 51;
inline bool isWin1250(unsigned charset) { return (charset & 0xFF) == kCharsetWin1250; }

struct MessageColumn {
    unsigned type = 0;   // SQL_* without the nullable bit
    int subType = 0;
    int scale = 0;       // as the engine gives it: <= 0
    unsigned length = 0; // bytes
    unsigned offset = 0, nullOffset = 0;
    unsigned charset = 0;
    bool nullable = true;
    QString alias, field, relation;
};

struct MessageLayout {
    Firebird::IMessageMetadata *meta = nullptr;
    std::vector<unsigned char> buffer;
    std::vector<MessageColumn> cols;
    QByteArray signature; // of an input message built from values: its parameters' types

    MessageLayout() = default;
    explicit MessageLayout(Firebird::IMessageMetadata *m) { reset(m); } // takes ownership
    void reset(Firebird::IMessageMetadata *m);
    ~MessageLayout();
    MessageLayout(const MessageLayout &) = delete;
    MessageLayout &operator=(const MessageLayout &) = delete;

    int count() const { return int(cols.size()); }
    bool isNull(int i) const;
    void setNull(int i, bool null);
    unsigned char *data(int i) { return buffer.data() + cols[std::size_t(i)].offset; }
    const unsigned char *data(int i) const { return buffer.data() + cols[std::size_t(i)].offset; }
};

// Column value of the current message; blobs are read through the attachment and transaction.
QVariant readValue(const MessageLayout &m, int i, Firebird::IAttachment *att, Firebird::ITransaction *tra);
QByteArray readBlob(Firebird::IAttachment *att, Firebird::ITransaction *tra, const ISC_QUAD &id);
ISC_QUAD writeBlob(Firebird::IAttachment *att, Firebird::ITransaction *tra, const QByteArray &data);

// Builds an input message for the described parameters and values: each value travels in the
// type it has (texts as UTF-8 VARCHAR, decimals as scaled BIGINT, ...) and the engine converts
// it to the parameter's type, reporting a value that does not fit as it would any other.
void buildInput(MessageLayout &out, Firebird::IMessageMetadata *described, const std::vector<QVariant> &values,
                Firebird::IAttachment *att, Firebird::ITransaction *tra);

QDate dateFromIsc(ISC_DATE d);
ISC_DATE iscFromDate(const QDate &d);
QTime timeFromIsc(ISC_TIME t);
ISC_TIME iscFromTime(const QTime &t);

} // namespace fb::detail
