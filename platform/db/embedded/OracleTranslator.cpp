#include "OracleTranslator.h"

namespace zx::embedded {

// Placeholder: the full translator replaces this file.
QString OracleTranslator::translate(const QString& oracleSql)
{
    return translateUncached(oracleSql);
}

QString OracleTranslator::translateUncached(const QString& oracleSql)
{
    return oracleSql;
}

} // namespace zx::embedded
