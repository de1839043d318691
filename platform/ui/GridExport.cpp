#include "GridExport.h"

#include "FileDialog.h"
#include "GridModel.h"
#include "GridView.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <stdexcept>
#include <xlsxwriter.h>

namespace zx::ui {

namespace {
[[noreturn]] void cannotWrite(const QString& path, const QString& why)
{
    throw std::runtime_error(("Cannot write " + path + ": " + why).toStdString());
}

/// One field of a ';'-separated text: a value holding ";", a double quote or a line break is
/// enclosed in double quotes with its quotes doubled, as the usual separated text does, so that no
/// value shifts the fields after it or splits its row.
QString textField(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

void commit(QSaveFile& file, const QString& path)
{
    if (!file.commit())
        cannotWrite(path, file.errorString());
}

void openFile(QSaveFile& file, const QString& path)
{
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(path, file.errorString());
}

void writeText(const GridModel& model, const QList<int>& columns, QSaveFile& file)
{
    QStringList captions;
    for (const int c : columns)
        captions.append(textField(model.columns().value(c).shownCaption()));
    QByteArray out = captions.join(QLatin1Char(';')).toUtf8() + '\n';
    for (const int row : model.visibleRows()) {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (i)
                out += ';';
            out += textField(model.displayText(row, columns[i])).toUtf8();
        }
        out += '\n';
        if (out.size() > (1 << 20)) {
            file.write(out);
            out.clear();
        }
    }
    file.write(out);
}

void writeHtml(const GridModel& model, const QList<int>& columns, QSaveFile& file)
{
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeDTD(QStringLiteral("<!DOCTYPE html>"));
    xml.writeStartElement(QStringLiteral("html"));
    xml.writeStartElement(QStringLiteral("head"));
    xml.writeEmptyElement(QStringLiteral("meta"));
    xml.writeAttribute(QStringLiteral("charset"), QStringLiteral("utf-8"));
    xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Export"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("body"));
    xml.writeStartElement(QStringLiteral("table"));
    xml.writeAttribute(QStringLiteral("border"), QStringLiteral("1"));
    xml.writeStartElement(QStringLiteral("thead"));
    xml.writeStartElement(QStringLiteral("tr"));
    for (const int c : columns)
        xml.writeTextElement(QStringLiteral("th"), model.columns().value(c).shownCaption());
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("tbody"));
    for (const int row : model.visibleRows()) {
        xml.writeStartElement(QStringLiteral("tr"));
        for (const int c : columns)
            xml.writeTextElement(QStringLiteral("td"), model.displayText(row, c));
        xml.writeEndElement();
    }
    xml.writeEndDocument();
}

void writeXml(const GridModel& model, const QList<int>& columns, QSaveFile& file)
{
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("grid"));
    xml.writeStartElement(QStringLiteral("columns"));
    for (const int c : columns) {
        xml.writeStartElement(QStringLiteral("column"));
        xml.writeAttribute(QStringLiteral("field"), model.columns().value(c).field);
        xml.writeCharacters(model.columns().value(c).shownCaption());
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("rows"));
    for (const int row : model.visibleRows()) {
        xml.writeStartElement(QStringLiteral("row"));
        for (const int c : columns) {
            xml.writeStartElement(QStringLiteral("value"));
            xml.writeAttribute(QStringLiteral("field"), model.columns().value(c).field);
            xml.writeCharacters(model.displayText(row, c));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
}

lxw_datetime toExcel(const QDateTime& value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
}

void writeExcel(const GridModel& model, const QList<int>& columns, const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(file.constData());
    if (!book)
        cannotWrite(path, QStringLiteral("the workbook cannot be created"));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, "dd-mm-yyyy hh:mm:ss");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd-mm-yyyy");

    for (qsizetype i = 0; i < columns.size(); ++i) {
        const GridColumn column = model.columns().value(columns[i]);
        worksheet_set_column(sheet, lxw_col_t(i), lxw_col_t(i), column.width / 7.0, nullptr);
        worksheet_write_string(sheet, 0, lxw_col_t(i), column.shownCaption().toUtf8().constData(), bold);
    }
    lxw_row_t excelRow = 1;
    for (const int row : model.visibleRows()) {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QVariant value = model.value(row, columns[i]);
            const auto col = lxw_col_t(i);
            if (value.isNull())
                continue;
            switch (value.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Double: {
                worksheet_write_number(sheet, excelRow, col, value.toDouble(), nullptr);
                break;
            }
            case QMetaType::QDateTime: {
                lxw_datetime when = toExcel(value.toDateTime());
                const bool dayOnly = !model.columns().value(columns[i]).format.contains(QLatin1Char('H'))
                    && !model.columns().value(columns[i]).format.isEmpty();
                worksheet_write_datetime(sheet, excelRow, col, &when, dayOnly ? date : dateTime);
                break;
            }
            default:
                worksheet_write_string(
                    sheet, excelRow, col, model.displayText(row, columns[i]).toUtf8().constData(), nullptr);
            }
        }
        ++excelRow;
    }
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR)
        cannotWrite(path, QString::fromUtf8(lxw_strerror(error)));
}
} // namespace

QString GridExport::defaultSuffix(Kind kind)
{
    switch (kind) {
    case Kind::Excel:
        return QStringLiteral("xlsx");
    case Kind::Text:
        return QStringLiteral("txt");
    case Kind::Html:
        return QStringLiteral("html");
    case Kind::Xml:
        return QStringLiteral("xml");
    }
    return {};
}

QStringList GridExport::filters(bool withXml)
{
    QStringList list {
        QStringLiteral("Excel (*.xlsx)"), QStringLiteral("Text (*.txt)"), QStringLiteral("Html (*.html)")};
    if (withXml)
        list.append(QStringLiteral("Xml (*.xml)"));
    return list;
}

void GridExport::write(const GridModel& model, const QList<int>& columns, Kind kind, const QString& path)
{
    if (kind == Kind::Excel) {
        writeExcel(model, columns, path);
        return;
    }
    QSaveFile file(path);
    openFile(file, path);
    if (kind == Kind::Text)
        writeText(model, columns, file);
    else if (kind == Kind::Html)
        writeHtml(model, columns, file);
    else
        writeXml(model, columns, file);
    commit(file, path);
}

void GridExport::write(const GridView& grid, Kind kind, const QString& path)
{
    write(*grid.model(), grid.exportedColumns(), kind, path);
}

bool GridExport::exportWithDialog(const GridView& grid, Kind kind, const QString& title, bool withXml, QWidget* parent)
{
    const QString path = FileDialog::getSaveFileName(
        parent ? parent : grid.window(), title, filters(withXml), filterIndex(kind), defaultSuffix(kind));
    if (path.isEmpty())
        return false;
    write(grid, kind, path);
    return true;
}

} // namespace zx::ui
