// Goods receipts of purchase invoices: the library's own receipts entered, changed and deleted
// with their checks; the materials program's receipts assigned through the picker and detached;
// a receipt posted into its invoice's document (again: in place of its earlier postings) and a
// month's receipts posted into one bookkeeping order, whole or not at all; the windows reached
// from the invoice list and the invoice editor.

#include "faktury.h"

#include "vatbook/dekretacja.h"
#include "vatbook/dekretacjapz.h"
#include "vatbook/tdm2.h"
#include "vatbook/tfrmfakturadane.h"
#include "vatbook/tfrmfaktury.h"
#include "vatbook/tfrmprzeniespz.h"
#include "vatbook/tfrmpz.h"
#include "vatbook/tfrmpz2.h"
#include "vatbook/tfrmpzdane.h"

#include "testing/klawiatura.h"

#include <fb/field.h>
#include <sys/formats.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

// Fixture for the receipt tests. gtest builds a new object for each test, so each one starts from
// its own Faktury, main window, warehouse M01 with one posting template, and invoice FV/77/A of
// month 3. Tests drive the program's windows through their global pointers (frmPZ, frmPZDane,
// frmPZ2), then read the result back with SQL, so a check does not rest on what a window shows.
class Przyjecia : public ::testing::Test {
protected:
    // The accounts come before the template that names them. 331 stays out of this template and
    // serves the second one, which a test adds later.
    void SetUp() override
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1280, 900);
        glowne->show();
        f.konto(QStringLiteral("330"));
        f.konto(QStringLiteral("300"));
        f.konto(QStringLiteral("331"));
        mag = f.magazyn(QStringLiteral("M01"), QStringLiteral("Główny"));
        // One template means one posting for each receipt of M01, debit 330 and credit 300. The
        // expected ledger rows that begin "330 300" come from here; another template for M01 would
        // double them.
        f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY_PZ (ID, RODZAJ, NR_MAGAZYNU, WZOR_WN, WZOR_MA) "
                             "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_PZ_ID, 1), '1', 'M01', '330', '300')"));
        rej = f.rejestr(1, QStringLiteral("Zakupy"));
        fz = f.faktura(false, rej, QStringLiteral("FV/77/A"), 3);
    }
    // Child windows go first, then their pending deletions, then the main window that holds them.
    // Resetting glowne earlier would destroy the children along with it, while their own closing
    // was still under way.
    void TearDown() override
    {
        glowne->closeAllChildren();
        QApplication::processEvents();
        // processEvents() leaves deferred deletions of this kind waiting, as no event loop is
        // running in the test. They have to be sent by name, here and wherever a test expects a
        // closed window to be gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        glowne.reset();
    }
    // Closes a window and carries out its deletion at once, so that the next line can already
    // check that the global pointer is null or that the window underneath is enabled again. Take
    // the pointer passed in as dead after the call.
    void zamknij(QWidget *w)
    {
        w->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Switches the database to receipts kept in XQ_DOKUMENTY. The tests call it before opening the
    // list; from then on adding opens the picker frmPZ2 instead of the editor frmPZDane, and
    // changing is refused.
    void zXq() { f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET CZY_PZ_Z_XQ = 1")); }
    // The invoice's ledger document, as its posting leaves it.
    int dokumentFaktury(int okres = 3)
    {
        // The document is created empty and tied to the invoice by hand, so a test can post
        // receipts into it without posting the invoice. Each call moves the invoice's link to the
        // newest document. The month is a parameter because a receipt goes into the invoice's
        // document only when the months agree.
        const QDateTime data(QDate(ksiegi::kRok, okres, 10), QTime(0, 0));
        const int dok = dmFinanse->iDodajDokumentJV(nullptr, okres, -1, 1, QString(), 0, data, data, QString(), QString());
        f.sql(QStringLiteral("UPDATE DOK_FZ SET ID_DOKUMENTU_JV = ? WHERE ID = ?"), {dok, fz});
        return dok;
    }
    // Gives one string for each posting, its columns separated by spaces, in the order of LP, so a
    // comparison checks the number, order and content of the postings together. The cast fixes two
    // decimals: 20 reads as "20.00".
    QStringList dekrety(int dok)
    {
        return f.wiersze(QStringLiteral("SELECT d.NAZWA_WN, d.NAZWA_MA, CAST(d.KWOTA AS NUMERIC(15,2)), d.TRESC, d.NR_RACH "
                                        "FROM JV_DEKRETY d WHERE d.ID_DOKUMENTU = ? ORDER BY d.LP"),
                         {dok});
    }
    // The ledger document a receipt is posted in. NULL and 0 both come back as 0, so 0 reads as
    // "not posted". The table name is put into the text because SQL takes no parameter in that
    // place.
    int link(int pz, const char *tabela = "RE_PZ")
    {
        return f.wartosc(QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_JV, 0) FROM %1 WHERE ID = ?").arg(QLatin1String(tabela)), {pz}).toInt();
    }
    // The message texts shown so far in one string, printed when a check fails and searched when a
    // refusal has to name its reason.
    QString bledy() const { return f.boxes.texts().join(QLatin1Char('|')); }

    // Declared before glowne, hence built before it and destroyed after it: members go in the
    // reverse order of their declaration. Keep this order so that no window outlives the database
    // it reads.
    Faktury f;
    std::unique_ptr<ui::MdiMainWindow> glowne;
    int mag = 0, rej = 0, fz = 0;
};

// One receipt is carried through its whole life, and each step starts from the state the step
// before left: empty list, refused form, saved row, changed row, abandoned change, refused and
// finally accepted deletion. A step moved or taken out changes what the later ones should expect.
TEST_F(Przyjecia, OwnReceiptsOfAnInvoiceAreEnteredCheckedChangedAndDeleted)
{
    // The last argument picks the list's content: an invoice's id shows that invoice's receipts,
    // while -1, used in the month's test, shows those without an invoice.
    TfrmPZ *lista = TfrmPZ::otworz(nullptr, 1, fz);
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->caption(), QStringLiteral("PZ-tki przypisane do faktury: FV/77/A"));
    EXPECT_EQ(lista->lblTytul->text(), QStringLiteral("Wykaz PZ"));
    EXPECT_FALSE(lista->btnPobierz->isHidden());

    // Delete and change on an empty list.
    lista->vUsun();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak pozycji PZ"));
    lista->vZmien();
    ASSERT_NE(frmPZDane, nullptr);
    EXPECT_EQ(frmPZDane->caption(), QStringLiteral("PZ-Dopis")) << "a change on an empty list adds";
    EXPECT_FALSE(lista->isEnabled());
    TfrmPZDane *e = frmPZDane;

    // An empty form is refused with its faults numbered in one message, not one message for each.
    // Nothing is stored, which the row check after the accepted save confirms, as it expects a
    // single row.
    e->bZapisz();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
    EXPECT_EQ(f.boxes.last().text, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n1.Brak Daty PZ !\n"
                                                  "2.Brak Nr.dok !\n3.Brak Nr.magazynu !\n4.Brak kwoty NETTO !\n"));
    e->edtData->setText(QDate(ksiegi::kRok, 3, 4).toString(QStringLiteral("dd-MM-yyyy")));
    e->edtNrDok->setText(QStringLiteral("15"));
    e->cmbMagazyn->setCurrentIndex(e->cmbMagazyn->findText(QStringLiteral("M01")));
    // A grouping space and a decimal comma are accepted: "123 456,78" is stored as 123456.78 and
    // comes back into the editor as "123456,78", without the space. The later change types "10.5"
    // to show that a decimal point works as well and is stored as 10.50.
    e->edtWartosc->setText(QStringLiteral("123 456,78"));
    // The invoice is dated today, after the receipt: a warning, and the save goes on.
    ASSERT_TRUE(e->bZapisz()) << bledy().toStdString();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Data PZ mniejsza od Daty wystawienia faktury ...?"));
    // The list is enabled again once the editor is really gone, so its deferred deletion has to be
    // carried out before the check.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lista->isEnabled());
    // The form has no field for the month: 3 comes from the date, 4 March. The warehouse is picked
    // by its number but stored by its id, and the invoice is the one the list was opened for. The
    // closing 1 says DODAL was filled in; the 0 before it says the receipt is not posted.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT ID_OKRESU, ID_MAGAZYNU, ID_KODU_DOK, ID_FAKTURY, NR_DOKUMENTU, CAST(WARTOSC AS NUMERIC(15,2)), "
                                       "UNIKALNA_NUMERACJA, KOREKTA, ZATWIERDZONY, BLOKADA, COALESCE(ID_DOKUMENTU_JV, 0), "
                                       "IIF(DODAL IS NULL, 0, 1) FROM RE_PZ")),
              QStringList{QStringLiteral("3 %1 1 %2 15 123456.78 0 0 0 0 0 1").arg(mag).arg(fz)});
    ASSERT_EQ(DM2->queXQ->recordCount(), 1) << "the list shows the new receipt";
    EXPECT_EQ(DM2->queXQ->fieldByName(QStringLiteral("NR_MAGAZYNU_look")).asString(), QStringLiteral("M01"));

    // A change; a date of another year than the database's is refused, as it belongs to no
    // month of this year.
    lista->vZmien();
    ASSERT_NE(frmPZDane, nullptr);
    EXPECT_EQ(frmPZDane->caption(), QStringLiteral("PZ-Zmiana"));
    EXPECT_EQ(frmPZDane->edtWartosc->text(), QStringLiteral("123456,78"));
    frmPZDane->edtWartosc->setText(QStringLiteral("10.5"));
    // The days lie just outside the year on either side. Their months, 1 and 12, are ordinary
    // ones, so a check of the month alone would let both through and file the receipt under
    // January or December of the wrong year.
    for (const QDate &d : {QDate(ksiegi::kRok + 1, 1, 4), QDate(ksiegi::kRok - 1, 12, 31)}) {
        frmPZDane->edtData->setText(d.toString(QStringLiteral("dd-MM-yyyy")));
        EXPECT_FALSE(frmPZDane->bZapisz());
        EXPECT_EQ(f.boxes.last().text, QStringLiteral(" Znaleziono następujące błędy w formularzu : \n1.Data PZ %1 nie należy do roku "
                                                      "obrachunkowego %2.\n")
                                           .arg(sys::dateToStr(d))
                                           .arg(ksiegi::kRok));
    }
    // The refused editor is still open and keeps the amount typed before, so correcting the date
    // is enough. The month follows the date from 3 to 5, and ZMIENIL is filled in because this
    // save is a change.
    frmPZDane->edtData->setText(QDate(ksiegi::kRok, 5, 4).toString(QStringLiteral("dd-MM-yyyy")));
    ASSERT_TRUE(frmPZDane->bZapisz()) << bledy().toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT ID_OKRESU, CAST(WARTOSC AS NUMERIC(15,2)), IIF(ZMIENIL IS NULL, 0, 1) FROM RE_PZ")),
              QStringList{QStringLiteral("5 10.50 1")});

    // Closing a changed editor asks; Cancel keeps it open, No drops the change.
    lista->vZmien();
    TfrmPZDane *z = frmPZDane;
    z->edtNrDok->setText(QStringLiteral("99"));
    // Answers are given before the call that asks, as the question comes up and is answered inside
    // close().
    f.boxes.answer(Button::Cancel);
    EXPECT_FALSE(z->close());
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Czy Zapisać zmiany w PZ ?"));
    f.boxes.answer(Button::No);
    EXPECT_TRUE(z->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT NR_DOKUMENTU FROM RE_PZ")).toInt(), 15);

    // Deleting asks; a posted receipt is not deleted from under its postings.
    f.sql(QStringLiteral("UPDATE RE_PZ SET ID_DOKUMENTU_JV = ?"), {dokumentFaktury()});
    // The link was written by SQL past the open list, so the list is read again before deleting.
    // The same holds below, when the link is taken off.
    lista->vOdswiez();
    lista->vUsun();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_PZ")).toInt(), 1);
    f.sql(QStringLiteral("UPDATE RE_PZ SET ID_DOKUMENTU_JV = NULL"));
    lista->vOdswiez();
    f.boxes.answer(Button::Yes);
    lista->vUsun();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Usunąć wybraną pozycję PZ?"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_PZ")).toInt(), 0);
    EXPECT_EQ(DM2->queXQ->recordCount(), 0);
}

