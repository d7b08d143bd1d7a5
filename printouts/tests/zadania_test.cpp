// The presentations by task: the paragraph range dialog, a task's paragraphs month by month
// (W37) and its postings by paragraph (W38, W39 for one task), with a subtotal a paragraph and a task.
#include "ksiegowe.h"

#include "printouts/ledger/tfrmwyborparagraf.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QAbstractButton>
#include <gtest/gtest.h>

using namespace ksiegowe;

namespace {

// Checks the paragraph range dialog on its own and then the task printouts that ask for it, over
// four postings on two tasks. The range picks which characters of a paragraph code are used for
// grouping, so characters 1 to 5 join 75023-4010 and 75023-4210 under 75023. drukujZadania
// arranges the dialog's answer first, opens the task query, moves it to the wanted task and only
// then prints, since the dialog appears during the print. Task Z1 holds 170.00 and Z2 holds 30.00,
// which gives the expected totals.
class ZadaniaTest : public Wydruki {
protected:
    void SetUp() override
    {
        d.konto(QStringLiteral("130"));
        d.konto(QStringLiteral("201"));
        s.firma(QStringLiteral("INSERT INTO JV_ZADANIE (ID, KOD, NAZWA) VALUES (1, 'Z1', 'Zadanie pierwsze')"));
        s.firma(QStringLiteral("INSERT INTO JV_ZADANIE (ID, KOD, NAZWA) VALUES (2, 'Z2', 'Zadanie drugie')"));
        // Each posting gets a document of its own, numbered from m_n so that no number repeats.
        // Task and paragraph are written by a separate update, which needs the ID returned by
        // d.dekret.
        auto dekret = [this](int okres, int zadanie, const char *paragraf, const char *kwota) {
            const int dok = d.dokument(okres, QStringLiteral("RK/%1").arg(++m_n));
            const int id = d.dekret(dok, 1, QStringLiteral("130"), QStringLiteral("201"), QString::fromLatin1(kwota));
            s.firma(QStringLiteral("UPDATE JV_DEKRETY SET ID_ZADANIE = ?, PARAGRAF = ? WHERE ID = ?"),
                    {zadanie, QString::fromLatin1(paragraf), id});
        };
        dekret(1, 1, "75023-4010", "100.00");
        dekret(3, 1, "75023-4010", "50.00");
        dekret(3, 1, "75023-4210", "20.00");
        dekret(3, 2, "80101-4010", "30.00");
        zaloguj();
    }
    // The dialog answered with the range (0, 0: cancelled), then the print.
    Wynik drukujZadania(int numer, int od, int doZnaku, const QString &zadanie = {})
    {
        // Set up before the print, because the dialog opens inside drukuj and has to be answered
        // there.
        auto zakres = testenv::whenDialogShown(QStringLiteral("frmWyborParagraf"), [od, doZnaku](QDialog *dlg) {
            auto *w = static_cast<TfrmWyborParagraf *>(dlg);
            // Cancelling does not stop the print: the case without a range still expects a full
            // printout, grouped by whole paragraph codes.
            if (od == 0) {
                w->actAnuluj->trigger();
                return;
            }
            w->edtZnakOd->setText(QString::number(od));
            w->edtZnakDo->setText(QString::number(doZnaku));
            w->actZapisz->trigger();
        });
        TfrmPrezentacjaZadanie okno;
        okno.query->setSql({QStringLiteral("SELECT * FROM JV_PREZENTACJA_ZADANIE(:OKRES_START, :OKRES_END, :KSIEGOWANY, :BILANS, :TYLKO_PARAGRAF)"),
                            QString(), QStringLiteral("ORDER BY KOD, PARAGRAF")});
        // Assigned by position, so the values must keep the order of the parameters in the SQL:
        // periods 0 to 3 come first.
        const QVariantList wartosci{0, 3, -1, -1, 0};
        for (int i = 0; i < wartosci.size(); ++i)
            okno.query->params()[i] = wartosci[i];
        okno.query->open();
        // Leaves the cursor on the first row of the wanted task, which the single-task printout
        // takes as its subject. With no task given the loop stops at once on the first row.
        for (okno.query->first(); !zadanie.isEmpty() && !okno.query->eof(); okno.query->next())
            if (okno.query->fieldByName(QStringLiteral("KOD")).asString() == zadanie)
                break;
        Wynik w = drukuj(&okno, okno.query, {QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("PARAMS_END")},
                         numer, s.folder.file(QStringLiteral("w%1.pdf").arg(numer)));
        // Catches a print that went through without asking for the range, in which case the answer
        // above was never used.
        EXPECT_TRUE(zakres.fired());
        return w;
    }

