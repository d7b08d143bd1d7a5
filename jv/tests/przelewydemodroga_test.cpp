// A budget unit's bookkeeper pays a supplier by transfer on the demo installation as
// scripts/demo.sh makes it, from the keyboard: the bank's folder for its files, the transfer
// account's synthetic in the parameters (the supplier's bank account is on its card), the order
// typed and marked, the batch issued into the bank file (read back by the reader of the published
// layout), the ledger's document of the batch with its posting, the executed transfer's row.

#include "droga.h"

#include "testing/demo.h"

#include "transfers/tests/czytnik.h"

#include "dictionaries/tfrmbanki.h"
#include "dictionaries/tfrmbankidane.h"
#include "transfers/tfrmparametryprzelewow.h"
#include "transfers/tfrmprzelewy.h"
#include "transfers/tfrmprzelewydane.h"
#include "transfers/tfrmwystawprzelewy.h"
#include "transfers/tfrmzrealizowane.h"

#include <QDir>
#include <QJsonObject>
#include <QToolButton>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;

// The field's text replaced by what is typed.
void zastap(QWidget *pole, const QString &tekst)
{
    klawiatura::kliknijW(pole);
    QTest::keyClick(pole, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pole, Qt::Key_Backspace);
    pisz(tekst);
}

} // namespace

