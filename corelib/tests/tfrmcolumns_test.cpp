// The column chooser over a list's grid and the delimited export: what the user may hide,
// renaming and moving, default columns, applying, and the file's bytes.
#include "lista.h"

#include "corelib/lists/tfrmcolumns.h"

#include "testing/responder.h"

#include <sys/codepage.h>
#include <ui/columnstream.h>

#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// Runs the column window over a grid filled from a three-row table, and writes the same rows to
// delimited files. The fixture opens the list with the columns of projekt(); the window's ticks,
// names and moves act at once on that open grid, so the tests read the results back from its
// columns. The export tests call the static bZapiszPlik() with a data set and compare the bytes of
// the file, and the last one also goes through the window's button. The rows hold a separator,
// quotes, a line break and a NULL, the values that put the file's layout to the test.
const char *kSkryptKontrahentow = R"SQL(
CREATE TABLE T_KONTR (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(60), MIASTO VARCHAR(30), UWAGI VARCHAR(60));
INSERT INTO T_KONTR VALUES (1, 'Łąka; spółka z o.o.', 'Łódź', NULL);
INSERT INTO T_KONTR VALUES (2, 'Firma "Żuraw"', 'Gdańsk', 'pierwsza linia
druga linia');
INSERT INTO T_KONTR VALUES (3, 'Zwykła', 'Kraków', 'bez uwag');
)SQL";
const QString kSql = QStringLiteral("SELECT ID, NAZWA, MIASTO, UWAGI FROM T_KONTR ORDER BY ID");

// The layout as designed. ID gets no item in the window, so item n there stands for grid column n
// + 1 until something moves: item 1 is MIASTO, column 2. UWAGI starts hidden.
QList<ui::GridColumn> projekt()
{
    return {{QStringLiteral("ID"), QStringLiteral("ROW_ST"), 20},
            {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 150},
            {QStringLiteral("MIASTO"), QStringLiteral("Miasto"), 80},
            {QStringLiteral("UWAGI"), QStringLiteral("Uwagi"), 80, false}};
}

struct Kolumny : ::testing::Test {
    void SetUp() override
    {
        l = std::make_unique<lista::Lista>(QStringLiteral("kolumny"), QString::fromUtf8(kSkryptKontrahentow), kSql);
        // A failed assertion here ends SetUp(), and the test body is then not run.
        ASSERT_TRUE(l->sesja.zalogujAdmina());
        // The list is closed and opened again so that the grid takes the columns of projekt().
        l->zamknij();
        l->otworz(kSql, projekt());
    }
    // Gives each item as its text with "+" for ticked or "-" for anything else, so one comparison
    // covers names, order and ticks.
    QStringList teksty(const TfrmColumns &o)
    {
        QStringList t;
        for (int i = 0; i < o.chlColumns->count(); ++i)
            t << o.chlColumns->item(i)->text() + (o.chlColumns->item(i)->checkState() == Qt::Checked ? "+" : "-");
        return t;
    }
    // Field names in grid order. ID shows up here although the window has no item for it.
    QStringList widoczne()
    {
        QStringList t;
        for (const ui::GridColumn &c : l->grdGrid->columns())
            if (c.visible)
                t << c.fieldName;
        return t;
    }
    QByteArray plik(const QString &p)
    {
        QFile f(p);
        // A file that cannot be opened reads as "(brak)", which tells it apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(brak)");
    }
    std::unique_ptr<lista::Lista> l;
};

