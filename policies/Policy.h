#pragma once

#include <QString>

namespace zx::db {
class DataSet;
}

namespace zx::policies {

/// One policy of any family, as its list's current row holds it. Columns a family lacks read 0
/// or empty.
struct Policy
{
    qint64 id = 0;
    QString name;
    QString desc;
    int statusId = 0;
    int ruleEval = 0;
    int auditOption = 0;
    QString formula;
    int silentDeny = 0;
    int userApply = 0;
    int useCache = 0;
    int debugLog = 0;
    int logDdlBody = 0;
    int logCmd = 0;

    /// The current row of a policy list's data set.
    static Policy fromRow(const db::DataSet& row);
};

} // namespace zx::policies
