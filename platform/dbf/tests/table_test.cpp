// dBase tables checked against an independent reader and writer (the python3-dbf package).

#include "dbf/table.h"
#include "testing/testenv.h"

#include <sys/files.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

using sys::CodePage;
using sys::Decimal;

// Every record of a table as the other reader sees it: deleted flag and each field as text.
const char *kReadBack = R"(
import dbf, json, sys
t = dbf.Table(sys.argv[1]); t.open()
rows = []
for r in t:
    row = {'_deleted': dbf.is_deleted(r)}
    for name in t.field_names:
        v = r[name]
        if v is None: row[name] = None
        elif isinstance(v, str): row[name] = v.rstrip()
        elif isinstance(v, bool): row[name] = v
        elif isinstance(v, float): row[name] = '%.2f' % v
        elif isinstance(v, int): row[name] = str(v)
        else: row[name] = str(v)
    rows.append(row)
print(json.dumps({'codepage': t.codepage.name, 'fields': t.structure(), 'rows': rows}))
)";

// Rows come back keyed by lower-case field names, with trailing blanks cut from texts and blank
// values as null. Output that is no JSON gives an empty object, so the checks on it fail.
QJsonObject readBack(const QString &path)
{
    const QJsonDocument doc = QJsonDocument::fromJson(testenv::runPython(QString::fromLatin1(kReadBack), {path}));
    return doc.object();
}

// A table of every kind of field, written by the other writer in code page 852.
void writeSample(const QString &path)
{
    // Three records: one with every field filled, one with the name alone, and one deleted. The
    // memo of the first is 11 characters times 100, or 1100 bytes in a single-byte code page, so
    // reading it has to cross the borders of 512-byte blocks.
    testenv::runPython(QStringLiteral(R"(
import dbf, sys
t = dbf.Table(sys.argv[1], 'NAZWA C(30); KWOTA N(15,2); ILOSC N(5,0); DATA D; ZNAK L; OPIS M',
              dbf_type='db3', codepage='cp852')
t.open(dbf.READ_WRITE)
t.append(('Zażółć gęślą jaźń', 1234567890.12, 5, dbf.Date(2026,12,15), True, 'Długi opis ' * 100))
t.append({'nazwa': 'Pusty'})
t.append(('Usunięty', -0.5, -3, dbf.Date(2000,2,29), False, ''))
dbf.delete(t[2])
t.close()
)"),
              {path});
}

