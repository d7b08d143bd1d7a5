#pragma once
// The next fiscal year's company database, chosen among the active databases the administration
// database registers for that year: where December's closing writes January's opening balance
// (mode 1) or where its undo finds it (mode 0).

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;

class TfrmInnaBaza : public QDialog {
    Q_OBJECT
public:
    TfrmInnaBaza(QWidget *owner, int iRok, int iTryb);
    ~TfrmInnaBaza() override;

    QComboBox *cmbBaza = nullptr;
    QLabel *lblTytul1 = nullptr, *lblTytul2 = nullptr, *lblTytul3 = nullptr;

    // The chosen database: its path, host and network flag (SIECIOWA).
    QString sSciezka;
    QString sHost;
    int iSieciowa = 0;
    // The connection name the caller opens: the path, or host:path for a network database.
    QString sNazwaBazy() const;

    void btnWybierzClick();

private:
    struct Baza {
        QString sNazwa, sSciezka, sHost;
        int iSieciowa = 0;
    };
    QList<Baza> m_bazy;
};

extern TfrmInnaBaza *frmInnaBaza;
