/*
 * Runs the SELECT statements behind the VAT windows' lists, lookups and checks on the main
 * session's database. Reads of text rows go through czytajListe, which checks the session and
 * hands the SQL and its parameters to odczytvat; single values come from pierwszyZListy on top of
 * it. Three reads that return QVariant rows call odczytvat::wiersze directly and so repeat the
 * session check. Nothing is kept between calls, and rows carry no column names, so the column
 * order of each SELECT is part of the contract with its callers.
 */
#include "listyvat.h"

#include "odczytvat.h"

#include "corelib/session/sesja.h"

#include <QVariant>
#include <stdexcept>

namespace listyvat {

namespace {

// The session is tested before its database because the second test dereferences the first. A
// missing connection throws and does not return an empty list, so a caller can tell it from a
// query that found nothing. The values in p fill the ? markers from left to right.
Wiersze czytajListe(const QString &sql, const QVariantList &p = {})
{
    if (!sesjaMain() || !sesjaMain()->dbGlowna)
        throw std::runtime_error("Brak połączenia z bazą danych.");
    return odczytvat::teksty(sesjaMain()->dbGlowna, sql, p);
}

// Takes column 0 of the first row. A missing row and a null column both come out as an empty text,
// so a caller that must tell them apart cannot use this.
QString pierwszyZListy(const QString &sql, const QVariantList &p)
{
    const Wiersze w = czytajListe(sql, p);
    return w.isEmpty() ? QString() : w.first().value(0);
}

} // namespace

Wiersze okresy() { return czytajListe(QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID > 0 ORDER BY ID")); }
Wiersze okresyZRokiem() { return czytajListe(QStringLiteral("SELECT ID, NAZWA, ROK FROM JV_ROK_OBRACHUNKOWY WHERE ID > 0 ORDER BY ID")); }
Wiersze rejestry(int iRodzaj)
{
    // ID breaks ties between registers with the same NUMER, which keeps their order the same from
    // one read to the next.
    return czytajListe(QStringLiteral("SELECT ID, OPIS FROM RE_REJESTRY WHERE RODZAJ = ? ORDER BY NUMER, ID"), {iRodzaj});
}
// Both sides are mixed in one sequence by NUMER; RODZAJ comes third so that the caller can split
// them.
Wiersze wszystkieRejestry() { return czytajListe(QStringLiteral("SELECT ID, OPIS, RODZAJ FROM RE_REJESTRY ORDER BY NUMER")); }
Wiersze typyRejestru() { return czytajListe(QStringLiteral("SELECT ID, OPIS FROM RE_TYPY_REJESTRU ORDER BY ID")); }
Wiersze typyRejestru(int iRodzaj)
{
    return czytajListe(QStringLiteral("SELECT ID, OPIS FROM RE_TYPY_REJESTRU WHERE RODZAJ = ? ORDER BY ID"), {iRodzaj});
}
QString sOpisTypu(int iTyp) { return pierwszyZListy(QStringLiteral("SELECT OPIS FROM RE_TYPY_REJESTRU WHERE ID = ?"), {iTyp}); }
// An empty text turns into 0 in toInt(), so an unknown register and one with a null type look
// alike. The global iTypRejestru in obliczenia.cpp reads the data module's dataset instead and
// answers -1 for an unknown register, so a test written for one does not fit the other.
int iTypRejestru(int iRejestr)
{
    return pierwszyZListy(QStringLiteral("SELECT ID_TYPU_REJESTRU FROM RE_REJESTRY WHERE ID = ?"), {iRejestr}).toInt();
}
Wiersze kodyDokumentow() { return czytajListe(QStringLiteral("SELECT ID, KOD FROM JV_KODY_DOK ORDER BY KOD")); }
Wiersze kodyDokumentowZOpisem()
{
    // In SQL a null joined with || makes the whole text null, hence the COALESCE: code "FV"
    // without a description gives "FV - " and not a blank entry. TRIM removes padding around the
    // code before the dash.
    return czytajListe(QStringLiteral("SELECT ID, TRIM(KOD) || ' - ' || COALESCE(OPIS, '') FROM JV_KODY_DOK ORDER BY KOD"));
}
Wiersze stawki() { return czytajListe(QStringLiteral("SELECT ID, SYMBOL FROM RE_STAWKI_VAT ORDER BY KOLEJNY, ID")); }
// The OR keeps the rate already used by a record in the list after it has been deactivated;
// without it an old record would have no entry to show. An iStawka that matches no row leaves just
// the active rates.
Wiersze stawkiAktywne(int iStawka)
{
    return czytajListe(QStringLiteral("SELECT ID, OPIS FROM RE_STAWKI_VAT WHERE AKTYWNY = 1 OR ID = ? ORDER BY KOLEJNY, ID"), {iStawka});
}
QString sKlasaStawki(int iStawka) { return pierwszyZListy(QStringLiteral("SELECT NADANY_KOD FROM RE_STAWKI_VAT WHERE ID = ?"), {iStawka}); }
Wiersze cechy() { return czytajListe(QStringLiteral("SELECT ID, OPIS FROM RE_CECHY ORDER BY ID")); }
Wiersze listaCech() { return czytajListe(QStringLiteral("SELECT OPIS, ID FROM RE_CECHY ORDER BY ID")); }
Wiersze grupy() { return czytajListe(QStringLiteral("SELECT ID, OPIS FROM RE_GRUPY_REJESTRU ORDER BY ID")); }
// Takes an exact match of the type. Groups of type 0, which listaGrup adds to every type, do not
// appear here unless iTyp is 0 itself.
Wiersze grupyTypu(int iTyp)
{
    return czytajListe(QStringLiteral("SELECT ID, OPIS FROM RE_GRUPY_REJESTRU WHERE ID_TYPU_REJESTRU = ? ORDER BY NR, ID"), {iTyp});
}
Wiersze opisyRejestru(int iRejestr)
{
    return czytajListe(QStringLiteral("SELECT ID, OPIS FROM RE_REJ_OPISY WHERE ID_REJESTRU = ? ORDER BY NR_POZ"), {iRejestr});
}
// Goes to odczytvat::wiersze so that the columns arrive as QVariants and not as texts. That path
// bypasses czytajListe, so the session check has to stand here too.
QList<QVariantList> opisRejestru(int iOpis)
{
    if (!sesjaMain() || !sesjaMain()->dbGlowna)
        throw std::runtime_error("Brak połączenia z bazą danych.");
    return odczytvat::wiersze(sesjaMain()->dbGlowna, QStringLiteral("SELECT ID_STAWKA_VAT, ID_GRUPA, ID_CECHA1, ODLICZANIE FROM RE_REJ_OPISY WHERE ID = ?"), {iOpis});
}
Wiersze magazyny()
{
    return czytajListe(QStringLiteral("SELECT ID, NR_MAGAZYNU, NAZWA_MAGAZYNU FROM KL_MAGAZYNY WHERE ID > 0 ORDER BY NR_MAGAZYNU, ID"));
}
Wiersze magazynySzablonow()
{
    // The key in the first column is the warehouse number, not its ID, which matches NR_MAGAZYNU
    // as listaDekretowPZ reads it from the templates. Warehouse 3 without a name is shown as "3 ",
    // since COALESCE keeps a null name from blanking the label.
    return czytajListe(QStringLiteral("SELECT NR_MAGAZYNU, NR_MAGAZYNU || ' ' || COALESCE(NAZWA_MAGAZYNU, '') FROM KL_MAGAZYNY "
                                 "WHERE ID > 0 ORDER BY NR_MAGAZYNU"));
}
Wiersze bankiKontrahenta(int iKontrahent)
{
    return czytajListe(QStringLiteral("SELECT ID, KONTO || ' ' || COALESCE(NAZWA, '') FROM KL_BANK_KONTO WHERE ID_KONTR = ? ORDER BY ID"),
                  {iKontrahent});
}
QList<QVariantList> kontrahent(int iKontrahent)
{
    if (!sesjaMain() || !sesjaMain()->dbGlowna)
        throw std::runtime_error("Brak połączenia z bazą danych.");
    return odczytvat::wiersze(sesjaMain()->dbGlowna, QStringLiteral("SELECT PELNA, NAZWA_JV, SKROT, NIP, KOD_JV FROM KL_KONTAKT WHERE ID = ?"), {iKontrahent});
}
Wiersze adresKontrahenta(int iKontrahent)
{
    return czytajListe(QStringLiteral("SELECT PELNA, ULICA, BUDYNEK, LOKAL, KOD_POCZT, MIEJSCOWOSC, NIP FROM KL_KONTAKT WHERE ID = ?"),
                  {iKontrahent});
}
Wiersze kontrahentWgSkrotu(const QString &sSkrot)
{
    // When several counterparties share the short name, the one with the lowest ID is taken.
    // NULLIF turns a blank PELNA into null so that COALESCE moves on: PELNA of three spaces and
    // NAZWA_JV "Alfa" give "Alfa".
    return czytajListe(QStringLiteral("SELECT FIRST 1 ID, SKROT, COALESCE(NULLIF(TRIM(PELNA), ''), NAZWA_JV) FROM KL_KONTAKT "
                                 "WHERE SKROT = ? ORDER BY ID"),
                  {sSkrot});
}
// Picks the name by the same rule as kontrahentWgSkrotu, so both ways of choosing a counterparty
// show the same name. There is no ID column here, which puts SKROT at index 0 and not 1.
Wiersze kontrahentStatystyk(int iKontrahent)
{
    return czytajListe(QStringLiteral("SELECT SKROT, COALESCE(NULLIF(TRIM(PELNA), ''), NAZWA_JV) FROM KL_KONTAKT WHERE ID = ?"), {iKontrahent});
}
Wiersze kontrahentWgPoczatku(const QString &sKolumna, const QString &sTekst)
{
    // The column is one of three fixed names; the text is a parameter.
    if (sKolumna != QLatin1String("SKROT") && sKolumna != QLatin1String("KOD_JV") && sKolumna != QLatin1String("NIP"))
        return {};
    // A column name cannot be bound as a parameter, so it is placed in the SQL text, and the check
    // above must stay ahead of this line. One arg() call fills both %1 markers. Of several matches
    // the lowest ID wins.
    return czytajListe(QStringLiteral("SELECT FIRST 1 ID, %1 FROM KL_KONTAKT WHERE ID > 0 AND %1 STARTING WITH ? ORDER BY ID").arg(sKolumna),
                  {sTekst});
}
QString sNumerDokumentu(int iDokument) { return pierwszyZListy(QStringLiteral("SELECT NUMER_DOK FROM JV_DOKUMENTY WHERE ID = ?"), {iDokument}); }
QString sNumerFaktury(int iFaktura) { return pierwszyZListy(QStringLiteral("SELECT NR_FAKTURY FROM DOK_FZ WHERE ID = ?"), {iFaktura}); }
QList<QVariantList> fakturaZakupu(int iFaktura)
{
    if (!sesjaMain() || !sesjaMain()->dbGlowna)
        throw std::runtime_error("Brak połączenia z bazą danych.");
    return odczytvat::wiersze(sesjaMain()->dbGlowna, QStringLiteral("SELECT NR_FAKTURY, ID_OKRESU, ID_DOKUMENTU_JV, DATA_WYSTAWIENIA FROM DOK_FZ WHERE ID = ?"), {iFaktura});
}

// The cases are tested in this order: bWszystkie ignores the search text and also returns rows
// with ID 0 or below, while the other two keep to IDs above 0.
Wiersze tresci(bool bWszystkie, const QString &sSzukaj)
{
    // The typed text is a bound value: an apostrophe in it is only a character.
    if (bWszystkie)
        return czytajListe(QStringLiteral("SELECT TRESC, ID, RODZAJ FROM RE_TRESC ORDER BY TRESC, ID"));
    // An empty text means no search. Rows with a null TRESC stay in this list, whereas a
    // CONTAINING test drops them because a comparison with null is not true.
    if (sSzukaj.isEmpty())
        return czytajListe(QStringLiteral("SELECT TRESC, ID, RODZAJ FROM RE_TRESC WHERE ID > 0 ORDER BY TRESC, ID"));
    // CONTAINING looks anywhere in the text and ignores case, so "vat" finds "Korekta VAT".
    return czytajListe(QStringLiteral("SELECT TRESC, ID, RODZAJ FROM RE_TRESC WHERE ID > 0 AND TRESC CONTAINING ? ORDER BY TRESC, ID"), {sSzukaj});
}
Wiersze listaStawek()
{
    // A null AKTYWNY is reported as 0, in line with stawkiAktywne, where null also fails the test
    // for 1.
    return czytajListe(QStringLiteral("SELECT KOLEJNY, SYMBOL, STAWKA, OPIS, KOD_FISKALNY, COALESCE(AKTYWNY, 0), ID, NADANY_KOD "
                                 "FROM RE_STAWKI_VAT ORDER BY KOLEJNY, ID"));
}
Wiersze listaMagazynow()
{
    return czytajListe(QStringLiteral("SELECT NR_MAGAZYNU, NAZWA_MAGAZYNU, ID FROM KL_MAGAZYNY WHERE ID > 0 ORDER BY NR_MAGAZYNU, ID"));
}
Wiersze listaGrup(int iTyp)
{
    // Type 0 in the table marks groups listed under every type: iTyp 3 returns groups of types 0
    // and 3. An iTyp of 0 lifts the filter and returns the groups of all types from 0 up. A null
    // AKTYWNY shows as "Nie", because IIF takes its second branch when the condition is unknown.
    if (iTyp != 0)
        return czytajListe(QStringLiteral("SELECT OPIS, IIF(AKTYWNY = 1, 'Tak', 'Nie'), ID FROM RE_GRUPY_REJESTRU WHERE ID_TYPU_REJESTRU IN (0, ?) "
                                     "ORDER BY ID"),
                      {iTyp});
    return czytajListe(QStringLiteral("SELECT OPIS, IIF(AKTYWNY = 1, 'Tak', 'Nie'), ID FROM RE_GRUPY_REJESTRU WHERE ID_TYPU_REJESTRU >= 0 ORDER BY ID"));
}
Wiersze listaTypow()
{
    // A RODZAJ other than 1 or 2, null included, gives an empty side. Sorting by RODZAJ puts the
    // purchase types ahead of the sales types.
    return czytajListe(QStringLiteral("SELECT OPIS, IIF(AKTYWNY = 1, 'Tak', 'Nie'), "
                                 "CASE RODZAJ WHEN 1 THEN 'Zakup' WHEN 2 THEN 'Sprzedaż' ELSE '' END, ID "
                                 "FROM RE_TYPY_REJESTRU ORDER BY RODZAJ, ID"));
}
Wiersze listaRejestrow(int iRodzaj)
{
    // The left joins keep a register that has no type or document code; its t.OPIS or k.KOD is
    // then empty. CZY_PZ is compared as the text '1' and CZY_DOKUMENT_JV as a number, and whatever
    // else they hold, null included, falls to the second label.
    return czytajListe(QStringLiteral("SELECT r.NUMER, r.OPIS, r.KONTO_BRUTTO, r.KONTO_GOTOWKOWE, t.OPIS, k.KOD, "
                                 "IIF(r.CZY_PZ = '1', '1 - PZ-tki', '0 - bez PZ'), IIF(r.CZY_DOKUMENT_JV = 1, 'Tak', 'Nie'), "
                                 "r.PODRODZAJ, r.ID FROM RE_REJESTRY r "
                                 "LEFT JOIN RE_TYPY_REJESTRU t ON t.ID = r.ID_TYPU_REJESTRU "
                                 "LEFT JOIN JV_KODY_DOK k ON k.ID = r.ID_KODU_DOK_JV WHERE r.RODZAJ = ? ORDER BY r.NUMER, r.ID"),
                  {iRodzaj});
}
Wiersze listaOpisowRejestru(int iRejestr)
{
    // SYMBOL (index 3) and NADANY_KOD (index 6) come from the same rate row. Lines without a rate,
    // feature or group stay in the list thanks to the left joins, with those columns empty.
    return czytajListe(QStringLiteral("SELECT o.NR_POZ, o.OPIS, o.ODLICZANIE, s.SYMBOL, c.OPIS, g.OPIS, s.NADANY_KOD, o.ID "
                                 "FROM RE_REJ_OPISY o LEFT JOIN RE_STAWKI_VAT s ON s.ID = o.ID_STAWKA_VAT "
                                 "LEFT JOIN RE_CECHY c ON c.ID = o.ID_CECHA1 LEFT JOIN RE_GRUPY_REJESTRU g ON g.ID = o.ID_GRUPA "
                                 "WHERE o.ID_REJESTRU = ? ORDER BY o.NR_POZ, o.ID"),
                  {iRejestr});
}
Wiersze listaRejestrowDekretow(int iRodzaj)
{
    // The cash account precedes the gross account here, the reverse of listaRejestrow, and CZY_PZ
    // comes raw and not as a label. Column indexes cannot be carried over between the two lists.
    return czytajListe(QStringLiteral("SELECT r.NUMER, r.OPIS, r.KONTO_GOTOWKOWE, r.KONTO_BRUTTO, k.KOD, r.PODRODZAJ, r.CZY_PZ, r.ID "
                                 "FROM RE_REJESTRY r LEFT JOIN JV_KODY_DOK k ON k.ID = r.ID_KODU_DOK_JV WHERE r.RODZAJ = ? "
                                 "ORDER BY r.NUMER, r.ID"),
                  {iRodzaj});
}
Wiersze listaDekretowPZ(int iRodzaj)
{
    // RODZAJ is bound as text for this table, while the queries on RE_REJESTRY bind the number.
    return czytajListe(QStringLiteral("SELECT NR_MAGAZYNU, WZOR_WN, WZOR_MA, ID FROM RE_TAB_DEKRETY_PZ WHERE RODZAJ = ? ORDER BY ID"),
                  {QString::number(iRodzaj)});
}
Wiersze listaDekretow(int iRejestr)
{
    return czytajListe(QStringLiteral("SELECT c.OPIS, d.TYP_SUMOWANIA, s.SYMBOL, d.WZOR_WN, d.WZOR_MA, d.ID FROM RE_TAB_DEKRETY d "
                                 "LEFT JOIN RE_CECHY c ON c.ID = d.ID_CECHA1 LEFT JOIN RE_STAWKI_VAT s ON s.ID = d.ID_STAWKA_VAT "
                                 "WHERE d.ID_REJESTRU = ? ORDER BY d.ID"),
                  {iRejestr});
}

Wiersze liniePozaTypemRejestru(bool bZakup, int iFaktura)
{
    // IS DISTINCT FROM treats null as a value, so a line without a group counts as a mismatch when
    // the register has a type; a plain <> would skip it. With a register of type 2 and lines of
    // types 2, 3 and no group, the count is 2. The markers are filled by number, not position: %1
    // is the invoice table and %2 its lines, and both must follow the same bZakup.
    return czytajListe(QStringLiteral("SELECT f.NR_FAKTURY, (SELECT COUNT(*) FROM %2 l LEFT JOIN RE_GRUPY_REJESTRU g ON g.ID = l.ID_GRUPA "
                                 "WHERE l.ID_FAKTURY = f.ID AND g.ID_TYPU_REJESTRU IS DISTINCT FROM r.ID_TYPU_REJESTRU) "
                                 "FROM %1 f LEFT JOIN RE_REJESTRY r ON r.ID = f.ID_REJESTRU WHERE f.ID = ?")
                      .arg(bZakup ? QStringLiteral("DOK_FZ") : QStringLiteral("DOK_FS"), bZakup ? QStringLiteral("RE_FZ") : QStringLiteral("RE_FS")),
                  {iFaktura});
}
Wiersze kompletnosc(bool bZakup, int iOkres)
{
    // The procedure is read like a table, with the period as its input. Its name cannot be bound,
    // so it is one of two constants. There is no ORDER BY: rows come in the order the procedure
    // yields them.
    return czytajListe(QStringLiteral("SELECT NR_FAKTURY, NR_DOKUMENTU_JV, BRUTTO_FAKTURY, NETTO_FAKTURY, NETTO_PZ, NR_PZ, "
                                 "UWAGA, ID_DOKUMENTU_JV, ID_FAKTURY, ID_PZ FROM %1(?)")
                      .arg(bZakup ? QStringLiteral("RE_KOMPLET_FZ") : QStringLiteral("RE_KOMPLET_FS")),
                  {iOkres});
}
Wiersze grupyParametrow() { return czytajListe(QStringLiteral("select ID, OPIS from RE_GRUPY_REJESTRU where ID > 0 order by ID")); }
Wiersze stawkiParametrow() { return czytajListe(QStringLiteral("select ID, OPIS from RE_STAWKI_VAT where ID > 0 order by ID")); }
int iKontoWgSymbolu(const QString &sSymbol)
{
    // The symbol must match in full. If more than one account is displayed under it, the lowest ID
    // is returned.
    return pierwszyZListy(QStringLiteral("select first 1 ID from JV_PLANKONT where NAZWA_WYSWIETLANA = ? order by ID"), {sSymbol}).toInt();
}

} // namespace listyvat
