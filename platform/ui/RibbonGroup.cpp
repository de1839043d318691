#include "RibbonGroup.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::ui {

RibbonGroup::RibbonGroup(const QString& caption, QWidget* parent)
    : QFrame(parent)
    , m_caption(caption)
    , m_buttonRow(new QHBoxLayout)
{
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    m_buttonRow->setSpacing(2);
    layout->addLayout(m_buttonRow, 1);
    auto* label = new QLabel(QString(caption).replace(QLatin1String("&&"), QLatin1String("&")), this);
    label->setObjectName(QStringLiteral("ribbonGroupCaption"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

QToolButton* RibbonGroup::addButton(QAction* action)
{
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setObjectName(action->objectName().isEmpty() ? QString() : action->objectName() + QLatin1String("Button"));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    button->setMinimumWidth(56);
    m_buttonRow->addWidget(button);
    m_buttons.append(button);
    return button;
}

} // namespace zx::ui
