#pragma once
// Tran files of the DOS edition or another system: every record one side of one posting,
// consecutive records of one code and number one document. An import reads and checks the
// whole file first; then the documents go into the ledger in one transaction, all or none. An
// export writes a period's postings into a copy of the DOS edition's structure file, whole or
// not at all.

#include <sys/codepage.h>
#include <sys/decimal.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

#include <optional>
#include <stdexcept>

namespace fb {
class Database;
}

namespace tran {

// A file or record that cannot be imported; the text names the file, record and field.
class Blad : public std::runtime_error {
public:
    explicit Blad(const QString &sTekst) : std::runtime_error(sTekst.toStdString()), m_tekst(sTekst) {}
    const QString &tekst() const { return m_tekst; }

private:
    QString m_tekst;
};

// The export file that could not be written; the text is the file's name.
class BladPliku : public Blad {
public:
    using Blad::Blad;
};

struct Dekret {
    int iRekord = 0; // in the file, from 1
    QString sWn, sMa;
    sys::Decimal kwota;
    QString sTresc;
    QDate tDataOperacji; // null: no date
    QDate tDataPlatnosci;
    QString sNrRach;
    QString sParagraf;
};

struct Dokument {
    int iRekord = 0; // its first record
    QString sKod;
    int iNumer = 0;
    QDate tData;
    QString sOpis;
    QVector<Dekret> dekrety;
};

// The documents of the file in its order, the Polish letters of its texts read by the letter
// standard of the installation's DOS files. Throws Blad for a damaged file, a number that is no
// whole number, or a date text that is not six digits of a day that exists.
QVector<Dokument> wczytaj(const QString &sSciezka, sys::PolishLetters standard);

// Throws Blad naming the first record of the file whose document or operation date lies outside
// the fiscal year iRok (nothing when iRok is not positive); records without a date pass.
void vSprawdzRok(const QVector<Dokument> &dokumenty, const QString &sSciezka, int iRok);

// Throws Blad naming the first record whose amount, or the first document whose debit or credit
// side sums to an amount, the ledger's amount columns cannot hold (13 digits before the point):
// checked before anything is asked or written.
void vSprawdzKwoty(const QVector<Dokument> &dokumenty, const QString &sSciezka);

// The Polish code page a dBase header's code-page byte names (852 in its several markings,
// Mazovia, Windows-1250); nothing for a byte that names none of them.
std::optional<sys::PolishLetters> stronaKodowaNaglowka(quint8 bajt);
// The standard's name as the settings show it, with its code page.
QString sNazwaStandardu(sys::PolishLetters standard);
// A sentence when the header of the dBase file names another Polish code page than the
// standard; empty when it names the same one or none. Throws Blad for a file that cannot be read.
QString sUwagaStronyKodowej(const QString &sSciezka, sys::PolishLetters standard);

// The texts of the file checked for what a wrong letter standard gives (sys::checkLetters), before
// anything is read into documents. Throws Blad for a file that cannot be read.
sys::LetterCheck sprawdzLitery(const QString &sSciezka, sys::PolishLetters standard);

// The symbol with "-" after its third character when longer than three.
QString sSymbol(const QString &sSymKonta);
// "yymmdd" as 20yy-mm-dd; an empty text gives no date. Nothing when it is no such day.
std::optional<QDate> tData(const QString &sTekst, bool *bPusta);

// Writes every document through the posting interface in one transaction of the database,
// committed only when all were written. iKody gives each document's code ID (same order).
// Throws Blad naming the record of the first refusal; then nothing stays.
// postep hears the share written, in whole percent.
int iZapisz(fb::Database *db, int iOkres, const QVector<Dokument> &dokumenty, const QVector<int> &iKody,
            const std::function<void(int)> &postep = {});

// What the import and export windows read of the ledger, each in a read of its own: whether a
// period takes documents (added, not closed, not booked); a document code's ID (0: none of that
// code); the periods with their names and descriptions in order; the document codes in Polish
// order. Throw on a database failure.
bool bOkresOtwarty(fb::Database *db, int iOkres);
int iKodDokumentu(fb::Database *db, const QString &sKod);
struct Okres {
    int iId = 0;
    QString sNazwa, sOpis;
};
QVector<Okres> okresy(fb::Database *db);
QStringList kodyDokumentow(fb::Database *db);

// The header every exported record carries in one-document mode.
struct JedenDokument {
    QString sRodzaj;
    QString sNumer;
    QDate tData;
};

// The export file's name: folder, "TRAN", the period as two digits, the operator, ".DBF";
// empty when the operator's code holds a folder separator or a control character.
QString sNazwaPliku(const QString &sKatalog, int iOkres, const QString &sOperator);
// The side's symbol as the DOS edition writes it: without its fourth character.
QString sSymbolDos(const QString &sSymbol);
// Writes every posting side of the period that has an account into a copy of the structure
// file, named sPlik, its Polish letters in the installation's letter standard; a structure
// whose header names another Polish code page gets the standard's marking. With jeden, under
// that one header with running positions. Returns the number of records. Throws Blad (the file
// is then not made).
int iEksportuj(fb::Database *db, int iOkres, const QString &sStruktura, const QString &sPlik, sys::PolishLetters standard,
               const std::optional<JedenDokument> &jeden, const std::function<void(int, int)> &postep = {});

} // namespace tran