    int m_n = 0;
};

TEST_F(ZadaniaTest, TheRangeDialogProposesTheSettingsAndRefusesAnEmptyOrReversedRange)
{
    // The settings are changed before the dialogs are built, because the edits already hold the
    // proposed range after construction.
    s.firma(QStringLiteral("UPDATE JV_PARAMETRY SET PARAGRAF_START_POZ = 7, PARAGRAF_DLUGOSC = 4"));
    dmMain->tsnGlowna->commitRetaining();
    TfrmWyborParagraf konta(nullptr, 1), tekst(nullptr, 0);
    EXPECT_EQ(konta.edtZnakOd->text(), QStringLiteral("7"));
    // The end is start plus length less one: 7 + 4 - 1 = 10. In a code like 75023-4010 these
    // characters are 4010.
    EXPECT_EQ(konta.edtZnakDo->text(), QStringLiteral("10"));
    // With 0 as the second argument both ends move down by one, so 7 to 10 becomes 6 to 9.
    EXPECT_EQ(tekst.edtZnakOd->text(), QStringLiteral("6"));
    EXPECT_EQ(tekst.edtZnakDo->text(), QStringLiteral("9"));
    struct Przypadek { const char *od, *doZnaku; bool dobry; const char *tekst; };
    // A null text marks the valid range. The last case shows that an empty end counts as 0 and
    // that zero is tested before order: otherwise 6 to nothing would be reported as reversed.
    const Przypadek przypadki[] = {
        {"7", "10", true, nullptr},
        {"10", "7", false, "Wartośc do znaku nie może być mniejsza od wartości początkowej."},
        {"0", "7", false, "Wartości ograniczenia paragrafu nie mogą być 0"},
        {"6", "", false, "Wartości ograniczenia paragrafu nie mogą być 0"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.od);
        // The same dialog serves all the cases, so earlier messages are cleared for the count of
        // one to belong to this case.
        responder.clear();
        konta.edtZnakOd->setText(QString::fromLatin1(p.od));
        konta.edtZnakDo->setText(QString::fromLatin1(p.doZnaku));
        EXPECT_EQ(konta.bSprawdzDane(), p.dobry);
        if (p.tekst) {
            ASSERT_EQ(responder.count(), 1);
            EXPECT_EQ(responder.last().caption, QStringLiteral("Błąd zakresu przedziału"));
            EXPECT_EQ(responder.last().text, QString::fromUtf8(p.tekst));
        }
    }
}

// The dialog can be answered with the mouse: its buttons, each under its key, confirm only a
// valid range and cancel.
TEST_F(ZadaniaTest, TheRangeDialogsButtonsConfirmAValidRangeOnlyAndCancel)
{
    struct Przypadek { const char *nazwa, *od, *doZnaku, *przycisk; int wynik; };
    // The result -1 means that the dialog must not finish: a reversed range keeps it open even
    // though the confirm button was clicked.
    const Przypadek przypadki[] = {
        {"odwrócony", "10", "7", "btnZapisz", -1},
        {"dobry", "7", "10", "btnZapisz", TfrmWyborParagraf::mrYes},
        {"anulowany", "7", "10", "btnAnuluj", TfrmWyborParagraf::mrCancel},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        responder.clear();
        TfrmWyborParagraf okno(nullptr, 1);
        // Shown without its own event loop, so the test goes on; until then the buttons would not
        // count as visible.
        okno.show();
        okno.edtZnakOd->setText(QString::fromLatin1(p.od));
        okno.edtZnakDo->setText(QString::fromLatin1(p.doZnaku));
        int wynik = -1;
        // Connected before the click, since the dialog finishes within it. If finished is not
        // emitted, the -1 stays.
        QObject::connect(&okno, &QDialog::finished, [&wynik](int r) { wynik = r; });
        auto *b = okno.findChild<QAbstractButton *>(QString::fromLatin1(p.przycisk));
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->isVisible());
        b->click();
        EXPECT_EQ(wynik, p.wynik);
        EXPECT_EQ(okno.isVisible(), p.wynik < 0);
    }
}

