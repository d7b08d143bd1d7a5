// A bookkeeper's road through the transfers in JV, on an installation as a new user makes it:
// a purchase invoice paid by transfer, its order marked and issued into the company bank's
// file (read back by the reader of the published layout), the executed transfer posted to the
// ledger from its list, and a payroll system's transfer file imported.

#include "program.h"

#include "testing/klawiatura.h"

#include "transfers/tests/czytnik.h"

#include "corelib/session/sesja.h"
#include "transfers/tdmp.h"
#include "transfers/tfrmimportprzelewow.h"
#include "transfers/tfrmprzelewy.h"
#include "transfers/tfrmwystawprzelewy.h"
#include "transfers/tfrmzrealizowane.h"
#include "vatbook/tfrmfakturadane.h"
#include "vatbook/tfrmfaktury.h"
#include "vatbook/tfrmrejestrdane.h"


#include <fb/query.h>
#include <sys/codepage.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The accounts are kept with blanks, as a person writes them. The bank file is expected to hold
// the bare 26 digits, so this one is read back further down as 61109010140000071219812874.
const QString kKontoFirmy = QStringLiteral("61 1090 1014 0000 0712 1981 2874");
const QString kKontoDostawcy = QStringLiteral("27 1140 2004 0000 3002 0135 5387");

using klawiatura::pusc;

// Typed as a person types into the field, then left.
void wpisz(QLineEdit *e, const QString &tekst)
{
    // The old text is selected and erased first, so what is typed replaces it and is not added to
    // it. The focus stays in the field afterwards, hence editingFinished is emitted by hand: slots
    // connected to it run before the next field is filled.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    klawiatura::pisz(tekst);
    emit e->editingFinished();
}

// A combo's entry reached with the arrows, as the keyboard chooses it.
void wybierz(QComboBox *c, const QVariant &dane)
{
    // An ASSERT leaves only this helper. The test goes on with its next step, already marked as
    // failed. The entry is looked for first, as without it the arrows would have nothing to stop
    // on.
    ASSERT_GE(c->findData(dane), 0) << dane.toString().toStdString();
    c->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(klawiatura::strzalkamiDo([c, &dane] { return c->currentData() == dane; })) << dane.toString().toStdString();
}

// The same choice by the beginning of the entry's text, for combos whose data the test does not
// know. findText compares without regard to case but startsWith heeds it, so the text has to be
// given in the entry's own case.
void wybierzTekst(QComboBox *c, const QString &tekst)
{
    ASSERT_GE(c->findText(tekst, Qt::MatchStartsWith), 0) << tekst.toStdString();
    c->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(klawiatura::strzalkamiDo([c, &tekst] { return c->currentText().startsWith(tekst); })) << tekst.toStdString();
}

// A button pressed from the keyboard.
void nacisnij(QAbstractButton *b)
{
    // Space clicks a button when the key is released, and keyClick sends both the press and the
    // release.
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Space);
    pusc();
}

} // namespace

