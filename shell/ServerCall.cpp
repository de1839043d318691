#include "ServerCall.h"

namespace zx::shell {

QString ServerCall::callLine() const
{
    QString line = ownerPrefix ? QStringLiteral("ZANTORIX.") + procedure : procedure;
    if (!args.isEmpty()) {
        QStringList parts;
        for (const ServerArg& arg : args)
            parts.append(arg.sql());
        line += QLatin1Char('(') + parts.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    return line + QLatin1Char(';');
}

QStringList ServerCall::blockLines() const
{
    return {QStringLiteral("EXEC SQL EXECUTE "), QStringLiteral("BEGIN"), QStringLiteral("-- Name = RUN1"), callLine(),
        QStringLiteral("END;"), QStringLiteral("/")};
}

} // namespace zx::shell
