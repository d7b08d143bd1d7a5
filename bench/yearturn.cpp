// The year-turn conversion over a large set of dictionaries: a company database made by the
// real creation scripts, filled with rows in three dictionaries, converted into a copy of its
// empty state once committing every row and once committing in batches, then converted a
// second time (every row present already).
#include "start.h"
#include "sesja.h"

#include "corelib/session/konwersja.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Prints the run's boxes instead of showing them; the log lines of failed rows go to stderr.
class Widok : public YearTurnView {
public:
    // Counts a line as a failed row when it contains " ID: " and drops the text; przebieg hands
    // the count on after the run.
    void logLine(const QString &s) override
    {
        if (s.contains(QStringLiteral(" ID: ")))
            ++bledy;
    }
    // Returns at once, so a run never waits for an answer. The line breaks are replaced in a copy
    // of the text, to keep each box on one output line.
    void showBox(const QString &caption, const QString &text, ui::MessageBox::Icon) override
    {
        std::printf("  [%s] %s\n", qPrintable(caption), qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    }
    int bledy = 0;
};

// One database with its own transaction, each set as the other's default. tr is declared after db
// and is therefore destroyed first.
struct Polaczenie {
    explicit Polaczenie(const QString &sciezka)
    {
        db.setDatabaseName(sciezka);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=UTF8")});
        db.open();
        tr.setDefaultDatabase(&db);
        // Reads take the latest committed version of a row even while another transaction is
        // changing it. With nowait, a conflicting write fails immediately and does not hang the
        // run.
        tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        db.setDefaultTransaction(&tr);
    }
    ~Polaczenie()
    {
        // Work still open is committed before the database is closed, so whatever a run left
        // uncommitted is kept.
        if (tr.inTransaction())
            tr.commit();
        db.close();
    }
    fb::Database db;
    fb::Transaction tr;
};

// Runs one statement and commits it by itself. A positive n is bound to the first parameter; the
// default 0 means that the statement takes none.
void wykonaj(fb::Database &db, fb::Transaction &tr, const QString &sql, int n = 0)
{
    fb::Sql s(&db, &tr);
    s.setSql(sql);
    if (n > 0)
        s.params()[0].setValue(n);
    s.execQuery();
    s.close();
    tr.commit();
}

// Three dictionaries the creation leaves empty: stock items (a key column and an exact
// amount), addressees (no key column) and posting texts (an integer key).
void wypelnij(const QString &sciezka, int wiersze)
{
    Polaczenie p(sciezka);
    // Splits the total 40/30/30, and the last share takes what integer division drops: 100000
    // gives 40000, 30000 and 30000, while 7 gives 2, 2 and 3.
    const int indeksy = wiersze * 4 / 10;
    const int adresaci = wiersze * 3 / 10;
    const int tresci = wiersze - indeksy - adresaci;
    // Every item points to the lowest existing material account, so that table must already have a
    // row. MINIMUM grows by 1.2345 an item, which makes item 100 carry 123.45.
    wykonaj(p.db, p.tr, QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 1; DECLARE KM INTEGER; BEGIN "
        "SELECT MIN(ID) FROM KL_KONTA_MATERIALOWE INTO :KM; "
        "WHILE (I <= N) DO BEGIN "
        "INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA, MINIMUM, BLOKADA, DODAL, DATA_DODANIA) "
        "VALUES (:I, :KM, 1, 'IX' || :I, 'Materiał nr ' || :I, :I * 1.2345, 0, 'BENCH', CURRENT_TIMESTAMP); "
        "I = I + 1; END END"), indeksy);
    wykonaj(p.db, p.tr, QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= N) DO BEGIN "
        "INSERT INTO KL_ADRESAT (ID, NAZWA, MIEJSCOWOSC, POCZTA, KOD_POCZT, ULICA, DODAL, DATA_DODANIA) "
        "VALUES (:I, 'Adresat ' || :I, 'Łódź', 'Łódź', '90-001', 'ul. Piotrkowska ' || :I, 'BENCH', CURRENT_TIMESTAMP); "
        "I = I + 1; END END"), adresaci);
    wykonaj(p.db, p.tr, QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= N) DO BEGIN "
        "INSERT INTO JV_DEKRETY_TRESC (ID, NUMER, DOMYSLNE, TRESC) VALUES (:I, :I, 0, 'Treść dekretu nr ' || :I); "
        "I = I + 1; END END"), tresci);
    // The inserts set their IDs themselves and do not advance the generator. With the default size
    // the item IDs end at 40000, and the next generated one is 100001, clear of them.
    wykonaj(p.db, p.tr, QStringLiteral("SET GENERATOR GEN_KL_INDEKSY_ID TO 100000"));
    std::printf("source: %d stock items, %d addressees, %d posting texts\n", indeksy, adresaci, tresci);
}

