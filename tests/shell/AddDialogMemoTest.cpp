// Every add dialog shown again shows the memos it kept from their first line, the caret at the
// start, however the user left them: one routine for them all.
#include "EveryWindowFixture.h"
#include "shell/RecordDialog.h"
#include "tests/support/UnansweredBoxes.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

using zx::test::EveryWindow;

TEST_F(EveryWindow, EveryAddDialogShowsItsKeptMemosFromTheirFirstLine)
{
    zx::ui::MessageBox::setUnansweredHandler([](const zx::ui::MessageRecord&) {});
    QString text;
    for (int line = 0; line < 60; ++line)
        text += QStringLiteral("Line %1 of a long text the dialog keeps between showings\n").arg(line, 2);
    QStringList checked;
    for (const auto& [name, window] : workWindows()) {
        auto* dialog = qobject_cast<zx::shell::RecordDialog*>(window);
        const QList<QPlainTextEdit*> memos = window->findChildren<QPlainTextEdit*>();
        if (!dialog || dialog->mode() != zx::shell::RecordDialog::Mode::Add || memos.isEmpty())
            continue;
        dialog->show();
        for (QPlainTextEdit* memo : memos) {
            memo->setPlainText(text);
            memo->moveCursor(QTextCursor::End);
        }
        dialog->hide();
        dialog->show();
        for (QPlainTextEdit* memo : memos) {
            EXPECT_EQ(memo->textCursor().position(), 0)
                << name.toStdString() << " " << memo->objectName().toStdString();
            EXPECT_EQ(memo->verticalScrollBar()->value(), 0)
                << name.toStdString() << " " << memo->objectName().toStdString();
        }
        dialog->hide();
        for (QPlainTextEdit* memo : memos)
            memo->clear();
        checked.append(name);
    }
    // The policy, rule and condition adds, the copies, the alert, channel and issue vocabulary adds.
    for (const char* add : {"fr_acc_pol_add", "fr_its_issue_add", "fr_its_issue_group_add", "fr_its_issue_class_add",
             "fr_aln_alert_add", "fr_aln_channel_add", "fr_acc_pol_copy"})
        EXPECT_TRUE(checked.contains(QLatin1String(add))) << add << " among " << checked.join(", ").toStdString();
    zx::ui::MessageBox::reset();
}
