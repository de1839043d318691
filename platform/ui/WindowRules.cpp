#include "WindowRules.h"

#include "TabOrder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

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

bool WindowRules::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            if (is_arranged_window(button->window()))
                button->setAutoDefault(false);
        } else if (auto* edit = qobject_cast<QLineEdit*>(watched))
            lift_default_length_limit(edit);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(watched))
            memo->setTabChangesFocus(true);
        else if (auto* memo = qobject_cast<QTextEdit*>(watched))
            memo->setTabChangesFocus(true);
        break;
    case QEvent::KeyPress: {
        auto* button = qobject_cast<QPushButton*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (button && enter && !button->isDefault() && !button->autoDefault() && button->isEnabled()
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            button->click();
            return true;
        }
        break;
    }
    case QEvent::Show: {
        auto* window = qobject_cast<QWidget*>(watched);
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
