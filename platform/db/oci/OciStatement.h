#pragma once

#include "OciHandles.h"
#include "platform/db/Driver.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace zx::oci {

/// One prepared statement with its binds; a query also holds its column buffers and reads its rows
/// in arrays of fetchRows rows. Released with the object.
class OciStatement
{
public:
    static constexpr ub4 fetchRows = 256;

    OciStatement(const OciHandles& handles, const QString& sql, const zx::db::BindValues& binds);
    /// A block whose variables are bound in/out, each with room for the value the block leaves.
    OciStatement(const OciHandles& handles, const QString& sql, const zx::db::BlockVariables& variables);
    ~OciStatement();
    OciStatement(const OciStatement&) = delete;
    OciStatement& operator=(const OciStatement&) = delete;

    /// Runs a statement or block once. A unit compiled with errors (ORA-24344, which OCI gives as a
    /// warning) throws like an error.
    void execute();
    /// The values the block left in its in/out variables (after execute()).
    void readVariables(zx::db::BlockVariables& variables) const;
    /// Runs a query and describes its columns; rows are then read with fetch().
    void open();
    const QStringList& columnNames() const { return m_names; }
    /// The columns' types as the describe after the execute gave them.
    const std::vector<zx::db::ColumnType>& columnTypes() const { return m_types; }
    /// Appends up to maxRows rows; fewer only at the end.
    int fetch(zx::db::RowStore& rows, int maxRows);

    /// The bind names the SQL text holds (":name" outside literals, quoted names and comments),
    /// upper case, each once.
    static QStringList placeholders(const QString& sql);

private:
    /// A bound value kept alive until the statement is released.
    struct Bind
    {
        QByteArray bytes;
        sb2 indicator = 0;
        ub2 length = 0;
        ub2 type = 0;
        int variable = -1; ///< the block variable it stands for, -1 for a plain bind
    };
    enum class Kind { Text, Number, Date, Timestamp, Clob };
    struct Column
    {
        Kind kind = Kind::Text;
        sb2 precision = 0;
        sb1 scale = 0;
        ub4 width = 0; ///< bytes of one value in the buffer
        std::vector<char> buffer;
        std::vector<sb2> indicators;
        std::vector<ub2> lengths;
        std::vector<Handle*> locators;
    };

    void bind(const QString& sql, const zx::db::BindValues& binds, const std::vector<int>& room = {});
    void prepare(const QString& sql);
    void describe();
    void appendValue(zx::db::RowStore& rows, Column& column, ub4 row);
    QString readClob(Handle* locator);
    bool fetchArray();

    const OciHandles& m_handles;
    Handle* m_stmt = nullptr;
    std::vector<Bind> m_binds;
    std::vector<Column> m_columns;
    QStringList m_names;
    std::vector<zx::db::ColumnType> m_types;
    ub4 m_inArray = 0; ///< rows of the last array
    ub4 m_nextInArray = 0;
    bool m_exhausted = false;
};

} // namespace zx::oci
