// Standard audit policies (policy type 2): the policies, their statement and object audits, the
// cached decisions of a policy and the import of the database's default audits.
#include "AreaProcedures.h"
#include "PolicyAuditSettings.h"
#include "PolicyTables.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/Procedures.h"

namespace zx::server {

using zx::embedded::CallContext;

namespace {

// Stands for every user: the import writes it where a setting has no user name, and statement
// audits skip the user lookup for it. The comparison runs after trimming, so " <*> " also matches.
const QString allUsers = QStringLiteral("<*>");
// An option equal to this text skips the catalog lookup that every other statement option must
// pass.
const QString allStatements = QStringLiteral("ALL STATEMENTS");
// The only option with a success/failure rule: it may not be audited for success alone (code 2).
// The import gives it code 1 where other options would get 2.
const QString notExists = QStringLiteral("NOT EXISTS");

// Returns the date and the user as one pair, in that order. Every caller appends it where the SQL
// has its date_created/user_created or date_upd/user_upd placeholders, so the bind order must stay
// date first, user second.
QVariantList stamp(const CallContext& context)
{
    return {zx::embedded::Clock::now(), context.user()};
}

/// The id of an existing policy; its type (1 object, 2 statement) in type.
qint64 policyArgument(const CallContext& context, const QVariant& value, int* type = nullptr)
{
    // The value is first checked as an id by PolicyArgs. Only then is its row looked up, so a
    // malformed id and a missing policy give different messages.
    const qint64 id = PolicyArgs::id(context, value, QStringLiteral("Policy Id"));
    const auto rows
        = context.db().rows(QStringLiteral("SELECT type_id FROM aud_pol WHERE policy_id = ?"), QVariantList {id});
    // No row means no policy with this id; type_id is read only from the single row found.
    if (rows.empty())
        context.fail(QStringLiteral("Standard Audit Policy %1 does not exist !").arg(id));
    if (type)
        *type = rows.front().at(0).toInt();
    return id;
}

QString nameArgument(const CallContext& context, const QVariant& value, qint64 ownId)
{
    // The text is trimmed before the empty check, so a name of spaces alone is refused as not
    // entered. It is also stored trimmed.
    const QString name = PolicyArgs::text(context, value, QStringLiteral("Policy Name"), 200, true).trimmed();
    if (name.isEmpty())
        context.fail(QStringLiteral("Policy Name must be entered !"));
    // The name must be unique across aud_pol, with the policy's own row left out. Updates pass the
    // policy's id, so keeping the current name passes. Inserts and copies pass -1 and compare
    // against every policy.
    if (context.db()
            .scalar(QStringLiteral("SELECT count(*) FROM aud_pol WHERE policy_name = ? AND policy_id <> ?"),
                QVariantList {name, ownId})
            .toLongLong()
        > 0)
        context.fail(QStringLiteral("Standard Audit Policy %1 already exists !").arg(name));
    return name;
}

QVariant descArgument(const CallContext& context, const QVariant& value)
{
    const QString desc = PolicyArgs::text(context, value, QStringLiteral("Policy Description"), 1000, false);
    // An empty description is stored as NULL rather than as an empty string. Unlike the name, it
    // is not trimmed.
    return desc.isEmpty() ? QVariant() : QVariant(desc);
}

/// Switches a row's status between 1 and 0.
void toggleStatus(
    const CallContext& context, const QString& table, const QString& idColumn, qint64 id, const QString& what)
{
    QVariantList binds = stamp(context);
    binds.append(id);
    // Because the update computes 1 - status_id, a status of 1 becomes 0 and 0 becomes 1, within
    // one statement. The binds are date, user, id. An affected-row count of 0 is the only sign
    // that no row has this id.
    if (context.db().execute(QStringLiteral("UPDATE %1 SET status_id = 1 - status_id, date_upd = ?, user_upd = ? "
                                            "WHERE %2 = ?")
                                 .arg(table, idColumn),
            binds)
        == 0)
        context.fail(QStringLiteral("%1 %2 does not exist !").arg(what).arg(id));
}

void deleteRow(
    const CallContext& context, const QString& table, const QString& idColumn, qint64 id, const QString& what)
{
    // The table and column are put into the SQL text; only the id is bound. Zero deleted rows is
    // reported as a missing row.
    if (context.db().execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, idColumn), QVariantList {id})
        == 0)
        context.fail(QStringLiteral("%1 %2 does not exist !").arg(what).arg(id));
}

