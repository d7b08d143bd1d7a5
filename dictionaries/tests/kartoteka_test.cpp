// The stand-alone dictionary list and edit templates, on the banks of a real company database.

#include "oknatestowe.h"

#include "dictionaries/tdmkartoteka.h"
#include "dictionaries/tfrmkartotekadane.h"
#include "dictionaries/tfrmkartotekalista.h"

#include "testing/klawiatura.h"
#include "testing/responder.h"

#include <fb/updatesql.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using testenv::Button;

// A small bank editor on the list's own dataset and data source, so whatever is typed here lands
// in the list's current row. The description gives the caption its parts: "Banki : " followed by
// "Nowy bank" for a new row or by the NAZWA of an existing one. It also names the generator for
// new IDs.
class TfrmTestSlownikDane : public TfrmKartotekaDane {
public:
    TfrmTestSlownikDane(TfrmKartotekaLista *lista, bool edycja)
        : TfrmKartotekaDane(lista, edycja, lista->queData, lista->dscData,
                            Opis{QStringLiteral("TfrmTestSlownikDane"), QStringLiteral("Banki : "),
                                 QStringLiteral("Nowy bank"), QStringLiteral("NAZWA"), QStringLiteral("GEN_KL_BANKI_ID")})
    {
        auto *uklad = new QFormLayout(pnlDane);
        edtNazwa = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtNazwa"));
        edtKonto = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtKonto"));
        uklad->addRow(QStringLiteral("Nazwa :"), edtNazwa);
        uklad->addRow(QStringLiteral("Rachunek :"), edtKonto);
        // The links carry values between edits and fields, so no method of this class copies them
        // by hand.
        new ui::FieldLink(edtNazwa, dscData, QStringLiteral("NAZWA"));
        new ui::FieldLink(edtKonto, dscData, QStringLiteral("KONTO"));
    }
    QLineEdit *edtNazwa = nullptr;
    QLineEdit *edtKonto = nullptr;

protected:
    // No edit of this form shows GRUPOWANIE, so its starting value has to be set in code.
    void vUstawDomyslne() override { queData->fieldByName(QStringLiteral("GRUPOWANIE")).setValue(0); }
    // Each text begins with a full stop because the base class puts the number in front, giving
    // "1. Nazwa banku nie może być pusta." There is no early return: both rules are checked, so
    // both errors can appear in one box. Fields holding only spaces count as empty.
    void vSprawdz() override
    {
        if (edtNazwa->text().trimmed().isEmpty())
            vBlad(QStringLiteral(". Nazwa banku nie może być pusta."), edtNazwa);
        if (edtKonto->text().trimmed().isEmpty())
            vBlad(QStringLiteral(". Numer rachunku nie może być pusty."), edtKonto);
    }
};

// A small bank list that fills in only what the base class leaves open: the description of the
// table, the grid's columns and the editor to create.
class TfrmTestSlownik : public TfrmKartotekaLista {
public:
    TfrmTestSlownik(QWidget *owner, bool choice, BezWyboru bez, const QString &pole = {}, const QString &wartosc = {})
        : TfrmKartotekaLista(owner, choice, opis(bez), pole, wartosc)
    {
        grdGrid->setColumns({ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 200),
                             ui::GridColumn(QStringLiteral("KONTO"), QStringLiteral("Rachunek"), 200),
                             ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 60)});
    }
    // Static because it is evaluated as an argument of the base class constructor, before the
    // object exists. It reads dmKartoteka, so the dictionaries' module must be created before any
    // such list.
    static Opis opis(BezWyboru bez)
    {
        Opis o;
        o.sKlasa = QStringLiteral("TfrmTestSlownik");
        o.sTytul = QStringLiteral("Banki");
        o.sTabela = QStringLiteral("KL_BANKI");
        o.sSortowanie = QStringLiteral("NAZWA");
        o.sPrefiks = QStringLiteral("frmBanki");
        o.sNazwaUpdate = QStringLiteral("updOwnBanki");
        o.wzor = dmKartoteka->updBank;
        o.sPytanieUsun = QStringLiteral("Czy na pewno usunąć bank ?");
        o.bezWyboru = bez;
        return o;
    }
    TfrmTestSlownikDane *edytor() const { return findChild<TfrmTestSlownikDane *>(); }
    // The editor created last, kept so that a test can type into it. It is not reset when that
    // editor is deleted, so read it right after the key that opens one.
    TfrmTestSlownikDane *ostatni = nullptr;

protected:
    TfrmKartotekaDane *utworzEdytor(bool edycja) override
    {
        ostatni = new TfrmTestSlownikDane(this, edycja);
        return ostatni;
    }
};

