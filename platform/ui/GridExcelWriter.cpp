#include "GridExcelWriter.h"

#include "GridExportFile.h"
#include "GridExportLosses.h"
#include "GridModel.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cmath>
#include <memory>
#include <xlsxwriter.h>

namespace zx::ui {

namespace {

// Excel's limits: characters in a cell (counted as Excel counts them, in UTF-16 units), rows and
// columns of a sheet, a column's width in characters, and the digits a number keeps exactly.
constexpr int longestText = 32767;
constexpr qsizetype mostRows = LXW_ROW_MAX;
constexpr qsizetype mostColumns = LXW_COL_MAX;
constexpr double widestColumn = 255;
constexpr int mostExactDigits = 15;

const QString excelName = QStringLiteral("Excel");

/// Whether Excel shows the number as the grid does: finite, and its shortest text of at most the
/// 15 significant digits Excel keeps (leading and trailing zeros aside: 10000000000000000 has one).
bool keptWhole(double number, const QString& shown)
{
    if (!std::isfinite(number))
        return false;
    QString digits;
    for (const QChar c : shown) {
        if (c == QLatin1Char('e') || c == QLatin1Char('E'))
            break;
        if (c.isDigit())
            digits += c;
    }
    qsizetype first = 0;
    qsizetype last = digits.size();
    while (first < last && digits.at(first) == QLatin1Char('0'))
        ++first;
    while (last > first && digits.at(last - 1) == QLatin1Char('0'))
        --last;
    return last - first <= mostExactDigits;
}

/// A text as a cell's string holds it: "_x0041_" stands for "A" in a workbook's strings, so an
/// underscore that starts such a form is written as its own escape "_x005F_" and the text reads
/// back as it was. (The workbook library escapes control characters in that form, not the
/// underscore.)
QString escapedUnderscores(const QString& text)
{
    static const QRegularExpression escapeForm(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    if (!text.contains(QLatin1String("_x"), Qt::CaseInsensitive))
        return text;
    return QString(text).replace(escapeForm, QStringLiteral("_x005F_"));
}

struct FreeWorkbook
{
    void operator()(lxw_workbook* book) const { lxw_workbook_free(book); }
};

class Sheet
{
public:
    Sheet(const QString& file, const QString& path, GridExportLosses& losses)
        : m_path(path)
        , m_losses(losses)
    {
        const QByteArray name = QFile::encodeName(file);
        lxw_workbook_options options {};
        options.use_zip64 = 1; // a workbook of very long texts may pass 4 GB
        m_book.reset(workbook_new_opt(name.constData(), &options));
        if (!m_book)
            exportFileFailed(m_path, QStringLiteral("the workbook cannot be created"));
        m_sheet = workbook_add_worksheet(m_book.get(), nullptr);
        m_bold = workbook_add_format(m_book.get());
        m_dateTime = workbook_add_format(m_book.get());
        m_date = workbook_add_format(m_book.get());
        if (!m_sheet || !m_bold || !m_dateTime || !m_date)
            exportFileFailed(m_path, QStringLiteral("the sheet cannot be created"));
        format_set_bold(m_bold);
        format_set_num_format(m_dateTime, "dd-mm-yyyy hh:mm:ss");
        format_set_num_format(m_date, "dd-mm-yyyy");
    }

    void caption(lxw_col_t column, const QString& text, int width)
    {
        check(worksheet_set_column(m_sheet, column, column, std::min(width / 7.0, widestColumn), nullptr));
        writeText(0, column, text, m_bold, int(column));
    }

    void cell(lxw_row_t row, lxw_col_t column, const GridModel& model, int dataSetRow, int modelColumn)
    {
        const QVariant value = model.value(dataSetRow, modelColumn);
        if (value.isNull())
            return;
        const QString shown = exportedText(model, dataSetRow, modelColumn, int(column), m_losses);
        switch (value.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double: {
            // Excel keeps 15 digits and knows no infinity: such a number goes as the text shown.
            const double number = value.toDouble();
            if (keptWhole(number, shown))
                check(worksheet_write_number(m_sheet, row, column, number, nullptr));
            else
                writeText(row, column, shown, nullptr, int(column));
            return;
        }
        case QMetaType::QDateTime: {
            // Excel's dates begin in 1900: an earlier one goes as the text shown.
            const QDateTime when = value.toDateTime();
            if (!when.isValid() || when.date().year() < 1900) {
                writeText(row, column, shown, nullptr, int(column));
                return;
            }
            const QDate date = when.date();
            const QTime time = when.time();
            lxw_datetime moment {date.year(), date.month(), date.day(), time.hour(), time.minute(),
                time.second() + time.msec() / 1000.0};
            const QString columnFormat = model.columns().value(modelColumn).format;
            const bool dayOnly = !columnFormat.isEmpty() && !columnFormat.contains(QLatin1Char('H'));
            check(worksheet_write_datetime(m_sheet, row, column, &moment, dayOnly ? m_date : m_dateTime));
            return;
        }
        default:
            writeText(row, column, shown, nullptr, int(column));
        }
    }

    void close()
    {
        const lxw_error error = workbook_close(m_book.release());
        if (error != LXW_NO_ERROR)
            exportFileFailed(m_path, QString::fromUtf8(lxw_strerror(error)));
    }

    void setCaptions(const QStringList& captions) { m_captions = captions; }

private:
    /// The text as far as a cell holds it; what is cut or replaced is told.
    void writeText(lxw_row_t row, lxw_col_t column, QString text, lxw_format* format, int position)
    {
        // A NUL would end the text early: it goes as the replacement character.
        if (text.contains(QChar(0))) {
            text.replace(QChar(0), QChar(replacementCharacter));
            m_losses.charactersReplaced(position, m_captions.value(position), excelName);
        }
        // The cell's limit holds for the text as written, escapes included: each cut takes off what
        // the escaped text has too many, until it fits.
        const bool cut = text.size() > longestText;
        if (cut)
            text.truncate(text.at(longestText - 1).isHighSurrogate() ? longestText - 1 : longestText);
        QString escaped = escapedUnderscores(text);
        if (cut || escaped.size() > longestText) {
            while (escaped.size() > longestText) {
                // At most six of seven characters are escapes' own: some of the text always stays.
                qsizetype kept = text.size() - (escaped.size() - longestText);
                if (text.at(kept - 1).isHighSurrogate())
                    --kept; // a character is never split in two
                text.truncate(kept);
                escaped = escapedUnderscores(text);
            }
            m_losses.textCut(position, m_captions.value(position), longestText);
        }
        check(worksheet_write_string(m_sheet, row, column, escaped.toUtf8().constData(), format));
    }

    void check(lxw_error error) const
    {
        if (error != LXW_NO_ERROR)
            exportFileFailed(m_path, QString::fromUtf8(lxw_strerror(error)));
    }

    QString m_path;
    GridExportLosses& m_losses;
    std::unique_ptr<lxw_workbook, FreeWorkbook> m_book;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_bold = nullptr;
    lxw_format* m_dateTime = nullptr;
    lxw_format* m_date = nullptr;
    QStringList m_captions;
};

/// Puts the finished workbook in the file's place, whole or not at all.
void saveOver(const QString& workbook, const QString& path)
{
    QFile source(workbook);
    if (!source.open(QIODevice::ReadOnly))
        exportFileFailed(path, source.errorString());
    QSaveFile target(path);
    openExportFile(target, path);
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            exportFileFailed(path, source.errorString());
        if (target.write(chunk) != chunk.size())
            exportFileFailed(path, target.errorString());
    }
    commitExportFile(target, path);
}

} // namespace

void writeExcelWorkbook(
    const GridModel& model, const QList<int>& columns, const QString& path, GridExportLosses& losses)
{
    QTemporaryFile workbook(QDir::tempPath() + QStringLiteral("/zantorix-export-XXXXXX.xlsx"));
    if (!workbook.open())
        exportFileFailed(path, workbook.errorString());
    workbook.close();
    Sheet sheet(workbook.fileName(), path, losses);

    const qsizetype written = std::min(columns.size(), mostColumns);
    if (columns.size() > written)
        losses.columnsLeftOut(columns.size() - written, mostColumns);
    QStringList captions;
    for (qsizetype i = 0; i < written; ++i)
        captions.append(model.columns().value(columns[i]).shownCaption());
    sheet.setCaptions(captions);
    for (qsizetype i = 0; i < written; ++i)
        sheet.caption(lxw_col_t(i), captions[i], model.columns().value(columns[i]).width);

    const std::vector<int>& rows = model.visibleRows();
    const qsizetype rowsWritten = std::min(qsizetype(rows.size()), mostRows - 1);
    if (qsizetype(rows.size()) > rowsWritten)
        losses.rowsLeftOut(qsizetype(rows.size()) - rowsWritten, mostRows);
    for (qsizetype r = 0; r < rowsWritten; ++r) {
        for (qsizetype i = 0; i < written; ++i)
            sheet.cell(lxw_row_t(r + 1), lxw_col_t(i), model, rows[size_t(r)], columns[i]);
    }
    sheet.close();
    saveOver(workbook.fileName(), path);
}

} // namespace zx::ui
