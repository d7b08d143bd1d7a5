/*
 * Opens the dataset behind a scheme editor and checks the scheme's number and name, passing each
 * error with its control to the caller's function instead of showing it.
 */
#include "schematy.h"

#include "bases/tfrmqzdane.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/messagebox.h>

#include <QLineEdit>

namespace kartoteka {

void vOtworzEdytor(TfrmQZDane *okno)
{
    okno->vPokazNowy(false);
    try {
        okno->queDane->open();
    } catch (const std::exception &e) {
        ui::showMessage(okno, CTeksty::sOpisBledu(e));
    }
    // Reset after a failed opening as well, because the error is handled above and does not leave
    // the function.
    okno->iZapisano = 0;
}

void vSprawdzNumerINazwe(const QString &sTabela, int iIDRekordu, QLineEdit *edtNumer, QLineEdit *edtNazwa,
                         const std::function<void(const QString &, QWidget *)> &blad)
{
    const QString sNumer = edtNumer->text().trimmed();
    if (sNumer.isEmpty()) {
        blad(QStringLiteral(".Pole Numer nie może być puste!\n"), edtNumer);
    } else if (dmMain) {
        // The table's name is one of the schemes' own, never typed.
        auto sql = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                      QStringLiteral("SELECT COUNT(*) AS ILE FROM ") + sTabela
                                          + QStringLiteral(" WHERE UPPER(NUMER) = UPPER(?) AND ID <> ?"),
                                      {sNumer, iIDRekordu}, false);
        // The row being edited is left out by its ID. With "A1" stored under ID 5, saving ID 5 as
        // "a1" counts 0, while saving ID 6 as "a1" counts 1 and is refused.
        if (sql && sql->fieldByName(QStringLiteral("ILE")).asInteger() >= 1)
            blad(QStringLiteral(".Pole NUMER musi być unikalne!\n"), edtNumer);
    }
    if (edtNazwa->text().trimmed().isEmpty())
        blad(QStringLiteral(".Pole NAZWA nie może być puste!\n"), edtNazwa);
}

} // namespace kartoteka