// A file that cannot be opened reads as empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT leaves this helper only; the calling test goes on. The helper returns void
// because ASSERT macros require it.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Checks the reader against a file it had no part in writing, so an error shared by open() and
// save() could not hide here.
TEST(Dbf, ReadsEveryKindOfFieldAnotherWriterWrote)
{
    testenv::TempFolder tf;
    const QString path = tf.file(QStringLiteral("sp_kontr.dbf"));
    writeSample(path);

    const dbf::Table t = dbf::Table::open(path);
    ASSERT_EQ(t.recordCount(), 3);
    // Asked in lower case on purpose: field names are matched regardless of case.
    EXPECT_TRUE(t.hasField(QStringLiteral("kwota")));
    EXPECT_FALSE(t.hasField(QStringLiteral("NR_RACH")));

    EXPECT_EQ(t.text(0, QStringLiteral("NAZWA"), CodePage::Latin2), QStringLiteral("Zażółć gęślą jaźń"));
    // Decimal takes the digits and the number of decimals: 123456789012 with 2 is 1234567890.12,
    // compared exactly and not as a float.
    EXPECT_EQ(t.number(0, QStringLiteral("KWOTA")), Decimal(123456789012, 2));
    EXPECT_EQ(t.integer(0, QStringLiteral("ILOSC")), 5);
    EXPECT_EQ(t.date(0, QStringLiteral("DATA")), QDate(2026, 12, 15));
    EXPECT_EQ(t.logical(0, QStringLiteral("ZNAK")), true);
    // The expected text ends in a blank, which shows that memo text is not trimmed the way
    // fixed-width fields are.
    EXPECT_EQ(t.text(0, QStringLiteral("OPIS"), CodePage::Latin2), QStringLiteral("Długi opis ").repeated(100));
    EXPECT_FALSE(t.isDeleted(0));

    // Blank fields read as nothing, not as zero or today.
    EXPECT_EQ(t.number(1, QStringLiteral("KWOTA")), std::nullopt);
    EXPECT_EQ(t.date(1, QStringLiteral("DATA")), std::nullopt);
    EXPECT_EQ(t.logical(1, QStringLiteral("ZNAK")), std::nullopt);
    EXPECT_TRUE(t.isEmpty(1, QStringLiteral("OPIS")));

    // A deleted record keeps its index and its values stay readable; only the flag tells it apart.
    EXPECT_TRUE(t.isDeleted(2));
    // Written as -0.5 into a field with two decimals and read as -0.50.
    EXPECT_EQ(t.number(2, QStringLiteral("KWOTA")), Decimal(-50, 2));
    EXPECT_EQ(t.date(2, QStringLiteral("DATA")), QDate(2000, 2, 29));
    EXPECT_EQ(t.logical(2, QStringLiteral("ZNAK")), false);

    EXPECT_THROW(t.raw(0, QStringLiteral("BRAK")), dbf::Error);

    // By the field's index the same bytes as by its name, blank, memo and deleted records too.
    for (int r = 0; r < t.recordCount(); ++r)
        for (int f = 0; f < t.fields().size(); ++f)
            EXPECT_EQ(t.view(r, f).toByteArray(), t.raw(r, t.fields()[f].name)) << "record " << r << ", field " << f;
    // The index one past the last field, then a negative one, then a record one past the end:
    // view() checks both arguments.
    EXPECT_THROW(t.view(0, int(t.fields().size())), dbf::Error);
    EXPECT_THROW(t.view(0, -1), dbf::Error);
    EXPECT_THROW(t.view(3, 0), dbf::Error);
}