using klawiatura::wpisz;

// The base class, with its session, is built before kartoteka and destroyed after it, so the
// module has a session for its whole life.
struct Slownik : okna::Stol {
    CKartoteka kartoteka;
    TfrmTestSlownik *otworz(QWidget *owner = nullptr, bool choice = false,
                            TfrmKartotekaLista::BezWyboru bez = TfrmKartotekaLista::BezWyboru::Zero,
                            const QString &pole = {}, const QString &wartosc = {})
    {
        auto *l = new TfrmTestSlownik(owner, choice, bez, pole, wartosc);
        // Does the caller's part for a picker: the owner is disabled before the list appears, and
        // the tests then check that closing the list enables it again.
        if (choice && owner)
            owner->setEnabled(false);
        l->showAsMdiChild(p.glowne);
        // Lets the events caused by showing the window be handled before a test looks at
        // visibility or sends keys.
        QCoreApplication::processEvents();
        return l;
    }
    // Reads the names in the dataset's current order. The walk moves the cursor to the end, so the
    // record number is saved and restored; otherwise a later check of the current row would fail
    // because of this helper.
    static QStringList nazwy(TfrmKartotekaLista *l)
    {
        QStringList wynik;
        const int r = l->queData->recNo();
        for (l->queData->first(); !l->queData->eof(); l->queData->next())
            wynik << l->queData->fieldByName(QStringLiteral("NAZWA")).asString();
        l->queData->setRecNo(r);
        return wynik;
    }
    static QString biezacy(TfrmKartotekaLista *l) { return l->queData->fieldByName(QStringLiteral("NAZWA")).asString(); }
};

// Gives the index that titleClicked expects, counted over the grid's data columns, or -1 when no
// column shows the field.
int kolumna(TfrmKartotekaLista *l, const char *pole)
{
    for (int i = 0; i < l->grdGrid->dataColumnCount(); ++i)
        if (l->grdGrid->dataColumnAt(i).fieldName == QLatin1String(pole))
            return i;
    return -1;
}

TEST(Kartoteka, TitleSortsAscendingThenDescendingAndKeepsTheCurrentRow)
{
    Slownik s;
    TfrmTestSlownik *l = s.otworz();
    // Starts on Śląski, which is not first in name order, so a sort that jumped to the top would
    // be noticed.
    ASSERT_TRUE(l->queData->locate(QStringLiteral("NAZWA"), QStringLiteral("Śląski")));
    emit l->grdGrid->titleClicked(kolumna(l, "KONTO"));
    EXPECT_EQ(l->queData->sql().value(1), "ORDER BY UPPER(KONTO) COLLATE PXW_PLK ASC");
    EXPECT_EQ(Slownik::biezacy(l), "Śląski");
    // A second click on the same title turns the order round; a click on another title starts
    // ascending again.
    emit l->grdGrid->titleClicked(kolumna(l, "KONTO"));
    EXPECT_EQ(l->queData->sql().value(1), "ORDER BY UPPER(KONTO) COLLATE PXW_PLK DESC");
    EXPECT_EQ(Slownik::nazwy(l).first(), "Bank 'Pod Dębem'");
    EXPECT_EQ(Slownik::biezacy(l), "Śląski");
    emit l->grdGrid->titleClicked(kolumna(l, "NAZWA"));
    // "lubelski" stands between B and Ł despite its small letter, and Ł follows L: the capitals
    // and the collation give this order, where a plain comparison of character codes would not.
    EXPECT_EQ(Slownik::nazwy(l),
              (QStringList{"Alfa", "Bank 'Pod Dębem'", "lubelski", "Łódzki", "Śląski", "Zachodni"}));
    emit l->grdGrid->titleClicked(kolumna(l, "ID"));
    EXPECT_EQ(l->queData->sql().value(1), " ORDER BY ID ASC");
    // The column sorted by also becomes the one searched in.
    EXPECT_EQ(l->m_lista.sSzukana, "ID");
    EXPECT_EQ(Slownik::biezacy(l), "Śląski");
}

