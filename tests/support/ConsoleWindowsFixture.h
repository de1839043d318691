#pragma once

#include "shell/WindowRegistry.h"
#include "tests/support/DmFixture.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QDialog;

namespace zx::test {

/// The last link of the fixture chain: the console started as at start-up (main window, DM, the
/// logon windows and the windows of the area's window maker, if any), with DM logged on as ZANTORIX to a
/// private copy of the demo database. Message boxes are answered from the queue; a box nobody
/// expected fails the test.
///
///     class ItsFixture : public ConsoleWindowsFixture
///     {
///     protected:
///         ItsFixture() : ConsoleWindowsFixture(&zx::alerts::create_alerts_windows) { }
///     };
class ConsoleWindowsFixture : public DmFixture
{
public:
    /// Whether SetUp logs DM on, or leaves the console at its logon window.
    enum class Start { LoggedOn, AtLogon };

protected:
    explicit ConsoleWindowsFixture(zx::shell::WindowRegistry::WindowMaker windowMaker, Start start = Start::LoggedOn);

    void SetUp() override;
    void TearDown() override;
    void createConsole() override;
    void destroyConsole() override;

    /// Runs SQL on the database file itself, beside the console's session (a state the seed lacks).
    void execOnFile(const QString& sql) const;

    /// Runs open (a click on Add or Open), acts in the modal dialog it shows while that is shown,
    /// then closes the dialog if it is still open; returns the dialog shown, nullptr when none was.
    static QDialog* whileModal(const std::function<void()>& open, const std::function<void(QDialog*)>& act);
    /// whileModal for a known dialog, which must be the one shown; true when it was still open
    /// after work.
    static bool inModal(QDialog* dialog, const std::function<void()>& start, const std::function<void()>& work);

    std::unique_ptr<EmbeddedDatabase> m_db;

private:
    zx::shell::WindowRegistry::WindowMaker m_windowMaker;
    Start m_start;
};

} // namespace zx::test
