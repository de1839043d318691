#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace zx::ui {

/// Shown while a server call runs longer than a moment: the program stays painted, and Stop (or
/// Escape) cancels the call on the server, which then ends with ORA-01013. Modal, so nothing else
/// starts meanwhile; it closes itself when the call has ended.
class LongCallBox : public QDialog
{
    Q_OBJECT

public:
    /// Hands the box to the database binding as the sessions' long-call wait; done once at start-up.
    static void install();

    /// Waits for ended() to hold, serving events and showing the box; cancel() is called after
    /// Stop until the call has ended (a cancel that comes before the call starts is lost).
    static void wait(const std::function<bool()>& ended, const std::function<void()>& cancel);

    void reject() override;

private:
    explicit LongCallBox(QWidget* parent);
    void stop();

    QLabel* m_text;
    QPushButton* m_stop;
    bool m_stopping = false;
};

} // namespace zx::ui
