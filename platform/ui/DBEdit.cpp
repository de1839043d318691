#include "DBEdit.h"

#include "WindowRules.h"

namespace zx::ui {

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_link(new FieldLink([this](const QVariant& value) { setText(FieldLink::displayText(value)); }, this))
{
    // A field's value shows whole, however long (the row can be filled before the edit is shown).
    lift_default_length_limit(this);
}

} // namespace zx::ui
