#include "DBMemo.h"

namespace zx::ui {

DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent)
    , m_link(new FieldLink([this](const QVariant& value) { setPlainText(FieldLink::displayText(value)); }, this))
{ }

} // namespace zx::ui
