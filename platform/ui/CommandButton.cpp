#include "CommandButton.h"

#include <QPushButton>

namespace zx::ui {

QPushButton* command_button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace zx::ui
