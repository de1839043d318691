#pragma once

#include <QString>

#include <array>
#include <vector>

namespace zx::db {
class DataSet;
}

namespace zx::auditing {

/// A category the monitor's chart can count the rows by: a field of the monitor's rows.
struct MonitorChartCategory
{
    const char* field;
    const char* caption;
};

/// One bar of the chart: the category value as shown and the number of rows holding it.
struct MonitorChartBar
{
    QString label;
    qint64 count = 0;
    bool operator==(const MonitorChartBar&) const = default;
};

/// Counts the monitor's rows per value of one category, the values in their own order (time for
/// the date buckets, numbers by size, texts alphabetically).
class MonitorChartGroups
{
public:
    /// The categories offered, DateTime first.
    static const std::array<MonitorChartCategory, 8>& categories();
    /// The bars of a category over every row of the data set. Date buckets are labelled with the time
    /// the rows were cut to, "dd-mm-yyyy hh:nn" (an hour's bucket reads "hh:00").
    static std::vector<MonitorChartBar> count(const db::DataSet& rows, int category);
    /// One step of a drill-down: the rows whose category shows this label.
    struct Step
    {
        int category;
        QString label;
    };
    /// The bars of a category over the rows that match every step (labels as the bars show them).
    static std::vector<MonitorChartBar> count(const db::DataSet& rows, int category, const std::vector<Step>& within);
};

} // namespace zx::auditing