// The receipts differ in their owner: pasujaca is free and bears this invoice's number, wolna is
// free with another number, cudza belongs to another invoice. The picker should offer the first
// two, and assigning one should leave cudza where it was.
TEST_F(Przyjecia, MaterialsProgramReceiptsAreAssignedThroughThePickerAndDetached)
{
    zXq();
    const int inna = f.faktura(false, rej, QStringLiteral("FV/9"), 3);
    const int pasujaca = f.przyjecie(true, mag, 21, QStringLiteral("40.00"), 0, 3);
    const int wolna = f.przyjecie(true, mag, 22, QStringLiteral("50.00"), 0, 3);
    const int cudza = f.przyjecie(true, mag, 23, QStringLiteral("60.00"), inna, 3);
    f.sql(QStringLiteral("UPDATE XQ_DOKUMENTY SET NR_FAKTURY = 'FV/77/A', ID_FAKTURY = -2 WHERE ID = ?"), {pasujaca});
    // "AAA" sorts before "FV/77/A", so the picker's standing on pasujaca shows that it searched
    // for the number and did not just stop on its first row.
    f.sql(QStringLiteral("UPDATE XQ_DOKUMENTY SET NR_FAKTURY = 'AAA' WHERE ID = ?"), {wolna});

    TfrmPZ *lista = TfrmPZ::otworz(nullptr, 1, fz);
    ASSERT_NE(lista, nullptr);
    lista->vZmien();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Wersja z PZ-kami z XQ, zmiana niemożliwa"));
    EXPECT_EQ(frmPZDane, nullptr);
    lista->vDodaj();
    ASSERT_NE(frmPZ2, nullptr) << "adding picks a receipt of the materials program";
    TfrmPZ2 *p = frmPZ2;
    EXPECT_EQ(p->lblTytul->text(), QStringLiteral("PZ-tki   z XQ"));
    // List and picker read through separate queries, queXQ and queXQ2. With a shared one, opening
    // the picker would take away the rows the list is showing.
    EXPECT_TRUE(DM2->queXQ->active()) << "the list keeps its rows under the picker";
    // Every receipt below 0 is free, not only -1; the picker stands on the invoice's number.
    EXPECT_EQ(DM2->queXQ2->recordCount(), 2);
    EXPECT_EQ(p->edtSzukaj->text(), QStringLiteral("FV/77/A"));
    EXPECT_EQ(DM2->queXQ2->fieldByName(QStringLiteral("ID")).asInteger(), pasujaca);
    ASSERT_TRUE(p->bPrzypisz());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT ID_FAKTURY FROM XQ_DOKUMENTY WHERE ID = ?"), {pasujaca}).toInt(), fz);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT ID_FAKTURY FROM XQ_DOKUMENTY WHERE ID = ?"), {cudza}).toInt(), inna);
    EXPECT_TRUE(lista->isEnabled());
    ASSERT_EQ(DM2->queXQ->recordCount(), 1);

    f.boxes.answer(Button::Yes);
    lista->vUsun();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Czy odłączyć  wybraną PZ  od faktury?"));
    // Detaching writes -1, whatever negative value the receipt had before: pasujaca went from -2
    // to the invoice's id and from there to -1. The row itself stays, unlike an own receipt, which
    // is deleted.
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT ID_FAKTURY FROM XQ_DOKUMENTY WHERE ID = ?"), {pasujaca}).toInt(), -1);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID = ?"), {pasujaca}).toInt(), 1);
    // The list has to be gone before the next step, which checks that frmPZ is null; a list left
    // open would fail that check whatever the button did.
    zamknij(lista);

    // The invoice list has no receipts of its own to show then.
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);
    frmFZ->btnPZ->click();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Funkcja dostępna gdy nie wprowadzamy PZ-tek \n  w systemie XQ"));
    EXPECT_EQ(frmPZ, nullptr);
}

