#pragma once
// One condition of a user filter: its column from the window's field catalogue, caption,
// relation, default value and text fragment. It only posts the row into the filter
// transaction; the filter editor commits or rolls back.

#include "cfield.h"
#include <ui/mdi.h>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QToolButton;
class TfrmFiltrDane;

class TfrmFiltrPoz : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmFiltrPoz(TfrmFiltrDane *owner, const QList<CField> &katalog, bool bGlowny, bool bZmiana);
    ~TfrmFiltrPoz() override;

    QComboBox *cmbKolumna = nullptr;
    QLineEdit *edtNazwa = nullptr;
    QComboBox *cmbOperator = nullptr;
    QLineEdit *edtWartosc = nullptr;
    QGroupBox *gbxFragment = nullptr;
    QLineEdit *edtOd = nullptr, *edtDo = nullptr;
    QToolButton *btnZapisz = nullptr, *btnAnuluj = nullptr, *btnHelp = nullptr;
    QWidget *tlbToolbar = nullptr;
    QAction *actZapisz = nullptr, *actAnuluj = nullptr, *actHelp = nullptr;

    void cmbKolumnaChange();
    bool bSprawdzDane();
    bool vZapis();
    bool bGrupa() const { return m_grupa; }

signals:
    // The condition editor closed: the saved condition's identifier, or 0.
    void zakonczony(int iIdPozycji);

protected:
    bool canClose() override;
    void closing() override;

private:
    void vInicjacja();
    void vSprawdzOgraniczenia();
    void vUstawSie();
    void vPokazRelacje();

    QList<CField> m_katalog;
    bool m_glowny, m_zmiana;
    int m_idStartowy = 0;
    int m_nad = 0;
    QString m_kolumna, m_domena;
    int m_typ = 0;
    QString m_kolumnaStartowa;
    bool m_grupa = false;
    bool m_poprzedni = false;
    int m_idPoprzedni = 0;
    int m_idWynik = -1;
    bool m_zapisany = false;
    bool m_zamykanieZapisem = false;
    bool m_ladowanie = true;
};

extern TfrmFiltrPoz *frmFiltrPoz;
