#include "DBEdit.h"

namespace zx::ui {

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_link(new FieldLink([this](const QVariant& value) { setText(FieldLink::displayText(value)); }, this))
{
}

} // namespace zx::ui