// Follows a receipt of 123456.78 through its first posting, repeats with No and Yes, a repeat
// under a second template, and a refusal by a booked document. The postings are compared as a
// whole after the repeats, so a leftover row shows at once.
TEST_F(Przyjecia, AReceiptIsPostedIntoItsInvoicesDocumentOnce)
{
    const int dok = dokumentFaktury();
    const int pz = f.przyjecie(false, mag, 31, QStringLiteral("123456.78"), fz, 3);
    const int poKwietniu = f.przyjecie(false, mag, 32, QStringLiteral("5.00"), fz, 4);
    TfrmPZ *lista = TfrmPZ::otworz(nullptr, 1, fz);
    ASSERT_NE(lista, nullptr);

    // A receipt of another month does not go into the invoice's document.
    ASSERT_TRUE(DM2->queXQ->locate(QStringLiteral("ID"), poKwietniu));
    lista->vDekretujDoFaktury();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("PZ z innego okresu nie można dodekretować do Dok.Faktury"));
    EXPECT_EQ(link(poKwietniu), 0);

    ASSERT_TRUE(DM2->queXQ->locate(QStringLiteral("ID"), pz));
    lista->vDekretujDoFaktury();
    EXPECT_EQ(dekrety(dok), QStringList{QStringLiteral("330 300 123456.78 FV/77/A PZ - 31")}) << bledy().toStdString();
    EXPECT_EQ(link(pz), dok);

    // Posted again on Yes: the earlier posting gives way, the value is in the ledger once.
    f.boxes.answer(Button::No);
    ASSERT_TRUE(DM2->queXQ->locate(QStringLiteral("ID"), pz));
    lista->vDekretujDoFaktury();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("PZ była juz zadekretowana !\nCzy zadekretować ponownie ?"));
    f.boxes.answer(Button::Yes);
    lista->vDekretujDoFaktury();
    EXPECT_EQ(dekrety(dok), QStringList{QStringLiteral("330 300 123456.78 FV/77/A PZ - 31")}) << bledy().toStdString();
    // A second template of the warehouse posts the value twice, and both give way on the next time.
    f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY_PZ (ID, RODZAJ, NR_MAGAZYNU, WZOR_WN, WZOR_MA) "
                         "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_PZ_ID, 1), '1', 'M01', '331', '330')"));
    ASSERT_TRUE(DM2->queXQ->locate(QStringLiteral("ID"), pz));
    // Two answers are queued, one for each of the calls below, as both ask whether to post again.
    // The first call replaces one posting with two, the second replaces those two with two new
    // ones. If it took away just one of them, three rows would be left.
    f.boxes.answer(Button::Yes).answer(Button::Yes);
    lista->vDekretujDoFaktury();
    lista->vDekretujDoFaktury();
    EXPECT_EQ(dekrety(dok), (QStringList{QStringLiteral("330 300 123456.78 FV/77/A PZ - 31"),
                                         QStringLiteral("331 330 123456.78 FV/77/A PZ - 31")}))
        << bledy().toStdString();

    // Into a booked document nothing goes.
    f.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {dok});
    // Yes gets past the question about posting again, so the refusal comes from the booked
    // document itself. The two postings already there must survive it: nothing is taken out when
    // nothing can be put in.
    f.boxes.answer(Button::Yes);
    ASSERT_TRUE(DM2->queXQ->locate(QStringLiteral("ID"), pz));
    lista->vDekretujDoFaktury();
    EXPECT_TRUE(f.boxes.texts().contains(QStringLiteral("Dokument już zaksięgowany "))) << bledy().toStdString();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Nie utworzono dekretów do PZ "));
    EXPECT_EQ(int(dekrety(dok).size()), 2);
}

