#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace zx::db {
class DataSet;
}

namespace zx::ui {

/// The values of one data set column turned once into keys that compare fast: numbers, date-times
/// by their wall-clock time as shown (or their days) and case-folded texts, with blanks first.
/// Sorting and grouping 100,000 rows compares these instead of reading cells again.
class GridKeys
{
public:
    enum class Kind { Number, Time, Text };

    /// The kind of key a value makes: numbers of any type, date-times, everything else as text.
    static Kind kindOf(const QVariant& value);

    /// byDay: date-times compare by their day alone (grouping).
    static GridKeys build(const db::DataSet& dataSet, int field, bool byDay);

    Kind kind() const { return m_kind; }
    /// <0, 0, >0 as row a sorts before, with or after row b.
    int compare(int a, int b) const
    {
        if (m_null[size_t(a)] || m_null[size_t(b)])
            return int(m_null[size_t(b)]) - int(m_null[size_t(a)]);
        switch (m_kind) {
        case Kind::Number:
            return m_number[size_t(a)] < m_number[size_t(b)] ? -1 : (m_number[size_t(b)] < m_number[size_t(a)] ? 1 : 0);
        case Kind::Time:
            return m_time[size_t(a)] < m_time[size_t(b)] ? -1 : (m_time[size_t(b)] < m_time[size_t(a)] ? 1 : 0);
        case Kind::Text:
            return m_text[size_t(a)].compare(m_text[size_t(b)]);
        }
        return 0;
    }

private:
    Kind m_kind = Kind::Text;
    std::vector<uint8_t> m_null;
    std::vector<double> m_number;
    std::vector<qint64> m_time;
    std::vector<QString> m_text;
};

} // namespace zx::ui
