#include "NamedButton.h"

#include <QPushButton>

namespace zx::policies {

QPushButton* named_button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace zx::policies
