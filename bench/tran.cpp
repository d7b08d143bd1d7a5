// The import of a tran file (the DOS edition's or another system's postings): the file read and
// checked whole, then every document written through the posting interface in one transaction,
// against the posting interface alone writing the same documents from memory; at a small and a
// large file in paired rounds, the postings removed after each measurement.
#include "start.h"
#include "pomiar.h"
#include "sesja.h"

#include "corelib/cdane.h"
#include "ledger/admin/tranimport.h"
#include "ledger/core/cfinanse.h"
#include "ledger/core/tdmfinanse.h"

#include <dbf/table.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int kDekretowDokumentu = 10;

void wykonaj(const QString &sql, const QVariantList &parametry = {})
{
    fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna, sql, parametry);
    dmMain->tsnGlowna->commitRetaining();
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

void usunDokumenty()
{
    wykonaj(QStringLiteral("DELETE FROM JV_DEKRETY WHERE ID_DOKUMENTU IN (SELECT ID FROM JV_DOKUMENTY WHERE IMPORT_INFO STARTING WITH ' Dokument TRAN')"));
    wykonaj(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE IMPORT_INFO STARTING WITH ' Dokument TRAN'"));
}

int kodPK()
{
    auto q = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("SELECT FIRST 1 ID FROM JV_KODY_DOK WHERE KOD = 'PK'"));
    return q->eof() ? 0 : q->field(0).asInteger();
}

struct Pomiar {
    double dImport = 0, dInterfejs = 0;
};

Pomiar runda(const QString &folder, int n)
{
    Pomiar p;
    const QString plik = QDir(folder).filePath(QStringLiteral("tran03.dbf"));
    plikTran(plik, n);
    const int iKod = kodPK();

    QElapsedTimer t;
    t.start();
    const QVector<tran::Dokument> dokumenty = tran::wczytaj(plik, sys::PolishLetters::None);
    const QVector<int> kody(dokumenty.size(), iKod);
    tran::iZapisz(dmMain->dbGlowna, 3, dokumenty, kody);
    p.dImport = t.nsecsElapsed() / 1e6;
    usunDokumenty();

    // The posting interface alone, the documents already in memory.
    t.restart();
    fb::Database *db = dmMain->dbGlowna;
    fb::Transaction tr(db);
    tr.start();
    const QDateTime teraz(QDate(2010, 3, 15), QTime(0, 0));
    for (const tran::Dokument &d : dokumenty) {
        const int id = dmFinanse->iWstawDokumentJV(db, &tr, 3, d.iNumer, iKod, QString(), QDateTime(d.tData, QTime(0, 0)), teraz,
                                                   d.sOpis, d.sOpis);
        for (const tran::Dekret &k : d.dekrety)
            dmFinanse->iWstawDekret(db, &tr, id, k.sWn, k.sMa, k.kwota, k.sTresc, QDateTime(), QDateTime(), k.sNrRach, 0,
                                    k.sParagraf);
    }
    tr.commit();
    p.dInterfejs = t.nsecsElapsed() / 1e6;
    usunDokumenty();
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The tran file import against the posting interface alone, at a small and a large file.",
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

    std::vector<double> maleImport, duzeImport, maleInterfejs, duzeInterfejs, ilorazImport, doInterfejsuMale, doInterfejsuDuze;
    for (int r = 0; r < iRundy; ++r) {
        const Pomiar m = runda(folder, iMaly);
        const Pomiar d = runda(folder, iDuzy);
        maleImport.push_back(m.dImport);
        duzeImport.push_back(d.dImport);
        maleInterfejs.push_back(m.dInterfejs);
        duzeInterfejs.push_back(d.dInterfejs);
        ilorazImport.push_back(d.dImport / m.dImport);
        doInterfejsuMale.push_back(m.dImport / m.dInterfejs);
        doInterfejsuDuze.push_back(d.dImport / d.dInterfejs);
        std::fprintf(stderr, "round %d: import %.0f / %.0f ms, posting interface %.0f / %.0f ms\n", r + 1, m.dImport, d.dImport,
                     m.dInterfejs, d.dInterfejs);
    }
    const int iWymuszone = bench::zapisWymuszony(sesja.sBazaFirmy);
    std::printf("forced writes %s; median of %d paired rounds (lowest–highest)\n", iWymuszone ? "on" : "off", iRundy);
    std::printf("| figure | %d records | %d records | factor | goal |\n|---|---|---|---|---|\n", iMaly, iDuzy);
    std::printf("| tran import (read, check, post in one transaction) | %s ms | %s ms | %s | 10 × at most |\n",
                bench::tekst(bench::rozrzut(maleImport), "%.0f").c_str(), bench::tekst(bench::rozrzut(duzeImport), "%.0f").c_str(),
                bench::tekst(bench::rozrzut(ilorazImport), "%.2f").c_str());
    std::printf("| the posting interface alone | %s ms | %s ms | | |\n", bench::tekst(bench::rozrzut(maleInterfejs), "%.0f").c_str(),
                bench::tekst(bench::rozrzut(duzeInterfejs), "%.0f").c_str());
    std::printf("| import / interface | %s | %s | | 1.3 × at most |\n", bench::tekst(bench::rozrzut(doInterfejsuMale), "%.2f").c_str(),
                bench::tekst(bench::rozrzut(doInterfejsuDuze), "%.2f").c_str());
    return 0;
}
