#pragma once
// The report "Przelewy do opłacenia": the orders of the order list as it stands (its filter and
// order), narrowed to the marked ones, to those due by a date and to one counterparty as
// chosen, with the amounts still to pay, what was paid already and the exact total.

#include <sys/decimal.h>

#include <QDate>
#include <QString>

#include <memory>

class QWidget;
struct DaneFirmy;

namespace report {
class Report;
}

namespace raportprzelewow {

struct Wybor {
    bool bTylkoZaznaczone = false;
    QDate termin;        // invalid: any due date
    int iKontrahent = -1; // -1: every counterparty
};

// The report over the data module's orders; the choices are read as each row prints.
std::unique_ptr<report::Report> raport(const Wybor &w);
// Lays it out into a PDF file (whole or not at all); false with *blad.
bool bEksportuj(const Wybor &w, const QString &sPlik, QString *blad);
// Shows it in the print preview of the owner window.
void vPodglad(QWidget *owner, const Wybor &w);

// The company's street line of the transfer printouts' headers: street, two blanks, building,
// and " / " with the flat when one is stored.
QString sUlicaFirmy(const DaneFirmy &firma);

} // namespace raportprzelewow
