#include "KeptEntry.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

namespace zx::shell {

namespace {

template<typename Memo> void rewind(Memo* memo)
{
    memo->moveCursor(QTextCursor::Start);
    memo->verticalScrollBar()->setValue(0);
    memo->horizontalScrollBar()->setValue(0);
}

} // namespace

void show_kept_entry(QWidget* dialog)
{
    for (auto* memo : dialog->findChildren<QPlainTextEdit*>())
        rewind(memo);
    for (auto* memo : dialog->findChildren<QTextEdit*>())
        rewind(memo);
}

} // namespace zx::shell
