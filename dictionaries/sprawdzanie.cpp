/*
 * Runs counting statements for the dictionaries' checks, words the warning for a failed delete and
 * limits the length of memo fields. Both forms of iPolicz only pick the connection and
 * transaction, then hand over to iPierwsza.
 */
#include "sprawdzanie.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/database.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/messagebox.h>

#include <QPlainTextEdit>
#include <QTextCursor>

#include <stdexcept>

namespace kartoteka {

namespace {

int iPierwsza(fb::Database *baza, fb::Transaction *transakcja, const QString &sZapytanie,
              const QVariantList &parametry)
{
    // A missing session or query arrives here as null pointers and becomes an exception, so a
    // caller can't mistake it for a count of 0.
    if (!baza || !transakcja)
        throw std::runtime_error("Brak połączenia z bazą danych firmy.");
    std::unique_ptr<fb::Sql> sql = fb::executeQuery(baza, transakcja, sZapytanie, parametry);
    // A statement that returns no row gives 0.
    return sql->eof() ? 0 : sql->field(0).asInteger();
}

} // namespace

int iPolicz(const QString &sZapytanie, const QVariantList &parametry)
{
    return iPierwsza(dmMain ? sesjaMain()->dbGlowna : nullptr, dmMain ? sesjaMain()->tsnGlowna : nullptr, sZapytanie,
                     parametry);
}

int iPolicz(const fb::Query *zbior, const QString &sZapytanie, const QVariantList &parametry)
{
    return iPierwsza(zbior ? zbior->database() : nullptr, zbior ? zbior->transaction() : nullptr, sZapytanie,
                     parametry);
}

void vBladUsuwania(QWidget *okno, const std::exception &blad)
{
    ui::MessageBox::show(okno, QStringLiteral("Ostrzeżenie"),
                         QStringLiteral("Nie można wykonać operacji usuwania.\n\n Błąd : ") + CTeksty::sOpisBledu(blad),
                         ui::MessageBox::Icon::Warning);
}

void vOgraniczDlugosc(QPlainTextEdit *pole, int iDlugosc)
{
    QObject::connect(pole, &QPlainTextEdit::textChanged, pole, [pole, iDlugosc] {
        const QString s = pole->toPlainText();
        if (s.size() <= iDlugosc)
            return;
        QTextCursor kursor = pole->textCursor();
        const int iPozycja = std::min<int>(kursor.position(), iDlugosc);
        // Setting the text emits textChanged again; the nested call finds the length within the
        // limit and returns. It also moves the cursor to the start, so the position is saved
        // first: with a limit of 10, a cursor at 12 goes to 10 and one at 4 stays at 4.
        pole->setPlainText(s.left(iDlugosc));
        kursor = pole->textCursor();
        kursor.setPosition(iPozycja);
        pole->setTextCursor(kursor);
    });
}

} // namespace kartoteka
