#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace zx::embedded {
class CallContext;
}

namespace zx::server {

/// One setting column of a policy, as its procedures take it: a code with its range or a text.
struct PolicySetting
{
    QString column;
    QString label; ///< as messages name it
    int min = 0;
    int max = 1;
    bool text = false; ///< a text of at most max characters (the formula)
};

/// The tables of one security policy family on the server and the settings its procedures take.
struct PolicyTables
{
    QString procedurePrefix; ///< "P_ACC_POL_"
    QString table; ///< "acc_pol"; the family's other tables add _user, _rule, _cond, ...
    QString title; ///< "Access Control Policy", as messages name a policy
    /// The settings P_..._INS takes after name and description, in call order.
    std::vector<PolicySetting> insertSettings;
    /// The settings P_..._UPD takes after id, name and description, in call order.
    std::vector<PolicySetting> updateSettings;
    int policyTypeId = 0; ///< 1 ACC, 3 RTP-DDL, 4 RTP-DML
    bool hasPolicyCache = true; ///< cache rows per policy (DML keeps them per rule)
    bool hasAreas = false;

    QString table_(const QString& suffix) const { return table + QLatin1Char('_') + suffix; }
    QString procedure(const QString& verb) const { return procedurePrefix + verb; }
    /// The session variable that remembers the policy the session inserted last.
    QString insertedIdVariable() const { return table.toUpper() + QStringLiteral(".INSERTED_POLICY_ID"); }
};

/// ACC, RTP-DDL, RTP-DML.
const std::vector<PolicyTables>& policyFamilies();

/// Checks of procedure arguments; a wrong one raises the application error through the context.
namespace PolicyArgs {
/// An id: an integer.
qint64 id(const zx::embedded::CallContext& context, const QVariant& value, const QString& label);
/// An integer within min and max.
qint64 code(const zx::embedded::CallContext& context, const QVariant& value, const QString& label, int min, int max);
/// A text of at most maxLength characters; required refuses an empty one. '' arrives as null.
QString text(const zx::embedded::CallContext& context, const QVariant& value, const QString& label, int maxLength,
    bool required);
/// The value of a setting, checked.
QVariant setting(const zx::embedded::CallContext& context, const QVariant& value, const PolicySetting& setting);
} // namespace PolicyArgs

/// Refuses to delete a policy that an alert watches, as a foreign key would: the alert names it.
void requireUnwatched(const zx::embedded::CallContext& context, int policyTypeId, qint64 policyId);

/// True when the family's policy exists.
bool policyExists(const zx::embedded::CallContext& context, const PolicyTables& family, qint64 policyId);
/// Raises "<title> <id> not found !" unless the policy exists.
void requirePolicy(const zx::embedded::CallContext& context, const PolicyTables& family, qint64 policyId);

} // namespace zx::server
