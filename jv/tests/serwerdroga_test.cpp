// An office whose books are on a database server, walked from the keyboard: the server stops
// under a logged-in JV and starts again. The loss is told once, in Polish, naming the server;
// no window opens on what it cannot read; what was being typed stays in its editor and is saved
// once the server answers; the daily log records the loss and the return; the session logs out
// and in again without quitting.

#include "droga.h"
#include "program.h"

#include "administrator/konfiguracja.h"
#include "ledger/core/tfrmdokumenty.h"
#include "ledger/core/tfrmdekretdane.h"
#include "ledger/core/tfrmdokumentydane.h"
#include "shell/rekordkonfiguracji.h"
#include "testing/fbserver.h"
#include "testing/sesjaklawisze.h"

#include <corelib/cdane.h>
#include <fb/field.h>
#include <fb/sql.h>
#include <sys/codepage.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using klawiatura::tabDo;

QString pudelka(program::Program &p) { return p.boxes.texts().join(QLatin1Char('|')); }

void rejestrDokumentow(program::Program &p)
{
    p.okno->activateWindow();
    QTest::keyClick(p.okno.get(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    droga::pusc();
}

TEST(ServerRoad, AServerStoppedUnderTheSessionIsToldOnceAndTheWorkGoesOnWhenItIsBack)
{
    testenv::FirebirdServer serwer;
    program::Program p;
    // The login's backup reminder is declined.
    p.boxes.setFallback(testenv::Button::No);
    // The administration and the company database on the server, as an office has them.
    const QString admin = serwer.localPath(QStringLiteral("admin.fdb"));
    const QString firma = serwer.localPath(QStringLiteral("firma.fdb"));
    ASSERT_TRUE(QFile::copy(p.inst.adminDb, admin));
    ASSERT_TRUE(QFile::copy(p.inst.companyDb, firma));
    QFile::setPermissions(admin, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(firma, QFile::ReadOwner | QFile::WriteOwner);
    testenv::runStatement(admin, QStringLiteral("UPDATE AD_BAZY SET SIECIOWA = 1, HOST = ?, SCIEZKA = ?"),
                          {serwer.host(), firma});
    RekordKonfiguracji rekord;
    rekord.sHost = serwer.host();
    rekord.sBazaAdmin = admin;
    rekord.bSieciowa = 1;
    ASSERT_TRUE(bZapiszKonfiguracje(p.inst.configFile, rekord));
    const testenv::EnvVar haslo("KELM_APP_PASSWORD", serwer.appPassword().toUtf8());
    const QString nazwaFirmy = serwer.databaseName(QStringLiteral("firma.fdb"));
    auto wFirmie = [&](const QString &sql, const QVariantList &parametry = {}) {
        testenv::Connection c(nazwaFirmy, testenv::FirebirdServer::sysdbaUser(), serwer.sysdbaPassword());
        const auto s = fb::executeQuery(&c.db, &c.tr, sql, parametry);
        return s->open() && !s->eof() ? s->field(0).asString() : QString();
    };
    const QString kKomunikat =
        QStringLiteral("Serwer %1 nie odpowiada: połączenie z bazą danych zostało przerwane.\n"
                       "To, czego nie zapisano, zostaje w otwartych oknach. Gdy serwer znów zacznie działać, "
                       "powtórz operację (zapis: Ctrl+S) albo wyloguj się i zaloguj ponownie.")
            .arg(serwer.host());

    p.uruchom();
    p.zalogujAdmina();
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(pudelka(p));
    p.boxes.clear();

    // The register asked for with the server stopped: one box, and no window on an empty list.
    serwer.stop();
    rejestrDokumentow(p);
    ASSERT_EQ(p.boxes.count(), 1) << qPrintable(pudelka(p));
    EXPECT_EQ(p.boxes.last().text, kKomunikat);
    EXPECT_EQ(p.boxes.last().caption, QStringLiteral("Brak połączenia z serwerem"));
    EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TfrmDokumenty")), nullptr);
    // Asked again, it is told again, once.
    p.boxes.clear();
    rejestrDokumentow(p);
    EXPECT_EQ(pudelka(p), kKomunikat);
    EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TfrmDokumenty")), nullptr);

    // The server back: the same session opens the register without a word.
    serwer.start();
    p.boxes.clear();
    rejestrDokumentow(p);
    auto *r = qobject_cast<TfrmDokumenty *>(p.okno->findMdiChild(QStringLiteral("TfrmDokumenty")));
    ASSERT_TRUE(r) << qPrintable(pudelka(p));
    EXPECT_EQ(pudelka(p), QString());
    const int iWierszy = r->queData->recordCount();

    // Ins in the register with the server stopped showed nothing and opened nothing: the one
    // loss box, and no editor.
    serwer.stop();
    p.boxes.clear();
    r->grdGrid->setFocus();
    klawisz(Qt::Key_Insert);
    droga::pusc();
    EXPECT_EQ(pudelka(p), kKomunikat);
    EXPECT_EQ(frmDokumentyDane, nullptr);
    EXPECT_TRUE(r->isEnabled());
    serwer.start();

    // A document typed; the server stops before Ctrl+S.
    r->grdGrid->setFocus();
    klawisz(Qt::Key_Insert);
    TfrmDokumentyDane *d = frmDokumentyDane;
    ASSERT_TRUE(d) << qPrintable(pudelka(p));
    EXPECT_EQ(fokus(), d->cmbKod);
    pisz(QStringLiteral("PK"));
    ASSERT_TRUE(tabDo(d->edtTresc));
    const QString tresc = QStringLiteral("Wyciąg bankowy nr 7");
    pisz(tresc);
    serwer.stop();
    p.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    EXPECT_EQ(pudelka(p), kKomunikat);
    // The editor keeps what was typed, the register what it showed.
    ASSERT_EQ(frmDokumentyDane, d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->edtTresc->toPlainText(), tresc);
    EXPECT_EQ(r->queData->recordCount(), iWierszy);

    // Ctrl+S again once the server answers: the document is in the books.
    serwer.start();
    p.boxes.clear();
    d->edtTresc->setFocus();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    EXPECT_EQ(pudelka(p), QString());
    EXPECT_EQ(wFirmie(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE OPIS = ?"), {tresc}), QStringLiteral("1"));

    // The daily log has the loss with the engine's words and the return.
    QFile dziennik(p.inst.folder + QStringLiteral("/log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                   + QStringLiteral(".txt"));
    ASSERT_TRUE(dziennik.open(QIODevice::ReadOnly));
    const QString wpisy = sys::fromCp1250(dziennik.readAll());
    EXPECT_EQ(wpisy.count(QStringLiteral("Utracono połączenie z serwerem ") + serwer.host()), 3) << qPrintable(wpisy);
    EXPECT_TRUE(wpisy.contains(QStringLiteral("Error reading data from the connection"))
                || wpisy.contains(QStringLiteral("Error writing data to the connection")))
        << qPrintable(wpisy);
    EXPECT_EQ(wpisy.count(QStringLiteral("Przywrócono połączenie z serwerem ") + serwer.host()), 3) << qPrintable(wpisy);

    // The chart asked for from a posting with the server stopped: three boxes (the loss, an
    // English tree error, the loss again) and a chart that flashed. One box, no chart.
    {
        r->grdGrid->setFocus();
        klawisz(Qt::Key_Insert);
        TfrmDokumentyDane *nota = frmDokumentyDane;
        ASSERT_TRUE(nota) << qPrintable(pudelka(p));
        pisz(QStringLiteral("PK"));
        ASSERT_TRUE(tabDo(nota->edtTresc));
        pisz(QStringLiteral("Nota"));
        // The first Ins saves the head and opens the posting editor.
        klawisz(Qt::Key_Insert);
        droga::pusc();
        TfrmDekretDane *e = frmDekretDane;
        ASSERT_TRUE(e) << qPrintable(pudelka(p));
        serwer.stop();
        p.boxes.clear();
        e->actWn->trigger();
        droga::pusc();
        EXPECT_EQ(pudelka(p), kKomunikat);
        EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TfrmPlanKont")), nullptr);
        EXPECT_TRUE(e->isEnabled());
        serwer.start();
        e->close();
        droga::pusc();
    }

    // Logged out with the server stopped and windows open: told once, logged out, and in again
    // once the server is back.
    if (frmDokumentyDane)
        frmDokumentyDane->close();
    droga::pusc();
    serwer.stop();
    p.boxes.clear();
    ASSERT_TRUE(sesjaklawisze::zMenu(p.okno.get(), QStringLiteral("System"), QStringLiteral("Wyloguj")));
    EXPECT_EQ(dmMain, nullptr);
    EXPECT_EQ(p.boxes.texts().last(), QStringLiteral("Zostałeś wylogowany z systemu ")) << qPrintable(pudelka(p));
    EXPECT_LE(p.boxes.count(), 2) << qPrintable(pudelka(p));
    EXPECT_FALSE(pudelka(p).contains(QStringLiteral("IB code"))) << qPrintable(pudelka(p));
    serwer.start();
    ASSERT_TRUE(p.okno->akcja(QStringLiteral("actLogowanie"))->isEnabled());
    ASSERT_TRUE(sesjaklawisze::zMenu(p.okno.get(), QStringLiteral("System"), QStringLiteral("Logowanie")));
    p.boxes.clear();
    sesjaklawisze::zaloguj(p, QStringLiteral("ADMIN"), testenv::installationAdminPassword(), QString(), program::dataPracy());
    ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany()) << qPrintable(pudelka(p));
    rejestrDokumentow(p);
    EXPECT_TRUE(p.okno->findMdiChild(QStringLiteral("TfrmDokumenty"))) << qPrintable(pudelka(p));
}

} // namespace
