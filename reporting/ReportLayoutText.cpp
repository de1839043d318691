#include "ReportLayoutText.h"

#include "ReportTypes.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridPrintSetup.h"
#include "platform/ui/GridView.h"
#include "platform/ui/IniText.h"

#include <QHash>

namespace zx::reporting {

using zx::ui::GridLayout;
using zx::ui::IniText;

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString report_layout_text(const zx::ui::GridView& grid, const QString& windowName, const QString& viewName)
{
    const GridLayout layout = grid.gridLayout();
    const QString view = windowName + QLatin1Char('.') + viewName;
    IniText ini;
    IniText::Section& head = ini.section(view);
    QStringList components;
    for (const GridLayout::Column& column : layout.columns)
        components.append(component_name(column.field));
    QStringList groups;
    for (const QString& field : layout.groupFields)
        groups.append(component_name(field));
    head.set(QStringLiteral("Columns"), components.join(QLatin1Char(',')));
    head.set(QStringLiteral("SortColumn"), layout.sortField.isEmpty() ? QString() : component_name(layout.sortField));
    head.set(QStringLiteral("SortOrder"),
        layout.sortDescending ? QStringLiteral("Descending") : QStringLiteral("Ascending"));
    head.set(QStringLiteral("GroupBy"), groups.join(QLatin1Char(',')));
    for (int index = 0; index < layout.columns.size(); ++index) {
        const GridLayout::Column& column = layout.columns.at(index);
        IniText::Section& section = ini.section(view + QLatin1Char('/') + component_name(column.field));
        section.set(QStringLiteral("FieldName"), column.field);
        section.set(QStringLiteral("Index"), QString::number(index));
        section.set(QStringLiteral("Width"), QString::number(column.width));
        section.set(QStringLiteral("Visible"), flag(column.visible));
        section.set(QStringLiteral("Filter"), column.filter);
        section.set(QStringLiteral("FooterSummary"), GridLayout::summaryText(column.footer));
        section.set(QStringLiteral("GroupSummary"), GridLayout::summaryText(column.group));
    }
    return ini.toText();
}

QList<DroppedColumn> restore_report_layout(
    zx::ui::GridView& grid, const QString& text, const QString& windowName, const QString& viewName)
{
    const IniText ini = IniText::parse(text);
    const QString view = windowName + QLatin1Char('.') + viewName;
    const IniText::Section* head = ini.find(view);
    if (!head)
        return {};
    const zx::ui::GridModel& model = *grid.model();
    // Component name -> field, for the columns the text names and the grid has.
    QHash<QString, QString> fieldOf;
    GridLayout layout;
    QList<DroppedColumn> dropped;
    const QStringList components = head->value(QStringLiteral("Columns")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (qsizetype place = 0; place < components.size(); ++place) {
        const QString component = components.at(place).trimmed();
        const IniText::Section* section = ini.find(view + QLatin1Char('/') + component);
        if (!section)
            continue;
        const QString field = section->value(QStringLiteral("FieldName"));
        if (field.isEmpty() || model.columnOfField(field) < 0) {
            // The place the column had in the stored view, else its place in the list.
            bool stored = false;
            const int index = section->value(QStringLiteral("Index")).toInt(&stored);
            dropped.append({stored ? index : int(place), component});
            continue;
        }
        fieldOf.insert(component.toUpper(), field);
        GridLayout::Column column;
        column.field = field;
        column.width = section->value(QStringLiteral("Width"), QStringLiteral("100")).toInt();
        if (column.width <= 0)
            column.width = 100;
        column.visible = section->value(QStringLiteral("Visible"), QStringLiteral("1")) != QLatin1String("0");
        column.filter = section->value(QStringLiteral("Filter"));
        column.footer = GridLayout::summaryFromText(section->value(QStringLiteral("FooterSummary")));
        column.group = GridLayout::summaryFromText(section->value(QStringLiteral("GroupSummary")));
        layout.columns.append(column);
    }
    layout.sortField = fieldOf.value(head->value(QStringLiteral("SortColumn")).trimmed().toUpper());
    layout.sortDescending = head->value(QStringLiteral("SortOrder")) == QLatin1String("Descending");
    for (const QString& component :
        head->value(QStringLiteral("GroupBy")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString field = fieldOf.value(component.trimmed().toUpper());
        if (!field.isEmpty())
            layout.groupFields.append(field);
    }
    grid.applyGridLayout(layout);
    return dropped;
}

QString print_setup_text(const zx::ui::GridPrintSetup& setup, const QString& windowName)
{
    IniText ini;
    setup.store(ini, windowName + QStringLiteral(".Grid_Report_Link"));
    return ini.toText();
}

zx::ui::GridPrintSetup print_setup_from_text(
    const QString& text, const QString& windowName, const zx::ui::GridPrintSetup& defaults)
{
    return zx::ui::GridPrintSetup::restore(
        IniText::parse(text), windowName + QStringLiteral(".Grid_Report_Link"), defaults);
}

} // namespace zx::reporting
