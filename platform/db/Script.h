#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

namespace zx::db {

class Session;

/// One command of a script: its name (from a "-- Name = X" line), its text and its outcome.
struct ScriptCommand
{
    QString name;
    QString text;
    int errorCode = 0; ///< 0 on success
    QString errorMessage; ///< the server's full text
};

/// Lines holding commands: anonymous blocks (BEGIN ... END;), stored units (CREATE PROCEDURE ...,
/// sent whole with their last ";") or plain statements, each ended by a line holding "/" (a plain
/// statement may also end with ";", which is not sent). Executing runs them in order and records
/// each command's failure in the command; nothing is thrown.
class Script : public QObject
{
    Q_OBJECT

public:
    explicit Script(QObject* parent = nullptr);
    Script(Session* session, QObject* parent = nullptr);

    Session* session() const;
    void setSession(Session* session);

    QStringList lines() const { return m_lines; }
    void setLines(const QStringList& lines) { m_lines = lines; }
    void clearLines() { m_lines.clear(); }
    void addLine(const QString& line) { m_lines.append(line); }

    bool debug() const { return m_debug; }
    void setDebug(bool debug) { m_debug = debug; }

    void execute();
    const std::vector<ScriptCommand>& commands() const { return m_commands; }
    /// nullptr when no command has that name (names match without regard to case).
    const ScriptCommand* command(const QString& name) const;

    /// Splits lines into commands without running them.
    static std::vector<ScriptCommand> parse(const QStringList& lines);

    /// How a command is shown before it runs while debug is set; the widget layer installs a
    /// modal text display, the default does nothing.
    using DebugDisplay = std::function<void(const QString& commandText)>;
    static void setDebugDisplay(DebugDisplay display);

private:
    QPointer<Session> m_session;
    QStringList m_lines;
    bool m_debug = false;
    std::vector<ScriptCommand> m_commands;
};

} // namespace zx::db
