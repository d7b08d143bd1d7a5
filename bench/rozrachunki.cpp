// Settlement procedures at two sizes: settling one account by bill number, the totals by
// account and by paragraph, each against a bare GROUP BY of the same items, and deleting a
// document of 100 settlement postings whose items are paired. Paired rounds (the procedure and
// its yardstick side by side in each round), medians with the lowest and highest, forced writes
// on as an installation has them.
#include "start.h"
#include "pomiar.h"
#include "sesja.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Wall time in seconds of one step. A commit is counted only if the step itself makes one, and
// none of the steps here does.
double czas(const std::function<void()> &krok)
{
    QElapsedTimer t;
    t.start();
    krok();
    return t.nsecsElapsed() / 1e9;
}

// Every row of a statement fetched; its row count.
int wszystkie(const QString &sql, const QVariantList &p = {})
{
    // Runs in the session's transaction, so it sees the uncommitted changes of the step before it.
    auto s = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna, sql, p);
    int n = 0;
    // A selectable procedure works only as far as its rows are fetched, so reading to the end is
    // what makes it finish its work.
    while (s && !s->eof()) {
        ++n;
        s->next();
    }
    return n;
}

// Figures of one installation size. Fields ending in Goly are the bare queries, and those starting
// with iloraz hold the per-round ratios of procedure to bare query, not ratios of the medians.
struct Wynik {
    bench::Rozrzut rozlicz, rozliczGoly, rozliczZapis, wykaz, wykazGoly, paragraf, paragrafGoly, usun;
    bench::Rozrzut ilorazRozlicz, ilorazWykaz, ilorazParagraf;
    // Stays -1 until read from the database; main prints "on" only for 1.
    int iWymuszone = -1;
};

