// Stock of items of one warehouse's working month in a year of 1,000,000 positions over 20
// warehouses and 10,000 items: XQ_STANY_ASORTYMENTOW against a bare SUM ... GROUP BY of the same
// positions in the same database and against one statement giving the procedure's rows, paired rounds.
#include "start.h"
#include "pomiar.h"
#include "rokmagazynu.h"
#include "sesja.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"Stock of items of one warehouse's month in a year of a million positions against a bare GROUP BY."});
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    const int jm = dmMain->iPobierzGenerator(QStringLiteral("SELECT MIN(ID) AS ILE FROM KL_JEDNOSTKI"));
    przygotujRok(jm, sesja.sBazaFirmy);

    const QVariantList p{QDateTime(QDate(2010, kMiesiac, 1), QTime(0, 0)), QDateTime(QDate(2010, kMiesiac, 30), QTime(0, 0)),
                         kPierwszyMagazyn + 7};
    const QString procedura = QStringLiteral("SELECT * FROM XQ_STANY_ASORTYMENTOW(?, ?, ?, -1, 0)");
    const QString goly = QStringLiteral(
        "SELECT B.ID_INDEKSU, B.ID_MIARY, B.SERIA, B.CENA, SUM(B.ILOSC * A.ZNAK), SUM(B.WARTOSC * A.ZNAK) "
        "FROM XQ_DOKUMENTY A JOIN XQ_DOK_POZ B ON B.ID_DOKUMENTU = A.ID "
        "WHERE A.DATA_DOKUMENTU BETWEEN ? AND ? AND A.ID_MAGAZYNU = ? GROUP BY B.ID_INDEKSU, B.ID_MIARY, B.SERIA, B.CENA");
    // The same groups as the procedure hands them out: every column of its rows, the item's
    // name, code, unit and account and the account's symbol looked up once a group, the
    // warehouse's number beside them, and the groups whose item has no account left out as
    // the procedure leaves them. The cheapest statement giving the procedure's rows.
    const QString zNazwami = QStringLiteral(
        "SELECT G.WARTOSC, G.ILOSC, G.ID_INDEKSU, G.ID_MIARY, G.CENA, G.SERIA, W.ID, I.ID_KM, I.NAZWA, I.INDEKS, W.NR_MAGAZYNU, "
        "K.KM, I.ID_MIARY FROM (") + goly + QStringLiteral(
        ") G (ID_INDEKSU, ID_MIARY, SERIA, CENA, ILOSC, WARTOSC) JOIN KL_MAGAZYNY W ON W.ID = ? JOIN KL_INDEKSY I ON I.ID = G.ID_INDEKSU "
        "JOIN KL_KONTA_MATERIALOWE K ON K.ID = I.ID_KM");
    const QVariantList pN = QVariantList(p) << p[2];
    constexpr int kRundy = 21;
    std::vector<double> mp, mg, mn, stosunek, stosunekN;
    int wp = 0, wg = 0, wn = 0;
    czytaj(procedura, p, &wp);
    czytaj(goly, p, &wg);
    czytaj(zNazwami, pN, &wn);
    for (int i = 0; i < kRundy; ++i) {
        // The three in an order turned round by round.
        double a = 0, b = 0, c = 0;
        for (int j = 0; j < 3; ++j) {
            const int co = (i + j) % 3;
            if (co == 0)
                a = czytaj(goly, p, &wg);
            else if (co == 1)
                b = czytaj(procedura, p, &wp);
            else
                c = czytaj(zNazwami, pN, &wn);
        }
        mg.push_back(a);
        mp.push_back(b);
        mn.push_back(c);
        stosunek.push_back(a > 0 ? b / a : 0);
        stosunekN.push_back(c > 0 ? b / c : 0);
    }
    const bench::Rozrzut rp = bench::rozrzut(mp), rg = bench::rozrzut(mg), rn = bench::rozrzut(mn);
    const bench::Rozrzut rs = bench::rozrzut(stosunek), rsn = bench::rozrzut(stosunekN);
    std::printf("stock of one warehouse's month (%d groups from %d), ms (median of %d, low-high):\n", wp, wg, kRundy);
    std::printf("  bare SUM ... GROUP BY:             %s\n  the same rows by one statement:    %s\n"
                "  XQ_STANY_ASORTYMENTOW:             %s\n  ratio to the bare statement: %s (goal <= 1.5)\n"
                "  ratio to the one statement:   %s (goal <= 1.2)\n",
                bench::tekst(rg).c_str(), bench::tekst(rn).c_str(), bench::tekst(rp).c_str(), bench::tekst(rs, "%.2f").c_str(),
                bench::tekst(rsn, "%.2f").c_str());
    return wp == wg && wp == wn && rs.mediana <= 1.5 ? 0 : 2;
}
