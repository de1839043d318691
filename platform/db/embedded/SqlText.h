#pragma once

#include <QString>

namespace zx::embedded {

/// Joins pieces of SQL with one blank between them, none after "(" or "." and none before ")", "," or ".".
class SqlText
{
public:
    SqlText& operator<<(const QString& piece)
    {
        if (piece.isEmpty())
            return *this;
        if (!m_text.isEmpty()) {
            const QChar last = m_text.back();
            const QChar first = piece.front();
            const bool glued = last == QLatin1Char('(') || last == QLatin1Char('.') || last == QLatin1Char(' ')
                || first == QLatin1Char(')') || first == QLatin1Char(',') || first == QLatin1Char('.');
            if (!glued)
                m_text += QLatin1Char(' ');
        }
        m_text += piece;
        return *this;
    }
    const QString& text() const { return m_text; }
    qsizetype size() const { return m_text.size(); }
    /// Drops what was written after the first `size` characters.
    void truncate(qsizetype size) { m_text.truncate(size); }
    bool isEmpty() const { return m_text.isEmpty(); }

private:
    QString m_text;
};

} // namespace zx::embedded
