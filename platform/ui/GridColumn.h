#pragma once

#include "GridSummary.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QVariant>

namespace zx::ui {

/// One known value of an image column: the text and the picture it is shown with.
struct GridImageItem
{
    QVariant value;
    QString text;
    QIcon icon;
};

/// One column of a grid as a window declares it. A window lists its columns in a table:
///     grid->setColumns({{"USERNAME", "User", 120}, {"CREATED", "Created", 90, true, GridColumn::dateFormat},
///                       GridColumn::checkBoxColumn("STATUS_ID", "Active", 60)});
struct GridColumn
{
    /// Qt date formats of the console: dates dd-mm-yyyy, date-times dd-mm-yyyy hh:nn:ss.
    static inline const QString dateFormat = QStringLiteral("dd-MM-yyyy");
    static inline const QString dateTimeFormat = QStringLiteral("dd-MM-yyyy HH:mm:ss");

    QString field; ///< data set field name (matched whatever the case)
    QString caption; ///< header text; the field name when empty
    int width = 100;
    bool visible = true;
    /// Date-time values: a Qt date format (date-time by default); numbers: decimals as "0.00".
    QString format;
    GridSummary footer;
    GridSummary group;
    /// A 1/0 flag shown as a check box: ticked for 1, clear for any other value.
    bool checkBox = false;
    /// A long text: the cell shows its start and a button; the button (or a double click, or F2)
    /// drops a memo below the cell with the whole text.
    bool memo = false;
    /// A coded value (a level, a state) shown centred as its item's picture and text; sorting,
    /// filtering, grouping and exports use the text. Values without an item show as they are.
    QList<GridImageItem> images;
    /// Where the cells draw their text; the style's default (left) when none. Image columns centre.
    Qt::Alignment alignment = {};

    QString shownCaption() const { return caption.isEmpty() ? field : caption; }

    /// A shown column of long texts read in a memo pop-up.
    static GridColumn memoColumn(const QString& field, const QString& caption, int width)
    {
        GridColumn column {field, caption, width};
        column.memo = true;
        return column;
    }

    /// A shown column of coded values drawn as pictures with their texts.
    static GridColumn imageColumn(
        const QString& field, const QString& caption, int width, const QList<GridImageItem>& items)
    {
        GridColumn column {field, caption, width};
        column.images = items;
        return column;
    }

    /// The item of a value; nullptr when none is declared for it.
    const GridImageItem* imageOf(const QVariant& value) const
    {
        if (value.isNull())
            return nullptr;
        for (const GridImageItem& item : images) {
            if (item.value.toString() == value.toString())
                return &item;
        }
        return nullptr;
    }

    /// A shown column whose cells are centred.
    static GridColumn centredColumn(const QString& field, const QString& caption, int width)
    {
        GridColumn column {field, caption, width};
        column.alignment = Qt::AlignCenter;
        return column;
    }

    /// A shown column of 1/0 flags drawn as check boxes.
    static GridColumn checkBoxColumn(const QString& field, const QString& caption, int width)
    {
        GridColumn column {field, caption, width};
        column.checkBox = true;
        return column;
    }
};

using GridColumns = QList<GridColumn>;

} // namespace zx::ui
