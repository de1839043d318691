#include "SearchCriterion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace zx::shell {

namespace {

SearchCriterion onInput(SearchCriterion::Kind kind, const QString& column, QWidget* input, const QString& name = {})
{
    SearchCriterion criterion;
    criterion.kind = kind;
    criterion.column = column;
    criterion.input = input;
    criterion.name = name;
    return criterion;
}

} // namespace

SearchCriterion SearchCriterion::like(const QString& column, QLineEdit* edit)
{
    return onInput(Kind::Like, column, edit);
}

SearchCriterion SearchCriterion::lowerLike(const QString& column, QLineEdit* edit)
{
    return onInput(Kind::LowerLike, column, edit);
}

SearchCriterion SearchCriterion::equals(const QString& column, QLineEdit* edit)
{
    return onInput(Kind::Equals, column, edit);
}

SearchCriterion SearchCriterion::lookupText(const QString& column, QComboBox* lookup)
{
    return onInput(Kind::LookupText, column, lookup);
}

SearchCriterion SearchCriterion::lookupKey(const QString& column, QComboBox* lookup)
{
    return onInput(Kind::LookupKey, column, lookup);
}

SearchCriterion SearchCriterion::lookupId(const QString& column, QComboBox* lookup, const QString& name)
{
    return onInput(Kind::LookupId, column, lookup, name);
}

SearchCriterion SearchCriterion::number(const QString& column, QLineEdit* edit, const QString& name)
{
    return onInput(Kind::Number, column, edit, name);
}

SearchCriterion SearchCriterion::check(const QString& column, QCheckBox* box, const QString& value)
{
    SearchCriterion criterion = onInput(Kind::Check, column, box);
    criterion.value = value;
    return criterion;
}

SearchCriterion SearchCriterion::dateRange(
    const QString& column, QCheckBox* active, ui::DatePicker* from, ui::DatePicker* to, const QString& name)
{
    SearchCriterion criterion = onInput(Kind::DateRange, column, nullptr, name);
    criterion.active = active;
    criterion.from = from;
    criterion.to = to;
    return criterion;
}

SearchCriterion SearchCriterion::timestampRange(const QString& column, QCheckBox* active, ui::DatePicker* from,
    const TimeInput& fromTime, ui::DatePicker* to, const TimeInput& toTime, const QString& name, bool utc)
{
    SearchCriterion criterion = dateRange(column, active, from, to, name);
    criterion.kind = Kind::TimestampRange;
    criterion.fromTime = fromTime;
    criterion.toTime = toTime;
    criterion.utc = utc;
    return criterion;
}

SearchCriterion SearchCriterion::custom(std::function<QString()> fragment)
{
    SearchCriterion criterion;
    criterion.kind = Kind::Custom;
    criterion.fragment = std::move(fragment);
    return criterion;
}

} // namespace zx::shell
