#include "NamedWidgets.h"

#include "platform/ui/InputColors.h"
#include "platform/ui/NamedWidget.h"

#include <QLineEdit>

namespace zx::administration {

QLineEdit* input_edit(QWidget* parent, const QString& name, int maxLength, bool secret)
{
    auto* edit = ui::named<QLineEdit>(parent, name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    if (secret) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    ui::InputColors::setEditable(edit, true);
    return edit;
}

QLineEdit* shown_edit(QWidget* parent, const QString& name)
{
    auto* edit = ui::named<QLineEdit>(parent, name);
    ui::InputColors::setEditable(edit, false);
    return edit;
}

} // namespace zx::administration