// N settlement postings (one item each) on 201 analytic accounts: one account holds N/20,
// the others share the rest; bills pair a debit with a credit of the same amount; 2,000
// paragraph keys; documents of 100 postings.
Wynik pomiar(const QString &folder, int n, int rundy)
{
    // The third argument of the login keeps forced writes on, unlike the default, which switches
    // the database to asynchronous writing.
    bench::Sesja s;
    if (!bench::zaloguj(folder, &s, true))
        std::exit(1);
    fb::Database &db = *dmMain->dbGlowna;
    fb::Transaction &tr = *dmMain->tsnGlowna;
    // 10,000 items give 50 accounts and 100,000 give 500. The floor of 10 also keeps K - 1, the
    // divisor in the posting block below, above zero.
    const int iKont = std::max(10, n / 200);
    // Account 139 is not a settlement account, so it can take the other side of each posting. The
    // analytic accounts are numbered from 00000 with five digits, and the posting block builds the
    // same names to look them up.
    fb::executeImmediate(db, tr, QStringLiteral(
        "EXECUTE BLOCK (K INTEGER = ?) AS DECLARE VARIABLE I INTEGER = 0; DECLARE VARIABLE S INTEGER; BEGIN "
        "  S = GEN_ID(GEN_JV_PLANKONT_ID, 1); "
        "  INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, BILANSOWE, DOZ_KSIEG, DODAL, DATA_DODANIA) "
        "  VALUES (:S, 0, 1, 'Rozrachunki', '209', '209', 1, 1, 1, 'BENCH', CURRENT_TIMESTAMP); "
        "  INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, BILANSOWE, DOZ_KSIEG, DODAL, DATA_DODANIA) "
        "  VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, 1, 'Kasa', '139', '139', 0, 1, 1, 'BENCH', CURRENT_TIMESTAMP); "
        "  WHILE (I < K) DO BEGIN "
        "    INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, BILANSOWE, DOZ_KSIEG, DODAL, DATA_DODANIA, SLOWNIK_ID) "
        "    VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), :S, 0, 'Konto ' || :I, '209-' || LPAD(:I, 5, '0'), LPAD(:I, 5, '0'), 1, 1, 1, 'BENCH', CURRENT_TIMESTAMP, NULL); "
        "    I = I + 1; END END"), {iKont});
    tr.commitRetaining();
    // Postings through the posting rule, so each makes its item as any writer's does.
    constexpr int kPaczka = 5000;
    for (int od = 0; od < n; od += kPaczka) {
        fb::executeImmediate(db, tr, QStringLiteral(
            "EXECUTE BLOCK (OD INTEGER = ?, DO_N INTEGER = ?, K INTEGER = ?) AS "
            "DECLARE VARIABLE I INTEGER; DECLARE VARIABLE DOK INTEGER; DECLARE VARIABLE KONTO VARCHAR(20); "
            "DECLARE VARIABLE KID INTEGER; DECLARE VARIABLE KASA INTEGER; DECLARE VARIABLE PARA INTEGER; BEGIN "
            "  SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '139' INTO :KASA; "
            "  I = OD; WHILE (I < DO_N) DO BEGIN "
            "    IF (MOD(I, 100) = 0) THEN BEGIN DOK = GEN_ID(GEN_JV_DOKUMENTY_ID, 1); "
            "      INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, DATA_DOKUMENTU, "
            "        DATA_WPROWADZENIA, ZAKSIEGOWANY, DODAL, DATA_DODANIA) VALUES (:DOK, 3, 5, 'RZ/' || LPAD(:I / 100, 6, '0'), :DOK, '0', "
            "        :I / 100 + 1, DATE '2010-03-10', DATE '2010-03-10', 0, 'BENCH', DATE '2010-03-10'); END "
            "    PARA = I / 2; "
            "    KONTO = '209-' || LPAD(IIF(MOD(PARA, 20) = 0, 0, 1 + MOD(PARA, :K - 1)), 5, '0'); "
            "    SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = :KONTO INTO :KID; "
            "    INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, NAZWA_MA, KWOTA, "
            "      DATA_OP_GOSP, DATA_PLATNOSCI, NR_RACH, PARAGRAF, DODAL, DATA_DODANIA) "
            "    VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), :DOK, 3, MOD(:I, 100) + 1, 'Dekret', IIF(MOD(:I, 2) = 0, :KID, :KASA), "
            "      IIF(MOD(:I, 2) = 0, :KONTO, '139'), IIF(MOD(:I, 2) = 0, :KASA, :KID), IIF(MOD(:I, 2) = 0, '139', :KONTO), "
            "      10 + MOD(:PARA, 997), DATE '2010-03-01' + MOD(:PARA, 28), DATE '2010-03-15' + MOD(:PARA, 28), "
            "      IIF(MOD(:PARA, 10) < 7, 'FV/' || :PARA, 'FV/' || :I), LPAD(MOD(:PARA, 2000), 4, '0'), 'BENCH', DATE '2010-03-10'); "
            "    I = I + 1; END END"), {od, std::min(n, od + kPaczka), iKont});
        // Committed data is out of reach of the retaining rollbacks below, which must undo only
        // the timed steps.
        tr.commitRetaining();
    }
    // This account takes every pair whose PARA divides by 20: of 10,000 items, 250 pairs or 500
    // items.
    auto sql = fb::executeQuery(&db, &tr, QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '209-00000'"));
    const int konto = sql->field(0).asInteger();
    sql.reset();
    Wynik w;
    w.iWymuszone = bench::zapisWymuszony(s.sBazaFirmy);
    // Each writing step is timed alone, then undone and its dead record versions read away
    // untimed, so that no later step pays for cleaning them.
    const auto odkrec = [&] {
        // The retaining form undoes the step but leaves the transaction open for the next one.
        tr.rollbackRetaining();
        wszystkie(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE ID_KONTO = ?"), {konto});
        wszystkie(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE ID_KONTO = ? AND KLUCZ = -1"), {konto});
    };
    const auto rozlicz = [&] { wszystkie(QStringLiteral("SELECT RACH_PAR FROM JV_ROZRACHUNKI_ROZLICZ(?)"), {konto}); };
    const auto rozliczGoly = [&] {
        wszystkie(QStringLiteral("SELECT UPPER(RACH_PAR), SUM(KWOTA_WN), SUM(KWOTA_MA), MAX(DATA_OPERACJI) FROM JV_ROZRACHUNKI "
                                 "WHERE ID_KONTO = ? AND KLUCZ = -1 AND RACH_PAR <> '' GROUP BY 1"), {konto});
    };
    // What writing alone costs: one statement writing every open item of the account (more
    // than the settling writes), undone.
    const auto rozliczZapis = [&] {
        fb::executeImmediate(db, tr, QStringLiteral("UPDATE JV_ROZRACHUNKI SET KLUCZ = 1, PAROWANY = 1, DATA_ROZLICZENIA = DATA_OPERACJI "
                                                    "WHERE ID_KONTO = ? AND KLUCZ = -1"), {konto});
    };
    std::vector<double> a, g, z, q;
    // One untimed pass, so the first round does not pay alone for reading the account's pages into
    // the cache.
    rozliczGoly();
    for (int r = 0; r < rundy; ++r) {
        a.push_back(czas(rozlicz));
        // The undo comes before the bare query so that it groups the same open items the procedure
        // started from.
        odkrec();
        g.push_back(czas(rozliczGoly));
        z.push_back(czas(rozliczZapis));
        odkrec();
        // Taken within the round, so a slow spell of the machine affects both sides. Times of 2,
        // 3, 10 against 1, 3, 2 give ratios 2, 1, 5 with median 2, while the medians alone would
        // give 1.5.
        q.push_back(a.back() / g.back());
    }
    w.rozlicz = bench::rozrzut(a);
    w.rozliczGoly = bench::rozrzut(g);
    w.rozliczZapis = bench::rozrzut(z);
    w.ilorazRozlicz = bench::rozrzut(q);
    // Every account settled once, so the lists and the deletion see paired items.
    auto konta = fb::executeQuery(&db, &tr, QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE ID_NAD > 0 AND ROZRACHUNKOWE = 1 AND NAZWA_WYSWIETLANA STARTING '209-'"));
    QList<int> ids;
    // The ids are collected first and the cursor closed, so no query over the chart is open while
    // the settling writes.
    while (konta && !konta->eof()) {
        ids << konta->field(0).asInteger();
        konta->next();
    }
    konta.reset();
    for (int id : ids)
        wszystkie(QStringLiteral("SELECT RACH_PAR FROM JV_ROZRACHUNKI_ROZLICZ(?)"), {id});
    // Makes the pairing permanent; otherwise the first rollback after a timed deletion would undo
    // it and later rounds would delete unpaired items.
    tr.commitRetaining();
    // Times a listing procedure and its yardstick in turn in every round and fills the three
    // results given by reference. Nothing is undone between rounds, so it suits only statements
    // that do not write.
    const auto para = [&](const QString &procedura, const QString &goly, bench::Rozrzut &wp, bench::Rozrzut &wg,
                          bench::Rozrzut &wq) {
        std::vector<double> p, g, q;
        wszystkie(goly);
        for (int r = 0; r < rundy; ++r) {
            p.push_back(czas([&] { wszystkie(procedura); }));
            g.push_back(czas([&] { wszystkie(goly); }));
            q.push_back(p.back() / g.back());
        }
        wp = bench::rozrzut(p);
        wg = bench::rozrzut(g);
        wq = bench::rozrzut(q);
    };
    para(QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_WYKAZ(-1, 0, NULL, -1)"),
         QStringLiteral("SELECT ID_KONTO, SUM(KWOTA_WN), SUM(KWOTA_MA) FROM JV_ROZRACHUNKI WHERE ID_DEKRET IS NOT NULL GROUP BY ID_KONTO"),
         w.wykaz, w.wykazGoly, w.ilorazWykaz);
    // The yardstick needs the join because the paragraph is taken from the posting, not from the
    // item.
    para(QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_PARAGRAF(0, -1, NULL, NULL, NULL, 1, NULL, NULL)"),
         QStringLiteral("SELECT SUBSTRING(D.PARAGRAF FROM 1 FOR 40), SUM(R.KWOTA_WN), SUM(R.KWOTA_MA) FROM JV_ROZRACHUNKI R "
                        "JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET GROUP BY 1"),
         w.paragraf, w.paragrafGoly, w.ilorazParagraf);
    // The first document holds postings 0 to 99, so PARA runs from 0 to 49 and 35 of its 50 pairs
    // share a bill number.
    auto dok = fb::executeQuery(&db, &tr, QStringLiteral("SELECT FIRST 1 ID FROM JV_DOKUMENTY WHERE NUMER_DOK STARTING 'RZ/' ORDER BY ID"));
    const int iDok = dok->field(0).asInteger();
    dok.reset();
    std::vector<double> u;
    for (int r = 0; r < rundy; ++r) {
        u.push_back(czas([&] { fb::executeImmediate(db, tr, QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {iDok}); }));
        // Brings the document back, so each round deletes the same one.
        tr.rollbackRetaining();
        // Both tables are read in full, untimed, so the next deletion does not meet the record
        // versions left by this one.
        wszystkie(QStringLiteral("SELECT COUNT(*) FROM JV_ROZRACHUNKI"));
        wszystkie(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY"));
    }
    w.usun = bench::rozrzut(u);
    // Ends this installation's session before the next size logs in on its own.
    s.dane.reset();
    return w;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"Settlement procedures against bare GROUP BYs and a paired document's deletion, at two sizes.",
                                    {{"small", "settlement items of the small installation", 10000},
                                     {"large", "settlement items of the large installation", 100000}},
                                    false, 5});
    const int rundy = start.rounds();
    const std::vector<int> n{start.number(0), start.number(1)};
    const QString folder = start.folder();
    std::vector<Wynik> w;
    // Each size gets a folder named after it, such as n10000, and so an installation of its own.
    for (size_t i = 0; i < 2; ++i)
        w.push_back(pomiar(QDir(folder).filePath(QStringLiteral("n%1").arg(n[i])), n[i], rundy));
    std::printf("%d paired rounds, medians (lowest-highest), forced writes %s / %s\n", rundy, w[0].iWymuszone == 1 ? "on" : "off",
                w[1].iWymuszone == 1 ? "on" : "off");
    std::printf("| figure | %d items | %d items | factor |\n|---|---|---|---|\n", n[0], n[1]);
    // The factor divides the large median by the small one: 0.02 s and 0.25 s print 12.50. With
    // the default sizes the items grow tenfold, so a factor near 10 means linear growth.
    auto wiersz = [&](const char *opis, const bench::Rozrzut &a, const bench::Rozrzut &b) {
        std::printf("| %s | %s s | %s s | %.2f |\n", opis, bench::tekst(a).c_str(), bench::tekst(b).c_str(), b.mediana / a.mediana);
    };
    wiersz("JV_ROZRACHUNKI_ROZLICZ on the largest account (1/20 of the items)", w[0].rozlicz, w[1].rozlicz);
    wiersz("bare GROUP BY of that account's open items", w[0].rozliczGoly, w[1].rozliczGoly);
    wiersz("one UPDATE writing every open item of that account", w[0].rozliczZapis, w[1].rozliczZapis);
    wiersz("JV_ROZRACHUNKI_WYKAZ, every account", w[0].wykaz, w[1].wykaz);
    wiersz("bare GROUP BY of the items by account", w[0].wykazGoly, w[1].wykazGoly);
    wiersz("JV_ROZRACHUNKI_PARAGRAF, 2,000 keys", w[0].paragraf, w[1].paragraf);
    wiersz("bare GROUP BY of the items by paragraph", w[0].paragrafGoly, w[1].paragrafGoly);
    // The document has 100 postings at both sizes, so here a factor near 1 means the cost does not
    // depend on the size of the books.
    wiersz("deleting a document of 100 settlement postings (paired items)", w[0].usun, w[1].usun);
    std::printf("ratios per round (procedure / bare), medians (lowest-highest): ROZLICZ %s / %s, WYKAZ %s / %s, PARAGRAF %s / %s\n",
                bench::tekst(w[0].ilorazRozlicz, "%.2f").c_str(), bench::tekst(w[1].ilorazRozlicz, "%.2f").c_str(),
                bench::tekst(w[0].ilorazWykaz, "%.2f").c_str(), bench::tekst(w[1].ilorazWykaz, "%.2f").c_str(),
                bench::tekst(w[0].ilorazParagraf, "%.2f").c_str(), bench::tekst(w[1].ilorazParagraf, "%.2f").c_str());
    return 0;
}
