#pragma once

#include "GridSummary.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zx::ui {

/// A grid's layout as a plain value, kept as INI text (a *.tab file): column order, widths,
/// visibility, sort, grouping, filters and summaries. Columns are named by their fields, so a layout
/// still applies after the window's columns change.
struct GridLayout
{
    struct Column
    {
        QString field;
        int width = 100;
        bool visible = true;
        QString filter; ///< GridFilter::toText(), empty when none
        GridSummary footer;
        GridSummary group;
        bool operator==(const Column&) const = default;
    };

    QList<Column> columns; ///< in display order
    QString sortField; ///< empty: the data set's order
    bool sortDescending = false;
    QStringList groupFields; ///< outermost first

    /// A summary as a layout stores it ("Count;Rec No = 0"), empty for none; and back.
    static QString summaryText(const GridSummary& summary);
    static GridSummary summaryFromText(const QString& text);

    QString toIni() const;
    /// Unknown sections and keys are skipped; ok is false when the text holds no grid section.
    static GridLayout fromIni(const QString& text, bool* ok = nullptr);

    /// Throw std::runtime_error when the file cannot be written or read.
    void save(const QString& path) const;
    static GridLayout load(const QString& path);

    bool operator==(const GridLayout&) const = default;
};

} // namespace zx::ui
