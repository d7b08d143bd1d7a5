// The order list's quick search and column list: a title click sorts (another column
// ascending, the same one reversed) and makes the column the searched one; typing in the grid
// moves to the first match in Polish order without narrowing the list; Delete empties the
// search; Ctrl+L opens the column list with the sort column kept.

#include "przelewy.h"

#include "transfers/tfrmprzelewy.h"
#include "transfers/tfrmprzelewydane.h"

#include "corelib/lists/tfrmcolumns.h"
#include "testing/klawiatura.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

using namespace przelewy;

namespace {

void wpisz(QWidget *w, const QString &tekst)
{
    for (const QChar c : tekst) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}

QStringList kolumna(fb::Query *q, const char *pole)
{
    QStringList l;
    for (q->first(); !q->eof(); q->next())
        l << q->fieldByName(QString::fromLatin1(pole)).asString().trimmed();
    q->first();
    return l;
}

class ListaPrzelewow : public ::testing::Test {
protected:
    void SetUp() override
    {
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(1280, 900);
        glowne->show();
        const struct {
            const char *kod, *nazwa, *faktura;
            int dzien;
        } zamowienia[] = {{"KZ", "Zenit S.A.", "Z/1", 5}, {"KA", "Alfa sp. z o.o.", "A/1", 20}, {"KL", "Łąka i syn", "Ł/1", 12},
                          {"KI", "Lipa", "L/1", 1}};
        for (const auto &z : zamowienia) {
            Zamowienie o;
            o.kontrahent = p.kontrahent(QString::fromLatin1(z.kod), QString::fromUtf8(z.nazwa));
            o.konto = p.kontoBankowe(o.kontrahent, kKontoA);
            o.nrFaktury = QString::fromUtf8(z.faktura);
            o.termin = QDate(ksiegi::kRok, 3, z.dzien);
            o.zaznacz = 0;
            p.przelew(o);
        }
        CPrzelew::vPrzelewyMDI();
        ASSERT_NE(frmPrzelewy, nullptr);
        l = frmPrzelewy;
        q = DMP->quePrzelewy;
    }
    void TearDown() override
    {
        glowne->closeAllChildren();
        QApplication::processEvents();
        glowne.reset();
    }
    Przelewy p;
    std::unique_ptr<ui::MdiMainWindow> glowne;
    TfrmPrzelewy *l = nullptr;
    fb::Query *q = nullptr;
};

} // namespace

