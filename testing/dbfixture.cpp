/*
 * Makes Firebird databases for tests and runs statements on them. A template is built once per key
 * in a temporary folder of the process, and tests work on file copies of it, so their changes do
 * not reach the template. The statement helpers commit after every statement and return the first
 * value. The last functions install a trigger that can make a chosen transaction's commit fail:
 * makeCommitsRefusable has to run on the database before refuseCommit has any effect.
 */
#include "testing/dbfixture.h"
#include "testing/testenv.h"

#include <fb/error.h>
#include <fb/sql.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace testenv {

void runScript(fb::Database &db, const QString &script)
{
    fb::Transaction tr(&db);
    QString terminator = QStringLiteral(";");
    QString current;
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*(\\S+)?\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Each statement is committed on its own, so later ones can use the objects it created. If one
    // fails, the exception ends the script and the earlier ones stay in the database.
    auto run = [&](QString text) {
        text = text.trimmed();
        if (text.isEmpty())
            return;
        fb::Sql sql(&db, &tr);
        sql.setSql(text);
        sql.execQuery();
        sql.close();
        tr.commit();
    };
    for (const QString &line : script.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        // Blank and comment lines are dropped only between statements; inside one they stay part
        // of its text.
        if (current.isEmpty() && (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--"))))
            continue;
        const auto m = setTerm.match(trimmed);
        if (m.hasMatch()) {
            // SET TERM is a client command, so it is handled here and not sent to the server. In
            // "SET TERM ^;" the old terminator is caught along with the new one and cut off,
            // leaving "^". The size test keeps a terminator that is set to itself.
            QString t = m.captured(1);
            if (t.endsWith(terminator) && t.size() > terminator.size())
                t.chop(terminator.size());
            terminator = t;
            continue;
        }
        // A terminator counts only at the end of a line, so every statement in a script must end
        // its own line.
        if (trimmed.endsWith(terminator)) {
            current += line.left(line.lastIndexOf(terminator));
            run(current);
            current.clear();
        } else {
            current += line + QLatin1Char('\n');
        }
    }
    // Runs a last statement that has no terminator; blank text is ignored.
    run(current);
}

namespace {

QTemporaryDir &templateFolder()
{
    static QTemporaryDir dir;
    return dir;
}

QHash<QString, QString> &templates()
{
    static QHash<QString, QString> map;
    return map;
}

} // namespace

QString templateDatabase(const QString &key, const std::function<void(fb::Database &)> &build)
{
    auto it = templates().find(key);
    if (it != templates().end())
        return it.value();
    // The key may contain a whole script, so a hash of it gives a short, valid file name.
    const QString name = QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    const QString path = templateFolder().filePath(name + QStringLiteral(".fdb"));
    QFile::remove(path);
    try {
        fb::Database db;
        db.setDatabaseName(path);
        db.setParams({QStringLiteral("user_name=SYSDBA")});
        db.createDatabase(4096, QStringLiteral("WIN1250"), QStringLiteral("PXW_PLK"));
        build(db);
        // Closed before the path is given out, since callers copy the database as a plain file.
        db.close();
    } catch (...) {
        // The half-built file goes and the key is not recorded, so the next call builds the
        // template again.
        QFile::remove(path);
        throw;
    }
    templates().insert(key, path);
    return path;
}

QString templateFromScript(const QString &key, const QString &script)
{
    // The script is part of the key, so the same name with a different script gets its own
    // template.
    return templateDatabase(key + QLatin1Char('\n') + script, [&](fb::Database &db) { runScript(db, script); });
}

QString copyDatabase(const QString &templatePath, const TempFolder &folder, const QString &name)
{
    const QString target = folder.file(name);
    copyDatabaseTo(templatePath, target);
    return target;
}

void copyDatabaseTo(const QString &templatePath, const QString &target)
{
    // QFile::copy does not overwrite, so an existing target has to be removed first.
    QFile::remove(target);
    if (!QFile::copy(templatePath, target))
        throw fb::Error(QStringLiteral("Nie można skopiować bazy wzorcowej do ") + target);
    // The copy inherits the template's permissions, and the test must be able to write to it.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

Connection::Connection(const QString &path, const QString &user, const QString &password)
{
    db.setDatabaseName(path);
    db.setParams({QStringLiteral("user_name=") + user});
    if (!password.isEmpty())
        db.setParam(QStringLiteral("password"), password);
    // With nowait, a lock conflict fails at once instead of hanging the test.
    tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.setDefaultDatabase(&db);
    db.setDefaultTransaction(&tr);
    db.open();
}

Connection::~Connection()
{
    // An exception leaving a destructor would end the program, so errors while closing are
    // swallowed.
    try {
        if (tr.inTransaction())
            tr.rollback();
        db.close();
    } catch (...) {
    }
}

namespace {

QVariant statement(Connection &c, const QString &sql, const QVariantList &params, QStringList *rows)
{
    fb::Sql s(&c.db, &c.tr);
    s.setSql(sql);
    for (int i = 0; i < params.size(); ++i)
        s.params()[i].setValue(params[i]);
    s.execQuery();
    QVariant v;
    // Taken before the loop below moves the cursor; without a row the result is an invalid
    // QVariant.
    if (s.open() && !s.eof())
        v = s.field(0).value();
    // Rows are appended to what the list already holds. A row of 1, null and A becomes "1 null A".
    while (rows && s.open() && !s.eof()) {
        QStringList columns;
        for (int i = 0; i < s.fieldCount(); ++i)
            columns << (s.field(i).isNull() ? QStringLiteral("null") : s.field(i).asString());
        *rows << columns.join(QLatin1Char(' '));
        s.next();
    }
    s.close();
    c.tr.commit();
    return v;
}

} // namespace

QVariant runStatement(const QString &path, const QString &sql, const QVariantList &params, QStringList *rows)
{
    Connection c(path);
    return statement(c, sql, params, rows);
}

QVariant StatementConnection::run(const QString &sql, const QVariantList &params, QStringList *rows)
{
    if (!m_c)
        m_c = std::make_unique<Connection>(m_path);
    try {
        return statement(*m_c, sql, params, rows);
    } catch (...) {
        // A failed statement may leave its transaction open, so the connection is dropped and the
        // next call makes a new one.
        m_c.reset();
        throw;
    }
}

QStringList commitRefusal()
{
    // The order matters: the grant and the trigger both refer to the exception. The trigger clears
    // the flag before raising, so one request refuses one commit.
    return {QStringLiteral("CREATE EXCEPTION E_TEST_ODMOWA_ZATWIERDZENIA '%1'").arg(kCommitRefused),
            QStringLiteral("GRANT USAGE ON EXCEPTION E_TEST_ODMOWA_ZATWIERDZENIA TO PUBLIC"),
            QStringLiteral("CREATE TRIGGER T_TEST_ODMOWA_ZATWIERDZENIA ACTIVE ON TRANSACTION COMMIT AS BEGIN "
                           "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'TEST_ODMOWA') = '1') THEN BEGIN "
                           "RDB$SET_CONTEXT('USER_TRANSACTION', 'TEST_ODMOWA', NULL); "
                           "EXCEPTION E_TEST_ODMOWA_ZATWIERDZENIA; END END")};
}

void makeCommitsRefusable(fb::Database &db, const std::function<void(const QString &)> &run)
{
    for (const QString &sql : commitRefusal())
        run(sql);
    // Noted before the close, when it can still be seen which transactions were running; after
    // reopening, those not already active are started again.
    std::vector<fb::Transaction *> active;
    for (fb::Transaction *t : db.transactions())
        if (t->inTransaction())
            active.push_back(t);
    db.close();
    db.open();
    for (fb::Transaction *t : active)
        if (!t->inTransaction())
            t->start();
}

void refuseCommit(fb::Database &db, fb::Transaction &tr)
{
    // The flag lives in the transaction's own context, so it must be set through the same
    // transaction whose commit is to fail.
    fb::executeQuery(&db, &tr, QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'TEST_ODMOWA', '1') FROM RDB$DATABASE"));
}

} // namespace testenv
