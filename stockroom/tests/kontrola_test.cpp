// The completeness check of a warehouse's month: its findings in one grouped pass, the opening
// balance warnings, and the removal of links to ledger documents that are gone, from the
// documents window.

#include "oknodokumentow.h"

#include "testing/ksiegi.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmdokxq.h"
#include "stockroom/tfrmkontrolnaxq.h"

#include "testing/dbfixture.h"

#include <fb/query.h>
#include <ui/mdi.h>

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class Kontrola : public ksiegi::Ksiegi {
public:
    static constexpr int kMag = 75;

    Kontrola()
    {
        sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO, CZY_JV, "
                           "CZY_SERIA, BLOKADA_BO, SPB_LICZENIA_CENY) VALUES (?, '05', 'Surowce', ?, 1, 0, 0, 0, 0)"),
            {kMag, QDateTime(QDate(ksiegi::kRok - 1, 12, 31), QTime(0, 0))});
        sql(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'KM') MATCHING (ID)"));
        kg = wartosc(QStringLiteral("SELECT ID FROM KL_JEDNOSTKI WHERE PRZELICZNIK = 1 AND ID_JM_NADRZ = "
                                    "(SELECT ID_JM_NADRZ FROM KL_JEDNOSTKI WHERE SYMBOL = 'tona')"))
                 .toInt();
        obca = wartosc(QStringLiteral("SELECT FIRST 1 ID FROM KL_JEDNOSTKI WHERE ID_JM_NADRZ <> "
                                      "(SELECT ID_JM_NADRZ FROM KL_JEDNOSTKI WHERE ID = ?) ORDER BY ID"),
                       {kg})
                   .toInt();
        sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (85, 1, ?, 'CEM-1', 'Cement')"), {kg});
    }

    int kg = 0, obca = 0;

    int dokument(int kod, int znak, int nr, int korekta = 0, const QVariant &jv = {})
    {
        const int id = wartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, ZNAK, "
                           "KOREKTA, DATA_DOKUMENTU, ID_DOKUMENTU_JV) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, kMag, id, kod, nr, znak, korekta, QDateTime(QDate(ksiegi::kRok, 1, 10), QTime(0, 0)), jv});
        return id;
    }
    void pozycja(int dok, int miara, const QString &ilosc)
    {
        sql(QStringLiteral("INSERT INTO XQ_DOK_POZ (ID, ID_DOKUMENTU, ID_INDEKSU, ID_MIARY, ILOSC, CENA, WARTOSC, DATA_PRZ) "
                           "VALUES (GEN_ID(GEN_XQ_DOK_POZ_ID, 1), ?, 85, ?, ?, 2, 0, ?)"),
            {dok, miara, ilosc, QDateTime(QDate(ksiegi::kRok, 1, 5), QTime(0, 0))});
    }
    QStringList wyniki()
    {
        QStringList w = wiersze(QStringLiteral("SELECT BLAD, COALESCE(KOD_DOK, '-'), COALESCE(NR_DOKUMENTU, 0), COALESCE(ID_DOKUMENTU, 0), "
                                               "COALESCE(INDEKS_SYMBOL, '-'), COALESCE(ILOSC, 0), UWAGA FROM XQ_KOMPLET_XQ(1, ?)"),
                                {kMag});
        std::sort(w.begin(), w.end());
        return w;
    }
};

