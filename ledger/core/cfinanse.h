#pragma once
// The ledger library's module object: the programs create it at login and delete it at
// logout; it creates the ledger's data module TdmFinanse (dmFinanse) and frees it again.

namespace ui {
class Gauge;
}
class QObject;

class CFinanse {
public:
    CFinanse();
    explicit CFinanse(ui::Gauge *gauge);
    ~CFinanse();
    CFinanse(const CFinanse &) = delete;
    CFinanse &operator=(const CFinanse &) = delete;

    // Kept for callers of the older interface; does nothing.
    int iDokumentKsiegowy(QObject *, int, int) { return 0; }
};
