#pragma once

#include <QFont>
#include <QMap>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPrinter;

namespace zx::ui {

class IniText;

/// How a grid is printed: title, paper, orientation, margins, page header and footer, page numbers,
/// shrinking to the page width and the font. Kept as one INI section with the print link's 46
/// property names in their fixed order; the properties without a meaning here keep whatever value
/// they were read with, so a foreign text survives a round trip. Lengths are thousandths of an inch.
struct GridPrintSetup
{
    /// The 46 property names, in the order they are written.
    static const QStringList propertyNames;

    QString title;
    int paperCode = 1; ///< 1 Letter, 5 Legal, 8 A3, 9 A4, 11 A5; anything else: the size below
    QSizeF pageSize {8500, 11000};
    QMarginsF margins {500, 500, 500, 500};
    int header = 200;
    int footer = 200;
    bool landscape = false;
    bool showPageHeader = true;
    bool showPageFooter = true;
    bool shrinkToPageWidth = true;
    /// "Page %1 of %2" style: %1 the page, %2 the page count.
    QString pageNumberFormat = QStringLiteral("Page %1 of %2");
    int startPageIndex = 1;
    QString dateFormat = QStringLiteral("dd-MM-yyyy");
    QString timeFormat = QStringLiteral("HH:mm:ss");
    QFont font = QFont(QStringLiteral("Sans Serif"), 8);
    /// Values of the other properties as read (Component, OptionsView, Styles, ...).
    QMap<QString, QString> others;

    /// Writes the section (named e.g. "fr_REP_CENTER.Grid_Report_Link") into the text.
    void store(IniText& ini, const QString& section) const;
    /// Reads the section when present; unknown keys and unreadable values are ignored.
    static GridPrintSetup restore(const IniText& ini, const QString& section, const GridPrintSetup& defaults);

    /// Paper, orientation and margins of the printer.
    void applyTo(QPrinter& printer) const;
    /// Takes paper, orientation and margins from the printer (after the user's page setup).
    void takeFrom(const QPrinter& printer);
};

} // namespace zx::ui
