// The VAT register windows: invoices by VAT period (never by the bookkeeping one) and by
// register, sorted by a column title; an invoice moved into a register whose type its lines'
// groups do not fit keeps the window open, naming it; the register change keeps to the side
// and the closed month; a sales line's group change recomputes the totals grosz by grosz.

#include "faktury.h"

#include "vatbook/tfrmfaktury.h"
#include "vatbook/tfrmrejestrdane.h"
#include "vatbook/tfrmrejestruzmiana.h"
#include "vatbook/tfrmrejestrvat.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/radiogroup.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using faktury::Faktury;
using testenv::Button;

// Each test starts with three purchase invoices, a, b and c, spread over two registers and two VAT
// months. The windows under test are reached through global pointers such as frmRejestrVatZak, so
// a window left open would leak into the next test. The tests drive the window through its own
// methods and buttons, then compare its query, the message boxes and the database.
class RejestryVat : public ::testing::Test {
protected:
    void SetUp() override
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        rejA = f.rejestr(1, QStringLiteral("Zakup krajowy"));
        rejB = f.rejestr(2, QStringLiteral("Nabycie WNT"));
        // VAT period 3 and bookkeeping period 2: shown in month 3, marked.
        a = f.faktura(false, rejA, QStringLiteral("A/3"), 3);
        // Only this invoice has two differing periods, so it alone carries the mark that numery()
        // appends: "A/3*" against plain "B/3" and "C/4".
        f.sql(QStringLiteral("UPDATE DOK_FZ SET ID_OKRESU = 2 WHERE ID = ?"), {a});
        b = f.faktura(false, rejB, QStringLiteral("B/3"), 3);
        c = f.faktura(false, rejA, QStringLiteral("C/4"), 4);
        for (int id : {a, b, c})
            f.linia(false, id, QStringLiteral("100.00"), QStringLiteral("23.00"), 4);
        // The line of b goes to the lowest group of register type 2. The line of a keeps the group
        // linia() gave it, which is what makes a a misfit once it is moved into rejB.
        f.sql(QStringLiteral("UPDATE RE_FZ SET ID_GRUPA = (SELECT MIN(ID) FROM RE_GRUPY_REJESTRU WHERE ID_TYPU_REJESTRU = 2) WHERE ID_FAKTURY = ?"),
              {b});
    }
    void TearDown() override
    {
        // Deleted, not closed: close() may be refused while a moved invoice does not fit its
        // register. It has to go before the main window is reset below.
        if (frmRejestrVatZak)
            delete frmRejestrVatZak;
        glowne.reset();
    }
    // EXPECT is used because ASSERT cannot stand in a function that returns a value; if the window
    // did not open, the caller gets null.
    TfrmRejestrVatZak *otworz()
    {
        CRejestr::vRejestrVatZakMDI(nullptr);
        EXPECT_NE(frmRejestrVatZak, nullptr);
        return frmRejestrVatZak;
    }
    // Reads the window's own query from first to last, so the list shows both the filter and the
    // sort order. It leaves the cursor at the end: locate an invoice again before clicking a
    // button that works on the current one.
    QStringList numery(TfrmRejestrVat *o)
    {
        QStringList l;
        fb::Query *q = o->faktury();
        for (q->first(); !q->eof(); q->next())
            l << q->fieldByName(QStringLiteral("NR_FAKTURY")).asString().trimmed() + q->fieldByName(QStringLiteral("INNY_OKRES_VAT_CAL")).asString();
        return l;
    }
    // Declared ahead of glowne, so it is destroyed after it.
    Faktury f;
    std::unique_ptr<ui::MdiMainWindow> glowne;
    int rejA = 0, rejB = 0, a = 0, b = 0, c = 0;
};

