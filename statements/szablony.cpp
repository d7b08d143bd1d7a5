/*
 * Writes print templates and printouts, mostly with INSERT ... SELECT statements that copy whole
 * groups of rows. Each writing function hands its work as a lambda to wTransakcji, which commits
 * when the returned Wynik is ok and otherwise rolls back, turning exceptions into the text in
 * sBlad. A printout is made in two steps: generujWydruk copies the template with zero values, and
 * wstawWartosci later replaces them with the amounts iWyliczAlgorytmy left in DMZ's tables.
 * bCzyRokUbiegly just reads, and does so in the session's shared transaction.
 */
#include "szablony.h"

#include "tdmz.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QHash>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace zestawienia {

namespace {

// Set by powielSzablon and read by iOstatniZestawKopii; 0 before a copy has been made in this run
// of the program.
int g_ostatniZestaw = 0;

// Sets up a query with its parameters in place but does not run it: the caller calls execQuery and
// reads the rows. The returned object works on tr, which must stay alive as long as it does.
std::unique_ptr<fb::Sql> zapytanie(fb::Transaction &tr, const QString &sql, const QVariantList &parametry = {})
{
    auto s = std::make_unique<fb::Sql>(sesjaMain()->dbGlowna, &tr);
    s->setSql(sql);
    for (int i = 0; i < parametry.size(); ++i)
        s->params()[i].setValue(parametry[i]);
    return s;
}

// Reads the first field of the first row as a number. No row gives 0, by which powielSzablon
// recognises a missing template.
int jeden(fb::Transaction &tr, const QString &sql, const QVariantList &parametry = {})
{
    fb::Sql s(sesjaMain()->dbGlowna, &tr);
    s.setSql(sql);
    for (int i = 0; i < parametry.size(); ++i)
        s.params()[i].setValue(parametry[i]);
    s.execQuery();
    const int w = s.eof() ? 0 : s.field(0).asInteger();
    s.close();
    return w;
}

// Runs a statement whose rows, if it has them, are not read. The values fill the question marks in
// the order they stand in the text, so those of a SELECT list come before those of its WHERE.
void wykonaj(fb::Transaction &tr, const QString &sql, const QVariantList &parametry = {})
{
    fb::Sql s(sesjaMain()->dbGlowna, &tr);
    s.setSql(sql);
    for (int i = 0; i < parametry.size(); ++i)
        s.params()[i].setValue(parametry[i]);
    s.execQuery();
}

// Runs the piece in a transaction of its own: committed when it succeeds, rolled back
// otherwise or on any failure.
Wynik wTransakcji(const std::function<Wynik(fb::Transaction &)> &praca)
{
    Wynik w;
    if (!dmMain || !sesjaMain()->dbGlowna || !sesjaMain()->dbGlowna->connected()) {
        w.sBlad = QStringLiteral("Brak połączenia z bazą danych.");
        return w;
    }
    fb::Transaction tr(sesjaMain()->dbGlowna);
    // With nowait, a row locked by another transaction, the session's own tsnGlowna included,
    // fails at once instead of hanging the program. With read_committed the work sees only what
    // others have committed, so edits it should take in must be committed beforehand.
    tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    try {
        tr.start();
        w = praca(tr);
        // A piece of work refuses by returning without bOk; its text in sBlad survives the
        // rollback.
        if (w.ok())
            tr.commit();
        else
            tr.rollback();
    } catch (const std::exception &e) {
        // The failure may come from start itself, hence the test before rolling back. The result
        // is reset because the work may already have filled it as a success when the commit
        // failed.
        if (tr.inTransaction())
            tr.rollback();
        w.bOk = false;
        w.iId = 0;
        w.sBlad = CTeksty::sOpisBledu(e);
    }
    return w;
}

// The order 1 to 9 has to match the lists it is paired with: the mapped expressions in
// powielSzablon and the fields read by number in wstawWartosci.
QString kolumnyAlg(const QString &przedrostek = {})
{
    QStringList k;
    for (int i = 1; i <= 9; ++i)
        k << przedrostek + QStringLiteral("ID_ALG%1").arg(i);
    return k.join(QStringLiteral(", "));
}

} // namespace

int iOstatniZestawKopii()
{
    return g_ostatniZestaw;
}

