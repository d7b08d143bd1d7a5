#include "dbfpython.h"

#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace dbfpython {

namespace {

// Mazovia by the test's own table: the letter's byte, carried through cp437 by the writer.
const char *kPython = "import dbf, sys, json, os\n"
                      "M = dict(zip('ĄĆĘŁŃÓŚŹŻąćęłńóśźż', bytes([0x8F,0x95,0x90,0x9C,0xA5,0xA3,0x98,0xA0,0xA1,"
                      "0x86,0x8D,0x91,0x92,0xA4,0xA2,0x9E,0xA6,0xA7])))\n"
                      "def maz(s): return ''.join(bytes([M[c]]).decode('cp437') if c in M else c for c in s)\n"
                      "def demaz(s):\n"
                      "    R = {bytes([v]).decode('cp437'): k for k, v in M.items()}\n"
                      "    return ''.join(R.get(c, c) for c in s)\n";

} // namespace

QString mazoviaPython()
{
    return QString::fromUtf8(kPython);
}

// A dBase file by the other writer: the structure, its code page and the records as Python
// tuples; "maz" as the code page writes Mazovia letters. deleted lists records to mark.
void zapiszDbf(const QString &sciezka, const QString &struktura, const QString &kodowa, const QStringList &rekordy,
               const QList<int> &usuniete)
{
    const bool mazovia = kodowa == QLatin1String("maz");
    QString s = QString::fromUtf8(kPython) +
                QStringLiteral("t = dbf.Table(sys.argv[1], '%1', dbf_type='db3', codepage='%2')\n"
                               "t.open(dbf.READ_WRITE)\n")
                    .arg(struktura, mazovia ? QStringLiteral("cp437") : kodowa);
    for (const QString &r : rekordy)
        s += QStringLiteral("t.append(tuple(maz(v) if %1 and isinstance(v, str) else v for v in (%2,)))\n")
                 .arg(mazovia ? QStringLiteral("True") : QStringLiteral("False"), r);
    for (int u : usuniete)
        s += QStringLiteral("dbf.delete(t[%1])\n").arg(u);
    s += QStringLiteral("t.close()\n");
    testenv::runPython(s, {sciezka});
}

// The records as the other reader sees them, one JSON object per record (fields by lower-case
// name, texts stripped); with maz the letters are read by the Mazovia table.
QList<QJsonObject> czytajDbf(const QString &sciezka, bool mazovia)
{
    const QByteArray wynik = testenv::runPython(
        QString::fromUtf8(kPython) +
            QStringLiteral("t = dbf.Table(sys.argv[1]); t.open()\n"
                           "for r in t:\n"
                           "    if dbf.is_deleted(r): continue\n"
                           "    d = {}\n"
                           "    for f in t.field_names:\n"
                           "        v = r[f]\n"
                           "        if isinstance(v, str): v = v.rstrip(); v = demaz(v) if %1 else v\n"
                           "        elif v is not None and not isinstance(v, (int, bool)): v = str(v)\n"
                           "        d[f] = v\n"
                           "    print(json.dumps(d, ensure_ascii=False))\n")
                .arg(mazovia ? QStringLiteral("True") : QStringLiteral("False")),
        {sciezka});
    QList<QJsonObject> rekordy;
    for (const QByteArray &l : wynik.split('\n'))
        if (!l.trimmed().isEmpty())
            rekordy << QJsonDocument::fromJson(l).object();
    return rekordy;
}

// The DOS edition's counterparty exchange program, standing in: it records what it found in
// the exchange file (through the other reader) and answers with the next of its answers.
QString programKontr(const QString &folderSkryptu, const QString &odpowiedzi)
{
    const QString skrypt = QDir(folderSkryptu).filePath(QStringLiteral("wymiana.py"));
    QFile f(skrypt);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("import dbf, sys, json, os\n"
            "answers = sys.argv[1].split(',')\n"
            "name = sys.argv[-1]\n"
            "n = sum(1 for _ in open('wymiana.log')) if os.path.exists('wymiana.log') else 0\n"
            "path = [p for p in os.listdir('.') if p.upper() == name.upper() + '.DBF'][0]\n"
            "t = dbf.Table(path); t.open(dbf.READ_WRITE)\n"
            "r = t[0]\n"
            "d = {f: (r[f].rstrip() if isinstance(r[f], str) else r[f]) for f in t.field_names}\n"
            "d['plik'] = path\n"
            "open('wymiana.log', 'a').write(json.dumps(d, ensure_ascii=False) + '\\n')\n"
            "with r: r['do_jak'] = int(answers[min(n, len(answers) - 1)])\n"
            "t.close()\n");
    f.close();
    return QStringLiteral("/usr/bin/python3 \"%1\" %2").arg(skrypt, odpowiedzi);
}

QList<QJsonObject> wymiany(const QString &folder)
{
    QFile f(QDir(folder).filePath(QStringLiteral("wymiana.log")));
    QList<QJsonObject> w;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &l : f.readAll().split('\n'))
            if (!l.isEmpty())
                w << QJsonDocument::fromJson(l).object();
    return w;
}

// The DOS settlements program, standing in: it records every record of winknr.dbf and takes
// the file away (bierze) or leaves it.
QString programKNR(const QString &folderSkryptu, bool bierze)
{
    const QString skrypt = QDir(folderSkryptu).filePath(QStringLiteral("knr.py"));
    QFile f(skrypt);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("import dbf, sys, json, os\n"
            "t = dbf.Table('winknr.dbf'); t.open()\n"
            "with open('knr.log', 'w') as log:\n"
            "    for r in t:\n"
            "        if dbf.is_deleted(r): continue\n"
            "        d = {f: (r[f].rstrip() if isinstance(r[f], str) else (str(r[f]) if r[f] is not None else None)) for f in t.field_names}\n"
            "        log.write(json.dumps(d, ensure_ascii=False) + '\\n')\n"
            "t.close()\n"
            "if sys.argv[1] == 'bierze': os.remove('winknr.dbf')\n");
    f.close();
    return QStringLiteral("/usr/bin/python3 \"%1\" %2").arg(skrypt, bierze ? QStringLiteral("bierze") : QStringLiteral("zostawia"));
}

} // namespace dbfpython
