// A bookkeeper's road through the VAT registers of the demo installation as scripts/demo.sh
// makes it, from the keyboard: a purchase and a sales invoice with lines at 23, 8, 5 and 0 %
// typed in their editors and posted to the ledger, a correction note printed, a goods receipt
// typed from the purchase list, the statements
// R1, R2, R3 and R4 printed and read back, the month's VAT-7 computed, a box typed, saved,
// opened again, its printout asked for (the demo's year has no form: the first page's printout
// says so, the annotations page prints) and the return locked, the CIT-2 advance
// from the posted invoices with its parameters typed, computed, saved, printed and read back,
// and the registers' months closed; every figure checked is computed here from the amounts typed.

#include "program.h"

#include "testing/demo.h"

#include "testing/klawiatura.h"
#include "testing/zapispodgladu.h"
#include "testing/tools.h"

#include "corelib/session/sesja.h"
#include "corelib/printing/tfrmpreview.h"
#include "vatbook/tdm.h"
#include "vatbook/tfrmfakturadane.h"
#include "vatbook/tfrmfaktury.h"
#include "vatbook/tfrmfznota.h"
#include "vatbook/tfrmpz.h"
#include "vatbook/tfrmpzdane.h"
#include "vatbook/tfrmrejestrdane.h"
#include "vatbook/tfrmslownikdekrety.h"
#include "vatbook/tfrmtresc.h"
#include "vatbook/tfrmcit2.h"
#include "vatbook/tfrmcit2par.h"
#include "vatbook/tfrmvat7.h"
#include "vatbook/tfrmwyborzestawien.h"
#include "vatbook/tfrmzestawienia.h"
#include "vatbook/tfrmzamkniecierejestru.h"
#include "vatbook/tfrmzestawieniafaktury.h"
#include "vatbook/tfrmzestawieniapodatek.h"
#include "vatbook/tfrmzestawieniavat.h"

#include <fb/field.h>
#include <sys/formats.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;

using klawiatura::wybierz;
using klawiatura::zastap;

// The working window is active with the keyboard in `w`, as after a click into it.
void kliknij(program::Program &, ui::MdiChild *, QWidget *w)
{
    klawiatura::kliknijW(w);
}

// An amount in grosze as the printouts and grids write it: "2 080,00".
QString kwota(long long grosze)
{
    QString cale = QString::number(grosze / 100);
    for (int i = cale.size() - 3; i > 0; i -= 3)
        cale.insert(i, QLatin1Char(' '));
    return cale + QLatin1Char(',') + QStringLiteral("%1").arg(grosze % 100, 2, 10, QLatin1Char('0'));
}

struct Linia {
    const char *opis; // the register's description line
    int stawka;       // percent
    long long netto;  // grosze
    long long vat() const { return (netto * stawka + 50) / 100; }
};

struct Faktura {
    bool sprzedaz;
    const char *numer;
    const char *rejestr;
    std::vector<Linia> linie;
    long long netto() const
    {
        long long s = 0;
        for (const Linia &l : linie)
            s += l.netto;
        return s;
    }
    long long vat() const
    {
        long long s = 0;
        for (const Linia &l : linie)
            s += l.vat();
        return s;
    }
};

