#include "ArgumentColumns.h"

#include "platform/db/embedded/Procedures.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace zx::server {

using zx::embedded::CallContext;

namespace {

constexpr auto Integer = ArgumentKind::Integer;
constexpr auto Number = ArgumentKind::Number;
constexpr auto Text = ArgumentKind::Text;
constexpr auto LongText = ArgumentKind::LongText;
constexpr auto Date = ArgumentKind::Date;

/// One row of the table: a parameter, in every procedure or (procedure set) in that one only,
/// with its column. An empty label is the parameter's name in words ("P_ALERT_DESC": "Alert Desc").
struct Row
{
    const char* parameter;
    ArgumentKind kind;
    int size = 0;
    const char* label = "";
    const char* procedure = "";
};

// Sizes are the columns' (names 30 or 128 as Oracle's dictionary keeps them).
const Row rows[] = {
    // Keys, codes and flags.
    {"P_ID", Integer},
    {"P_POLICY_ID", Integer},
    {"P_RULE_ID", Integer},
    {"P_COND_ID", Integer},
    {"P_LIST_ID", Integer},
    {"P_FACTOR_ID", Integer},
    {"P_IDENTITY_ID", Integer},
    {"P_AUD_STMT_ID", Integer},
    {"P_AUD_OBJ_ID", Integer},
    {"P_ALERT_ID", Integer},
    {"P_ALERT_RCPT_ID", Integer},
    {"P_CHANNEL_ID", Integer},
    {"P_CHANNEL_TYPE_ID", Integer},
    {"P_RCP_ROLE_ID", Integer},
    {"P_RECIPIENT_ID", Integer},
    {"P_RISK_LEVEL_ID", Integer},
    {"P_POLICY_TYPE_ID", Integer},
    {"P_TYPE_ID", Integer},
    {"P_ACML_INTV_ID", Integer},
    {"P_ACML_INTV", Integer},
    {"P_THRESHOLD", Integer},
    {"P_ISSUE_ID", Integer},
    {"P_CLASS_ID", Integer},
    {"P_GROUP_ID", Integer},
    {"P_REPORT_ID", Integer},
    {"P_COLUMN_ID", Integer},
    {"P_PARAM_ID", Integer},
    {"P_REP_PRIV_ID", Integer},
    {"P_PRIV_ID", Integer},
    {"P_PROFILE_ID", Integer},
    {"P_OPR_CODE_ID", Integer},
    {"P_STATUS_ID", Integer},
    {"P_USE_CACHE", Integer},
    {"P_DEBUG_LOG", Integer},
    {"P_SILENT_DENY", Integer},
    {"P_LOG_DDL_BODY", Integer},
    {"P_LOG_CMD", Integer},
    {"P_RULE_EVAL", Integer},
    {"P_USER_APPLY", Integer},
    {"P_COND_EVAL", Integer},
    {"P_SUCCESS_FAILURE", Integer},
    {"P_TRUST_LEVEL_NO", Integer},
    {"P_MIN_TRUST_LEVEL_NO", Integer},
    {"P_EMAIL_PORT", Integer},
    {"P_EMAIL_USE_AUTH", Integer},
    {"P_EMAIL_TIMEOUT", Integer},
    {"P_OPTION", Integer},
    {"P_FORCE", Integer},
    {"P_FLAG", Integer},
    {"P_AUDIT_CONDITION_TYPE", Integer},
    {"P_SEARCH_ORDER", Integer},
    {"P_SEARCH_ACTIVE", Integer},
    {"P_TIME_END", Integer},
    {"P_MBYTES", Number},
    // Texts.
    {"P_POLICY_NAME", Text, 200},
    {"P_POLICY_DESC", Text, 1000, "Policy Description"},
    {"P_FORMULA", Text, 1024},
    {"P_RULE_NAME", Text, 200},
    {"P_RULE_DESC", Text, 1000, "Rule Description"},
    {"P_AREA_FACTOR", Text, 20},
    {"P_OPR_CODE", Text, 20, "Operation Code"},
    {"P_OPERAND", Text, 1024},
    {"P_OPERAND_1", Text, 1024, "Operand 1"},
    {"P_OPERAND_2", Text, 1024, "Operand 2"},
    {"P_FACTOR_VALUE", Text, 1024},
    {"P_VALIDATE_EXPR_OWNER", Text, 128, "Validate Expression Function Owner"},
    {"P_VALIDATE_EXPR_OBJECT", Text, 128, "Validate Expression Function Name"},
    {"P_USER_ID", Text, 128, "User"},
    {"P_MODE", Integer, 0, "", "P_RTP_DDL_POL_AREA_INS"},
    {"P_MODE", Text, 30},
    {"P_OBJ_OWNER", Text, 128, "Object Owner"},
    {"P_OBJ_NAME", Text, 128, "Object Name"},
    {"P_OBJECT_SCHEMA", Text, 128},
    {"P_OBJECT_OWNER", Text, 128},
    {"P_OBJECT_NAME", Text, 128},
    {"P_OBJECT_TYPE", Text, 30},
    {"P_OWNER", Text, 128},
    {"P_AUDIT_OPTION", Text, 200, "Statement Audit", "P_AUD_POL_STMT_INS"},
    {"P_AUDIT_OPTION", Text, 200, "Statement Audit", "P_AUD_POL_STMT_UPD"},
    {"P_AUDIT_OPTION", Text, 40, "", "P_AUD_PRIV_SYS_NOAUDIT"},
    {"P_AUDIT_OPTION", Text, 40, "", "P_AUD_PRIV_OBJ_NOAUDIT"},
    {"P_AUDIT_OPTION", Integer},
    {"P_AUDIT_BY_USER", Text, 30, "Audit User"},
    {"P_SQL_OPERATION", Text, 200, "Audit Operation"},
    {"P_AUDIT_CONDITION", Text, 4000, "Column Condition"},
    {"P_COLUMNS", Text, 4000},
    {"P_SEL", Integer},
    {"P_INS", Integer},
    {"P_UPD", Integer},
    {"P_DEL", Integer},
    {"P_AUDIT_TRAIL", Text, 4000, "", "P_SYS_MANAGE_AUD"},
    {"P_AUDIT_TRAIL", Integer},
    {"P_COLUMN_OPTION", Integer},
    {"P_CLASS_NAME", Text, 100},
    {"P_CLASS_DESC", Text, 1000, "Class Description"},
    {"P_GROUP_NAME", Text, 100},
    {"P_GROUP_DESC", Text, 1000, "Group Description"},
    {"P_ISSUE_NAME", Text, 100},
    {"P_ISSUE_DESC", Text, 1000, "Issue Description"},
    {"P_ALERT_CODE", Text, 20},
    {"P_ALERT_NAME", Text, 100},
    {"P_ALERT_DESC", Text, 255},
    {"P_CHANNEL_CODE", Text, 20},
    {"P_CHANNEL_NAME", Text, 100},
    {"P_CHANNEL_DESC", Text, 250},
    {"P_EMAIL_HOST", Text, 100},
    {"P_EMAIL_SENDER_NAME", Text, 100},
    {"P_EMAIL_SENDER_EMAIL", Text, 100},
    {"P_EMAIL_ACCOUNT", Text, 30},
    {"P_EMAIL_PASS", Text, 30},
    {"P_RECIPIENT_NAME", Text, 100},
    {"P_RECIPIENT_EMAIL", Text, 100},
    {"P_RECIPIENT_SMS_NO", Text, 100},
    {"P_ROW_ID", Text, 18, "Cache Record"},
    {"P_WHERE", LongText},
    {"P_DATE_FROM", Date},
    {"P_DATE_TO", Date},
    {"P_USERNAME", Text, 128},
    {"P_USER_NAME", Text, 128},
    {"P_GRANTEE", Text, 128},
    {"P_ROLE", Text, 128},
    {"P_PRIVILEGE", Text, 40},
    {"P_PROFILE", Text, 128},
    {"P_TABLESPACE", Text, 30},
    {"P_DEFAULT_TBS", Text, 30},
    {"P_TEMP_TBS", Text, 30},
    {"P_PASSWORD", Text, 30},
    {"P_PASS_MODE", Text, 30},
    {"P_DN", Text, 4000},
    {"P_PASS_EXPIRE", Integer},
    {"P_LOCKED", Integer},
    {"P_CASCADE", Integer},
    {"P_UNLIMITED", Integer},
    {"P_ADMIN_OPTION", Integer},
    {"P_GRANT_OPTION", Integer},
    {"P_DEFAULT", Integer},
    {"P_VALUE", Text, 1},
    {"P_REPORT_NAME", Text, 100},
    {"P_REPORT_DESC", Text, 250, "Report Description"},
    {"P_REPORT_BASE_SQL", Text, 4000, "Report SQL"},
    {"P_REPORT_COMPONENT", LongText},
    {"P_REPORT_LINK", LongText},
    {"P_COLUMN_NAME", Text, 30},
    {"P_COLUMN_CAPTION", Text, 30},
    {"P_COL_DATA_TYPE", Text, 30},
    {"P_SEARCH_FIELD", Text, 30},
    {"P_PARAM_NAME", Text, 30, "Parameter Name"},
    {"P_PARAM_CAPTION", Text, 30, "Parameter Caption"},
    {"P_PARAM_DATA_TYPE", Text, 30},
    {"P_PARAM_DISPLAY_TYPE", Text, 30},
    {"P_PRIV_ROLE", Text, 30, "Zantorix Role"},
};

QString wordsOf(const QString& parameter)
{
    QStringList words = parameter.mid(2).toLower().split(QLatin1Char('_'));
    for (QString& word : words)
        word[0] = word[0].toUpper();
    return words.join(QLatin1Char(' '));
}

struct Table
{
    QHash<QString, ArgumentColumn> byParameter;
    QHash<QString, ArgumentColumn> byProcedure; ///< "PROCEDURE.PARAMETER"
};

const Table& table()
{
    static const Table built = [] {
        Table t;
        for (const Row& row : rows) {
            const QString parameter = QString::fromLatin1(row.parameter);
            const QString label = *row.label ? QString::fromLatin1(row.label) : wordsOf(parameter);
            const ArgumentColumn column {row.kind, row.size, label};
            if (*row.procedure)
                t.byProcedure.insert(QString::fromLatin1(row.procedure) + QLatin1Char('.') + parameter, column);
            else
                t.byParameter.insert(parameter, column);
        }
        return t;
    }();
    return built;
}

/// Refuses a value that does not fit its column; null always fits.
void check(const CallContext& context, const QVariant& value, const ArgumentColumn& column)
{
    if (value.isNull())
        return;
    switch (column.kind) {
    case ArgumentKind::Integer:
    case ArgumentKind::Number: {
        bool ok = true;
        double number = 0;
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
            return;
        if (value.typeId() == QMetaType::Double)
            number = value.toDouble();
        else
            number = value.toString().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(number))
            context.fail(QStringLiteral("%1 must be a number !").arg(column.label));
        // A text keeps what a double loses: "1.0000000000000001" is no whole number.
        static const QRegularExpression fraction(QStringLiteral("\\.\\d*[1-9]"));
        const bool textFraction = value.typeId() == QMetaType::QString
            && !value.toString().contains(QLatin1Char('e'), Qt::CaseInsensitive)
            && fraction.match(value.toString()).hasMatch();
        if (column.kind == ArgumentKind::Integer && (std::trunc(number) != number || textFraction))
            context.fail(QStringLiteral("%1 must be a whole number !").arg(column.label));
        return;
    }
    case ArgumentKind::Text:
        if (value.toString().size() > column.size)
            context.fail(QStringLiteral("%1 longer than %2 characters !").arg(column.label).arg(column.size));
        return;
    case ArgumentKind::LongText:
    case ArgumentKind::Date:
        return;
    }
}

} // namespace

