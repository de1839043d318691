// Rules of DML policies: the rule and, for it, a fine-grained audit policy of the database on the
// rule's table or view with its statements, columns, condition, audit trail and column option.
#include "FormulaCheck.h"
#include "PolicyTables.h"
#include "RuleProcedures.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/Procedures.h"

#include <QRegularExpression>

namespace zx::server {

using zx::embedded::CallContext;
using zx::embedded::Clock;

namespace {

enum AuthType { RuleConditions = 1, ColumnCondition = 2, NoCondition = 3 };

/// The checked arguments from the owner on (owner, object, type, condition text, columns, the four
/// statements, audit trail, column option), as the rule and its audit policy store them.
struct DmlRuleValues
{
    QString owner;
    QString object;
    qint64 type = NoCondition;
    QVariant conditionText;
    QStringList columns;
    qint64 statements[4] = {0, 0, 0, 0};
    QString auditTrail;
    QString columnOption;
};

DmlRuleValues dmlValues(const CallContext& context, const QVariantList& arguments, int first, qint64 eval)
{
    auto& db = context.db();
    DmlRuleValues v;
    v.owner = PolicyArgs::text(context, arguments.value(first), QStringLiteral("Object Owner"), 30, true);
    v.object = PolicyArgs::text(context, arguments.value(first + 1), QStringLiteral("Object Name"), 30, true);
    if (db.scalar(QStringLiteral("SELECT 1 FROM sys_object WHERE owner = ? AND object_name = ? AND object_type IN "
                                 "('TABLE', 'VIEW')"),
              QVariantList {v.owner, v.object})
            .isNull())
        context.fail(QStringLiteral("Object %1.%2 is no table or view !").arg(v.owner, v.object));
    v.type = PolicyArgs::code(context, arguments.value(first + 2), QStringLiteral("Rule Authorization Type"), 1, 3);
    if (v.type == RuleConditions && eval == 0)
        context.fail(QStringLiteral("Rule Conditions need a Condition Evaluation of Any True, All True or Formula !"));
    if (v.type != RuleConditions && eval != 0)
        context.fail(QStringLiteral("Condition Evaluation must be None without Rule Conditions !"));
    const QString text
        = PolicyArgs::text(context, arguments.value(first + 3), QStringLiteral("Column Condition"), 4000, false);
    if (v.type != ColumnCondition && !text.isEmpty())
        context.fail(QStringLiteral("A Column Condition is given only with the Column Condition type !"));
    v.conditionText = text.isEmpty() ? QVariant() : QVariant(text);
    const QString columns
        = PolicyArgs::text(context, arguments.value(first + 4), QStringLiteral("Columns"), 4000, false);
    if (!columns.isEmpty())
        v.columns = columns.split(QStringLiteral(", "));
    for (const QString& column : v.columns) {
        if (db.scalar(QStringLiteral(
                          "SELECT 1 FROM sys_dict_tab_col WHERE owner = ? AND table_name = ? AND column_name = ?"),
                  QVariantList {v.owner, v.object, column})
                .isNull())
            context.fail(QStringLiteral("Column %1 does not exist in %2.%3 !").arg(column, v.owner, v.object));
    }
    static const char* const statementNames[] = {"SELECT", "INSERT", "UPDATE", "DELETE"};
    for (int i = 0; i < 4; ++i)
        v.statements[i]
            = PolicyArgs::code(context, arguments.value(first + 5 + i), QLatin1String(statementNames[i]), 0, 1);
    if (!(v.statements[0] || v.statements[1] || v.statements[2] || v.statements[3]))
        context.fail(QStringLiteral("Choose at least one Statement Type !"));
    // A condition of several lines (joined by AND or OR) serves SELECT only.
    static const QRegularExpression logicalLine(QStringLiteral("(^|\\r?\\n)(AND|OR)(\\r?\\n|$)"));
    if (v.type == ColumnCondition && (v.statements[1] || v.statements[2] || v.statements[3])
        && logicalLine.match(text).hasMatch())
        context.fail(QStringLiteral("Multiple Column Conditions cannot be set for Statements other then SELECT !"));
    v.auditTrail = PolicyArgs::code(context, arguments.value(first + 9), QStringLiteral("Audit Trail"), 1, 2) == 2
        ? QStringLiteral("DB")
        : QStringLiteral("DB_EXTENDED");
    v.columnOption = PolicyArgs::code(context, arguments.value(first + 10), QStringLiteral("Column Option"), 1, 2) == 1
        ? QStringLiteral("ANY_COLUMNS")
        : QStringLiteral("ALL_COLUMNS");
    return v;
}

QString yesNo(qint64 flag)
{
    return flag ? QStringLiteral("YES") : QStringLiteral("NO");
}

/// Replaces the rule's audit policy by one with these settings.
void writeAuditPolicy(const CallContext& context, qint64 ruleId, const DmlRuleValues& v)
{
    auto& db = context.db();
    const auto rows
        = db.rows(QStringLiteral("SELECT obj_owner, obj_name, fga_policy_name, rule_code FROM rtp_dml_pol_rule "
                                 "WHERE rule_id = ?"),
            QVariantList {ruleId});
    const QVariantList old = rows.front();
    db.execute(
        QStringLiteral("DELETE FROM sys_fga_policy WHERE object_schema = ? AND object_name = ? AND policy_name = ?"),
        QVariantList {old.value(0), old.value(1), old.value(2)});
    const QString policy = QStringLiteral("ZX_RTP_DML_") + old.value(3).toString();
    db.execute(QStringLiteral(
                   "UPDATE rtp_dml_pol_rule SET obj_owner = ?, obj_name = ?, fga_policy_name = ? WHERE rule_id = ?"),
        QVariantList {v.owner, v.object, policy, ruleId});
    db.execute(
        QStringLiteral("INSERT INTO sys_fga_policy(object_schema, object_name, policy_name, policy_text, pf_schema, "
                       "pf_package, pf_function, enabled, sel, ins, upd, del, audit_trail, policy_column_options, "
                       "date_created, user_created) VALUES (?, ?, ?, ?, 'ZANTORIX', 'PKG_RTP_DML', "
                       "'P_FGA_HANDLER', 'YES', ?, ?, ?, ?, ?, ?, ?, ?)"),
        QVariantList {v.owner, v.object, policy, v.conditionText, yesNo(v.statements[0]), yesNo(v.statements[1]),
            yesNo(v.statements[2]), yesNo(v.statements[3]), v.auditTrail, v.columnOption, Clock::now(),
            context.user()});
    for (const QString& column : v.columns)
        db.execute(
            QStringLiteral("INSERT OR IGNORE INTO sys_fga_policy_column(object_schema, object_name, policy_name, "
                           "policy_column) VALUES (?, ?, ?, ?)"),
            QVariantList {v.owner, v.object, policy, column});
}

/// The checked rule name, unique within its policy (exceptRule aside).
QString dmlRuleName(const CallContext& context, const QVariant& value, qint64 policyId, qint64 exceptRule)
{
    const QString name = PolicyArgs::text(context, value, QStringLiteral("Rule Name"), 200, true);
    if (!context.db()
             .scalar(QStringLiteral(
                         "SELECT 1 FROM rtp_dml_pol_rule WHERE policy_id = ? AND rule_name = ? AND rule_id <> ?"),
                 QVariantList {policyId, name, exceptRule})
             .isNull())
        context.fail(QStringLiteral("Rule %1 already exists in this policy !").arg(name));
    return name;
}

QVariant nullIfEmpty(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

void registerDmlRuleProcedures(zx::embedded::ProcedureRegistry& registry)
{
    const PolicyTables& dml = policyFamilies().at(2);
    const QStringList settings {QStringLiteral("P_OBJ_OWNER"), QStringLiteral("P_OBJ_NAME"),
        QStringLiteral("P_AUDIT_CONDITION_TYPE"), QStringLiteral("P_AUDIT_CONDITION"), QStringLiteral("P_COLUMNS"),
        QStringLiteral("P_SEL"), QStringLiteral("P_INS"), QStringLiteral("P_UPD"), QStringLiteral("P_DEL"),
        QStringLiteral("P_AUDIT_TRAIL"), QStringLiteral("P_COLUMN_OPTION")};

    registry.add({QStringLiteral("P_RTP_DML_POL_RULE_INS"),
        QStringList {QStringLiteral("P_POLICY_ID"), QStringLiteral("P_RULE_NAME"), QStringLiteral("P_RULE_DESC"),
            QStringLiteral("P_COND_EVAL"), QStringLiteral("P_STATUS_ID")}
            + settings,
        [dml](CallContext& context, const QVariantList& arguments) {
            const qint64 policy = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Policy Id"));
            requirePolicy(context, dml, policy);
            const QString name = dmlRuleName(context, arguments.value(1), policy, 0);
            const QString desc
                = PolicyArgs::text(context, arguments.value(2), QStringLiteral("Rule Description"), 1000, false);
            const qint64 eval
                = PolicyArgs::code(context, arguments.value(3), QStringLiteral("Condition Evaluation"), 0, 3);
            const qint64 status = PolicyArgs::code(context, arguments.value(4), QStringLiteral("Active"), 0, 1);
            const DmlRuleValues values = dmlValues(context, arguments, 5, eval);
            context.db().execute(
                QStringLiteral("INSERT INTO rtp_dml_pol_rule(policy_id, rule_name, rule_desc, status_id, "
                               "cond_eval, audit_condition_type, obj_owner, obj_name, date_created, "
                               "user_created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                QVariantList {policy, name, nullIfEmpty(desc), status, eval, values.type, values.owner, values.object,
                    Clock::now(), context.user()});
            writeAuditPolicy(context, context.db().lastInsertRowId(), values);
        }});

    registry.add({QStringLiteral("P_RTP_DML_POL_RULE_UPD"),
        QStringList {QStringLiteral("P_RULE_ID"), QStringLiteral("P_RULE_NAME"), QStringLiteral("P_RULE_DESC"),
            QStringLiteral("P_COND_EVAL"), QStringLiteral("P_SILENT_DENY"), QStringLiteral("P_FORMULA")}
            + settings,
        [](CallContext& context, const QVariantList& arguments) {
            const qint64 rule = PolicyArgs::id(context, arguments.value(0), QStringLiteral("Rule Id"));
            const QVariant policy = context.db().scalar(
                QStringLiteral("SELECT policy_id FROM rtp_dml_pol_rule WHERE rule_id = ?"), QVariantList {rule});
            if (policy.isNull())
                context.fail(QStringLiteral("Rule %1 not found !").arg(rule));
            const QString name = dmlRuleName(context, arguments.value(1), policy.toLongLong(), rule);
            const QString desc
                = PolicyArgs::text(context, arguments.value(2), QStringLiteral("Rule Description"), 1000, false);
            const qint64 eval
                = PolicyArgs::code(context, arguments.value(3), QStringLiteral("Condition Evaluation"), 0, 3);
            const qint64 silentDeny
                = PolicyArgs::code(context, arguments.value(4), QStringLiteral("Silent Deny"), 0, 1);
            const QString formula
                = PolicyArgs::text(context, arguments.value(5), QStringLiteral("Formula"), 1024, false);
            requireSoundFormula(context, formula,
                QStringLiteral("SELECT cond_code FROM rtp_dml_pol_cond WHERE rule_id = ?"), rule,
                QStringLiteral("this rule's conditions"));
            const DmlRuleValues values = dmlValues(context, arguments, 6, eval);
            context.db().execute(
                QStringLiteral("UPDATE rtp_dml_pol_rule SET rule_name = ?, rule_desc = ?, cond_eval = ?, "
                               "silent_deny = ?, formula = ?, audit_condition_type = ?, date_upd = ?, "
                               "user_upd = ? WHERE rule_id = ?"),
                QVariantList {name, nullIfEmpty(desc), eval, silentDeny,
                    nullIfEmpty(formula.trimmed().isEmpty() ? QString() : formula), values.type, Clock::now(),
                    context.user(), rule});
            writeAuditPolicy(context, rule, values);
        }});
}

} // namespace zx::server
