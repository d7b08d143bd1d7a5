#pragma once
// The list core of every program's list windows: what a list knows about what it shows
// without a widget (the sort column and direction with the ORDER BY line they give, the
// quick-search column, the text typed and the check-box columns), where the order's line
// stands in the list's statement, and the routine of a click on a column title.
//
// The window hands the click its re-read:
//
//   m_lista.vLiniaSortowania(queDane, 2, 3);
//   m_lista.bSortuj(sPole, [&] { return m_lista.sKlauzula(pole, sPole, m_lista.bRosnaco); },
//                   [&] { queDane->close(); queDane->open(); return true; });
//
// The new order goes into the statement and the list is read again. When it cannot be read
// in that order, the order and the statement before the click come back, the list is read
// again in them and the user is told in Polish; a statement without a place for the order is
// not read at all and the user is told so. A list never shows an order it is not in.
//
// Text columns sort case-blind in the Polish collation; this is the one place that writes it.

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>

class QWidget;

namespace fb {
class Field;
class Query;
} // namespace fb

namespace ui {

class DBGrid;

class ListCore {
public:
    // Sort: the column (field name) and its direction, and the order's line of the statement.
    QString sSortuj;
    bool bRosnaco = true;
    QString sSortowanie;
    // Quick search: the column, the search's condition and the text as typed. The typed
    // text is a value to locate or to bind, never statement text.
    QString sSzukana;
    QString sTekst;
    QString sUserTekst;
    // Check-box columns ("AKTYWNY,SYSTEMOWY"): painted as boxes, nothing to type in them.
    QString sPolaCheckbox;

    // What the title click's messages need: the box's parent, the head of the message of a
    // failed re-read (the window's own, "frmX->grdTitleClick() \n\n") and its box's caption
    // (an error box; none: a plain box), and how an error is described (the engine's text by
    // default).
    QWidget *okno = nullptr;
    QString sNaglowekBledu;
    QString sTytulBledu;
    std::function<QString(const std::exception &)> opisBledu;
    // Set: the messages go to it instead of a box (a helper that tells its caller).
    std::function<void(const QString &sTekst)> zglos;

    // As a list opens: ascending, no search column, no check-box columns, nothing typed.
    void vZerujListe();
    // Empties the quick search.
    void vCzyscSzukanie();
    // sPole becomes the search column; the quick search starts afresh on it.
    void vUstawSzukana(const QString &sPole);

    // The order's line is line iLinia of zapytanie's statement, which has exactly iLinii lines
    // (0: any number, the missing lines added empty). Without it the window's re-read builds
    // its statement from sSortowanie.
    void vLiniaSortowania(fb::Query *zapytanie, int iLinia, int iLinii = 0);

    // A click on the title of sPole, with the window's re-read: the direction flips when sPole
    // is sPorownaj (by default the sort column), any other column sorts ascending; `linia`
    // gives the order's line for the new order (bRosnaco already set; an empty line is the
    // statement's own order), nothing when sPole cannot order the list (nothing changes then,
    // and nothing is said). The line becomes sSortowanie and goes into the statement, and
    // `przeczytaj` reads the list again: false or an exception when it could not. True when
    // the list is read in the new order; otherwise it is in the order before the click again
    // and the user has been told, once: a re-read that showed its own message is not
    // repeated. sTytul names the column in the messages.
    using Linia = std::function<std::optional<QString>()>;
    using Przeczytaj = std::function<bool()>;
    bool bSortuj(const QString &sPole, const Linia &linia, const Przeczytaj &przeczytaj, const QString &sTytul = {});
    bool bSortuj(const QString &sPole, const QString &sPorownaj, const Linia &linia, const Przeczytaj &przeczytaj,
                 const QString &sTytul = {});

    // The re-read of a window whose reading tells its own failure in a box and answers
    // nothing: the list counts as read when no box came.
    static Przeczytaj przeczytajBezKomunikatu(std::function<void()> czytaj);

    // The click on the state alone, for a list whose order is not a statement line: the
    // direction as bSortuj sets it; the order before the click is kept for vCofnijSortowanie.
    // Answers the new direction.
    bool bKliknieto(const QString &sPole);
    bool bKliknieto(const QString &sPole, const QString &sPorownaj);
    // Back to the order before the last click.
    void vCofnijSortowanie();
    // The bases' title click: the direction against the search column, and sSortowanie the
    // ORDER BY line for the column's field (`pole`, null when the list is not open).
    void vSortujWedlug(const fb::Field *pole, const QString &sPole);

    // The current direction applied to an expression of the list's statement.
    QString sPorzadek(const QString &sWyrazenie, bool bTekst) const { return sPorzadekSql(sWyrazenie, bTekst, bRosnaco); }

    // Whether a field holds text (strings and memos sort in the Polish collation).
    static bool bPoleTekstowe(const fb::Field *pole);
    // "expr COLLATE PXW_PLK": a text expression in Polish order.
    static QString sPoPolsku(const QString &sWyrazenie);
    // One ORDER BY term: "UPPER(expr) COLLATE PXW_PLK ASC" for text, "expr DESC" otherwise.
    static QString sPorzadekSql(const QString &sWyrazenie, bool bTekst, bool bRosnaco);
    // "ORDER BY " and the term for the field's column; a null field counts as no text.
    static QString sKlauzula(const fb::Field *pole, const QString &sWyrazenie, bool bRosnaco);
    // Line iLinia of a statement of iLinii lines becomes sTekst; a statement of any other
    // length keeps its text (false).
    static bool bWpiszLinie(QStringList &linie, int iLinia, const QString &sTekst, int iLinii = 3);
    // The grid selects the data column showing sPole; its index, or -1 when none shows it.
    static int iZaznaczKolumne(DBGrid *grid, const QString &sPole);

private:
    QString sOpis(const std::exception &e) const;
    void vZglos(const QString &sTekst) const;

    QString m_sSortujPrzed;
    bool m_bRosnacoPrzed = true;
    fb::Query *m_zapytanie = nullptr;
    int m_iLinia = -1;
    int m_iLinii = 0;
};

} // namespace ui
