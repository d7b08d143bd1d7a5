#pragma once
// What the printouts of the list of postings on accounts share: the list's own statement run
// again with its condition, the range and filter head lines, the synthetic-subtotal switch and
// the column the list is sorted by (the column its groups follow).

#include "printouts/tfrmwydruk.h"

class TfrmWykazDekretowBaza : public TfrmWydruk {
public:
    TfrmWykazDekretowBaza(QWidget *owner, bool bPoziomo, const QString &sWydruk);

    void vPodstawParametry(QStringList *params) override;

protected:
    // The caller's statement again, its condition parameter from line 0.
    void vOtworzListe(fb::Query *query, const QStringList *params);
    // The column a group follows, when the list's rows have it; null otherwise.
    QVariant kluczGrupy() const;
    // The balance of a synthetic account's subtotal (one net side unless the account keeps both).
    void vSaldoSyntetyczne(const QString &sSyntetyka, const sys::Decimal &dWn, const sys::Decimal &dMa,
                           const sys::Decimal &dSaldoWn, const sys::Decimal &dSaldoMa, report::Label *lblWn,
                           report::Label *lblMa) const;
    static QString sDuze(const QString &s);
    static sys::Decimal kwota(fb::DataSet *ds, const char *pole);
    static QString tekst(fb::DataSet *ds, const char *pole);

    QString m_sWydruk;
    QString m_sKolumna;          // the group column, empty when none
    bool m_bSumySynt = false;    // subtotals per synthetic account
    report::Label *_sysOkres = nullptr, *_sysFiltr = nullptr;
};
