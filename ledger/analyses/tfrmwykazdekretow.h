#pragma once
// The postings of a set of documents account by account: every posting once for its debit
// account and once for its credit account, with the opposite account, the document's and the
// posting's data; narrowed by balance and booking state and a user filter, as analytic rows
// or summed by synthetic account. The documents are given by a condition on the alias a of
// JV_DOKUMENTY, built by the caller from checked literals only.

#include "bases/tfrmqzzest.h"

#include <QHash>
#include <QPointer>
#include <QString>

class QCheckBox;
class QLineEdit;

namespace fb {
class Transaction;
} // namespace fb

class TfrmWykazDekretow : public TfrmQZZest {
    Q_OBJECT
public:
    TfrmWykazDekretow(QWidget *wlasciciel, bool bDlaWywolujacego, const QString &sWarunek, const QString &sZakres,
                      const QString &sOpisFiltra, fb::Transaction *transakcja);
    ~TfrmWykazDekretow() override;

    fb::Query *queData = nullptr;
    TQZGrupaWyboru *rgBilansowe = nullptr;   // " Bilansowe ": Wszystkie, Pozabilansowe, Bilansowe
    TQZGrupaWyboru *rgKsiegowane = nullptr;  // " Księgowane ": Wszystkie, Niezaksiegowane, Zaksięgowane
    TQZGrupaWyboru *rgTypKonta = nullptr;    // " Typ konta ": Analityczne, Syntetyczne
    TQZGrupaWyboru *rgSumowanie = nullptr;   // " Sumowanie": Nie, Tak
    QAction *actSzczegoly = nullptr;

    QString sWarunek;
    QString sZakres;
    QString sOpisFiltra;
    bool bDlaWywolujacego = false;
    int iBilansowe = 1;
    int iKsiegowane = -1;
    QString sPoleSortowania = QStringLiteral("KONTO");
    int iIDPowrotu = 0;

    // The first query line from the criteria, the order line kept; reopened on the same row.
    void vNarrow();
    void vOdswiez() override;
    void vKliknietoTytul(ui::GridColumn *kolumna) override;
    void vDrukuj() override;
    void vHelp() override;
    void vBudujParametryWydruku();
    // The order line for a click on the column.
    static QString sKolejnosc(const QString &sPole, bool bTekst, bool bRosnaco, bool bNumerRdok, bool bMaska);
    // Shows or hides the row's details under the grid.
    void vSzczegoly();

protected:
    void closing() override;
    void FormActivate() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void vPokazSzczegoly();
    QPointer<QWidget> m_wlasciciel;
    QHash<QString, QLineEdit *> m_szczegoly;
    QHash<QString, QCheckBox *> m_znaczniki;
};

extern TfrmWykazDekretow *frmWykazDekretow;
