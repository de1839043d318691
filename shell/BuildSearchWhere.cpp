#include "BuildSearchWhere.h"

#include "MsgDlg.h"
#include "SqlLiterals.h"
#include "TextRoutines.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DatePicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zx::shell {

namespace {

using Kind = SearchCriterion::Kind;

/// What one criterion gives: a fragment to join, nothing, or a refusal with its message.
struct Outcome
{
    QString fragment;
    QString refusal;
    QWidget* focus = nullptr;
};

Outcome refuse(const QString& message, QWidget* focus)
{
    return {QString(), message, focus};
}

QString text(QWidget* input)
{
    const auto* edit = qobject_cast<QLineEdit*>(input);
    return edit ? edit->text() : QString();
}

/// A lookup or list counts only while it shows a row; its key is the lookup's key or the item's data.
bool showsRow(QWidget* input)
{
    const auto* combo = qobject_cast<QComboBox*>(input);
    return combo && combo->currentIndex() >= 0;
}

QString keyOf(QWidget* input)
{
    if (const auto* lookup = qobject_cast<ui::DBLookupComboBox*>(input))
        return lookup->keyValue().toString();
    const auto* combo = qobject_cast<QComboBox*>(input);
    return combo->currentData().isValid() ? combo->currentData().toString() : combo->currentText();
}

QString pattern(QWidget* input)
{
    return sql_quoted(QLatin1Char('%') + text(input) + QLatin1Char('%'));
}

Outcome bareInteger(const QString& column, const QString& value, const SearchCriterion& criterion)
{
    // Typed ids go into the SQL bare, so anything but an integer is refused before it gets there.
    if (!is_id(value))
        return refuse(QStringLiteral("Enter an Integer as ") + criterion.name + QStringLiteral(" !"), criterion.input);
    return {column + QStringLiteral(" = ") + value.trimmed()};
}

/// The picker's date checked as the date checks take it; an empty text when it is valid.
QString dateRefusal(const ui::DatePicker* picker, const QString& name, const char* end)
{
    if (is_valid_date(picker->dayText(), picker->monthText(), picker->yearText()))
        return {};
    return name + QLatin1String(end) + picker->text() + QStringLiteral(" is not a valid date !");
}

QTime timeOf(const TimeInput& input, Bound bound)
{
    if (input.time)
        return input.time->time();
    const int second = input.second ? input.second->value() : (bound == Bound::Lower ? 0 : 59);
    return QTime(input.hour ? input.hour->value() : 0, input.minute ? input.minute->value() : 0, second);
}

Outcome range(const SearchCriterion& criterion)
{
    if (!criterion.active || !criterion.active->isChecked())
        return {};
    if (const QString refusal = dateRefusal(criterion.from, criterion.name, " From "); !refusal.isEmpty())
        return refuse(refusal, criterion.from);
    if (const QString refusal = dateRefusal(criterion.to, criterion.name, " To "); !refusal.isEmpty())
        return refuse(refusal, criterion.to);
    const auto bound = [&criterion](const ui::DatePicker* picker, const TimeInput& input, Bound which) {
        if (criterion.kind == Kind::DateRange)
            return date_literal(picker->text(), which);
        const QTime time = timeOf(input, which);
        const QString literal = timestamp_literal(picker->text(), time.hour(), time.minute(), time.second(), which);
        return criterion.utc ? utc_literal(literal) : literal;
    };
    return {criterion.column + QStringLiteral(" between ") + bound(criterion.from, criterion.fromTime, Bound::Lower)
        + QStringLiteral(" and ") + bound(criterion.to, criterion.toTime, Bound::Upper)};
}

Outcome evaluate(const SearchCriterion& c)
{
    switch (c.kind) {
    case Kind::Like:
        return {text(c.input).isEmpty() ? QString() : c.column + QStringLiteral(" like ") + pattern(c.input)};
    case Kind::LowerLike:
        return {text(c.input).isEmpty() ? QString()
                                        : QStringLiteral("lower(") + c.column + QStringLiteral(") like lower(")
                    + pattern(c.input) + QStringLiteral(")")};
    case Kind::Equals:
        return {text(c.input).isEmpty() ? QString() : c.column + QStringLiteral(" = ") + sql_quoted(text(c.input))};
    case Kind::LookupText:
        return {showsRow(c.input)
                ? c.column + QStringLiteral(" = ") + sql_quoted(qobject_cast<QComboBox*>(c.input)->currentText())
                : QString()};
    case Kind::LookupKey:
        return {showsRow(c.input) ? c.column + QStringLiteral(" = ") + sql_quoted(keyOf(c.input)) : QString()};
    case Kind::LookupId:
        return showsRow(c.input) ? bareInteger(c.column, keyOf(c.input), c) : Outcome();
    case Kind::Number:
        return text(c.input).isEmpty() ? Outcome() : bareInteger(c.column, text(c.input), c);
    case Kind::Check: {
        const auto* box = qobject_cast<QCheckBox*>(c.input);
        return {box && box->isChecked() ? c.column + QStringLiteral(" = ") + c.value : QString()};
    }
    case Kind::DateRange:
    case Kind::TimestampRange:
        return range(c);
    case Kind::Custom:
        return {c.fragment ? c.fragment() : QString()};
    }
    return {};
}

} // namespace

std::optional<QString> build_search_where(const QList<SearchCriterion>& criteria, SearchJoin join)
{
    QString where;
    for (const SearchCriterion& criterion : criteria) {
        const Outcome outcome = evaluate(criterion);
        if (!outcome.refusal.isEmpty()) {
            show_error(outcome.refusal);
            if (outcome.focus)
                outcome.focus->setFocus();
            return std::nullopt;
        }
        if (outcome.fragment.isEmpty())
            continue;
        const bool first = where.isEmpty() && join == SearchJoin::WhereThenAnd;
        where += (first ? QStringLiteral(" where ") : QStringLiteral(" and ")) + outcome.fragment;
    }
    return where;
}

} // namespace zx::shell
