/*
 * Holds a dBase table in memory as a header, field descriptors and raw record bytes, and converts
 * cells to typed values on request. Opening parses the header first, because record slicing and
 * memo lookup depend on the field offsets and record length it yields. Readers decode a cell each
 * time they are called; writers put padded bytes back into the record, while memo texts live apart
 * in their own map until saving assigns them block numbers. Lookups by value share a lazily built
 * index, which is dropped whenever record bytes change. Input that does not add up ends in an
 * Error naming the file.
 */
#include "dbf/table.h"

#include <sys/files.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace dbf {

namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr char kTerminator = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr int kMemoBlock = 512;

// Low byte first: 2C 01 00 00 gives 300. The quint8 casts keep bytes from 0x80 up from being
// sign-extended where char is signed. The caller makes sure that four bytes exist at the position.
quint32 le32(const QByteArray &d, int at)
{
    return quint32(quint8(d[at])) | quint32(quint8(d[at + 1])) << 8 | quint32(quint8(d[at + 2])) << 16 |
           quint32(quint8(d[at + 3])) << 24;
}

quint16 le16(const QByteArray &d, int at) { return quint16(quint8(d[at]) | quint8(d[at + 1]) << 8); }

void put32(QByteArray &d, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        d[at + i] = char((v >> (8 * i)) & 0xFF);
}

void put16(QByteArray &d, int at, quint16 v)
{
    d[at] = char(v & 0xFF);
    d[at + 1] = char(v >> 8);
}

// Cuts blanks and NULs in any mixture from the end; leading blanks stay, since they belong to the
// stored value.
QByteArray rightTrimmed(QByteArray b)
{
    int n = b.size();
    while (n > 0 && (b[n - 1] == ' ' || b[n - 1] == '\0'))
        --n;
    b.truncate(n);
    return b;
}

bool knownType(char t)
{
    switch (t) {
    case 'C': case 'N': case 'F': case 'D': case 'L': case 'M':
        return true;
    default:
        return false;
    }
}

// The memo file takes the case of the table's suffix: KPK.DBF gives KPK.DBT, while kpk.dbf and
// Kpk.Dbf both end in .dbt. Only the last suffix is replaced, so A.B.DBF gives A.B.DBT.
QString memoPath(const QString &dbfPath)
{
    const QFileInfo fi(dbfPath);
    const QString suffix = fi.suffix();
    const bool upper = !suffix.isEmpty() && suffix == suffix.toUpper();
    return fi.dir().filePath(fi.completeBaseName() + (upper ? QStringLiteral(".DBT") : QStringLiteral(".dbt")));
}

} // namespace

