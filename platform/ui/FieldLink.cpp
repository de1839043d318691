#include "FieldLink.h"

#include "DatePicker.h"
#include "NumberText.h"
#include "platform/db/DataSet.h"

#include <QDateTime>

namespace zx::ui {

FieldLink::FieldLink(Show show, QObject* parent)
    : QObject(parent)
    , m_show(std::move(show))
{ }

void FieldLink::setDataBinding(db::DataSet* dataSet, const QString& field)
{
    for (auto& connection : m_connections)
        disconnect(connection);
    m_dataSet = dataSet;
    m_field = field;
    if (dataSet) {
        m_connections[0] = connect(dataSet, &db::DataSet::opened, this, &FieldLink::reload);
        m_connections[1] = connect(dataSet, &db::DataSet::closed, this, &FieldLink::reload);
        m_connections[2] = connect(dataSet, &db::DataSet::rowsReset, this, &FieldLink::reload);
        m_connections[3] = connect(dataSet, &db::DataSet::currentRowChanged, this, &FieldLink::reload);
        m_connections[4] = connect(dataSet, &db::DataSet::rowChanged, this, &FieldLink::rowChanged);
    }
    reload();
}

db::DataSet* FieldLink::dataSet() const
{
    return m_dataSet;
}

QVariant FieldLink::value() const
{
    if (!m_dataSet || !m_dataSet->isActive())
        return {};
    return m_dataSet->fieldValue(m_field);
}

void FieldLink::reload()
{
    m_show(value());
}

void FieldLink::rowChanged(int row)
{
    if (m_dataSet && row == m_dataSet->currentRow())
        reload();
}

QString FieldLink::displayText(const QVariant& value)
{
    if (value.isNull())
        return {};
    // A date-time shows whole, a time of midnight included (01-01-2016 00:00:00), as the grids show
    // it; a date alone is a date.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(DatePicker::format + QStringLiteral(" HH:mm:ss"));
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(DatePicker::format);
    if (value.typeId() == QMetaType::Double)
        return numberText(value.toDouble());
    return value.toString();
}

QString FieldLink::displayText(const QVariant& value, const QString& dateTimeFormat)
{
    if (!value.isNull() && value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(dateTimeFormat);
    return displayText(value);
}

} // namespace zx::ui
