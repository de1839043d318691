#include "InputEdit.h"

#include "InputColors.h"
#include "NamedWidget.h"

#include <QLineEdit>
#include <QValidator>

namespace zx::ui {

QLineEdit* input_edit(QWidget* parent, const QString& name, int maxLength, bool secret)
{
    auto* edit = named<QLineEdit>(parent, name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    if (secret) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    InputColors::setEditable(edit, true);
    return edit;
}

QLineEdit* upper_case_edit(QWidget* parent, const QString& name, int maxLength, bool secret)
{
    QLineEdit* edit = input_edit(parent, name, maxLength, secret);
    upper_case_input(edit);
    return edit;
}

QLineEdit* shown_edit(QWidget* parent, const QString& name)
{
    auto* edit = named<QLineEdit>(parent, name);
    InputColors::setEditable(edit, false);
    return edit;
}

namespace {

/// Turns the edit's text into upper case as it comes, typed, pasted or set.
class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

void upper_case_input(QLineEdit* edit)
{
    edit->setValidator(new UpperCaseValidator(edit));
}

} // namespace zx::ui
