// The record editor with a grid of detail rows, on currencies and their exchange rates of a
// real company database: the master saved before its first detail, cloning, deleting,
// sorting the details and the read-only picker of one detail row.

#include "testing/pulpit.h"

#include "bases/tfrmqzdane.h"
#include "bases/tfrmqzdanegrid.h"

#include "testing/responder.h"

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>

#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testenv::Button;

// The select, the insert and the refresh share this list. The insert pairs it with its VALUES by
// position, so a column added or moved here needs the same change among the parameters.
const QString kKursy = QStringLiteral("ID, WALUTA_ID, NUMER, DZIEN, KURS, DODAL, DATA_DODANIA, ZMIENIL, DATA_ZMIANY");

// Editor of one exchange rate, used as the detail of the currency window. Its dataset is also what
// the master's grid shows, and iIDNadrzedny tells it which currency a new row belongs to.
class TfrmTestKursDane : public TfrmQZDane {
public:
    explicit TfrmTestKursDane(QWidget *owner)
        : TfrmQZDane(owner, QStringLiteral("TfrmTestKursDane"), QStringLiteral("GEN_KL_WALUTY_KURS_ID"))
    {
        sesjaMain()->vPrzydzielDane(queDane, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
        queDane->setSql({QStringLiteral("SELECT ") + kKursy + QStringLiteral(" FROM KL_WALUTY_KURS"), QString(),
                         QStringLiteral("ORDER BY NUMER ASC")});
        updDane->insertSql = {QStringLiteral("INSERT INTO KL_WALUTY_KURS (") + kKursy
                              + QStringLiteral(") VALUES (:ID, :WALUTA_ID, :NUMER, :DZIEN, :KURS, :DODAL, :DATA_DODANIA, "
                                               ":ZMIENIL, :DATA_ZMIANY)")};
        // The currency and the two adding columns are left out, so changing a rate can neither
        // move it to another currency nor overwrite who added it and when. OLD_ID is the key as it
        // was before the edit.
        updDane->modifySql = {QStringLiteral("UPDATE KL_WALUTY_KURS SET NUMER = :NUMER, DZIEN = :DZIEN, KURS = :KURS, "
                                             "ZMIENIL = :ZMIENIL, DATA_ZMIANY = :DATA_ZMIANY WHERE ID = :OLD_ID")};
        updDane->deleteSql = {QStringLiteral("DELETE FROM KL_WALUTY_KURS WHERE ID = :OLD_ID")};
        updDane->refreshSql = {QStringLiteral("SELECT ") + kKursy + QStringLiteral(" FROM KL_WALUTY_KURS WHERE ID = :ID")};
        auto *uklad = new QFormLayout(pnlDane);
        edtNumer = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtNumer"));
        uklad->addRow(QStringLiteral("Numer tabeli :"), edtNumer);
        new ui::FieldLink(edtNumer, dscDane, QStringLiteral("NUMER"));
    }

    void vZerujZapisano() override
    {
        // The base's reset runs first; the fields below are filled on top of what it leaves.
        TfrmQZDane::vZerujZapisano();
        // Just a row being added gets its parent here. An existing one keeps the WALUTA_ID it was
        // stored with.
        if (queDane->state() == fb::DataSetState::Insert) {
            queDane->fieldByName(QStringLiteral("WALUTA_ID")).setValue(iIDNadrzedny);
            // A date already present, such as one copied from another row, is kept; an empty one
            // gets a fixed day, so the result does not depend on when the test runs.
            if (queDane->fieldByName(QStringLiteral("DZIEN")).isNull())
                queDane->fieldByName(QStringLiteral("DZIEN")).setValue(QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
        }
    }

    QLineEdit *edtNumer = nullptr;
};

// Master window: the header edits one currency while the grid lists the rates of the attached
// detail editor. Adding or cloning a rate goes through vPrzedEdycjaPozycji, which passes the
// currency's ID down, and then through the detail's vZerujZapisano, which writes it into the new
// row.
class TfrmTestWaluty : public TfrmQZDaneGrid {
public:
    explicit TfrmTestWaluty(QWidget *owner)
        : TfrmQZDaneGrid(owner, QStringLiteral("TfrmTestWaluty"), QStringLiteral("GEN_KL_WALUTY_ID"))
    {
        sesjaMain()->vPrzydzielDane(queDane, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
        queDane->setSql({QStringLiteral("SELECT ID, SYMBOL, OPIS FROM KL_WALUTY"), QString(), QStringLiteral("ORDER BY ID")});
        updDane->insertSql = {QStringLiteral("INSERT INTO KL_WALUTY (ID, SYMBOL, OPIS) VALUES (:ID, :SYMBOL, :OPIS)")};
        updDane->modifySql = {QStringLiteral("UPDATE KL_WALUTY SET SYMBOL = :SYMBOL, OPIS = :OPIS WHERE ID = :OLD_ID")};
        updDane->refreshSql = {QStringLiteral("SELECT ID, SYMBOL, OPIS FROM KL_WALUTY WHERE ID = :ID")};
        auto *uklad = new QFormLayout(pnlGlowka);
        edtSymbol = ui::named(new QLineEdit(pnlGlowka), QStringLiteral("edtSymbol"));
        uklad->addRow(QStringLiteral("Symbol :"), edtSymbol);
        new ui::FieldLink(edtSymbol, dscDane, QStringLiteral("SYMBOL"));
        setCaption(QStringLiteral("Waluta i kursy"));
        // Called from this constructor because a virtual call made while the base is being
        // constructed would not reach the override below. The datasets and the header are ready by
        // now.
        vUstawOkno();
    }

    // Creates the detail editor, gives the grid its columns and joins the two. Starting with NUMER
    // as the search column matters to the sort test: a click on that title turns the order round
    // instead of choosing a new column.
    void vUstawOkno() override
    {
        auto *kursy = new TfrmTestKursDane(this);
        grdGrid->setColumns({ui::GridColumn(QStringLiteral("NUMER"), QStringLiteral("Numer tabeli"), 120),
                             ui::GridColumn(QStringLiteral("KURS"), QStringLiteral("Kurs"), 100),
                             ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 60)});
        vPodlaczPozycje(kursy);
        sSzukana = QStringLiteral("NUMER");
    }

    // The ID must be known at this point, so a new currency has to be stored before its first rate
    // is begun.
    void vPrzedEdycjaPozycji() override { frmPozycja->iIDNadrzedny = iPobierzID(); }

    // The cast holds because vUstawOkno attaches a TfrmTestKursDane. Call it on a fully
    // constructed window.
    TfrmTestKursDane *kursy() const { return static_cast<TfrmTestKursDane *>(frmPozycja.data()); }

    QLineEdit *edtSymbol = nullptr;
};

// Members are destroyed in reverse order, so wlasciciel, together with the windows still belonging
// to it, goes before the desktop and its session.
struct Stol {
    pulpit::Pulpit p;
    QWidget wlasciciel;

    Stol()
    {
        EXPECT_TRUE(p.sesja.zalogujAdmina());
        // The company database comes with rates of its own. Without them the tests can count rows
        // in the whole table.
        p.sesja.firma(QStringLiteral("DELETE FROM KL_WALUTY_KURS"));
        sesjaMain()->tsnGlowna->commitRetaining();
    }

    // Takes the statement from the table name onwards, condition included; values for its question
    // marks come in p0.
    int ile(const QString &sql, const QVariantList &p0 = {})
    {
        return p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM ") + sql, p0).toInt();
    }

    // A new currency typed in the master's header, its window shown.
    TfrmTestWaluty *nowa(const QString &symbol)
    {
        // The currency is returned while still being inserted: nothing has stored it yet, which is
        // just what the first detail has to take care of.
        auto *w = new TfrmTestWaluty(&wlasciciel);
        w->queDane->open();
        w->queDane->append();
        w->queDane->fieldByName(QStringLiteral("SYMBOL")).setValue(symbol);
        w->vPokazOkno(p.glowne);
        QCoreApplication::processEvents();
        return w;
    }

    // The detail editor saves the typed table number and closes.
    static void zapiszKurs(TfrmTestWaluty *w, const QString &numer, const QString &kurs = QStringLiteral("4.2512"))
    {
        // The values go straight into the dataset, which the caller must already have put into
        // insert or edit by starting a detail.
        fb::Query *q = w->kursy()->queDane;
        q->fieldByName(QStringLiteral("NUMER")).setValue(numer);
        q->fieldByName(QStringLiteral("KURS")).setValue(kurs);
        // Set up before the save, so that a validation or database message is caught and fails the
        // test instead of waiting for an answer.
        testenv::Responder odpowiedzi;
        w->kursy()->vZapisz(true);
        QCoreApplication::processEvents();
        EXPECT_EQ(odpowiedzi.count(), 0) << odpowiedzi.texts().join(QLatin1Char('|')).toStdString();
    }
};

TEST(QZDaneGrid, TheFirstDetailSavesTheNewMasterFirstAndTheMasterComesBackWithItsId)
{
    Stol s;
    TfrmTestWaluty *w = s.nowa(QStringLiteral("TST"));
    ASSERT_NE(w->kursy(), nullptr);
    EXPECT_FALSE(w->kursy()->isVisible()) << "the detail editor is hidden until a row is edited";

    w->actDodaj->trigger();
    // Read after the detail was started, because storing the master is what gives it its ID.
    const int iWaluta = w->iPobierzID();
    ASSERT_GT(iWaluta, 1);
    // The detail is still open and unsaved here, so finding the currency in the table proves the
    // order of the two saves.
    EXPECT_EQ(s.ile(QStringLiteral("KL_WALUTY WHERE ID = ? AND SYMBOL = 'TST'"), {iWaluta}), 1)
        << "the master is stored before its detail";
    // The master stays disabled while its detail editor is open, and the save below gives it back.
    EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(w->kursy()->isVisible());
    EXPECT_EQ(w->kursy()->queDane->state(), fb::DataSetState::Insert);

    Stol::zapiszKurs(w, QStringLiteral("241/A"));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(w->kursy()->isVisible());
    const int iKurs = w->kursy()->iIDRekordu;
    // The detail editor reports the saved row to the master through Tag, the same way an editor
    // reports to its list.
    EXPECT_EQ(w->Tag, iKurs);
    // Three things in one count: the row has the reported ID, hangs on the new currency and has
    // its DODAL column filled.
    EXPECT_EQ(s.ile(QStringLiteral("KL_WALUTY_KURS WHERE ID = ? AND WALUTA_ID = ? AND DODAL IS NOT NULL"), {iKurs, iWaluta}), 1);
    EXPECT_EQ(w->grdGrid->dataSet(), w->kursy()->queDane);
    EXPECT_EQ(w->kursy()->queDane->fieldByName(QStringLiteral("NUMER")).asString(), "241/A");
    delete w;
}

TEST(QZDaneGrid, CloningCopiesTheCurrentDetailOrStartsAnEmptyOneAndDeletingAsksFirst)
{
    Stol s;
    TfrmTestWaluty *w = s.nowa(QStringLiteral("CLN"));

    // An empty grid: cloning adds a new, empty detail row.
    w->actKlonuj->trigger();
    ASSERT_TRUE(w->kursy()->isVisible());
    EXPECT_EQ(w->kursy()->queDane->state(), fb::DataSetState::Insert);
    EXPECT_TRUE(w->kursy()->queDane->fieldByName(QStringLiteral("NUMER")).isNull());
    Stol::zapiszKurs(w, QStringLiteral("1/A"), QStringLiteral("4.1000"));

    // The grid now stands on 1/A, so this time there is a row to copy.
    w->actKlonuj->trigger();
    fb::Query *q = w->kursy()->queDane;
    EXPECT_EQ(q->state(), fb::DataSetState::Insert);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NUMER")).asString(), "1/A") << "the copy carries the fields";
    EXPECT_TRUE(q->fieldByName(QStringLiteral("ID")).isNull()) << "but not the identifier";
    Stol::zapiszKurs(w, QStringLiteral("2/A"), QStringLiteral("4.1000"));
    // Both the original and its copy hold 4.1000, which equals 4.1 as a number.
    EXPECT_EQ(s.ile(QStringLiteral("KL_WALUTY_KURS WHERE KURS = 4.1")), 2);

    // Deleting takes the current row, and after the last save that need not be 1/A.
    ASSERT_TRUE(q->locate(QStringLiteral("NUMER"), QStringLiteral("1/A")));
    {
        // Each block has its own responder, so the count starts from zero and an answer left
        // unused cannot reach the next question.
        testenv::Responder odpowiedzi;
        odpowiedzi.answer(Button::No);
        w->actUsun->trigger();
        ASSERT_EQ(odpowiedzi.count(), 1);
        EXPECT_EQ(odpowiedzi.last().caption, "Usuwanie");
        EXPECT_EQ(odpowiedzi.last().text, "Usunąć?");
    }
    EXPECT_EQ(s.ile(QStringLiteral("KL_WALUTY_KURS WHERE NUMER = '1/A'")), 1);
    {
        testenv::Responder odpowiedzi;
        odpowiedzi.answer(Button::Yes);
        w->actUsun->trigger();
    }
    EXPECT_EQ(s.ile(QStringLiteral("KL_WALUTY_KURS WHERE NUMER = '1/A'")), 0) << "deleted and committed";
    // The row left is 2/A: deleting the original does not touch its copy.
    EXPECT_EQ(s.ile(QStringLiteral("KL_WALUTY_KURS")), 1);
    delete w;
}

// Ctrl+Ins typed with the cursor in a text field of the head clones the current detail, as from
// the grid: the field does not take the key as "copy".
TEST(QZDaneGrid, CtrlInsFromAHeadTextFieldClonesTheCurrentDetail)
{
    Stol s;
    TfrmTestWaluty *w = s.nowa(QStringLiteral("CIN"));
    // A stored detail is needed first, since cloning in an empty grid would start a blank row and
    // the number checked below would be missing.
    w->actDodaj->trigger();
    Stol::zapiszKurs(w, QStringLiteral("7/A"), QStringLiteral("4.3000"));
    ASSERT_TRUE(w->isEnabled());
    w->edtSymbol->setFocus();
    QCoreApplication::processEvents();
    // The key press proves something only if the cursor really is in the text field, so a missing
    // focus ends the test here.
    ASSERT_EQ(QApplication::focusWidget(), w->edtSymbol);
    QTest::keyClick(w->edtSymbol, Qt::Key_Insert, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->kursy()->isVisible());
    EXPECT_EQ(w->kursy()->queDane->state(), fb::DataSetState::Insert);
    EXPECT_EQ(w->kursy()->queDane->fieldByName(QStringLiteral("NUMER")).asString(), "7/A");
    // The clone was begun but is not to be stored; it is dropped before the window is deleted.
    w->kursy()->queDane->cancel();
    delete w;
}

TEST(QZDaneGrid, TitleClicksSortTheDetailsAndThePickerHandsBackTheChosenDetail)
{
    Stol s;
    TfrmTestWaluty *w = s.nowa(QStringLiteral("PCK"));
    // The numbers are added out of order, so seeing 1/A first after the refresh comes from the
    // statement's order and not from the order of adding.
    for (const char *numer : {"2/A", "3/A", "1/A"}) {
        w->actDodaj->trigger();
        Stol::zapiszKurs(w, QString::fromLatin1(numer));
    }
    const int iWaluta = w->iPobierzID();
    fb::Query *q = w->kursy()->queDane;
    w->actOdswiez->trigger();
    q->first();
    EXPECT_EQ(q->fieldByName(QStringLiteral("NUMER")).asString(), "1/A");

    // F10 chooses nothing outside choice mode.
    EXPECT_FALSE(w->actWybierz->isEnabled());
    // The action is disabled, so the method behind it is called directly to show that it also
    // leaves the window open outside choice mode.
    w->vWybierz();
    EXPECT_TRUE(w->isVisible());

    // Column 0 is NUMER, which vUstawOkno made the search column, hence a change of direction.
    emit w->grdGrid->titleClicked(0); // the search column again: the order turns round
    EXPECT_FALSE(w->bRosnaco);
    EXPECT_EQ(q->sql().value(2), "ORDER BY UPPER(NUMER) COLLATE PXW_PLK DESC");
    q->first();
    EXPECT_EQ(q->fieldByName(QStringLiteral("NUMER")).asString(), "3/A");
    delete w;

    // The picker: read-only header, positioned on the given detail, F10 hands its ID back.
    s.wlasciciel.setEnabled(true);
    // The owner plays the caller: it is disabled while the picker is open and receives the chosen
    // ID in its Tag property.
    auto *p = new TfrmTestWaluty(&s.wlasciciel);
    p->queDane->open();
    // The master is given by its ID and the detail by a field and a value. The lower case a in the
    // value checks that the search ignores case.
    p->vPokazRekord(iWaluta, QStringLiteral("NUMER"), QStringLiteral("2/a"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(s.wlasciciel.isEnabled());
    EXPECT_TRUE(p->bWybor);
    EXPECT_TRUE(p->actWybierz->isEnabled());
    EXPECT_FALSE(p->pnlGlowka->isEnabled());
    EXPECT_FALSE(p->findChild<QLineEdit *>(QStringLiteral("edtSymbol"))->isEnabled());
    EXPECT_EQ(p->queDane->fieldByName(QStringLiteral("ID")).asInteger(), iWaluta);
    fb::Query *k = p->kursy()->queDane;
    ASSERT_EQ(k->fieldByName(QStringLiteral("NUMER")).asString(), "2/A") << "located without regard to case";
    // Remembered before the choice, to compare with what the owner receives. It is the ID of the
    // rate and not of the currency.
    const int iKurs = k->fieldByName(QStringLiteral("ID")).asInteger();
    p->actWybierz->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(s.wlasciciel.property("Tag").toInt(), iKurs);
    EXPECT_TRUE(s.wlasciciel.isEnabled());
    delete p;
}

} // namespace
