// The warehouse chooser as a person meets it when the documents window opens: a warehouse
// found by typing its number into the list or the search field, the list ordered by a click on
// a column title with the cursor kept on its warehouse, the search emptied by Delete or the
// clear button, Enter choosing, Esc and a warehouse of another year leaving no choice.

#include "testing/klawiatura.h"
#include "testing/ksiegi.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmdokxq.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace wybormagazynu {

class Magazyny : public ksiegi::Ksiegi {
public:
    // The identifier 9 stands before 21 as a number and after it as a text.
    static constexpr int kGlowny = 21, kLodz = 22, kApteka = 23, kInnyRok = 24, kZawada = 9;

    Magazyny()
    {
        const auto magazyn = [this](int id, const char *nr, const QString &nazwa, QDate zamkniecie) {
            sql(QStringLiteral("INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_NUMERY_AUTO) "
                               "VALUES (?, ?, ?, ?, 1)"),
                {id, QString::fromLatin1(nr), nazwa, QDateTime(zamkniecie, QTime(0, 0))});
        };
        const int rok = ksiegi::kRok;
        magazyn(kGlowny, "01", QStringLiteral("Główny"), QDate(rok, 3, 31));
        magazyn(kLodz, "02", QStringLiteral("Łódź"), QDate(rok, 1, 31));
        magazyn(kApteka, "10", QStringLiteral("Apteka"), QDate(rok - 1, 12, 31));
        magazyn(kInnyRok, "12", QStringLiteral("Lubań"), QDate(rok - 1, 10, 31));
        magazyn(kZawada, "B1", QStringLiteral("Zawada"), QDate(rok, 2, 28));
        modul = std::make_unique<CMaterialowka>();
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->show();
    }
    ~Magazyny()
    {
        glowne->closeAllChildren();
        QCoreApplication::processEvents();
        glowne.reset();
        modul.reset();
    }

    // The documents window opened from the menu, with `dzialanie` done in its chooser; false
    // when the chooser never showed. A chooser still open afterwards is cancelled.
    bool otworz(const std::function<void(TfrmWyborMagazynuModalny *)> &dzialanie)
    {
        auto wybor = testenv::whenDialogShown([&](QDialog *d) {
            auto *w = qobject_cast<TfrmWyborMagazynuModalny *>(d);
            if (w)
                dzialanie(w);
            if (d->isVisible()) {
                ADD_FAILURE() << "the chooser is still open";
                d->reject();
            }
        });
        CMaterialowka::vDokumentyMDI();
        for (int i = 0; i < 20 && !wybor.fired(); ++i)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return wybor.fired();
    }

    std::unique_ptr<CMaterialowka> modul;
    std::unique_ptr<ui::MdiMainWindow> glowne;
};

int biezacy()
{
    return DMM->queMagazyny->fieldByName(QStringLiteral("ID")).asInteger();
}

// The list's column in the order shown, read without moving the cursor.
QStringList kolumnaListy(const char *pole)
{
    QStringList wynik;
    fb::Query *q = DMM->queMagazyny;
    q->fetchAll();
    const fb::Field &f = q->fieldByName(QLatin1String(pole));
    for (int i = 0; i < q->recordCount(); ++i)
        q->visitRow(i, [&] { wynik << f.asString(); });
    return wynik;
}

using klawiatura::kliknijTytul;

bool bEtykieta(QWidget *w, const QString &tekst)
{
    for (const QLabel *l : w->findChildren<QLabel *>())
        if (l->text() == tekst && l->isVisible())
            return true;
    return false;
}

