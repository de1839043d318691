#pragma once

#include <QString>
#include <QStringList>

namespace zx::ui {

/// A plain INI file: "[Section]" lines and "Key=Value" lines. Reads keep the file's order and match
/// section and key names without regard to case; a write changes only the one value it writes and
/// leaves every other line of the file as it was (QSettings would reorder and rewrite the file).
/// The file is read when the object is made (or reloaded) and written at once by each write.
class IniFile
{
public:
    /// What a read gives for a missing section or key.
    static inline const QString Missing = QStringLiteral("<#ERROR#>");

    explicit IniFile(QString path);

    QString path() const { return m_path; }
    /// Re-reads the file; a missing or unreadable file reads as empty.
    void reload();

    /// The section names in the order they stand in the file.
    QStringList sections() const;
    bool hasSection(const QString& section) const;
    /// The value after the first "=", blanks around it trimmed; defaultValue when the key is missing.
    QString readString(const QString& section, const QString& key, const QString& defaultValue = Missing) const;

    /// Sets the value of the key, adding the key at the end of its section, or the section at the
    /// end of the file, when missing. Throws IniFileError when the file cannot be written.
    void writeString(const QString& section, const QString& key, const QString& value);

private:
    /// Index of the section's header line, -1 when missing.
    int sectionLine(const QString& section) const;
    /// Index of the key's line inside the section starting at headerLine, -1 when missing.
    int keyLine(int headerLine, const QString& key) const;
    /// Index after the section's last non-blank line.
    int sectionEnd(int headerLine) const;
    void save() const;

    QString m_path;
    QStringList m_lines;
    QString m_lineEnd = QStringLiteral("\n");
    bool m_endsWithLineEnd = true;
};

} // namespace zx::ui
