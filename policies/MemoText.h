#pragma once

#include <QString>

class QPlainTextEdit;

namespace zx::policies {

/// A memo's text as the server takes it: its lines joined by carriage return and line feed, with no
/// break after the last, so a full memo fits its column and an open and save never grows the text.
QString memo_text(const QPlainTextEdit* memo);

/// Shows a text read from the server in a memo, whatever its line breaks.
void set_memo_text(QPlainTextEdit* memo, const QString& text);

} // namespace zx::policies
