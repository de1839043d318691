#include "IniFile.h"

#include "IniFileError.h"

#include <QFile>
#include <QSaveFile>

namespace zx::ui {

namespace {

/// The section name of a "[Name]" line, or a null string when the line is no header.
QString headerName(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.size() < 2 || !trimmed.startsWith(QLatin1Char('[')) || !trimmed.endsWith(QLatin1Char(']')))
        return {};
    return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

bool isComment(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
    reload();
}

void IniFile::reload()
{
    m_lines.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    m_lineEnd = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    m_endsWithLineEnd = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    m_lines = text.split(m_lineEnd);
    if (m_endsWithLineEnd && !m_lines.isEmpty())
        m_lines.removeLast();
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const QString& line : m_lines) {
        const QString name = headerName(line);
        if (!name.isNull())
            names.append(name);
    }
    return names;
}

bool IniFile::hasSection(const QString& section) const
{
    return sectionLine(section) >= 0;
}

int IniFile::sectionLine(const QString& section) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString name = headerName(m_lines.at(i));
        if (!name.isNull() && name.compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::keyLine(int headerLine, const QString& key) const
{
    for (int i = headerLine + 1; i < m_lines.size(); ++i) {
        const QString& line = m_lines.at(i);
        if (!headerName(line).isNull())
            break;
        const QString trimmed = line.trimmed();
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (equals <= 0 || isComment(trimmed))
            continue;
        if (trimmed.left(equals).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::sectionEnd(int headerLine) const
{
    int end = headerLine + 1;
    for (int i = headerLine + 1; i < m_lines.size() && headerName(m_lines.at(i)).isNull(); ++i) {
        if (!m_lines.at(i).trimmed().isEmpty())
            end = i + 1;
    }
    return end;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const int header = sectionLine(section);
    if (header < 0)
        return defaultValue;
    const int line = keyLine(header, key);
    if (line < 0)
        return defaultValue;
    const QString& text = m_lines.at(line);
    return text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    reload();
    const QStringList before = m_lines;
    const int header = sectionLine(section);
    if (header < 0) {
        if (!m_lines.isEmpty() && !m_lines.constLast().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.append(key + QLatin1Char('=') + value);
    } else if (const int line = keyLine(header, key); line >= 0) {
        // Keep the key as spelt in the file and the blanks around the "=".
        const QString& old = m_lines.at(line);
        qsizetype start = old.indexOf(QLatin1Char('=')) + 1;
        while (start < old.size() && old.at(start).isSpace())
            ++start;
        m_lines[line] = old.left(start) + value;
    } else {
        m_lines.insert(sectionEnd(header), key + QLatin1Char('=') + value);
    }
    try {
        save();
    } catch (...) {
        m_lines = before;
        throw;
    }
}

void IniFile::save() const
{
    // Written to a temporary file that replaces the old one only when complete: a failed write
    // (a full disk) leaves the file as it was.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        throw IniFileError(QStringLiteral("Cannot write %1: %2").arg(m_path, file.errorString()));
    QString text = m_lines.join(m_lineEnd);
    if (m_endsWithLineEnd)
        text += m_lineEnd;
    const QByteArray bytes = text.toUtf8();
    // The explicit flush reports a write that fails in the buffer, which commit() would not.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        throw IniFileError(QStringLiteral("Cannot write %1: %2").arg(m_path, file.errorString()));
}

} // namespace zx::ui
