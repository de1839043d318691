// Standard audit settings of the database: removing one statement or object setting (NOAUDIT).
#include "AreaProcedures.h"
#include "platform/db/embedded/Procedures.h"

namespace zx::server {

using zx::embedded::CallContext;

namespace {

/// A text argument as given; '' and NULL both read as empty.
QString textArgument(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

/// The Force argument: 1 or 0.
bool forceArgument(const CallContext& context, const QVariant& value)
{
    bool ok = false;
    const qint64 force = value.isNull() ? -1 : value.toString().trimmed().toLongLong(&ok);
    if (!ok || (force != 0 && force != 1))
        context.fail(QStringLiteral("Force must be 1 or 0 !"));
    return force == 1;
}

/// Removes the setting of the row id; one kept by the database's default audits or by a policy
/// goes only with Force.
void removeSetting(
    const CallContext& context, const QString& table, const QVariantList& found, const QString& what, bool force)
{
    const QString keptBy = found.at(1).toString();
    if (!keptBy.isEmpty() && !force)
        context.fail(QStringLiteral("%1 is kept by %2: tick Force to NoAudit it !").arg(what, keptBy));
    context.db().execute(QStringLiteral("DELETE FROM %1 WHERE setting_id = ?").arg(table), QVariantList {found.at(0)});
}

} // namespace

void registerAuditProcedures(zx::embedded::ProcedureRegistry& registry)
{
    // NOAUDIT of a statement option for one user, or for all users when the user is empty. Like the
    // database's NOAUDIT it is DDL: it commits.
    registry.add({QStringLiteral("P_AUD_PRIV_SYS_NOAUDIT"),
        {QStringLiteral("P_AUDIT_OPTION"), QStringLiteral("P_USER_NAME"), QStringLiteral("P_FORCE")},
        [](CallContext& context, const QVariantList& args) {
            const QString option = textArgument(args.at(0)).trimmed();
            const QString user = textArgument(args.at(1)).trimmed();
            const bool force = forceArgument(context, args.at(2));
            if (option.isEmpty())
                context.fail(QStringLiteral("Enter Audit Option !"));
            // An empty text binds as NULL (the database's rule), so all users is asked for apart.
            const auto found = user.isEmpty()
                ? context.db().rows(QStringLiteral("SELECT setting_id, kept_by FROM aud_stmt_setting "
                                                   "WHERE audit_option = ? AND user_name IS NULL"),
                    QVariantList {option})
                : context.db().rows(QStringLiteral("SELECT setting_id, kept_by FROM aud_stmt_setting "
                                                   "WHERE audit_option = ? AND user_name = ?"),
                    QVariantList {option, user});
            const QString who = user.isEmpty() ? QStringLiteral("all users") : QStringLiteral("user ") + user;
            const QString what = QStringLiteral("Statement Audit %1 for %2").arg(option, who);
            if (found.empty())
                context.fail(what + QStringLiteral(" not found !"));
            removeSetting(context, QStringLiteral("aud_stmt_setting"), found.front(), what, force);
        },
        true});

    // NOAUDIT of one operation on one schema object.
    registry.add({QStringLiteral("P_AUD_PRIV_OBJ_NOAUDIT"),
        {QStringLiteral("P_OWNER"), QStringLiteral("P_OBJECT_NAME"), QStringLiteral("P_OBJECT_TYPE"),
            QStringLiteral("P_AUDIT_OPTION"), QStringLiteral("P_FORCE")},
        [](CallContext& context, const QVariantList& args) {
            const QString owner = textArgument(args.at(0)).trimmed();
            const QString name = textArgument(args.at(1)).trimmed();
            const QString type = textArgument(args.at(2)).trimmed();
            const QString option = textArgument(args.at(3)).trimmed();
            const bool force = forceArgument(context, args.at(4));
            if (owner.isEmpty() || name.isEmpty() || type.isEmpty() || option.isEmpty())
                context.fail(QStringLiteral("Enter Owner, Object Name, Object Type and Audit Option !"));
            const auto found = context.db().rows(
                QStringLiteral("SELECT setting_id, kept_by FROM aud_obj_setting "
                               "WHERE owner = ? AND object_name = ? AND object_type = ? AND audit_option = ?"),
                QVariantList {owner, name, type, option});
            const QString what = QStringLiteral("Object Audit %1 on %2 %3.%4").arg(option, type, owner, name);
            if (found.empty())
                context.fail(what + QStringLiteral(" not found !"));
            removeSetting(context, QStringLiteral("aud_obj_setting"), found.front(), what, force);
        },
        true});
}

} // namespace zx::server
