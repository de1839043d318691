#include "platform/ui/WindowRules.h"

#include "platform/ui/DBEdit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabOrder.h"
#include "tests/support/UnansweredBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <limits>

namespace {

// A dialog whose code creates its inputs in another order than it shows them, as the Add Policy
// dialogs did: the drop-down first, the name field last.
struct ScrambledDialog
{
    ScrambledDialog()
    {
        combo = new QComboBox(&dialog);
        combo->addItems({"Permissive", "Restrictive"});
        save = new QPushButton("Save", &dialog);
        memo = new QPlainTextEdit(&dialog);
        name = new QLineEdit(&dialog);
        exit = new QPushButton("Exit", &dialog);
        auto* form = new QFormLayout;
        form->addRow("Policy Name", name);
        form->addRow("Policy Description", memo);
        form->addRow("Rule Evaluation", combo);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(save);
        buttons->addWidget(exit);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addLayout(form);
        layout->addLayout(buttons);
    }

    QDialog dialog;
    QComboBox* combo;
    QPushButton* save;
    QPlainTextEdit* memo;
    QLineEdit* name;
    QPushButton* exit;
};

QList<QWidget*> tabChain(QWidget* from, int steps)
{
    QList<QWidget*> chain {from};
    for (QWidget* w = from->nextInFocusChain(); chain.size() < steps; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible())
            chain.append(w);
    }
    return chain;
}

} // namespace

TEST(WindowRules, FocusStartsInTheFirstFieldAndTabFollowsTheVisibleOrder)
{
    ScrambledDialog d;
    d.dialog.show();
    EXPECT_EQ(d.dialog.focusWidget(), d.name);
    EXPECT_EQ(zx::ui::visible_order(&d.dialog), (QList<QWidget*> {d.name, d.memo, d.combo, d.save, d.exit}));
    EXPECT_EQ(tabChain(d.name, 5), (QList<QWidget*> {d.name, d.memo, d.combo, d.save, d.exit}));
    // Shown again after the user moved on: the focus starts in the first field again.
    d.exit->setFocus();
    d.dialog.hide();
    d.dialog.show();
    EXPECT_EQ(d.dialog.focusWidget(), d.name);
}

TEST(WindowRules, FirstFieldSkipsReadOnlyTextsAndButtons)
{
    ScrambledDialog d;
    d.name->setReadOnly(true);
    d.memo->setReadOnly(true);
    EXPECT_EQ(zx::ui::first_field(&d.dialog), d.combo);
}

TEST(WindowRules, EnterInAFieldPressesNoButtonButEnterOnAButtonPressesIt)
{
    ScrambledDialog d;
    QSignalSpy saved(d.save, &QPushButton::clicked);
    d.dialog.show();
    QApplication::setActiveWindow(&d.dialog);
    QTest::keyClick(d.name, Qt::Key_Return);
    EXPECT_EQ(saved.count(), 0) << "no button is the dialog's default on its own";
    EXPECT_FALSE(d.save->isDefault());
    EXPECT_TRUE(d.dialog.isVisible());
    d.save->setFocus();
    QTest::keyClick(d.save, Qt::Key_Return);
    EXPECT_EQ(saved.count(), 1);
    // A button a window binds Enter to on purpose stays its default.
    d.save->setDefault(true);
    QTest::keyClick(d.name, Qt::Key_Return);
    EXPECT_EQ(saved.count(), 2);
}

TEST(WindowRules, TabLeavesAMemoWithoutTypingIntoIt)
{
    ScrambledDialog d;
    d.dialog.show();
    QApplication::setActiveWindow(&d.dialog);
    d.memo->setFocus();
    QTest::keyClicks(d.memo, "ab");
    QTest::keyClick(d.memo, Qt::Key_Tab);
    EXPECT_EQ(d.memo->toPlainText(), "ab");
    EXPECT_EQ(QApplication::focusWidget(), d.combo);
}

TEST(WindowRules, EditsWithoutALengthOfTheirOwnTakeAnyLength)
{
    ScrambledDialog d;
    auto* limited = new QLineEdit(&d.dialog);
    limited->setMaxLength(30);
    zx::ui::DBEdit field;
    d.dialog.show();
    const QString longText(40000, QLatin1Char('x'));
    for (QLineEdit* edit : {d.name, static_cast<QLineEdit*>(&field)}) {
        edit->setText(longText);
        EXPECT_EQ(edit->text().size(), 40000);
    }
    EXPECT_EQ(limited->maxLength(), 30) << "a length a window asks for stays";
}

// A window created and not shown (most windows, from start-up on) is polished by the style when it
// first shows, not when the event loop first runs; the rules of its widgets' kinds apply at once.
TEST(WindowRules, AWindowNotShownIsPolishedWhenItShows)
{
    ScrambledDialog d;
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(d.name->testAttribute(Qt::WA_WState_Polished));
    EXPECT_EQ(d.name->maxLength(), std::numeric_limits<int>::max()) << "a filled edit takes any length";
    EXPECT_FALSE(d.save->autoDefault());
    EXPECT_TRUE(d.memo->tabChangesFocus());
    d.dialog.show();
    for (QWidget* widget : QList<QWidget*> {&d.dialog, d.name, d.combo, d.save})
        EXPECT_TRUE(widget->testAttribute(Qt::WA_WState_Polished)) << widget->metaObject()->className();
    EXPECT_FALSE(d.save->autoDefault());
}

