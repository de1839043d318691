#include "LogOnCode.h"

#include "RunCall.h"
#include "platform/db/ServerError.h"
#include "platform/db/Session.h"

namespace zx::test {

int logOnCode(const QString& descriptor, const QString& user, const QString& password)
{
    const auto session = newSession(descriptor, user, password);
    try {
        session->logOn();
    } catch (const zx::db::ServerError& error) {
        return error.code();
    }
    return 0;
}

} // namespace zx::test