// Sorting by a field the query cannot supply must fail without side effects: rows, statement, sort
// column, direction and current row all have to be as before the click.
TEST(Kartoteka, AColumnTheListCannotBeReadByLeavesItOpenInItsOrder)
{
    Slownik s;
    TfrmTestSlownik *l = s.otworz();
    QList<ui::GridColumn> kolumny = l->grdGrid->columns();
    // The column is added to the grid alone, so its title can be clicked although the table has no
    // such field.
    kolumny.append(ui::GridColumn(QStringLiteral("BRAK"), QStringLiteral("Brak"), 60));
    l->grdGrid->setColumns(kolumny);
    ASSERT_TRUE(l->queData->locate(QStringLiteral("NAZWA"), QStringLiteral("Łódzki")));
    // Names and statement lines are copied before the click, because the dataset's own are what
    // the failed sort might change.
    const QStringList przed = Slownik::nazwy(l);
    const QStringList linie = l->queData->sql();
    testenv::Responder boxes;
    emit l->grdGrid->titleClicked(kolumna(l, "BRAK"));
    ASSERT_TRUE(l->queData->active());
    EXPECT_EQ(Slownik::nazwy(l), przed);
    EXPECT_EQ(l->queData->sql(), linie);
    EXPECT_EQ(l->m_lista.sSortuj, "NAZWA");
    EXPECT_TRUE(l->m_lista.bRosnaco);
    EXPECT_EQ(Slownik::biezacy(l), "Łódzki");
    // The failure is told to the user, and only once, although the list is read again afterwards.
    EXPECT_EQ(boxes.count(), 1) << qPrintable(boxes.texts().join('|'));
}

// The books keep their texts in code page 1250: a narrowing text with a letter outside it is
// told once, naming the field and the letter, and the picker lists every row.
TEST(Kartoteka, ANarrowingTextWithALetterOutsideTheCodePageIsToldOnceAndThePickerListsEveryRow)
{
    Slownik s;
    // The expected number is read from the table, so the test does not depend on how many banks
    // the database holds.
    const int wszystkie = s.p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM KL_BANKI")).toInt();
    const struct {
        const char *tekst;
        // The letter the message must quote is the first one that does not fit: "Л" from a wholly
        // Cyrillic word, and the emoji after "bank ", which fits. The emoji takes two UTF-16
        // units, so it must be quoted as a whole pair.
        const char *znak;
    } przypadki[] = {{"Лубельский", "Л"}, {"bank 😀", "😀"}};
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.tekst);
        // Created before the list, because the box appears while the list is being opened.
        testenv::Responder boxes;
        TfrmTestSlownik *l = s.otworz(nullptr, true, TfrmKartotekaLista::BezWyboru::Zero, QStringLiteral("NAZWA"),
                                      QString::fromUtf8(c.tekst));
        ASSERT_EQ(boxes.count(), 1) << qPrintable(boxes.texts().join('|'));
        const QString tekst = boxes.texts().value(0);
        EXPECT_TRUE(tekst.contains(QStringLiteral("„NAZWA”"))) << qPrintable(tekst);
        EXPECT_TRUE(tekst.contains(QStringLiteral("„") + QString::fromUtf8(c.znak) + QStringLiteral("”"))) << qPrintable(tekst);
        EXPECT_FALSE(tekst.contains(QStringLiteral("zakres"))) << qPrintable(tekst);
        ASSERT_TRUE(l->queData->active());
        EXPECT_EQ(Slownik::nazwy(l).size(), wszystkie);
        // With the narrowing given up there is nothing to switch off, so its check box stays
        // hidden.
        EXPECT_FALSE(l->chbPodpowiedz->isVisible());
        l->close();
        pulpit::usunZamkniete();
    }
}

