#pragma once

#include <QString>

namespace zx::embedded {

/// Turns Oracle SQL into SQLite SQL. Token based; results are cached by text.
/// Bind variables come out as ":NAME" in upper case. Throws ServerError for what it cannot take.
class OracleTranslator
{
public:
    static QString translate(const QString& oracleSql);
    /// Without the cache, for measuring.
    static QString translateUncached(const QString& oracleSql);
};

} // namespace zx::embedded
