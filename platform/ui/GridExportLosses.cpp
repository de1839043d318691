#include "GridExportLosses.h"

#include "GridModel.h"

namespace zx::ui {

namespace {
QString cells(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 cell") : QStringLiteral("%1 cells").arg(count);
}
} // namespace

void GridExportLosses::textCut(int position, const QString& column, int longest)
{
    Column& entry = m_cut[position];
    entry.caption = column;
    entry.longest = longest;
    ++entry.cells;
}

void GridExportLosses::charactersReplaced(int position, const QString& column, const QString& format)
{
    Column& entry = m_replaced[position];
    entry.caption = column;
    entry.format = format;
    ++entry.cells;
}

void GridExportLosses::valueNotHeld(int position, const QString& column, const QString& type)
{
    Column& entry = m_notHeld[position];
    entry.caption = column;
    entry.format = type;
    ++entry.cells;
}

void GridExportLosses::rowsLeftOut(qsizetype rows, qsizetype most)
{
    m_rows += rows;
    m_mostRows = most;
}

void GridExportLosses::columnsLeftOut(qsizetype columns, qsizetype most)
{
    m_columns += columns;
    m_mostColumns = most;
}

QStringList GridExportLosses::lines() const
{
    QStringList lines;
    for (const Column& column : m_cut)
        lines.append(QStringLiteral("Column \"%1\": %2 cut to %3 characters, the most a cell holds.")
                         .arg(column.caption, cells(column.cells))
                         .arg(column.longest));
    for (const Column& column : m_replaced)
        lines.append(
            QStringLiteral("Column \"%1\": %2 with characters %3 cannot hold, each written as \"%4\".")
                .arg(column.caption, cells(column.cells), column.format, QString(QChar(replacementCharacter))));
    for (const Column& column : m_notHeld)
        lines.append(QStringLiteral("Column \"%1\": %2 with a value a %3 field cannot hold, %4")
                         .arg(column.caption, cells(column.cells), column.format, writtenAsStored));
    if (m_rows)
        lines.append(QStringLiteral("%1 rows not written: a sheet holds %2 rows, the captions' row included.")
                         .arg(m_rows)
                         .arg(m_mostRows));
    if (m_columns)
        lines.append(
            QStringLiteral("%1 columns not written: a sheet holds %2 columns.").arg(m_columns).arg(m_mostColumns));
    return lines;
}

QString exportedText(const GridModel& model, int dataSetRow, int column, int position, GridExportLosses& losses)
{
    if (!model.holdsAsDeclared(dataSetRow, column))
        losses.valueNotHeld(position, model.columns().value(column).shownCaption(), model.declaredTypeName(column));
    return model.displayText(dataSetRow, column);
}

} // namespace zx::ui
