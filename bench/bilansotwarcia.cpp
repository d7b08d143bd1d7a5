// The next year's opening balance from a large chart and many open items, against bare INSERTs
// of the same postings into the same next-year database with its triggers active.
// The closing year holds one balance per analytic account (one-sided booked postings) and the
// open items of settlement accounts; the next year starts as a copy of the closing year's chart
// with no documents. In each round a fresh copy of the next year receives the opening balance
// through the administration engine (one piece of work, one commit), and another fresh copy the
// same postings through one prepared INSERT and one commit.
#include "start.h"
#include "pomiar.h"
#include "sesja.h"
#include "zaksiegowane.h"

#include "ledger/core/cjvadmin.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// The chart, the spread of analytic accounts and the account list in main all use this count.
// Synthetic account s gets ID 60000 + s, so the count must stay within 10000 to keep clear of the
// analytic IDs that start at 70000.
constexpr int kSyntetyczne = 50;
// Settlement accounts take IDs 50001 to 50000 + this count, here 51000. At 10000 the last one
// would collide with the first synthetic account, 60000.
constexpr int kKontaRozrachunkowe = 1000;

// One open database file with a transaction running from construction on. The database is declared
// before the transaction because the transaction is built with its address and has to be destroyed
// first.
struct Polaczenie {
    fb::Database db;
    fb::Transaction tr{&db};
    explicit Polaczenie(const QString &plik)
    {
        db.setDatabaseName(plik);
        db.setParams({QStringLiteral("user_name=SYSDBA")});
        db.open();
        tr.start();
    }
    void sql(const QString &s, const QVariantList &p = {}) { fb::executeImmediate(db, tr, s, p); }
    // Commits and at once starts the next transaction, so a following sql() finds one active.
    // Firebird applies trigger changes at commit, which is why rok calls this between switching
    // triggers and loading rows.
    void zatwierdz()
    {
        tr.commit();
        tr.start();
    }
};

