#pragma once
// "Dekretacja": posts a month's unposted stock documents to the ledger, for every warehouse or
// for the documents window's warehouse (all its documents, or one), and prints the run's report
// "Raport z przeniesienia do JV".

#include <ui/mdi.h>

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

namespace magazyn {
class RaportDekretacji;
}

class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace report {
class Report;
}

class TfrmDekretacja : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmDekretacja(QWidget *owner, bool bMagazyn, int iIdDokumentu);
    ~TfrmDekretacja() override;

    QComboBox *cmbOkres = nullptr, *cmbRodzaj = nullptr;
    QDateEdit *edtData = nullptr;
    QRadioButton *rbWszystkie = nullptr, *rbWybrany = nullptr;
    QLabel *lblNaglowek = nullptr, *lblMagazyn = nullptr;
    QProgressBar *pbMagazyny = nullptr;
    QPushButton *btnDekretuj = nullptr, *btnAnuluj = nullptr;

    void btnDekretujClick();
    // The report of the run's lines under its title; with a file it is written there as PDF
    // (whole or not at all) instead of previewed.
    static std::unique_ptr<report::Report> raport(const QString &sTytul, const QStringList &wiersze);
    static bool bEksportuj(const QString &sTytul, const QStringList &wiersze, const QString &sPlik, QString *blad);
    // The last run's title and lines, as printed.
    QString sTytul;
    QStringList wierszeRaportu;
    // Runs when the window closes.
    std::function<void()> poZamknieciu;

protected:
    void closing() override;

private:
    void vDopiszRaport(magazyn::RaportDekretacji &raport, const QString &sTekst);

    QPointer<QWidget> m_owner;
    bool m_bMagazyn = false;
    int m_iIdDokumentu = 0;
    QList<int> m_okresy, m_rodzaje;
};

extern TfrmDekretacja *frmDekretacja;
