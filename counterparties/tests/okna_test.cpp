// The register's windows: the picker's hand-back, narrowing, the group tree's delete rules,
// the reserved row, and the card saving new counterparties with their codes.

#include "kontrahenci.h"

#include "counterparties/tedycjakontrahenta.h"
#include "counterparties/tfrmkontrahent.h"
#include "testing/responder.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QToolButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using kontr::Kontrahenci;
using kontr::ostatnie;
using testenv::Button;

// Handling the events here lets the work that closing leaves in the queue finish before the test
// goes on.
void zamknij(ui::MdiChild *okno)
{
    okno->close();
    QCoreApplication::processEvents();
}

// An ID without a node gives the root and not null, as the deletion test below checks, so a
// mistaken ID here would silently select the root.
QTreeWidgetItem *wezel(QTreeWidget *t, int id)
{
    return TdmMain::oZnajdzRodzica(id, t);
}

TEST(WyborKontrahenta, HandsBackTheChosenOrTheInitialId)
{
    Kontrahenci k;
    const int alfa = k.dodaj(QStringLiteral("00001"), QStringLiteral("ALFA"));
    const int beta = k.dodaj(QStringLiteral("00002"), QStringLiteral("BETA"));
    // Each case gives the ID the picker starts from, whether a row is chosen, and the ID expected
    // back. With 999999, which no row has, choosing returns the first row, ALFA, while cancelling
    // returns 999999 unchanged.
    const struct {
        int start;
        bool wybierz;
        int wynik;
        const char *opis;
    } przypadki[] = {
        {beta, true, beta, "opened on its row, chosen"},
        {beta, false, beta, "closed without choosing: the initial ID"},
        {999999, true, alfa, "unknown ID: opened on the first row"},
        {999999, false, 999999, "unknown ID, not chosen"},
        {0, false, 0, "no initial ID"},
    };
    for (const auto &p : przypadki) {
        QWidget wolajacy;
        // The answer comes back in the caller's Tag property. The starting value -5 is expected by
        // no case, so a picker that left Tag alone would fail even where 0 is expected.
        wolajacy.setProperty("Tag", -5);
        auto *okno = qobject_cast<TfrmKontrahent *>(dmKontr->KontrahentModalne(&wolajacy, p.start));
        ASSERT_NE(okno, nullptr) << p.opis;
        // The picker does not block the code: the call returns while it is open, and the disabled
        // caller is what makes it modal.
        EXPECT_FALSE(wolajacy.isEnabled()) << p.opis;
        EXPECT_TRUE(okno->btnWybierz->isVisible()) << p.opis;
        if (p.wybierz)
            okno->actWybierz->trigger();
        else
            okno->actAnuluj->trigger();
        // The choice is checked after the queued events have run, when the caller should be
        // enabled again and its Tag set.
        QCoreApplication::processEvents();
        EXPECT_TRUE(wolajacy.isEnabled()) << p.opis;
        EXPECT_EQ(wolajacy.property("Tag").toInt(), p.wynik) << p.opis;
    }
}

