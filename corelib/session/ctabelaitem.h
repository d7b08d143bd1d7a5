#pragma once
// One table of the year-turn conversion: its name, the column that identifies a row for the
// users (empty when the table has none) and the code of the module it belongs to.

#include <QString>

class CTabelaItem {
public:
    CTabelaItem(const QString &tabela, const QString &klucz, const QString &modul)
        : sTabela(tabela), sKlucz(klucz), sModul(modul) {}

    QString sTabela;
    QString sKlucz;
    QString sModul;
};
