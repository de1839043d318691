#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace zx::ui {

/// The kind of box: the four dialog types (their values are the dialog type numbers the console
/// passes) and the plain box without icon that shows a text with a single OK button.
enum class MessageType { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Plain = 4 };

/// One box as it was asked for, with the answer it gave.
struct MessageRecord
{
    MessageType type = MessageType::Plain;
    QString caption;
    QString text;
    int buttons = 0; ///< the button bit set
    int result = 0; ///< the modal result returned
    bool answered = false; ///< true when a queued answer stood in for the box
};

/// Every message box of the programs goes through here: a real modal box, or under test an answer
/// from a queue. Each box is recorded so tests can check what the user was told.
class MessageBox
{
public:
    // Button bits, in the order of the button set.
    static constexpr int ButtonYes = 1 << 0;
    static constexpr int ButtonNo = 1 << 1;
    static constexpr int ButtonOk = 1 << 2;
    static constexpr int ButtonCancel = 1 << 3;
    static constexpr int ButtonAbort = 1 << 4;
    static constexpr int ButtonRetry = 1 << 5;
    static constexpr int ButtonIgnore = 1 << 6;
    static constexpr int ButtonAll = 1 << 7;
    static constexpr int ButtonNoToAll = 1 << 8;
    static constexpr int ButtonYesToAll = 1 << 9;

    // Modal results.
    static constexpr int None = 0;
    static constexpr int Ok = 1;
    static constexpr int Cancel = 2; ///< also what the window's close box and Escape give
    static constexpr int Abort = 3;
    static constexpr int Retry = 4;
    static constexpr int Ignore = 5;
    static constexpr int Yes = 6;
    static constexpr int No = 7;
    static constexpr int All = 8;
    static constexpr int NoToAll = 9;
    static constexpr int YesToAll = 10;

    /// Shows a modal box with the type's icon and the buttons of the bit set (none means OK) and
    /// returns the modal result of the button pressed. Button captions carry no accelerator; the
    /// Help bit is ignored, as the programs have no help.
    static int show(MessageType type, const QString& caption, const QString& text, int buttons);
    /// A plain modal box with the program's name as caption and one OK button.
    static void plain(const QString& text);

    // For tests.
    /// The next box is not shown: it returns this answer.
    static void enqueueAnswer(int result);
    static int pendingAnswers();
    /// Every box asked for since the last reset, oldest first.
    static QList<MessageRecord> shown();
    /// Called for a box that finds no queued answer; while set, such a box is not shown but returns
    /// None, so an unexpected box fails a test instead of blocking it.
    using UnansweredHandler = std::function<void(const MessageRecord&)>;
    static void setUnansweredHandler(UnansweredHandler handler);
    /// Forgets queued answers and the record.
    static void reset();
};

} // namespace zx::ui
