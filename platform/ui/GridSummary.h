#pragma once

#include <QString>
#include <QVariant>

namespace zx::ui {

/// A footer or group summary of one column: what to compute and how to show it. The format is a text
/// ending in a number mask ("Rec No = 0", "Total = 0.00"): the mask's decimals give the precision.
struct GridSummary
{
    enum class Kind { None, Count, Sum, Min, Max, Average };

    Kind kind = Kind::None;
    QString format;

    bool isNone() const { return kind == Kind::None; }
    /// The shown text for a computed value; a null value (no rows for Min/Max/Average) shows the
    /// prefix alone.
    QString text(const QVariant& value) const;

    static QString kindName(Kind kind);
    static Kind kindFromName(const QString& name);
    bool operator==(const GridSummary&) const = default;
};

} // namespace zx::ui