// A posted receipt changed in its editor: its posting follows the new value in the same save;
// in a booked document the change is refused and nothing moves; moved to another month it
// leaves the document, to be posted with that month.
TEST_F(Przyjecia, AChangedPostedReceiptIsPostedAgain)
{
    const int dok = dokumentFaktury();
    const int pz = f.przyjecie(false, mag, 31, QStringLiteral("100.00"), fz, 3);
    TfrmPZ *lista = TfrmPZ::otworz(nullptr, 1, fz);
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(DM2->queXQ->locate(QStringLiteral("ID"), pz));
    lista->vDekretujDoFaktury();
    ASSERT_EQ(dekrety(dok), QStringList{QStringLiteral("330 300 100.00 FV/77/A PZ - 31")}) << bledy().toStdString();
    // Changes amount and date of the receipt through the editor and returns whether the save went
    // through. The list is read again first, as the test alters rows by SQL between calls.
    // Selecting the old amount makes the typed one replace it.
    auto zmien = [&](const QString &wartosc, const QDate &data) {
        lista->vOdswiez();
        EXPECT_TRUE(DM2->queXQ->locate(QStringLiteral("ID"), pz));
        lista->vZmien();
        TfrmPZDane *e = frmPZDane;
        if (!e)
            return false;
        e->edtWartosc->setFocus();
        e->edtWartosc->selectAll();
        QTest::keyClicks(e->edtWartosc, wartosc);
        e->edtData->setText(data.toString(QStringLiteral("dd-MM-yyyy")));
        QTest::keyClick(e->edtWartosc, Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A successful save closes the editor, so a null pointer after the deferred deletion means
        // "saved". Otherwise the change is dropped with No and the editor closed, or the next call
        // would find it still open.
        const bool zapisane = frmPZDane == nullptr;
        if (!zapisane) {
            f.boxes.answer(Button::No);
            zamknij(e);
        }
        return zapisane;
    };
    EXPECT_TRUE(zmien(QStringLiteral("120,50"), QDate(ksiegi::kRok, 3, 5))) << bledy().toStdString();
    EXPECT_EQ(dekrety(dok), QStringList{QStringLiteral("330 300 120.50 FV/77/A PZ - 31")}) << bledy().toStdString();
    EXPECT_EQ(link(pz), dok);

    f.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1 WHERE ID = ?"), {dok});
    // Earlier messages are cleared so that the text searched for below can come from this attempt
    // alone.
    f.boxes.clear();
    EXPECT_FALSE(zmien(QStringLiteral("99,00"), QDate(ksiegi::kRok, 3, 5)));
    EXPECT_TRUE(bledy().contains(QStringLiteral("zadekretowana w zaksięgowanym dokumencie JV"))) << bledy().toStdString();
    // The receipt and its posting must both still say 120.50. A receipt at 99.00 beside a posting
    // of 120.50 would mean that the two were not saved as one.
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT CAST(WARTOSC AS NUMERIC(15,2)) FROM RE_PZ WHERE ID = ?"), {pz}),
              QStringList{QStringLiteral("120.50")});
    EXPECT_EQ(dekrety(dok), QStringList{QStringLiteral("330 300 120.50 FV/77/A PZ - 31")});

    // Once the document is open again the same amount is typed with a date in April, so the month
    // is what changes. The posting disappears, the link returns to 0 and the receipt waits for
    // month 4.
    f.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 0 WHERE ID = ?"), {dok});
    EXPECT_TRUE(zmien(QStringLiteral("120,50"), QDate(ksiegi::kRok, 4, 2))) << bledy().toStdString();
    EXPECT_TRUE(dekrety(dok).isEmpty());
    EXPECT_EQ(link(pz), 0);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT ID_OKRESU FROM RE_PZ WHERE ID = ?"), {pz}).toInt(), 4);
}

