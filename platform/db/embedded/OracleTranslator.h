#pragma once

#include "TypeProbes.h"

#include <QString>

#include <vector>

namespace zx::embedded {

/// Turns Oracle SQL into SQLite SQL. Token based; results are cached by text.
/// Bind variables come out as ":NAME" in upper case. Throws ServerError for what it cannot take.
///
/// Conventions the schema relies on: dates are canonical texts (DateText); SYSDATE, USER, TO_DATE,
/// TO_CHAR, TRUNC, DECODE and date arithmetic call the functions of registerSqlFunctions(); an object
/// of another owner, OWNER.OBJECT, lives in SQLite as one table named "OWNER.OBJECT" (tableName()),
/// while ZANTORIX.OBJECT is just OBJECT.
class OracleTranslator
{
public:
    /// Thread-safe; repeated texts come from the cache.
    static QString translate(const QString& oracleSql);
    /// Ends the message of a statement refused for a fault of the translator's own (an exception other
    /// than the server's errors, caught at its boundary: ORA-00900); the fuzz targets look for it.
    static constexpr const char* faultNote = " (the translator could not read it)";

    /// Without the cache, for measuring.
    static QString translateUncached(const QString& oracleSql);
    /// The probes of the declared column types that the statement's translation needs (TypeProbes).
    static std::vector<TypeProbe> typeProbes(const QString& oracleSql);
    /// True when SQLite reads the text as one statement with nothing hidden: no comment, ";", NUL,
    /// "[" or "`" outside literals and names, every quote closed. Every translation is checked so.
    static bool isSealed(const QString& sqlite);
    /// True when the translation may call the SQLite function `name` (any case): the functions of
    /// registerSqlFunctions() (zx_*), and the ones of SQLite's own that it writes for Oracle's
    /// functions and operators (lag, instr, like, ...). A session's statement may call no other.
    static bool writesFunction(const QString& name);
    /// The SQLite table name of an owner's object, both parts as Oracle stores them (upper case).
    static QString tableName(const QString& owner, const QString& object);
};

} // namespace zx::embedded
