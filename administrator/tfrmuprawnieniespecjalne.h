#pragma once
// The special rights not yet granted to a user, filtered by subsystem; the chosen one's ID
// is iWybrane after Accepted.

#include <ui/listcore.h>

#include <QDialog>
#include <QPointer>
#include <QString>

class QAction;
class QComboBox;
class QToolButton;

namespace fb {
class DataSource;
class Query;
} // namespace fb
namespace ui {
class DBGrid;
}

class TfrmUprawnienieSpecjalne : public QDialog {
    Q_OBJECT
public:
    TfrmUprawnienieSpecjalne(QWidget *owner, int iUzytkownikId);
    ~TfrmUprawnienieSpecjalne() override;

    QComboBox *cmbSystem = nullptr;
    ui::DBGrid *grdGrid = nullptr;
    fb::Query *queData = nullptr;
    fb::DataSource *dscData = nullptr;
    QToolButton *btnAnuluj = nullptr;
    QToolButton *btnZapisz = nullptr;
    QAction *actWybierz = nullptr;
    QAction *actAnuluj = nullptr;

    // The chosen dictionary row (AD_UPRAWNIENIA.ID), -1 before a choice.
    int iWybrane = -1;

public slots:
    void actWybierzExecute();
    void cmbSystemChange();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    void vOtworz();
    void vKliknietoTytul(const QString &sPole);

    int m_iUzytkownik;
    ui::ListCore m_lista; // sorted by ID at first
};

extern QPointer<TfrmUprawnienieSpecjalne> frmUprawnienieSpecjalne;