// Goes from the top down: a new set, its algorithms, their components, the template's header and
// finally its rows. The later steps find their new parents through the set number g and the
// symbols, so the algorithms must be in place before the components and the rows.
Wynik powielSzablon(int iIdSzablonu)
{
    return wTransakcji([iIdSzablonu](fb::Transaction &tr) {
        Wynik w;
        const int iZrodlo = jeden(tr, QStringLiteral("SELECT ID_TYPU FROM ZE_SZABLONY WHERE ID = ?"), {iIdSzablonu});
        if (iZrodlo <= 0) {
            w.sBlad = QStringLiteral("Brak szablonu.");
            return w;
        }
        // Firebird generators stand outside transactions: a number taken here is not given back by
        // a rollback, so gaps in the identifiers are normal.
        const int g = jeden(tr, QStringLiteral("SELECT GEN_ID(GEN_ZE_ALGORYTMY_TYPY_ID, 1) FROM RDB$DATABASE"));
        wykonaj(tr, QStringLiteral("INSERT INTO ZE_ALGORYTMY_TYPY (ID, TYP, NAZWA) VALUES (?, ?, ?)"), {g, g, QString::number(g)});
        // Symbols are copied unchanged because two later steps match each copy with its original
        // by them.
        wykonaj(tr, QStringLiteral("INSERT INTO ZE_ALGORYTM (ID, ID_TYP, SYMBOL, NAZWA, CZESC, DZIAL, NUMER, WZOR, WARUNEK, "
                                   "ZAOKRAGLAJ, KATEGORIA, WARTOSC) SELECT GEN_ID(GEN_ZE_ALGORYTM_ID, 1), ?, SYMBOL, NAZWA, "
                                   "CZESC, DZIAL, NUMER, WZOR, WARUNEK, ZAOKRAGLAJ, KATEGORIA, WARTOSC FROM ZE_ALGORYTM "
                                   "WHERE ID_TYP = ?"),
                {g, iZrodlo});
        // Components follow their algorithm by its symbol, unique within a set.
        wykonaj(tr, QStringLiteral("INSERT INTO ZE_ALGORYTM_SKLAD (ID, ID_ALGORYTMU, SKLADNIK, NAZWA_WYSWIETLANA, "
                                   "ALGORYTM_SKLADOWY, WARTOSC, STRONA) SELECT GEN_ID(GEN_ZE_ALGORYTM_SKLAD_ID, 1), N.ID, "
                                   "S.SKLADNIK, S.NAZWA_WYSWIETLANA, S.ALGORYTM_SKLADOWY, S.WARTOSC, S.STRONA "
                                   "FROM ZE_ALGORYTM_SKLAD S JOIN ZE_ALGORYTM O ON O.ID = S.ID_ALGORYTMU "
                                   "JOIN ZE_ALGORYTM N ON N.ID_TYP = ? AND N.SYMBOL = O.SYMBOL WHERE O.ID_TYP = ?"),
                {g, iZrodlo});
        const int iNowy = jeden(tr, QStringLiteral("SELECT GEN_ID(GEN_ZE_SZABLONY_ID, 1) FROM RDB$DATABASE"));
        // One list serves as the target and as the source of the INSERT, so the two sides cannot
        // get out of step. generujWydruk builds a similar list for the printout's header; a new
        // header column belongs in both.
        QStringList kol = {QStringLiteral("NAZWA_SZABLONU"), QStringLiteral("LICZBA_KOLUMN"), QStringLiteral("ORIENTACJA")};
        for (int i = 1; i <= 9; ++i)
            kol << QStringLiteral("NAZWAK%1").arg(i) << QStringLiteral("JAKABAZA%1").arg(i);
        const QString sKol = kol.join(QStringLiteral(", "));
        wykonaj(tr, QStringLiteral("INSERT INTO ZE_SZABLONY (ID, ID_TYPU, %1) SELECT ?, ?, %1 FROM ZE_SZABLONY WHERE ID = ?")
                        .arg(sKol),
                {iNowy, g, iIdSzablonu});
        // Translates the nine algorithm columns. With g = 40, an identifier whose algorithm has
        // the symbol A012 becomes the identifier of A012 in set 40. The subquery gives NULL when
        // the new set has no such symbol, and COALESCE turns that into 0; two rows with one symbol
        // would make it an error. Values that are empty, 0 or negative pass unchanged through the
        // last argument of IIF.
        QStringList mapa;
        for (int i = 1; i <= 9; ++i)
            mapa << QStringLiteral("IIF(R.ID_ALG%1 > 0, COALESCE((SELECT N.ID FROM ZE_ALGORYTM O JOIN ZE_ALGORYTM N ON "
                                   "N.ID_TYP = %2 AND N.SYMBOL = O.SYMBOL WHERE O.ID = R.ID_ALG%1), 0), R.ID_ALG%1)")
                        .arg(i)
                        .arg(g);
        wykonaj(tr, QStringLiteral("INSERT INTO ZE_SZABLONY_WIERSZE (ID, ID_SZABLONU, NR_POZ, NAZWA_POZYCJI_CZ1, "
                                   "NAZWA_POZYCJI_CZ2, POGRUBIENIE, %1) SELECT GEN_ID(GEN_ZE_SZABLONY_WIERSZE_ID, 1), ?, "
                                   "R.NR_POZ, R.NAZWA_POZYCJI_CZ1, R.NAZWA_POZYCJI_CZ2, R.POGRUBIENIE, %2 "
                                   "FROM ZE_SZABLONY_WIERSZE R WHERE R.ID_SZABLONU = ? ORDER BY R.ID")
                        .arg(kolumnyAlg(), mapa.join(QStringLiteral(", "))),
                {iNowy, iIdSzablonu});
        g_ostatniZestaw = g;
        w.iId = iNowy;
        w.bOk = true;
        return w;
    });
}

