#include "SessionSettings.h"

#include "OracleDateFormat.h"
#include "Procedures.h"

#include <QRegularExpression>

namespace zx::embedded {

bool SessionSettings::apply(SessionState& session, const QString& statement)
{
    static const QRegularExpression dateFormat(
        QStringLiteral(R"(^\s*ALTER\s+SESSION\s+SET\s+NLS_DATE_FORMAT\s*=\s*'((?:[^']|'')*)'\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = dateFormat.match(statement);
    if (!match.hasMatch())
        return false;
    const QString mask = match.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
    // Writing a date by the mask checks its elements before the session takes it.
    OracleDateFormat::format(WallClock {QDate(2000, 1, 1).toJulianDay(), 0}, mask);
    session.dateFormat = mask;
    return true;
}

} // namespace zx::embedded
