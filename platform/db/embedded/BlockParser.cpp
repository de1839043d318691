#include "BlockParser.h"

#include "platform/db/ServerError.h"

#include <QRegularExpression>

#include <algorithm>

namespace zx::embedded {

using zx::db::ServerError;

namespace {

[[noreturn]] void syntaxError(int line, int column, const QString& what)
{
    throw ServerError(
        6550, QStringLiteral("ORA-06550: line %1, column %2:\nPLS-00103: %3").arg(line).arg(column).arg(what));
}

/// The block's text with comments blanked out (literals kept), so later scans need not care.
QString withoutComments(const QString& text)
{
    QString out = text;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'')) {
            for (++i; i < size; ++i) {
                if (text[i] == QLatin1Char('\'')) {
                    if (i + 1 < size && text[i + 1] == QLatin1Char('\''))
                        ++i;
                    else
                        break;
                }
            }
            if (i >= size)
                syntaxError(1, 1, QStringLiteral("quoted string not properly terminated"));
        } else if (c == QLatin1Char('-') && i + 1 < size && text[i + 1] == QLatin1Char('-')) {
            for (; i < size && text[i] != QLatin1Char('\n'); ++i)
                out[i] = QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && i + 1 < size && text[i + 1] == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? size : end + 2;
            for (; i < stop; ++i) {
                if (out[i] != QLatin1Char('\n'))
                    out[i] = QLatin1Char(' ');
            }
            --i;
        }
    }
    return out;
}

/// Line numbers of text positions, found by a binary search over the line starts.
class Lines
{
public:
    explicit Lines(const QString& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('\n'))
                m_breaks.push_back(i);
        }
    }
    int at(qsizetype position) const
    {
        return int(std::lower_bound(m_breaks.begin(), m_breaks.end(), position) - m_breaks.begin()) + 1;
    }

private:
    std::vector<qsizetype> m_breaks;
};

/// Splits at top-level separators (outside literals and parentheses).
QList<QPair<qsizetype, qsizetype>> splitTopLevel(const QString& text, qsizetype from, qsizetype to, QChar separator)
{
    QList<QPair<qsizetype, qsizetype>> parts;
    int depth = 0;
    qsizetype start = from;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'')) {
            for (++i; i < to; ++i) {
                if (text[i] == QLatin1Char('\'')) {
                    if (i + 1 < to && text[i + 1] == QLatin1Char('\''))
                        ++i;
                    else
                        break;
                }
            }
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == separator && depth == 0) {
            parts.append({start, i});
            start = i + 1;
        }
    }
    parts.append({start, to});
    return parts;
}

} // namespace

bool BlockParser::isBlock(const QString& command)
{
    static const QRegularExpression start(
        QStringLiteral(R"(^\s*(BEGIN|DECLARE)\b)"), QRegularExpression::CaseInsensitiveOption);
    return start.match(withoutComments(command)).hasMatch();
}

std::vector<ProcedureCall> BlockParser::parse(const QString& block)
{
    const QString text = withoutComments(block);
    const Lines lines(text);
    static const QRegularExpression begin(QStringLiteral(R"(^\s*BEGIN\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression end(QStringLiteral(R"(\bEND\s*;?\s*$)"), QRegularExpression::CaseInsensitiveOption);
    const auto beginMatch = begin.match(text);
    if (!beginMatch.hasMatch())
        syntaxError(1, 1,
            QStringLiteral("Encountered the symbol \"%1\" when expecting one of the following: begin")
                .arg(text.trimmed().section(QLatin1Char(' '), 0, 0)));
    // The closing END is the last word of the text; literals holding END; stand before it.
    const auto endMatch = end.match(text, beginMatch.capturedEnd());
    if (!endMatch.hasMatch())
        syntaxError(lines.at(text.size()), 1,
            QStringLiteral("Encountered the symbol \"end-of-file\" when expecting one of the following: end"));
    const qsizetype bodyStart = beginMatch.capturedEnd();
    const qsizetype bodyEnd = endMatch.capturedStart();

    static const QRegularExpression callHead(
        QStringLiteral(R"(^\s*([A-Za-z][A-Za-z0-9_$#]*(?:\s*\.\s*[A-Za-z][A-Za-z0-9_$#]*)?)\s*)"));
    std::vector<ProcedureCall> calls;
    for (const auto& [from, to] : splitTopLevel(text, bodyStart, bodyEnd, QLatin1Char(';'))) {
        const QString statement = text.mid(from, to - from);
        if (statement.trimmed().isEmpty())
            continue;
        if (to >= bodyEnd)
            syntaxError(lines.at(to), 1,
                QStringLiteral("Encountered the symbol \"END\" when expecting one of the following: ;"));
        const auto head = callHead.match(statement);
        if (!head.hasMatch())
            syntaxError(
                lines.at(from), 1, QStringLiteral("Encountered the symbol \"%1\"").arg(statement.trimmed().left(20)));
        ProcedureCall call;
        static const QRegularExpression blank(QStringLiteral("\\s"));
        call.name = head.captured(1).remove(blank);
        call.line = lines.at(from + head.capturedStart(1));
        if (call.name.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
            continue;
        const QString rest = statement.mid(head.capturedEnd()).trimmed();
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char('(')) || !rest.endsWith(QLatin1Char(')')))
                syntaxError(call.line, 1, QStringLiteral("Encountered the symbol \"%1\"").arg(rest.left(20)));
            const qsizetype open = from + statement.indexOf(QLatin1Char('('), head.capturedEnd());
            const qsizetype close = from + statement.lastIndexOf(QLatin1Char(')'));
            const QString inner = text.mid(open + 1, close - open - 1);
            if (!inner.trimmed().isEmpty()) {
                // Comment blanking leaves literals as written, so the arguments read from text.
                for (const auto& [a, b] : splitTopLevel(text, open + 1, close, QLatin1Char(','))) {
                    const QString argument = text.mid(a, b - a).trimmed();
                    if (argument.isEmpty())
                        syntaxError(call.line, 1, QStringLiteral("Encountered the symbol \",\""));
                    call.arguments.append(argument);
                }
            }
        }
        calls.push_back(call);
    }
    return calls;
}

} // namespace zx::embedded
