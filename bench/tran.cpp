// The import of a tran file (the DOS edition's or another system's postings): the file read and
// checked whole, then every document written through the posting interface in one transaction,
// against the posting interface alone writing the same documents from memory, the batch
// interface the import writes through, alone, and the cheapest statements writing the same rows
// (prepared INSERTs of the heads and postings); at a small and a large file in paired rounds
// (both sizes in every round, the order alternating, after a round not counted), wall and
// processor time and the engine's counts per record, the postings removed after each
// measurement and the versions the removal leaves read away untimed.
#include "start.h"
#include "pomiar.h"
#include "sesja.h"

#include "corelib/session/sesja.h"
#include "ledger/admin/tranimport.h"
#include "ledger/core/cfinanse.h"
#include "ledger/core/paczkadekretow.h"
#include "ledger/core/tdmfinanse.h"

#include <dbf/table.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <vector>

namespace {

constexpr int kDekretowDokumentu = 10;

void wykonaj(const QString &sql, const QVariantList &parametry = {})
{
    fb::executeImmediate(*sesjaMain()->dbGlowna, *sesjaMain()->tsnGlowna, sql, parametry);
    sesjaMain()->tsnGlowna->commitRetaining();
}

// n records, documents of ten alternating sides on 130 and 490, dated March 2010.
void plikTran(const QString &sciezka, int n)
{
    dbf::Table t = dbf::Table::create({{QStringLiteral("SYM_DOK"), dbf::Type::Character, 3, 0},
                                       {QStringLiteral("NR_DOK"), dbf::Type::Character, 8, 0},
                                       {QStringLiteral("DATA"), dbf::Type::Character, 6, 0},
                                       {QStringLiteral("TRESC"), dbf::Type::Character, 40, 0},
                                       {QStringLiteral("SYM_KONTA"), dbf::Type::Character, 20, 0},
                                       {QStringLiteral("STRONA"), dbf::Type::Numeric, 1, 0},
                                       {QStringLiteral("KWOTA"), dbf::Type::Numeric, 18, 2},
                                       {QStringLiteral("ZNAK"), dbf::Type::Character, 1, 0},
                                       {QStringLiteral("NR_RACH"), dbf::Type::Character, 20, 0},
                                       {QStringLiteral("DATA_REAL"), dbf::Type::Character, 6, 0}});
    for (int i = 0; i < n; ++i) {
        const int r = t.append();
        const int dok = i / kDekretowDokumentu;
        t.setRaw(r, QStringLiteral("SYM_DOK"), "PK");
        t.setRaw(r, QStringLiteral("NR_DOK"), QByteArray::number(dok + 1));
        t.setRaw(r, QStringLiteral("DATA"), QByteArray("1003") + QByteArray::number(10 + dok % 18));
        t.setRaw(r, QStringLiteral("TRESC"), "Przeksi\xEA" "gowanie z pliku");
        t.setRaw(r, QStringLiteral("SYM_KONTA"), i % 2 ? "490" : "130");
        t.setNumber(r, QStringLiteral("STRONA"), sys::Decimal::fromInt(i % 2 ? 2 : 1));
        t.setNumber(r, QStringLiteral("KWOTA"), sys::Decimal::parse(QStringLiteral("%1.25").arg(10 + i % 1000)));
    }
    t.save(sciezka);
}

// Records cleaned by the reads after the removals, and the engine's own workers' counts during
// the timed spans, for the record of what each measurement ran beside.
bench::Licznik g_sprzatniete, g_wTle;
std::unique_ptr<bench::PraceSilnika> g_silnik;

bench::Licznik praceSilnika() { return g_silnik ? g_silnik->licznik() : bench::Licznik(); }

void dodajWTle(const bench::Licznik &l)
{
    g_wTle.pobraneStrony += l.pobraneStrony;
    g_wTle.zapisane += l.zapisane;
    g_wTle.sprzatniete += l.sprzatniete;
}

// The imported documents removed, and the record versions the removal leaves read away at once,
// untimed: otherwise the engine's collector cleans them, with their sixteen indexes' entries,
// beside the next measurement (of either size).
void usunDokumenty()
{
    wykonaj(QStringLiteral("DELETE FROM JV_DEKRETY WHERE ID_DOKUMENTU IN (SELECT ID FROM JV_DOKUMENTY WHERE IMPORT_INFO STARTING WITH ' Dokument TRAN')"));
    wykonaj(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE IMPORT_INFO STARTING WITH ' Dokument TRAN'"));
    const bench::Licznik l = bench::sprzatnij(sesjaMain()->dbGlowna, {QStringLiteral("JV_DEKRETY"), QStringLiteral("JV_DOKUMENTY"),
                                                                 QStringLiteral("JV_OBROTY_ZAKSIEGOWANE"), QStringLiteral("JV_ROZRACHUNKI"),
                                                                 QStringLiteral("JV_NUMERY_CIAGLE")});
    g_sprzatniete.sprzatniete += l.sprzatniete;
    g_sprzatniete.starszeWersje += l.starszeWersje;
}

// A timed span with what the engine's own workers counted during it added to g_wTle.
template <class F> bench::Czas zmierzWTle(F &&krok)
{
    const bench::Licznik przed = praceSilnika();
    const bench::Czas c = bench::zmierz(std::forward<F>(krok));
    dodajWTle(praceSilnika() - przed);
    return c;
}

int idKonta(const QString &sSymbol)
{
    auto q = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                              QStringLiteral("SELECT FIRST 1 ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ? ORDER BY ID"), {sSymbol});
    return q->eof() ? 0 : q->field(0).asInteger();
}

// The cheapest statements that write the rows the batch writes: for each document its
// identifier from the generator and its head by one prepared INSERT, for each posting one
// prepared INSERT, every column as the batch gives it (the accounts' identifiers known, the
// lines numbered here), so the same triggers fire; one transaction, committed.
bench::Czas wstawienia(const QVector<tran::Dokument> &dokumenty, int iKod)
{
    fb::Database *db = sesjaMain()->dbGlowna;
    QHash<QString, int> konta;
    for (const tran::Dokument &d : dokumenty)
        for (const tran::Dekret &k : d.dekrety)
            for (const QString &sSymbol : {k.sWn, k.sMa})
                if (!sSymbol.isEmpty() && !konta.contains(sSymbol))
                    konta.insert(sSymbol, idKonta(sSymbol));
    const QString sUzytkownik = sesjaMain()->PobierzUzytkownik();
    const QDateTime dzis(QDate::currentDate(), QTime(0, 0));
    return zmierzWTle([&] {
        fb::Transaction tr(db);
        tr.start();
        fb::Sql gen(db, &tr), glowka(db, &tr), dekret(db, &tr);
        gen.setSql(QStringLiteral("SELECT GEN_ID(GEN_JV_DOKUMENTY_ID, 1) FROM RDB$DATABASE"));
        glowka.setSql(QStringLiteral(
            "INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, PODRODZAJ, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, "
            "OPIS, DATA_DOKUMENTU, DATA_WPROWADZENIA, SUMA_WINIEN, SUMA_MA, SUMA_WINIEN_P, SUMA_MA_P, ZAKSIEGOWANY, "
            "ZABLOKOWANY, SYSTEMOWY, KOMPLETNY, IMPORT_INFO, DODAL, DATA_DODANIA) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?)"));
        dekret.setSql(QStringLiteral(
            "INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, POZYCJA_DO_LP, TRESC, ID_KONTO_WN, NAZWA_WN, "
            "ID_KONTO_MA, NAZWA_MA, KWOTA, DATA_OP_GOSP, NR_DZIENNIKA, NR_RACH, DATA_PLATNOSCI, WALUTA, WAL_KWOTA, "
            "WAL_KURS, DATA_PIERW, DOK_PIERW, LP_PIERW, ZAKSIEGOWANY, ID_PRZENIESIENIA, PARAGRAF, DODAL, DATA_DODANIA, "
            "ZMIENIL, DATA_ZMIANY, ID_ZADANIE, DATA_FAKTURY) "
            "VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, NULL, NULL, NULL, NULL, "
            "NULL, NULL, ?, NULL, ?, ?, ?, NULL, NULL, NULL, NULL) RETURNING ID"));
        const auto ustaw = [](fb::Sql &s, const QVariantList &v) {
            for (int i = 0; i < v.size(); ++i)
                s.params()[i].setValue(v[i]);
        };
        for (const tran::Dokument &d : dokumenty) {
            gen.execQuery();
            const int id = int(gen.field(0).asInt64());
            gen.close();
            const QVariant vData = d.tData.isValid() ? QVariant(QDateTime(d.tData, QTime(0, 0))) : QVariant();
            ustaw(glowka, {id, 3, iKod, QString(), QStringLiteral("PK %1/03/2010").arg(d.iNumer), id, QString::number(id), d.iNumer,
                           d.sOpis, vData, dzis, d.sOpis, sUzytkownik, dzis});
            glowka.execQuery();
            glowka.close();
            int iLp = 1;
            for (const tran::Dekret &k : d.dekrety) {
                ustaw(dekret, {id, 3, iLp++, k.sTresc, k.sWn.isEmpty() ? 0 : konta.value(k.sWn),
                               k.sWn.isEmpty() ? QVariant() : QVariant(k.sWn), k.sMa.isEmpty() ? 0 : konta.value(k.sMa),
                               k.sMa.isEmpty() ? QVariant() : QVariant(k.sMa), QVariant::fromValue(k.kwota.rescaled(2)),
                               k.tDataOperacji.isValid() ? QVariant(QDateTime(k.tDataOperacji, QTime(0, 0))) : vData, k.sNrRach,
                               k.tDataPlatnosci.isValid() ? QVariant(QDateTime(k.tDataPlatnosci, QTime(0, 0))) : QVariant(), 0,
                               k.sParagraf.isEmpty() ? QVariant() : QVariant(k.sParagraf), sUzytkownik, dzis});
                dekret.execQuery();
                dekret.close();
            }
        }
        tr.commit();
    });
}

int kodPK()
{
    auto q = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, QStringLiteral("SELECT FIRST 1 ID FROM JV_KODY_DOK WHERE KOD = 'PK'"));
    return q->eof() ? 0 : q->field(0).asInteger();
}

