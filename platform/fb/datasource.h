#pragma once
// Connects a dataset to the controls that show it: they hear when the current row moves
// or a field changes, and nothing while the source is disabled or detached during a reload.

#include <QObject>

namespace fb {

class DataSet;
class Field;

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    DataSet *dataSet() const { return m_dataSet; }
    void setDataSet(DataSet *ds);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    // Controls put the dataset into edit state when the user starts typing.
    bool autoEdit = true;

    // Puts the dataset into edit state when autoEdit allows it; false when it cannot edit.
    bool edit();

signals:
    // The current row moved or was reloaded (field null), or one field's value changed.
    void dataChanged(fb::Field *field);
    void stateChanged();
    // The dataset is about to post: controls write what is still being typed.
    void updateRecord();

private:
    friend class DataSet;
    void datasetNotify(Field *f);
    void datasetState();
    void datasetUpdateRecord() { emit updateRecord(); }
    DataSet *m_dataSet = nullptr;
    bool m_enabled = true;
};

} // namespace fb
