#include "BoxFixture.h"

#include "platform/ui/MessageBox.h"
#include "tests/support/UnansweredBoxes.h"

namespace zx::test {

namespace {
/// Boxes of the record that takeBoxes() has already returned.
qsizetype seenBoxes = 0;

/// "caption: text" of the boxes of the record from the first one on.
QStringList boxLines(qsizetype first, BoxFixture::BoxText text)
{
    const QList<zx::ui::MessageRecord> records = zx::ui::MessageBox::shown();
    QStringList lines;
    for (qsizetype i = first; i < records.size(); ++i) {
        const QString& shown = records.at(i).text;
        lines.append(records.at(i).caption + QStringLiteral(": ")
            + (text == BoxFixture::BoxText::Trimmed ? shown.trimmed() : shown));
    }
    return lines;
}
} // namespace

void BoxFixture::SetUp()
{
    zx::ui::MessageBox::reset();
    seenBoxes = 0;
    // A test of a real box may have lifted the handler; every fixture test runs with it.
    failOnUnansweredBoxes();
}

void BoxFixture::TearDown()
{
    EXPECT_EQ(zx::ui::MessageBox::pendingAnswers(), 0) << "answers left unused";
    // The unanswered-box handler stays: the program's next test, fixture or not, needs it.
    zx::ui::MessageBox::reset();
    seenBoxes = 0;
}

void BoxFixture::answer(std::initializer_list<int> answers)
{
    for (int each : answers)
        zx::ui::MessageBox::enqueueAnswer(each);
}

QStringList BoxFixture::takeBoxes(BoxText text)
{
    const qsizetype shown = zx::ui::MessageBox::shown().size();
    // A test that reset the record itself starts the count again.
    if (seenBoxes > shown)
        seenBoxes = 0;
    const QStringList lines = boxLines(seenBoxes, text);
    seenBoxes = shown;
    return lines;
}

QStringList BoxFixture::boxes()
{
    return boxLines(0, BoxText::AsShown);
}

} // namespace zx::test