// Receipts 1, 2, 5 give the missing 3 and 4, both naming document 5; a correction numbered 3
// does not fill the gap; issues 1, 2, 2, 4 miss 3 even after the repeated 2; a link to a ledger
// document that is gone; a layer below zero; a position in a unit of another group.
TEST(KontrolaKompletnosci, FindingsOfTheMonthInOnePass)
{
    Kontrola k;
    const QString pz = k.wiersze(QStringLiteral("SELECT KOD FROM XQ_KODY_DOK WHERE ID = 1")).value(0);
    const QString rw = k.wiersze(QStringLiteral("SELECT KOD FROM XQ_KODY_DOK WHERE ID = 15")).value(0);
    k.dokument(1, 1, 1);
    k.dokument(1, 1, 2);
    const int piec = k.dokument(1, 1, 5);
    k.dokument(1, 1, 3, 1);
    const int r1 = k.dokument(15, -1, 1);
    k.dokument(15, -1, 2);
    k.dokument(15, -1, 2);
    const int r4 = k.dokument(15, -1, 4, 0, 999999);
    k.pozycja(r1, k.kg, QStringLiteral("1.5"));
    k.pozycja(r4, k.obca, QStringLiteral("1"));
    const QString luka = QStringLiteral("Luka w numeracji dokumentów XQ");
    QStringList oczekiwane = {
        QStringLiteral("1 - 0 0 CEM-1 -1.5000 Sprawdz Rozchod---> z jakiego przyjecia "),
        QStringLiteral("1 - 0 0 CEM-1 -1.0000 Sprawdz Rozchod---> z jakiego przyjecia "),
        QStringLiteral("2 - 0 0 CEM-1 0.0000 Ten asortyment ma J.miary roznego typu !"),
        QStringLiteral("3 %1 4 %2 - 0.0000 Dok.XQ przypisany do nieistniejacego dok. JV").arg(rw).arg(r4),
        QStringLiteral("3 %1 3 %2 - 0.0000 %3").arg(pz).arg(piec).arg(luka),
        QStringLiteral("3 %1 4 %2 - 0.0000 %3").arg(pz).arg(piec).arg(luka),
        QStringLiteral("3 %1 3 %2 - 0.0000 %3").arg(rw).arg(r4).arg(luka),
    };
    std::sort(oczekiwane.begin(), oczekiwane.end());
    EXPECT_EQ(k.wyniki(), oczekiwane);
}

// From the documents window: a month without an opening balance warns and lists; the links to
// deleted ledger documents are cleared, the one of a document after a gap whose ledger document
// exists stays; a month in order says so and closes at once.
TEST(KontrolaKompletnosci, TheWindowWarnsClearsLinksAndClosesOnAMonthInOrder)
{
    Kontrola k;
    const int jv = static_cast<ksiegi::Ksiegi &>(k).dokument();
    const int stracony = k.dokument(1, 1, 1, 0, 999999);
    const int poLuce = k.dokument(1, 1, 3, 0, jv);
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    magazyn::otworzDokumenty(Kontrola::kMag);
    ASSERT_TRUE(frmDokXQ);
    QAction *kontrola = frmDokXQ->findChild<QAction *>(QStringLiteral("actKontrola"));
    ASSERT_TRUE(kontrola && kontrola->isEnabled());
    k.boxes.clear();
    kontrola->trigger();
    ASSERT_TRUE(frmKontrolna_XQ);
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Brak dokumentu z Bilansem Otwarcia  BO"));
    EXPECT_FALSE(frmDokXQ->isEnabled());
    k.boxes.clear();
    frmKontrolna_XQ->btnStanIndeksu->click();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Funkcja dostępna przy pokazanym indeksie... "));
    frmKontrolna_XQ->btnAnulujPrzypisania->click();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Anulowano przypisania \nIlość dokumentów :1"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmKontrolna_XQ);
    EXPECT_TRUE(frmDokXQ->isEnabled());
    EXPECT_EQ(k.wiersze(QStringLiteral("SELECT ID, COALESCE(ID_DOKUMENTU_JV, 0) FROM XQ_DOKUMENTY WHERE ID IN (?, ?) ORDER BY ID"),
                        {stracony, poLuce}),
              (QStringList{QStringLiteral("%1 0").arg(stracony), QStringLiteral("%1 %2").arg(poLuce).arg(jv)}));

    // In order: one opening balance, numbers without gaps.
    k.sql(QStringLiteral("DELETE FROM XQ_DOKUMENTY WHERE ID_MAGAZYNU = ?"), {Kontrola::kMag});
    k.dokument(0, 1, 1);
    k.dokument(1, 1, 1);
    k.boxes.clear();
    kontrola->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Brak uwag !"));
    EXPECT_FALSE(frmKontrolna_XQ);
    EXPECT_TRUE(frmDokXQ->isEnabled());
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
}

} // namespace