// Calls the posting function directly, without a window. It returned 1 for the accepted receipt
// and must return -1 for each refusal, with the reason in the last message.
TEST_F(Przyjecia, ARefusedSinglePostingLeavesTheReceiptAndItsEarlierPostings)
{
    const int dok = dokumentFaktury();
    const int bezSzablonu = f.magazyn(QStringLiteral("M02"), QStringLiteral("Drugi"));
    const int pz = f.przyjecie(false, mag, 41, QStringLiteral("20.00"), fz, 3);
    const int obcy = f.przyjecie(false, bezSzablonu, 42, QStringLiteral("30.00"), fz, 3);
    ASSERT_EQ(dekretacjapz::iDekretujPZDoDokumentu(nullptr, pz, dok, QStringLiteral("FV/77/A")), 1) << bledy().toStdString();

    struct Przypadek {
        const char *nazwa;
        int przyjecie;
        std::function<void()> przygotuj;
        const char *wKomunikacie;
    };
    // The second case creates a trigger that stops every later insert into JV_DEKRETY and stays
    // for the rest of the test. A case that needs a posting to succeed has to stand before it.
    const Przypadek przypadki[] = {
        {"warehouse without a template", obcy, [] {}, "Brak w tablicy dekretacji szablonu dla magazynu M02 (PZ nr 42)"},
        {"the ledger refuses the new posting", pz,
         [this] {
             f.sql(QStringLiteral("CREATE EXCEPTION TEST_ODMOWA_PZ 'odmowa dekretu PZ'"));
             f.sql(QStringLiteral("CREATE TRIGGER TEST_ODMOWA_PZ_BI FOR JV_DEKRETY BEFORE INSERT AS BEGIN EXCEPTION TEST_ODMOWA_PZ; END"));
             // The exception needs a usage grant in Firebird; with it KELM gets the exception's
             // own text, which the case looks for in the message.
             f.sql(QStringLiteral("GRANT USAGE ON EXCEPTION TEST_ODMOWA_PZ TO KELM"));
         },
         "odmowa dekretu PZ"},
    };
    for (const Przypadek &p : przypadki) {
        p.przygotuj();
        EXPECT_EQ(dekretacjapz::iDekretujPZDoDokumentu(nullptr, p.przyjecie, dok, QStringLiteral("FV/77/A")), -1) << p.nazwa;
        EXPECT_TRUE(f.boxes.last().text.contains(QLatin1String(p.wKomunikacie))) << p.nazwa << f.boxes.last().text.toStdString();
        // For pz this is a repeated posting: its new row is refused, and the earlier one of 20.00
        // must still be there with its link. For obcy it shows that a refused receipt does not
        // disturb its neighbour in the same document.
        EXPECT_EQ(dekrety(dok), QStringList{QStringLiteral("330 300 20.00 FV/77/A PZ - 41")}) << p.nazwa;
        EXPECT_EQ(link(pz), dok) << p.nazwa;
        EXPECT_EQ(link(obcy), 0) << p.nazwa;
    }
    // An invoice not posted yet has no document to take the receipt.
    EXPECT_EQ(dekretacjapz::iDekretujPZDoDokumentu(nullptr, obcy, 0, QStringLiteral("FV/77/A")), -1);
    EXPECT_TRUE(f.boxes.last().text.contains(QStringLiteral("najpierw zadekretuj fakturę")));
}

