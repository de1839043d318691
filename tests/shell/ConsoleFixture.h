#pragma once

#include "tests/support/ConsoleWindowsFixture.h"

#include <QStringList>
#include <QTemporaryDir>

namespace zx::test {

/// The console as it starts, at its logon window: the shell's windows created, DM, a private copy
/// of the demo database and a temporary Zantorix.ini whose entry DEMO reaches it. Message boxes are
/// answered from the queue; a box nobody expected fails the test.
class ConsoleFixture : public ConsoleWindowsFixture
{
protected:
    ConsoleFixture()
        : ConsoleWindowsFixture(nullptr, Start::AtLogon)
    { }

    void createConsole() override;
    void destroyConsole() override;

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

    QTemporaryDir m_dir;
};

} // namespace zx::test
