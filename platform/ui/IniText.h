#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace zx::ui {

/// INI text held in memory: "[Section]" and "Key=Value" lines, sections and keys in the order they
/// were read or added. A section name is taken whole ("/" and "." are plain characters); a value
/// runs to the end of its line. Lines before the first section and lines without "=" are skipped,
/// so foreign text never makes reading fail.
class IniText
{
public:
    struct Section
    {
        QString name;
        QList<QPair<QString, QString>> keys;

        /// The value of the first key of that name (case-insensitive); fallback when missing.
        QString value(const QString& key, const QString& fallback = {}) const;
        bool contains(const QString& key) const;
        /// Sets the key's value, appending the key when missing.
        void set(const QString& key, const QString& value);
    };

    static IniText parse(const QString& text);
    QString toText() const;

    /// nullptr when missing (case-insensitive).
    const Section* find(const QString& name) const;
    /// The section, appended when missing.
    Section& section(const QString& name);
    const QList<Section>& sections() const { return m_sections; }

private:
    QList<Section> m_sections;
};

} // namespace zx::ui
