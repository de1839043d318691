#include "MemoLimit.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace zx::policies {

void limit_memo(QPlainTextEdit* memo, int maxLength)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maxLength] {
        const QString text = memo->toPlainText();
        if (text.size() <= maxLength)
            return;
        memo->setPlainText(text.left(maxLength));
        memo->moveCursor(QTextCursor::End);
    });
}

} // namespace zx::policies
