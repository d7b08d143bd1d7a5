#pragma once
// The postings that carry a ledger task, task by task, over a range of periods; narrowed by
// the balance flag of their accounts, the documents' booking state, postings with a paragraph
// only and the user filter.

#include "bases/tfrmqzzest.h"

class TfrmPrezentacjaZadanie : public TfrmQZZest {
    Q_OBJECT
public:
    explicit TfrmPrezentacjaZadanie(QWidget *owner, bool bWybor = false);
    ~TfrmPrezentacjaZadanie() override;

    int iOkresStart = 0;
    int iOkresEnd = 12;
    int iTylkoParagraf = 1;
    // Set when the last refresh failed (its message shown).
    bool m_bBlad = false;

    void vOdswiez() override;
    std::optional<QString> sLiniaSortowania(const ui::GridColumn &kolumna) override;
    void vDrukuj() override;
    void vTemp1() override;
    void vBudujParametryWydruku();
};

extern TfrmPrezentacjaZadanie *frmPrezentacjaZadanie;
