#pragma once
// The automatic numbering of ledger documents, one session at a time in a scope. Two sessions
// drawing a number in one scope at once would both find the same free one: before a number is
// drawn, the writing transaction locks the row of the numbering's scope (the document code's
// row when each code numbers on its own, else the ledger parameters' row) and holds it to its
// commit, so a second session waits for that commit and then sees the first one's document.
// Numbers given by the caller (a document typed with its number, a file's own numbers) take no
// lock: the duplicates the rules allow stay possible.

#include <QtGlobal>

#include <functional>

class PoleceniaTransakcji;

namespace fb {
class Database;
class Transaction;
} // namespace fb

namespace numeracja {

// Takes the lock in `tr`, waiting in turn while other transactions hold it. Throws BladDekretu
// when one other transaction holds it for longer than the wait allows (nothing written), fb::Error for any other failure. With `polecenia` (those of
// `tr`) its statements are prepared once for the transaction.
void vZablokuj(fb::Database *db, fb::Transaction *tr, int iKodId, bool bNumerRdok,
               PoleceniaTransakcji *polecenia = nullptr);

// The counters a document head written with its number moves on: the main document counter
// follows the highest document ID, the code's counter holds the highest number issued under the
// code (the number search starts from it). Neither is ever lowered, so a number taken back by a
// rollback or a deletion leaves them where they were. A code without its counter is passed over.
void vDosunLiczniki(fb::Database *db, fb::Transaction *tr, qint64 iDokumentId, int iKodId, qint64 iNumer,
                    PoleceniaTransakcji *polecenia = nullptr);

// How long a writer waits for one holder of the lock, and what it does when it finds the lock
// taken, before it waits (unset: nothing). Tests let another transaction finish meanwhile.
struct Oczekiwanie {
    int iCzasMs = 10000;
    std::function<void()> przerwa;
};
Oczekiwanie &oczekiwanie();

} // namespace numeracja
