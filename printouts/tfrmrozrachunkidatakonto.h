#pragma once
// The parameters of a payment demand ("WEZ") or an interest note ("ODS"): the date, the
// reminder fee, the note's number (notes only) and which of the organisation's bank accounts
// the document names. exec() returns 6 on Ctrl+S (or Enter in the date), 2 on Esc or closing;
// nothing is checked. The caller reads the values and frees the dialog.

#include <sys/decimal.h>

#include <QDateTime>
#include <QDialog>
#include <QStringList>

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QToolButton;

class TfrmRozrachunkiDataKonto : public QDialog {
    Q_OBJECT
public:
    TfrmRozrachunkiDataKonto(QWidget *owner, const QDateTime &tData, const QString &sTryb);

    QLabel *lblData = nullptr, *lblKwota = nullptr, *lblParam1 = nullptr;
    QDateEdit *dtpData = nullptr;
    QLineEdit *edtKwota = nullptr, *edtParam1 = nullptr;
    QListWidget *ListBox1 = nullptr, *chlBank = nullptr;
    QMenu *popBank = nullptr;
    QToolButton *btnOk = nullptr, *btnAnuluj = nullptr;
    QAction *actOk = nullptr, *actAnuluj = nullptr, *actCheck = nullptr, *actCheckAll = nullptr,
            *actCheckNone = nullptr;

    // The reminder fee as last read from its field.
    sys::Decimal dKwota;

    // The marked bank lines, in the list's order.
    QStringList zaznaczoneBanki() const;
    // Reads the fee field and writes it back formatted (what leaving the field does).
    void edtKwotaExit();

    void reject() override { done(2); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void vPrzelacz();
    void vZaznaczWszystkie(bool bZaznacz);
};
