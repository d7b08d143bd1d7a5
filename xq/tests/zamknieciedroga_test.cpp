// Two stockroom roads in XQ on an installation as Administrator makes it, from the keyboard: the
// month closed, posted to the ledger, undone in an emergency (the month open again, the stock
// as before), an issue added, closed and posted again with nothing posted twice; and two
// clerks changing one receipt line, where the later save of a line the other has changed is
// refused whole and the header keeps the value of its lines. The figures are worked out here
// from the quantities and prices typed.

#include "magazynier.h"

#include "stockroom/tfrmstanywmagazynie.h"

#include "testing/dbfixture.h"
#include "testing/installation.h"
#include "testing/klawiatura.h"
#include "testing/zapispodgladu.h"

#include <corelib/cdane.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using klawiatura::pusc;
using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using sys::Decimal;
using testenv::Button;

constexpr int kRok = testenv::kInstallationYear;

Decimal d(const char *s) { return *Decimal::parse(QString::fromLatin1(s)); }
QString p4(const Decimal &k) { return k.rescaled(4).toString(); }
QString p2(const Decimal &k) { return k.rounded(2).toString(); }

// The grid's rows as shown, cells joined by blanks.
QStringList pokazane(ui::DBGrid *g)
{
    QStringList w;
    QAbstractItemModel *m = g->model();
    for (int r = 0; m && r < m->rowCount(); ++r) {
        QStringList komorki;
        for (int c = 0; c < m->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                komorki << m->index(r, c).data().toString().trimmed();
        w << komorki.join(QLatin1Char(' '));
    }
    return w;
}

// The stockroom clerk of the roads with a smaller office: one warehouse, one item, the postings
// of receipts and issues alone; the documents typed by keys of their own.
class Magazynier : public magazynier::Magazynier {
public:
    // The first login with its upgrade, then what the office keeps in its dictionaries: the
    // chart's accounts, one warehouse open from January, an item, a supplier, the posting
    // table for receipts and issues and the ledger code of the stock documents.
    void zacznij()
    {
        zalogujZAktualizacja();
        ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        const auto f = [this](const QString &sql, const QVariantList &p = {}) { return firmaWartosc(sql, p); };
        for (const char *k : {"310", "202", "401"})
            f(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ, "
                             "ROZRACHUNKOWE, BILANSOWE, DOZ_KSIEG, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, 1, "
                             "?, ?, ?, 0, 0, 1, 1, 'ADMIN', CURRENT_TIMESTAMP)"),
              {QStringLiteral("Konto ") + QLatin1String(k), QLatin1String(k), QLatin1String(k)});
        f(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO, CZY_JV, "
                         "CZY_SERIA, BLOKADA_BO, SPB_LICZENIA_CENY) VALUES (?, '01', 'Główny', ?, 1, 0, 0, 0, 0)"),
          {kGlowny, QDateTime(QDate(kRok - 1, 12, 31), QTime(0, 0))});
        f(QStringLiteral("UPDATE OR INSERT INTO KL_KONTA_MATERIALOWE (ID, KM, OPIS) VALUES (1, '01', 'Materiały') MATCHING (ID)"));
        kg = f(QStringLiteral("SELECT ID FROM KL_JEDNOSTKI WHERE PRZELICZNIK = 1 AND ID_JM_NADRZ = "
                              "(SELECT ID_JM_NADRZ FROM KL_JEDNOSTKI WHERE SYMBOL = 'tona')"))
                 .toInt();
        f(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (?, 1, ?, 'CEM-1', 'Cement')"), {kCement, kg});
        dostawca = f(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM KL_KONTAKT")).toInt();
        f(QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, NAZWA_JV, KOD_JV, DODAL, DATA_DODANIA) "
                         "VALUES (?, 0, 1, 1, 'Hurtownia', 'Hurtownia Budowlana', '00042', 'ADMIN', CURRENT_TIMESTAMP)"),
          {dostawca});
        for (const auto &[kod, wn, ma] : {std::tuple{1, "310", "202"}, std::tuple{7, "401", "310"}})
            f(QStringLiteral("INSERT INTO XQ_TAB_DEKRETY (ID, ID_KODU_DOK, ID_MAGAZYNU, ID_KM, KTO_BADANE, ZNAK, KTO_WN, KTO_MA) "
                             "VALUES (GEN_ID(GEN_XQ_TAB_DEKRETY_ID, 1), ?, -1, -1, '', 1, ?, ?)"),
              {kod, QLatin1String(wn), QLatin1String(ma)});
        const int kodJV = f(QStringLiteral("SELECT MIN(ID) FROM JV_KODY_DOK WHERE ID > 0")).toInt();
        f(QStringLiteral("UPDATE OR INSERT INTO XQ_PARAMETRY (ID, ZAKRES_NUMERACJI_DOK, ID_KODU_DOK_XQ) VALUES (1, 0, ?) MATCHING (ID)"),
          {kodJV});
        boxes.clear();
    }

    // XQ → "Wprowadzanie dokumentów", the warehouse chosen in the chooser.
    TfrmDokXQ *dokumenty()
    {
        auto wybor = testenv::whenDialogShown([](QDialog *dlg) {
            DMM->queMagazyny->locate(QStringLiteral("ID"), kGlowny);
            qobject_cast<TfrmWyborMagazynuModalny *>(dlg)->vWybierz();
        });
        okno->akcja(QStringLiteral("actXQWprowadzanieDok"))->trigger();
        for (int i = 0; i < 20 && !wybor.fired(); ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(wybor.fired());
        return frmDokXQ;
    }
    // Ins in the list: a new header of the code, saved; its line typed: the item by its code,
    // the quantity and for a receipt the price, Ctrl+S (an issue goes by Ctrl+A, "Automat");
    // Ctrl+S in the header closes it.
    int dokument(TfrmDokXQ *o, int kod, const QString &sIlosc, const QString &sCena = {})
    {
        klawiatura::kliknijW(o->grdDok, Qt::MouseFocusReason);
        klawisz(Qt::Key_Insert);
        TfrmDokumentyGlowka *g = o->frmGlowka;
        if (!g)
            return 0;
        g->vUstawKod(kod);
        g->vUstawKontrahenta(dostawca);
        EXPECT_TRUE(g->bZapisz()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        const int id = g->iIdDokumentu;
        klawiatura::kliknijW(g->grdPozycje, Qt::MouseFocusReason);
        klawisz(Qt::Key_Insert);
        TfrmDokumentyPozycje *p = frmDokumentyPozycje;
        EXPECT_TRUE(p);
        if (!p)
            return 0;
        klawiatura::kliknijW(p->cmbIndeks, Qt::MouseFocusReason);
        p->cmbIndeks->lineEdit()->selectAll();
        pisz(QStringLiteral("CEM-1"));
        klawisz(Qt::Key_Tab);
        EXPECT_EQ(fokus(), p->edtIlosc);
        pisz(sIlosc);
        klawisz(Qt::Key_Tab);
        if (sCena.isEmpty()) {
            klawisz(Qt::Key_A, Qt::ControlModifier);
        } else {
            klawiatura::kliknijW(p->edtCena, Qt::MouseFocusReason);
            p->edtCena->selectAll();
            pisz(sCena);
            klawisz(Qt::Key_Tab);
            klawisz(Qt::Key_S, Qt::ControlModifier);
        }
        pusc(2);
        EXPECT_FALSE(frmDokumentyPozycje) << boxes.texts().join(QLatin1Char('|')).toStdString();
        klawiatura::kliknijW(g->grdPozycje, Qt::MouseFocusReason);
        klawisz(Qt::Key_S, Qt::ControlModifier);
        pusc(2);
        return id;
    }
    // Every row of the statement, joined by "|".
    QString tekst(const QString &sql, const QVariantList &params = {})
    {
        QStringList w;
        testenv::runStatement(inst.companyDb, sql, params, &w);
        return w.join(QLatin1Char('|'));
    }
    // "Aktualne stany w magazynie" of the warehouse: the month it shows and its rows.
    QStringList stany()
    {
        okno->akcja(QStringLiteral("actXQStanyWMagazynie"))->trigger();
        pusc(2);
        TfrmStanyWMagazynieBezKM *s = frmStanyWMagazynie;
        if (!s)
            return {QStringLiteral("no stock window")};
        klawiatura::kliknijW(s->cmbMagazyn, Qt::MouseFocusReason);
        EXPECT_TRUE(klawiatura::strzalkamiDo([s] { return s->cmbMagazyn->currentText().contains(QStringLiteral("Główny")); }));
        pusc(2);
        QStringList w{s->lblDataPrzetwarzania->text()};
        w << pokazane(s->grdStany);
        s->close();
        pusc(2);
        return w;
    }
};

} // namespace

