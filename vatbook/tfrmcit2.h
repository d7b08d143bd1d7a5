#pragma once
// The CIT-2 advance returns: the list (TfrmCIT2, "Deklaracje CIT-2") with new, change, delete,
// lock and unlock, and the editor of one return (TfrmCIT2Dane): the period, the input boxes
// typed or computed from the ledger, the advances of earlier months, the totals, the checks and
// the save. A locked return is read-only.

#include <ui/mdi.h>

#include <QDialog>

#include <QMap>
#include <QPointer>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui {
class DBGrid;
}

class TfrmCIT2 : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmCIT2(QWidget *owner);
    ~TfrmCIT2() override;
    ui::DBGrid *DBGrid1 = nullptr;
    void btnDodajClick();
    void btnModyfikujClick();
    void btnUsunClick();
    void vBlokada(bool bZablokuj);
    // The statement of the returns by months, with the company stamp, in the preview.
    void btnWydrukClick();

protected:
    bool canClose() override;
    void closing() override;

private:
    bool bPrawo(int iPoziom);
};

class TfrmCIT2Dane : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmCIT2Dane(ui::MdiChild *lista, int iTryb);
    ~TfrmCIT2Dane() override;

    int iTryb = 0;
    QTabWidget *pgcStrony = nullptr;
    QDateEdit *edtData_od = nullptr, *edtData_do = nullptr;
    QRadioButton *rbZlozenie = nullptr, *rbKorekta = nullptr;
    QMap<QString, QLineEdit *> pola;
    QMap<int, QLineEdit *> pozycje; // input boxes
    QMap<int, QLabel *> sumy;       // totals
    QPushButton *btnPobierz = nullptr, *btnZapisz = nullptr, *btnAnuluj = nullptr, *btnParametry = nullptr;

    void btnPobierzClick();
    void vPrzeliczSumy();
    QString sBledy();
    bool vZapisz();
    void btnZapiszClick();
    void btnAnulujClick();
    // Unsaved changes are saved first (asked); the page choice prints the saved return.
    void btnDrukujClick();
    // The parameters window over the disabled editor.
    void btnParametryClick();

protected:
    bool canClose() override;
    void closing() override;

private:
    bool bZablokowana() const;
    QPointer<ui::MdiChild> m_lista;
    bool m_bZamknij = false;
    bool m_bZmieniono = false;
};

// The choice of the page of the printed return ("Deklaracja").
class TfrmWydrukCIT2 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWydrukCIT2(QWidget *owner);
    QRadioButton *rbStrona[2] = {nullptr, nullptr};
    QPushButton *btnDrukuj = nullptr, *btnAnuluj = nullptr;
    int iStrona() const;
    void btnDrukujClick();
};

extern TfrmCIT2 *frmCIT2;
extern TfrmCIT2Dane *frmCIT2Dane;
