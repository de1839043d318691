#include "NamedWidgets.h"

#include "platform/ui/InputColors.h"

#include <QLineEdit>

namespace zx::administration {

QLineEdit* input_edit(const QString& name, int maxLength, bool secret, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    if (secret) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    ui::InputColors::setEditable(edit, true);
    return edit;
}

QLineEdit* shown_edit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    ui::InputColors::setEditable(edit, false);
    return edit;
}

} // namespace zx::administration
