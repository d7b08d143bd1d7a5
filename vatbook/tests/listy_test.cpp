// The invoice lists: opened from the module object under the rules of which windows may be
// open together, narrowed by the period tree, deleting with their checks and posting.

#include "faktury.h"

#include "vatbook/tfrmfaktury.h"
#include "vatbook/tfrmpz.h"
#include "vatbook/tdm.h"
#include "vatbook/tfrmwyborzestawien.h"

#include "corelib/lists/tfrmcolumns.h"

#include "testing/klawiatura.h"

#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/helpwindow.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <ui/radiogroup.h>
#include <QTreeWidget>
#include <gtest/gtest.h>

using klawiatura::wpisz;

namespace {

using faktury::Faktury;
using testenv::Button;

class Listy : public ::testing::Test {
protected:
    void SetUp() override
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1280, 900);
        glowne->show();
        rej = f.rejestr(1, QStringLiteral("Zakupy"));
        okres = dmMain->PobierzOkresJV();
    }
    void TearDown() override
    {
        glowne->closeAllChildren();
        QApplication::processEvents();
        glowne.reset();
    }
    int wierszy(fb::Query *q)
    {
        q->last();
        return q->recordCount();
    }
    Faktury f;
    std::unique_ptr<ui::MdiMainWindow> glowne;
    int rej = 0;
    int okres = 0;
};

TEST_F(Listy, TheListShowsTheSessionsPeriodAndTheRootShowsAll)
{
    f.faktura(false, rej, QStringLiteral("A/1"), okres);
    f.faktura(false, rej, QStringLiteral("A/2"), okres);
    f.faktura(false, rej, QStringLiteral("B/1"), okres + 1);
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);
    EXPECT_EQ(frmFZ->windowTitle(), QStringLiteral("Faktury Zakupu"));
    EXPECT_EQ(frmFZ->tvOkresy->currentItem()->data(0, Qt::UserRole).toInt(), okres);
    EXPECT_EQ(wierszy(DM->queFZ), 2);
    frmFZ->vWybierzOkres(0);
    EXPECT_EQ(wierszy(DM->queFZ), 3);

    // A second call brings the same window back.
    TfrmFZ *pierwsze = frmFZ;
    CRejestr::vFZMDI(nullptr);
    EXPECT_EQ(frmFZ, pierwsze);
}

// The bottom bar names the last month closed for VAT, and says so in a word while none is.
TEST_F(Listy, TheBottomBarNamesTheLastClosedVatMonthOrSaysNoneIs)
{
    f.zamknijVat(-1);
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);
    EXPECT_EQ(frmFZ->lblZamknietyVat->text(), QStringLiteral("Zamknięty m-c VAT: brak"));
    frmFZ->close();
    QApplication::processEvents();

    f.zamknijVat(okres);
    const QString nazwa = f.wartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {okres}).toString();
    ASSERT_FALSE(nazwa.isEmpty());
    CRejestr::vFSMDI(nullptr);
    ASSERT_NE(frmFS, nullptr);
    EXPECT_EQ(frmFS->lblZamknietyVat->text(), QStringLiteral("Zamknięty m-c VAT: ") + nazwa);
    f.zamknijVat(-1);
}

TEST_F(Listy, TheOtherSideIsRefusedWhileOneIsOpen)
{
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);
    CRejestr::vFSMDI(nullptr);
    EXPECT_EQ(frmFS, nullptr);
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Zamknij okna z fakturami zakupu"));
    frmFZ->close();
    QApplication::processEvents();
    EXPECT_EQ(frmFZ, nullptr);
    CRejestr::vFSMDI(nullptr);
    EXPECT_NE(frmFS, nullptr);
}

TEST_F(Listy, DeletingChecksPostingsTheClosedMonthAndTheRight)
{
    const int zaksiegowana = f.faktura(false, rej, QStringLiteral("P/1"), okres);
    f.linia(false, zaksiegowana, QStringLiteral("10.00"), QStringLiteral("2.30"));
    f.sql(QStringLiteral("UPDATE DOK_FZ SET KONTO_GOT = '130' WHERE ID = ?"), {zaksiegowana});
    f.sql(QStringLiteral("INSERT INTO RE_TAB_DEKRETY (ID, ID_REJESTRU, ID_STAWKA_VAT, ID_CECHA1, TYP_SUMOWANIA, WZOR_WN, WZOR_MA) "
                         "VALUES (GEN_ID(GEN_RE_TAB_DEKRETY_ID, 1), ?, 0, -1, 'BRUTTO', 'F', '490')"),
          {rej});
    const int wolna = f.faktura(false, rej, QStringLiteral("P/2"), okres);
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);

    DM->queFZ->locate(QStringLiteral("ID"), zaksiegowana);
    frmFZ->vDekretacja();
    ASSERT_GT(f.wartosc(QStringLiteral("SELECT COALESCE(ID_DOKUMENTU_JV, 0) FROM DOK_FZ WHERE ID = ?"), {zaksiegowana}).toInt(), 0)
        << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(DM->queFZ->locate(QStringLiteral("ID"), zaksiegowana));
    frmFZ->vUsun();
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Najpierw usuń dekrety do tej faktury"));

    // Another workstation closed the month: the refusal comes from the database.
    f.zamknijVat(okres);
    DM->queFZ->locate(QStringLiteral("ID"), wolna);
    f.boxes.answer(Button::Yes);
    frmFZ->vUsun();
    EXPECT_TRUE(f.boxes.last().text.contains(TDM::sMiesiacZamkniety())) << f.boxes.last().text.toStdString();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ WHERE ID = ?"), {wolna}).toInt(), 1);

    f.zamknijVat(0);
    f.uzytkownikZPrawami(QStringLiteral("TfrmFZ"), 1, 1, 1, 0);
    DM->queFZ->locate(QStringLiteral("ID"), wolna);
    frmFZ->vUsun();
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Brak uprawnień"));
    f.uzytkownikZPrawami(QStringLiteral("TfrmFZ"), 1, 1, 1, 1);
    DM->queFZ->locate(QStringLiteral("ID"), wolna);
    f.boxes.answer(Button::Yes);
    frmFZ->vUsun();
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ WHERE ID = ?"), {wolna}).toInt(), 0);
}

