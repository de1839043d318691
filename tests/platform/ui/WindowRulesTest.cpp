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
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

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
