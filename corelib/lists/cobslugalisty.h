#pragma once
// The wiring of a list window to its list state (CStanListy): the grid's cells painted with
// the sort and search columns, a click on a column title, the grid's keys (quick search,
// Enter, Delete, Shift with an arrow), the search edit, the user filter's chooser, switch and
// description, and the default printout. The window keeps its widgets and its statement; it
// says what a title click and a reload do.
//
//   m_obsluga.vPodlaczSiatke(grdGrid, edtTekst, [this](ui::GridColumn *k) { vKliknietoTytul(k); });
//   m_obsluga.klawisze.tytul = [this](ui::GridColumn *k) { vKliknietoTytul(k); };
//   m_obsluga.klawisze.enter = [this] { vZmien(); };
//   m_obsluga.vPodlaczFiltr(btnFiltrOn, [this] { vWybierzFiltr(); }, [this] { vOdswiez(); });
//   bool eventFilter(QObject *o, QEvent *e) { return m_obsluga.bObsluz(o, e) || ...; }

#include "corelib/lists/cstanlisty.h"
#include "corelib/lists/klawiszesiatki.h"

#include <QPointer>
#include <functional>

class QEvent;
class QLineEdit;
class QObject;
class QToolButton;
class QWidget;

namespace fb {
class Query;
}

namespace ui {
class DBGrid;
struct GridColumn;
} // namespace ui

class CObslugaListy {
public:
    // Which column the sort arrow marks: the search column (the bases, where the two go
    // together) or the sort column.
    enum class Strzalka { NaSzukanej, NaSortowanej };

    CObslugaListy(QWidget *okno, CStanListy &stan);

    // The grid's keys, bound to the state; the window gives `enter` and what else it needs.
    KlawiszeSiatki klawisze;

    // Painting with the state's columns, the title click as `tytul` (given a copy of the
    // column, as a re-read may rebuild the grid's collection), the keys bound to the state
    // with Delete clearing the search. Shift with an arrow goes where klawisze.tytul or
    // klawisze.kolumna says.
    void vPodlaczSiatke(ui::DBGrid *grid, QLineEdit *edtTekst, std::function<void(ui::GridColumn *)> tytul,
                        Strzalka strzalka = Strzalka::NaSzukanej);
    // Only the keys bound to the state, for a window that paints its grid and takes its title
    // clicks itself.
    void vPodlaczKlawisze(ui::DBGrid *grid, QLineEdit *edtTekst);
    // What the window's event filter asks first: true when the grid's key was taken.
    bool bObsluz(QObject *obiekt, QEvent *zdarzenie);
    // Text typed into the search edit moves the list to the first row starting with it,
    // while the window is visible.
    void vPodlaczEdycje();

    // The search column chosen: its column selected in the grid, the search bar's controls
    // for it (in pnlTop) and the quick search emptied.
    void vUstawSzukanie(const ui::GridColumn &kolumna, QWidget *pnlTop);
    // Empties the quick search and its edit.
    void vCzysc();

    // The user filter: the switch's button, how the chooser opens and how the list is read
    // again under the filter.
    void vPodlaczFiltr(QToolButton *btnFiltrOn, std::function<void()> wybierz, std::function<void()> przeladuj);
    // The chooser closed on iIdFiltra (0 none): the filter applied with the condition the
    // session holds, the switch's glyph, the list read again.
    void vFiltr(int iIdFiltra);
    // Ctrl+Shift+F: switched on or off and read again, or the chooser when no condition is known.
    void vPrzelaczFiltr();
    // The applied filter's description in a box, or "NIE ZASTOSOWANO FILTRA".
    void vPokazFiltr() const;
    // Glyph 1 on the switch while the filter narrows the list, 0 otherwise.
    void vIkonaFiltra();

    // Ctrl+P: the header list emptied, then the default printout of the list's query.
    void vDrukuj(fb::Query *zapytanie, QStringList *lstWydruk);

    // Glyph iObraz of the session's filter images on a switch button.
    static void vIkonaFiltra(QToolButton *btnFiltrOn, int iObraz);
    // A filter's description (its lines) in a box captioned "FILTR", or "NIE ZASTOSOWANO FILTRA".
    static void vPokazOpisFiltra(QWidget *okno, int iFiltr);

private:
    QWidget *m_okno;
    CStanListy &m_stan;
    QPointer<ui::DBGrid> m_grid;
    QPointer<QLineEdit> m_edtTekst;
    QPointer<QToolButton> m_btnFiltrOn;
    std::function<void()> m_wybierz;
    std::function<void()> m_przeladuj;
};