// Reads the algorithms into a list first and inserts afterwards, so the gauge knows the total from
// the first row. The rows are added beside those the template already has, with NR_POZ counted
// from 1. A set without algorithms succeeds with iId 0.
Wynik utworzWiersze(int iIdSzablonu, int iIdTypu, const Postep &postep)
{
    return wTransakcji([iIdSzablonu, iIdTypu, &postep](fb::Transaction &tr) {
        Wynik w;
        QList<QPair<int, QString>> alg;
        {
            fb::Sql s(sesjaMain()->dbGlowna, &tr);
            s.setSql(QStringLiteral("SELECT ID, NAZWA FROM ZE_ALGORYTM WHERE ID_TYP = ? ORDER BY CZESC ASC, DZIAL ASC, NUMER ASC"));
            s.params()[0].setValue(iIdTypu);
            s.execQuery();
            for (; !s.eof(); s.next())
                alg << qMakePair(s.field(0).asInteger(), s.field(1).asString());
        }
        fb::Sql i(sesjaMain()->dbGlowna, &tr);
        // Set once and run again for each row with new parameters. ID_ALG2 to ID_ALG9 are not
        // named, so they take the table's defaults.
        i.setSql(QStringLiteral("INSERT INTO ZE_SZABLONY_WIERSZE (ID, ID_SZABLONU, NR_POZ, NAZWA_POZYCJI_CZ2, ID_ALG1, POGRUBIENIE) "
                                "VALUES (GEN_ID(GEN_ZE_SZABLONY_WIERSZE_ID, 1), ?, ?, ?, ?, 0)"));
        int nr = 0;
        for (const auto &a : alg) {
            i.params()[0].setValue(iIdSzablonu);
            i.params()[1].setValue(++nr);
            i.params()[2].setValue(a.second);
            i.params()[3].setValue(a.first);
            i.execQuery();
            if (postep)
                postep(nr, int(alg.size()));
        }
        w.iId = nr;
        w.bOk = true;
        return w;
    });
}

