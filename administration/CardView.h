#pragma once

#include "platform/ui/GridColumn.h"

#include <QIcon>
#include <QPointer>
#include <QTreeWidget>

namespace zx::db {
class DataSet;
}

namespace zx::administration {

/// A card of the current row of a data set: one line per field, its caption beside its value, in
/// the card style sheet; optional category lines group the fields. Follows the data set.
class CardView : public QTreeWidget
{
    Q_OBJECT

public:
    /// One line: the field and its caption; a line without field is a category heading.
    struct Line
    {
        QString field;
        QString caption;
    };

    CardView(const QString& name, db::DataSet* dataSet, const QList<Line>& lines, QWidget* parent);

    /// The value shown beside the caption; empty when there is no such line.
    QString shownValue(const QString& caption) const;

    /// How a component's state shows: running (ENABLED, DB_EXTENDED, SCHEDULED), stopped (DISABLED,
    /// NONE, empty) or asking for attention (any other value).
    enum class StatusKind { Active, Inactive, Attention };
    static StatusKind statusKind(const QString& value);
    static QIcon statusIcon(StatusKind kind);
    /// The states a status column of a grid shows with their icons, as the cards show them.
    static QList<ui::GridImageItem> statusItems();
    /// The icon shown beside the state line's value; none for other lines.
    QIcon shownIcon(const QString& caption) const;

private:
    void reload();

    QPointer<db::DataSet> m_dataSet;
    QList<Line> m_lines;
};

} // namespace zx::administration
