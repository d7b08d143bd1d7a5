#pragma once
// The window settings editor: the display name, stored size and grid layout of one window
// class (the current row of the data module's queFormy), written to the rows of every user
// of that class at once.

#include "oknoedycji.h"

#include <QPointer>

class QCheckBox;
class QLineEdit;

class TfrmFormyDane : public OknoEdycji {
    Q_OBJECT
public:
    TfrmFormyDane(QWidget *owner, bool bEdycja);
    ~TfrmFormyDane() override;

    int iId = -1;
    QLineEdit *edtNazwa = nullptr;
    QLineEdit *edtForm = nullptr;
    QLineEdit *edtSzerokosc = nullptr;
    QLineEdit *edtWysokosc = nullptr;
    QCheckBox *chbGridSettings = nullptr;

    // The two uniqueness counts of the check; an error in them counts as not unique.
    bool bUnikalnaNazwa(const QString &sKolumna, const QString &sWartosc);
    bool bSprawdz();
    // Writes the entered values into every AD_FORM row of the class.
    bool vZapis();

protected:
    bool bZapisz() override;
    bool bZmiany() const override;
    void vPorzuc() override;
    void showEvent(QShowEvent *event) override;
};

extern QPointer<TfrmFormyDane> frmFormyDane;
