// Settlement procedures at two sizes: settling one account by bill number, the totals by
// account and by paragraph, each against a bare GROUP BY of the same items, and deleting a
// document of 100 settlement postings whose items are paired. Best of three rounds each.
// Usage: bench_rozrachunki [small] [large] [--folder F]   (default 10000 100000 items)
#include "sesja.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

double najlepszy(const std::function<void()> &krok, int rundy = 3)
{
    double best = 1e30;
    for (int i = 0; i < rundy; ++i) {
        QElapsedTimer t;
        t.start();
        krok();
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    return best;
}

// Every row of a statement fetched; its row count.
int wszystkie(const QString &sql, const QVariantList &p = {})
{
    auto s = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna, sql, p);
    int n = 0;
    while (s && !s->eof()) {
        ++n;
        s->next();
    }
    return n;
}

struct Wynik {
    double rozlicz = 0, rozliczGoly = 0, wykaz = 0, wykazGoly = 0, paragraf = 0, paragrafGoly = 0, usun = 0;
};

// N settlement postings (one item each) on 201 analytic accounts: one account holds N/20,
// the others share the rest; bills pair a debit with a credit of the same amount; 2,000
// paragraph keys; documents of 100 postings.
Wynik pomiar(const QString &folder, int n)
{
    bench::Sesja s;
    if (!bench::zaloguj(folder, &s))
        std::exit(1);
    fb::Database &db = *dmMain->dbGlowna;
    fb::Transaction &tr = *dmMain->tsnGlowna;
    const int iKont = std::max(10, n / 200);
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
        tr.commitRetaining();
    }
    auto sql = fb::executeQuery(&db, &tr, QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '209-00000'"));
    const int konto = sql->field(0).asInteger();
    sql.reset();
    Wynik w;
    // Settling is measured on a fresh state each round: undone by rolling back.
    w.rozlicz = najlepszy([&] {
        wszystkie(QStringLiteral("SELECT RACH_PAR FROM JV_ROZRACHUNKI_ROZLICZ(?)"), {konto});
        tr.rollbackRetaining();
    });
    w.rozliczGoly = najlepszy([&] {
        wszystkie(QStringLiteral("SELECT UPPER(RACH_PAR), SUM(KWOTA_WN), SUM(KWOTA_MA), MAX(DATA_OPERACJI) FROM JV_ROZRACHUNKI "
                                 "WHERE ID_KONTO = ? AND KLUCZ = -1 AND RACH_PAR <> '' GROUP BY 1"), {konto});
    });
    // Every account settled once, so the lists and the deletion see paired items.
    auto konta = fb::executeQuery(&db, &tr, QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE ID_NAD > 0 AND ROZRACHUNKOWE = 1 AND NAZWA_WYSWIETLANA STARTING '209-'"));
    QList<int> ids;
    while (konta && !konta->eof()) {
        ids << konta->field(0).asInteger();
        konta->next();
    }
    konta.reset();
    for (int id : ids)
        wszystkie(QStringLiteral("SELECT RACH_PAR FROM JV_ROZRACHUNKI_ROZLICZ(?)"), {id});
    tr.commitRetaining();
    w.wykaz = najlepszy([&] { wszystkie(QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_WYKAZ(-1, 0, NULL, -1)")); });
    w.wykazGoly = najlepszy([&] {
        wszystkie(QStringLiteral("SELECT ID_KONTO, SUM(KWOTA_WN), SUM(KWOTA_MA) FROM JV_ROZRACHUNKI WHERE ID_DEKRET IS NOT NULL "
                                 "GROUP BY ID_KONTO"));
    });
    w.paragraf = najlepszy([&] {
        wszystkie(QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_PARAGRAF(0, -1, NULL, NULL, NULL, 1, NULL, NULL)"));
    });
    w.paragrafGoly = najlepszy([&] {
        wszystkie(QStringLiteral("SELECT SUBSTRING(D.PARAGRAF FROM 1 FOR 40), SUM(R.KWOTA_WN), SUM(R.KWOTA_MA) FROM JV_ROZRACHUNKI R "
                                 "JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET GROUP BY 1"));
    });
    auto dok = fb::executeQuery(&db, &tr, QStringLiteral("SELECT FIRST 1 ID FROM JV_DOKUMENTY WHERE NUMER_DOK STARTING 'RZ/' ORDER BY ID"));
    const int iDok = dok->field(0).asInteger();
    dok.reset();
    w.usun = najlepszy([&] {
        fb::executeImmediate(db, tr, QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {iDok});
        tr.rollbackRetaining();
    });
    s.dane.reset();
    return w;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString folder;
    std::vector<int> n = bench::argumenty(argc, argv, &folder);
    if (n.size() < 2)
        n = {10000, 100000};
    QTemporaryDir tmp;
    if (folder.isEmpty())
        folder = tmp.path();
    std::vector<Wynik> w;
    for (size_t i = 0; i < 2; ++i)
        w.push_back(pomiar(QDir(folder).filePath(QStringLiteral("n%1").arg(n[i])), n[i]));
    std::printf("| figure | %d items | %d items | factor |\n|---|---|---|---|\n", n[0], n[1]);
    auto wiersz = [&](const char *opis, double a, double b) { std::printf("| %s | %.3f s | %.3f s | %.2f |\n", opis, a, b, b / a); };
    wiersz("JV_ROZRACHUNKI_ROZLICZ on the largest account (1/20 of the items)", w[0].rozlicz, w[1].rozlicz);
    wiersz("bare GROUP BY of that account's open items", w[0].rozliczGoly, w[1].rozliczGoly);
    wiersz("JV_ROZRACHUNKI_WYKAZ, every account", w[0].wykaz, w[1].wykaz);
    wiersz("bare GROUP BY of the items by account", w[0].wykazGoly, w[1].wykazGoly);
    wiersz("JV_ROZRACHUNKI_PARAGRAF, 2,000 keys", w[0].paragraf, w[1].paragraf);
    wiersz("bare GROUP BY of the items by paragraph", w[0].paragrafGoly, w[1].paragrafGoly);
    wiersz("deleting a document of 100 settlement postings (paired items)", w[0].usun, w[1].usun);
    std::printf("ratios (procedure / bare): ROZLICZ %.2f / %.2f, WYKAZ %.2f / %.2f, PARAGRAF %.2f / %.2f\n",
                w[0].rozlicz / w[0].rozliczGoly, w[1].rozlicz / w[1].rozliczGoly, w[0].wykaz / w[0].wykazGoly,
                w[1].wykaz / w[1].wykazGoly, w[0].paragraf / w[0].paragrafGoly, w[1].paragraf / w[1].paragrafGoly);
    return 0;
}