Error::Error(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

// Takes the record number as shown to the user, counted from 1; badValue() takes the index from 0
// and adds the 1 itself.
void Table::damaged(int record) const
{
    throw Error(QStringLiteral("Plik %1 jest uszkodzony (rekord %2)").arg(m_name).arg(record));
}

void Table::badValue(int record, int fieldIndex) const
{
    throw Error(QStringLiteral("Plik %1 jest uszkodzony (rekord %2, pole %3)")
                    .arg(m_name)
                    .arg(record + 1)
                    .arg(m_fields[fieldIndex].name));
}

// Appends to m_fields and m_offsets, so it expects a fresh table, and m_name must be set already
// because the error text uses it.
void Table::parseHeader(const QByteArray &data)
{
    const auto header = [this] { throw Error(QStringLiteral("Plik %1 jest uszkodzony (nagłówek)").arg(m_name)); };
    // The fixed part plus at least a terminator; this also covers the reads at bytes 0 to 11
    // below.
    if (data.size() < kHeaderSize + 1)
        header();
    const quint8 version = quint8(data[0]);
    if (version != 0x03 && version != 0x04 && version != 0x83 && version != 0x8B)
        header();
    const int headerLength = le16(data, 8);
    m_recordLength = le16(data, 10);
    // A header length within the data bounds the descriptor loop, and a record length of at least
    // 1 makes the division in open() possible.
    if (headerLength < kHeaderSize + 1 || headerLength > data.size() || m_recordLength < 1)
        header();
    int pos = kHeaderSize;
    // Byte 0 of a record is its deletion flag, so the first field starts at 1.
    int offset = 1;
    while (true) {
        if (pos >= headerLength)
            header();
        if (data[pos] == kTerminator)
            break;
        // A descriptor must lie wholly inside the header, otherwise the reads up to pos + 17 could
        // take record bytes for field data.
        if (pos + kDescriptorSize > headerLength)
            header();
        Field f;
        const QByteArray name = data.mid(pos, 11);
        // The name ends at its first NUL, or fills all 11 bytes when there is none.
        f.name = QString::fromLatin1(name.left(name.indexOf('\0') < 0 ? 11 : name.indexOf('\0'))).trimmed().toUpper();
        const char type = data[pos + 11];
        if (!knownType(type) || f.name.isEmpty())
            header();
        f.type = Type(type);
        f.length = quint8(data[pos + 16]);
        f.decimals = quint8(data[pos + 17]);
        // A text of 300 bytes has 44 in the length byte and 1 in the decimals byte: 44 | 1 << 8 =
        // 300.
        if (f.type == Type::Character) {
            f.length |= f.decimals << 8; // long texts keep the high byte of their length there
            f.decimals = 0;
        }
        if (f.length < 1)
            header();
        m_fields.append(f);
        m_offsets.append(offset);
        offset += f.length;
        pos += kDescriptorSize;
    }
    // Fields and flag must fill the record exactly: D 8, N 10 and M 10 need a record length of 29.
    // With that, an offset plus its field's length stays inside the record, which cell() and
    // view() rely on.
    if (offset != m_recordLength)
        header();
    // The whole header is kept, including anything after the terminator, so that headerBytes() can
    // write it back.
    m_header = data.left(headerLength);
}

Table Table::open(const QString &path)
{
    Table t;
    t.m_name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Nie można otworzyć pliku %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    t.m_data = file.readAll();
    // A reference, not a copy: the records below point into the buffer of t.m_data, which has to
    // live as long as they do.
    const QByteArray &data = t.m_data;
    t.parseHeader(data);
    const qint64 count = le32(data, 4);
    const qint64 available = data.size() - t.m_header.size();
    // Names the first record that is not complete: with records of 29 bytes, 63 available bytes
    // hold two and a part, so 63 / 29 + 1 = 3. Surplus bytes, such as the end-of-file mark, are
    // accepted.
    if (available < count * t.m_recordLength)
        t.damaged(int(available / t.m_recordLength) + 1);
    t.m_records.reserve(int(count));
    for (qint64 r = 0; r < count; ++r) {
        // Each record a slice of the file as read, copied only when it is changed: a file of
        // many short records costs no allocation a record.
        const QByteArray rec = QByteArray::fromRawData(data.constData() + t.m_header.size() + r * t.m_recordLength, t.m_recordLength);
        if (rec.at(0) != ' ' && rec.at(0) != '*')
            t.damaged(int(r) + 1);
        t.m_records.append(rec);
    }

    const bool memo = std::any_of(t.m_fields.begin(), t.m_fields.end(), [](const Field &f) { return f.type == Type::Memo; });
    if (!memo)
        return t;
    // The memo file is found whatever the case of its name. A missing one is no error yet; it
    // becomes one when a record refers to a memo block.
    const QString dbtPath = findFile(QFileInfo(path).absolutePath(), QFileInfo(memoPath(path)).fileName());
    QByteArray memoData;
    if (!dbtPath.isEmpty()) {
        QFile dbt(dbtPath);
        if (!dbt.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Nie można otworzyć pliku %1: %2").arg(QDir::toNativeSeparators(dbtPath), dbt.errorString()));
        memoData = dbt.readAll();
    }
    int blockSize = kMemoBlock;
    // Only version 0x8B may bring its own block size, at bytes 20 and 21 of the memo file; a zero
    // there leaves 512.
    if (quint8(data[0]) == 0x8B && memoData.size() >= 22 && le16(memoData, 20) > 0)
        blockSize = le16(memoData, 20);
    for (int r = 0; r < t.m_records.size(); ++r) {
        for (int f = 0; f < t.m_fields.size(); ++f) {
            if (t.m_fields[f].type != Type::Memo)
                continue;
            // The cell holds a block number as decimal text. Blank and 0 both mean no memo, and
            // leave no entry in m_memos.
            const QByteArray ref = t.m_records[r].mid(t.m_offsets[f], t.m_fields[f].length).trimmed();
            if (ref.isEmpty())
                continue;
            bool ok = false;
            const qint64 block = ref.toLongLong(&ok);
            if (!ok || block < 0)
                t.badValue(r, f);
            if (block == 0)
                continue;
            // Blocks count from the start of the memo file: block 2 of 512 bytes begins at byte
            // 1024.
            const qint64 start = block * blockSize;
            if (dbtPath.isEmpty() || start >= memoData.size())
                t.damaged(r + 1);
            QByteArray text;
            // Two layouts are told apart by the block's first bytes. With the FF FF 08 00 mark a
            // length follows that counts the 8 bytes of prefix too, so 13 means 5 bytes of text.
            // Without it the text runs to the first 0x1A, across block borders if need be.
            if (memoData.size() >= start + 8 && quint8(memoData[int(start)]) == 0xFF &&
                quint8(memoData[int(start) + 1]) == 0xFF && memoData[int(start) + 2] == 0x08 &&
                memoData[int(start) + 3] == 0x00) {
                const qint64 length = le32(memoData, int(start) + 4);
                if (length < 8 || start + length > memoData.size())
                    t.damaged(r + 1);
                text = memoData.mid(int(start) + 8, int(length - 8));
            } else {
                const int end = memoData.indexOf(kEndOfFile, int(start));
                if (end < 0)
                    t.damaged(r + 1);
                text = memoData.mid(int(start), end - int(start));
            }
            t.m_memos[r][f] = text;
        }
    }
    return t;
}

// A default-constructed table has no header bytes yet, so room for byte 29 is made first.
void Table::setCodePageByte(quint8 b)
{
    if (m_header.size() < 32)
        m_header.resize(32, '\0');
    m_header[29] = char(b);
}

Table Table::create(const QVector<Field> &fields, quint8 codePageByte)
{
    Table t;
    t.m_header = QByteArray(kHeaderSize, '\0');
    t.m_header[0] = 0x03;
    t.m_header[29] = char(codePageByte);
    int offset = 1;
    // Each field is taken by value because its name and length are normalised before it is stored.
    for (Field f : fields) {
        f.name = f.name.toUpper();
        // The length is checked as the caller gave it, before D, L and M get their fixed lengths,
        // so a date of length 0 is refused too. Character lengths have two bytes in the
        // descriptor, the other types one.
        if (f.name.isEmpty() || f.name.size() > 10 || f.length < 1 ||
            (f.type != Type::Character && f.length > 255) || f.length > 65535)
            throw Error(QStringLiteral("Niepoprawna definicja pola %1").arg(f.name));
        if (f.type == Type::Memo)
            f.length = 10;
        if (f.type == Type::Date)
            f.length = 8;
        if (f.type == Type::Logical)
            f.length = 1;
        t.m_fields.append(f);
        t.m_offsets.append(offset);
        offset += f.length;
    }
    t.m_recordLength = offset;
    // At this point m_header is exactly 32 bytes, which makes headerBytes() build the descriptors;
    // it needs the fields and record length set above.
    t.m_header = t.headerBytes();
    return t;
}

Table Table::fromTemplate(const QString &templatePath)
{
    Table t = open(templatePath);
    // Records go before m_data, as they may be slices of its buffer. With the name cleared as
    // well, setNumber() words its error without a file.
    t.m_records.clear();
    t.m_data.clear();
    t.m_memos.clear();
    t.m_index.clear();
    t.m_name.clear();
    return t;
}

// Compares in file order, so the first of several equal names wins.
int Table::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Table::requireField(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("W pliku %1 nie ma pola %2").arg(m_name, name));
    return i;
}

// Takes the index from 0 but reports it from 1, as the other messages do.
void Table::checkRecord(int record) const
{
    if (record < 0 || record >= m_records.size())
        throw Error(QStringLiteral("W pliku %1 nie ma rekordu %2").arg(m_name).arg(record + 1));
}

bool Table::isDeleted(int record) const
{
    checkRecord(record);
    return m_records[record][0] == '*';
}

// Only the flag byte changes; the record keeps its place and is still written by save(). The index
// has to go because locate() leaves deleted records out.
void Table::setDeleted(int record, bool deleted)
{
    checkRecord(record);
    m_records[record][0] = deleted ? '*' : ' ';
    m_index.clear();
}

// Gives the full stored width, padding included, or the memo text, empty when there is none. The
// field index is not checked here; callers get it from requireField() or from a loop over the
// fields.
QByteArray Table::cell(int record, int f) const
{
    checkRecord(record);
    if (m_fields[f].type == Type::Memo)
        return m_memos.value(record).value(f);
    return m_records[record].mid(m_offsets[f], m_fields[f].length);
}

QByteArray Table::raw(int record, const QString &name) const
{
    const int f = requireField(name);
    const QByteArray c = cell(record, f);
    // Memo text is handed back whole, since its trailing blanks are content and not padding.
    return m_fields[f].type == Type::Memo ? c : rightTrimmed(c);
}

QByteArrayView Table::view(int record, int f) const
{
    checkRecord(record);
    if (f < 0 || f >= m_fields.size())
        throw Error(QStringLiteral("W pliku %1 nie ma pola numer %2").arg(m_name).arg(f + 1));
    if (m_fields[f].type == Type::Memo) {
        // Looked up with constFind() so that the view points into the stored text; value() would
        // return a temporary and leave the view dangling.
        const auto r = m_memos.constFind(record);
        if (r == m_memos.constEnd())
            return {};
        const auto c = r->constFind(f);
        return c == r->constEnd() ? QByteArrayView() : QByteArrayView(*c);
    }
    QByteArrayView v = QByteArrayView(m_records[record]).sliced(m_offsets[f], m_fields[f].length);
    while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\0'))
        v.chop(1);
    return v;
}

QString Table::text(int record, const QString &field, sys::CodePage cp) const
{
    return sys::decode(raw(record, field), cp);
}

std::optional<sys::Decimal> Table::number(int record, const QString &name) const
{
    const int f = requireField(name);
    const QByteArray t = cell(record, f).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Accepts 12, 12., 12.5 and .5 with an optional sign; exponents, commas and inner blanks count
    // as damage.
    static const QRegularExpression form(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString s = QString::fromLatin1(t);
    if (!form.match(s).hasMatch())
        badValue(record, f);
    const auto value = sys::Decimal::parse(s);
    if (!value)
        badValue(record, f);
    // Fills up to the field's decimals, so 5 in a field with two decimals becomes 5.00; further
    // decimals in the file are kept.
    return value->scale() < m_fields[f].decimals ? value->rescaled(m_fields[f].decimals) : *value;
}

std::optional<qint64> Table::integer(int record, const QString &name) const
{
    const auto value = number(record, name);
    if (!value)
        return std::nullopt;
    // Decimals are allowed as long as they are zero: 5.00 gives 5, while 5.50 is reported as a bad
    // value.
    if (value->rescaled(0) != *value)
        badValue(record, requireField(name));
    return value->toInt64();
}

std::optional<QDate> Table::date(int record, const QString &name) const
{
    const int f = requireField(name);
    const QByteArray t = cell(record, f).trimmed();
    if (t.isEmpty() || t == "00000000")
        return std::nullopt;
    const QDate d = QDate::fromString(QString::fromLatin1(t), QStringLiteral("yyyyMMdd"));
    // The length is tested as well as the date, so a shortened or overlong text is damage.
    if (t.size() != 8 || !d.isValid())
        badValue(record, f);
    return d;
}

std::optional<bool> Table::logical(int record, const QString &name) const
{
    const int f = requireField(name);
    const QByteArray t = cell(record, f).trimmed();
    if (t.isEmpty() || t == "?")
        return std::nullopt;
    switch (t[0]) {
    case 'T': case 't': case 'Y': case 'y':
        return true;
    case 'F': case 'f': case 'N': case 'n':
        return false;
    default:
        badValue(record, f);
    }
}

int Table::append()
{
    // All blanks, which makes the flag byte "not deleted" and leaves number, date and logical
    // fields reading as nothing.
    QByteArray rec(m_recordLength, ' ');
    m_records.append(rec);
    m_index.clear();
    return int(m_records.size()) - 1;
}

// Cuts or pads to exactly the field's length, so the record keeps its size and the offsets stay
// true. Numbers are set to the right, the rest to the left: 1.23 in ten places gets six blanks in
// front.
void Table::setCell(int record, int f, const QByteArray &bytes)
{
    checkRecord(record);
    const Field &fd = m_fields[f];
    QByteArray value = bytes.left(fd.length);
    if (fd.type == Type::Numeric || fd.type == Type::Float)
        value = QByteArray(fd.length - value.size(), ' ') + value;
    else
        value += QByteArray(fd.length - value.size(), ' ');
    m_records[record].replace(m_offsets[f], fd.length, value);
    m_index.clear();
}

void Table::setRaw(int record, const QString &name, const QByteArray &bytes)
{
    const int f = requireField(name);
    // Checked before the memo branch, where m_memos[record] would otherwise create an entry for a
    // record that does not exist.
    checkRecord(record);
    if (m_fields[f].type == Type::Memo) {
        // An empty text removes the entry, and save() then writes a blank reference.
        if (bytes.isEmpty())
            m_memos[record].remove(f);
        else
            m_memos[record][f] = bytes;
        return;
    }
    setCell(record, f, bytes);
}

void Table::setText(int record, const QString &field, const QString &text, sys::CodePage cp)
{
    // The field's limit applies after encoding, so it counts bytes of the code page.
    setRaw(record, field, sys::encode(text, cp));
}

void Table::setNumber(int record, const QString &name, const std::optional<sys::Decimal> &value)
{
    const int f = requireField(name);
    if (!value) {
        setCell(record, f, QByteArray());
        return;
    }
    const Field &fd = m_fields[f];
    const auto tooBig = [&] {
        const QString text = value->toString(QLatin1Char(','));
        throw Error(m_name.isEmpty()
                        ? QStringLiteral("Wartość %1 nie mieści się w polu %2").arg(text, fd.name)
                        : QStringLiteral("Wartość %1 nie mieści się w polu %2 pliku %3").arg(text, fd.name, m_name));
    };
    sys::Decimal stored;
    try {
        stored = value->rescaled(fd.decimals);
    } catch (const std::overflow_error &) {
        tooBig();
    }
    // Rescaling must not change the value: 1.230 fits two decimals as 1.23, but 1234567.891 does
    // not and is refused.
    if (stored != *value)
        tooBig();
    const QByteArray text = stored.toString().toLatin1();
    // Sign and point take up places too: 10000000.00 needs eleven and fails in a field of ten.
    if (text.size() > fd.length)
        tooBig();
    setCell(record, f, text);
}

void Table::setDate(int record, const QString &name, const std::optional<QDate> &value)
{
    const int f = requireField(name);
    setCell(record, f, value && value->isValid() ? value->toString(QStringLiteral("yyyyMMdd")).toLatin1() : QByteArray());
}

void Table::setLogical(int record, const QString &name, const std::optional<bool> &value)
{
    const int f = requireField(name);
    setCell(record, f, value ? QByteArray(*value ? "T" : "F") : QByteArray("?"));
}

// A header longer than 32 bytes already contains its descriptors and is reused; exactly how
// parseHeader() and create() leave it. The two lengths are set afresh in either case.
QByteArray Table::headerBytes() const
{
    // A table read from a file keeps whatever its header held (the template's code-page byte,
    // reserved bytes, a longer header); a new one gets the plain dBase III layout.
    QByteArray h;
    if (m_header.size() > kHeaderSize) {
        h = m_header;
    } else {
        h = m_header.left(kHeaderSize);
        h.resize(kHeaderSize, '\0');
        for (int i = 0; i < m_fields.size(); ++i) {
            QByteArray d(kDescriptorSize, '\0');
            // At most ten of the eleven name bytes are used, so a NUL ends the name.
            const QByteArray name = m_fields[i].name.toLatin1().left(10);
            d.replace(0, name.size(), name);
            d[11] = char(m_fields[i].type);
            d[16] = char(m_fields[i].length & 0xFF);
            // The counterpart of parseHeader(): a text of 300 bytes is written as 44 here above
            // and 1 in this byte.
            d[17] = char(m_fields[i].type == Type::Character ? (m_fields[i].length >> 8) : m_fields[i].decimals);
            h += d;
        }
        h += kTerminator;
    }
    put16(h, 8, quint16(h.size()));
    put16(h, 10, quint16(m_recordLength));
    return h;
}

void Table::save(const QString &path) const
{
    const bool memo = std::any_of(m_fields.begin(), m_fields.end(), [](const Field &f) { return f.type == Type::Memo; });
    // A copy, because memoFile() puts new block numbers into the records while save() leaves the
    // table itself unchanged.
    QVector<QByteArray> records = m_records;
    QString error;
    if (memo) {
        // Runs before the records are joined into the output, which needs the references
        // memoFile() fills in. A failure here also leaves the .dbf untouched.
        if (!sys::writeFileAtomically(memoPath(path), memoFile(records), &error))
            throw Error(error);
    }
    QByteArray out = headerBytes();
    // Set from the fields and not from the file read: a table opened as 0x8B is written as 0x83,
    // matching the plain 512-byte blocks of memoFile().
    out[0] = char(memo ? 0x83 : 0x03);
    const QDate today = QDate::currentDate();
    // Years since 1900, so 2026 is stored as 126.
    out[1] = char(today.year() - 1900);
    out[2] = char(today.month());
    out[3] = char(today.day());
    // Deleted records are counted, as they are written too.
    put32(out, 4, quint32(records.size()));
    out.reserve(out.size() + records.size() * m_recordLength + 1);
    for (const QByteArray &r : records)
        out += r;
    out += kEndOfFile;
    if (!sys::writeFileAtomically(path, out, &error))
        throw Error(error);
}

QByteArray Table::memoFile(QVector<QByteArray> &records) const
{
    QByteArray dbt(kMemoBlock, '\0');
    dbt[16] = 0x03;
    // Block 0 is the memo file's own header, so texts start at block 1, and 0 stays free to mean
    // no memo.
    quint32 next = 1;
    for (int r = 0; r < records.size(); ++r) {
        for (int f = 0; f < m_fields.size(); ++f) {
            if (m_fields[f].type != Type::Memo)
                continue;
            const QByteArray text = m_memos.value(r).value(f);
            QByteArray ref(10, ' ');
            if (!text.isEmpty()) {
                const QByteArray number = QByteArray::number(next);
                ref.replace(10 - number.size(), number.size(), number);
                QByteArray block = text + QByteArray(2, kEndOfFile);
                // Rounds up to whole blocks, the two end marks included: 510 bytes of text fill
                // one block, 511 need two.
                block.resize(((block.size() + kMemoBlock - 1) / kMemoBlock) * kMemoBlock, '\0');
                dbt += block;
                next += quint32(block.size() / kMemoBlock);
            }
            records[r].replace(m_offsets[f], 10, ref);
        }
    }
    // The header begins with the number of the next free block, known once the texts are laid out.
    put32(dbt, 0, next);
    return dbt;
}

std::optional<int> Table::locate(const QString &name, const QString &value, sys::CodePage cp) const
{
    const int f = requireField(name);
    // One index per field and code page, since the same bytes decode to different texts under
    // different pages.
    const QString key = QStringLiteral("%1/%2").arg(f).arg(int(cp));
    auto it = m_index.find(key);
    if (it == m_index.end()) {
        QHash<QString, int> index;
        // Walks backwards because insert() replaces an earlier entry: of equal values the lowest
        // live record remains.
        for (int r = int(m_records.size()) - 1; r >= 0; --r) {
            if (m_records[r][0] == '*')
                continue;
            index.insert(sys::decode(rightTrimmed(cell(r, f)), cp).toCaseFolded(), r);
        }
        it = m_index.insert(key, index);
    }
    QString wanted = value;
    while (wanted.endsWith(QLatin1Char(' ')))
        wanted.chop(1);
    const auto hit = it->constFind(wanted.toCaseFolded());
    if (hit == it->constEnd())
        return std::nullopt;
    return *hit;
}

QVector<int> Table::ordered(const QStringList &names) const
{
    QVector<int> fields;
    for (const QString &n : names)
        fields.append(requireField(n));
    QVector<int> rows;
    // Keys are addressed by record number, not by position in rows, so the sort can look them up
    // directly.
    QVector<QByteArray> keys(m_records.size());
    for (int r = 0; r < m_records.size(); ++r) {
        if (m_records[r][0] == '*')
            continue;
        rows.append(r);
        // Cells are joined at full width, which keeps the second field from sliding into the first
        // for fields of fixed length. Right-aligned numbers also sort as expected: a blank is
        // below a digit, so 2 comes before 10.
        for (int f : fields)
            keys[r] += cell(r, f);
    }
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    return rows;
}

QString findFile(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    // The exact spelling wins; the folder is searched only when it is absent, and then the first
    // match in the listing is taken.
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

QList<QByteArray> letterTexts(const Table &t)
{
    QList<QByteArray> texts;
    for (int r = 0; r < t.recordCount(); ++r) {
        if (t.isDeleted(r))
            continue;
        for (const Field &f : t.fields()) {
            if (f.type != Type::Character && f.type != Type::Memo)
                continue;
            const QByteArray b = t.raw(r, f.name);
            for (const char c : b)
                if (static_cast<unsigned char>(c) >= 0x80) {
                    // One such byte is enough, and leaving the loop adds each field's text once.
                    texts << b;
                    break;
                }
        }
    }
    return texts;
}

} // namespace dbf
