#pragma once
// A desktop whose company database is brought to the program's current schema first, for the
// dictionaries whose tables later versions added (bank-file schemes, budget schemes, ...).

#include "oknatestowe.h"

#include "dictionaries/tdmkartoteka.h"

#include "testing/responder.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace aktualna {

// The session logged in as the built-in administrator on a copy of that database, the
// dictionaries' module created and the message boxes answered by the responder.
struct Stol {
    testenv::Responder boxes;
    pulpit::Pulpit p;
    std::unique_ptr<CKartoteka> kartoteka;

    Stol();
    ~Stol();
    // Statements on the company database through a connection of the test's own; the
    // session's transaction is committed retaining afterwards so that it sees the change.
    void sql(const QString &tekst, const QVariantList &parametry = {});
    QVariant wartosc(const QString &tekst, const QVariantList &parametry = {});
};

} // namespace aktualna
