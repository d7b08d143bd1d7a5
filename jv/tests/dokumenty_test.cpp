// A bookkeeper's road through JV from the keyboard: the document register from the menu, a
// new document with two postings, back in the register on it, booked, and read-only after.

#include "program.h"

#include "corelib/cdane.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmdekretdane.h"
#include "ledger/core/tfrmdokumenty.h"
#include "ledger/core/tfrmdokumentydane.h"
#include "bases/tfrmqzzest.h"
#include "testing/klawiatura.h"
#include "testing/windowchecks.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using klawiatura::tabDo;

void konto(program::Program &p, const QString &symbol)
{
    p.firmaWartosc(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, "
                                  "BILANSOWE, DOZ_KSIEG, DODAL, DATA_DODANIA) VALUES (GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, 1, ?, "
                                  "?, ?, 1, 1, 'TEST', CURRENT_TIMESTAMP)"),
                   {QStringLiteral("Konto ") + symbol, symbol, symbol});
}

TEST(DocumentRoad, ABookkeeperEntersPostsAndBooksADocumentFromTheKeyboard)
{
    program::Program p;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmFinanse);
    konto(p, QStringLiteral("130"));
    konto(p, QStringLiteral("490"));
    const int iOkres = dmMain->PobierzOkresJV();

    // The register from the menu's keys.
    p.okno->activateWindow();
    QTest::keyClick(p.okno.get(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QCoreApplication::processEvents();
    auto *r = qobject_cast<TfrmDokumenty *>(p.okno->findMdiChild(QStringLiteral("TfrmDokumenty")));
    ASSERT_TRUE(r) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(fokus(), r->grdGrid);

    // Ins: a new document and its head typed.
    klawisz(Qt::Key_Insert);
    TfrmDokumentyDane *d = frmDokumentyDane;
    ASSERT_TRUE(d) << p.boxes.texts().join('|').toStdString();
    EXPECT_FALSE(r->isEnabled());
    EXPECT_EQ(fokus(), d->cmbKod);
    pisz(QStringLiteral("PK"));
    ASSERT_TRUE(tabDo(d->edtTresc));
    pisz(QStringLiteral("Wyciąg bankowy nr 7"));

    // Two postings through the posting editor.
    const QStringList kwoty{QStringLiteral("100,00"), QStringLiteral("23,45")};
    int id = 0;
    for (const QString &kwota : kwoty) {
        // The first Ins saves the new head before the posting editor opens.
        klawisz(Qt::Key_Insert);
        TfrmDekretDane *e = frmDekretDane;
        ASSERT_TRUE(e) << p.boxes.texts().join('|').toStdString();
        id = d->iIdDokumentu;
        ASSERT_GT(id, 0);
        ASSERT_TRUE(tabDo(e->edtWN));
        pisz(QStringLiteral("130"));
        ASSERT_TRUE(tabDo(e->edtMA));
        pisz(QStringLiteral("490"));
        ASSERT_TRUE(tabDo(e->edtKwota));
        pisz(kwota);
        klawisz(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(frmDekretDane && frmDekretDane->isVisible()) << p.boxes.texts().join('|').toStdString();
        // The keyboard is back in the document editor.
        QCoreApplication::processEvents();
        EXPECT_EQ(p.okno->activeMdiChild(), d);
        ASSERT_TRUE(fokus() && d->isAncestorOf(fokus()));
    }
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {id}).toInt(), 2);

    // Tab leads from the postings back to the head; Ctrl+S with the head unchanged since the
    // postings were saved still hands the document back.
    ASSERT_TRUE(d->Grid->hasFocus());
    ASSERT_TRUE(tabDo(d->edtTresc));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(r->isEnabled()) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(r->queData->fieldByName(QStringLiteral("ID")).asInteger(), id);
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT KOMPLETNY || ' ' || SUMA_WINIEN || ' ' || ID_OKRESU FROM JV_DOKUMENTY "
                                            "WHERE ID = ?"),
                             {id})
                  .toString(),
              QStringLiteral("1 123.45 %1").arg(iOkres));
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT OPIS FROM JV_DOKUMENTY WHERE ID = ?"), {id}).toString(),
              QStringLiteral("Wyciąg bankowy nr 7"));

    // Ctrl+K books it; F2 then shows it read-only.
    r->grdGrid->setFocus();
    klawisz(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT ZAKSIEGOWANY FROM JV_DOKUMENTY WHERE ID = ?"), {id}).toInt(), 1)
        << p.boxes.texts().join('|').toStdString();
    // With the register open on its documents, nothing of the session holds back the engine's
    // oldest transaction, so nothing of this work is left for the next reader to clean up.
    EXPECT_LE(p.firmaWartosc(QStringLiteral("SELECT MON$NEXT_TRANSACTION - MON$OLDEST_SNAPSHOT FROM MON$DATABASE")).toInt(), 3);
    EXPECT_LE(p.firmaWartosc(QStringLiteral("SELECT MON$NEXT_TRANSACTION - MON$OLDEST_ACTIVE FROM MON$DATABASE")).toInt(), 3);
    ASSERT_TRUE(r->queData->locate(QStringLiteral("ID"), id));
    r->grdGrid->setFocus();
    klawisz(Qt::Key_F2);
    d = frmDokumentyDane;
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->bEdycja);
    EXPECT_FALSE(d->cmbKod->isEnabled());
    EXPECT_FALSE(d->edtTresc->isEnabled());
    klawisz(Qt::Key_Escape);
    EXPECT_TRUE(r->isEnabled());
}

} // namespace

// The register's own Ctrl+Alt+P (booked / not booked) shares its key with the main menu's
// chart of accounts: with the focus in the register the register's action runs, and Qt
// reports no ambiguity; outside it the menu's item opens the chart.
TEST(DocumentRoad, TheRegistersOwnShortcutWinsOverTheMenusWhileItHasTheFocus)
{
    program::Program p;
    testenv::QtMessages messages;
    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmFinanse);
    p.okno->activateWindow();
    QTest::keyClick(p.okno.get(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QCoreApplication::processEvents();
    auto *r = qobject_cast<TfrmDokumenty *>(p.okno->findMdiChild(QStringLiteral("TfrmDokumenty")));
    ASSERT_TRUE(r);
    ASSERT_EQ(fokus(), r->grdGrid);
    // The booking criterion shown, by its checked item.
    const auto kryterium = [r] {
        const QList<QRadioButton *> pozycje = static_cast<QObject *>(r->rgKsiegowanie)->findChildren<QRadioButton *>();
        for (int i = 0; i < pozycje.size(); ++i)
            if (pozycje[i]->isChecked())
                return i;
        return -1;
    };
    const int przed = kryterium();

    klawisz(Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(kryterium(), (przed + 1) % 3);
    EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TfrmPlanKont")), nullptr);
    EXPECT_TRUE(messages.containing(QStringLiteral("Ambiguous shortcut overload")).isEmpty())
        << qPrintable(messages.all().join(QLatin1Char('\n')));

    // In the quick search too the key is the register's.
    r->edtTekst->setFocus();
    klawisz(Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(kryterium(), (przed + 2) % 3);
    EXPECT_TRUE(r->edtTekst->text().isEmpty()) << qPrintable(r->edtTekst->text());
    p.zamknij();
}
