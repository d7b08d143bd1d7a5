#pragma once
// The demo installation for road tests: made once per test run exactly as scripts/demo.sh makes
// it (scripts/demo-instalacja.sh: Administrator's creation of the installation and of the next
// year's company database, then scripts/demo-dane.sh), kept as a shared template
// (testenv::sharedTemplate) and copied into each test's folder.
//
// A road test starts the program on a copy and logs in from the keyboard:
//
//     program::Program p(program::zDemo);          // JV (jv/tests/program.h), XQ alike
//     p.uruchom();
//     demo::zaloguj(p);                             // KSIEGOWA, the year's database, by keys
//     ASSERT_TRUE(dmMain && dmMain->PobierzZalogowany());
//
// then adds its data through the windows only. The script brings both company databases to the
// program's version, so the first login upgrades nothing; p.inst.nextYearDb is the copy's next
// year's database, registered as "Firma <kRok + 1>".

#include "testing/installation.h"
#include "testing/sesjaklawisze.h"

#include <QDate>
#include <QString>

namespace testenv {
class TempFolder;
}

namespace demo {

// The demo's fiscal year in the tests (scripts/demo.sh takes this year unless told otherwise).
constexpr int kRok = 2026;
// The ordinary user the demo is made with and the first passwords scripts/demo.sh gives.
inline QString uzytkownik() { return QStringLiteral("KSIEGOWA"); }
inline QString hasloUzytkownika() { return QStringLiteral("demo-user"); }
inline QString hasloAdmina() { return QStringLiteral("demo-admin"); }
// The registered names of the year's and the next year's company databases.
inline QString bazaRoku() { return QStringLiteral("Firma %1").arg(kRok); }
inline QString bazaNastepna() { return QStringLiteral("Firma %1").arg(kRok + 1); }
// A working date in the demo's year.
inline QDate dataPracy() { return QDate(kRok, 5, 12); }

// The template as the script left it, built on first use in the run.
const testenv::Installation &szablon();

// A copy of the demo in `folder` (admin.fdb, firma<kRok>.fdb, firma<kRok + 1>.fdb and its
// config.kcf), the register pointing at the copies and the user's InstallPath at the folder.
testenv::Installation kopia(const testenv::TempFolder &folder);

// The open login window filled from the keyboard (sesjaklawisze::zaloguj) for the demo's user,
// or ADMIN with `admin`, into the database `baza` (empty: the year's) on `data`.
template <class Okno>
void zaloguj(program::Uruchomiony<Okno> &p, const QDate &data = dataPracy(), bool admin = false,
             const QString &baza = bazaRoku())
{
    sesjaklawisze::zaloguj(p, admin ? QStringLiteral("ADMIN") : uzytkownik(), admin ? hasloAdmina() : hasloUzytkownika(), baza,
                           data);
}

} // namespace demo
