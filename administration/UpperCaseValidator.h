#pragma once

#include <QValidator>

class QLineEdit;

namespace zx::administration {

/// Turns whatever is typed into an edit into upper case as it is typed (an edit whose case is
/// fixed to upper, as the user and password fields of the add-user dialog are).
class UpperCaseValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;

    /// Fixes the edit's case to upper from now on.
    static void install(QLineEdit* edit);
};

} // namespace zx::administration
