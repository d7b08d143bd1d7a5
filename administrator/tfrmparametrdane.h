#pragma once
// One installation parameter (the current row of the data module's queParametry): its active
// flag and its value, in the control its type letter asks for (b, d, i, s, v). A save writes
// the typed column and WARTOSC in the value's canonical text form.

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QVariant>

class GrupaWyboru;
class QAction;
class QLineEdit;
class QToolButton;

class TfrmParametrDane : public QDialog {
    Q_OBJECT
public:
    explicit TfrmParametrDane(QWidget *owner);
    ~TfrmParametrDane() override;

    // Opens the one editor of the current parameter modally; the dialog's result.
    static int iPokaz(QWidget *owner);

    // A value typed for a type letter, read: the typed column's value and WARTOSC's text.
    // Empty sBlad when it is sound; otherwise the error line (without its number).
    struct Wartosc {
        QVariant wartosc;
        QString sTekst;
        QString sBlad;
    };
    static Wartosc odczytaj(QChar cTyp, const QString &sWpisane);
    // The typed column of a type letter ("" for an unknown letter).
    static QString sKolumna(QChar cTyp);
    static QString sOpisTypu(QChar cTyp);

    QLineEdit *edtSkrot = nullptr;
    QLineEdit *edtNazwa = nullptr;
    QLineEdit *edtTyp = nullptr;
    GrupaWyboru *rgAktywny = nullptr;
    QLineEdit *edtWartosc = nullptr;
    GrupaWyboru *rgWartosc = nullptr;
    QToolButton *btnAnuluj = nullptr;
    QToolButton *btnZapisz = nullptr;
    QAction *actAnuluj = nullptr;
    QAction *actZapisz = nullptr;

    bool bZapisany() const { return m_bZapisany; }

public slots:
    void actZapiszExecute();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void vZbuduj();
    bool bSprawdz();
    bool bZapisz();
    void vEdycja();

    QChar m_cTyp;
    bool m_bZapisany = false;
    bool m_bZamykanie = false;
};

extern QPointer<TfrmParametrDane> frmParametrDane;