// Month 2 holds a receipt without an invoice, one with, one whose warehouse has no template and
// one posted already. The first two should share a new document, the third should wait, and the
// fourth should keep the document it has.
TEST_F(Przyjecia, TheMonthsReceiptsGoIntoOneBookkeepingOrder)
{
    const int bezSzablonu = f.magazyn(QStringLiteral("M02"), QStringLiteral("Drugi"));
    // Number 52 is entered before 51, so the order of ids differs from the order of numbers. The
    // expected postings, 51 and then 52, therefore show that receipts are sorted by number.
    const int a = f.przyjecie(false, mag, 52, QStringLiteral("20.00"), 0, 2);
    const int b = f.przyjecie(false, mag, 51, QStringLiteral("10.00"), fz, 2);
    const int c = f.przyjecie(false, bezSzablonu, 53, QStringLiteral("30.00"), 0, 2);
    const int juz = f.przyjecie(false, mag, 54, QStringLiteral("40.00"), 0, 2);
    const int inny = dokumentFaktury(2);
    f.sql(QStringLiteral("UPDATE RE_PZ SET ID_DOKUMENTU_JV = ? WHERE ID = ?"), {inny, juz});
    const int dokumentow = f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt();

    TfrmPZ *lista = TfrmPZ::otworz(nullptr, 1, -1);
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->caption(), QStringLiteral("PZ-tki nie przypisane do faktur:"));
    EXPECT_TRUE(lista->btnPobierz->isHidden());
    EXPECT_FALSE(lista->actDekretujDoFaktury->isEnabled());
    lista->btnDekretacja->click();
    ASSERT_NE(frmPrzeniesPZ, nullptr);
    TfrmPrzeniesPZ *m = frmPrzeniesPZ;
    // The box counts from 0: index 0 is month 1, as the message says, and index 1 is month 2. A
    // month without receipts still returns true, with a message and no new document.
    m->cmbOkres->setCurrentIndex(0);
    ASSERT_TRUE(m->bPrzenies());
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak PZ do przeniesienia z wybranego m-ca: 1"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), dokumentow);

    // A refused posting leaves nothing: no document, no link.
    f.sql(QStringLiteral("CREATE EXCEPTION TEST_ODMOWA_PZ 'odmowa dekretu PZ'"));
    const int odmowa = f.magazyn(QStringLiteral("ODM"), QStringLiteral("Odmowa"));
    // The trigger refuses the amount 20 while a warehouse ODM exists. Receipts go in number order,
    // so 51 with 10.00 passes and 52 with 20.00 fails: the refusal comes halfway, after a posting
    // was already made. The document and the link of b must then be undone.
    f.sql(QStringLiteral("CREATE TRIGGER TEST_ODMOWA_PZ_BI FOR JV_DEKRETY BEFORE INSERT AS BEGIN "
                         "IF (NEW.KWOTA = 20 AND EXISTS (SELECT 1 FROM KL_MAGAZYNY WHERE NR_MAGAZYNU = 'ODM')) "
                         "THEN EXCEPTION TEST_ODMOWA_PZ; END"));
    f.sql(QStringLiteral("GRANT USAGE ON EXCEPTION TEST_ODMOWA_PZ TO KELM"));
    m->cmbOkres->setCurrentIndex(1);
    EXPECT_FALSE(m->bPrzenies());
    EXPECT_TRUE(f.boxes.last().text.contains(QStringLiteral("odmowa dekretu PZ"))) << f.boxes.last().text.toStdString();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), dokumentow);
    EXPECT_EQ(link(b), 0);
    // Without the ODM row the trigger's condition is false, so the same posting can now succeed
    // with the trigger still in place.
    f.sql(QStringLiteral("DELETE FROM KL_MAGAZYNY WHERE ID = ?"), {odmowa});

    // Receipts with and without an invoice, in number order; a warehouse without a template is
    // named and its receipt waits for one.
    ASSERT_TRUE(m->bPrzenies()) << bledy().toStdString();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Nie wszystkie PZ zostaną zaksięgowane !"));
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak w tablicy dekretacji szablonu dla magazynu M02 (PZ nr 53)"));
    const int dok = link(a);
    ASSERT_GT(dok, 0);
    EXPECT_EQ(link(b), dok);
    EXPECT_EQ(link(c), 0);
    EXPECT_EQ(link(juz), inny);
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT ID_OKRESU, RODZAJ_ID, OPIS FROM JV_DOKUMENTY WHERE ID = ?"), {dok}),
              QStringList{QStringLiteral("2 5 PZ bez faktur ")});
    EXPECT_EQ(dekrety(dok), (QStringList{QStringLiteral("330 300 10.00 PZ - bez faktur PZ - 51"),
                                         QStringLiteral("330 300 20.00 PZ - bez faktur PZ - 52")}));
    zamknij(m);
    EXPECT_TRUE(lista->isEnabled());
}

