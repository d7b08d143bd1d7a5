#pragma once
// The aggregation conditions: the first and last character of the key and the synthetic
// accounts whose analytic accounts take part.

#include "bases/tfrmqzwybor.h"

#include <QList>
#include <QString>

class QLineEdit;
class QListWidget;

class TfrmWyborWarunekAgr : public TfrmQZWybor {
    Q_OBJECT
public:
    TfrmWyborWarunekAgr(QWidget *owner, const QString &sStart, const QString &sEnd, const QString &sKontaSynt);

    QLineEdit *edtStart = nullptr, *edtEnd = nullptr;
    QListWidget *lstSynt = nullptr;

    QString sStart() const;
    QString sEnd() const;
    // The ticked synthetic accounts' IDs joined by commas.
    QString sKontaSynt() const;


private:
    QList<int> m_ids;
};
