#include "platform/ui/MessageBox.h"

#include "tests/support/UnansweredBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

using zx::ui::MessageBox;
using zx::ui::MessageRecord;
using zx::ui::MessageType;

namespace {

// Waits, inside the box's own event loop, for the modal box to appear, then hands it over.
void whenBoxShows(std::function<void(QMessageBox*)> act)
{
    QTimer::singleShot(0, [act]() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            act(box);
        else
            whenBoxShows(act);
    });
}

class MessageBoxSeam : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBox::reset();
        MessageBox::setUnansweredHandler({}); // these tests show real boxes
    }
    void TearDown() override
    {
        zx::test::failOnUnansweredBoxes();
        MessageBox::reset();
    }
};

struct RealBoxCase
{
    int buttons;
    QString press; ///< a button caption, or empty to use the window's close box
    int expected;
    QStringList captions;
};

class RealMessageBox : public MessageBoxSeam, public ::testing::WithParamInterface<RealBoxCase>
{
};

} // namespace

TEST_P(RealMessageBox, ButtonsHaveNoAcceleratorAndCloseBoxIsNeitherYesNorNo)
{
    const RealBoxCase& c = GetParam();
    QStringList captions;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenBoxShows([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            captions.append(button->text());
        if (c.press.isEmpty()) {
            box->close();
            return;
        }
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == c.press)
                QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    const int result = MessageBox::show(MessageType::Confirmation, "Confirm", "Drop User ?", c.buttons);

    EXPECT_EQ(result, c.expected);
    captions.sort();
    EXPECT_EQ(captions, c.captions);
    for (const QString& caption : std::as_const(captions))
        EXPECT_FALSE(caption.contains('&')) << caption.toStdString();
    EXPECT_EQ(title, "Confirm");
    EXPECT_EQ(text, "Drop User ?");
    EXPECT_EQ(icon, QMessageBox::Question);
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_FALSE(MessageBox::shown().first().answered);
    EXPECT_EQ(MessageBox::shown().first().result, c.expected);
}

TEST_F(MessageBoxSeam, ShortMessageLeavesRoomForItsWholeCaption)
{
    int width = 0;
    int captionWidth = 0;
    whenBoxShows([&](QMessageBox* box) {
        width = box->width();
        captionWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
        box->close();
    });
    MessageBox::show(MessageType::Warning, "Warning", "!", MessageBox::ButtonYes);
    // A title bar needs the caption plus its icon and three buttons (some 100 pixels or more).
    EXPECT_GE(width, captionWidth + 100);
}

INSTANTIATE_TEST_SUITE_P(YesNo, RealMessageBox,
    ::testing::Values(RealBoxCase {3, "Yes", MessageBox::Yes, {"No", "Yes"}},
        RealBoxCase {3, "No", MessageBox::No, {"No", "Yes"}}, RealBoxCase {3, "", MessageBox::Cancel, {"No", "Yes"}},
        RealBoxCase {1, "Yes", MessageBox::Yes, {"Yes"}}, RealBoxCase {1, "", MessageBox::Cancel, {"Yes"}}));

TEST_F(MessageBoxSeam, QueuedAnswersStandInForBoxesAndEveryBoxIsRecorded)
{
    MessageBox::enqueueAnswer(MessageBox::No);
    MessageBox::enqueueAnswer(MessageBox::Yes);
    EXPECT_EQ(MessageBox::pendingAnswers(), 2);

    EXPECT_EQ(MessageBox::show(MessageType::Confirmation, "Confirm", "Drop User ?", 3), MessageBox::No);
    EXPECT_EQ(MessageBox::show(MessageType::Error, "Error", "Select a record !", 1), MessageBox::Yes);
    EXPECT_EQ(MessageBox::pendingAnswers(), 0);

    const QList<MessageRecord> shown = MessageBox::shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].type, MessageType::Confirmation);
    EXPECT_EQ(shown[0].caption, "Confirm");
    EXPECT_EQ(shown[0].text, "Drop User ?");
    EXPECT_EQ(shown[0].buttons, 3);
    EXPECT_EQ(shown[0].result, MessageBox::No);
    EXPECT_TRUE(shown[0].answered);
    EXPECT_EQ(shown[1].type, MessageType::Error);
    EXPECT_EQ(shown[1].text, "Select a record !");
}

TEST_F(MessageBoxSeam, UnansweredBoxIsReportedInsteadOfBlocking)
{
    QList<MessageRecord> unexpected;
    MessageBox::setUnansweredHandler([&](const MessageRecord& record) { unexpected.append(record); });

    EXPECT_EQ(MessageBox::show(MessageType::Information, "Info", "User dropped !", 1), MessageBox::None);
    MessageBox::plain("select 1 from dual");

    ASSERT_EQ(unexpected.size(), 2);
    EXPECT_EQ(unexpected[0].text, "User dropped !");
    EXPECT_EQ(unexpected[1].type, MessageType::Plain);
    EXPECT_EQ(unexpected[1].buttons, MessageBox::ButtonOk);
    EXPECT_EQ(MessageBox::shown().size(), 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
