/*
 * Writes tax returns and their parameter rows to the database, and reads the company's own data
 * for a return's header. The return functions act on a dataset the caller has already positioned,
 * while the parameter functions build their SQL from checked names and bound values. Both commit
 * through the session's tsnGlowna and keep that transaction going, so a failed parameter write,
 * which rolls it back, also undoes whatever else was uncommitted there. The header comes from
 * dbRodzic under tsnRodzic and is only read.
 */
#include "zapisdeklaracji.h"
#include "edytordeklaracji.h"

#include "corelib/session/generatory.h"
#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/formats.h>

#include <stdexcept>

namespace zapisdeklaracji {

namespace {

// The failed unit of work undone; the first failure is the one told.
void vWycofajDeklaracje()
{
    // Runs inside the callers' catch blocks, so an exception escaping here would replace the one
    // they are about to rethrow.
    try {
        sesjaMain()->tsnGlowna->rollbackRetaining();
    } catch (const std::exception &) {
    }
}

} // namespace

void vZapisz(fb::Query *zbior)
{
    // A throw from the post skips the commit, so the order of these two lines matters.
    zbior->post();
    sesjaMain()->tsnGlowna->commitRetaining();
}

void vUsun(fb::Query *q)
{
    // Deletes whichever row the dataset stands on, without asking; positioning and confirmation
    // belong to the caller.
    q->deleteRecord();
    sesjaMain()->tsnGlowna->commitRetaining();
}

void vZablokuj(fb::Query *q, bool bZablokuj)
{
    try {
        // BLOKADA holds 1 for locked and 0 for unlocked.
        q->edit();
        q->fieldByName(QStringLiteral("BLOKADA")).setValue(bZablokuj ? 1 : 0);
        q->post();
        sesjaMain()->tsnGlowna->commitRetaining();
    } catch (...) {
        // The failure may come before the row enters edit mode or after it has left it, so the
        // state is asked before cancelling.
        if (q->isEditing())
            q->cancel();
        throw;
    }
}

int iZapiszParametr(const QString &sTabela, const QString &sGenerator, int iId, const QVariantMap &wartosci)
{
    // The names come from the windows' own descriptions and fields, never from what was typed.
    if (!fb::isPlainIdentifier(sTabela) || !fb::isPlainIdentifier(sGenerator))
        throw std::logic_error("Niepoprawna nazwa tabeli parametrów.");
    // QMap returns keys() and values() in the same key order, which is what pairs each column with
    // its placeholder below.
    const QStringList kolumny = wartosci.keys();
    // ID is refused in any letter case because both statements add it themselves; a second one
    // would name the column twice.
    for (const QString &k : kolumny)
        if (!fb::isPlainIdentifier(k) || k.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            throw std::logic_error("Niepoprawna kolumna parametrów.");
    try {
        int id = iId;
        // Firebird generators stand outside transaction control, so a rollback after this draw
        // leaves a gap in the IDs, not a reused number.
        if (id == 0)
            id = generatoryMain()->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(%1,1) AS ILE FROM RDB$DATABASE").arg(sGenerator));
        QString sql;
        if (iId == 0) {
            // With columns POZYCJA and ZNAK this gives "(POZYCJA, ZNAK, ID) values (?, ?, ?)": one
            // "?, " per column and the final "?" for the ID.
            sql = QStringLiteral("insert into %1 (%2, ID) values (%3?)")
                      .arg(sTabela, kolumny.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(int(kolumny.size())));
        } else {
            QStringList przypisania;
            for (const QString &k : kolumny)
                przypisania << k + QStringLiteral(" = ?");
            sql = QStringLiteral("update %1 set %2 where ID = ?").arg(sTabela, przypisania.join(QStringLiteral(", ")));
        }
        // The ID's placeholder comes last in the insert and in the update alike, so one value list
        // with the ID appended serves both.
        fb::executeImmediate(*sesjaMain()->dbGlowna, *sesjaMain()->tsnGlowna, sql, wartosci.values() + QVariantList{id});
        sesjaMain()->tsnGlowna->commitRetaining();
        return id;
    } catch (...) {
        vWycofajDeklaracje();
        throw;
    }
}

void vUsunParametr(const QString &sTabela, int iId)
{
    // A table name cannot be bound as a parameter, so it is checked before being put into the
    // text; the ID is bound.
    if (!fb::isPlainIdentifier(sTabela))
        throw std::logic_error("Niepoprawna nazwa tabeli.");
    try {
        fb::executeImmediate(*sesjaMain()->dbGlowna, *sesjaMain()->tsnGlowna, QStringLiteral("delete from %1 where ID = ?").arg(sTabela), {iId});
        sesjaMain()->tsnGlowna->commitRetaining();
    } catch (...) {
        vWycofajDeklaracje();
        throw;
    }
}

int iNowyIdentyfikator(const QString &sGenerator)
{
    if (!fb::isPlainIdentifier(sGenerator))
        throw std::logic_error("Niepoprawna nazwa generatora.");
    // RDB$DATABASE has exactly one row, so the select draws exactly one number.
    return generatoryMain()->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(%1,1) AS ILE FROM RDB$DATABASE").arg(sGenerator));
}

void vOtworzDeklaracjeVAT7(fb::Query *q)
{
    q->close();
    // Year comes before month, and ID settles the order of several returns for the same month.
    q->sql() = QStringList{QStringLiteral("SELECT * FROM  RE_VAT7 ORDER BY ROK, MC, ID")};
    q->open();
}

QString sParametryVAT7()
{
    // The account is an inner join, so a parameter without a matching account is not listed; a
    // missing group or VAT rate only leaves its column null.
    return QStringLiteral("select a.ID, a.POZYCJA, a.ZNAK, g.OPIS as GRUPA_Opis, s.SYMBOL as VAT_Symbol, a.TYP_SUMOWANIA, "
                          "k.NAZWA_WYSWIETLANA as NAZWA_W, a.STRONA, k.NAZWA as NAZWA_K, a.ID_GRUPA, a.ID_STAWKA_VAT, a.ID_KONTA "
                          "from RE_VAT7_PAR a join JV_PLANKONT k on k.ID = a.ID_KONTA left join RE_GRUPY_REJESTRU g on g.ID = a.ID_GRUPA "
                          "left join RE_STAWKI_VAT s on s.ID = a.ID_STAWKA_VAT order by a.POZYCJA, a.ID");
}

QString sParametryCIT2()
{
    return QStringLiteral("select a.POZYCJA, k.NAZWA_WYSWIETLANA as NAZWA_W, k.NAZWA as NAZWA_K, a.STRONA, a.ZNAK, a.ID, a.ID_KONTA "
                          "from RE_CIT2_PAR a join JV_PLANKONT k on k.ID = a.ID_KONTA order by a.POZYCJA, a.ID");
}

} // namespace zapisdeklaracji

namespace vat {

// Fills the header by fixed keys, cutting each text to a set length. The map is empty without
// dmMain or the dbRodzic connection, without a company row, and after any std::exception, so
// callers must expect absent keys.
QMap<QString, QString> daneFirmy()
{
    QMap<QString, QString> d;
    if (!dmMain || !sesjaMain()->dbRodzic)
        return d;
    try {
        // If there are several company rows, the one with the lowest ID is used.
        auto s = fb::executeQuery(sesjaMain()->dbRodzic, sesjaMain()->tsnRodzic, QStringLiteral("select first 1 * from AD_FIRMA order by ID"));
        if (s->eof())
            return d;
        // Reads from the open query by reference, so it may be used only before s is closed. For
        // example, a 15-character NIP keeps its first 13 characters.
        auto t = [&s](const char *k, int dl) { return s->fieldByName(QString::fromLatin1(k)).asString().left(dl); };
        d[QStringLiteral("NAZWA_PELNA")] = t("NAZWA", 100);
        d[QStringLiteral("NIP_FIRMY")] = t("NIP", 13);
        d[QStringLiteral("KRAJ")] = QStringLiteral("POLSKA");
        d[QStringLiteral("MIEJSCOWOSC")] = t("MIEJSCOWOSC", 30);
        d[QStringLiteral("ULICA")] = t("ULICA", 30);
        d[QStringLiteral("NR_DOMU")] = t("BUDYNEK", 10);
        d[QStringLiteral("NR_LOKALU")] = t("LOKAL", 10);
        d[QStringLiteral("KOD_POCZTOWY")] = t("KOD_POCZT", 6);
        d[QStringLiteral("POCZTA")] = t("POCZTA", 30);
        d[QStringLiteral("TELEFON")] = t("TELEFON", 20);
        d[QStringLiteral("PESEL_W")] = t("PESEL", 11);
        d[QStringLiteral("NAZWISKO_W")] = t("NAZWISKO", 40);
        d[QStringLiteral("IMIE_W")] = t("IMIE", 30);
        d[QStringLiteral("IMIE_2_W")] = t("IMIE_2", 30);
        d[QStringLiteral("OSOBA_FIZYCZNA")] = s->fieldByName(QStringLiteral("OSOBA_FIZYCZNA")).asInteger() == 1 ? QStringLiteral("1") : QStringLiteral("0");
        {
            // A null birth date becomes an empty string and is never formatted as a date.
            const auto &ur = s->fieldByName(QStringLiteral("DATA_URODZENIA"));
            d[QStringLiteral("DATA_URODZENIA_W")] = ur.isNull() ? QString() : sys::dateToStr(ur.asDate());
        }
        // The dictionary IDs are copied out while the row is still open; the names are looked up
        // after it is closed.
        const int us = s->fieldByName(QStringLiteral("ID_US")).asInteger(), woj = s->fieldByName(QStringLiteral("WOJEWODZTWO_ID")).asInteger(),
                  pow = s->fieldByName(QStringLiteral("POWIAT_ID")).asInteger(), gm = s->fieldByName(QStringLiteral("GMINA_ID")).asInteger();
        s->close();
        auto nazwa = [](const char *tabela, int id, int dl) {
            auto q = fb::executeQuery(sesjaMain()->dbRodzic, sesjaMain()->tsnRodzic,
                                      QStringLiteral("select NAZWA from %1 where ID = ?").arg(QLatin1String(tabela)), {id});
            // An ID with no dictionary row gives an empty name, not an error.
            const QString n = q->eof() ? QString() : q->field(0).asString().left(dl);
            q->close();
            return n;
        };
        d[QStringLiteral("URZAD_SKARBOWY")] = nazwa("AD_URZAD_SKARBOWY", us, 60);
        d[QStringLiteral("WOJEWODZTWO")] = nazwa("KL_WOJEWODZTWO", woj, 30);
        d[QStringLiteral("POWIAT")] = nazwa("KL_POWIAT", pow, 30);
        d[QStringLiteral("GMINA")] = nazwa("KL_GMINA", gm, 30);
    } catch (const std::exception &) {
        // An unreadable company record leaves the header as it was; the user types it.
        d.clear();
    }
    return d;
}

} // namespace vat
