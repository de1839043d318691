#include "RibbonTab.h"

#include "RibbonGroup.h"

#include <QHBoxLayout>

namespace zx::ui {

RibbonTab::RibbonTab(const QString& caption, QWidget* parent)
    : QWidget(parent)
    , m_caption(caption)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(4);
    m_layout->addStretch(1);
}

RibbonGroup* RibbonTab::addGroup(const QString& objectName, const QString& caption)
{
    auto* group = new RibbonGroup(caption, this);
    group->setObjectName(objectName);
    // Groups stand before the closing stretch.
    m_layout->insertWidget(m_layout->count() - 1, group);
    m_groups.append(group);
    return group;
}

} // namespace zx::ui
