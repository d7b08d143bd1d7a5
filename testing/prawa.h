#pragma once
// Window rights for tests: the rights of a user on one window class in an installation's
// administration database, as the administration console grants them; and the ways a person
// takes to a window's action (its button, a right-click menu, its key in a grid or a field).

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QAbstractItemView;
class QWidget;

namespace ui {
class MdiMainWindow;
}

namespace testenv {

class Responder;

// Rights of `uzytkownik` on the window class `klasa` (view, change, add, delete levels). A class
// the installation does not know yet gets its AD_FORM row first.
void dodajPrawaOkna(const QString &adminDb, int uzytkownik, const QString &klasa, int podglad, int edycja,
                    int dopis, int usuwanie);

// A new active user "JAN<id>" with these rights on `klasa`; returns the user's id.
int uzytkownikZPrawami(const QString &adminDb, const QString &klasa, int podglad, int edycja, int dopis,
                       int usuwanie);

// The two users of a rights walk: in the windows `doPodgladu` the first may only view and the
// second do everything; in the windows `pelne` both may do everything.
struct UzytkownicyProby {
    int podglad = 0;
    int pelny = 0;
};
UzytkownicyProby podgladIPelny(const QString &adminDb, const QStringList &doPodgladu, const QStringList &pelne = {});

// What a refused action wrote: `przed` and `po` hold one "<name>: <state>" line a table (or
// row), read before and after; each line that differs gives "<name> written".
QStringList zapisane(const QStringList &przed, const QStringList &po);

// ---- the ways to a window's action, as a person takes them ---------------------------------

// A double click on the current row of `siatka`, and Enter with the focus in it.
void podwojneKlikniecie(QAbstractItemView *siatka);
void enterWSiatce(QAbstractItemView *siatka);

// What one attempt showed: the texts of its message boxes, and the dialogs, working windows and
// print previews it opened, each as its class or name (every one closed at once: dialogs
// rejected, working windows closed with the boxes they ask answered by the responder's fallback).
struct Skutek {
    QStringList skrzynki;
    QStringList okna;
};
Skutek sprobuj(const std::function<void()> &krok, Responder &boxes, ui::MdiMainWindow *glowne);

// One window whose every way a view-only user and a user with every right take.
struct DrogiOkna {
    QString nazwa;
    // Opens the window (or finds it open) on the row the ways start from; null when it did not open.
    std::function<QWidget *()> otworz;
    // The text field whose keys are pressed as well as the grids' (objectName), or empty.
    QString pole;
    // Windows a view-only user may open on the way: those that only show or print.
    QStringList doOdczytu;
    // The window's actions (objectName) and buttons left out: those that close it.
    QStringList pominiete;
    // Keys the text field keeps for its own editing there, as text ("Del").
    QStringList klawiszePola;
};

// What the ways of one window did.
struct WynikDrog {
    QStringList zapisujace; // the ways that wrote, asked or opened an editor for the full user
    QStringList bledy;      // each fault, "way: what happened"
};

// Takes every way of the window (each key of its actions in each grid and in the text field,
// each button, each item of each grid's right-click menu, a double click and Enter in each grid)
// as a view-only user and as a user with every right; `jako(true)` makes the session's user the
// full one, `jako(false)` the view-only one. A way is a writing one when the full user's attempt
// wrote (`stan` read before and after differs), asked a question or opened a window outside
// `doOdczytu`. The view-only user's attempt of a writing way must show one box, one of
// `odmowy`, open nothing and write nothing; of any other way, write nothing and open only
// windows of `doOdczytu`; a way refused to the view-only user alone counts as a writing one. The full
// user's attempt is never refused, and a key that does something from the grid does something
// from the text field too (but those of `klawiszePola`). With KELM_DROGI set in the environment
// each way's outcome is written to the log.
WynikDrog sprawdzDrogi(const DrogiOkna &okno, const std::function<void(bool)> &jako,
                       const std::function<QStringList()> &stan, const QStringList &odmowy, Responder &boxes,
                       ui::MdiMainWindow *glowne);

// The ways of each window in turn (sprawdzDrogi), every window of `glowne` closed after each:
// `bledy` holds every window's faults, and with bKazdeZapisuje "<window>: no way writes" for a
// window none of whose ways wrote; `zapisujace` each writing way as "<window>: <way>".
WynikDrog sprawdzOkna(const QList<DrogiOkna> &okna, const std::function<void(bool)> &jako,
                      const std::function<QStringList()> &stan, const QStringList &odmowy, Responder &boxes,
                      ui::MdiMainWindow *glowne, bool bKazdeZapisuje = true);

} // namespace testenv
