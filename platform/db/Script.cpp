#include "Script.h"

#include "ServerError.h"
#include "Session.h"

#include <QRegularExpression>

namespace zx::db {

namespace {

Script::DebugDisplay& debugDisplay()
{
    static Script::DebugDisplay display;
    return display;
}

// The embedded-SQL preamble some callers put before a block; it is not part of any command.
bool isPreamble(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1String("EXEC SQL EXECUTE"), Qt::CaseInsensitive);
}

QString nameOf(const QString& trimmed)
{
    if (!trimmed.startsWith(QLatin1String("--")))
        return {};
    static const QRegularExpression nameLine(
        QStringLiteral(R"(^--\s*Name\s*=\s*(.*)$)"), QRegularExpression::CaseInsensitiveOption);
    const auto match = nameLine.match(trimmed);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

/// A PL/SQL block or unit: an anonymous block, or the CREATE of a stored unit, whose ";" belong to
/// its text (the last one included) and which runs to its "/" line.
bool startsBlock(const QString& trimmed)
{
    // The pattern only for a line that can match it: most lines are plain statements.
    if (!trimmed.startsWith(QLatin1Char('B'), Qt::CaseInsensitive)
        && !trimmed.startsWith(QLatin1Char('D'), Qt::CaseInsensitive)
        && !trimmed.startsWith(QLatin1Char('C'), Qt::CaseInsensitive))
        return false;
    static const QRegularExpression blockStart(QStringLiteral(R"(^(BEGIN|DECLARE)\b|^CREATE\s+(OR\s+REPLACE\s+)?)"
                                                              R"((EDITIONABLE\s+|NONEDITIONABLE\s+)?)"
                                                              R"((PROCEDURE|FUNCTION|PACKAGE|TRIGGER|TYPE)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return blockStart.match(trimmed).hasMatch();
}

void finish(std::vector<ScriptCommand>& commands, ScriptCommand& current, QStringList& body)
{
    while (!body.isEmpty() && body.last().trimmed().isEmpty())
        body.removeLast();
    if (!body.isEmpty()) {
        current.text = body.join(QLatin1Char('\n'));
        commands.push_back(current);
    }
    current = ScriptCommand();
    body.clear();
}

} // namespace

Script::Script(QObject* parent)
    : QObject(parent)
{ }

Session* Script::session() const
{
    return m_session;
}

void Script::setSession(Session* session)
{
    m_session = session;
}

Script::Script(Session* session, QObject* parent)
    : QObject(parent)
    , m_session(session)
{ }

std::vector<ScriptCommand> Script::parse(const QStringList& lines)
{
    std::vector<ScriptCommand> commands;
    ScriptCommand current;
    QStringList body;
    bool inBlock = false;
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed == QLatin1String("/")) {
            finish(commands, current, body);
            inBlock = false;
            continue;
        }
        if (body.isEmpty()) {
            if (trimmed.isEmpty() || isPreamble(trimmed))
                continue;
            const QString name = nameOf(trimmed);
            if (!name.isEmpty()) {
                current.name = name;
                continue;
            }
            if (trimmed.startsWith(QLatin1String("--")))
                continue;
            inBlock = startsBlock(trimmed);
        } else if (inBlock && current.name.isEmpty()) {
            const QString name = nameOf(trimmed);
            if (!name.isEmpty()) {
                current.name = name;
                body.append(line);
                continue;
            }
        }
        body.append(line);
        // A plain statement ends at a line ending with ";"; a block runs to its "/" line.
        if (!inBlock && trimmed.endsWith(QLatin1Char(';'))) {
            QString& last = body.last();
            last = last.left(last.lastIndexOf(QLatin1Char(';')));
            finish(commands, current, body);
        }
    }
    finish(commands, current, body);
    return commands;
}

void Script::execute()
{
    m_commands = parse(m_lines);
    for (ScriptCommand& command : m_commands) {
        if (m_debug && debugDisplay())
            debugDisplay()(command.text);
        try {
            if (!m_session)
                throw ServerError::oracle(3114, QStringLiteral("not connected to ORACLE"));
            m_session->finishFetches();
            // A cancellable session runs it on a worker, so that the user can stop it.
            m_session->runLong([&command](Connection& connection) { connection.execute(command.text, {}); });
        } catch (const ServerError& error) {
            command.errorCode = error.code();
            command.errorMessage = error.message();
        }
    }
}

const ScriptCommand* Script::command(const QString& name) const
{
    for (const ScriptCommand& command : m_commands) {
        if (command.name.compare(name, Qt::CaseInsensitive) == 0)
            return &command;
    }
    return nullptr;
}

void Script::setDebugDisplay(DebugDisplay display)
{
    debugDisplay() = std::move(display);
}

} // namespace zx::db
