#include "IniText.h"

#include <QStringList>

namespace zx::ui {

QString IniText::Section::value(const QString& key, const QString& fallback) const
{
    for (const auto& [name, value] : keys) {
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    }
    return fallback;
}

bool IniText::Section::contains(const QString& key) const
{
    for (const auto& each : keys) {
        if (each.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void IniText::Section::set(const QString& key, const QString& value)
{
    for (auto& each : keys) {
        if (each.first.compare(key, Qt::CaseInsensitive) == 0) {
            each.second = value;
            return;
        }
    }
    keys.append({key, value});
}

IniText IniText::parse(const QString& text)
{
    IniText ini;
    Section* current = nullptr;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            current = &ini.section(trimmed.mid(1, trimmed.size() - 2));
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!current || equals <= 0 || trimmed.startsWith(QLatin1Char(';')))
            continue;
        current->keys.append({line.left(equals).trimmed(), line.mid(equals + 1)});
    }
    return ini;
}

QString IniText::toText() const
{
    QStringList lines;
    for (const Section& section : m_sections) {
        if (!lines.isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section.name + QLatin1Char(']'));
        for (const auto& [key, value] : section.keys)
            lines.append(key + QLatin1Char('=') + value);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

const IniText::Section* IniText::find(const QString& name) const
{
    for (const Section& section : m_sections) {
        if (section.name.compare(name, Qt::CaseInsensitive) == 0)
            return &section;
    }
    return nullptr;
}

IniText::Section& IniText::section(const QString& name)
{
    for (Section& section : m_sections) {
        if (section.name.compare(name, Qt::CaseInsensitive) == 0)
            return section;
    }
    m_sections.append({name, {}});
    return m_sections.last();
}

} // namespace zx::ui
