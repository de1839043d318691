#pragma once

#include "ServerArg.h"

#include <QList>
#include <QStringList>

namespace zx::shell {

/// One call of a server procedure: its name, its arguments in order and whether it is named
/// with the schema owner ("ZANTORIX.P_SYS_SET_CURRENT_SCHEMA;").
struct ServerCall
{
    QString procedure;
    QList<ServerArg> args;
    bool ownerPrefix = false;

    /// "P_X('a', 1);", or "P_X;" for a procedure without arguments.
    QString callLine() const;
    /// The block p_exec runs: "EXEC SQL EXECUTE ", "BEGIN", "-- Name = RUN1", the call line, "END;", "/".
    QStringList blockLines() const;
};

} // namespace zx::shell