TEST(StockCloseRoad, AMonthClosedPostedUndoneAndClosedAgainPostsNothingTwice)
{
    Magazynier m;
    ASSERT_NO_FATAL_FAILURE(m.zacznij());

    // A receipt of 10 at 2,00 and an issue of 4 in January.
    const Decimal qPz = d("10"), cPz = d("2.00"), qRw = d("4");
    TfrmDokXQ *o = m.dokumenty();
    ASSERT_TRUE(o);
    const int pz = m.dokument(o, 1, QStringLiteral("10"), QStringLiteral("2,00"));
    const int rw = m.dokument(o, 7, QStringLiteral("4"));
    ASSERT_GT(pz, 0);
    ASSERT_GT(rw, 0);
    o->close();
    pusc(2);
    const QStringList przed = m.stany();
    ASSERT_EQ(przed.size(), 2) << przed.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(przed[1].startsWith(QStringLiteral("CEM-1 Cement ") + sys::formatNumber(QStringLiteral("### ### ##0.000"), qPz - qRw)))
        << przed[1].toStdString();

    // January closed from the closing window's keys: its question, its result, the month in the list.
    TfrmZamkniecieMC *z = m.zamkniecie();
    ASSERT_TRUE(z) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    // The warehouse's row: number, name, the month closed (its last day), identifier.
    const auto wiersz = [](const QDate &zamkniety) {
        return QStringLiteral("01 Główny %1 %2").arg(sys::formatDate(dmMain->PobierzFormatDaty(), zamkniety)).arg(Magazynier::kGlowny);
    };
    const QString grudzien = pokazane(z->grdMagazyny).value(0);
    EXPECT_EQ(grudzien, wiersz(QDate(kRok - 1, 12, 31)));
    m.boxes.clear();
    m.boxes.answer(Button::Yes);
    ASSERT_NO_FATAL_FAILURE(m.nacisnij(z, z->btnZamknijMagazyn));
    // The question names the month's receipt and issue, neither approved nor posted yet.
    EXPECT_EQ(m.boxes.texts(), (QStringList{QStringLiteral("Czy   zamykasz   miesiąc :  01.%1\n\nw   magazynie: Główny\n\n"
                                                           "Dokumenty ani zatwierdzone, ani zadekretowane do JV : 2\n01 PZ 1, 01 RW 1")
                                                .arg(kRok),
                                            QStringLiteral("Zamknięcie miesiąca P O P R A W N E !")}));
    const QString styczen = pokazane(z->grdMagazyny).value(0);
    EXPECT_EQ(styczen, wiersz(QDate(kRok, 1, 31)));
    klawisz(Qt::Key_Escape);
    pusc(2);
    EXPECT_FALSE(frmZamkniecieMC);
    const QString bo = QStringLiteral("SELECT P.ILOSC, P.CENA, P.WARTOSC FROM XQ_DOK_POZ P JOIN XQ_DOKUMENTY D ON D.ID = P.ID_DOKUMENTU "
                                      "WHERE D.ID_MAGAZYNU = ? AND D.ID_OKRESU = 2 AND D.ID_KODU_DOK = 0");
    EXPECT_EQ(m.tekst(bo, {Magazynier::kGlowny}), QStringLiteral("%1 %2 %3").arg(p4(qPz - qRw), p2(cPz), p4((qPz - qRw) * cPz)));
    const QStringList poZamknieciu = m.stany();
    ASSERT_EQ(poZamknieciu.size(), 2);
    EXPECT_NE(poZamknieciu[0], przed[0]) << "the stock window shows the next month: " << przed[0].toStdString();
    EXPECT_EQ(poZamknieciu[1], przed[1]);

    // The month posted: one ledger document with the receipt and the issue.
    const QStringList raport = m.dekretuj(m.folder.file(QStringLiteral("raport.pdf")), QDate(kRok, 1, 20));
    EXPECT_TRUE(raport.contains(QStringLiteral("Magazyn : 01\n Rozdekretorano dokumentów : 2"))) << raport.join(QLatin1Char('|')).toStdString();
    const QString jv = QStringLiteral("SELECT COUNT(DISTINCT ID_DOKUMENTU_JV) || ' ' || COUNT(*) FROM XQ_DOKUMENTY WHERE ID_DOKUMENTU_JV IS NOT NULL");
    EXPECT_EQ(m.tekst(jv), QStringLiteral("1 2"));
    const QString dekrety = QStringLiteral("SELECT COALESCE(D.NAZWA_WN, '-') || ' ' || COALESCE(D.NAZWA_MA, '-') || ' ' || D.KWOTA FROM "
                                           "JV_DEKRETY D ORDER BY D.ID");
    const QString poPierwszym = m.tekst(dekrety);
    EXPECT_FALSE(poPierwszym.isEmpty());

    // The emergency undo: its question, its result; the list shows December again and the
    // stock window January with the same stock.
    z = m.zamkniecie();
    ASSERT_TRUE(z);
    m.boxes.clear();
    m.boxes.answer(Button::Yes);
    ASSERT_NO_FATAL_FAILURE(m.nacisnij(z, z->btnWycofajZamkniecie));
    EXPECT_EQ(m.boxes.texts(), (QStringList{QStringLiteral("Czy wycofujesz się z zamknięcia  miesiąca : 01.%1  \n w magazynie: Główny").arg(kRok),
                                            QStringLiteral("Wycofanie z zamknięcia  miesiąca dokonane...")}));
    EXPECT_EQ(pokazane(z->grdMagazyny).value(0), grudzien);
    klawisz(Qt::Key_Escape);
    pusc(2);
    EXPECT_EQ(m.stany(), przed);

    // January is open: another issue of 1 goes in; closed again, February opens with 5.
    const Decimal qRw2 = d("1");
    o = m.dokumenty();
    ASSERT_TRUE(o);
    const int rw2 = m.dokument(o, 7, QStringLiteral("1"));
    ASSERT_GT(rw2, 0);
    o->close();
    pusc(2);
    z = m.zamkniecie();
    ASSERT_TRUE(z);
    m.boxes.clear();
    m.boxes.answer(Button::Yes);
    ASSERT_NO_FATAL_FAILURE(m.nacisnij(z, z->btnZamknijMagazyn));
    EXPECT_EQ(m.boxes.last().text, QStringLiteral("Zamknięcie miesiąca P O P R A W N E !")) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pokazane(z->grdMagazyny).value(0), styczen);
    klawisz(Qt::Key_Escape);
    pusc(2);
    EXPECT_EQ(m.tekst(bo, {Magazynier::kGlowny}),
              QStringLiteral("%1 %2 %3").arg(p4(qPz - qRw - qRw2), p2(cPz), p4((qPz - qRw - qRw2) * cPz)));

    // Posted again: the new issue alone, in a ledger document of its own; the first run's
    // postings stand as they were, none of them twice.
    const QStringList ponownie = m.dekretuj(m.folder.file(QStringLiteral("raport.pdf")), QDate(kRok, 1, 20));
    EXPECT_TRUE(ponownie.contains(QStringLiteral("Magazyn : 01\n Rozdekretorano dokumentów : 1"))) << ponownie.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m.tekst(jv), QStringLiteral("2 3"));
    EXPECT_EQ(m.tekst(dekrety), poPierwszym + QStringLiteral("|401 - %1|- 310 %1").arg(p2(qRw2 * cPz)));
    EXPECT_EQ(m.tekst(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID IN (?, ?, ?) AND ID_DOKUMENTU_JV IS NULL"), {pz, rw, rw2}),
              QStringLiteral("0"));
}

