// The conversion of a DOS year, step by step, at a tenth and at the whole of a large year:
// 20,000 counterparties with their settlement accounts, 100 synthetic cost accounts, 100,000
// postings in 20,000 documents over twelve months and 60,000 rows of the settlement register,
// written as the DOS edition's dBase files and converted into a company database made by the
// real creation scripts; paired rounds (both sizes in every round, the order alternating), wall
// and processor time. The steps that write rows have yardsticks in the same rounds, one after
// the other in a fresh copy of their own: each step's very rows written by the cheapest
// statements giving the same tables (a prepared INSERT and a generator value a row as the
// conversion takes them, one UPDATE for the counterparty binding, the pairing's own set
// statements and a prepared UPDATE an item, the documents' sums by a prepared UPDATE a
// document), checked row for row in a pass of their own before the rounds. The databases write
// with forced writes on, as installed.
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

#include <algorithm>
#include <cstdio>
#include <memory>
#include <functional>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KELM_CALLGRIND 1
#endif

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
    // Bytes the database file grew by and pages written to it during the measurement (first
    // round only).
    qint64 przyrost = 0, zapisaneStrony = 0;
};

qint64 rozmiarPliku(fb::Database *db) { return QFileInfo(db->databaseName()).size(); }

// A scale's DOS folder and a company database made by the creation scripts, copied afresh for
// every round, and the chart's rows as the conversion writes them.
// A table's rows: every column it stores, the values to write and the rows as text to compare.
struct Wiersze {
    QStringList kolumny;
    std::vector<QVariantList> w;
    int kolumna(const char *nazwa) const { return int(kolumny.indexOf(QString::fromLatin1(nazwa))); }
};

struct Skala {
    int dziesiate = 0;
    QString dos, wzor;
    std::vector<QVariantList> plan;
    // What the conversion writes, step by step: the counterparties' and their bank accounts'
    // rows, the chart after the binding (as text), the documents' and postings' rows, the
    // settlement items after the pairing (as text) with the paired ones to write, and the
    // documents' sums after their recalculation (and the documents as text).
    Wiersze kontakty, banki, dokumenty, dekrety, sparowane, sumy;
    QStringList planPoWiazaniu, rozrachunki, tekstKontaktow, tekstBankow, tekstDokumentow, tekstDekretow, przeliczone;
};

// The columns a table stores (none computed), in their order.
QStringList kolumnyTabeli(fb::Database *db, fb::Transaction *tr, const QString &tabela)
{
    QStringList k;
    auto q = fb::executeQuery(db, tr,
                              QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                                             "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = ? AND "
                                             "F.RDB$COMPUTED_BLR IS NULL ORDER BY RF.RDB$FIELD_POSITION"),
                              {tabela});
    for (; !q->eof(); q->next())
        k << q->field(0).asString();
    return k;
}

