#pragma once
// The filter choice of a list window: the filters of its class on the first page, one line of
// value controls per active condition of the chosen filter on the second; "Gotowe !!" turns
// the entered values into the list's condition and stores the filter's readable description.

#include "cfield.h"
#include <ui/mdi.h>

#include <QPointer>
#include <QStringList>

class CFiltrowanaLista;
class QAction;
class QLineEdit;
class QMenu;
class QScrollArea;
class QTabWidget;
class QToolButton;
class TfrmFiltrDane;
namespace ui {
class DBGrid;
}

class TfrmFiltrWybor : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmFiltrWybor(CFiltrowanaLista *lista);
    ~TfrmFiltrWybor() override;

    QTabWidget *pgFiltr = nullptr;
    QWidget *tabWybor = nullptr;
    QWidget *tabWprowadz = nullptr;
    ui::DBGrid *grdGrid = nullptr;
    QLineEdit *edtNazwa = nullptr;
    QLineEdit *edtOpis = nullptr;
    QToolButton *btnWybierz = nullptr, *btnDodaj = nullptr, *btnUsun = nullptr, *btnModyfikuj = nullptr;
    QScrollArea *scbWprowadz = nullptr;
    QToolButton *btnWstecz = nullptr, *btnGotowe = nullptr;
    QMenu *PopUp = nullptr;
    QAction *actWybierz = nullptr, *actDodaj = nullptr, *actUsun = nullptr, *actZmien = nullptr;
    QAction *actWstecz = nullptr, *actGotowe = nullptr, *actAnuluj = nullptr;

    void actWybierzExecute();
    void actDodajExecute() { vOtworzEdytor(false); }
    void actZmienExecute() { vOtworzEdytor(true); }
    void actUsunExecute();
    void actWsteczExecute();
    void actGotoweExecute();
    void actAnulujExecute();

    // The value page for the current filter; only the edits are emptied when it is the
    // filter chosen last.
    void vGenerateControls(bool bTenSam);
    // The value of the control with that name: an edit's text, "1"/"0"/"" of a yes/no panel.
    QString sWartoscKontrolki(const QString &sNazwa) const;
    // The condition from the value page; false (nothing applied) after a refusal, shown.
    bool vZbudujWarunki(QString *sWarunek);
    // The readable description of the entered values, one line per valued condition.
    QString sOpisFiltra() const;
    // The content widget of scbWprowadz, which owns the generated controls.
    QWidget *wprowadz() const;
    bool bZastosowany() const { return m_zastosowany; }
    TfrmFiltrDane *edytor() const { return m_edytor; }

protected:
    bool canClose() override;
    void closing() override;
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    void vInicjacja();
    void vUstawWyglad();
    void actZakladka();
    void vOtworzEdytor(bool bZmiana);
    void vPoEdytorze(int iIdFiltra);
    void vBuildStringFilter();
    void vPokazBiezacy();
    QList<CField> katalog();

    CFiltrowanaLista *m_lista;
    QPointer<ui::MdiChild> m_okno;
    int m_idFormy = 0;
    QString m_klasa;
    int m_ostatni = 0;
    int m_liczbaPozycji = 0;
    QPointer<TfrmFiltrDane> m_edytor;
    int m_trybEdytora = 0;
    bool m_zastosowany = false;
    bool m_jestSiatka = false;
    bool m_katalogGotowy = false;
    QList<CField> m_katalog;
};

extern TfrmFiltrWybor *frmFiltrWybor;
