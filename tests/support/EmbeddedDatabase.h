#pragma once

#include <QString>
#include <QTemporaryDir>

namespace zx::test {

/// A private copy of a freshly created embedded database in a temporary folder. The first use in
/// a test program creates the template (schema and demo content); every instance copies it.
class EmbeddedDatabase
{
public:
    EmbeddedDatabase();

    /// The connect descriptor that reaches this copy.
    QString descriptor() const { return m_descriptor; }
    QString filePath() const { return m_file; }
    QString folder() const { return m_dir.path(); }

    /// Registers the embedded driver once per program.
    static void registerDriver();

private:
    QTemporaryDir m_dir;
    QString m_file;
    QString m_descriptor;
};

} // namespace zx::test
