#include "GridPrintSetup.h"

#include "IniText.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace zx::ui {

const QStringList GridPrintSetup::propertyNames {QStringLiteral("Active"), QStringLiteral("AssignedFormatValues"),
    QStringLiteral("Caption"), QStringLiteral("Color"), QStringLiteral("Component"), QStringLiteral("DateFormat"),
    QStringLiteral("DateTime"), QStringLiteral("Description"), QStringLiteral("DesignerCaption"),
    QStringLiteral("DesignerHelpContext"), QStringLiteral("Font"), QStringLiteral("Index"),
    QStringLiteral("IsCurrentLink"), QStringLiteral("Name"), QStringLiteral("OptionsCards"),
    QStringLiteral("OptionsCharts"), QStringLiteral("OptionsDetails"), QStringLiteral("OptionsExpanding"),
    QStringLiteral("OptionsFormatting"), QStringLiteral("OptionsLevels"), QStringLiteral("OptionsOnEveryPage"),
    QStringLiteral("OptionsPagination"), QStringLiteral("OptionsPreview"), QStringLiteral("OptionsRefinements"),
    QStringLiteral("OptionsSelection"), QStringLiteral("OptionsSize"), QStringLiteral("OptionsView"),
    QStringLiteral("PageNumberFormat"), QStringLiteral("PrinterPage"), QStringLiteral("ReportDocument"),
    QStringLiteral("ReportTitle"), QStringLiteral("ReportTitleMode"), QStringLiteral("ReportTitleText"),
    QStringLiteral("ScaleFonts"), QStringLiteral("ShowDesigner"), QStringLiteral("ShowPageFooter"),
    QStringLiteral("ShowPageHeader"), QStringLiteral("ShrinkToPageWidth"), QStringLiteral("StartPageIndex"),
    QStringLiteral("StorageName"), QStringLiteral("StyleManager"), QStringLiteral("StyleRepository"),
    QStringLiteral("Styles"), QStringLiteral("SupportedCustomDraw"), QStringLiteral("Tag"),
    QStringLiteral("TimeFormat")};

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

/// PrinterPage:
/// "PaperCode=1;Width=8500;Height=11000;Margins=500,500,500,500;Header=200;Footer=200;Orientation=Portrait".
QString printerPage(const GridPrintSetup& setup)
{
    return QStringLiteral("PaperCode=%1;Width=%2;Height=%3;Margins=%4,%5,%6,%7;Header=%8;Footer=%9;Orientation=%10")
        .arg(setup.paperCode)
        .arg(setup.pageSize.width())
        .arg(setup.pageSize.height())
        .arg(setup.margins.left())
        .arg(setup.margins.top())
        .arg(setup.margins.right())
        .arg(setup.margins.bottom())
        .arg(setup.header)
        .arg(setup.footer)
        .arg(setup.landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"));
}

void readPrinterPage(const QString& text, GridPrintSetup& setup)
{
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0).trimmed();
        const QString value = part.section(QLatin1Char('='), 1).trimmed();
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (key == QLatin1String("PaperCode") && ok)
            setup.paperCode = int(number);
        else if (key == QLatin1String("Width") && ok && number > 0)
            setup.pageSize.setWidth(number);
        else if (key == QLatin1String("Height") && ok && number > 0)
            setup.pageSize.setHeight(number);
        else if (key == QLatin1String("Header") && ok)
            setup.header = int(number);
        else if (key == QLatin1String("Footer") && ok)
            setup.footer = int(number);
        else if (key == QLatin1String("Orientation"))
            setup.landscape = value.compare(QLatin1String("Landscape"), Qt::CaseInsensitive) == 0;
        else if (key == QLatin1String("Margins")) {
            const QStringList sides = value.split(QLatin1Char(','));
            if (sides.size() == 4)
                setup.margins
                    = QMarginsF(sides[0].toDouble(), sides[1].toDouble(), sides[2].toDouble(), sides[3].toDouble());
        }
    }
}

