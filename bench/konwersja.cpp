// The conversion of a DOS year, step by step, at a tenth and at the whole of a large year:
// 20,000 counterparties with their settlement accounts, 100,000 postings in 20,000 documents
// over twelve months and 60,000 rows of the settlement register, written as the DOS edition's
// dBase files and converted into a company database made by the real creation scripts; paired
// rounds (both sizes in every round, the order alternating), wall and processor time.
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

// The DOS folder of a year with k counterparties, d documents of five postings and r register rows.
void zapiszRok(const QString &folder, int k, int d, int r)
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
        for (int i = 1; i <= k; ++i)
            konto(QStringLiteral("201") + kod(i), QStringLiteral("Odbiorca %1").arg(i));
        t.save(folder + QStringLiteral("/kpk.dbf"));
    }
    {
        dbf::Table t = dbf::Table::create({{QStringLiteral("KONTO"), Type::Character, 10, 0},
                                           {QStringLiteral("KONTR"), Type::Character, 1, 0}});
        const int i = t.append();
        t.setText(i, QStringLiteral("KONTO"), QStringLiteral("201"), cp);
        t.setText(i, QStringLiteral("KONTR"), QStringLiteral("T"), cp);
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
// every round.
struct Skala {
    int dziesiate = 0;
    QString dos, wzor;
};

Skala przygotujSkale(const QString &folder, int dziesiate)
{
    Skala s;
    s.dziesiate = dziesiate;
    const QString miejsce = QDir(folder).filePath(QStringLiteral("r%1").arg(dziesiate));
    s.dos = QDir(miejsce).filePath(QStringLiteral("dos"));
    QDir().mkpath(s.dos);
    zapiszRok(s.dos, 2000 * dziesiate, 2000 * dziesiate, 6000 * dziesiate);
    WynikInstalacji inst;
    if (!bench::instaluj(QDir(miejsce).filePath(QStringLiteral("inst")), &inst, false))
        std::exit(1);
    // The figures are the engine's work, not the disk's flushes, as in the other benches.
    if (QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), QStringLiteral("-user"),
                                                   QStringLiteral("SYSDBA"), inst.sBazaFirmy}) != 0)
        std::fprintf(stderr, "gfix -write async failed: flushes are measured too\n");
    s.wzor = inst.sBazaFirmy;
    return s;
}

std::vector<Pomiar> przebieg(const Skala &skala, int runda)
{
    const QString baza = QFileInfo(skala.wzor).absolutePath() + QStringLiteral("/runda%1.fdb").arg(runda);
    QFile::remove(baza);
    if (!QFile::copy(skala.wzor, baza))
        std::exit(1);
    QFile::setPermissions(baza, QFile::ReadOwner | QFile::WriteOwner);
    TdmSql m;
    m.dbBaza->setDatabaseName(baza);
    m.dbBaza->setParams({QStringLiteral("user_name=SYSDBA")});
    m.dbBaza->open();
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
    m.dbBaza->close();
    QFile::remove(baza);
    return w;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The conversion of a DOS year step by step, at a tenth and at the whole of a large year.",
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
    for (int r = 0; r < rundy; ++r) {
        std::vector<Pomiar> d, c;
        bench::para(r, [&] { d = przebieg(dziesiata, r); }, [&] { c = przebieg(calosc, r); });
        if (kroki.empty()) {
            for (std::size_t i = 0; i < d.size(); ++i) {
                kroki.push_back(d[i].krok);
                liczniki.push_back({d[i].licznik, c[i].licznik});
            }
            wzrosty.resize(d.size());
        }
        for (std::size_t i = 0; i < d.size(); ++i)
            wzrosty[i].dodaj(d[i].czas, c[i].czas);
        std::fprintf(stderr, "round %d (%s first): the whole run %.2f / %.2f s, load %s\n", r + 1,
                     bench::najpierwMaly(r) ? "tenth" : "whole year", d.back().czas.sciana, c.back().czas.sciana,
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
    std::printf("\nthe engine's counts of each step in the first round, a tenth / the whole year (the factor)\n\n"
                "| step | pages fetched | pages read | records read (natural + index) | records written |\n|---|---|---|---|---|\n");
    for (std::size_t i = 0; i < kroki.size() && i < liczniki.size(); ++i) {
        const bench::Licznik &a = liczniki[i].first, &b = liczniki[i].second;
        const auto f = [](qint64 x, qint64 y) { return x > 0 ? double(y) / double(x) : 0.0; };
        std::printf("| %s | %lld / %lld (%.1f) | %lld / %lld | %lld + %lld / %lld + %lld (%.1f) | %lld / %lld (%.1f) |\n",
                    qPrintable(kroki[i]), a.pobraneStrony, b.pobraneStrony, f(a.pobraneStrony, b.pobraneStrony), a.czytaneStrony,
                    b.czytaneStrony, a.sekwencyjne, a.indeksowe, b.sekwencyjne, b.indeksowe,
                    f(a.sekwencyjne + a.indeksowe, b.sekwencyjne + b.indeksowe), a.zapisane, b.zapisane, f(a.zapisane, b.zapisane));
    }
    return 0;
}