TEST_F(Kolumny, ProtectedColumnsAndTheLastVisibleOneCannotBeHidden)
{
    // The protected field is given with a table alias, and the column NAZWA is still recognised by
    // it.
    TfrmColumns o(l->okno, QStringLiteral("a.NAZWA"), QString(), l->grdGrid);
    o.show();
    EXPECT_EQ(frmColumns, &o);
    EXPECT_EQ(o.windowTitle(), QStringLiteral(" Wybór widocznych pól."));
    EXPECT_EQ(teksty(o), QStringList({"Nazwa+", "Miasto+", "Uwagi-"})) << "ROW_ST has no item";
    EXPECT_TRUE(o.bChroniona(0));

    // Changing the state raises the list's change signal, and the tick is back by the time the
    // call returns.
    o.chlColumns->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(o.chlColumns->item(0)->checkState(), Qt::Checked) << "protected";
    o.chlColumns->item(1)->setCheckState(Qt::Unchecked);
    o.chlColumns->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(widoczne(), QStringList({"ID", "NAZWA", "UWAGI"}));

    // A second window on the same grid, this time with nothing protected. It starts with Nazwa and
    // Uwagi ticked, so unticking the first leaves Uwagi as the last one. The visible ID column
    // does not count towards that.
    TfrmColumns bez(l->okno, QString(), QString(), l->grdGrid);
    bez.chlColumns->item(0)->setCheckState(Qt::Unchecked);
    bez.chlColumns->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(bez.chlColumns->item(2)->checkState(), Qt::Checked) << "the last ticked item stays";
    EXPECT_TRUE(l->grdGrid->columns()[3].visible);
}

// Destroying the window clears its global pointer.
TEST_F(Kolumny, RenamingMovingAndTickingAll)
{
    {
        // The inner block destroys the window before the checks on the global pointer and on the
        // grid that outlives it.
        TfrmColumns o(l->okno, QStringLiteral("NAZWA"), QString(), l->grdGrid);
        o.show();
        o.chlColumns->setCurrentRow(1);
        o.edtName->clear();
        QTest::keyClicks(o.edtName, QStringLiteral("Miej"));
        EXPECT_EQ(l->grdGrid->columns()[2].title, QStringLiteral("Miej")) << "at each keystroke";
        for (QChar c : QStringLiteral("scowość")) {
            // The key code is 0 and the letter travels as the event's text, which is what the line
            // edit inserts; this is how ś and ć get in.
            QKeyEvent klawisz(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(o.edtName, &klawisz);
        }
        EXPECT_EQ(l->grdGrid->columns()[2].title, QStringLiteral("Miejscowość"));
        EXPECT_EQ(o.chlColumns->item(1)->text(), QStringLiteral("Miejscowość"));

        o.chlColumns->setCurrentRow(0);
        // Column 0 is ID, which has no item. Moving the first item up must not swap NAZWA with it,
        // so NAZWA stays in column 1.
        o.actUpExecute();
        EXPECT_EQ(l->grdGrid->columns()[1].fieldName, QStringLiteral("NAZWA")) << "the first item moves nowhere";
        o.chlColumns->setCurrentRow(2);
        o.actDownExecute();
        EXPECT_EQ(l->grdGrid->columns()[3].fieldName, QStringLiteral("UWAGI")) << "nor the last";
        o.chlColumns->setCurrentRow(0);
        // NAZWA goes from column 1 to 2 and the renamed MIASTO from 2 to 1.
        o.actDownExecute();
        EXPECT_EQ(l->grdGrid->columns()[2].fieldName, QStringLiteral("NAZWA"));
        EXPECT_EQ(teksty(o), QStringList({"Miejscowość+", "Nazwa+", "Uwagi-"}));
        EXPECT_EQ(o.chlColumns->currentRow(), 1) << "the selection moves with the item";

        o.chbAll->click();
        // Once everything is ticked, the caption offers the opposite.
        EXPECT_EQ(o.chbAll->text(), QStringLiteral("Odznacz wszystkie"));
        // Four with ID: the tick also brought out UWAGI, hidden until now.
        EXPECT_EQ(widoczne().size(), 4);
    }
    EXPECT_EQ(frmColumns, nullptr);
    EXPECT_EQ(l->grdGrid->columns()[1].title, QStringLiteral("Miejscowość")) << "the open grid keeps the changes";
}

TEST_F(Kolumny, DefaultColumnsAfterTheQuestionAndApplyStoresTheLayout)
{
    // The name given here is the FORM value under which the stored layout is looked up at the end.
    dmMain->vWczytajGrid(l->grdGrid, QStringLiteral("TfrmTestLista"), true);
    TfrmColumns o(l->okno, QStringLiteral("NAZWA"), QString(), l->grdGrid);
    // Hides MIASTO, so that restoring the defaults has something to undo.
    o.chlColumns->item(1)->setCheckState(Qt::Unchecked);
    {
        testenv::Responder boxes;
        // The answer has to be queued first, because the question is asked and answered within the
        // call.
        boxes.answer(testenv::Button::No);
        o.actPrzywrocExecute();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().caption, QStringLiteral("Kolumny domyślne"));
        EXPECT_EQ(boxes.last().text, QStringLiteral("Przywrócić ustawienia domyślne kolumn ?"));
        EXPECT_FALSE(l->grdGrid->columns()[2].visible);
        boxes.answer(testenv::Button::Yes);
        o.actPrzywrocExecute();
        // Compares whole columns, not only their visibility.
        EXPECT_TRUE(l->grdGrid->columns() == projekt());
    }
    // Makes the layout differ from the default one, so the stored bytes cannot be taken for the
    // design.
    o.chlColumns->item(2)->setCheckState(Qt::Checked);
    o.btnZastosujClick();
    EXPECT_EQ(l->sesja.adminWartosc(QStringLiteral("SELECT GRID_SETTINGS FROM AD_FORM WHERE FORM = 'TfrmTestLista'")).toByteArray(),
              ui::saveColumns(l->grdGrid->columns()));
    EXPECT_TRUE(l->grdGrid->columns()[3].visible);
}

