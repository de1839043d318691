#pragma once

#include <QObject>

namespace zx::db {
class DataSet;
}

namespace zx::administration {

/// The lookup data sets of the add-user dialog and the user editor, on DM's session: profile
/// names and the permanent and temporary tablespaces. Each dialog owns its own set.
class UserLookups : public QObject
{
    Q_OBJECT

public:
    /// selectText: the first SQL line of the tablespace lookups ("select t.* " or "select  t.* ").
    UserLookups(const QString& selectText, QObject* parent);

    zx::db::DataSet* const v_acm_sys_profname;
    zx::db::DataSet* const v_sys_tablespace1;
    zx::db::DataSet* const v_sys_tablespace2;

    /// Opens each lookup that is not open yet (a dialog's activation); opened ones are not re-read.
    void openClosed();
};

/// Opens the data set when it is not open yet.
void open_if_closed(zx::db::DataSet* dataSet);

} // namespace zx::administration