// One continuous road, not separate cases: the invoice makes the order, the order the bank file
// and the executed batch, the batch the ledger document. Counts such as one order in the list hold
// only because the installation starts without any, so a stage cannot be moved or left out alone.
TEST(TransferRoad, AnInvoicePaidByTransferIsIssuedPostedAndAPayrollFileImported)
{
    program::Program p(false);
    // Boxes without an answer of their own get Yes, which is how the questions about issuing the
    // batch and creating the ledger document are accepted below.
    p.boxes.setFallback(testenv::Button::Yes);
    // The company data the installer enters in Administrator before anyone works.
    p.admin(QStringLiteral("UPDATE AD_FIRMA SET NAZWA = ?, ULICA = ?, BUDYNEK = ?, KOD_POCZT = ?, MIEJSCOWOSC = ? WHERE ID = 0"),
            {QStringLiteral("Gminny Ośrodek Kultury"), QStringLiteral("Rynek"), QStringLiteral("4"), QStringLiteral("87-600"),
             QStringLiteral("Lipno")});
    // Made before the login that asks for the password, and kept to the end of the test, where
    // fired() proves that the question came.
    auto haslo = program::podajHasloSysdba();
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain && sesjaMain()->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    const QDate dzien = program::dataPracy();
    p.okno->activateWindow();

    // What the bookkeeper set up before: the chart, the supplier with its bank account, the
    // company bank with its file folder and ledger account, a purchase register, the transfer
    // parameters (orders from purchase invoices, titled "Zapłata", posted as "PB").
    testenv::TempFolder pliki;
    // Used for reading and writing alike; where a statement only writes, its result is ignored.
    auto sql = [&p](const QString &t, const QVariantList &w = {}) { return p.firmaWartosc(t, w); };
    // Adds an account and returns its id, so that it can serve as the parent of another. With nad
    // 0 the account is synthetic. NUMER takes only the part after the last dash: "202-PAPIR" gives
    // "PAPIR", while "202" has no dash and stays whole.
    auto konto = [&](const QString &symbol, int nad, int slownik = 0, int idSlownika = 0) {
        const int id = sql(QStringLiteral("SELECT GEN_ID(GEN_JV_PLANKONT_ID, 1) FROM RDB$DATABASE")).toInt();
        sql(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, BILANSOWE, DOZ_KSIEG, "
                           "SLOWNIK_NALEZY, SLOWNIK_ID, DODAL, DATA_DODANIA) VALUES (?, ?, ?, ?, ?, ?, 1, 1, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
            {id, nad, nad ? 0 : 1, QStringLiteral("Konto ") + symbol, symbol, symbol.section(QLatin1Char('-'), -1), slownik, idSlownika});
        return id;
    };
    const int k202 = konto(QStringLiteral("202"), 0);
    // COALESCE makes the first id 1 when the table is empty. The id is kept because the bank
    // account below has to point to its owner.
    const int dostawca = sql(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM KL_KONTAKT")).toInt();
    sql(QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, NAZWA_JV, PELNA, KOD_JV, KOD_POCZT, "
                       "MIEJSCOWOSC, ULICA, BUDYNEK, DODAL, DATA_DODANIA) VALUES (?, 0, 1, 0, 'Papirus', 'Papirus', "
                       "'Hurtownia Papieru Papirus sp. z o.o.', 'PAPIR', '87-100', 'Toruń', 'Szeroka', '12', 'TEST', CURRENT_TIMESTAMP)"),
        {dostawca});
    const int kontoDostawcy = sql(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM KL_BANK_KONTO")).toInt();
    sql(QStringLiteral("INSERT INTO KL_BANK_KONTO (ID, ID_KONTR, DOMYSLNE, KONTO, NAZWA, DODAL, DATA_DODANIA) "
                       "VALUES (?, ?, 1, ?, 'Bank Spółdzielczy', 'TEST', CURRENT_TIMESTAMP)"),
        {kontoDostawcy, dostawca, kKontoDostawcy});
    // The last part of the symbol is the supplier's KOD_JV.
    konto(QStringLiteral("202-PAPIR"), k202);
    const int bank = sql(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM KL_BANKI")).toInt();
    sql(QStringLiteral("INSERT INTO KL_BANKI (ID, KONTO, KOD_JV, NAZWA, PROCEDURA, GRUPOWANIE, SCIEZKA_PRZELEWOW, DODAL, DATA_DODANIA) "
                       "VALUES (?, ?, 'B1', 'Bank Gminny', 1, 0, ?, 'TEST', CURRENT_TIMESTAMP)"),
        {bank, kKontoFirmy, pliki.path()});
    // The inner call runs first and makes 131, whose id becomes the parent of 131-1. The last two
    // arguments tie 131-1 to this bank, and the batch's posting is later expected to credit that
    // account.
    konto(QStringLiteral("131-1"), konto(QStringLiteral("131"), 0), 1, bank);
    const int rejestr = sql(QStringLiteral("SELECT GEN_ID(GEN_RE_REJESTRY_ID, 1) FROM RDB$DATABASE")).toInt();
    sql(QStringLiteral("INSERT INTO RE_REJESTRY (ID, RODZAJ, ID_TYPU_REJESTRU, NUMER, OPIS, KONTO_BRUTTO) VALUES (?, 1, 1, ?, 'Zakupy', '202')"),
        {rejestr, rejestr});
    // KSIEGOWAC_PRZELEWY starts at 0, so issuing the batch gives only the bank file. It is set to
    // 1 later, when the missing ledger document is made from the executed transfers.
    sql(QStringLiteral("UPDATE RE_PARAMETRY SET CZY_PRZELEW = 1, KSIEGOWAC_PRZELEWY = 0, ID_KODU_DOK_PRZELEWU = 7, "
                       "TRESC_PRZELEWOW = 'Zapłata', SYNTETYKA_PRZELEWOW = '202', JAKA_TRESC = '1'"));

    // The purchase invoice, paid by transfer to the supplier's account.
    p.okno->akcja(QStringLiteral("actFakturyZakupu"))->trigger();
    pusc();
    ASSERT_TRUE(frmFZ) << p.boxes.texts().join('|').toStdString();
    frmFZ->vDodaj();
    TfrmFakturaDane *f = frmFZDane;
    ASSERT_TRUE(f) << p.boxes.texts().join('|').toStdString();
    wpisz(f->edtNrFaktury, QStringLiteral("FV 118/05/2010"));
    wpisz(f->edtSkrot, QStringLiteral("Papirus"));
    wpisz(f->edtTerminZaplaty, dzien.addDays(14).toString(QStringLiteral("dd-MM-yyyy")));
    wybierz(f->cmbRejestr, rejestr);
    wybierz(f->cmbSposobZaplaty, QStringLiteral("P"));
    // Looked at only after the payment has been set to transfer. The account is then chosen by its
    // KL_BANK_KONTO id, and its number is expected as the recipient's in the bank file.
    ASSERT_TRUE(f->cmbBank);
    wybierz(f->cmbBank, kontoDostawcy);
    // The header is saved before the VAT line is added. The id is copied out next, as the queries
    // need it after the editor has been closed and f no longer points to a window.
    ASSERT_TRUE(f->bZapiszFakture()) << p.boxes.texts().join('|').toStdString();
    const int idFaktury = f->iIdFaktury;
    // Armed before vDodajPozycje(), which shows the line editor; the handler fills and saves the
    // line while that window is open.
    auto linia = testenv::whenDialogShown([](QDialog *d) {
        auto *l = static_cast<TfrmRejestrDane *>(d);
        wybierzTekst(l->cmbStawkaVat, QStringLiteral("Stawka 22%"));
        wybierzTekst(l->cmbGrupaRejestru, QStringLiteral("Nabycie towarów i usług pozostałych"));
        wpisz(l->dbeNetto, QStringLiteral("1 000,00"));
        l->btnZapisz->click();
    });
    f->vDodajPozycje();
    ASSERT_TRUE(linia.fired());
    f->close();
    pusc();
    ASSERT_EQ(frmFZDane, nullptr) << p.boxes.texts().join('|').toStdString();
    frmFZ->close();
    pusc();
    // 1 000,00 net and 22 % VAT: 1000 + 220 = 1220.00. The queries cast to NUMERIC(15,2) so that
    // the text has two decimals and can be compared as it stands.
    const QString brutto = QStringLiteral("1220.00");
    // The invoice's order, made when the editor closed.
    ASSERT_EQ(p.firmaWartosc(QStringLiteral("SELECT CAST(CAST(p.WARTOSC_CALA AS NUMERIC(15,2)) AS VARCHAR(20)) FROM PR_PRZELEWY p JOIN DOK_FZ f "
                                            "ON f.ID_PRZELEWU = p.ID WHERE f.ID = ?"),
                             {idFaktury})
                  .toString(),
              brutto)
        << p.boxes.texts().join('|').toStdString();

    // The order list from the menu: the invoice's order, titled with its number; F3 marks it.
    p.okno->akcja(QStringLiteral("actPrzelewyWystawianie"))->trigger();
    pusc();
    TfrmPrzelewy *l = frmPrzelewy;
    ASSERT_TRUE(l) << p.boxes.texts().join('|').toStdString();
    fb::Query *q = DMP->quePrzelewy;
    // The cursor goes to the last row before the rows are counted, as before the other counts
    // below. With a single order expected, that row is also the one whose fields are read.
    q->last();
    ASSERT_EQ(q->recordCount(), 1) << "the invoice's order";
    EXPECT_EQ(q->fieldByName(QStringLiteral("NR_FAKTURY")).asString(), QStringLiteral("FV 118/05/2010"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("TRESC1")).asString(), QStringLiteral("Zapłata FV 118/05/2010"));
    EXPECT_EQ(l->lblKwota->text(), QStringLiteral("1 220,00"));
    // Qt reports a focus widget only while a window is active, so the main window is made active
    // before the grid takes the focus and the focus is checked.
    QApplication::setActiveWindow(p.okno.get());
    l->grdPrzelewy->setFocus();
    pusc();
    ASSERT_EQ(QApplication::focusWidget(), l->grdPrzelewy);
    QTest::keyClick(l->grdPrzelewy, Qt::Key_F3);
    pusc();
    EXPECT_EQ(l->pnlIlosc->text(), QStringLiteral("1"));
    EXPECT_EQ(l->pnlRazem->text(), QStringLiteral("1 220,00"));

    // F5: the issue window; the batch of the day from the company bank.
    QString sKolejny;
    // The handler works while the window is open. The batch's letter is copied out there, as the
    // window cannot be asked for it once F5 has returned.
    auto wystaw = testenv::whenDialogShown(QStringLiteral("frmWystawPrzelewy"), [&](QDialog *d) {
        auto *o = static_cast<TfrmWystawPrzelewy *>(d);
        o->dtPrzelewu->setFocus(Qt::TabFocusReason);
        klawiatura::pisz(sys::formatDate(sesjaMain()->PobierzFormatDaty(), dzien));
        EXPECT_EQ(o->dtPrzelewu->date(), dzien);
        nacisnij(o->btnWybierz);
        sKolejny = o->pnlKolejny->text();
    });
    // Emptied so that the texts 0 and 1 below belong to the issue alone. value() gives an empty
    // string for a box that never came, so the check fails without reading past the list.
    p.boxes.clear();
    QTest::keyClick(l->grdPrzelewy, Qt::Key_F5);
    pusc();
    ASSERT_TRUE(wystaw.fired());
    EXPECT_EQ(sKolejny, QStringLiteral("A"));
    EXPECT_EQ(p.boxes.texts().value(0), QStringLiteral("Czy akceptujesz ?")) << p.boxes.texts().join('|').toStdString();
    // The file lies in the folder stored with the bank as SCIEZKA_PRZELEWOW, and its name is made
    // of the transfer date and the batch's letter, here A.
    const QString plik = QDir(pliki.path()).filePath(QStringLiteral("P-%1-A.PLI").arg(dzien.toString(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_EQ(p.boxes.texts().value(1), QStringLiteral("Stworzono plik do banku: ") + plik);
    DMP->quePrzelewy->last();
    EXPECT_EQ(DMP->quePrzelewy->recordCount(), 0) << "paid in full, the order leaves the open list";

    // The file as the bank reads it.
    const QJsonArray r = przelewy::rekordyZbioru(plik, 1);
    // The size is asserted first because r[0] is read next.
    ASSERT_EQ(r.size(), 1);
    const QJsonObject z = r[0].toObject();
    EXPECT_EQ(z[QStringLiteral("data")].toString(), dzien.toString(QStringLiteral("yyyyMMdd")));
    // 1220.00 zł is 122000 grosze.
    EXPECT_EQ(z[QStringLiteral("grosze")].toInteger(), 122000);
    EXPECT_EQ(z[QStringLiteral("konto_nadawcy")].toString(), QStringLiteral("61109010140000071219812874"));
    EXPECT_EQ(z[QStringLiteral("konto_odbiorcy")].toString(), QStringLiteral("27114020040000300201355387"));
    EXPECT_EQ(z[QStringLiteral("nadawca")].toArray()[0].toString(), QStringLiteral("GMINNY OŚRODEK KULTURY"));
    EXPECT_EQ(z[QStringLiteral("nadawca")].toArray()[3].toString(), QStringLiteral("87-600  LIPNO"));
    // The texts come back in capitals. The supplier's name has 36 characters and 35 are expected
    // in this line, so its final dot is gone.
    EXPECT_EQ(z[QStringLiteral("odbiorca")].toArray()[0].toString(), QStringLiteral("HURTOWNIA PAPIERU PAPIRUS SP. Z O.O"));
    EXPECT_EQ(z[QStringLiteral("tresc")].toArray()[0].toString(), QStringLiteral("ZAPŁATA FV 118/05/2010"));

    // Posting switched on afterwards: the executed transfers' "Dokument JV" posts the batch.
    l->close();
    pusc();
    // Set while the order list is closed; the list is then opened anew and l is taken again, as
    // the old pointer is of no use after close().
    sql(QStringLiteral("UPDATE RE_PARAMETRY SET KSIEGOWAC_PRZELEWY = 1"));
    p.okno->akcja(QStringLiteral("actPrzelewyWystawianie"))->trigger();
    pusc();
    l = frmPrzelewy;
    ASSERT_TRUE(l);
    nacisnij(l->spbZrealizowane);
    TfrmZrealizowane *zr = frmZrealizowane;
    ASSERT_TRUE(zr);
    // The order list is locked while the executed transfers are shown, and is expected to be free
    // again after Esc.
    EXPECT_FALSE(l->isEnabled());
    p.boxes.clear();
    nacisnij(zr->spbJV);
    EXPECT_EQ(p.boxes.texts(), (QStringList{QStringLiteral("Brak dokumetu JV !\nCzy chcesz utworzyć ?"), QStringLiteral("Dopisano dokument JV")}));
    // The month's number serves as the period's id, here and in the ledger.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY d JOIN JV_KODY_DOK k ON k.ID = d.RODZAJ_ID "
                                            "WHERE k.KOD = 'PB' AND d.ID_OKRESU = ?"),
                             {dzien.month()})
                  .toInt(),
              1);
    // The inner SELECT has no condition: it relies on one executed batch being in the table, as a
    // second row would make the query fail.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT NAZWA_MA || ' ' || CAST(KWOTA AS NUMERIC(15,2)) || ' ' || TRESC FROM JV_DEKRETY "
                                            "WHERE ID_DOKUMENTU = (SELECT ID_DOKUMENTU_JV FROM PR_PRZELEWY_ZREALIZOWANE)"))
                  .toString(),
              QStringLiteral("131-1 ") + brutto + QStringLiteral(" Zapłata FV 118/05/2010"));
    EXPECT_FALSE(DMP->queZrealizowane->fieldByName(QStringLiteral("NUMER_DOK")).asString().isEmpty()) << "the list shows the document";
    zr->grdZrealizowane->setFocus();
    QTest::keyClick(zr->grdZrealizowane, Qt::Key_Escape);
    pusc();
    // The pointer is still set only if Esc has left the window open.
    if (frmZrealizowane)
        frmZrealizowane->close();
    pusc();
    EXPECT_TRUE(l->isEnabled());

    // The payroll system's file: two good lines and one of an unknown employee.
    sql(QStringLiteral("UPDATE KL_KONTAKT SET KOD_JV = 'PRAC1' WHERE ID = ?"), {dostawca});
    const QString place = pliki.file(QStringLiteral("place.txt"));
    {
        // The inner block ends the file's life, which flushes and closes it before the import
        // reads it.
        QFile plikPlac(place);
        ASSERT_TRUE(plikPlac.open(QIODevice::WriteOnly));
        // Builds one record as bytes: the amount in grosze, the employee's symbol as the first
        // word of its quoted field, the title in code page 1250, CR LF at the end.
        auto rekord = [](const char *kwota, const char *symbol, const QString &tresc) {
            return QByteArray("110,20100510,") + kwota + ",10901014,0,\"61109010140000071219812874\",\"27114020040000300201355387\","
                   "\"GOK\",\"" + symbol + " KOWALSKA ANNA\",0,11402004,\"" + sys::toCp1250(tresc) + "\",\"\",\"\",\"51\"\r\n";
        };
        // The line of the unknown PRAC7 stands between the good ones, so the third record shows
        // that a refused line does not stop the import.
        plikPlac.write(rekord("250000", "PRAC1", QStringLiteral("Wynagrodzenie za kwiecień")) +
                       rekord("1500", "PRAC7", QStringLiteral("Premia")) +
                       rekord("40050", "PRAC1", QStringLiteral("Delegacja")));
    }
    auto wybor = testenv::whenDialogShown([&](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        ASSERT_TRUE(fd);
        fd->selectFile(place);
        // accept() is protected in QFileDialog but public in QDialog, hence the cast.
        static_cast<QDialog *>(fd)->accept();
    });
    p.boxes.clear();
    nacisnij(l->spbImport);
    ASSERT_TRUE(wybor.fired());
    ASSERT_TRUE(frmImportPrzelewow) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(frmImportPrzelewow->pnlImportu->text(), QStringLiteral(" Liczba przelewów do zaimportowania: 3"));
    nacisnij(frmImportPrzelewow->btnWybierz);
    const QStringList t = p.boxes.texts();
    // One box for the unknown symbol, one with the refused line and one with the sums: 2 taken and
    // 1 refused make the 3 announced.
    ASSERT_EQ(t.size(), 3) << t.join('|').toStdString();
    EXPECT_EQ(t[0], QStringLiteral("Brak kontrahenta o symbolu JV:    PRAC7"));
    EXPECT_TRUE(t[1].startsWith(QStringLiteral("Błędna struktura pliku  lub błędne dane \nNie dopisano przelewu\n\n110,20100510,1500,")));
    EXPECT_EQ(t[2], QStringLiteral("Przegrano przelewów : 2\n\nBłednych przelewów : 1"));
    EXPECT_EQ(frmImportPrzelewow, nullptr);
    EXPECT_TRUE(l->isEnabled());
    q = DMP->quePrzelewy;
    q->last();
    EXPECT_EQ(q->recordCount(), 2) << "the imported orders are in the list";
    // Ordered by the amount as a number, so 400.50 comes before 2500.00; as text it would be the
    // other way round.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(CAST(WARTOSC AS NUMERIC(15,2)) || ' ' || TRESC1, '|') FROM "
                                            "(SELECT WARTOSC, TRESC1 FROM PR_PRZELEWY WHERE NR_FAKTURY = 'Import ' ORDER BY WARTOSC)"))
                  .toString(),
              QStringLiteral("400.50 Delegacja|2500.00 Wynagrodzenie za kwiecień"));
    l->close();
    pusc();
    EXPECT_TRUE(haslo.fired());
}
