#pragma once
// The year-turn conversion window: the user checks groups of tables and starts the run,
// which copies the missing rows from the previous year's database into the current one, or
// from the current one into the next year's, and closes the window when it ends.

#include "konwersja.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>

#include <optional>

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace fb {
class Database;
}

class TfrmAktualizacjaBaza : public QDialog, public YearTurnView {
    Q_OBJECT
public:
    explicit TfrmAktualizacjaBaza(QWidget *owner);
    ~TfrmAktualizacjaBaza() override;

    QListWidget *chlKat = nullptr;      // groups to convert (checkable items)
    QListWidget *lstStatus = nullptr;   // the run's log
    QFrame *pnlProgress = nullptr;
    QLabel *lblStatus = nullptr;
    QProgressBar *pgbTabela = nullptr;  // table of the catalogue
    QProgressBar *pgbStatus = nullptr;  // record of the current table
    QPushButton *btnAktualizacja = nullptr;
    QAction *actKopiuj = nullptr;
    QAction *actAnuluj = nullptr;
    QAction *actTemp = nullptr;

    void vUtworzListeTabel();
    void vKonwertujBazy(fb::Database *zrodlo, fb::Database *cel);

    // Direction of the run: from the previous year's database, or into the next year's.
    bool bZPoprzedniego() const { return m_zPoprzedniego; }
    bool bDoNastepnego() const { return m_doNastepnego; }
    const QList<CTabelaItem *> &tabele() const { return m_tabele; }
    // How the run ended; empty while no run was started.
    std::optional<YearTurn::Result> wynik() const { return m_wynik; }
    // Rows inserted between two commits of the target.
    int iPaczka = 1000;

    void FormActivate();
    void actKopiujExecute();
    void actAnulujExecute();
    void actTempExecute() {}

    // YearTurnView
    void clearLog() override;
    void logLine(const QString &s) override;
    void statusText(const QString &s) override;
    void tableProgress(int position, int count) override;
    void recordProgress(int position, int count) override;
    void showBox(const QString &caption, const QString &text, ui::MessageBox::Icon icon) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Long work runs on this thread: the log, label and bars repaint now and then.
    void vOdswiez(bool bZawsze = false);

    bool m_zPoprzedniego = false;
    bool m_doNastepnego = false;
    bool m_pierwszaAktywacja = true;
    QList<CTabelaItem *> m_tabele;
    qint64 m_start = -1;
    std::optional<YearTurn::Result> m_wynik;
    int m_liczbaTabel = 0;
    int m_liczbaRekordow = 0;
    QElapsedTimer m_odswiezony;
};

extern TfrmAktualizacjaBaza *frmAktualizacjaBaza;
