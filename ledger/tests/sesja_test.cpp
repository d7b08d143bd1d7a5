// A day's work of one session leaves no transaction behind it: with documents and postings
// saved through the posting interface and through the editors while the register is open, and
// booked, the engine's oldest active and oldest snapshot transactions stay at the next one, so
// the first reader after the session finds the documents as clean as the reader after it.

#include "testing/ksiegi.h"

#include "ledger/core/cjvadmin.h"
#include "ledger/core/tfrmdekretdane.h"
#include "ledger/core/tfrmdokumenty.h"
#include "ledger/core/tfrmdokumentydane.h"

#include <fb/database.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;

const QStringList kOdczyt = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read")};

// Through a connection of the test's own, which holds nothing itself.
struct Liczniki {
    qint64 oldestActive = 0, oldestSnapshot = 0, next = 0;
};
Liczniki liczniki(const QString &baza)
{
    fb::Database db;
    db.setDatabaseName(baza);
    db.setParams({QStringLiteral("user_name=SYSDBA")});
    db.open();
    fb::Transaction tr(&db);
    tr.setParams(kOdczyt);
    Liczniki l;
    {
        auto s = fb::executeQuery(&db, &tr, QStringLiteral(
            "SELECT MON$OLDEST_ACTIVE, MON$OLDEST_SNAPSHOT, MON$NEXT_TRANSACTION FROM MON$DATABASE"));
        l = {s->field(0).asInt64(), s->field(1).asInt64(), s->field(2).asInt64()};
    }
    tr.commit();
    db.close();
    return l;
}