// F10 in the picker opened from an invoice editor hands the keyboard back to the editor, with
// the cursor in the field it was asked from, and not to the editor's list, which stays disabled
// behind it until the editor closes.
TEST(WyborKontrahenta, F10HandsTheKeyboardBackToTheEditorNotToItsList)
{
    Kontrahenci k;
    k.dodaj(QStringLiteral("00001"), QStringLiteral("ALFA"));
    ASSERT_TRUE(k.glowne);
    k.glowne->resize(1200, 800);
    k.glowne->show();
    // Qt reports a focus widget only inside an active window, so without this the focus checks
    // below would have nothing to look at.
    QApplication::setActiveWindow(k.glowne.get());
    ASSERT_EQ(QApplication::activeWindow(), k.glowne.get());
    auto *lista = new ui::MdiChild(QStringLiteral("TfrmFakturyZakupu"));
    lista->setCaption(QStringLiteral("Faktury zakupu"));
    // Gives the list a field of its own that could take the keyboard, which makes a wrong
    // hand-back possible and the test worth something.
    auto *edtSzukaj = new QLineEdit(lista);
    lista->showAsMdiChild(k.glowne.get());
    auto *edytor = new ui::MdiChild(QStringLiteral("TfrmFakturaZakupuDane"));
    // Names the list as the window the editor belongs to, the link along which the focus could
    // wrongly travel past the editor.
    edytor->setOwnerForm(lista);
    auto *edtSymbol = new QLineEdit(edytor);
    edtSymbol->setObjectName(QStringLiteral("edtSymbol"));
    // A second field in the editor, so that the cursor returning to edtSymbol is not simply a
    // matter of there being no other place for it.
    new QLineEdit(edytor);
    // Puts the list in the state it has while its editor is open. It is disabled before the editor
    // is shown and must still be disabled after the picker closes.
    lista->setEnabled(false);
    edytor->showAsMdiChild(k.glowne.get());
    edtSymbol->setFocus();
    QCoreApplication::processEvents();
    // Checks the starting point: if the cursor were not in edtSymbol now, finding it there at the
    // end would prove nothing about the hand-back.
    ASSERT_EQ(QApplication::focusWidget(), edtSymbol);

    auto *okno = qobject_cast<TfrmKontrahent *>(dmKontr->KontrahentModalne(edytor, 0));
    ASSERT_NE(okno, nullptr);
    QCoreApplication::processEvents();
    // The main window stays the active one while the picker opens inside it.
    QApplication::setActiveWindow(k.glowne.get());
    QCoreApplication::processEvents();
    QTest::keyClick(okno->grdGrid, Qt::Key_F10);
    QCoreApplication::processEvents();
    // processEvents does not deliver deferred deletions, so they are sent by hand. Removing the
    // closed picker can move the focus once more, and the checks must see the state after that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Leaves time for short timers to fire, in case the focus is still moved by one.
    QTest::qWait(20);
    EXPECT_TRUE(edytor->isEnabled());
    EXPECT_FALSE(lista->isEnabled());
    EXPECT_EQ(k.glowne->activeMdiChild(), edytor);
    // In stacking order the last subwindow is the topmost, so the editor has to lie above the list
    // as well as be active.
    EXPECT_EQ(k.glowne->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), edytor->subWindow());
    EXPECT_EQ(QApplication::focusWidget(), edtSymbol);
    Q_UNUSED(edtSzukaj);
    zamknij(edytor);
    // The test disabled the list itself, so it also enables it before closing it.
    lista->setEnabled(true);
    zamknij(lista);
}

TEST(WyborKontrahenta, NarrowedByTheCallersColumnUntilRequeried)
{
    Kontrahenci k;
    k.dodaj(QStringLiteral("00001"), QStringLiteral("ALFA"));
    k.dodaj(QStringLiteral("00002"), QStringLiteral("KALINA"));
    k.dodaj(QStringLiteral("00003"), QStringLiteral("BETA"));
    QWidget wolajacy;
    auto *okno = qobject_cast<TfrmKontrahent *>(
        dmKontr->KontrahentModalneTekst(&wolajacy, QStringLiteral("NAZWA_JV"), QStringLiteral("AL")));
    ASSERT_NE(okno, nullptr);
    QStringList nazwy;
    for (okno->queData->first(); !okno->queData->eof(); okno->queData->next())
        nazwy << okno->queData->fieldByName(QStringLiteral("NAZWA_JV")).asString();
    // The text is looked for anywhere in the column: ALFA begins with "AL", KALINA has it inside,
    // and BETA lacks it.
    EXPECT_EQ(nazwy, (QStringList{QStringLiteral("ALFA"), QStringLiteral("KALINA")}));
    EXPECT_TRUE(okno->chbPodpowiedz->isVisible());
    EXPECT_EQ(okno->chbPodpowiedz->text(), QStringLiteral("Zawężenie do [AL]"));
    // A refresh drops the narrowing together with its check box, and the three counterparties are
    // listed again.
    okno->actOdswiez->trigger();
    EXPECT_FALSE(okno->chbPodpowiedz->isVisible());
    EXPECT_EQ(okno->queData->recordCount(), 3);
    zamknij(okno);
}

