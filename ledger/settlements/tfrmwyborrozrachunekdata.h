#pragma once
// The small dialog that asks from which day pairings are to be undone: "Bez daty" (every
// pairing of the account, its items made again from the postings) or "Późniejsze niż" with a
// day on the calendar.

#include "bases/tfrmqzwybor.h"

#include <QDate>

#include <optional>

#include <functional>

class QCalendarWidget;
class QRadioButton;

class TfrmWyborRozrachunekData : public TfrmQZWybor {
    Q_OBJECT
public:
    explicit TfrmWyborRozrachunekData(QWidget *owner);

    QCalendarWidget *calRozrachunek = nullptr;
    QRadioButton *rbnBrak = nullptr;
    QRadioButton *rbnData = nullptr;

    void vInicjuj() override;

    // Shows the dialog modally with the calendar on the day. The answer: no value when the
    // dialog was cancelled, an invalid date for "Bez daty", else the chosen day. The test suite
    // replaces the showing to answer it itself.
    static std::optional<QDate> wybierz(QWidget *owner, const QDate &dzien);
    using Pokaz = std::function<int(TfrmWyborRozrachunekData *)>;
    static Pokaz &pokazModalnie();
};