// Names the active, user-defined triggers of the postings and documents tables. Inactive ones are
// left out, so switching the returned list back on does not wake a trigger that was off before.
QStringList wyzwalacze(Polaczenie &b)
{
    QStringList out;
    auto s = fb::executeQuery(&b.db, &b.tr, QStringLiteral(
        "SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME IN ('JV_DEKRETY', 'JV_DOKUMENTY') "
        "AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0 AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    for (; !s->eof(); s->next())
        out << s->field(0).asString();
    return out;
}

// The chart: synthetic balance accounts 300..349 with their analytic accounts, and the
// settlement account 201 with its analytic accounts.
void planKont(Polaczenie &b, int iKonta)
{
    // The last loop fills the chart up to iKonta rows in all: for 25000 that is 1 + 1000
    // settlement, 50 synthetic and 23949 analytic accounts. Analytic account 123 gets ID 70123,
    // parent 60000 + 123 mod 50 = 60023 and symbol 323-000123. With iKonta at 1051 or less the
    // loop does not run, and the other 1051 rows are still made.
    b.sql(QStringLiteral(
              "EXECUTE BLOCK (KONTA INTEGER = ?, SYNT INTEGER = ?, ROZ INTEGER = ?) AS "
              "DECLARE VARIABLE I INTEGER; DECLARE VARIABLE S INTEGER; "
              "BEGIN "
              "  INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, BILANSOWE, "
              "    DOZ_KSIEG, DODAL, DATA_DODANIA) VALUES (50000, 0, 1, 'Rozrachunki', '201', '201', 1, 1, 1, 'BENCH', CURRENT_TIMESTAMP); "
              "  I = 0; WHILE (I < ROZ) DO BEGIN "
              "    INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, BILANSOWE, "
              "      DOZ_KSIEG, DODAL, DATA_DODANIA) VALUES (50001 + :I, 50000, 0, 'Kontrahent ' || :I, '201-' || LPAD(:I, 5, '0'), "
              "      LPAD(:I, 5, '0'), 1, 1, 1, 'BENCH', CURRENT_TIMESTAMP); "
              "    I = I + 1; END "
              "  S = 0; WHILE (S < SYNT) DO BEGIN "
              "    INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, BILANSOWE, "
              "      DOZ_KSIEG, DODAL, DATA_DODANIA) VALUES (60000 + :S, 0, 1, 'Konto ' || (300 + :S), 300 + :S, 300 + :S, 0, 1, 1, "
              "      'BENCH', CURRENT_TIMESTAMP); "
              "    S = S + 1; END "
              "  I = 0; WHILE (I < KONTA - SYNT - ROZ - 1) DO BEGIN "
              "    INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, BILANSOWE, "
              "      DOZ_KSIEG, DODAL, DATA_DODANIA) VALUES (70000 + :I, 60000 + MOD(:I, :SYNT), 0, 'Analityka ' || :I, "
              "      (300 + MOD(:I, :SYNT)) || '-' || LPAD(:I, 6, '0'), LPAD(:I, 6, '0'), 0, 1, 1, 'BENCH', CURRENT_TIMESTAMP); "
              "    I = I + 1; END "
              "END"),
          {iKonta, kSyntetyczne, kKontaRozrachunkowe});
    b.zatwierdz();
}

// One booked January document: a one-sided posting per analytic balance account, and the open
// items' postings on the settlement accounts with their items, loaded with the triggers off.
void rok(Polaczenie &b, int iKonta, int iPozycje)
{
    // The list has to be read before the triggers are switched off, as the query returns active
    // ones only and would find nothing to restore afterwards.
    const QStringList w = wyzwalacze(b);
    for (const QString &t : w)
        b.sql(QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(t));
    b.zatwierdz();
    // Amounts are derived from the loop counter, so each run loads the same data, between 0.01 and
    // 1000.00 and never zero. Open item 1234 goes to account 50235 (201-00234), with 1234 * 977 =
    // 1205618, mod 100000 = 5618, plus 1, giving 56.19, due 34 days after 15 January. Items number
    // their LP from KONTA, above the last LP of the balance postings, so the two loops do not
    // overlap within the document.
    b.sql(QStringLiteral(
              "EXECUTE BLOCK (KONTA INTEGER = ?, POZ INTEGER = ?, SYNT INTEGER = ?, ROZ INTEGER = ?) AS "
              "DECLARE VARIABLE I INTEGER; DECLARE VARIABLE D INTEGER; "
              "BEGIN "
              "  D = GEN_ID(GEN_JV_DOKUMENTY_ID, 1); "
              "  INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, DATA_DOKUMENTU, "
              "    DATA_WPROWADZENIA, ZAKSIEGOWANY, KOMPLETNY, DODAL, DATA_DODANIA) "
              "  VALUES (:D, 1, 5, 'PK/1', :D, '0', 1, '2010-01-15', '2010-01-15', 1, 1, 'BENCH', '2010-01-15'); "
              "  I = 0; WHILE (I < KONTA - SYNT - ROZ - 1) DO BEGIN "
              "    INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, KWOTA, "
              "      DATA_OP_GOSP, ZAKSIEGOWANY, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), :D, 1, :I + 1, 'Saldo', "
              "      70000 + :I, (300 + MOD(:I, :SYNT)) || '-' || LPAD(:I, 6, '0'), 0, (MOD(:I * 131, 100000) + 1) / 100.00, "
              "      '2010-01-15', 1, 'BENCH', '2010-01-15'); "
              "    I = I + 1; END "
              "  I = 0; WHILE (I < POZ) DO BEGIN "
              "    INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, KWOTA, "
              "      DATA_OP_GOSP, NR_RACH, DATA_PLATNOSCI, PARAGRAF, ZAKSIEGOWANY, DODAL, DATA_DODANIA) "
              "    VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), :D, 1, :KONTA + :I, 'Faktura', 50001 + MOD(:I, :ROZ), "
              "      '201-' || LPAD(MOD(:I, :ROZ), 5, '0'), 0, (MOD(:I * 977, 100000) + 1) / 100.00, '2010-01-15', 'F/' || :I, "
              "      DATEADD(MOD(:I, 300) DAY TO CAST('2010-01-15' AS TIMESTAMP)), '4210', 1, 'BENCH', '2010-01-15'); "
              "    I = I + 1; END "
              "END"),
          {iKonta, iPozycje, kSyntetyczne, kKontaRozrachunkowe});
    b.zatwierdz();
    // Only the second loop above fills NR_RACH, so the condition picks exactly the open items and
    // leaves the balance postings out. Each gets one debit-side settlement row for its full
    // amount, linked by the posting's ID, so the postings must already be there.
    b.sql(QStringLiteral(
        "INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTR, ID_DEKRET, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, RACH_PAR, "
        "PAROWANY, OPIS, DATA_PLATNOSCI, DATA_OPERACJI, DODAL, DATA_DODANIA) "
        "SELECT GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), NULL, D.ID, D.ID_KONTO_WN, 1, 0, D.KWOTA, 0, -1, D.NR_RACH, 0, D.TRESC, "
        "D.DATA_PLATNOSCI, D.DATA_OP_GOSP, 'BENCH', CURRENT_DATE FROM JV_DEKRETY D WHERE D.NR_RACH IS NOT NULL"));
    bench::obrotyZaksiegowane(b.db, b.tr);
    b.zatwierdz();
    // Only the triggers switched off at the start come back on, and the commit below makes that
    // take effect before the opening balance is made from this database.
    for (const QString &t : w)
        b.sql(QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(t));
    b.zatwierdz();
}

// The postings the opening balance made, to be inserted bare into a fresh next year.
std::vector<QVariantList> dekretyBO(Polaczenie &n)
{
    // Period 0 holds the opening balance. The order of the selected columns is a contract with
    // wstawGole, which binds them by position and not by name.
    std::vector<QVariantList> out;
    auto s = fb::executeQuery(&n.db, &n.tr, QStringLiteral(
        "SELECT LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, NAZWA_MA, KWOTA, DATA_OP_GOSP, DATA_PIERW, NR_RACH, DATA_PLATNOSCI, "
        "DOK_PIERW, LP_PIERW, PARAGRAF FROM JV_DEKRETY WHERE ID_OKRESU = 0 ORDER BY LP"));
    for (; !s->eof(); s->next()) {
        QVariantList w;
        // 14 is the number of columns in the SELECT above. A new column has to be added there,
        // here, and in the column list and parameters of the INSERT in wstawGole.
        for (int i = 0; i < 14; ++i)
            w << s->field(i).value();
        out.push_back(w);
    }
    return out;
}

// Returns the seconds taken by the document, its postings and the commit. The connection is opened
// before the clock starts, as it is for the opening balance in main, so neither side pays for
// connecting.
double wstawGole(const QString &plik, const std::vector<QVariantList> &dekrety)
{
    Polaczenie n(plik);
    QElapsedTimer t;
    t.start();
    const qint64 dok = fb::generatorNext(n.db, n.tr, QStringLiteral("GEN_JV_DOKUMENTY_ID"));
    n.sql(QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, "
                         "DATA_DOKUMENTU, DATA_WPROWADZENIA, SUMA_WINIEN, SUMA_MA, SUMA_WINIEN_P, SUMA_MA_P, ZAKSIEGOWANY, "
                         "ZABLOKOWANY, SYSTEMOWY, KOMPLETNY, DODAL, DATA_DODANIA) VALUES (?, 0, 4, 'BO/00001', 1, '1', 1, "
                         "'2011-01-01', '2011-01-01', 0, 0, 0, 0, 0, 0, 0, 0, 'BENCH', CURRENT_TIMESTAMP)"),
          {dok});
    // The statement text is set once and only parameter values change per row, so the loop
    // measures inserting rows and not parsing SQL.
    fb::Sql ins(&n.db, &n.tr);
    ins.setSql(QStringLiteral(
        "INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, NAZWA_MA, KWOTA, "
        "DATA_OP_GOSP, DATA_PIERW, NR_RACH, DATA_PLATNOSCI, DOK_PIERW, LP_PIERW, PARAGRAF, ZAKSIEGOWANY, ID_PRZENIESIENIA, DODAL, "
        "DATA_DODANIA) VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 'BENCH', "
        "CURRENT_TIMESTAMP)"));
    for (const QVariantList &w : dekrety) {
        ins.params()[0].setValue(dok);
        // Parameter 0 is the document's ID, so every value moves up by one: w[0], the LP, goes to
        // parameter 1 and w[13], the PARAGRAF, to parameter 14.
        for (int i = 0; i < w.size(); ++i)
            ins.params()[i + 1].setValue(w[i]);
        ins.execQuery();
    }
    // Commits directly and not through zatwierdz, which would also start a new transaction inside
    // the measured time.
    n.tr.commit();
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The next year's opening balance from a large chart and many open items, against bare INSERTs of the same postings.",
                                    {{"accounts", "analytic accounts of the chart", 25000}, {"items", "open settlement items", 200000}},
                                    false, 3});
    QString folder = start.folder();
    const int rundy = start.rounds();
    const int iKonta = start.number(0);
    const int iPozycje = start.number(1);
    bench::przygotuj(folder);
    try {
        WynikInstalacji inst;
        const QString miejsce = QDir(folder).filePath(QStringLiteral("rok"));
        if (!bench::instaluj(miejsce, &inst) || !bench::aktualizuj(miejsce, inst))
            return 1;
        const QString wzorNast = QDir(folder).filePath(QStringLiteral("wzor_nast.fdb"));
        QElapsedTimer t;
        t.start();
        {
            // The block closes the connection before the file is copied below, so the copy is
            // taken of a database this program no longer has open.
            Polaczenie b(inst.sBazaFirmy);
            planKont(b, iKonta);
        }
        // QFile::copy refuses to overwrite, so a file left by an earlier run would make the copy
        // fail.
        QFile::remove(wzorNast);
        // The copy must come after planKont and before rok: the next year then has the same
        // account IDs as the closing year but none of its documents.
        if (!QFile::copy(inst.sBazaFirmy, wzorNast))
            throw std::runtime_error("the next year could not be copied");
        {
            Polaczenie b(inst.sBazaFirmy);
            rok(b, iKonta, iPozycje);
        }
        std::printf("closing year: %d accounts, %d open items, generated in %.1f s\n", iKonta, iPozycje, t.nsecsElapsed() / 1e9);
        std::fflush(stdout);
        // Every synthetic balance account carried per analytic account.
        CJVAdmin::ParametryBO p;
        p.sNumer = QStringLiteral("BO/00001");
        p.sOpis = QStringLiteral("Bilans otwarcia");
        p.sUzytkownik = QStringLiteral("BENCH");
        p.tWprowadzenia = p.tDokumentu = QDateTime(QDate(2011, 1, 1), QTime(0, 0));
        // Builds "300A;301A;" and so on up to "349A;", which must name the same synthetic accounts
        // that planKont creates.
        for (int s = 0; s < kSyntetyczne; ++s)
            p.sKontaBilansowe += QString::number(300 + s) + QStringLiteral("A;");

        // The ratio is kept per round, so its median comes from paired runs and need not equal the
        // ratio of the two medians.
        std::vector<double> bo, gole, ilorazy;
        std::vector<QVariantList> dekrety;
        for (int runda = 0; runda < rundy; ++runda) {
            const QString nBo = QDir(folder).filePath(QStringLiteral("nast_bo.fdb"));
            const QString nGole = QDir(folder).filePath(QStringLiteral("nast_gole.fdb"));
            // Both targets are replaced in every round, so no run meets postings left by the one
            // before.
            for (const QString &f : {nBo, nGole}) {
                QFile::remove(f);
                if (!QFile::copy(wzorNast, f))
                    throw std::runtime_error("the next year could not be copied");
            }
            double czas[2] = {0, 0};
            for (int i = 0; i < 2; ++i) {
                // Swaps the order from round to round, so neither side always gains from running
                // second: in round 1 the opening balance goes first, in round 2 the bare INSERTs
                // do. Slot 0 of czas is the opening balance in either order.
                const bool bBO = (runda % 2 == 0) == (i == 0);
                if (bBO) {
                    Polaczenie c(inst.sBazaFirmy), n(nBo);
                    CJVAdmin admin(nullptr, &c.db, &c.tr);
                    QProgressBar pgb1, pgb2;
                    QLabel status;
                    QElapsedTimer z;
                    z.start();
                    // The engine reads the closing year through the connection given to its
                    // constructor and writes to the next year passed here. The progress bars and
                    // the label are only handed over and never shown. A result of zero or less
                    // counts as failure and ends the benchmark with exit code 1.
                    const int id = admin.iUtworzBilansOtwarciaRoku(&n.db, &n.tr, p, &pgb1, &pgb2, &status);
                    czas[0] = z.nsecsElapsed() / 1e9;
                    if (id <= 0)
                        throw std::runtime_error("the opening balance was not made");
                    // Read once, after the time is taken, so it does not count. Later rounds start
                    // from the same files and parameters and reuse these postings.
                    if (dekrety.empty())
                        dekrety = dekretyBO(n);
                } else {
                    // Round 1 makes the opening balance first, so its postings are known here.
                    czas[1] = wstawGole(nGole, dekrety);
                }
            }
            // A ratio above 1 means the engine took longer than the bare INSERTs: 6 s against 4 s
            // prints 1.50.
            std::printf("round %d: opening balance %.3f s, bare INSERTs of its %zu postings %.3f s (%.2f)\n", runda + 1, czas[0],
                        dekrety.size(), czas[1], czas[0] / czas[1]);
            std::fflush(stdout);
            bo.push_back(czas[0]);
            gole.push_back(czas[1]);
            ilorazy.push_back(czas[0] / czas[1]);
        }
        std::printf("\nopening balance of %d accounts and %d open items, medians of %d paired rounds (lowest–highest):\n", iKonta,
                    iPozycje, rundy);
        std::printf("  opening balance: %s s\n  bare INSERTs: %s s\n  ratio: %s\n", bench::tekst(bench::rozrzut(bo)).c_str(),
                    bench::tekst(bench::rozrzut(gole)).c_str(), bench::tekst(bench::rozrzut(ilorazy)).c_str());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