// Converts zrodlo into cel, committing every paczka rows, and returns the seconds taken. The clock
// covers only the conversion call: both connections are opened before it starts and closed after
// it is read. rekordy and bledy are written without a check, so neither may be null. A run that
// stops early is reported but still returns its time and counts.
double przebieg(const QString &zrodlo, const QString &cel, int paczka, int *rekordy, int *bledy)
{
    Polaczenie z(zrodlo), c(cel);
    Widok widok;
    YearTurn run(z.db, c.db, &widok);
    run.bWszystkie = true;
    run.iPaczka = paczka;
    QElapsedTimer t;
    t.start();
    const YearTurn::Result r = run.vKonwertujBazy();
    const double s = double(t.nsecsElapsed()) / 1e9;
    if (r != YearTurn::Result::Done)
        std::printf("  run stopped (%d)\n", int(r));
    *rekordy = run.iLiczbaRekordow();
    *bledy = widok.bledy;
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The year-turn conversion of large dictionaries, committing every row and in batches, then a second run.",
                                    {{"rows", "rows in each dictionary", 100000}}});
    const int wiersze = start.number(0);
    const QString folder = start.folder();
    bench::przygotuj(folder);
    WynikInstalacji wynik;
    if (!bench::instaluj(QDir(folder).filePath(QStringLiteral("inst")), &wynik))
        return 1;
    const QString zrodlo = wynik.sBazaFirmy;
    // The next year's database starts as the company database before the rows are added.
    const QString wzorCelu = QDir(folder).filePath(QStringLiteral("nast.fdb"));
    // QFile::copy does not overwrite, so a file left by an earlier run in the same folder would
    // make it fail.
    QFile::remove(wzorCelu);
    if (!QFile::copy(zrodlo, wzorCelu)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(zrodlo));
        return 1;
    }
    {
        Polaczenie c(wzorCelu);
        // The column is added to the target only, since the source has already been copied. The
        // enclosing block closes the connection, so the change is committed and the file released
        // before the loop copies it.
        wykonaj(c.db, c.tr, QStringLiteral("ALTER TABLE KL_PARAMETRY ADD GENERATOR_START INTEGER"));
    }
    wypelnij(zrodlo, wiersze);

    QString ostatni;
    for (int paczka : {1, 1000}) {
        const QString cel = QDir(folder).filePath(QStringLiteral("nast_%1.fdb").arg(paczka));
        QFile::remove(cel);
        // Each batch size starts from a fresh copy of the unfilled target, so both runs insert the
        // same rows and their times can be compared.
        QFile::copy(wzorCelu, cel);
        int rekordy = 0, bledy = 0;
        std::printf("first run, commit every %d row(s):\n", paczka);
        const double s = przebieg(zrodlo, cel, paczka, &rekordy, &bledy);
        std::printf("  %.2f s, %d rows copied (%.0f rows/s), %d failed rows\n", s, rekordy, rekordy / s, bledy);
        // After the loop this names the target filled in batches of 1000, which the second run
        // converts into again.
        ostatni = cel;
    }
    int rekordy = 0, bledy = 0;
    std::printf("second run (every row present):\n");
    // Same source, target and batch size as the last first run, so the difference in time comes
    // from the rows being there already.
    const double s = przebieg(zrodlo, ostatni, 1000, &rekordy, &bledy);
    std::printf("  %.2f s, %d rows copied, %d failed rows\n", s, rekordy, bledy);
    return 0;
}
