/*
 * Holds a list's order and search state, builds its ORDER BY text and carries out a title click as
 * a change that can be undone. A click first updates column and direction, then asks the callback
 * for the order's line, writes it into the statement if one was registered, and re-reads the list.
 * Each failing step puts back the column, direction, line and statement text saved at the start.
 * Messages go to the caller's handler or to a box.
 */
#include "listcore.h"

#include "dbgrid.h"
#include "gridcolumn.h"
#include "messagebox.h"

#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <ui/failures.h>

namespace ui {

void ListCore::vZerujListe()
{
    // The sort column and its ORDER BY line are kept; only the direction goes back to ascending.
    bRosnaco = true;
    sSzukana.clear();
    sPolaCheckbox.clear();
    vCzyscSzukanie();
}

void ListCore::vCzyscSzukanie()
{
    sTekst.clear();
    sUserTekst.clear();
}

void ListCore::vUstawSzukana(const QString &sPole)
{
    sSzukana = sPole;
    vCzyscSzukanie();
}

void ListCore::vLiniaSortowania(fb::Query *zapytanie, int iLinia, int iLinii)
{
    m_zapytanie = zapytanie;
    m_iLinia = iLinia;
    m_iLinii = iLinii;
}

bool ListCore::bSortuj(const QString &sPole, const Linia &linia, const Przeczytaj &przeczytaj, const QString &sTytul)
{
    return bSortuj(sPole, sSortuj, linia, przeczytaj, sTytul);
}

bool ListCore::bSortuj(const QString &sPole, const QString &sPorownaj, const Linia &linia, const Przeczytaj &przeczytaj,
                       const QString &sTytul)
{
    const QString sKolumna = sTytul.isEmpty() ? sPole : sTytul;
    // Saved separately because vCofnijSortowanie brings back only the column and direction.
    const QString sSortowaniePrzed = sSortowanie;
    // Taken before `linia`, which may write the statement itself.
    const QStringList liniePrzed = m_zapytanie ? m_zapytanie->sql() : QStringList();
    // Must run before `linia`, which reads the new bRosnaco to build its line.
    bKliknieto(sPole, sPorownaj);
    const std::optional<QString> linijka = linia ? linia() : std::nullopt;
    auto cofnij = [&] {
        vCofnijSortowanie();
        sSortowanie = sSortowaniePrzed;
    };
    if (!linijka) {
        cofnij();
        if (m_zapytanie)
            m_zapytanie->sql() = liniePrzed;
        return false;
    }
    const QString sLinia = *linijka;
    if (m_zapytanie) {
        QStringList &linie = m_zapytanie->sql();
        // With 2 and 3 registered, the statement must have exactly 3 lines. With a count of 0 any
        // length passes, and a two-line statement with the order at index 3 is padded to four
        // lines.
        if (m_iLinia < 0 || (m_iLinii > 0 && (linie.size() != m_iLinii || m_iLinia >= m_iLinii))) {
            cofnij();
            linie = liniePrzed;
            vZglos(QStringLiteral("Nie można ułożyć listy według kolumny „%1”: zapytanie listy nie ma miejsca na "
                                  "kolejność.\nLista zostaje w dotychczasowej kolejności.")
                       .arg(sKolumna));
            return false;
        }
        while (linie.size() <= m_iLinia)
            linie << QString();
        linie[m_iLinia] = sLinia;
    }
    // Set before the re-read, because a window without a registered query builds its statement
    // from it.
    sSortowanie = sLinia;

    QString sBlad;
    bool bPrzeczytano = false;
    // Comparing this count after the read shows whether the read put up a box of its own.
    const int iKomunikatow = MessageBox::shownCount();
    try {
        bPrzeczytano = przeczytaj();
    } catch (const std::exception &e) {
        sBlad = sOpis(e);
    }
    if (bPrzeczytano)
        return true;
    // sBlad is null only when nothing was thrown, as sOpis never returns null. A thrown error is
    // therefore reported even if a box was shown as well. The test comes before the second read,
    // so boxes from that one do not count.
    const bool bPowiedziano = sBlad.isNull() && MessageBox::shownCount() != iKomunikatow;

    // Back to the order the list was read in, so it shows no order it is not in.
    cofnij();
    if (m_zapytanie)
        m_zapytanie->sql() = liniePrzed;
    try {
        przeczytaj();
    } catch (const std::exception &) {
        // The list stays closed; the message below says why.
    }
    if (bPowiedziano)
        return false;
    const QString sOgolny =
        QStringLiteral("Nie można ułożyć listy według kolumny „%1”; lista wraca do poprzedniej kolejności.").arg(sKolumna);
    // Without an exception the general sentence stands alone. With one, the window's own heading
    // replaces that sentence if set; otherwise a blank line separates it from the error.
    const QString sTekst =
        sBlad.isNull() ? sOgolny : (sNaglowekBledu.isEmpty() ? sOgolny + QStringLiteral("\n\n") : sNaglowekBledu) + sBlad;
    vZglos(sTekst);
    return false;
}

void ListCore::vZglos(const QString &sTekst) const
{
    if (zglos)
        zglos(sTekst);
    else if (sTytulBledu.isEmpty())
        showMessage(okno, sTekst);
    else
        error(okno, sTytulBledu, sTekst);
}

ListCore::Przeczytaj ListCore::przeczytajBezKomunikatu(std::function<void()> czytaj)
{
    // An exception from czytaj passes through to the caller; in bSortuj it is caught and counts as
    // a failed read.
    return [czytaj = std::move(czytaj)] {
        const int iKomunikatow = MessageBox::shownCount();
        czytaj();
        return MessageBox::shownCount() == iKomunikatow;
    };
}

QString ListCore::sOpis(const std::exception &e) const
{
    const QString s = opisBledu ? opisBledu(e) : ui::failureText(e);
    return s.isNull() ? QStringLiteral("") : s;
}

bool ListCore::bKliknieto(const QString &sPole)
{
    return bKliknieto(sPole, sSortuj);
}

bool ListCore::bKliknieto(const QString &sPole, const QString &sPorownaj)
{
    m_sSortujPrzed = sSortuj;
    m_bRosnacoPrzed = bRosnaco;
    // Compare before assigning sSortuj: the shorter overloads pass sSortuj itself as sPorownaj, by
    // reference, so after the assignment every click would look like a repeat.
    bRosnaco = sPole == sPorownaj ? !bRosnaco : true;
    sSortuj = sPole;
    return bRosnaco;
}

void ListCore::vCofnijSortowanie()
{
    // One step back only; each click overwrites the saved order.
    sSortuj = m_sSortujPrzed;
    bRosnaco = m_bRosnacoPrzed;
}

void ListCore::vSortujWedlug(const fb::Field *pole, const QString &sPole)
{
    // Compares with the search column, which is not changed here. With sSzukana "NAZWA" and
    // ascending order, a click on NAZWA gives DESC; a click on another column gives ASC each time
    // until sSzukana names it.
    bKliknieto(sPole, sSzukana);
    sSortowanie = sKlauzula(pole, sPole, bRosnaco);
}

bool ListCore::bPoleTekstowe(const fb::Field *pole)
{
    return pole && (pole->type() == fb::FieldType::String || pole->type() == fb::FieldType::Memo);
}

QString ListCore::sPoPolsku(const QString &sWyrazenie)
{
    return sWyrazenie + QStringLiteral(" COLLATE PXW_PLK");
}

QString ListCore::sPorzadekSql(const QString &sWyrazenie, bool bTekst, bool bRosnaco)
{
    // The expression enters the statement as it stands, so it must be a column or SQL expression,
    // never text the user typed.
    const QString sKierunek = bRosnaco ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    if (bTekst)
        return sPoPolsku(QStringLiteral("UPPER(") + sWyrazenie + QLatin1Char(')')) + sKierunek;
    return sWyrazenie + sKierunek;
}

QString ListCore::sKlauzula(const fb::Field *pole, const QString &sWyrazenie, bool bRosnaco)
{
    return QStringLiteral("ORDER BY ") + sPorzadekSql(sWyrazenie, bPoleTekstowe(pole), bRosnaco);
}

bool ListCore::bWpiszLinie(QStringList &linie, int iLinia, const QString &sTekst, int iLinii)
{
    // Unlike bSortuj, this never pads: a statement of another length is refused untouched.
    if (linie.size() != iLinii || iLinia < 0 || iLinia >= iLinii)
        return false;
    linie[iLinia] = sTekst;
    return true;
}

int ListCore::iZaznaczKolumne(DBGrid *grid, const QString &sPole)
{
    if (!grid)
        return -1;
    // The first match wins when several columns show the same field; without a match the grid's
    // selection is left as it was.
    for (int i = 0; i < grid->dataColumnCount(); ++i)
        if (grid->dataColumnAt(i).fieldName == sPole) {
            grid->setSelectedIndex(i);
            return i;
        }
    return -1;
}

} // namespace ui
