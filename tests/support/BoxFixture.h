#pragma once

#include "platform/ui/MessageBox.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <initializer_list>

namespace zx::test {

/// A test whose message boxes are answered from the queue: each test starts with no queued answer
/// and an empty record, a box nobody expected fails it, and an answer left unused fails it too.
class BoxFixture : public ::testing::Test
{
public:
    /// How a box's text is given back: trimmed of the line ends and blanks around it, or as shown.
    enum class BoxText { Trimmed, AsShown };

protected:
    void SetUp() override;
    void TearDown() override;

    /// Queues answers for the next boxes, first answer first.
    static void answer(std::initializer_list<int> answers);
    /// "caption: text" of every box shown since the last call, oldest first.
    static QStringList takeBoxes(BoxText text = BoxText::Trimmed);
    /// "caption: text" of every box shown in this test, oldest first, texts as shown.
    static QStringList boxes();
};

} // namespace zx::test
