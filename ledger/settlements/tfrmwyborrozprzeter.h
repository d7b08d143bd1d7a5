#pragma once
// "Wybór kryteriów przeterminowania": the direction (overdue backwards or due forwards), the
// chosen day, up to five whole, increasing day bounds and, for the overview, a synthetic
// settlement account; also the one-line description of the criteria and their comma form.

#include "bases/tfrmqzwybor.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

class QCalendarWidget;
class QLineEdit;

namespace ui {
class RadioGroup;
}

class TfrmWyborRozPrzeter : public TfrmQZWybor {
    Q_OBJECT
public:
    TfrmWyborRozPrzeter(QWidget *owner, bool bZKontem);
    ~TfrmWyborRozPrzeter() override;

    ui::RadioGroup *rgPrzodTyl = nullptr;
    QLineEdit *edtP[5] = {};
    QCalendarWidget *calData = nullptr;
    ui::RadioGroup *rgSynt = nullptr;

    void vUstawKryteria(int iPrzod, int iKontoRoz, const QDateTime &data, const QStringList &przedzialy);
    void vPobierzKryteria(int &iPrzod, int &iKontoRoz, QDateTime &data, QStringList &przedzialy) const;
    QString sOpisKryteriow(int iPrzod, int iKontoRoz, const QDateTime &data, const QStringList &przedzialy) const;
    // The bounds joined with "," (the printouts split them again).
    static QString sPrzecinkowo(const QStringList &przedzialy);
    bool bSprawdzDane() override;

private:
    bool m_bZKontem = false;
    QList<int> m_konta;
};
