#pragma once
// The journal of a closed month: every posting of the month with the journal number the month
// close gave it, its document, dates, accounts and amount, narrowed by document codes.

#include "bases/tfrmqzzest.h"

#include <QList>

class QListWidget;
class QToolButton;

class TfrmDzienniki : public TfrmQZZest {
    Q_OBJECT
public:
    TfrmDzienniki();
    ~TfrmDzienniki() override;

    fb::Query *queData = nullptr;
    QListWidget *lstKod = nullptr;
    QToolButton *btnAll = nullptr, *btnNone = nullptr;
    QAction *actZaznacz = nullptr, *actOdznacz = nullptr;

    int iOkres = 0;
    QList<int> aOkresy;
    QList<int> aKody;
    bool bWszystkieKody = true;
    QString sWarunekKodow;
    QString sPoleSortowania = QStringLiteral("NUMER_DOK");

    void vOdswiez() override;
    void vKliknietoTytul(ui::GridColumn *kolumna) override;
    void vDrukuj() override;
    void vHelp() override;
    void vDrzewko() override;
    void vBudujParametryWydruku();
    // Every code ticked or none; a rebuild follows.
    void vZaznaczWszystkie(bool bZaznacz);

private:
    void vWypelnijOkresy();
    void vWypelnijKody();
    // A failure is shown after sNaglowek, the routine that asked for the rows.
    void vPrzebuduj(bool bPowrot, const QString &sNaglowek = QStringLiteral("frmDzienniki->actSQL(...) \n\n"));
    bool m_bPierwsze = true;
};

extern TfrmDzienniki *frmDzienniki;
