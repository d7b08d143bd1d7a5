#pragma once
// The conversion of a DOS edition's year (its dBase files in one folder) into a company
// database Administrator has just created, and the opening balance loaded later into an open
// year. Every step writes through one connection and the caller's transaction and commits
// nothing: the caller commits a whole run or rolls it back, so a failure or a killed program
// leaves the database as it was before the run, and a rerun starts from there.
//
// A row the database refuses, a damaged file or a value that is no date or number stops the
// run with a Polish message naming the file and record (BladKonwersji). A file the folder
// lacks is reported on the status list and in the import log; its step does nothing.

#include <dbf/table.h>
#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/decimal.h>

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class BladKonwersji : public std::runtime_error {
public:
    explicit BladKonwersji(const QString &sKomunikat);
    QString sKomunikat;
};

// The settlement account file (konrr.dbf) as the chart's steps ask it: a synthetic number is a
// settlement account when a live row's account (converted, trimmed, not empty) begins with
// the number's characters, and the first such row alone says whether it is settled per
// counterparty. The file is read once, on the first question, so a file the step cannot read
// stops it where the first synthetic account asks.
class KontaRozrachunkowe {
public:
    // No file: no settlement accounts.
    KontaRozrachunkowe(const dbf::Table *konrr, int iKodowanie) : m_plik(konrr), m_kodowanie(iKodowanie) {}
    // Nothing when no row has the number, else whether its first row settles per counterparty.
    std::optional<bool> kontrahentowe(const QString &sNumer) const;

private:
    const dbf::Table *m_plik;
    int m_kodowanie;
    mutable bool m_wczytane = false;
    mutable QHash<QString, bool> m_numery; // the first three characters -> per counterparty
};

// What the accounting data form of the wizard chose.
struct OpcjeKonwersjiJV {
    bool bNumeracjaWRodzaju = true; // numbering within each document kind, else continuous
    bool bPlanKont = false;
    QString sPozabilansowe;         // off-balance prefixes, separated by commas
    bool bParagrafy = false;
    QString sParagrafowe;           // synthetic accounts whose analytics carry the classification
    bool bDokumenty = false;
    bool bSeparatorKontr = false;   // "-" before the counterparty code in account symbols
    bool bZadania = false;
};

class CKonwersja {
public:
    CKonwersja(fb::Database *db, fb::Transaction *tr, const QString &sFolder, int iKodowanie);
    ~CKonwersja();

    // --- what the caller provides ---------------------------------------------------------
    std::function<void(const QString &)> status;   // a line of the status list
    std::function<void(const QString &)> log;      // a line of the run's import log
    std::function<void(int, int)> postep;          // gauge: position, maximum
    std::function<void()> odswiez;                 // lets the window repaint now and then
    // Asked before a file whose texts read garbled in the letter standard is converted (the
    // question names the file and the standard that reads it cleanly); false, or none given,
    // stops the step with nothing of it written.
    std::function<bool(const QString &)> pytanie;
    QString sUzytkownik = QStringLiteral("ADMIN");
    int iRok = QDate::currentDate().year();
    int iNumeracja = 1;                            // 1 within each kind, 0 continuous
    int iLp = 0;

    // Names of the files a step looked for and did not find, in this run.
    QStringList slBrakujace;

    // --- shared rules ------------------------------------------------------------------------
    // DOS bytes to text: the code page's 18 Polish letters (0 none, 1 Mazovia, 2 Latin-2),
    // every other byte as Windows-1250.
    static QString sKonwertujZnaki(const QByteArray &tekst, int iKodowanie);
    // Digits only, "-" each time the text reaches 2, 7, 12, 17, 22 or 27 characters.
    static QString sMaskaKontaBankowego(const QString &sTekst);
    // The DOS form of an account (20112) as the chart shows it (201-12); 3 characters or fewer
    // stay as they are.
    static QString sSymbolKonta(const QString &sDos);
    // Pieces between separators; a trailing separator adds nothing, a doubled one an empty piece.
    static QStringList lstPodzielTekst(const QString &sTekst, QChar cSeparator);
    // True when the symbol is one of the off-balance text's pieces or an account under one
    // (the piece followed by "-"); pieces are trimmed, empty ones match nothing.
    static bool bWPozabilansowych(const QString &sSymbol, const QString &sPozabilans);
    // The balance flag of a synthetic number: x9x numbers are off-balance but 290, 490, 790
    // and 791; a number in the off-balance text is off-balance.
    static int iBilansowe(const QString &sNumer, int iStart, const QString &sPozabilans);

    // --- the steps -------------------------------------------------------------------------
    void vImportKontrahentow(bool bGrupy, bool bOdbiorcy);
    void vImportKodowDokumentow();
    void vImportPlanuKont(const QString &sPozabilans, bool bSeparator);
    void vKontaPozabilanse(const QString &sPozabilans);
    void vKontaRozrachunkoweKontrahentow();
    void vKonwersjaParagrafow(const QString &sLista);
    void vImportZadan();
    // Conversion run: sNumer empty. Dialog run: the typed number, date and description; the
    // balances replaced by the open transactions are only the ones this run wrote.
    void vImportBilansuOtwarcia(const QString &sPozabilans, const QString &sNumer, const QDate &data,
                                const QString &sOpis);
    void vImportDokumentow();
    void vRozliczRozrachunki();
    // Recomputes the sums of one document, or of all for a value below 1.
    void vPrzeliczDokumenty(int iDokument);

