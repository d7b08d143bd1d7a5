#pragma once
// The version window: the company database's and the program's version and the history of
// the schema upgrades applied to the database. Opened by TdmMain::vOProgramieModalne.

#include <ui/mdi.h>

#include <QPointer>

class QAction;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace fb {
class DataSource;
class Query;
} // namespace fb

namespace ui {
class DBGrid;
} // namespace ui

class TfrmOProgramie : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmOProgramie(QObject *owner);
    ~TfrmOProgramie() override;

    // Shows the window in the main window's area and gives it its tab.
    void pokaz(ui::MdiMainWindow *main);

    QLabel *lblWersjaBaza = nullptr;
    QLabel *lblWersjaProg = nullptr;
    ui::DBGrid *grdGrid = nullptr;
    fb::Query *queAkt = nullptr;
    fb::DataSource *dscAkt = nullptr;
    QPlainTextEdit *memOpisZmian = nullptr;  // OPIS_ZMIAN of the current row
    QPlainTextEdit *memOpisBlad = nullptr;   // OPIS_BLAD of the current row
    QToolButton *btnAnuluj = nullptr;
    QToolButton *btnHelp = nullptr;
    QAction *actAnuluj = nullptr;
    QAction *actHelp = nullptr;

protected:
    void closing() override;

private:
    void vOtworzHistorie();
    void vPokazWersje();
    void vUsunZakladke();

    QPointer<QObject> m_owner;
    bool m_zakladka = false;
};

extern TfrmOProgramie *frmOProgramie;
