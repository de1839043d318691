#include "MemoText.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace zx::ui {

namespace {

/// Set on a memo while it shows a text read from the server, which the limit never cuts.
constexpr const char* showingStoredText = "zxShowingStoredText";

/// The length the document's text is sent with.
qsizetype sentLength(const QTextDocument* document, LineBreaks lineBreaks)
{
    const QString text = document->toPlainText();
    if (lineBreaks == LineBreaks::AsTyped)
        return text.size();
    // memo_text(): a final break is dropped, every other one becomes two characters.
    const qsizetype breaks = text.count(QLatin1Char('\n')) - (text.endsWith(QLatin1Char('\n')) ? 1 : 0);
    return text.size() - (text.endsWith(QLatin1Char('\n')) ? 1 : 0) + breaks;
}

} // namespace

QString memo_text(const QPlainTextEdit* memo)
{
    QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    // A final line break ends the last line; it starts no empty line of its own.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QStringLiteral("\r\n"));
}

void set_memo_text(QPlainTextEdit* memo, const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A stored text is shown whole, even one whose line breaks count beyond the limit once sent
    // as carriage return and line feed: cut here, a Save would store it cut without a word; whole,
    // the server refuses it with its message.
    memo->setProperty(showingStoredText, true);
    memo->setPlainText(plain);
    memo->setProperty(showingStoredText, false);
}

void limit_memo(QPlainTextEdit* memo, int maxLength, LineBreaks lineBreaks)
{
    QTextDocument* document = memo->document();
    QObject::connect(document, &QTextDocument::contentsChange, memo,
        [memo, document, maxLength, lineBreaks](int position, int, int added) {
            const auto sentLength = [&] { return ui::sentLength(document, lineBreaks); };
            if (added <= 0 || memo->property(showingStoredText).toBool() || sentLength() <= maxLength)
                return;
            // Take back the end of what came in until the text fits: the text after it stays.
            QTextCursor cursor(document);
            cursor.setPosition(std::min(position + added, document->characterCount() - 1));
            while (cursor.position() > position && sentLength() > maxLength) {
                cursor.setPosition(
                    std::max(position, cursor.position() - int(sentLength() - maxLength)), QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
                cursor.setPosition(cursor.position());
            }
            memo->setTextCursor(cursor);
        });
}

} // namespace zx::ui
