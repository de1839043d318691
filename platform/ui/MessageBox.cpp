#include "MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <array>

namespace zx::ui {

namespace {

struct ButtonSpec
{
    int bit;
    const char* text;
    QMessageBox::ButtonRole role;
    int result;
};

// Captions without "&", so no button shows an accelerator.
constexpr std::array<ButtonSpec, 10> buttonSpecs {{
    {MessageBox::ButtonYes, "Yes", QMessageBox::YesRole, MessageBox::Yes},
    {MessageBox::ButtonNo, "No", QMessageBox::NoRole, MessageBox::No},
    {MessageBox::ButtonOk, "OK", QMessageBox::AcceptRole, MessageBox::Ok},
    {MessageBox::ButtonCancel, "Cancel", QMessageBox::RejectRole, MessageBox::Cancel},
    {MessageBox::ButtonAbort, "Abort", QMessageBox::RejectRole, MessageBox::Abort},
    {MessageBox::ButtonRetry, "Retry", QMessageBox::AcceptRole, MessageBox::Retry},
    {MessageBox::ButtonIgnore, "Ignore", QMessageBox::AcceptRole, MessageBox::Ignore},
    {MessageBox::ButtonAll, "All", QMessageBox::YesRole, MessageBox::All},
    {MessageBox::ButtonNoToAll, "No to All", QMessageBox::NoRole, MessageBox::NoToAll},
    {MessageBox::ButtonYesToAll, "Yes to All", QMessageBox::YesRole, MessageBox::YesToAll},
}};

struct State
{
    QList<int> answers;
    QList<MessageRecord> shown;
    MessageBox::UnansweredHandler unanswered;
};

State& state()
{
    static State s;
    return s;
}

QMessageBox::Icon iconFor(MessageType type)
{
    switch (type) {
    case MessageType::Warning:
        return QMessageBox::Warning;
    case MessageType::Error:
        return QMessageBox::Critical;
    case MessageType::Information:
        return QMessageBox::Information;
    case MessageType::Confirmation:
        return QMessageBox::Question;
    case MessageType::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

// Width a window manager's title bar takes beside the caption: icon and the three buttons.
constexpr int minimumTitleRoom = 160;

// QMessageBox turns the close box into its escape button (No, or the only button, Yes); here the
// close box answers Cancel, so a caller acting on Yes does nothing.
class ClosableBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    bool closedByCloseBox = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        closedByCloseBox = true;
        QDialog::closeEvent(event);
    }
};

// The key that closed a box (Enter, Escape) is released after the box is gone, in the window below:
// a check that runs on key release there would show its message again at once. Releases are
// dropped until the next key press.
class ClosingKeyRelease : public QObject
{
public:
    static void swallow()
    {
        if (!instance)
            instance = new ClosingKeyRelease;
        qApp->installEventFilter(instance);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease)
            return true;
        if (event->type() == QEvent::KeyPress)
            qApp->removeEventFilter(this);
        return QObject::eventFilter(watched, event);
    }

private:
    ClosingKeyRelease()
        : QObject(qApp)
    { }
    static inline QPointer<ClosingKeyRelease> instance;
};

int execBox(const MessageRecord& record)
{
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    ClosableBox box(iconFor(record.type), record.caption, record.text, QMessageBox::NoButton, parent);
    QList<std::pair<QAbstractButton*, int>> results;
    for (const ButtonSpec& spec : buttonSpecs) {
        if (record.buttons & spec.bit)
            results.append({box.addButton(QString::fromLatin1(spec.text), spec.role), spec.result});
    }
    if (results.isEmpty())
        results.append({box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole), MessageBox::Ok});
    // A short message makes a box narrower than its title bar needs: the window manager would cut
    // the caption ("W...ng"). Room for the caption and the title bar's buttons keeps it whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int width = box.fontMetrics().horizontalAdvance(record.caption) * 3 / 2 + minimumTitleRoom;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
            grid->columnCount());
    }
    box.exec();
    ClosingKeyRelease::swallow();
    if (box.closedByCloseBox)
        return MessageBox::Cancel;
    for (const auto& [button, result] : std::as_const(results)) {
        if (button == box.clickedButton())
            return result;
    }
    return MessageBox::Cancel;
}

} // namespace

int MessageBox::show(MessageType type, const QString& caption, const QString& text, int buttons)
{
    State& s = state();
    MessageRecord record {type, caption, text, buttons};
    if (!s.answers.isEmpty()) {
        record.result = s.answers.takeFirst();
        record.answered = true;
    } else if (s.unanswered) {
        record.result = None;
        s.shown.append(record);
        s.unanswered(record);
        return None;
    } else {
        record.result = execBox(record);
    }
    s.shown.append(record);
    return record.result;
}

void MessageBox::plain(const QString& text)
{
    show(MessageType::Plain, QGuiApplication::applicationDisplayName(), text, ButtonOk);
}

void MessageBox::enqueueAnswer(int result)
{
    state().answers.append(result);
}

int MessageBox::pendingAnswers()
{
    return int(state().answers.size());
}

QList<MessageRecord> MessageBox::shown()
{
    return state().shown;
}

void MessageBox::setUnansweredHandler(UnansweredHandler handler)
{
    state().unanswered = std::move(handler);
}

void MessageBox::reset()
{
    state().answers.clear();
    state().shown.clear();
}

} // namespace zx::ui
