/*
 * Tests a narrowing text against code page 1250 and, when a character falls outside it, explains
 * this to the user under the column title he knows.
 */
#include "corelib/lists/zawezenie.h"

#include <sys/codepage.h>
#include <ui/dbgrid.h>
#include <ui/gridcolumn.h>
#include <ui/messagebox.h>

namespace {

// The first non-blank title among the window's grids wins, compared without regard to case.
QString sNazwaPola(QWidget *okno, const QString &sPole)
{
    if (okno)
        for (const ui::DBGrid *grid : okno->findChildren<ui::DBGrid *>())
            for (const ui::GridColumn &kolumna : grid->columns())
                if (kolumna.fieldName.compare(sPole, Qt::CaseInsensitive) == 0 && !kolumna.title.trimmed().isEmpty())
                    return kolumna.title.trimmed();
    return sPole;
}

} // namespace

bool bZawezenieWykonalne(QWidget *okno, const QString &sPole, const QString &sTekst)
{
    const QString znak = sys::firstCharacterOutside(sTekst, sys::CodePage::Windows1250);
    if (znak.isEmpty())
        return true;
    // The three texts go into one arg call, so a "%2" typed by the user is printed, not replaced.
    ui::showMessage(okno, QStringLiteral("Tekst „%1” do zawężenia listy według pola „%2” zawiera znak „%3”, którego "
                                         "baza danych nie może wyszukać (spoza polskiej strony kodowej Windows-1250). "
                                         "Lista pokazuje wszystkie pozycje.")
                              .arg(sTekst, sNazwaPola(okno, sPole), znak));
    return false;
}
