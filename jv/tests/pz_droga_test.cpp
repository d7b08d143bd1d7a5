// A bookkeeper's road through a purchase of goods and its goods receipts, from the keyboard, on a
// new installation: a purchase invoice with two rates typed in its editor, its correction note,
// a goods receipt typed against it from the editor and one without an invoice from the list, the
// deviation between the invoice's goods and its receipt printed and posted, the receipt without
// an invoice carried to the ledger by the month's posting, the invoice posted with its receipt,
// and the invoice statement, the receipts' statement and the deviations read back from their
// PDFs; every figure checked is worked out here from what was typed.

#include "program.h"

#include "testing/klawiatura.h"
#include "testing/prawa.h"
#include "testing/ksiegi.h"
#include "testing/tools.h"
#include "testing/zapispodgladu.h"

#include "corelib/cdane.h"
#include "vatbook/tdm.h"
#include "vatbook/tfrmfakturadane.h"
#include "vatbook/tfrmfaktury.h"
#include "vatbook/tfrmfznota.h"
#include "vatbook/tfrmodchyleniapz.h"
#include "vatbook/tfrmprzeniespz.h"
#include "vatbook/tdm2.h"
#include "vatbook/tfrmpz.h"
#include "vatbook/tfrmpz2.h"
#include "vatbook/tfrmpzdane.h"
#include "vatbook/tfrmrejestrdane.h"
#include "vatbook/tfrmtresc.h"
#include "vatbook/tfrmwyborzestawien.h"
#include "vatbook/tfrmzestawienia.h"
#include "vatbook/tfrmzestawieniafaktury.h"

#include <sys/formats.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/radiogroup.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