const ArgumentColumn* argumentColumn(const QString& procedure, const QString& parameter)
{
    const Table& t = table();
    const auto own = t.byProcedure.constFind(procedure + QLatin1Char('.') + parameter);
    if (own != t.byProcedure.constEnd())
        return &*own;
    const auto shared = t.byParameter.constFind(parameter);
    return shared == t.byParameter.constEnd() ? nullptr : &*shared;
}

void guardArguments(zx::embedded::ProcedureRegistry& registry)
{
    for (const QString& name : registry.names()) {
        zx::embedded::Procedure procedure = *registry.find(name);
        std::vector<const ArgumentColumn*> columns;
        for (const QString& parameter : procedure.parameters)
            columns.push_back(argumentColumn(procedure.name, parameter));
        const auto checkAll = [columns](CallContext& context, const QVariantList& arguments) {
            for (size_t i = 0; i < columns.size(); ++i) {
                if (columns[i])
                    check(context, arguments.value(int(i)), *columns[i]);
            }
        };
        procedure.body = [checkAll, body = procedure.body](CallContext& context, const QVariantList& arguments) {
            checkAll(context, arguments);
            body(context, arguments);
        };
        // A reading part runs first: the arguments are checked before it too.
        if (procedure.read) {
            procedure.read = [checkAll, read = procedure.read](CallContext& context, const QVariantList& arguments) {
                checkAll(context, arguments);
                return read(context, arguments);
            };
        }
        registry.add(std::move(procedure));
    }
}

} // namespace zx::server
