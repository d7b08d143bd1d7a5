#include "datasource.h"
#include "dataset.h"

namespace fb {

DataSource::DataSource(QObject *parent) : QObject(parent) {}

DataSource::~DataSource()
{
    if (m_dataSet)
        m_dataSet->unregisterSource(this);
}

void DataSource::setDataSet(DataSet *ds)
{
    if (ds == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->unregisterSource(this);
    m_dataSet = ds;
    if (m_dataSet)
        m_dataSet->registerSource(this);
    if (m_enabled) {
        emit stateChanged();
        emit dataChanged(nullptr);
    }
}

void DataSource::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    if (on) {
        emit stateChanged();
        emit dataChanged(nullptr);
    }
}

bool DataSource::edit()
{
    if (!m_dataSet || !m_dataSet->active())
        return false;
    if (m_dataSet->isEditing())
        return true;
    if (!autoEdit || !m_dataSet->canModify())
        return false;
    m_dataSet->edit();
    return true;
}

void DataSource::datasetNotify(Field *f)
{
    if (m_enabled)
        emit dataChanged(f);
}

void DataSource::datasetState()
{
    if (m_enabled)
        emit stateChanged();
}

} // namespace fb