/// The policy of an existing audit row; ORA-20010 when there is no such row.
QVariant policyOfAudit(
    const CallContext& context, const QString& table, const QString& idColumn, qint64 id, const QString& what)
{
    const QVariant policy = context.db().scalar(
        QStringLiteral("SELECT policy_id FROM %1 WHERE %2 = ?").arg(table, idColumn), QVariantList {id});
    // A NULL result is taken to mean that no audit row has this id.
    if (policy.isNull())
        context.fail(QStringLiteral("%1 %2 does not exist !").arg(what).arg(id));
    return policy;
}

/// A statement audit's option, user and success/failure as the catalogs and the rule allow them.
struct StatementAudit
{
    QString option;
    QString user;
    // The value when nothing is assigned; statementArguments always overwrites it with a checked
    // code in the range 1 to 3.
    qint64 successFailure = 1;
};

StatementAudit statementArguments(
    const CallContext& context, const QVariant& option, const QVariant& user, const QVariant& successFailure)
{
    StatementAudit audit;
    // The option and user are trimmed before they are compared with the sentinels and the
    // catalogs, and they are stored in that trimmed form.
    audit.option = PolicyArgs::text(context, option, QStringLiteral("Statement Audit"), 200, true).trimmed();
    audit.user = PolicyArgs::text(context, user, QStringLiteral("Audit User"), 30, true).trimmed();
    audit.successFailure = PolicyArgs::code(context, successFailure, QStringLiteral("Success/Failure"), 1, 3);
    // Any option other than ALL STATEMENTS must name a catalog option with at least one enabled
    // action. An option listed only with disabled actions is refused just like an unknown one.
    if (audit.option != allStatements
        && context.db()
                .scalar(QStringLiteral("SELECT count(*) FROM aud_sys_stmt_opt o WHERE o.option_name = ? AND EXISTS "
                                       "(SELECT 1 FROM aud_sys_stmt_opt_act a WHERE a.option_id = o.option_id "
                                       "AND a.act_enabled = 1)"),
                    QVariantList {audit.option})
                .toLongLong()
            == 0)
        context.fail(QStringLiteral("Statement Audit %1 is not an audit option !").arg(audit.option));
    // Any user other than '<*>' must exist in sys_user.
    if (audit.user != allUsers
        && context.db()
                .scalar(QStringLiteral("SELECT count(*) FROM sys_user WHERE username = ?"), QVariantList {audit.user})
                .toLongLong()
            == 0)
        context.fail(QStringLiteral("Audit User %1 does not exist !").arg(audit.user));
    // Example: option "NOT EXISTS" with code 2 fails here, while codes 1 and 3 pass. This matches
    // the import, which never gives NOT EXISTS code 2.
    if (audit.option == notExists && audit.successFailure == 2)
        context.fail(QStringLiteral("NOT EXISTS cannot be audited for Success !"));
    return audit;
}

/// An object audit's operation, object and success/failure as the catalogs allow them.
struct ObjectAudit
{
    QString operation;
    QString owner;
    QString type;
    QString name;
    qint64 successFailure = 1;
};

