#pragma once

namespace zx::db {
class DataSet;
}

namespace zx::ui {

/// Re-runs the data set's current SQL and makes the record that was current before current again,
/// found by its key (ROWID, or the first field where the rows have none), not by its position: a row
/// that now sorts before it does not move the user to another record. When the record is gone the
/// data set's own choice stands.
void refresh_keeping_record(db::DataSet* dataSet);

} // namespace zx::ui
