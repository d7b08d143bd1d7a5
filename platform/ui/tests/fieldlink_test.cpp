// Edit controls bound to fields of a query on an embedded database.
#include "testing/responder.h"
#include "qtprint.h"
#include "testing/testenv.h"

#include <ui/fieldlink.h>
#include <ui/radiogroup.h>

#include <fb/database.h>
#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <sys/formats.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Types text as key presses; unlike QTest::keyClicks it also takes Polish letters.
void typeText(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        const int key = c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

class FieldLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.setDatabaseName(folder.file(QStringLiteral("ui.fdb")));
        db.setParams({QStringLiteral("user_name=SYSDBA")});
        db.createDatabase();
        tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        fb::executeImmediate(db, tr, QStringLiteral(
            "CREATE TABLE T_KONTA (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(20), "
            "KWOTA NUMERIC(15,2), AKTYWNY SMALLINT, OPIS VARCHAR(200), DATA DATE)"));
        tr.commit();
        fb::executeImmediate(db, tr, QStringLiteral(
            "INSERT INTO T_KONTA VALUES (1, 'Lis', 1234.50, 1, 'pierwszy', '2026-12-31')"));
        fb::executeImmediate(db, tr, QStringLiteral(
            "INSERT INTO T_KONTA VALUES (2, 'Łoś', 20, 0, NULL, NULL)"));
        tr.commit();

        upd.modifySql = {QStringLiteral("UPDATE T_KONTA SET NAZWA = :NAZWA, KWOTA = :KWOTA,"),
                         QStringLiteral("AKTYWNY = :AKTYWNY, OPIS = :OPIS, DATA = :DATA WHERE ID = :OLD_ID")};
        query = std::make_unique<fb::Query>(&db, &tr);
        query->setObjectName(QStringLiteral("queKonta"));
        query->setSql(QStringLiteral("SELECT ID, NAZWA, KWOTA, AKTYWNY, OPIS, DATA FROM T_KONTA ORDER BY ID"));
        query->setUpdateObject(&upd);
        source.setDataSet(query.get());
        openQuery();

        form.setObjectName(QStringLiteral("frmTest"));
        edtNazwa = new QLineEdit(&form);
        edtNazwa->setObjectName(QStringLiteral("edtNazwa"));
        edtKwota = new QLineEdit(&form);
        edtKwota->setObjectName(QStringLiteral("edtKwota"));
        edtInne = new QLineEdit(&form);
        form.show();
        QApplication::setActiveWindow(&form);
        edtInne->setFocus();
    }

    void TearDown() override
    {
        delete linkNazwa;
        delete linkKwota;
        query->close();
        if (tr.inTransaction())
            tr.rollback();
        query.reset();
        db.dropDatabase();
    }

    void openQuery()
    {
        query->open();
        query->fieldByName(QStringLiteral("KWOTA")).displayFormat = QStringLiteral("### ##0.00");
    }

    void bindBoth()
    {
        linkNazwa = new ui::FieldLink(edtNazwa, &source, QStringLiteral("NAZWA"));
        linkKwota = new ui::FieldLink(edtKwota, &source, QStringLiteral("KWOTA"));
    }

    QString stored(int id, const QString &column)
    {
        fb::Sql s(&db, &tr);
        s.setSql(QStringLiteral("SELECT %1 FROM T_KONTA WHERE ID = :ID").arg(column));
        s.paramByName(QStringLiteral("ID")).setValue(id);
        s.execQuery();
        return s.field(0).asString();
    }

    void focus(QWidget *w)
    {
        w->setFocus();
        EXPECT_TRUE(w->hasFocus());
    }

    testenv::TempFolder folder;
    testenv::Responder boxes;
    fb::Database db;
    fb::Transaction tr{&db};
    fb::UpdateSql upd;
    std::unique_ptr<fb::Query> query;
    fb::DataSource source;
    QWidget form;
    QLineEdit *edtNazwa = nullptr, *edtKwota = nullptr, *edtInne = nullptr;
    QPointer<ui::FieldLink> linkNazwa, linkKwota;
};

} // namespace

