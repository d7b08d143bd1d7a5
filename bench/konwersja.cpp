// The conversion of a DOS year, step by step, at a tenth and at the whole of a large year:
// 20,000 counterparties with their settlement accounts, 100 synthetic cost accounts, 100,000
// postings in 20,000 documents over twelve months and 60,000 rows of the settlement register,
// written as the DOS edition's dBase files and converted into a company database made by the
// real creation scripts; paired rounds (both sizes in every round, the order alternating), wall
// and processor time. The chart of accounts has a yardstick in the same rounds: the same rows
// written into the same table by one prepared INSERT, a generator value each, as the
// conversion takes them.
#include "start.h"
#include "pomiar.h"
#include "sesja.h"

#include "administrator/konwersja.h"
#include "administrator/tdmsql.h"

#include <dbf/table.h>
#include <sys/decimal.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

using dbf::Field;
using dbf::Type;

constexpr auto cp = sys::CodePage::Latin2;

QString kod(int i) { return QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')); }

// The DOS folder of a year with k counterparties, s synthetic cost accounts, d documents of five
// postings and r register rows.
void zapiszRok(const QString &folder, int k, int s, int d, int r)
{
    {
        dbf::Table t = dbf::Table::create({{QStringLiteral("DO_SYM"), Type::Character, 20, 0},
                                           {QStringLiteral("DO_NAZW"), Type::Character, 50, 0},
                                           {QStringLiteral("DO_MSC"), Type::Character, 30, 0},
                                           {QStringLiteral("DO_KTO"), Type::Character, 40, 0}});
        for (int i = 1; i <= k; ++i) {
            const int n = t.append();
            t.setText(n, QStringLiteral("DO_SYM"), kod(i), cp);
            t.setText(n, QStringLiteral("DO_NAZW"), QStringLiteral("Kontrahent numer %1 sp. z o.o.").arg(i), cp);
            t.setText(n, QStringLiteral("DO_MSC"), QStringLiteral("Łódź"), cp);
            t.setText(n, QStringLiteral("DO_KTO"), QStringLiteral("12 1020 3040 5060 7080 9010 %1").arg(i, 4, 10, QLatin1Char('0')), cp);
        }
        t.save(folder + QStringLiteral("/sp_kontr.dbf"));
    }
    {
        dbf::Table t = dbf::Table::create({{QStringLiteral("SYM_KONTA"), Type::Character, 15, 0},
                                           {QStringLiteral("NAZW_KONTA"), Type::Character, 40, 0}});
        auto konto = [&](const QString &s, const QString &n) {
            const int i = t.append();
            t.setText(i, QStringLiteral("SYM_KONTA"), s, cp);
            t.setText(i, QStringLiteral("NAZW_KONTA"), n, cp);
        };
        konto(QStringLiteral("201"), QStringLiteral("Rozrachunki z odbiorcami"));
        konto(QStringLiteral("131"), QStringLiteral("Rachunek bieżący"));
        konto(QStringLiteral("700"), QStringLiteral("Sprzedaż"));
        for (int i = 0; i < s; ++i)
            konto(QString::number(400 + i), QStringLiteral("Koszty rodzaju %1").arg(i + 1));
        for (int i = 1; i <= k; ++i)
            konto(QStringLiteral("201") + kod(i), QStringLiteral("Odbiorca %1").arg(i));
        t.save(folder + QStringLiteral("/kpk.dbf"));
    }
    {
        // Every settlement account: the receivables settled per counterparty, then each of their
        // analytic accounts.
        dbf::Table t = dbf::Table::create({{QStringLiteral("KONTO"), Type::Character, 10, 0},
                                           {QStringLiteral("KONTR"), Type::Character, 1, 0}});
        auto konto = [&](const QString &s, const char *kontr) {
            const int i = t.append();
            t.setText(i, QStringLiteral("KONTO"), s, cp);
            t.setText(i, QStringLiteral("KONTR"), QString::fromLatin1(kontr), cp);
        };
        konto(QStringLiteral("201"), "T");
        for (int i = 1; i <= k; ++i)
            konto(QStringLiteral("201") + kod(i), "N");
        t.save(folder + QStringLiteral("/konrr.dbf"));
    }
    {
        dbf::Table t = dbf::Table::create({{QStringLiteral("SYM_KONTA"), Type::Character, 15, 0},
                                           {QStringLiteral("BO_WN"), Type::Numeric, 15, 2},
                                           {QStringLiteral("BO_MA"), Type::Numeric, 15, 2}});
        for (int i = 1; i <= k; i += 10) {
            const int n = t.append();
            t.setText(n, QStringLiteral("SYM_KONTA"), QStringLiteral("201") + kod(i), cp);
            t.setNumber(n, QStringLiteral("BO_WN"), sys::Decimal(10000 + i, 2));
        }
        t.save(folder + QStringLiteral("/kso.dbf"));
    }
    const QVector<Field> dok{{QStringLiteral("F_RDOK"), Type::Character, 3, 0},  {QStringLiteral("F_NRD"), Type::Numeric, 6, 0},
                             {QStringLiteral("F_OPER"), Type::Character, 10, 0}, {QStringLiteral("F_TRESC"), Type::Character, 40, 0},
                             {QStringLiteral("F_DATA"), Type::Date, 8, 0},       {QStringLiteral("F_SWN"), Type::Numeric, 15, 2}};
    const QVector<Field> dek{{QStringLiteral("F_TRDOK"), Type::Character, 3, 0}, {QStringLiteral("F_TOPER"), Type::Character, 10, 0},
                             {QStringLiteral("F_TNRD"), Type::Numeric, 6, 0},    {QStringLiteral("F_POZ"), Type::Numeric, 4, 0},
                             {QStringLiteral("F_TTRESC"), Type::Character, 40, 0}, {QStringLiteral("F_WN"), Type::Character, 15, 0},
                             {QStringLiteral("F_MA"), Type::Character, 15, 0},   {QStringLiteral("F_KW"), Type::Numeric, 15, 2},
                             {QStringLiteral("F_TDATA"), Type::Date, 8, 0},      {QStringLiteral("F_RA"), Type::Character, 20, 0}};
    dbf::Table krr = dbf::Table::create({{QStringLiteral("F_KONTO"), Type::Character, 15, 0},
                                         {QStringLiteral("F_RA"), Type::Character, 20, 0},
                                         {QStringLiteral("F_KW"), Type::Numeric, 15, 2},
                                         {QStringLiteral("F_WN"), Type::Character, 15, 0},
                                         {QStringLiteral("F_MA"), Type::Character, 15, 0},
                                         {QStringLiteral("F_TRDOK"), Type::Character, 3, 0},
                                         {QStringLiteral("F_TNRD"), Type::Character, 6, 0},
                                         {QStringLiteral("F_POZ"), Type::Numeric, 4, 0}});
    int nr = 0;
    for (int m = 1; m <= 12; ++m) {
        dbf::Table td = dbf::Table::create(dok), tk = dbf::Table::create(dek);
        const int doMiesiaca = d * m / 12;
        for (; nr < doMiesiaca; ++nr) {
            const int i = td.append();
            const QDate data(2010, m, 1 + nr % 28);
            td.setText(i, QStringLiteral("F_RDOK"), QStringLiteral("FS"), cp);
            td.setNumber(i, QStringLiteral("F_NRD"), sys::Decimal::fromInt(nr + 1));
            td.setText(i, QStringLiteral("F_OPER"), QStringLiteral("ANNA"), cp);
            td.setText(i, QStringLiteral("F_TRESC"), QStringLiteral("Sprzedaż nr %1").arg(nr + 1), cp);
            td.setDate(i, QStringLiteral("F_DATA"), data);
            // Five postings: a sale to a counterparty, its two payments, and two others.
            const QString konto = QStringLiteral("201") + kod(1 + nr % k);
            const QString rach = QStringLiteral("FV%1/10").arg(nr + 1);
            const struct {
                const char *wn;
                const char *ma;
                int grosze;
            } p[] = {{"K", "700", 20000}, {"131", "K", 15000}, {"131", "K", 5000}, {"131", "700", 1234}, {"700", "131", 1234}};
            for (int j = 0; j < 5; ++j) {
                const int n = tk.append();
                tk.setText(n, QStringLiteral("F_TRDOK"), QStringLiteral("FS"), cp);
                tk.setText(n, QStringLiteral("F_TOPER"), QStringLiteral("ANNA"), cp);
                tk.setNumber(n, QStringLiteral("F_TNRD"), sys::Decimal::fromInt(nr + 1));
                tk.setNumber(n, QStringLiteral("F_POZ"), sys::Decimal::fromInt(j + 1));
                tk.setText(n, QStringLiteral("F_TTRESC"), QStringLiteral("Dekret %1").arg(j + 1), cp);
                const QString wn = *p[j].wn == 'K' ? konto : QString::fromLatin1(p[j].wn);
                const QString ma = *p[j].ma == 'K' ? konto : QString::fromLatin1(p[j].ma);
                tk.setText(n, QStringLiteral("F_WN"), wn, cp);
                tk.setText(n, QStringLiteral("F_MA"), ma, cp);
                tk.setNumber(n, QStringLiteral("F_KW"), sys::Decimal(p[j].grosze, 2));
                tk.setDate(n, QStringLiteral("F_TDATA"), data);
                if (j < 3) {
                    tk.setText(n, QStringLiteral("F_RA"), rach, cp);
                    if (krr.recordCount() < r) {
                        const int z = krr.append();
                        krr.setText(z, QStringLiteral("F_KONTO"), konto, cp);
                        krr.setText(z, QStringLiteral("F_RA"), rach, cp);
                        krr.setNumber(z, QStringLiteral("F_KW"), sys::Decimal(p[j].grosze, 2));
                        krr.setText(z, QStringLiteral("F_WN"), wn, cp);
                        krr.setText(z, QStringLiteral("F_MA"), ma, cp);
                        krr.setText(z, QStringLiteral("F_TRDOK"), QStringLiteral("FS"), cp);
                        krr.setText(z, QStringLiteral("F_TNRD"), QString::number(nr + 1), cp);
                        krr.setNumber(z, QStringLiteral("F_POZ"), sys::Decimal::fromInt(j + 1));
                    }
                }
            }
        }
        td.save(folder + QStringLiteral("/kt%1.dbf").arg(m, 2, 10, QLatin1Char('0')));
        tk.save(folder + QStringLiteral("/ktt%1.dbf").arg(m, 2, 10, QLatin1Char('0')));
    }
    krr.save(folder + QStringLiteral("/krr.dbf"));
}

struct Pomiar {
    QString krok;
    bench::Czas czas;
    bench::Licznik licznik;
};

// A scale's DOS folder and a company database made by the creation scripts, copied afresh for
// every round, and the chart's rows as the conversion writes them.
struct Skala {
    int dziesiate = 0;
    QString dos, wzor;
    std::vector<QVariantList> plan;
};

// The columns of the chart the conversion writes, in the order of the yardstick's INSERT.
const QString kKolumnyPlanu = QStringLiteral("ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ, "
                                             "SLOWNIK_NALEZY, SLOWNIK_ID, ROZRACHUNKOWE, BLOKADA, BILANSOWE, WALUTOWE, "
                                             "DOZ_KSIEG, BO_NARASTAJACO, DATA_ZALOZENIA, DODAL, DATA_DODANIA, "
                                             "SALDO_DWUSTRONNE");

std::vector<QVariantList> wierszePlanu(fb::Database *db, fb::Transaction *tr, qint64 odId)
{
    std::vector<QVariantList> w;
    auto q = fb::executeQuery(db, tr, QStringLiteral("SELECT %1 FROM JV_PLANKONT WHERE ID > ? ORDER BY ID").arg(kKolumnyPlanu),
                              {odId});
    for (; !q->eof(); q->next()) {
        QVariantList l;
        for (int i = 0; i < q->fieldCount(); ++i)
            l << q->field(i).value();
        w.push_back(l);
    }
    return w;
}

qint64 najwiekszyId(fb::Database *db, fb::Transaction *tr)
{
    auto q = fb::executeQuery(db, tr, QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM JV_PLANKONT"));
    return q->field(0).asInt64();
}

// A fresh copy of the scale's company database, opened.
void otworzKopie(const Skala &skala, const QString &nazwa, TdmSql &m)
{
    const QString baza = QFileInfo(skala.wzor).absolutePath() + QLatin1Char('/') + nazwa;
    QFile::remove(baza);
    if (!QFile::copy(skala.wzor, baza))
        std::exit(1);
    QFile::setPermissions(baza, QFile::ReadOwner | QFile::WriteOwner);
    m.dbBaza->setDatabaseName(baza);
    m.dbBaza->setParams({QStringLiteral("user_name=SYSDBA")});
    m.dbBaza->open();
}

void zamknijKopie(TdmSql &m)
{
    const QString baza = m.dbBaza->databaseName();
    m.dbBaza->close();
    QFile::remove(baza);
}

Skala przygotujSkale(const QString &folder, int dziesiate)
{
    Skala s;
    s.dziesiate = dziesiate;
    const QString miejsce = QDir(folder).filePath(QStringLiteral("r%1").arg(dziesiate));
    s.dos = QDir(miejsce).filePath(QStringLiteral("dos"));
    QDir().mkpath(s.dos);
    zapiszRok(s.dos, 2000 * dziesiate, 10 * dziesiate, 2000 * dziesiate, 6000 * dziesiate);
    WynikInstalacji inst;
    if (!bench::instaluj(QDir(miejsce).filePath(QStringLiteral("inst")), &inst, false))
        std::exit(1);
    // The figures are the engine's work, not the disk's flushes, as in the other benches.
    if (QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), QStringLiteral("-user"),
                                                   QStringLiteral("SYSDBA"), inst.sBazaFirmy}) != 0)
        std::fprintf(stderr, "gfix -write async failed: flushes are measured too\n");
    s.wzor = inst.sBazaFirmy;
    // The chart's rows the conversion writes after the counterparties, for the yardstick.
    TdmSql m;
    otworzKopie(s, QStringLiteral("plan.fdb"), m);
    CKonwersja kw(m.dbBaza, m.tsnBaza, s.dos, 2);
    kw.iRok = 2010;
    QString blad;
    if (!bWTransakcji(m.tsnBaza, [&] {
            kw.vImportKontrahentow(false, false);
            const qint64 od = najwiekszyId(m.dbBaza, m.tsnBaza);
            kw.vImportPlanuKont(QString(), false);
            s.plan = wierszePlanu(m.dbBaza, m.tsnBaza, od);
        }, &blad)) {
        std::fprintf(stderr, "the chart's rows: %s\n", qPrintable(blad));
        std::exit(1);
    }
    zamknijKopie(m);
    return s;
}

