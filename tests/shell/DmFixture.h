#pragma once

#include "platform/ui/MessageBox.h"
#include "shell/UnitDM.h"
#include "tests/support/UnansweredBoxes.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace zx::test {

/// A fresh data module per test; message boxes are answered from the queue, and a box nobody
/// expected fails the test instead of blocking it.
class DmFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zx::ui::MessageBox::reset();
        zx::test::failOnUnansweredBoxes();
        zx::shell::TDM::create();
    }

    void TearDown() override
    {
        EXPECT_EQ(zx::ui::MessageBox::pendingAnswers(), 0) << "answers left unused";
        zx::shell::set_debug_mode(false);
        zx::shell::TDM::destroy();
        zx::ui::MessageBox::reset();
    }

    /// "caption: text" of every box shown, oldest first.
    static QStringList boxes()
    {
        QStringList shown;
        for (const zx::ui::MessageRecord& record : zx::ui::MessageBox::shown())
            shown.append(record.caption + QStringLiteral(": ") + record.text);
        return shown;
    }
};

} // namespace zx::test
