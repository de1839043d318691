#pragma once

#include <QString>

class QPlainTextEdit;

namespace zx::ui {

/// A memo's text as the server takes it: its lines joined by carriage return and line feed, with no
/// break after the last, so a full memo fits its column and an open and save never grows the text.
QString memo_text(const QPlainTextEdit* memo);

/// Shows a text read from the server in a memo, whatever its line breaks, whole: a limit_memo()
/// limit applies to what is typed or pasted afterwards, never to the text shown.
void set_memo_text(QPlainTextEdit* memo, const QString& text);

/// How a memo's line breaks reach the server: as typed (one character each) or through memo_text().
enum class LineBreaks { AsTyped, CrLf };

/// Keeps what the memo sends within maxLength characters, each line break counted as it is sent: a
/// full memo refuses what is typed or pasted beyond the limit, wherever the cursor is, and keeps
/// the rest of its text.
void limit_memo(QPlainTextEdit* memo, int maxLength, LineBreaks lineBreaks);

} // namespace zx::ui
