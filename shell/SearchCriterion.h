#pragma once

#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTimeEdit;
class QWidget;

namespace zx::ui {
class DatePicker;
}

namespace zx::shell {

/// The time of day beside a date picker in a time-stamp range: hour and minute spins with an
/// optional second spin (without one the range runs to the minute: :00 from, :59 to), or one
/// time edit.
struct TimeInput
{
    QSpinBox* hour = nullptr;
    QSpinBox* minute = nullptr;
    QSpinBox* second = nullptr;
    QTimeEdit* time = nullptr;
};

/// One criterion of a search panel: a column, how its input turns into SQL, and the input. A window
/// lists its criteria in the order they are joined and hands the list to build_search_where():
///
///     const QList<SearchCriterion> criteria = {
///         SearchCriterion::lowerLike("policy_name", Edit1),
///         SearchCriterion::lookupId("policy_type_id", DBLookupComboBox1, "Policy Type"),
///         SearchCriterion::dateRange("date_created", CheckBox1, JvDatePickerEdit1, JvDatePickerEdit2, "Date Created"),
///     };
///
/// An empty edit, a lookup showing no row, an unticked box or range adds nothing.
struct SearchCriterion
{
    enum class Kind {
        Like, ///< column like '%text%'
        LowerLike, ///< lower(column) like lower('%text%')
        Equals, ///< column = 'text'
        LookupText, ///< column = 'shown text' of a lookup or list
        LookupKey, ///< column = 'key' of a lookup or list, quoted
        LookupId, ///< column = key, bare, after checking it is an integer
        Number, ///< column = typed text, bare, after checking it is an integer
        Check, ///< column = value, while a box is ticked
        DateRange, ///< column between two date_literal bounds, while the range is active
        TimestampRange, ///< column between two timestamp_literal bounds, while the range is active
        Custom, ///< a fragment the window builds itself; empty adds nothing
    };

    Kind kind = Kind::Like;
    QString column;
    QWidget* input = nullptr; ///< the edit, combo or check box
    QString name; ///< the criterion as messages name it ("Session ID", "Date Created")
    QString value; ///< Check: the SQL value added while ticked
    QCheckBox* active = nullptr; ///< ranges: the "Active" box
    ui::DatePicker* from = nullptr;
    ui::DatePicker* to = nullptr;
    TimeInput fromTime;
    TimeInput toTime;
    bool utc = false; ///< time-stamp bounds wrapped in SYS_EXTRACT_UTC
    std::function<QString()> fragment; ///< Custom

    static SearchCriterion like(const QString& column, QLineEdit* edit);
    static SearchCriterion lowerLike(const QString& column, QLineEdit* edit);
    static SearchCriterion equals(const QString& column, QLineEdit* edit);
    static SearchCriterion lookupText(const QString& column, QComboBox* lookup);
    static SearchCriterion lookupKey(const QString& column, QComboBox* lookup);
    static SearchCriterion lookupId(const QString& column, QComboBox* lookup, const QString& name);
    static SearchCriterion number(const QString& column, QLineEdit* edit, const QString& name);
    static SearchCriterion check(const QString& column, QCheckBox* box, const QString& value);
    static SearchCriterion dateRange(
        const QString& column, QCheckBox* active, ui::DatePicker* from, ui::DatePicker* to, const QString& name);
    static SearchCriterion timestampRange(const QString& column, QCheckBox* active, ui::DatePicker* from,
        const TimeInput& fromTime, ui::DatePicker* to, const TimeInput& toTime, const QString& name, bool utc = false);
    static SearchCriterion custom(std::function<QString()> fragment);
};

} // namespace zx::shell
