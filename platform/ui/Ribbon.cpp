#include "Ribbon.h"

#include "RibbonTab.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::ui {

namespace {
// The "Black" colour scheme: dark frame, light captions, pale pages.
const char* const blackScheme = R"(
zx--ui--Ribbon { background: #2b2b2b; }
zx--ui--Ribbon QTabBar::tab { background: #2b2b2b; color: #e8e8e8; padding: 4px 14px; border: none; }
zx--ui--Ribbon QTabBar::tab:selected { background: #f0f0f0; color: #000000; }
zx--ui--Ribbon QTabBar::tab:hover:!selected { background: #474747; }
zx--ui--Ribbon QStackedWidget { background: #f0f0f0; border-top: 1px solid #000000; }
zx--ui--Ribbon QToolBar { background: #2b2b2b; border: none; }
zx--ui--Ribbon QToolBar QToolButton { color: #e8e8e8; }
zx--ui--Ribbon QToolButton#ribbonApplicationButton { background: #1b1b1b; color: #ffffff; font-weight: bold;
                                                     padding: 3px 10px; border: 1px solid #5a5a5a; }
zx--ui--Ribbon QLabel#ribbonGroupCaption { color: #404040; }
)";
} // namespace

Ribbon::Ribbon(QWidget* parent)
    : QWidget(parent)
    , m_applicationButton(new QToolButton(this))
    , m_applicationMenu(new QMenu(this))
    , m_quickAccess(new QToolBar(this))
    , m_tabBar(new QTabBar(this))
    , m_pages(new QStackedWidget(this))
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(blackScheme));

    m_applicationButton->setObjectName(QStringLiteral("ribbonApplicationButton"));
    m_applicationButton->setText(tr("File"));
    m_applicationButton->setMenu(m_applicationMenu);
    m_applicationButton->setPopupMode(QToolButton::InstantPopup);
    m_applicationMenu->setObjectName(QStringLiteral("ribbonApplicationMenu"));
    m_quickAccess->setObjectName(QStringLiteral("ribbonQuickAccessToolBar"));
    m_quickAccess->setIconSize(QSize(16, 16));
    m_quickAccess->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_tabBar->setObjectName(QStringLiteral("ribbonTabBar"));
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    m_pages->setFixedHeight(96);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(2, 2, 2, 0);
    top->addWidget(m_applicationButton);
    top->addWidget(m_quickAccess);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(m_tabBar);
    layout->addWidget(m_pages);

    connect(m_tabBar, &QTabBar::currentChanged, this, &Ribbon::showPage);
}

RibbonTab* Ribbon::addTab(const QString& objectName, const QString& caption)
{
    auto* tab = new RibbonTab(caption, m_pages);
    tab->setObjectName(objectName);
    m_pages->addWidget(tab);
    m_tabs.append(tab);
    m_tabBar->addTab(caption);
    return tab;
}

RibbonTab* Ribbon::tab(const QString& objectName) const
{
    for (RibbonTab* tab : m_tabs) {
        if (tab->objectName() == objectName)
            return tab;
    }
    return nullptr;
}

void Ribbon::setTabVisible(RibbonTab* tab, bool visible)
{
    const int index = static_cast<int>(m_tabs.indexOf(tab));
    // Qt 6.4's tab bar forgets a pending relayout when a tab is set to the state it already has,
    // which leaves newly shown tabs undrawn; only real changes reach it.
    if (index < 0 || m_tabBar->isTabVisible(index) == visible)
        return;
    m_tabBar->setTabVisible(index, visible);
    // The tab bar moves off a tab it hides; keep the page in step.
    showPage(m_tabBar->currentIndex());
}

bool Ribbon::isTabVisible(RibbonTab* tab) const
{
    const int index = static_cast<int>(m_tabs.indexOf(tab));
    return index >= 0 && m_tabBar->isTabVisible(index);
}

QStringList Ribbon::visibleTabCaptions() const
{
    QStringList captions;
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (m_tabBar->isTabVisible(i))
            captions.append(m_tabs.at(i)->caption());
    }
    return captions;
}

RibbonTab* Ribbon::activeTab() const
{
    const int index = m_tabBar->currentIndex();
    return index >= 0 ? m_tabs.value(index) : nullptr;
}

void Ribbon::setActiveTab(RibbonTab* tab)
{
    const int index = static_cast<int>(m_tabs.indexOf(tab));
    if (index >= 0 && m_tabBar->isTabVisible(index))
        m_tabBar->setCurrentIndex(index);
}

void Ribbon::showPage(int index)
{
    if (index >= 0 && index < m_pages->count())
        m_pages->setCurrentIndex(index);
}

} // namespace zx::ui
