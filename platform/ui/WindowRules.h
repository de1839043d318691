#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class QLineEdit;
class QWidget;

namespace zx::ui {

/// The keyboard rules every window of the programs follows, decided here once (installed by
/// Application):
/// - no push button becomes a dialog's default on its own: Enter presses the focused button, and a
///   button only where a window binds Enter to it (EnterKeyFilter, or setDefault where asked);
/// - Tab and Shift+Tab go round the window's shown, enabled stops in the order the window shows
///   them (TabOrder's next_stop), out of every memo and time box, never to a hidden widget nor to
///   a scroll box, which shows no focus (its inputs take it);
/// - an edit without a length of its own takes any length (Qt would cut it at 32,767 characters);
/// - when one of our windows or dialogs is shown, Tab follows the order the window shows its
///   inputs in and the focus starts in the first field (a window's own showEvent may move it on);
/// - Enter on a focused tool button (the ribbon's) clicks it, as Space does; Enter never presses a
///   destructive button (Delete, Drop, Revoke, Purge): only Space or a click does;
/// - when a modal dialog or message box closes, the window below is active again with the focus
///   back in the control that had it, so the keyboard goes on where it was.
/// The rules of a widget's kind (buttons, edits, memos) apply when it is polished, or, in a window
/// not shown yet, when the event loop first runs: such a window is polished by the style when it
/// first shows, not before (most windows are created at start-up and many never show).
class WindowRules : public QObject
{
    Q_OBJECT

public:
    /// Installs the rules on the running application.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    /// Buttons are no default, edits take any length, Tab leaves memos, scroll boxes take no focus.
    static void applyWidgetRules(QObject* widget);
    void modalShown(QWidget* modal);
    void modalHidden(QWidget* modal);

    struct Below
    {
        QPointer<QWidget> window;
        QPointer<QWidget> focus;
    };
    QHash<QWidget*, Below> m_below; ///< by open modal window: where the keyboard was before it
    QSet<QWidget*> m_watched; ///< modal windows whose end forgets them (one connection each)
};

/// True for a button whose action destroys (a Delete, Drop, Revoke or Purge button by its name).
bool is_destructive_button(const QWidget* button);

/// Qt's default length limit of a line edit, which no window asks for.
inline constexpr int defaultLineEditLimit = 32767;
/// An edit still at Qt's default limit takes any length.
void lift_default_length_limit(QLineEdit* edit);

/// True for the windows the rules arrange when shown: ours, not Qt's own boxes, menus or popups
/// and not a main window.
bool is_arranged_window(const QWidget* window);

} // namespace zx::ui