TEST_F(Kolumny, ExportWritesCodePage1250WithCrLfAndQuotesWhatWouldBreakTheLayout)
{
    const QString p = l->sesja.folder.path() + QStringLiteral("/lista.txt");
    // The title comes first and the field second, the reverse of a grid column. The second title
    // holds the separator, so the header needs quotes as well.
    const QList<TfrmColumns::Kolumna> kol{{QStringLiteral("Nazwa"), QStringLiteral("NAZWA")},
                                          {QStringLiteral("Uwagi; opis"), QStringLiteral("UWAGI")}};
    ASSERT_TRUE(TfrmColumns::bZapiszPlik(p, QStringLiteral(";"), l->queLista, kol));
    // A separator follows each value, the last one included. A NULL gives an empty field, inner
    // quotes are doubled, and the line break inside a value stays a bare LF between quotes while
    // records end in CR LF.
    const QByteArray oczekiwane = sys::toCp1250(QStringLiteral(
        "Nazwa;\"Uwagi; opis\";\r\n"
        "\"Łąka; spółka z o.o.\";;\r\n"
        "\"Firma \"\"Żuraw\"\"\";\"pierwsza linia\ndruga linia\";\r\n"
        "Zwykła;bez uwag;\r\n"));
    EXPECT_EQ(plik(p), oczekiwane);
    // The header takes 22 bytes with its CR LF: 6 for Nazwa and its separator, 13 for the quoted
    // title, 1 separator, 2 for the line end. Byte 22 is the opening quote and byte 23 the letter.
    EXPECT_EQ(quint8(plik(p)[23]), 0xA3u) << "Ł in code page 1250";

    ASSERT_TRUE(TfrmColumns::bZapiszPlik(p, QString(), l->queLista, {{QStringLiteral("Miasto"), QStringLiteral("MIASTO")},
                                                                     {QStringLiteral("Nr"), QStringLiteral("ID")}}));
    EXPECT_EQ(plik(p), sys::toCp1250(QStringLiteral("MiastoNr\r\nŁódź1\r\nGdańsk2\r\nKraków3\r\n"))) << "no separator";

    fb::Query pusta(&l->polaczenie->db, &l->polaczenie->tr);
    pusta.setSql(QStringLiteral("SELECT ID FROM T_KONTR WHERE ID < 0"));
    pusta.open();
    ASSERT_TRUE(TfrmColumns::bZapiszPlik(p, QStringLiteral(";"), &pusta, {{QStringLiteral("Nr"), QStringLiteral("ID")}}));
    EXPECT_EQ(plik(p), QByteArray("Nr;\r\n")) << "the header even without records";
    // The export reads all the records, yet the list is back on the one it started from.
    EXPECT_EQ(l->queLista->recNo(), 1) << "the current record stays";
}

