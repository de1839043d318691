#pragma once

#include "SqlLexer.h"

#include <QString>

namespace zx::embedded::SqlNames {

/// The schema whose objects keep their own names in the embedded database.
inline constexpr QLatin1String ownSchema("ZANTORIX");

/// A name as SQLite takes it: quoted (upper case, as Oracle stores unquoted names) when it holds "#" or
/// "$" or is a word SQLite reserves; a quoted Oracle name passes unchanged.
QString identifier(const SqlToken& token);
/// The SQLite name of the object OWNER.OBJECT: the object's own name in the ZANTORIX schema, otherwise
/// "OWNER.OBJECT" as one name. Both parts as Oracle stores them (upper case unless quoted).
QString table(const QString& owner, const QString& object);
/// The name in double quotes, inner quotes doubled.
QString quoted(const QString& name);
/// A quoted or bare name as Oracle stores it: quotes removed, bare names in upper case.
QString stored(const SqlToken& token);

} // namespace zx::embedded::SqlNames
