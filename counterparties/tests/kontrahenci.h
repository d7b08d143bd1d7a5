#pragma once
// The counterparty tests' fixture: the ledger's fixture (a logged-in session on a company
// database at the current schema with a small chart of accounts) and the register's data
// module on it, the ledger making the analytic accounts the register asks for.

#include "testing/ksiegi.h"

#include "counterparties/tdmkontr.h"

#include <ui/mdi.h>

#include <QApplication>
#include <QWidget>

#include <memory>

namespace kontr {

class Kontrahenci : public ksiegi::Ksiegi {
public:
    Kontrahenci();
    ~Kontrahenci();

    std::unique_ptr<CKontrahent> modul;
    // The main window the register's windows open in.
    std::unique_ptr<ui::MdiMainWindow> glowne;

    // A counterparty made straight in the table; its ID.
    int dodaj(const QString &kod, const QString &skrot, int grupa = 0);
    // A group under a parent; its ID.
    int grupa(const QString &nazwa, int idNad);
    // The code counter set to a value.
    void licznik(int wartosc);
};

// The window of class T opened last that is still open, null when there is none.
template <class T>
T *ostatnie()
{
    T *wynik = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *t = qobject_cast<T *>(w); t && !t->isClosed())
            wynik = t;
    return wynik;
}

} // namespace kontr
