#include "DBCheckBox.h"

namespace zx::ui {

DBCheckBox::DBCheckBox(QWidget* parent)
    : DBCheckBox(QString(), parent)
{ }

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
    , m_link(new FieldLink(
          [this](const QVariant& value) { setChecked(!value.isNull() && value.toString() == m_valueChecked); }, this))
{ }

void DBCheckBox::setValueChecked(const QString& value)
{
    m_valueChecked = value;
    if (m_link->dataSet())
        m_link->reload();
}

void DBCheckBox::setValueUnchecked(const QString& value)
{
    m_valueUnchecked = value;
}

} // namespace zx::ui
