#pragma once
// What the benchmarks on JV's session share: a new installation in a folder of their own with
// its company database brought to the current schema, and JV's session logged in on it as the
// installation's administrator in March 2010.
#include "administrator/instalacja.h"
#include "corelib/cdane.h"
#include "schemaupdate/cupdate.h"

#include <fb/client.h>
#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/version.h>
#include <ui/messagebox.h>

#include <QDateTime>
#include <QDir>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace bench {

struct Sesja {
    QString sFolder;
    QString sBazaFirmy;
    QString sBazaAdmin;
    std::unique_ptr<CDane> dane;
};

// The run's own settings files and engine root go into `folder`, never the user's; message
// boxes are printed and answered with their defaults.
inline void przygotuj(const QString &folder)
{
    QDir().mkpath(folder);
    qputenv("KELM_SETTINGS_USER", QDir(folder).filePath(QStringLiteral("user.ini")).toLocal8Bit());
    qputenv("KELM_SETTINGS_MACHINE", QDir(folder).filePath(QStringLiteral("machine.ini")).toLocal8Bit());
    fb::Client::useSharedEmbeddedRoot(QDir(folder).filePath(QStringLiteral("engine")));
    ui::MessageBox::setResponder([](const ui::MessageBox::BoxInfo &box) {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(box.caption), qPrintable(box.text));
        return ui::MessageBox::effectiveDefault(box.buttons, box.defaultButton);
    });
}

// The installation's administrator password of every bench.
inline QString hasloAdministratora() { return QStringLiteral("Bench-admin-1"); }

// A new installation for 2010 in `miejsce`, replacing what is there. False, with the reason on
// stderr, when it fails.
inline bool instaluj(const QString &miejsce, WynikInstalacji *inst, bool daneStartowe = true)
{
    OpcjeInstalacji opcje;
    opcje.iRok = 2010;
    opcje.bZastap = true;
    opcje.bDaneStartowe = daneStartowe;
    opcje.sHasloAdministratora = hasloAdministratora();
    QString blad;
    if (!utworzInstalacje(miejsce, opcje, &blad, inst)) {
        std::fprintf(stderr, "installation: %s\n", qPrintable(blad));
        return false;
    }
    return true;
}

// Brings the installation's company database to the current schema. Statements commit one by
// one; the figures are the engine's work, not the disk's flush, so the bench database then
// writes asynchronously, unless bWymuszoneZapisy.
inline bool aktualizuj(const QString &miejsce, const WynikInstalacji &inst, bool bWymuszoneZapisy = false)
{
    const auto w = schemaupdate::aktualizujBaze(inst.sBazaFirmy, QString(), {}, sys::programVersion(),
                                                QDir(miejsce).filePath(QStringLiteral("update.txt")));
    if (w.bBledy) {
        std::fprintf(stderr, "upgrade failed\n%s\n", qPrintable(w.sRaport));
        return false;
    }
    if (!bWymuszoneZapisy
        && QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), QStringLiteral("-user"),
                                                      QStringLiteral("SYSDBA"), inst.sBazaFirmy}) != 0)
        std::fprintf(stderr, "gfix -write async failed: flushes are measured too\n");
    return true;
}

inline bool zalogujPonownie(Sesja *s);

// An installation in `folder` with its company database at the current schema and JV's
// session logged in on it. False, with the reason on stderr, when a step fails.
inline bool zaloguj(const QString &folder, Sesja *s, bool bWymuszoneZapisy = false)
{
    przygotuj(folder);
    const QString miejsce = QDir(folder).filePath(QStringLiteral("inst"));
    WynikInstalacji inst;
    if (!instaluj(miejsce, &inst) || !aktualizuj(miejsce, inst, bWymuszoneZapisy))
        return false;
    s->sFolder = folder;
    s->sBazaFirmy = inst.sBazaFirmy;
    s->sBazaAdmin = inst.sBazaAdmin;
    return zalogujPonownie(s);
}

// JV's session logged in again on the installation of an earlier zaloguj (after s->dane was
// freed), so that a bench can take turns between two installations.
inline bool zalogujPonownie(Sesja *s)
{
    przygotuj(s->sFolder);
    s->dane = std::make_unique<CDane>(-1, -1, s->sBazaAdmin, QString(), QString(), QStringLiteral("Norvik - JV ver. "));
    TdmMain *m = dmMain;
    {
        std::unique_ptr<fb::Sql> b(m->ibStworzIBSQL(false, QStringLiteral("SELECT MIN(ID) FROM AD_BAZY"), true));
        m->UstalBazaID(b ? b->field(0).asInteger() : 0);
    }
    m->UstalUzytkownikID(0);
    if (!m->vPobierzUzytkownika(hasloAdministratora(), true)) {
        std::fprintf(stderr, "login refused\n");
        return false;
    }
    m->UstalZalogowany(true);
    m->vPobierzFirme(0);
    m->vPobierzBaze();
    m->UstalProgramData(QDateTime(QDate(2010, 3, 15), QTime(0, 0)));
    m->dbGlowna->open();
    m->tsnGlowna->start();
    m->vPobierzParametry(true);
    m->vUstalOkresJV(2010, 3);
    return true;
}

} // namespace bench
