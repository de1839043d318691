#include "AccountNames.h"

#include "platform/db/ServerError.h"
#include "platform/db/embedded/SqliteDatabase.h"

#include <QSet>

namespace zx::server {

using zx::db::ServerError;

namespace {

/// PUBLIC, and the accounts and roles Oracle creates with every database (ORACLE_MAINTAINED 'Y'
/// in DBA_USERS and DBA_ROLES): a name among them is in use on any Oracle database, whether or
/// not this one shows it.
const QSet<QString>& reservedNames()
{
    static const QSet<QString> names {
        // Grantee of every grant to all users.
        QStringLiteral("PUBLIC"),
        // Oracle's own accounts.
        QStringLiteral("SYS"),
        QStringLiteral("SYSTEM"),
        QStringLiteral("SYSBACKUP"),
        QStringLiteral("SYSDG"),
        QStringLiteral("SYSKM"),
        QStringLiteral("SYSRAC"),
        QStringLiteral("SYS$UMF"),
        QStringLiteral("AUDSYS"),
        QStringLiteral("OUTLN"),
        QStringLiteral("DBSNMP"),
        QStringLiteral("DBSFWUSER"),
        QStringLiteral("APPQOSSYS"),
        QStringLiteral("GSMADMIN_INTERNAL"),
        QStringLiteral("GSMCATUSER"),
        QStringLiteral("GSMUSER"),
        QStringLiteral("GGSYS"),
        QStringLiteral("DIP"),
        QStringLiteral("XDB"),
        QStringLiteral("ANONYMOUS"),
        QStringLiteral("XS$NULL"),
        QStringLiteral("ORACLE_OCM"),
        QStringLiteral("REMOTE_SCHEDULER_AGENT"),
        QStringLiteral("WMSYS"),
        QStringLiteral("CTXSYS"),
        QStringLiteral("MDSYS"),
        QStringLiteral("MDDATA"),
        QStringLiteral("ORDSYS"),
        QStringLiteral("ORDDATA"),
        QStringLiteral("ORDPLUGINS"),
        QStringLiteral("OLAPSYS"),
        QStringLiteral("LBACSYS"),
        QStringLiteral("DVSYS"),
        QStringLiteral("DVF"),
        QStringLiteral("OJVMSYS"),
        QStringLiteral("SI_INFORMTN_SCHEMA"),
        // Oracle's own roles.
        QStringLiteral("CONNECT"),
        QStringLiteral("RESOURCE"),
        QStringLiteral("DBA"),
        QStringLiteral("SELECT_CATALOG_ROLE"),
        QStringLiteral("EXECUTE_CATALOG_ROLE"),
        QStringLiteral("AUDIT_ADMIN"),
        QStringLiteral("AUDIT_VIEWER"),
        QStringLiteral("EXP_FULL_DATABASE"),
        QStringLiteral("IMP_FULL_DATABASE"),
        QStringLiteral("DATAPUMP_EXP_FULL_DATABASE"),
        QStringLiteral("DATAPUMP_IMP_FULL_DATABASE"),
        QStringLiteral("SCHEDULER_ADMIN"),
        QStringLiteral("RECOVERY_CATALOG_OWNER"),
        QStringLiteral("PDB_DBA"),
        QStringLiteral("CDB_DBA"),
        QStringLiteral("AQ_ADMINISTRATOR_ROLE"),
        QStringLiteral("AQ_USER_ROLE"),
        QStringLiteral("GATHER_SYSTEM_STATISTICS"),
        QStringLiteral("LOGSTDBY_ADMINISTRATOR"),
        QStringLiteral("SYSUMF_ROLE"),
        QStringLiteral("CAPTURE_ADMIN"),
        QStringLiteral("OEM_MONITOR"),
        QStringLiteral("HS_ADMIN_ROLE"),
        QStringLiteral("XDBADMIN"),
        QStringLiteral("GLOBAL_AQ_USER_ROLE"),
        QStringLiteral("DV_OWNER"),
        QStringLiteral("DV_ADMIN"),
        QStringLiteral("DV_ACCTMGR"),
        QStringLiteral("LBAC_DBA"),
        QStringLiteral("EM_EXPRESS_BASIC"),
        QStringLiteral("EM_EXPRESS_ALL"),
        QStringLiteral("DBFS_ROLE"),
        QStringLiteral("ADM_PARALLEL_EXECUTE_TASK"),
    };
    return names;
}

/// A name as a reader of a list takes it: case and blanks left out.
QString likeness(const QString& name)
{
    QString folded;
    for (const QChar c : name) {
        if (!c.isSpace())
            folded.append(c);
    }
    return folded.toUpper();
}

bool hasControlCharacter(const QString& name)
{
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return true;
    }
    return false;
}

ServerError conflict(const QString& name, bool role)
{
    return role
        ? ServerError::oracle(1921, QStringLiteral("role name '%1' conflicts with another user or role name").arg(name))
        : ServerError::oracle(
            1920, QStringLiteral("user name '%1' conflicts with another user or role name").arg(name));
}

} // namespace

bool AccountNames::isReserved(const QString& name)
{
    return reservedNames().contains(likeness(name));
}

void AccountNames::checkNew(zx::embedded::SqliteDatabase& db, const QString& name, bool role)
{
    if (name.trimmed().isEmpty()) {
        throw role ? ServerError::oracle(1937, QStringLiteral("missing or invalid role name"))
                   : ServerError::oracle(1935, QStringLiteral("missing user or role name"));
    }
    if (name != name.trimmed() || hasControlCharacter(name))
        throw ServerError::oracle(911, QStringLiteral("invalid character"));
    // A schema's objects are stored as "OWNER.NAME": a dot in a user's name would put its objects
    // in another schema (user "HR.X"'s view V would be HR's view "X.V").
    if (!role && name.contains(QLatin1Char('.')))
        throw ServerError::oracle(911, QStringLiteral("invalid character"));
    if (isReserved(name))
        throw conflict(name, role);
    const QString like = likeness(name);
    for (const auto& row :
        db.rows(QStringLiteral("SELECT username FROM sys_user UNION ALL SELECT role FROM sys_role"))) {
        if (likeness(row.value(0).toString()) == like)
            throw conflict(name, role);
    }
}

} // namespace zx::server
