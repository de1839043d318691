#include "Statements.h"

#include "Grants.h"
#include "Privileges.h"
#include "ViewDependencies.h"
#include "platform/db/ServerError.h"
#include "platform/db/embedded/OracleTranslator.h"
#include "platform/db/embedded/Procedures.h"
#include "platform/db/embedded/SqliteDatabase.h"
#include "server/SchemaUpgrade.h"

#include <QRegularExpression>

#include <functional>

namespace zx::server {

using zx::db::ServerError;
using zx::embedded::CallContext;
using zx::embedded::SqliteDatabase;

namespace {

const QRegularExpression::PatternOptions caseless
    = QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;
const QString name = QStringLiteral(R"("?[A-Za-z][A-Za-z0-9_$#]*"?)");
const QString qualified = QStringLiteral(R"((?:(%1)\s*\.\s*)?(%1))").arg(name);
/// The same with the groups named owner and object.
const QString namedQualified = QStringLiteral(R"((?:(?<owner>%1)\s*\.\s*)?(?<object>%1))").arg(name);

QString stored(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('"')) && trimmed.endsWith(QLatin1Char('"')) && trimmed.size() > 1)
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed.toUpper();
}

/// The comma-separated privileges or roles of a GRANT or REVOKE, blanks inside a name made single.
QStringList listOf(const QString& text)
{
    QStringList items;
    for (const QString& item : text.split(QLatin1Char(','))) {
        const QString simplified = item.simplified().toUpper();
        if (simplified.isEmpty())
            throw ServerError::oracle(990, QStringLiteral("missing or invalid privilege"));
        items.append(simplified);
    }
    return items;
}

bool exists(SqliteDatabase& db, const QString& sql, const QVariantList& binds)
{
    return db.scalar(QStringLiteral("SELECT EXISTS(") + sql + QLatin1Char(')'), binds).toInt() == 1;
}

bool isSystemPrivilege(SqliteDatabase& db, const QString& item)
{
    return exists(
        db, QStringLiteral("SELECT 1 FROM sys_system_privilege_map WHERE name = ? AND privilege <> 0"), {item});
}

/// GRANT / REVOKE of system privileges and roles; a refused item undoes the whole statement (its savepoint).
void grantSystem(CallContext& context, const QRegularExpressionMatch& match, bool grant)
{
    SqliteDatabase& db = context.db();
    const QStringList items = listOf(match.captured(1));
    const QString grantee = stored(match.captured(2));
    const bool adminOption = grant && !match.captured(3).isEmpty();
    Grants::checkGrantee(db, grantee);
    for (const QString& item : items) {
        if (!Grants::isRole(db, item) && !isSystemPrivilege(db, item)) {
            if (item.contains(QLatin1Char(' ')))
                throw ServerError::oracle(990, QStringLiteral("missing or invalid privilege"));
            throw ServerError::oracle(1919, QStringLiteral("role '%1' does not exist").arg(item));
        }
    }
    Grants grants(db, context.user());
    for (const QString& item : items) {
        const bool role = Grants::isRole(db, item);
        if (grant && role)
            grants.grantRole(grantee, item, adminOption);
        else if (grant)
            grants.grantSystem(grantee, item, adminOption);
        else if (role)
            grants.revokeRole(grantee, item);
        else
            grants.revokeSystem(grantee, item);
    }
}

struct ObjectName
{
    QString owner;
    QString object;
};

ObjectName objectName(const CallContext& context, const QString& owner, const QString& object)
{
    return {owner.isEmpty() ? context.user() : stored(owner), stored(object)};
}

/// GRANT / REVOKE of object privileges.
void grantObject(CallContext& context, const QRegularExpressionMatch& match, bool grant)
{
    QStringList items = listOf(match.captured(1));
    const ObjectName target = objectName(context, match.captured(2), match.captured(3));
    const QString grantee = stored(match.captured(4));
    const bool grantOption = grant && !match.captured(5).isEmpty();
    const bool all
        = items == QStringList {QStringLiteral("ALL")} || items == QStringList {QStringLiteral("ALL PRIVILEGES")};
    if (all)
        items
            = {QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")};
    Grants grants(context.db(), context.user());
    int revoked = 0;
    for (const QString& item : items) {
        if (grant) {
            grants.grantObject(grantee, target.owner, target.object, item, grantOption);
            continue;
        }
        try {
            grants.revokeObject(grantee, target.owner, target.object, item);
            ++revoked;
        } catch (const ServerError& error) {
            // REVOKE ALL takes back what the revoker granted, refused only when that is nothing.
            if (!all || error.code() != 1927)
                throw;
        }
    }
    if (!grant && all && revoked == 0)
        throw ServerError::oracle(1927, QStringLiteral("cannot REVOKE privileges you did not grant"));
}

/// ALTER PROCEDURE / VIEW ... COMPILE: the object is checked and marked valid.
void compile(CallContext& context, const QRegularExpressionMatch& match)
{
    SqliteDatabase& db = context.db();
    const QString type = match.captured(1).toUpper();
    const ObjectName target = objectName(context, match.captured(2), match.captured(3));
    const QString anyPrivilege
        = type == QLatin1String("VIEW") ? QStringLiteral("ALTER ANY TABLE") : QStringLiteral("ALTER ANY PROCEDURE");
    const bool found = exists(db,
        QStringLiteral("SELECT 1 FROM sys_object WHERE owner = ? AND object_name = ? "
                       "AND object_type = ?"),
        {target.owner, target.object, type});
    Privileges user(db, context.user());
    const bool allowed = context.user() == target.owner || user.holdsSystem(anyPrivilege);
    if (!found || (!allowed && !user.holdsAnyOn(target.owner, target.object)))
        throw ServerError::oracle(4043, QStringLiteral("object %1.%2 does not exist").arg(target.owner, target.object));
    if (!allowed)
        throw ServerError::oracle(1031, QStringLiteral("insufficient privileges"));
    // A session's view compiles again (its bases there and held, its base views valid); a view of
    // the schema's scripts and a procedure are marked valid.
    if (type == QLatin1String("VIEW") && target.owner != SchemaUpgrade::owner) {
        ViewDependencies::recompile(db, {target.owner, target.object});
        return;
    }
    db.execute(QStringLiteral("UPDATE sys_object SET status = 'VALID', last_ddl_time = strftime('%Y-%m-%d %H:%M:%f', "
                              "'now'), timestamp = strftime('%Y-%m-%d %H:%M:%f', 'now') WHERE owner = ? AND "
                              "object_name = ? AND object_type = ?"),
        QVariantList {target.owner, target.object, type});
}

/// CREATE [OR REPLACE] VIEW / PROCEDURE: the creator needs CREATE <type> for an object of its own
/// schema, CREATE ANY <type> for another's; a name in use is ORA-00955 unless OR REPLACE names an
/// object of the same type. Throws when refused; returns the object's name.
ObjectName checkCreate(CallContext& context, const QRegularExpressionMatch& match, const QString& type)
{
    SqliteDatabase& db = context.db();
    const ObjectName target
        = objectName(context, match.captured(QStringLiteral("owner")), match.captured(QStringLiteral("object")));
    Privileges user(db, context.user());
    const bool allowed = user.holdsSystem(QStringLiteral("CREATE ANY ") + type)
        || (context.user() == target.owner && user.holdsSystem(QStringLiteral("CREATE ") + type));
    if (!allowed)
        throw ServerError::oracle(1031, QStringLiteral("insufficient privileges"));
    const bool replace = !match.captured(QStringLiteral("replace")).isEmpty();
    const bool usedByOther = exists(db,
        QStringLiteral("SELECT 1 FROM sys_object WHERE owner = ? AND object_name = ? AND object_type IN "
                       "('TABLE', 'VIEW', 'PROCEDURE', 'FUNCTION', 'PACKAGE', 'SEQUENCE', 'SYNONYM') "
                       "AND (object_type <> ? OR ? = 0)"),
        {target.owner, target.object, type, replace ? 1 : 0});
    if (usedByOther)
        throw ServerError::oracle(955, QStringLiteral("name is already used by an existing object"));
    return target;
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

/// The privileges a view is granted with that reach what it reads (ORA-01720 checks them).
QStringList grantedThroughView(SqliteDatabase& db, const ObjectName& view)
{
    QStringList privileges;
    for (const QVariantList& row : db.rows(QStringLiteral("SELECT DISTINCT privilege FROM sys_tab_priv WHERE owner = ?"
                                                          " AND table_name = ? AND privilege IN ('SELECT', 'INSERT',"
                                                          " 'UPDATE', 'DELETE') ORDER BY privilege"),
             QVariantList {view.owner, view.object}))
        privileges.append(row.value(0).toString());
    return privileges;
}

/// CREATE [OR REPLACE] [[NO] FORCE] VIEW: the query goes through the translator and becomes the
/// SQLite view "OWNER.OBJECT", with what it reads recorded (sys_dependency). Without FORCE every
/// object it names must be there and held by the owner directly (ORA-00942, ORA-01031); with FORCE
/// the view is made all the same, INVALID. No form closes a circle of views (ORA-01731); a replace
/// of a view granted to anyone needs the grant option on what the new query reads of other schemas
/// (ORA-01720). A refused replace keeps the former query and grants (the statement's savepoint).
void createView(CallContext& context, const QRegularExpressionMatch& match)
{
    const ObjectName target = checkCreate(context, match, QStringLiteral("VIEW"));
    const bool force
        = !match.captured(QStringLiteral("force")).isEmpty() && match.captured(QStringLiteral("no")).isEmpty();
    const QString query = zx::embedded::OracleTranslator::translate(match.captured(QStringLiteral("query")));
    SqliteDatabase& db = context.db();
    const NamedObject view {target.owner, target.object};
    ViewDependencies::Compiled compiled = ViewDependencies::compile(db, query);
    bool valid = !compiled.error;
    if (compiled.error) {
        // What the query names (it did not compile): a circle, or a view with errors under it, is
        // the cause (the view replaced may be one, over what it read before).
        compiled.reads = ViewDependencies::namedObjects(db, query, force);
        if (ViewDependencies::reaches(db, compiled.reads, view))
            throw ServerError::oracle(1731, QStringLiteral("circular view definition encountered"));
        if (!force) {
            for (const NamedObject& read : compiled.reads) {
                if (Privileges::isSessionView(db, read.first, read.second))
                    ViewDependencies::ensureValid(db, read);
            }
            throw *compiled.error;
        }
    } else if (!force) {
        // The view reads with its owner's rights: those granted directly or to PUBLIC, not through roles.
        ViewDependencies::checkHeld(db, target.owner, compiled.reads);
    }
    if (ViewDependencies::reaches(db, compiled.reads, view))
        throw ServerError::oracle(1731, QStringLiteral("circular view definition encountered"));
    for (const QString& privilege : grantedThroughView(db, target)) {
        if (const auto missing = ViewDependencies::missingGrantOption(db, target.owner, compiled.reads, privilege))
            throw ServerError::oracle(
                1720, QStringLiteral("grant option does not exist for '%1.%2'").arg(missing->first, missing->second));
    }
    // A view over a view that has errors has errors too (a FORCE view is made all the same).
    if (valid) {
        for (const NamedObject& read : compiled.reads) {
            if (!Privileges::isSessionView(db, read.first, read.second))
                continue;
            try {
                ViewDependencies::ensureValid(db, read);
            } catch (const ServerError& error) {
                if (force && error.code() == 4063) {
                    valid = false;
                    break;
                }
                throw;
            }
        }
    }
    if (force && valid)
        valid = ViewDependencies::holdsAll(db, target.owner, compiled.reads);
    const QString table = quoted(zx::embedded::OracleTranslator::tableName(target.owner, target.object));
    db.exec(QStringLiteral("DROP VIEW IF EXISTS ") + table);
    db.exec(QStringLiteral("CREATE VIEW ") + table + QStringLiteral(" AS ") + query);
    // The row is written now (the catalog's synchronization keeps it) so that it carries the status.
    db.execute(QStringLiteral("INSERT INTO sys_object(owner, object_name, object_type, created, last_ddl_time,"
                              " timestamp, status) VALUES (?1, ?2, 'VIEW', strftime('%Y-%m-%d %H:%M:%f', 'now'),"
                              " strftime('%Y-%m-%d %H:%M:%f', 'now'), strftime('%Y-%m-%d %H:%M:%f', 'now'), ?3)"
                              " ON CONFLICT(owner, object_name, object_type) DO UPDATE SET catalog_only = 0,"
                              " status = excluded.status, last_ddl_time = excluded.last_ddl_time,"
                              " timestamp = excluded.timestamp"),
        QVariantList {target.owner, target.object, valid ? QStringLiteral("VALID") : QStringLiteral("INVALID")});
    ViewDependencies::record(db, view, compiled.reads);
    // The views over a replaced view compile again when next read.
    ViewDependencies::invalidateReadersOf(db, {view});
}

/// DROP VIEW / DROP TABLE: the owner's, or another's with DROP ANY VIEW / DROP ANY TABLE (ORA-00942
/// when the user sees no such object, ORA-01031 when it sees it but may not drop it); never an
/// object of the schema's own (ZANTORIX). The grants on it go (triggers of sys_object) and the
/// catalog's synchronization marks the views over it INVALID.
void dropObject(CallContext& context, const QRegularExpressionMatch& match)
{
    SqliteDatabase& db = context.db();
    const QString type = match.captured(QStringLiteral("type")).toUpper();
    const ObjectName target
        = objectName(context, match.captured(QStringLiteral("owner")), match.captured(QStringLiteral("object")));
    Privileges user(db, context.user());
    const bool found = target.owner != SchemaUpgrade::owner
        && exists(db,
            QStringLiteral("SELECT 1 FROM sys_object WHERE owner = ? AND object_name = ? AND object_type = ?"
                           " AND catalog_only = 0"),
            {target.owner, target.object, type});
    const bool allowed = target.owner != SchemaUpgrade::owner
        && (context.user() == target.owner || user.holdsSystem(QStringLiteral("DROP ANY ") + type));
    if (!found || (!allowed && !user.holdsAnyOn(target.owner, target.object)))
        throw ServerError::oracle(942, QStringLiteral("table or view does not exist"));
    if (!allowed)
        throw ServerError::oracle(1031, QStringLiteral("insufficient privileges"));
    try {
        db.exec(QStringLiteral("DROP ") + type + QLatin1Char(' ')
            + quoted(zx::embedded::OracleTranslator::tableName(target.owner, target.object)));
    } catch (const ServerError& error) {
        // Rows of other tables that refer to the table's keys keep it (SQLite's foreign keys).
        if (error.code() == 2291 || error.code() == 2292)
            throw ServerError::oracle(2449, QStringLiteral("unique/primary keys in table referenced by foreign keys"));
        throw;
    }
}

/// CREATE [OR REPLACE] PROCEDURE: kept as source (sys_source) with its dictionary row.
void createProcedure(CallContext& context, const QRegularExpressionMatch& match)
{
    const ObjectName target = checkCreate(context, match, QStringLiteral("PROCEDURE"));
    SqliteDatabase& db = context.db();
    const QVariantList key {target.owner, target.object};
    db.execute(QStringLiteral("INSERT INTO sys_object(owner, object_name, object_type, created, last_ddl_time, "
                              "timestamp) VALUES (?, ?, 'PROCEDURE', strftime('%Y-%m-%d %H:%M:%f', 'now'), "
                              "strftime('%Y-%m-%d %H:%M:%f', 'now'), strftime('%Y-%m-%d %H:%M:%f', 'now')) "
                              "ON CONFLICT(owner, object_name, object_type) DO UPDATE SET status = 'VALID', "
                              "last_ddl_time = excluded.last_ddl_time, timestamp = excluded.timestamp"),
        key);
    db.execute(QStringLiteral("DELETE FROM sys_source WHERE owner = ? AND name = ? AND type = 'PROCEDURE'"), key);
    // Oracle keeps the text from the word PROCEDURE on.
    const QString statement = match.captured(0);
    const QString source
        = statement.mid(statement.indexOf(QStringLiteral("PROCEDURE"), 0, Qt::CaseInsensitive)).trimmed();
    // A unit without its last ";" does not compile: Oracle keeps it, invalid, and answers the
    // statement with ORA-24344 (the connection raises it once the DDL has committed).
    if (!source.endsWith(QLatin1Char(';'))) {
        db.execute(QStringLiteral("UPDATE sys_object SET status = 'INVALID' WHERE owner = ? AND object_name = ? "
                                  "AND object_type = 'PROCEDURE'"),
            key);
        context.session().variables.insert(zx::embedded::SessionState::compiledWithErrors, true);
    }
    const QStringList lines = source.split(QLatin1Char('\n'));
    for (int line = 0; line < lines.size(); ++line)
        db.execute(QStringLiteral("INSERT INTO sys_source(owner, name, type, line, text) "
                                  "VALUES (?, ?, 'PROCEDURE', ?, ?)"),
            QVariantList {target.owner, target.object, line + 1, lines.at(line)});
}

struct Form
{
    QRegularExpression pattern;
    std::function<void(CallContext&, const QRegularExpressionMatch&)> run;
};

const std::vector<Form>& forms()
{
    static const QString end = QStringLiteral(R"(\s*;?\s*$)");
    static const std::vector<Form> all {
        {QRegularExpression(QStringLiteral(R"(^\s*GRANT\s+(.+?)\s+ON\s+%1\s+TO\s+(%2)(\s+WITH\s+GRANT\s+OPTION)?)")
                                .arg(qualified, name)
                 + end,
             caseless),
            [](CallContext& c, const QRegularExpressionMatch& m) { grantObject(c, m, true); }},
        {QRegularExpression(
             QStringLiteral(R"(^\s*REVOKE\s+(.+?)\s+ON\s+%1\s+FROM\s+(%2)())").arg(qualified, name) + end, caseless),
            [](CallContext& c, const QRegularExpressionMatch& m) { grantObject(c, m, false); }},
        {QRegularExpression(
             QStringLiteral(R"(^\s*GRANT\s+(.+?)\s+TO\s+(%1)(\s+WITH\s+ADMIN\s+OPTION)?)").arg(name) + end, caseless),
            [](CallContext& c, const QRegularExpressionMatch& m) { grantSystem(c, m, true); }},
        {QRegularExpression(QStringLiteral(R"(^\s*REVOKE\s+(.+?)\s+FROM\s+(%1)())").arg(name) + end, caseless),
            [](CallContext& c, const QRegularExpressionMatch& m) { grantSystem(c, m, false); }},
        {QRegularExpression(
             QStringLiteral(R"(^\s*ALTER\s+(PROCEDURE|VIEW)\s+%1\s+COMPILE)").arg(qualified) + end, caseless),
            [](CallContext& c, const QRegularExpressionMatch& m) { compile(c, m); }},
        {QRegularExpression(
             QStringLiteral(R"(^\s*CREATE\s+(?<replace>OR\s+REPLACE\s+)?(?:(?<no>NO\s*)?(?<force>FORCE)\s+)?VIEW\s+%1)"
                            R"(\s+AS\s+(?<query>.+?))")
                     .arg(namedQualified)
                 + end,
             caseless),
            [](CallContext& c, const QRegularExpressionMatch& m) { createView(c, m); }},
        {QRegularExpression(
             QStringLiteral(R"(^\s*DROP\s+(?<type>VIEW|TABLE)\s+%1)").arg(namedQualified) + end, caseless),
            [](CallContext& c, const QRegularExpressionMatch& m) { dropObject(c, m); }},
        {QRegularExpression(
             QStringLiteral(R"(^\s*CREATE\s+(?<replace>OR\s+REPLACE\s+)?PROCEDURE\s+%1([\s(].*)$)").arg(namedQualified),
             caseless),
            [](CallContext& c, const QRegularExpressionMatch& m) { createProcedure(c, m); }},
    };
    return all;
}

} // namespace

namespace {
/// True when the statement's first word can begin one of the forms: the patterns are tried only
/// then, so plain DML costs a look at one word.
bool mayBeAForm(const QString& statement)
{
    qsizetype start = 0;
    while (start < statement.size() && statement[start].isSpace())
        ++start;
    qsizetype end = start;
    while (end < statement.size() && statement[end].isLetter())
        ++end;
    const QStringView word = QStringView(statement).mid(start, end - start);
    for (const char* first : {"GRANT", "REVOKE", "ALTER", "CREATE", "DROP"}) {
        if (word.compare(QLatin1String(first), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
} // namespace

bool Statements::execute(CallContext& context, const QString& statement)
{
    if (!mayBeAForm(statement))
        return false;
    for (const Form& form : forms()) {
        const QRegularExpressionMatch match = form.pattern.match(statement);
        if (match.hasMatch()) {
            form.run(context, match);
            return true;
        }
    }
    return false;
}

} // namespace zx::server
