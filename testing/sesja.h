#pragma once
// A session for tests: a copied installation (administration and company database made by
// the creation scripts) in a temporary folder, and the session object on it.

#include "corelib/cdane.h"

#include "dbfixture.h"
#include "installation.h"
#include "testenv.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>

namespace sesja {

class Sesja {
public:
    // With utworzDane the session object is created at once (on the copy's administration database).
    explicit Sesja(bool startData = true, bool utworzDane = true);
    ~Sesja();
    Sesja(const Sesja &) = delete;
    Sesja &operator=(const Sesja &) = delete;

    testenv::TempFolder folder;
    testenv::Installation inst;
    std::unique_ptr<CDane> dane;

    void utworzDane();
    void usunDane();

    // The AD_BAZY id of the registered company database.
    int bazaId();
    // Adds a user with a hashed password (clear text with hashed = false, as an older
    // database holds it); access to the registered company database when dostep. Returns its id.
    int dodajUzytkownika(const QString &login, const QString &haslo, bool aktywny = true,
                         bool dostep = true, bool hashed = true);
    // The user's rights on a window class (testing/prawa.h).
    void dodajPrawaOkna(int uzytkownik, const QString &klasa, int podglad, int edycja, int dopis, int usuwanie);
    // Runs a statement on the administration / company database through a connection of the
    // test's own, committed at once.
    void admin(const QString &sql, const QVariantList &params = {});
    void firma(const QString &sql, const QVariantList &params = {});
    QVariant adminWartosc(const QString &sql, const QVariantList &params = {});
    QVariant firmaWartosc(const QString &sql, const QVariantList &params = {});

    // The login order of the session: ids, password check, company, database, working date,
    // connections, parameters, period. False when the password check refuses.
    bool zaloguj(int uzytkownikId, const QString &haslo,
                 const QDateTime &data = QDateTime(QDate(testenv::kInstallationYear, 5, 12), QTime(0, 0)));
    // The built-in administrator with the installation's first password.
    bool zalogujAdmina() { return zaloguj(0, testenv::installationAdminPassword()); }
};

} // namespace sesja
