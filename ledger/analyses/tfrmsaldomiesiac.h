#pragma once
// The balance of a range of accounts day by day within one period: the balance brought
// forward, then every document date's turnovers and the balance after it.

#include "ledger/core/tfrmzestawieniejv.h"

class QGroupBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmSaldoMiesiac : public TfrmZestawienieJV {
    Q_OBJECT
public:
    TfrmSaldoMiesiac(const QString &sStart, const QString &sKoniec, int iOkresStartowy);
    ~TfrmSaldoMiesiac() override;

    QTreeWidget *treeOkresy = nullptr;
    QGroupBox *gbxPrzedzial = nullptr;
    QLineEdit *edtKontoStart = nullptr, *edtKontoKoniec = nullptr;
    QAction *actPrzedZastosuj = nullptr, *actPrzedAnuluj = nullptr;
    QString sKontoStart, sKontoKoniec;

    // The bounds the procedure gets for a range (empty: everything).
    static QString sDolnaGranica(const QString &sStart);
    static QString sGornaGranica(const QString &sKoniec);

protected:
    QString sWywolanie() const override;
    void vUstawParametry() override;
    void vPozycjeWydruku(QStringList &linie) const override;
    void vOpisyWydruku(QStringList &linie) const override;
    void vKliknietoTytul(ui::GridColumn *kolumna) override;

private:
    void vBudujDrzewo(int iOkresStartowy);
    void vZmianaOkresu(QTreeWidgetItem *wezel);
};

extern TfrmSaldoMiesiac *frmSaldoMiesiac;
