#include "WindowRules.h"

#include "TabOrder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolButton>

#include <limits>

namespace zx::ui {

void WindowRules::install()
{
    auto* rules = new WindowRules(qApp);
    qApp->installEventFilter(rules);
}

void lift_default_length_limit(QLineEdit* edit)
{
    if (edit->maxLength() == defaultLineEditLimit)
        edit->setMaxLength(std::numeric_limits<int>::max());
}

bool is_arranged_window(const QWidget* window)
{
    if (!window->isWindow() || qobject_cast<const QMainWindow*>(window))
        return false;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return false;
    // Qt's own dialogs (message boxes, file dialogs) arrange themselves.
    for (const char* own :
        {"QMessageBox", "QFileDialog", "QInputDialog", "QColorDialog", "QFontDialog", "QProgressDialog",
            "QErrorMessage", "QPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog", "QWizard"}) {
        if (window->inherits(own))
            return false;
    }
    return true;
}

bool is_destructive_button(const QWidget* button)
{
    static const QRegularExpression destructive(QStringLiteral("(^|_)(Del|Delete|Drop|Revoke|Purge)(_|$)"));
    return destructive.match(button->objectName()).hasMatch();
}

namespace {

bool isModal(const QWidget* window)
{
    return window->isWindow() && window->windowModality() != Qt::NonModal;
}

} // namespace

void WindowRules::modalShown(QWidget* modal)
{
    QWidget* below = QApplication::activeWindow();
    if (!below || below == modal)
        below = modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
    if (!below || below == modal)
        return;
    m_below.insert(modal, {below, below->focusWidget()});
    // A dialog shown again and again (most live as long as the program) is watched once.
    if (!m_watched.contains(modal)) {
        m_watched.insert(modal);
        connect(modal, &QObject::destroyed, this, [this, modal] {
            m_below.remove(modal);
            m_watched.remove(modal);
        });
    }
}

void WindowRules::modalHidden(QWidget* modal)
{
    const Below below = m_below.take(modal);
    if (!below.window || !below.window->isVisible())
        return;
    below.window->activateWindow();
    if (below.focus && below.focus->isVisible() && below.focus->isEnabled())
        below.focus->setFocus(Qt::ActiveWindowFocusReason);
}

void WindowRules::applyWidgetRules(QObject* widget)
{
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        if (is_arranged_window(button->window()))
            button->setAutoDefault(false);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        lift_default_length_limit(edit);
    else if (auto* area = qobject_cast<QScrollArea*>(widget))
        area->setFocusPolicy(Qt::NoFocus);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        memo->setTabChangesFocus(true);
    else if (auto* memo = qobject_cast<QTextEdit*>(widget))
        memo->setTabChangesFocus(true);
}

bool WindowRules::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        applyWidgetRules(watched);
        break;
    case QEvent::PolishRequest:
        // Every widget asks to be polished when the event loop next runs. One of a window not
        // shown is polished when the window shows (showing polishes all its widgets): only
        // the rules of its kind apply now, the style's polish waits.
        if (watched->isWidgetType() && !static_cast<QWidget*>(watched)->window()->isVisible()) {
            applyWidgetRules(watched);
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && (key->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
            // Tab goes round the window's stops in the order it shows them, whatever a widget
            // would do with it (a time box's sections, a tab page's hidden inputs).
            auto* focused = qobject_cast<QWidget*>(watched);
            QWidget* window = focused ? focused->window() : nullptr;
            if (window && is_arranged_window(window) && focused == QApplication::focusWidget()) {
                const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
                if (QWidget* next = next_stop(window, focused, forward)) {
                    focus_stop(next);
                    return true;
                }
            }
        }
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!enter)
            break;
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            if (is_destructive_button(button))
                return true;
            if (!button->isDefault() && !button->autoDefault() && button->isEnabled()) {
                button->click();
                return true;
            }
        } else if (auto* tool = qobject_cast<QToolButton*>(watched); tool && tool->isEnabled()) {
            tool->click();
            return true;
        }
        break;
    }
    case QEvent::Hide:
        if (auto* window = qobject_cast<QWidget*>(watched); window && !event->spontaneous() && m_below.contains(window))
            modalHidden(window);
        break;
    case QEvent::Show: {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && !event->spontaneous() && isModal(window) && !m_below.contains(window))
            modalShown(window);
        if (window && !event->spontaneous() && is_arranged_window(window)) {
            apply_tab_order(window);
            if (QWidget* first = first_field(window))
                first->setFocus(Qt::OtherFocusReason);
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zx::ui