TEST(Kartoteka, NarrowingPickerListsMatchingRowsUntilASortAndHandsBackTheRowFoundAtOpening)
{
    Slownik s;
    pulpit::Okno *w = s.p.otworz(QStringLiteral("TfrmWolajacy"), QStringLiteral("Wołający"));
    // "LUBELSKI" finds "lubelski", as the narrowing ignores case. With IdZnalezionego, closing
    // without a choice must return the row found at opening.
    TfrmTestSlownik *l = s.otworz(w, true, TfrmKartotekaLista::BezWyboru::IdZnalezionego, QStringLiteral("NAZWA"),
                                  QStringLiteral("LUBELSKI"));
    EXPECT_EQ(Slownik::nazwy(l), QStringList{QStringLiteral("lubelski")});
    EXPECT_TRUE(l->chbPodpowiedz->isVisible());
    EXPECT_TRUE(l->chbPodpowiedz->isChecked());
    EXPECT_EQ(l->chbPodpowiedz->text(), "Zawężenie do [LUBELSKI]");
    // Copied now because the list is removed after Esc and can no longer be asked.
    const int znaleziony = l->iIDZnaleziony;
    EXPECT_GT(znaleziony, 0);
    emit l->grdGrid->titleClicked(kolumna(l, "NAZWA"));
    EXPECT_EQ(Slownik::nazwy(l).size(), 6) << "a sort drops the narrowing";
    EXPECT_FALSE(l->chbPodpowiedz->isVisible());
    // Leaves the found row on purpose: returning the ID of Alfa would mean that Esc had handed
    // back the current row.
    ASSERT_TRUE(l->queData->locate(QStringLiteral("NAZWA"), QStringLiteral("Alfa")));
    QTest::keyClick(l->grdGrid, Qt::Key_Escape);
    pulpit::usunZamkniete();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->property("Tag").toInt(), znaleziony) << "not chosen: the row found at opening";

    // A value with an apostrophe is a parameter, not statement text.
    TfrmTestSlownik *l2 = s.otworz(w, true, TfrmKartotekaLista::BezWyboru::IdZnalezionego, QStringLiteral("NAZWA"),
                                   QStringLiteral("'pod"));
    // Only one name contains 'pod with its apostrophe, ignoring case, so a single row is listed
    // and F10 can choose it at once.
    EXPECT_EQ(Slownik::nazwy(l2), QStringList{QStringLiteral("Bank 'Pod Dębem'")});
    QTest::keyClick(l2->grdGrid, Qt::Key_F10);
    pulpit::usunZamkniete();
    EXPECT_EQ(w->property("Tag").toInt(),
              s.p.sesja.firmaWartosc(QStringLiteral("SELECT ID FROM KL_BANKI WHERE KONTO = '66''6'")).toInt());
}

TEST(Kartoteka, PickerThatKeepsTheTagLeavesItUntouchedOnEscape)
{
    Slownik s;
    pulpit::Okno *w = s.p.otworz(QStringLiteral("TfrmWolajacy"), QStringLiteral("Wołający"));
    // With BezZmian this number must still be there after Esc, whereas IdZnalezionego writes the
    // found row's ID over it.
    w->setProperty("Tag", 77);
    TfrmTestSlownik *l = s.otworz(w, true, TfrmKartotekaLista::BezWyboru::BezZmian);
    EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(l->btnWybierz->isVisible());
    QTest::keyClick(l->grdGrid, Qt::Key_Escape);
    pulpit::usunZamkniete();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->property("Tag").toInt(), 77);
}

TEST(Kartoteka, EditorStoresANewRowWithItsIdAndAuditAndTheListStandsOnIt)
{
    Slownik s;
    TfrmTestSlownik *l = s.otworz();
    // GEN_ID with a step of 0 reads the generator without moving it, so the editor's next ID is
    // that value plus 1. It has to be read before Insert, which may already take the number.
    const int oczekiwany =
        s.p.sesja.firmaWartosc(QStringLiteral("SELECT GEN_ID(GEN_KL_BANKI_ID, 0) FROM RDB$DATABASE")).toInt() + 1;
    QTest::keyClick(l->grdGrid, Qt::Key_Insert);
    TfrmTestSlownikDane *e = l->ostatni;
    ASSERT_TRUE(e);
    EXPECT_EQ(e->caption(), "Banki : Nowy bank");
    EXPECT_FALSE(l->isEnabled());
    e->edtNazwa->setFocus();
    wpisz(e->edtNazwa, QStringLiteral("Żuławski"));
    e->edtKonto->setFocus();
    wpisz(e->edtKonto, QStringLiteral("123"));
    e->actZapisz->trigger();
    pulpit::usunZamkniete();
    EXPECT_TRUE(l->isEnabled());
    EXPECT_EQ(l->Tag, oczekiwany);
    // In SQL, joining with a null gives null, so this one comparison shows that both the name and
    // the author were stored.
    EXPECT_EQ(s.p.sesja.firmaWartosc(QStringLiteral("SELECT NAZWA || '/' || DODAL FROM KL_BANKI WHERE ID = ?"),
                                     {oczekiwany}).toString(),
              QStringLiteral("Żuławski/") + dmMain->PobierzUzytkownik());
    EXPECT_EQ(Slownik::biezacy(l), "Żuławski");
}

