// The stockroom's statements as the clerk prints them at the month's end, on an installation
// as Administrator makes it with a month of documents typed into XQ: each opened from XQ's
// menus by their access letters, the statement reached in the chooser's tree with the arrows,
// its days typed, Ctrl+P pressed in a field, the preview saved as PDF by its keys and read back;
// the current stock of the warehouse and an item's turnover reached from it likewise. The
// figures are worked out here from the quantities and prices typed.

#include "magazynier.h"

#include "stockroom/slowniki.h"
#include "stockroom/tfrmobrotyindeksu.h"
#include "stockroom/tfrmstanindeksu.h"
#include "stockroom/tfrmstanywmagazynie.h"
#include "stockroom/tfrmwydrukdokumentu.h"
#include "stockroom/tfrmwyborzestawien.h"
#include "stockroom/tfrmzestawieniedok.h"
#include "stockroom/tfrmzestawienieindeksy.h"
#include "stockroom/tfrmzestawieniekosztow.h"
#include "stockroom/tfrmzestawienieobrotow.h"
#include "stockroom/tfrmzestawieniestanumagazynu.h"
#include "stockroom/zestawieniawybor.h"

#include "testing/tools.h"
#include "testing/windowchecks.h"
#include "testing/zapispodgladu.h"

#include <fb/dataset.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>

#include <QDateEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>
#include <QTableWidget>
#include <QTreeWidget>

