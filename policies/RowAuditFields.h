#pragma once

#include <QWidget>

namespace zx::db {
class DataSet;
}

namespace zx::policies {

/// The audit fields of a data set's current row, read-only and silver: "Dt. Upd." and "User Upd.",
/// below them "Dt. Created" and "User Created". The dates always show dd-mm-yyyy hh:nn:ss, a
/// time of midnight included, as the lists show them.
class RowAuditFields : public QWidget
{
    Q_OBJECT

public:
    RowAuditFields(db::DataSet* row, QWidget* parent);
};

} // namespace zx::policies
