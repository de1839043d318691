#pragma once

#include "tests/support/BoxFixture.h"
#include "tests/support/EmbeddedDatabase.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace zx::test {

/// The console as it starts: every window created, DM, a private copy of the demo database and a
/// temporary Zantorix.ini whose entry DEMO reaches it. Message boxes are answered from the queue;
/// a box nobody expected fails the test.
class ConsoleFixture : public BoxFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes the INI file; "%DB%" in the text stands for the database file.
    void writeIni(const QString& text);
    QString iniPath() const;
    QString readIni() const;
    /// The usual file: the demo entry by SID, Last_DB naming it.
    static QString standardIni();

    /// Shows the logon window (without its loop), types the user name and password and presses
    /// Logon; answers the next boxes with Yes.
    void logOn(const QString& user, const QString& password, int boxes = 0);
    static QStringList visibleTabs();

    std::unique_ptr<EmbeddedDatabase> m_db;
    QTemporaryDir m_dir;
};

} // namespace zx::test