// The key that closes a message box is released in the window below: a check run on that release
// (a drop-down's key-up handler) would show its box again at once.
TEST(WindowRules, TheKeyThatClosesABoxDoesNotReachTheWindowBelow)
{
    zx::ui::MessageBox::reset();
    zx::ui::MessageBox::setUnansweredHandler({});
    ScrambledDialog d;
    d.dialog.show();
    QApplication::setActiveWindow(&d.dialog);
    int releases = 0;
    struct Counter : QObject
    {
        int* count;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyRelease)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &releases;
    d.combo->installEventFilter(&counter);
    d.combo->setFocus();
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            QTest::keyPress(box, Qt::Key_Return);
    });
    const int result = zx::ui::MessageBox::show(
        zx::ui::MessageType::Error, "Error", "Unknown Identified value !", zx::ui::MessageBox::ButtonYes);
    EXPECT_EQ(result, zx::ui::MessageBox::Yes);
    QTest::keyRelease(d.combo, Qt::Key_Return);
    EXPECT_EQ(releases, 0);
    QTest::keyClick(d.combo, Qt::Key_Down);
    EXPECT_EQ(releases, 1) << "the next key is the user's own again";
    zx::test::failOnUnansweredBoxes();
    zx::ui::MessageBox::reset();
}

// Enter on a ribbon's tool button clicks it as Space does; on a Delete, Drop or Revoke button it does
// nothing (only Space or a click destroys).
TEST(WindowRules, EnterClicksAToolButtonButNeverADestructiveButton)
{
    ScrambledDialog d;
    auto* tool = new QToolButton(&d.dialog);
    auto* drop = new QPushButton("Drop", &d.dialog);
    drop->setObjectName("Button_Drop");
    auto* deleteAll = new QPushButton("Del. All", &d.dialog);
    deleteAll->setObjectName("Button_Del_All");
    d.dialog.layout()->addWidget(tool);
    d.dialog.layout()->addWidget(drop);
    d.dialog.layout()->addWidget(deleteAll);
    QSignalSpy tools(tool, &QToolButton::clicked);
    QSignalSpy drops(drop, &QPushButton::clicked);
    QSignalSpy deletes(deleteAll, &QPushButton::clicked);
    d.dialog.show();
    QApplication::setActiveWindow(&d.dialog);
    tool->setFocus();
    QTest::keyClick(tool, Qt::Key_Return);
    EXPECT_EQ(tools.count(), 1);
    for (QPushButton* button : {drop, deleteAll}) {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Enter);
    }
    EXPECT_EQ(drops.count(), 0);
    EXPECT_EQ(deletes.count(), 0);
    drop->setFocus();
    QTest::keyClick(drop, Qt::Key_Space);
    EXPECT_EQ(drops.count(), 1);
    EXPECT_FALSE(zx::ui::is_destructive_button(d.save));
}

// When a modal dialog closes, the window below is active again with the focus where it was, so the
// keyboard goes on without a click.
TEST(WindowRules, FocusComesBackBelowAClosedModalDialog)
{
    ScrambledDialog below;
    below.dialog.show();
    QApplication::setActiveWindow(&below.dialog);
    below.memo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), below.memo);
    QDialog modal(&below.dialog);
    modal.setLayout(new QVBoxLayout);
    auto* yes = new QPushButton("Yes", &modal);
    modal.layout()->addWidget(yes);
    QObject::connect(yes, &QPushButton::clicked, &modal, &QDialog::accept);
    QTimer::singleShot(0, &modal, [&] {
        QApplication::setActiveWindow(&modal);
        yes->setFocus();
        QTest::keyClick(yes, Qt::Key_Return);
    });
    modal.exec();
    EXPECT_EQ(QApplication::activeWindow(), &below.dialog);
    EXPECT_EQ(QApplication::focusWidget(), below.memo);
}

// Tab goes round what a window shows: out of a time box at once (not through its sections), past a
// hidden input, back to the first field after the last stop; Shift+Tab the same way back.
TEST(WindowRules, TabGoesRoundTheShownStopsOutOfTimeBoxes)
{
    ScrambledDialog d;
    auto* time = new QTimeEdit(&d.dialog);
    auto* hidden = new QLineEdit(&d.dialog);
    auto* form = static_cast<QFormLayout*>(d.dialog.layout()->itemAt(0)->layout());
    form->insertRow(1, "From", time);
    form->insertRow(2, "Hidden", hidden);
    d.dialog.show();
    hidden->hide();
    QApplication::setActiveWindow(&d.dialog);
    d.name->setFocus();
    const QList<QWidget*> expected {time, d.memo, d.combo, d.save, d.exit, d.name};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next)
            << next->metaObject()->className() << " expected, focus in "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    }
    for (auto it = expected.rbegin() + 1; it != expected.rend(); ++it) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), *it) << (*it)->metaObject()->className();
    }
}
