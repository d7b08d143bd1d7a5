#pragma once
// The statements a query writes its rows with. They take :FIELD for the row's new value
// and :OLD_FIELD for the value it was read with.
//
// Statements made for a table (forTable / setTable) change a row more carefully than their
// modify text says: a save sets only the columns the edit changed, and only while each of
// them still holds the value it was read with (or already the new one), so two users
// changing one row never undo each other unseen. A row that no longer matches is not
// written, and the post fails with RowChangedError.

#include <QObject>
#include <QStringList>

#include <optional>

namespace fb {

class UpdateSql : public QObject {
    Q_OBJECT
public:
    explicit UpdateSql(QObject *parent = nullptr) : QObject(parent) {}
    QStringList insertSql, modifySql, deleteSql, refreshSql;

    struct Table {
        QString name;
        QStringList columns;   // read and written
        // Written when changed but never compared: what the program itself sets at every
        // save (who changed the row and when), which would otherwise make any two saves clash.
        QStringList unchecked;
        // Of those, the columns that say who changed the row last and when: written with every
        // save that writes the row, also when they hold the value read, since another user's
        // save may have put his name there meanwhile.
        QStringList stamp;
        QString key = QStringLiteral("ID");
        // The refresh reads the listed columns only (otherwise every column of the table).
        bool refreshListed = false;
    };

    // A new object named `name`, owned by `parent`, with the statements of `table`.
    static UpdateSql *forTable(QObject *parent, const QString &name, const Table &table);
    // Replaces the four statements with those of `table`.
    void setTable(const Table &table);
    // The table the statements were made for while the modify statement is still the one made
    // for it; null when the statements are written by hand.
    const Table *table() const;
    // The four statements and the table of another object.
    void copyFrom(const UpdateSql &other);

private:
    std::optional<Table> m_table;
    QStringList m_madeModify;
};

} // namespace fb