// Reads five arguments in a row from index first: operation, owner, type, name and
// success/failure. Both callers pass 1, which matches the order of their P_SQL_OPERATION through
// P_SUCCESS_FAILURE parameters.
ObjectAudit objectArguments(const CallContext& context, const QVariantList& args, int first)
{
    ObjectAudit audit;
    audit.operation = PolicyArgs::text(context, args.at(first), QStringLiteral("Audit Operation"), 200, true).trimmed();
    audit.owner = PolicyArgs::text(context, args.at(first + 1), QStringLiteral("Object Owner"), 30, true).trimmed();
    audit.type = PolicyArgs::text(context, args.at(first + 2), QStringLiteral("Object Type"), 30, true).trimmed();
    audit.name = PolicyArgs::text(context, args.at(first + 3), QStringLiteral("Object Name"), 128, true).trimmed();
    audit.successFailure = PolicyArgs::code(context, args.at(first + 4), QStringLiteral("Success/Failure"), 1, 3);
    // The owner is checked on its own first, so a missing user gets its own message rather than
    // the missing-object one.
    if (context.db()
            .scalar(QStringLiteral("SELECT count(*) FROM sys_user WHERE username = ?"), QVariantList {audit.owner})
            .toLongLong()
        == 0)
        context.fail(QStringLiteral("Object Owner %1 does not exist !").arg(audit.owner));
    // The object must exist in v_sys_objects with exactly this owner, type and name, after
    // trimming.
    if (context.db()
            .scalar(QStringLiteral("SELECT count(*) FROM v_sys_objects WHERE owner = ? AND object_type = ? AND "
                                   "object_name = ?"),
                QVariantList {audit.owner, audit.type, audit.name})
            .toLongLong()
        == 0)
        context.fail(QStringLiteral("Object %1 %2.%3 does not exist !").arg(audit.type, audit.owner, audit.name));
    // The operation must be enabled for this object type. Example: an operation with act_enabled =
    // 0 for the given type is refused even though the object exists.
    if (context.db()
            .scalar(QStringLiteral("SELECT count(*) FROM aud_sys_obj_opt_act WHERE obj_type = ? AND audit_option = ? "
                                   "AND act_enabled = 1"),
                QVariantList {audit.type, audit.operation})
            .toLongLong()
        == 0)
        context.fail(QStringLiteral("%1 cannot be audited on %2 !").arg(audit.operation, audit.type));
    return audit;
}

// Fails on any count above zero. The update callers add "id <> ?" to their SQL so that a row saved
// unchanged does not collide with itself.
void refuseDuplicate(const CallContext& context, const QString& sql, const QVariantList& binds, const QString& what)
{
    if (context.db().scalar(sql, binds).toLongLong() > 0)
        context.fail(what + QStringLiteral(" already exists in this Policy !"));
}