// Named, as the unity build may put the file in one batch with other roads and their helpers.
namespace drogapz {

using klawiatura::pusc;
using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;

using klawiatura::wybierz;
using klawiatura::zastap;

// An amount in grosze as the printouts write it: "1 770,00"; bez: without the blanks, as typed.
QString kwota(long long grosze, bool bez = false)
{
    // Whole zlotys and grosze are split with integers, so nothing is rounded. Blanks go in from
    // the right and stop before the first digit: 177000 gives "1770", then "1 770,00", while 30000
    // stays "300,00". The remainder is padded to two digits, so 5 gives "0,05". The amount must
    // not be negative.
    QString cale = QString::number(grosze / 100);
    if (!bez)
        for (int i = int(cale.size()) - 3; i > 0; i -= 3)
            cale.insert(i, QLatin1Char(' '));
    return cale + QLatin1Char(',') + QStringLiteral("%1").arg(grosze % 100, 2, 10, QLatin1Char('0'));
}

// The same as the database writes a NUMERIC(15,2): "1770.00".
QString liczba(long long grosze)
{
    // Built on the form without blanks, so only the comma has to change: 148000 gives "1480.00".
    return kwota(grosze, true).replace(QLatin1Char(','), QLatin1Char('.'));
}

// The objectNames of the widgets the Tab key reaches from `start`, once round.
QStringList kolejnoscTab(QWidget *start, int ile)
{
    // The name is noted before Tab is pressed, so the list begins with the start widget and has
    // `ile` entries. The focus ends on the widget after the last one named; a caller that goes on
    // typing has to click its field again.
    QStringList w;
    klawiatura::kliknijW(start);
    for (int i = 0; i < ile; ++i) {
        w << (fokus() ? fokus()->objectName() : QStringLiteral("?"));
        QTest::keyClick(fokus(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    return w;
}

// One VAT line to be typed into the invoice. The description has to be an entry of the line
// editor's combo with the same rate as stawka, as the VAT expected in the window is worked out
// from stawka.
struct Linia {
    const char *opis; // the register's description line
    int stawka;       // percent
    long long netto;  // grosze
    // Rounded half up to a whole grosz by adding 50 before the division: 100000 at 23 % gives
    // 23000, 50000 at 8 % gives 4000, and 5 grosze at 23 % give 165 / 100 = 1. Meant for amounts
    // that are not negative.
    long long vat() const { return (netto * stawka + 50) / 100; }
};

// The postings of a ledger document as "Wn Ma amount|…" in their order.
QString dekrety(program::Program &p, int dok)
{
    // The inner query sorts by LP so that LIST joins the postings in that order. A side without an
    // account comes out as "-", also when its id is NULL, since the comparison is then not true. A
    // debit alone reads "300 - 1000.00", a credit alone "- 202-000601 1770.00".
    return p
        .firmaWartosc(QStringLiteral("SELECT LIST(IIF(d.ID_KONTO_WN > 0, w.NAZWA_WYSWIETLANA, '-') || ' ' || "
                                     "IIF(d.ID_KONTO_MA > 0, m.NAZWA_WYSWIETLANA, '-') || ' ' || CAST(d.KWOTA AS NUMERIC(15,2)), '|') "
                                     "FROM (SELECT * FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP) d "
                                     "LEFT JOIN JV_PLANKONT w ON w.ID = d.ID_KONTO_WN LEFT JOIN JV_PLANKONT m ON m.ID = d.ID_KONTO_MA"),
                      {dok})
        .toString();
}

// The stages build on one another and share the figures: net 1 500,00 and VAT 270,00 make 1
// 770,00; the invoice's receipt is 1 480,00, which leaves a deviation of 20,00; the receipt
// without an invoice is 300,00. Changing one typed amount moves the expected postings and the
// printouts after it.
TEST(GoodsReceiptRoad, APurchaseOfGoodsWithItsReceiptsFromTheKeyboardToTheLedgerAndThePrintouts)
{
    program::Program p(false);
    // Written before the program starts. The correction note's printout is checked for this name
    // and tax number.
    p.admin(QStringLiteral("UPDATE AD_FIRMA SET NAZWA = 'Zakład Gospodarki Komunalnej', ULICA = 'Młyńska', BUDYNEK = '4', "
                           "KOD_POCZT = '05-820', MIEJSCOWOSC = 'Piastów', NIP = '534-111-22-33' WHERE ID = 0"));
    p.uruchom();
    // Has to exist before zalogujAdmina(), whose login raises the password question.
    auto haslo = program::podajHasloSysdba();
    p.zalogujAdmina();
    EXPECT_TRUE(haslo.fired());
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(p.boxes.texts().join('|'));
    ASSERT_TRUE(DM);
    // The period's number is used in two ways: as the month in QDate and as ID_OKRESU in the
    // tables.
    const int iOkres = dmMain->PobierzOkresJV();
    const int iRok = program::dataPracy().year();
    // A day of the month as the printouts write it, and as the fields show it.
    auto dzien = [&](int d) { return QDate(iRok, iOkres, d).toString(QStringLiteral("dd-MM-yyyy")); };
    // The statements print their dates in the short date format.
    auto dzienWydruku = [&](int d) { return sys::dateToStr(QDate(iRok, iOkres, d)); };
    // For typing into date fields and comparing with them, in the format the session gives. The
    // two above serve the printouts, which do not all write dates alike.
    auto pole = [&](int d) { return sys::formatDate(dmMain->PobierzFormatDaty(), QDate(iRok, iOkres, d)); };

    // What the office keeps ready: the rates of 23 and 8 % in use, a supplier, the warehouse with
    // its receipts' posting template (stock 330 against 300 settlement of purchases), the
    // deviations' accounts and document code, and the feature of goods lines; the accounts named.
    p.firmaWartosc(QStringLiteral("UPDATE RE_STAWKI_VAT SET AKTYWNY = 1 WHERE ID IN (4, 5)"));
    // The short name 'Hurtownia' is what gets typed to find the supplier. KOD_JV '000601' returns
    // as the last part of its ledger account, 202-000601.
    p.firmaWartosc(QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, PELNA, NAZWA_JV, KOD_JV, NIP, ULICA, "
                                  "BUDYNEK, KOD_POCZT, MIEJSCOWOSC, DODAL, DATA_DODANIA) VALUES (601, 0, 1, 0, 'Hurtownia', "
                                  "'Hurtownia Budowlana Wisła sp. z o.o.', 'Hurtownia Wisła', '000601', '521-000-77-88', 'Portowa', '9', "
                                  "'00-950', 'Warszawa', 'TEST', CURRENT_TIMESTAMP)"));
    p.firmaWartosc(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU) VALUES (GEN_ID(GEN_KL_MAGAZYNY_ID, 1), 'M01', 'Główny')"));
    // The template names the warehouse by its number, so it has to be the same M01 as in
    // KL_MAGAZYNY above. Receipts of that warehouse are then expected as the posting "330 300".
    p.firmaWartosc(QStringLiteral("INSERT INTO RE_TAB_DEKRETY_PZ (ID, RODZAJ, NR_MAGAZYNU, WZOR_WN, WZOR_MA) "
                                  "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_PZ_ID, 1), '1', 'M01', '330', '300')"));
    // The deviations' document is expected to debit 340 and credit 300, the two accounts named
    // here.
    p.firmaWartosc(QStringLiteral("UPDATE RE_PARAMETRY SET ID_CECHY_TOWAROW = 3, KONTO_ODCHYLEN_PZ = '340', KONTO_ODCHYLEN_FAKT = '300', "
                                  "ID_KODU_DOK_ODCHYLEN = 5"));
    // Only the synthetic accounts are inserted. The analytic ones met later in the postings,
    // 202-000601 and 221-1, are not made by the test.
    for (const char *symbol : {"202", "221", "300", "330", "340"})
        p.firmaWartosc(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, BILANSOWE, "
                                      "DOZ_KSIEG, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, 1, ?, ?, ?, 1, 1, "
                                      "'TEST', CURRENT_TIMESTAMP)"),
                       {QStringLiteral("Konto ") + QLatin1String(symbol), QLatin1String(symbol), QLatin1String(symbol)});

    // Besides being typed, the number is the text by which the invoice's rows are found in the
    // printouts and the deviations' posting is found in the ledger.
    const QString sNumer = QStringLiteral("FV/118/05/2010");
    // Sums of the two lines: net 100000 + 50000 = 150000, VAT 23000 + 4000 = 27000, gross 177000
    // grosze.
    const std::vector<Linia> linie = {{"Towary 23%", 23, 100000}, {"Towary 8%", 8, 50000}};
    long long netto = 0, vat = 0;
    for (const Linia &l : linie) {
        netto += l.netto;
        vat += l.vat();
    }
    const long long brutto = netto + vat;
    const long long wartoscPZ = 148000; // the receipt of the invoice's goods, 20,00 short of it
    // Kept apart from the first receipt as no invoice covers it: the receipts' statement has to
    // show it again as the part not invoiced.
    const long long wartoscBezFaktury = 30000;

    // ---- the purchase list from the menu, Ins for a new invoice --------------------------------
    p.okno->findChild<QAction *>(QStringLiteral("actFakturyZakupu"))->trigger();
    pusc(2);
    TfrmFaktury *lista = frmFZ;
    ASSERT_TRUE(lista) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("Faktury Zakupu"));
    // The click puts the focus in the grid, as klawisz() names no widget.
    klawiatura::kliknijW(lista->grdFaktury);
    klawisz(Qt::Key_Insert);
    TfrmFakturaDane *o = frmFZDane;
    ASSERT_TRUE(o) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(o->windowTitle(), QStringLiteral("Faktura zakupu : Nowa "));
    EXPECT_EQ(fokus(), o->cmbOkres) << "the editor opens in its period";
    // The list stays locked while the editor is open, so the invoice cannot be opened twice from
    // it.
    EXPECT_FALSE(lista->isEnabled());
    ASSERT_TRUE(wybierz(o->cmbRejestr, QStringLiteral("Zakup towarów"))) << qPrintable(o->cmbRejestr->currentText());
    // The number typed, Enter going on to the issue date as Tab does.
    klawiatura::kliknijW(o->edtNrFaktury);
    pisz(sNumer);
    klawisz(Qt::Key_Return);
    EXPECT_EQ(fokus(), o->edtDataWystawienia) << (fokus() ? qPrintable(fokus()->objectName()) : "none");
    // Selected so that the typed date replaces whatever stands in the field.
    o->edtDataWystawienia->selectAll();
    pisz(pole(8));
    klawisz(Qt::Key_Tab);
    zastap(o->edtDataDruga, pole(10));
    zastap(o->edtTerminDni, QStringLiteral("14"));
    // The issue date is the 8th, so 8 + 14 gives the 22nd. The receipt date typed just before, the
    // 10th, does not enter into it.
    EXPECT_EQ(o->edtTerminZaplaty->text(), pole(22)) << "the payment date 14 days after the issue";
    ASSERT_TRUE(wybierz(o->cmbSposobZaplaty, QStringLiteral("P - przelew")));
    zastap(o->edtSkrot, QStringLiteral("Hurtownia"));
    // Only the short name was typed; the full name and the payables' account have to follow from
    // the supplier's card.
    EXPECT_EQ(o->edtNazwa->text(), QStringLiteral("Hurtownia Budowlana Wisła sp. z o.o.")) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(o->edtKontoGot->text(), QStringLiteral("202-000601"));
    // The flag is looked at again twice: as KOMPLET_PZ in the saved row and as "Tak" in the list.
    EXPECT_EQ(o->rgKomplet->value(o->rgKomplet->itemIndex()).toString(), QStringLiteral("1")) << "a register of receipts: complete with them";
    // Tab goes through the header's fields in the order they stand.
    {
        const QStringList tab = kolejnoscTab(o->cmbOkres, 14);
        const QStringList oczekiwane = {"cmbOkres",          "cmbOkresVat",  "cmbRejestr",       "edtNrFaktury",
                                        "edtDataWystawienia", "edtDataWplyniecia", "edtTerminDni", "edtTerminZaplaty",
                                        "cmbSposobZaplaty",   "edtKontoGot",  "edtSkrot",         "edtKodJV",
                                        "edtNip",             "edtNazwa"};
        // Compared as one std::string, so a failure prints both orders as readable text, and a
        // field too many or missing shows as well as one out of place.
        EXPECT_EQ(tab.join(' ').toStdString(), oczekiwane.join(' ').toStdString());
    }

    // Each line through the VAT line editor: Ins, the description chosen, the net typed, Ctrl+S.
    for (const Linia &l : linie) {
        SCOPED_TRACE(l.opis);
        bool zapisana = false;
        QString sVat;
        // Armed before Ins is pressed, as that key returns only when the line editor has closed.
        // The results go out through zapisana and sVat to be checked after it. A branch that fails
        // presses the cancel button, since a window left open would keep the test waiting.
        auto edytor = testenv::whenDialogShown([&](QDialog *d) {
            auto *e = static_cast<TfrmRejestrDane *>(d);
            EXPECT_EQ(e->windowTitle(), QStringLiteral("Dopis"));
            if (!wybierz(e->cmbWyborOpisu, QString::fromUtf8(l.opis))) {
                e->btnAnuluj->click();
                return;
            }
            // Qt sends activated() only for a choice made by the user. It is sent here explicitly,
            // with the current index, so that the slot behind it has surely run before the net
            // amount is typed.
            emit e->cmbWyborOpisu->activated(e->cmbWyborOpisu->currentIndex());
            zastap(e->dbeNetto, kwota(l.netto, true));
            // Read before Ctrl+S, while the field still belongs to an open window.
            sVat = e->dbeVat->text();
            klawisz(Qt::Key_S, Qt::ControlModifier);
            zapisana = e->bZapisane;
            if (!zapisana)
                e->btnAnuluj->click();
        });
        klawiatura::kliknijW(o->grdLinie);
        klawisz(Qt::Key_Insert);
        ASSERT_TRUE(edytor.fired()) << qPrintable(p.boxes.texts().join('|'));
        EXPECT_TRUE(zapisana) << qPrintable(p.boxes.texts().join('|'));
        EXPECT_EQ(sVat, kwota(l.vat(), true)) << "the VAT worked out from the rate";
    }
    // The invoice gets its id with its first line: the title said "Nowa" until then, and now
    // carries the number.
    ASSERT_GT(o->iIdFaktury, 0) << qPrintable(p.boxes.texts().join('|'));
    const int idFaktury = o->iIdFaktury;
    // The lines' grid has their menu, and the document panel its own.
    {
        // Reduces a menu to its bare texts in order: the & of the mnemonic and the shortcut after
        // the tab are cut off, and a separator becomes "-".
        auto teksty = [](QWidget *w) {
            QStringList t;
            for (QAction *a : w->actions())
                t << (a->isSeparator() ? QStringLiteral("-") : a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0).trimmed());
            return t.join(QLatin1Char('|'));
        };
        EXPECT_EQ(o->grdLinie->contextMenuPolicy(), Qt::ActionsContextMenu);
        EXPECT_EQ(teksty(o->grdLinie), QStringLiteral("Dodaj pozycję Vat|Modyfikuj pozycję VAT|Usuń pozycję Vat|-|Dekretacja|Dokument JV|PZ-do faktury|-|Kontrahenci"));
        EXPECT_EQ(o->pnlDokumentJV->contextMenuPolicy(), Qt::ActionsContextMenu);
        EXPECT_EQ(teksty(o->pnlDokumentJV), QStringLiteral("Wejście do dokumentu JV|Usuwanie  dekretów tej faktury  z dokumentu J_V"));
    }
    // F2 on a line opens it for a change with the cursor in its net amount; Esc leaves it as it
    // was, asking nothing.
    {
        QString sTytul;
        // These two hide the lambda and the sum of the same names inside this block. After the
        // window has closed they are only compared with each other, never followed.
        QWidget *pole = nullptr, *netto = nullptr;
        auto zmiana = testenv::whenDialogShown([&](QDialog *d) {
            auto *e = static_cast<TfrmRejestrDane *>(d);
            sTytul = e->windowTitle();
            pole = e->focusWidget();
            netto = e->dbeNetto;
            klawisz(Qt::Key_Escape);
            if (e->isVisible())
                e->btnAnuluj->click();
        });
        klawiatura::kliknijW(o->grdLinie);
        // Cleared just before F2, so that the count of 0 below speaks for opening the line and
        // leaving it with Esc.
        p.boxes.clear();
        klawisz(Qt::Key_F2);
        ASSERT_TRUE(zmiana.fired());
        EXPECT_EQ(sTytul, QStringLiteral("Zmiana"));
        EXPECT_EQ(pole, netto);
        EXPECT_EQ(p.boxes.count(), 0) << qPrintable(p.boxes.texts().join('|'));
    }
    // A line typed by mistake goes with Ctrl+Del after the question, and the totals with it.
    {
        // A third line, at 5 %, which is in none of the expected sums, so it has to be gone before
        // the invoice is posted.
        auto edytor = testenv::whenDialogShown([&](QDialog *d) {
            auto *e = static_cast<TfrmRejestrDane *>(d);
            if (wybierz(e->cmbWyborOpisu, QStringLiteral("Towary 5%")))
                emit e->cmbWyborOpisu->activated(e->cmbWyborOpisu->currentIndex());
            zastap(e->dbeNetto, QStringLiteral("100,00"));
            klawisz(Qt::Key_S, Qt::ControlModifier);
            if (e->isVisible())
                e->btnAnuluj->click();
        });
        klawiatura::kliknijW(o->grdLinie);
        klawisz(Qt::Key_Insert);
        ASSERT_TRUE(edytor.fired());
        // 1 500,00 and the mistaken 100,00 make 1 600,00.
        EXPECT_EQ(o->edtNettoRej->text(), kwota(netto + 10000)) << qPrintable(p.boxes.texts().join('|'));
        klawiatura::kliknijW(o->grdLinie);
        // Rows count from 0, so row 2 is the third line, the one just added. The cursor must stand
        // on it, as Ctrl+Del takes the current line.
        ASSERT_TRUE(klawiatura::strzalkamiDo([&] { return o->grdLinie->currentIndex().row() == 2; }));
        p.boxes.clear();
        // Queued before the key is pressed, since the question is answered while it is being
        // asked. No general answer is set in this test.
        p.boxes.answer(testenv::Button::Yes);
        klawisz(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Ostrzeżenie"));
        EXPECT_EQ(p.boxes.last().text, QStringLiteral("Usunąć wybraną pozycję VAT?"));
        EXPECT_EQ(o->edtNettoRej->text(), kwota(netto));
        EXPECT_EQ(o->edtBruttoRej->text(), kwota(brutto));
    }
    EXPECT_EQ(o->windowTitle(), QStringLiteral("Faktura zakupu : ") + sNumer) << "saved with its first line";
    // The saved header as one text. The three amounts fill %1 to %3 and the period then takes %4;
    // the 1 between them is KOMPLET_PZ: "1500.00 270.00 1770.00 1", the period and the account.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT CAST(NETTO_REJ AS NUMERIC(15,2)) || ' ' || CAST(VAT_REJ AS NUMERIC(15,2)) || ' ' || "
                                            "CAST(BRUTTO_REJ AS NUMERIC(15,2)) || ' ' || KOMPLET_PZ || ' ' || ID_OKRESU_KOMPL || ' ' || KONTO_GOT "
                                            "FROM DOK_FZ WHERE ID = ?"),
                             {idFaktury})
                  .toString(),
              QStringLiteral("%1 %2 %3 1 %4 202-000601").arg(liczba(netto), liczba(vat), liczba(brutto)).arg(iOkres));

    // ---- F6 in a field: the invoice's receipts; Ins, the receipt typed, Ctrl+S ------------------
    klawiatura::kliknijW(o->edtTresc);
    klawisz(Qt::Key_F6);
    TfrmPZ *pz = frmPZ;
    ASSERT_TRUE(pz) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(pz->windowTitle(), QStringLiteral("PZ-tki przypisane do faktury: ") + sNumer);
    // As with the list and the editor, the window beneath is locked until the receipts are closed.
    EXPECT_FALSE(o->isEnabled());
    klawiatura::kliknijW(pz->grdPZ);
    klawisz(Qt::Key_Insert);
    TfrmPZDane *pzDane = frmPZDane;
    ASSERT_TRUE(pzDane) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(pzDane->windowTitle(), QStringLiteral("PZ-Dopis"));
    EXPECT_EQ(kolejnoscTab(pzDane->edtData, 6).join(QLatin1Char(' ')),
              QStringLiteral("edtData edtNrDok cmbMagazyn edtWartosc btnZapisz btnAnuluj"));
    // Walking the Tab order moved the focus away from the date, so the field is clicked again
    // before typing.
    klawiatura::kliknijW(pzDane->edtData);
    EXPECT_EQ(fokus(), pzDane->edtData);
    // Typed as a person writes a date, Enter from field to field.
    pisz(QStringLiteral("09.05.2010"));
    klawisz(Qt::Key_Return);
    EXPECT_EQ(fokus(), pzDane->edtNrDok);
    pisz(QStringLiteral("11"));
    klawisz(Qt::Key_Return);
    EXPECT_EQ(fokus(), pzDane->cmbMagazyn);
    ASSERT_TRUE(wybierz(pzDane->cmbMagazyn, QStringLiteral("M01")));
    klawisz(Qt::Key_Return);
    EXPECT_EQ(fokus(), pzDane->edtWartosc);
    // Typed without blanks: 1480,00, which is 20,00 less than the invoice's net.
    pisz(kwota(wartoscPZ, true));
    p.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    pusc(2);
    EXPECT_EQ(frmPZDane, nullptr) << qPrintable(p.boxes.texts().join('|'));
    // The date was typed as a fixed 09.05.2010 but is compared with the 9th of the working period,
    // so this holds only while the program's working date lies in May 2010.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT ID_OKRESU || ' ' || NR_DOKUMENTU || ' ' || CAST(WARTOSC AS NUMERIC(15,2)) || ' ' || "
                                            "CAST(DATA_DOKUMENTU AS DATE) FROM RE_PZ WHERE ID_FAKTURY = ?"),
                             {idFaktury})
                  .toString(),
              QStringLiteral("%1 11 %2 %3").arg(iOkres).arg(liczba(wartoscPZ), QDate(iRok, iOkres, 9).toString(Qt::ISODate)))
        << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(fokus(), pz->grdPZ) << "back in the receipts";
    klawisz(Qt::Key_Escape);
    pusc(2);
    EXPECT_EQ(frmPZ, nullptr);
    EXPECT_TRUE(o->isEnabled());

    // Ctrl+S saves the invoice and closes the editor; the list is back.
    klawiatura::kliknijW(o->edtNrFaktury);
    klawisz(Qt::Key_S, Qt::ControlModifier);
    pusc(2);
    EXPECT_EQ(frmFZDane, nullptr) << qPrintable(p.boxes.texts().join('|'));
    ASSERT_TRUE(frmFZ);
    EXPECT_TRUE(lista->isEnabled());

    // ---- the correction note ------------------------------------------------------------------
    ASSERT_TRUE(DM->queFZ->locate(QStringLiteral("ID"), idFaktury));
    // The note is made for the invoice the list stands on, so the cursor is set on it by its id
    // first.
    klawiatura::kliknijW(lista->btnNota);
    klawisz(Qt::Key_Space);
    TfrmFZNota *nota = frmFZNota;
    ASSERT_TRUE(nota) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(nota->windowTitle(), QStringLiteral("Dopis Noty"));
    zastap(nota->edtNrNoty, QStringLiteral("NK/3/2010"));
    zastap(nota->edtData, pole(20));
    zastap(nota->edtMiesiac, QStringLiteral("maj 2010"));
    // The first texts of the two columns: the wording to be corrected, without the Polish letter,
    // and the correct one. The printout is checked for the former word for word.
    zastap(nota->edtTrescKor[0], QStringLiteral("Nabywca: Zaklad Gospodarki Komunalnej"));
    zastap(nota->edtTresc[0], QStringLiteral("Nabywca: Zakład Gospodarki Komunalnej"));
    klawiatura::kliknijW(nota->btnZapisz);
    klawisz(Qt::Key_Space);
    // Read through DOK_FZ.ID_NOTY, so it proves both that the note was saved and that the invoice
    // points to it.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT n.NR_NOTY || '|' || n.MIESIAC FROM DOK_FZ_NOTA n JOIN DOK_FZ f ON f.ID_NOTY = n.ID "
                                            "WHERE f.ID = ?"),
                             {idFaktury})
                  .toString(),
              QStringLiteral("NK/3/2010|maj 2010"))
        << qPrintable(p.boxes.texts().join('|'));
    const QString plikNoty = p.folder.file(QStringLiteral("nota.pdf"));
    {
        // The capture has to exist before the print button is pressed, and its life ends with this
        // block; the PDF is read only after that.
        testenv::ZapisPodgladu zapis(plikNoty);
        klawiatura::kliknijW(nota->btnDrukuj);
        klawisz(Qt::Key_Space);
        EXPECT_EQ(zapis.strony(), 1) << qPrintable(p.boxes.texts().join('|'));
    }
    {
        const QString t = testenv::pdfText(plikNoty);
        for (const char *w : {"NK/3/2010", "FV/118/05/2010", "Hurtownia Budowlana Wisła sp. z", "521-000-77-88",
                              "Zakład Gospodarki Komunalnej", "534-111-22-33", "Nabywca: Zaklad Gospodarki Komunalnej"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(w))) << w << "\n" << t.toStdString();
        // Both copies are on the one page counted above.
        EXPECT_EQ(t.count(QStringLiteral("NK/3/2010")), 2) << "the original and the copy";
    }
    // A change typed and Esc, the cancel button's key: the change is dropped as the note closes.
    zastap(nota->edtMiesiac, QStringLiteral("czerwiec 2010"));
    // The month has been changed; moving to another field first shows that a value already left
    // behind is dropped by Esc as well.
    klawiatura::kliknijW(nota->edtNrNoty);
    p.boxes.clear();
    klawisz(Qt::Key_Escape);
    pusc(2);
    EXPECT_EQ(p.boxes.count(), 0) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(frmFZNota, nullptr) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT n.MIESIAC FROM DOK_FZ_NOTA n JOIN DOK_FZ f ON f.ID_NOTY = n.ID WHERE f.ID = ?"), {idFaktury})
                  .toString(),
              QStringLiteral("maj 2010"));
    // The list marks the invoice: complete with its receipts, in its own VAT period, with a note.
    {
        ASSERT_TRUE(lista->isEnabled());
        const int w = lista->grdFaktury->currentIndex().row();
        EXPECT_EQ(DM->queFZ->fieldByName(QStringLiteral("ID")).asInteger(), idFaktury);
        // The fields and the marks expected for them. An empty mark is a real expectation: the
        // invoice is no correction and has no VAT period of its own to show. A column without any
        // mark would give "?" and fail.
        const struct {
            const char *pole, *znak;
        } znaki[] = {{"KOREKTA", ""}, {"KOMPLET_PZ", "Tak"}, {"ID_OKRESU_VAT", ""}, {"ID_NOTY", "Nota"}};
        for (const auto &z : znaki)
            EXPECT_EQ(lista->sZnakKolumny(QString::fromLatin1(z.pole), w).value_or(QStringLiteral("?")), QString::fromLatin1(z.znak)) << z.pole;
        QStringList tytuly;
        for (int i = 0; i < 5; ++i)
            tytuly << lista->grdFaktury->dataColumnAt(i).title;
        EXPECT_EQ(tytuly.join(QLatin1Char('|')), QStringLiteral("Kor.|PZ| |Nota|Nr Faktury"));
    }
    EXPECT_TRUE(lista->isEnabled());

    // ---- F7 in the list posts the invoice with its receipt --------------------------------------
    ASSERT_TRUE(DM->queFZ->locate(QStringLiteral("ID"), idFaktury));
    QString sTresc, sTytulTresci;
    // The dictionary of texts opens on the way to the posting. The handler notes the text of the
    // current row before Esc, as that text is expected in the postings. With no row sTresc stays
    // empty, which agrees with the COALESCE in the query below.
    auto tresci = testenv::whenDialogShown(QStringLiteral("frmTresc"), [&](QDialog *d) {
        auto *t = static_cast<TfrmTresc *>(d);
        sTytulTresci = t->windowTitle();
        klawiatura::kliknijW(t->grdTresc);
        if (t->grdTresc->rowCount() > 0 && t->grdTresc->currentRow() >= 0)
            sTresc = t->grdTresc->item(t->grdTresc->currentRow(), 0)->text();
        QTest::keyClick(fokus(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        // If Esc did not close the window, it is rejected here; otherwise F7 would not return.
        if (t->isVisible())
            t->reject();
    });
    klawiatura::kliknijW(lista->grdFaktury);
    p.boxes.clear();
    klawisz(Qt::Key_F7);
    pusc(2);
    EXPECT_TRUE(tresci.fired());
    EXPECT_EQ(sTytulTresci, QStringLiteral("Wybierz  treść  do dekretacji dokumentu:"));
    const int dok = p.firmaWartosc(QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_JV, 0) FROM DOK_FZ WHERE ID = ?"), {idFaktury}).toInt();
    ASSERT_GT(dok, 0) << qPrintable(p.boxes.texts().join('|'));
    // Document windows left open by the posting are closed, so that a window found by its class
    // further down is one opened by the step under test.
    for (ui::MdiChild *c : p.okno->mdiChildren())
        if (c->formClassName() == QStringLiteral("TfrmDokumentyDane")) {
            c->close();
            pusc(2);
        }
    {
        // Six postings in this order: gross 1770.00 to the supplier's credit, the nets 1000.00 and
        // 500.00 to 300, the VAT 230.00 and 40.00 to 221-1, then the receipt, 1480.00 from 300 to
        // 330. The debits without the receipt add up to the gross.
        QStringList oczekiwane{QStringLiteral("- 202-000601 %1").arg(liczba(brutto))};
        for (const Linia &l : linie)
            oczekiwane << QStringLiteral("300 - %1").arg(liczba(l.netto));
        for (const Linia &l : linie)
            oczekiwane << QStringLiteral("221-1 - %1").arg(liczba(l.vat()));
        oczekiwane << QStringLiteral("330 300 %1").arg(liczba(wartoscPZ));
        EXPECT_EQ(dekrety(p, dok).toStdString(), oczekiwane.join(QLatin1Char('|')).toStdString()) << qPrintable(p.boxes.texts().join('|'));
    }
    // The receipt points to the same document, so the month's posting of receipts must later leave
    // it alone.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT ID_DOKUMENTU_JV FROM RE_PZ WHERE ID_FAKTURY = ?"), {idFaktury}).toInt(), dok);
    // The invoice's postings carry the text the dictionary stood on as it closed and the
    // invoice's number as their bill; its receipt's posting the receipt's number as its bill.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(COALESCE(TRESC, '') || ':' || NR_RACH, '|') FROM "
                                            "(SELECT * FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP)"),
                             {dok})
                  .toString(),
              (QStringList(5, sTresc + QLatin1Char(':') + sNumer) << sNumer + QStringLiteral(":PZ - 11")).join(QLatin1Char('|')));
    // Trimmed, since it is looked for inside lines of the printouts and compared with a label.
    const QString sNrDok = p.firmaWartosc(QStringLiteral("SELECT NUMER_DOK FROM JV_DOKUMENTY WHERE ID = ?"), {dok}).toString().trimmed();

    // A posted invoice is not deleted: Ctrl+Del says why.
    klawiatura::kliknijW(lista->grdFaktury);
    // Exactly one box is expected: the refusal comes in place of the question, not after it.
    p.boxes.clear();
    klawisz(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(p.boxes.count(), 1) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Nie można usunąć FAKTURY "));
    EXPECT_EQ(p.boxes.last().text, QStringLiteral("Najpierw usuń dekrety do tej faktury"));

    // Enter opens it again; from its receipts (F6) the posted receipt asks before being posted
    // again, and its "F" opens the ledger document holding it.
    klawiatura::kliknijW(lista->grdFaktury);
    klawisz(Qt::Key_Return);
    // Taken again, as the editor opened for typing has been closed and o still pointed to it.
    o = frmFZDane;
    ASSERT_TRUE(o) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(o->windowTitle(), QStringLiteral("Faktura zakupu : ") + sNumer);
    EXPECT_EQ(o->pnlDokumentJV->text().trimmed(), sNrDok);
    // A click on the document's number goes into it.
    QTest::mouseClick(o->pnlDokumentJV, Qt::LeftButton);
    pusc(2);
    {
        // Closing the document before the next step matters: with it left open, a later search
        // would find it even if nothing new had been opened.
        ui::MdiChild *dokument = p.okno->findMdiChild(QStringLiteral("TfrmDokumentyDane"));
        ASSERT_TRUE(dokument) << qPrintable(p.boxes.texts().join('|'));
        dokument->close();
        pusc(2);
    }
    ASSERT_TRUE(o->isEnabled());
    // Ctrl+F and Ctrl+D, from the lines and from a field, go into it too.
    for (QWidget *gdzie : {static_cast<QWidget *>(o->grdLinie), static_cast<QWidget *>(o->edtTresc)})
        for (Qt::Key k : {Qt::Key_F, Qt::Key_D}) {
            // Two widgets and two keys make four openings; the trace names the pair that failed.
            SCOPED_TRACE(gdzie->objectName().toStdString() + (k == Qt::Key_F ? " Ctrl+F" : " Ctrl+D"));
            klawiatura::kliknijW(gdzie);
            klawisz(k, Qt::ControlModifier);
            pusc(2);
            ui::MdiChild *dokument = p.okno->findMdiChild(QStringLiteral("TfrmDokumentyDane"));
            ASSERT_TRUE(dokument) << qPrintable(p.boxes.texts().join('|'));
            dokument->close();
            pusc(2);
        }
    ASSERT_TRUE(o->isEnabled());
    klawiatura::kliknijW(o->edtNrFaktury);
    klawisz(Qt::Key_F6);
    pz = frmPZ;
    ASSERT_TRUE(pz) << qPrintable(p.boxes.texts().join('|'));
    klawiatura::kliknijW(pz->grdPZ);
    p.boxes.clear();
    // No is queued for the question whether to post the receipt a second time.
    p.boxes.answer(testenv::Button::No);
    pz->actDekretujDoFaktury->trigger();
    EXPECT_EQ(p.boxes.texts().join('|'), QStringLiteral("PZ była juz zadekretowana !\nCzy zadekretować ponownie ?"));
    // Six postings are joined by five bars, so the document is as it was.
    EXPECT_EQ(dekrety(p, dok).count(QLatin1Char('|')), 5) << "no posting added";
    klawiatura::kliknijW(pz->btnDokumentJV);
    pz->btnDokumentJV->click();
    pusc(2);
    {
        ui::MdiChild *dokument = p.okno->findMdiChild(QStringLiteral("TfrmDokumentyDane"));
        ASSERT_TRUE(dokument) << qPrintable(p.boxes.texts().join('|'));
        // Closed again so that the keys which follow go to the receipts' window.
        dokument->close();
        pusc(2);
    }
    klawiatura::kliknijW(pz->grdPZ);
    klawisz(Qt::Key_Escape);
    pusc(2);
    EXPECT_EQ(frmPZ, nullptr);
    // A change typed into the header and Esc: the question; No leaves the invoice as saved.
    zastap(o->edtTresc, QStringLiteral("Materiały budowlane"));
    klawiatura::kliknijW(o->edtTresc);
    p.boxes.clear();
    // With No the typed text is to be dropped, but the editor still closes.
    p.boxes.answer(testenv::Button::No);
    klawisz(Qt::Key_Escape);
    pusc(2);
    EXPECT_EQ(p.boxes.texts().join('|'), QStringLiteral("Czy Zapisać zmiany w fakturze ?"));
    EXPECT_EQ(frmFZDane, nullptr);
    // The text is the one stored with the invoice, made of its number and issue date: "Faktura:
    // FV/118/05/2010 z dnia:" and the 8th. "Materiały budowlane" has left no trace in it.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT TRESC FROM DOK_FZ WHERE ID = ?"), {idFaktury}).toString(),
              QStringLiteral("Faktura: %1 z dnia:%2").arg(sNumer, dzien(8)));
    EXPECT_TRUE(lista->isEnabled());

    // ---- a receipt without an invoice, typed from the list's receipts ---------------------------
    klawiatura::kliknijW(lista->btnPZ);
    klawisz(Qt::Key_Space);
    pz = frmPZ;
    ASSERT_TRUE(pz) << qPrintable(p.boxes.texts().join('|'));
    // The same window class as from the editor, opened without an invoice; the title tells the two
    // apart.
    EXPECT_EQ(pz->windowTitle(), QStringLiteral("PZ-tki nie przypisane do faktur:"));
    klawiatura::kliknijW(pz->grdPZ);
    klawisz(Qt::Key_Insert);
    pzDane = frmPZDane;
    ASSERT_TRUE(pzDane);
    // Something typed and Esc, the cancel button's key: the editor closes with nothing written.
    pisz(pole(14));
    p.boxes.clear();
    klawisz(Qt::Key_Escape);
    pusc(2);
    EXPECT_EQ(p.boxes.count(), 0) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(frmPZDane, nullptr);
    // Receipts without an invoice are kept with ID_FAKTURY = -1, so this counts exactly the kind
    // that was being typed.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM RE_PZ WHERE ID_FAKTURY = -1")).toInt(), 0);
    klawiatura::kliknijW(pz->grdPZ);
    klawisz(Qt::Key_Insert);
    pzDane = frmPZDane;
    ASSERT_TRUE(pzDane);
    // The editor opens on the date again, so the receipt can be typed without clicking; Enter
    // leads from field to field.
    EXPECT_EQ(fokus(), pzDane->edtData);
    pisz(pole(14));
    klawisz(Qt::Key_Return);
    pisz(QStringLiteral("12"));
    klawisz(Qt::Key_Return);
    ASSERT_TRUE(wybierz(pzDane->cmbMagazyn, QStringLiteral("M01")));
    klawisz(Qt::Key_Return);
    pisz(kwota(wartoscBezFaktury, true));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    pusc(2);
    EXPECT_EQ(frmPZDane, nullptr) << qPrintable(p.boxes.texts().join('|'));
    // The month's posting carries it to the ledger: one bookkeeping order of the month.
    klawiatura::kliknijW(pz->btnDekretacja);
    klawisz(Qt::Key_Space);
    TfrmPrzeniesPZ *przenies = frmPrzeniesPZ;
    ASSERT_TRUE(przenies) << qPrintable(p.boxes.texts().join('|'));
    // The combo counts from 0 and periods from 1, so period 5 stands at index 4.
    EXPECT_EQ(przenies->cmbOkres->currentIndex(), iOkres - 1);
    klawiatura::kliknijW(przenies->btnPrzenies);
    p.boxes.clear();
    klawisz(Qt::Key_Space);
    // MAX picks the right document because only one receipt without an invoice exists; 0 would
    // mean that it was not posted.
    const int dokPZ = p.firmaWartosc(QStringLiteral("SELECT COALESCE(MAX(ID_DOKUMENTU_JV), 0) FROM RE_PZ WHERE ID_FAKTURY = -1")).toInt();
    ASSERT_GT(dokPZ, 0) << qPrintable(p.boxes.texts().join('|'));
    // The single posting of 300.00 also shows that the invoice's receipt of 1480.00 was not
    // carried along.
    EXPECT_EQ(dekrety(p, dokPZ), QStringLiteral("330 300 %1").arg(liczba(wartoscBezFaktury)));
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT d.TRESC || '|' || d.NR_RACH FROM JV_DEKRETY d WHERE d.ID_DOKUMENTU = ?"), {dokPZ}).toString(),
              QStringLiteral("PZ - bez faktur|PZ - 12"));
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT ID_DOKUMENTU_JV FROM RE_PZ WHERE ID_FAKTURY = ?"), {idFaktury}).toInt(), dok)
        << "the invoice's receipt stays in the invoice's document";
    const QString sNrDokPZ = p.firmaWartosc(QStringLiteral("SELECT NUMER_DOK FROM JV_DOKUMENTY WHERE ID = ?"), {dokPZ}).toString().trimmed();
    // Pressed again, the month has nothing left to carry and no document is made.
    const int iDokumentow = p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();
    // The count of documents was taken just before this second press; it must stay the same, with
    // the refusal naming the month as the only box.
    klawiatura::kliknijW(przenies->btnPrzenies);
    p.boxes.clear();
    klawisz(Qt::Key_Space);
    EXPECT_EQ(p.boxes.texts().join('|'), QStringLiteral("Brak PZ do przeniesienia z wybranego m-ca: %1").arg(iOkres));
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), iDokumentow);
    klawiatura::kliknijW(przenies->cmbOkres);
    klawisz(Qt::Key_Escape);
    pusc(2);
    EXPECT_EQ(frmPrzeniesPZ, nullptr);
    klawiatura::kliknijW(pz->grdPZ);
    // Windows are closed from the innermost outwards, as the one beneath is free only after the
    // upper has gone.
    klawisz(Qt::Key_Escape);
    pusc(2);
    EXPECT_EQ(frmPZ, nullptr);
    EXPECT_TRUE(lista->isEnabled());

    // ---- the deviations of the month: printed, then their ledger document -----------------------
    const long long odchylenie = netto - wartoscPZ;
    const QString plikOdchylen = p.folder.file(QStringLiteral("odchylenia.pdf"));
    int iDokOdchylen = 0;
    // Everything in this window is done inside the handler: the button in the list returns only
    // when the window has closed.
    auto odchylenia = testenv::whenDialogShown(QStringLiteral("frmOdchylenia_PZ"), [&](QDialog *d) {
        auto *w = static_cast<TfrmOdchylenia_PZ *>(d);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Odchylenia-> Wartość faktury - Wartość PZ"));
        EXPECT_EQ(w->cmbMiesiac->currentIndex(), iOkres - 1);
        EXPECT_EQ(fokus(), w->cmbMiesiac) << (fokus() ? fokus()->metaObject()->className() : "none");
        EXPECT_FALSE(w->cmbMiesiac->view()->isVisible()) << "the month's list stays closed";
        {
            testenv::ZapisPodgladu zapis(plikOdchylen);
            klawiatura::kliknijW(w->btnDrukuj);
            klawisz(Qt::Key_Space);
            // If no page was made, the message names the focus, the active and the modal window,
            // which tells whether the key went elsewhere.
            EXPECT_EQ(zapis.strony(), 1) << qPrintable(p.boxes.texts().join('|')) << " focus: "
                                         << (fokus() ? fokus()->metaObject()->className() : "none") << " active: "
                                         << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none")
                                         << " modal: " << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->metaObject()->className() : "none");
        }
        // Cleared between printing and the document, so that the text checked after the window has
        // closed comes from the document alone.
        p.boxes.clear();
        klawiatura::kliknijW(w->btnDokument);
        klawisz(Qt::Key_Space);
        if (w->isVisible())
            w->reject();
    });
    klawiatura::kliknijW(lista->btnOdchylenia);
    klawisz(Qt::Key_Space);
    pusc(2);
    ASSERT_TRUE(odchylenia.fired());
    EXPECT_EQ(p.boxes.texts().join('|'), QStringLiteral("Poprawnie zapisano dokument odchyleń w JV o numerze  miesiąca: %1").arg(iOkres));
    // The invoice's own postings carry the same NR_RACH, so the beginning of the text is needed to
    // pick out the deviations' document.
    iDokOdchylen = p.firmaWartosc(QStringLiteral("SELECT COALESCE(MAX(ID_DOKUMENTU), 0) FROM JV_DEKRETY WHERE NR_RACH = ? AND TRESC STARTING WITH 'Odchylenia'"),
                                  {sNumer})
                       .toInt();
    ASSERT_GT(iDokOdchylen, 0);
    // Net less receipt: 1500.00 - 1480.00 = 20.00, on the two accounts set in the parameters.
    EXPECT_EQ(dekrety(p, iDokOdchylen), QStringLiteral("340 300 %1").arg(liczba(odchylenie)));
    // Made again for the month: the question, and Cancel keeps the first document; Esc closes.
    {
        // A handler of its own for the second opening. The cancelled question is checked inside,
        // while the window still stands.
        auto ponownie = testenv::whenDialogShown(QStringLiteral("frmOdchylenia_PZ"), [&](QDialog *d) {
            auto *w = static_cast<TfrmOdchylenia_PZ *>(d);
            EXPECT_EQ(fokus(), w->cmbMiesiac);
            p.boxes.clear();
            p.boxes.answer(testenv::Button::Cancel);
            klawiatura::kliknijW(w->btnDokument);
            klawisz(Qt::Key_Space);
            EXPECT_EQ(p.boxes.texts().join('|'),
                      QStringLiteral("W miesiącu: %1 już tworzono odchylenia!\n\nCzy chcesz skasować poprzednio tworzony  i ponownie utworzyć ?")
                          .arg(iOkres));
            klawiatura::kliknijW(w->cmbMiesiac);
            klawisz(Qt::Key_Escape);
            EXPECT_FALSE(w->isVisible()) << "Esc closes the deviations";
            if (w->isVisible())
                w->reject();
        });
        klawiatura::kliknijW(lista->btnOdchylenia);
        klawisz(Qt::Key_Space);
        pusc(2);
        ASSERT_TRUE(ponownie.fired());
        // The document is looked up by its old id: had it been deleted and made again, the id
        // would no longer be found.
        EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID = ?"), {iDokOdchylen}).toInt(), 1);
        EXPECT_EQ(dekrety(p, iDokOdchylen), QStringLiteral("340 300 %1").arg(liczba(odchylenie)));
    }
    {
        const QStringList l = testenv::pdfLines(plikOdchylen);
        const QString t = l.join(QLatin1Char('\n'));
        EXPECT_EQ(lista->btnOdchylenia->text(), QStringLiteral("Dekretacja odchyleń PZ"));
        for (const QString &w : {QStringLiteral("Zestawienie odchyleń Faktur - PZ"), QStringLiteral("( R2 )")})
            EXPECT_TRUE(t.contains(w)) << qPrintable(w) << "\n" << t.toStdString();
        // The row is found by the invoice's number. value(0) gives an empty string if there is
        // none, so the checks fail with the whole text printed and nothing is read out of range.
        const QString wiersz = l.filter(sNumer).value(0);
        for (const QString &w : {QStringLiteral("1. M01"), dzienWydruku(9), QStringLiteral(" 11 "), kwota(wartoscPZ), dzienWydruku(8), kwota(netto),
                                 kwota(odchylenie)})
            EXPECT_TRUE(wiersz.contains(w)) << qPrintable(w) << "\n" << t.toStdString();
        // Compared as a whole line. With one invoice in the month the total equals its deviation,
        // 20,00.
        EXPECT_EQ(l.filter(QStringLiteral("Razem")).value(0), QStringLiteral("Razem ") + kwota(odchylenie)) << t.toStdString();
    }

    // ---- "FZ": only the invoices still waiting for receipts, of every month; this one is complete --
    klawiatura::kliknijW(lista->btnNiekompletne);
    klawisz(Qt::Key_Space);
    EXPECT_EQ(lista->lblNiekompletne->text(), QStringLiteral("Faktury niekompletne"));
    EXPECT_TRUE(DM->queFZ->isEmpty());
    // The focus is still on the button, so a second Space switches the filter off and the invoice
    // can be located again.
    klawisz(Qt::Key_Space);
    EXPECT_TRUE(lista->lblNiekompletne->text().isEmpty());
    ASSERT_TRUE(DM->queFZ->locate(QStringLiteral("ID"), idFaktury));

    // ---- the list's quick search: typed in the grid, shown in capitals, Del empties it -------------
    klawiatura::kliknijW(lista->grdFaktury);
    // A click on the column's title, called directly, makes the number the column searched by;
    // only then is the text typed in the grid.
    lista->vKliknietoTytul(QStringLiteral("NR_FAKTURY"));
    pisz(QStringLiteral("fv/118"));
    EXPECT_EQ(lista->edtSzukaj->text(), QStringLiteral("FV/118"));
    EXPECT_EQ(DM->queFZ->fieldByName(QStringLiteral("ID")).asInteger(), idFaktury);
    klawiatura::kliknijW(lista->edtSzukaj);
    // Del without Ctrl, which in the list is the key for deleting an invoice.
    klawisz(Qt::Key_Delete);
    EXPECT_TRUE(lista->edtSzukaj->text().isEmpty());

    // ---- the invoices' statement from the list's Ctrl+P chooser ---------------------------------
    const QString plikR1 = p.folder.file(QStringLiteral("r1.pdf"));
    klawiatura::kliknijW(lista->grdFaktury);
    klawisz(Qt::Key_P, Qt::ControlModifier);
    pusc(2);
    ASSERT_TRUE(frmWyborZestawien) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_FALSE(lista->isEnabled());
    {
        QTreeWidget *drzewo = frmWyborZestawien->tvZestawienia;
        // The first statement of the first group. The tree is walked with the arrows until it is
        // current, then Enter opens it.
        QTreeWidgetItem *cel = drzewo->topLevelItem(0)->child(0);
        klawiatura::kliknijW(drzewo);
        EXPECT_TRUE(klawiatura::strzalkamiDo([drzewo, cel] { return drzewo->currentItem() == cel; }));
        klawisz(Qt::Key_Return);
        pusc(2);
    }
    ASSERT_TRUE(frmZestawieniaFaktury) << qPrintable(p.boxes.texts().join('|'));
    // Enter goes on to the next choice.
    klawiatura::kliknijW(frmZestawieniaFaktury->cmbRodzaj);
    klawisz(Qt::Key_Return);
    // Only that the focus has moved is checked, not where it went.
    EXPECT_NE(fokus(), frmZestawieniaFaktury->cmbRodzaj);
    EXPECT_EQ(frmZestawieniaFaktury->cmbRodzaj->currentIndex(), 0) << "purchases";
    {
        testenv::ZapisPodgladu zapis(plikR1);
        klawiatura::kliknijW(frmZestawieniaFaktury->btnDrukuj);
        klawisz(Qt::Key_Space);
        EXPECT_EQ(zapis.strony(), 1) << qPrintable(p.boxes.texts().join('|'));
    }
    {
        const QStringList l = testenv::pdfLines(plikR1);
        const QString t = l.join(QLatin1Char('\n'));
        for (const QString &w : {QStringLiteral("Zestawienie faktur zakupu"), QStringLiteral("( R1 )"), QStringLiteral("Data wpływu")})
            EXPECT_TRUE(t.contains(w)) << qPrintable(w) << "\n" << t.toStdString();
        // The invoice's row and, under it, the counterparty's code and the receipt date.
        const int i = int(l.indexOf(l.filter(sNumer).value(0)));
        // Asserted, as the row is read next by this index; the line after it is read with value(),
        // which bears an index past the end.
        ASSERT_GE(i, 0) << t.toStdString();
        for (const QString &w : {QStringLiteral("1."), sNrDok, QStringLiteral("Hurtownia Budowlana Wisła"), dzien(8), dzien(22),
                                 kwota(vat), kwota(netto), kwota(brutto)})
            EXPECT_TRUE(l[i].contains(w)) << qPrintable(w) << "\n" << t.toStdString();
        // The 10th is the receipt date typed in the header. simplified() evens out the blanks
        // between the two columns.
        EXPECT_EQ(l.value(i + 1).simplified(), QStringLiteral("000601 ") + dzien(10)) << t.toStdString();
        // With one invoice the total repeats its amounts: 270,00, 1 500,00 and 1 770,00.
        const QString razem = l.filter(QStringLiteral("R A Z E M")).value(0);
        for (const QString &w : {kwota(vat), kwota(netto), kwota(brutto)})
            EXPECT_TRUE(razem.contains(w)) << qPrintable(w) << "\n" << t.toStdString();
    }
    // The supplier's shortcut typed and left: the chosen counterparty, named in the filter line.
    zastap(frmZestawieniaFaktury->edtSkrot, QStringLiteral("Hurtownia"));
    // Only the short name was typed; the choice of a single counterparty has to be switched on by
    // it.
    EXPECT_TRUE(frmZestawieniaFaktury->rbWybrany->isChecked());
    EXPECT_EQ(frmZestawieniaFaktury->lblNazwa->text(), QStringLiteral("Hurtownia Budowlana Wisła sp. z o.o."));
    const QString plikR1k = p.folder.file(QStringLiteral("r1k.pdf"));
    {
        testenv::ZapisPodgladu zapis(plikR1k);
        klawiatura::kliknijW(frmZestawieniaFaktury->btnDrukuj);
        klawisz(Qt::Key_Space);
        EXPECT_EQ(zapis.strony(), 1) << qPrintable(p.boxes.texts().join('|'));
    }
    {
        const QStringList l = testenv::pdfLines(plikR1k);
        const QString t = l.join(QLatin1Char('\n'));
        // A line of its own, over the column heading, not in it.
        EXPECT_TRUE(l.contains(QStringLiteral("-Wybrany Kontrahent-"))) << t.toStdString();
        // The heading is compared as a whole line, so text of the filter line printed into it
        // would show.
        EXPECT_TRUE(l.contains(QStringLiteral("Lp Nr faktury Nr dok.JV Kontrahent Data wyst. Termin zapł. Vat Netto Brutto"))) << t.toStdString();
        EXPECT_FALSE(l.filter(sNumer).isEmpty()) << t.toStdString();
    }
    klawiatura::kliknijW(frmZestawieniaFaktury->btnDrukuj);
    klawisz(Qt::Key_Escape);
    pusc(2);
    EXPECT_EQ(frmZestawieniaFaktury, nullptr);
    ASSERT_TRUE(frmWyborZestawien);
    // The chooser was waiting beneath the statement and is usable again, so it needs an Esc of its
    // own before the list is free.
    EXPECT_TRUE(frmWyborZestawien->isEnabled());
    klawiatura::kliknijW(frmWyborZestawien->tvZestawienia);
    klawisz(Qt::Key_Escape);
    pusc(2);
    EXPECT_EQ(frmWyborZestawien, nullptr);
    EXPECT_TRUE(lista->isEnabled());
    klawiatura::kliknijW(lista->grdFaktury);
    klawisz(Qt::Key_Escape);
    pusc(2);
    EXPECT_EQ(frmFZ, nullptr);

    // ---- R2 from the menu: both receipts of the month by number ---------------------------------
    p.okno->findChild<QAction *>(QStringLiteral("actFakturyZestawieniaPZ"))->trigger();
    pusc(2);
    ASSERT_TRUE(frmZestawienia) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(frmZestawienia->windowTitle(), QStringLiteral("Zestawienia PZ"));
    const QString plikR2 = p.folder.file(QStringLiteral("r2.pdf"));
    {
        testenv::ZapisPodgladu zapis(plikR2);
        klawiatura::kliknijW(frmZestawienia->btnDrukuj);
        klawisz(Qt::Key_Space);
        EXPECT_EQ(zapis.strony(), 1) << qPrintable(p.boxes.texts().join('|'));
    }
    {
        const QStringList l = testenv::pdfLines(plikR2);
        const QString t = l.join(QLatin1Char('\n'));
        for (const QString &w : {QStringLiteral("Zestawienie PZ"), QStringLiteral("( R2 )")})
            EXPECT_TRUE(t.contains(w)) << qPrintable(w) << "\n" << t.toStdString();
        // The rows are told apart by the invoice column: the first receipt has the number there,
        // the other a row of dashes.
        const QString zFaktura = l.filter(sNumer).value(0);
        for (const QString &w : {QStringLiteral("1. M01"), dzienWydruku(9), QStringLiteral(" 11 "), kwota(wartoscPZ), sNrDok})
            EXPECT_TRUE(zFaktura.contains(w)) << qPrintable(w) << "\n" << t.toStdString();
        const QString bez = l.filter(QStringLiteral("------------------")).value(0);
        for (const QString &w : {QStringLiteral("2. M01"), dzienWydruku(14), QStringLiteral(" 12 "), kwota(wartoscBezFaktury), sNrDokPZ})
            EXPECT_TRUE(bez.contains(w)) << qPrintable(w) << "\n" << t.toStdString();
        // The warehouse's sum and the whole, each with the part not invoiced under it.
        for (const QString &s : {QStringLiteral("Razem magazyn M01 "), QStringLiteral("Razem ")}) {
            // Looked up as a complete line, so "Razem " cannot be taken for the warehouse's sum.
            // Both are 1 480,00 + 300,00 = 1 780,00, since there is one warehouse.
            const int i = int(l.indexOf(s + kwota(wartoscPZ + wartoscBezFaktury)));
            EXPECT_GE(i, 0) << qPrintable(s) << "\n" << t.toStdString();
            // The line right below has to be the part without an invoice, 300,00.
            EXPECT_EQ(l.value(i + 1), QStringLiteral("w tym niefakturowane ") + kwota(wartoscBezFaktury)) << t.toStdString();
        }
    }
    // In sums only: no receipt's line, the same sums.
    pusc(2);
    klawiatura::kliknijW(frmZestawienia->rbSumarycznie);
    // Space only reaches the radio button if it has the focus, so that is asserted first; the next
    // message also names a popup that might have taken the key.
    ASSERT_EQ(fokus(), frmZestawienia->rbSumarycznie);
    klawisz(Qt::Key_Space);
    ASSERT_TRUE(frmZestawienia->rbSumarycznie->isChecked())
        << (QApplication::activePopupWidget() ? QApplication::activePopupWidget()->metaObject()->className() : "no popup") << " focus: "
        << (fokus() ? qPrintable(fokus()->objectName() + QLatin1Char(' ') + fokus()->metaObject()->className()) : "none");
    const QString plikR2s = p.folder.file(QStringLiteral("r2s.pdf"));
    {
        testenv::ZapisPodgladu zapis(plikR2s);
        klawiatura::kliknijW(frmZestawienia->btnDrukuj);
        klawisz(Qt::Key_Space);
        EXPECT_EQ(zapis.strony(), 1) << qPrintable(p.boxes.texts().join('|'));
    }
    {
        const QStringList l = testenv::pdfLines(plikR2s);
        const QString t = l.join(QLatin1Char('\n'));
        // Neither the invoice's number nor the dashes may appear, as these mark the rows of the
        // single receipts.
        EXPECT_TRUE(l.filter(sNumer).isEmpty() && l.filter(QStringLiteral("------------------")).isEmpty()) << t.toStdString();
        for (const QString &s : {QStringLiteral("Razem magazyn M01 "), QStringLiteral("Razem ")}) {
            const int i = int(l.indexOf(s + kwota(wartoscPZ + wartoscBezFaktury)));
            EXPECT_GE(i, 0) << qPrintable(s) << "\n" << t.toStdString();
            EXPECT_EQ(l.value(i + 1), QStringLiteral("w tym niefakturowane ") + kwota(wartoscBezFaktury)) << t.toStdString();
        }
    }
    klawiatura::kliknijW(frmZestawienia->btnDrukuj);
    klawisz(Qt::Key_Escape);
    pusc(2);
    EXPECT_EQ(frmZestawienia, nullptr);

    // ---- a colleague who may only look: she browses and prints, every write is refused -----------
    const int ola = p.dodajUzytkownika(QStringLiteral("OLA"), QStringLiteral("haslo-oli"));
    // Only the first of the four rights is given, for looking. The rights go by window class, so
    // each window she is to open needs its own row. They are written while the first session still
    // runs, before the restart.
    for (const char *klasa : {"TfrmFZ", "TfrmPZ", "TfrmOdchylenia_PZ", "TfrmZestawienia", "TfrmZestawieniaFaktury", "TfrmWyborZestawien"})
        testenv::dodajPrawaOkna(p.inst.adminDb, ola, QString::fromLatin1(klasa), 1, 0, 0, 0);
    // The program is closed and started again for the other user. Pointers to windows and data
    // modules from the first run are not used after this; lista is taken anew.
    p.zamknij();
    p.boxes.clear();
    p.uruchom();
    p.zaloguj(QStringLiteral("OLA"), QStringLiteral("haslo-oli"));
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(p.boxes.texts().join('|'));
    // Counts of the invoices, receipts, ledger documents, postings and notes in one text. It is
    // taken before her first step and compared after the last, so a row added or removed anywhere
    // on the way shows.
    auto stan = [&] {
        return p.firmaWartosc(QStringLiteral("SELECT (SELECT COUNT(*) FROM DOK_FZ) || ' ' || (SELECT COUNT(*) FROM RE_PZ) || ' ' || "
                                             "(SELECT COUNT(*) FROM JV_DOKUMENTY) || ' ' || (SELECT COUNT(*) FROM JV_DEKRETY) || ' ' || "
                                             "(SELECT COUNT(*) FROM DOK_FZ_NOTA) FROM RDB$DATABASE"))
            .toString();
    };
    const QString przed = stan();
    p.okno->findChild<QAction *>(QStringLiteral("actFakturyZakupu"))->trigger();
    pusc(2);
    lista = frmFZ;
    ASSERT_TRUE(lista) << qPrintable(p.boxes.texts().join('|'));
    ASSERT_TRUE(DM->queFZ->locate(QStringLiteral("ID"), idFaktury));
    // The refusals are read from the program, not repeated here, so the checks follow its wording.
    const QString sBrakZmian = dmMain->sBrakDopisuEdycji, sBrakUsuwania = dmMain->sBrakUsuwania;
    // Each writing key, from the grid and from the search field: one refusal, nothing opened.
    const struct {
        const char *co;
        Qt::Key klucz;
        Qt::KeyboardModifiers mod;
        QString odmowa;
    } klawisze[] = {{"Ins", Qt::Key_Insert, Qt::NoModifier, sBrakZmian},
                    {"F2", Qt::Key_F2, Qt::NoModifier, sBrakZmian},
                    {"Ctrl+Del", Qt::Key_Delete, Qt::ControlModifier, sBrakUsuwania}};
    for (QWidget *gdzie : {static_cast<QWidget *>(lista->grdFaktury), static_cast<QWidget *>(lista->edtSzukaj)})
        for (const auto &k : klawisze) {
            // Two widgets and three keys give six attempts; the trace names the one that failed.
            SCOPED_TRACE(std::string(k.co) + " in " + gdzie->objectName().toStdString());
            klawiatura::kliknijW(gdzie);
            p.boxes.clear();
            klawisz(k.klucz, k.mod);
            pusc(2);
            // The joined texts must equal one refusal, so a second box or a question before it
            // would fail too.
            EXPECT_EQ(p.boxes.texts().join('|'), k.odmowa);
            EXPECT_EQ(frmFZDane, nullptr);
            EXPECT_TRUE(lista->isEnabled());
        }
    // F7 on the posted invoice opens its ledger document to be looked at.
    klawiatura::kliknijW(lista->grdFaktury);
    // No handler is armed for the dictionary of texts this time: the invoice has a document
    // already, and F7 is to lead straight into it.
    klawisz(Qt::Key_F7);
    pusc(2);
    {
        ui::MdiChild *dokument = p.okno->findMdiChild(QStringLiteral("TfrmDokumentyDane"));
        ASSERT_TRUE(dokument) << qPrintable(p.boxes.texts().join('|'));
        dokument->close();
        pusc(2);
    }
    EXPECT_TRUE(lista->isEnabled());
    // The receipts open to be looked at; Ins there is refused.
    klawiatura::kliknijW(lista->btnPZ);
    klawisz(Qt::Key_Space);
    ASSERT_TRUE(frmPZ) << qPrintable(p.boxes.texts().join('|'));
    klawiatura::kliknijW(frmPZ->grdPZ);
    p.boxes.clear();
    klawisz(Qt::Key_Insert);
    EXPECT_EQ(p.boxes.texts().join('|'), sBrakZmian);
    EXPECT_EQ(frmPZDane, nullptr);
    // The receipts opened for viewing close with Esc as they do for the administrator.
    klawisz(Qt::Key_Escape);
    pusc(2);
    EXPECT_EQ(frmPZ, nullptr);
    // The deviations print; their document is refused.
    const QString plikOla = p.folder.file(QStringLiteral("odchylenia-ola.pdf"));
    auto tylkoDruk = testenv::whenDialogShown(QStringLiteral("frmOdchylenia_PZ"), [&](QDialog *d) {
        auto *w = static_cast<TfrmOdchylenia_PZ *>(d);
        EXPECT_EQ(fokus(), w->cmbMiesiac);
        {
            testenv::ZapisPodgladu zapis(plikOla);
            klawiatura::kliknijW(w->btnDrukuj);
            klawisz(Qt::Key_Space);
            EXPECT_EQ(zapis.strony(), 1) << qPrintable(p.boxes.texts().join('|'));
        }
        p.boxes.clear();
        klawiatura::kliknijW(w->btnDokument);
        klawisz(Qt::Key_Space);
        // Checked inside the handler, as the boxes were cleared after the printing and the refusal
        // belongs to this button.
        EXPECT_EQ(p.boxes.texts().join('|'), sBrakZmian);
        if (w->isVisible())
            w->reject();
    });
    klawiatura::kliknijW(lista->btnOdchylenia);
    klawisz(Qt::Key_Space);
    pusc(2);
    ASSERT_TRUE(tylkoDruk.fired());
    // The printout is a real one: it carries the deviation of 20,00.
    EXPECT_TRUE(testenv::pdfText(plikOla).contains(kwota(odchylenie)));
    EXPECT_EQ(stan(), przed) << "nothing written";
}

