/*
 * Turns the key events of a list's grid into quick search and calls to the window's handlers.
 * vPodlacz has to come first: it stores pointers to the window's own search state, which the other
 * methods read and change, so that state must outlive this object. bObsluz sends a press through
 * bKlawisz, and a typed character on to bSzukaj; a release goes to vPuszczony. The search column
 * noted at the press is what the release is compared with.
 */
#include "corelib/lists/klawiszesiatki.h"

#include "corelib/cdane.h"

#include <ui/dbgrid.h>
#include <ui/gridcolumn.h>

#include <QKeyEvent>
#include <QLineEdit>

void KlawiszeSiatki::vPodlacz(ui::DBGrid *grid, QLineEdit *edycja, QString &sSzukanaKolumna, QString &sWarunek,
                              QString &sWpisany, bool &bKierunek, int &iWyciszanie, Odczyt sposob)
{
    grdGrid = grid;
    edtTekst = edycja;
    sSzukana = &sSzukanaKolumna;
    sTekst = &sWarunek;
    sUserTekst = &sWpisany;
    bRosnaco = &bKierunek;
    iWyciszenie = &iWyciszanie;
    odczyt = sposob;
}

bool KlawiszeSiatki::bSzukaj(QChar cKlawisz)
{
    if (!dmMain || !dmMain->bFindKeyPress09(*sUserTekst, *sTekst, *sSzukana, cKlawisz, grdGrid))
        return false;
    if (iWyciszenie)
        ++*iWyciszenie;
    // setText runs the edit's change handlers before it returns, so they see the counter raised.
    edtTekst->setText(*sUserTekst);
    if (iWyciszenie)
        --*iWyciszenie;
    if (znaleziono)
        znaleziono();
    else
        TdmMain::GridLocate(grdGrid, *sSzukana, *sUserTekst, *bRosnaco);
    return true;
}

bool KlawiszeSiatki::bKlawisz(QKeyEvent *k)
{
    const bool bScisle = odczyt == Odczyt::Scisle;
    // Enter on the numeric keypad carries the keypad modifier, which would fail the strict test
    // for no modifiers.
    const Qt::KeyboardModifiers mod = bScisle ? k->modifiers() & ~Qt::KeypadModifier : k->modifiers();
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (!bScisle || mod == Qt::NoModifier)) {
        if (enter)
            enter();
        return true;
    }
    if (k->key() == Qt::Key_Delete && mod == Qt::NoModifier) {
        if (czysc)
            czysc();
        return true;
    }
    const QString s = k->text();
    if (s.isEmpty() || (bScisle && s.size() != 1) || (mod & (Qt::ControlModifier | Qt::AltModifier)) || !dmMain)
        return false;
    const QChar c = s[0];
    if (bScisle ? !(c.isPrint() || c == QChar(8)) : !(c.unicode() == 8 || c.unicode() >= 32))
        return false;
    // The key is taken even when nothing matches, so the grid does not act on it as well.
    bSzukaj(c);
    return true;
}

void KlawiszeSiatki::vPuszczony(QKeyEvent *k)
{
    const int iKlawisz = k->key();
    const bool bStrzalka = iKlawisz == Qt::Key_Up || iKlawisz == Qt::Key_Down || iKlawisz == Qt::Key_Left
                           || iKlawisz == Qt::Key_Right;
    if (!bStrzalka || !(k->modifiers() & Qt::ShiftModifier) || !dmMain)
        return;
    int iK = iKlawisz;
    if (kolumna) {
        const QString sPoprzednia = *sSzukana;
        dmMain->vNawigacjaGrida(grdGrid, iK, k->modifiers(), grdGrid, *sSzukana);
        if (*sSzukana != sPoprzednia)
            kolumna(sPoprzednia);
        return;
    }
    if (k->isAutoRepeat())
        return;
    // Only the grid's selected column is kept from this move: the search column goes back to the
    // one noted at the press before tytul is called.
    dmMain->vNawigacjaGrida(grdGrid, iK, k->modifiers(), grdGrid, *sSzukana);
    *bRosnaco = false;
    *sSzukana = m_sSzukanaPrzed;
    const int iWybrana = grdGrid->selectedIndex();
    if (iWybrana >= 0) {
        ui::GridColumn *kol = grdGrid->column(iWybrana);
        // Stands in when the grid has no column object at this index; it lives only until tytul
        // returns, so the handler must not keep the pointer.
        ui::GridColumn kopia = grdGrid->dataColumnAt(iWybrana);
        tytul(kol ? kol : &kopia);
    }
}

bool KlawiszeSiatki::bObsluz(QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::KeyPress) {
        m_sSzukanaPrzed = *sSzukana;
        return bKlawisz(static_cast<QKeyEvent *>(zdarzenie));
    }
    if (zdarzenie->type() == QEvent::KeyRelease && (tytul || kolumna)) {
        vPuszczony(static_cast<QKeyEvent *>(zdarzenie));
        // The list bases clear the quick search whenever a key left another search column.
        if (tytul && *sSzukana != m_sSzukanaPrzed && czysc)
            czysc();
    }
    return false;
}