TEST_F(Kolumny, AFailedExportSaysSoAndLeavesTheOldFile)
{
    const QString p = l->sesja.folder.path() + QStringLiteral("/stary.txt");
    {
        // The block closes the file, so its text is on disk before the export tries to replace it.
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("poprzedni eksport\r\n");
    }
    fb::Query zla(&l->polaczenie->db, &l->polaczenie->tr);
    zla.setSql(QStringLiteral("SELECT ID FROM T_KONTR ORDER BY ID"));
    zla.addField(QStringLiteral("ID"), fb::FieldType::Integer);
    zla.addField(QStringLiteral("LICZONE"), fb::FieldType::Integer, fb::FieldKind::Calculated);
    // The first two records compute normally and the third, ID 3, throws, so the export breaks
    // partway through the set.
    zla.onCalcFields = [](fb::DataSet &ds) {
        if (ds.fieldByName(QStringLiteral("ID")).asInteger() == 3)
            throw std::runtime_error("błąd wyliczenia");
        ds.fieldByName(QStringLiteral("LICZONE")).setAsInteger(1);
    };
    zla.open();
    QString blad;
    // The exception does not leave bZapiszPlik(); the caller gets false and a text in blad.
    EXPECT_FALSE(TfrmColumns::bZapiszPlik(p, QStringLiteral(";"), &zla, {{QStringLiteral("L"), QStringLiteral("LICZONE")}}, &blad));
    EXPECT_FALSE(blad.isEmpty());
    EXPECT_EQ(plik(p), QByteArray("poprzedni eksport\r\n"));

    // A disk that takes no more than a few bytes (a file-size limit stands in for it): the
    // small export fails only when its buffer goes out, and was renamed into place short.
    {
        struct rlimit przed {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &przed), 0);
        // By default this signal ends the process. Ignored, it lets the write over the limit fail
        // with an error that the export can report.
        const auto staryHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit male = przed;
        // Only the soft limit is lowered, so it can be raised again afterwards. The header alone
        // takes 8 bytes with its CR LF, so the first name already goes past 10.
        male.rlim_cur = 10;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &male), 0);
        const bool zapisano = TfrmColumns::bZapiszPlik(p, QStringLiteral(";"), l->queLista,
                                                       {{QStringLiteral("Nazwa"), QStringLiteral("NAZWA")}}, &blad);
        ::setrlimit(RLIMIT_FSIZE, &przed);
        std::signal(SIGXFSZ, staryHandler);
        // The limit applies to the whole process, so the result is kept and checked only after the
        // limit and the signal handler are back.
        EXPECT_FALSE(zapisano);
        EXPECT_EQ(plik(p), QByteArray("poprzedni eksport\r\n"));
    }

    // Through the window: the message names the file.
    TfrmColumns o(l->okno, l->grdGrid);
    o.show();
    EXPECT_EQ(o.windowTitle(), QStringLiteral(" Wybór pól eksportowwanych do Excela."));
    EXPECT_EQ(o.edtSeparator->text(), QStringLiteral(";"));
    // The folder "brak" does not exist, so the file cannot be created there.
    const QString zly = l->sesja.folder.path() + QStringLiteral("/brak/lista.txt");
    o.edtSciezka->setText(zly);
    // Ticks UWAGI, which the grid hides; the header at the end must contain it.
    o.chlColumns->item(2)->setCheckState(Qt::Checked);
    testenv::Responder boxes;
    o.btnEksportClick();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("Przeniesienie do Excela"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Próba utworzenia pliku ") + zly + QStringLiteral(" nie powiodła się."));

    const QString dobry = l->sesja.folder.path() + QStringLiteral("/lista.txt");
    o.edtSciezka->setText(dobry);
    o.btnEksportClick();
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Zakończono tworzenie pliku ") + dobry + QStringLiteral(" ."));
    EXPECT_EQ(boxes.last().icon, testenv::Icon::Warning);
    EXPECT_TRUE(plik(dobry).startsWith(sys::toCp1250(QStringLiteral("Nazwa;Miasto;Uwagi;\r\n")))) << "a hidden column ticked here is exported";
}

} // namespace
