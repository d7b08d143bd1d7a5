// Stock as at a day in a year of 1,000,000 positions over 20 warehouses and 10,000 items: the
// stock value by warehouse and document code (XQ_STAN_MAGAZYNU) and the whole company's stock
// (XQ_STANY_ZAKLADU) from the first of June to the 17th, each against a bare SUM ... GROUP BY of
// the same positions in the same database, paired rounds; the company's stock also against the
// same groups with their item and account joined.
#include "start.h"
#include "pomiar.h"
#include "rokmagazynu.h"
#include "sesja.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

namespace {

constexpr int kRundy = 15;

// The procedure against its bare statement in paired rounds; true when the median ratio holds.
bool porownaj(const char *nazwa, const QString &procedura, const QString &goly, const QVariantList &p, double dCel = 1.5)
{
    std::vector<double> mp, mg, stosunek;
    int wp = 0, wg = 0;
    czytaj(procedura, p, &wp);
    czytaj(goly, p, &wg);
    for (int i = 0; i < kRundy; ++i) {
        const double a = czytaj(goly, p, &wg), b = czytaj(procedura, p, &wp);
        mg.push_back(a);
        mp.push_back(b);
        stosunek.push_back(a > 0 ? b / a : 0);
    }
    const Rozrzut rp = rozrzut(mp), rg = rozrzut(mg), rs = rozrzut(stosunek);
    std::printf("%s (%d rows, the bare statement %d), ms (median of %d, low-high):\n"
                "  yardstick:  %s\n  procedure:  %s\n  ratio: %s (goal <= %.1f)\n",
                nazwa, wp, wg, kRundy, tekst(rg).c_str(), tekst(rp).c_str(), tekst(rs, "%.2f").c_str(), dCel);
    return wp == wg && rs.mediana <= dCel;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"Stock as at a day by warehouse and code and for the whole company, against bare GROUP BYs."});
    const QString folder = start.folder();
    Sesja sesja;
    if (!zaloguj(folder, &sesja))
        return 1;
    const int jm = dmMain->iPobierzGenerator(QStringLiteral("SELECT MIN(ID) AS ILE FROM KL_JEDNOSTKI"));
    przygotujRok(jm, sesja.sBazaFirmy);

    const QVariantList p{QDateTime(QDate(2010, kMiesiac, 1), QTime(0, 0)), QDateTime(QDate(2010, kMiesiac, 17), QTime(0, 0))};
    bool bOk = porownaj("stock value by warehouse and code, all warehouses",
                        QStringLiteral("SELECT * FROM XQ_STAN_MAGAZYNU(?, ?, -1, -1)"),
                        QStringLiteral("SELECT A.ID_MAGAZYNU, A.KOREKTA, A.ID_KODU_DOK, SUM(B.WARTOSC * A.ZNAK) "
                                       "FROM XQ_DOKUMENTY A JOIN XQ_DOK_POZ B ON B.ID_DOKUMENTU = A.ID "
                                       "WHERE A.DATA_DOKUMENTU BETWEEN ? AND ? GROUP BY A.ID_MAGAZYNU, A.KOREKTA, A.ID_KODU_DOK"),
                        p);
    const QString grupy = QStringLiteral(
        "SELECT B.ID_INDEKSU, B.ID_MIARY, B.SERIA, B.CENA, SUM(B.ILOSC * A.ZNAK), SUM(B.WARTOSC * A.ZNAK) "
        "FROM XQ_DOKUMENTY A JOIN XQ_DOK_POZ B ON B.ID_DOKUMENTU = A.ID "
        "WHERE A.DATA_DOKUMENTU BETWEEN ? AND ? GROUP BY B.ID_INDEKSU, B.ID_MIARY, B.SERIA, B.CENA");
    // What the procedure hands out besides its sums, joined to the bare groups by the engine as it
    // chooses: the floor of any statement that names each group's item and account.
    porownaj("the whole company's stock against the groups with their names joined",
             QStringLiteral("SELECT * FROM XQ_STANY_ZAKLADU(?, ?, -1, 0)"),
             QStringLiteral("SELECT G.*, I.ID_KM, I.NAZWA, I.INDEKS, I.ID_MIARY, K.KM, CAST(NULL AS INTEGER), '' FROM (") + grupy +
                 QStringLiteral(") G (ID_INDEKSU, ID_MIARY, SERIA, CENA, ILOSC, WARTOSC) JOIN KL_INDEKSY I ON I.ID = G.ID_INDEKSU "
                                "LEFT JOIN KL_KONTA_MATERIALOWE K ON K.ID = I.ID_KM"),
             p);
    bOk = porownaj("the whole company's stock",
                   QStringLiteral("SELECT * FROM XQ_STANY_ZAKLADU(?, ?, -1, 0)"),
                   QStringLiteral("SELECT B.ID_INDEKSU, B.ID_MIARY, B.SERIA, B.CENA, SUM(B.ILOSC * A.ZNAK), SUM(B.WARTOSC * A.ZNAK) "
                                  "FROM XQ_DOKUMENTY A JOIN XQ_DOK_POZ B ON B.ID_DOKUMENTU = A.ID "
                                  "WHERE A.DATA_DOKUMENTU BETWEEN ? AND ? GROUP BY B.ID_INDEKSU, B.ID_MIARY, B.SERIA, B.CENA"),
                   p) && bOk;
    return bOk ? 0 : 2;
}