// With the materials program keeping the receipts, the bookkeeper only assigns one of its
// receipts to the invoice through the picker, by keys, and detaches it again; the list's own
// receipts are refused, and a receipt of the materials program cannot be changed here.
TEST(GoodsReceiptRoad, AReceiptOfTheMaterialsProgramIsAssignedToItsInvoiceAndDetachedByKeys)
{
    program::Program p;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(p.boxes.texts().join('|'));
    const int iOkres = dmMain->PobierzOkresJV();
    const int iRok = program::dataPracy().year();
    // Set before the purchase list is opened. With it on, an invoice's receipts come from
    // XQ_DOKUMENTY and not from RE_PZ.
    p.firmaWartosc(QStringLiteral("UPDATE RE_PARAMETRY SET CZY_PZ_Z_XQ = 1"));
    p.firmaWartosc(QStringLiteral("UPDATE RE_STAWKI_VAT SET AKTYWNY = 1 WHERE ID = 4"));
    p.firmaWartosc(QStringLiteral("INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, PELNA, NAZWA_JV, KOD_JV, NIP, DODAL, "
                                  "DATA_DODANIA) VALUES (602, 0, 1, 0, 'Hurtownia', 'Hurtownia Budowlana Wisła sp. z o.o.', "
                                  "'Hurtownia Wisła', '000602', '521-000-77-88', 'TEST', CURRENT_TIMESTAMP)"));
    const int mag = p.firmaWartosc(QStringLiteral("SELECT GEN_ID(GEN_KL_MAGAZYNY_ID, 1) FROM RDB$DATABASE")).toInt();
    p.firmaWartosc(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU) VALUES (?, 'M01', 'Główny')"), {mag});
    // Two stock receipts of the month waiting for their invoices, as the materials program left them.
    const QString sNumer = QStringLiteral("FV/200/2010");
    // Maps the receipt's number to its id: 21 and 22 are what the test speaks of, the ids come
    // from the generator.
    std::map<int, int> przyjecia;
    // Both receipts are alike but for the invoice number, so when the picker stands on 21, it was
    // the number that led it there.
    for (const auto &[nr, faktura] : {std::pair{21, sNumer}, std::pair{22, QStringLiteral("FV/999/2010")}}) {
        const int id = p.firmaWartosc(QStringLiteral("SELECT GEN_ID(GEN_XQ_DOKUMENTY_ID, 1) FROM RDB$DATABASE")).toInt();
        // ID_FAKTURY = -1 marks a receipt not yet assigned. The value of 200 is the same as the
        // net amount typed into the invoice below.
        p.firmaWartosc(QStringLiteral("INSERT INTO XQ_DOKUMENTY (ID, ID_OKRESU, ID_MAGAZYNU, UNIKALNA_NUMERACJA, ID_KODU_DOK, NR_DOKUMENTU, "
                                      "ZNAK, KOREKTA, DATA_DOKUMENTU, WARTOSC, ID_FAKTURY, NR_FAKTURY) VALUES (?, ?, ?, 0, 1, ?, 1, 0, ?, "
                                      "200, -1, ?)"),
                       {id, iOkres, mag, nr, QDateTime(QDate(iRok, iOkres, 6), QTime(0, 0)), faktura});
        przyjecia[nr] = id;
    }

    p.okno->findChild<QAction *>(QStringLiteral("actFakturyZakupu"))->trigger();
    pusc(2);
    TfrmFaktury *lista = frmFZ;
    ASSERT_TRUE(lista) << qPrintable(p.boxes.texts().join('|'));
    // The list's receipts are the library's own: refused while the materials program keeps them.
    klawiatura::kliknijW(lista->btnPZ);
    p.boxes.clear();
    klawisz(Qt::Key_Space);
    // One box and no window: the refusal comes before the receipts are opened.
    EXPECT_EQ(p.boxes.texts().join('|'), QStringLiteral("Funkcja dostępna gdy nie wprowadzamy PZ-tek \n  w systemie XQ"));
    EXPECT_EQ(frmPZ, nullptr);

    // The invoice typed with one line.
    klawiatura::kliknijW(lista->grdFaktury);
    klawisz(Qt::Key_Insert);
    TfrmFakturaDane *o = frmFZDane;
    ASSERT_TRUE(o) << qPrintable(p.boxes.texts().join('|'));
    ASSERT_TRUE(wybierz(o->cmbRejestr, QStringLiteral("Zakup towarów")));
    zastap(o->edtNrFaktury, sNumer);
    zastap(o->edtTerminDni, QStringLiteral("7"));
    zastap(o->edtSkrot, QStringLiteral("Hurtownia"));
    // Fills the line as in the first test; the cancel button is pressed if saving has left the
    // window open, so that Ins can return.
    auto edytor = testenv::whenDialogShown([&](QDialog *d) {
        auto *e = static_cast<TfrmRejestrDane *>(d);
        if (wybierz(e->cmbWyborOpisu, QStringLiteral("Towary 23%")))
            emit e->cmbWyborOpisu->activated(e->cmbWyborOpisu->currentIndex());
        zastap(e->dbeNetto, QStringLiteral("200,00"));
        klawisz(Qt::Key_S, Qt::ControlModifier);
        if (e->isVisible())
            e->btnAnuluj->click();
    });
    klawiatura::kliknijW(o->grdLinie);
    klawisz(Qt::Key_Insert);
    ASSERT_TRUE(edytor.fired()) << qPrintable(p.boxes.texts().join('|'));
    // The id exists once the line is saved, and a receipt can be assigned only to an invoice that
    // has one to point to. The editor itself stays open.
    const int idFaktury = o->iIdFaktury;
    ASSERT_GT(idFaktury, 0) << qPrintable(p.boxes.texts().join('|'));

    // F6: the invoice's receipts; Ins opens the picker standing on the receipt of the invoice's
    // number, and Enter assigns it.
    klawiatura::kliknijW(o->grdLinie);
    klawisz(Qt::Key_F6);
    TfrmPZ *pz = frmPZ;
    ASSERT_TRUE(pz) << qPrintable(p.boxes.texts().join('|'));
    klawiatura::kliknijW(pz->grdPZ);
    klawisz(Qt::Key_Insert);
    pusc(2);
    TfrmPZ2 *wybor = frmPZ2;
    ASSERT_TRUE(wybor) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(wybor->windowTitle(), QStringLiteral("PZ - tki nie przypisane do faktur "));
    EXPECT_EQ(wybor->lblTytul->text(), QStringLiteral("PZ-tki   z XQ"));
    // The picker takes the invoice's number into its search field without any typing, and that
    // search places the cursor on receipt 21.
    EXPECT_EQ(wybor->edtSzukaj->text(), sNumer);
    EXPECT_EQ(DM2->queXQ2->fieldByName(QStringLiteral("ID")).asInteger(), przyjecia[21]);
    klawiatura::kliknijW(wybor->grdPZ);
    klawisz(Qt::Key_Return);
    pusc(2);
    ASSERT_EQ(frmPZ2, nullptr) << "Enter assigns and closes the picker";
    // The assignment is nothing but the invoice's id written into the receipt. The other receipt
    // keeps -1, so exactly the chosen one was taken.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT ID_FAKTURY FROM XQ_DOKUMENTY WHERE ID = ?"), {przyjecia[21]}).toInt(), idFaktury);
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT ID_FAKTURY FROM XQ_DOKUMENTY WHERE ID = ?"), {przyjecia[22]}).toInt(), -1);
    ASSERT_TRUE(pz->isEnabled());
    // iBiezacy() gives the id of the current receipt; once the list is empty again, 0 is expected
    // from it.
    EXPECT_EQ(pz->iBiezacy(), przyjecia[21]) << "the list shows the receipt assigned";

    // F2 says a receipt of the materials program is not changed here; Ctrl+Del detaches it.
    klawiatura::kliknijW(pz->grdPZ);
    p.boxes.clear();
    klawisz(Qt::Key_F2);
    EXPECT_EQ(p.boxes.texts().join('|'), QStringLiteral("Wersja z PZ-kami z XQ, zmiana niemożliwa"));
    p.boxes.clear();
    // Yes for the question about detaching, queued before the key is pressed.
    p.boxes.answer(testenv::Button::Yes);
    klawisz(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(p.boxes.texts().join('|'), QStringLiteral("Czy odłączyć  wybraną PZ  od faktury?"));
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Ostrzeżenie"));
    // Detaching puts -1 back; the receipt itself stays in the table, free to be assigned again.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT ID_FAKTURY FROM XQ_DOKUMENTY WHERE ID = ?"), {przyjecia[21]}).toInt(), -1);
    EXPECT_EQ(pz->iBiezacy(), 0) << "the list is empty again";
    klawisz(Qt::Key_Escape);
    pusc(2);
    EXPECT_EQ(frmPZ, nullptr);
    ASSERT_TRUE(o->isEnabled());
}

} // namespace drogapz
