#pragma once
// The keys of a list's grid, one handler for every list window: Enter runs `enter`; Delete
// clears the quick search (`czysc`); a typed character extends or shortens the quick search
// over the search column in Polish order and, on a match, shows the typed text in the search
// edit and moves the list to it (`znaleziono`, by default the first row starting with it);
// Shift with an arrow moves the search column when the key is released, then `tytul` (the
// list bases: sorted by the selected column, descending) or `kolumna` (given the column
// searched before) follows; a window with neither leaves the release to the grid. The window's event filter passes its grid's events to bObsluz,
// which answers whether the key was taken.

#include <QString>
#include <functional>

class QChar;
class QEvent;
class QKeyEvent;
class QLineEdit;

namespace ui {
class DBGrid;
struct GridColumn;
} // namespace ui

struct KlawiszeSiatki {
    // How a key press is read. Scisle (the list bases): Enter and Delete without modifiers but
    // the keypad's, a text of one printable character or Backspace. Swobodnie: Enter whatever
    // the modifiers, Delete without any, the first character of a text, Backspace or from
    // code 32 on. Neither takes a character typed with Ctrl or Alt.
    enum class Odczyt { Scisle, Swobodnie };

    ui::DBGrid *grdGrid = nullptr;
    QLineEdit *edtTekst = nullptr;
    QString *sSzukana = nullptr;
    QString *sTekst = nullptr;
    QString *sUserTekst = nullptr;
    bool *bRosnaco = nullptr;
    // Raised while the search edit is given the typed text, for a window whose edit searches
    // on its own when changed.
    int *iWyciszenie = nullptr;
    Odczyt odczyt = Odczyt::Scisle;
    std::function<void()> enter;
    std::function<void()> czysc;
    std::function<void()> znaleziono;
    std::function<void(ui::GridColumn *)> tytul;
    std::function<void(const QString &sPoprzednia)> kolumna;

    // The grid, its search edit and the window's search state in one call; the window then
    // gives the handlers it needs.
    void vPodlacz(ui::DBGrid *grid, QLineEdit *edycja, QString &sSzukanaKolumna, QString &sWarunek, QString &sWpisany,
                  bool &bKierunek, int &iWyciszanie, Odczyt sposob);

    bool bObsluz(QEvent *zdarzenie);
    // The quick search on one typed character; true when the search text took it.
    bool bSzukaj(QChar cKlawisz);

private:
    bool bKlawisz(QKeyEvent *k);
    void vPuszczony(QKeyEvent *k);

    QString m_sSzukanaPrzed;
};