void registerPolicies(zx::embedded::ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("P_AUD_POL_INS"),
        {QStringLiteral("P_POLICY_NAME"), QStringLiteral("P_POLICY_DESC"), QStringLiteral("P_TYPE_ID"),
            QStringLiteral("P_USE_CACHE"), QStringLiteral("P_DEBUG_LOG")},
        [](CallContext& context, const QVariantList& args) {
            // A new policy passes -1, so its name is compared against every existing policy.
            const QString name = nameArgument(context, args.at(0), -1);
            const QVariant desc = descArgument(context, args.at(1));
            // Type may only be 1 or 2. Use Cache and Debug Log may only be 0 or 1. status_id is
            // not bound, so a new policy gets whatever the table gives it.
            const qint64 type = PolicyArgs::code(context, args.at(2), QStringLiteral("Type"), 1, 2);
            const qint64 cache = PolicyArgs::code(context, args.at(3), QStringLiteral("Use Cache"), 0, 1);
            const qint64 debug = PolicyArgs::code(context, args.at(4), QStringLiteral("Debug Log"), 0, 1);
            // The bind order follows the column list: the five values first, then the date and
            // user from stamp.
            QVariantList binds {name, desc, type, cache, debug};
            binds += stamp(context);
            context.db().execute(QStringLiteral("INSERT INTO aud_pol(policy_name, policy_desc, type_id, use_cache, "
                                                "debug_log, date_created, user_created) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                binds);
        }});

    // A copy keeps the type, switches and status, and copies every audit.
    registry.add({QStringLiteral("P_AUD_POL_COPY"),
        {QStringLiteral("P_POLICY_ID"), QStringLiteral("P_POLICY_NAME"), QStringLiteral("P_POLICY_DESC")},
        [](CallContext& context, const QVariantList& args) {
            // The source must exist before anything is written; its type is not needed here.
            const qint64 source = policyArgument(context, args.at(0));
            const QString name = nameArgument(context, args.at(1), -1);
            const QVariant desc = descArgument(context, args.at(2));
            // Binds are name, description, date, user and finally the source id for the WHERE
            // clause.
            QVariantList binds {name, desc};
            binds += stamp(context);
            binds.append(source);
            context.db().execute(
                QStringLiteral(
                    "INSERT INTO aud_pol(policy_name, policy_desc, status_id, debug_log, use_cache, type_id, "
                    "date_created, user_created) SELECT ?, ?, status_id, debug_log, use_cache, type_id, ?, ? "
                    "FROM aud_pol WHERE policy_id = ?"),
                binds);
            // Read straight after the policy insert, before the audit inserts below add rows of
            // their own, so the id is the new policy's.
            const qint64 copy = context.db().scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
            // Shared by both audit copies: new policy id, date, user, then the source policy id.
            QVariantList audit {copy};
            audit += stamp(context);
            audit.append(source);
            // Each copied audit keeps its own status, option, user and success/failure, gets the
            // new policy id and a fresh creation stamp, and takes ids in the source's order. The
            // catalog checks are not repeated for the copies.
            context.db().execute(
                QStringLiteral("INSERT INTO aud_pol_stmt(policy_id, status_id, audit_option, "
                               "audit_by_user, success_failure, date_created, user_created) "
                               "SELECT ?, status_id, audit_option, audit_by_user, success_failure, ?, ? "
                               "FROM aud_pol_stmt WHERE policy_id = ? ORDER BY aud_stmt_id"),
                audit);
            // Object audits are copied the same way. A statement-type source has none, so this
            // inserts nothing for it.
            context.db().execute(
                QStringLiteral(
                    "INSERT INTO aud_pol_obj(policy_id, status_id, sql_operation, object_type, object_owner, "
                    "object_name, success_failure, date_created, user_created) SELECT ?, status_id, "
                    "sql_operation, object_type, object_owner, object_name, success_failure, ?, ? "
                    "FROM aud_pol_obj WHERE policy_id = ? ORDER BY aud_obj_id"),
                audit);
        }});

    // The type never changes after the add.
    registry.add({QStringLiteral("P_AUD_POL_UPD"),
        {QStringLiteral("P_POLICY_ID"), QStringLiteral("P_POLICY_NAME"), QStringLiteral("P_POLICY_DESC"),
            QStringLiteral("P_USE_CACHE"), QStringLiteral("P_DEBUG_LOG")},
        [](CallContext& context, const QVariantList& args) {
            const qint64 id = policyArgument(context, args.at(0));
            // The policy's own id is passed, so renaming to its current name is not a duplicate.
            const QString name = nameArgument(context, args.at(1), id);
            // Policy 0 keeps its name, by which the list's first query leaves it out.
            if (id == 0 && name != QLatin1String("UNDEFINED"))
                context.fail(QStringLiteral("Standard Audit Policy UNDEFINED cannot be renamed !"));
            const QVariant desc = descArgument(context, args.at(2));
            const qint64 cache = PolicyArgs::code(context, args.at(3), QStringLiteral("Use Cache"), 0, 1);
            const qint64 debug = PolicyArgs::code(context, args.at(4), QStringLiteral("Debug Log"), 0, 1);
            QVariantList binds {name, desc, cache, debug};
            binds += stamp(context);
            binds.append(id);
            context.db().execute(QStringLiteral("UPDATE aud_pol SET policy_name = ?, policy_desc = ?, use_cache = ?, "
                                                "debug_log = ?, date_upd = ?, user_upd = ? WHERE policy_id = ?"),
                binds);
        }});

    // Deleting takes the policy's audits and cached decisions with it; UNDEFINED stays.
    registry.add({QStringLiteral("P_AUD_POL_DEL"), {QStringLiteral("P_POLICY_ID")},
        [](CallContext& context, const QVariantList& args) {
            const qint64 id = policyArgument(context, args.at(0));
            if (id == 0)
                context.fail(QStringLiteral("Standard Audit Policy UNDEFINED cannot be deleted !"));
            // Checked before the policy row is deleted.
            requireUnwatched(context, 2, id);
            deleteRow(context, QStringLiteral("aud_pol"), QStringLiteral("policy_id"), id,
                QStringLiteral("Standard Audit Policy"));
        }});

    registry.add({QStringLiteral("P_AUD_POL_STAT"), {QStringLiteral("P_POLICY_ID")},
        [](CallContext& context, const QVariantList& args) {
            // The policy is looked up first, so a missing one fails with the policy message before
            // the toggle runs.
            toggleStatus(context, QStringLiteral("aud_pol"), QStringLiteral("policy_id"),
                policyArgument(context, args.at(0)), QStringLiteral("Standard Audit Policy"));
        }});

    registry.add({QStringLiteral("P_AUD_POL_CACHE_POL_DEL"), {QStringLiteral("P_POLICY_ID")},
        [](CallContext& context, const QVariantList& args) {
            // Removes only the cached decisions; the policy and its audits stay. Deleting zero
            // rows is not an error, so clearing an empty cache succeeds.
            context.db().execute(QStringLiteral("DELETE FROM aud_pol_cache WHERE policy_id = ?"),
                QVariantList {policyArgument(context, args.at(0))});
        }});

    // The database's own statement settings that policy 0 does not hold yet become its active
    // audits, each for the success and failure it has; a setting for all users is held as '<*>'.
    registry.add({QStringLiteral("P_AUD_POL_ORA_DF_SYNC"), {}, [](CallContext& context, const QVariantList&) {
                      // Only checks that policy 0 exists; the id it returns is not needed.
                      policyArgument(context, 0);
                      // Success/failure is derived from the two settings. Example: both set gives
                      // 1, success only gives 2, failure only gives 3, and NOT EXISTS with success
                      // only gives 1. Settings with neither set are skipped. An option/user pair
                      // already in policy 0 is skipped, so running the import again adds only new
                      // settings. The two placeholders take stamp's date and user.
                      context.db().execute(
                          QStringLiteral("INSERT INTO aud_pol_stmt(policy_id, status_id, audit_option, audit_by_user, "
                                         "success_failure, date_created, user_created) "
                                         "SELECT 0, 1, s.audit_option, IFNULL(s.user_name, '<*>'), "
                                         "CASE WHEN s.base_success <> 'NOT SET' AND (s.base_failure <> 'NOT SET' OR "
                                         "s.audit_option = 'NOT EXISTS') THEN 1 WHEN s.base_success <> 'NOT SET' "
                                         "THEN 2 ELSE 3 END, ?, ? FROM aud_stmt_setting s WHERE (s.base_success <> "
                                         "'NOT SET' OR s.base_failure <> 'NOT SET') AND NOT EXISTS (SELECT 1 FROM "
                                         "aud_pol_stmt p WHERE p.policy_id = 0 AND p.audit_option = s.audit_option "
                                         "AND p.audit_by_user = IFNULL(s.user_name, '<*>')) ORDER BY s.setting_id"),
                          stamp(context));
                  }});
}

