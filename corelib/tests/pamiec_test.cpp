// The session's company database connection asks the engine for the page cache the
// installation's settings give it; the session's other connections keep the engine's default.

#include "testing/sesja.h"

#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/settings.h>

#include <gtest/gtest.h>

namespace {

const QString kWartosc = QStringLiteral("StronyPamieciBazy");

// The pages of the connection's own cache, as the engine reports them to it.
int stronyPamieci(fb::Database *db)
{
    fb::Transaction tr(db);
    tr.start();
    auto q = fb::executeQuery(db, &tr, QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE"));
    const int n = q->field(0).asInteger();
    q.reset();
    tr.commit();
    return n;
}

void ustaw(sys::Root korzen, const char *wartosc)
{
    sys::Registry r(korzen);
    ASSERT_TRUE(r.openKey(QStringLiteral("\\Software\\Kelm"), true));
    if (wartosc)
        r.writeString(kWartosc, QString::fromUtf8(wartosc));
    else
        r.deleteValue(kWartosc);
}

TEST(PamiecBazy, TheCompanyConnectionCachesWhatTheInstallationSetsAndTheOthersTheEngineDefault)
{
    struct Przypadek {
        const char *uzytkownik, *maszyna;
        int strony;
    };
    const Przypadek przypadki[] = {
        {nullptr, nullptr, CSesja::kDomyslneStronyPamieci},
        {nullptr, "2000", 2000},
        {"3000", "2000", 3000},   // the user's value before the machine's
        {"dużo", "1000", 1000},   // no number: as if there were none
        {"0", nullptr, 256},      // the engine's own default
    };
    sesja::Sesja s(true, false);
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(QString::fromUtf8(p.uzytkownik ? p.uzytkownik : "-"),
                                                   QString::fromUtf8(p.maszyna ? p.maszyna : "-")).toStdString());
        ustaw(sys::Root::CurrentUser, p.uzytkownik);
        ustaw(sys::Root::LocalMachine, p.maszyna);
        s.utworzDane();
        dmMain->dbGlowna->setDatabaseName(s.inst.companyDb);
        dmMain->dbGlowna->open();
        EXPECT_EQ(stronyPamieci(dmMain->dbGlowna), p.strony);
        // The session's administration database connection reads settings and asks for no more.
        EXPECT_EQ(stronyPamieci(dmMain->dbRodzic), 256);
        s.usunDane();
    }
}

} // namespace