Wiersze czytaj(fb::Database *db, fb::Transaction *tr, const QString &tabela, const QString &warunek, const QVariantList &p = {})
{
    Wiersze w;
    w.kolumny = kolumnyTabeli(db, tr, tabela);
    auto q = fb::executeQuery(db, tr, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY ID").arg(w.kolumny.join(QStringLiteral(", ")), tabela, warunek), p);
    for (; !q->eof(); q->next()) {
        QVariantList l;
        for (int i = 0; i < q->fieldCount(); ++i)
            l << q->field(i).value();
        w.w.push_back(l);
    }
    return w;
}

// The rows as text, a value's null kept apart from an empty text.
QStringList tekstWierszy(fb::Database *db, fb::Transaction *tr, const QString &tabela, const QString &warunek,
                         const QVariantList &p = {})
{
    const QStringList k = kolumnyTabeli(db, tr, tabela);
    QStringList t;
    auto q = fb::executeQuery(db, tr, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY ID").arg(k.join(QStringLiteral(", ")), tabela, warunek), p);
    for (; !q->eof(); q->next()) {
        QString l;
        for (int i = 0; i < q->fieldCount(); ++i)
            l += (q->field(i).isNull() ? QStringLiteral("<null>") : q->field(i).asString()) + QLatin1Char('|');
        t << l;
    }
    return t;
}

qint64 najwiekszy(fb::Database *db, fb::Transaction *tr, const QString &tabela)
{
    auto q = fb::executeQuery(db, tr, QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM %1").arg(tabela));
    return q->field(0).asInt64();
}

// A prepared INSERT of every column of the rows.
QString wstawienie(const QString &tabela, const Wiersze &w)
{
    QStringList znaki;
    for (int i = 0; i < w.kolumny.size(); ++i)
        znaki << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, w.kolumny.join(QStringLiteral(", ")), znaki.join(QStringLiteral(", ")));
}

void sprawdz(const QStringList &jest, const QStringList &ma, const char *co)
{
    if (jest != ma) {
        std::fprintf(stderr, "the yardstick wrote other %s than the conversion (%lld rows against %lld)\n", co,
                     qint64(jest.size()), qint64(ma.size()));
        std::exit(1);
    }
}

// The pairing's own set statements: every settlement item again, open, from the postings on
// settlement accounts, as the conversion writes them.
const QString kRozrachunki = QStringLiteral(
    "INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTR, ID_DEKRET, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, "
    "RACH_PAR, PAROWANY, OPIS, DATA_PLATNOSCI, DATA_OPERACJI, DATA_ROZLICZENIA, DODAL, DATA_DODANIA) "
    "SELECT GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), "
    "IIF(K.SLOWNIK_NALEZY = 2 AND EXISTS (SELECT 1 FROM KL_KONTAKT C WHERE C.ID = K.SLOWNIK_ID), K.SLOWNIK_ID, NULL), "
    "D.ID, K.ID, %1, %2, %3, %4, -1, "
    "SUBSTRING(D.NR_RACH FROM 1 FOR 30), 0, D.TRESC, D.DATA_PLATNOSCI, COALESCE(D.DATA_OP_GOSP, D.DATA_DODANIA), "
    "NULL, D.DODAL, CURRENT_DATE FROM JV_DEKRETY D JOIN JV_PLANKONT K ON K.ID = D.%5 "
    "WHERE D.%5 > 0 AND K.ROZRACHUNKOWE = 1%6 ORDER BY D.ID");

// The binding of a per-counterparty settlement account in one statement: the account itself
// marked, the accounts under it not yet bound bound to the counterparty of their code.
const QString kWiazanie = QStringLiteral(
    "UPDATE JV_PLANKONT P SET ROZRACHUNKOWE = 1, "
    "SLOWNIK_RODZAJ = IIF(P.NAZWA_WYSWIETLANA = ?, 2, P.SLOWNIK_RODZAJ), "
    "SLOWNIK_NALEZY = IIF(P.NAZWA_WYSWIETLANA = ?, P.SLOWNIK_NALEZY, 2), "
    "SLOWNIK_ID = IIF(P.NAZWA_WYSWIETLANA = ?, P.SLOWNIK_ID, COALESCE((SELECT FIRST 1 C.ID FROM KL_KONTAKT C WHERE "
    "UPPER(TRIM(C.KOD_JV)) = UPPER(TRIM(LEADING '-' FROM SUBSTRING(P.NAZWA_WYSWIETLANA FROM CHAR_LENGTH(CAST(? AS "
    "VARCHAR(60))) + 1))) ORDER BY C.ID), 0)) "
    "WHERE P.ID > 0 AND P.NAZWA_WYSWIETLANA STARTING WITH ? AND COALESCE(P.SLOWNIK_NALEZY, 0) <> 2");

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
    // The company database writes as the installation leaves it, with forced writes on.
    s.wzor = inst.sBazaFirmy;
    // The chart's rows the conversion writes after the counterparties, for the yardstick.
    TdmSql m;
    otworzKopie(s, QStringLiteral("plan.fdb"), m);
    CKonwersja kw(m.dbBaza, m.tsnBaza, s.dos, 2);
    kw.iRok = 2010;
    QString blad;
    if (!bWTransakcji(m.tsnBaza, [&] {
            fb::Database *db = m.dbBaza;
            fb::Transaction *tr = m.tsnBaza;
            const qint64 k = najwiekszy(db, tr, QStringLiteral("KL_KONTAKT")), b = najwiekszy(db, tr, QStringLiteral("KL_BANK_KONTO"));
            kw.vImportKontrahentow(false, false);
            s.kontakty = czytaj(db, tr, QStringLiteral("KL_KONTAKT"), QStringLiteral("ID > ?"), {k});
            s.banki = czytaj(db, tr, QStringLiteral("KL_BANK_KONTO"), QStringLiteral("ID > ?"), {b});
            s.tekstKontaktow = tekstWierszy(db, tr, QStringLiteral("KL_KONTAKT"), QStringLiteral("ID > 0"));
            s.tekstBankow = tekstWierszy(db, tr, QStringLiteral("KL_BANK_KONTO"), QStringLiteral("ID > 0"));
            const qint64 od = najwiekszyId(db, tr);
            kw.vImportPlanuKont(QString(), false);
            s.plan = wierszePlanu(db, tr, od);
            kw.vKontaPozabilanse(QString());
            kw.vKontaRozrachunkoweKontrahentow();
            s.planPoWiazaniu = tekstWierszy(db, tr, QStringLiteral("JV_PLANKONT"), QStringLiteral("ID > 0"));
            kw.vImportBilansuOtwarcia(QString(), QString(), QDate(), QString());
            const qint64 dk = najwiekszy(db, tr, QStringLiteral("JV_DOKUMENTY")), dt = najwiekszy(db, tr, QStringLiteral("JV_DEKRETY"));
            kw.vImportDokumentow();
            s.dokumenty = czytaj(db, tr, QStringLiteral("JV_DOKUMENTY"), QStringLiteral("ID > ?"), {dk});
            s.dekrety = czytaj(db, tr, QStringLiteral("JV_DEKRETY"), QStringLiteral("ID > ?"), {dt});
            s.tekstDokumentow = tekstWierszy(db, tr, QStringLiteral("JV_DOKUMENTY"), QStringLiteral("ID > 0"));
            s.tekstDekretow = tekstWierszy(db, tr, QStringLiteral("JV_DEKRETY"), QStringLiteral("ID > 0"));
            kw.vRozliczRozrachunki();
            s.rozrachunki = tekstWierszy(db, tr, QStringLiteral("JV_ROZRACHUNKI"), QStringLiteral("ID > 0"));
            s.sparowane = czytaj(db, tr, QStringLiteral("JV_ROZRACHUNKI"), QStringLiteral("PAROWANY = 1"));
            // The paired items in the order their keys were taken.
            const int kl = s.sparowane.kolumna("KLUCZ"), id = s.sparowane.kolumna("ID");
            std::stable_sort(s.sparowane.w.begin(), s.sparowane.w.end(), [&](const QVariantList &a, const QVariantList &c) {
                return std::pair(a[kl].toLongLong(), a[id].toLongLong()) < std::pair(c[kl].toLongLong(), c[id].toLongLong());
            });
            kw.vPrzeliczDokumenty(-1);
            s.przeliczone = tekstWierszy(db, tr, QStringLiteral("JV_DOKUMENTY"), QStringLiteral("ID > 0"));
            {
                auto q = fb::executeQuery(db, tr, QStringLiteral("SELECT ID, SUMA_WINIEN, SUMA_MA, SUMA_WINIEN_P, SUMA_MA_P, "
                                                                 "KOMPLETNY FROM JV_DOKUMENTY ORDER BY ID"));
                for (; !q->eof(); q->next()) {
                    QVariantList l;
                    for (int i = 0; i < q->fieldCount(); ++i)
                        l << q->field(i).value();
                    s.sumy.w.push_back(l);
                }
            }
        }, &blad)) {
        std::fprintf(stderr, "the chart's rows: %s\n", qPrintable(blad));
        std::exit(1);
    }
    zamknijKopie(m);
    return s;
}

// The yardsticks, one after the other in a fresh copy, each from the state the conversion leaves
// before its step (the tables checked row for row against the conversion's in the pass of round
// -1): the counterparties' and their bank accounts' rows by prepared INSERTs; the chart's rows by one
// prepared INSERT (its parent's key following the generator); the binding by one UPDATE; then
// the conversion's own opening balance, untimed; the documents' and postings' rows by prepared
// INSERTs, the triggers doing what they do for the conversion; the pairing's own set statements
// with a prepared UPDATE for every paired item; and every document's sums, read from the
// conversion's recalculation, by a prepared UPDATE a document. Every row takes its generator
// value as the conversion takes it, by `SELECT GEN_ID(…, 1)`; timed is the writing alone.
std::vector<Pomiar> miary(const Skala &skala, int runda)
{
    // The pass of round -1 checks the rows against the conversion's after each step, untimed and
    // before the rounds: the checks read whole tables, and between two timed steps that reading
    // would write out the dirty pages the next step writes in its time on the conversion's side.
    const bool sprawdzenie = runda < 0;
    TdmSql m;
    otworzKopie(skala, QStringLiteral("miara%1.fdb").arg(runda), m);
    fb::Database *db = m.dbBaza;
    fb::Transaction *tr = m.tsnBaza;
    CKonwersja kw(db, tr, skala.dos, 2);
    kw.iRok = 2010;
    std::vector<Pomiar> w;
    auto mierz = [&](const char *nazwa, const std::function<void()> &f) {
        const bench::Licznik przed = runda == 0 ? bench::licznik(db) : bench::Licznik();
        const qint64 plik = runda == 0 ? rozmiarPliku(db) : 0, strony = runda == 0 ? bench::zapisaneStrony(db) : 0;
        const bench::Czas c = bench::zmierz(f);
        w.push_back({QString::fromUtf8(nazwa), c, runda == 0 ? bench::licznik(db) - przed : bench::Licznik(),
                     runda == 0 ? rozmiarPliku(db) - plik : 0, runda == 0 ? bench::zapisaneStrony(db) - strony : 0});
    };
    // Statements are prepared on their first execution, inside the timed span, as the
    // conversion prepares its own inside its steps.
    auto generator = [&](const char *nazwa) {
        auto g = std::make_unique<fb::Sql>(db, tr);
        g->setSql(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(QString::fromLatin1(nazwa)));
        return g;
    };
    auto wartosc = [](fb::Sql &g) {
        g.execQuery();
        const qint64 v = g.field(0).asInt64();
        g.close();
        return v;
    };
    auto zapytanie = [&](const QString &tekst) {
        auto q = std::make_unique<fb::Sql>(db, tr);
        q->setSql(tekst);
        return q;
    };
    // A statement's parameters, the statement prepared first if it is not yet.
    auto parametry = [](fb::Sql &q) -> fb::Params & {
        if (!q.prepared())
            q.prepare();
        return q.params();
    };
    auto wykonaj = [](fb::Sql &q) {
        q.execQuery();
        q.close();
    };
    QString blad;
    const bool ok = bWTransakcji(tr, [&] {
        // Counterparties and their bank accounts, a bank account after its counterparty.
        fb::setGenerator(*db, *tr, QStringLiteral("KOD_KONTR_KOD"), 0);
        {
            auto gk = generator("GEN_KL_KONTAKT_ID"), gb = generator("GEN_KL_BANK_KONTO_ID");
            auto ik = zapytanie(wstawienie(QStringLiteral("KL_KONTAKT"), skala.kontakty));
            auto ib = zapytanie(wstawienie(QStringLiteral("KL_BANK_KONTO"), skala.banki));
            const int kid = skala.kontakty.kolumna("ID"), bid = skala.banki.kolumna("ID"), bk = skala.banki.kolumna("ID_KONTR");
            QHash<qint64, std::vector<const QVariantList *>> bankiKontaktu;
            for (const QVariantList &b : skala.banki.w)
                bankiKontaktu[b[bk].toLongLong()].push_back(&b);
            mierz("the counterparties' rows by prepared INSERTs", [&] {
                for (const QVariantList &k : skala.kontakty.w) {
                    const qint64 id = wartosc(*gk);
                    for (int i = 0; i < k.size(); ++i)
                        parametry(*ik)[i].setValue(i == kid ? QVariant(id) : k[i]);
                    wykonaj(*ik);
                    for (const QVariantList *b : bankiKontaktu.value(k[kid].toLongLong())) {
                        const qint64 bw = wartosc(*gb);
                        for (int i = 0; i < b->size(); ++i)
                            parametry(*ib)[i].setValue(i == bid ? QVariant(bw) : i == bk ? QVariant(id) : (*b)[i]);
                        wykonaj(*ib);
                    }
                }
            });
            if (sprawdzenie) {
                sprawdz(tekstWierszy(db, tr, QStringLiteral("KL_KONTAKT"), QStringLiteral("ID > 0")), skala.tekstKontaktow,
                        "counterparties");
                sprawdz(tekstWierszy(db, tr, QStringLiteral("KL_BANK_KONTO"), QStringLiteral("ID > 0")), skala.tekstBankow,
                        "bank accounts");
            }
        }
        // The chart of accounts.
        {
            const qint64 od = najwiekszyId(db, tr);
            auto gen = generator("GEN_JV_PLANKONT_ID");
            auto ins = zapytanie(
                QStringLiteral("INSERT INTO JV_PLANKONT (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(kKolumnyPlanu));
            QHash<qint64, qint64> klucze;
            klucze.reserve(qsizetype(skala.plan.size()));
            mierz("the chart's rows by a prepared INSERT", [&] {
                for (const QVariantList &r : skala.plan) {
                    const qint64 id = wartosc(*gen);
                    klucze.insert(r[0].toLongLong(), id);
                    parametry(*ins)[0].setValue(id);
                    const qint64 nad = r[1].toLongLong();
                    parametry(*ins)[1].setValue(klucze.value(nad, nad));
                    for (int i = 2; i < r.size(); ++i)
                        parametry(*ins)[i].setValue(r[i]);
                    wykonaj(*ins);
                }
            });
            if (sprawdzenie && wierszePlanu(db, tr, od) != skala.plan) {
                std::fprintf(stderr, "the yardstick wrote other rows of the chart than the conversion\n");
                std::exit(1);
            }
        }
        // The binding: the year's one account settled per counterparty.
        {
            auto u = zapytanie(kWiazanie);
            mierz("the binding by one UPDATE", [&] {
                for (int i = 0; i < 5; ++i)
                    parametry(*u)[i].setValue(QStringLiteral("201"));
                wykonaj(*u);
            });
            if (sprawdzenie)
                sprawdz(tekstWierszy(db, tr, QStringLiteral("JV_PLANKONT"), QStringLiteral("ID > 0")), skala.planPoWiazaniu,
                        "rows of the chart after the binding");
        }
        kw.vImportBilansuOtwarcia(QString(), QString(), QDate(), QString());
        // Documents and their postings, a document's postings after it.
        {
            auto gd = generator("GEN_JV_DOKUMENTY_ID"), gp = generator("GEN_JV_DEKRETY_ID");
            auto id_ = zapytanie(wstawienie(QStringLiteral("JV_DOKUMENTY"), skala.dokumenty));
            auto ip = zapytanie(wstawienie(QStringLiteral("JV_DEKRETY"), skala.dekrety));
            const int did = skala.dokumenty.kolumna("ID"), pid = skala.dekrety.kolumna("ID"),
                      pd = skala.dekrety.kolumna("ID_DOKUMENTU");
            QHash<qint64, std::vector<const QVariantList *>> dekretyDokumentu;
            dekretyDokumentu.reserve(qsizetype(skala.dokumenty.w.size()));
            for (const QVariantList &d : skala.dekrety.w)
                dekretyDokumentu[d[pd].toLongLong()].push_back(&d);
            mierz("the documents' and postings' rows by prepared INSERTs", [&] {
                for (const QVariantList &d : skala.dokumenty.w) {
                    const qint64 id = wartosc(*gd);
                    for (int i = 0; i < d.size(); ++i)
                        parametry(*id_)[i].setValue(i == did ? QVariant(id) : d[i]);
                    wykonaj(*id_);
                    for (const QVariantList *p : dekretyDokumentu.value(d[did].toLongLong())) {
                        const qint64 pw = wartosc(*gp);
                        for (int i = 0; i < p->size(); ++i)
                            parametry(*ip)[i].setValue(i == pid ? QVariant(pw) : i == pd ? QVariant(id) : (*p)[i]);
                        wykonaj(*ip);
                    }
                }
            });
            if (sprawdzenie) {
                sprawdz(tekstWierszy(db, tr, QStringLiteral("JV_DOKUMENTY"), QStringLiteral("ID > 0")), skala.tekstDokumentow,
                        "documents");
                sprawdz(tekstWierszy(db, tr, QStringLiteral("JV_DEKRETY"), QStringLiteral("ID > 0")), skala.tekstDekretow,
                        "postings");
            }
        }
        // The pairing: every item again by its own set statements, then the paired ones.
        {
            auto usun = zapytanie(QStringLiteral("DELETE FROM JV_ROZRACHUNKI"));
            auto wn = zapytanie(kRozrachunki.arg(QStringLiteral("1"), QStringLiteral("IIF(D.ID_KONTO_MA = D.ID_KONTO_WN, 1, 0)"),
                                                 QStringLiteral("D.KWOTA"),
                                                 QStringLiteral("IIF(D.ID_KONTO_MA = D.ID_KONTO_WN, D.KWOTA, 0)"),
                                                 QStringLiteral("ID_KONTO_WN"), QString()));
            auto ma = zapytanie(kRozrachunki.arg(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                                                 QStringLiteral("D.KWOTA"), QStringLiteral("ID_KONTO_MA"),
                                                 QStringLiteral(" AND D.ID_KONTO_MA IS DISTINCT FROM D.ID_KONTO_WN")));
            auto gk = generator("KOD_JV_KLUCZ_ROZ");
            auto u = zapytanie(QStringLiteral("UPDATE JV_ROZRACHUNKI SET KLUCZ = ?, PAROWANY = 1, DATA_ROZLICZENIA = ? WHERE ID = ?"));
            const int rid = skala.sparowane.kolumna("ID"), rk = skala.sparowane.kolumna("KLUCZ"),
                      rd = skala.sparowane.kolumna("DATA_ROZLICZENIA");
            mierz("the pairing by its set statements and a prepared UPDATE an item", [&] {
                fb::setGenerator(*db, *tr, QStringLiteral("GEN_JV_ROZRACHUNKI_ID"), 100);
                fb::setGenerator(*db, *tr, QStringLiteral("KOD_JV_KLUCZ_ROZ"), 100);
                wykonaj(*usun);
                wykonaj(*wn);
                wykonaj(*ma);
                qint64 poprzedni = -1, klucz = 0;
                for (const QVariantList &r : skala.sparowane.w) {
                    if (r[rk].toLongLong() != poprzedni) {
                        poprzedni = r[rk].toLongLong();
                        klucz = wartosc(*gk);
                    }
                    parametry(*u)[0].setValue(klucz);
                    parametry(*u)[1].setValue(r[rd]);
                    parametry(*u)[2].setValue(r[rid]);
                    wykonaj(*u);
                }
            });
            if (sprawdzenie)
                sprawdz(tekstWierszy(db, tr, QStringLiteral("JV_ROZRACHUNKI"), QStringLiteral("ID > 0")), skala.rozrachunki,
                        "settlement items");
        }
        // The recalculation: every document's sums, known ahead, by a prepared UPDATE a document.
        {
            auto u = zapytanie(QStringLiteral("UPDATE JV_DOKUMENTY SET SUMA_WINIEN = ?, SUMA_MA = ?, SUMA_WINIEN_P = ?, "
                                              "SUMA_MA_P = ?, KOMPLETNY = ? WHERE ID = ?"));
            mierz("the documents' sums by a prepared UPDATE a document", [&] {
                for (const QVariantList &r : skala.sumy.w) {
                    for (int i = 1; i < r.size(); ++i)
                        parametry(*u)[i - 1].setValue(r[i]);
                    parametry(*u)[5].setValue(r[0]);
                    wykonaj(*u);
                }
            });
            if (sprawdzenie)
                sprawdz(tekstWierszy(db, tr, QStringLiteral("JV_DOKUMENTY"), QStringLiteral("ID > 0")), skala.przeliczone,
                        "documents after their recalculation");
        }
    }, &blad);
    if (!ok) {
        std::fprintf(stderr, "the yardsticks failed: %s\n", qPrintable(blad));
        std::exit(1);
    }
    zamknijKopie(m);
    return w;
}

std::vector<Pomiar> przebieg(const Skala &skala, int runda)
{
    TdmSql m;
    otworzKopie(skala, QStringLiteral("runda%1.fdb").arg(runda), m);
    CKonwersja kw(m.dbBaza, m.tsnBaza, skala.dos, 2);
    kw.iRok = 2010;
    std::vector<Pomiar> w;
    // The engine's counts of each step and the file's growth are taken in the first round only,
    // outside its time.
    auto krok = [&](const char *nazwa, const std::function<void()> &f) {
        const bench::Licznik przed = runda == 0 ? bench::licznik(m.dbBaza) : bench::Licznik();
        const qint64 plik = runda == 0 ? rozmiarPliku(m.dbBaza) : 0, strony = runda == 0 ? bench::zapisaneStrony(m.dbBaza) : 0;
        const bench::Czas c = bench::zmierz(f);
        w.push_back({QString::fromUtf8(nazwa), c, runda == 0 ? bench::licznik(m.dbBaza) - przed : bench::Licznik(),
                     runda == 0 ? rozmiarPliku(m.dbBaza) - plik : 0, runda == 0 ? bench::zapisaneStrony(m.dbBaza) - strony : 0});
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

// One span counted under callgrind started with --instr-atstart=no: instrumented from its
// start, its counts zeroed there and written out under its name at its end. Outside valgrind
// (or without its header) the span just runs.
template <class F> void zliczInstrukcje(const QString &nazwa, F &&f)
{
#ifdef KELM_CALLGRIND
    const QByteArray n = nazwa.toUtf8();
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    f();
    CALLGRIND_DUMP_STATS_AT(n.constData());
    CALLGRIND_STOP_INSTRUMENTATION;
#else
    (void)nazwa;
    f();
#endif
}

// The counterparty binding step and its UPDATE once at each size, each in a fresh copy after
// the conversion's own counterparties and chart, for their instruction counts: the counts do
// not move with the machine's load as the rounds' times do. The rows after the step are checked
// against the UPDATE's.
void instrukcjeWiazania(const QString &folder)
{
    for (const int dziesiate : {1, 10}) {
        const QString miejsce = QDir(folder).filePath(QStringLiteral("r%1").arg(dziesiate));
        const QString dos = QDir(miejsce).filePath(QStringLiteral("dos"));
        QDir().mkpath(dos);
        zapiszRok(dos, 2000 * dziesiate, 10 * dziesiate, 2000 * dziesiate, 6000 * dziesiate);
        WynikInstalacji inst;
        if (!bench::instaluj(QDir(miejsce).filePath(QStringLiteral("inst")), &inst, false))
            std::exit(1);
        Skala s;
        s.dziesiate = dziesiate;
        s.dos = dos;
        s.wzor = inst.sBazaFirmy;
        QStringList wiersze[2];
        for (int strona = 0; strona < 2; ++strona) {
            TdmSql m;
            otworzKopie(s, QStringLiteral("wiazanie%1.fdb").arg(strona), m);
            CKonwersja kw(m.dbBaza, m.tsnBaza, s.dos, 2);
            kw.iRok = 2010;
            QString blad;
            const QString nazwa = QStringLiteral("%1, %2 tenths")
                                      .arg(strona == 0 ? QStringLiteral("off-balance marks and counterparty binding")
                                                       : QStringLiteral("the binding by one UPDATE"))
                                      .arg(dziesiate);
            bench::Czas czas;
            const bool ok = bWTransakcji(m.tsnBaza, [&] {
                kw.vImportKontrahentow(false, false);
                kw.vImportPlanuKont(QString(), false);
                const bench::Licznik l = bench::licznik(m.dbBaza);
                const qint64 z = bench::zapisaneStrony(m.dbBaza);
                if (strona == 0) {
                    zliczInstrukcje(nazwa, [&] {
                        czas = bench::zmierz([&] {
                            kw.vKontaPozabilanse(QString());
                            kw.vKontaRozrachunkoweKontrahentow();
                        });
                    });
                } else {
                    fb::Sql u(m.dbBaza, m.tsnBaza);
                    zliczInstrukcje(nazwa, [&] {
                        czas = bench::zmierz([&] {
                            u.setSql(kWiazanie);
                            u.prepare();
                            for (int i = 0; i < 5; ++i)
                                u.params()[i].setValue(QStringLiteral("201"));
                            u.execQuery();
                            u.close();
                        });
                    });
                }
                const bench::Licznik d = bench::licznik(m.dbBaza) - l;
                std::printf("%s: %.2f ms wall, %.2f ms processor; %lld pages fetched, %lld read, %lld + %lld records read, "
                            "%lld pages written\n",
                            qPrintable(nazwa), czas.sciana * 1e3, czas.procesor * 1e3, d.pobraneStrony, d.czytaneStrony,
                            d.sekwencyjne, d.indeksowe, bench::zapisaneStrony(m.dbBaza) - z);
                wiersze[strona] = tekstWierszy(m.dbBaza, m.tsnBaza, QStringLiteral("JV_PLANKONT"), QStringLiteral("ID > 0"));
            }, &blad);
            if (!ok) {
                std::fprintf(stderr, "the binding failed: %s\n", qPrintable(blad));
                std::exit(1);
            }
            zamknijKopie(m);
        }
        sprawdz(wiersze[1], wiersze[0], "rows of the chart after the binding");
    }
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The conversion of a DOS year step by step, at a tenth and at the whole of a large year, "
                                    "the steps that write rows beside their own rows written by the cheapest statements.",
                                    {{"rounds", "paired rounds", 5}},
                                    false,
                                    0,
                                    {{"--instrukcje", "instead of the rounds, the counterparty binding and its UPDATE once at each "
                                                      "size, for counting their instructions under valgrind --tool=callgrind "
                                                      "--instr-atstart=no"}}});
    const QString folder = start.folder();
    if (start.on("--instrukcje")) {
        bench::przygotuj(folder);
        instrukcjeWiazania(folder);
        return 0;
    }
    const int rundy = start.number(0);
    bench::przygotuj(folder);
    const Skala dziesiata = przygotujSkale(folder, 1), calosc = przygotujSkale(folder, 10);
    // The yardsticks' rows checked against the conversion's, once for each size, outside the rounds.
    miary(dziesiata, -1);
    miary(calosc, -1);
    // The step each yardstick stands beside, in the yardsticks' order.
    const char *const krokiMiar[] = {"counterparties", "chart of accounts", "off-balance marks and counterparty binding",
                                     "documents and postings", "settlement pairing", "recalculation of documents"};
    constexpr std::size_t ileMiar = std::size(krokiMiar);
    // Paired rounds: a tenth and the whole year one after the other, the order alternating, the
    // factor of each pair.
    std::vector<bench::Wzrost> wzrosty, miaryWzrost(ileMiar);
    std::vector<QString> kroki, nazwyMiar;
    std::vector<std::pair<Pomiar, Pomiar>> liczniki, licznikiMiar;
    std::vector<std::size_t> krokMiary(ileMiar, 0);
    for (int r = 0; r < rundy; ++r) {
        std::vector<Pomiar> d, c, md, mc;
        // Within a size, the conversion and its yardsticks change places every other round.
        const bool miaraPierwsza = (r / 2) % 2 == 1;
        auto rozmiar = [&](const Skala &s, std::vector<Pomiar> &w, std::vector<Pomiar> &m) {
            if (miaraPierwsza)
                m = miary(s, r);
            w = przebieg(s, r);
            if (!miaraPierwsza)
                m = miary(s, r);
        };
        bench::para(r, [&] { rozmiar(dziesiata, d, md); }, [&] { rozmiar(calosc, c, mc); });
        if (kroki.empty()) {
            for (std::size_t i = 0; i < d.size(); ++i) {
                kroki.push_back(d[i].krok);
                liczniki.push_back({d[i], c[i]});
                for (std::size_t j = 0; j < ileMiar; ++j)
                    if (d[i].krok == QLatin1String(krokiMiar[j]))
                        krokMiary[j] = i;
            }
            wzrosty.resize(d.size());
            for (std::size_t j = 0; j < ileMiar; ++j) {
                nazwyMiar.push_back(md[j].krok);
                licznikiMiar.push_back({md[j], mc[j]});
            }
        }
        for (std::size_t i = 0; i < d.size(); ++i)
            wzrosty[i].dodaj(d[i].czas, c[i].czas);
        for (std::size_t j = 0; j < ileMiar; ++j)
            miaryWzrost[j].dodaj(md[j].czas, mc[j].czas);
        const auto f = [](const bench::Czas &a, const bench::Czas &b, bool p) {
            const double x = p ? a.procesor : a.sciana, y = p ? b.procesor : b.sciana;
            return x > 0 ? y / x : 0.0;
        };
        std::fprintf(stderr, "round %d (%s first, %s first): the whole run %.2f / %.2f s; load %s\n", r + 1,
                     bench::najpierwMaly(r) ? "tenth" : "whole year", miaraPierwsza ? "yardsticks" : "conversion",
                     d.back().czas.sciana, c.back().czas.sciana, bench::obciazenie().c_str());
        for (std::size_t j = 0; j < ileMiar; ++j) {
            const bench::Czas &pd = d[krokMiary[j]].czas, &pc = c[krokMiary[j]].czas, &yd = md[j].czas, &yc = mc[j].czas;
            const double sw = f(yd, yc, false), sp = f(yd, yc, true);
            std::fprintf(stderr,
                         "  %s %.3f / %.3f s (x%.2f, processor x%.2f), its yardstick %.3f / %.3f s (x%.2f, processor "
                         "x%.2f): growth / the yardstick's %.2f (processor %.2f)\n",
                         krokiMiar[j], pd.sciana, pc.sciana, f(pd, pc, false), f(pd, pc, true), yd.sciana, yc.sciana, sw, sp,
                         sw > 0 ? f(pd, pc, false) / sw : 0.0, sp > 0 ? f(pd, pc, true) / sp : 0.0);
        }
    }
    std::printf("\nmedians of %d paired rounds, the order alternating (lowest–highest), load %s\n\n"
                "| step | a tenth | the whole year | factor | processor, a tenth | the whole year | factor |\n"
                "|---|---|---|---|---|---|---|\n",
                rundy, bench::obciazenie().c_str());
    auto wierszCzasu = [](const QString &nazwa, const bench::Wzrost &w, const char *format) {
        std::printf("| %s | %s s | %s s | %s | %s s | %s s | %s |\n", qPrintable(nazwa),
                    bench::tekst(bench::rozrzut(bench::Wzrost::sciany(w.maly)), format).c_str(),
                    bench::tekst(bench::rozrzut(bench::Wzrost::sciany(w.duzy)), format).c_str(), bench::tekst(w.wzrost(), "%.2f").c_str(),
                    bench::tekst(bench::rozrzut(bench::Wzrost::procesory(w.maly)), format).c_str(),
                    bench::tekst(bench::rozrzut(bench::Wzrost::procesory(w.duzy)), format).c_str(),
                    bench::tekst(w.wzrost(true), "%.2f").c_str());
    };
    for (std::size_t i = 0; i < kroki.size(); ++i)
        wierszCzasu(kroki[i], wzrosty[i], "%.3f");
    std::printf("\nthe yardsticks in the same rounds, and each step's growth over its yardstick's, round by round\n\n"
                "| step | a tenth | the whole year | factor | processor, a tenth | the whole year | factor |\n"
                "|---|---|---|---|---|---|---|\n");
    for (std::size_t j = 0; j < ileMiar; ++j) {
        const bench::Wzrost &w = wzrosty[krokMiary[j]];
        wierszCzasu(nazwyMiar[j], miaryWzrost[j], "%.3f");
        std::printf("| %s: its growth / the yardstick's | | | %s | | | %s |\n", krokiMiar[j],
                    bench::tekst(w.wzgledem(miaryWzrost[j]), "%.2f").c_str(),
                    bench::tekst(w.wzgledem(miaryWzrost[j], true), "%.2f").c_str());
    }
    for (std::size_t j = 0; j < ileMiar; ++j)
        std::printf("\n%s %s\nits yardstick %s\n", krokiMiar[j], bench::opisWzrostu(wzrosty[krokMiary[j]]).c_str(),
                    bench::opisWzrostu(miaryWzrost[j]).c_str());
    std::printf("\nthe engine's counts of each step in the first round, a tenth / the whole year (the factor), and the "
                "database file's growth during the step\n\n"
                "| step | pages fetched | pages read | records read (natural + index) | records written | older versions read "
                "| versions cleaned | pages written | file grew by |\n|---|---|---|---|---|---|---|---|---|\n");
    auto wiersz = [](const QString &krok, const Pomiar &pa, const Pomiar &pb) {
        const bench::Licznik &a = pa.licznik, &b = pb.licznik;
        const auto f = [](qint64 x, qint64 y) { return x > 0 ? double(y) / double(x) : 0.0; };
        std::printf("| %s | %lld / %lld (%.1f) | %lld / %lld | %lld + %lld / %lld + %lld (%.1f) | %lld / %lld (%.1f) | %lld / %lld "
                    "| %lld / %lld | %lld / %lld (%.1f) | %.1f / %.1f MB |\n",
                    qPrintable(krok), a.pobraneStrony, b.pobraneStrony, f(a.pobraneStrony, b.pobraneStrony), a.czytaneStrony,
                    b.czytaneStrony, a.sekwencyjne, a.indeksowe, b.sekwencyjne, b.indeksowe,
                    f(a.sekwencyjne + a.indeksowe, b.sekwencyjne + b.indeksowe), a.zapisane, b.zapisane, f(a.zapisane, b.zapisane),
                    a.starszeWersje, b.starszeWersje, a.sprzatniete, b.sprzatniete, pa.zapisaneStrony, pb.zapisaneStrony,
                    f(pa.zapisaneStrony, pb.zapisaneStrony), double(pa.przyrost) / 1048576.0,
                    double(pb.przyrost) / 1048576.0);
    };
    for (std::size_t i = 0; i < kroki.size() && i < liczniki.size(); ++i)
        wiersz(kroki[i], liczniki[i].first, liczniki[i].second);
    for (std::size_t j = 0; j < licznikiMiar.size(); ++j)
        wiersz(nazwyMiar[j], licznikiMiar[j].first, licznikiMiar[j].second);
    std::printf("\n%zu / %zu chart rows; %s; run on processors %s\n", dziesiata.plan.size(), calosc.plan.size(),
                bench::opisZapisu(bench::zapisWymuszony(dziesiata.wzor)), bench::procesory().c_str());
    return 0;
}
