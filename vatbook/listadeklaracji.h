#pragma once
// What the VAT-7 and CIT-2 lists do alike with their current return: delete it and lock or
// unlock it, each on the main transaction, a failure told and the list left as it was.

#include <QString>

#include <functional>

class QWidget;

namespace fb {
class Query;
}

namespace vat {

// The window's right check at a level (it tells the user itself when refused).
using Prawo = std::function<bool(int)>;

// Refused without a return and for a locked one; then right 3 and a question.
void vUsunDeklaracje(QWidget *okno, fb::Query *q, const Prawo &prawo);
// Refused without a return; then right 1 and a question naming the period `okres` gives.
void vBlokujDeklaracje(QWidget *okno, fb::Query *q, bool bZablokuj, const Prawo &prawo,
                       const std::function<QString()> &okres);

} // namespace vat
