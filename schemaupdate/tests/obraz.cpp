// The comparison that proves the version history: what a database's catalogue holds, one
// line per fact, and the rows its tables hold; the reference schema and the databases the
// history tests start from.

#include "obraz.h"

#include "schemaupdate/cupdate.h"
#include "testing/installation.h"

#include <fb/catalogue.h>
#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace testy {

// A path in the source tree, found from the upgrade scripts' folder the build names: __FILE__
// is relative to the build folder when a compiler cache rewrites the paths.
QString wZrodlach(const QString &sciezka)
{
    // KELM_UPGRADE_SOURCE must expand to a string literal, because it is joined to the text after
    // it at compile time. The scripts' folder lies two levels below the source root, so the two
    // ".." steps lead to that root, and cleanPath folds them away by text alone, without looking
    // at the disk.
    return QDir::cleanPath(QStringLiteral(KELM_UPGRADE_SOURCE "/../../") + sciezka);
}

QString folderWzorca()
{
    return wZrodlach(QStringLiteral("schema/reference"));
}

// Reads a script that has to be there: a file that cannot be opened throws with its path, unlike
// plikTekstowy, which gives an empty string. CRLF becomes LF, so a checkout with Windows line ends
// puts the same text into procedure bodies as one without.
QString tekstPliku(const QString &sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + sciezka).toStdString());
    return QString::fromUtf8(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Statements of a script written for the interactive tool: ';' (or the SET TERM terminator)
// at a line's end closes one; comment lines between statements and the tool's own SET
// commands are left out.
QStringList instrukcjeSkryptu(const QString &tekst)
{
    // The first group is the new terminator; the second, optional one is the old terminator that
    // closes the command itself. "SET TERM ^ ;" therefore gives "^" in the first group.
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*(\\S+)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QString terminator = QStringLiteral(";");
    QString biezaca;
    bool bKomentarz = false;
    for (const QString &linia : tekst.split(QLatin1Char('\n'))) {
        const QString t = linia.trimmed();
        // Comments, blank lines and SET commands are looked for only while no statement is open.
        // Once biezaca holds text, such lines belong to the statement, so comments inside a
        // procedure body reach the database with it.
        if (biezaca.isEmpty()) {
            if (bKomentarz) {
                // The line that holds the closing mark is dropped whole, so a statement has to
                // start on a later line.
                bKomentarz = !t.contains(QLatin1String("*/"));
                continue;
            }
            if (t.isEmpty() || t.startsWith(QLatin1String("--")))
                continue;
            if (t.startsWith(QLatin1String("/*"))) {
                bKomentarz = !t.contains(QLatin1String("*/"));
                continue;
            }
            // This test has to come before the terminator test below: "SET TERM ^ ;" itself ends
            // in ';' and would otherwise be sent to the server as a statement.
            const auto m = setTerm.match(t);
            if (m.hasMatch()) {
                QString nowy = m.captured(1);
                // Without a space the old terminator sticks to the new one: with "^" in force,
                // "SET TERM ;^" captures ";^" and the chop leaves ";". The size check keeps a
                // command that repeats the current terminator from leaving an empty one, which
                // would close a statement at every line.
                if (nowy.endsWith(terminator) && nowy.size() > terminator.size())
                    nowy.chop(terminator.size());
                terminator = nowy;
                continue;
            }
            if (t.startsWith(QLatin1String("SET SQL DIALECT"), Qt::CaseInsensitive)
                || t.startsWith(QLatin1String("SET NAMES"), Qt::CaseInsensitive))
                continue;
        }
        // The trimmed line decides, so spaces after the terminator do not matter; the cut is made
        // in the untrimmed line to keep its indentation. With "^" in force a body line such as
        // "END;" does not match and the statement goes on.
        if (t.endsWith(terminator)) {
            biezaca += linia.left(linia.lastIndexOf(terminator));
            out << biezaca;
            biezaca.clear();
        } else {
            biezaca += linia + QLatin1Char('\n');
        }
    }
    // A last statement without its terminator is still returned; trailing blank text is not.
    if (!biezaca.trimmed().isEmpty())
        out << biezaca;
    return out;
}

// Runs the statements in order and commits after each one, since later ones build on objects that
// earlier ones create and Firebird completes DDL at commit. A failure stops the run, and what was
// committed before it stays in the database.
void wykonaj(fb::Database &db, const QStringList &instrukcje, const QString &plik)
{
    fb::Transaction tr(&db);
    for (const QString &tekst : instrukcje) {
        try {
            fb::Sql sql(&db, &tr);
            sql.setSql(tekst);
            sql.execQuery();
            sql.close();
            tr.commit();
        } catch (const std::exception &e) {
            // The server's message alone seldom tells which statement failed, so the script's name
            // and the full statement go with it.
            throw std::runtime_error((plik + ": " + QString::fromUtf8(e.what()) + "\n" + tekst).toStdString());
        }
    }
}

// The current schema from the reference scripts. Their keys refer across groups, so every
// table comes first, then every primary key and unique constraint, then the other keys and
// indexes, then the code.
QString bazaWzorcowa()
{
    // Domains come before the tables whose columns use them, and the grants come last because a
    // GRANT needs its object to exist.
    return testenv::templateDatabase(QStringLiteral("historia-wzorzec"), [](fb::Database &db) {
        const QDir dir(folderWzorca());
        // An empty match throws: a missing group of scripts would otherwise give a smaller schema
        // that still passed for the reference. Sorting by name makes the order the same on each
        // run.
        auto pliki = [&](const QString &wzor) {
            QStringList l = dir.entryList({wzor}, QDir::Files, QDir::Name);
            if (l.isEmpty())
                throw std::runtime_error(("no reference scripts " + wzor).toStdString());
            return l;
        };
        auto uruchom = [&](const QString &plik) {
            wykonaj(db, instrukcjeSkryptu(tekstPliku(dir.filePath(plik))), plik);
        };
        uruchom(QStringLiteral("domains.sql"));
        for (const QString &p : pliki(QStringLiteral("*_tables.sql")))
            uruchom(p);
        // The split goes by the statement's text, in upper case and with these exact spaces. "ADD
        // CONSTRAINT U UNIQUE (A)" counts as a key, while "CREATE UNIQUE INDEX I ON T (A)" lacks "
        // UNIQUE (" and goes with the rest.
        QStringList klucze, reszta;
        for (const QString &p : pliki(QStringLiteral("*_keys.sql")))
            for (const QString &i : instrukcjeSkryptu(tekstPliku(dir.filePath(p))))
                (i.contains(QLatin1String("PRIMARY KEY")) || i.contains(QLatin1String(" UNIQUE (")) ? klucze : reszta) << i;
        // Foreign keys can be created only when the primary or unique key they refer to exists, so
        // this list has to finish before the next one starts. Both lists mix several files, so an
        // error is traced by its statement, not by a file name.
        wykonaj(db, klucze, QStringLiteral("keys"));
        wykonaj(db, reszta, QStringLiteral("keys"));
        for (const QString &p : pliki(QStringLiteral("*_code.sql")))
            uruchom(p);
        uruchom(QStringLiteral("grants.sql"));
    });
}

// Gives one string per row with the fields joined by single spaces, or an empty list when no row
// is found. Trimming removes the padding of CHAR columns, and null is written as "<null>" so that
// it stays apart from an empty string.
QStringList wiersze(fb::Database &db, fb::Transaction &tr, const QString &select)
{
    fb::Sql s(&db, &tr);
    s.setSql(select);
    QStringList out;
    for (s.execQuery(); !s.eof(); s.next()) {
        QStringList pola;
        for (int i = 0; i < s.fieldCount(); ++i)
            pola << (s.field(i).isNull() ? QStringLiteral("<null>") : s.field(i).asString().trimmed());
        out << pola.join(QLatin1Char(' '));
    }
    return out;
}

// Makes source texts comparable when they differ only in line breaks or indentation: a run of
// white space becomes one space, and the ends are trimmed.
QString bezBialychZnakow(QString s)
{
    static const QRegularExpression biale(QStringLiteral("\\s+"));
    return s.replace(biale, QStringLiteral(" ")).trimmed();
}

// What the comparison looks at, one line per fact, sorted. The columns carry their order, not
// their raw positions; domains of the engine's own (RDB$nnn) count as no domain.
QStringList obrazSchematu(const QString &sciezka, const QSet<QString> &zTrescia)
{
    // Procedure and trigger bodies enter the picture just for the names in zTrescia, which must be
    // in the catalogue's upper case; the other procedures and triggers are described without their
    // source.
    testenv::Connection c(sciezka);
    fb::Catalogue k(c.db, c.tr);
    QStringList out;
    // The length is taken in characters where the catalogue has one, else in bytes. The RDB$ names
    // are left out because the engine makes them for columns declared with a plain type and
    // numbers them in order of creation, so they differ between databases with the same schema.
    for (const QString &d : wiersze(c.db, c.tr, QStringLiteral(
             "SELECT TRIM(RDB$FIELD_NAME), RDB$FIELD_TYPE, COALESCE(RDB$CHARACTER_LENGTH, RDB$FIELD_LENGTH), "
             "COALESCE(RDB$FIELD_PRECISION, 0), RDB$FIELD_SCALE, COALESCE(RDB$NULL_FLAG, 0), "
             "COALESCE(CAST(RDB$DEFAULT_SOURCE AS VARCHAR(200)), ''), "
             "COALESCE(CAST(RDB$VALIDATION_SOURCE AS VARCHAR(300)), '') "
             "FROM RDB$FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$'")))
        out << QStringLiteral("domain ") + bezBialychZnakow(d);
    // Checks the catalogue reader against the select above. It has to stand here, while out holds
    // nothing but domain lines; a mismatch fails the test but the picture is still completed.
    EXPECT_EQ(k.domains().size(), std::count_if(out.begin(), out.end(), [](const QString &l) {
                  return l.startsWith(QLatin1String("domain "));
              }));
    // Tables, columns, keys and indexes by a few selects over the whole catalogue rather than
    // several per table: the proof runs on many databases.
    const QStringList tabele = k.tables();
    for (const QString &t : tabele)
        out << QStringLiteral("table ") + t;
    {
        fb::Sql s(&c.db, &c.tr);
        // A column's own default and null flag come before those of its domain, so the line shows
        // what is in force for the column, wherever it was declared. Views are left out by their
        // stored definition. The numbering below needs this ORDER BY.
        s.setSql(QStringLiteral(
            "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), TRIM(RF.RDB$FIELD_SOURCE), F.RDB$FIELD_TYPE, "
            "COALESCE(F.RDB$FIELD_SUB_TYPE, 0), COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH), "
            "COALESCE(F.RDB$FIELD_PRECISION, 0), F.RDB$FIELD_SCALE, COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
            "COALESCE(CAST(RF.RDB$DEFAULT_SOURCE AS VARCHAR(300)), CAST(F.RDB$DEFAULT_SOURCE AS VARCHAR(300)), '') "
            "FROM RDB$RELATION_FIELDS RF "
            "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
            "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"));
        QString poprzednia;
        int nr = 0;
        for (s.execQuery(); !s.eof(); s.next()) {
            const QString t = s.field(0).asString();
            // The raw positions can have gaps after a column is dropped: positions 0, 1 and 3 come
            // out as #1, #2 and #3. The count starts again at 1 when the table's name changes.
            nr = t == poprzednia ? nr + 1 : 1;
            poprzednia = t;
            const QString domena = s.field(2).asString();
            // The catalogue keeps the scale as a negative number, so it is negated: a
            // NUMERIC(15,2) column in dialect 3 reads "type16/1(8,15,2)", that is type 16, subtype
            // 1, 8 bytes, precision 15, scale 2. The default's text is put in by the last call, so
            // a percent sign in it cannot be taken for a place marker.
            out << QStringLiteral("column %1.%2 #%3 %4 type%5/%6(%7,%8,%9) %10 %11")
                       .arg(t, s.field(1).asString())
                       .arg(nr)
                       .arg(domena.startsWith(QLatin1String("RDB$")) ? QStringLiteral("-") : domena)
                       .arg(s.field(3).asInteger())
                       .arg(s.field(4).asInteger())
                       .arg(s.field(5).asInteger())
                       .arg(s.field(6).asInteger())
                       .arg(-s.field(7).asInteger())
                       .arg(s.field(8).asInteger() ? QStringLiteral("not-null") : QStringLiteral("null"),
                            bezBialychZnakow(s.field(9).asString()));
        }
    }
    {
        QMap<QString, QStringList> klucze;
        // Naming the table creates an empty entry, so a table without a primary key still gives a
        // line, "primary key T ()", and a lost key shows up on both sides of a comparison.
        for (const QString &t : tabele)
            klucze[t];
        fb::Sql s(&c.db, &c.tr);
        s.setSql(QStringLiteral(
            "SELECT TRIM(RC.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
            "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
            "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY RC.RDB$RELATION_NAME, S.RDB$FIELD_POSITION"));
        // The rows arrive in segment order, so a key on (A,B) gives a different line from one on
        // (B,A).
        for (s.execQuery(); !s.eof(); s.next())
            klucze[s.field(0).asString()] << s.field(1).asString();
        for (auto it = klucze.cbegin(); it != klucze.cend(); ++it)
            out << QStringLiteral("primary key %1 (%2)").arg(it.key(), it.value().join(QLatin1Char(',')));
    }
    {
        fb::Sql s(&c.db, &c.tr);
        // The outer join keeps indexes without segments, such as those computed by an expression:
        // they come as one row with a null field name. The order puts the rows of one index next
        // to each other, which the grouping below depends on.
        s.setSql(QStringLiteral(
            "SELECT TRIM(I.RDB$RELATION_NAME), TRIM(I.RDB$INDEX_NAME), COALESCE(I.RDB$UNIQUE_FLAG, 0), "
            "COALESCE(I.RDB$INDEX_TYPE, 0), COALESCE(I.RDB$INDEX_INACTIVE, 0), TRIM(S.RDB$FIELD_NAME) "
            "FROM RDB$INDICES I "
            "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = I.RDB$RELATION_NAME "
            "LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
            "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
            "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
        QString nazwa, tabela, cechy;
        QStringList pola;
        // Writes the index collected so far. The first change of name calls it with nazwa still
        // empty, so nothing is written then.
        auto zapisz = [&] {
            if (!nazwa.isEmpty())
                out << QStringLiteral("index %1 %2 (%3)%4").arg(tabela, nazwa, pola.join(QLatin1Char(',')), cechy);
        };
        for (s.execQuery(); !s.eof(); s.next()) {
            if (s.field(1).asString() != nazwa) {
                zapisz();
                tabela = s.field(0).asString();
                nazwa = s.field(1).asString();
                pola.clear();
                cechy = QString(s.field(2).asInteger() ? QStringLiteral(" unique") : QString())
                        + (s.field(3).asInteger() ? QStringLiteral(" descending") : QString())
                        + (s.field(4).asInteger() ? QStringLiteral(" inactive") : QString());
            }
            if (!s.field(5).isNull())
                pola << s.field(5).asString();
        }
        // The loop writes an index when the next one begins, so the last one has to be written
        // here.
        zapisz();
    }
    // The referenced table is found through the unique or primary constraint that the key points
    // to. The key's columns are not repeated here; they stand in the line of the index that backs
    // it.
    for (const QString &f : wiersze(c.db, c.tr, QStringLiteral(
             "SELECT TRIM(C.RDB$CONSTRAINT_NAME), TRIM(C.RDB$RELATION_NAME), TRIM(U.RDB$RELATION_NAME), "
             "TRIM(R.RDB$UPDATE_RULE), TRIM(R.RDB$DELETE_RULE) "
             "FROM RDB$RELATION_CONSTRAINTS C "
             "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
             "JOIN RDB$RELATION_CONSTRAINTS U ON U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ")))
        out << QStringLiteral("foreign key ") + f;
    // Ties the constraint to its index; the columns are in that index's own line.
    for (const QString &u : wiersze(c.db, c.tr, QStringLiteral(
             "SELECT TRIM(RDB$CONSTRAINT_NAME), TRIM(RDB$RELATION_NAME), TRIM(RDB$INDEX_NAME) "
             "FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'UNIQUE'")))
        out << QStringLiteral("unique ") + u;
    // The reader gives a parameter's name and direction; its position is in the "parameter type"
    // lines that follow, so a changed order shows there.
    for (const QString &p : k.procedures()) {
        out << QStringLiteral("procedure ") + p;
        for (const fb::ProcedureParameter &par : k.procedureParameters(p))
            out << QStringLiteral("parameter %1 %2 %3").arg(p, par.output ? QStringLiteral("out") : QStringLiteral("in"), par.name);
        if (zTrescia.contains(p))
            out << QStringLiteral("procedure body %1: %2").arg(p, bezBialychZnakow(k.procedureSource(p)));
    }
    // The readers give a parameter's kind of type only; its size and scale come from here.
    for (const QString &p : wiersze(c.db, c.tr, QStringLiteral(
             "SELECT TRIM(P.RDB$PROCEDURE_NAME), P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER, "
             "TRIM(P.RDB$PARAMETER_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH), "
             "COALESCE(F.RDB$FIELD_PRECISION, 0), F.RDB$FIELD_SCALE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0) "
             "FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
             "JOIN RDB$PROCEDURES R ON R.RDB$PROCEDURE_NAME = P.RDB$PROCEDURE_NAME "
             "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0")))
        out << QStringLiteral("parameter type ") + p;
    for (const QString &t : k.triggers()) {
        out << QStringLiteral("trigger %1 %2").arg(t, k.triggerActive(t) ? QStringLiteral("active") : QStringLiteral("inactive"));
        if (zTrescia.contains(t)) {
            // The source is read by a select of its own, with the name passed as a parameter. That
            // name has just come from the catalogue, so the row is read without testing for the
            // end.
            fb::Sql s(&c.db, &c.tr);
            s.setSql(QStringLiteral("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?"));
            s.params()[0].setValue(t);
            s.execQuery();
            out << QStringLiteral("trigger body %1: %2").arg(t, bezBialychZnakow(s.field(0).asString()));
        }
    }
    // Adds the table, the event code and the firing order, so a trigger of the same name moved to
    // another event or position is noticed even when its body is not compared.
    for (const QString &t : wiersze(c.db, c.tr, QStringLiteral(
             "SELECT TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE "
             "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        out << QStringLiteral("trigger on ") + t;
    // The numbering generators of document codes (KD_<id>) come with the codes of the start
    // data, not with the schema.
    static const QRegularExpression licznikKodu(QStringLiteral("^KD_[1-9][0-9][0-9]+$"));
    // The pattern needs at least three digits with no leading zero: KD_100 is left out, while
    // KD_99 would still be compared. The grants below use the same pattern.
    for (const QString &g : k.generators())
        if (!licznikKodu.match(g).hasMatch())
            out << QStringLiteral("generator ") + g;
    for (const QString &e : k.exceptions())
        out << QStringLiteral("exception ") + e;
    for (const QString &e : wiersze(c.db, c.tr, QStringLiteral(
             "SELECT TRIM(RDB$EXCEPTION_NAME), RDB$MESSAGE FROM RDB$EXCEPTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        out << QStringLiteral("exception message ") + e;
    // Check constraints by table and condition: their names are mostly the engine's own.
    for (const QString &k2 : wiersze(c.db, c.tr, QStringLiteral(
             "SELECT DISTINCT TRIM(RC.RDB$RELATION_NAME), "
             "IIF(RC.RDB$CONSTRAINT_NAME STARTING WITH 'INTEG_', '-', TRIM(RC.RDB$CONSTRAINT_NAME)), "
             "CAST(T.RDB$TRIGGER_SOURCE AS VARCHAR(4000)) "
             "FROM RDB$RELATION_CONSTRAINTS RC "
             "JOIN RDB$CHECK_CONSTRAINTS CC ON CC.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
             "JOIN RDB$TRIGGERS T ON T.RDB$TRIGGER_NAME = CC.RDB$TRIGGER_NAME "
             "WHERE RC.RDB$CONSTRAINT_TYPE = 'CHECK'")))
        out << QStringLiteral("check ") + bezBialychZnakow(k2);
    // Character set and collation of every text column and domain.
    for (const QString &z : wiersze(c.db, c.tr, QStringLiteral(
             "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME), TRIM(CS.RDB$CHARACTER_SET_NAME), "
             "TRIM(CO.RDB$COLLATION_NAME) "
             "FROM RDB$RELATION_FIELDS RF "
             "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
             "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
             "JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
             "LEFT JOIN RDB$COLLATIONS CO ON CO.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
             "AND CO.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0) "
             "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 "
             "UNION ALL "
             "SELECT 'domain ' || TRIM(F.RDB$FIELD_NAME), TRIM(CS.RDB$CHARACTER_SET_NAME), TRIM(CO.RDB$COLLATION_NAME) "
             "FROM RDB$FIELDS F "
             "JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
             "LEFT JOIN RDB$COLLATIONS CO ON CO.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
             "AND CO.RDB$COLLATION_ID = COALESCE(F.RDB$COLLATION_ID, 0) "
             "WHERE COALESCE(F.RDB$SYSTEM_FLAG, 0) = 0 AND F.RDB$FIELD_NAME NOT STARTING WITH 'RDB$'")))
        out << QStringLiteral("character set ") + z;
    // Rights: object, privilege, grantee. The server administrator holds every right anyway,
    // and the document codes' generators come with the start data.
    for (const QString &g : wiersze(c.db, c.tr, QStringLiteral(
             "SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$PRIVILEGE), TRIM(RDB$USER), COALESCE(TRIM(RDB$FIELD_NAME), ''), "
             "COALESCE(RDB$GRANT_OPTION, 0) FROM RDB$USER_PRIVILEGES "
             "WHERE RDB$USER <> 'SYSDBA' AND RDB$RELATION_NAME NOT STARTING WITH 'RDB$' "
             "AND RDB$RELATION_NAME NOT STARTING WITH 'MON$' AND RDB$RELATION_NAME NOT STARTING WITH 'SEC$'")))
        if (!licznikKodu.match(g.section(QLatin1Char(' '), 0, 0)).hasMatch())
            out << QStringLiteral("grant ") + g;
    // The engine promises no order for the selects without ORDER BY, so sorting makes two pictures
    // comparable line by line.
    out.sort();
    return out;
}

// An empty set of names means all generators. Otherwise the names must be in the catalogue's upper
// case, as generatoryKrokow gives them.
QStringList obrazGeneratorow(const QString &sciezka, const QSet<QString> &nazwy)
{
    testenv::Connection c(sciezka);
    fb::Catalogue k(c.db, c.tr);
    QStringList out;
    for (const QString &g : k.generators()) {
        if (!nazwy.isEmpty() && !nazwy.contains(g))
            continue;
        // A step of 0 asks for the current value without moving the generator, so taking the
        // picture does not change the database.
        out << QStringLiteral("generator %1 = %2").arg(g, QString::number(fb::generatorNext(c.db, c.tr, g, 0)));
    }
    out.sort();
    return out;
}

// Gives one line per row of each table except the one skipped below. Columns keep the table's
// order and values are not trimmed, so a moved column or an added trailing space makes the line
// differ.
QStringList obrazDanych(const QString &sciezka)
{
    testenv::Connection c(sciezka);
    fb::Catalogue k(c.db, c.tr);
    QStringList out;
    for (const QString &t : k.tables()) {
        if (t == QLatin1String("KL_AKTUALIZACJA"))
            continue;
        fb::Sql s(&c.db, &c.tr);
        // The name goes in unquoted, so tables must have plain upper-case names.
        s.setSql(QStringLiteral("SELECT * FROM %1").arg(t));
        for (s.execQuery(); !s.eof(); s.next()) {
            QStringList pola;
            for (int i = 0; i < s.fieldCount(); ++i)
                pola << s.fieldName(i) + QLatin1Char('=')
                            + (s.field(i).isNull() ? QStringLiteral("<null>") : s.field(i).asString());
            out << QStringLiteral("row %1: %2").arg(t, pola.join(QStringLiteral(" | ")));
        }
    }
    out.sort();
    return out;
}

// The names the steps after 4.1.12.02 define by `definicja` (its first group), in upper case.
static QSet<QString> nazwyZKrokow(const QRegularExpression &definicja)
{
    QSet<QString> out;
    for (const QString &zasob : QDir(CUpdate::sPrefiksZasobow()).entryList()) {
        // The names are compared as text, which follows the versions only while their digits line
        // up: "UPD_411202" sorts before the limit and is skipped.
        if (zasob < QLatin1String("UPD_411220"))
            continue;
        QStringList linie;
        // A script that cannot be read adds no names and raises no error.
        if (!schemaupdate::wczytajSkrypt(QString(), zasob, &linie))
            continue;
        // The lines are joined by line feeds so that a multiline '^' in the pattern can match at
        // each of them. Names go to upper case as the catalogue stores unquoted ones, and the set
        // keeps one entry for an object that several steps define.
        auto it = definicja.globalMatch(linie.join(QLatin1Char('\n')));
        while (it.hasNext())
            out.insert(it.next().captured(1).toUpper());
    }
    return out;
}

QSet<QString> generatoryKrokow()
{
    // Both spellings of the statement are accepted, but only at the very start of a line, so an
    // indented or commented-out one is not counted.
    static const QRegularExpression definicja(QStringLiteral("^CREATE\\s+(?:GENERATOR|SEQUENCE)\\s+(\\w+)"),
                                              QRegularExpression::CaseInsensitiveOption
                                                  | QRegularExpression::MultilineOption);
    return nazwyZKrokow(definicja);
}

// Counts the history's versions above poWersji and up to doWersji inclusive: of versions 1, 2 and
// 3, going from 1 to 3 gives 2 steps. An empty poWersji counts from the beginning. The order of
// the history does not matter.
int liczbaKrokow(const QString &poWersji, const QString &doWersji)
{
    const int od = poWersji.isEmpty() ? 0 : CUpdate::iWersjaNumer(poWersji);
    const int dokad = CUpdate::iWersjaNumer(doWersji);
    int n = 0;
    for (const QString &w : CUpdate::wersjeHistorii())
        if (CUpdate::iWersjaNumer(w) > od && CUpdate::iWersjaNumer(w) <= dokad)
            ++n;
    return n;
}

// Lines one per row, for readable failures.
std::string tekst(const QStringList &l)
{
    return l.join(QLatin1Char('\n')).toStdString();
}

// One-sided: gives the lines of a that b lacks, in a's order, so both directions need two calls.
// Repeats are not counted: a = x, x, y against b = x gives just y, so a row that occurs twice on
// one side and once on the other goes unnoticed.
QStringList roznica(const QStringList &a, const QStringList &b)
{
    const QSet<QString> sb(b.begin(), b.end());
    QStringList out;
    for (const QString &l : a)
        if (!sb.contains(l))
            out << l;
    return out;
}

// Procedures and triggers that the steps after 4.1.12.02 (re)define: the steps carry their
// current text, so it must be the reference's.
QSet<QString> obiektyKrokow()
{
    // Matches CREATE and CREATE OR ALTER at the start of a line; a plain ALTER or RECREATE does
    // not count. The result can be passed to obrazSchematu as the set of objects whose bodies are
    // compared.
    static const QRegularExpression definicja(
        QStringLiteral("^CREATE\\s+(?:OR\\s+ALTER\\s+)?(?:PROCEDURE|TRIGGER)\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    return nazwyZKrokow(definicja);
}

// Reads the forced-writes flag of the database from the engine's monitoring table: 1 for on, 0 for
// off, and -1 when the select gives no row.
int zapisWymuszony(const QString &sciezka)
{
    const QStringList w = zapytanie(sciezka, QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE"));
    return w.isEmpty() ? -1 : w.first().toInt();
}

// For files that may rightly be absent: a missing file and an empty one both give an empty string.
// Line ends are kept as they are on disk.
QString plikTekstowy(const QString &sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A company database as the versions before the first step left it: no version table yet.
QString bazaStara(const testenv::TempFolder &folder)
{
    // The template is made on the first call and then kept for the life of the process; if making
    // it throws, the next call tries again. Callers get a copy they can change freely, but under a
    // fixed name, so one folder holds one such database.
    static const QString wzor = testenv::templateDatabase(QStringLiteral("historia-start"), [](fb::Database &db) {
        const QString plik = wZrodlach(QStringLiteral("schemaupdate/tests/historia_start.sql"));
        wykonaj(db, instrukcjeSkryptu(tekstPliku(plik)), plik);
    });
    return testenv::copyDatabase(wzor, folder, QStringLiteral("stara.fdb"));
}

// Where an old database rightly differs from a new one: the history switches the document
// check trigger on, the creation script makes it switched off until its body is written.
QStringList bezZnanychRoznic(QStringList l)
{
    // Both states are removed, so the function has to be applied to both pictures being compared.
    // The "trigger on" line stays, so the trigger's table, event and order are still checked.
    l.removeAll(QStringLiteral("trigger JV_DOKUMENTY_AIU0_KONTROLA active"));
    l.removeAll(QStringLiteral("trigger JV_DOKUMENTY_AIU0_KONTROLA inactive"));
    // The old database's starting schema is written without the rights its creation gave, so
    // only the steps' own rights could be told apart; the new database's are compared.
    l.removeIf([](const QString &s) { return s.startsWith(QLatin1String("grant ")); });
    // The upgrade makes its lock's table before its first step, so a database taken through
    // the old steps only to the creation version has it and a newly created one not yet.
    l.removeIf([](const QString &s) { return s.contains(QLatin1String("KL_AKTUALIZACJA_BLOKADA")); });
    return l;
}

// The values fill the question marks in order. Nothing is committed here; that is left to the
// caller.
void wstaw(fb::Database &db, fb::Transaction &tr, const QString &sql, const QVariantList &wartosci)
{
    fb::executeImmediate(db, tr, sql, wartosci);
}

// Rows of a 4.1.12.02 database that the steps convert: counterparty settlement accounts in
// the forms the chart conversion and the ledger write, standard texts naming accounts by
// identifier, four-place amounts, invoice names with a continuation and long descriptions.
void wstawDane(const QString &sciezka)
{
    // The rows go in under one transaction, with accounts and counterparties before the rows that
    // name them.
    testenv::Connection c(sciezka);
    auto kontrahent = [&](int id, const char *kod) {
        wstaw(c.db, c.tr,
              QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, KOD_JV, DODAL, DATA_DODANIA) "
                             "VALUES (?, 0, 0, 1, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
              {id, QStringLiteral("Kontrahent %1").arg(id), QLatin1String(kod)});
    };
    kontrahent(15, "00015");
    kontrahent(16, "00016");
    // Here the code is not the padded identifier: counterparty 17 has 01000, so a conversion that
    // mixes up identifier and code gives a visibly wrong result.
    kontrahent(17, "01000");
    // The last two parameters are in the opposite order to the columns: SLOWNIK_ID comes before
    // ROZRACHUNKOWE in the statement, so the value list swaps them. An empty QVariant as numer is
    // stored as null. The parent is fixed at 1000, even for symbols that do not begin with 201.
    auto konto = [&](int id, const char *symbol, QVariant numer, int rozrachunkowe, QVariant slownikId) {
        wstaw(c.db, c.tr,
              QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, "
                             "SLOWNIK_NALEZY, SLOWNIK_ID, ROZRACHUNKOWE, DODAL, DATA_DODANIA) "
                             "VALUES (?, 1000, 0, ?, ?, ?, 2, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
              {id, QStringLiteral("Konto %1").arg(id), QLatin1String(symbol), numer, slownikId, rozrachunkowe});
    };
    // The parent has to exist before the accounts below, which name it in ID_NAD.
    wstaw(c.db, c.tr,
          QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ, "
                         "ROZRACHUNKOWE, DODAL, DATA_DODANIA) VALUES (1000, 0, 1, 'Rozrachunki', '201', '201', 2, 1, "
                         "'TEST', CURRENT_TIMESTAMP)"));
    konto(1001, "201-00015", QVariant(), 1, 15);       // bound, as the chart conversion writes it
    konto(1002, "201-01-00015", QStringLiteral("01"), 1, 15); // bound, with an analytic part
    // Without a separator the digits can be read two ways: the last five, 00016, are the code of
    // the bound counterparty, while the first five, 01000, are the code of counterparty 17.
    konto(1003, "201-0100016", QStringLiteral("01"), 1, 16);  // bound, without the separator
    konto(1004, "201-00016", QStringLiteral("00016"), 1, -1); // not bound yet
    konto(1005, "201-00099", QStringLiteral("00099"), 1, 0);  // no such counterparty
    konto(1006, "202-00015", QVariant(), 1, 999);      // bound to a counterparty that is gone
    konto(1007, "130-00015", QVariant(), 0, -1);       // no settlement account
    // One text names a bound and an unbound account; the next leaves one side null, so a
    // conversion has to cope with a missing account.
    wstaw(c.db, c.tr, QStringLiteral("INSERT INTO JV_DEKRETY_TRESC (ID, NUMER, TRESC, ID_KONTO_WN, ID_KONTO_MA) "
                                     "VALUES (101, 1, 'Zapłata', 1001, 1004)"));
    wstaw(c.db, c.tr, QStringLiteral("INSERT INTO JV_DEKRETY_TRESC (ID, NUMER, TRESC, ID_KONTO_WN, ID_KONTO_MA) "
                                     "VALUES (102, 2, 'Jednostronny', 1002, NULL)"));
    // The two rates tell ways of shortening apart. At two places 2.3449 is 2.34, but 2.35 if it is
    // first rounded to 2.345. In the next row -1.2367 rounds to -1.24, while cutting gives -1.23.
    wstaw(c.db, c.tr, QStringLiteral("INSERT INTO JV_ODSETKI (ID, DATA_OD, STAWKA, DODAL, DATA_DODANIA) "
                                     "VALUES (1, '2010-01-01', 2.3449, 'TEST', CURRENT_TIMESTAMP)"));
    wstaw(c.db, c.tr, QStringLiteral("INSERT INTO JV_ODSETKI (ID, DATA_OD, STAWKA, DODAL, DATA_DODANIA) "
                                     "VALUES (2, '2010-02-01', -1.2367, 'TEST', CURRENT_TIMESTAMP)"));
    // 120 characters with the letter changing after the 60th, so a shortened or divided text shows
    // exactly where it was cut.
    const QString opis = QString(60, QLatin1Char('a')) + QString(60, QLatin1Char('b'));
    // The continuation has spaces on both sides, so the way the two name parts are joined shows in
    // the result. The unit is the lowest identifier present, since the start data decides which
    // ones exist.
    wstaw(c.db, c.tr,
          QStringLiteral("INSERT INTO FAK_ASORTYMENT (ID, GR_ASORTYMENT, NAZWA, NAZWA_CD, JEDNOSTKA, STAWKA_VAT, CENA, OPIS) "
                         "VALUES (50, 0, 'Usługa', ' serwisowa ', (SELECT MIN(ID) FROM KL_JEDNOSTKI), 1, 12.34, ?)"),
          {opis});
    // The continuation is null here: in SQL, joining a text with null gives null, so a careless
    // join would lose the whole name.
    wstaw(c.db, c.tr,
          QStringLiteral("INSERT INTO FAK_FAKTURY_POZYCJE (ID, NAZWA, NAZWA_CD, CENA, CENA_PO_RABACIE, ILOSC, NETTO, OPIS) "
                         "VALUES (60, 'Abonament', NULL, 9.99, 8.5, 2.5, 19.98, 'krótki opis')"));
    wstaw(c.db, c.tr, QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, NAZWA, PROCEDURA, DATA_DODANIA) "
                                     "VALUES (1, '11 1111', 'Bank A', 1, CURRENT_TIMESTAMP)"));
    wstaw(c.db, c.tr, QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, NAZWA, PROCEDURA, DATA_DODANIA) "
                                     "VALUES (2, '22 2222', 'Bank B', 4, CURRENT_TIMESTAMP)"));
    // A document whose postings share a line number, as two sessions could leave it.
    wstaw(c.db, c.tr, QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, "
                                     "DATA_DOKUMENTU, DATA_WPROWADZENIA, DODAL, DATA_DODANIA) VALUES (70, 3, "
                                     "(SELECT MIN(ID) FROM JV_KODY_DOK), 'T/1', 70, '70', 1, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, "
                                     "'TEST', CURRENT_TIMESTAMP)"));
    // Postings 701 and 702 share number 1 and 703 has 2, so simply giving 702 the number 2 would
    // collide with 703.
    for (const auto &[id, lp] : {std::pair{701, 1}, std::pair{702, 1}, std::pair{703, 2}})
        wstaw(c.db, c.tr, QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, ID_KONTO_WN, ID_KONTO_MA, "
                                         "KWOTA, DATA_OP_GOSP, DODAL, DATA_DODANIA) VALUES (?, 70, 3, ?, 1007, 1007, 1, "
                                         "CURRENT_TIMESTAMP, 'TEST', CURRENT_TIMESTAMP)"),
              {id, lp});
    // A booked document beside an unbooked posting, for the booked turnovers the steps sum.
    wstaw(c.db, c.tr, QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, "
                                     "DATA_DOKUMENTU, DATA_WPROWADZENIA, ZAKSIEGOWANY, DODAL, DATA_DODANIA) VALUES (71, 4, "
                                     "(SELECT MIN(ID) FROM JV_KODY_DOK), 'T/2', 71, '71', 2, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, 1, "
                                     "'TEST', CURRENT_TIMESTAMP)"));
    // Booked amounts are 2.5 on the WN side of 1007, 2.5 on the MA side of 1001 and 4.0 on its WN
    // side. Posting 713 is not booked although its document is: counting it would raise the WN
    // side of 1007 from 2.5 to 12.49, so the posting's own flag has to decide.
    for (const auto &[id, lp, wn, ma, kwota, zaks] : {std::tuple{711, 1, 1007, 1001, 2.5, 1}, std::tuple{712, 2, 1001, 0, 4.0, 1},
                                                      std::tuple{713, 3, 1007, 1007, 9.99, 0}})
        wstaw(c.db, c.tr, QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, ID_KONTO_WN, ID_KONTO_MA, "
                                         "KWOTA, DATA_OP_GOSP, ZAKSIEGOWANY, DODAL, DATA_DODANIA) VALUES (?, 71, 4, ?, ?, ?, ?, "
                                         "CURRENT_TIMESTAMP, ?, 'TEST', CURRENT_TIMESTAMP)"),
              {id, lp, wn, ma, kwota, zaks});
    // Makes the rows visible to other connections, such as those the pictures and zapytanie open
    // for themselves.
    c.tr.commit();
}

// Opens a connection of its own for each call, so it sees committed data only. The rows come in
// the format of wiersze: fields joined by spaces, null as "<null>".
QStringList zapytanie(const QString &sciezka, const QString &select)
{
    testenv::Connection c(sciezka);
    return wiersze(c.db, c.tr, select);
}

} // namespace testy
