#include "OciConnection.h"

#include "OciStatement.h"

namespace zx::oci {

namespace {

class OciCursor : public zx::db::Cursor
{
public:
    explicit OciCursor(std::unique_ptr<OciStatement> statement)
        : m_statement(std::move(statement))
    { }
    const QStringList& columnNames() const override { return m_statement->columnNames(); }
    const std::vector<zx::db::ColumnType>& columnTypes() const override { return m_statement->columnTypes(); }
    int fetch(zx::db::RowStore& rows, int maxRows) override { return m_statement->fetch(rows, maxRows); }

private:
    std::unique_ptr<OciStatement> m_statement;
};

} // namespace

OciConnection::OciConnection(std::unique_ptr<OciHandles> handles, QString user)
    : m_handles(std::move(handles))
    , m_user(std::move(user))
{
    for (const QString& setting : sessionSettings())
        OciStatement(*m_handles, setting, zx::db::BindValues {}).execute();
}

OciConnection::~OciConnection() = default;

const QStringList& OciConnection::sessionSettings()
{
    static const QStringList settings {
        QStringLiteral("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.,'"),
        QStringLiteral("ALTER SESSION SET NLS_TIMESTAMP_FORMAT = 'YYYY-MM-DD HH24:MI:SS.FF6'"),
        QStringLiteral("ALTER SESSION SET NLS_TIMESTAMP_TZ_FORMAT = 'YYYY-MM-DD HH24:MI:SS.FF6'"),
    };
    return settings;
}

std::unique_ptr<zx::db::Cursor> OciConnection::query(const QString& sql, const zx::db::BindValues& binds)
{
    auto statement = std::make_unique<OciStatement>(*m_handles, sql, binds);
    statement->open();
    return std::make_unique<OciCursor>(std::move(statement));
}

void OciConnection::execute(const QString& command, const zx::db::BindValues& binds)
{
    OciStatement(*m_handles, command, binds).execute();
}

void OciConnection::executeBlock(const QString& block, zx::db::BlockVariables& variables)
{
    OciStatement statement(*m_handles, block, variables);
    statement.execute();
    statement.readVariables(variables);
}

void OciConnection::commit()
{
    m_handles->check(m_handles->api().transCommit(m_handles->service(), m_handles->error(), OCI_DEFAULT));
}

void OciConnection::rollback()
{
    m_handles->check(m_handles->api().transRollback(m_handles->service(), m_handles->error(), OCI_DEFAULT));
}

void OciConnection::changePassword(const QString& oldPassword, const QString& newPassword)
{
    const QByteArray name = m_user.toUtf8();
    const QByteArray oldSecret = oldPassword.toUtf8();
    const QByteArray newSecret = newPassword.toUtf8();
    m_handles->check(m_handles->api().passwordChange(m_handles->service(), m_handles->error(),
        reinterpret_cast<const OraText*>(name.constData()), ub4(name.size()),
        reinterpret_cast<const OraText*>(oldSecret.constData()), ub4(oldSecret.size()),
        reinterpret_cast<const OraText*>(newSecret.constData()), ub4(newSecret.size()), OCI_DEFAULT));
}

void OciConnection::close()
{
    m_handles->end();
}

void OciConnection::cancel()
{
    m_handles->interrupt();
}

} // namespace zx::oci
