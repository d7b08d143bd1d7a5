#include "enginetext.h"

#include <fb/error.h>
#include <sys/decimal.h>
#include <sys/files.h>

#include <QRegularExpression>

#include <cerrno>

#include <optional>

namespace ui {

namespace {

// The engine's code for a value a column's domain or NOT NULL refuses.
constexpr std::intptr_t kBladWalidacji = 335544347;

// The engine's code of an arithmetic failure (overflow, division by zero).
constexpr std::intptr_t kBladArytmetyczny = 335544321;
// A row a table's CHECK constraint refuses.
constexpr std::intptr_t kBladWarunku = 335544558;
// A column the statement names and the table lacks.
constexpr std::intptr_t kNieznanePole = 335544578;
// A text with a character the database's code page has no place for (Cyrillic, an emoji).
constexpr std::intptr_t kBladTransliteracji = 335544565;
// A text that cannot be read as the number or date a statement needs.
constexpr std::intptr_t kBladKonwersji = 335544334;

// The engine's codes and words of an error the user reads in Polish, into the log.
void vZapiszSlowaSilnika(const EngineWordsLog &log, const fb::Error &blad,
                         const QString &sKategoria = QStringLiteral("Błąd bazy danych"))
{
    if (log)
        log(sKategoria, QStringLiteral("IB code error: %1 SQL code: %2 %3")
                            .arg(blad.errorCode())
                            .arg(blad.sqlCode())
                            .arg(blad.message()));
}

// The engine's refusals of a change that meets another transaction's change of the same row.
bool bKonfliktZmian(const fb::Error &blad)
{
    constexpr std::intptr_t update_conflicts = 335544451;
    return blad.hasCode(fb::codes::lock_conflict) || blad.hasCode(fb::codes::deadlock)
           || blad.hasCode(fb::codes::update_conflict) || blad.hasCode(update_conflicts);
}

// The text of the error code table; the last entry covers every other code.
QString sTekstKodu(const fb::Error &blad, const EngineWordsLog &log)
{
    // A failure found by the program itself carries no engine code: its text is already the
    // user's (a row changed by another user since it was read among them).
    if (blad.codes().empty())
        return blad.message();
    // Another user's change of the same row, not yet committed or committed meanwhile: the user
    // reads whose the fault is; the engine's codes and texts go to the log only.
    if (bKonfliktZmian(blad)) {
        vZapiszSlowaSilnika(log, blad, QStringLiteral("Konflikt zmian"));
        return QStringLiteral("Rekord jest właśnie zmieniany przez innego użytkownika. Zaczekaj, aż zakończy zmiany, "
                              "i spróbuj ponownie.");
    }
    // Whatever the user reads below, the engine's own codes and words are kept in the log.
    vZapiszSlowaSilnika(log, blad);
    // A value longer than its column: the engine reports it under several main codes (the
    // general statement error among them), so it is recognised by its own code.
    if (blad.hasCode(fb::codes::string_truncation)) {
        static const QRegularExpression dlugosci(QStringLiteral("expected length (\\d+), actual (\\d+)"));
        const QRegularExpressionMatch m = dlugosci.match(blad.message());
        QString sTekst = QStringLiteral("Tekst jest za długi dla pola bazy danych");
        if (m.hasMatch())
            sTekst += QStringLiteral(" (dopuszczalna długość ") + m.captured(1) + QStringLiteral(", podano ")
                      + m.captured(2) + QLatin1Char(')');
        return sTekst;
    }
    // An amount larger than its column holds is named with its figures.
    if (const QString sKwota = amountBeyondColumnText(blad); !sKwota.isEmpty())
        return sKwota;
    // A value a column's rule refuses (its domain's check, NOT NULL): the column is named.
    if (blad.hasCode(kBladWalidacji)) {
        static const QRegularExpression kolumna(
            QStringLiteral("validation error for column \"?([^\".]+)\"?\\.\"?([^\",]+)\"?, value \"(.*)\""));
        const QRegularExpressionMatch m = kolumna.match(blad.message());
        if (m.hasMatch()) {
            if (m.captured(3) == QLatin1String("*** null ***"))
                return QStringLiteral("Pole %1 (tabela %2) musi mieć wartość.").arg(m.captured(2), m.captured(1));
            return QStringLiteral("Wartość %1 nie spełnia warunków pola %2 (tabela %3).")
                .arg(m.captured(3), m.captured(2), m.captured(1));
        }
        return QStringLiteral("Wartość nie spełnia warunków pola bazy danych.");
    }
    // A row a table's CHECK refuses: the rule and the table are named.
    if (blad.hasCode(kBladWarunku)) {
        static const QRegularExpression warunek(QStringLiteral("CHECK constraint \"?([^\"\\s]+)\"? on view or table \"?([^\"\\s]+)\"?"));
        const QRegularExpressionMatch m = warunek.match(blad.message());
        if (m.hasMatch())
            return QStringLiteral("Wiersz nie spełnia warunku %1 tabeli %2.").arg(m.captured(1), m.captured(2));
        return QStringLiteral("Wiersz nie spełnia warunku tabeli bazy danych.");
    }
    // A text the statement needed as a number or a date.
    if (blad.hasCode(kBladKonwersji)) {
        static const QRegularExpression tekst(QStringLiteral("conversion error from string \"(.*)\""));
        const QRegularExpressionMatch m = tekst.match(blad.message());
        if (m.hasMatch())
            return QStringLiteral("Wartość „%1” nie jest liczbą ani datą, której wymaga baza danych.").arg(m.captured(1));
        return QStringLiteral("Wartość nie jest liczbą ani datą, której wymaga baza danych.");
    }
    // A letter the database cannot hold: reported under the arithmetic code, it is no number.
    if (blad.hasCode(kBladTransliteracji))
        return QStringLiteral("Tekst zawiera znak, którego baza danych nie może zapisać ani wyszukać (spoza polskiej "
                              "strony kodowej Windows-1250, na przykład cyrylicę albo emotikonę). Usuń ten znak i "
                              "powtórz operację.");
    // An arithmetic failure of a statement or a stored procedure.
    if (blad.hasCode(kBladArytmetyczny)) {
        if (blad.message().contains(QLatin1String("divide by zero"), Qt::CaseInsensitive))
            return QStringLiteral("Obliczenie w bazie danych dzieli przez zero.");
        return QStringLiteral("Wynik obliczenia w bazie danych wykracza poza zakres liczby.");
    }
    switch (blad.errorCode()) {
    case 335544344:
        // The engine's input-output error: a full disk and a damaged file are told as such.
        if (sys::namesSystemError(blad.message(), ENOSPC))
            return QStringLiteral("Brak miejsca na dysku: baza danych nie może zapisać zmian. Zwolnij miejsce na dysku "
                                  "i powtórz operację.");
        if (blad.message().contains(QLatin1String("\"read\" operation")))
            return QStringLiteral("Plik bazy danych jest uszkodzony albo nieczytelny. Odtwórz bazę z kopii zapasowej.");
        return QStringLiteral("Baza nie istnieje");
    case 335544323: // not a valid database: a file of something else, or one damaged past its header
        return QStringLiteral("Plik nie jest bazą danych albo jest uszkodzony.");
    case 335544349: return QStringLiteral("Naruszono klucz główny");
    case 335544351:
    case 335544352: // the engine's own code of a missing privilege
        return QStringLiteral("Użytkownik bazy danych nie posiada uprawnień do wykonania operacji");
    case 335544466: return QStringLiteral("Naruszono klucz obcy odwołujący się do tej tabeli.");
    case 335544472: return QStringLiteral("Niepoprawny login lub hasło");
    case 335544569:
        // The general statement error; only an unknown table is named as such.
        if (blad.hasCode(fb::codes::dsql_relation_err))
            return QStringLiteral("Nieznana tabela ");
        // An unknown column: the program's statement names it.
        if (blad.hasCode(kNieznanePole)) {
            const QStringList linie = blad.lines();
            const qsizetype i = linie.indexOf(QStringLiteral("Column unknown"));
                return QStringLiteral("Polecenie bazy danych odwołuje się do nieznanego pola %1.")
                .arg(i >= 0 && i + 1 < linie.size() ? linie.at(i + 1) : QString());
        }
        break;
    case 335544665: return QStringLiteral("Naruszuno index tabeli");
    case 335544721: return QStringLiteral("Błąd w połączeniu sieciowym");
    default:
        break;
    }
    // Any other refusal: said in Polish with its code, the engine's words in the log.
    return QStringLiteral("Baza danych odmówiła wykonania operacji (kod błędu %1, kod SQL %2). Opis błędu zapisano w "
                          "dzienniku programu.")
        .arg(blad.errorCode())
        .arg(blad.sqlCode());
}

} // namespace

QString amountBeyondColumnText(const fb::Error &e)
{
    const fb::Error *blad = &e;
    if (!blad->hasCode(kBladWalidacji))
        return QString();
    static const QRegularExpression wartosc(QStringLiteral("value \"(-?[0-9]+(?:\\.[0-9]+)?)\""));
    const QRegularExpressionMatch m = wartosc.match(blad->message());
    if (!m.hasMatch())
        return QString();
    const std::optional<sys::Decimal> d = sys::Decimal::parse(m.captured(1));
    static const sys::Decimal najwieksza(999'999'999'999'999, 2);
    if (!d || (*d <= najwieksza && *d >= -najwieksza))
        return QString();
    QString sKwota = m.captured(1);
    sKwota.replace(QLatin1Char('.'), QLatin1Char(','));
    return QStringLiteral("Kwota %1 nie mieści się w kolumnie kwot (najwyżej 13 cyfr przed przecinkiem i 2 po przecinku).")
        .arg(sKwota);
}

QString engineFailureText(const fb::Error &blad, const EngineWordsLog &log)
{
    const QStringList linie = blad.lines();
    // The engine reports a named exception as "exception N", its name, its message and the
    // place it was raised; the message is what the trigger or procedure meant the user to read.
    const bool bWyjatekUzytkownika =
        blad.isUserException() || (!linie.isEmpty() && linie.front().startsWith(QLatin1String("exception ")));
    if (bWyjatekUzytkownika) {
        // The place the engine names ("At trigger …") is for the log, not the user.
        vZapiszSlowaSilnika(log, blad, QStringLiteral("Wyjątek bazy danych"));
        // The stored message whole: it may itself span several lines.
        if (!blad.exceptionMessage().isEmpty())
            return blad.exceptionMessage();
        if (linie.size() >= 4)
            return linie.at(2);
        return sTekstKodu(blad, log);
    }
    // A too-long text, a file's input-output error or a value a column refuses is no syntax
    // error, however many lines the engine gives it (a trigger's write adds its place).
    if (linie.size() >= 4 && !blad.hasCode(fb::codes::string_truncation) && !blad.hasCode(fb::codes::io_error)
        && !blad.hasCode(kBladWalidacji) && !bKonfliktZmian(blad))
        return QStringLiteral("Nieokreślony błąd składni SQL : ") + sTekstKodu(blad, log);
    // A short message (constraint violations, a missing file) still names its cause.
    return sTekstKodu(blad, log);
}

} // namespace ui