    // The accounting data form's steps in their order, with their status lines.
    void vKonwertujJV(const OpcjeKonwersjiJV &o);

    // The check of the DOS edition's letter table: every record of litery.dbf whose text AAAA
    // has bytes above 127 goes to the log with each such byte as read and its code, then the
    // text as read and as the Mazovia letters convert it. False when the folder has no
    // litery.dbf; a damaged file stops with BladKonwersji. Reads only the file.
    bool bSprawdzLitery();

    // Chart services.
    int iDodajKonto(const KontaRozrachunkowe &rozrachunkowe, const QString &sNazwa, const QString &sSymbol, const QString &sNumer,
                    int iRozrachunkowe, int iBilansowe, int iWalutowe, const QString &sNadrzedne,
                    const QString &sPozabilans);
    int iPobierzIdKonta(const QString &sSymbol);
    // The five slots of a paragraph account's symbol (prefix, department, paragraph, cost
    // paragraph, analytic paragraph); dictionary rows made when missing.
    void vRozbierzSymbol(const QString &sSymbol, const QString &sNazwa, QStringList &teksty, int *ids);

private:
    struct Plik {
        QString sSciezka;
        QString sNazwa;
        dbf::Table t;
        int iKodowanie = 0; // the letter standard its texts are read in
    };
    // bLitery: the file's texts are checked against the letter standard first (see pytanie).
    std::optional<Plik> otworz(const QString &sNazwa, bool bZglosBrak = true, bool bLitery = true);
    [[noreturn]] void odmowa(const Plik &p, int iRekord, const std::exception &e) const;
    void krok(int iPoz, int iMax);

    QVariant tekst(const Plik &p, int r, const QString &pole, int iSzerokosc) const;
    QString tekstS(const Plik &p, int r, const QString &pole) const; // "" when absent
    // A name kept in two fields of a DOS file, joined as the DOS exchange joins it.
    QString sPelnaNazwa(const Plik &p, int r, const QString &pole1, const QString &pole2) const;
    QVariant data(const Plik &p, int r, const QString &pole) const;
    // An amount of a money column; one beyond the column's thirteen integer digits throws.
    QVariant liczba(const Plik &p, int r, const QString &pole) const;
    void vSprawdzKwote(const Plik &p, int r, const QString &pole, const sys::Decimal &kwota) const;
    std::optional<qint64> calkowita(const Plik &p, int r, const QString &pole) const;

    fb::Sql &sql(const QString &sTekst);
    void wykonaj(const QString &sTekst, const QVariantList &parametry = {});
    QVariant wartosc(const QString &sTekst, const QVariantList &parametry = {});
    int iGenerator(const QString &sGenerator);
    // The chart's accounts by display symbol read afresh, room kept for iZapas more.
    void vWczytajKonta(qsizetype iZapas);
    void vUstawGenerator(const QString &sGenerator, qint64 iWartosc);

    int iDzialID(const QString &sKod, const QString &sNazwa);
    int iParagrafID(const QString &sKod, const QString &sNazwa);
    int iParagrafKosztID(const QString &sKod, const QString &sNazwa, int iParagraf);
    int iParagrafAnalID(const QString &sKod, const QString &sNazwa, int iKoszt);
    int iZnajdzLubDodaj(const QString &sTabela, const QString &sGenerator, int iSzerokoscKodu, const QString &sKod,
                        const QString &sNazwa, const QString &sKolumnaNad, int iNad);
    int iRodzajDokumentu(const QString &sKod);
    int iZadanieID(const QString &sKod);
    void vImportSaldOtwarcia(int iDokument, const QDate &data, const QString &sPozabilans);
    void vImportTransakcjiNierozliczonych(int iOkres, int iDokument, bool bTylkoOznaczone);
    void vImportDokumentowMiesiaca(int iOkres, const Plik &dok, const Plik *dek);

    fb::Database *m_db;
    fb::Transaction *m_tr;
    QString m_folder;
    int m_kodowanie;
    QHash<QString, std::shared_ptr<fb::Sql>> m_sql;
    QHash<QString, int> m_konta;     // display symbol -> ID, filled on first use
    bool m_kontaWczytane = false;
    QHash<QString, int> m_rodzaje;   // upper-case kind code -> ID
    bool m_rodzajeWczytane = false;
    QHash<QString, int> m_zadania;   // upper-case task code -> ID
    bool m_zadaniaWczytane = false;
};

// Runs the work in the transaction and commits it whole; any failure rolls all of it back and
// gives its Polish message in *sBlad.
bool bWTransakcji(fb::Transaction *tr, const std::function<void()> &praca, QString *sBlad);
