#pragma once
// The posting table: the rules by which the posting run turns stock positions into ledger
// postings. TfrmTabDekrety lists and deletes them, TfrmTabDekretyDane edits one rule with its
// three account masks typed character by character.

#include <ui/mdi.h>

#include <QList>
#include <QPointer>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace fb {
class DataSource;
class Query;
} // namespace fb

namespace ui {
class DBGrid;
}

class TfrmTabDekrety : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmTabDekrety(QWidget *owner, int iWybor);
    ~TfrmTabDekrety() override;

    fb::Query *queTabDekrety = nullptr;
    fb::DataSource *dscTabDekrety = nullptr;
    ui::DBGrid *grdTabDekrety = nullptr;

    void vDodaj();
    void vModyfikuj();
    void vUsun();
    void vOdswiez(int iId = 0);
    int iBiezacyId() const;

protected:
    void closing() override;

private:
    QPointer<QWidget> m_owner;
    int m_iWybor = 0;
};

class TfrmTabDekretyDane : public ui::MdiChild {
    Q_OBJECT
public:
    // iId 0: a new rule.
    TfrmTabDekretyDane(TfrmTabDekrety *owner, int iId);
    ~TfrmTabDekretyDane() override;

    QComboBox *cmbMagazyn = nullptr, *cmbKod = nullptr, *cmbKM = nullptr, *cmbZnak = nullptr;
    // The mask rows: examined account, debit, credit; 30 cells each.
    QList<QLineEdit *> edtBadane, edtWn, edtMa;
    QPushButton *btnZapisz = nullptr, *btnAnuluj = nullptr;
    // What a transfer out's rule is written as, shown only while its code is chosen.
    QWidget *pnlMM = nullptr;
    QLabel *lblMPlus = nullptr, *lblMMinus = nullptr;

    struct Regula {
        QVariant idKodu, idMagazynu, idKM;
        QString sBadane, sWn, sMa;
        int iZnak = 1;
    };
    // The numbered faults of a rule, empty when it may be stored.
    static QString sBledy(const Regula &r);
    Regula regula() const;
    // Validates and stores; false (the editor stays) on a fault.
    bool bZapisz();
    // The mask typed into a row: its cells joined, a gap left out.
    static QString sMaska(const QList<QLineEdit *> &komorki);

protected:
    bool canClose() override;
    void closing() override;

private:
    void vWczytaj();
    void vPokazPodpowiedzMM();
    QPointer<TfrmTabDekrety> m_owner;
    int m_iId = 0;
    bool m_bZapisany = false;
    QString m_sStan;  // the rule as opened, to know whether it changed
};

extern TfrmTabDekrety *frmTabDekrety;
