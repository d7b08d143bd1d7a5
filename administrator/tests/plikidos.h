#pragma once
// DOS edition folders for the conversion tests: dBase III tables written by the independent
// writer (python3-dbf), texts in Latin-2 (code page 852) or in Mazovia (by the test's own
// table of the 18 letters, shared with the exchange tests).

#include "testing/dbfpython.h"
#include "testing/testenv.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

namespace plikidos {

enum class Strona { Latin2, Mazovia };

struct Tabela {
    QString nazwa;   // file name as the DOS edition writes it (KPK.DBF, kpk.dbf)
    QString pola;    // python3-dbf field list: "SYM_KONTA C(12); NAZW_KONTA C(40)"
    QJsonArray wiersze; // each an array of values in field order; dates "YYYY-MM-DD", null blank;
                        // a row given as usuniety(...) is written marked deleted
};

// Writes the tables into the folder in one run of the writer.
inline void zapisz(const QString &folder, const QList<Tabela> &tabele, Strona strona)
{
    QJsonArray lista;
    for (const Tabela &t : tabele)
        lista.append(QJsonObject{{QStringLiteral("plik"), folder + QLatin1Char('/') + t.nazwa},
                                 {QStringLiteral("pola"), t.pola},
                                 {QStringLiteral("wiersze"), t.wiersze}});
    QTemporaryDir tmp;
    const QString opis = tmp.filePath(QStringLiteral("tabele.json"));
    QFile f(opis);
    f.open(QIODevice::WriteOnly);
    f.write(QJsonDocument(lista).toJson());
    f.close();
    testenv::runPython(dbfpython::mazoviaPython() + QStringLiteral(R"(
mazovia = sys.argv[2] == 'mazovia'
def tekst(s):
    return maz(s) if mazovia else s
for t in json.load(open(sys.argv[1], encoding='utf-8')):
    tab = dbf.Table(t['plik'], t['pola'], dbf_type='db3', codepage='cp437' if mazovia else 'cp852')
    tab.open(dbf.READ_WRITE)
    typy = [tab.field_info(n).field_type for n in tab.field_names]
    for w in t['wiersze']:
        usuniety = isinstance(w, dict)
        if usuniety:
            w = w['usuniety']
        rek = {}
        for n, typ, v in zip(tab.field_names, typy, w):
            if v is None:
                continue
            if typ == dbf.FieldType.DATE:
                rok, mies, dz = map(int, v.split('-'))
                v = dbf.Date(rok, mies, dz)
            elif typ == dbf.FieldType.CHAR:
                v = tekst(v)
            rek[n] = v
        tab.append(rek)
        if usuniety:
            dbf.delete(tab[-1])
    tab.close()
)"),
                       {opis, strona == Strona::Mazovia ? QStringLiteral("mazovia") : QStringLiteral("latin2")});
}

inline QJsonArray w(std::initializer_list<QJsonValue> v) { return QJsonArray(v); }
// A row the file keeps marked deleted.
inline QJsonObject usuniety(std::initializer_list<QJsonValue> v) { return QJsonObject{{QStringLiteral("usuniety"), QJsonArray(v)}}; }

} // namespace plikidos
