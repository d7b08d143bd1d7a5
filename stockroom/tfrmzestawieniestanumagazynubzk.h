#pragma once

#include "wydrukzestawienia.h"
#include "zestawieniawybor.h"

#include <ui/mdi.h>

#include <QPointer>

class QDateEdit;
class QPushButton;

// M5 of one given warehouse without zero lines: only the day and the order are chosen; the
// printout has no material-account groups and a footer of its own (the installation's text,
// the print date). Opened through CMaterialowka::vZestawienieStanuMagazynuBZK.
class TfrmZestawienieStanuMagazynuBZK : public ui::MdiChild {
    Q_OBJECT
public:
    // bWlaczWlasciciela: the owner is enabled again when this window closes; iZapas is kept.
    TfrmZestawienieStanuMagazynuBZK(QWidget *owner, bool bWlaczWlasciciela, int iMagazyn, int iZapas);
    ~TfrmZestawienieStanuMagazynuBZK() override;

    int iMagazyn = 0;
    int iZapas = 0;
    QDateEdit *DateTimePickerDo = nullptr;
    zestawienia::Wybor *rgUklad = nullptr;
    QPushButton *btnDrukuj = nullptr, *btnAnuluj = nullptr;

    // The statement's lines; false after "Błędna data lub brak danych !" when nothing lies there.
    bool bPrzygotuj(zestawienia::Wydruk &w);
    void vDrukuj();

protected:
    void closing() override;
    void showEvent(QShowEvent *e) override;

private:
    QPointer<QWidget> m_owner;
    bool m_bWlaczWlasciciela = false;
    bool m_bUlozone = false;
};

extern TfrmZestawienieStanuMagazynuBZK *frmZestawienieStanuMagazynuBZK;
