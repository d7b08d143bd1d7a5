#pragma once
// The VAT dictionaries' rows as their editors write them: each change is one unit of work of
// its own, committed here whole or rolled back whole with the failure thrown to the window,
// which shows it and reads its list again.

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace slownikidane {

// A dictionary table: its name, the generator a new row's ID comes from, the columns its
// editor reads and writes, and those a new row gets fixed values in.
struct Tabela {
    QString sNazwa;
    QString sGenerator;
    QStringList kolumny;
    QVariantMap stale;
};

extern const Tabela kTresci;        // RE_TRESC: the posting texts
extern const Tabela kStawki;        // RE_STAWKI_VAT: every rate added here is of the taxed class
extern const Tabela kGrupy;         // RE_GRUPY_REJESTRU
extern const Tabela kRejestry;      // RE_REJESTRY
extern const Tabela kOpisyRejestru; // RE_REJ_OPISY
extern const Tabela kCechy;         // RE_CECHY
extern const Tabela kMagazyny;      // KL_MAGAZYNY
extern const Tabela kDekrety;       // RE_TAB_DEKRETY: the posting templates of a register
extern const Tabela kDekretyPZ;     // RE_TAB_DEKRETY_PZ: the posting templates of goods receipts

// The row's columns by name (null ones as null QVariants); empty when there is no such row.
// Throws on a database failure.
QVariantMap wiersz(const Tabela &t, int iId);
// Writes the columns given (each one of the table's) into the row iId, or into a new row with
// an ID from the table's generator when iId is 0, and commits; returns the row's ID. Throws,
// with nothing written, on a database failure.
int iZapisz(const Tabela &t, int iId, const QVariantMap &wartosci);
// Deletes the row and commits. Throws, with nothing deleted, on a database failure (a row
// others name is refused by its foreign key).
void vUsun(const Tabela &t, int iId);

// The library's parameters row (RE_PARAMETRY): the first by ID, made first with every switch
// off (and committed) when the database has none. Throws on a database failure.
QVariantMap parametry();
// The parameters row iId written with the columns given (each a column of RE_PARAMETRY the
// parameters window edits) and committed. Throws with nothing written.
void vZapiszParametry(int iId, const QVariantMap &wartosci);

// Of the accounts given, those the chart does not hold, in their order. Throws on a database
// failure.
QStringList brakujaceKonta(const QStringList &konta);

// A feature that no VAT line, description line or posting template names is deleted; false,
// with nothing deleted, when one does. Throws on a database failure.
bool bUsunCeche(int iCecha);

} // namespace slownikidane
