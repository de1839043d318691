#pragma once

#include "ColumnType.h"
#include "Field.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace zx::db {

/// Bind values by name, without the colon; names are compared without regard to case.
using BindValues = QList<QPair<QString, QVariant>>;

/// Values cross the driver interface as QVariant: null, QString, qint64, double or QDateTime.

/// A bind variable of a block that the block may also set (the argument of an OUT or IN OUT
/// parameter): it goes in with its value and comes back with the value the block left in it, of
/// its type (a null value keeps the type).
struct BlockVariable
{
    QString name; ///< without the colon
    FieldType type = FieldType::Text;
    QVariant value;
};
using BlockVariables = std::vector<BlockVariable>;

class RowStore;

/// A query being read. Column names come back upper case, as Oracle returns them.
class Cursor
{
public:
    virtual ~Cursor() = default;
    virtual const QStringList& columnNames() const = 0;
    /// The columns' types as the server describes the statement, one per name; never read off
    /// the values.
    virtual const std::vector<ColumnType>& columnTypes() const = 0;
    /// Appends up to maxRows rows to the store (whose column count matches columnNames());
    /// returns how many it appended, fewer than maxRows only at the end. Throws ServerError.
    virtual int fetch(RowStore& rows, int maxRows) = 0;
};

/// One logged-on server session of a driver. Every call may throw ServerError.
class Connection
{
public:
    virtual ~Connection() = default;
    virtual std::unique_ptr<Cursor> query(const QString& sql, const BindValues& binds) = 0;
    /// Runs an anonymous block (BEGIN ... END;) or a plain statement; a failure undoes only itself.
    virtual void execute(const QString& command, const BindValues& binds) = 0;
    /// Runs an anonymous block whose variables are in/out: each comes back with the value the
    /// block left in it.
    virtual void executeBlock(const QString& block, BlockVariables& variables) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    /// Changes the logged-on user's password.
    virtual void changePassword(const QString& oldPassword, const QString& newPassword) = 0;
    /// Ends the session; uncommitted work is committed, as OCI does.
    virtual void close() = 0;
    /// Asks the call running now (from another thread) to stop; it ends with ORA-01013.
    virtual void cancel() { }
};

/// The outcome of an accepted logon: the connection and the warning text (ORA-28002, ORA-28011)
/// the server gave with it, empty when none.
struct Logon
{
    std::unique_ptr<Connection> connection;
    QString warning;
};

/// A way to reach a database: the embedded server or OCI.
class Driver
{
public:
    virtual ~Driver() = default;
    /// True when this driver serves the connect descriptor.
    virtual bool serves(const QString& database) const = 0;
    /// Throws ServerError: ORA-01017, ORA-28000, ORA-28001 and the like.
    virtual Logon logOn(const QString& user, const QString& password, const QString& database) = 0;
    /// Changes a password without a session (the expired-password case). Throws ServerError.
    virtual void changePassword(
        const QString& user, const QString& oldPassword, const QString& newPassword, const QString& database)
        = 0;
};

/// The drivers known to the program, asked in the order they were added.
class Drivers
{
public:
    static void add(std::shared_ptr<Driver> driver);
    static void clear();
    /// The driver that serves the descriptor; throws ServerError (ORA-12154) when none does.
    static Driver& forDatabase(const QString& database);
};

} // namespace zx::db