TEST_F(ZadaniaTest, TasksByMonthNameTheTaskOnceAndCloseEachParagraphAndTask)
{
    struct Przypadek { const char *nazwa; int od, doZnaku; QStringList razem; };
    // Without a range 100.00 + 50.00 = 150.00 falls under 75023-4010 and 20.00 under 75023-4210.
    // With characters 1 to 5 both go under 75023 as 170.00, while the task's total does not
    // change.
    const Przypadek przypadki[] = {
        {"bez zakresu", 0, 0, {"RAZEM PARAGRAF 75023-4010\\s+150,00", "RAZEM PARAGRAF 75023-4210\\s+20,00", "RAZEM ZADANIE Z1\\s+170,00"}},
        {"znaki 1-5", 1, 5, {"RAZEM PARAGRAF 75023\\s+170,00", "RAZEM ZADANIE Z1\\s+170,00", "RAZEM PARAGRAF 80101\\s+30,00"}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const Wynik w = drukujZadania(37, p.od, p.doZnaku);
        ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
        if (w.tekst.isNull())
            return;
        const QString &t = w.tekst;
        EXPECT_TRUE(t.contains(QStringLiteral("PREZENTACJA ZADAŃ I PARAGRAFÓW OD"))) << t.toStdString();
        // In the patterns white space must follow the code directly, so 75023 cannot match a line
        // for 75023-4010.
        for (const QString &r : p.razem)
            EXPECT_TRUE(ma(t, r)) << r.toStdString() << "\n" << t.toStdString();
        // The task has postings in two months and on two paragraphs, but its name may not repeat
        // for each of them.
        EXPECT_EQ(t.count(QStringLiteral("Zadanie pierwsze")), 1);
        EXPECT_TRUE(ma(t, QStringLiteral("Razem\\s+200,00")));
    }
}

TEST_F(ZadaniaTest, PostingsOfTheTasksOrOfTheCurrentLinesTaskByParagraph)
{
    struct Przypadek { int numer; const char *zadanie; bool z1; };
    // Number 38 covers both tasks; 39 prints only the task under the cursor, so Z2 must appear
    // alone with 30,00 as the grand total.
    for (const Przypadek &p : {Przypadek{38, "", true}, Przypadek{39, "Z2", false}}) {
        SCOPED_TRACE(p.numer);
        const Wynik w = drukujZadania(p.numer, 1, 5, QString::fromLatin1(p.zadanie));
        ASSERT_TRUE(w.podglad) << responder.texts().join(QLatin1Char('\n')).toStdString();
        if (w.tekst.isNull())
            return;
        const QString &t = w.tekst;
        // The name and the paragraph subtotal of Z1 are expected or ruled out by the same flag,
        // while the Z2 subtotal has to appear in both printouts.
        EXPECT_EQ(t.contains(QStringLiteral("Zadanie pierwsze")), p.z1) << t.toStdString();
        EXPECT_EQ(ma(t, QStringLiteral("RAZEM PARAGRAF 75023\\s+170,00")), p.z1);
        EXPECT_TRUE(ma(t, QStringLiteral("RAZEM ZADANIE Z2\\s+30,00")));
        EXPECT_TRUE(ma(t, QStringLiteral("Razem\\s+") + (p.z1 ? QStringLiteral("200,00") : QStringLiteral("30,00"))));
    }
}

} // namespace