void registerAudits(zx::embedded::ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("P_AUD_POL_STMT_INS"),
        {QStringLiteral("P_POLICY_ID"), QStringLiteral("P_AUDIT_OPTION"), QStringLiteral("P_AUDIT_BY_USER"),
            QStringLiteral("P_SUCCESS_FAILURE"), QStringLiteral("P_STATUS_ID")},
        [](CallContext& context, const QVariantList& args) {
            // Filled by policyArgument with the policy's type_id.
            int type = 0;
            const qint64 policy = policyArgument(context, args.at(0), &type);
            // Only type 2 policies take statement audits.
            if (type != 2)
                context.fail(QStringLiteral("Statement Audits belong to Statement [Priv.] policies only !"));
            const StatementAudit audit = statementArguments(context, args.at(1), args.at(2), args.at(3));
            // The new audit's status is given by the caller and must be 0 or 1.
            const qint64 status = PolicyArgs::code(context, args.at(4), QStringLiteral("Active"), 0, 1);
            // A duplicate is the same option and user in the same policy; success/failure is not
            // part of the key. Example: DELETE TABLE for one user with code 1 already present
            // refuses the same pair with code 3.
            refuseDuplicate(context,
                QStringLiteral("SELECT count(*) FROM aud_pol_stmt WHERE policy_id = ? AND audit_option = ? AND "
                               "audit_by_user = ?"),
                {policy, audit.option, audit.user},
                QStringLiteral("Statement Audit %1 for %2").arg(audit.option, audit.user));
            QVariantList binds {policy, status, audit.option, audit.user, audit.successFailure};
            binds += stamp(context);
            context.db().execute(QStringLiteral("INSERT INTO aud_pol_stmt(policy_id, status_id, audit_option, "
                                                "audit_by_user, success_failure, date_created, user_created) "
                                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                binds);
        }});

    registry.add({QStringLiteral("P_AUD_POL_STMT_UPD"),
        {QStringLiteral("P_AUD_STMT_ID"), QStringLiteral("P_AUDIT_OPTION"), QStringLiteral("P_AUDIT_BY_USER"),
            QStringLiteral("P_SUCCESS_FAILURE")},
        [](CallContext& context, const QVariantList& args) {
            // The policy is taken from the audit row itself, not from an argument, so an update
            // cannot move an audit to another policy.
            const qint64 id = PolicyArgs::id(context, args.at(0), QStringLiteral("Statement Audit Id"));
            const QVariant policy = policyOfAudit(context, QStringLiteral("aud_pol_stmt"),
                QStringLiteral("aud_stmt_id"), id, QStringLiteral("Statement Audit"));
            // The policy's type is not checked again here; the same option, user and code checks
            // as the insert apply.
            const StatementAudit audit = statementArguments(context, args.at(1), args.at(2), args.at(3));
            refuseDuplicate(context,
                QStringLiteral("SELECT count(*) FROM aud_pol_stmt WHERE policy_id = ? AND audit_option = ? AND "
                               "audit_by_user = ? AND aud_stmt_id <> ?"),
                {policy, audit.option, audit.user, id},
                QStringLiteral("Statement Audit %1 for %2").arg(audit.option, audit.user));
            // status_id is not in the update, so an edit keeps the audit active or inactive as it
            // was.
            QVariantList binds {audit.option, audit.user, audit.successFailure};
            binds += stamp(context);
            binds.append(id);
            context.db().execute(
                QStringLiteral("UPDATE aud_pol_stmt SET audit_option = ?, audit_by_user = ?, "
                               "success_failure = ?, date_upd = ?, user_upd = ? WHERE aud_stmt_id = ?"),
                binds);
        }});

    registry.add({QStringLiteral("P_AUD_POL_OBJ_INS"),
        {QStringLiteral("P_POLICY_ID"), QStringLiteral("P_SQL_OPERATION"), QStringLiteral("P_OBJECT_OWNER"),
            QStringLiteral("P_OBJECT_TYPE"), QStringLiteral("P_OBJECT_NAME"), QStringLiteral("P_SUCCESS_FAILURE"),
            QStringLiteral("P_STATUS_ID")},
        [](CallContext& context, const QVariantList& args) {
            int type = 0;
            // Only type 1 policies take object audits.
            const qint64 policy = policyArgument(context, args.at(0), &type);
            if (type != 1)
                context.fail(QStringLiteral("Object Audits belong to Object policies only !"));
            // Arguments 1 to 5 hold the object audit; the status follows at 6.
            const ObjectAudit audit = objectArguments(context, args, 1);
            const qint64 status = PolicyArgs::code(context, args.at(6), QStringLiteral("Active"), 0, 1);
            // The key is operation, owner, type and name within the policy; success/failure is
            // again not part of it.
            refuseDuplicate(context,
                QStringLiteral("SELECT count(*) FROM aud_pol_obj WHERE policy_id = ? AND sql_operation = ? AND "
                               "object_owner = ? AND object_type = ? AND object_name = ?"),
                {policy, audit.operation, audit.owner, audit.type, audit.name},
                QStringLiteral("Object Audit %1 on %2 %3.%4")
                    .arg(audit.operation, audit.type, audit.owner, audit.name));
            // Type comes before owner here, following the column order of the INSERT rather than
            // the parameter order.
            QVariantList binds {
                policy, status, audit.operation, audit.type, audit.owner, audit.name, audit.successFailure};
            binds += stamp(context);
            context.db().execute(QStringLiteral("INSERT INTO aud_pol_obj(policy_id, status_id, sql_operation, "
                                                "object_type, object_owner, object_name, success_failure, "
                                                "date_created, user_created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                binds);
        }});

    registry.add({QStringLiteral("P_AUD_POL_OBJ_UPD"),
        {QStringLiteral("P_AUD_OBJ_ID"), QStringLiteral("P_SQL_OPERATION"), QStringLiteral("P_OBJECT_OWNER"),
            QStringLiteral("P_OBJECT_TYPE"), QStringLiteral("P_OBJECT_NAME"), QStringLiteral("P_SUCCESS_FAILURE")},
        [](CallContext& context, const QVariantList& args) {
            const qint64 id = PolicyArgs::id(context, args.at(0), QStringLiteral("Object Audit Id"));
            const QVariant policy = policyOfAudit(context, QStringLiteral("aud_pol_obj"), QStringLiteral("aud_obj_id"),
                id, QStringLiteral("Object Audit"));
            // The row's policy is kept. The whole object audit is checked again, including the
            // object's existence, so an edit can fail if the object has since been dropped.
            const ObjectAudit audit = objectArguments(context, args, 1);
            // The row's own id is left out, so saving it unchanged passes.
            refuseDuplicate(context,
                QStringLiteral("SELECT count(*) FROM aud_pol_obj WHERE policy_id = ? AND sql_operation = ? AND "
                               "object_owner = ? AND object_type = ? AND object_name = ? AND aud_obj_id <> ?"),
                {policy, audit.operation, audit.owner, audit.type, audit.name, id},
                QStringLiteral("Object Audit %1 on %2 %3.%4")
                    .arg(audit.operation, audit.type, audit.owner, audit.name));
            // status_id is left untouched by the edit.
            QVariantList binds {audit.operation, audit.type, audit.owner, audit.name, audit.successFailure};
            binds += stamp(context);
            binds.append(id);
            context.db().execute(QStringLiteral("UPDATE aud_pol_obj SET sql_operation = ?, object_type = ?, "
                                                "object_owner = ?, object_name = ?, success_failure = ?, date_upd = ?, "
                                                "user_upd = ? WHERE aud_obj_id = ?"),
                binds);
        }});

    // Each entry defines one procedure that takes a single P_ID: remove true deletes the row,
    // false toggles its status.
    const struct
    {
        const char* procedure;
        const char* table;
        const char* idColumn;
        const char* what;
        bool remove;
    } rowCalls[] = {
        {"P_AUD_POL_STMT_DEL", "aud_pol_stmt", "aud_stmt_id", "Statement Audit", true},
        {"P_AUD_POL_OBJ_DEL", "aud_pol_obj", "aud_obj_id", "Object Audit", true},
        {"P_AUD_POL_STMT_STAT", "aud_pol_stmt", "aud_stmt_id", "Statement Audit", false},
        {"P_AUD_POL_OBJ_STAT", "aud_pol_obj", "aud_obj_id", "Object Audit", false},
    };
    // Each entry's strings are converted once and captured by value, so every lambda owns its
    // copies after the loop ends. The table and column put into the SQL come only from this array.
    for (const auto& call : rowCalls) {
        const QString table = QString::fromLatin1(call.table);
        const QString idColumn = QString::fromLatin1(call.idColumn);
        const QString what = QString::fromLatin1(call.what);
        const bool remove = call.remove;
        registry.add({QString::fromLatin1(call.procedure), {QStringLiteral("P_ID")},
            [table, idColumn, what, remove](CallContext& context, const QVariantList& args) {
                // The id is labelled from the entry, for example "Object Audit Id".
                const qint64 id = PolicyArgs::id(context, args.at(0), what + QStringLiteral(" Id"));
                if (remove)
                    deleteRow(context, table, idColumn, id, what);
                else
                    toggleStatus(context, table, idColumn, id, what);
            }});
    }
}

} // namespace

