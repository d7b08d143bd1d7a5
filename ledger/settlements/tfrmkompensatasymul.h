#pragma once
// The creation window of a compensation for one counterparty: its open items as at the list's
// date, marked with their whole amount or a chosen one and a remark, the totals of the marked
// receivables and liabilities and their difference, and the compensation written in one
// transaction when both totals are non-zero and equal. The marks live in the window only.

#include "ledger/core/tfrmzestawieniejv.h"

#include "ckompensata.h"

#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QSet>

class QDateEdit;

class TfrmKompensataSymul : public TfrmZestawienieJV {
    Q_OBJECT
public:
    // The source is the list's query standing on the chosen counterparty; its parameters are
    // taken over.
    TfrmKompensataSymul(QWidget *wlasciciel, const QDateTime &tDataStanu, fb::Query *zrodlo, bool bOdblokuj);
    ~TfrmKompensataSymul() override;

    QLineEdit *edtSymbol = nullptr, *edtNazwaJV = nullptr, *edtPelna = nullptr;
    QLineEdit *edtNal = nullptr, *edtZob = nullptr, *edtRoz = nullptr;
    QLineEdit *edtKompNumer = nullptr, *edtKompNazwa = nullptr;
    QDateEdit *dtpKompData = nullptr;
    QAction *actZaznacz = nullptr, *actZmien = nullptr, *actWyczysc = nullptr, *actRozlicz = nullptr;

    int iKontrahent = 0;
    QDateTime dDataStanu;
    bool bOdblokujWlasciciela = false;
    QPointer<QWidget> wlasciciel;
    // The marks by item ID; only the items read at opening can be marked.
    // What a line needs of its item is kept with the mark, so that a mark counts and is written
    // also while a user filter hides its row.
    struct Znak {
        sys::Decimal kwota{0, 2};
        QString sUwagi;
        int iNal = 0, iZob = 0;
        bool bWn = false, bMa = false;
    };
    QMap<int, Znak> znaki;
    QSet<int> pozycjeOtwarcia;
    sys::Decimal dSumaNal{0, 2}, dSumaZob{0, 2};

    // Marks the current item with its amount (the credit amount when it has both), or unmarks it.
    void vZaznacz();
    // The amount and remark of the current item through the change dialog.
    void vZmien();
    void vWyczysc();
    void vPrzeliczSumy();
    // The compensation of the marked items: its ID, or 0 after the message saying why not.
    int iRozlicz();
    // The marked items as lines: those the list shows in its order, then any a filter hides.
    QList<PozycjaKompensaty> pozycje();

protected:
    QString sWywolanie() const override;
    void vUstawParametry() override;
    void vPoOtwarciu() override;
    void closing() override;
    // Enter and Space in the grid mark, as Ins does.
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    // The current row's item data into the mark.
    void vOpiszZnak(Znak &z);
    QVariantMap m_parametry;
};
