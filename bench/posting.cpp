// Posting through the ledger's interface: documents and postings made with iDodajDokumentJV and
// iDodajDekret on a company database at the current schema, its rules active, against plain
// INSERTs of the same rows with the ledger's triggers off; then the cost of one posting as a
// document and as an account grow (the 1st against the 1,000th posting).
// Usage: bench_posting [documents] [postings a document] [--folder F]   (defaults: 10000 10)
#include "sesja.h"

#include "corelib/cdane.h"
#include "ledger/core/cfinanse.h"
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int iDokumenty = 10000, iNaDokument = 10;
    QString folder;
    const std::vector<int> liczby = bench::argumenty(argc, argv, &folder);
    if (liczby.size() > 0)
        iDokumenty = liczby[0];
    if (liczby.size() > 1)
        iNaDokument = liczby[1];
    QTemporaryDir tmp;
    if (folder.isEmpty())
        folder = tmp.path();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    TdmMain *m = dmMain;
    konto(5001, QStringLiteral("130"));
    konto(5002, QStringLiteral("490"));
    konto(5003, QStringLiteral("131"));
    konto(5004, QStringLiteral("132"));
    m->tsnGlowna->commitRetaining();
    CFinanse finanse;
    const QDateTime data(QDate(2010, 3, 10), QTime(0, 0));
    const QDateTime brak;
    const int iDekrety = iDokumenty * iNaDokument;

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
