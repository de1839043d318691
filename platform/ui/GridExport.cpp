#include "GridExport.h"

#include "FileDialog.h"
#include "GridExcelWriter.h"
#include "GridExportFile.h"
#include "GridExportLosses.h"
#include "GridModel.h"
#include "GridView.h"
#include "MessageBox.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <algorithm>

namespace zx::ui {

namespace {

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

/// The text as XML (and so the Html export) can carry it: a character XML 1.0 has no place for (a
/// control character but tab and line breaks, a lone surrogate, U+FFFE, U+FFFF) is written as the
/// replacement character, and the cell is told.
QString xmlText(QString text, int position, const QString& caption, const QString& format, GridExportLosses& losses)
{
    bool replaced = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair) {
            ++i;
            continue;
        }
        if ((c < 0x20 && c != 0x9 && c != 0xA && c != 0xD) || QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            text[i] = QChar(replacementCharacter);
            replaced = true;
        }
    }
    if (replaced)
        losses.charactersReplaced(position, caption, format);
    return text;
}

/// Character data with every carriage return as the reference "&#13;": a parser turns a raw one
/// (and a CR LF pair) into a line feed, so "r\r\ns" would read back as "r\ns".
void writeCharacters(QXmlStreamWriter& xml, const QString& text)
{
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(QLatin1Char('\r')); at >= 0; at = text.indexOf(QLatin1Char('\r'), from)) {
        if (at > from)
            xml.writeCharacters(text.mid(from, at - from));
        xml.writeEntityReference(QStringLiteral("#13"));
        from = at + 1;
    }
    if (from < text.size() || from == 0)
        xml.writeCharacters(text.mid(from));
}

void writeTextElement(QXmlStreamWriter& xml, const QString& name, const QString& text)
{
    xml.writeStartElement(name);
    writeCharacters(xml, text);
    xml.writeEndElement();
}

/// A stream writer's failure is the device's (the characters were made safe before).
void checkWritten(const QXmlStreamWriter& xml, const QSaveFile& file, const QString& path)
{
    if (xml.hasError())
        exportFileFailed(path, file.errorString());
}

/// Writes the bytes, or fails at once (a full disk): nothing more is written after a failed write.
void put(QSaveFile& file, const QByteArray& bytes, const QString& path)
{
    if (file.write(bytes) != bytes.size())
        exportFileFailed(path, file.errorString());
}

void writeText(
    const GridModel& model, const QList<int>& columns, QSaveFile& file, const QString& path, GridExportLosses& losses)
{
    QStringList captions;
    for (const int c : columns)
        captions.append(textField(model.columns().value(c).shownCaption()));
    QByteArray out = captions.join(QLatin1Char(';')).toUtf8() + '\n';
    for (const int row : model.visibleRows()) {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (i)
                out += ';';
            out += textField(exportedText(model, row, columns[i], int(i), losses)).toUtf8();
        }
        out += '\n';
        if (out.size() > (1 << 20)) {
            put(file, out, path);
            out.clear();
        }
    }
    put(file, out, path);
}

const QString htmlName = QStringLiteral("Html");
const QString xmlName = QStringLiteral("XML");

void writeHtml(
    const GridModel& model, const QList<int>& columns, QSaveFile& file, const QString& path, GridExportLosses& losses)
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
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString caption = model.columns().value(columns[i]).shownCaption();
        writeTextElement(xml, QStringLiteral("th"), xmlText(caption, int(i), caption, htmlName, losses));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("tbody"));
    for (const int row : model.visibleRows()) {
        xml.writeStartElement(QStringLiteral("tr"));
        for (qsizetype i = 0; i < columns.size(); ++i)
            writeTextElement(xml, QStringLiteral("td"),
                xmlText(exportedText(model, row, columns[i], int(i), losses), int(i),
                    model.columns().value(columns[i]).shownCaption(), htmlName, losses));
        xml.writeEndElement();
        checkWritten(xml, file, path);
    }
    xml.writeEndDocument();
    checkWritten(xml, file, path);
}

void writeXml(
    const GridModel& model, const QList<int>& columns, QSaveFile& file, const QString& path, GridExportLosses& losses)
{
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("grid"));
    xml.writeStartElement(QStringLiteral("columns"));
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const GridColumn column = model.columns().value(columns[i]);
        xml.writeStartElement(QStringLiteral("column"));
        xml.writeAttribute(
            QStringLiteral("field"), xmlText(column.field, int(i), column.shownCaption(), xmlName, losses));
        writeCharacters(xml, xmlText(column.shownCaption(), int(i), column.shownCaption(), xmlName, losses));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("rows"));
    for (const int row : model.visibleRows()) {
        xml.writeStartElement(QStringLiteral("row"));
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const GridColumn column = model.columns().value(columns[i]);
            xml.writeStartElement(QStringLiteral("value"));
            xml.writeAttribute(
                QStringLiteral("field"), xmlText(column.field, int(i), column.shownCaption(), xmlName, losses));
            writeCharacters(xml,
                xmlText(exportedText(model, row, columns[i], int(i), losses), int(i), column.shownCaption(), xmlName,
                    losses));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        checkWritten(xml, file, path);
    }
    xml.writeEndDocument();
    checkWritten(xml, file, path);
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

QStringList GridExport::write(const GridModel& model, const QList<int>& columns, Kind kind, const QString& path)
{
    GridExportLosses losses;
    if (kind == Kind::Excel) {
        writeExcelWorkbook(model, columns, path, losses);
        return losses.lines();
    }
    QSaveFile file(path);
    openExportFile(file, path);
    if (kind == Kind::Text)
        writeText(model, columns, file, path, losses);
    else if (kind == Kind::Html)
        writeHtml(model, columns, file, path, losses);
    else
        writeXml(model, columns, file, path, losses);
    commitExportFile(file, path);
    return losses.lines();
}

QStringList GridExport::write(const GridView& grid, Kind kind, const QString& path)
{
    return write(*grid.model(), grid.exportedColumns(), kind, path);
}

void GridExport::warnOfLosses(Kind kind, const QString& path, const QStringList& losses)
{
    if (losses.isEmpty())
        return;
    // A value written whole though its column's type cannot hold it is a note, not a loss.
    const bool lost = std::any_of(losses.begin(), losses.end(),
        [](const QString& line) { return !line.endsWith(GridExportLosses::writtenAsStored); });
    const QString file = QFileInfo(path).fileName();
    QString text = (lost ? QStringLiteral("%1 does not hold every value of the grid !\n\n").arg(file)
                         : QStringLiteral("%1 holds values their columns' types cannot hold !\n\n").arg(file))
        + losses.join(QLatin1Char('\n'));
    if (lost && kind != Kind::Text)
        text += QStringLiteral("\n\nThe Text export keeps every value whole.");
    MessageBox::show(MessageType::Warning, QStringLiteral("Warning"), text, MessageBox::ButtonYes);
}

bool GridExport::save(const GridView& grid, Kind kind, const QString& path)
{
    const QStringList losses = write(grid, kind, path);
    warnOfLosses(kind, path, losses);
    return losses.isEmpty();
}

bool GridExport::exportWithDialog(const GridView& grid, Kind kind, const QString& title, bool withXml, QWidget* parent)
{
    const QString path = FileDialog::getSaveFileName(
        parent ? parent : grid.window(), title, filters(withXml), filterIndex(kind), defaultSuffix(kind));
    if (path.isEmpty())
        return false;
    save(grid, kind, path);
    return true;
}

} // namespace zx::ui