Wynik generujWydruk(int iIdSzablonu, const Postep &postep)
{
    return wTransakcji([iIdSzablonu, &postep](fb::Transaction &tr) {
        Wynik w;
        const int iWierszy = jeden(tr, QStringLiteral("SELECT COUNT(*) FROM ZE_SZABLONY_WIERSZE WHERE ID_SZABLONU = ?"), {iIdSzablonu});
        if (postep)
            postep(0, iWierszy);
        // Refused before a printout number is taken from the generator. Returning without bOk
        // makes wTransakcji roll back.
        if (iWierszy == 0) {
            w.sBlad = QStringLiteral("Brak wierszy w wybranym szablonie !\nZałóż wiersze a potem twórz wydruk");
            return w;
        }
        const int id = jeden(tr, QStringLiteral("SELECT GEN_ID(GEN_ZE_WYDRUKI_ID, 1) FROM RDB$DATABASE"));
        QStringList kol = {QStringLiteral("LICZBA_KOLUMN"), QStringLiteral("ORIENTACJA")};
        for (int i = 1; i <= 9; ++i)
            kol << QStringLiteral("NAZWAK%1").arg(i) << QStringLiteral("JAKABAZA%1").arg(i);
        const QString sKol = kol.join(QStringLiteral(", "));
        // The printout gets its own copy of the title, captions and column years, so a later
        // change of the template does not alter it.
        wykonaj(tr, QStringLiteral("INSERT INTO ZE_WYDRUKI (ID, ID_SZABLONU, TYTUL, %1) SELECT ?, ID, NAZWA_SZABLONU, %1 "
                                   "FROM ZE_SZABLONY WHERE ID = ?")
                        .arg(sKol),
                {id, iIdSzablonu});
        QStringList zera;
        for (int i = 1; i <= 9; ++i)
            zera << QStringLiteral("WARTOSC%1").arg(i);
        // The nine literal zeros pair with WARTOSC1 to WARTOSC9 at the end of the column list. A
        // change in the number of value columns must touch the loop and the zeros together, or the
        // two lists no longer have the same length.
        wykonaj(tr, QStringLiteral("INSERT INTO ZE_WYDRUKI_WIERSZE (ID, ID_WYDRUKU, NR_POZ, NAZWA_POZYCJI_CZ1, NAZWA_POZYCJI_CZ2, "
                                   "POGRUBIENIE, %1, %2) SELECT GEN_ID(GEN_ZE_WYDRUKI_WIERSZE_ID, 1), ?, NR_POZ, "
                                   "NAZWA_POZYCJI_CZ1, NAZWA_POZYCJI_CZ2, POGRUBIENIE, %1, 0, 0, 0, 0, 0, 0, 0, 0, 0 "
                                   "FROM ZE_SZABLONY_WIERSZE WHERE ID_SZABLONU = ? ORDER BY ID")
                        .arg(kolumnyAlg(), zera.join(QStringLiteral(", "))),
                {id, iIdSzablonu});
        // The rows go in one statement, so the gauge fills once they are all written.
        if (postep)
            postep(iWierszy, iWierszy);
        w.iId = id;
        w.bOk = true;
        return w;
    });
}

Wynik kopiujKolumne(int iIdSzablonu, const QString &sZ, const QString &sDo)
{
    bool ok1 = false, ok2 = false;
    // Spaces around the number are allowed: " 3 " gives 3. Text that is no number clears the flag,
    // which is tested before the range.
    const int z = sZ.trimmed().toInt(&ok1), d = sDo.trimmed().toInt(&ok2);
    if (!ok1 || !ok2 || z < 1 || z > 9 || d < 1 || d > 9) {
        Wynik w;
        w.sBlad = QStringLiteral("Nieprawidłowe kolumny\nKolumny mają numery od 1 do 9.");
        return w;
    }
    Wynik w = wTransakcji([&](fb::Transaction &tr) {
        Wynik r;
        // The column names come from checked numbers only.
        wykonaj(tr, QStringLiteral("UPDATE ZE_SZABLONY_WIERSZE SET ID_ALG%1 = COALESCE(ID_ALG%2, 0) WHERE ID_SZABLONU = ?")
                        .arg(d)
                        .arg(z),
                {iIdSzablonu});
        r.bOk = true;
        return r;
    });
    // The same heading as for refused numbers is put in front of the database's text.
    if (!w.ok())
        w.sBlad = QStringLiteral("Nieprawidłowe kolumny\n") + w.sBlad;
    return w;
}

