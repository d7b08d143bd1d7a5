/*
 * Checks the code and name of a dictionary row before it is saved and looks up a parent's code.
 * The check collects its findings in a BledyKodu: numbered message text, the line count and the
 * first field at fault. Values are read from the dataset, not from the input fields, so the edits
 * must have reached the dataset before the call.
 */
#include "paragrafy.h"

#include "bases/qzbazy.h"
#include "sprawdzanie.h"
#include "bases/tfrmqzdane.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/updatesql.h>
#include <ui/messagebox.h>

#include <QLineEdit>

namespace kartoteka {

BledyKodu sprawdzKodINazwe(fb::Query *zbior, const QString &sTabela, const QString &sPoleNadrzedne,
                           int iIDNadrzedny, int iIDRekordu, QLineEdit *edtKod, QLineEdit *edtNazwa)
{
    BledyKodu b;
    b.sTekst = TfrmQZDane::sNaglowekBledow() + QLatin1Char('\n');
    // The number rises before use and starts at 1 for the header, so the first error is number 2.
    // With code and name both empty the lines are 2 and 3, and a result still at 1 means no
    // errors. The first field reported stays in `pierwszy`.
    auto blad = [&b](const QString &s, QLineEdit *w) {
        ++b.iLinia;
        b.sTekst += QString::number(b.iLinia) + s + QLatin1Char('\n');
        if (!b.pierwszy)
            b.pierwszy = w;
    };
    const QString sKod = zbior->fieldByName(QStringLiteral("KOD_JV")).asString().trimmed();
    if (sKod.isEmpty()) {
        blad(QStringLiteral(".Pole KOD JV nie może być puste!"), edtKod);
    } else {
        // Table and column names cannot be bound as parameters, so they are joined into the text;
        // the values are bound in the order of the question marks. The row's own ID is left out,
        // so an unchanged code does not clash with itself.
        QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + sTabela
                      + QStringLiteral(" WHERE UPPER(KOD_JV) = UPPER(?) AND ID <> ?");
        QVariantList p{sKod, iIDRekordu};
        if (!sPoleNadrzedne.isEmpty()) {
            sql += QStringLiteral(" AND ") + sPoleNadrzedne + QStringLiteral(" = ?");
            p << iIDNadrzedny;
        }
        // Starts at 1 so that a failed count is treated as a duplicate: uniqueness that could not
        // be confirmed is reported as an error.
        int ile = 1;
        try {
            ile = iPolicz(zbior, sql, p);
        } catch (const std::exception &e) {
            ui::showMessage(edtKod, CTeksty::sOpisBledu(e));
        }
        if (ile > 0)
            blad(QStringLiteral(".Pole KOD JV  musi być unikalne!"), edtKod);
    }
    if (zbior->fieldByName(QStringLiteral("NAZWA")).asString().trimmed().isEmpty())
        blad(QStringLiteral(".Pole NAZWA nie może być puste!"), edtNazwa);
    return b;
}

// An empty result also covers a missing data module and a failed query, neither of which is
// reported.
QString sKodRodzica(const QString &sTabela, int id)
{
    try {
        std::unique_ptr<fb::Sql> sql = dmMain ? CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                                                   QStringLiteral("SELECT KOD_JV FROM ") + sTabela
                                                                       + QStringLiteral(" WHERE ID = ?"),
                                                                   {id}, false)
                                              : nullptr;
        return sql && !sql->eof() ? sql->field(0).asString() : QString();
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace kartoteka
