/*
 * Asks for the day from which pairings are to be undone, or for no day at all. wybierz builds the
 * dialog, presets the calendar, shows it through the replaceable function of pokazModalnie and
 * turns the button state into an optional date. The calendar is visible only while "Późniejsze
 * niż" is chosen.
 */
#include "tfrmwyborrozrachunekdata.h"

#include <ui/accesskeys.h>

#include <QCalendarWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

TfrmWyborRozrachunekData::TfrmWyborRozrachunekData(QWidget *owner) : TfrmQZWybor(owner)
{
    setObjectName(QStringLiteral("frmWyborRozrachunekData"));
    setWindowTitle(QStringLiteral("Wyczyść od dnia :"));
    auto *uklad = new QVBoxLayout(pnlWybor);
    rbnBrak = new QRadioButton(QStringLiteral("Bez daty"), pnlWybor);
    rbnBrak->setObjectName(QStringLiteral("rbnBrak"));
    rbnData = new QRadioButton(QStringLiteral("Późniejsze niż"), pnlWybor);
    rbnData->setObjectName(QStringLiteral("rbnData"));
    calRozrachunek = new QCalendarWidget(pnlWybor);
    ui::keepMenuLetters(calRozrachunek);
    calRozrachunek->setObjectName(QStringLiteral("calRozrachunek"));
    calRozrachunek->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    uklad->addWidget(rbnBrak);
    uklad->addWidget(rbnData);
    uklad->addWidget(calRozrachunek);
    connect(rbnData, &QRadioButton::toggled, calRozrachunek, &QWidget::setVisible);
    vInicjuj();
}

void TfrmWyborRozrachunekData::vInicjuj()
{
    // The buttons are null until the constructor has made them, so an earlier call does nothing.
    if (!rbnBrak)
        return;
    rbnBrak->setChecked(true);
    // Hidden explicitly, because toggled is not emitted when rbnData was already off.
    calRozrachunek->setVisible(false);
    adjustSize();
}

TfrmWyborRozrachunekData::Pokaz &TfrmWyborRozrachunekData::pokazModalnie()
{
    // One function object for the whole program: assigning through the returned reference changes
    // later wybierz calls too.
    static Pokaz pokaz = [](TfrmWyborRozrachunekData *okno) { return okno->exec(); };
    return pokaz;
}

std::optional<QDate> TfrmWyborRozrachunekData::wybierz(QWidget *owner, const QDate &dzien)
{
    TfrmWyborRozrachunekData okno(owner);
    okno.calRozrachunek->setSelectedDate(dzien);
    if (pokazModalnie()(&okno) != mrYes)
        return std::nullopt;
    // The invalid QDate() is a real answer, unlike nullopt, so callers must test both.
    return okno.rbnData->isChecked() ? okno.calRozrachunek->selectedDate() : QDate();
}
