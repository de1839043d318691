#pragma once

#include "tests/support/EmbeddedDatabase.h"

#include <QStringList>
#include <QVariant>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QDialog;

namespace zx::test {

/// A case title as a test name: letters and digits kept, every other character an underscore.
std::string caseName(const char* title);

/// The console started as at start-up (main window, DM, the issue windows registered), with DM
/// logged on as ZANTORIX to a private copy of the demo database. Message boxes are answered from
/// the queue; a box nobody expected fails the test.
class ItsFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// "caption: text" of every box shown since the last call, oldest first; the record is emptied.
    static QStringList takeBoxes();
    /// Queues answers for the next boxes.
    static void answer(std::initializer_list<int> answers);

    /// The first column of every row of a query, read afresh on DM's session.
    static QStringList column(const QString& sql);
    static QVariant scalar(const QString& sql);

    /// Starts something that shows the dialog modally (a click on Add or Open), works in the
    /// dialog while it is shown, and closes it if it is still open; true when it was still open.
    static bool inModal(QDialog* dialog, const std::function<void()>& start, const std::function<void()>& work);

    std::unique_ptr<EmbeddedDatabase> m_db;
};

} // namespace zx::test