// The invoice's posting takes its receipts of its month into its document; posted again, it
// posts them once more in place of the old postings; a document the ledger deleted leaves its
// receipts to the month's posting.
TEST_F(Przyjecia, TheInvoicesPostingTakesItsReceipts)
{
    f.konto(QStringLiteral("130"));
    f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY (ID, ID_REJESTRU, ID_STAWKA_VAT, ID_CECHA1, TYP_SUMOWANIA, WZOR_WN, WZOR_MA) "
                         "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_ID, 1), ?, 0, -1, 'BRUTTO', 'FFFFFFFFFF', NULL)"),
          {rej});
    // The invoice gets a fixed date, 10 March, so that it is posted in month 3, the month of its
    // receipts. Account 130 is written into KONTO_GOT, and the invoice's expected posting stands
    // on it.
    f.sql(QStringLiteral("UPDATE DOK_FZ SET KONTO_GOT = '130', DATA_WYSTAWIENIA = ?, DATA_WPLYNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 3, 10), QTime(0, 0)), QDateTime(QDate(ksiegi::kRok, 3, 10), QTime(0, 0)), fz});
    f.linia(false, fz, QStringLiteral("100.00"), QStringLiteral("23.00"));
    DM->vWczytajParametry();
    DM->sJakaTresc = QStringLiteral("1");
    DM->iCzyRejestrKasowy = 0;
    const int bezSzablonu = f.magazyn(QStringLiteral("M02"), QStringLiteral("Drugi"));
    // One receipt meets all the conditions and the others miss one each: kwiecien belongs to month
    // 4, obca to a warehouse without a template, innaFaktura to no invoice. Only swoja should get
    // the document's id.
    const int swoja = f.przyjecie(false, mag, 71, QStringLiteral("100.00"), fz, 3);
    const int kwiecien = f.przyjecie(false, mag, 72, QStringLiteral("5.00"), fz, 4);
    const int obca = f.przyjecie(false, bezSzablonu, 73, QStringLiteral("7.00"), fz, 3);
    const int innaFaktura = f.przyjecie(false, mag, 74, QStringLiteral("9.00"), 0, 3);

    CDekretacja d;
    const int dok = d.iDekretuj(false, fz);
    ASSERT_GT(dok, 0) << bledy().toStdString();
    // 123.00 is the gross sum of the line, 100.00 and 23.00. The receipt's posting follows the
    // invoice's own in the same document.
    const QStringList oczekiwane{QStringLiteral("130 - 123.00 Faktura: FV/77/A FV/77/A"), QStringLiteral("330 300 100.00 FV/77/A PZ - 71")};
    // The invoice's posting has a debit side alone, so an empty account is shown as "-", which
    // dekrety() does not do.
    auto stan = [&] {
        return f.wiersze(QStringLiteral("SELECT COALESCE(d.NAZWA_WN, '-'), COALESCE(d.NAZWA_MA, '-'), CAST(d.KWOTA AS NUMERIC(15,2)), "
                                        "d.TRESC, d.NR_RACH FROM JV_DEKRETY d WHERE d.ID_DOKUMENTU = ? ORDER BY d.LP"),
                         {dok});
    };
    EXPECT_EQ(stan(), oczekiwane);
    EXPECT_EQ(link(swoja), dok);
    EXPECT_EQ(link(kwiecien), 0);
    EXPECT_EQ(link(obca), 0);
    EXPECT_EQ(link(innaFaktura), 0);
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Nie wszystkie PZ zostaną rozksięgowane !"));
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak w tablicy dekretacji szablonu dla magazynu M02 (PZ nr 73)"));

    // Posting again keeps the document and its id and renews its content. Comparing with the same
    // two rows shows that neither the invoice nor the receipt is in it twice.
    ASSERT_EQ(d.iDekretuj(false, fz, -1, true), dok) << bledy().toStdString();
    EXPECT_EQ(stan(), oczekiwane) << "the receipt is in the document once";
    EXPECT_EQ(link(swoja), dok);

    f.sql(QStringLiteral("DELETE FROM JV_DOKUMENTY WHERE ID = ?"), {dok});
    ASSERT_TRUE(dekretacjapz::bDekretujPZMiesiaca(nullptr, 3)) << bledy().toStdString();
    const int pk = link(swoja);
    // Compared with dok and not with 0, because a link left on the deleted document would also be
    // above 0. A larger id shows that a new document was made.
    EXPECT_GT(pk, dok) << "the month's posting takes the receipt whose document is gone";
    EXPECT_EQ(link(innaFaktura), pk);
}

TEST_F(Przyjecia, TheInvoiceEditorOpensItsReceipts)
{
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);
    // Opens the editor on the invoice as it now stands in the database, or returns null when the
    // list does not hold it. Reading the list again matters because the test changes KOMPLET_PZ by
    // SQL before each opening. The casts give both returns one type, which a lambda needs to
    // deduce its own.
    auto edytor = [&] {
        frmFZ->vOdswiez();
        frmFZ->vWybierzOkres(0);
        if (!DM->queFZ->locate(QStringLiteral("ID"), fz))
            return static_cast<TfrmFakturaDane *>(nullptr);
        frmFZ->vZmien();
        return static_cast<TfrmFakturaDane *>(frmFZDane);
    };
    struct Przypadek {
        const char *komplet;
        const char *komunikat;
    };
    // With KOMPLET_PZ at 2 or 3 the action answers with a message and opens no list; with 1, set
    // further down, it opens the list. Each value gets a new editor, and the old one is closed
    // first.
    for (const Przypadek &p : {Przypadek{"2", "Fakturę zaznaczono jako KOMPLETNA bez PZ  "},
                               Przypadek{"3", "W tym rejestrze nie występują PZ-tki!  "}}) {
        f.sql(QStringLiteral("UPDATE DOK_FZ SET KOMPLET_PZ = ? WHERE ID = ?"), {QString::fromLatin1(p.komplet), fz});
        TfrmFakturaDane *e = edytor();
        ASSERT_NE(e, nullptr) << p.komplet;
        e->actPZ->trigger();
        EXPECT_EQ(f.boxes.last().text, QString::fromUtf8(p.komunikat));
        EXPECT_EQ(frmPZ, nullptr);
        zamknij(e);
    }
    f.sql(QStringLiteral("UPDATE DOK_FZ SET KOMPLET_PZ = 1 WHERE ID = ?"), {fz});
    TfrmFakturaDane *e = edytor();
    ASSERT_NE(e, nullptr);
    e->actPZ->trigger();
    ASSERT_NE(frmPZ, nullptr) << bledy().toStdString();
    EXPECT_EQ(frmPZ->iFaktura, fz);
    EXPECT_FALSE(e->isEnabled());
    zamknij(frmPZ);
    EXPECT_TRUE(e->isEnabled());
}

// With the flags 1, 0, 0, 0 adding is refused; with 1, 1, 1, 0, where the last alone is off,
// deleting is. The receipt made at the start is needed so that deleting meets the check of rights
// and not an empty list.
TEST_F(Przyjecia, AddingAndDeletingNeedTheWindowsRights)
{
    f.przyjecie(false, mag, 61, QStringLiteral("20.00"), fz, 3);
    f.uzytkownikZPrawami(TfrmPZ::sKlasa(), 1, 0, 0, 0);
    TfrmPZ *lista = TfrmPZ::otworz(nullptr, 1, fz);
    ASSERT_NE(lista, nullptr);
    lista->vDodaj();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(frmPZDane, nullptr);
    f.uzytkownikZPrawami(TfrmPZ::sKlasa(), 1, 1, 1, 0);
    lista->vUsun();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_PZ")).toInt(), 1);
}