// The opposite direction: a table built and saved here is judged by the other reader, and at the
// end by our own.
TEST(Dbf, WhatItWritesAnotherReaderReadsFieldByField)
{
    testenv::TempFolder tf;
    dbf::Table t = dbf::Table::create({
        {QStringLiteral("SYM_KONTA"), dbf::Type::Character, 20, 0},
        {QStringLiteral("KWOTA"), dbf::Type::Numeric, 15, 2},
        {QStringLiteral("STRONA"), dbf::Type::Numeric, 1, 0},
        {QStringLiteral("DATA_OP"), dbf::Type::Date, 8, 0},
        {QStringLiteral("ROZLICZ"), dbf::Type::Logical, 1, 0},
        {QStringLiteral("OPIS"), dbf::Type::Memo, 10, 0},
    }, 0x64 /* code page 852 */);
    // Seven characters times 200 make 1400 bytes; with two end marks 1402, hence three blocks of
    // 512. The empty memo of the second row takes none, so the third row's text starts at block 4
    // and a wrong block count would show there.
    const QString longMemo = QStringLiteral("Źdźbło ").repeated(200); // spans several memo blocks
    // The optional members stand for blank fields, which must come back as null and not as zero or
    // false.
    struct Row {
        QString symbol;
        std::optional<Decimal> amount;
        int side;
        std::optional<QDate> date;
        std::optional<bool> settle;
        QString memo;
    };
    // Each row leaves something out: the second its date and memo, the third its amount and its
    // logical value. The negative amount of the first takes 14 of the 15 places.
    const Row rows[] = {
        {QStringLiteral("201-01-00015"), Decimal(-123456789012, 2), 1, QDate(2026, 1, 31), true, longMemo},
        {QStringLiteral("Łódź"), Decimal(1, 2), 2, std::nullopt, false, QString()},
        {QStringLiteral("pusty"), std::nullopt, 2, QDate(2024, 2, 29), std::nullopt, QStringLiteral("krótki")},
    };
    for (const Row &r : rows) {
        const int n = t.append();
        t.setText(n, QStringLiteral("SYM_KONTA"), r.symbol, CodePage::Latin2);
        t.setNumber(n, QStringLiteral("KWOTA"), r.amount);
        // Goes through Decimal although the side is an int, since setNumber() takes nothing else;
        // the field is one place wide.
        t.setNumber(n, QStringLiteral("STRONA"), Decimal::fromInt(r.side));
        t.setDate(n, QStringLiteral("DATA_OP"), r.date);
        t.setLogical(n, QStringLiteral("ROZLICZ"), r.settle);
        t.setText(n, QStringLiteral("OPIS"), r.memo, CodePage::Latin2);
    }
    // Deleted after it was filled, so the other reader must see both the flag and the values.
    t.setDeleted(1, true);
    const QString path = tf.file(QStringLiteral("TRAN.DBF"));
    t.save(path);
    // The upper-case suffix of the table is carried over to the memo file.
    EXPECT_TRUE(QFileInfo::exists(tf.file(QStringLiteral("TRAN.DBT"))));

    const QJsonObject back = readBack(path);
    const QJsonArray got = back[QStringLiteral("rows")].toArray();
    ASSERT_EQ(got.size(), 3) << QJsonDocument(back).toJson().toStdString();
    const QJsonObject r0 = got[0].toObject(), r1 = got[1].toObject(), r2 = got[2].toObject();
    EXPECT_EQ(r0[QStringLiteral("sym_konta")].toString(), QStringLiteral("201-01-00015"));
    EXPECT_EQ(r0[QStringLiteral("kwota")].toString(), QStringLiteral("-1234567890.12"));
    EXPECT_EQ(r0[QStringLiteral("strona")].toString(), QStringLiteral("1"));
    EXPECT_EQ(r0[QStringLiteral("data_op")].toString(), QStringLiteral("2026-01-31"));
    EXPECT_EQ(r0[QStringLiteral("rozlicz")].toBool(), true);
    // Trimmed because the script strips trailing blanks from texts; the comparison with our own
    // reader below uses the untrimmed text.
    EXPECT_EQ(r0[QStringLiteral("opis")].toString(), longMemo.trimmed());
    EXPECT_FALSE(r0[QStringLiteral("_deleted")].toBool());

    EXPECT_EQ(r1[QStringLiteral("sym_konta")].toString(), QStringLiteral("Łódź"));
    // One hundredth is written with its leading zero.
    EXPECT_EQ(r1[QStringLiteral("kwota")].toString(), QStringLiteral("0.01"));
    EXPECT_TRUE(r1[QStringLiteral("data_op")].isNull());
    EXPECT_EQ(r1[QStringLiteral("rozlicz")].toBool(), false);
    EXPECT_TRUE(r1[QStringLiteral("_deleted")].toBool());

    EXPECT_TRUE(r2[QStringLiteral("kwota")].isNull());
    EXPECT_EQ(r2[QStringLiteral("data_op")].toString(), QStringLiteral("2024-02-29"));
    // An unset logical value is stored as a question mark, which the other reader gives as none,
    // distinct from the false of the second row.
    EXPECT_TRUE(r2[QStringLiteral("rozlicz")].isNull());
    EXPECT_EQ(r2[QStringLiteral("opis")].toString(), QStringLiteral("krótki"));

    // And our own reader reads the same back.
    const dbf::Table again = dbf::Table::open(path);
    // Here the trailing blank of the memo must survive the round trip as well.
    EXPECT_EQ(again.text(0, QStringLiteral("OPIS"), CodePage::Latin2), longMemo);
    EXPECT_EQ(again.number(0, QStringLiteral("KWOTA")), Decimal(-123456789012, 2));
}