// What counting a table costs a new connection: the record versions it passed over or cleaned
// up besides the rows themselves, and the pages it fetched.
struct Koszt {
    qint64 wiersze = 0, wersje = 0, strony = 0;
};
Koszt policz(const QString &baza, const QString &tabela)
{
    fb::Database db;
    db.setDatabaseName(baza);
    db.setParams({QStringLiteral("user_name=SYSDBA")});
    db.open();
    fb::Transaction tr(&db);
    tr.setParams(kOdczyt);
    Koszt k;
    {
        auto c = fb::executeQuery(&db, &tr, QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
        k.wiersze = c->field(0).asInt64();
    }
    {
        auto s = fb::executeQuery(&db, &tr, QStringLiteral(
            "SELECT r.MON$BACKVERSION_READS + r.MON$RECORD_PURGES + r.MON$RECORD_EXPUNGES + r.MON$RECORD_BACKOUTS, "
            "i.MON$PAGE_FETCHES FROM MON$ATTACHMENTS a JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = a.MON$STAT_ID "
            "JOIN MON$IO_STATS i ON i.MON$STAT_ID = a.MON$STAT_ID WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        k.wersje = s->field(0).asInt64();
        k.strony = s->field(1).asInt64();
    }
    tr.commit();
    db.close();
    return k;
}

struct Dzien : Ksiegi {
    ui::MdiMainWindow *glowne = nullptr;
    Dzien()
    {
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne);
        // What the program does once its login is over.
        dmMain->vZakonczBezczynneTransakcje();
    }
    ~Dzien()
    {
        boxes.setFallback(Button::No);
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }
    // Control back in the event loop between one piece of work and the next.
    static void wRuchu()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A document of `ile` balanced postings through the posting interface.
    int przezInterfejs(int ile)
    {
        const QDateTime data(QDate(ksiegi::kRok, 3, 10), QTime(0, 0));
        const int dok = dmFinanse->iDodajDokumentJV(nullptr, 3, -1, 5, QString(), 0, data, data, QString(), QString());
        if (dok <= 0)
            return -1;
        for (int i = 0; i < ile; ++i)
            if (dmFinanse->iDodajDekret(nullptr, dok, QStringLiteral("130"), QStringLiteral("490"), 10 + i, QStringLiteral("Zakup"),
                                        QDateTime(), QDateTime(), QString(), 0, QString()) <= 0)
                return -1;
        return dok;
    }
    // Postings entered one by one in the posting editor of the document editor opened from the
    // register, which then closes.
    bool przezEdytor(TfrmDokumenty *rejestr, int dok, int ile)
    {
        if (!rejestr->queData->locate(QStringLiteral("ID"), dok))
            return false;
        if (dmFinanse->iDokumentKsiegowyTekst(rejestr, rejestr->queData, dok, true, QString(), QString()) < 0 || !frmDokumentyDane)
            return false;
        wRuchu();
        TfrmDokumentyDane *d = frmDokumentyDane;
        for (int i = 0; i < ile; ++i) {
            QTest::keyClick(d->Grid, Qt::Key_Insert);
            wRuchu();
            TfrmDekretDane *p = frmDekretDane;
            if (!p)
                return false;
            p->edtWN->setText(QStringLiteral("130"));
            p->vSzukajKonta(p->edtWN, true);
            p->edtMA->setText(QStringLiteral("490"));
            p->vSzukajKonta(p->edtMA, false);
            p->edtKwota->setText(QStringLiteral("2,50"));
            p->vZaokraglijKwote();
            p->actZapisz->trigger();
            wRuchu();
            if (frmDekretDane)
                return false;
        }
        boxes.setFallback(Button::No);
        d->close();
        wRuchu();
        return !frmDokumentyDane;
    }
};

TEST(Sesja, ADaysWorkLeavesTheOldestTransactionAtTheNextAndTheDocumentsCleanForTheNextReader)
{
    Dzien s;
    const QString baza = s.inst.companyDb;
    dmFinanse->vDokumentyMDI(nullptr);
    auto *rejestr = qobject_cast<TfrmDokumenty *>(s.glowne->findMdiChild(QStringLiteral("TfrmDokumenty")));
    ASSERT_TRUE(rejestr);
    int zapisane = 0;
    std::vector<int> dokumenty;
    for (int d = 0; d < 199; ++d) {
        const int dok = s.przezInterfejs(10);
        ASSERT_GT(dok, 0) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
        dokumenty.push_back(dok);
        zapisane += 10;
        s.wRuchu();
    }
    // The register shows what was saved; the editors add the rest to two of its documents.
    rejestr->queData->close();
    rejestr->queData->open();
    for (int dok : {dokumenty[3], dokumenty[150]}) {
        ASSERT_TRUE(s.przezEdytor(rejestr, dok, 5)) << s.boxes.texts().join(QLatin1Char('|')).toStdString();
        zapisane += 5;
    }
    ASSERT_EQ(s.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY")).toInt(), zapisane);
    ASSERT_GE(zapisane, 2000);

    // The register stays open on its documents and holds nothing back; neither does booking.
    ASSERT_TRUE(rejestr->queData->active());
    Liczniki l = liczniki(baza);
    EXPECT_LE(l.next - l.oldestActive, 3) << "oldest active " << l.oldestActive << ", next " << l.next;
    EXPECT_LE(l.next - l.oldestSnapshot, 3) << "oldest snapshot " << l.oldestSnapshot << ", next " << l.next;
    s.boxes.setFallback(Button::Yes);
    EXPECT_EQ(dmFinanse->objAdmin->iZaksiegujKompletne(3, QStringLiteral("ADMIN"), QDateTime(QDate(ksiegi::kRok, 3, 15), QTime(0, 0)),
                                                       true),
              199);
    s.wRuchu();
    l = liczniki(baza);
    EXPECT_LE(l.next - l.oldestSnapshot, 3) << "after booking: oldest snapshot " << l.oldestSnapshot << ", next " << l.next;

    // The session ends. Its first reader finds as little to clean up in the documents, each
    // changed by every posting of it, and in the postings, as the reader after it, when
    // nothing is left to clean.
    s.boxes.setFallback(Button::No);
    for (ui::MdiChild *o : s.glowne->mdiChildren())
        o->close();
    Dzien::wRuchu();
    s.finanse.reset();
    s.dane.reset();
    // Booking changed every posting once more, in one transaction that nobody read after.
    for (const auto &[tabela, wiersze] : {std::pair{QStringLiteral("JV_DOKUMENTY"), 199}, std::pair{QStringLiteral("JV_DEKRETY"), zapisane}}) {
        const Koszt pierwszy = policz(baza, tabela);
        const Koszt drugi = policz(baza, tabela);
        EXPECT_EQ(pierwszy.wiersze, wiersze) << tabela.toStdString();
        EXPECT_LE(pierwszy.wersje, 20) << tabela.toStdString() << ": record versions passed over or cleaned";
        EXPECT_LE(pierwszy.strony, drugi.strony * 5 / 4)
            << tabela.toStdString() << ": pages " << pierwszy.strony << " against " << drugi.strony;
    }
}

} // namespace
