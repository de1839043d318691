// Reporting center procedures: reports, their result columns, bind parameters and role privileges.
#include "AreaProcedures.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/Procedures.h"
#include "platform/db/embedded/SqlLexer.h"

#include <QSet>

namespace zx::server {

using zx::embedded::CallContext;

namespace {

// Implements the thirteen reporting-center procedures, which maintain report definitions in
// rpt_rep and their result columns, bind parameters and role privileges in rpt_rep_col,
// rpt_rep_prm and rpt_rep_prv. Each procedure takes the same path: parse and range-check its
// positional arguments with the local helpers, confirm the target row exists, check the caller's
// rights, then run one insert, update or delete stamped with the clock and the calling user.
// Rights come from reportAccess, which gives administrators and a report's creator Read-Write and
// everyone else the best privilege of their roles. Native reports add a further administrator-only
// rule for their SQL, columns and parameters. Inserting a report records its id in the session so
// that P_RPT_REP_CURRVAL can return it.
const QSet<QString> columnTypes {QStringLiteral("ftString"), QStringLiteral("ftFloat"), QStringLiteral("ftInteger"),
    QStringLiteral("ftDateTime"), QStringLiteral("ftOraClob")};
// A parameter's data type may only be text or a number, while its display type also allows
// ftDateTime; every set is matched case-sensitively.
const QSet<QString> paramDataTypes {QStringLiteral("ftString"), QStringLiteral("ftFloat"), QStringLiteral("ftInteger")};
const QSet<QString> paramDisplayTypes {
    QStringLiteral("ftString"), QStringLiteral("ftFloat"), QStringLiteral("ftInteger"), QStringLiteral("ftDateTime")};

/// A text argument as Oracle keeps it: an empty text is NULL.
QVariant optionalText(const QVariant& value)
{
    // Only a null or an exactly empty text becomes null; a text made of spaces is kept as given.
    if (value.isNull() || value.toString().isEmpty())
        return {};
    return value.toString();
}

/// A text that must be given, at most maxLength characters.
QString requiredText(const CallContext& context, const QVariant& value, const QString& what, int maxLength)
{
    // A null value counts as empty. Blankness is judged after trimming, but the length limit and
    // the returned value use the untrimmed text, so leading spaces count toward maxLength. A
    // maxLength of 0 or less skips the length check.
    const QString text = value.isNull() ? QString() : value.toString();
    if (text.trimmed().isEmpty())
        context.fail(QStringLiteral("Enter %1 !").arg(what));
    if (maxLength > 0 && text.size() > maxLength)
        context.fail(QStringLiteral("%1 longer than %2 characters !").arg(what).arg(maxLength));
    return text;
}

QVariant limitedText(const CallContext& context, const QVariant& value, const QString& what, int maxLength)
{
    // Absent or empty gives null, which always passes; otherwise the text may have at most
    // maxLength characters.
    const QVariant text = optionalText(value);
    if (!text.isNull() && text.toString().size() > maxLength)
        context.fail(QStringLiteral("%1 longer than %2 characters !").arg(what).arg(maxLength));
    return text;
}

/// A whole number argument; absent gives the fallback when one is allowed.
qint64 integerArgument(const CallContext& context, const QVariant& value, const QString& what)
{
    bool ok = false;
    // A null value leaves ok false and so fails just like a non-numeric one; surrounding spaces
    // are trimmed first. Examples: " 12 " gives 12, while "1.5" and "" fail.
    const qint64 number = value.isNull() ? 0 : value.toString().trimmed().toLongLong(&ok);
    if (!ok)
        context.fail(QStringLiteral("No valid %1 given !").arg(what));
    return number;
}

QVariant optionalInteger(const CallContext& context, const QVariant& value, const QString& what)
{
    // Null or blank gives null; anything else must parse as a whole number.
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return {};
    return integerArgument(context, value, what);
}

int flagArgument(const CallContext& context, const QVariant& value, const QString& what)
{
    // Only 0 and 1 pass; a null value has already failed inside integerArgument.
    const qint64 flag = integerArgument(context, value, what);
    if (flag != 0 && flag != 1)
        context.fail(QStringLiteral("%1 must be 1 or 0 !").arg(what));
    return int(flag);
}

QString typeArgument(
    const CallContext& context, const QVariant& value, const QSet<QString>& allowed, const QString& what)
{
    // Membership is exact. A null value becomes an empty string, which no set holds, so it is
    // reported as unsupported.
    const QString type = value.isNull() ? QString() : value.toString();
    if (!allowed.contains(type))
        context.fail(QStringLiteral("Unsupported %1 %2 !").arg(what, type));
    return type;
}

/// The id of an existing row of a table; the message names the thing ("Report 12 does not exist !").
qint64 existingId(
    const CallContext& context, const QVariant& value, const char* table, const char* idColumn, const QString& what)
{
    // The id label is what followed by " id", e.g. "Report id".
    const qint64 id = integerArgument(context, value, what + QStringLiteral(" id"));
    const QString sql
        = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(idColumn));
    // Zero and negative ids fail without a query. Example: id 12 with no matching row gives
    // "Report 12 does not exist !".
    if (id <= 0 || context.db().scalar(sql, QVariantList {id}).toLongLong() == 0)
        context.fail(QStringLiteral("%1 %2 does not exist !").arg(what).arg(id));
    return id;
}

bool isNativeReport(const CallContext& context, qint64 reportId)
{
    // A missing report or a null rep_native reads as 0, so the report counts as not native.
    return context.db()
               .scalar(QStringLiteral("SELECT rep_native FROM rpt_rep WHERE report_id = ?"), QVariantList {reportId})
               .toLongLong()
        == 1;
}

/// The schema owner and the holders of ZANTORIX_ADMIN manage every report and its privileges.
bool isReportAdmin(const CallContext& context)
{
    // True for the schema owner account, matched by name, or for any user whose sys_role_grant
    // rows grant the administrator role to them as grantee; roles held through other roles are not
    // followed.
    return context.user() == QLatin1String("ZANTORIX")
        || context.db()
               .scalar(QStringLiteral("SELECT count(*) FROM sys_role_grant WHERE grantee = ? "
                                      "AND granted_role = 'ZANTORIX_ADMIN'"),
                   QVariantList {context.user()})
               .toLongLong()
        > 0;
}

/// What the caller may do with a report, as v_rpt_rep_access shows it: 0 nothing, 1 Read, 2 Read-Write.
/// Administrators and the report's creator hold Read-Write; others the best privilege of their roles.
int reportAccess(const CallContext& context, qint64 reportId)
{
    // Administrators get 2 at once, without the report being read.
    if (isReportAdmin(context))
        return 2;
    const QVariant creator = context.db().scalar(
        QStringLiteral("SELECT user_created FROM rpt_rep WHERE report_id = ?"), QVariantList {reportId});
    // The creator is compared as text with the calling user; a missing report or creator yields an
    // empty string.
    if (creator.toString() == context.user())
        return 2;
    // Otherwise the result is the highest priv_id among this report's privileges whose role the
    // user holds, and 0 through coalesce when none match. Example: two held roles with privileges
    // 1 and 2 on the report give 2.
    return int(context.db()
                   .scalar(QStringLiteral("SELECT coalesce(max(v.priv_id), 0) FROM rpt_rep_prv v "
                                          "JOIN sys_role_grant g ON g.granted_role = v.priv_role "
                                          "WHERE v.report_id = ? AND g.grantee = ?"),
                       QVariantList {reportId, context.user()})
                   .toLongLong());
}

/// Changing or deleting a report, its columns or parameters needs Read-Write on it.
void requireWrite(const CallContext& context, qint64 reportId)
{
    // Read (1) and no access (0) are both refused.
    if (reportAccess(context, reportId) < 2)
        context.fail(QStringLiteral("No Write Permission on this report !"));
}

/// A built-in report's SQL, columns and parameters change only for ZANTORIX_ADMIN.
void requireAdminForNative(const CallContext& context, qint64 reportId)
{
    // Both conditions are needed: writers of ordinary reports pass, and administrators pass on
    // native reports.
    if (isNativeReport(context, reportId) && !isReportAdmin(context))
        context.fail(QStringLiteral("Native Reports can be changed only by ZANTORIX_ADMIN !"));
}

/// A report's SQL is one query: SELECT or WITH ... SELECT (a write never runs as a report).
void requireQuery(const CallContext& context, const QString& sql)
{
    bool query = false;
    try {
        // The lexer decides whether the text is a single SELECT or WITH query.
        query = zx::embedded::SqlLexer::isQuery(sql);
    } catch (const zx::db::ServerError&) {
        // unreadable text is no query either
    }
    if (!query)
        context.fail(QStringLiteral("Report SQL must be one query (SELECT or WITH ... SELECT) !"));
}

qint64 reportOf(const CallContext& context, const char* table, const char* idColumn, qint64 id)
{
    // An id with no row gives a null scalar and so 0.
    return context.db()
        .scalar(
            QStringLiteral("SELECT report_id FROM %1 WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(idColumn)),
            QVariantList {id})
        .toLongLong();
}

/// Refuses a name another row of the same report already holds.
void checkUniqueIn(const CallContext& context, const char* table, const char* idColumn, const char* nameColumn,
    qint64 reportId, const QString& name, qint64 ownId, const QString& what)
{
    // ownId excludes the row being updated; inserts pass 0, so every row holding the name counts.
    const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE report_id = ? AND %2 = ? AND %3 <> ?")
                            .arg(QLatin1String(table), QLatin1String(nameColumn), QLatin1String(idColumn));
    if (context.db().scalar(sql, QVariantList {reportId, name, ownId}).toLongLong() > 0)
        context.fail(QStringLiteral("%1 %2 already exists in this Report !").arg(what, name));
}

QVariant now()
{
    return zx::embedded::Clock::now();
}

// Reports -------------------------------------------------------------------------------------

/// The report's own values from the first argument on: profile, name, description, base SQL,
/// layout text and print setup text.
QVariantList reportValues(const CallContext& context, const QVariantList& args, int first)
{
    // Profile must be a whole number from 1 to 5; an out-of-range value gets the same "Enter"
    // message as a missing one.
    const qint64 profile = integerArgument(context, args.value(first), QStringLiteral("Report Profile"));
    if (profile < 1 || profile > 5)
        context.fail(QStringLiteral("Enter Report Profile !"));
    // Positions relative to first: +1 name (100), +2 description (optional, 250), +3 base SQL
    // (4000), +4 component and +5 link, both free text or null. The list order matches the column
    // order of insert and update.
    return {profile, requiredText(context, args.value(first + 1), QStringLiteral("Report Name"), 100),
        limitedText(context, args.value(first + 2), QStringLiteral("Report Description"), 250),
        requiredText(context, args.value(first + 3), QStringLiteral("Report SQL"), 4000),
        optionalText(args.value(first + 4)), optionalText(args.value(first + 5))};
}

// Session variable key shared by insertReport, which sets it, and reportCurrval, which reads it.
const QString currvalKey = QStringLiteral("RPT_REP_CURRVAL");

void insertReport(CallContext& context, const QVariantList& args)
{
    // Arguments start at 0 here; index 3 of the result is the base SQL.
    QVariantList binds = reportValues(context, args, 0);
    requireQuery(context, binds.value(3).toString());
    // date_created and user_created follow the six report values.
    binds << now() << context.user();
    context.db().execute(QStringLiteral("INSERT INTO rpt_rep(profile_id, report_name, report_desc, report_base_sql, "
                                        "report_component, report_link, date_created, user_created) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        binds);
    // The session's last report id, given back by P_RPT_REP_CURRVAL (a sequence's CURRVAL belongs
    // to its session).
    context.session().variables.insert(currvalKey, context.db().lastInsertRowId());
}

/// P_RPT_REP_CURRVAL(p_report_id OUT): the id of the report this session inserted last.
void reportCurrval(CallContext& context, const QVariantList&)
{
    // If nothing is stored, no report was inserted in this session, so a server error carrying the
    // sequence message is raised instead of returning a value.
    const auto id = context.session().variables.constFind(currvalKey);
    if (id == context.session().variables.constEnd())
        throw zx::db::ServerError::oracle(
            8002, QStringLiteral("sequence RPT_REP_SEQ.CURRVAL is not yet defined in this session"));
    // The id is returned through output parameter 0.
    context.setOutput(0, *id);
}

void updateReport(CallContext& context, const QVariantList& args)
{
    // Checks run in this order: the id exists, the values are valid, the caller has Read-Write,
    // the SQL is a query, and the native rule applies only if the SQL text differs from the stored
    // text. So on a native report a writer may change the profile, name, description, component
    // and link, but not the SQL.
    const qint64 id = existingId(context, args.value(0), "rpt_rep", "report_id", QStringLiteral("Report"));
    QVariantList binds = reportValues(context, args, 1);
    requireWrite(context, id);
    requireQuery(context, binds.value(3).toString());
    const QVariant storedSql = context.db().scalar(
        QStringLiteral("SELECT report_base_sql FROM rpt_rep WHERE report_id = ?"), QVariantList {id});
    // The comparison is on exact text, so even a whitespace change counts as a change.
    if (storedSql.toString() != binds.value(3).toString())
        requireAdminForNative(context, id);
    // Bind order follows the SET list, with the id last for WHERE.
    binds << now() << context.user() << id;
    context.db().execute(QStringLiteral("UPDATE rpt_rep SET profile_id = ?, report_name = ?, report_desc = ?, "
                                        "report_base_sql = ?, report_component = ?, report_link = ?, "
                                        "date_upd = ?, user_upd = ? WHERE report_id = ?"),
        binds);
}

void deleteReport(CallContext& context, const QVariantList& args)
{
    const qint64 id = existingId(context, args.value(0), "rpt_rep", "report_id", QStringLiteral("Report"));
    requireWrite(context, id);
    // A native report can be deleted only by an administrator, and Read-Write access is required
    // as well.
    requireAdminForNative(context, id);
    context.db().execute(QStringLiteral("DELETE FROM rpt_rep WHERE report_id = ?"), QVariantList {id});
}

// Columns -------------------------------------------------------------------------------------

struct ColumnValues
{
    // Filled by columnValues; the QVariant members stay null when their argument was omitted.
    QString name, type, caption;
    // Flags that hold only 0 or 1 after validation.
    int searchField = 0, searchActive = 0;
    QVariant searchOrder, operatorId, operand1, operand2;
};

/// The nine column values from the first argument on.
ColumnValues columnValues(const CallContext& context, const QVariantList& args, int first)
{
    ColumnValues values;
    values.name = requiredText(context, args.value(first), QStringLiteral("Column Name"), 30);
    values.type = typeArgument(context, args.value(first + 1), columnTypes, QStringLiteral("Column Data Type"));
    values.caption = requiredText(context, args.value(first + 2), QStringLiteral("Column Caption"), 30);
    values.searchField = flagArgument(context, args.value(first + 3), QStringLiteral("Search Field"));
    values.searchOrder = optionalInteger(context, args.value(first + 4), QStringLiteral("Search Order"));
    // A given search order must lie between 0 and 255; an omitted one stays null.
    if (!values.searchOrder.isNull() && (values.searchOrder.toLongLong() < 0 || values.searchOrder.toLongLong() > 255))
        context.fail(QStringLiteral("Search Order must lie between 0 and 255 !"));
    values.searchActive = flagArgument(context, args.value(first + 5), QStringLiteral("Search Active"));
    values.operatorId = optionalInteger(context, args.value(first + 6), QStringLiteral("Operation"));
    // A given operation id must exist in sys_operation_code. The call only validates; the stored
    // value is the parsed id.
    if (!values.operatorId.isNull())
        existingId(context, values.operatorId, "sys_operation_code", "code_id", QStringLiteral("Operation"));
    values.operand1 = limitedText(context, args.value(first + 7), QStringLiteral("Operand 1"), 1024);
    values.operand2 = limitedText(context, args.value(first + 8), QStringLiteral("Operand 2"), 1024);
    return values;
}

void insertColumn(CallContext& context, const QVariantList& args)
{
    const qint64 reportId = existingId(context, args.value(0), "rpt_rep", "report_id", QStringLiteral("Report"));
    requireWrite(context, reportId);
    // The same rule as requireAdminForNative, with a message about adding columns.
    if (isNativeReport(context, reportId) && !isReportAdmin(context))
        context.fail(QStringLiteral("Columns cannot be added in Native Reports !"));
    // Column values start at argument 1, after the report id.
    const ColumnValues v = columnValues(context, args, 1);
    checkUniqueIn(context, "rpt_rep_col", "column_id", "column_name", reportId, v.name, 0, QStringLiteral("Column"));
    context.db().execute(
        QStringLiteral("INSERT INTO rpt_rep_col(report_id, column_name, col_data_type, column_caption, "
                       "search_field, search_order, search_active, opr_code_id, operand_1, operand_2, "
                       "date_created, user_created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        QVariantList {reportId, v.name, v.type, v.caption, v.searchField, v.searchOrder, v.searchActive, v.operatorId,
            v.operand1, v.operand2, now(), context.user()});
}

void updateColumn(CallContext& context, const QVariantList& args)
{
    const qint64 id = existingId(context, args.value(0), "rpt_rep_col", "column_id", QStringLiteral("Report Column"));
    const qint64 reportId = reportOf(context, "rpt_rep_col", "column_id", id);
    requireWrite(context, reportId);
    const ColumnValues v = columnValues(context, args, 1);
    // A non-administrator may still edit a native report's column, but only its search settings
    // and operands: name, type and caption must equal the stored ones. existingId has already
    // shown that the row exists.
    if (isNativeReport(context, reportId) && !isReportAdmin(context)) {
        const auto stored = context.db().rows(
            QStringLiteral("SELECT column_name, col_data_type, column_caption FROM rpt_rep_col WHERE column_id = ?"),
            QVariantList {id});
        const QVariantList& row = stored.front();
        if (row.value(0).toString() != v.name || row.value(1).toString() != v.type
            || row.value(2).toString() != v.caption)
            context.fail(QStringLiteral("Name, Data Type and Caption cannot be changed in Native Reports !"));
    }
    // Uniqueness is checked against the other columns of the same report, excluding this one.
    checkUniqueIn(context, "rpt_rep_col", "column_id", "column_name", reportId, v.name, id, QStringLiteral("Column"));
    context.db().execute(
        QStringLiteral("UPDATE rpt_rep_col SET column_name = ?, col_data_type = ?, column_caption = ?, "
                       "search_field = ?, search_order = ?, search_active = ?, opr_code_id = ?, "
                       "operand_1 = ?, operand_2 = ?, date_upd = ?, user_upd = ? WHERE column_id = ?"),
        QVariantList {v.name, v.type, v.caption, v.searchField, v.searchOrder, v.searchActive, v.operatorId, v.operand1,
            v.operand2, now(), context.user(), id});
}

void deleteColumn(CallContext& context, const QVariantList& args)
{
    const qint64 id = existingId(context, args.value(0), "rpt_rep_col", "column_id", QStringLiteral("Report Column"));
    // The owning report is looked up from the column row for both the access check and the native
    // check.
    requireWrite(context, reportOf(context, "rpt_rep_col", "column_id", id));
    if (isNativeReport(context, reportOf(context, "rpt_rep_col", "column_id", id)) && !isReportAdmin(context))
        context.fail(QStringLiteral("Columns cannot be deleted in Native Reports !"));
    context.db().execute(QStringLiteral("DELETE FROM rpt_rep_col WHERE column_id = ?"), QVariantList {id});
}

// Parameters ----------------------------------------------------------------------------------

QVariantList paramValues(const CallContext& context, const QVariantList& args, int first)
{
    // Five values from first: name (30), data type, display type, caption (30) and the Time End
    // flag, in the column order of rpt_rep_prm.
    return {requiredText(context, args.value(first), QStringLiteral("Parameter Name"), 30),
        typeArgument(context, args.value(first + 1), paramDataTypes, QStringLiteral("Base SQL Parameter Data Type")),
        typeArgument(
            context, args.value(first + 2), paramDisplayTypes, QStringLiteral("Base SQL Parameter Display Type")),
        requiredText(context, args.value(first + 3), QStringLiteral("Parameter Caption"), 30),
        flagArgument(context, args.value(first + 4), QStringLiteral("Time End"))};
}

void insertParam(CallContext& context, const QVariantList& args)
{
    const qint64 reportId = existingId(context, args.value(0), "rpt_rep", "report_id", QStringLiteral("Report"));
    requireWrite(context, reportId);
    // Unlike columns, a native report's parameters cannot be added or changed at all by
    // non-administrators.
    requireAdminForNative(context, reportId);
    const QVariantList values = paramValues(context, args, 1);
    checkUniqueIn(context, "rpt_rep_prm", "param_id", "param_name", reportId, values.value(0).toString(), 0,
        QStringLiteral("Parameter"));
    // Binds are the report id, the five parameter values and the audit pair, in column order.
    context.db().execute(QStringLiteral("INSERT INTO rpt_rep_prm(report_id, param_name, param_data_type, "
                                        "param_display_type, param_caption, time_end, date_created, user_created) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        QVariantList {reportId} + values + QVariantList {now(), context.user()});
}

void updateParam(CallContext& context, const QVariantList& args)
{
    const qint64 id = existingId(context, args.value(0), "rpt_rep_prm", "param_id", QStringLiteral("Report Parameter"));
    const qint64 reportId = reportOf(context, "rpt_rep_prm", "param_id", id);
    requireWrite(context, reportId);
    requireAdminForNative(context, reportId);
    const QVariantList values = paramValues(context, args, 1);
    checkUniqueIn(context, "rpt_rep_prm", "param_id", "param_name", reportId, values.value(0).toString(), id,
        QStringLiteral("Parameter"));
    // The values come first, then date_upd, user_upd, and the id for WHERE.
    context.db().execute(QStringLiteral("UPDATE rpt_rep_prm SET param_name = ?, param_data_type = ?, "
                                        "param_display_type = ?, param_caption = ?, time_end = ?, date_upd = ?, "
                                        "user_upd = ? WHERE param_id = ?"),
        values + QVariantList {now(), context.user(), id});
}

void deleteParam(CallContext& context, const QVariantList& args)
{
    const qint64 id = existingId(context, args.value(0), "rpt_rep_prm", "param_id", QStringLiteral("Report Parameter"));
    // The owning report comes from the parameter row, as it does for columns.
    requireWrite(context, reportOf(context, "rpt_rep_prm", "param_id", id));
    if (isNativeReport(context, reportOf(context, "rpt_rep_prm", "param_id", id)) && !isReportAdmin(context))
        context.fail(QStringLiteral("Parameters cannot be deleted in Native Reports !"));
    context.db().execute(QStringLiteral("DELETE FROM rpt_rep_prm WHERE param_id = ?"), QVariantList {id});
}

// Privileges ----------------------------------------------------------------------------------

/// Report privileges are granted and revoked by ZANTORIX_ADMIN.
void requirePrivilegeAdmin(const CallContext& context)
{
    if (!isReportAdmin(context))
        context.fail(QStringLiteral("Report Privileges can be granted only by ZANTORIX_ADMIN !"));
}

QVariantList privilegeValues(const CallContext& context, const QVariantList& args, int first)
{
    // Callers run their existence check first, so a non-administrator with an unknown id gets the
    // existence error first.
    requirePrivilegeAdmin(context);
    const QString role = requiredText(context, args.value(first), QStringLiteral("Zantorix Role"), 30);
    // The role must appear in the role table.
    if (context.db()
            .scalar(QStringLiteral("SELECT count(*) FROM zantorix_role WHERE role = ?"), QVariantList {role})
            .toLongLong()
        == 0)
        context.fail(QStringLiteral("%1 is not a Zantorix Role !").arg(role));
    const qint64 privilege = integerArgument(context, args.value(first + 1), QStringLiteral("Privilege"));
    // Privilege 1 or 2, the levels that reportAccess treats as Read and Read-Write.
    if (privilege != 1 && privilege != 2)
        context.fail(QStringLiteral("Enter Privilege !"));
    return {role, privilege};
}

void checkUniqueRole(const CallContext& context, qint64 reportId, const QString& role, qint64 ownId)
{
    // One privilege row per role per report; a duplicate is refused with "Privilege for ROLE
    // already exists in this Report !".
    checkUniqueIn(
        context, "rpt_rep_prv", "rep_priv_id", "priv_role", reportId, role, ownId, QStringLiteral("Privilege for"));
}

void insertPrivilege(CallContext& context, const QVariantList& args)
{
    const qint64 reportId = existingId(context, args.value(0), "rpt_rep", "report_id", QStringLiteral("Report"));
    const QVariantList values = privilegeValues(context, args, 1);
    checkUniqueRole(context, reportId, values.value(0).toString(), 0);
    context.db().execute(QStringLiteral("INSERT INTO rpt_rep_prv(report_id, priv_role, priv_id, date_created, "
                                        "user_created) VALUES (?, ?, ?, ?, ?)"),
        QVariantList {reportId} + values + QVariantList {now(), context.user()});
}

void updatePrivilege(CallContext& context, const QVariantList& args)
{
    const qint64 id
        = existingId(context, args.value(0), "rpt_rep_prv", "rep_priv_id", QStringLiteral("Report Privilege"));
    const QVariantList values = privilegeValues(context, args, 1);
    // The report is taken from the existing row, so an update cannot move a privilege to another
    // report.
    checkUniqueRole(context, reportOf(context, "rpt_rep_prv", "rep_priv_id", id), values.value(0).toString(), id);
    context.db().execute(QStringLiteral("UPDATE rpt_rep_prv SET priv_role = ?, priv_id = ?, date_upd = ?, user_upd = ? "
                                        "WHERE rep_priv_id = ?"),
        values + QVariantList {now(), context.user(), id});
}

void deletePrivilege(CallContext& context, const QVariantList& args)
{
    const qint64 id
        = existingId(context, args.value(0), "rpt_rep_prv", "rep_priv_id", QStringLiteral("Report Privilege"));
    // Here, too, the row's existence is checked before the administrator check.
    requirePrivilegeAdmin(context);
    context.db().execute(QStringLiteral("DELETE FROM rpt_rep_prv WHERE rep_priv_id = ?"), QVariantList {id});
}

QStringList names(std::initializer_list<const char*> list)
{
    QStringList result;
    // Converts the literal names from Latin-1; every name passed in is plain ASCII.
    for (const char* each : list)
        result.append(QString::fromLatin1(each));
    return result;
}

} // namespace

void registerRptProcedures(zx::embedded::ProcedureRegistry& registry)
{
    // Shared parameter lists. An update takes its id parameter followed by the same list the
    // insert uses, which is why the update handlers read their fields from argument 1.
    const QStringList report = names(
        {"P_PROFILE_ID", "P_REPORT_NAME", "P_REPORT_DESC", "P_REPORT_BASE_SQL", "P_REPORT_COMPONENT", "P_REPORT_LINK"});
    const QStringList column = names({"P_COLUMN_NAME", "P_COL_DATA_TYPE", "P_COLUMN_CAPTION", "P_SEARCH_FIELD",
        "P_SEARCH_ORDER", "P_SEARCH_ACTIVE", "P_OPR_CODE_ID", "P_OPERAND_1", "P_OPERAND_2"});
    const QStringList param
        = names({"P_PARAM_NAME", "P_PARAM_DATA_TYPE", "P_PARAM_DISPLAY_TYPE", "P_PARAM_CAPTION", "P_TIME_END"});
    const QStringList privilege = names({"P_PRIV_ROLE", "P_PRIV_ID"});
    const QStringList reportId = names({"P_REPORT_ID"});
    registry.add({QStringLiteral("P_RPT_REP_INS"), report, insertReport});
    registry.add({QStringLiteral("P_RPT_REP_UPD"), reportId + report, updateReport});
    registry.add({QStringLiteral("P_RPT_REP_DEL"), reportId, deleteReport});
    registry.add({QStringLiteral("P_RPT_REP_COL_INS"), reportId + column, insertColumn});
    registry.add({QStringLiteral("P_RPT_REP_COL_UPD"), names({"P_COLUMN_ID"}) + column, updateColumn});
    registry.add({QStringLiteral("P_RPT_REP_COL_DEL"), names({"P_COLUMN_ID"}), deleteColumn});
    registry.add({QStringLiteral("P_RPT_REP_PRM_INS"), reportId + param, insertParam});
    registry.add({QStringLiteral("P_RPT_REP_PRM_UPD"), names({"P_PARAM_ID"}) + param, updateParam});
    registry.add({QStringLiteral("P_RPT_REP_PRM_DEL"), names({"P_PARAM_ID"}), deleteParam});
    registry.add({QStringLiteral("P_RPT_REP_PRV_INS"), reportId + privilege, insertPrivilege});
    registry.add({QStringLiteral("P_RPT_REP_PRV_UPD"), names({"P_REP_PRIV_ID"}) + privilege, updatePrivilege});
    registry.add({QStringLiteral("P_RPT_REP_PRV_DEL"), names({"P_REP_PRIV_ID"}), deletePrivilege});
    // CURRVAL lists P_REPORT_ID as its only parameter, and reportCurrval fills it as output 0.
    registry.add({QStringLiteral("P_RPT_REP_CURRVAL"), reportId, reportCurrval, false, reportId});
}

} // namespace zx::server
