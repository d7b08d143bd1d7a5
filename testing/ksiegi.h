#pragma once
// The ledger tests' fixture: a copied installation whose company database is brought to the
// current schema, the session logged in as the built-in administrator, the ledger's data
// module on it, and a small chart of accounts with one transfer rule.

#include "corelib/cdane.h"
#include "ledger/core/cfinanse.h"
#include "ledger/core/tdmfinanse.h"

#include "aktualna.h"
#include "dbfixture.h"
#include "installation.h"
#include "responder.h"
#include "testenv.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <ostream>

// Readable failures: texts print as texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace ksiegi {

// The fiscal year of the fixture's company database.
constexpr int kRok = testenv::kInstallationYear;

// The template company database at the current schema, made once per test binary.
using testenv::bazaAktualna;

class Ksiegi {
public:
    // With wykresKont the chart of the fixture is written before the ledger module starts.
    explicit Ksiegi(bool wykresKont = true);
    ~Ksiegi();
    Ksiegi(const Ksiegi &) = delete;
    Ksiegi &operator=(const Ksiegi &) = delete;

    testenv::TempFolder folder;
    testenv::Installation inst;
    testenv::Responder boxes;
    std::unique_ptr<CDane> dane;
    std::unique_ptr<CFinanse> finanse;

    // A new user with these rights on a window class becomes the session's user (testing/prawa.h).
    void uzytkownikZPrawami(const QString &klasa, int podglad, int edycja, int dopis, int usuwanie);
    // Statements on the company database through a connection of the fixture's own, each
    // committed at once (testenv::StatementConnection: kept open between them).
    void sql(const QString &tekst, const QVariantList &parametry = {});
    QVariant wartosc(const QString &tekst, const QVariantList &parametry = {});
    // Rows as texts, columns joined by " ".
    QStringList wiersze(const QString &tekst, const QVariantList &parametry = {});

    // An account of the chart: synthetic when idNad is 0.
    int konto(const QString &symbol, int idNad = 0, int rozrachunkowe = 0, int bilansowe = 1, int slownikRodzaj = 0);
    int kontrahent(const QString &kod, const QString &nazwa);
    // A document made straight in the table (ID from the generator), in period okres.
    int dokument(int okres = 3, int kod = 5);
    // A posting made straight in the table, so the rules act as for any writer.
    int dekret(int dokument, int lp, const QString &wn, const QString &ma, const QString &kwota,
               const QString &nrRach = {});
    int idKonta(const QString &symbol);
    // The document and its postings marked booked, straight in the tables.
    void zaksieguj(int dokument);

private:
    testenv::StatementConnection m_firma{inst.companyDb};
};

} // namespace ksiegi
