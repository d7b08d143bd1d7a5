#pragma once
// One compensation: its counterparty, number, name, lines and totals. It saves the name,
// turns the compensation into the postings of a new ledger document (the document's head
// from the document editor, then every line's posting and the link in one go) or opens the
// linked document.

#include "ledger/core/tfrmzestawieniejv.h"

#include <QDateTime>
#include <QPointer>

class QDateEdit;

class TfrmKompensataDane : public TfrmZestawienieJV {
    Q_OBJECT
public:
    TfrmKompensataDane(QWidget *wlasciciel, bool bPokazOkno, const QDateTime &tData, int iKontrahent, int iKompensata,
                       fb::Query *zrodlo);
    ~TfrmKompensataDane() override;

    QLineEdit *edtSymbol = nullptr, *edtNazwaJV = nullptr, *edtPelna = nullptr, *edtNumer = nullptr, *edtNazwa = nullptr;
    QLineEdit *edtNal = nullptr, *edtZob = nullptr;
    QDateEdit *dtpData = nullptr;
    QAction *actDokument = nullptr, *actZapisz = nullptr;

    int iKompensata = -1;
    int iDokument = -1;
    int iKontrahent = 0;
    QDateTime dDataOtwarcia;
    bool bPokazOkno = false;
    // 2 while the document editor makes the head of a new document; 0 after each activation.
    int iKodPowrotu = -1;
    QPointer<QWidget> wlasciciel;

    // Ctrl+K: a new document for an unposted compensation, or the linked document.
    void vDokument();
    // The postings of every line into the document and the link, all or nothing; true when
    // they went in.
    bool bKsiegujPozycje(int iDokumentNowy);
    // Ctrl+S: the name, the document link and the change stamp.
    bool bZapiszZmiany();
    void vDrukuj() override;

protected:
    QString sWywolanie() const override;
    void vUstawParametry() override;
    void vPoOtwarciu() override;
    void FormActivate() override;
    void closing() override;

private:
    void vPokazNaglowek();
};

extern TfrmKompensataDane *frmKompensataDane;
