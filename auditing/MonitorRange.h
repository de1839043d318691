#pragma once

#include <QStringList>

#include <optional>

namespace zx::auditing {

/// The time windows of the trail monitor: the newest minutes or hours before the server's
/// SYSTIMESTAMP, each with the WHERE clause that selects them.
class MonitorRange
{
public:
    static const QStringList& items();
    /// "where timestamp_sts > (SYSTIMESTAMP - 5 * 1/(24*60))" for "Last 5 Min"; nullopt for any
    /// text outside the list.
    static std::optional<QString> where(const QString& item);
};

} // namespace zx::auditing