TEST_F(FieldLinkTest, ShowsTheFieldAndFollowsRowsAndChanges)
{
    bindBoth();
    EXPECT_EQ(ui::FieldLink::of(edtNazwa), linkNazwa.data());
    EXPECT_EQ(edtNazwa->text(), QStringLiteral("Lis"));
    EXPECT_EQ(edtKwota->text(), QStringLiteral("1 234,50")); // display form while not focused
    EXPECT_EQ(edtNazwa->maxLength(), 20);
    EXPECT_FALSE(edtNazwa->isReadOnly());

    focus(edtKwota);
    EXPECT_EQ(edtKwota->text(), QStringLiteral("1234,50")); // edit form in the focused control
    focus(edtInne);
    EXPECT_EQ(edtKwota->text(), QStringLiteral("1 234,50"));

    query->next();
    EXPECT_EQ(edtNazwa->text(), QStringLiteral("Łoś"));
    EXPECT_EQ(edtKwota->text(), QStringLiteral("20,00"));

    // A change made by code reaches the control.
    query->edit();
    query->fieldByName(QStringLiteral("NAZWA")).setAsString(QStringLiteral("Żubr"));
    EXPECT_EQ(edtNazwa->text(), QStringLiteral("Żubr"));
    query->cancel();
    EXPECT_EQ(edtNazwa->text(), QStringLiteral("Łoś"));

    // Closed dataset: nothing to show, nothing to edit; reopened: the new fields are found.
    query->close();
    EXPECT_EQ(edtNazwa->text(), QString());
    EXPECT_TRUE(edtNazwa->isReadOnly());
    openQuery();
    EXPECT_EQ(edtNazwa->text(), QStringLiteral("Lis"));
    EXPECT_FALSE(edtNazwa->isReadOnly());
}

TEST_F(FieldLinkTest, TypingEditsAndLeavingWritesTheField)
{
    bindBoth();
    focus(edtNazwa);
    edtNazwa->selectAll();
    EXPECT_EQ(query->state(), fb::DataSetState::Browse);
    typeText(edtNazwa, QStringLiteral("Wilk"));
    EXPECT_EQ(query->state(), fb::DataSetState::Edit);
    EXPECT_TRUE(linkNazwa->modified());
    EXPECT_EQ(query->fieldByName(QStringLiteral("NAZWA")).asString(), QStringLiteral("Lis")); // not yet written

    focus(edtKwota);
    EXPECT_FALSE(linkNazwa->modified());
    EXPECT_EQ(query->fieldByName(QStringLiteral("NAZWA")).asString(), QStringLiteral("Wilk"));

    edtKwota->selectAll();
    typeText(edtKwota, QStringLiteral("99,5"));
    linkKwota->updateRecord();
    EXPECT_EQ(query->fieldByName(QStringLiteral("KWOTA")).asDecimal(), sys::Decimal(9950, 2));
    EXPECT_EQ(edtKwota->text(), QStringLiteral("99,50")); // shown again as the field holds it

    query->post();
    tr.commitRetaining();
    EXPECT_EQ(stored(1, QStringLiteral("NAZWA")), QStringLiteral("Wilk"));
    EXPECT_EQ(stored(1, QStringLiteral("KWOTA")), QStringLiteral("99.50"));
    EXPECT_EQ(edtKwota->text(), QStringLiteral("99,50")); // focused: edit form
}

// A control destroyed with the focus (its window going) is half gone when its focus is cleared:
// the link leaves it and the field alone, and what was typed is not written.
TEST_F(FieldLinkTest, AControlDestroyedWhileTypedInWritesNothing)
{
    bindBoth();
    focus(edtNazwa);
    edtNazwa->selectAll();
    typeText(edtNazwa, QStringLiteral("Wilk"));
    ASSERT_TRUE(linkNazwa->modified());
    delete edtNazwa;
    edtNazwa = nullptr;
    EXPECT_FALSE(linkNazwa) << "the link goes with its control";
    EXPECT_EQ(query->fieldByName(QStringLiteral("NAZWA")).asString(), QStringLiteral("Lis"));
}

