#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace zx::db {
class DataSet;
}

namespace zx::policies {

/// A read-only data set of the session, owned by owner, named and with its SQL lines.
db::DataSet* session_data_set(QObject* owner, const QString& name, const QStringList& sql);

/// A lookup of numbered names read from dual: "select 1 as x_code, 'A' as x_name from dual",
/// "union all", ...; its key field is X_CODE and its list field X_NAME.
db::DataSet* constant_lookup(
    QObject* owner, const QString& name, const QString& column, const QList<std::pair<int, QString>>& values);

/// Opens the data sets that are closed, while the session is connected (a window's activation).
void open_if_closed(const QList<db::DataSet*>& dataSets);

} // namespace zx::policies
