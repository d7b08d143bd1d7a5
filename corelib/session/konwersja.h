#pragma once
// The year-turn conversion of dictionaries: copies the rows of the older year's database that
// the newer one lacks, table by table, aligns the generators and moves the invoices whose VAT
// period belongs to the next year. The window TfrmAktualizacjaBaza drives it; the engine
// needs no window, so tests and the benchmark run it on two databases directly.

#include "ctabelaitem.h"

#include <ui/messagebox.h>

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace fb {
class Database;
class Transaction;
class Sql;
} // namespace fb

// What a run shows while it works. The window puts it on its log, label and bars; the
// defaults show only the message boxes.
class YearTurnView {
public:
    virtual ~YearTurnView() = default;
    virtual void clearLog() {}
    virtual void logLine(const QString &) {}
    virtual void statusText(const QString &) {}
    virtual void tableProgress(int /*position*/, int /*count*/) {}
    virtual void recordProgress(int /*position*/, int /*count*/) {}
    virtual void showBox(const QString &caption, const QString &text, ui::MessageBox::Icon icon);
};

class YearTurn {
public:
    enum class Result { Done, NotConnected, VersionMismatch, NoStartValue, Failed };

    // The catalogue of the run, in its order: table, key column, module code.
    struct Entry {
        const char *table;
        const char *key;
        const char *module;
    };
    static const std::vector<Entry> &catalogue();

    // Works on each database's default transaction (the session's tsnPop, tsnGlowna or
    // tsnNast); a database without one gets a transaction of the run's own.
    YearTurn(fb::Database &source, fb::Database &target, YearTurnView *view = nullptr);
    ~YearTurn();
    YearTurn(const YearTurn &) = delete;
    YearTurn &operator=(const YearTurn &) = delete;

    // The groups chosen: "Wszystkie", the texts of the other checked items ("Słowniki(KL)",
    // "FAKTURY_VAT", ...).
    bool bWszystkie = false;
    QStringList slZaznaczone;
    // Rows inserted between two commits of the target. A stopped run keeps what was
    // committed; the next run skips those rows by identifier range and key.
    int iPaczka = 1000;

    bool bWybrana(const CTabelaItem &tabela) const;
    bool bFaktury() const;

    // The whole run over the given tables (the catalogue when none are given).
    Result vKonwertujBazy(const QList<CTabelaItem *> &tabele = {});

    // Steps of the run, in their order.
    bool bSprawdzWersje();
    // The target's start value, set up on the first run; -1 stops the run.
    qint64 iUstalStart();
    // Rows inserted into the target, -1 when the table failed.
    int iKopiujTabele(const CTabelaItem &tabela, int iPozycja, int iLiczba);
    int iAktualizujGeneratory();
    void vPrzeniesFaktury();
    // Commits the run's work at its normal end; throws when the commit fails.
    void vZakoncz();

    qint64 iStart() const { return m_start; }
    int iLiczbaTabel() const { return m_tabele; }
    int iLiczbaRekordow() const { return m_rekordy; }
    int iPrzeniesioneFaktury() const { return m_faktury; }
    int iPrzeniesionePozycje() const { return m_pozycje; }

private:
    struct Copy;
    int iDodajRekord(Copy &kopia);
    QStringList slWspolneKolumny(const QString &sTabela);
    bool bTabelaIstnieje(const QString &sTabela, QString *sBrak);
    void vWczytajKatalog();
    QStringList slGeneratoryObjete(fb::Database &baza, fb::Transaction &tr);
    qint64 iNajwyzszyGenerator(fb::Database &baza, fb::Transaction &tr);
    void vUstawGeneratory(fb::Database &baza, fb::Transaction &tr, qint64 iWartosc);
    void vZatwierdz();
    void vLinia(const QString &s);
    void vStop(const QString &sTytul, const QString &sTekst);
    void vLog(const QString &s);

    fb::Database &m_zrodlo;
    fb::Database &m_cel;
    fb::Transaction *m_tz = nullptr;
    fb::Transaction *m_tc = nullptr;
    std::unique_ptr<fb::Transaction> m_wlasnaZ, m_wlasnaC;
    YearTurnView m_domyslny;
    YearTurnView *m_widok;
    QSet<QString> m_tabeleZrodla, m_tabeleCelu, m_generatoryCelu;
    bool m_katalog = false;
    qint64 m_start = -1;
    int m_tabele = 0, m_rekordy = 0, m_faktury = 0, m_pozycje = 0;
};
