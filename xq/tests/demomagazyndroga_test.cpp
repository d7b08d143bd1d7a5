// A stockroom's month on the demo installation, from the keyboard: a document of every kind the
// document tree offers typed into the main warehouse's windows (receipts at two prices, an
// internal receipt, issues across layers, an issue outside, a disposal, a surplus and a
// shortage, a return, a rounding difference, a transfer to the demo's second warehouse, with
// its receipt made there), both warehouses closed and posted to the ledger. The
// stock's value is worked out here by first in, first out from what was typed and compared to
// the grosz with the ledger's accounts and with the printouts read back: the issue across two
// layers, the posting run's report, the stock and the stock card of what the month left.

#include "magazynier.h"

#include "stockroom/slownik.h"
#include "stockroom/tfrmobrotyindeksu.h"
#include "stockroom/tfrmstanywmagazynie.h"
#include "stockroom/tfrmtworzeniemm.h"
#include "stockroom/tfrmwydrukdokumentu.h"

#include "testing/demo.h"

#include <QRegularExpression>

#include <deque>
#include <map>

namespace {

using magazynier::Magazynier;
using sys::Decimal;

// One item's layers in the order they are issued from: by receipt date, then price (the
// month's documents here are all of one day).
class Partie {
public:
    void przyjmij(const Decimal &ilosc, const Decimal &cena)
    {
        for (auto &p : m_partie)
            if (p.second == cena) {
                p.first += ilosc;
                return;
            }
        m_partie.emplace_back(ilosc, cena);
        std::stable_sort(m_partie.begin(), m_partie.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    }
    // The value of `ilosc` taken from the oldest layers on.
    Decimal wydaj(Decimal ilosc)
    {
        Decimal wartosc(0, 2);
        while (ilosc > Decimal() && !m_partie.empty()) {
            auto &p = m_partie.front();
            const Decimal ile = p.first < ilosc ? p.first : ilosc;
            wartosc += (ile * p.second).rounded(2);
            p.first -= ile;
            ilosc -= ile;
            if (p.first == Decimal())
                m_partie.pop_front();
        }
        return wartosc;
    }
    Decimal ilosc() const
    {
        Decimal q(0, 3);
        for (const auto &p : m_partie)
            q += p.first;
        return q;
    }
    Decimal wartosc() const
    {
        Decimal w(0, 2);
        for (const auto &p : m_partie)
            w += (p.first * p.second).rounded(2);
        return w;
    }

private:
    std::deque<std::pair<Decimal, Decimal>> m_partie;
};

} // namespace

TEST(DrogaDemoMagazynu, AMonthOfEveryDocumentKindClosedAndPostedKeepsTheLedgerAtTheStocksValue)
{
    Magazynier m(program::zDemo);
    m.uruchom();
    const QDate dzien(demo::kRok, 1, 20);
    ASSERT_NO_FATAL_FAILURE(demo::zaloguj(m, dzien));
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    m.boxes.clear();

    const auto liczba = [&m](const QString &sql, const QVariantList &p = {}) { return m.firmaWartosc(sql, p).toInt(); };
    const auto bledy = [&m] { return m.boxes.texts().join(QLatin1Char('|')).toStdString(); };
    const auto usunOdlozone = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(0);
        QCoreApplication::processEvents();
    };

    // The demo's second warehouse, open from January with its own opening stock, takes a transfer.
    const int budowa = liczba(QStringLiteral("SELECT ID FROM KL_MAGAZYNY WHERE NR_MAGAZYNU = '02'"));
    ASSERT_GT(budowa, 0) << bledy();

    const int magazyn = liczba(QStringLiteral("SELECT ID FROM KL_MAGAZYNY WHERE NR_MAGAZYNU = '01'"));
    const int dostawca = liczba(QStringLiteral("SELECT ID FROM KL_KONTAKT WHERE SKROT = 'Hurtownia Kartka'"));
    const int odbiorca = liczba(QStringLiteral("SELECT ID FROM KL_KONTAKT WHERE SKROT = 'Szkoła nr 1'"));
    ASSERT_GT(magazyn, 0);
    ASSERT_GT(dostawca, 0);
    ASSERT_GT(odbiorca, 0);

