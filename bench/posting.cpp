// Posting through the ledger's interface: documents and postings made with iDodajDokumentJV and
// iDodajDekret on a company database at the current schema, its rules active, written as an
// installation writes (forced writes on), against plain INSERTs of the same rows with the
// ledger's triggers off; in paired rounds, one posting through iDodajDekret against a prepared
// INSERT of the same row with the same triggers, each committed; then the cost of one posting as
// a document and as an account grow (the first against the last tenth of the account's postings).
// Batches of postings as a bulk writer writes them, through the batch form and through the
// single calls in the writer's transaction, in paired rounds. With a fifth number, a year of
// that many postings loaded through the batch form as a bulk writer loads it, a commit every
// 1,000 postings, with the pages the connection wrote a batch. Everything runs on the session's
// company database connection, opened as the programs open it: its page cache is the one the
// installation's settings give it (StronyPamieciBazy in the run's user.ini, the default without).
#include "start.h"
#include "pomiar.h"
#include "sesja.h"

#include "corelib/cdane.h"
#include "ledger/core/cfinanse.h"
#include "ledger/core/paczkadekretow.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QStringList kWyzwalacze = {QStringLiteral("JV_DEKRETY_AIUD_TOTAL"), QStringLiteral("JV_DOKUMENTY_BIUD0"),
                                 QStringLiteral("JV_DOKUMENTY_BD0"), QStringLiteral("JV_DOKUMENTY_AIU0_KONTROLA")};

void wykonaj(const QString &sql, const QVariantList &parametry = {})
{
    fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna, sql, parametry);
}

// DDL needs the database's owner; the session's account may not alter its tables' triggers.
void jakoWlasciciel(const QString &baza, const QString &sql)
{
    fb::Database db;
    db.setDatabaseName(baza);
    db.setParams({QStringLiteral("user_name=SYSDBA")});
    db.open();
    fb::Transaction tr(&db);
    tr.start();
    fb::executeImmediate(db, tr, sql);
    tr.commit();
    db.close();
}

void konto(int id, const QString &symbol)
{
    wykonaj(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, BILANSOWE, "
                           "DOZ_KSIEG, DODAL, DATA_DODANIA) VALUES (?, 0, 1, ?, ?, ?, 1, 1, 'BENCH', CURRENT_TIMESTAMP)"),
            {id, QStringLiteral("Konto ") + symbol, symbol, symbol});
}

