#include "GridLayout.h"

#include <QFile>
#include <QHash>

#include <stdexcept>

namespace zx::ui {

namespace {
const QString gridSection = QStringLiteral("Grid");
const QString columnPrefix = QStringLiteral("Column ");

QString boolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

QString GridLayout::summaryText(const GridSummary& summary)
{
    return summary.isNone() ? QString() : GridSummary::kindName(summary.kind) + QLatin1Char(';') + summary.format;
}

GridSummary GridLayout::summaryFromText(const QString& text)
{
    const qsizetype split = text.indexOf(QLatin1Char(';'));
    if (split < 0)
        return {};
    return {GridSummary::kindFromName(text.left(split)), text.mid(split + 1)};
}

QString GridLayout::toIni() const
{
    QStringList order;
    for (const Column& column : columns)
        order.append(column.field);
    QString text;
    text += QLatin1Char('[') + gridSection + QLatin1String("]\n");
    text += QLatin1String("Columns=") + order.join(QLatin1Char(',')) + QLatin1Char('\n');
    text += QLatin1String("SortField=") + sortField + QLatin1Char('\n');
    text += QLatin1String("SortDescending=") + boolText(sortDescending) + QLatin1Char('\n');
    text += QLatin1String("GroupBy=") + groupFields.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const Column& column : columns) {
        text += QLatin1String("\n[") + columnPrefix + column.field + QLatin1String("]\n");
        text += QLatin1String("Width=") + QString::number(column.width) + QLatin1Char('\n');
        text += QLatin1String("Visible=") + boolText(column.visible) + QLatin1Char('\n');
        text += QLatin1String("Filter=") + column.filter + QLatin1Char('\n');
        text += QLatin1String("FooterSummary=") + summaryText(column.footer) + QLatin1Char('\n');
        text += QLatin1String("GroupSummary=") + summaryText(column.group) + QLatin1Char('\n');
    }
    return text;
}

GridLayout GridLayout::fromIni(const QString& text, bool* ok)
{
    // Section name -> key -> value; a value runs to the end of its line (filters are one-line JSON).
    QHash<QString, QHash<QString, QString>> sections;
    QString section;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2);
            sections[section];
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            sections[section].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    GridLayout layout;
    if (ok)
        *ok = sections.contains(gridSection);
    const QHash<QString, QString> grid = sections.value(gridSection);
    layout.sortField = grid.value(QStringLiteral("SortField"));
    layout.sortDescending = grid.value(QStringLiteral("SortDescending")) == QLatin1String("1");
    layout.groupFields = grid.value(QStringLiteral("GroupBy")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& field : grid.value(QStringLiteral("Columns")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QHash<QString, QString> values = sections.value(columnPrefix + field);
        Column column;
        column.field = field;
        column.width = values.value(QStringLiteral("Width"), QStringLiteral("100")).toInt();
        column.visible = values.value(QStringLiteral("Visible"), QStringLiteral("1")) != QLatin1String("0");
        column.filter = values.value(QStringLiteral("Filter"));
        column.footer = summaryFromText(values.value(QStringLiteral("FooterSummary")));
        column.group = summaryFromText(values.value(QStringLiteral("GroupSummary")));
        layout.columns.append(column);
    }
    return layout;
}

void GridLayout::save(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) || file.write(toIni().toUtf8()) < 0
        || !file.flush())
        throw std::runtime_error(
            ("Cannot write the grid configuration " + path + ": " + file.errorString()).toStdString());
}

GridLayout GridLayout::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(
            ("Cannot read the grid configuration " + path + ": " + file.errorString()).toStdString());
    bool ok = false;
    GridLayout layout = fromIni(QString::fromUtf8(file.readAll()), &ok);
    if (!ok)
        throw std::runtime_error(("Not a grid configuration: " + path).toStdString());
    return layout;
}

} // namespace zx::ui
