#include "DBEdit.h"

#include "WindowRules.h"

namespace zx::ui {

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_link(new FieldLink(
          [this](const QVariant& value) {
              setText(m_dateTimeFormat.isEmpty() ? FieldLink::displayText(value)
                                                 : FieldLink::displayText(value, m_dateTimeFormat));
          },
          this))
{
    // A field's value shows whole, however long (the row can be filled before the edit is shown).
    lift_default_length_limit(this);
}

void DBEdit::setDateTimeFormat(const QString& format)
{
    m_dateTimeFormat = format;
    m_link->reload();
}

} // namespace zx::ui