TEST_F(RejestryVat, InvoicesByVatPeriodAndRegisterSortedByATitle)
{
    // Choosing period 0 means every month, yet this invoice really has VAT period 0. It must stay
    // out of the list, which keeps the three from SetUp.
    f.faktura(false, rejA, QStringLiteral("BO/0"), 0);
    TfrmRejestrVat *o = otworz();
    o->vWybierzOkres(0);
    EXPECT_EQ(numery(o), (QStringList{QStringLiteral("A/3*"), QStringLiteral("B/3"), QStringLiteral("C/4")})) << "every month, not period 0";
    o->vWybierzOkres(3);
    EXPECT_EQ(numery(o), (QStringList{QStringLiteral("A/3*"), QStringLiteral("B/3")}));
    // 2 is the bookkeeping period of a and the VAT period of none, so a filter on the wrong column
    // would show A/3 here.
    o->vWybierzOkres(2);
    EXPECT_TRUE(numery(o).isEmpty()) << "the bookkeeping period does not count";

    o->vWybierzOkres(0);
    o->rgCzyWybranyRejestr->setItemIndex(1);
    // isVisibleTo() asks about visibility relative to the window, so the answer does not depend on
    // the main window being on screen.
    EXPECT_TRUE(o->cmbRejestru->isVisibleTo(o));
    o->vWybierzRejestr(o->cmbRejestru->findData(rejA));
    EXPECT_EQ(numery(o), (QStringList{QStringLiteral("A/3*"), QStringLiteral("C/4")}));
    o->vKliknietoTytul(QStringLiteral("NR_FAKTURY"));
    // The second click on the same title turns the order round: A/3, C/4 becomes C/4, A/3.
    o->vKliknietoTytul(QStringLiteral("NR_FAKTURY"));
    EXPECT_EQ(numery(o), (QStringList{QStringLiteral("C/4"), QStringLiteral("A/3*")})) << "reversed, still one register";
    // Both invoices left are in rejA, so this title has nothing to tell them apart by, and the
    // order from the previous sort is expected to stay.
    o->vKliknietoTytul(QStringLiteral("REJESTR_OPIS"));
    EXPECT_EQ(numery(o), (QStringList{QStringLiteral("C/4"), QStringLiteral("A/3*")}));
    // Going back to all registers must also clear the remembered register, or the next query would
    // still be narrowed to rejA.
    o->rgCzyWybranyRejestr->setItemIndex(0);
    EXPECT_EQ(numery(o).size(), 3);
    EXPECT_EQ(o->iWybranyRejestr, 0);
}

TEST_F(RejestryVat, AMovedInvoiceWhoseGroupsDoNotFitKeepsTheWindowOpen)
{
    TfrmRejestrVat *o = otworz();
    o->vWybierzOkres(3);
    // The button changes the invoice under the query's cursor, so the row is located first.
    ASSERT_TRUE(o->faktury()->locate(QStringLiteral("ID"), a));
    QStringList rejestry;
    // The handler is set before the click, because the dialog is answered while click() is still
    // running.
    auto zmiana = testenv::whenDialogShown(QStringLiteral("frmRejestruZmiana"), [&](QDialog *d) {
        auto *z = static_cast<TfrmRejestruZmiana *>(d);
        for (int i = 0; i < z->cmbRejestr->count(); ++i)
            rejestry << z->cmbRejestr->itemText(i);
        z->cmbRejestr->setCurrentIndex(z->cmbRejestr->findData(rejB));
        // Setting the index from code does not emit activated(), which Qt keeps for a user's pick,
        // so the choice is handed over by a direct call.
        z->vWybierz(z->cmbRejestr->currentIndex());
        z->btnZapisz->click();
    });
    o->btnModyfikujRejestr->click();
    ASSERT_TRUE(zmiana.fired());
    // The misfit does not stop the save: the new register is already in the database, and the
    // groups are checked only when the window closes.
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT ID_REJESTRU FROM DOK_FZ WHERE ID = ?"), {a}).toInt(), rejB);
    EXPECT_EQ(rejestry, f.wiersze(QStringLiteral("SELECT TRIM(OPIS) FROM RE_REJESTRY WHERE RODZAJ = 1 ORDER BY NUMER, ID")))
        << "only the purchase registers, by their numbers";
    EXPECT_TRUE(rejestry.contains(QStringLiteral("Zakup krajowy")));
    EXPECT_FALSE(rejestry.contains(f.wartosc(QStringLiteral("SELECT OPIS FROM RE_REJESTRY WHERE PODRODZAJ = 'S1'")).toString().trimmed()));

    // Hidden by the period filter, it is still checked.
    o->vWybierzOkres(4);
    // Period 4 lists only C/4, so the check has to work from the remembered changed invoices, not
    // from the rows on show.
    EXPECT_FALSE(o->close());
    EXPECT_TRUE(f.boxes.last().text.contains(QStringLiteral("Faktura :A/3"))) << f.boxes.last().text.toStdString();
    ASSERT_NE(frmRejestrVatZak, nullptr);

    // Moved back, the window closes.
    o->vWybierzOkres(3);
    ASSERT_TRUE(o->faktury()->locate(QStringLiteral("ID"), a));
    auto powrot = testenv::whenDialogShown(QStringLiteral("frmRejestruZmiana"), [&](QDialog *d) {
        auto *z = static_cast<TfrmRejestruZmiana *>(d);
        z->vWybierz(z->cmbRejestr->findData(rejA));
        z->btnZapisz->click();
    });
    o->btnModyfikujRejestr->click();
    EXPECT_TRUE(o->close());
    // Pending events run before the pointer is read, so a window that goes away only after close()
    // returns still counts as gone.
    QApplication::processEvents();
    EXPECT_EQ(frmRejestrVatZak, nullptr);
}