TEST_F(FieldLinkTest, KeyIsDroppedWhenTheDatasetCannotEdit)
{
    query->close();
    query->setUpdateObject(nullptr); // a query without update statements cannot be modified
    openQuery();
    bindBoth();
    focus(edtNazwa);
    QTest::keyClick(edtNazwa, Qt::Key_End);
    typeText(edtNazwa, QStringLiteral("x"));
    QTest::keyClick(edtNazwa, Qt::Key_Backspace);
    EXPECT_EQ(edtNazwa->text(), QStringLiteral("Lis"));
    EXPECT_EQ(query->state(), fb::DataSetState::Browse);
    EXPECT_FALSE(linkNazwa->modified());

    // The same with a source that does not start editing by itself.
    query->close();
    query->setUpdateObject(&upd);
    openQuery();
    source.autoEdit = false;
    typeText(edtNazwa, QStringLiteral("x"));
    EXPECT_EQ(edtNazwa->text(), QStringLiteral("Lis"));
    EXPECT_EQ(query->state(), fb::DataSetState::Browse);
    // Once the window starts the edit itself, typing goes through.
    query->edit();
    QTest::keyClick(edtNazwa, Qt::Key_End);
    typeText(edtNazwa, QStringLiteral("y"));
    EXPECT_EQ(edtNazwa->text(), QStringLiteral("Lisy"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(FieldLinkTest, ChangeWithoutKeyPressStartsTheEditAndKeepsTheText)
{
    bindBoth();
    focus(edtNazwa);
    edtNazwa->selectAll();
    edtNazwa->insert(QStringLiteral("Wklejony")); // as a paste from the context menu does
    EXPECT_EQ(query->state(), fb::DataSetState::Edit);
    EXPECT_EQ(edtNazwa->text(), QStringLiteral("Wklejony"));
    EXPECT_TRUE(linkNazwa->modified());

    // ... and is undone where the dataset cannot take it.
    query->cancel();
    query->close();
    query->setUpdateObject(nullptr);
    openQuery();
    edtNazwa->selectAll();
    edtNazwa->insert(QStringLiteral("Nie wejdzie"));
    EXPECT_EQ(edtNazwa->text(), QStringLiteral("Lis"));
    EXPECT_FALSE(linkNazwa->modified());
}

TEST_F(FieldLinkTest, ReadOnlyFieldOrLinkMakesTheControlReadOnly)
{
    bindBoth();
    query->fieldByName(QStringLiteral("NAZWA")).readOnly = true;
    source.setEnabled(false);
    source.setEnabled(true); // controls hear the whole row again
    EXPECT_TRUE(edtNazwa->isReadOnly());
    EXPECT_FALSE(edtKwota->isReadOnly());
    focus(edtNazwa);
    typeText(edtNazwa, QStringLiteral("x"));
    EXPECT_EQ(query->state(), fb::DataSetState::Browse);
    EXPECT_EQ(edtNazwa->text(), QStringLiteral("Lis"));

    linkKwota->setReadOnly(true);
    EXPECT_TRUE(edtKwota->isReadOnly());
    linkKwota->setReadOnly(false);
    EXPECT_FALSE(edtKwota->isReadOnly());
}

TEST_F(FieldLinkTest, RefusedValueStaysPendingAndIsReported)
{
    bindBoth();
    focus(edtKwota);
    edtKwota->selectAll();
    typeText(edtKwota, QStringLiteral("12abc"));
    EXPECT_THROW(linkKwota->updateRecord(), fb::Error);
    EXPECT_TRUE(linkKwota->modified());
    EXPECT_EQ(edtKwota->text(), QStringLiteral("12abc"));
    EXPECT_THROW(ui::FieldLink::updateAll(query.get()), fb::Error);

    // Leaving the control shows the error and gives the focus back.
    focus(edtInne);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().icon, ui::MessageBox::Icon::Error);
    EXPECT_EQ(boxes.last().parentName, QStringLiteral("frmTest"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(edtKwota->hasFocus());
    EXPECT_EQ(edtKwota->selectedText(), QStringLiteral("12abc"));
    EXPECT_EQ(query->fieldByName(QStringLiteral("KWOTA")).asDecimal(), sys::Decimal(123450, 2));

    // Escape drops the pending text and shows the field again.
    QTest::keyClick(edtKwota, Qt::Key_Escape);
    EXPECT_FALSE(linkKwota->modified());
    EXPECT_EQ(edtKwota->text(), QStringLiteral("1234,50"));
}

// A typed amount the column cannot hold exactly is refused by its own figures instead of being
// rounded away; one it holds is taken.
TEST_F(FieldLinkTest, AnAmountTheColumnCannotHoldIsRefusedNamingIt)
{
    struct Przypadek {
        const char *wpisane;
        const char *odmowa; // null: taken
        sys::Decimal wynik;
    };
    const Przypadek przypadki[] = {
        {"0,004", "Wartość 0,004 nie mieści się w polu KWOTA: najwyżej 2 cyfry po przecinku.", {}},
        {"12,345", "Wartość 12,345 nie mieści się w polu KWOTA: najwyżej 2 cyfry po przecinku.", {}},
        {"-1,001", "Wartość -1,001 nie mieści się w polu KWOTA: najwyżej 2 cyfry po przecinku.", {}},
        {"12,3400", nullptr, sys::Decimal(1234, 2)},
        {"1 234,5", nullptr, sys::Decimal(123450, 2)},
        {"9999999999999,99", nullptr, sys::Decimal(999999999999999, 2)},
    };
    bindBoth();
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.wpisane);
        boxes.clear();
        focus(edtKwota);
        edtKwota->selectAll();
        typeText(edtKwota, QString::fromUtf8(p.wpisane));
        focus(edtInne);
        QCoreApplication::processEvents();
        if (p.odmowa) {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text, QString::fromUtf8(p.odmowa));
            EXPECT_TRUE(linkKwota->modified()) << "the typed text stays for correction";
            QTest::keyClick(edtKwota, Qt::Key_Escape);
        } else {
            EXPECT_EQ(boxes.count(), 0);
            EXPECT_EQ(query->fieldByName(QStringLiteral("KWOTA")).asDecimal(), p.wynik);
        }
    }
}

TEST_F(FieldLinkTest, PostingWritesTextStillBeingTyped)
{
    bindBoth();
    focus(edtNazwa);
    edtNazwa->selectAll();
    typeText(edtNazwa, QStringLiteral("Ryś"));
    // Still focused (a toolbar button takes no focus): the post itself collects the text.
    query->post();
    tr.commitRetaining();
    EXPECT_EQ(stored(1, QStringLiteral("NAZWA")), QStringLiteral("Ryś"));
}

TEST_F(FieldLinkTest, CancelDropsWhatWasTyped)
{
    bindBoth();
    focus(edtNazwa);
    edtNazwa->selectAll();
    typeText(edtNazwa, QStringLiteral("Kot"));
    query->cancel();
    EXPECT_FALSE(linkNazwa->modified());
    EXPECT_EQ(edtNazwa->text(), QStringLiteral("Lis"));
}

TEST_F(FieldLinkTest, CheckBoxWritesAtOnceAndIsRefusedWithoutEdit)
{
    auto *chb = new QCheckBox(&form);
    chb->setObjectName(QStringLiteral("chbAktywny"));
    chb->show();
    auto *link = new ui::FieldLink(chb, &source, QStringLiteral("AKTYWNY"));
    EXPECT_TRUE(chb->isChecked());
    query->next();
    EXPECT_FALSE(chb->isChecked());

    chb->click();
    EXPECT_TRUE(chb->isChecked());
    EXPECT_EQ(query->state(), fb::DataSetState::Edit);
    EXPECT_EQ(query->fieldByName(QStringLiteral("AKTYWNY")).asInteger(), 1);
    query->post();

    link->setCheckValues(2, 3);
    EXPECT_FALSE(chb->isChecked()); // 1 is neither: shown unchecked
    chb->click();
    EXPECT_EQ(query->fieldByName(QStringLiteral("AKTYWNY")).asInteger(), 2);
    query->cancel();

    source.autoEdit = false;
    chb->click();
    EXPECT_FALSE(chb->isChecked()); // undone: the dataset did not start editing
    EXPECT_EQ(query->state(), fb::DataSetState::Browse);
}

TEST_F(FieldLinkTest, PlainTextAndComboBox)
{
    auto *memo = new QPlainTextEdit(&form);
    auto *cmbNazwa = new QComboBox(&form);
    cmbNazwa->addItems({QStringLiteral("Lis"), QStringLiteral("Łoś"), QStringLiteral("Sowa")});
    auto *cmbEdit = new QComboBox(&form);
    cmbEdit->setEditable(true);
    for (QWidget *w : {static_cast<QWidget *>(memo), static_cast<QWidget *>(cmbNazwa), static_cast<QWidget *>(cmbEdit)})
        w->show();
    new ui::FieldLink(memo, &source, QStringLiteral("OPIS"));
    auto *listLink = new ui::FieldLink(cmbNazwa, &source, QStringLiteral("NAZWA"));
    auto *editLink = new ui::FieldLink(cmbEdit, &source, QStringLiteral("OPIS"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("pierwszy"));
    EXPECT_EQ(cmbNazwa->currentText(), QStringLiteral("Lis"));
    EXPECT_EQ(cmbEdit->currentText(), QStringLiteral("pierwszy"));

    // A drop-down list writes its choice at once.
    cmbNazwa->setCurrentIndex(2);
    emit cmbNazwa->activated(2);
    EXPECT_EQ(query->fieldByName(QStringLiteral("NAZWA")).asString(), QStringLiteral("Sowa"));
    EXPECT_FALSE(listLink->modified());

    focus(memo);
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    typeText(memo, QStringLiteral(" opis"));
    focus(edtInne);
    EXPECT_EQ(query->fieldByName(QStringLiteral("OPIS")).asString(), QStringLiteral("pierwszy opis"));
    EXPECT_EQ(cmbEdit->currentText(), QStringLiteral("pierwszy opis")); // the other control follows

    cmbEdit->lineEdit()->selectAll();
    typeText(cmbEdit->lineEdit(), QStringLiteral("z listy"));
    EXPECT_TRUE(editLink->modified());
    editLink->updateRecord();
    EXPECT_EQ(query->fieldByName(QStringLiteral("OPIS")).asString(), QStringLiteral("z listy"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("z listy"));
    query->post();
    tr.commitRetaining();
    EXPECT_EQ(stored(1, QStringLiteral("OPIS")), QStringLiteral("z listy"));
    EXPECT_EQ(stored(1, QStringLiteral("NAZWA")), QStringLiteral("Sowa"));
    EXPECT_EQ(cmbEdit->lineEdit()->maxLength(), 200) << "a combo typed into takes no more than its column holds";
}

TEST_F(FieldLinkTest, RadioGroupShowsAndWritesTheItemsValue)
{
    ui::RadioGroup rg(QStringLiteral(" Aktywny "), {QStringLiteral("Nie"), QStringLiteral("Tak"), QStringLiteral("Inny")}, 0, &form);
    rg.setValues({0, 1, 7});
    rg.show();
    ui::FieldLink::attach(&rg, &source, QStringLiteral("AKTYWNY"));
    EXPECT_EQ(rg.itemText(), QStringLiteral("Tak"));
    query->next();
    EXPECT_EQ(rg.itemIndex(), 0);

    rg.button(2)->click();
    EXPECT_EQ(query->state(), fb::DataSetState::Edit);
    EXPECT_EQ(query->fieldByName(QStringLiteral("AKTYWNY")).asInteger(), 7);
    query->fieldByName(QStringLiteral("AKTYWNY")).setValue(5);
    EXPECT_EQ(rg.itemIndex(), -1) << "a value no item stands for shows none";
    rg.setItemIndex(1); // from code, as a click
    EXPECT_EQ(query->fieldByName(QStringLiteral("AKTYWNY")).asInteger(), 1);
    query->post();
    tr.commitRetaining();
    EXPECT_EQ(stored(2, QStringLiteral("AKTYWNY")), QStringLiteral("1"));

    // One link per control: attaching again moves it.
    ui::FieldLink *link = ui::FieldLink::of(&rg);
    EXPECT_EQ(ui::FieldLink::attach(&rg, &source, QStringLiteral("ID")), link);
    EXPECT_EQ(rg.itemIndex(), -1) << "ID 2 is no item's value";
    ui::FieldLink::attach(&rg, &source, QStringLiteral("AKTYWNY"));

    source.autoEdit = false;
    rg.button(0)->click();
    EXPECT_EQ(rg.itemIndex(), 1); // undone: the dataset did not start editing
    EXPECT_EQ(query->state(), fb::DataSetState::Browse);
}

TEST_F(FieldLinkTest, ADateIsTypedOverTheDateShownInAnyWayAPersonWritesIt)
{
    // Typed after a click that leaves the caret at the end: the date shown is replaced, never
    // extended ("31/12/31/12/20262026").
    struct Case { const char *typed; QDate stored; };
    const Case cases[] = {{"31/12/2026", QDate(2026, 12, 31)}, {"30.11.2026", QDate(2026, 11, 30)},
                          {"01022026", QDate(2026, 2, 1)},     {"5.1.2027", QDate(2027, 1, 5)}};
    auto *edtData = new QLineEdit(&form);
    edtData->show();
    new ui::FieldLink(edtData, &source, QStringLiteral("DATA"));
    for (const Case &c : cases) {
        focus(edtData);
        edtData->end(false);
        QTest::keyClicks(edtData, QString::fromLatin1(c.typed));
        focus(edtInne);
        EXPECT_EQ(edtData->text(), sys::dateToStr(c.stored)) << c.typed;
        query->post();
        EXPECT_EQ(query->fieldByName(QStringLiteral("DATA")).asDate(), c.stored) << c.typed;
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

// A date that does not exist typed into a field of a grid of labels became another date
// (32-01-2026 the 3rd of January) or was refused under the column's name ('DATA'). It is
// refused under the label beside it, and the stored date stays.
TEST_F(FieldLinkTest, ADateThatDoesNotExistIsRefusedUnderTheLabelBesideIt)
{
    auto *siatka = new QGridLayout(&form);
    siatka->addWidget(new QLabel(QStringLiteral("Data wystawienia:"), &form), 0, 0);
    auto *edtData = new QLineEdit(&form);
    siatka->addWidget(edtData, 0, 1);
    siatka->addWidget(edtInne, 1, 1);
    edtData->show();
    new ui::FieldLink(edtData, &source, QStringLiteral("DATA"));
    // A rate typed into the date ("3,9876") is no date of the year 876 either.
    const struct {
        const char *typed, *shown;
    } cases[] = {{"32-01-2026", "32/01/2026"}, {"15-13-2026", "15/13/2026"}, {"29-02-2026", "29/02/2026"},
                 {"3,9876", "3/9/876"}};
    for (const auto &[typed, shown] : cases) {
        SCOPED_TRACE(typed);
        boxes.clear();
        focus(edtData);
        edtData->selectAll();
        QTest::keyClicks(edtData, QString::fromLatin1(typed));
        edtInne->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("Pole „Data wystawienia”: data %1 nie istnieje. Wpisz datę, która "
                                                    "istnieje w kalendarzu.")
                                         .arg(QString::fromLatin1(shown)));
        query->cancel();
        EXPECT_EQ(query->fieldByName(QStringLiteral("DATA")).asDate(), QDate(2026, 12, 31));
    }
}

// Messages about a field name it as the window's label does ("Pole 'Kwota' musi mieć
// wartość."), not by its column name; a label the program gave the field stays.
TEST_F(FieldLinkTest, AFieldIsNamedInMessagesAsItsLabelNamesIt)
{
    QWidget okno;
    auto *formularz = new QFormLayout(&okno);
    auto *kwota = new QLineEdit(&okno);
    auto *opis = new QLineEdit(&okno);
    formularz->addRow(QStringLiteral("&Kwota:"), kwota);
    auto *etykieta = new QLabel(QStringLiteral("Opis"), &okno);
    etykieta->setBuddy(opis);
    formularz->addRow(etykieta, opis);
    query->fieldByName(QStringLiteral("OPIS")).displayLabel = QStringLiteral("Opis konta");
    new ui::FieldLink(kwota, &source, QStringLiteral("KWOTA"));
    new ui::FieldLink(opis, &source, QStringLiteral("NAZWA"));
    okno.show();
    QApplication::processEvents();
    EXPECT_EQ(query->fieldByName(QStringLiteral("KWOTA")).label(), QStringLiteral("Kwota"));
    EXPECT_EQ(query->fieldByName(QStringLiteral("NAZWA")).label(), QStringLiteral("Opis"));
    EXPECT_EQ(query->fieldByName(QStringLiteral("OPIS")).label(), QStringLiteral("Opis konta"));
}