    // Each document: its code, its counterparty when the code takes one, one line of an item
    // typed by its code, the quantity and for a receipt its price; the ledger accounts its
    // value debits and credits, as the demo's posting table has them.
    struct Dokument {
        const char *kod;
        bool kontrahent;
        const char *indeks, *ilosc, *cena, *wn, *ma;
    };
    const Dokument miesiac[] = {
        {"PZ", true, "100-001-000001", "10", "12,50", "310", "300"},
        {"PZ", true, "100-001-000001", "5", "13,00", "310", "300"},
        {"PZ", true, "100-002-000001", "200", "6,20", "310", "300"},
        {"PW", false, "100-001-000002", "4", "80,00", "310", "490"},
        {"RW", true, "100-001-000001", "12", nullptr, "401", "310"}, // across both of the paper's layers
        {"WZ", true, "100-002-000001", "30", nullptr, "761", "310"},
        {"LN", false, "100-001-000002", "1", nullptr, "401", "310"},
        {"P+", false, "100-003-000001", "50", "0,90", "310", "401"},
        {"P-", false, "100-002-000001", "2", nullptr, "401", "310"},
        {"ZW", true, "100-001-000001", "1", "13,00", "310", "401"},
        {"RZa", false, "100-003-000001", "1", "0,90", "310", "401"},
        {"RW", true, "100-001-000001", "4", nullptr, "401", "310"}, // the rest of the layer and the return
        {"M-", false, "100-002-000001", "20", nullptr, "310", "310"}, // to the second warehouse
    };

    std::map<QString, Partie> stan;
    std::map<QString, Decimal> winien, ma; // the ledger's turnover by account, worked out here
    int dokumenty = 0;
    bool wydrukowany = false;
    Decimal wartoscBudowy(0, 2);
    TfrmDokXQ *o = m.dokumenty(magazyn);
    ASSERT_TRUE(o);
    for (const Dokument &d : miesiac) {
        SCOPED_TRACE(std::string(d.kod) + " " + d.indeks);
        const int kod = liczba(QStringLiteral("SELECT ID FROM XQ_KODY_DOK WHERE KOD = ?"), {QLatin1String(d.kod)});
        const int konto = liczba(QStringLiteral("SELECT ID_KONTA_JV FROM XQ_KONTA_JV WHERE ID_MAGAZYNU = ? AND ID_KODU_DOK = ?"),
                                 {magazyn, kod});
        ASSERT_GT(konto, 0) << "the demo gives the code a cost account";
        const bool bPrzesuniecie = QLatin1String(d.kod) == QLatin1String("M-");
        TfrmDokumentyGlowka *g = m.naglowek(o, kod, d.kontrahent ? (d.cena ? dostawca : odbiorca) : 0, bPrzesuniecie ? budowa : 0);
        ASSERT_TRUE(g);
        ASSERT_NO_FATAL_FAILURE(m.pozycja(g, QLatin1String(d.indeks), QLatin1String(d.ilosc),
                                          d.cena ? QLatin1String(d.cena) : QString(), konto));
        if (QLatin1String(d.kod) == QLatin1String("RW") && !wydrukowany) {
            // The issue across two layers printed from its editor: Ctrl+P, Enter on the first
            // version; a line of each layer, the total and the company's stamp.
            wydrukowany = true;
            klawiatura::kliknijW(g->grdPozycje);
            klawiatura::klawisz(Qt::Key_P, Qt::ControlModifier);
            ASSERT_TRUE(frmWydrukDokumentu) << bledy();
            klawiatura::kliknijW(frmWydrukDokumentu->btnWersja1);
            const QString t = magazynier::wydrukujKlawiszem(m.folder.file(QStringLiteral("rw.pdf")), QKeySequence(Qt::Key_Return));
            for (const QString &w : {QStringLiteral("Papier ksero A4\\s+10(,000)?\\s+ryza\\s+12,50\\s+125,00"),
                                     QStringLiteral("Papier ksero A4\\s+2(,000)?\\s+ryza\\s+13,00\\s+26,00"), QStringLiteral("151,00"),
                                     QStringLiteral("Gminny Zakład Usług Komunalnych")})
                EXPECT_TRUE(t.contains(QRegularExpression(w))) << w.toStdString() << "\n" << t.toStdString();
            klawiatura::kliknijW(frmWydrukDokumentu->btnWersja1);
            klawiatura::klawisz(Qt::Key_Escape);
            usunOdlozone();
            ASSERT_FALSE(frmWydrukDokumentu);
        }
        m.zamknijNaglowek(g);
        ++dokumenty;
        const Decimal ilosc = *Decimal::parse(QLatin1String(d.ilosc));
        Decimal wartosc;
        if (d.cena) {
            const Decimal cena = *Decimal::parse(QString::fromLatin1(d.cena).replace(QLatin1Char(','), QLatin1Char('.')));
            stan[QLatin1String(d.indeks)].przyjmij(ilosc, cena);
            wartosc = (ilosc * cena).rounded(2);
        } else {
            wartosc = stan[QLatin1String(d.indeks)].wydaj(ilosc);
            // The transfer takes its layers' prices into the receiving warehouse.
            if (bPrzesuniecie)
                wartoscBudowy += wartosc;
        }
        winien[QLatin1String(d.wn)] += wartosc;
        ma[QLatin1String(d.ma)] += wartosc;
    }
    EXPECT_TRUE(m.boxes.texts().isEmpty()) << bledy();