TEST(TransfersDemoRoad, AnOrderToTheDemosSupplierIssuedIntoTheBankFilePostedAndShownExecuted)
{
    using droga::bledy;
    const QDate dzien = demo::dataPracy();
    const QString kontoDostawcy = QStringLiteral("27 1140 2004 0000 3002 0135 5387");
    // The order's amount in grosze, as the file writes it.
    constexpr qint64 kGrosze = 147600;
    program::Program p(program::zDemo);
    p.uruchom();
    demo::zaloguj(p, dzien);
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << bledy(p).toStdString();
    p.boxes.clear();
    testenv::TempFolder pliki;
    // The bank's folder field holds 60 characters.
    ASSERT_LE(pliki.path().size(), 60) << pliki.path().toStdString();

    // Kartoteki › Bankowe › Banki: F2 on the demo's bank, the folder typed, Ctrl+S.
    ASSERT_TRUE(droga::zMenu(p, QStringLiteral("Kartoteki"), QStringLiteral("Bankowe › Banki"))) << bledy(p).toStdString();
    TfrmBanki *banki = droga::otwarte<TfrmBanki>(p);
    ASSERT_TRUE(banki) << bledy(p).toStdString();
    klawiatura::kliknijW(banki->grdGrid);
    klawisz(Qt::Key_F2);
    TfrmBankiDane *bank = droga::otwarte<TfrmBankiDane>(p);
    ASSERT_TRUE(bank) << bledy(p).toStdString();
    EXPECT_EQ(bank->edtNazwa->text(), QStringLiteral("Bank Przykładowy"));
    zastap(bank->edtSciezka, pliki.path());
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_EQ(droga::otwarte<TfrmBankiDane>(p), nullptr) << bledy(p).toStdString();
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT SCIEZKA_PRZELEWOW FROM KL_BANKI WHERE KOD_JV = '01'")).toString(), pliki.path());
    klawiatura::kliknijW(banki->grdGrid);
    klawisz(Qt::Key_Escape);
    droga::pusc();

    // The supplier's card holds its bank account from the demo.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT b.KONTO || ' ' || b.NAZWA FROM KL_BANK_KONTO b JOIN KL_KONTAKT k ON k.ID = b.ID_KONTR "
                                            "WHERE k.KOD_JV = '00001'"))
                  .toString(),
              kontoDostawcy + QStringLiteral(" Bank Spółdzielczy w Krakowie"));

    // The parameters: F2, the payables' synthetic typed, Ctrl+S; the demo posts the batches in
    // the bank transfer's documents.
    p.okno->akcja(QStringLiteral("actPrzelewyParametry"))->trigger();
    droga::pusc();
    TfrmParametryPrzelewow *par = frmParametryPrzelewow;
    ASSERT_TRUE(par) << bledy(p).toStdString();
    klawiatura::kliknijW(par->btnModyfikuj);
    klawisz(Qt::Key_F2);
    ASSERT_TRUE(par->pnlParametry->isEnabled());
    EXPECT_TRUE(par->chbKsiegPrzelewy->isChecked());
    EXPECT_TRUE(par->cmbKod->currentText().startsWith(QStringLiteral("PB"))) << par->cmbKod->currentText().toStdString();
    ASSERT_TRUE(klawiatura::tabDo(par->edtSyntetykaPrzelewow));
    pisz(QStringLiteral("202"));
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), par->edtTresc);
    pisz(QStringLiteral("Zapłata"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_EQ(frmParametryPrzelewow, nullptr) << bledy(p).toStdString();

    // The orders: Ins, the supplier's short name, its account and the debit account follow;
    // the invoice's number, the dates and the amount; Ctrl+S.
    p.okno->akcja(QStringLiteral("actPrzelewyWystawianie"))->trigger();
    droga::pusc();
    TfrmPrzelewy *l = frmPrzelewy;
    ASSERT_TRUE(l) << bledy(p).toStdString();
    klawiatura::kliknijW(l->grdPrzelewy);
    klawisz(Qt::Key_Insert);
    TfrmPrzelewyDane *ed = frmPrzelewyDane;
    ASSERT_TRUE(ed) << bledy(p).toStdString();
    ASSERT_EQ(fokus(), ed->edtSkrot);
    pisz(QStringLiteral("Hurtownia Kartka"));
    klawisz(Qt::Key_Return);
    EXPECT_EQ(ed->DBEdit1->text(), QStringLiteral("Hurtownia Papiernicza Kartka Sp. z o.o."));
    EXPECT_EQ(ed->DBEdit6->text(), QStringLiteral("202-00001"));
    EXPECT_EQ(ed->DBEdit8->text(), QStringLiteral("Bank Spółdzielczy w Krakowie"));
    ASSERT_TRUE(klawiatura::tabDo(ed->edtNrFaktury));
    pisz(QStringLiteral("FZ/41/2026"));
    klawisz(Qt::Key_Return);
    EXPECT_EQ(ed->DBMemo1->toPlainText(), QStringLiteral("Zapłata FZ/41/2026"));
    ASSERT_EQ(fokus(), ed->DBEdit2);
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), ed->DBEdit3);
    pisz(dzien.addDays(14).toString(QStringLiteral("dd-MM-yyyy")));
    klawisz(Qt::Key_Return);
    ASSERT_EQ(fokus(), ed->DBEdit4);
    pisz(QStringLiteral("1 476,00"));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    ASSERT_EQ(frmPrzelewyDane, nullptr) << bledy(p).toStdString();

    // F3 marks it, F5 issues the day's batch from the demo's bank: the file written, the batch
    // posted.
    klawiatura::kliknijW(l->grdPrzelewy);
    klawisz(Qt::Key_F3);
    EXPECT_EQ(l->pnlRazem->text(), QStringLiteral("1 476,00"));
    auto wystaw = testenv::whenDialogShown(QStringLiteral("frmWystawPrzelewy"), [&](QDialog *d) {
        auto *o = static_cast<TfrmWystawPrzelewy *>(d);
        o->dtPrzelewu->setFocus(Qt::TabFocusReason);
        pisz(sys::formatDate(dmMain->PobierzFormatDaty(), dzien));
        o->btnWybierz->setFocus();
        QTest::keyClick(o->btnWybierz, Qt::Key_Space);
        droga::pusc();
        if (d->isVisible())
            d->reject();
    });
    p.boxes.setFallback(testenv::Button::Yes);
    p.boxes.clear();
    klawiatura::kliknijW(l->grdPrzelewy);
    klawisz(Qt::Key_F5);
    droga::pusc();
    ASSERT_TRUE(wystaw.fired());
    const QString plik = QDir(pliki.path()).filePath(QStringLiteral("P-%1-A.PLI").arg(dzien.toString(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_EQ(p.boxes.texts(), (QStringList{QStringLiteral("Czy akceptujesz ?"), QStringLiteral("Stworzono plik do banku: ") + plik,
                                            QStringLiteral("Dopisano dokument JV")}));

    // The file as its published layout reads: one payment of the order's amount, from the demo's
    // account and name to the supplier's account and name, the title the order's.
    const QJsonArray r = przelewy::rekordyZbioru(plik, 1);
    ASSERT_EQ(r.size(), 1);
    const QJsonObject z = r[0].toObject();
    EXPECT_EQ(z[QStringLiteral("data")].toString(), dzien.toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(z[QStringLiteral("grosze")].toInteger(), kGrosze);
    EXPECT_EQ(z[QStringLiteral("konto_nadawcy")].toString(), QStringLiteral("41116022020000000061919046"));
    EXPECT_EQ(z[QStringLiteral("rozliczeniowy_nadawcy")].toString(), QStringLiteral("11602202"));
    EXPECT_EQ(z[QStringLiteral("konto_odbiorcy")].toString(), QString(kontoDostawcy).remove(QLatin1Char(' ')));
    EXPECT_EQ(z[QStringLiteral("rozliczeniowy_odbiorcy")].toString(), QStringLiteral("11402004"));
    EXPECT_TRUE(z[QStringLiteral("nadawca")].toArray()[0].toString().startsWith(QStringLiteral("GMINNY ZAKŁAD USŁUG")))
        << z[QStringLiteral("nadawca")].toArray()[0].toString().toStdString();
    EXPECT_TRUE(z[QStringLiteral("odbiorca")].toArray()[0].toString().startsWith(QStringLiteral("HURTOWNIA PAPIERNICZA KARTKA")))
        << z[QStringLiteral("odbiorca")].toArray()[0].toString().toStdString();
    EXPECT_EQ(z[QStringLiteral("tresc")].toArray()[0].toString(), QStringLiteral("ZAPŁATA FZ/41/2026"));

    // The ledger's document of the batch: in the list under PB with the order's sum, its one
    // posting debit the supplier's payable account, credit the demo bank's account.
    const QString numer = p.firmaWartosc(QStringLiteral("SELECT d.NUMER_DOK FROM JV_DOKUMENTY d JOIN PR_PRZELEWY_ZREALIZOWANE z "
                                                        "ON z.ID_DOKUMENTU_JV = d.ID"))
                              .toString()
                              .trimmed();
    ASSERT_FALSE(numer.isEmpty()) << bledy(p).toStdString();
    auto *dok = droga::otworz<TfrmDokumenty>(p, Qt::Key_K, QStringLiteral("TfrmDokumenty"));
    ASSERT_TRUE(dok) << bledy(p).toStdString();
    EXPECT_EQ(droga::naEkranie(dok->grdGrid, {QStringLiteral("Rodzaj"), QStringLiteral("Dokument "), QStringLiteral("Suma WN")}),
              QStringList{QStringLiteral("PB | %1 | %2").arg(numer, droga::zl(kGrosze))});
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(NAZWA_WN || ' ' || NAZWA_MA || ' ' || CAST(KWOTA AS NUMERIC(15,2)) || ' ' || TRESC) "
                                            "FROM JV_DEKRETY WHERE ID_DOKUMENTU = (SELECT ID_DOKUMENTU_JV FROM PR_PRZELEWY_ZREALIZOWANE)"))
                  .toString(),
              QStringLiteral("202-00001 130-01 1476.00 Zapłata FZ/41/2026"));
    dok->close();
    droga::pusc();

    // The executed transfers: the batch's row with the document's number and the amount.
    l->spbZrealizowane->setFocus();
    QTest::keyClick(l->spbZrealizowane, Qt::Key_Space);
    droga::pusc();
    TfrmZrealizowane *zr = frmZrealizowane;
    ASSERT_TRUE(zr) << bledy(p).toStdString();
    EXPECT_EQ(droga::naEkranie(zr->grdZrealizowane, {QStringLiteral("Nr dok. JV"), QStringLiteral("Kwota")}),
              QStringList{numer + QStringLiteral(" | 1 476,00")});
}