TEST(WyborMagazynu, FoundByTypingSortedByATitleAndChosenWithEnter)
{
    Magazyny m;
    using M = Magazyny;
    const bool bPokazany = m.otworz([&](TfrmWyborMagazynuModalny *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Wybor magazynu"));
        EXPECT_EQ(frmWyborMagazynuModalny, w);
        EXPECT_EQ(klawiatura::fokus(), w->grdMagazyny) << "the chooser opens in its list";
        EXPECT_TRUE(bEtykieta(w, QStringLiteral("Rok : %1").arg(ksiegi::kRok)));
        EXPECT_TRUE(bEtykieta(w, QStringLiteral("Szukaj")));
        EXPECT_TRUE(bEtykieta(w, QStringLiteral("Enter")));
        EXPECT_TRUE(w->edtTekst->isVisible());
        EXPECT_EQ(w->btnCzysc->toolTip(), QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
        EXPECT_EQ(kolumnaListy("NR_MAGAZYNU"), (QStringList{"01", "02", "10", "12", "B1"})) << "the entry -1 is left out";

        // Typed into the list: the first number beginning with the text, shown in the field.
        klawiatura::pisz(QStringLiteral("1"));
        EXPECT_EQ(biezacy(), M::kApteka);
        klawiatura::pisz(QStringLiteral("2"));
        EXPECT_EQ(biezacy(), M::kInnyRok);
        EXPECT_EQ(w->edtTekst->text(), QStringLiteral("12"));
        klawiatura::klawisz(Qt::Key_Backspace);
        EXPECT_EQ(w->edtTekst->text(), QStringLiteral("1"));
        EXPECT_EQ(biezacy(), M::kApteka);
        klawiatura::klawisz(Qt::Key_Delete);
        EXPECT_EQ(w->edtTekst->text(), QString());
        EXPECT_EQ(biezacy(), M::kApteka) << "Delete leaves the cursor where it stands";

        // Typed into the field: in capitals, the same search.
        klawiatura::kliknijW(w->edtTekst);
        klawiatura::pisz(QStringLiteral("b"));
        EXPECT_EQ(w->edtTekst->text(), QStringLiteral("B"));
        EXPECT_EQ(biezacy(), M::kZawada);
        klawiatura::klawisz(Qt::Key_Delete);
        EXPECT_EQ(w->edtTekst->text(), QString());
        EXPECT_EQ(biezacy(), M::kZawada);

        // The number's title again: descending, on the same warehouse; typing searches that way.
        kliknijTytul(w->grdMagazyny, 0);
        EXPECT_FALSE(w->bRosnaco());
        EXPECT_EQ(kolumnaListy("NR_MAGAZYNU"), (QStringList{"B1", "12", "10", "02", "01"}));
        EXPECT_EQ(biezacy(), M::kZawada);
        klawiatura::kliknijW(w->grdMagazyny);
        klawiatura::pisz(QStringLiteral("0"));
        EXPECT_EQ(biezacy(), M::kGlowny) << "going down, the last of the numbers beginning with 0";

        // The name's title: ascending in Polish order, the search emptied and moved to the names.
        kliknijTytul(w->grdMagazyny, 1);
        EXPECT_TRUE(w->bRosnaco());
        EXPECT_EQ(w->sPoleSortu(), QStringLiteral("NAZWA_MAGAZYNU"));
        EXPECT_EQ(w->sPoleSzukane(), QStringLiteral("NAZWA_MAGAZYNU"));
        EXPECT_EQ(w->grdMagazyny->selectedIndex(), 1);
        EXPECT_EQ(w->edtTekst->text(), QString());
        EXPECT_EQ(kolumnaListy("NAZWA_MAGAZYNU"),
                  (QStringList{QStringLiteral("Apteka"), QStringLiteral("Główny"), QStringLiteral("Lubań"), QStringLiteral("Łódź"),
                               QStringLiteral("Zawada")}));
        EXPECT_EQ(biezacy(), M::kGlowny);
        klawiatura::kliknijW(w->grdMagazyny);
        klawiatura::pisz(QStringLiteral("l"));
        EXPECT_EQ(biezacy(), M::kInnyRok);
        klawiatura::klawisz(Qt::Key_Delete);
        klawiatura::pisz(QStringLiteral("ł"));
        EXPECT_EQ(biezacy(), M::kLodz) << "Ł after L";
        EXPECT_EQ(w->edtTekst->text(), QStringLiteral("Ł"));
        QTest::mouseClick(w->btnCzysc, Qt::LeftButton);
        EXPECT_EQ(w->edtTekst->text(), QString());
        EXPECT_EQ(biezacy(), M::kLodz);

        // The identifier's title orders the numbers as numbers.
        kliknijTytul(w->grdMagazyny, 3);
        EXPECT_EQ(kolumnaListy("ID"), (QStringList{"9", "21", "22", "23", "24"}));
        EXPECT_EQ(biezacy(), M::kLodz);

        klawiatura::kliknijW(w->grdMagazyny);
        klawiatura::klawisz(Qt::Key_Return);
        EXPECT_FALSE(w->isVisible()) << "Enter chooses";
    });
    ASSERT_TRUE(bPokazany);
    EXPECT_EQ(m.boxes.count(), 0) << m.boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(frmWyborMagazynuModalny, nullptr);
    EXPECT_EQ(DMM->iIdMagazynu, M::kLodz);
    EXPECT_EQ(DMM->iMcZamkniecia, 1);
    EXPECT_EQ(DMM->iMcBiezacy, 2);
    ASSERT_TRUE(frmDokXQ);
    EXPECT_EQ(frmDokXQ->lblMagazyn->text(), QStringLiteral("02  -  Łódź"));
}

// Esc, and Enter on a warehouse closed in another year, leave the choice at -1 and the
// documents window closes; the other year is said in the program's words.
TEST(WyborMagazynu, EscAndAWarehouseOfAnotherYearLeaveNoChoice)
{
    Magazyny m;
    struct Przypadek {
        const char *opis;
        std::function<void(TfrmWyborMagazynuModalny *)> klawisze;
        int komunikatow;
    } przypadki[] = {
        {"Esc", [](TfrmWyborMagazynuModalny *) { klawiatura::klawisz(Qt::Key_Escape); }, 0},
        {"Enter on a warehouse of another year",
         [](TfrmWyborMagazynuModalny *w) {
             klawiatura::kliknijW(w->edtTekst);
             klawiatura::pisz(QStringLiteral("12"));
             EXPECT_EQ(biezacy(), Magazyny::kInnyRok);
             klawiatura::klawisz(Qt::Key_Return);
         },
         1},
    };
    for (const Przypadek &p : przypadki) {
        m.boxes.clear();
        ASSERT_TRUE(m.otworz(p.klawisze)) << p.opis;
        EXPECT_EQ(DMM->iIdMagazynu, -1) << p.opis;
        EXPECT_EQ(frmDokXQ, nullptr) << p.opis << ": the documents window closes";
        ASSERT_EQ(m.boxes.count(), p.komunikatow) << p.opis;
        if (p.komunikatow) {
            EXPECT_EQ(m.boxes.last().caption, QStringLiteral("Uwaga"));
            EXPECT_EQ(m.boxes.last().text, QStringLiteral("Rok Bazy %1\nRok zamkniecia : %2\nJesteś na BAZIE z innego roku\n"
                                                          "Wybierz BAZĘ z właściwym rokiem")
                                               .arg(ksiegi::kRok)
                                               .arg(ksiegi::kRok - 1));
        }
    }
}

} // namespace wybormagazynu