    // The transfer's receipt made in the second warehouse: the transfer reached in the list
    // with the arrows, F6, and the space bar on "Wybierz".
    o->vOdswiez();
    klawiatura::kliknijW(o->grdDok);
    ASSERT_TRUE(klawiatura::strzalkamiDo([] { return DMM->queXQ->fieldByName(QStringLiteral("ID_KODU_DOK")).asInteger() == 101; }));
    klawiatura::klawisz(Qt::Key_F6);
    klawiatura::pusc(2);
    auto *tworzenie = m.okno->findChild<TfrmTworzenieMM *>();
    ASSERT_TRUE(tworzenie) << bledy();
    EXPECT_EQ(tworzenie->pnlMag->text(), QStringLiteral("02"));
    klawiatura::kliknijW(tworzenie->btnWybierz);
    klawiatura::klawisz(Qt::Key_Space);
    usunOdlozone();
    ASSERT_FALSE(m.boxes.texts().isEmpty());
    EXPECT_TRUE(m.boxes.last().text.startsWith(QStringLiteral("Utworzono dokument M+ "))) << bledy();
    m.boxes.clear();
    o->close();
    klawiatura::pusc(2);
    Decimal wartoscStanu(0, 2);
    for (const auto &[indeks, partie] : stan)
        wartoscStanu += partie.wartosc();
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT CAST(SUM(P.WARTOSC) AS NUMERIC(18, 2)) FROM XQ_DOK_POZ P JOIN XQ_DOKUMENTY D "
                                     "ON D.ID = P.ID_DOKUMENTU WHERE D.ID_MAGAZYNU = ? AND D.ID_KODU_DOK = 102"),
                      {budowa}),
              wartoscBudowy.toString())
        << "the transfer's receipt in the second warehouse";

    // January closed from the closing window's keys.
    TfrmZamkniecieMC *z = m.zamkniecie();
    ASSERT_TRUE(z) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    m.boxes.clear();
    m.boxes.answer(testenv::Button::Yes);
    ASSERT_NO_FATAL_FAILURE(m.nacisnij(z, z->btnZamknijWszystkie));
    ASSERT_FALSE(m.boxes.texts().isEmpty());
    // The question counts the month's documents of both warehouses, but not the transfer's
    // receipt: the posting of its transfer out covers it.
    EXPECT_TRUE(m.boxes.texts().first().contains(QStringLiteral("Dokumenty ani zatwierdzone, ani zadekretowane do JV : %1").arg(dokumenty)))
        << m.boxes.texts().first().toStdString();
    EXPECT_EQ(m.boxes.last().text, QStringLiteral("Zamknięcie miesiąca p o p r a w n e !\nLiczba zamkniętych magazynów : 2")) << bledy();
    klawiatura::klawisz(Qt::Key_Escape);
    klawiatura::pusc(2);
    EXPECT_FALSE(frmZamkniecieMC);

    // The month posted: every document, none left out, the report read back from its printout.
    m.boxes.clear();
    const QString sRaport = m.folder.file(QStringLiteral("dekretacja.pdf"));
    const QStringList raport = m.dekretuj(sRaport);
    const QString sPosted = QStringLiteral("Magazyn : 01\n Rozdekretorano dokumentów : %1").arg(dokumenty);
    EXPECT_TRUE(raport.contains(sPosted)) << raport.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(raport.join(QLatin1Char('\n')).contains(QStringLiteral("Brak w Tablicy Dekretacji")))
        << raport.join(QLatin1Char('|')).toStdString();
    // The transfer's receipt is named: its issue posts it.
    EXPECT_TRUE(raport.join(QLatin1Char('\n')).contains(QRegularExpression(
        QStringLiteral("Magazyn : 02   Dokument :  M\\+ \\d+ +Nie dekretowany: dekretuje go dokument M- magazynu 01"))))
        << raport.join(QLatin1Char('|')).toStdString();
    const QString tRaport = testenv::pdfText(sRaport);
    EXPECT_TRUE(tRaport.contains(QRegularExpression(QStringLiteral("Rozdekretorano dokumentów : %1").arg(dokumenty)))) << tRaport.toStdString();
    EXPECT_EQ(liczba(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_MAGAZYNU = ? AND ID_KODU_DOK <> 0 "
                                    "AND ID_DOKUMENTU_JV IS NULL"),
                     {magazyn}),
              0);

    // The ledger's accounts against the stock: 310 holds the stock's value, each other account
    // the month's turnover of its documents.
    const auto obroty = [&m](const char *strona, const QString &konto) {
        const QString s = m.tekst(QStringLiteral("SELECT CAST(COALESCE(SUM(D.KWOTA), 0) AS VARCHAR(32)) FROM JV_DEKRETY D "
                                                 "WHERE D.NAZWA_%1 = ? AND D.ID_DOKUMENTU IN (SELECT ID_DOKUMENTU_JV FROM XQ_DOKUMENTY)")
                                      .arg(QLatin1String(strona)),
                                  {konto});
        const std::optional<Decimal> k = Decimal::parse(s);
        EXPECT_TRUE(k) << s.toStdString();
        return k ? k->rounded(2) : Decimal(-1, 2);
    };
    for (const QString &konto : {QStringLiteral("310"), QStringLiteral("300"), QStringLiteral("490"), QStringLiteral("401"),
                                 QStringLiteral("761")}) {
        EXPECT_EQ(obroty("WN", konto).toString(), winien[konto].rounded(2).toString()) << konto.toStdString() << " Wn";
        EXPECT_EQ(obroty("MA", konto).toString(), ma[konto].rounded(2).toString()) << konto.toStdString() << " Ma";
    }
    // The transfer moves value within 310: the account holds both warehouses' stock.
    EXPECT_EQ((obroty("WN", QStringLiteral("310")) - obroty("MA", QStringLiteral("310"))).toString(),
              (wartoscStanu + wartoscBudowy).toString());

    // The stock printout: each item's quantity and value, and the total the ledger holds on 310.
    ASSERT_TRUE(klawiatura::zMenu(m.okno.get(), QStringLiteral("Zestawienia"), QStringLiteral("Aktualne stany w magazynie")));
    auto *stany = qobject_cast<TfrmStanyWMagazynieBezKM *>(m.okno->findMdiChild(QStringLiteral("TfrmStanyWMagazynieBezKM")));
    ASSERT_TRUE(stany) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    auto *btnDrukuj = stany->findChild<QPushButton *>(QStringLiteral("btnDrukuj"));
    ASSERT_TRUE(btnDrukuj);
    klawiatura::kliknijW(stany->grdStany);
    ASSERT_TRUE(klawiatura::tabDo(btnDrukuj));
    const QString tStany = magazynier::wydrukujKlawiszem(m.folder.file(QStringLiteral("stany.pdf")), QKeySequence(Qt::Key_Space));
    // Each item still in stock on its line with its value (the paper is all issued).
    for (const auto &[indeks, partie] : stan) {
        if (partie.wartosc().isZero())
            continue;
        EXPECT_TRUE(tStany.contains(QRegularExpression(QRegularExpression::escape(indeks) + QStringLiteral("\\s.*\\s") +
                                                       QRegularExpression::escape(magazynier::kwota(partie.wartosc())))))
            << indeks.toStdString() << "\n" << tStany.toStdString();
    }
    EXPECT_TRUE(tStany.contains(QRegularExpression(QStringLiteral("Razem wartość:\\s+") +
                                                   QRegularExpression::escape(magazynier::kwota(wartoscStanu)))))
        << tStany.toStdString();

    // The stock card of the oil from the list by Enter: February opens with what January
    // left, its opening balance under the company's stamp.
    klawiatura::kliknijW(stany->grdStany);
    ASSERT_TRUE(klawiatura::strzalkamiDo([stany] {
        return stany->grdStany->dataSet()->fieldByName(QStringLiteral("INDEKS_SYMBOL")).asString().trimmed() == QStringLiteral("100-002-000001");
    }));
    klawiatura::klawisz(Qt::Key_Return);
    ASSERT_TRUE(frmObrotyIndeksu) << bledy();
    TfrmObrotyIndeksu *karta = frmObrotyIndeksu;
    auto *btnDrukujObroty = karta->findChild<QPushButton *>(QStringLiteral("btnDrukuj"));
    ASSERT_TRUE(btnDrukujObroty);
    klawiatura::kliknijW(karta->grdObroty);
    ASSERT_TRUE(klawiatura::tabDo(btnDrukujObroty));
    const QString tObroty = magazynier::wydrukujKlawiszem(m.folder.file(QStringLiteral("obroty.pdf")), QKeySequence(Qt::Key_Space));
    const Partie &olej = stan[QStringLiteral("100-002-000001")];
    const QString sOlej = QRegularExpression::escape(magazynier::sIlosc3(olej.ilosc()));
    for (const QString &w : {QStringLiteral("Gminny Zakład Usług Komunalnych"), QStringLiteral("Obroty"), QStringLiteral("100-002-000001"),
                             QStringLiteral("BO\\s+\\d+\\s+\\S+\\s+") + sOlej + QStringLiteral("\\s+litr\\s+6,20\\s+") +
                                 QRegularExpression::escape(magazynier::kwota(olej.wartosc())),
                             QStringLiteral("Razem:\\s+") + sOlej + QStringLiteral("\\s+litr")})
        EXPECT_TRUE(tObroty.contains(QRegularExpression(w))) << w.toStdString() << "\n" << tObroty.toStdString();
    klawiatura::kliknijW(karta->grdObroty);
    klawiatura::klawisz(Qt::Key_Escape);
    usunOdlozone();
    EXPECT_FALSE(frmObrotyIndeksu);
    klawiatura::kliknijW(stany->grdStany);
    klawiatura::klawisz(Qt::Key_Escape);
    usunOdlozone();
}