void registerAudPolProcedures(zx::embedded::ProcedureRegistry& registry)
{
    // Both groups must be registered before the loop below looks them up by name.
    registerPolicies(registry);
    registerAudits(registry);
    // The database's audit settings follow every change of a policy's active audits.
    for (const char* name :
        {"P_AUD_POL_COPY", "P_AUD_POL_UPD", "P_AUD_POL_DEL", "P_AUD_POL_STAT", "P_AUD_POL_ORA_DF_SYNC",
            "P_AUD_POL_STMT_INS", "P_AUD_POL_STMT_UPD", "P_AUD_POL_STMT_DEL", "P_AUD_POL_STMT_STAT",
            "P_AUD_POL_OBJ_INS", "P_AUD_POL_OBJ_UPD", "P_AUD_POL_OBJ_DEL", "P_AUD_POL_OBJ_STAT"}) {
        // Each name in the list is registered by the two calls above. P_AUD_POL_INS adds no audits
        // and P_AUD_POL_CACHE_POL_DEL changes none, so neither is listed.
        zx::embedded::Procedure procedure = *registry.find(QString::fromLatin1(name));
        // The original body is captured by value, so the wrapper calls it and then follows.
        // followPolicyAudits runs only after the body returns.
        procedure.body = [body = procedure.body](CallContext& context, const QVariantList& args) {
            body(context, args);
            followPolicyAudits(context.db());
        };
        // The procedure is added again under the same name, now with the wrapped body.
        registry.add(std::move(procedure));
    }
}

} // namespace zx::server