struct Pomiar {
    // The import; the posting interface alone; the batch interface the import writes through,
    // alone, the documents already in memory.
    bench::Czas import, interfejs, paczka;
    // The cheapest statements writing the same rows, in the same round.
    bench::Czas wstawienia;
    // What the engine counted for each, over the same span as its time.
    bench::Licznik lImport, lInterfejs, lPaczka, lWstawienia;
    // Seconds of the import to reading the file whole, then to the end of each tenth of its
    // documents, the last one to its return (the commit).
    std::vector<double> etapy;
    // The same for the posting interface alone: to the end of each tenth, the last to the commit.
    std::vector<double> etapyInterfejsu;
};

Pomiar runda(const QString &folder, int n)
{
    Pomiar p;
    const QString plik = QDir(folder).filePath(QStringLiteral("tran03.dbf"));
    plikTran(plik, n);
    const int iKod = kodPK();

    QVector<tran::Dokument> dokumenty;
    QElapsedTimer zegar;
    int iOstatni = 0;
    const auto postep = [&](int procent) {
        if (procent >= iOstatni + 10) {
            iOstatni = procent - procent % 10;
            p.etapy.push_back(double(zegar.nsecsElapsed()) / 1e9);
        }
    };
    bench::Licznik l = bench::licznik(sesjaMain()->dbGlowna);
    p.import = zmierzWTle([&] {
        zegar.start();
        dokumenty = tran::wczytaj(plik, sys::PolishLetters::None);
        p.etapy.push_back(double(zegar.nsecsElapsed()) / 1e9);
        const QVector<int> kody(dokumenty.size(), iKod);
        tran::iZapisz(sesjaMain()->dbGlowna, 3, dokumenty, kody, postep);
    });
    p.lImport = bench::licznik(sesjaMain()->dbGlowna) - l;
    p.etapy.push_back(p.import.sciana);
    usunDokumenty();

    // The cheapest statements writing the same rows, right after the import: the ratio of the
    // two at one size is taken under the same load of the machine.
    l = bench::licznik(sesjaMain()->dbGlowna);
    p.wstawienia = wstawienia(dokumenty, iKod);
    p.lWstawienia = bench::licznik(sesjaMain()->dbGlowna) - l;
    usunDokumenty();

    // The posting interface alone, the documents already in memory.
    l = bench::licznik(sesjaMain()->dbGlowna);
    bench::Licznik lTlo = praceSilnika();
    const bench::Stoper t;
    fb::Database *db = sesjaMain()->dbGlowna;
    fb::Transaction tr(db);
    tr.start();
    const QDateTime teraz(QDate(2010, 3, 15), QTime(0, 0));
    const int iDziesiata = std::max(1, int(dokumenty.size()) / 10);
    int iDokument = 0;
    for (const tran::Dokument &d : dokumenty) {
        if (iDokument > 0 && iDokument % iDziesiata == 0)
            p.etapyInterfejsu.push_back(t.czas().sciana);
        ++iDokument;
        const int id = dmFinanse->iWstawDokumentJV(db, &tr, 3, d.iNumer, iKod, QString(), QDateTime(d.tData, QTime(0, 0)), teraz,
                                                   d.sOpis, d.sOpis);
        for (const tran::Dekret &k : d.dekrety)
            dmFinanse->iWstawDekret(db, &tr, id, k.sWn, k.sMa, k.kwota, k.sTresc, QDateTime(), QDateTime(), k.sNrRach, 0,
                                    k.sParagraf);
    }
    tr.commit();
    p.interfejs = t.czas();
    p.lInterfejs = bench::licznik(sesjaMain()->dbGlowna) - l;
    lTlo = praceSilnika() - lTlo;
    dodajWTle(lTlo);
    p.etapyInterfejsu.push_back(p.interfejs.sciana);
    usunDokumenty();

    // The batch interface alone, as the import writes, the documents already in memory.
    {
        l = bench::licznik(sesjaMain()->dbGlowna);
        lTlo = praceSilnika();
        const bench::Stoper tp;
        fb::Transaction trp(db);
        trp.start();
        PaczkaDekretow paczka(dmFinanse, db, &trp);
        const QDateTime dzis(QDate::currentDate(), QTime(0, 0));
        for (const tran::Dokument &d : dokumenty) {
            const int id = paczka.iDokument(3, d.iNumer, iKod, QString(), QDateTime(d.tData, QTime(0, 0)), dzis, d.sOpis, d.sOpis);
            for (const tran::Dekret &k : d.dekrety)
                paczka.iDekret(id, k.sWn, k.sMa, k.kwota, k.sTresc, k.tDataOperacji.isValid() ? QDateTime(k.tDataOperacji, QTime(0, 0)) : QDateTime(),
                               k.tDataPlatnosci.isValid() ? QDateTime(k.tDataPlatnosci, QTime(0, 0)) : QDateTime(), k.sNrRach, 0,
                               k.sParagraf);
        }
        trp.commit();
        p.paczka = tp.czas();
        p.lPaczka = bench::licznik(sesjaMain()->dbGlowna) - l;
        lTlo = praceSilnika() - lTlo;
        dodajWTle(lTlo);
    }
    usunDokumenty();

    return p;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The tran file import against the posting interface, its batch interface and prepared INSERTs of the same rows, at a small and a large file.",
                                    {{"small", "postings of the small file", 10000}, {"large", "postings of the large file", 100000},
                                     {"rounds", "paired rounds", 5}}});
    const int iMaly = start.number(0), iDuzy = start.number(1), iRundy = start.number(2);
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    CFinanse finanse;
    for (const char *symbol : {"130", "490"})
        wykonaj(QStringLiteral("UPDATE OR INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, BILANSOWE, "
                               "DOZ_KSIEG, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, 1, ?, ?, ?, 1, 1, 'BENCH', "
                               "CURRENT_TIMESTAMP) MATCHING (NAZWA_WYSWIETLANA)"),
                {QStringLiteral("Konto ") + QLatin1String(symbol), QLatin1String(symbol), QLatin1String(symbol)});

    g_silnik = std::make_unique<bench::PraceSilnika>(sesja.sBazaFirmy);
    std::fprintf(stderr, "the engine's own attachments: %s\n", g_silnik->nazwy().c_str());
    bench::Wzrost import, interfejs, paczka, wstaw;
    // A round of the small file first, not counted: the first measurement would pay alone for the
    // engine's cache filled from the file and the statements' first preparing.
    runda(folder, iMaly);
    std::vector<double> doInterfejsuMale, doInterfejsuDuze;
    for (int r = 0; r < iRundy; ++r) {
        Pomiar m, d;
        bench::para(r, [&] { m = runda(folder, iMaly); }, [&] { d = runda(folder, iDuzy); });
        import.dodaj(m.import, d.import);
        interfejs.dodaj(m.interfejs, d.interfejs);
        paczka.dodaj(m.paczka, d.paczka);
        wstaw.dodaj(m.wstawienia, d.wstawienia);
        doInterfejsuMale.push_back(m.import.sciana / m.interfejs.sciana);
        doInterfejsuDuze.push_back(d.import.sciana / d.interfejs.sciana);
        std::fprintf(stderr,
                     "round %d (%s first): import %.2f / %.2f s, posting interface %.2f / %.2f s, batch %.2f / %.2f s, INSERTs %.2f / "
                     "%.2f s, load %s\n",
                     r + 1, bench::najpierwMaly(r) ? "small" : "large", m.import.sciana, d.import.sciana, m.interfejs.sciana,
                     d.interfejs.sciana, m.paczka.sciana, d.paczka.sciana, m.wstawienia.sciana, d.wstawienia.sciana,
                     bench::obciazenie().c_str());
        for (const Pomiar *x : {&m, &d}) {
            std::fprintf(stderr, "  import of %d records, ms: the file read %.0f, then a tenth of the documents each:", x == &m ? iMaly : iDuzy,
                         x->etapy.empty() ? 0.0 : x->etapy.front() * 1e3);
            for (std::size_t i = 1; i < x->etapy.size(); ++i)
                std::fprintf(stderr, " %.0f", (x->etapy[i] - x->etapy[i - 1]) * 1e3);
            std::fprintf(stderr, " (the last to the commit's end)\n");
            std::fprintf(stderr, "  the interface alone, %d records, ms a tenth:", x == &m ? iMaly : iDuzy);
            for (std::size_t i = 0; i < x->etapyInterfejsu.size(); ++i)
                std::fprintf(stderr, " %.0f", (x->etapyInterfejsu[i] - (i ? x->etapyInterfejsu[i - 1] : 0.0)) * 1e3);
            std::fprintf(stderr, "\n");
            const int n = x == &m ? iMaly : iDuzy;
            std::fprintf(stderr, "  per record, import: %s\n  per record, interface: %s\n  per record, batch: %s\n"
                                 "  per record, INSERTs: %s\n",
                         bench::naJednostke(x->lImport, n).c_str(), bench::naJednostke(x->lInterfejs, n).c_str(),
                         bench::naJednostke(x->lPaczka, n).c_str(), bench::naJednostke(x->lWstawienia, n).c_str());
        }
    }
    const int iWymuszone = bench::zapisWymuszony(sesja.sBazaFirmy);
    std::printf("%s; %d records against %d, %d paired rounds (the order alternating), medians (lowest–highest), load %s\n",
                bench::opisZapisu(iWymuszone), iMaly, iDuzy, iRundy, bench::obciazenie().c_str());
    std::printf("  tran import (read, check, post in one transaction): %s\n", bench::opisWzrostu(import, "%.2f").c_str());
    std::printf("  the posting interface alone: %s\n", bench::opisWzrostu(interfejs, "%.2f").c_str());
    std::printf("  the batch interface the import writes through, alone: %s\n", bench::opisWzrostu(paczka, "%.2f").c_str());
    std::printf("  the same rows by prepared INSERTs (head and postings): %s\n", bench::opisWzrostu(wstaw, "%.2f").c_str());
    std::printf("  the import's growth / the INSERTs' growth, round by round: x%s wall, x%s processor\n",
                bench::tekst(import.wzgledem(wstaw), "%.2f").c_str(), bench::tekst(import.wzgledem(wstaw, true), "%.2f").c_str());
    std::printf("  the batch's growth / the INSERTs' growth, round by round: x%s wall, x%s processor\n",
                bench::tekst(paczka.wzgledem(wstaw), "%.2f").c_str(), bench::tekst(paczka.wzgledem(wstaw, true), "%.2f").c_str());
    std::printf("  the import's growth / the batch's growth, round by round: x%s wall, x%s processor\n",
                bench::tekst(import.wzgledem(paczka), "%.2f").c_str(), bench::tekst(import.wzgledem(paczka, true), "%.2f").c_str());
    std::printf("  the import's growth / the interface's growth, round by round: x%s wall, x%s processor\n",
                bench::tekst(import.wzgledem(interfejs), "%.2f").c_str(), bench::tekst(import.wzgledem(interfejs, true), "%.2f").c_str());
    std::printf("  import / interface: %s (%d records), %s (%d) (goal 1.3 at most)\n",
                bench::tekst(bench::rozrzut(doInterfejsuMale), "%.2f").c_str(), iMaly,
                bench::tekst(bench::rozrzut(doInterfejsuDuze), "%.2f").c_str(), iDuzy);
    std::printf("  record versions the reads after the removals cleaned: %lld (older versions read %lld); the engine's own "
                "workers during the timed spans: %lld pages fetched, %lld records written, %lld cleaned\n",
                static_cast<long long>(g_sprzatniete.sprzatniete), static_cast<long long>(g_sprzatniete.starszeWersje),
                static_cast<long long>(g_wTle.pobraneStrony), static_cast<long long>(g_wTle.zapisane),
                static_cast<long long>(g_wTle.sprzatniete));
    g_silnik.reset();
    return 0;
}
