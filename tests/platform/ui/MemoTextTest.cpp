#include "platform/ui/MemoText.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

using zx::ui::LineBreaks;

namespace {

struct MemoCase
{
    const char* name;
    LineBreaks lineBreaks;
    QString before; ///< the memo's text, "|" where the cursor stands
    QString typed; ///< typed at the cursor (pasted when it holds more than one character)
    QString after;
};

class MemoLimit : public ::testing::TestWithParam<MemoCase>
{
};

} // namespace

// A memo of at most 10 characters as sent: what it takes is what the server takes, and a full memo
// refuses what comes beyond the limit wherever the cursor is, keeping the end of its text.
TEST_P(MemoLimit, RefusesTheExcessAndKeepsItsEnd)
{
    const MemoCase& c = GetParam();
    QPlainTextEdit memo;
    zx::ui::limit_memo(&memo, 10, c.lineBreaks);
    const qsizetype cursorAt = c.before.indexOf('|');
    memo.setPlainText(QString(c.before).remove('|'));
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(int(cursorAt));
    memo.setTextCursor(cursor);
    if (c.typed == "\n") {
        QTest::keyClick(&memo, Qt::Key_Return);
    } else if (c.typed.size() == 1) {
        QTest::keyClicks(&memo, c.typed);
    } else {
        QApplication::clipboard()->setText(c.typed);
        memo.paste();
    }
    EXPECT_EQ(memo.toPlainText(), c.after);
    if (c.lineBreaks == LineBreaks::CrLf) {
        EXPECT_LE(zx::ui::memo_text(&memo).size(), 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Memos, MemoLimit,
    ::testing::Values(MemoCase {"TypedInTheMiddleOfAFullMemo", LineBreaks::AsTyped, "abcde|fghij", "x", "abcdefghij"},
        MemoCase {"PastedInTheMiddleTakesWhatFits", LineBreaks::AsTyped, "abc|defg", "12345", "abc123defg"},
        MemoCase {"ALineBreakCountsTwiceWhenSentAsCrLf", LineBreaks::CrLf, "abcd\nefg|h", "xyz", "abcd\nefgh"},
        MemoCase {"ALineBreakCountsOnceWhenSentAsTyped", LineBreaks::AsTyped, "abcd\nefg|h", "xyz", "abcd\nefgxh"},
        MemoCase {"TheLastFreePlaceTakesNoLineBreak", LineBreaks::CrLf, "abcdefgh|i", "\n", "abcdefghi"},
        MemoCase {"RoomLeftTakesTheTypedText", LineBreaks::CrLf, "ab|c", "x", "abxc"}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored text whose bare line breaks, sent as carriage return and line feed, take it beyond the
// memo's limit shows whole, not cut; typing into it is refused as into any full memo.
TEST(MemoText, AStoredTextShowsWholeBeyondTheLimit)
{
    QPlainTextEdit memo;
    zx::ui::limit_memo(&memo, 10, LineBreaks::CrLf);
    const QString stored = QStringLiteral("abc\ndef\nghi"); // 11 characters, 13 once sent
    zx::ui::set_memo_text(&memo, stored);
    EXPECT_EQ(memo.toPlainText(), stored);
    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, "x");
    EXPECT_EQ(memo.toPlainText(), stored);
}
