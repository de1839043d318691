#pragma once

#include <QWidget>

class QHBoxLayout;

namespace zx::ui {

class RibbonGroup;

/// One page of the ribbon: groups side by side, left to right.
class RibbonTab : public QWidget
{
    Q_OBJECT

public:
    RibbonTab(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    RibbonGroup* addGroup(const QString& objectName, const QString& caption);
    QList<RibbonGroup*> groups() const { return m_groups; }

private:
    QString m_caption;
    QHBoxLayout* m_layout;
    QList<RibbonGroup*> m_groups;
};

} // namespace zx::ui
