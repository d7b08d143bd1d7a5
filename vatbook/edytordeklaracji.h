#pragma once
// What the editors of the returns share: the unsaved-changes question on closing and before
// printing, the save of the return's row on the main transaction (refused for a locked return
// and while the form has faults), the cancel, the parameters window opened over the disabled
// editor, and the list enabled again when the editor closes; the window's pop-up menu with an
// access letter on every item, Ctrl+S and Ctrl+P, Esc closing and Enter moving on, wherever
// the cursor stands; a change of the boxes (computation, header) refused to a locked return
// and to a user who may only look. Each return lays out its own pages and boxes and writes
// its own columns.

#include <ui/mdi.h>

#include <QDate>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace fb {
class Field;
class Query;
} // namespace fb

namespace vat {

// The taxpayer's header of a return from the company record of the administration database,
// by the return's column names (texts cut to their columns; OSOBA_FIZYCZNA "0" or "1",
// DATA_URODZENIA_W as dd-MM-yyyy); empty when the record cannot be read.
QMap<QString, QString> daneFirmy();
// Writes daneFirmy() into a return's header: each text into the box of its column in `pola`,
// the natural person's choice into `tak` or `nie`, the date of birth into `dataUrodzenia`;
// nothing changes when the company record cannot be read.
void wpiszDaneFirmy(const QMap<QString, QLineEdit *> &pola, QRadioButton *tak, QRadioButton *nie,
                    QLineEdit *dataUrodzenia);
// A date column as the session writes dates (empty for none), and a date typed as a person
// writes it: in the session's format, as day-month-year with dashes, dots or slashes, the
// digits straight through, or as year-month-day (invalid otherwise).
QString sData(const fb::Field &f);
QDate dData(const QString &sTekst);
// The session's date format in Polish letters ("dd/mm/rrrr"), for a date field's hint.
QString sWzorDaty();
// A return's date field: its hint the format, and a date typed in it shown, once left, as the
// session writes dates; what reads as no date stays as typed for the check at saving.
void vPoleDaty(QLineEdit *e);

class EdytorDeklaracji : public ui::MdiChild {
    Q_OBJECT
public:
    // iTryb 0 a new return, 1 the current row of `zbior`.
    EdytorDeklaracji(const QString &sKlasa, ui::MdiChild *lista, int iTryb, fb::Query *zbior, const QString &sPytanie);

    int iTryb = 0;

    // The numbered faults of the form, empty when none.
    virtual QString sBledy() = 0;
    bool vZapisz();
    void btnZapiszClick();
    void btnAnulujClick();
    // Settles unsaved changes (asking), then the choice of the page to print.
    void btnDrukujClick();

    // "Proszę czekać ..." over the window while the boxes are computed, hidden otherwise.
    QLabel *pnlCzekaj = nullptr;

protected:
    // An item of the window's pop-up menu.
    QAction *akcja(const QString &sTekst, const std::function<void()> &f);
    // Whether the boxes may change: refused (told) for a locked return and without the
    // list's right to change.
    bool bMoznaZmieniac();
    // A check of the return's own before its faults are listed (false: told, not saved).
    virtual bool bMoznaZapisac() { return true; }
    // The form into the row of the returns' dataset, put into insert or edit first.
    virtual void vZapiszDoWiersza() = 0;
    // After a save went through.
    virtual void vZapisana() {}
    // The choice of the page of the printed return, once unsaved changes are settled.
    virtual void vWyborStrony() = 0;
    fb::Field &pole(const QString &sNazwa) const;
    bool bZablokowana() const;
    // The parameters window over the editor, disabled while it is open, at `geometria`.
    void vPokazParametry(ui::MdiChild *okno, const QRect &geometria);
    // " Znaleziono następujące błędy w formularzu : " with the faults numbered.
    static QString sBledyFormularza(const QStringList &bledy);
    // The wait panel stands over the window, painted at once, as long as this lives: a
    // computation's refusal is told with the panel still standing.
    class Czekanie {
    public:
        explicit Czekanie(EdytorDeklaracji *okno);
        ~Czekanie();
        Czekanie(const Czekanie &) = delete;
        Czekanie &operator=(const Czekanie &) = delete;

    private:
        EdytorDeklaracji *m_okno;
    };

    bool canClose() override;
    void closing() override;
    // Each control of the window takes F1 to its help page as it shows.
    void childEvent(QChildEvent *zdarzenie) override;

    fb::Query *m_zbior = nullptr;
    bool m_bZamknij = false;
    bool m_bZmieniono = false;

private:
    // Asks about unsaved changes: Yes saves (false when refused), No leaves them, Cancel stops.
    bool bRozstrzygnijZmiany();
    QPointer<ui::MdiChild> m_lista;
    QString m_sPytanie;
    // F1: the action of the window's controls, not of the window, whose own actions are its
    // pop-up menu.
    QAction *m_pomoc = nullptr;
};

} // namespace vat
