#pragma once
// A desktop whose company database is brought to the program's current schema first, for the
// dictionaries whose tables later versions added (bank-file schemes, budget schemes, ...).

#include "oknatestowe.h"

#include "dictionaries/tdmkartoteka.h"

#include "testing/dbfixture.h"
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
    // Opened at the first statement and kept: the rights roads read every table before and
    // after each attempt, thousands of statements, and a new attachment a statement cost most
    // of their time. No test of this desktop backs up, restores or counts attachments.
    testenv::StatementConnection polaczenie{p.sesja.inst.companyDb};

    Stol();
    ~Stol();
    // Statements on the company database through a connection of the test's own, each
    // committed at once; the session's transaction is committed retaining afterwards so that
    // it sees the change.
    void sql(const QString &tekst, const QVariantList &parametry = {});
    QVariant wartosc(const QString &tekst, const QVariantList &parametry = {});
};

} // namespace aktualna