// A letter the books' code page lacks cannot be searched for: one box names the column by its
// title and the letter, and the picker lists every counterparty.
TEST(WyborKontrahenta, ATextWithALetterOutsideTheCodePageIsToldOnceAndEveryRowIsListed)
{
    Kontrahenci k;
    k.dodaj(QStringLiteral("00001"), QStringLiteral("ALFA"));
    k.dodaj(QStringLiteral("00002"), QStringLiteral("KALINA"));
    QWidget wolajacy;
    // Set up before the picker is opened, because the box appears during the opening call and has
    // to be caught and answered there.
    testenv::Responder boxes;
    // Both letters of the text are Cyrillic. The first looks like a Latin A but is another
    // character; retyped as a Latin one, it would no longer be the letter the box is expected to
    // name.
    auto *okno = qobject_cast<TfrmKontrahent *>(
        dmKontr->KontrahentModalneTekst(&wolajacy, QStringLiteral("NAZWA_JV"), QStringLiteral("АЛ")));
    ASSERT_NE(okno, nullptr);
    ASSERT_EQ(boxes.count(), 1) << qPrintable(boxes.texts().join('|'));
    QString tytul;
    // The title is read from the grid, so the test follows a renamed column. It is trimmed because
    // the box quotes it without surrounding blanks.
    for (const ui::GridColumn &c : okno->grdGrid->columns())
        if (c.fieldName == QLatin1String("NAZWA_JV"))
            tytul = c.title.trimmed();
    // With an empty title the check below would look for a bare pair of quotation marks and say
    // nothing about the column.
    ASSERT_FALSE(tytul.isEmpty());
    const QString tekst = boxes.texts().value(0);
    EXPECT_TRUE(tekst.contains(QStringLiteral("„") + tytul + QStringLiteral("”"))) << qPrintable(tekst);
    EXPECT_TRUE(tekst.contains(QStringLiteral("„А”"))) << qPrintable(tekst);
    QStringList nazwy;
    for (okno->queData->first(); !okno->queData->eof(); okno->queData->next())
        nazwy << okno->queData->fieldByName(QStringLiteral("NAZWA_JV")).asString();
    EXPECT_EQ(nazwy, (QStringList{QStringLiteral("ALFA"), QStringLiteral("KALINA")}));
    // The search was given up, so the list must not claim to be narrowed.
    EXPECT_FALSE(okno->chbPodpowiedz->isVisible());
    zamknij(okno);
}

TEST(GrupyKontrahentow, OnlyEmptySubtreesAreDeleted)
{
    Kontrahenci k;
    const int a = k.grupa(QStringLiteral("Dostawcy"), 0);
    const int a1 = k.grupa(QStringLiteral("Krajowi"), a);
    const int b = k.grupa(QStringLiteral("Odbiorcy"), 0);
    const int b1 = k.grupa(QStringLiteral("Hurt"), b);
    k.grupa(QStringLiteral("Detal"), b1);
    // ALFA sits in the subgroup Krajowi and not in Dostawcy itself, so a check of the selected
    // group's own rows alone would wrongly find it empty.
    k.dodaj(QStringLiteral("00001"), QStringLiteral("ALFA"), a1);
    dmKontr->KontrahentMDI();
    auto *okno = ostatnie<TfrmKontrahent>();
    ASSERT_NE(okno, nullptr);
    QTreeWidget *t = okno->tvGrupy;

    // A counterparty two levels down keeps the group.
    t->setCurrentItem(wezel(t, a));
    // Selecting a group also lists the counterparties of its subgroups, here the one from Krajowi.
    EXPECT_EQ(okno->queData->recordCount(), 1);
    k.boxes.clear();
    okno->actUsunGrupe->trigger();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Grupa kontrahentów nie może zostać usunięta !"));
    // Both IDs are counted, since a deletion that began with the subgroup and then stopped would
    // leave just one of them.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT_GRUPA WHERE ID IN (?, ?)"), {a, a1}).toInt(), 2);

    // An empty subtree goes whole.
    t->setCurrentItem(wezel(t, b));
    okno->actUsunGrupe->trigger();
    // The boxes were not cleared after the first attempt, so a count still at 1 means that the
    // second deletion was not refused.
    EXPECT_EQ(k.boxes.texts().count(QStringLiteral("Grupa kontrahentów nie może zostać usunięta !")), 1);
    // IDs come from a rising generator, so the condition covers Odbiorcy and the Hurt and Detal
    // groups created after it, but not the two earlier groups.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT_GRUPA WHERE ID >= ?"), {b}).toInt(), 0);
    // The search falls back to the root for an unknown ID, which is how a removed node is
    // recognised.
    EXPECT_EQ(TdmMain::oZnajdzRodzica(b1, t), t->topLevelItem(0)) << "the node is gone";

    // The root never goes.
    t->setCurrentItem(t->topLevelItem(0));
    okno->actUsunGrupe->trigger();
    EXPECT_EQ(k.boxes.last().text, QStringLiteral("Grupa kontrahentów nie może zostać usunięta !"));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT_GRUPA WHERE ID = 0")).toInt(), 1);
    zamknij(okno);
}