// Has no handler of its own, so a database error reaches the caller as an exception. A printout
// that does not exist gives false.
bool bCzyRokUbiegly(int iIdWydruku)
{
    if (!dmMain || !sesjaMain()->dbGlowna)
        return false;
    fb::Sql s(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
    QStringList k;
    for (int i = 1; i <= 9; ++i)
        k << QStringLiteral("JAKABAZA%1").arg(i);
    s.setSql(QStringLiteral("SELECT LICZBA_KOLUMN, %1 FROM ZE_WYDRUKI WHERE ID = ?").arg(k.join(QStringLiteral(", "))));
    s.params()[0].setValue(iIdWydruku);
    s.execQuery();
    bool b = false;
    if (!s.eof()) {
        const int n = s.field(0).asInteger();
        // Field 0 is LICZBA_KOLUMN, so JAKABAZA1 is field 1. Columns beyond the count are ignored:
        // with LICZBA_KOLUMN 3, a negative JAKABAZA5 does not make the answer true. An empty year
        // counts as the current one.
        for (int i = 1; i <= 9 && i <= n; ++i)
            if (!s.field(i).isNull() && s.field(i).asInteger() < 0)
                b = true;
    }
    s.close();
    return b;
}

// Brings three things together in memory: algorithm identifiers with their table numbers, printout
// columns with their years, and rows with their algorithms. It computes nothing, so
// iWyliczAlgorytmy must have run on the same set before, once for each year the columns use; a
// number missing from its table gives 0. DMZ must exist.
Wynik wstawWartosci(int iIdWydruku, int iIdTypu, const Postep &postep)
{
    return wTransakcji([&](fb::Transaction &tr) {
        Wynik w;
        // The set's algorithms by identifier: their number in the value tables.
        QHash<int, int> numer;
        {
            auto q = zapytanie(tr, QStringLiteral("SELECT ID, SYMBOL FROM ZE_ALGORYTM WHERE ID_TYP = ?"), {iIdTypu});
            fb::Sql &s = *q;
            s.execQuery();
            for (; !s.eof(); s.next()) {
                const QString sym = s.field(1).asString();
                bool ok = false;
                // "A615" gives 615, the key under which iWyliczAlgorytmy stored the value. Symbols
                // of another length or without a number are left out, and cells pointing at them
                // get 0.
                const int n = sym.mid(1, 3).toInt(&ok);
                if (sym.size() == 4 && ok)
                    numer.insert(s.field(0).asInteger(), n);
            }
        }
        // Indexed by column number 1 to 9; element 0 is unused, so i means the same in the arrays
        // and in the column names.
        bool pop[10] = {};
        {
            QStringList k;
            for (int i = 1; i <= 9; ++i)
                k << QStringLiteral("JAKABAZA%1").arg(i);
            auto q = zapytanie(tr, QStringLiteral("SELECT %1 FROM ZE_WYDRUKI WHERE ID = ?").arg(k.join(QStringLiteral(", "))),
                               {iIdWydruku});
            fb::Sql &s = *q;
            s.execQuery();
            if (s.eof()) {
                w.sBlad = QStringLiteral("Brak wydruku.");
                return w;
            }
            // Here JAKABAZA1 is field 0, hence i - 1. The nine columns are read whatever
            // LICZBA_KOLUMN says.
            for (int i = 1; i <= 9; ++i)
                pop[i] = !s.field(i - 1).isNull() && s.field(i - 1).asInteger() < 0;
        }
        // One printout row in memory: alg[1] to alg[9] hold algorithm identifiers, 0 for an empty
        // cell.
        struct Wiersz {
            int id;
            int alg[10];
        };
        // The rows are collected before the first UPDATE, so the reading query is finished when
        // the table changes and the gauge knows its total.
        std::vector<Wiersz> wiersze;
        {
            auto q = zapytanie(tr, QStringLiteral("SELECT ID, %1 FROM ZE_WYDRUKI_WIERSZE WHERE ID_WYDRUKU = ?").arg(kolumnyAlg()),
                               {iIdWydruku});
            fb::Sql &s = *q;
            s.execQuery();
            for (; !s.eof(); s.next()) {
                Wiersz r{s.field(0).asInteger(), {}};
                for (int i = 1; i <= 9; ++i)
                    r.alg[i] = s.field(i).isNull() ? 0 : s.field(i).asInteger();
                wiersze.push_back(r);
            }
        }
        QStringList ust;
        for (int i = 1; i <= 9; ++i)
            ust << QStringLiteral("WARTOSC%1 = ?").arg(i);
        fb::Sql u(sesjaMain()->dbGlowna, &tr);
        u.setSql(QStringLiteral("UPDATE ZE_WYDRUKI_WIERSZE SET %1 WHERE ID = ?").arg(ust.join(QStringLiteral(", "))));
        const int iWierszy = int(wiersze.size());
        if (postep)
            postep(0, iWierszy);
        int iZrobione = 0;
        for (const Wiersz &r : wiersze) {
            for (int i = 1; i <= 9; ++i) {
                sys::Decimal v(0, 4);
                // An identifier from another set is not in numer and leaves the cell at 0. If
                // alg[2] belongs to symbol A012 and pop[2] is true, the cell takes number 12 from
                // WartosciAlgorytmowPop, brought to four decimals.
                const auto it = numer.constFind(r.alg[i]);
                if (r.alg[i] > 0 && it != numer.constEnd())
                    v = (pop[i] ? DMZ->WartosciAlgorytmowPop : DMZ->WartosciAlgorytmow).value(*it, sys::Decimal(0, 4)).rescaled(4);
                u.params()[i - 1].setValue(QVariant::fromValue(v));
            }
            // Parameters count from 0: the values fill 0 to 8, and the row's identifier comes last
            // as 9.
            u.params()[9].setValue(r.id);
            u.execQuery();
            if (postep)
                postep(++iZrobione, iWierszy);
        }
        w.iId = int(wiersze.size());
        w.bOk = true;
        return w;
    });
}

} // namespace zestawienia
