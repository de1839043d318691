#pragma once

class QPlainTextEdit;

namespace zx::policies {

/// Keeps a memo's text within maxLength characters, as a length-limited field does: typing or
/// pasting beyond the limit is cut off.
void limit_memo(QPlainTextEdit* memo, int maxLength);

} // namespace zx::policies
