#include "platform/db/Script.h"
#include "platform/db/ServerError.h"
#include "platform/ui/MessageBox.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using zx::ui::MessageBox;
using zx::ui::MessageType;

namespace {

class ExceptionDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBox::reset();
        MessageBox::setUnansweredHandler([](const zx::ui::MessageRecord& record) {
            ADD_FAILURE() << "unexpected box: " << record.text.toStdString();
        });
    }
    void TearDown() override
    {
        EXPECT_EQ(MessageBox::pendingAnswers(), 0);
        MessageBox::setUnansweredHandler({});
        MessageBox::reset();
    }
};

struct ThrowCase
{
    const char* name;
    bool fromTimer; ///< a posted event rather than a click
    std::function<void()> raise;
    QString shown;
};

class ThrownFromSlot : public ExceptionDisplay, public ::testing::WithParamInterface<ThrowCase>
{
};

const QString applicationError = QStringLiteral("ORA-20010: User not found !\n"
                                                "ORA-06512: at \"ZANTORIX.P_ACM_USER_DROP\", line 12");

} // namespace

TEST_P(ThrownFromSlot, TextIsShownAndTheProgramRunsOn)
{
    const ThrowCase& c = GetParam();
    MessageBox::enqueueAnswer(MessageBox::Ok);
    if (c.fromTimer) {
        QTimer::singleShot(0, c.raise);
        EXPECT_TRUE(QTest::qWaitFor([] { return MessageBox::shown().size() == 1; }, 2000));
    } else {
        QPushButton button("Drop");
        QObject::connect(&button, &QPushButton::clicked, c.raise);
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
    }
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().type, MessageType::Error);
    EXPECT_EQ(MessageBox::shown().first().text, c.shown);

    // Events are still delivered afterwards.
    bool ranOn = false;
    QTimer::singleShot(0, [&ranOn] { ranOn = true; });
    EXPECT_TRUE(QTest::qWaitFor([&ranOn] { return ranOn; }, 2000));
}

INSTANTIATE_TEST_SUITE_P(Errors, ThrownFromSlot,
    ::testing::Values(ThrowCase {"ServerErrorOnClick", false,
                          [] { throw zx::db::ServerError(20010, applicationError); }, applicationError},
        ThrowCase {"ServerErrorOnTimer", true,
            [] { throw zx::db::ServerError::oracle(942, "table or view does not exist"); },
            "ORA-00942: table or view does not exist"},
        ThrowCase {"StdExceptionOnClick", false, [] { throw std::runtime_error("bad row"); }, "bad row"}),
    [](const ::testing::TestParamInfo<ThrowCase>& info) { return info.param.name; });

TEST_F(ExceptionDisplay, ScriptInDebugShowsEachCommandInAPlainBoxBeforeItRuns)
{
    zx::db::Script script;
    script.setDebug(true);
    script.setLines({"EXEC SQL EXECUTE ", "BEGIN", "-- Name = RUN1", "P_SYS_TRAIL_TRANS;", "END;", "/"});
    MessageBox::enqueueAnswer(MessageBox::Ok);
    script.execute();

    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().type, MessageType::Plain);
    EXPECT_EQ(MessageBox::shown().first().text, "BEGIN\n-- Name = RUN1\nP_SYS_TRAIL_TRANS;\nEND;");
    ASSERT_NE(script.command("RUN1"), nullptr);
    EXPECT_EQ(script.command("RUN1")->errorCode, 3114);
}

TEST(ApplicationLook, WindowsAndPanelsAreSilver)
{
    QWidget window;
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    // Disabled labels stay readable on silver: clearly darker than the window.
    const QColor disabled = window.palette().color(QPalette::Disabled, QPalette::WindowText);
    EXPECT_LT(disabled.lightness() + 60, window.palette().color(QPalette::Window).lightness());
}