QPageSize pageSizeOf(const GridPrintSetup& setup)
{
    switch (setup.paperCode) {
    case 1:
        return QPageSize(QPageSize::Letter);
    case 5:
        return QPageSize(QPageSize::Legal);
    case 8:
        return QPageSize(QPageSize::A3);
    case 9:
        return QPageSize(QPageSize::A4);
    case 11:
        return QPageSize(QPageSize::A5);
    default:
        return QPageSize(setup.pageSize / 1000.0, QPageSize::Inch);
    }
}

} // namespace

void GridPrintSetup::store(IniText& ini, const QString& sectionName) const
{
    IniText::Section& section = ini.section(sectionName);
    const QMap<QString, QString> known {
        {QStringLiteral("Caption"), title},
        {QStringLiteral("DateFormat"), dateFormat},
        {QStringLiteral("Font"), font.toString()},
        {QStringLiteral("PageNumberFormat"), pageNumberFormat},
        {QStringLiteral("PrinterPage"), printerPage(*this)},
        {QStringLiteral("ReportTitleText"), title},
        {QStringLiteral("ShowPageFooter"), flag(showPageFooter)},
        {QStringLiteral("ShowPageHeader"), flag(showPageHeader)},
        {QStringLiteral("ShrinkToPageWidth"), flag(shrinkToPageWidth)},
        {QStringLiteral("StartPageIndex"), QString::number(startPageIndex)},
        {QStringLiteral("TimeFormat"), timeFormat},
    };
    for (const QString& name : propertyNames)
        section.set(name, known.contains(name) ? known.value(name) : others.value(name));
}

GridPrintSetup GridPrintSetup::restore(const IniText& ini, const QString& sectionName, const GridPrintSetup& defaults)
{
    GridPrintSetup setup = defaults;
    const IniText::Section* section = ini.find(sectionName);
    if (!section)
        return setup;
    for (const QString& name : propertyNames) {
        if (!section->contains(name))
            continue;
        const QString value = section->value(name);
        if (name == QLatin1String("ReportTitleText"))
            setup.title = value;
        else if (name == QLatin1String("DateFormat") && !value.isEmpty())
            setup.dateFormat = value;
        else if (name == QLatin1String("TimeFormat") && !value.isEmpty())
            setup.timeFormat = value;
        else if (name == QLatin1String("Font") && !value.isEmpty())
            setup.font.fromString(value);
        else if (name == QLatin1String("PageNumberFormat") && !value.isEmpty())
            setup.pageNumberFormat = value;
        else if (name == QLatin1String("PrinterPage"))
            readPrinterPage(value, setup);
        else if (name == QLatin1String("ShowPageFooter"))
            setup.showPageFooter = value != QLatin1String("0");
        else if (name == QLatin1String("ShowPageHeader"))
            setup.showPageHeader = value != QLatin1String("0");
        else if (name == QLatin1String("ShrinkToPageWidth"))
            setup.shrinkToPageWidth = value != QLatin1String("0");
        else if (name == QLatin1String("StartPageIndex"))
            setup.startPageIndex = value.toInt() > 0 ? value.toInt() : 1;
        else if (name != QLatin1String("Caption"))
            setup.others.insert(name, value);
    }
    return setup;
}

void GridPrintSetup::applyTo(QPrinter& printer) const
{
    const QMarginsF inches = margins / 1000.0;
    printer.setPageLayout(QPageLayout(
        pageSizeOf(*this), landscape ? QPageLayout::Landscape : QPageLayout::Portrait, inches, QPageLayout::Inch));
    printer.setDocName(title);
}

void GridPrintSetup::takeFrom(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    static const std::pair<QPageSize::PageSizeId, int> codes[]
        = {{QPageSize::Letter, 1}, {QPageSize::Legal, 5}, {QPageSize::A3, 8}, {QPageSize::A4, 9}, {QPageSize::A5, 11}};
    paperCode = 256; // a size of its own
    for (const auto& [id, code] : codes) {
        if (layout.pageSize().id() == id)
            paperCode = code;
    }
    pageSize = layout.pageSize().size(QPageSize::Inch) * 1000.0;
    landscape = layout.orientation() == QPageLayout::Landscape;
    margins = layout.margins(QPageLayout::Inch) * 1000.0;
}

} // namespace zx::ui
