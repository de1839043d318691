// Account management procedures.
#include "AreaProcedures.h"
#include "platform/db/embedded/Procedures.h"
#include "server/dictionary/Accounts.h"

namespace zx::server {

using zx::embedded::CallContext;

namespace {

/// The password argument of a call, checked: a text of 1 to 30 characters.
QString passwordArgument(const CallContext& context, const QVariant& value)
{
    const QString password = value.isNull() ? QString() : value.toString();
    if (password.isEmpty())
        context.fail(QStringLiteral("Password is empty !"));
    if (password.size() > Accounts::maxPasswordLength)
        context.fail(QStringLiteral("Password longer than %1 characters !").arg(Accounts::maxPasswordLength));
    return password;
}

} // namespace

void registerAcmProcedures(zx::embedded::ProcedureRegistry& registry)
{
    // The calling user's new password; expiry starts again from now.
    registry.add({QStringLiteral("P_ACM_USER_PASS_OWN"), {QStringLiteral("P_PASSWORD")},
        [](CallContext& context, const QVariantList& arguments) {
            const QString password = passwordArgument(context, arguments.value(0));
            // The session's user name is the stored spelling: quoted, it is taken as it is.
            QString user = context.user();
            user.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            Accounts(context.db()).setPassword(QLatin1Char('"') + user + QLatin1Char('"'), password);
        },
        true});
}

} // namespace zx::server
