#pragma once
// The two ends every built printout shares: laid out into a PDF file, or shown in the print
// preview over its owner, each with its failure caught and told.

#include <QString>
#include <Qt>

#include <functional>
#include <memory>

class QWidget;

namespace report {
class Band;
class Label;
class Report;
}

namespace wydrukraportu {

// Builds the report; a null report means the builder refused (and said why itself).
using Budowa = std::function<std::unique_ptr<report::Report>()>;

// The built report laid out and written to a PDF file whole; false with the reason in *blad,
// also when the builder refused (its *blad, if it set one, stays).
bool bEksportujPdf(const Budowa &zbuduj, const QString &sPlik, QString *blad);

// The built report in the preview over `owner`, which stays disabled until the preview closes
// and is enabled again whatever happens. False with the reason in *blad when building or laying
// out failed; a refusal of the builder is neither shown nor a failure.
bool bPodglad(QWidget *owner, const Budowa &zbuduj, QString *blad = nullptr);

// The same, a failure told in a box "Błąd druku": "Nie wydrukowano <sCo>: <reason>".
void vPodglad(QWidget *owner, const Budowa &zbuduj, const QString &sCo);

// A text of fixed width on a band: its point size, bold or not, its alignment, twice the point
// size high: the plain label the printouts' headers, rows and sums are written with.
report::Label *etykieta(report::Band *b, const QString &t, qreal x, qreal y, qreal w, bool gruby = false, int rozmiar = 8,
                        Qt::Alignment a = Qt::AlignLeft);

} // namespace wydrukraportu
