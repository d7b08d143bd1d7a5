#pragma once
// The cost-allocation algorithms: the list that starts the run (TfrmAlgRozl), the editor of
// one algorithm with the grid of its positions (TfrmAlgRozlDane) and the editor of one
// position (TfrmAlgRozlPozDane), whose account patterns are typed one character to a box.

#include "bases/tfrmqzdane.h"
#include "bases/tfrmqzdanegrid.h"
#include "bases/tfrmqzgrid.h"

#include <QList>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QToolButton;
class TGrupaWartosci;

// A row of 26 one-character boxes making one account pattern.
class TWierszZnakow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kZnakow = 26;
    // What the boxes of a new position show: one letter each, the letter table's order.
    static QString sLitery() { return QStringLiteral("ABCDEFGHIJKLMNOQPRSTUVWXYZ"); }

    explicit TWierszZnakow(QWidget *rodzic);
    void vUstaw(const QString &sTekst);
    // The boxes' characters joined; an empty box gives nothing.
    QString sTekst() const;
    QLineEdit *edt(int i) const { return m_znaki.value(i); }
    // Ctrl+A of the input row: empty boxes become "*", boxes holding "*" become empty.
    void vPrzelaczGwiazdki();

signals:
    void zmieniono();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    QList<QLineEdit *> m_znaki;
};

class TfrmAlgRozlPozDane : public TfrmQZDane {
    Q_OBJECT
public:
    explicit TfrmAlgRozlPozDane(QWidget *owner);
    ~TfrmAlgRozlPozDane() override;

    TWierszZnakow *pnlKonto = nullptr, *pnlKontoWyjscie = nullptr, *pnlWskaznik = nullptr;
    QComboBox *cmbOper = nullptr, *cmbStronaWyjscie = nullptr;
    QLineEdit *edtLP = nullptr, *edtMnoznik = nullptr;
    TGrupaWartosci *rdgAktywny = nullptr, *rdgLiczWskaznik = nullptr;
    QCheckBox *chbWskaznik = nullptr;
    QAction *actSuma = nullptr;

    // The operation types' lines, in the list's order.
    static QStringList typyOperacji();

    void vZerujZapisano() override;
    bool bSprawdzDane() override;
    void vOdswiez() override;

private:
    void vPrzepiszKonta();
    void vEdytuj();
    bool m_bWypelnianie = false;
};

class TfrmAlgRozlDane : public TfrmQZDaneGrid {
    Q_OBJECT
public:
    explicit TfrmAlgRozlDane(QWidget *owner);
    ~TfrmAlgRozlDane() override;

    QLineEdit *edtNazwa = nullptr, *edtKod = nullptr;
    TGrupaWartosci *rgAktywny = nullptr;
    QLineEdit *edtLicznik = nullptr, *edtMianownik = nullptr, *edtKsieg = nullptr;
    QComboBox *cmbLicznikOper = nullptr, *cmbMianownikOper = nullptr, *cmbKsiegOper = nullptr;
    QLineEdit *edtLicznikWart = nullptr, *edtMianownikWart = nullptr, *edtKsiegWart = nullptr, *edtMnoznik = nullptr;

    TfrmAlgRozlPozDane *pozycje() const { return static_cast<TfrmAlgRozlPozDane *>(frmPozycja.data()); }

    void vUstawOkno() override;
    void vZerujZapisano() override;
    bool bSprawdzDane() override;
    void vPrzedEdycjaPozycji() override;
    // The operator rule: "brak" disables its value edit.
    void vOperatory();
    // The document code looked up by its text (empty: none) or by its ID (0: none).
    void vKodDokumentu(const QString &sKod);
    void vKodDokumentu(int iId);

    QAction *actKodDok = nullptr;
    // Ctrl+R only says what the run is: the run starts from the list window.
    QAction *actRozlicz = nullptr;
    QToolButton *btnRozlicz = nullptr;
    // The return from the document-code picker takes the code it left in Tag (0: none).
    void FormActivate() override;

private:
    void vPokazPozycjeAlgorytmu();
    bool m_bKodWybierany = false;
    bool m_bPoPozycji = false;
};

class TfrmAlgRozl : public TfrmQZGrid {
    Q_OBJECT
public:
    TfrmAlgRozl(QWidget *owner, bool bWybor);
    ~TfrmAlgRozl() override;

    QWidget *pnlInfo = nullptr;
    QListWidget *lstInfo = nullptr;
    QAction *actRozlicz = nullptr;

    TfrmAlgRozlDane *dane() const { return static_cast<TfrmAlgRozlDane *>(frmDane.data()); }

    void vUstawOkno() override;
    // The run over the listed algorithms, in the list's order, for the session's period.
    void actRozliczExecute();
};
