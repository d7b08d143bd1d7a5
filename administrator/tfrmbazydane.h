#pragma once
// The editor of one registered company database (a row of AD_BAZY, the current row of the
// data module's queBazy): its name, year, location, the previous and next year's paths, and
// its own printout stamp.

#include "oknoedycji.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

class TfrmBazyDane : public OknoEdycji {
    Q_OBJECT
public:
    // Adds (bEdycja false) or changes (true) a row from the console's database page.
    TfrmBazyDane(QWidget *owner, bool bEdycja, int iId);
    // Registers a database the wizard has just created: a new row with its location.
    TfrmBazyDane(QWidget *owner, int iId, int iRok, bool bLokalna, const QString &sSciezka, const QString &sHost);
    ~TfrmBazyDane() override;

    int iId = -1;
    bool bEdycja = false;

    QLineEdit *edtNazwa = nullptr;
    QLineEdit *edtRok = nullptr;
    QLineEdit *edtSciezka = nullptr;
    QLineEdit *edtSciezkaPop = nullptr;
    QLineEdit *edtSciezkaNast = nullptr;
    QToolButton *btnOtworzBaze = nullptr;
    QToolButton *btnOtworzPop = nullptr;
    QToolButton *btnOtworzNast = nullptr;
    QLineEdit *edtHost = nullptr;
    QRadioButton *rbtAktywnyTak = nullptr, *rbtAktywnyNie = nullptr;
    QRadioButton *rbtSieciowaTak = nullptr, *rbtSieciowaNie = nullptr;
    QRadioButton *rbtSprawdzTak = nullptr, *rbtSprawdzNie = nullptr;
    QGroupBox *gbxPieczatka = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QAction *actPieczatka = nullptr;

    // The field checks; false (with the box shown) when a required field is empty.
    bool bSprawdz();
    // Shows the lines of this database's stamp in its group.
    void vPokazPieczatke();
    // A change of "Baza sieciowa ": browse buttons for a local database, the host for a network one.
    void rgxSieciowaClick();

protected:
    bool bZapisz() override;
    bool bZmiany() const override;
    void vPorzuc() override;

private:
    void vZbuduj();
    void vPrzygotuj();
    void vWybierzPlik(const QString &sPole);
    void vUstawPole(const QString &sPole, const QVariant &v);
};

extern QPointer<TfrmBazyDane> frmBazyDane;