// Two clerks have one receipt's line open; the other one saves 11 first. This clerk's 12 is
// refused whole with the message, the line and the header keep the other's save, and the
// editor opened again shows it.
TEST(StockCloseRoad, TwoClerksOnOneReceiptLineTheLaterSaveIsRefusedWhole)
{
    Magazynier m;
    ASSERT_NO_FATAL_FAILURE(m.zacznij());
    const Decimal cena = d("9.50");
    TfrmDokXQ *o = m.dokumenty();
    ASSERT_TRUE(o);
    const int pz = m.dokument(o, 1, QStringLiteral("10"), QStringLiteral("9,50"));
    ASSERT_GT(pz, 0);
    const QString stan = QStringLiteral("SELECT P.ILOSC || ' ' || P.WARTOSC || ' ' || D.WARTOSC FROM XQ_DOK_POZ P JOIN XQ_DOKUMENTY D "
                                        "ON D.ID = P.ID_DOKUMENTU WHERE D.ID = ?");
    ASSERT_EQ(m.tekst(stan, {pz}), QStringLiteral("%1 %2 %2").arg(p4(d("10")), p4(d("10") * cena)));

    // F2 on the receipt, F2 on its line: this clerk's editor reads 10.
    o->vOdswiez();
    ASSERT_TRUE(DMM->queXQ->locate(QStringLiteral("ID"), pz));
    klawiatura::kliknijW(o->grdDok, Qt::MouseFocusReason);
    klawisz(Qt::Key_F2);
    TfrmDokumentyGlowka *g = o->frmGlowka;
    ASSERT_TRUE(g);
    klawiatura::kliknijW(g->grdPozycje, Qt::MouseFocusReason);
    klawisz(Qt::Key_F2);
    TfrmDokumentyPozycje *p = frmDokumentyPozycje;
    ASSERT_TRUE(p);
    EXPECT_EQ(p->edtIlosc->text(), QStringLiteral("10,000"));

    // The other clerk's session saves 11: the line and its header in one transaction, as its
    // program writes them.
    const int poz = m.firmaWartosc(QStringLiteral("SELECT ID FROM XQ_DOK_POZ WHERE ID_DOKUMENTU = ?"), {pz}).toInt();
    const Decimal inny = d("11");
    {
        testenv::Connection drugi(m.inst.companyDb);
        fb::executeQuery(&drugi.db, &drugi.tr,
                         QStringLiteral("UPDATE XQ_DOK_POZ SET ILOSC_WPROWADZ = ?, ILOSC = ?, WARTOSC = ? WHERE ID = ?"),
                         {p4(inny), p4(inny), p4(inny * cena), poz});
        fb::executeQuery(&drugi.db, &drugi.tr, QStringLiteral("UPDATE XQ_DOKUMENTY SET WARTOSC = ? WHERE ID = ?"), {p4(inny * cena), pz});
        drugi.tr.commit();
    }

    // This clerk types 12 and saves: refused whole, the editor stays with what was typed.
    klawiatura::kliknijW(p->edtIlosc, Qt::MouseFocusReason);
    p->edtIlosc->selectAll();
    pisz(QStringLiteral("12"));
    klawisz(Qt::Key_Tab);
    m.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    pusc(2);
    EXPECT_EQ(m.boxes.texts(), QStringList{QStringLiteral("Rekord został zmieniony przez innego użytkownika. Zmiany nie zostały zapisane.")});
    ASSERT_TRUE(frmDokumentyPozycje) << "the refused editor stays open";
    const QString drugiego = QStringLiteral("%1 %2 %2").arg(p4(inny), p4(inny * cena));
    EXPECT_EQ(m.tekst(stan, {pz}), drugiego);

    // Esc: its changes are not kept; opened again it shows the other's 11, the header its value.
    m.boxes.setFallback(Button::No);
    klawiatura::kliknijW(p->edtIlosc, Qt::MouseFocusReason);
    klawisz(Qt::Key_Escape);
    pusc(2);
    ASSERT_FALSE(frmDokumentyPozycje) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m.tekst(stan, {pz}), drugiego);
    klawiatura::kliknijW(g->grdPozycje, Qt::MouseFocusReason);
    klawisz(Qt::Key_F2);
    p = frmDokumentyPozycje;
    ASSERT_TRUE(p);
    EXPECT_EQ(p->edtIlosc->text(), QStringLiteral("11,000"));
    klawiatura::kliknijW(p->edtIlosc, Qt::MouseFocusReason);
    klawisz(Qt::Key_Escape);
    pusc(2);
    EXPECT_EQ(g->DBEdit3->text(), (inny * cena).rounded(2).toString().replace(QLatin1Char('.'), QLatin1Char(',')));
    klawiatura::kliknijW(g->grdPozycje, Qt::MouseFocusReason);
    klawisz(Qt::Key_S, Qt::ControlModifier);
    pusc(2);
    EXPECT_EQ(m.tekst(stan, {pz}), drugiego);
    o->close();
    pusc(2);
}
