#pragma once
// Lines of text (a check's findings) to read, save to a text file or print. At most one
// report window exists; it is a working window of the main window or a modal window.

#include <ui/mdi.h>

#include <QString>
#include <QStringList>

class QAction;
class QFileDialog;
class QMenu;
class QPlainTextEdit;
class QToolButton;

class TfrmRaport : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmRaport(QWidget *owner);
    TfrmRaport(QWidget *owner, const QString &sOpis, const QString &sTytul, const QStringList *linie, bool bModalne);
    ~TfrmRaport() override;

    QPlainTextEdit *rtRaport = nullptr;
    QToolButton *btnSave = nullptr;
    QToolButton *btnDrukuj = nullptr;
    QToolButton *btnAnuluj = nullptr;
    QAction *actAnuluj = nullptr;
    QAction *actSave = nullptr;
    QAction *actSaveAs = nullptr;
    QAction *actDrukuj = nullptr;
    QMenu *popPop = nullptr;
    QFileDialog *dlgSave = nullptr;

    void actSaveExecute();
    void actSaveAsExecute();
    void actDrukujExecute();
    void actAnulujExecute();

    // Writes the lines in code page 1250 with CR LF, whole or not at all. False (and
    // *blad) when the file could not be written.
    bool bZapisz(const QString &sPlik, QString *blad);

    QString sPlik() const { return m_plik; }
    QString sTytul() const { return m_tytul; }
    QString sOpis() const { return m_opis; }
    bool bModalne() const { return m_modalne; }

protected:
    void closing() override;

private:
    void vUtworz(const QString &sOpis, const QString &sTytul, const QStringList *linie, bool bModalne);
    QString sWybierzPlik();
    void vZapiszDo(const QString &sPlik);

    QString m_plik, m_opis, m_tytul;
    bool m_modalne = false;
    QWidget *m_wlasciciel = nullptr;
};

extern TfrmRaport *frmRaport;
