#pragma once
// The statements a query writes its rows with. They take :FIELD for the row's new value
// and :OLD_FIELD for the value it was read with.

#include <QObject>
#include <QStringList>

namespace fb {

class UpdateSql : public QObject {
    Q_OBJECT
public:
    explicit UpdateSql(QObject *parent = nullptr) : QObject(parent) {}
    QStringList insertSql, modifySql, deleteSql, refreshSql;
};

} // namespace fb
