#pragma once
// The dictionary of tax offices (AD_URZAD_SKARBOWY, the data module's queUS): a list that
// sorts, searches, adds, changes and deletes, and in choice mode hands the chosen office's
// identifier to its owner's "Tag" property.

#include <ui/listcore.h>

#include <QDialog>
#include <QPointer>

class QAction;
class QLineEdit;
class QToolButton;
class QComboBox;

namespace ui {
class DBGrid;
}

// Administrator's own tax-office list; a namespace of its own keeps it apart from the
// program libraries' list of the same name wherever both are loaded.
namespace adm {


class TfrmUS : public QDialog {
    Q_OBJECT
public:
    TfrmUS(QWidget *owner, bool bWybor);
    ~TfrmUS() override;

    bool bWybor = false;
    bool bWybrany = false;
    ui::ListCore m_lista; // by NAZWA at first, searched there
    QString sSzukanyTekst, sWarunekSzukania;
    int iRelokacja = -1;
    bool bRelokacja = false;

    ui::DBGrid *grdGrid = nullptr;
    QLineEdit *edtTekst = nullptr;
    QToolButton *btnCzysc = nullptr;
    QToolButton *btnWybierz = nullptr, *btnDodaj = nullptr, *btnUsun = nullptr, *btnModyfikuj = nullptr;
    QAction *actDodaj = nullptr, *actZmien = nullptr, *actUsun = nullptr, *actWybierz = nullptr, *actAnuluj = nullptr,
            *actOdswiez = nullptr, *actCzysc = nullptr, *actSQL = nullptr;

    void vKliknietoTytul(int iDataCol);
    void actSQLExecute();
    void actCzyscExecute();
    void vEdytor(bool bZmiana);
    void actUsunExecute();
    void actWybierzExecute();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void done(int r) override;
};


// The editor of one office, over the current row of queUS.
class TfrmUSDane;

extern QPointer<TfrmUS> frmUS;

} // namespace adm
