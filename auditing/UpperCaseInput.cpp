#include "UpperCaseInput.h"

#include <QLineEdit>

namespace zx::auditing {

void upper_case_input(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int position = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(position);
    });
}

} // namespace zx::auditing
