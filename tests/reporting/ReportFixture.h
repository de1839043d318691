#pragma once

#include "tests/support/ConsoleWindowsFixture.h"

#include <QTemporaryDir>

namespace zx::reporting {
class Tfr_REP_CENTER;
}

namespace zx::test {

/// The reporting center over a private demo database, activated, its temporary files in a
/// directory of the test's own.
class ReportFixture : public ConsoleWindowsFixture
{
protected:
    ReportFixture();
    void SetUp() override;
    void TearDown() override;

    zx::reporting::Tfr_REP_CENTER& center() const;
    /// Searches for the name and loads the first report found.
    void load(const QString& name);
    /// The control of the center by name, cast to its kind; nullptr when missing.
    template<typename T> T* control(const QString& name) const
    {
        return findControl(name) ? qobject_cast<T*>(findControl(name)) : nullptr;
    }
    QWidget* findControl(const QString& name) const;
    /// Runs the action answering its boxes in order (Yes by default) and returns "caption: text"
    /// of every box it showed.
    QStringList boxesOf(const std::function<void()>& action, std::initializer_list<int> answers = {6});
    /// The result rows' values of one field, as shown.
    QStringList resultColumn(const QString& field) const;

    QTemporaryDir m_dir;
};

} // namespace zx::test
