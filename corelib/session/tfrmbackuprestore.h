#pragma once
// The backup and restore window of the company database. In archive mode it writes a backup
// file through the engine's backup service (or the gbak tool on this computer); in restore
// mode it restores the database from such a file. It needs no session: the program opens it
// for restoring after the user has logged out.

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QStringList>

class QAction;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TfrmBackupRestore : public QDialog {
    Q_OBJECT
public:
    // `sHost` empty: the database is a file this process opens itself (embedded engine);
    // otherwise the server holding `sBaza` (a path on that server).
    TfrmBackupRestore(QWidget *owner, bool bAutoStart, const QString &sHaslo, bool bArchiwizacja,
                      const QString &sBaza, const QString &sHost);
    ~TfrmBackupRestore() override;

    QLineEdit *edtHost = nullptr;
    QLineEdit *edtBaza = nullptr;
    QLineEdit *edtArchiwum = nullptr;
    QToolButton *btnArchiwum = nullptr;
    QCheckBox *chbLokalny = nullptr;
    QPlainTextEdit *memArchiwum = nullptr;
    QPushButton *btnWykonaj = nullptr;
    QAction *actArchiwizuj = nullptr;
    QAction *actPrzywroc = nullptr;
    QAction *actOpen = nullptr;

    // The folder the gbak tool is run from; found at construction, may be changed before use.
    QString sKatalogNarzedzi;

    // The archive file proposed for a database path at a moment: the path up to its first
    // ".gdb" or ".fdb" (any letter case; the whole path when it has neither), "_", the date
    // as yyyyMMdd, "_", the time as HHmmss and ".gbk".
    static QString sProponowanaNazwa(const QString &sBaza, const QDateTime &chwila);
    // The folder holding gbak: the installation's Firebird folder (or its bin) when it has
    // the tool, else the folder the system finds it in, else /usr/bin.
    static QString sZnajdzKatalogNarzedzi(const QString &sKatalogFirebird);
    // Removes the trial copies that restores of the local database `sBaza` killed part way
    // left beside it ("<name>.odtwarzanie-*"); those of a restore still running stay.
    // Returns how many files were removed.
    static int iUsunKopieProbne(const QString &sBaza);

    // True once a backup ended without error and its file is there and not empty.
    bool bArchiwumUtworzone() const { return m_utworzone; }
    // The backup file that was written (valid with bArchiwumUtworzone).
    QString sUtworzonyPlik() const { return m_utworzonyPlik; }
    // True once a restore replaced the database.
    bool bOdtworzono() const { return m_odtworzono; }
    // The text shown when the window closes (empty: nothing is shown).
    QString sWynik() const { return m_wynik; }

    void actArchiwizujExecute();
    void actPrzywrocExecute();
    void actOpenExecute();

    void done(int wynik) override;

    // What a line of the copying tool's report tells, in Polish ("Tabela 3 z 40: JV_DEKRETY"),
    // empty for the lines that tell nothing to the user; `iTabela` and `iTabel` count the
    // tables of the run (the tables listed before their data are the whole).
    static QString sPostepPoPolsku(const QString &linia, int &iTabela, int &iTabel);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void vDopisz(const QString &linia);
    // A line of the tool's report: the daily log keeps it as the tool wrote it; the window
    // shows what it tells in Polish.
    void vDopiszNarzedzie(const QString &linia);
    // *zapisany: the file written (on a server the chosen name may have been taken already).
    bool bArchiwizujUsluga(const QString &plik, QString *zapisany);
    bool bArchiwizujGbak(const QString &plik, QString *zapisany);
    bool bPlikArchiwumGotowy(const QString &plik, const QStringList &linie) const;
    // The cause a failed backup's tool or service names (a full disk, a folder without the right
    // to write, a refused password), in Polish; empty when it names none of them. bLokalny: the
    // file is written on this computer, whose folder's free room may be looked at.
    static QString sPowodArchiwizacji(const QString &sTekstNarzedzia, const QString &plik, bool bLokalny);
    // The same for a restore that failed, by the engine's text and the database it restores;
    // empty when the text names no cause told in Polish.
    static QString sPowodOdtworzenia(const QString &sTekstSilnika, const QString &baza);
    void vBladArchiwizacji(const QString &szczegoly);
    bool bOdtworz(const QString &plik, QString *blad);

    bool m_autoStart = false;
    bool m_pierwszaAktywacja = true;
    QString m_haslo;
    bool m_archiwizacja = true;
    QString m_baza;
    QString m_host;
    QString m_wynik;
    QString m_opisBledu; // the last restore's failure as the user reads it
    bool m_utworzone = false;
    QString m_utworzonyPlik;
    bool m_odtworzono = false;
    int m_iTabela = 0, m_iTabel = 0;
};
