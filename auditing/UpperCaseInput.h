#pragma once

class QLineEdit;

namespace zx::auditing {

/// The edit turns what is typed into upper case, keeping the cursor where it was.
void upper_case_input(QLineEdit* edit);

} // namespace zx::auditing
