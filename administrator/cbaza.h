#pragma once
// The script runner: builds a new database from the creation scripts carried as resources,
// and grants the application's account its rights on what the scripts created.
//
// DDL scripts (T_ADMIN, T_WZOR) start after the header line "DEFAULT CHARACTER SET WIN1250;",
// end statements with ";" and, in the procedure and trigger sections, bodies with "^".
// Data scripts (T_START_*) hold one statement a line under "//" lines naming the table.
// A failing statement is written to the log and the run goes on; iBledy() counts them.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TdmSql;

namespace fb {
class Database;
class Transaction;
class Sql;
}

class CBaza {
public:
    CBaza(TdmSql *pModul, fb::Database *pBaza, fb::Transaction *pTransakcja, const QString &sPlikLogu);
    ~CBaza();
    CBaza(const CBaza &) = delete;
    CBaza &operator=(const CBaza &) = delete;

    // Runs a DDL script; false only when the script cannot be read.
    bool iWykonajSkrypt(const QString &sZasob);
    // Runs a data script through `sql` (bound to the same database and transaction).
    void vWczytajSkrypt(fb::Sql *sql, const QString &sZasob);
    // Cuts one data-script line: up to its first ";", without /* */ comments and leading
    // blanks. Without bZostawSrednik the ";" sets bKoniecInstrukcji instead of being kept.
    // Throws std::runtime_error for a line that cannot be cut (a lone "/" at its end).
    QString sPobierzLinie(const QString &sLinia, bool bZostawSrednik);
    // Executes what `sql` holds; a failure is logged and counted.
    void vWykonaj(fb::Sql *sql);
    // 'p' procedure and trigger sections, 'l' statement sections, 'n' anything else.
    static char cRodzajSekcji(const QString &sLinia);
    // Grants `sUzytkownik` every right on the tables and views, EXECUTE on the procedures and
    // USAGE on the generators and exceptions, then reports the counts (a box, or a status
    // line when the module shows no boxes).
    void vNadajUprawnienia(const QString &sUzytkownik, bool bRaport = true);
    // Runs one statement on its own and commits; any error is swallowed.
    void vWykonajPolecenie(const QString &sPolecenie);

    // Where a script's text comes from: the compiled-in resource ":/skrypty/<name>", or the
    // file itself when the name is a path.
    static QString sSciezkaZasobu(const QString &sZasob);
    // The script's lines (UTF-8; CR LF, CR and LF all end a line); false when it is missing.
    static bool bWczytajLinie(const QString &sZasob, QStringList *linie);

    int iBledy() const { return m_iBledy; }           // failed statements so far
    // The first failure's engine text and the beginning of its statement ("" without one).
    const QString &sPierwszyBlad() const { return m_sPierwszyBlad; }
    // True: the run stops at its first failure (later statements would only fail on what
    // the failed one should have made, and hide its cause).
    bool bPrzerwijPrzyBledzie = false;
    // Asked before every statement: a text (the disk has no room left for the database) stops
    // the script there as its failure, before the engine runs into the full disk.
    std::function<QString()> sprawdzMiejsce;
    int iWykonane() const { return m_iWykonane; }     // statements sent so far
    const QString &sRaportUprawnien() const { return m_sRaport; }
    // Commits what the open transaction holds (the runner commits every few hundred data
    // statements and at the end of each script).
    void vZatwierdz();

    bool bKoniecInstrukcji = false;
    TdmSql *pModul = nullptr;
    fb::Database *pBaza = nullptr;
    fb::Transaction *pTransakcja = nullptr;
    QString sPlikLogu;

private:
    struct Polecenie {
        QStringList instrukcja;
        QString sLinia;
        bool bTrybProcedur = false;
    };
    void vWykonajDdl(const QStringList &instrukcja, const QString &sLinia, bool bTrybProcedur);
    bool bWykonajJedno(const QString &sTekst, QString *sBlad);
    bool bBrakMiejsca(QString *sBlad);
    void vZatwierdzPartie();
    void vWycofaj();
    void vLogujBladDdl(const Polecenie &p, const QString &sBlad);
    void vLoguj(const QString &sTekst);
    void vZapiszLog();
    void vBladOgolny(const QString &sTekst);

    void vZapamietajBlad(const QString &sBlad, const QString &sInstrukcja);
    bool bPrzerwana() const { return bPrzerwijPrzyBledzie && m_iBledy > 0; }

    int m_iBledy = 0;
    QString m_sPierwszyBlad;
    int m_iWykonane = 0;
    int m_iNiezatwierdzone = 0;
    QString m_sRaport;
    QString m_sLog; // entries not yet written to sPlikLogu
    std::vector<Polecenie> m_partia; // definitions executed but not yet committed
};

// Appends text to a log file in code page 1250 with CR LF line ends; the file is replaced
// whole, so a failure leaves the old log as it was.
bool bDopiszDoLogu(const QString &sPlik, const QString &sTekst, QString *sBlad = nullptr);
