#pragma once
// The chart of accounts as a picker for the returns' parameter windows.

#include <QString>

#include <functional>

class QWidget;

namespace vat {

// Opens the ledger's chart as a picker over the window (disabled meanwhile), standing on the
// account of the symbol typed; when an account is chosen, its ID, display symbol and name go to
// wybrane. Nothing happens when it is cancelled.
void vWybierzKonto(QWidget *okno, const QString &sSymbol,
                   const std::function<void(int iId, const QString &sSymbol, const QString &sNazwa)> &wybrane);

} // namespace vat
