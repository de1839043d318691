#pragma once

#include <QStringList>

class QObject;

namespace zx::db {
class DataSet;
}

namespace zx::auditing {

/// A data set of DM's session under its component name, with its SQL lines, owned by owner.
db::DataSet* named_data_set(const char* name, const QStringList& sql, QObject* owner);

} // namespace zx::auditing