// The yardstick of the chart of accounts: into a fresh copy with the counterparties converted
// as the conversion has them when its chart begins, the same rows by one prepared INSERT, each
// with its generator value taken as the conversion takes it (its parent's key following the
// generator), in the same transaction; timed is the writing of the rows.
Pomiar miaraPlanu(const Skala &skala, int runda)
{
    TdmSql m;
    otworzKopie(skala, QStringLiteral("miara%1.fdb").arg(runda), m);
    CKonwersja kw(m.dbBaza, m.tsnBaza, skala.dos, 2);
    kw.iRok = 2010;
    Pomiar p{QStringLiteral("the chart's rows by a prepared INSERT"), {}, {}};
    QString blad;
    const bool ok = bWTransakcji(m.tsnBaza, [&] {
        kw.vImportKontrahentow(false, false);
        const qint64 od = najwiekszyId(m.dbBaza, m.tsnBaza);
        fb::Sql gen(m.dbBaza, m.tsnBaza), ins(m.dbBaza, m.tsnBaza);
        gen.setSql(QStringLiteral("SELECT GEN_ID(GEN_JV_PLANKONT_ID, 1) FROM RDB$DATABASE"));
        ins.setSql(QStringLiteral("INSERT INTO JV_PLANKONT (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(kKolumnyPlanu));
        gen.prepare();
        ins.prepare();
        QHash<qint64, qint64> klucze;
        klucze.reserve(qsizetype(skala.plan.size()));
        const bench::Licznik przed = runda == 0 ? bench::licznik(m.dbBaza) : bench::Licznik();
        p.czas = bench::zmierz([&] {
            for (const QVariantList &w : skala.plan) {
                gen.execQuery();
                const qint64 id = gen.field(0).asInt64();
                gen.close();
                klucze.insert(w[0].toLongLong(), id);
                ins.params()[0].setValue(id);
                const qint64 nad = w[1].toLongLong();
                ins.params()[1].setValue(klucze.value(nad, nad));
                for (int i = 2; i < w.size(); ++i)
                    ins.params()[i].setValue(w[i]);
                ins.execQuery();
                ins.close();
            }
        });
        if (runda == 0) {
            p.licznik = bench::licznik(m.dbBaza) - przed;
            // The same table as the conversion's, row for row.
            if (wierszePlanu(m.dbBaza, m.tsnBaza, od) != skala.plan) {
                std::fprintf(stderr, "the yardstick wrote other rows than the conversion\n");
                std::exit(1);
            }
        }
    }, &blad);
    if (!ok) {
        std::fprintf(stderr, "the yardstick failed: %s\n", qPrintable(blad));
        std::exit(1);
    }
    zamknijKopie(m);
    return p;
}

std::vector<Pomiar> przebieg(const Skala &skala, int runda)
{
    TdmSql m;
    otworzKopie(skala, QStringLiteral("runda%1.fdb").arg(runda), m);
    CKonwersja kw(m.dbBaza, m.tsnBaza, skala.dos, 2);
    kw.iRok = 2010;
    std::vector<Pomiar> w;
    // The engine's counts of each step are taken in the first round only, outside its time.
    auto krok = [&](const char *nazwa, const std::function<void()> &f) {
        const bench::Licznik przed = runda == 0 ? bench::licznik(m.dbBaza) : bench::Licznik();
        const bench::Czas c = bench::zmierz(f);
        w.push_back({QString::fromUtf8(nazwa), c, runda == 0 ? bench::licznik(m.dbBaza) - przed : bench::Licznik()});
    };
    QString blad;
    const bench::Stoper calosc;
    const bool ok = bWTransakcji(m.tsnBaza, [&] {
        krok("counterparties", [&] { kw.vImportKontrahentow(false, false); });
        krok("chart of accounts", [&] { kw.vImportPlanuKont(QString(), false); });
        krok("off-balance marks and counterparty binding", [&] {
            kw.vKontaPozabilanse(QString());
            kw.vKontaRozrachunkoweKontrahentow();
        });
        krok("opening balance", [&] { kw.vImportBilansuOtwarcia(QString(), QString(), QDate(), QString()); });
        krok("documents and postings", [&] { kw.vImportDokumentow(); });
        krok("settlement pairing", [&] { kw.vRozliczRozrachunki(); });
        krok("recalculation of documents", [&] { kw.vPrzeliczDokumenty(-1); });
    }, &blad);
    w.push_back({QStringLiteral("the whole run with its commit"), calosc.czas(), bench::Licznik()});
    if (!ok) {
        std::fprintf(stderr, "conversion failed: %s\n", qPrintable(blad));
        std::exit(1);
    }
    if (runda == 0) {
        auto q = fb::executeQuery(m.dbBaza, m.tsnBaza,
                                  QStringLiteral("SELECT (SELECT COUNT(*) FROM KL_KONTAKT), (SELECT COUNT(*) FROM JV_DEKRETY), "
                                                 "(SELECT COUNT(*) FROM JV_ROZRACHUNKI WHERE PAROWANY = 1) FROM RDB$DATABASE"));
        std::printf("%d tenths: %d counterparties, %d postings, %d paired items\n", skala.dziesiate, q->field(0).asInteger(),
                    q->field(1).asInteger(), q->field(2).asInteger());
        q.reset();
        m.tsnBaza->commit();
    }
    zamknijKopie(m);
    return w;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The conversion of a DOS year step by step, at a tenth and at the whole of a large year, "
                                    "the chart of accounts beside the same rows by a prepared INSERT.",
                                    {{"rounds", "paired rounds", 5}}});
    const QString folder = start.folder();
    const int rundy = start.number(0);
    bench::przygotuj(folder);
    const Skala dziesiata = przygotujSkale(folder, 1), calosc = przygotujSkale(folder, 10);
    // Paired rounds: a tenth and the whole year one after the other, the order alternating, the
    // factor of each pair.
    std::vector<bench::Wzrost> wzrosty;
    std::vector<QString> kroki;
    std::vector<std::pair<bench::Licznik, bench::Licznik>> liczniki;
    bench::Wzrost miara;
    std::pair<bench::Licznik, bench::Licznik> licznikiMiary;
    std::size_t krokPlanu = 0;
    for (int r = 0; r < rundy; ++r) {
        std::vector<Pomiar> d, c;
        Pomiar md, mc;
        // Within a size, the conversion and its yardstick change places every other round.
        const bool miaraPierwsza = (r / 2) % 2 == 1;
        auto rozmiar = [&](const Skala &s, std::vector<Pomiar> &w, Pomiar &m) {
            if (miaraPierwsza)
                m = miaraPlanu(s, r);
            w = przebieg(s, r);
            if (!miaraPierwsza)
                m = miaraPlanu(s, r);
        };
        bench::para(r, [&] { rozmiar(dziesiata, d, md); }, [&] { rozmiar(calosc, c, mc); });
        if (kroki.empty()) {
            for (std::size_t i = 0; i < d.size(); ++i) {
                kroki.push_back(d[i].krok);
                liczniki.push_back({d[i].licznik, c[i].licznik});
                if (d[i].krok == QLatin1String("chart of accounts"))
                    krokPlanu = i;
            }
            wzrosty.resize(d.size());
            licznikiMiary = {md.licznik, mc.licznik};
        }
        for (std::size_t i = 0; i < d.size(); ++i)
            wzrosty[i].dodaj(d[i].czas, c[i].czas);
        miara.dodaj(md.czas, mc.czas);
        const auto f = [](const bench::Czas &a, const bench::Czas &b, bool p) {
            const double x = p ? a.procesor : a.sciana, y = p ? b.procesor : b.sciana;
            return x > 0 ? y / x : 0.0;
        };
        const bench::Czas &pd = d[krokPlanu].czas, &pc = c[krokPlanu].czas;
        std::fprintf(stderr,
                     "round %d (%s first, %s first): the whole run %.2f / %.2f s; the chart %.3f / %.3f s (x%.2f, "
                     "processor x%.2f), its yardstick %.3f / %.3f s (x%.2f, processor x%.2f), the chart's growth / the "
                     "yardstick's %.2f (processor %.2f); load %s\n",
                     r + 1, bench::najpierwMaly(r) ? "tenth" : "whole year", miaraPierwsza ? "yardstick" : "conversion",
                     d.back().czas.sciana, c.back().czas.sciana, pd.sciana, pc.sciana, f(pd, pc, false), f(pd, pc, true),
                     md.czas.sciana, mc.czas.sciana, f(md.czas, mc.czas, false), f(md.czas, mc.czas, true),
                     f(md.czas, mc.czas, false) > 0 ? f(pd, pc, false) / f(md.czas, mc.czas, false) : 0.0,
                     f(md.czas, mc.czas, true) > 0 ? f(pd, pc, true) / f(md.czas, mc.czas, true) : 0.0,
                     bench::obciazenie().c_str());
    }
    std::printf("\nmedians of %d paired rounds, the order alternating (lowest–highest), load %s\n\n"
                "| step | a tenth | the whole year | factor | processor, a tenth | the whole year | factor |\n"
                "|---|---|---|---|---|---|---|\n",
                rundy, bench::obciazenie().c_str());
    for (std::size_t i = 0; i < kroki.size(); ++i) {
        const bench::Wzrost &w = wzrosty[i];
        std::printf("| %s | %s s | %s s | %s | %s s | %s s | %s |\n", qPrintable(kroki[i]),
                    bench::tekst(bench::rozrzut(bench::Wzrost::sciany(w.maly)), "%.2f").c_str(),
                    bench::tekst(bench::rozrzut(bench::Wzrost::sciany(w.duzy)), "%.2f").c_str(), bench::tekst(w.wzrost(), "%.1f").c_str(),
                    bench::tekst(bench::rozrzut(bench::Wzrost::procesory(w.maly)), "%.2f").c_str(),
                    bench::tekst(bench::rozrzut(bench::Wzrost::procesory(w.duzy)), "%.2f").c_str(),
                    bench::tekst(w.wzrost(true), "%.1f").c_str());
    }
    {
        const bench::Wzrost &w = wzrosty[krokPlanu];
        std::printf("| %s | %s s | %s s | %s | %s s | %s s | %s |\n", "the chart's rows by a prepared INSERT (yardstick)",
                    bench::tekst(bench::rozrzut(bench::Wzrost::sciany(miara.maly)), "%.3f").c_str(),
                    bench::tekst(bench::rozrzut(bench::Wzrost::sciany(miara.duzy)), "%.3f").c_str(),
                    bench::tekst(miara.wzrost(), "%.2f").c_str(),
                    bench::tekst(bench::rozrzut(bench::Wzrost::procesory(miara.maly)), "%.3f").c_str(),
                    bench::tekst(bench::rozrzut(bench::Wzrost::procesory(miara.duzy)), "%.3f").c_str(),
                    bench::tekst(miara.wzrost(true), "%.2f").c_str());
        std::printf("| the chart's growth / its yardstick's, round by round | | | %s | | | %s |\n",
                    bench::tekst(w.wzgledem(miara), "%.2f").c_str(), bench::tekst(w.wzgledem(miara, true), "%.2f").c_str());
        std::printf("\nthe chart of accounts %s\nits yardstick %s\n", bench::opisWzrostu(w).c_str(),
                    bench::opisWzrostu(miara).c_str());
    }
    std::printf("\nthe engine's counts of each step in the first round, a tenth / the whole year (the factor)\n\n"
                "| step | pages fetched | pages read | records read (natural + index) | records written |\n|---|---|---|---|---|\n");
    auto wiersz = [](const QString &krok, const bench::Licznik &a, const bench::Licznik &b) {
        const auto f = [](qint64 x, qint64 y) { return x > 0 ? double(y) / double(x) : 0.0; };
        std::printf("| %s | %lld / %lld (%.1f) | %lld / %lld | %lld + %lld / %lld + %lld (%.1f) | %lld / %lld (%.1f) |\n",
                    qPrintable(krok), a.pobraneStrony, b.pobraneStrony, f(a.pobraneStrony, b.pobraneStrony), a.czytaneStrony,
                    b.czytaneStrony, a.sekwencyjne, a.indeksowe, b.sekwencyjne, b.indeksowe,
                    f(a.sekwencyjne + a.indeksowe, b.sekwencyjne + b.indeksowe), a.zapisane, b.zapisane, f(a.zapisane, b.zapisane));
    };
    for (std::size_t i = 0; i < kroki.size() && i < liczniki.size(); ++i)
        wiersz(kroki[i], liczniki[i].first, liczniki[i].second);
    wiersz(QStringLiteral("the chart's rows by a prepared INSERT (yardstick)"), licznikiMiary.first, licznikiMiary.second);
    std::printf("\n%zu / %zu chart rows; %s\n", dziesiata.plan.size(), calosc.plan.size(),
                bench::opisZapisu(bench::zapisWymuszony(dziesiata.wzor)));
    return 0;
}
