#include "RunCall.h"

#include "platform/db/Session.h"

namespace zx::test {

std::unique_ptr<zx::db::Session> newSession(const QString& descriptor, const QString& user, const QString& password)
{
    auto session = std::make_unique<zx::db::Session>();
    session->setLogonUsername(user);
    session->setLogonPassword(password);
    session->setLogonDatabase(descriptor);
    return session;
}

zx::db::ScriptCommand runCall(zx::db::Session& session, const QString& callLine)
{
    zx::db::Script script(&session);
    script.setLines({"EXEC SQL EXECUTE ", "BEGIN", "-- Name = RUN1", callLine, "END;", "/"});
    script.execute();
    return *script.command(QStringLiteral("RUN1"));
}

} // namespace zx::test