// The receipts picker from the keyboard: Delete empties the search the picker opened with,
// typing into the list or the field (shown in capitals) finds the first invoice number beginning
// with it, a click on the number's title orders it the other way on the same receipt, and Esc
// leaves without assigning anything.
TEST_F(Przyjecia, ThePickerFromTheKeyboard)
{
    zXq();
    const int pasujaca = f.przyjecie(true, mag, 21, QStringLiteral("40.00"), 0, 3);
    const int pierwsza = f.przyjecie(true, mag, 22, QStringLiteral("50.00"), 0, 3);
    const int ostatnia = f.przyjecie(true, mag, 23, QStringLiteral("60.00"), 0, 3);
    f.sql(QStringLiteral("UPDATE XQ_DOKUMENTY SET NR_FAKTURY = 'FV/77/A' WHERE ID = ?"), {pasujaca});
    f.sql(QStringLiteral("UPDATE XQ_DOKUMENTY SET NR_FAKTURY = 'AAA' WHERE ID = ?"), {pierwsza});
    f.sql(QStringLiteral("UPDATE XQ_DOKUMENTY SET NR_FAKTURY = 'FV/80' WHERE ID = ?"), {ostatnia});
    TfrmPZ *lista = TfrmPZ::otworz(nullptr, 1, fz);
    ASSERT_NE(lista, nullptr);
    lista->vDodaj();
    ASSERT_NE(frmPZ2, nullptr);
    TfrmPZ2 *p = frmPZ2;
    fb::Query *q = DM2->queXQ2;
    const auto biezaca = [q] { return q->fieldByName(QStringLiteral("ID")).asInteger(); };
    // Collects the invoice numbers in the order the list shows them. fetchAll() comes first so
    // that recordCount() covers all the rows. The field is read through a reference during each
    // visit, and the current row stays as it was, as the check of biezaca() after it relies on.
    const auto numery = [q] {
        QStringList l;
        q->fetchAll();
        const fb::Field &nr = q->fieldByName(QStringLiteral("NR_FAKTURY"));
        for (int i = 0; i < q->recordCount(); ++i)
            q->visitRow(i, [&] { l << nr.asString(); });
        return l;
    };
    // The column is found by its field name, so the test does not depend on the grid's layout.
    // This is an index among data columns; the header counts its own sections, hence the
    // conversion by visibleColumn() further down.
    int iNumer = -1;
    for (int i = 0; i < p->grdPZ->dataColumnCount(); ++i)
        if (p->grdPZ->dataColumnAt(i).fieldName == QLatin1String("NR_FAKTURY"))
            iNumer = i;
    ASSERT_GE(iNumer, 0);
    EXPECT_EQ(p->grdPZ->dataColumnAt(iNumer).title, QStringLiteral("Nr faktury"));
    EXPECT_EQ(numery(), (QStringList{QStringLiteral("AAA"), QStringLiteral("FV/77/A"), QStringLiteral("FV/80")}));
    EXPECT_EQ(biezaca(), pasujaca);

    // The click puts the focus into the grid, so Delete and the letters after it are typed into
    // the list, yet they change the search field. "fv/8" fits FV/80 and not FV/77/A, so the whole
    // typed text counts. Later the same is done from the field itself.
    klawiatura::kliknijW(p->grdPZ);
    klawiatura::klawisz(Qt::Key_Delete);
    EXPECT_EQ(p->edtSzukaj->text(), QString());
    EXPECT_EQ(biezaca(), pasujaca) << "the list read again on the same receipt";
    klawiatura::pisz(QStringLiteral("fv/8"));
    EXPECT_EQ(p->edtSzukaj->text(), QStringLiteral("FV/8"));
    EXPECT_EQ(biezaca(), ostatnia);
    klawiatura::klawisz(Qt::Key_Delete);
    klawiatura::kliknijW(p->edtSzukaj);
    klawiatura::pisz(QStringLiteral("a"));
    EXPECT_EQ(p->edtSzukaj->text(), QStringLiteral("A"));
    EXPECT_EQ(biezaca(), pierwsza);

    QHeaderView *naglowek = p->grdPZ->horizontalHeader();
    const int iWidoczna = p->grdPZ->visibleColumn(iNumer);
    // The click lands in the middle of the title, since near its edge the header would take it as
    // the start of a resize. It goes to the viewport, the widget that receives the header's mouse
    // events, in coordinates that allow for scrolling.
    QTest::mouseClick(naglowek->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(naglowek->sectionViewportPosition(iWidoczna) + naglowek->sectionSize(iWidoczna) / 2, naglowek->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(numery(), (QStringList{QStringLiteral("FV/80"), QStringLiteral("FV/77/A"), QStringLiteral("AAA")}));
    EXPECT_EQ(biezaca(), pierwsza);
    EXPECT_EQ(p->edtSzukaj->text(), QString());
    EXPECT_EQ(p->grdPZ->selectedIndex(), iNumer);

    klawiatura::kliknijW(p->grdPZ);
    klawiatura::klawisz(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmPZ2, nullptr);
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM XQ_DOKUMENTY WHERE ID_FAKTURY = ?"), {fz}).toInt(), 0);
    EXPECT_TRUE(lista->isEnabled());
    zamknij(lista);
}

// A receipt typed in from the keyboard alone: Enter walks the fields and, on "Zapisz", saves.
TEST_F(Przyjecia, TheReceiptEditorFromTheKeyboard)
{
    TfrmPZ *lista = TfrmPZ::otworz(nullptr, 1, fz);
    ASSERT_NE(lista, nullptr);
    lista->vDodaj();
    ASSERT_NE(frmPZDane, nullptr);
    TfrmPZDane *e = frmPZDane;
    klawiatura::kliknijW(e->edtData);
    klawiatura::pisz(QDate(ksiegi::kRok, 3, 20).toString(QStringLiteral("dd-MM-yyyy")));
    klawiatura::klawisz(Qt::Key_Return);
    ASSERT_EQ(klawiatura::fokus(), e->edtNrDok);
    klawiatura::pisz(QStringLiteral("16"));
    klawiatura::klawisz(Qt::Key_Return);
    ASSERT_EQ(klawiatura::fokus(), e->cmbMagazyn);
    ASSERT_TRUE(klawiatura::wybierz(e->cmbMagazyn, QStringLiteral("M01")));
    klawiatura::klawisz(Qt::Key_Return);
    ASSERT_EQ(klawiatura::fokus(), e->edtWartosc);
    klawiatura::pisz(QStringLiteral("99,50"));
    klawiatura::klawisz(Qt::Key_Return);
    ASSERT_EQ(klawiatura::fokus(), e->btnZapisz);
    klawiatura::klawisz(Qt::Key_Return);
    klawiatura::pusc();
    EXPECT_EQ(frmPZDane, nullptr) << bledy().toStdString();
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT NR_DOKUMENTU, CAST(WARTOSC AS NUMERIC(15,2)) FROM RE_PZ WHERE ID_FAKTURY = ?"), {fz}),
              QStringList{QStringLiteral("16 99.50")});
    zamknij(lista);
}

} // namespace
