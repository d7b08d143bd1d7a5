#pragma once
// The materials program on a copied installation in a temporary folder (as JV's tests run
// theirs): the main window
// started as the program starts it, with every box answered by a responder.

#include "shell/tfrmwelcome.h"
#include "xq/tmainform.h"

#include "testing/dbfixture.h"
#include "testing/installation.h"
#include "testing/responder.h"
#include "testing/testenv.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>

namespace program {

// The fiscal year of the installation and a working date in it.
inline QDate dataPracy() { return QDate(testenv::kInstallationYear, 5, 12); }

class Program {
public:
    // aktualna: the company database already at the program's schema (no upgrade at login);
    // otherwise as a new installation creates it (older, upgrade steps due).
    explicit Program(bool aktualna = true);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    testenv::TempFolder folder;
    testenv::Installation inst;
    testenv::Responder boxes;
    std::unique_ptr<xq::TMainForm> okno;

    // Constructs and shows the main window (the login window opens on a reachable installation).
    void uruchom();
    // Fills the open login window, confirms it and waits until the main window has taken it.
    void zaloguj(const QString &login, const QString &haslo, const QDate &data = dataPracy());
    void zalogujAdmina() { zaloguj(QStringLiteral("ADMIN"), testenv::installationAdminPassword()); }
    // Lets queued work run until the main window has taken the login window's result.
    void czekajNaLogowanie();
    // Closes the program without its question.
    void zamknij();

    int bazaId();
    int dodajUzytkownika(const QString &login, const QString &haslo, bool dostep = true);
    void admin(const QString &sql, const QVariantList &params = {});
    QVariant adminWartosc(const QString &sql, const QVariantList &params = {});
    QVariant firmaWartosc(const QString &sql, const QVariantList &params = {});
    QString wersjaFirmy();
};

} // namespace program
