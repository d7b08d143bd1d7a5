#pragma once
// The printout of an executed batch ("Przelewy zrealizowane "): its transfers as the bank file
// carries them (one line per counterparty account when the bank groups), with the company's
// account they were paid from and the exact total.

#include <QDate>
#include <QString>

#include <memory>

class QWidget;

namespace report {
class Report;
}

namespace raportzrealizowanych {

// The batch of the date and letter paid from the company bank; null with *blad (Polish) when
// the bank is missing or the batch has no transfers.
std::unique_ptr<report::Report> raport(const QDate &data, QChar cLitera, int iIdBanku, QString *blad);
// Lays it out into a PDF file (whole or not at all); false with *blad.
bool bEksportuj(const QDate &data, QChar cLitera, int iIdBanku, const QString &sPlik, QString *blad);
// Shows it in the print preview over the disabled owner; a refusal is told in a box.
void vPodglad(QWidget *owner, const QDate &data, QChar cLitera, int iIdBanku);

} // namespace raportzrealizowanych
