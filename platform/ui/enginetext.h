#pragma once
// The Polish sentence a user reads for a refusal of the database engine, in place of the
// engine's English words, which go to a log.

#include <QString>

#include <functional>

namespace fb {
class Error;
}

namespace ui {

// Receives the engine's codes and words under a category of the log.
using EngineWordsLog = std::function<void(const QString &category, const QString &text)>;

// The stored message of a named database exception (without the place the engine names), a
// sentence naming the cause for the refusals the programs meet (a column's rule, a table's
// check, a text too long, a key, another user's change of the same row, a full disk, ...), or
// one sentence with the codes for any other; the program's own text of a failure the engine
// did not raise. The engine's codes and words go to `log`.
QString engineFailureText(const fb::Error &e, const EngineWordsLog &log);

// An amount column holds 13 digits before the point and 2 after: the message naming the amount
// the database refused as larger, empty when the failure is no such refusal.
QString amountBeyondColumnText(const fb::Error &e);

} // namespace ui