// The register change opens however often it was opened in the window before.
TEST_F(RejestryVat, TheRegisterChangeHasNoLimitOfOpenings)
{
    TfrmRejestrVat *o = otworz();
    o->vWybierzOkres(3);
    int otwarte = 0;
    for (int i = 0; i < 100; ++i) {
        // Even turns take b and odd ones a, so b comes first: turn 0 is b, turn 1 is a, fifty
        // openings each.
        ASSERT_TRUE(o->faktury()->locate(QStringLiteral("ID"), i % 2 ? a : b));
        auto z = testenv::whenDialogShown(QStringLiteral("frmRejestruZmiana"), [&otwarte](QDialog *d) {
            ++otwarte;
            d->reject();
        });
        o->btnModyfikujRejestr->click();
    }
    EXPECT_EQ(otwarte, 100);
    EXPECT_EQ(f.boxes.count(), 0) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    // Opening the dialog is enough to list an invoice, even when it is rejected. Each is listed
    // once despite fifty openings, in the order of first opening.
    EXPECT_EQ(o->lstZmienione, (QList<int>{b, a}));
}

TEST_F(RejestryVat, AClosedMonthAndMissingRightsRefuseTheChange)
{
    // Month 3 is the VAT month of a; its bookkeeping period 2 is left open, so the refusal can
    // only come from the VAT side.
    f.zamknijVat(3);
    TfrmRejestrVat *o = otworz();
    o->vWybierzOkres(3);
    ASSERT_TRUE(o->faktury()->locate(QStringLiteral("ID"), a));
    auto zmiana = testenv::whenDialogShown(QStringLiteral("frmRejestruZmiana"), [&](QDialog *d) {
        auto *z = static_cast<TfrmRejestruZmiana *>(d);
        z->vWybierz(z->cmbRejestr->findData(rejB));
        // The refused pick must put the combo back to rejA; the save that follows then has nothing
        // new to write.
        EXPECT_EQ(z->cmbRejestr->currentData().toInt(), rejA) << "the invoice keeps its register";
        z->btnZapisz->click();
    });
    o->btnModyfikujRejestr->click();
    EXPECT_EQ(f.boxes.last().text, TDM::sMiesiacZamkniety());
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT ID_REJESTRU FROM DOK_FZ WHERE ID = ?"), {a}).toInt(), rejA);

    // The user changes while the window is open, so the rights must be asked at each click. No
    // dialog handler is set, since both buttons should refuse before a dialog opens.
    f.uzytkownikZPrawami(QStringLiteral("TfrmRejestrVatZak"), 1, 0, 0, 0);
    o->btnModyfikujRejestr->click();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    o->btnModyfikuj->click();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
}

TEST_F(RejestryVat, TheListOfTheSameSideAndTheOtherSideWaitForTheRegisterWindow)
{
    TfrmRejestrVat *o = otworz();
    // While the purchase register window is open, the purchase list and the sales register each
    // answer with a message and leave their pointers null. Further down the roles turn: the open
    // list keeps the register window out.
    CRejestr::vFZMDI(nullptr);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Zamknij ->  REJESTR VAT Zakupu"));
    EXPECT_EQ(frmFZ, nullptr);
    CRejestr::vRejestrVatSprzMDI(nullptr);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Zamknij okna z fakturami zakupu"));
    EXPECT_EQ(frmRejestrVatSprz, nullptr);
    ASSERT_TRUE(o->close());
    QApplication::processEvents();
    // The invoice list gets its own statement back.
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);
    // REJESTR_OPIS is a column the register window sorts by; finding it here would mean that its
    // statement was left in the query the list uses.
    EXPECT_FALSE(DM->queFZ->sql().join(QLatin1Char(' ')).contains(QStringLiteral("REJESTR_OPIS")));
    CRejestr::vRejestrVatZakMDI(nullptr);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Zamknij -> Faktury Zakupu "));
    EXPECT_EQ(frmRejestrVatZak, nullptr);
    // TearDown deletes only the purchase register window, so the list is closed here, before the
    // main window goes.
    frmFZ->close();
    QApplication::processEvents();
}

