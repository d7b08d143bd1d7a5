#pragma once
// The proof of the version history: a database's catalogue and rows as sorted lines, so two
// databases compare line by line; the reference schema; the databases the proof starts from.

#include "schemaupdate/cupdate.h"
#include "testing/dbfixture.h"
#include "testing/installation.h"
#include "testing/testenv.h"

#include <fb/database.h>
#include <fb/transaction.h>

#include <QSet>
#include <QStringList>
#include <QVariant>

#include <string>

namespace testy {

inline const QString kProgram = QStringLiteral("4.1.17.05");

// The current schema, made by the reference scripts (schema/reference).
QString bazaWzorcowa();

// The catalogue, one line per fact, sorted: domains, tables and columns (with character set
// and collation), keys, indexes, check constraints, procedures with their parameters,
// triggers, generators, exceptions with their messages and the rights granted. The bodies of
// the procedures and triggers named in `zTrescia` are compared too.
QStringList obrazSchematu(const QString &sciezka, const QSet<QString> &zTrescia);
// Generator values, "generator NAME = value", for the generators named (all when empty).
QStringList obrazGeneratorow(const QString &sciezka, const QSet<QString> &nazwy = {});
// Every row of every table but the upgrade's own log, "row TABLE: v1 | v2 ...", sorted.
QStringList obrazDanych(const QString &sciezka);

// Procedures and triggers that the steps after 4.1.12.02 (re)define, and the generators they
// create.
QSet<QString> obiektyKrokow();
QSet<QString> generatoryKrokow();

// Lines of `a` missing from `b`.
QStringList roznica(const QStringList &a, const QStringList &b);
// Lines one per row, for readable failures.
std::string tekst(const QStringList &l);
// Where an old database rightly differs from a new one.
QStringList bezZnanychRoznic(QStringList l);

QStringList wiersze(fb::Database &db, fb::Transaction &tr, const QString &select);
QStringList zapytanie(const QString &sciezka, const QString &select);
void wstaw(fb::Database &db, fb::Transaction &tr, const QString &sql, const QVariantList &wartosci = {});
QString plikTekstowy(const QString &sciezka);
// The database's forced writes as the engine reports them (1 on, 0 off).
int zapisWymuszony(const QString &sciezka);

// A company database as the versions before the first step left it: no version table yet.
QString bazaStara(const testenv::TempFolder &folder);
// Rows of a 4.1.12.02 database that the steps convert.
void wstawDane(const QString &sciezka);
// The number of steps of the version history, and those after `wersja`, from the engine's
// own history.
int liczbaKrokow(const QString &poWersji = QString(), const QString &doWersji = kProgram);

// A new company database from the creation scripts, at the creation version.
struct NowaBaza {
    testenv::TempFolder folder;
    testenv::Installation inst = testenv::copyInstallation(folder);
    QString logBledow = folder.file(QStringLiteral("update.txt"));

    schemaupdate::WynikAktualizacji aktualizuj(const QString &skrypty = QString())
    {
        return schemaupdate::aktualizujBaze(inst.companyDb, QString(), skrypty, kProgram, logBledow);
    }
};

} // namespace testy