TEST_F(ListaPrzelewow, TitleClicksSortAndTypingFindsWithoutNarrowing)
{
    EXPECT_EQ(kolumna(q, "NR_FAKTURY"), (QStringList{QStringLiteral("L/1"), QStringLiteral("Z/1"), QStringLiteral("Ł/1"), QStringLiteral("A/1")}))
        << "by due date";
    l->vKliknietoTytul(QStringLiteral("KONTRAHENT_NAZWA"));
    EXPECT_EQ(kolumna(q, "KONTRAHENT_NAZWA"),
              (QStringList{QStringLiteral("Alfa sp. z o.o."), QStringLiteral("Lipa"), QStringLiteral("Łąka i syn"), QStringLiteral("Zenit S.A.")}));
    EXPECT_EQ(l->m_lista.sSzukana, QStringLiteral("KONTRAHENT_NAZWA"));
    l->vKliknietoTytul(QStringLiteral("KONTRAHENT_NAZWA"));
    EXPECT_EQ(kolumna(q, "NR_FAKTURY"), (QStringList{QStringLiteral("Z/1"), QStringLiteral("Ł/1"), QStringLiteral("L/1"), QStringLiteral("A/1")}))
        << "the same title again reverses";
    l->vKliknietoTytul(QStringLiteral("KONTRAHENT_NAZWA"));

    // Typed in the grid: the cursor goes to the first match, the list keeps every order.
    l->grdPrzelewy->setFocus();
    const struct {
        const char *wpisane, *pokazane, *znalezione;
    } szukane[] = {{"ł", "Ł", "Ł/1"}, {"li", "LI", "L/1"}, {"z", "Z", "Z/1"}};
    for (const auto &s : szukane) {
        QTest::keyClick(l->grdPrzelewy, Qt::Key_Delete);
        wpisz(l->grdPrzelewy, QString::fromUtf8(s.wpisane));
        EXPECT_EQ(l->edtTekst->text(), QString::fromUtf8(s.pokazane));
        EXPECT_EQ(q->fieldByName(QStringLiteral("NR_FAKTURY")).asString(), QString::fromUtf8(s.znalezione)) << s.wpisane;
    }
    EXPECT_EQ(kolumna(q, "NR_FAKTURY").size(), 4);
    QTest::keyClick(l->grdPrzelewy, Qt::Key_Delete);
    EXPECT_TRUE(l->edtTekst->text().isEmpty());
    EXPECT_TRUE(l->m_lista.sUserTekst.isEmpty());

    // A date column searched by its typed beginning; a name no column of the list has (a stored
    // layout may hold one) orders nothing and reaches no statement.
    l->vKliknietoTytul(QStringLiteral("TERMIN_ZAPLATY"));
    l->vKliknietoTytul(QStringLiteral("NR_FAKTURY) ; DELETE FROM PR_PRZELEWY"));
    EXPECT_EQ(l->m_lista.sSzukana, QStringLiteral("TERMIN_ZAPLATY"));
    EXPECT_EQ(p.wartosc(QStringLiteral("SELECT COUNT(*) FROM PR_PRZELEWY")).toInt(), 4);
    EXPECT_TRUE(p.boxes.texts().isEmpty()) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ListaPrzelewow, TheColumnListKeepsTheSortColumn)
{
    l->vKliknietoTytul(QStringLiteral("NR_FAKTURY"));
    l->activateWindow();
    l->grdPrzelewy->setFocus();
    QApplication::processEvents();
    bool bOtwarta = false, bChroniona = false;
    QTimer::singleShot(0, l, [&] {
        auto *k = qobject_cast<TfrmColumns *>(QApplication::activeModalWidget());
        if (!k)
            return;
        bOtwarta = k->chlColumns->count() == l->grdPrzelewy->dataColumnCount();
        for (int i = 0; i < k->chlColumns->count(); ++i)
            if (l->grdPrzelewy->dataColumnAt(i).fieldName == QLatin1String("NR_FAKTURY"))
                bChroniona = k->bChroniona(i);
        k->reject();
    });
    QTest::keyClick(l->grdPrzelewy, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(bOtwarta);
    EXPECT_TRUE(bChroniona);
}

// "Znajdz" (Ctrl+F) is in the list's pop-up menu and answers from the grid and from the search
// field alike; the search of the whole list is not supported, and the list says so.
TEST_F(ListaPrzelewow, FindSaysItIsNotSupported)
{
    auto *znajdz = l->findChild<QAction *>(QStringLiteral("Znajdz1"));
    ASSERT_TRUE(znajdz);
    EXPECT_EQ(znajdz->text(), QStringLiteral("Znajdz"));
    EXPECT_EQ(znajdz->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    const QList<QObject *> gdzie = znajdz->associatedObjects();
    EXPECT_TRUE(std::any_of(gdzie.begin(), gdzie.end(), [](QObject *o) { return qobject_cast<QMenu *>(o) != nullptr; }))
        << "in the pop-up menu";
    for (QWidget *w : {static_cast<QWidget *>(l->grdPrzelewy), static_cast<QWidget *>(l->edtTekst)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        p.boxes.clear();
        klawiatura::kliknijW(w);
        klawiatura::klawisz(Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Funkcja nie obsługiwana")});
    }
    EXPECT_EQ(kolumna(q, "NR_FAKTURY").size(), 4) << "the list stays whole";
}

// After the order editor opened by the tool bar's button closes, saved or left, F3 marks the
// current order from wherever the keyboard came back to, as the other keys of the list do.
TEST_F(ListaPrzelewow, F3MarksAfterTheEditorOpenedByAButtonCloses)
{
    int iZaznaczone = 0;
    for (const QKeyCombination zamkniecie : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_S)}) {
        klawiatura::kliknijW(l->grdPrzelewy);
        q->first();
        for (int i = 0; i < iZaznaczone; ++i)
            q->next();
        const int id = q->fieldByName(QStringLiteral("ID")).asInteger();
        QTest::mouseClick(l->btnModyfikuj, Qt::LeftButton);
        klawiatura::pusc(3);
        ASSERT_TRUE(frmPrzelewyDane) << "the editor opens";
        klawiatura::klawisz(zamkniecie.key(), zamkniecie.keyboardModifiers());
        klawiatura::pusc(3);
        ASSERT_FALSE(frmPrzelewyDane) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(l->isEnabled());
        QWidget *w = klawiatura::fokus();
        ASSERT_TRUE(w && l->isAncestorOf(w)) << "the keyboard is back in the list, in " << (w ? w->objectName().toStdString() : "nothing");
        klawiatura::klawisz(Qt::Key_F3);
        EXPECT_EQ(p.wartosc(QStringLiteral("SELECT ZAZNACZ FROM PR_PRZELEWY WHERE ID = ?"), {id}).toInt(), 1) << "F3 in " << w->objectName().toStdString();
        EXPECT_EQ(l->pnlIlosc->text(), QString::number(++iZaznaczone));
    }
}