// The pages this connection has written so far.
qint64 zapisyStron()
{
    fb::Transaction tr(dmMain->dbGlowna);
    tr.start();
    auto q = fb::executeQuery(dmMain->dbGlowna, &tr, QStringLiteral(
        "SELECT i.MON$PAGE_WRITES FROM MON$ATTACHMENTS a JOIN MON$IO_STATS i ON i.MON$STAT_ID = a.MON$STAT_ID "
        "WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    const qint64 n = q->field(0).asInt64();
    q.reset();
    tr.commit();
    return n;
}

// The pages of this connection's own cache, as the engine gave them.
qint64 stronyPamieci()
{
    fb::Transaction tr(dmMain->dbGlowna);
    tr.start();
    auto q = fb::executeQuery(dmMain->dbGlowna, &tr, QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE"));
    const qint64 n = q->field(0).asInt64();
    q.reset();
    tr.commit();
    return n;
}

// The mean of a range of per-posting times, in microseconds.
double srednia(const std::vector<qint64> &ns, std::size_t od, std::size_t ile)
{
    double suma = 0;
    for (std::size_t i = od; i < od + ile && i < ns.size(); ++i)
        suma += double(ns[i]);
    return suma / double(ile) / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"Posting through the ledger's interface against plain INSERTs, one posting in paired rounds, batches through the batch form against the single calls in paired rounds, and a posting's cost as a document and an account grow.",
                                    {{"documents", "documents made", 10000}, {"postings", "postings a document", 10},
                                     {"account", "postings on one account", 100000}, {"paired", "postings a paired round", 1000},
                                     {"year", "postings of a year loaded through the batch form (0: none)", 0}},
                                    false, 0,
                                    {{"--async", "the engine's work alone: the database written without forced writes"}}});
    const int iDokumenty = start.number(0), iNaDokument = start.number(1), iNaKoncie = start.number(2), iNaRunde = start.number(3);
    const int iRok = start.number(4);
    const bool bAsync = start.on("--async");
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja, !bAsync))
        return 1;
    std::printf("%s\n", bench::opisZapisu(bench::zapisWymuszony(sesja.sBazaFirmy)));
    // The session's connection takes its cache from the installation's settings (StronyPamieciBazy).
    std::printf("the session's connection caches %lld pages\n", static_cast<long long>(stronyPamieci()));
    TdmMain *m = dmMain;
    konto(5001, QStringLiteral("130"));
    konto(5002, QStringLiteral("490"));
    konto(5003, QStringLiteral("131"));
    konto(5004, QStringLiteral("132"));
    konto(5005, QStringLiteral("133"));
    m->tsnGlowna->commitRetaining();
    CFinanse finanse;
    const QDateTime data(QDate(2010, 3, 10), QTime(0, 0));
    const QDateTime brak;
    const int iDekrety = iDokumenty * iNaDokument;

    // A year through the batch form: documents of ten postings spread over the twelve months and
    // forty accounts, 100 documents and a commit a batch, every head numbered by the search.
    if (iRok > 0) {
        QStringList symbole;
        for (int k = 0; k < 40; ++k) {
            symbole << QStringLiteral("5%1").arg(k + 10);
            konto(6000 + k, symbole.last());
        }
        m->tsnGlowna->commitRetaining();
        constexpr int kWPaczce = 100, kNaDok = 10;
        const int iPaczki = std::max(1, iRok / (kWPaczce * kNaDok));
        fb::Transaction tr(m->dbGlowna);
        PaczkaDekretow paczka(dmFinanse, m->dbGlowna, &tr);
        std::vector<double> tempo, zapisy;
        qint64 iZapisyPrzed = zapisyStron();
        QElapsedTimer z, calosc, zGlowka;
        qint64 nsGlowki = 0;
        calosc.start();
        int n = 0;
        for (int p = 0; p < iPaczki; ++p) {
            z.start();
            tr.start();
            for (int d = 0; d < kWPaczce; ++d) {
                const int iOkres = (p * kWPaczce + d) % 12 + 1;
                const QDateTime dzien(QDate(2010, iOkres, 1 + d % 28), QTime(0, 0));
                zGlowka.start();
                const int dok = paczka.iDokument(iOkres, -1, 5, QString(), dzien, dzien, QString(), QString());
                nsGlowki += zGlowka.nsecsElapsed();
                for (int k = 0; k < kNaDok; ++k, ++n)
                    paczka.iDekret(dok, symbole[n % 40], symbole[(n * 7 + 3) % 40], sys::Decimal(100 + n % 99991, 2),
                                   QStringLiteral("Dekret"), brak, brak, QString(), 0, QString());
            }
            tr.commit();
            paczka.vNowaPaczka();
            tempo.push_back(kWPaczce * kNaDok / (z.nsecsElapsed() / 1e9));
            const qint64 iZapisy = zapisyStron();
            zapisy.push_back(iZapisy - iZapisyPrzed);
            iZapisyPrzed = iZapisy;
            if ((p + 1) % std::max(1, iPaczki / 10) == 0) {
                std::printf("  %d postings, %.0f s, of it the heads %.1f s\n", n, calosc.nsecsElapsed() / 1e9, nsGlowki / 1e9);
                std::fflush(stdout);
            }
        }
        const double s = calosc.nsecsElapsed() / 1e9;
        const std::size_t iDziesiata = std::max<std::size_t>(1, tempo.size() / 10);
        const auto dziesiata = [&](const std::vector<double> &v, bool bPierwsza) {
            return bPierwsza ? std::vector<double>(v.begin(), v.begin() + long(iDziesiata))
                             : std::vector<double>(v.end() - long(iDziesiata), v.end());
        };
        std::printf("a year of %d postings in %d batches of %d through the batch form, a commit each: %.1f s, %.0f "
                    "postings/s; batches of the first / last tenth %s / %s postings/s, %s / %s pages written a batch\n",
                    n, iPaczki, kWPaczce * kNaDok, s, n / s, bench::tekst(bench::rozrzut(dziesiata(tempo, true)), "%.0f").c_str(),
                    bench::tekst(bench::rozrzut(dziesiata(tempo, false)), "%.0f").c_str(),
                    bench::tekst(bench::rozrzut(dziesiata(zapisy, true)), "%.0f").c_str(),
                    bench::tekst(bench::rozrzut(dziesiata(zapisy, false)), "%.0f").c_str());
        return 0;
    }


    QElapsedTimer t;
    t.start();
    for (int d = 0; d < iDokumenty; ++d) {
        const int dok = dmFinanse->iDodajDokumentJV(nullptr, 3, -1, 5, QString(), 0, data, data, QString(), QString());
        for (int p = 0; p < iNaDokument; ++p)
            if (dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("130"), QStringLiteral("490"), 10.0 + p, QStringLiteral("Dekret"),
                                        brak, brak, QStringLiteral("FV/%1").arg(d), 0, QString()) < 0)
                return 1;
    }
    const double dInterfejs = t.elapsed() / 1000.0;

    // The same rows as plain statements, the ledger's rules switched off.
    m->tsnGlowna->commitRetaining();
    for (const QString &tr : kWyzwalacze)
        jakoWlasciciel(sesja.sBazaFirmy, QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(tr));
    t.restart();
    {
        fb::Sql dok(m->dbGlowna, m->tsnGlowna), dek(m->dbGlowna, m->tsnGlowna);
        dok.setSql(QStringLiteral("INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, "
                                  "INDEKS_RDOK, DATA_DOKUMENTU, DATA_WPROWADZENIA, DODAL, DATA_DODANIA) "
                                  "VALUES (GEN_ID(GEN_JV_DOKUMENTY_ID, 1), 3, 5, ?, 0, '0', ?, ?, ?, 'ADMIN', CURRENT_DATE) "
                                  "RETURNING ID"));
        dek.setSql(QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, "
                                  "ID_KONTO_MA, NAZWA_MA, KWOTA, DATA_OP_GOSP, NR_RACH, ZAKSIEGOWANY, DODAL, DATA_DODANIA) "
                                  "VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), ?, 3, ?, 'Dekret', 5001, '130', 5002, '490', ?, ?, ?, "
                                  "0, 'ADMIN', CURRENT_DATE)"));
        for (int d = 0; d < iDokumenty; ++d) {
            dok.params()[0].setValue(QStringLiteral("PK/%1").arg(d));
            dok.params()[1].setValue(d);
            dok.params()[2].setValue(data);
            dok.params()[3].setValue(data);
            dok.execQuery();
            const int id = dok.field(0).asInteger();
            dok.close();
            m->tsnGlowna->commitRetaining();
            for (int p = 0; p < iNaDokument; ++p) {
                dek.params()[0].setValue(id);
                dek.params()[1].setValue(p + 1);
                dek.params()[2].setValue(10.0 + p);
                dek.params()[3].setValue(data);
                dek.params()[4].setValue(QStringLiteral("FV/%1").arg(d));
                dek.execQuery();
                dek.close();
                m->tsnGlowna->commitRetaining();
            }
        }
    }
    const double dZwykle = t.elapsed() / 1000.0;
    m->tsnGlowna->commitRetaining();
    for (const QString &tr : kWyzwalacze)
        jakoWlasciciel(sesja.sBazaFirmy, QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(tr));

    std::printf("%d postings in %d documents through the interface, rules active: %.1f s, %.0f postings/s\n", iDekrety,
                iDokumenty, dInterfejs, iDekrety / dInterfejs);
    std::printf("the same rows as plain INSERTs, triggers off: %.1f s, %.0f postings/s; ratio %.2f\n", dZwykle,
                iDekrety / dZwykle, dInterfejs / dZwykle);

    // One posting through the interface against a prepared INSERT of the same row with the same
    // triggers, each committed as the interface commits it; ten postings a document, the
    // documents made apart and not timed. Paired rounds, the first side taking turns.
    {
        constexpr int kRundy = 7;
        const int kNaRunde = iNaRunde;
        fb::Sql ins(m->dbGlowna, m->tsnGlowna);
        ins.setSql(QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, NAZWA_WN, "
                                  "ID_KONTO_MA, NAZWA_MA, KWOTA, DATA_OP_GOSP, NR_RACH, ZAKSIEGOWANY, DODAL, DATA_DODANIA) "
                                  "VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), ?, 3, ?, 'Dekret', 5001, '130', 5002, '490', ?, ?, ?, "
                                  "0, 'ADMIN', CURRENT_DATE)"));
        auto runda = [&](bool bInterfejs) {
            qint64 ns = 0;
            int dok = 0;
            QElapsedTimer z;
            for (int i = 0; i < kNaRunde; ++i) {
                if (i % 10 == 0)
                    dok = dmFinanse->iDodajDokumentJV(nullptr, 3, -1, 5, QString(), 0, data, data, QString(), QString());
                z.start();
                if (bInterfejs) {
                    dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("130"), QStringLiteral("490"), 10.0 + i % 10,
                                            QStringLiteral("Dekret"), brak, brak, QStringLiteral("FV/%1").arg(i), 0, QString());
                } else {
                    ins.params()[0].setValue(dok);
                    ins.params()[1].setValue(i % 10 + 1);
                    ins.params()[2].setValue(10.0 + i % 10);
                    ins.params()[3].setValue(data);
                    ins.params()[4].setValue(QStringLiteral("FV/%1").arg(i));
                    ins.execQuery();
                    ins.close();
                    m->tsnGlowna->commitRetaining();
                }
                ns += z.nsecsElapsed();
            }
            return double(ns) / kNaRunde / 1000.0;
        };
        std::vector<double> vInt, vIns, vIloraz;
        for (int r = 0; r < kRundy; ++r) {
            double a = 0, b = 0;
            if (r % 2) {
                b = runda(false);
                a = runda(true);
            } else {
                a = runda(true);
                b = runda(false);
            }
            vInt.push_back(a);
            vIns.push_back(b);
            vIloraz.push_back(a / b);
        }
        std::printf("one posting, %d paired rounds of %d: iDodajDekret %s us, prepared INSERT with the same triggers %s us; "
                    "ratio %s\n", kRundy, kNaRunde, bench::tekst(bench::rozrzut(vInt), "%.0f").c_str(),
                    bench::tekst(bench::rozrzut(vIns), "%.0f").c_str(), bench::tekst(bench::rozrzut(vIloraz), "%.2f").c_str());
    }

    // Batches as a bulk writer writes them: documents of ten postings in the writer's own
    // transaction, a commit every 100 documents, through iWstawDokumentJV and iWstawDekret with
    // the line-number hint against the batch form (PaczkaDekretow); the documents timed too.
    // Paired rounds, the first side taking turns.
    {
        constexpr int kPaczki = 10, kWPaczce = 100, kNaDok = 10;
        auto pakiety = [&](bool bPaczka) {
            fb::Transaction tr(m->dbGlowna);
            PaczkaDekretow paczka(dmFinanse, m->dbGlowna, &tr);
            QElapsedTimer z;
            z.start();
            for (int p = 0; p < kPaczki; ++p) {
                tr.start();
                for (int d = 0; d < kWPaczce; ++d) {
                    const int dok = bPaczka ? paczka.iDokument(3, -1, 5, QString(), data, data, QString(), QString())
                                            : dmFinanse->iWstawDokumentJV(m->dbGlowna, &tr, 3, -1, 5, QString(), data, data,
                                                                          QString(), QString());
                    int iLp = 0;
                    for (int k = 0; k < kNaDok; ++k) {
                        const sys::Decimal kwota(1000 + k, 2);
                        if (bPaczka)
                            paczka.iDekret(dok, QStringLiteral("130"), QStringLiteral("490"), kwota, QStringLiteral("Dekret"),
                                           brak, brak, QString(), 0, QString());
                        else
                            dmFinanse->iWstawDekret(m->dbGlowna, &tr, dok, QStringLiteral("130"), QStringLiteral("490"), kwota,
                                                    QStringLiteral("Dekret"), brak, brak, QString(), 0, QString(), iLp);
                    }
                }
                tr.commit();
                paczka.vNowaPaczka();
            }
            return kPaczki * kWPaczce * kNaDok / (z.nsecsElapsed() / 1e9);
        };
        std::vector<double> vPaczka, vPojedynczo, vIloraz;
        for (int r = 0; r < 5; ++r) {
            double a = 0, b = 0;
            if (r % 2) {
                b = pakiety(false);
                a = pakiety(true);
            } else {
                a = pakiety(true);
                b = pakiety(false);
            }
            vPaczka.push_back(a);
            vPojedynczo.push_back(b);
            vIloraz.push_back(a / b);
        }
        std::printf("batches of %d postings in %d documents, a commit each, documents included, 5 paired rounds: the batch "
                    "form %s postings/s, iWstawDokumentJV + iWstawDekret with the line-number hint %s; ratio %s\n",
                    kWPaczce * kNaDok, kWPaczce, bench::tekst(bench::rozrzut(vPaczka), "%.0f").c_str(),
                    bench::tekst(bench::rozrzut(vPojedynczo), "%.0f").c_str(),
                    bench::tekst(bench::rozrzut(vIloraz), "%.2f").c_str());
    }

    // One account through the interface: its first against its last tenth of postings, ten a
    // document, the documents not timed.
    {
        std::vector<qint64> ns;
        ns.reserve(std::size_t(iNaKoncie));
        int dok = 0;
        QElapsedTimer z;
        for (int i = 0; i < iNaKoncie; ++i) {
            if (i % 10 == 0)
                dok = dmFinanse->iDodajDokumentJV(nullptr, 3, -1, 5, QString(), 0, data, data, QString(), QString());
            z.start();
            dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("133"), QStringLiteral("490"), 1.0, QStringLiteral("Dekret"),
                                    brak, brak, QString(), 0, QString());
            ns.push_back(z.nsecsElapsed());
        }
        const std::size_t iDziesiata = std::size_t(iNaKoncie / 10);
        const double a = srednia(ns, 0, iDziesiata), b = srednia(ns, ns.size() - iDziesiata, iDziesiata);
        std::printf("one account, %d postings through iDodajDekret: first / last tenth %.0f us / %.0f us (x %.2f)\n",
                    iNaKoncie, a, b, b / a);
    }

    // The rule's cost as one document grows: statements with the triggers on, 1,000 lines.
    constexpr int kRozmiar = 1000;
    constexpr std::size_t kOkno = 50;
    auto pomiar = [&](bool bJedenDokument, bool bInterfejs, const QString &wn) {
        std::vector<qint64> ns;
        int dok = dmFinanse->iDodajDokumentJV(nullptr, 3, -1, 5, QString(), 0, data, data, QString(), QString());
        QElapsedTimer z;
        for (int i = 0; i < kRozmiar; ++i) {
            if (!bJedenDokument)
                dok = dmFinanse->iDodajDokumentJV(nullptr, 3, -1, 5, QString(), 0, data, data, QString(), QString());
            z.start();
            if (bInterfejs) {
                dmFinanse->iDodajDekret(nullptr, dok, wn, QStringLiteral("490"), 1.0, QString(), brak, brak, QString(), 0, QString());
            } else {
                wykonaj(QStringLiteral("INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, ID_KONTO_WN, NAZWA_WN, ID_KONTO_MA, "
                                       "NAZWA_MA, KWOTA, DATA_OP_GOSP, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), "
                                       "?, 3, ?, (SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ?), ?, 5002, '490', 1, "
                                       "CURRENT_DATE, 'ADMIN', CURRENT_DATE)"),
                        {dok, i + 1, wn, wn});
                m->tsnGlowna->commitRetaining();
            }
            ns.push_back(z.nsecsElapsed());
        }
        return std::make_pair(srednia(ns, 0, kOkno), srednia(ns, kRozmiar - kOkno, kOkno));
    };
    const auto dokSql = pomiar(true, false, QStringLiteral("131"));
    const auto dokInt = pomiar(true, true, QStringLiteral("131"));
    const auto kontoSql = pomiar(false, false, QStringLiteral("132"));
    std::printf("one document, a posting with the rules active (mean of the first / last %zu of %d):\n", kOkno, kRozmiar);
    std::printf("  INSERT: %.0f us / %.0f us;  through iDodajDekret: %.0f us / %.0f us\n", dokSql.first, dokSql.second,
                dokInt.first, dokInt.second);
    std::printf("one account in %d documents, INSERT with the rules active: %.0f us / %.0f us\n", kRozmiar, kontoSql.first,
                kontoSql.second);
    return 0;
}
