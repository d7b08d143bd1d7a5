#pragma once
// The registered databases a user has not been given yet, to choose one to grant.

#include <QDialog>
#include <QPointer>
#include <QString>

class QAction;
class QToolButton;

namespace fb {
class DataSource;
class Query;
} // namespace fb
namespace ui {
class DBGrid;
}

class TfrmBazaWork : public QDialog {
    Q_OBJECT
public:
    // sPomin: the AD_BAZY identifiers to leave out, as "-1,3,7".
    TfrmBazaWork(QWidget *owner, const QString &sPomin);
    ~TfrmBazaWork() override;

    ui::DBGrid *grdUprBaza = nullptr;
    fb::Query *queBazaWork = nullptr;
    fb::DataSource *dscBazaWork = nullptr;
    QToolButton *btnAnuluj = nullptr;
    QToolButton *btnWybierz = nullptr;
    QAction *actWybierz = nullptr;
    QAction *actAnuluj = nullptr;

    // The chosen AD_BAZY row's ID, -1 when the list is empty.
    int iWybrane() const;

public slots:
    void actWybierzExecute();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
};

extern QPointer<TfrmBazaWork> frmBazaWork;
