#pragma once
// The import of a payroll system's transfer file over the disabled order list: the file and
// the number of its lines shown, "Import" checks every line, names each faulty one with its
// reason, creates the orders of the good ones in one unit of work and says how many of each
// there were; lines imported before are offered to be left out.

#include <ui/mdi.h>

#include <QPointer>
#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;

class TfrmImportPrzelewow : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmImportPrzelewow(ui::MdiChild *lista, const QString &sPlik);
    ~TfrmImportPrzelewow() override;

    QLabel *pnlZbioru = nullptr, *pnlImportu = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *btnWybierz = nullptr, *btnAnuluj = nullptr;

    // Reads the file's lines (once, when the window is first shown).
    void vWczytajPlik();
    // Imports the lines and closes the window.
    void vImportuj();

    int iZaimportowanych = 0, iBlednych = 0;

protected:
    void showEvent(QShowEvent *e) override;
    void closing() override;

private:
    QPointer<ui::MdiChild> m_lista;
    QString m_sPlik;
    QStringList m_wiersze;
    bool m_bWczytany = false, m_bCzytelny = false;
};

extern TfrmImportPrzelewow *frmImportPrzelewow;