TEST(VatRoad, ABookkeeperKeepsAMonthsVatRegistersFromTheKeyboard)
{
    program::Program p(program::zDemo);
    p.uruchom();
    demo::zaloguj(p);
    ASSERT_TRUE(dmMain && sesjaMain()->PobierzZalogowany()) << qPrintable(p.boxes.texts().join('|'));
    ASSERT_TRUE(DM);
    p.boxes.clear();
    const int iOkres = sesjaMain()->PobierzOkresJV();
    const int iRok = demo::kRok;
    // The demo's supplier and customer, and the rates of 23, 8 and 5 % in use in its year.
    const QString dostawca = QStringLiteral("Hurtownia Kartka"), odbiorca = QStringLiteral("Szkoła nr 1");
    const std::vector<Faktura> faktury = {
        {false, "FZ/5/2026", "Zakup usług",
         {{"Usługi 23%", 23, 100000}, {"Usługi 8%", 8, 50000}, {"Usługi 5%", 5, 20000}, {"Usługi 0%", 0, 10000}}},
        {true, "FS/5/2026", "Sprzedaż usług",
         {{"Usługi 23%", 23, 200000}, {"Usługi 8%", 8, 100000}, {"Usługi 5%", 5, 40000}, {"Usługi 0%", 0, 30000}}},
    };
    std::map<bool, int> idFaktury;
    for (const Faktura &fa : faktury) {
        SCOPED_TRACE(fa.numer);
        // The list from the menu, Ins for a new invoice.
        QAction *menu = p.okno->findChild<QAction *>(fa.sprzedaz ? QStringLiteral("actFakturySprzedazy") : QStringLiteral("actFakturyZakupu"));
        ASSERT_TRUE(menu);
        menu->trigger();
        QCoreApplication::processEvents();
        TfrmFaktury *lista = fa.sprzedaz ? static_cast<TfrmFaktury *>(frmFS) : static_cast<TfrmFaktury *>(frmFZ);
        ASSERT_TRUE(lista) << qPrintable(p.boxes.texts().join('|'));
        kliknij(p, lista, lista->grdFaktury);
        klawisz(Qt::Key_Insert);
        TfrmFakturaDane *o = fa.sprzedaz ? static_cast<TfrmFakturaDane *>(frmFSDane) : static_cast<TfrmFakturaDane *>(frmFZDane);
        ASSERT_TRUE(o) << qPrintable(p.boxes.texts().join('|'));
        ASSERT_TRUE(wybierz(o->cmbRejestr, QString::fromUtf8(fa.rejestr))) << qPrintable(o->cmbRejestr->currentText());
        zastap(o->edtNrFaktury, QString::fromLatin1(fa.numer));
        zastap(o->edtSkrot, fa.sprzedaz ? odbiorca : dostawca);
        zastap(o->edtTerminZaplaty, QDate(iRok, iOkres, 26).toString(QStringLiteral("dd-MM-yyyy")));
        ASSERT_TRUE(wybierz(o->cmbSposobZaplaty, QStringLiteral("P - przelew")));

        // Each line through the VAT line editor: Ins, the description chosen, the net typed, Ctrl+S.
        for (const Linia &l : fa.linie) {
            SCOPED_TRACE(l.opis);
            bool zapisana = false;
            auto edytor = testenv::whenDialogShown([&](QDialog *d) {
                auto *e = static_cast<TfrmRejestrDane *>(d);
                if (!wybierz(e->cmbWyborOpisu, QString::fromUtf8(l.opis))) {
                    e->btnAnuluj->click();
                    return;
                }
                emit e->cmbWyborOpisu->activated(e->cmbWyborOpisu->currentIndex());
                zastap(e->dbeNetto, kwota(l.netto).remove(QLatin1Char(' ')));
                klawisz(Qt::Key_S, Qt::ControlModifier);
                zapisana = e->bZapisane;
                if (!zapisana) {
                    e->btnAnuluj->click();
                }
            });
            kliknij(p, o, o->grdLinie);
            klawisz(Qt::Key_Insert);
            ASSERT_TRUE(edytor.fired()) << qPrintable(p.boxes.texts().join('|'));
            EXPECT_TRUE(zapisana) << qPrintable(p.boxes.texts().join('|'));
        }
        ASSERT_GT(o->iIdFaktury, 0) << qPrintable(p.boxes.texts().join('|'));
        idFaktury[fa.sprzedaz] = o->iIdFaktury;
        const QString tabela = fa.sprzedaz ? QStringLiteral("DOK_FS") : QStringLiteral("DOK_FZ");
        EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT CAST(NETTO_REJ AS NUMERIC(15,2)) || ' ' || CAST(VAT_REJ AS NUMERIC(15,2)) || ' ' || "
                                                "CAST(BRUTTO_REJ AS NUMERIC(15,2)) FROM %1 WHERE ID = ?")
                                     .arg(tabela),
                                 {o->iIdFaktury})
                      .toString(),
                  QStringLiteral("%1 %2 %3")
                      .arg(kwota(fa.netto()).remove(' ').replace(',', '.'), kwota(fa.vat()).remove(' ').replace(',', '.'),
                           kwota(fa.netto() + fa.vat()).remove(' ').replace(',', '.')));

        // F7 posts it: the ledger document opens on its postings, which balance at the gross.
        // The library's setting asks for the posting text from the standard texts: the first
        // one chosen with Alt+W.
        QString sTresc;
        auto tresci = testenv::whenDialogShown(QStringLiteral("frmTresc"), [&](QDialog *d) {
            auto *t = static_cast<TfrmTresc *>(d);
            klawiatura::kliknijW(t->grdTresc);
            if (t->grdTresc->rowCount() > 0) {
                t->grdTresc->setCurrentCell(0, 0);
                sTresc = t->grdTresc->item(0, 0)->text();
            }
            QTest::keyClick(fokus(), Qt::Key_W, Qt::AltModifier);
            QCoreApplication::processEvents();
            if (t->isVisible())
                t->reject();
        });
        kliknij(p, o, o->grdLinie);
        klawisz(Qt::Key_F7);
        EXPECT_TRUE(tresci.fired());
        const int dok = p.firmaWartosc(QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_JV, 0) FROM %1 WHERE ID = ?").arg(tabela), {o->iIdFaktury}).toInt();
        ASSERT_GT(dok, 0) << qPrintable(p.boxes.texts().join('|'));
        // Expected: the gross on the counterparty's settlement account under the register's, the
        // net of each rate on the cost (income) account, its VAT on the input (output) VAT account.
        QStringList oczekiwane;
        auto dekret = [&](const QString &wn, const QString &ma, long long grosze) {
            oczekiwane << QStringLiteral("%1 %2 %3").arg(wn, ma, kwota(grosze).remove(' ').replace(',', '.'));
        };
        const QString rozrachunek = fa.sprzedaz ? QStringLiteral("201-00003") : QStringLiteral("202-00001");
        fa.sprzedaz ? dekret(rozrachunek, QStringLiteral("-"), fa.netto() + fa.vat()) : dekret(QStringLiteral("-"), rozrachunek, fa.netto() + fa.vat());
        for (const Linia &l : fa.linie)
            fa.sprzedaz ? dekret(QStringLiteral("-"), QStringLiteral("700"), l.netto) : dekret(QStringLiteral("402"), QStringLiteral("-"), l.netto);
        for (const Linia &l : fa.linie)
            if (l.vat() > 0)
                fa.sprzedaz ? dekret(QStringLiteral("-"), QStringLiteral("221-2"), l.vat()) : dekret(QStringLiteral("221-1"), QStringLiteral("-"), l.vat());
        QStringList zapisane;
        for (const QString &w : p.firmaWartosc(QStringLiteral("SELECT LIST(IIF(d.ID_KONTO_WN > 0, w.NAZWA_WYSWIETLANA, '-') || ' ' || "
                                                              "IIF(d.ID_KONTO_MA > 0, m.NAZWA_WYSWIETLANA, '-') || ' ' || CAST(d.KWOTA AS NUMERIC(15,2)), '|') "
                                                              "FROM (SELECT * FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? ORDER BY LP) d "
                                                              "LEFT JOIN JV_PLANKONT w ON w.ID = d.ID_KONTO_WN LEFT JOIN JV_PLANKONT m ON m.ID = d.ID_KONTO_MA"),
                                                {dok})
                                   .toString()
                                   .split(QLatin1Char('|')))
            zapisane << w;
        EXPECT_EQ(zapisane, oczekiwane) << qPrintable(p.boxes.texts().join('|'));
        for (ui::MdiChild *c : p.okno->mdiChildren())
            if (c != o && c != lista && c->formClassName() == QStringLiteral("TfrmDokumentyDane")) {
                c->close();
                QCoreApplication::processEvents();
            }
        // Ctrl+S closes the editor; the list is back, on the invoice.
        kliknij(p, o, o->edtNrFaktury);
        klawisz(Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(fa.sprzedaz ? static_cast<void *>(frmFSDane) : static_cast<void *>(frmFZDane), nullptr) << qPrintable(p.boxes.texts().join('|'));
        EXPECT_TRUE(lista->isEnabled());
        lista->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const Faktura &zakup = faktury[0], &sprzedaz = faktury[1];

    // A correction note to the purchase invoice: typed, saved and printed from the purchase list.
    p.okno->findChild<QAction *>(QStringLiteral("actFakturyZakupu"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frmFZ);
    ASSERT_TRUE(DM->queFZ->locate(QStringLiteral("ID"), idFaktury[false]));
    auto *btnNota = frmFZ->findChild<QPushButton *>(QStringLiteral("btnNota"));
    ASSERT_TRUE(btnNota);
    klawiatura::kliknijW(btnNota);
    klawisz(Qt::Key_Space);
    TfrmFZNota *nota = frmFZNota;
    ASSERT_TRUE(nota) << qPrintable(p.boxes.texts().join('|'));
    zastap(nota->edtNrNoty, QStringLiteral("NK/1/2026"));
    zastap(nota->edtData, QDate(iRok, iOkres, 20).toString(QStringLiteral("dd-MM-yyyy")));
    zastap(nota->edtMiesiac, QStringLiteral("maj 2026"));
    zastap(nota->edtTrescKor[0], QStringLiteral("Nabywca: GZUK Przykladowo"));
    zastap(nota->edtTresc[0], QStringLiteral("Nabywca: GZUK Przykładowo"));
    klawiatura::kliknijW(nota->btnZapisz);
    klawisz(Qt::Key_Space);
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT n.NR_NOTY || '|' || n.MIESIAC FROM DOK_FZ_NOTA n JOIN DOK_FZ f ON f.ID_NOTY = n.ID "
                                            "WHERE f.ID = ?"),
                             {idFaktury[false]})
                  .toString(),
              QStringLiteral("NK/1/2026|maj 2026"))
        << qPrintable(p.boxes.texts().join('|'));
    const QString plikNoty = p.folder.file(QStringLiteral("nota.pdf"));
    {
        testenv::ZapisPodgladu zapis(plikNoty);
        klawiatura::kliknijW(nota->btnDrukuj);
        klawisz(Qt::Key_Space);
        EXPECT_EQ(zapis.strony(), 1) << qPrintable(p.boxes.texts().join('|'));
    }
    const QString tNoty = testenv::pdfText(plikNoty);
    if (!tNoty.isNull()) {
        // The long names wrap within their column.
        for (const char *t : {"NK/1/2026", "FZ/5/2026", "maj 2026", "Hurtownia Papiernicza Kartka Sp. z", "5250000015",
                              "Gminny Zakład Usług Komunalnych", "1234500672", "Przykładowo", "Nabywca: GZUK Przykladowo"})
            EXPECT_TRUE(tNoty.contains(QString::fromUtf8(t))) << t << "\n" << tNoty.toStdString();
    }
    nota->close();
    QCoreApplication::processEvents();
    frmFZ->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A goods receipt of the month, typed from the purchase list's "PZ-tki": Ins, its date,
    // number, warehouse and net, Ctrl+S. It waits for its invoice, so R2 counts it as not invoiced.
    // The demo's warehouse "01" gets its receipts' posting template first, in the registers'
    // posting tables: "Dodaj" of the receipts on the purchase side, the warehouse chosen, the
    // stock on 310 against 300.
    p.okno->findChild<QAction *>(QStringLiteral("actVatTabDekretacji"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frmSlownikDekrety) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(frmSlownikDekrety->cmbRodzaj->currentIndex(), 0);
    auto szablon = testenv::whenDialogShown([&](QDialog *d) {
        auto *e = qobject_cast<TfrmSlownikDekretyDane *>(d);
        ASSERT_TRUE(e);
        EXPECT_TRUE(wybierz(e->cmbMagazyn, QStringLiteral("01 Magazyn główny"))) << qPrintable(e->cmbMagazyn->currentText());
        zastap(e->edtWn, QStringLiteral("310"));
        zastap(e->edtMa, QStringLiteral("300"));
        klawiatura::kliknijW(e->btnZapisz);
        klawisz(Qt::Key_Space);
        if (d->isVisible()) {
            ADD_FAILURE() << "the template's editor stayed open: " << qPrintable(p.boxes.texts().join('|'));
            d->reject();
        }
    });
    klawiatura::kliknijW(frmSlownikDekrety->btnDodajPZ);
    klawisz(Qt::Key_Space);
    ASSERT_TRUE(szablon.fired());
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT RODZAJ || ' ' || NR_MAGAZYNU || ' ' || WZOR_WN || ' ' || WZOR_MA FROM RE_TAB_DEKRETY_PZ"))
                  .toString(),
              QStringLiteral("1 01 310 300"));
    frmSlownikDekrety->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const long long wartoscPZ = zakup.netto();
    p.okno->findChild<QAction *>(QStringLiteral("actFakturyZakupu"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frmFZ);
    klawiatura::kliknijW(frmFZ->btnPZ);
    klawisz(Qt::Key_Space);
    TfrmPZ *listaPZ = frmPZ;
    ASSERT_TRUE(listaPZ) << qPrintable(p.boxes.texts().join('|'));
    klawiatura::kliknijW(listaPZ->grdPZ);
    klawisz(Qt::Key_Insert);
    TfrmPZDane *pzDane = frmPZDane;
    ASSERT_TRUE(pzDane) << qPrintable(p.boxes.texts().join('|'));
    zastap(pzDane->edtData, QDate(iRok, iOkres, 12).toString(QStringLiteral("dd-MM-yyyy")));
    zastap(pzDane->edtNrDok, QStringLiteral("7"));
    ASSERT_TRUE(wybierz(pzDane->cmbMagazyn, QStringLiteral("01")));
    zastap(pzDane->edtWartosc, kwota(wartoscPZ).remove(QLatin1Char(' ')));
    klawiatura::kliknijW(pzDane->edtWartosc);
    klawisz(Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmPZDane, nullptr) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT ID_OKRESU || ' ' || NR_DOKUMENTU || ' ' || CAST(WARTOSC AS NUMERIC(15,2)) FROM RE_PZ"))
                  .toString(),
              QStringLiteral("%1 7 %2").arg(iOkres).arg(kwota(wartoscPZ).remove(' ').replace(',', '.')))
        << qPrintable(p.boxes.texts().join('|'));
    listaPZ->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(frmFZ);
    EXPECT_TRUE(frmFZ->isEnabled());
    frmFZ->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The statements from the chooser: R3 of each register side, R4 of output and input VAT.
    auto bezSpacji = [](QString t) { return t.remove(QLatin1Char(' ')); };
    const QString miesiac = QStringLiteral("Maj%1").arg(iRok);
    auto drukuj = [&](QPushButton *b, const QString &nazwa) {
        const QString plik = p.folder.file(nazwa);
        {
            testenv::ZapisPodgladu zapis(plik);
            klawiatura::kliknijW(b);
            klawisz(Qt::Key_Space);
            EXPECT_GE(zapis.strony(), 1) << qPrintable(nazwa) << qPrintable(p.boxes.texts().join('|'));
        }
        return bezSpacji(testenv::pdfText(plik));
    };
    p.okno->findChild<QAction *>(QStringLiteral("actVatWyborZest"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frmWyborZestawien);
    // The chooser opens with the keyboard in its tree, not on its toolbar.
    EXPECT_EQ(klawiatura::fokus(), frmWyborZestawien->tvZestawienia)
        << (klawiatura::fokus() ? klawiatura::fokus()->objectName().toStdString() : "nothing has the keyboard");
    // A statement of the chooser's tree reached with the arrows, Enter.
    auto otworz = [&](int i) {
        QTreeWidget *drzewo = frmWyborZestawien->tvZestawienia;
        QTreeWidgetItem *cel = drzewo->topLevelItem(0)->child(i);
        klawiatura::kliknijW(drzewo);
        EXPECT_TRUE(klawiatura::strzalkamiDo([drzewo, cel] { return drzewo->currentItem() == cel; }))
            << qPrintable(cel->text(0));
        klawisz(Qt::Key_Return);
    };
    // A combo's entry reached with the arrows.
    auto wybierz = [](QComboBox *c, int i) {
        klawiatura::kliknijW(c);
        EXPECT_TRUE(klawiatura::strzalkamiDo([c, i] { return c->currentIndex() == i; })) << qPrintable(c->objectName());
    };
    otworz(2);
    ASSERT_TRUE(frmZestawieniaVat) << qPrintable(p.boxes.texts().join('|'));
    for (const Faktura *fa : {&zakup, &sprzedaz}) {
        SCOPED_TRACE(fa->numer);
        wybierz(frmZestawieniaVat->cmbRodzaj, fa->sprzedaz ? 1 : 0);
        wybierz(frmZestawieniaVat->cmbOkres, iOkres - 1);
        const QString t = drukuj(frmZestawieniaVat->btnDrukuj, fa->sprzedaz ? QStringLiteral("r3s.pdf") : QStringLiteral("r3z.pdf"));
        // The purchase register puts the net taxed at a rate and the net at 0 % in columns of
        // their own; the sales register the whole net.
        QStringList oczekiwane{QStringLiteral("(R3)"), QString::fromLatin1(fa->numer), miesiac, bezSpacji(kwota(fa->netto() + fa->vat())),
                               bezSpacji(kwota(fa->vat()))};
        if (fa->sprzedaz)
            oczekiwane << bezSpacji(kwota(fa->netto()));
        else
            oczekiwane << bezSpacji(kwota(fa->netto() - fa->linie.back().netto)) << bezSpacji(kwota(fa->linie.back().netto));
        for (const QString &w : oczekiwane)
            EXPECT_TRUE(t.contains(w)) << qPrintable(w) << "\n" << t.toStdString();
    }
    frmZestawieniaVat->close();
    QCoreApplication::processEvents();
    otworz(3);
    ASSERT_TRUE(frmZestawieniaPodatek) << qPrintable(p.boxes.texts().join('|'));
    for (const Faktura *fa : {&sprzedaz, &zakup}) {
        SCOPED_TRACE(fa->numer);
        wybierz(frmZestawieniaPodatek->cmbOd, iOkres - 1);
        wybierz(frmZestawieniaPodatek->cmbDo, iOkres - 1);
        QRadioButton *strona = fa->sprzedaz ? frmZestawieniaPodatek->rbNalezny : frmZestawieniaPodatek->rbNaliczony;
        klawiatura::kliknijW(strona);
        klawisz(Qt::Key_Space);
        EXPECT_TRUE(strona->isChecked());
        const QString t = drukuj(frmZestawieniaPodatek->btnDrukuj, fa->sprzedaz ? QStringLiteral("r4s.pdf") : QStringLiteral("r4z.pdf"));
        QStringList oczekiwane{QStringLiteral("(R4)"), miesiac, bezSpacji(kwota(fa->vat()))};
        if (fa->sprzedaz) {
            // Output VAT by rate, the whole net and gross.
            oczekiwane << QStringLiteral("Podateknależny") << bezSpacji(kwota(fa->netto() + fa->vat()));
            for (const Linia &l : fa->linie)
                oczekiwane << QStringLiteral("Stawka:%1%").arg(l.stawka) << bezSpacji(kwota(l.netto));
        } else {
            // Input VAT of the lines it may be deducted from: the 0 % line deducts nothing.
            const long long netto = fa->netto() - fa->linie.back().netto;
            oczekiwane << QStringLiteral("Podateknaliczony") << QStringLiteral("wtymodliczeniecałkowite") << bezSpacji(kwota(netto + fa->vat()))
                       << bezSpacji(kwota(netto));
        }
        for (const QString &w : oczekiwane)
            EXPECT_TRUE(t.contains(w)) << qPrintable(w) << "\n" << t.toStdString();
    }
    frmZestawieniaPodatek->close();
    QCoreApplication::processEvents();
    // R2 for the month, with the receipts' lines: the receipt's line, its warehouse's sum and the
    // sum not invoiced.
    otworz(1);
    ASSERT_TRUE(frmZestawienia) << qPrintable(p.boxes.texts().join('|'));
    wybierz(frmZestawienia->cmbOd, iOkres - 1);
    wybierz(frmZestawienia->cmbDo, iOkres - 1);
    klawiatura::kliknijW(frmZestawienia->rbPozycjami);
    klawisz(Qt::Key_Space);
    EXPECT_TRUE(frmZestawienia->rbPozycjami->isChecked());
    {
        const QString t = drukuj(frmZestawienia->btnDrukuj, QStringLiteral("r2.pdf"));
        for (const QString &w : {QStringLiteral("(R2)"), QStringLiteral("zaokres:%1").arg(miesiac), QStringLiteral("Razemmagazyn01"),
                                 QStringLiteral("wtymniefakturowane")})
            EXPECT_TRUE(t.contains(w)) << qPrintable(w) << "\n" << t.toStdString();
        const QStringList linie = testenv::pdfLines(p.folder.file(QStringLiteral("r2.pdf")));
        const QString wiersz = linie.filter(QStringLiteral("------------------")).value(0);
        const QString dataPZ = sys::dateToStr(QDate(iRok, iOkres, 12));
        for (const QString &w : {QStringLiteral("1. 01"), dataPZ + QStringLiteral(" 7 "), kwota(wartoscPZ)})
            EXPECT_TRUE(wiersz.contains(w)) << qPrintable(w) << "\n" << linie.join('\n').toStdString();
        // Each sum is the one receipt: the warehouse's, the whole, and both not invoiced.
        EXPECT_EQ(t.count(bezSpacji(kwota(wartoscPZ))), 5) << t.toStdString();
    }
    frmZestawienia->close();
    QCoreApplication::processEvents();
    otworz(0);
    ASSERT_TRUE(frmZestawieniaFaktury) << qPrintable(p.boxes.texts().join('|'));
    {
        const QString t = drukuj(frmZestawieniaFaktury->btnDrukuj, QStringLiteral("r1.pdf"));
        for (const QString &w : {QStringLiteral("(R1)"), QStringLiteral("FZ/5/2026"), bezSpacji(kwota(zakup.netto() + zakup.vat()))})
            EXPECT_TRUE(t.contains(w)) << qPrintable(w) << "\n" << t.toStdString();
    }
    p.okno->closeAllChildren();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The month's VAT-7: a new return for May computed from the registers, in whole złoty.
    p.okno->findChild<QAction *>(QStringLiteral("actSprawozVat7"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frmVAT7) << qPrintable(p.boxes.texts().join('|'));
    klawiatura::kliknijW(frmVAT7->btnDodajVAT7);
    klawisz(Qt::Key_Space);
    TfrmVAT7Dane *vat7 = frmVAT7Dane;
    ASSERT_TRUE(vat7) << qPrintable(p.boxes.texts().join('|'));
    klawiatura::kliknijW(vat7->cmbOkres);
    QTest::keyClick(vat7->cmbOkres, Qt::Key_Home);
    for (int i = 0; i < vat7->cmbOkres->count() && vat7->cmbOkres->currentData().toList().value(0).toInt() != iOkres; ++i)
        QTest::keyClick(vat7->cmbOkres, Qt::Key_Down);
    ASSERT_EQ(vat7->cmbOkres->currentData().toList().value(0).toInt(), iOkres);
    klawiatura::kliknijW(vat7->btnPobierz);
    klawisz(Qt::Key_Space);
    const long long nalezny = sprzedaz.vat(), naliczony = zakup.vat();
    auto zl = [](long long grosze) { return QString::number((grosze + 50) / 100); };
    // The boxes of each taxed rate (net and tax) and of the input tax on other purchases.
    const std::map<int, std::pair<int, int>> pola{{23, {29, 30}}, {8, {27, 28}}, {5, {25, 26}}};
    for (const Linia &l : sprzedaz.linie) {
        if (!pola.count(l.stawka))
            continue;
        SCOPED_TRACE(l.stawka);
        EXPECT_EQ(vat7->pozycje[pola.at(l.stawka).first]->text(), zl(l.netto));
        EXPECT_EQ(vat7->pozycje[pola.at(l.stawka).second]->text(), zl(l.vat()));
    }
    EXPECT_EQ(vat7->pozycje[51]->text(), zl(zakup.netto() - zakup.linie.back().netto));
    EXPECT_EQ(vat7->pozycje[52]->text(), zl(naliczony));
    EXPECT_EQ(vat7->sumy[46]->text(), zl(nalezny)) << "the output tax total";
    EXPECT_EQ(vat7->sumy[58]->text(), zl(nalezny - naliczony)) << "payable";
    const long long podstawa = vat7->sumy[45]->text().toLongLong();

    // The demo's user has no name of its own: the person filling the return in typed.
    zastap(vat7->pola.value(QStringLiteral("IMIE")), QStringLiteral("Anna"));
    zastap(vat7->pola.value(QStringLiteral("NAZWISKO")), QStringLiteral("Nowak"));
    // The exempt supplies typed into box 20, the return saved with Ctrl+S from that box.
    klawiatura::kliknijW(vat7->pozycje[20]);
    vat7->pozycje[20]->selectAll();
    pisz(QStringLiteral("250"));
    klawisz(Qt::Key_Tab);
    klawiatura::kliknijW(vat7->pozycje[20]);
    klawisz(Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frmVAT7Dane) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM RE_VAT7 WHERE ID_OKRESU = ? AND C20 = 250 AND C30 = ? AND BLOKADA = 0"),
                             {iOkres, zl(sprzedaz.linie.front().vat()).toInt()})
                  .toInt(),
              1);

    // F2 in the list opens it again as saved; Ctrl+P from a box chooses the page, each page printed.
    klawiatura::kliknijW(frmVAT7->DBGrid1);
    klawisz(Qt::Key_F2);
    vat7 = frmVAT7Dane;
    ASSERT_TRUE(vat7) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(vat7->pozycje[20]->text(), QStringLiteral("250"));
    EXPECT_EQ(vat7->sumy[45]->text(), QString::number(podstawa + 250)) << "the base total with the exempt supplies";
    // The program has no form of the demo's year: the first page's printout says so and prints
    // nothing; the third, the annotations, prints.
    int stron = -1;
    QStringList komunikaty;
    auto wybor = testenv::whenDialogShown([&](QDialog *d) {
        auto *okno = static_cast<TfrmWydrukVAT7 *>(d);
        klawiatura::kliknijW(okno->rbStrona[0]);
        klawisz(Qt::Key_Space);
        EXPECT_EQ(okno->iStrona(), 1);
        p.boxes.clear();
        klawisz(Qt::Key_P, Qt::ControlModifier);
        komunikaty = p.boxes.texts();
        klawiatura::kliknijW(okno->rbStrona[2]);
        klawisz(Qt::Key_Space);
        EXPECT_EQ(okno->iStrona(), 3);
        {
            testenv::ZapisPodgladu zapis(p.folder.file(QStringLiteral("vat7-3.pdf")));
            klawisz(Qt::Key_P, Qt::ControlModifier);
            stron = zapis.strony();
        }
        klawiatura::kliknijW(okno->rbStrona[0]);
        klawisz(Qt::Key_Escape);
        if (okno->isVisible())
            okno->reject();
    });
    klawiatura::kliknijW(vat7->pozycje[29]);
    klawisz(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(wybor.fired()) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Program nie ma wzoru formularza VAT-7 na rok %1: drukuje formularze deklaracji "
                                                     "za lata 2009–2011. Deklarację za rok %1 złóż na aktualnym formularzu urzędowym.")
                                          .arg(iRok)});
    EXPECT_EQ(stron, 1) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_FALSE(testenv::pdfText(p.folder.file(QStringLiteral("vat7-3.pdf"))).isEmpty());
    klawiatura::kliknijW(vat7->pozycje[20]);
    klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmVAT7Dane) << "Esc closes an editor without changes at once";

    // Locked from the grid's pop-up menu, the return is then kept from deletion.
    QAction *zablokuj = nullptr;
    for (QAction *a : frmVAT7->DBGrid1->actions())
        if (QString(a->text()).remove(QLatin1Char('&')) == QStringLiteral("Zablokuj zmiany w wybranej deklracji"))
            zablokuj = a;
    ASSERT_TRUE(zablokuj);
    p.boxes.answer(testenv::Button::Yes);
    zablokuj->trigger();
    klawiatura::kliknijW(frmVAT7->DBGrid1);
    p.boxes.clear();
    klawisz(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(p.boxes.last().text, QStringLiteral("Deklaracja zablokowana"));
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM RE_VAT7 WHERE ID_OKRESU = ? AND BLOKADA = 1"), {iOkres}).toInt(), 1);
    p.okno->closeAllChildren();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The CIT-2 advance from the posted invoices: a new return for January to May, its
    // parameters looked at in their window, computed, saved by Ctrl+S,
    // opened again by F2 and both pages printed and read back.
    p.okno->findChild<QAction *>(QStringLiteral("actSprawozCIT2"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frmCIT2) << qPrintable(p.boxes.texts().join('|'));
    klawiatura::kliknijW(frmCIT2->DBGrid1);
    klawisz(Qt::Key_Insert);
    TfrmCIT2Dane *cit2 = frmCIT2Dane;
    ASSERT_TRUE(cit2) << qPrintable(p.boxes.texts().join('|'));
    ASSERT_EQ(cit2->edtData_od->date(), QDate(iRok, 1, 1));
    ASSERT_EQ(cit2->edtData_do->date().month(), iOkres);
    EXPECT_EQ(cit2->pola[QStringLiteral("NAZWA_PELNA")]->text(), QStringLiteral("Gminny Zakład Usług Komunalnych w Przykładowie"))
        << "the company's header";
    klawiatura::kliknijW(cit2->btnParametry);
    klawisz(Qt::Key_Space);
    ASSERT_TRUE(frmCIT2Par) << qPrintable(p.boxes.texts().join('|'));
    // The demo's parameters: the income from the sales accounts' cumulative credit turnover, the
    // costs from the cost accounts' cumulative debit.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT LIST(r.POZYCJA || ' ' || k.NAZWA_WYSWIETLANA || ' ' || r.STRONA || r.ZNAK, '|') FROM "
                                            "(SELECT * FROM RE_CIT2_PAR ORDER BY POZYCJA, ID) r JOIN JV_PLANKONT k ON k.ID = r.ID_KONTA"))
                  .toString(),
              QStringLiteral("19 700 NM+|19 730 NM+|21 401 NW+|21 402 NW+"));
    klawiatura::kliknijW(frmCIT2Par->DBGrid1);
    klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frmCIT2Par);
    ASSERT_TRUE(cit2->isEnabled());
    klawiatura::kliknijW(cit2->btnPobierz);
    klawisz(Qt::Key_Space);
    auto zlGr = [](long long grosze) { return QStringLiteral("%1,%2").arg(grosze / 100).arg(grosze % 100, 2, 10, QLatin1Char('0')); };
    EXPECT_EQ(cit2->pozycje[19]->text(), zlGr(sprzedaz.netto())) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(cit2->pozycje[21]->text(), zlGr(zakup.netto()));
    const long long dochod = sprzedaz.netto() - zakup.netto();
    EXPECT_EQ(cit2->sumy[22]->text(), zlGr(dochod));
    const long long stawka = cit2->pozycje[37]->text().toLongLong();
    const long long podstawaCit2 = dochod / 100;
    const long long podatek = podstawaCit2 * stawka;  // grosze: whole złoty times the rate in percent
    zastap(cit2->pola.value(QStringLiteral("IMIE")), QStringLiteral("Anna"));
    zastap(cit2->pola.value(QStringLiteral("NAZWISKO")), QStringLiteral("Nowak"));
    klawiatura::kliknijW(cit2->pozycje[19]);
    p.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frmCIT2Dane) << qPrintable(p.boxes.texts().join('|'));
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM RE_CIT2 WHERE P19 = ? AND P21 = ?"),
                             {QString::number(sprzedaz.netto() / 100.0, 'f', 2), QString::number(zakup.netto() / 100.0, 'f', 2)})
                  .toInt(),
              1);
    klawiatura::kliknijW(frmCIT2->DBGrid1);
    klawisz(Qt::Key_F2);
    cit2 = frmCIT2Dane;
    ASSERT_TRUE(cit2);
    QStringList stronyCit2;
    auto wyborCit2 = testenv::whenDialogShown([&](QDialog *d) {
        auto *okno = static_cast<TfrmWydrukCIT2 *>(d);
        for (int s = 0; s < 2; ++s) {
            klawiatura::kliknijW(okno->rbStrona[s]);
            klawisz(Qt::Key_Space);
            const QString plik = p.folder.file(QStringLiteral("cit2-%1.pdf").arg(s + 1));
            {
                testenv::ZapisPodgladu zapis(plik);
                klawisz(Qt::Key_P, Qt::ControlModifier);
                EXPECT_GE(zapis.strony(), 1) << qPrintable(p.boxes.texts().join('|'));
            }
            stronyCit2 << testenv::pdfText(plik);
        }
        klawiatura::kliknijW(okno->rbStrona[0]);
        klawisz(Qt::Key_Escape);
        if (okno->isVisible())
            okno->reject();
    });
    klawiatura::kliknijW(cit2->pozycje[19]);
    klawisz(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(wyborCit2.fired()) << qPrintable(p.boxes.texts().join('|'));
    ASSERT_EQ(stronyCit2.size(), 2);
    EXPECT_EQ(testenv::lineWith(stronyCit2[0], QStringLiteral("Przychody")), QStringLiteral("Przychody 19. ") + zlGr(sprzedaz.netto()));
    EXPECT_EQ(testenv::lineWith(stronyCit2[0], QStringLiteral("Dochód 22.")), QStringLiteral("Dochód 22. ") + zlGr(dochod));
    EXPECT_EQ(testenv::lineWith(stronyCit2[1], QStringLiteral("Podstawa opodatkowania")),
              QStringLiteral("Podstawa opodatkowania 35. %1").arg(podstawaCit2));
    EXPECT_EQ(testenv::lineWith(stronyCit2[1], QStringLiteral("Podatek należny")), QStringLiteral("Podatek należny 38. ") + zlGr(podatek));
    klawiatura::kliknijW(cit2->pozycje[19]);
    klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmCIT2Dane);
    p.okno->closeAllChildren();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The registers' month close, alone on the screen: each month up to May closed in turn.
    p.okno->findChild<QAction *>(QStringLiteral("actVATZamkRej"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frmZamkniecieRejestru) << qPrintable(p.boxes.texts().join('|'));
    for (int m = 1; m <= iOkres; ++m) {
        p.boxes.answer(testenv::Button::Yes);
        klawiatura::kliknijW(frmZamkniecieRejestru->btnZamknijRejestr);
        klawisz(Qt::Key_Space);
    }
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROK_OBRACHUNKOWY WHERE ID BETWEEN 1 AND ? AND ZAVATOWANY = 1"), {iOkres})
                  .toInt(),
              iOkres)
        << qPrintable(p.boxes.texts().join('|'));
    p.okno->closeAllChildren();
    QCoreApplication::processEvents();
    // June stays open.
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT ZAVATOWANY FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {iOkres + 1}).toInt(), 0);
}

} // namespace

