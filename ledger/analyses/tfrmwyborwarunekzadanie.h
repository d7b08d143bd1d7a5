#pragma once
// The conditions of the presentation by task: the first and last period and whether only
// postings with a paragraph count.

#include "bases/tfrmqzwybor.h"

class TQZGrupaWyboru;

class TfrmWyborWarunekZadanie : public TfrmQZWybor {
    Q_OBJECT
public:
    explicit TfrmWyborWarunekZadanie(QWidget *owner);

    TQZGrupaWyboru *rgStart = nullptr, *rgEnd = nullptr, *rgParagraf = nullptr;

    void vUstawWarunek(int iStart, int iEnd, int iParagraf);
    void vPobierzWarunek(int &iStart, int &iEnd, int &iParagraf) const;
    // "OKRES OD [first] DO [last] [kind of postings]".
    QString sOpisWarunku(int iStart, int iEnd, int iParagraf) const;
};