// One list goes through three endings: a save without changes, a new row refused with No, and a
// new row kept with Cancel, which then fails its checks.
TEST(Kartoteka, EditorClosedWithNoOrUnchangedStoresNothingAndReturnsToTheRow)
{
    Slownik s;
    TfrmTestSlownik *l = s.otworz();
    testenv::Responder boxes;
    ASSERT_TRUE(l->queData->locate(QStringLiteral("NAZWA"), QStringLiteral("Łódzki")));

    // Opened for a change and saved without touching anything.
    QTest::keyClick(l->grdGrid, Qt::Key_F2);
    ASSERT_TRUE(l->ostatni);
    EXPECT_EQ(l->ostatni->caption(), "Banki : Łódzki");
    l->ostatni->actZapisz->trigger();
    pulpit::usunZamkniete();
    // Tag would hold the ID of a stored row; 0 says there was none.
    EXPECT_EQ(l->Tag, 0);
    // An empty ZMIENIL shows that the unchanged row was not written at all: a needless update
    // would have put the user's name there.
    EXPECT_TRUE(s.p.sesja.firmaWartosc(QStringLiteral("SELECT ZMIENIL FROM KL_BANKI WHERE NAZWA = 'Łódzki'")).isNull());

    // A new row typed and discarded with No: the list is back on Łódzki.
    QTest::keyClick(l->grdGrid, Qt::Key_Insert);
    TfrmTestSlownikDane *e = l->ostatni;
    e->edtNazwa->setFocus();
    wpisz(e->edtNazwa, QStringLiteral("Porzucony"));
    // Moves the typed text from the edits into the dataset, so that the form sees a change to ask
    // about when it is cancelled.
    ui::FieldLink::updateAll(l->queData);
    boxes.answer(Button::No);
    e->actAnuluj->trigger();
    pulpit::usunZamkniete();
    EXPECT_EQ(boxes.last().text, "Zapisać wprowadzone zmiany ?");
    EXPECT_EQ(l->Tag, 0);
    EXPECT_EQ(Slownik::biezacy(l), "Łódzki");
    // Still the six banks from the start, so "Porzucony" did not reach the list.
    EXPECT_EQ(Slownik::nazwy(l).size(), 6);

    // Cancel keeps it; an empty name then fails the rules in one box.
    QTest::keyClick(l->grdGrid, Qt::Key_Insert);
    e = l->ostatni;
    e->edtKonto->setFocus();
    wpisz(e->edtKonto, QStringLiteral("9"));
    ui::FieldLink::updateAll(l->queData);
    boxes.answer(Button::Cancel);
    e->actAnuluj->trigger();
    pulpit::usunZamkniete();
    // A QPointer turns null when its object is deleted, which a plain pointer cannot show. It
    // tells here whether the editor survived Cancel, and at the end whether it is gone.
    QPointer<TfrmTestSlownikDane> straz(e);
    ASSERT_TRUE(straz);
    e->actZapisz->trigger();
    EXPECT_EQ(boxes.last().caption, "Znaleziono błędy !! ");
    // Only the name is reported, as number 1, because the account already holds "9".
    EXPECT_EQ(boxes.last().text, " Znaleziono następujące błędy w formularzu : \n1. Nazwa banku nie może być pusta.\n");
    EXPECT_TRUE(straz);
    boxes.answer(Button::No);
    e->actAnuluj->trigger();
    pulpit::usunZamkniete();
    EXPECT_FALSE(straz);
}

// First the delete is refused and then confirmed, which leaves five banks; the filter part below
// counts on that number.
TEST(Kartoteka, DeleteAsksTheDictionarysQuestionAndFilterSwitchesBackWithoutTheChooser)
{
    Slownik s;
    TfrmTestSlownik *l = s.otworz();
    testenv::Responder boxes;
    ASSERT_TRUE(l->queData->locate(QStringLiteral("NAZWA"), QStringLiteral("Alfa")));
    boxes.answer(Button::No);
    QTest::keyClick(l->grdGrid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(boxes.last().caption, "Ostrzeżenie");
    EXPECT_EQ(boxes.last().text, "Czy na pewno usunąć bank ?");
    EXPECT_EQ(Slownik::nazwy(l).size(), 6);
    boxes.answer(Button::Yes);
    QTest::keyClick(l->grdGrid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(s.p.sesja.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM KL_BANKI WHERE NAZWA = 'Alfa'")).toInt(), 0);

    // STARTING compares the beginning of the text, so only banks whose account begins with 3
    // remain, here Śląski.
    dmMain->UstalUserDefFilter(QStringLiteral("KONTO STARTING '3'"));
    l->vFiltrWybrany(4);
    EXPECT_EQ(Slownik::nazwy(l), QStringList{QStringLiteral("Śląski")});
    // The shortcut takes the filter off, showing the five banks left after the delete; pressed
    // again, it brings the same filter back without asking for one.
    QTest::keyClick(l->grdGrid, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Slownik::nazwy(l).size(), 5);
    QTest::keyClick(l->grdGrid, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Slownik::nazwy(l), QStringList{QStringLiteral("Śląski")});
}

} // namespace
