#pragma once
// The stockroom's module object: the programs create it at login and delete it at logout,
// after closing every window of the library. It owns the two data modules (DMM, DMM2); it
// keeps no state of its own.

#include <functional>

class QWidget;

namespace fb {
class Database;
class Transaction;
} // namespace fb

class CMaterialowka {
public:
    // Both data modules on the session's company database.
    CMaterialowka();
    // Only the statements' module, on the given connection.
    CMaterialowka(fb::Database *baza, fb::Transaction *transakcja);
    ~CMaterialowka();
    CMaterialowka(const CMaterialowka &) = delete;

    // The window launchers: each asks the window's right (at least 0: a user who may not see
    // the window is told so), shows the open window of its class or makes one, as a working
    // window of the program's main window.
    static void vMagazynyMDI(QWidget *owner = nullptr);
    static void vIndeksyMDI(QWidget *owner = nullptr);
    static void vKontaMaterialoweMDI(QWidget *owner = nullptr);
    static void vJednostkiMiaryMDI(QWidget *owner = nullptr);
    static void vKodyDokumentowPrzychodowychMDI(QWidget *owner = nullptr);
    static void vKodyDokumentowRozchodowychMDI(QWidget *owner = nullptr);
    static void vKontaJVMDI(QWidget *owner = nullptr);
    static void vDokumentyMDI(QWidget *owner = nullptr);
    static void vParametryMDI(QWidget *owner = nullptr);
    // The current stock of a warehouse chosen in the window (not the documents window's).
    static void vStanyWMagazynieMDI(QWidget *owner = nullptr);
    // The statement chooser of the program's menu (mode 0).
    static void vWyborZestawienMDI(QWidget *owner = nullptr);
    // The month closing: right at least 3, refused while a documents or warehouses window is open.
    static void vZamkniecieMCMDI(QWidget *owner = nullptr);
    // Set by the program: true while one of its own windows that work on stock documents or
    // warehouses is open, which the month closing then refuses.
    static std::function<bool()> bOknaMagazynoweOtwarte;
    // The posting run of every warehouse's documents of a month (view right at least 1).
    static void vDekretacjaMDI(QWidget *owner = nullptr);
    // The posting table.
    static void vTabDekretyMDI(QWidget *owner = nullptr);
    // The inventories of every warehouse: refused while the documents window or a document's
    // header is open.
    static void vInwentaryzacjaMDI(QWidget *owner = nullptr);
    // The stock of one warehouse as at a day (M5 without zero lines), for a caller that names
    // the warehouse: made once, over `owner`, which it enables again when it closes; no right
    // is asked. The second number is kept by the window.
    static void vZestawienieStanuMagazynuBZK(QWidget *owner, int iMagazyn, int iZapas);
    CMaterialowka &operator=(const CMaterialowka &) = delete;
};
