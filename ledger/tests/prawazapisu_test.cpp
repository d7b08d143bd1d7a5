// Every action of the ledger's windows that writes, with the window right it needs: a user one
// level below is refused with the rights box and nothing is written.

#include "testing/ksiegi.h"

#include "ledger/admin/tfrmalgrozl.h"
#include "ledger/admin/tfrmkelmadmin.h"
#include "ledger/admin/tfrmkelmtran.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmdokumenty.h"
#include "ledger/core/tfrmdokumentydane.h"
#include "ledger/core/tfrmplankont.h"

#include <fb/query.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;

// Holds the main window under which the ledger's windows open, the helpers that open them, and a
// snapshot of the tables the tested actions write.
struct Zapisy : Ksiegi {
    ui::MdiMainWindow *glowne = nullptr;

    Zapisy()
    {
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne);
    }
    ~Zapisy()
    {
        // The children are closed and their deferred deletions run before the main window that
        // holds them is deleted.
        zamknijOkna();
        delete glowne;
    }
    // Runs after each action and again from the destructor, so it has to cope with no window being
    // open. The document editor goes first, because it was opened over the register and was given
    // the register's query.
    void zamknijOkna()
    {
        // A question asked on closing, such as one about unsaved text, is answered No, so closing
        // itself writes nothing. The setting stays in force until the loop sets Yes for the next
        // action.
        boxes.setFallback(Button::No);
        if (frmDokumentyDane)
            frmDokumentyDane->close();
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        // Ordinary events run first, since they may still schedule deletions. The second call then
        // runs the deferred ones, which processEvents() leaves alone here.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Gives null both when no such window is open and when the window found is not a T.
    template <class T> T *okno(const char *klasa) { return qobject_cast<T *>(glowne->findMdiChild(QString::fromLatin1(klasa))); }
    TfrmDokumenty *rejestr()
    {
        dmFinanse->vDokumentyMDI(nullptr);
        return okno<TfrmDokumenty>("TfrmDokumenty");
    }
    TfrmPlanKont *plan()
    {
        dmFinanse->vPlanKontMDI(nullptr);
        return okno<TfrmPlanKont>("TfrmPlanKont");
    }
    // The document editor opened for a change over the register, as another window opens it
    // with the view right only.
    TfrmDokumentyDane *edytor(int id)
    {
        // A failure throws instead of returning null, because the actions use the result at once.
        // GoogleTest reports the exception as a failure of the test.
        TfrmDokumenty *r = rejestr();
        if (!r || dmFinanse->iDokumentKsiegowyTekst(r, r->queData, id, true, {}, {}) < 0 || !frmDokumentyDane)
            throw std::runtime_error("the document editor did not open");
        QCoreApplication::processEvents();
        return frmDokumentyDane;
    }
    // The rows of all the tables are joined into one list, each table ordered by ID, so two
    // snapshots are equal when none of these values changed. An action that writes some other
    // column or table is caught only once that is added here. The account states are compared by
    // their number alone.
    QStringList stan()
    {
        return wiersze(QStringLiteral("SELECT ID, ZAKSIEGOWANY, ZABLOKOWANY, NUMER_DOK, ID_OKRESU, OPIS FROM JV_DOKUMENTY ORDER BY ID"))
               + wiersze(QStringLiteral("SELECT ID, ID_DOKUMENTU, LP, KWOTA FROM JV_DEKRETY ORDER BY ID"))
               + wiersze(QStringLiteral("SELECT MIES_ROB_JV, MIESIAC_ZAMK FROM JV_PARAMETRY"))
               + wiersze(QStringLiteral("SELECT ID, ZAKSIEGOWANY FROM JV_ROK_OBRACHUNKOWY ORDER BY ID"))
               + wiersze(QStringLiteral("SELECT ID, NAZWA_WYSWIETLANA, NAZWA FROM JV_PLANKONT ORDER BY ID"))
               + wiersze(QStringLiteral("SELECT COUNT(*) FROM JV_STANKONT"))
               + wiersze(QStringLiteral("SELECT ID, AKTYWNY FROM JV_PRZENIESIENIE ORDER BY ID"));
    }
};

// The separator is part of the match, so the code PK ticks only an item starting with "PK - " and
// not one whose longer code begins with PK.
void zaznaczRodzaj(TfrmKelmAdmin &o, const QString &kod)
{
    for (int i = 0; i < o.chlRodzaj->count(); ++i)
        if (o.chlRodzaj->item(i)->text().startsWith(kod + QStringLiteral(" - ")))
            o.chlRodzaj->item(i)->setCheckState(Qt::Checked);
}

// Ticks the whole list so that the action has work to do and is stopped by the right, not by an
// empty choice.
void zaznaczWszystkie(QListWidget *l)
{
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setCheckState(Qt::Checked);
}

} // namespace

