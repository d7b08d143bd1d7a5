#pragma once
// The statements library's module object: the accounting program creates it at login (after
// the transfers module) and deletes it at logout; it owns the library's data module (DMZ).
// Its launchers open the library's working windows in the program's main window.

class QObject;

class CZestawienia {
public:
    CZestawienia();
    ~CZestawienia();
    CZestawienia(const CZestawienia &) = delete;
    CZestawienia &operator=(const CZestawienia &) = delete;

    // The algorithms window (once; shown again when open), its grid's layout restored. Asks
    // for the window's view right.
    static void vAlgorytmyMDI(QObject *aplikacja);
    // The balance-sheet list (once), refused while the algorithms window is open.
    static void vBilansMDI(QObject *aplikacja);
    // The print templates with their printouts (once).
    static void vSzablonyWydrukiMDI(QObject *aplikacja);
};