// A receipt's header typed as a clerk types it on the demo: Ins in the list, the code chosen in
// its list with the arrows, then Enter from field to field (the counterparty's symbol taken as it
// is left, its picker's button passed by), a line added and saved; back in the header, Enter in
// its lines opens the line under the cursor, and the saved header opens again with the keyboard
// in its lines.
TEST(DrogaDemoMagazynu, AReceiptsHeaderIsWalkedWithEnterAndItsLineOpenedByEnter)
{
    Magazynier m(program::zDemo);
    m.uruchom();
    ASSERT_NO_FATAL_FAILURE(demo::zaloguj(m, QDate(demo::kRok, 1, 20)));
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    m.boxes.clear();
    const auto bledy = [&m] { return m.boxes.texts().join(QLatin1Char('|')).toStdString(); };
    const int magazyn = m.firmaWartosc(QStringLiteral("SELECT ID FROM KL_MAGAZYNY WHERE NR_MAGAZYNU = '01'")).toInt();
    TfrmDokXQ *o = m.dokumenty(magazyn);
    ASSERT_TRUE(o);
    klawiatura::kliknijW(o->grdDok);
    klawiatura::klawisz(Qt::Key_Insert);
    TfrmDokumentyGlowka *g = o->frmGlowka;
    ASSERT_TRUE(g) << bledy();
    klawiatura::pusc(2);
    ASSERT_EQ(klawiatura::fokus(), g->cmbRodzaj) << "a new header opens in its code list";
    ASSERT_TRUE(klawiatura::strzalkamiDo([g] { return g->cmbRodzaj->currentText().startsWith(QStringLiteral("PZ")); }));
    struct Krok {
        QWidget *pole;
        QString tekst;
    };
    for (const Krok &k : {Krok{g->edtNrDokumentu, {}}, Krok{g->edtDataDokumentu, QStringLiteral("20/01/%1").arg(demo::kRok)},
                          Krok{g->edtSymbol, QStringLiteral("00001")}, Krok{g->edtNrFaktury, QStringLiteral("FV/7/2026")}}) {
        klawiatura::klawisz(Qt::Key_Return);
        ASSERT_EQ(klawiatura::fokus(), k.pole) << "Enter did not reach " << k.pole->objectName().toStdString() << ", the keyboard is in "
                                               << (klawiatura::fokus() ? klawiatura::fokus()->objectName().toStdString() : "nothing");
        if (!k.tekst.isEmpty()) {
            qobject_cast<QLineEdit *>(k.pole)->selectAll();
            klawiatura::pisz(k.tekst);
        }
    }
    EXPECT_EQ(g->edtKontrahent->text(), QStringLiteral("Hurtownia Papiernicza Kartka Sp. z o.o.")) << bledy();
    const int konto = m.firmaWartosc(QStringLiteral("SELECT k.ID_KONTA_JV FROM XQ_KONTA_JV k JOIN XQ_KODY_DOK c ON c.ID = k.ID_KODU_DOK "
                                                    "WHERE k.ID_MAGAZYNU = ? AND c.KOD = 'PZ'"),
                                     {magazyn})
                          .toInt();
    ASSERT_NO_FATAL_FAILURE(m.pozycja(g, QStringLiteral("100-001-000001"), QStringLiteral("10"), QStringLiteral("12,50"), konto));
    klawiatura::pusc(2);
    const int dok = g->iIdDokumentu;
    ASSERT_GT(dok, 0) << bledy();
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT NR_FAKTURY || '|' || EXTRACT(DAY FROM DATA_DOKUMENTU) || '|' || WARTOSC FROM XQ_DOKUMENTY "
                                     "WHERE ID = ?"),
                      {dok}),
              QStringLiteral("FV/7/2026|20|125.0000"));

    klawiatura::kliknijW(g->grdPozycje);
    klawiatura::klawisz(Qt::Key_Return);
    ASSERT_TRUE(frmDokumentyPozycje) << "Enter in the lines opened no line";
    EXPECT_EQ(frmDokumentyPozycje->edtCena->text(), QStringLiteral("12,50"));
    klawiatura::klawisz(Qt::Key_Escape);
    klawiatura::pusc(2);
    EXPECT_FALSE(frmDokumentyPozycje);

    klawiatura::kliknijW(g->edtNrFaktury);
    klawiatura::klawisz(Qt::Key_Escape);
    klawiatura::pusc(2);
    ASSERT_FALSE(o->frmGlowka) << bledy();
    klawiatura::kliknijW(o->grdDok);
    klawiatura::klawisz(Qt::Key_Return);
    g = o->frmGlowka;
    ASSERT_TRUE(g) << bledy();
    klawiatura::pusc(2);
    EXPECT_EQ(klawiatura::fokus(), g->grdPozycje) << "a saved header opens in its lines";
}
