#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace zx::ui {

class GridModel;

/// What a file format could not hold of a grid's rows, gathered while the file is written and told
/// to the user afterwards: a value is never dropped or cut without a word.
class GridExportLosses
{
public:
    /// A cell of the column (its place among the written columns and its caption) whose text was
    /// cut to the format's longest.
    void textCut(int position, const QString& column, int longest);
    /// A cell of the column whose text held characters the format cannot carry; each was written
    /// as the replacement character.
    void charactersReplaced(int position, const QString& column, const QString& format);
    /// A cell of the column holding a value its declared field type cannot hold (19 digits in a
    /// float), written whole as stored.
    void valueNotHeld(int position, const QString& column, const QString& type);
    /// Rows past the format's last row, not written.
    void rowsLeftOut(qsizetype rows, qsizetype most);
    /// Columns past the format's last column, not written.
    void columnsLeftOut(qsizetype columns, qsizetype most);

    /// How the line of a value its type cannot hold ends: the file holds it whole all the same.
    static inline const QString writtenAsStored = QStringLiteral("written whole as stored.");

    bool isEmpty() const
    {
        return m_cut.isEmpty() && m_replaced.isEmpty() && m_notHeld.isEmpty() && !m_rows && !m_columns;
    }
    /// One line per loss: the columns in their written order, then rows, then columns left out.
    QStringList lines() const;

private:
    struct Column
    {
        QString caption;
        qsizetype cells = 0;
        int longest = 0;
        QString format;
    };

    QMap<int, Column> m_cut;
    QMap<int, Column> m_replaced;
    QMap<int, Column> m_notHeld;
    qsizetype m_rows = 0;
    qsizetype m_mostRows = 0;
    qsizetype m_columns = 0;
    qsizetype m_mostColumns = 0;
};

/// A cell's text as the grid shows it, for the written column at `position`; a value its declared
/// type cannot hold goes to `losses`.
QString exportedText(const GridModel& model, int dataSetRow, int column, int position, GridExportLosses& losses);

/// The replacement character written in place of a character a format cannot carry.
inline constexpr char16_t replacementCharacter = 0xFFFD;

} // namespace zx::ui
