#pragma once

#include "shell/WindowRegistry.h"
#include "tests/support/BoxFixture.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QDialog;

namespace zx::test {

/// The console started as at start-up (main window, DM, the logon windows and the windows of the
/// area's window maker), with DM logged on as ZANTORIX to a private copy of the demo database.
/// Message boxes are answered from the queue; a box nobody expected fails the test.
///
///     class ItsFixture : public ConsoleWindowsFixture
///     {
///     protected:
///         ItsFixture() : ConsoleWindowsFixture(&zx::alerts::create_alerts_windows) { }
///     };
class ConsoleWindowsFixture : public BoxFixture
{
protected:
    explicit ConsoleWindowsFixture(zx::shell::WindowRegistry::WindowMaker windowMaker);

    void SetUp() override;
    void TearDown() override;

    /// The first column of every row of a query, read afresh on DM's session.
    static QStringList column(const QString& sql);
    /// The first value of a query's first row; a null value when it has no row.
    static QVariant scalar(const QString& sql);

    /// Runs open (a click on Add or Open), acts in the modal dialog it shows while that is shown,
    /// then closes the dialog if it is still open; returns the dialog shown, nullptr when none was.
    static QDialog* whileModal(const std::function<void()>& open, const std::function<void(QDialog*)>& act);
    /// whileModal for a known dialog, which must be the one shown; true when it was still open
    /// after work.
    static bool inModal(QDialog* dialog, const std::function<void()>& start, const std::function<void()>& work);

    std::unique_ptr<EmbeddedDatabase> m_db;

private:
    zx::shell::WindowRegistry::WindowMaker m_windowMaker;
};

} // namespace zx::test