// A purchase invoice with a goods receipt assigned is kept until the receipt is taken off it,
// whichever table the receipts come from; a receipt left behind would name no invoice.
TEST_F(Listy, AnInvoiceWithAReceiptIsKeptUntilTheReceiptIsTakenOff)
{
    const int mag = f.magazyn(QStringLiteral("01"), QStringLiteral("Główny"));
    const struct {
        const char *nazwa;
        bool zXq;
    } zrodla[] = {{"own receipts", false}, {"stock program's receipts", true}};
    for (const auto &z : zrodla) {
        SCOPED_TRACE(z.nazwa);
        f.sql(QStringLiteral("UPDATE RE_PARAMETRY SET CZY_PZ_Z_XQ = ?"), {z.zXq ? 1 : 0});
        const int id = f.faktura(false, rej, QStringLiteral("PZ/%1").arg(z.zXq), okres);
        const int pz = f.przyjecie(z.zXq, mag, 7, QStringLiteral("100.00"), id, okres);
        const QString tabela = z.zXq ? QStringLiteral("XQ_DOKUMENTY") : QStringLiteral("RE_PZ");
        CRejestr::vFZMDI(nullptr);
        ASSERT_NE(frmFZ, nullptr);
        ASSERT_TRUE(DM->queFZ->locate(QStringLiteral("ID"), id));
        frmFZ->activateWindow();
        frmFZ->grdFaktury->setFocus();
        QApplication::processEvents();
        const int przed = f.boxes.count();
        QTest::keyClick(frmFZ->grdFaktury, Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(f.boxes.count(), przed + 1) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Nie można usunąć FAKTURY "));
        EXPECT_EQ(f.boxes.last().text, QStringLiteral("Najpierw usuń PZ do tej faktury"));
        EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ WHERE ID = ?"), {id}).toInt(), 1);

        f.sql(QStringLiteral("UPDATE %1 SET ID_FAKTURY = -1 WHERE ID = ?").arg(tabela), {pz});
        f.boxes.answer(Button::Yes);
        QTest::keyClick(frmFZ->grdFaktury, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(f.boxes.last().text, QStringLiteral("Usunąć wybraną fakturę zakupu ?"));
        EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ WHERE ID = ?"), {id}).toInt(), 0);
        frmFZ->close();
        QApplication::processEvents();
        ASSERT_EQ(frmFZ, nullptr);
    }
}

} // namespace

namespace {

// Rows the session's connection has read so far, as the engine counts them.
qint64 odczytaneWiersze()
{
    fb::Transaction tr(dmMain->dbGlowna);
    tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")});
    qint64 n = 0;
    {
        auto s = fb::executeQuery(dmMain->dbGlowna, &tr, QStringLiteral(
            "SELECT r.MON$RECORD_IDX_READS + r.MON$RECORD_SEQ_READS FROM MON$ATTACHMENTS a JOIN MON$RECORD_STATS r "
            "ON r.MON$STAT_ID = a.MON$STAT_ID WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        n = s->field(0).asInt64();
    }
    tr.commit();
    return n;
}

// A month of many invoices: the list's first screen reads about a screen of rows, not the month.
TEST_F(Listy, TheFirstScreenOfABusyMonthReadsAScreenOfRows)
{
    for (const char *t : {"FZ", "FS"})
        f.sql(QStringLiteral("EXECUTE BLOCK (P INTEGER = ?, R INTEGER = ?, K INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
                             "WHILE (I < 3000) DO BEGIN INSERT INTO DOK_%1 (ID, ID_OKRESU, ID_OKRESU_VAT, ID_REJESTRU, NR_FAKTURY, "
                             "ID_KONTRAHENTA, DATA_WYSTAWIENIA, SPOSOB_ZAPLATY, NETTO, VAT, BRUTTO, DODAL, DATA_DODANIA) VALUES "
                             "(GEN_ID(GEN_DOK_%1_ID, 1), :P, :P, :R, 'M/' || :I, :K, CURRENT_TIMESTAMP, 'P', 0, 0, 0, 'TEST', "
                             "CURRENT_TIMESTAMP); I = I + 1; END END")
                  .arg(QLatin1String(t)),
              {okres, rej, f.idKontrahenta});
    dmMain->tsnGlowna->commitRetaining();
    for (const bool sprzedaz : {false, true}) {
        sprzedaz ? CRejestr::vFSMDI(nullptr) : CRejestr::vFZMDI(nullptr);
        TfrmFaktury *okno = sprzedaz ? static_cast<TfrmFaktury *>(frmFS) : static_cast<TfrmFaktury *>(frmFZ);
        ASSERT_NE(okno, nullptr);
        fb::Query *q = sprzedaz ? DM->queFS : DM->queFZ;
        // The month read again, as a refresh or a filter does, and its first screen.
        const qint64 przed = odczytaneWiersze();
        okno->vFiltruj();
        for (int i = 0; i < 30 && !q->eof(); ++i)
            q->next();
        const qint64 czytane = odczytaneWiersze() - przed;
        EXPECT_LT(czytane, 500) << (sprzedaz ? "FS" : "FZ");
        EXPECT_EQ(q->fieldByName(QStringLiteral("NR_FAKTURY")).asString(), QStringLiteral("M/30"));
        // The whole year, along the key, still on the invoice it showed.
        okno->vWybierzOkres(0);
        EXPECT_EQ(q->fieldByName(QStringLiteral("NR_FAKTURY")).asString(), QStringLiteral("M/30"));
        q->first();
        EXPECT_EQ(q->fieldByName(QStringLiteral("NR_FAKTURY")).asString(), QStringLiteral("M/0"));
        okno->close();
        QApplication::processEvents();
    }
}

} // namespace

namespace {

// The list's invoice numbers from its first row on, in the list's order.
QStringList numery(fb::Query *q, const char *pole = "NR_FAKTURY")
{
    QStringList l;
    for (q->first(); !q->eof(); q->next())
        l << q->fieldByName(QString::fromLatin1(pole)).asString();
    q->first();
    return l;
}

// Characters typed into a widget as the keyboard gives them, Polish letters too.
int kontrahent(faktury::Faktury &f, const QString &kod, const QString &pelna, const QString &nip)
{
    const int id = f.kontrahent(kod, pelna);
    f.sql(QStringLiteral("UPDATE KL_KONTAKT SET PELNA = ?, NIP = ? WHERE ID = ?"), {pelna, nip, id});
    return id;
}

// Title clicks order the list by the column, the second click the other way round; typing
// moves to the first invoice starting with the text (quotes included) and narrows nothing.
TEST_F(Listy, TitleClicksSortAndTypingFindsWithoutNarrowing)
{
    const int zenit = kontrahent(f, QStringLiteral("000002"), QStringLiteral("Zenit"), QStringLiteral("333"));
    const int alfa = kontrahent(f, QStringLiteral("000003"), QStringLiteral("Alfa"), QStringLiteral("111"));
    const int laka = kontrahent(f, QStringLiteral("000004"), QStringLiteral("Łąka"), QStringLiteral("222"));
    const int lipa = kontrahent(f, QStringLiteral("000005"), QStringLiteral("Lipa"), QStringLiteral("444"));
    const struct { const char *nr; int kontr; } faktury[] = {{"Z/1", zenit}, {"A/1", alfa}, {"Ł/1", laka}, {"O'B/1", lipa}};
    for (const auto &w : faktury) {
        const int id = f.faktura(false, rej, QString::fromUtf8(w.nr), okres);
        f.sql(QStringLiteral("UPDATE DOK_FZ SET ID_KONTRAHENTA = ? WHERE ID = ?"), {w.kontr, id});
    }
    dmMain->tsnGlowna->commitRetaining();
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);
    fb::Query *q = DM->queFZ;
    EXPECT_EQ(numery(q), (QStringList{QStringLiteral("Z/1"), QStringLiteral("A/1"), QStringLiteral("Ł/1"), QStringLiteral("O'B/1")}));

    // The counterparty's full name in the Polish order, then the other way round.
    frmFZ->vKliknietoTytul(QStringLiteral("KONTRAHENT_NAZWA"));
    EXPECT_EQ(numery(q, "KONTRAHENT_NAZWA"), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Lipa"), QStringLiteral("Łąka"), QStringLiteral("Zenit")}));
    EXPECT_TRUE(frmFZ->m_lista.bRosnaco);
    frmFZ->vKliknietoTytul(QStringLiteral("KONTRAHENT_NAZWA"));
    EXPECT_EQ(numery(q, "KONTRAHENT_NAZWA"), (QStringList{QStringLiteral("Zenit"), QStringLiteral("Łąka"), QStringLiteral("Lipa"), QStringLiteral("Alfa")}));
    EXPECT_FALSE(frmFZ->m_lista.bRosnaco);
    // Another column sorts ascending and becomes the search column.
    frmFZ->vKliknietoTytul(QStringLiteral("NR_FAKTURY"));
    EXPECT_EQ(numery(q), (QStringList{QStringLiteral("A/1"), QStringLiteral("Ł/1"), QStringLiteral("O'B/1"), QStringLiteral("Z/1")}));
    EXPECT_EQ(frmFZ->m_lista.sSzukana, QStringLiteral("NR_FAKTURY"));
    EXPECT_EQ(frmFZ->lblFind->text(), QStringLiteral("Nr Faktury"));
    // A name a stored layout may hold that is no column of the invoices orders nothing.
    frmFZ->vKliknietoTytul(QStringLiteral("NR_FAKTURY) ; DELETE FROM DOK_FZ"));
    EXPECT_EQ(frmFZ->m_lista.sSortuj, QStringLiteral("NR_FAKTURY"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ")).toInt(), 4);


    // Typed into the grid: the cursor goes to the match, the list keeps every invoice. "V",
    // quotes and the blank sort by the engine's collation, and the search follows it.
    f.faktura(false, rej, QStringLiteral("FA 1/1"), okres);
    f.faktura(false, rej, QStringLiteral("FV/1"), okres);
    dmMain->tsnGlowna->commitRetaining();
    frmFZ->vFiltruj();
    EXPECT_EQ(numery(q), (QStringList{QStringLiteral("A/1"), QStringLiteral("FA 1/1"), QStringLiteral("FV/1"), QStringLiteral("Ł/1"),
                                      QStringLiteral("O'B/1"), QStringLiteral("Z/1")}));
    frmFZ->grdFaktury->setFocus();
    const struct { const char *wpisane, *pokazane, *znalezione; } szukane[] = {
        {"fv", "FV", "FV/1"}, {"o'b", "O'B", "O'B/1"}, {"ł", "Ł", "Ł/1"}, {"fa 1", "FA 1", "FA 1/1"}};
    for (const auto &p : szukane) {
        QTest::keyClick(frmFZ->grdFaktury, Qt::Key_Delete);
        wpisz(frmFZ->grdFaktury, QString::fromUtf8(p.wpisane));
        EXPECT_EQ(frmFZ->edtSzukaj->text(), QString::fromUtf8(p.pokazane));
        EXPECT_EQ(q->fieldByName(QStringLiteral("NR_FAKTURY")).asString(), QString::fromUtf8(p.znalezione)) << p.wpisane;
    }
    EXPECT_FALSE(q->sql().join(QLatin1Char(' ')).contains(QStringLiteral("FA 1")));
    EXPECT_EQ(numery(q).size(), 6);
    // Backspace shortens the text; Delete empties the search.
    QTest::keyClick(frmFZ->grdFaktury, Qt::Key_Backspace);
    EXPECT_EQ(frmFZ->edtSzukaj->text(), QStringLiteral("FA "));
    QTest::keyClick(frmFZ->grdFaktury, Qt::Key_Delete);
    EXPECT_TRUE(frmFZ->edtSzukaj->text().isEmpty());
    EXPECT_TRUE(frmFZ->m_lista.sUserTekst.isEmpty());
    EXPECT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
}

// The sales list narrows a newly chosen period to the invoices the typed text begins, the text
// going to the engine as a value (a quote in it is no fault), never as statement text.
TEST_F(Listy, TheSalesListNarrowsANewPeriodByTheTypedTextAsAValue)
{
    const int sprzedaz = f.rejestr(4, QStringLiteral("Sprzedaż"), 2);
    f.faktura(true, sprzedaz, QStringLiteral("O'B/1"), okres);
    f.faktura(true, sprzedaz, QStringLiteral("P/1"), okres);
    f.faktura(true, sprzedaz, QStringLiteral("O'B/2"), okres + 1);
    f.faktura(true, sprzedaz, QStringLiteral("R/2"), okres + 1);
    dmMain->tsnGlowna->commitRetaining();
    CRejestr::vFSMDI(nullptr);
    ASSERT_NE(frmFS, nullptr);
    fb::Query *q = DM->queFS;
    frmFS->vKliknietoTytul(QStringLiteral("NR_FAKTURY"));
    for (const QChar c : QStringLiteral("o'b"))
        EXPECT_TRUE(frmFS->bSzukaj(c));
    EXPECT_EQ(numery(q), (QStringList{QStringLiteral("O'B/1"), QStringLiteral("P/1")}));
    frmFS->vWybierzOkres(okres + 1);
    EXPECT_EQ(numery(q), QStringList{QStringLiteral("O'B/2")});
    EXPECT_FALSE(q->sql().join(QLatin1Char(' ')).contains(QStringLiteral("O'B")));
    frmFS->vWybierzOkres(okres);
    EXPECT_EQ(numery(q), QStringList{QStringLiteral("O'B/1")});
    frmFS->vWyczyscSzukanie();
    EXPECT_EQ(numery(q), (QStringList{QStringLiteral("O'B/1"), QStringLiteral("P/1")}));
    EXPECT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
}

// One register, or all; the purchase invoices still expecting goods receipts of every period.
TEST_F(Listy, TheRegisterAndTheIncompleteInvoicesFilters)
{
    const int import = f.rejestr(1, QStringLiteral("Import"));
    f.rejestr(4, QStringLiteral("Sprzedaż"), 2);
    const struct { const char *nr; int rej; int okres; int komplet; } faktury[] = {
        {"K/1", rej, okres, 1}, {"I/1", import, okres, 0}, {"K/2", rej, okres + 1, 0}, {"I/2", import, okres + 1, 1}};
    for (const auto &w : faktury) {
        const int id = f.faktura(false, w.rej, QString::fromLatin1(w.nr), w.okres);
        f.sql(QStringLiteral("UPDATE DOK_FZ SET KOMPLET_PZ = ?, ID_OKRESU = ? WHERE ID = ?"), {w.komplet, w.okres, id});
    }
    dmMain->tsnGlowna->commitRetaining();
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);
    fb::Query *q = DM->queFZ;
    // Only purchase registers are offered, and the combo only with "Wybrany rejestr".
    const int iZakupy = frmFZ->lstIdRejestrow.indexOf(rej), iImport = frmFZ->lstIdRejestrow.indexOf(import);
    ASSERT_GE(iZakupy, 0);
    ASSERT_GE(iImport, 0);
    EXPECT_EQ(frmFZ->cmbRejestry->count(), f.wartosc(QStringLiteral("SELECT COUNT(*) FROM RE_REJESTRY WHERE RODZAJ = 1")).toInt());
    EXPECT_EQ(frmFZ->cmbRejestry->itemText(iImport), QStringLiteral("Import"));
    EXPECT_FALSE(frmFZ->cmbRejestry->isVisibleTo(frmFZ));
    EXPECT_EQ(numery(q), (QStringList{QStringLiteral("K/1"), QStringLiteral("I/1")}));
    frmFZ->vWybierzRejestr(iZakupy);
    EXPECT_TRUE(frmFZ->cmbRejestry->isVisibleTo(frmFZ));
    EXPECT_EQ(frmFZ->rgRejestry->itemIndex(), 1);
    EXPECT_EQ(numery(q), QStringList{QStringLiteral("K/1")});
    frmFZ->vWybierzRejestr(iImport);
    EXPECT_EQ(numery(q), QStringList{QStringLiteral("I/1")});
    frmFZ->rgRejestry->setItemIndex(0);
    EXPECT_FALSE(frmFZ->cmbRejestry->isVisibleTo(frmFZ));
    EXPECT_EQ(numery(q), (QStringList{QStringLiteral("K/1"), QStringLiteral("I/1")}));
    // Choosing "Wybrany rejestr" again applies the register the combo stands on.
    frmFZ->rgRejestry->setItemIndex(1);
    EXPECT_EQ(numery(q), QStringList{QStringLiteral("I/1")});
    frmFZ->rgRejestry->setItemIndex(0);

    // Incomplete invoices of every period; the register filter still applies; off again, the period.
    frmFZ->btnNiekompletne->click();
    EXPECT_EQ(frmFZ->lblNiekompletne->text(), QStringLiteral("Faktury niekompletne"));
    EXPECT_EQ(numery(q), (QStringList{QStringLiteral("I/1"), QStringLiteral("K/2")}));
    frmFZ->vWybierzRejestr(iZakupy);
    EXPECT_EQ(numery(q), QStringList{QStringLiteral("K/2")});
    frmFZ->vWybierzRejestr(-1);
    frmFZ->btnNiekompletne->click();
    EXPECT_TRUE(frmFZ->lblNiekompletne->text().isEmpty());
    EXPECT_EQ(numery(q), (QStringList{QStringLiteral("K/1"), QStringLiteral("I/1")}));
}

// The details panel repeats the current invoice and follows the cursor.
TEST_F(Listy, TheDetailsPanelRepeatsTheCurrentInvoice)
{
    const int kontr = kontrahent(f, QStringLiteral("000002"), QStringLiteral("Młyn Żytni S.A."), QStringLiteral("526-000-11-22"));
    const int id = f.faktura(false, rej, QStringLiteral("FV/7/2010"), okres, QStringLiteral("000012"));
    f.sql(QStringLiteral("UPDATE DOK_FZ SET ID_KONTRAHENTA = ?, KONTO_GOT = '202-1', NETTO_REJ = 1000, VAT_REJ = 230, BRUTTO_REJ = 1230, "
                         "TERMIN_ZAPLATY = DATE '2010-03-31', DATA_WPLYNIECIA = DATE '2010-03-12' WHERE ID = ?"),
          {kontr, id});
    f.faktura(false, rej, QStringLiteral("FV/8/2010"), okres);
    dmMain->tsnGlowna->commitRetaining();
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);
    EXPECT_FALSE(frmFZ->pnlSzczegoly->isVisibleTo(frmFZ));
    frmFZ->btnSzczegoly->click();
    EXPECT_TRUE(frmFZ->pnlSzczegoly->isVisibleTo(frmFZ));
    ASSERT_TRUE(DM->queFZ->locate(QStringLiteral("ID"), id));
    const QString okresNazwa = f.wartosc(QStringLiteral("SELECT NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID = ?"), {okres}).toString();
    const struct { const char *napis; QString wartosc; } pola[] = {
        {"Nr faktury", QStringLiteral("FV/7/2010")},
        {"Nr własny", QStringLiteral("000012")},
        {"Kontrahent", QStringLiteral("Młyn Żytni S.A.  NIP: 526-000-11-22")},
        {"D-ta wpływu:", QStringLiteral("12/03/2010")},
        {"Termin zapłaty:", QStringLiteral("31/03/2010  P - przelew")},
        {"Okres VAT", okresNazwa},
        {"Rejestr", QStringLiteral("Zakupy")},
        {"Konto:", QStringLiteral("202-1")},
        {"Netto", QStringLiteral("1 000,00")},
        {"Vat", QStringLiteral("230,00")},
        {"Brutto", QStringLiteral("1 230,00")},
    };
    for (const auto &p : pola)
        EXPECT_EQ(frmFZ->sSzczegol(QString::fromUtf8(p.napis)), p.wartosc) << p.napis;
    DM->queFZ->next();
    EXPECT_EQ(frmFZ->sSzczegol(QStringLiteral("Nr faktury")), QStringLiteral("FV/8/2010"));
    EXPECT_FALSE(frmFZ->sSzczegol(QStringLiteral("Kontrahent")).contains(QStringLiteral("Młyn")));
    frmFZ->btnSzczegoly->click();
    EXPECT_FALSE(frmFZ->pnlSzczegoly->isVisibleTo(frmFZ));
}

} // namespace

namespace {

// Every column of both lists orders the list both ways, the first screen still along the
// default order after it.
// Each list marks a correction and an invoice of another VAT period; the purchase list also one
// still waiting for its receipts and one with a correction note, and leaves the marks of an
// ordinary invoice blank.
TEST_F(Listy, TheListsMarkCorrectionsOtherVatPeriodsReceiptsAndNotes)
{
    const int sprzedaz = f.rejestr(4, QStringLiteral("Sprzedaż"), 2);
    const int z = f.faktura(false, rej, QStringLiteral("Z/1"), okres);
    const int zwykla = f.faktura(false, rej, QStringLiteral("Z/2"), okres);
    const int s = f.faktura(true, sprzedaz, QStringLiteral("S/1"), okres);
    const int nota = f.wartosc(QStringLiteral("SELECT GEN_ID(GEN_DOK_FZ_NOTA_ID, 1) FROM RDB$DATABASE")).toInt();
    f.sql(QStringLiteral("INSERT INTO DOK_FZ_NOTA (ID, NR_NOTY) VALUES (?, 'N/1')"), {nota});
    f.sql(QStringLiteral("UPDATE DOK_FZ SET ID_OKRESU_VAT = ?, KOREKTA = 1, KOMPLET_PZ = 0, ID_NOTY = ? WHERE ID = ?"), {okres + 1, nota, z});
    f.sql(QStringLiteral("UPDATE DOK_FZ SET ID_OKRESU_VAT = ID_OKRESU, KOREKTA = 0, KOMPLET_PZ = 1 WHERE ID = ?"), {zwykla});
    f.sql(QStringLiteral("UPDATE DOK_FS SET ID_OKRESU_VAT = ?, KOREKTA = 1 WHERE ID = ?"), {okres + 1, s});
    dmMain->tsnGlowna->commitRetaining();
    const struct {
        bool bSprzedaz;
        int id;
        const char *korekta, *pz, *okresVat, *nota;
    } przypadki[] = {{false, z, "K", "Nie", "<>", "Nota"}, {false, zwykla, "", "Tak", "", ""}, {true, s, "K", nullptr, "<>", nullptr}};
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.id);
        c.bSprzedaz ? CRejestr::vFSMDI(nullptr) : CRejestr::vFZMDI(nullptr);
        TfrmFaktury *okno = c.bSprzedaz ? static_cast<TfrmFaktury *>(frmFS) : static_cast<TfrmFaktury *>(frmFZ);
        ASSERT_NE(okno, nullptr);
        fb::Query *q = c.bSprzedaz ? DM->queFS : DM->queFZ;
        ASSERT_TRUE(q->locate(QStringLiteral("ID"), c.id));
        const int w = okno->grdFaktury->currentIndex().row();
        auto znak = [&](const char *pole) { return okno->sZnakKolumny(QString::fromLatin1(pole), w); };
        EXPECT_EQ(znak("KOREKTA").value_or(QStringLiteral("?")), QString::fromLatin1(c.korekta));
        EXPECT_EQ(znak("ID_OKRESU_VAT").value_or(QStringLiteral("?")), QString::fromLatin1(c.okresVat));
        EXPECT_EQ(znak("KOMPLET_PZ"), c.pz ? std::optional<QString>(QString::fromLatin1(c.pz)) : std::nullopt);
        EXPECT_EQ(znak("ID_NOTY"), c.nota ? std::optional<QString>(QString::fromLatin1(c.nota)) : std::nullopt);
        EXPECT_FALSE(znak("NR_FAKTURY")) << "a column of values paints its value";
        okno->close();
        QApplication::processEvents();
    }
}

TEST_F(Listy, EveryColumnSortsBothWays)
{
    const int sprzedaz = f.rejestr(4, QStringLiteral("Sprzedaż"), 2);
    f.faktura(false, rej, QStringLiteral("Z/1"), okres);
    f.faktura(false, rej, QStringLiteral("Z/2"), okres);
    f.faktura(true, sprzedaz, QStringLiteral("S/1"), okres);
    f.faktura(true, sprzedaz, QStringLiteral("S/2"), okres);
    dmMain->tsnGlowna->commitRetaining();
    for (const bool bSprzedaz : {false, true}) {
        bSprzedaz ? CRejestr::vFSMDI(nullptr) : CRejestr::vFZMDI(nullptr);
        TfrmFaktury *okno = bSprzedaz ? static_cast<TfrmFaktury *>(frmFS) : static_cast<TfrmFaktury *>(frmFZ);
        ASSERT_NE(okno, nullptr);
        fb::Query *q = bSprzedaz ? DM->queFS : DM->queFZ;
        for (int i = 0; i < okno->grdFaktury->dataColumnCount(); ++i) {
            const QString pole = okno->grdFaktury->dataColumnAt(i).fieldName;
            if (pole == QLatin1String("ID_OKRESU_VAT")) {
                // The column of the other VAT period's mark orders nothing: a click leaves the order.
                const QString przed = okno->m_lista.sSortuj;
                const bool bPrzed = okno->m_lista.bRosnaco;
                okno->vKliknietoTytul(pole);
                EXPECT_EQ(okno->m_lista.sSortuj, przed);
                EXPECT_EQ(okno->m_lista.bRosnaco, bPrzed);
                continue;
            }
            for (const bool rosnaco : {true, false}) {
                okno->vKliknietoTytul(pole);
                EXPECT_EQ(okno->m_lista.sSortuj, pole);
                EXPECT_EQ(okno->m_lista.bRosnaco, rosnaco) << pole.toStdString();
                EXPECT_TRUE(q->active()) << pole.toStdString();
                EXPECT_EQ(numery(q).size(), 2) << pole.toStdString();
            }
            // Typing a digit on the column searches without a fault, and the sales list then
            // narrows a period by it.
            okno->bSzukaj(QLatin1Char('1'));
            okno->vWybierzOkres(okres);
            EXPECT_TRUE(q->active()) << pole.toStdString();
            okno->vWyczyscSzukanie();
        }
        EXPECT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        okno->close();
        QApplication::processEvents();
    }
}

} // namespace

namespace {

QStringList numeryListy(fb::Query *q)
{
    QStringList n;
    const int id = q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("ID")).asInteger();
    for (q->first(); !q->eof(); q->next())
        n << q->fieldByName(QStringLiteral("NR_FAKTURY")).asString();
    if (id > 0)
        q->locate(QStringLiteral("ID"), id);
    return n;
}

// The keys of the list: F5 reads again on the same invoice, Ctrl+L lists the grid's columns
// keeping the sort column, Ctrl+P opens the statement chooser over the disabled list, Ctrl+D
// moves between the tree and the grid.
TEST_F(Listy, RefreshColumnListPrintAndTreeKeys)
{
    f.faktura(false, rej, QStringLiteral("K/1"), okres);
    const int druga = f.faktura(false, rej, QStringLiteral("K/2"), okres);
    dmMain->tsnGlowna->commitRetaining();
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);
    frmFZ->activateWindow();
    frmFZ->grdFaktury->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(DM->queFZ->locate(QStringLiteral("ID"), druga));

    f.faktura(false, rej, QStringLiteral("K/3"), okres);
    dmMain->tsnGlowna->commitRetaining();
    EXPECT_EQ(numeryListy(DM->queFZ).size(), 2);
    QTest::keyClick(frmFZ->grdFaktury, Qt::Key_F5);
    EXPECT_EQ(numeryListy(DM->queFZ), (QStringList{QStringLiteral("K/1"), QStringLiteral("K/2"), QStringLiteral("K/3")}));
    EXPECT_EQ(DM->queFZ->fieldByName(QStringLiteral("ID")).asInteger(), druga);

    frmFZ->vKliknietoTytul(QStringLiteral("NR_FAKTURY"));
    bool bKolumny = false;
    bool bChronionaSortowana = false;
    QTimer::singleShot(0, frmFZ, [&] {
        auto *k = qobject_cast<TfrmColumns *>(QApplication::activeModalWidget());
        if (!k)
            return;
        bKolumny = k->chlColumns->count() == frmFZ->grdFaktury->dataColumnCount();
        for (int i = 0; i < k->chlColumns->count(); ++i)
            if (frmFZ->grdFaktury->dataColumnAt(i).fieldName == QLatin1String("NR_FAKTURY"))
                bChronionaSortowana = k->bChroniona(i);
        k->reject();
    });
    QTest::keyClick(frmFZ->grdFaktury, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(bKolumny);
    EXPECT_TRUE(bChronionaSortowana);

    glowne->activateWindow();
    frmFZ->grdFaktury->setFocus();
    QApplication::processEvents();
    QTest::keyClick(frmFZ->grdFaktury, Qt::Key_P, Qt::ControlModifier);
    ASSERT_NE(frmWyborZestawien, nullptr) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(frmFZ->isEnabled());
    frmWyborZestawien->close();
    QApplication::processEvents();
    EXPECT_TRUE(frmFZ->isEnabled());

    ASSERT_NE(frmFZ->actDrzewko, nullptr);
    EXPECT_EQ(frmFZ->actDrzewko->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    frmFZ->grdFaktury->setFocus();
    frmFZ->actDrzewko->trigger();
    EXPECT_TRUE(frmFZ->tvOkresy->hasFocus());
    frmFZ->actDrzewko->trigger();
    EXPECT_TRUE(frmFZ->grdFaktury->hasFocus());
    EXPECT_TRUE(f.boxes.texts().isEmpty()) << f.boxes.texts().join(QLatin1Char('|')).toStdString();

    // The goods receipts without an invoice open over the list, which waits for them.
    ASSERT_NE(frmFZ->btnPZ, nullptr);
    frmFZ->btnPZ->click();
    ASSERT_NE(frmPZ, nullptr);
    EXPECT_EQ(frmPZ->iFaktura, -1);
    EXPECT_FALSE(frmFZ->isEnabled());
    frmPZ->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frmFZ->isEnabled());
}

// Ctrl+Del asks before deleting, Esc closes; the sales list's Ctrl+F opens a ledger document
// and never posts: an invoice without one is told so.
TEST_F(Listy, DeleteCloseAndTheSalesDocumentKeys)
{
    const int zakup = f.faktura(false, rej, QStringLiteral("U/1"), okres);
    const int sprzedaz = f.faktura(true, f.rejestr(4, QStringLiteral("Sprzedaż"), 2), QStringLiteral("S/1"), okres);
    dmMain->tsnGlowna->commitRetaining();
    CRejestr::vFZMDI(nullptr);
    ASSERT_NE(frmFZ, nullptr);
    frmFZ->activateWindow();
    frmFZ->grdFaktury->setFocus();
    QApplication::processEvents();
    f.boxes.answer(Button::No);
    QTest::keyClick(frmFZ->grdFaktury, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(f.boxes.count(), 1);
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Usunąć wybraną fakturę zakupu ?"));
    EXPECT_EQ(f.wartosc(QStringLiteral("SELECT COUNT(*) FROM DOK_FZ WHERE ID = ?"), {zakup}).toInt(), 1);
    EXPECT_EQ(frmFZ->actDokumentJV, nullptr);
    QTest::keyClick(frmFZ->grdFaktury, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(frmFZ, nullptr);

    CRejestr::vFSMDI(nullptr);
    ASSERT_NE(frmFS, nullptr);
    ASSERT_TRUE(DM->queFS->locate(QStringLiteral("ID"), sprzedaz));
    frmFS->activateWindow();
    frmFS->grdFaktury->setFocus();
    QApplication::processEvents();
    QTest::keyClick(frmFS->grdFaktury, Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(f.boxes.count(), 2);
    EXPECT_EQ(f.boxes.last().caption, QString());
    EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak dokumentu w JV dla tej faktury "));
    EXPECT_TRUE(f.wartosc(QStringLiteral("SELECT ID_DOKUMENTU_JV FROM DOK_FS WHERE ID = ?"), {sprzedaz}).isNull());
}

// The lists' own buttons: "Dokument JV" posts a purchase invoice as F7 does and only opens a
// sales invoice's document, saying so when there is none; "F1 - pomoc" opens the page and
// "Zamknij" closes the list.
TEST_F(Listy, TheDocumentHelpAndCloseButtons)
{
    const int zakup = f.faktura(false, rej, QStringLiteral("B/1"), okres);
    f.linia(false, zakup, QStringLiteral("10.00"), QStringLiteral("2.30"));
    f.sql(QStringLiteral("UPDATE DOK_FZ SET KONTO_GOT = '130' WHERE ID = ?"), {zakup});
    const int sprzedaz = f.faktura(true, f.rejestr(4, QStringLiteral("Sprzedaż"), 2), QStringLiteral("B/2"), okres);
    const struct {
        const char *nazwa;
        bool sprzedaz;
        int id;
        const char *tabela;
        bool dokument; // the button leaves the invoice with a ledger document
    } listy[] = {{"purchase", false, zakup, "DOK_FZ", true}, {"sales", true, sprzedaz, "DOK_FS", false}};
    for (const auto &l : listy) {
        SCOPED_TRACE(l.nazwa);
        l.sprzedaz ? CRejestr::vFSMDI(nullptr) : CRejestr::vFZMDI(nullptr);
        TfrmFaktury *o = l.sprzedaz ? static_cast<TfrmFaktury *>(frmFS) : static_cast<TfrmFaktury *>(frmFZ);
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE((l.sprzedaz ? DM->queFS : DM->queFZ)->locate(QStringLiteral("ID"), l.id));
        EXPECT_EQ(o->btnDokumentJV->toolTip(), QStringLiteral("Dokument JV"));
        const int przed = f.boxes.count();
        o->btnDokumentJV->click();
        const QVariant dok = f.wartosc(QStringLiteral("SELECT ID_DOKUMENTU_JV FROM %1 WHERE ID = ?").arg(QLatin1String(l.tabela)), {l.id});
        EXPECT_EQ(!dok.isNull() && dok.toInt() > 0, l.dokument) << f.boxes.texts().join(QLatin1Char('|')).toStdString();
        if (!l.dokument) {
            ASSERT_EQ(f.boxes.count(), przed + 1);
            EXPECT_EQ(f.boxes.last().text, QStringLiteral("Brak dokumentu w JV dla tej faktury "));
        }
        EXPECT_EQ(o->btnPomoc->toolTip(), QStringLiteral("F1 - pomoc"));
        o->btnPomoc->click();
        ui::HelpWindow *pomoc = ui::HelpWindow::instance();
        ASSERT_NE(pomoc, nullptr);
        EXPECT_EQ(pomoc->topic(), QStringLiteral("HTML/RejestrVAT.html"));
        delete pomoc;
        o->btnZamknij->click();
        QApplication::processEvents();
        EXPECT_EQ(l.sprzedaz ? static_cast<QWidget *>(frmFS) : static_cast<QWidget *>(frmFZ), nullptr);
    }
}

// The completeness check over an empty list says so and leaves the list usable.
TEST_F(Listy, TheCompletenessCheckOfAnEmptyListSaysSo)
{
    CRejestr::vFSMDI(nullptr);
    ASSERT_NE(frmFS, nullptr);
    frmFS->btnKontrola->click();
    ASSERT_EQ(f.boxes.count(), 1);
    EXPECT_EQ(f.boxes.last().caption, QStringLiteral("Uwaga !"));
    EXPECT_EQ(f.boxes.last().text, QStringLiteral(" Pusty zbiór"));
    EXPECT_TRUE(frmFS->isEnabled());
}

} // namespace
