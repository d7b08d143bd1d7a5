#include "cupdate.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QRegularExpression>

// Statements of upgrade scripts: sent as written, and recognised when what they make or
// remove is already so, which is how a statement that committed before a run was cut off
// is passed over when the step runs again.

namespace schemaupdate {

namespace {

const QString kIdent = QStringLiteral("(\"[^\"]+\"|[A-Za-z_$][A-Za-z0-9_$]*)");

// An identifier as the catalogue keeps it: quoted ones as written, others in upper case.
QString nazwa(const QString &s)
{
    if (s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')) && s.size() >= 2)
        return s.mid(1, s.size() - 2);
    return s.toUpper();
}

bool istnieje(fb::Database &db, fb::Transaction &tr, const QString &select, const QStringList &wartosci)
{
    fb::Sql s(&db, &tr);
    s.setSql(select);
    for (int i = 0; i < wartosci.size(); ++i)
        s.params()[i].setValue(wartosci[i]);
    s.execQuery();
    const bool jest = !s.eof();
    s.close();
    return jest;
}

bool kolumna(fb::Database &db, fb::Transaction &tr, const QString &tabela, const QString &pole)
{
    return istnieje(db, tr,
                    QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?"),
                    {tabela, pole});
}

// Whether an object of the kind the statement names exists.
bool obiekt(fb::Database &db, fb::Transaction &tr, const QString &rodzaj, const QString &n)
{
    const QString r = rodzaj.toUpper();
    QString select;
    if (r == QLatin1String("TABLE") || r == QLatin1String("VIEW"))
        select = QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?");
    else if (r == QLatin1String("INDEX"))
        select = QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?");
    else if (r == QLatin1String("GENERATOR") || r == QLatin1String("SEQUENCE"))
        select = QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?");
    else if (r == QLatin1String("DOMAIN"))
        select = QStringLiteral("SELECT 1 FROM RDB$FIELDS WHERE RDB$FIELD_NAME = ?");
    else if (r == QLatin1String("EXCEPTION"))
        select = QStringLiteral("SELECT 1 FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = ?");
    else if (r == QLatin1String("PROCEDURE"))
        select = QStringLiteral("SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?");
    else if (r == QLatin1String("TRIGGER"))
        select = QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?");
    else
        return false;
    return istnieje(db, tr, select, {n});
}

// The clauses of ALTER TABLE, split at the commas outside brackets and quotes.
QStringList klauzule(const QString &s)
{
    QStringList out;
    int glebokosc = 0;
    QChar cudzyslow;
    QString biezaca;
    for (const QChar c : s) {
        if (!cudzyslow.isNull()) {
            if (c == cudzyslow)
                cudzyslow = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            cudzyslow = c;
        } else if (c == QLatin1Char('(')) {
            ++glebokosc;
        } else if (c == QLatin1Char(')')) {
            --glebokosc;
        } else if (c == QLatin1Char(',') && glebokosc == 0) {
            out << biezaca.trimmed();
            biezaca.clear();
            continue;
        }
        biezaca += c;
    }
    if (!biezaca.trimmed().isEmpty())
        out << biezaca.trimmed();
    return out;
}

// ALTER TABLE: done when every clause is of a kind that can be told done and is so.
bool alterTableWykonany(fb::Database &db, fb::Transaction &tr, const QString &tabela, const QString &reszta)
{
    static const QRegularExpression dodajWiezy(QStringLiteral("^ADD\\s+CONSTRAINT\\s+") + kIdent,
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression usunWiezy(QStringLiteral("^DROP\\s+CONSTRAINT\\s+") + kIdent,
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dodajPole(QStringLiteral("^ADD\\s+(?:COLUMN\\s+)?") + kIdent,
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression usunPole(QStringLiteral("^DROP\\s+(?:COLUMN\\s+)?") + kIdent + QStringLiteral("$"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression zmienNazwe(QStringLiteral("^ALTER\\s+(?:COLUMN\\s+)?") + kIdent
                                                   + QStringLiteral("\\s+TO\\s+") + kIdent + QStringLiteral("$"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression wiezy(
        QStringLiteral("^(?:PRIMARY\\s+KEY|UNIQUE|FOREIGN\\s+KEY|CHECK)\\b"), QRegularExpression::CaseInsensitiveOption);
    const QStringList lista = klauzule(reszta);
    if (lista.isEmpty())
        return false;
    for (const QString &k : lista) {
        if (auto m = dodajWiezy.match(k); m.hasMatch()) {
            if (!istnieje(db, tr,
                          QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = ?"),
                          {nazwa(m.captured(1))}))
                return false;
        } else if (auto m = usunWiezy.match(k); m.hasMatch()) {
            if (istnieje(db, tr,
                         QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = ?"),
                         {nazwa(m.captured(1))}))
                return false;
        } else if (auto m = dodajPole.match(k); m.hasMatch()) {
            // An unnamed key added by ADD cannot be told apart from an earlier one.
            const QString po = k.mid(m.capturedStart(1));
            if (wiezy.match(po).hasMatch() || !kolumna(db, tr, tabela, nazwa(m.captured(1))))
                return false;
        } else if (auto m = usunPole.match(k); m.hasMatch()) {
            if (kolumna(db, tr, tabela, nazwa(m.captured(1))))
                return false;
        } else if (auto m = zmienNazwe.match(k); m.hasMatch()) {
            if (kolumna(db, tr, tabela, nazwa(m.captured(1))) || !kolumna(db, tr, tabela, nazwa(m.captured(2))))
                return false;
        } else {
            // Type, position, default and null changes give the same result when repeated.
            return false;
        }
    }
    return true;
}

QString bezKomentarzy(const QString &tekst)
{
    static const QRegularExpression komentarz(QStringLiteral("/\\*.*?\\*/"),
                                              QRegularExpression::DotMatchesEverythingOption);
    QString t = tekst;
    t.replace(komentarz, QStringLiteral(" "));
    return t.simplified();
}

} // namespace

bool instrukcjaWykonana(fb::Database &db, fb::Transaction &tr, const QString &tekst)
{
    static const QRegularExpression tworz(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?(?:(?:ASC|ASCENDING|DESC|DESCENDING)\\s+)?"
                       "(TABLE|VIEW|INDEX|GENERATOR|SEQUENCE|DOMAIN|EXCEPTION|PROCEDURE|TRIGGER)\\s+")
            + kIdent,
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression usun(
        QStringLiteral("^DROP\\s+(TABLE|VIEW|INDEX|GENERATOR|SEQUENCE|DOMAIN|EXCEPTION|PROCEDURE|TRIGGER)\\s+") + kIdent
            + QStringLiteral("\\s*;?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression zmienTabele(QStringLiteral("^ALTER\\s+TABLE\\s+") + kIdent
                                                    + QStringLiteral("\\s+(.*?)\\s*;?$"),
                                                QRegularExpression::CaseInsensitiveOption
                                                    | QRegularExpression::DotMatchesEverythingOption);
    // A domain holds one check at most: once it has one, adding it again would fail.
    static const QRegularExpression sprawdzenieDomeny(QStringLiteral("^ALTER\\s+DOMAIN\\s+") + kIdent
                                                          + QStringLiteral("\\s+ADD\\s+(?:CONSTRAINT\\s+)?CHECK\\b"),
                                                      QRegularExpression::CaseInsensitiveOption);
    const QString t = bezKomentarzy(tekst);
    if (auto m = sprawdzenieDomeny.match(t); m.hasMatch())
        return istnieje(db, tr,
                        QStringLiteral("SELECT 1 FROM RDB$FIELDS WHERE RDB$FIELD_NAME = ? AND RDB$VALIDATION_BLR IS NOT NULL"),
                        {nazwa(m.captured(1))});
    if (auto m = tworz.match(t); m.hasMatch())
        return obiekt(db, tr, m.captured(1), nazwa(m.captured(2)));
    if (auto m = usun.match(t); m.hasMatch())
        return !obiekt(db, tr, m.captured(1), nazwa(m.captured(2)));
    if (auto m = zmienTabele.match(t); m.hasMatch())
        return alterTableWykonany(db, tr, nazwa(m.captured(1)), m.captured(2));
    return false;
}

bool instrukcjaDanych(const QString &tekst)
{
    static const QRegularExpression dane(
        QStringLiteral("^(INSERT|UPDATE|DELETE|MERGE|SELECT|EXECUTE\\s+BLOCK|EXECUTE\\s+PROCEDURE|WITH)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return dane.match(bezKomentarzy(tekst)).hasMatch();
}

bool instrukcjaWyjatku(const QString &tekst)
{
    static const QRegularExpression wyjatek(
        QStringLiteral("^(?:CREATE\\s+OR\\s+ALTER|CREATE|ALTER|RECREATE)\\s+EXCEPTION\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return wyjatek.match(bezKomentarzy(tekst)).hasMatch();
}

void wykonajInstrukcje(fb::Database &db, fb::Transaction &tr, const QString &tekst)
{
    // No parameter markers are looked for: the colons of procedure bodies and of data reach
    // the engine unchanged. A select (a script runs its temporary procedures that way) is
    // fetched to its end, so the procedure does all its work.
    fb::Sql sql(&db, &tr);
    sql.setParamCheck(false);
    sql.setSql(tekst);
    sql.execQuery();
    while (!sql.eof())
        sql.next();
    sql.close();
}

} // namespace schemaupdate
