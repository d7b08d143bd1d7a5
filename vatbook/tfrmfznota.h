#pragma once
// The correction note of a purchase invoice: the wording to be corrected and the correct
// wording, written by the buyer to the seller. The invoice points to its note (ID_NOTY); the
// note is printed as original and copy on one A4 page, the seller signing the copy.

#include <ui/mdi.h>

#include <QPointer>
#include <QString>
#include <QVariantMap>

struct DaneFirmy;
class QLabel;
class QLineEdit;
class QPushButton;
class TfrmFaktury;

namespace report {
class Report;
}

class TfrmFZNota : public ui::MdiChild {
    Q_OBJECT
public:
    // bEdycja: the invoice has a note (ID_NOTY); iPowiazanie 1: the list is enabled on closing.
    TfrmFZNota(TfrmFaktury *lista, bool bEdycja, int iPowiazanie);
    ~TfrmFZNota() override;

    QLineEdit *edtNrNoty = nullptr, *edtData = nullptr, *edtMiesiac = nullptr, *edtImie = nullptr, *edtNazwisko = nullptr;
    QLineEdit *edtTrescKor[5] = {}, *edtTresc[5] = {};
    QLabel *lblSprzedawca = nullptr, *lblNabywca = nullptr, *lblFaktura = nullptr;
    QPushButton *btnZapisz = nullptr, *btnAnuluj = nullptr, *btnDrukuj = nullptr, *btnUsun = nullptr;

    // Seller (the invoice's counterparty) and buyer (the company): name, two address lines, NIP.
    QString sSprzedawca[4], sNabywca[4];
    QString sNrFaktury;
    QDateTime tDataFaktury;

    // The numbered validation; false after the list was shown.
    bool bSprawdzDane();
    // Validates and saves; a new note is linked to the invoice in the same commit.
    bool bZapisz();
    // Unlinks the note from the invoice (the note row stays), after the question.
    void vUsun();
    // Prints the note; refused while the company's data (the buyer) is missing or is the
    // placeholder of a new installation.
    void vDrukuj();
    // What the company's data lacks for a note, joined for a message; empty when nothing.
    static QString sBrakiDanychFirmy(const DaneFirmy &firma);
    // The printout of the note as the window holds it, saved or not.
    report::Report *raport() const;

protected:
    bool canClose() override;
    void closing() override;

private:
    void vNowa();
    QVariantMap wartosci() const;
    QString sPole(const char *pole) const;

    QPointer<TfrmFaktury> m_lista;
    int m_iPowiazanie = 1;
    int m_iIdFaktury = 0;
};

extern TfrmFZNota *frmFZNota;