// A line's rate retired since it was entered still shows while only its group may change.
TEST_F(RejestryVat, ALineAtARetiredRateShowsItsRate)
{
    // Rate 4 is the one SetUp gives to the invoice lines; it is retired before the window opens.
    f.sql(QStringLiteral("UPDATE RE_STAWKI_VAT SET AKTYWNY = 0 WHERE ID = 4"));
    TfrmRejestrVat *o = otworz();
    o->vWybierzOkres(3);
    ASSERT_TRUE(o->faktury()->locate(QStringLiteral("ID"), a));
    QString stawka;
    int ileStawek = -1;
    auto linia = testenv::whenDialogShown(QStringLiteral("frmRejestrDane"), [&](QDialog *d) {
        auto *l = static_cast<TfrmRejestrDane *>(d);
        stawka = l->cmbStawkaVat->currentText();
        ileStawek = l->cmbStawkaVat->count();
        l->btnAnuluj->click();
    });
    o->btnModyfikuj->click();
    ASSERT_TRUE(linia.fired());
    EXPECT_EQ(stawka, f.wartosc(QStringLiteral("SELECT OPIS FROM RE_STAWKI_VAT WHERE ID = 4")).toString());
    // The combo offers the active rates plus the line's own retired one: with five active it would
    // hold six.
    EXPECT_EQ(ileStawek, f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_STAWKI_VAT WHERE AKTYWNY = 1")).toInt() + 1);
}

// Three sales lines of 0.005 each: the totals are rounded after every line, 0.03.
TEST_F(RejestryVat, ASalesLineGroupChangeRecomputesTheTotalsGroszByGrosz)
{
    const int rej = f.rejestr(4, QStringLiteral("Sprzedaż krajowa"), 2);
    const int fs = f.faktura(true, rej, QStringLiteral("S/1"), 3);
    // Rounded after each line: 0.005 gives 0.01, 0.015 gives 0.02, 0.025 gives 0.03. Summing first
    // would give 0.015, rounded to 0.02, so the two ways can be told apart.
    for (int i = 0; i < 3; ++i)
        f.sql(QStringLiteral("INSERT INTO RE_FS (ID, ID_FAKTURY, ID_GRUPA, ID_STAWKA_VAT, ODLICZANIE, NETTO, VAT, BRUTTO) "
                             "VALUES (GEN_ID(GEN_RE_FS_ID, 1), ?, 13, 8, '2', 0.005, 0, 0.005)"),
              {fs});
    CRejestr::vRejestrVatSprzMDI(nullptr);
    ASSERT_NE(frmRejestrVatSprz, nullptr);
    TfrmRejestrVat *o = frmRejestrVatSprz;
    o->vWybierzOkres(3);
    ASSERT_TRUE(o->faktury()->locate(QStringLiteral("ID"), fs));
    QString grupa;
    auto linia = testenv::whenDialogShown(QStringLiteral("frmRejestrDane"), [&](QDialog *d) {
        auto *l = static_cast<TfrmRejestrDane *>(d);
        EXPECT_FALSE(l->dbeNetto->isEnabled()) << "the amounts stay";
        l->cmbGrupaRejestru->setCurrentIndex(l->cmbGrupaRejestru->count() - 1);
        grupa = l->cmbGrupaRejestru->currentText();
        // Emitted by hand, as setCurrentIndex() alone does not report a user's choice.
        emit l->cmbGrupaRejestru->activated(l->cmbGrupaRejestru->currentIndex());
        l->btnZapisz->click();
    });
    o->btnModyfikuj->click();
    ASSERT_TRUE(linia.fired()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.wiersze(QStringLiteral("SELECT NETTO_REJ, VAT_REJ, BRUTTO_REJ FROM DOK_FS WHERE ID = ?"), {fs}),
              QStringList{QStringLiteral("0.0300 0.0000 0.0300")});
    EXPECT_EQ(o->edtNetto->text(), QStringLiteral("0,03"));
    // Only the edited line takes the new group; the other two stay in group 13.
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_FS l JOIN RE_GRUPY_REJESTRU g ON g.ID = l.ID_GRUPA WHERE l.ID_FAKTURY = ? AND g.OPIS = ?"),
                        {fs, grupa})
                  .toInt(),
              1);
    // TearDown does not cover the sales window.
    delete frmRejestrVatSprz;
}

} // namespace