// A table made from a template must take over its fields and code page but none of its records.
TEST(Dbf, ATemplateGivesItsStructureAndCodePageByte)
{
    testenv::TempFolder tf;
    const QString stru = tf.file(QStringLiteral("STRU_KON.DBF"));
    writeSample(stru);
    // Taken from the file's bytes and not through Table, so the expected code-page byte does not
    // depend on the code under test.
    const QByteArray templateHeader = readFile(stru).left(32);

    dbf::Table t = dbf::Table::fromTemplate(stru);
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_EQ(t.codePageByte(), quint8(templateHeader[29]));
    const int n = t.append();
    t.setText(n, QStringLiteral("NAZWA"), QStringLiteral("Kontrahent źródłowy"), CodePage::Latin2);
    // 1050 with two decimals is 10.50, the text expected from the other reader below.
    t.setNumber(n, QStringLiteral("KWOTA"), Decimal(1050, 2));
    const QString out = tf.file(QStringLiteral("K00042.DBF"));
    t.save(out);

    const QByteArray written = readFile(out);
    // Checked in the written file, because save() sets several header bytes anew and must leave
    // byte 29 alone.
    EXPECT_EQ(written[29], templateHeader[29]);
    const QJsonObject back = readBack(out);
    // The other reader derives the code page from the header byte, so this shows the kept byte has
    // its effect and the Polish letters below decode properly.
    EXPECT_EQ(back[QStringLiteral("codepage")].toString(), QStringLiteral("cp852"));
    EXPECT_EQ(back[QStringLiteral("fields")].toArray().size(), 6);
    const QJsonArray rows = back[QStringLiteral("rows")].toArray();
    // The three sample records of the template must be gone, leaving the one appended here.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toObject()[QStringLiteral("nazwa")].toString(), QStringLiteral("Kontrahent źródłowy"));
    EXPECT_EQ(rows[0].toObject()[QStringLiteral("kwota")].toString(), QStringLiteral("10.50"));
}

