#include "ExportReadBack.h"

#include "platform/ui/NumberText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace zx::test {

QByteArray unzipEntry(const QString& archive, const QString& entry)
{
    QProcess unzip;
    unzip.start("unzip", {"-p", archive, entry});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

std::vector<QStringList> readTable(const QByteArray& xml, const QString& row, const QStringList& cells)
{
    std::vector<QStringList> table;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == row)
            table.emplace_back();
        else if (reader.isStartElement() && cells.contains(reader.name().toString()) && !table.empty())
            table.back().append(reader.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return table;
}

namespace {
/// A workbook string's "_xHHHH_" forms as the characters they stand for ("_x005F_" is "_").
QString decodeEscapes(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString decoded;
    qsizetype from = 0;
    for (auto match = form.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        decoded += text.mid(from, m.capturedStart() - from);
        decoded += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        from = m.capturedEnd();
    }
    return decoded + text.mid(from);
}
} // namespace

std::vector<QStringList> readSheet(const QString& path, const std::function<QString(const QString&)>& number)
{
    QStringList shared;
    QXmlStreamReader strings(unzipEntry(path, "xl/sharedStrings.xml"));
    while (!strings.atEnd()) {
        if (strings.readNextStartElement() && strings.name() == QLatin1String("si"))
            shared.append(decodeEscapes(strings.readElementText(QXmlStreamReader::IncludeChildElements)));
    }
    std::vector<QStringList> table;
    QXmlStreamReader sheet(unzipEntry(path, "xl/worksheets/sheet1.xml"));
    QString type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == QLatin1String("row"))
            table.emplace_back();
        else if (sheet.name() == QLatin1String("c"))
            type = sheet.attributes().value("t").toString();
        else if (sheet.name() == QLatin1String("v")) {
            const QString value = sheet.readElementText();
            table.back().append(type == "s" ? shared.value(value.toInt()) : number ? number(value) : value);
        }
    }
    EXPECT_FALSE(sheet.hasError()) << sheet.errorString().toStdString();
    return table;
}

QString excelShown(const QString& written)
{
    return zx::ui::numberText(QString::number(written.toDouble(), 'g', 15).toDouble());
}

std::vector<QStringList> readSeparated(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    std::vector<QStringList> table;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            row.append(field);
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            row.append(field);
            field.clear();
            table.push_back(row);
            row.clear();
        } else {
            field += c;
        }
    }
    EXPECT_FALSE(quoted) << "a quote left open";
    EXPECT_TRUE(field.isEmpty() && row.isEmpty()) << "the last line lacks its line feed";
    return table;
}

} // namespace zx::test
