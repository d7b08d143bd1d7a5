#pragma once
// The settlement items due by a chosen day and not settled by it, with their accounts,
// documents and periods, the list's debit and credit totals and its balance; an account range
// narrows the list.

#include "ledger/core/tfrmzestawieniejv.h"

#include <QDate>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QToolButton;

class TfrmRozrachunkiNaDzien : public TfrmZestawienieJV {
    Q_OBJECT
public:
    explicit TfrmRozrachunkiNaDzien(const QDate &dzien);
    ~TfrmRozrachunkiNaDzien() override;

    QString sDzien;
    // The bounds as the printouts take them: "NULL" or an SQL string literal.
    QString sKontoOd = QStringLiteral("NULL");
    QString sKontoDo = QStringLiteral("NULL");

    QLineEdit *edtKontoOd = nullptr, *edtKontoDo = nullptr;
    QCalendarWidget *calData = nullptr;
    QToolButton *btnCzyscFiltr = nullptr, *btnZastosuj = nullptr;
    QLineEdit *edtSumaWN = nullptr, *edtSumaMA = nullptr, *edtSaldo = nullptr;
    QLabel *lblSaldo = nullptr;
    QAction *actZastosujFiltr = nullptr, *actCzyscFiltr = nullptr, *actAnulujFiltr = nullptr;
    // Ctrl+D "Panel": the focus from the grid to "Konto od", from anywhere else to the grid.
    QAction *actPanel = nullptr;
    void vDrzewko() override;

    // A typed bound as an SQL string literal, "NULL" when empty.
    static QString sLiteral(const QString &sTekst);

protected:
    QString sWywolanie() const override;
    void vUstawParametry() override;
    void vPoOtwarciu() override;
    void vPozycjeWydruku(QStringList &linie) const override;
    void vOpisyWydruku(QStringList &linie) const override;
    void vDrukuj() override;
};

extern TfrmRozrachunkiNaDzien *frmRozrachunkiNaDzien;
