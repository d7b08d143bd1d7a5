#pragma once
// The record editor of an aggregation scheme. The chosen synthetic accounts are stored as
// their identifiers joined by commas ("12,15,40"); no list means every synthetic account.

#include "bases/tfrmqzdane.h"

#include <QList>
#include <QString>

class QLineEdit;
class QTabWidget;
class TCheckLista;

namespace schematagr {

// The identifiers of a stored list, each one whole ("12,15" holds 12 and 15, never 1 or 5).
QList<int> lstIdentyfikatory(const QString &sKontoSynt);

} // namespace schematagr

class TfrmSchematAgrDane : public TfrmQZDane {
    Q_OBJECT
public:
    explicit TfrmSchematAgrDane(QWidget *owner);
    ~TfrmSchematAgrDane() override;

    void vZerujZapisano() override;
    bool bSprawdzDane() override;
    void vWypelnijSynt();
    void chlSyntClickCheck(int iPozycja);
    // Leaving a bound edit of an exclusion: the pair's bounds checked, a value without both
    // bounds cleared.
    void actStartEndExecute(QObject *sender);

    QTabWidget *pgcStrony = nullptr;
    QLineEdit *edtNumer = nullptr;
    QLineEdit *edtNazwa = nullptr;
    QLineEdit *edtOpis = nullptr;
    QLineEdit *edtZnakOd = nullptr;
    QLineEdit *edtZnakDo = nullptr;
    TCheckLista *chlSynt = nullptr;
    QLineEdit *edtStart[5] = {};
    QLineEdit *edtEnd[5] = {};
    QLineEdit *edtWartosc[5] = {};

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
};

extern TfrmSchematAgrDane *frmSchematAgrDane;
