#pragma once
// What the VAT library's windows list and look up, read by name: each read in a read-only
// transaction of its own (odczytvat), so the windows hold no statements and commit nothing.
// Rows come as texts, a null as an empty text, in the column order each read names. Every
// read throws on a database failure.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace listyvat {

using Wiersze = QList<QStringList>;

// Fiscal periods above 0: ID, NAZWA; with the year: ID, NAZWA, ROK.
Wiersze okresy();
Wiersze okresyZRokiem();
// Registers of a side (1 purchase, 2 sales): ID, OPIS, by number; of both: ID, OPIS, RODZAJ.
Wiersze rejestry(int iRodzaj);
Wiersze wszystkieRejestry();
// Register types: ID, OPIS; of a side only; one's description.
Wiersze typyRejestru();
Wiersze typyRejestru(int iRodzaj);
QString sOpisTypu(int iTyp);
// The type of a register (0 when none).
int iTypRejestru(int iRejestr);
// Ledger document codes: ID, KOD; ID and "KOD - OPIS".
Wiersze kodyDokumentow();
Wiersze kodyDokumentowZOpisem();
// VAT rates: ID, SYMBOL by their order; the active ones and iStawka (ID, OPIS); a rate's class.
Wiersze stawki();
Wiersze stawkiAktywne(int iStawka);
QString sKlasaStawki(int iStawka);
// Features: ID, OPIS; for the features list OPIS, ID.
Wiersze cechy();
Wiersze listaCech();
// Tax groups: ID, OPIS of all; of one register type by their number.
Wiersze grupy();
Wiersze grupyTypu(int iTyp);
// The description lines of a register: ID, OPIS; one line's rate, group, feature, deduction.
Wiersze opisyRejestru(int iRejestr);
QList<QVariantList> opisRejestru(int iOpis);
// Warehouses above 0: ID, NR_MAGAZYNU, NAZWA_MAGAZYNU by number; for the posting templates
// NR_MAGAZYNU, "NR NAZWA".
Wiersze magazyny();
Wiersze magazynySzablonow();
// A counterparty's bank accounts: ID, "KONTO NAZWA".
Wiersze bankiKontrahenta(int iKontrahent);
// A counterparty: PELNA, NAZWA_JV, SKROT, NIP, KOD_JV; its address for a note: PELNA, ULICA,
// BUDYNEK, LOKAL, KOD_POCZT, MIEJSCOWOSC, NIP; by short name for the statements: ID, SKROT,
// name; by ID for the statements: SKROT, name.
QList<QVariantList> kontrahent(int iKontrahent);
Wiersze adresKontrahenta(int iKontrahent);
Wiersze kontrahentWgSkrotu(const QString &sSkrot);
Wiersze kontrahentStatystyk(int iKontrahent);
// The first counterparty above 0 whose column (SKROT, KOD_JV or NIP) begins with the text: ID,
// the column's value; none for another column.
Wiersze kontrahentWgPoczatku(const QString &sKolumna, const QString &sTekst);
// The ledger document's number.
QString sNumerDokumentu(int iDokument);
// A purchase invoice's number; its number, period, ledger document and issue date.
QString sNumerFaktury(int iFaktura);
QList<QVariantList> fakturaZakupu(int iFaktura);

// The dictionary windows' lists, the row's ID last (the texts list: TRESC, ID, RODZAJ).
Wiersze tresci(bool bWszystkie, const QString &sSzukaj);
Wiersze listaStawek();
Wiersze listaMagazynow(); // NR_MAGAZYNU, NAZWA_MAGAZYNU, ID: the reserved row for every warehouse (ID -1) apart
Wiersze listaGrup(int iTyp);
Wiersze listaTypow();
Wiersze listaRejestrow(int iRodzaj);
Wiersze listaOpisowRejestru(int iRejestr);
Wiersze listaRejestrowDekretow(int iRodzaj);
Wiersze listaDekretowPZ(int iRodzaj);
Wiersze listaDekretow(int iRejestr);

// An invoice of a side (bZakup: purchase) and the count of its VAT lines whose group is of
// another register type than its register's: NR_FAKTURY, count; none without the invoice.
Wiersze liniePozaTypemRejestru(bool bZakup, int iFaktura);
// The completeness findings of a side's invoices in a period (the RE_KOMPLET_FZ / _FS
// procedure): NR_FAKTURY, NR_DOKUMENTU_JV, BRUTTO_FAKTURY, NETTO_FAKTURY, NETTO_PZ, NR_PZ,
// UWAGA, ID_DOKUMENTU_JV, ID_FAKTURY, ID_PZ.
Wiersze kompletnosc(bool bZakup, int iOkres);
// The groups and rates above 0 the VAT-7 parameters choose from: ID, OPIS.
Wiersze grupyParametrow();
Wiersze stawkiParametrow();
// An account of the chart by its symbol as shown; 0 when none.
int iKontoWgSymbolu(const QString &sSymbol);

} // namespace listyvat
