#pragma once
// The editor of one interest-rate entry: start, end, yearly rate and description. A save
// checks the fields, writes the row under a savepoint of its own and keeps it only when the
// whole table still runs as a chain (each entry starting the day after the previous one
// ends); otherwise only this save is undone and the user is told.

#include "bases/tfrmqzdane.h"

class QLineEdit;
namespace fb {
class Database;
class Transaction;
} // namespace fb
class QToolButton;

class TfrmOdsetkiDane : public TfrmQZDane {
    Q_OBJECT
public:
    explicit TfrmOdsetkiDane(QWidget *owner);
    ~TfrmOdsetkiDane() override;

    QLineEdit *edtDataOd = nullptr, *edtDataDo = nullptr, *edtStawka = nullptr, *edtOpis = nullptr;
    QToolButton *btnDataOd = nullptr, *btnDataDo = nullptr;

    void vZerujZapisano() override;
    bool bSprawdzDane() override;
    void vZapisz(bool zamknij) override;

    // True when the entries, ordered by their start, each start exactly one day after the
    // previous one ends (an open end only on the last); read in the given transaction.
    static bool bLancuchCiagly(fb::Database *db, fb::Transaction *tr);

protected:
    void showEvent(QShowEvent *event) override;
};
