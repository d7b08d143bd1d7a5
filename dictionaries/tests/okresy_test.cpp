// Fiscal periods: thirteen of them in their own order, renamed and described only, and
// handed back by the picker.

#include "slowniki.h"

#include "dictionaries/tfrmrok_obrachunkowy.h"

#include "testing/responder.h"

#include <ui/dbgrid.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace {

using slowniki::wpisz;
using testenv::Button;

// Opens the period windows for the tests. The same list class serves for browsing and for picking,
// and the editor is reached from it by key.
struct Okresy : slowniki::Biurko {
    // An owner selects the picker, which hands its choice back to that window; without one the
    // ordinary list opens.
    TfrmRok_Obrachunkowy *lista(QWidget *owner = nullptr)
    {
        if (owner)
            dmKartoteka->RokObrachunkowyModalne(owner);
        else
            dmKartoteka->RokObrachunkowyMDI();
        QCoreApplication::processEvents();
        return p.okno<TfrmRok_Obrachunkowy>();
    }
    // F2 edits the current record, so the period is located first. Id 0 is a valid period here.
    TfrmRok_ObrachunkowyDane *edytor(TfrmRok_Obrachunkowy *l, int id)
    {
        EXPECT_TRUE(l->queData->locate(QStringLiteral("ID"), id));
        QTest::keyClick(l->grdGrid, Qt::Key_F2);
        QCoreApplication::processEvents();
        return frmRok_ObrachunkowyDane;
    }
};

TEST(Okresy, ListShowsTheThirteenPeriodsOpeningBalanceFirstAndOffersNoAddOrDelete)
{
    Okresy o;
    TfrmRok_Obrachunkowy *l = o.lista();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->caption(), "Okresy obrachunkowe");
    // The expected ids are in number order, 0 to 12. Sorting them as text would put 10 right after
    // 1 and fail the comparison.
    QStringList id;
    for (int i = 0; i <= 12; ++i)
        id << QString::number(i);
    EXPECT_EQ(slowniki::kolumna(l->queData, "ID"), id);
    // Put in place before the keys are sent: a count of 0 shows that neither key raised even a
    // question, and the null editor and the 13 rows show that nothing else happened.
    testenv::Responder boxes;
    QTest::keyClick(l->grdGrid, Qt::Key_Insert);
    QTest::keyClick(l->grdGrid, Qt::Key_Delete, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(frmRok_ObrachunkowyDane, nullptr);
    EXPECT_EQ(o.p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_ROK_OBRACHUNKOWY")).toInt(), 13);
}

TEST(Okresy, EditorShowsTheMonthAndStoresOnlyTheDescriptionWithItsAudit)
{
    // Period 12 gets a closing date and the booked mark before the window opens, so the later
    // check can show that saving a description leaves both as they were.
    Okresy o;
    o.p.sesja.firma(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = 1, DATA_ZAMKNIECIA = '2024-04-02' "
                                   "WHERE ID = 12"));
    o.odswiezSesje();
    TfrmRok_Obrachunkowy *l = o.lista();
    // Reads the list again so that it shows the changed row.
    l->vOdswiez();
    testenv::Responder boxes;
    boxes.setFallback(Button::No);

    // Period 0 belongs to no month, so the month box must be empty where period 12 shows Grudzień.
    TfrmRok_ObrachunkowyDane *e = o.edytor(l, 0);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->cmbMiesiac->currentText(), "");
    e->actAnuluj->trigger();
    pulpit::usunZamkniete();
    // The list must be usable again after the cancel, or the next F2 would not reach it.
    ASSERT_TRUE(l->isEnabled());

    e = o.edytor(l, 12);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->cmbMiesiac->currentText(), "Grudzień");
    EXPECT_FALSE(e->cmbMiesiac->isEnabled());
    EXPECT_TRUE(e->rbZaksiegowanyTak->isChecked());
    // Either way of locking the year is accepted: a read-only field or a disabled one.
    EXPECT_TRUE(e->edtRok->isReadOnly() || !e->edtRok->isEnabled());
    EXPECT_TRUE(e->caption().startsWith(QStringLiteral("Okresy obrachunkowe : ")));
    e->memOpis->setFocus();
    e->memOpis->selectAll();
    wpisz(e->memOpis, QStringLiteral("Zamknięty po audycie"));
    e->actZapisz->trigger();
    pulpit::usunZamkniete();
    EXPECT_EQ(boxes.count(), 0);
    // One joined string checks description, user, booked mark and closing date together, and a
    // null in one of them would make it null. The cast drops the time of day, so the date compares
    // as plain text.
    EXPECT_EQ(o.p.sesja.firmaWartosc(QStringLiteral("SELECT OPIS || '/' || ZMIENIL || '/' || ZAKSIEGOWANY || '/' || "
                                                    "CAST(DATA_ZAMKNIECIA AS DATE) FROM JV_ROK_OBRACHUNKOWY WHERE ID = 12"))
                  .toString(),
              QStringLiteral("Zamknięty po audycie/") + dmMain->PobierzUzytkownik() + QStringLiteral("/1/2024-04-02"));
    EXPECT_FALSE(o.p.sesja.firmaWartosc(QStringLiteral("SELECT DATA_ZMIANY FROM JV_ROK_OBRACHUNKOWY WHERE ID = 12")).isNull());

    // An emptied name is the editor's error, whatever the year.
    e = o.edytor(l, 3);
    e->edtNazwa->setFocus();
    e->edtNazwa->selectAll();
    QTest::keyClick(e->edtNazwa, Qt::Key_Backspace);
    e->actZapisz->trigger();
    // No box had appeared up to here, so exactly one means that the empty name alone was reported.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral(" Znaleziono następujące błędy w formularzu : \n1. Pole NAZWA nie może być puste!\n"));
}

TEST(Okresy, PickerHandsBackTheChosenPeriod)
{
    Okresy o;
    pulpit::Okno *wolajacy = o.p.otworz(QStringLiteral("TfrmWolajacy"), QStringLiteral("Wołający"));
    // Period 0 is tried beside an ordinary one, because a picker that took 0 for no choice would
    // fail only there.
    for (int id : {0, 7}) {
        TfrmRok_Obrachunkowy *l = o.lista(wolajacy);
        ASSERT_TRUE(l);
        EXPECT_FALSE(wolajacy->isEnabled());
        ASSERT_TRUE(l->queData->locate(QStringLiteral("ID"), id));
        // A property that was never set reads as 0 through toInt, the same as period 0. Starting
        // from -5 proves that the picker wrote the value.
        wolajacy->setProperty("Tag", -5);
        QTest::keyClick(l->grdGrid, Qt::Key_F10);
        pulpit::usunZamkniete();
        // The owner was locked while the picker was open and must be free again once a choice has
        // closed it.
        EXPECT_TRUE(wolajacy->isEnabled());
        EXPECT_EQ(wolajacy->property("Tag").toInt(), id);
    }
}

} // namespace
