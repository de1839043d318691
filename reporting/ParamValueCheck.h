#pragma once

#include <QString>

namespace zx::reporting {

/// The check a report parameter's value passes before the report runs, in the reporting center and
/// in the wizard's test run alike: a number parameter takes a number (an integer one no fraction),
/// a date parameter a date dd-mm-yyyy, with a time hh:nn:ss after a blank when given. Empty when the
/// value fits its types, otherwise the message that stops the run:
///     Base SQL parameter MIN_ID value abc is not a number !
///     Base SQL parameter DATE_FROM value 31-02-2016 00:00:00 is not a valid date !
/// An empty value is the caller's to treat; the types are supported ones.
/// True for a date dd-mm-yyyy of the calendar (year 1 to 9999), with a time hh:nn:ss of the clock
/// after a blank when given: the form the date editors and the stored date operands use.
bool is_report_date(const QString& text);

QString param_value_error(
    const QString& name, const QString& dataType, const QString& displayType, const QString& value);

} // namespace zx::reporting