// Damaged files are named with the record where they stop adding up.
TEST(Dbf, DamagedFilesAreNamedWithTheirRecord)
{
    // The layout the cases rely on: the flag at 0, DATA from 1, KWOTA from 9 and OPIS from 19, 29
    // bytes in all. Changing these fields moves the offsets used in the damage functions.
    testenv::TempFolder tf;
    dbf::Table t = dbf::Table::create({
        {QStringLiteral("DATA"), dbf::Type::Date, 8, 0},
        {QStringLiteral("KWOTA"), dbf::Type::Numeric, 10, 2},
        {QStringLiteral("OPIS"), dbf::Type::Memo, 10, 0},
    });
    // Every record gets a valid date, amount and memo, so a case fails at the spot it damages and
    // nowhere earlier.
    for (int i = 0; i < 3; ++i) {
        const int n = t.append();
        t.setDate(n, QStringLiteral("DATA"), QDate(2026, 2, 1 + i));
        t.setNumber(n, QStringLiteral("KWOTA"), Decimal(100 * (i + 1), 2));
        t.setRaw(n, QStringLiteral("OPIS"), "opis");
    }
    const QString good = tf.file(QStringLiteral("GOOD.DBF"));
    t.save(good);
    const QByteArray bytes = readFile(good);
    // Both lengths are read from the saved file; for three fields the header is 32 + 3 * 32 + 1 =
    // 129 bytes.
    const int header = quint8(bytes[8]) | quint8(bytes[9]) << 8;
    const int length = quint8(bytes[10]) | quint8(bytes[11]) << 8;
    // Records count from 0 here, while the messages count from 1: recordAt(1) is byte 158 and
    // shows up as record 2.
    const auto recordAt = [&](int r) { return header + r * length; };

    struct Case {
        const char *name;
        // Takes the bytes by value, so each case damages its own copy of the good file.
        std::function<QByteArray(QByteArray)> damage;
        QString message; // %1 is the file's name
        // Structure and memo references are checked when the file is opened, cell values when they
        // are read; this tells which of the two must refuse the file.
        bool atOpen;
    };
    // Truncation leaves 2 * 29 + 5 = 63 bytes of records, so the third is incomplete. Block 9999
    // would start at byte 5119488, far beyond the small memo file. Replacements keep the width of
    // the field, so nothing after them shifts and a single thing is wrong in each case.
    const Case cases[] = {
        {"truncated in the third record", [&](QByteArray b) { return b.left(recordAt(2) + 5); },
         QStringLiteral("Plik %1 jest uszkodzony (rekord 3)"), true},
        {"record length that is not the fields' sum",
         [&](QByteArray b) { b[10] = char(length + 1); return b; },
         QStringLiteral("Plik %1 jest uszkodzony (nagłówek)"), true},
        {"no header at all", [&](QByteArray b) { return b.left(20); },
         QStringLiteral("Plik %1 jest uszkodzony (nagłówek)"), true},
        {"a flag byte that is neither blank nor deleted", [&](QByteArray b) { b[recordAt(1)] = 'X'; return b; },
         QStringLiteral("Plik %1 jest uszkodzony (rekord 2)"), true},
        {"31 February", [&](QByteArray b) { b.replace(recordAt(1) + 1, 8, "20260231"); return b; },
         QStringLiteral("Plik %1 jest uszkodzony (rekord 2, pole DATA)"), false},
        {"letters in a number", [&](QByteArray b) { b.replace(recordAt(0) + 9, 10, "    12a.50"); return b; },
         QStringLiteral("Plik %1 jest uszkodzony (rekord 1, pole KWOTA)"), false},
        {"a memo beyond its file", [&](QByteArray b) { b.replace(recordAt(2) + 19, 10, "      9999"); return b; },
         QStringLiteral("Plik %1 jest uszkodzony (rekord 3)"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("ZLY.DBF");
        const QString path = tf.file(name);
        // QFile::copy() does not overwrite, so the copy of the previous case is removed first. The
        // memo file has to be there: without it open() would stop at the first record's memo
        // instead of the damage meant.
        QFile::remove(tf.file(QStringLiteral("ZLY.DBT")));
        QFile::copy(tf.file(QStringLiteral("GOOD.DBT")), tf.file(QStringLiteral("ZLY.DBT")));
        writeFile(path, c.damage(bytes));
        QString message;
        try {
            const dbf::Table d = dbf::Table::open(path);
            // Reached only when open() accepted the file, which is a failure for the cases that
            // must be refused there.
            ASSERT_FALSE(c.atOpen) << "opened";
            // Reads every date and amount, as a bad value shows itself only when it is asked for.
            for (int r = 0; r < d.recordCount(); ++r) {
                d.date(r, QStringLiteral("DATA"));
                d.number(r, QStringLiteral("KWOTA"));
            }
        } catch (const dbf::Error &e) {
            message = e.message();
        }
        // Compared as whole texts, so the wrong record or field name fails too; a case that throws
        // nothing leaves the message empty and fails as well.
        EXPECT_EQ(message.toStdString(), c.message.arg(name).toStdString());
    }
}

// All values go into the same record in turn, each accepted one replacing the last.
TEST(Dbf, NumbersThatDoNotFitAreRefusedNotCut)
{
    dbf::Table t = dbf::Table::create({{QStringLiteral("KWOTA"), dbf::Type::Numeric, 10, 2}});
    const int n = t.append();
    const struct {
        Decimal value;
        bool fits;
    } cases[] = {
        {Decimal(999999999, 2), true},     // 9999999.99: ten characters
        {Decimal(-99999999, 2), true},     // -999999.99
        {Decimal(1000000000, 2), false},   // 10000000.00 needs eleven
        {Decimal(1234567891, 3), false},   // a third decimal would be dropped
        {Decimal(1230, 3), true},          // 1.230 is 1.23 exactly
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        if (c.fits) {
            EXPECT_NO_THROW(t.setNumber(n, QStringLiteral("KWOTA"), c.value));
            // Compared by value, so 1.230 equals the 1.23 that is stored.
            EXPECT_EQ(t.number(n, QStringLiteral("KWOTA")), c.value);
        } else {
            // The two refusals have different grounds: 10000000.00 is too long by one character,
            // while 1234567.891 cut to two decimals would fit in ten and is refused because its
            // value would change.
            EXPECT_THROW(t.setNumber(n, QStringLiteral("KWOTA"), c.value), dbf::Error);
        }
    }
}

TEST(Dbf, LocatesRegardlessOfCaseAndOrdersByBytes)
{
    dbf::Table t = dbf::Table::create({{QStringLiteral("SYMBOL"), dbf::Type::Character, 10, 0},
                                       {QStringLiteral("NAZWA"), dbf::Type::Character, 20, 0}});
    // 100 occurs twice, at records 1 and 3, so that deleting the first shows whether the search
    // passes on to the second.
    const QStringList symbols = {QStringLiteral("300"), QStringLiteral("100"), QStringLiteral("201"),
                                 QStringLiteral("100")};
    for (const QString &s : symbols) {
        const int n = t.append();
        t.setText(n, QStringLiteral("SYMBOL"), s, CodePage::Mazovia);
        t.setText(n, QStringLiteral("NAZWA"), QStringLiteral("Żółw ") + s, CodePage::Mazovia);
    }
    t.setDeleted(1, true);
    // Both the field name and the value differ in case from what is stored; the Polish letters
    // match because case is folded after decoding, not on the bytes.
    EXPECT_EQ(t.locate(QStringLiteral("nazwa"), QStringLiteral("żÓŁW 201"), CodePage::Mazovia), 2);
    EXPECT_EQ(t.locate(QStringLiteral("SYMBOL"), QStringLiteral("100"), CodePage::Mazovia), 3); // 1 is deleted
    EXPECT_EQ(t.locate(QStringLiteral("SYMBOL"), QStringLiteral("999"), CodePage::Mazovia), std::nullopt);
    // The index on SYMBOL was built by the searches above, so this change must discard it for the
    // next search to find 202.
    t.setText(2, QStringLiteral("SYMBOL"), QStringLiteral("202"), CodePage::Mazovia);
    EXPECT_EQ(t.locate(QStringLiteral("SYMBOL"), QStringLiteral("202"), CodePage::Mazovia), 2); // index follows changes
    // Live records hold 300 at 0, 202 at 2 and 100 at 3, which gives 3, 2, 0; the deleted record 1
    // is left out.
    EXPECT_EQ(t.ordered({QStringLiteral("SYMBOL")}), (QVector<int>{3, 2, 0}));
}

TEST(Dbf, FindsAFileWhateverTheCaseOfItsName)
{
    testenv::TempFolder tf;
    writeFile(tf.file(QStringLiteral("Kpk.Dbf")), "x");
    // The result must carry the name as it is in the folder, not as it was asked for.
    EXPECT_EQ(QFileInfo(dbf::findFile(tf.path(), QStringLiteral("KPK.DBF"))).fileName(), QStringLiteral("Kpk.Dbf"));
    EXPECT_TRUE(dbf::findFile(tf.path(), QStringLiteral("knr.dbf")).isEmpty());
}

// Saves a second table over the first while writing fails, and expects the first to survive byte
// for byte.
TEST(Dbf, AFailedSaveLeavesTheOldFile)
{
    testenv::TempFolder tf;
    dbf::Table t = dbf::Table::create({{QStringLiteral("A"), dbf::Type::Character, 5, 0}});
    t.setRaw(t.append(), QStringLiteral("A"), "stary");
    const QString path = tf.file(QStringLiteral("A.DBF"));
    t.save(path);
    // Taken after the successful save, as the state the failed one must leave behind.
    const QByteArray before = readFile(path);
    dbf::Table u = dbf::Table::create({{QStringLiteral("A"), dbf::Type::Character, 5, 0}});
    u.setRaw(u.append(), QStringLiteral("A"), "nowy");
    QString message;
    // Stands in for the system's write and fails as a full disk does, with errno set as a real
    // failure would set it.
    sys::detail::setWriteForTests([](int, const void *, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });
    try {
        u.save(path);
    } catch (const dbf::Error &e) {
        message = e.message();
    }
    // The replacement is global, so it is taken out before the checks; left in place it would make
    // later saves in the same process fail.
    sys::detail::setWriteForTests(nullptr);
    // An empty message, meaning that nothing was thrown, fails here too.
    EXPECT_TRUE(message.contains(QStringLiteral("A.DBF"))) << message.toStdString();
    EXPECT_EQ(readFile(path), before);
}

} // namespace
