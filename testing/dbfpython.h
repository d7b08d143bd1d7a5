#pragma once
// dBase files of the DOS edition as another program makes and reads them (python3-dbf), and
// stand-ins for the DOS edition's two exchange programs, for the tests of the DOS exchange.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace dbfpython {

// The lines a test's Python script starts with: imports dbf, sys, json, os, and defines maz(s)
// and demaz(s), the Mazovia letters by the test's own table carried through cp437 and back.
QString mazoviaPython();

// A dBase III file: the structure ("NAME C(10); ..."), its code page ("maz" writes Mazovia
// letters by the test's own table) and the records as Python tuples; deleted lists the
// records (from 0) to mark deleted.
void zapiszDbf(const QString &sciezka, const QString &struktura, const QString &kodowa, const QStringList &rekordy,
               const QList<int> &usuniete = {});
// The live records, one object per record with fields by lower-case name, texts stripped;
// with mazovia the letters are read by the Mazovia table.
QList<QJsonObject> czytajDbf(const QString &sciezka, bool mazovia = false);

// The counterparty exchange program: a command line that, run in the exchange folder with
// "K<code>", records the record it found (one JSON line in wymiana.log of that folder, with
// "plik" the file's name) and answers in DO_JAK with the next of the comma-separated answers.
QString programKontr(const QString &folderSkryptu, const QString &odpowiedzi);
QList<QJsonObject> wymiany(const QString &folder);
// The settlements program: records every record of winknr.dbf in knr.log of its folder and
// takes the file away when bierze, else leaves it.
QString programKNR(const QString &folderSkryptu, bool bierze);

} // namespace dbfpython
