#pragma once
// What a list window knows about what it shows, without a widget: the sort column and
// direction with the ORDER BY line they give, the quick-search column and the text typed,
// the applied user filter, and the period or tree node narrowing the list. The window's
// wiring (CObslugaListy) reads and changes it; the window puts its lines into its statement.
//
// Text columns sort case-blind in the Polish collation; this is the one place that writes it.

#include "corelib/filters/cfiltrowanalista.h"

#include <QString>
#include <QStringList>

namespace fb {
class Field;
}

class CStanListy {
public:
    // Sort: the column (field name) and its direction, and the ORDER BY line of the bases.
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
    // The applied user filter.
    CStanFiltra m_filtr;
    // Narrowing by a period or a tree node: its identifier and the condition it gives.
    int iOkres = 0;
    QString sWarunekOkresu;

    // As a list opens: ascending, no search column, no check-box columns, nothing typed.
    void vZerujListe();
    // Empties the quick search.
    void vCzyscSzukanie();
    // sPole becomes the search column; the quick search starts afresh on it.
    void vUstawSzukana(const QString &sPole);

    // A click on the title of sPole: the direction flips when sPole is sPorownaj (by default
    // the sort column), any other column sorts ascending; sPole becomes the sort column.
    // The order before the click is kept for vCofnijSortowanie. Answers the new direction.
    bool bKliknieto(const QString &sPole);
    bool bKliknieto(const QString &sPole, const QString &sPorownaj);
    // Back to the order before the last click, when the list could not be read in the new one.
    void vCofnijSortowanie();
    // The bases' title click: the direction against the search column, and sSortowanie the
    // ORDER BY line for the column's field (`pole`, null when the list is not open).
    void vSortujWedlug(const fb::Field *pole, const QString &sPole);

    // The current direction applied to an expression of the list's statement.
    QString sPorzadek(const QString &sWyrazenie, bool bTekst) const { return sPorzadekSql(sWyrazenie, bTekst, bRosnaco); }

    // The statement's condition line: the list's own condition (may be empty) with the applied
    // user filter: "WHERE own AND (filter) ", "WHERE own ", "WHERE filter" or nothing.
    QString sLiniaWarunku(const QString &sWlasny) const;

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

private:
    QString m_sSortujPrzed;
    bool m_bRosnacoPrzed = true;
};
