#pragma once

#include <QApplication>

namespace zx::ui {

/// The console's application object. An exception that escapes an event handler (a server error
/// while a data set opens, a failed check) is shown in an error box and the program runs on.
/// Constructing it also installs the debug text display of scripts.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    /// Shows an escaped exception's text: a server error whole, with its error stack.
    static void showException(const QString& text);
};

} // namespace zx::ui