TEST(ListaKontrahentow, ReservedRowAndBoundCounterpartiesStay)
{
    Kontrahenci k;
    const int alfa = k.dodaj(QStringLiteral("00012"), QStringLiteral("ALFA"));
    const int beta = k.dodaj(QStringLiteral("00013"), QStringLiteral("BETA"));
    const int konto = k.konto(QStringLiteral("201-00012"), k.idKonta(QStringLiteral("201")), 1);
    // These two columns bind the account to ALFA. BETA stays without an account, so that one can
    // be refused and the other deleted.
    k.sql(QStringLiteral("UPDATE JV_PLANKONT SET SLOWNIK_NALEZY = 2, SLOWNIK_ID = ? WHERE ID = ?"), {alfa, konto});
    dmKontr->KontrahentMDI();
    auto *okno = ostatnie<TfrmKontrahent>();
    ASSERT_NE(okno, nullptr);
    // The root shows the reserved row too; it is refused after the question.
    okno->tvGrupy->setCurrentItem(okno->tvGrupy->topLevelItem(0));
    // Called directly because the tree signals a change only when the current item differs, and
    // the root may already be current.
    okno->vZmianaGrupy();
    ASSERT_TRUE(okno->queData->locate(QStringLiteral("ID"), 0));
    k.boxes.clear();
    okno->actUsun->trigger();
    // Exactly two boxes, the question and then the refusal, so the reserved row is turned down
    // after the user has agreed.
    ASSERT_EQ(k.boxes.count(), 2);
    EXPECT_EQ(k.boxes.boxes()[0].text, QStringLiteral("Usunąć wybranego kontrahenta ?"));
    EXPECT_TRUE(k.boxes.last().text.startsWith(QStringLiteral("Nie można wykonać operacji usuwania kontrahent '0'")));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT WHERE ID = 0")).toInt(), 1);

    // A counterparty bound to an account is refused with the rule's own text.
    ASSERT_TRUE(okno->queData->locate(QStringLiteral("ID"), alfa));
    okno->actUsun->trigger();
    EXPECT_EQ(k.boxes.last().text,
              QStringLiteral("Nie można wykonać operacji usuwania.\n\n Błąd : Kartoteka jest wykorzystywana w planie kont."));
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT WHERE ID = ?"), {alfa}).toInt(), 1);

    // A locked one is not even asked about; an unbound one goes.
    k.sql(QStringLiteral("UPDATE KL_KONTAKT SET BLOKADA = 1 WHERE ID = ?"), {alfa});
    // The lock was written straight to the table, so the list has to be read again before it can
    // know of it.
    okno->actOdswiez->trigger();
    ASSERT_TRUE(okno->queData->locate(QStringLiteral("ID"), alfa));
    k.boxes.clear();
    okno->actUsun->trigger();
    // Comparing the whole list proves that the refusal is the single box and no question came
    // before it.
    EXPECT_EQ(k.boxes.texts(), QStringList{QStringLiteral("Nie można wykonać operacji usuwania .")});
    ASSERT_TRUE(okno->queData->locate(QStringLiteral("ID"), beta));
    okno->actUsun->trigger();
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT WHERE ID = ?"), {beta}).toInt(), 0);

    // Renaming reaches the bound account.
    k.sql(QStringLiteral("UPDATE KL_KONTAKT SET NAZWA_JV = 'ALFA NOWA' WHERE ID = ?"), {alfa});
    // No action of the register runs between the UPDATE and this check, so the account's new name
    // does not depend on the window.
    EXPECT_EQ(k.wartosc(QStringLiteral("SELECT NAZWA FROM JV_PLANKONT WHERE ID = ?"), {konto}).toString(),
              QStringLiteral("ALFA NOWA"));
    zamknij(okno);
}

} // namespace