TEST(PrawaZapisu, EveryWritingActionOfTheLedgerIsRefusedToAUserJustBelowItsRight)
{
    Zapisy k;
    // A complete document of March ready for booking, closing and cloning; February closed.
    const int dok = k.dokument(3, 5);
    k.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = 'PK/1' WHERE ID = ?"), {dok});
    // The two postings are given the numbers 2 and 5. The gap leaves renumbering something to
    // change, which the snapshot would show.
    k.dekret(dok, 2, QStringLiteral("130"), QStringLiteral("490"), QStringLiteral("10.00"));
    k.dekret(dok, 5, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("4.00"));
    // The booked marks agree with the parameters set next: periods below 3 are booked, month 2 is
    // the last closed and month 3 is the working month.
    k.sql(QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAKSIEGOWANY = IIF(ID < 3, 1, 0)"));
    k.sql(QStringLiteral("UPDATE JV_PARAMETRY SET MIES_ROB_JV = 3, MIESIAC_ZAMK = 2"));
    // An active cost allocation with a position, so that its run would write a document.
    k.sql(QStringLiteral("INSERT INTO JV_ALG_ROZL (ID, NAZWA, AKTYWNY, DODAL, DATA_DODANIA) VALUES "
                         "(GEN_ID(GEN_JV_ALG_ROZL_ID, 1), 'Alg', 1, 'TEST', CURRENT_TIMESTAMP)"));
    k.sql(QStringLiteral("INSERT INTO JV_ALG_ROZL_POZ (ID, ID_ALG_ROZL, AKTYWNY, LP, KONTO, TYP_OPER, KONTO_WYJSCIE, "
                         "STRONA_WYJSCIE, DODAL, DATA_DODANIA, LICZ_WSKAZNIK, KWOTA) SELECT GEN_ID(GEN_JV_ALG_ROZL_POZ_ID, 1), ID, 1, 1, "
                         "'130', 'MW', '490', 'MA', 'TEST', CURRENT_TIMESTAMP, 0, 1 FROM JV_ALG_ROZL"));
    // Moves the program to March, the month of the document, so that the register and the closing
    // actions have it in their period.
    dmMain->vUstalOkresJV(ksiegi::kRok, 3);
    // The file only has to exist, since the import is expected to be refused. The inner block
    // closes it, and so writes its content out, before the import can open it.
    const QString tran = k.folder.file(QStringLiteral("tran.dbf"));
    {
        QFile f(tran);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("tran");
    }

    // poziom is the lowest level at which the action may write: 3 for the three deletions and 1
    // for the rest. The functions capture by reference and are called while the fixture, dok and
    // tran are alive.
    const struct {
        const char *nazwa;
        const char *klasa;
        int poziom;
        std::function<void()> akcja;
    } akcje[] = {
        {"book the marked documents", "TfrmKelmAdmin", 1,
         [&] {
             // Created on the stack, the window is gone when the function returns. The boxes it
             // raised stay recorded in the fixture.
             TfrmKelmAdmin o(nullptr);
             zaznaczRodzaj(o, QStringLiteral("PK"));
             o.actZaksiegujDokumenty->trigger();
         }},
        {"close the working month", "TfrmKelmAdmin", 1,
         [&] {
             TfrmKelmAdmin o(nullptr);
             o.pgAdmin->setCurrentWidget(o.tbsZamkMies);
             o.actZamknijMiesiac->trigger();
         }},
        {"rebuild the account states", "TfrmKelmAdmin", 1,
         [&] {
             TfrmKelmAdmin o(nullptr);
             o.actGenerujStanKont->trigger();
         }},
        {"run the checks and repairs", "TfrmKelmAdmin", 1,
         [&] {
             TfrmKelmAdmin o(nullptr);
             o.pgAdmin->setCurrentWidget(o.tbsKontrola);
             // Every check is ticked, so a run that got past the right would have something to do.
             zaznaczWszystkie(o.chbOper);
             o.actKontrolaJV->trigger();
         }},
        {"tie the chart to the classification", "TfrmKelmAdmin", 1,
         [&] {
             TfrmKelmAdmin o(nullptr);
             o.pgAdmin->setCurrentWidget(o.tbsPKParagraf);
             zaznaczWszystkie(o.chlPKParagraf);
             o.actPKParagraf->trigger();
         }},
        {"start the year close", "TfrmKelmAdmin", 1,
         [&] {
             TfrmKelmAdmin o(nullptr);
             o.pgAdmin->setCurrentWidget(o.tbsZamkMies);
             o.actZamknijRok->trigger();
         }},
        {"import a tran file", "TfrmKelmTran", 1,
         [&] {
             TfrmKelmTran o(nullptr);
             o.edtPath->setText(tran);
             o.actImport->trigger();
         }},
        {"run the cost allocation", "TfrmAlgRozl", 1,
         [&] {
             dmFinanse->vAlgRozlMDI(qApp);
             auto *l = k.okno<TfrmAlgRozl>("TfrmAlgRozl");
             // A fatal assertion leaves only this function, so the loop goes on to its remaining
             // checks, and the missing refusal is reported there.
             ASSERT_NE(l, nullptr);
             l->actRozlicz->trigger();
         }},
        {"update the chart from the DOS edition", "TfrmPlanKont", 1, [&] { k.plan()->actAktDos->trigger(); }},
        {"add a synthetic account", "TfrmPlanKont", 1, [&] { k.plan()->actDodajSynt->trigger(); }},
        {"change an account", "TfrmPlanKont", 1, [&] { k.plan()->actZmien->trigger(); }},
        {"delete an account", "TfrmPlanKont", 3, [&] { k.plan()->actUsun->trigger(); }},
        {"add a document", "TfrmDokumenty", 1, [&] { k.rejestr()->actDodajDokumenKsiegowy->trigger(); }},
        {"change a document", "TfrmDokumenty", 1, [&] { k.rejestr()->actZmienDokumentKsiegowy->trigger(); }},
        {"delete a document", "TfrmDokumenty", 3, [&] { k.rejestr()->actUsunDokumentKsiegowy->trigger(); }},
        {"book a document from the register", "TfrmDokumenty", 1, [&] { k.rejestr()->actZaksieguj->trigger(); }},
        {"book the complete documents", "TfrmDokumenty", 1, [&] { k.rejestr()->actZaksiegujKompletne->trigger(); }},
        {"clone a document", "TfrmDokumenty", 1, [&] { k.rejestr()->actKlonujDokument->trigger(); }},
        {"save a document's head", "TfrmDokumentyDane", 1,
         [&] {
             TfrmDokumentyDane *d = k.edytor(dok);
             d->edtTresc->setFocus();
             // The text is typed with key events, as a user would enter it, so the save has a real
             // edit to write.
             QTest::keyClicks(d->edtTresc, QStringLiteral("Zmieniony"));
             d->actZapiszTylko->trigger();
         }},
        {"lock a document", "TfrmDokumentyDane", 1,
         [&] {
             TfrmDokumentyDane *d = k.edytor(dok);
             // Locking and saving are triggered one after the other, and the pair may still raise
             // only one refusal.
             d->actZablokuj->trigger();
             d->actZapiszTylko->trigger();
         }},
        {"renumber the postings", "TfrmDokumentyDane", 1, [&] { k.edytor(dok)->actRenumeracja->trigger(); }},
        {"add a posting", "TfrmDokumentyDane", 1, [&] { k.edytor(dok)->actDodajDekret->trigger(); }},
        {"delete a posting", "TfrmDokumentyDane", 3, [&] { k.edytor(dok)->actUsunDekret->trigger(); }},
        // Last: below the right nothing is asked, at the right the emergency password is.
        {"reopen the last closed month", "TfrmKelmAdmin", 1,
         [&] {
             TfrmKelmAdmin o(nullptr);
             o.pgAdmin->setCurrentWidget(o.tbsZamkMies);
             o.actCofZamknijMiesiac->trigger();
         }},
    };
    for (const auto &c : akcje) {
        SCOPED_TRACE(c.nazwa);
        // One level below: a level is the sum of the view, change, add and delete flags less one.
        const int ponizej = c.poziom - 1;
        // For a level of 3, ponizej is 2: view, change and add are granted and delete is not, so
        // the sum is 3 and the level 2. For a level of 1, ponizej is 0 and only view is granted.
        k.uzytkownikZPrawami(QString::fromLatin1(c.klasa), 1, ponizej >= 1, ponizej >= 2, ponizej >= 3);
        // Fatal, because with any other level the refusals below would prove nothing.
        ASSERT_EQ(dmMain->iPobierzUprawnienieOkna(QString::fromLatin1(c.klasa)), ponizej);
        // Taken right before the action, so that only the action and the closing of its windows
        // can make a difference.
        const QStringList przed = k.stan();
        k.boxes.clear();
        // Every question gets Yes, so an action can't stop merely because it was not confirmed.
        k.boxes.setFallback(Button::Yes);
        c.akcja();
        QApplication::processEvents();
        // A delete's question may come first; the refusal is the last box and comes once.
        const QString skrzynki = k.boxes.texts().join(QLatin1Char('|'));
        // Each comparison adds 0 or 1, so the sum is the number of refusals among all the boxes.
        int odmowy = 0;
        for (int i = 0; i < k.boxes.count(); ++i)
            odmowy += k.boxes.boxes()[i].caption == QStringLiteral("Brak uprawnień");
        EXPECT_EQ(odmowy, 1) << skrzynki.toStdString();
        // The check above doesn't end the test when no box came, and last() needs at least one.
        if (k.boxes.count() > 0) {
            EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Brak uprawnień")) << skrzynki.toStdString();
        }
        // The windows are closed before the second snapshot, so anything written on closing counts
        // as well, and the next action starts with none open.
        k.zamknijOkna();
        EXPECT_EQ(k.stan(), przed);
    }
}