namespace drogazestawien {

using namespace magazynier;
using klawiatura::fokus;
using klawiatura::klawisz;

// The date typed into its field as the installation writes dates.
void wpiszDate(QDateEdit *pole, const QDate &data)
{
    klawiatura::kliknijW(pole);
    ASSERT_EQ(fokus(), pole);
    klawiatura::pisz(data.toString(pole->displayFormat()));
    klawisz(Qt::Key_Tab);
    EXPECT_EQ(pole->date(), data);
    pole->setFocus(Qt::TabFocusReason);
}

// The chooser's node of a statement, reached with the arrows from the top of its tree.
bool doWezla(TfrmWyborZestawienXQ *w, int iNumer)
{
    klawiatura::kliknijW(w->treeRep);
    return klawiatura::strzalkamiDo(
        [w, iNumer] { return w->treeRep->currentItem() && w->treeRep->currentItem()->data(0, Qt::UserRole).toInt() == iNumer; });
}

// The statement window the chooser opened, whichever it is.
TfrmZestawienieXQ *oknoZestawienia()
{
    for (TfrmZestawienieXQ *o : {static_cast<TfrmZestawienieXQ *>(frmZestawienieDok), static_cast<TfrmZestawienieXQ *>(frmZestawienieObrotow),
                                 static_cast<TfrmZestawienieXQ *>(frmZestawienieStanuMagazynu),
                                 static_cast<TfrmZestawienieXQ *>(frmZestawienieKosztow),
                                 static_cast<TfrmZestawienieXQ *>(frmZestawienieIndeksy)})
        if (o)
            return o;
    return nullptr;
}

TEST(DrogaZestawien, EveryStatementOfXQsMenusPrintedByKeysFromAMonthOfDocuments)
{
    Magazynier m;
    ASSERT_NO_FATAL_FAILURE(m.zalogujZeSlownikami());
    m.boxes.clear();

    // The month: cement received twice at two prices, sand once, cement issued across both
    // layers of cement.
    const Decimal qC1 = d("10"), cC1 = d("2.00"), qC2 = d("5"), cC2 = d("3.00"), qP = d("20"), cP = d("1.50"), qRw = d("12");
    ASSERT_NO_FATAL_FAILURE(m.przyjeciaMiesiaca());
    // The issue goes to the cost account 401, which the warehouse's issues take from the
    // ledger's chart once the warehouse works with the ledger.
    const int k401 = m.firmaWartosc(QStringLiteral("SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '401'")).toInt();
    m.firmaWartosc(QStringLiteral("INSERT INTO XQ_KONTA_JV (ID, ID_MAGAZYNU, ID_KODU_DOK, ID_KONTA_JV) VALUES (1, ?, 7, ?)"),
                   {Magazynier::kGlowny, k401});
    m.firmaWartosc(QStringLiteral("UPDATE KL_MAGAZYNY SET CZY_JV = 1 WHERE ID = ?"), {Magazynier::kGlowny});
    {
        TfrmDokXQ *o = m.dokumenty(Magazynier::kGlowny);
        ASSERT_TRUE(o);
        TfrmDokumentyGlowka *rw = m.naglowek(o, 7, m.dostawca);
        ASSERT_TRUE(rw);
        ASSERT_NO_FATAL_FAILURE(m.pozycja(rw, QStringLiteral("CEM-1"), QStringLiteral("12"), {}, k401));
        m.zamknijNaglowek(rw);
        o->close();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(m.tekst(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_MAGAZYNU = ?"), {Magazynier::kGlowny}), QStringLiteral("4"))
        << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    // FIFO: the issue takes the whole first layer of cement and two of the second.
    const Decimal przyjete = qC1 * cC1 + qC2 * cC2 + qP * cP;
    const Decimal wydane = qC1 * cC1 + (qRw - qC1) * cC2;
    const Decimal cementZostal = qC1 + qC2 - qRw, cementWartosc = (qC1 + qC2 - qRw) * cC2;
    const Decimal stan = przyjete - wydane;
    ASSERT_EQ(kwota(przyjete), QStringLiteral("65,00"));
    ASSERT_EQ(kwota(stan), QStringLiteral("39,00"));

    const QDate od(kRok, 1, 1), doDnia(kRok, 1, 31);
    const QString sOd = od.toString(QStringLiteral("dd-MM-yyyy")), sDo = doDnia.toString(QStringLiteral("dd-MM-yyyy"));

    // "Zestawienia" → "Wybór zestawień" by their letters.
    m.boxes.clear();
    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Zestawienia"), QStringLiteral("Wybór zestawień")));
    ASSERT_TRUE(frmWyborZestawienXQ) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    TfrmWyborZestawienXQ *wybor = frmWyborZestawienXQ;
    EXPECT_EQ(wybor->caption(), QStringLiteral("Z e s t a w i e n i a  XQ"));
    EXPECT_EQ(fokus(), wybor->treeRep) << "the chooser opens in its tree";

    // M1 belongs to the documents window.
    ASSERT_TRUE(doWezla(wybor, 1));
    klawisz(Qt::Key_Return);
    EXPECT_EQ(m.boxes.texts(), QStringList{QStringLiteral("Wydruk dokumentu możliwy tylko z poziomu magazynu ")});
    EXPECT_TRUE(wybor->isEnabled());

    struct Zestawienie {
        int numer;
        const char *tytul;
        bool bDni;                // the window has the two days
        QStringList oczekiwane;   // patterns the printout holds
        QStringList nieobecne;    // patterns it does not
    };
    const QString rw = QStringLiteral("RW");
    const Zestawienie zestawienia[] = {
        // The documents of the month: receipts and issues, each warehouse's totals.
        {2, "Zestawienie dokumentów", true,
         {QStringLiteral("RW\\s+1\\s+\\S+\\s+Hurtownia Budowlana\\s+CEM-1\\s+Cement\\s+10 kg\\s+2,00\\s+20,00\\s+CEM-1\\s+Cement\\s+2 kg\\s+3,00\\s+"
                         "6,00\\s+Razem dokument:\\s+%1").arg(kwota(wydane)),
          QStringLiteral("przychodowe:\\s+%1").arg(kwota(przyjete)), QStringLiteral("rozchodowe:\\s+%1").arg(kwota(wydane)),
          QStringLiteral("\\( M2 \\) +- Drukowano dnia")},
         {}},
        {22, "Zestawienie dokumentów", true,
         {QStringLiteral("przychodowe:\\s+%1").arg(kwota(przyjete)), QStringLiteral("\\( M2.2 \\)")},
         {}},
        // No receipt is linked to an invoice: none differs from one.
        {23, "Zestawienie PZ z wartością różną od wartości faktury", true, {QStringLiteral("\\( M2.3 \\)")},
         {QStringLiteral("Hurtownia")}},
        // The issue by its counterparty.
        {3, "Zestawienie pobrań", true,
         {QStringLiteral("Hurtownia Budowlana\\s+%1 kg\\s+%2").arg(sIlosc(qRw), kwota(wydane)), QStringLiteral("\\( M3 \\)")},
         {QStringLiteral("Piasek")}},
        // Stock and turnover: cement 15 in, 12 out, 3 left at the newer price.
        {4, "Zestawienie obrotów", true,
         {QStringLiteral("St\\.koń\\.:\\s+%1\\s+kg\\s+%2").arg(sIlosc(cementZostal), kwota(cementWartosc)),
          QStringLiteral("BO na dzień: %1").arg(sOd), QStringLiteral("\\( M4 \\)")},
         {}},
        {44, "Zestawienie obrotów", true,
         {QStringLiteral("BO na dzień: %1\\s+0,00\\s+%2\\s+%3\\s+%4").arg(sOd, kwota(przyjete), kwota(wydane), kwota(stan)),
          QStringLiteral("\\( M44 \\)")},
         {}},
        // Stock as at the month's last day.
        {5, "Zestawienie Stanu Magazynu w/g asortymentów", true,
         {QStringLiteral("na dzień: %1").arg(sDo), QStringLiteral("Razem:\\s+%1\\s+kg\\s+%2").arg(sIlosc(cementZostal), kwota(cementWartosc)),
          // An item of one layer stands on one line without its own total.
          QStringLiteral("PIA-2\\s+Piasek\\s+%1\\s+kg\\s+%2\\s+%3").arg(sIlosc(qP), sCena(cP), kwota(qP * cP)),
          QStringLiteral("R a z e m M a g a z y n : 01 Główny\\s+%1").arg(kwota(stan)), QStringLiteral("KONIEC WYDRUKU"),
          QStringLiteral("\\( M5 \\) +- Drukowano dnia")},
         {}},
        {55, "Zestawienie calego zakładu", true,
         {kwota(stan), QStringLiteral("Stan we wszystich magazynach"), QStringLiteral("\\( M55 \\)")}, {}},
        {6, "Zestawienie Stanu Magazynu w/g rodzajów dokumentów", true, {kwota(stan), QStringLiteral("\\( M6 \\)")}, {}},
        // The cost: both its lines on the account, withdrawals only.
        {7, "Dokumenty w/g kont kosztów", true,
         {QStringLiteral("RW\\s+1\\s+01\\s+CEM-1\\s+10 kg\\s+2,00\\s+20,00"), QStringLiteral("RW\\s+1\\s+01\\s+CEM-1\\s+2 kg\\s+3,00\\s+6,00"),
          QStringLiteral("R A Z E M wszystkie magazyny:\\s+%1").arg(kwota(wydane)), QStringLiteral("w tym pobrania:\\s+%1").arg(kwota(wydane)),
          QStringLiteral("\\( M7 \\)")},
         {QStringLiteral("PZ\\s+\\d")}},
        {8, "Rozdzielnik kosztów materiałowych", true,
         {QStringLiteral("401\\s+01\\s+%1\\s+0,00\\s+%1").arg(kwota(wydane)), QStringLiteral("RAZEM:\\s+%1\\s+0,00\\s+%1").arg(kwota(wydane)),
          QStringLiteral("\\( M8 \\)")},
         {}},
        // The item list: both items.
        {9, "Wydruk asortymentow", false,
         {QStringLiteral("CEM-1\\s+kg\\s+Cement"), QStringLiteral("PIA-2\\s+kg\\s+Piasek"), QStringLiteral("Kartoteka asortymentów"),
          QStringLiteral("\\( M9 \\)")},
         {}},
    };
    for (const Zestawienie &z : zestawienia) {
        SCOPED_TRACE(z.numer);
        m.boxes.clear();
        ASSERT_TRUE(doWezla(wybor, z.numer));
        klawisz(Qt::Key_Return);
        TfrmZestawienieXQ *o = oknoZestawienia();
        ASSERT_TRUE(o) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(o->caption(), QString::fromUtf8(z.tytul));
        // As large as the window is made (the receipts against their invoices a little larger,
        // for the period's whole captions); the item list's small one where it is made too (the
        // others, made beside the chooser, are moved in to fit the program's narrow area).
        QCoreApplication::processEvents();
        QTest::qWait(20);
        if (z.numer == 9) {
            EXPECT_EQ(o->subWindow()->pos(), QPoint(300, 100));
        }
        EXPECT_EQ(o->size(), z.numer == 9 ? QSize(370, 340) : z.numer == 23 ? QSize(360, 420) : QSize(680, 600));
        if (z.bDni) {
            // Every warehouse, chosen with the arrows in the selection.
            if (o->rgCzyWybranyMagazyn->isVisibleTo(o) && o->rgCzyWybranyMagazyn->indeks() != 0) {
                QWidget *radio = o->rgCzyWybranyMagazyn->findChildren<QAbstractButton *>().value(o->rgCzyWybranyMagazyn->indeks());
                ASSERT_TRUE(radio);
                klawiatura::kliknijW(radio);
                klawisz(Qt::Key_Up);
                EXPECT_EQ(o->rgCzyWybranyMagazyn->indeks(), 0);
            }
            // The stock as at a day has that day alone.
            if (o->DateTimePickerOd->isVisibleTo(o)) {
                ASSERT_NO_FATAL_FAILURE(wpiszDate(o->DateTimePickerOd, od));
            }
            ASSERT_NO_FATAL_FAILURE(wpiszDate(o->DateTimePickerDo, doDnia));
        } else {
            ASSERT_EQ(o, frmZestawienieIndeksy);
            zestawienia::Wybor *uklad = frmZestawienieIndeksy->rgUklad;
            klawiatura::kliknijW(uklad->findChildren<QAbstractButton *>().value(uklad->indeks()));
        }
        m.boxes.setFallback(Button::Ok);
        const QString t = wydrukujKlawiszem(m.folder.file(QStringLiteral("m%1.pdf").arg(z.numer)));
        for (const QString &w : z.oczekiwane)
            EXPECT_TRUE(t.contains(QRegularExpression(w))) << w.toStdString() << "\n" << t.toStdString();
        for (const QString &w : z.nieobecne)
            EXPECT_FALSE(t.contains(QRegularExpression(w))) << w.toStdString() << "\n" << t.toStdString();
        // Esc in the window's field closes it; the chooser takes the keyboard again.
        QPointer<TfrmZestawienieXQ> straz(o);
        klawiatura::kliknijW(z.bDni ? static_cast<QWidget *>(o->DateTimePickerDo) : static_cast<QWidget *>(frmZestawienieIndeksy->rgUklad));
        klawisz(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(straz) << "Esc did not close the statement window";
        if (straz) {
            straz->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_TRUE(wybor->isEnabled());
    }
    klawiatura::kliknijW(wybor->treeRep);
    klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmWyborZestawienXQ) << "Esc closes the chooser";

    // "Słowniki" → "Kartoteka asortymentów": Ctrl+P typed in the search field opens the item
    // list statement, which the dictionary waits for; its own Ctrl+P prints it.
    m.boxes.clear();
    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Słowniki"), QStringLiteral("Kartoteka asortymentów")));
    auto *indeksy = qobject_cast<TfrmIndeksy *>(m.okno->findMdiChild(QStringLiteral("TfrmIndeksy")));
    ASSERT_TRUE(indeksy) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(fokus(), indeksy->grdDane) << "the dictionary opens in its list";
    klawiatura::kliknijW(indeksy->edtTekst);
    klawisz(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(frmZestawienieIndeksy);
    EXPECT_EQ(frmZestawienieIndeksy->caption(), QStringLiteral("Wydruk asortymentow"));
    EXPECT_FALSE(indeksy->isEnabled());
    klawiatura::kliknijW(frmZestawienieIndeksy->rgID->findChildren<QAbstractButton *>().value(0));
    klawisz(Qt::Key_Down);
    EXPECT_EQ(frmZestawienieIndeksy->rgID->indeks(), 1) << "the identifiers printed";
    const QString tSlownik = wydrukujKlawiszem(m.folder.file(QStringLiteral("m9slownik.pdf")));
    EXPECT_TRUE(tSlownik.contains(QRegularExpression(QStringLiteral("CEM-1\\s+kg\\s+Cement\\s+%1").arg(Magazynier::kCement))))
        << tSlownik.toStdString();
    klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmZestawienieIndeksy);
    EXPECT_TRUE(indeksy->isEnabled());
    EXPECT_EQ(fokus(), indeksy->grdDane) << "back in the dictionary's list";
    klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m.okno->findMdiChild(QStringLiteral("TfrmIndeksy")));

    // "Zestawienia" → "Aktualne stany w magazynie": the warehouse's current stock.
    m.boxes.clear();
    ASSERT_TRUE(zMenu(m.okno.get(), QStringLiteral("Zestawienia"), QStringLiteral("Aktualne stany w magazynie")));
    auto *stany = qobject_cast<TfrmStanyWMagazynieBezKM *>(m.okno->findMdiChild(QStringLiteral("TfrmStanyWMagazynieBezKM")));
    ASSERT_TRUE(stany) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stany->caption(), QStringLiteral("Stany w magazynie"));
    EXPECT_EQ(stany->cmbMagazyn->currentText(), QStringLiteral("01 Główny"));
    // The window prints from its button alone: reached with Tab, pressed with the space bar.
    auto *btnDrukujStany = stany->findChild<QPushButton *>(QStringLiteral("btnDrukuj"));
    ASSERT_TRUE(btnDrukujStany);
    klawiatura::kliknijW(stany->grdStany);
    ASSERT_TRUE(klawiatura::tabDo(btnDrukujStany));
    const QString tStany = wydrukujKlawiszem(m.folder.file(QStringLiteral("m52.pdf")), QKeySequence(Qt::Key_Space));
    for (const QString &w : {QStringLiteral("1\\.\\s+CEM-1\\s+Cement\\s+%1 kg\\s+%2\\s+%3").arg(sIlosc3(cementZostal), sCena(cC2), kwota(cementWartosc)),
                             QStringLiteral("2\\.\\s+PIA-2\\s+Piasek\\s+%1 kg\\s+%2\\s+%3").arg(sIlosc3(qP), sCena(cP), kwota(qP * cP)),
                             QStringLiteral("Razem wartość:\\s+%1").arg(kwota(stan)), QStringLiteral("\\( M5.2 \\)")})
        EXPECT_TRUE(tStany.contains(QRegularExpression(w))) << w.toStdString() << "\n" << tStany.toStdString();

    // Typed into the list: the first name beginning with the text, shown in the search field,
    // which Delete empties.
    klawiatura::kliknijW(stany->grdStany);
    klawiatura::pisz(QStringLiteral("pi"));
    EXPECT_EQ(stany->grdStany->dataSet()->fieldByName(QStringLiteral("INDEKS_SYMBOL")).asString().trimmed(), QStringLiteral("PIA-2"));
    EXPECT_EQ(stany->edtTekst->text(), QStringLiteral("PI"));
    klawiatura::kliknijW(stany->edtTekst);
    klawisz(Qt::Key_Delete);
    EXPECT_EQ(stany->edtTekst->text(), QString());
    klawiatura::pisz(QStringLiteral("c"));
    EXPECT_EQ(stany->grdStany->dataSet()->fieldByName(QStringLiteral("INDEKS_SYMBOL")).asString().trimmed(), QStringLiteral("CEM-1"))
        << "typed into the field, the same search";
    klawisz(Qt::Key_Delete);

    // Enter on cement: its turnover of the month, printed.
    klawiatura::kliknijW(stany->grdStany);
    ASSERT_TRUE(klawiatura::strzalkamiDo([&] { return stany->grdStany->dataSet()->fieldByName(QStringLiteral("INDEKS_SYMBOL")).asString().trimmed() == QStringLiteral("CEM-1"); }));
    klawisz(Qt::Key_Return);
    ASSERT_TRUE(frmObrotyIndeksu) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    TfrmObrotyIndeksu *obroty = frmObrotyIndeksu;
    EXPECT_TRUE(obroty->caption().startsWith(QStringLiteral("Obroty miesięczne asortymentu: ")));
    EXPECT_FALSE(stany->isEnabled());
    auto *btnDrukujObroty = obroty->findChild<QPushButton *>(QStringLiteral("btnDrukuj"));
    ASSERT_TRUE(btnDrukujObroty);
    klawiatura::kliknijW(obroty->grdObroty);
    ASSERT_TRUE(klawiatura::tabDo(btnDrukujObroty));
    const QString tObroty = wydrukujKlawiszem(m.folder.file(QStringLiteral("obroty.pdf")), QKeySequence(Qt::Key_Space));
    for (const QString &w : {QStringLiteral("za okres: "), QStringLiteral("CEM-1"),
                             QStringLiteral("PZ\\s+1\\s+\\S+\\s+10,000 kg\\s+2,00\\s+20,00"),
                             QStringLiteral("RW\\s+1\\s+\\S+\\s+2,000 kg\\s+3,00\\s+6,00"),
                             QStringLiteral("Razem:\\s+%1\\s+kg").arg(sIlosc3(cementZostal))})
        EXPECT_TRUE(tObroty.contains(QRegularExpression(w))) << w.toStdString() << "\n" << tObroty.toStdString();
    klawiatura::kliknijW(obroty->grdObroty);
    klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmObrotyIndeksu);
    EXPECT_TRUE(stany->isEnabled());
    klawiatura::kliknijW(stany->grdStany);
    klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m.okno->findMdiChild(QStringLiteral("TfrmStanyWMagazynieBezKM"))) << "Esc in the list closes the stock window";

    // From the documents window, on the issue: Ctrl+P opens the chooser for its warehouse and
    // month, M1 prints the issue itself, M5 the warehouse's stock; each window of the chain
    // disables the one it came from until it closes.
    TfrmDokXQ *dok = m.dokumenty(Magazynier::kGlowny);
    ASSERT_TRUE(dok);
    klawiatura::kliknijW(dok->grdDok);
    ASSERT_TRUE(klawiatura::strzalkamiDo([] { return DMM->queXQ->fieldByName(QStringLiteral("ID_KODU_DOK")).asInteger() == 7; }));
    // F2 opens the issue; on its cement line F3 shows the item's stock by layers, F4 its
    // turnover of the month; Esc closes each, and the header last.
    klawisz(Qt::Key_F2);
    ASSERT_TRUE(dok->frmGlowka) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    TfrmDokumentyGlowka *glowka = dok->frmGlowka;
    klawiatura::kliknijW(glowka->grdPozycje);
    klawisz(Qt::Key_F3);
    auto *stanIndeksu = qobject_cast<TfrmStanIndeksu *>(m.okno->findMdiChild(QStringLiteral("TfrmStanIndeksu")));
    ASSERT_TRUE(stanIndeksu) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stanIndeksu->caption(), QStringLiteral("Stan asortymentu "));
    EXPECT_EQ(stanIndeksu->lblIndeks->text(), QStringLiteral("CEM-1"));
    EXPECT_EQ(stanIndeksu->pnlRazem->text(), sIlosc3(cementZostal));
    EXPECT_EQ(stanIndeksu->pnlWartosc->text(), kwota(cementWartosc));
    EXPECT_FALSE(glowka->isEnabled());
    klawiatura::kliknijW(stanIndeksu->DBGrid1);
    klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m.okno->findMdiChild(QStringLiteral("TfrmStanIndeksu")));
    EXPECT_TRUE(glowka->isEnabled());
    klawiatura::kliknijW(glowka->grdPozycje);
    klawisz(Qt::Key_F4);
    ASSERT_TRUE(frmObrotyIndeksu);
    EXPECT_EQ(frmObrotyIndeksu->pnlRazem->text(), sIlosc3(cementZostal));
    EXPECT_EQ(frmObrotyIndeksu->pnlWartosc->text(), kwota(cementWartosc));
    klawiatura::kliknijW(frmObrotyIndeksu->grdObroty);
    klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmObrotyIndeksu);
    klawiatura::kliknijW(glowka->grdPozycje);
    klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(dok->frmGlowka) << "Esc closes the header";
    // Ctrl+P in the list prints its document: Ctrl+D to the tree first, for the statements.
    klawiatura::kliknijW(dok->grdDok);
    klawisz(Qt::Key_D, Qt::ControlModifier);
    klawisz(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(frmWyborZestawienXQ);
    wybor = frmWyborZestawienXQ;
    EXPECT_EQ(wybor->iTryb, 1);
    EXPECT_FALSE(dok->isEnabled());
    ASSERT_TRUE(doWezla(wybor, 1));
    klawisz(Qt::Key_Return);
    ASSERT_TRUE(frmWydrukDokumentu) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(wybor->isEnabled());
    klawiatura::kliknijW(frmWydrukDokumentu->btnWersja1);
    const QString tRw = wydrukujKlawiszem(m.folder.file(QStringLiteral("m1.pdf")), QKeySequence(Qt::Key_Space));
    for (const QString &w : {QStringLiteral("Cement\\s+10(,000)?\\s+kg\\s+2,00\\s+20,00"), QStringLiteral("Cement\\s+2(,000)?\\s+kg\\s+3,00\\s+6,00"),
                             kwota(wydane)})
        EXPECT_TRUE(tRw.contains(QRegularExpression(w))) << w.toStdString() << "\n" << tRw.toStdString();
    klawiatura::kliknijW(frmWydrukDokumentu->btnWersja1);
    klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmWydrukDokumentu);
    EXPECT_TRUE(wybor->isEnabled());

    ASSERT_TRUE(doWezla(wybor, 5));
    klawisz(Qt::Key_Return);
    ASSERT_TRUE(frmZestawienieStanuMagazynu);
    EXPECT_FALSE(wybor->isEnabled());
    EXPECT_EQ(frmZestawienieStanuMagazynu->rgCzyWybranyMagazyn->indeks(), 1) << "the documents' warehouse chosen";
    EXPECT_EQ(frmZestawienieStanuMagazynu->cmbMagazyny->currentText(), QStringLiteral("01 Główny"));
    EXPECT_EQ(frmZestawienieStanuMagazynu->DateTimePickerDo->date(), doDnia) << "the documents' month";
    klawiatura::kliknijW(frmZestawienieStanuMagazynu->DateTimePickerDo);
    const QString tJeden = wydrukujKlawiszem(m.folder.file(QStringLiteral("m5jeden.pdf")));
    EXPECT_TRUE(tJeden.contains(QRegularExpression(QStringLiteral("R a z e m M a g a z y n : 01 Główny\\s+%1").arg(kwota(stan)))))
        << tJeden.toStdString();
    // The marked items alone: "Wybrane asortymenty" with the arrows, sand found by typing into
    // the list and marked with the space bar, Ctrl+P and Esc from the search field.
    TfrmZestawienieStanuMagazynu *m5 = frmZestawienieStanuMagazynu;
    klawiatura::kliknijW(m5->rgCzyWybraneIndeksy->findChildren<QAbstractButton *>().value(0));
    klawisz(Qt::Key_Down);
    EXPECT_EQ(m5->rgCzyWybraneIndeksy->indeks(), 1);
    ASSERT_TRUE(m5->edtTekst->isVisible()) << "the search field comes with the chosen items";
    ASSERT_TRUE(klawiatura::tabDo(m5->grdIndeksy));
    klawiatura::pisz(QStringLiteral("p"));
    ASSERT_GE(m5->grdIndeksy->currentRow(), 0);
    EXPECT_EQ(m5->grdIndeksy->item(m5->grdIndeksy->currentRow(), 1)->text(), QStringLiteral("Piasek"));
    EXPECT_EQ(m5->edtTekst->text(), QStringLiteral("P")) << "the search field shows what the list was typed";
    klawisz(Qt::Key_Space);
    EXPECT_EQ(m5->lblZaznacz->text(), QStringLiteral("Zaznaczono : 1"));
    klawiatura::kliknijW(m5->edtTekst);
    const QString tWybrane = wydrukujKlawiszem(m.folder.file(QStringLiteral("m5wybrane.pdf")));
    EXPECT_TRUE(tWybrane.contains(QStringLiteral("PIA-2"))) << tWybrane.toStdString();
    EXPECT_FALSE(tWybrane.contains(QStringLiteral("CEM-1"))) << tWybrane.toStdString();
    klawiatura::kliknijW(m5->edtTekst);
    klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmZestawienieStanuMagazynu);
    EXPECT_TRUE(wybor->isEnabled());
    klawiatura::kliknijW(wybor->treeRep);
    klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmWyborZestawienXQ);
    EXPECT_TRUE(dok->isEnabled()) << "the documents window is usable again";
    m.zamknij();
}

} // namespace drogazestawien
