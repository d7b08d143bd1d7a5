#pragma once
// The dictionaries' own windows on a logged-in desktop: the data module created as the
// programs create it, the windows opened through their launchers, typing as a user types.

#include "testing/klawiatura.h"
#include "testing/pulpit.h"

#include "dictionaries/tdmkartoteka.h"

#include <fb/field.h>
#include <fb/query.h>
#include <ui/mdi.h>

#include <gtest/gtest.h>

namespace slowniki {

struct Biurko {
    pulpit::Pulpit p;
    std::unique_ptr<CKartoteka> kartoteka;

    // Without zalogujAdmina the test logs a user in itself and then calls utworz().
    explicit Biurko(bool zalogujAdmina = true)
    {
        if (zalogujAdmina) {
            EXPECT_TRUE(p.sesja.zalogujAdmina());
            utworz();
        }
    }
    void utworz() { kartoteka = std::make_unique<CKartoteka>(); }

    // The session's transaction sees what the test's own connection committed.
    void odswiezSesje() { dmMain->tsnGlowna->commitRetaining(); }

};

using klawiatura::wpisz;

// The values of one column of a query, in its order, the current row kept.
inline QStringList kolumna(fb::Query *q, const char *pole)
{
    QStringList wynik;
    const int r = q->recNo();
    for (q->first(); !q->eof(); q->next())
        wynik << q->fieldByName(QLatin1String(pole)).asString();
    q->setRecNo(r);
    return wynik;
}

} // namespace slowniki
