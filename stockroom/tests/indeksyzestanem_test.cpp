// The quick search of the items-with-stock picker: typed in the grid or its search field it moves
// to the first row of the sorted column beginning with the text (Polish letters in the list's
// order, prices as numbers), never narrowing the list; a title click or Shift with an arrow makes
// another column sorted and searched and empties the search; Delete and the clear button empty
// it; Enter chooses.

#include "stany.h"

#include "testing/pictures.h"

#include "stockroom/cmaterialowka.h"
#include "stockroom/tdmm.h"
#include "stockroom/tfrmindeksyzestanem.h"

#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using stanymag::Stany;

// Typed as a keyboard would, Polish letters included (which QTest cannot type).
void pisz(QWidget *w, const QString &tekst)
{
    for (const QChar c : tekst) {
        QKeyEvent wcisniety(QEvent::KeyPress, c.isLetterOrNumber() && c.unicode() < 128 ? int(c.toUpper().unicode()) : Qt::Key_unknown,
                            Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &wcisniety);
        QKeyEvent puszczony(QEvent::KeyRelease, wcisniety.key(), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &puszczony);
    }
}

TEST(IndeksyZeStanem, QuickSearchMovesToTheFirstRowOfTheSortedColumn)
{
    Stany s;
    s.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 2, 28), QTime(0, 0)), Stany::kSto});
    s.sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (65, 1, ?, 'L-65', 'Łopata')"), {s.jm1});
    s.sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (66, 1, ?, 'Z-66', 'Żuraw')"), {s.jm1});
    s.sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (67, 1, ?, 'L-67', 'Lina')"), {s.jm1});
    {
        Stany::Zapis z(s);
        const QDate d(ksiegi::kRok, 3, 3);
        z.dokument(Stany::kSto, d, 1, 1);
        for (const auto &[indeks, cena] : {std::pair{61, 250}, {62, 333}, {63, 1200}, {65, 75}, {66, 900}, {67, 3100}, {61, 410}})
            z.pozycja(indeks, s.jm1, 10000, cena, cena, {}, d);
    }
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->show();
    ASSERT_TRUE(DMM->bWybierzMagazyn(Stany::kSto));
    int wybrany = -1;
    auto *okno = new TfrmIndeksyZeStanem(nullptr, 0, true);
    okno->poZamknieciu = [&](int id) { wybrany = id; };
    okno->showAsMdiChild(glowne.get());
    QCoreApplication::processEvents();
    fb::Query *q = okno->queStany;
    q->last();
    const int wierszy = q->recordCount();
    ASSERT_EQ(wierszy, 7);
    const auto symbol = [&] { return q->fieldByName(QStringLiteral("INDEKS_SYMBOL")).asString(); };
    const auto cena = [&] { return q->fieldByName(QStringLiteral("CENA")).asDecimal().toString(); };
    ASSERT_EQ(okno->sPoleSzukane(), QStringLiteral("INDEKS_NAZWA"));

    struct Przypadek {
        const char *opis;
        QWidget *gdzie;
        QString tekst, symbol;
    } przypadki[] = {
        {"a Polish capital after its plain letter", okno->grdIndeksy, QStringLiteral("ł"), QStringLiteral("L-65")},
        {"the last letter of the alphabet", okno->grdIndeksy, QStringLiteral("ż"), QStringLiteral("Z-66")},
        {"a plain letter before its Polish one", okno->grdIndeksy, QStringLiteral("l"), QStringLiteral("L-67")},
        {"several words in the search field", okno->edtTekst, QStringLiteral("pozycja t"), QStringLiteral("T-63")},
    };
    for (const Przypadek &p : przypadki) {
        q->first();
        QTest::keyClick(okno->edtTekst, Qt::Key_Delete);
        EXPECT_EQ(okno->edtTekst->text(), QString()) << p.opis;
        pisz(p.gdzie, p.tekst);
        EXPECT_EQ(okno->edtTekst->text(), p.tekst.toUpper()) << p.opis;
        EXPECT_EQ(symbol(), p.symbol) << p.opis;
        EXPECT_EQ(q->recordCount(), wierszy) << p.opis << ": the list is not narrowed";
    }
    okno->btnCzysc->click();
    EXPECT_EQ(okno->edtTekst->text(), QString());

    // Sorted by price, the typed digits find the price as a number.
    okno->vKliknietoTytul(QStringLiteral("CENA"));
    EXPECT_EQ(okno->sPoleSzukane(), QStringLiteral("CENA"));
    pisz(okno->grdIndeksy, QStringLiteral("12"));
    EXPECT_EQ(cena(), QStringLiteral("12.00"));
    pisz(okno->grdIndeksy, QStringLiteral("0"));
    EXPECT_EQ(okno->edtTekst->text(), QStringLiteral("120"));

    // Shift with Left: the symbol column sorts ascending and is searched, the search emptied.
    okno->vKliknietoTytul(QStringLiteral("INDEKS_NAZWA"));
    pisz(okno->grdIndeksy, QStringLiteral("p"));
    QTest::keyClick(okno->grdIndeksy, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(okno->sPoleSzukane(), QStringLiteral("INDEKS_SYMBOL"));
    EXPECT_EQ(okno->sPoleSortu(), QStringLiteral("INDEKS_SYMBOL"));
    EXPECT_TRUE(okno->bRosnaco());
    EXPECT_EQ(okno->edtTekst->text(), QString());
    pisz(okno->grdIndeksy, QStringLiteral("s-62"));
    EXPECT_EQ(symbol(), QStringLiteral("S-62"));
    QTest::keyClick(okno->grdIndeksy, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(wybrany, 62) << "Enter chooses the row found";
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
    glowne.reset();
    modul.reset();
}

// The picker after a name was typed: the search field, the row found, the sorted and searched
// column marked.
KELM_PICTURE(ObrazyWydrukow, ItemsWithStockPickerSearching)
{
    const QString folder = testenv::pictureFolder();
    Stany s;
    s.sql(QStringLiteral("UPDATE KL_MAGAZYNY SET DATA_ZAMKNIECIA = ? WHERE ID = ?"),
          {QDateTime(QDate(ksiegi::kRok, 2, 28), QTime(0, 0)), Stany::kSto});
    s.sql(QStringLiteral("INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA) VALUES (65, 1, ?, 'L-65', 'Łopata')"), {s.jm1});
    {
        Stany::Zapis z(s);
        const QDate d(ksiegi::kRok, 3, 3);
        z.dokument(Stany::kSto, d, 1, 1);
        for (const auto &[indeks, cena] : {std::pair{61, 250}, {62, 333}, {63, 120050}, {65, 7500}, {61, 410}})
            z.pozycja(indeks, s.jm1, 10000, cena, cena, {}, d);
    }
    auto modul = std::make_unique<CMaterialowka>();
    auto glowne = std::make_unique<ui::MdiMainWindow>();
    glowne->resize(900, 700);
    glowne->show();
    ASSERT_TRUE(DMM->bWybierzMagazyn(Stany::kSto));
    auto *okno = new TfrmIndeksyZeStanem(nullptr, 0, true);
    okno->showAsMdiChild(glowne.get());
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/asortymenty-ze-stanem-0.png")));
    pisz(okno->grdIndeksy, QStringLiteral("poz"));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(glowne->grab().save(folder + QStringLiteral("/asortymenty-ze-stanem.png")));
    glowne->closeAllChildren();
    QCoreApplication::processEvents();
}

} // namespace
