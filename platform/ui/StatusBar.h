#pragma once

#include <QStatusBar>

namespace zx::ui {

/// A status bar with one simple text that stays until replaced (QStatusBar's message with no
/// timeout); a double click on it is reported, so a window can show a long text whole.
class StatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit StatusBar(QWidget* parent = nullptr);

    QString text() const { return currentMessage(); }
    /// Sets the text and paints it at once, so it shows while a long call blocks the loop; the
    /// tooltip shows it whole.
    void setText(const QString& text);
    void clearText() { setText(QString()); }

Q_SIGNALS:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    /// Drops QStatusBar's size grip before the bar first shows: a bar never shown costs no
    /// relayout for it.
    void showEvent(QShowEvent* event) override;
};

} // namespace zx::ui
