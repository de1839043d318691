#pragma once

#include <QFrame>

class QAction;
class QHBoxLayout;
class QToolButton;

namespace zx::ui {

/// A group of large buttons (icon above text) with its caption beneath them.
class RibbonGroup : public QFrame
{
    Q_OBJECT

public:
    RibbonGroup(const QString& caption, QWidget* parent = nullptr);

    /// The caption as given; "&&" shows as one ampersand.
    QString caption() const { return m_caption; }
    /// A large button that triggers the action and follows its text, icon and enabled state.
    QToolButton* addButton(QAction* action);
    QList<QToolButton*> buttons() const { return m_buttons; }

private:
    QString m_caption;
    QHBoxLayout* m_buttonRow;
    QList<QToolButton*> m_buttons;
};

} // namespace zx::ui
