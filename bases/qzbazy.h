#pragma once
// What the window bases share: the hand-back of an identifier in a window's Tag, the rights
// questions of every change, the key-labelled tool bars and the link to the window's activation.

#include <ui/listcore.h>

#include <QList>
#include <QPair>
#include <QString>
#include <exception>
#include <functional>

class QAction;
class QEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QToolBar;
class QToolButton;
class QWidget;

namespace fb {
class DataSet;
class Field;
class Query;
} // namespace fb

namespace ui {
class DBGrid;
struct GridColumn;
class ImageList;
class MdiChild;
} // namespace ui

namespace qz {

// A window's Tag: the member of a window with a Tag property, a property of that name on
// any other object. A picker, an editor and a filter chooser leave their result there.
int iTag(const QObject *okno);
void vUstawTag(QObject *okno, int wartosc);

// Whether a field holds text (the list state's rule).
bool bPoleTekstowe(const fb::Field *pole);

// A table, column or generator name the window bases put into statement text: letters,
// digits, '_' and '$', starting with a letter. The names come from code; values never do.
bool bIdentyfikator(const QString &sNazwa);

// The window rights questions: the level of the window's class for the logged-in user
// must reach `minimum` (1 adding and changing, 3 deleting); otherwise the refusal text in a
// box captioned "Brak uprawnień" with the error icon, and false.
enum class Prawo { DopisEdycja, Usuwanie };

// A save refused because another user changed the row since it was read (fb::RowChangedError):
// the row is read again and shown as stored, still open for changes, and the user is told that
// nothing was saved (naming a document or a record); true. False for any other failure, which
// the caller reports as before.
enum class Zapis { Rekord, Dokument };
bool bZmienionyPrzezInnego(QWidget *okno, fb::DataSet *zbior, const std::exception &blad, Zapis co = Zapis::Rekord);

// A window's row written as one unit of work in its dataset's transaction: the row being
// edited or inserted posted, or the current row deleted, and committed. A failure is rolled
// back and thrown; a row that could not be posted stays in editing as typed.
void vZapiszWiersz(fb::Query *zbior);
void vUsunWiersz(fb::Query *zbior);
bool bMaPrawo(QWidget *okno, const QString &sKlasa, Prawo prawo);

// A tool bar of picture buttons 103 pixels apart with their key labels above them.
struct PrzyciskKlawisza {
    QToolButton *przycisk = nullptr;
    QLabel *etykieta = nullptr;
};
PrzyciskKlawisza przycisk(QWidget *rodzic, QAction *akcja, const QString &sNazwa, const QString &sNazwaEtykiety,
                          const QString &sKlawisz, const ui::ImageList *obrazy, int iObraz);
QWidget *pasekPrzyciskow(const QString &sNazwa, const QList<PrzyciskKlawisza> &przyciski);

// The quick-search bar of list and statement windows ("Szybkie wyszukiwanie : ", the edit in
// the even-row colour, clear, the three filter buttons and help at the right edge).
struct PasekSzukania {
    QWidget *pnlTop = nullptr;
    QLabel *lblSzukaj = nullptr;
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr, *btnFiltr = nullptr, *btnFiltrOn = nullptr, *btnShowFilter = nullptr,
                *btnHelp = nullptr;
};
PasekSzukania pasekSzukania(QWidget *okno, QAction *czysc, QAction *filtr, QAction *filtrOn, QAction *pokazFiltr,
                            QAction *pomoc);
// The applied user filter's description in a box captioned "FILTR", or "NIE ZASTOSOWANO FILTRA".
void vPokazOpisFiltra(QWidget *okno, int iFiltr);
// Glyph 0 (no filter applied) or 1 (applied) of the filter switch.
void vIkonaFiltra(QToolButton *btnFiltrOn, int iObraz);

// Runs `aktywacja` every time the window becomes the active working window of its main window.
void vPodlaczAktywacje(ui::MdiChild *okno, const std::function<void()> &aktywacja);

// Appends a copy of the current row (every field but ID) and leaves the dataset inserting it.
void vPowielRekord(fb::DataSet *zbior);

// The integer ID of the current row; `brak` without a field ID, 0 for an empty one.
int iIDBiezacy(const fb::DataSet *zbior, int brak = -1);
// Opens a statement's rows as every statement window shows them: through the session (its
// wait cursor and error handling) when there is one, with the session's amount mask and, unless
// told otherwise, its time mask on the fields.
void vOtworzZMaskami(fb::Query *q, bool bMaskaCzasu = true);
// Amounts stand right-aligned in their columns.
void vKwotyDoPrawej(fb::Query *q);

// The bases' title click, the list core's routine over the list's dataset `zbior`: the
// column's order line (`linia`) goes into line iLinia of its three-line statement (-1: the
// window's re-read builds the statement from sSortowanie) and `odswiez` reads the list again;
// a second click on the search column flips the direction. A re-read that leaves the list
// closed without a word is told with the engine's text. True when the list is in the order.
bool bKliknietoTytul(ui::ListCore &lista, QWidget *okno, fb::Query *zbior, int iLinia, const ui::GridColumn &kolumna,
                     const ui::ListCore::Linia &linia, const std::function<void()> &odswiez);
// The order line of a column by its field in `zbior`: text in Polish order, case-blind.
QString sLiniaKolumny(const ui::ListCore &lista, const fb::DataSet *zbior, const ui::GridColumn &kolumna);

} // namespace qz
