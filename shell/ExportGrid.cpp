#include "ExportGrid.h"

#include "CheckGridSelection.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/GridView.h"

#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <iterator>

namespace zx::shell {

using ui::GridExport;

namespace {

struct ExportKindTexts
{
    GridExport::Kind kind;
    const char* item;
    const char* englishTitle;
    const char* englishStatus;
    const char* secondTitle;
    const char* secondStatus;
    const char* mark; ///< the letters and colour of the item's icon
    QRgb colour;
};

// The export kinds in menu order, with the dialog titles and status texts of both wordings.
const ExportKindTexts exportKinds[] = {
    {GridExport::Kind::Excel, "Excel", "Save Excel File", "Excel Export, please wait...", "Ruaj Skedar Excel",
        "Eksport ne Excel, ju lutem prisni...", "X", 0x1D6F42},
    {GridExport::Kind::Text, "Text", "Save Text File", "Text Export, please wait...", "Ruaj Skedar Tekst",
        "Eksport ne Tekst, ju lutem prisni...", "T", 0x5A5A5A},
    {GridExport::Kind::Html, "Html", "Save HTML File", "HTML Export, please wait...", "Ruaj Skedar HTML",
        "Eksport ne HTML, ju lutem prisni...", "H", 0xE44D26},
    {GridExport::Kind::Xml, "XML", "Save XML File", "XML Export, please wait...", "Save XML File",
        "XML Export, please wait...", "<>", 0x2A6EBB},
};

/// A file-type icon: the kind's letters white on its colour.
QIcon paintExportIcon(const ExportKindTexts& texts)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(texts.colour));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
    QFont font = painter.font();
    font.setPixelSize(texts.mark[1] ? 8 : 11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromLatin1(texts.mark));
    return QIcon(picture);
}

/// The kind's icon, painted once for the program (every grid's menu shares it).
QIcon exportIcon(const ExportKindTexts& texts)
{
    static QIcon icons[std::size(exportKinds)];
    QIcon& icon = icons[&texts - exportKinds];
    if (icon.isNull())
        icon = paintExportIcon(texts);
    return icon;
}

const ExportKindTexts& textsOf(GridExport::Kind kind)
{
    for (const ExportKindTexts& texts : exportKinds) {
        if (texts.kind == kind)
            return texts;
    }
    return exportKinds[0];
}

const QStringList configurationFilters = {QStringLiteral("Grid Configuration (*.tab)")};
const QString configurationSuffix = QStringLiteral("tab");

void say(const StatusText& status, const QString& text)
{
    if (status)
        status(text);
}

} // namespace

QMenu* install_export_grid(QPushButton* button, ui::GridView* grid, const ExportGridOptions& options)
{
    QMenu* menu = export_grid_menu(button, grid, options);
    QObject::connect(button, &QPushButton::clicked, menu,
        [button, menu] { menu->popup(button->mapToGlobal(button->rect().bottomLeft())); });
    return menu;
}

QMenu* export_grid_menu(QWidget* parent, ui::GridView* grid, const ExportGridOptions& options)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("PopupMenu_Export"));
    for (const ExportKindTexts& texts : exportKinds) {
        if (texts.kind == GridExport::Kind::Xml && !options.withXml)
            continue;
        const QString caption = options.withXml ? QString::fromLatin1(texts.item)
                                                : QStringLiteral("Save as %1").arg(QString::fromLatin1(texts.item));
        QAction* action = menu->addAction(exportIcon(texts), caption);
        action->setObjectName(QStringLiteral("MenuItem_Export_%1").arg(QString::fromLatin1(texts.item)));
        const GridExport::Kind kind = texts.kind;
        QObject::connect(
            action, &QAction::triggered, grid, [grid, kind, options] { export_grid(grid, kind, options); });
    }
    // The hidden items are kept for support staff; nothing shows them.
    if (options.hiddenExportItem) {
        QAction* item = menu->addAction(QStringLiteral("Export"));
        item->setObjectName(QStringLiteral("MenuItem_Export"));
        item->setVisible(false);
    }
    if (options.configurationItem) {
        QMenu* configuration = menu->addMenu(options.configurationCaption);
        configuration->menuAction()->setObjectName(QStringLiteral("MenuItem_CFG"));
        configuration->menuAction()->setVisible(false);
        QAction* save = configuration->addAction(QStringLiteral("Save"));
        QAction* load = configuration->addAction(QStringLiteral("Load"));
        save->setObjectName(QStringLiteral("MenuItem_CFG_Save"));
        load->setObjectName(QStringLiteral("MenuItem_CFG_Load"));
        if (options.configurationActions) {
            const StatusText status = options.status;
            QObject::connect(
                save, &QAction::triggered, grid, [grid, status] { grid_configuration_save(grid, status); });
            QObject::connect(
                load, &QAction::triggered, grid, [grid, status] { grid_configuration_load(grid, status); });
        }
    }
    return menu;
}

bool export_grid(ui::GridView* grid, GridExport::Kind kind, const ExportGridOptions& options)
{
    if (options.checkSelection && !check_grid_selection(grid))
        return false;
    const ExportKindTexts& texts = textsOf(kind);
    const bool second = options.wording == ExportWording::Second;
    const QString path
        = ui::FileDialog::getSaveFileName(grid, QString::fromUtf8(second ? texts.secondTitle : texts.englishTitle),
            GridExport::filters(options.withXml), GridExport::filterIndex(kind), GridExport::defaultSuffix(kind));
    if (path.isEmpty())
        return false;
    say(options.status, QString::fromUtf8(second ? texts.secondStatus : texts.englishStatus));
    QStringList losses;
    try {
        losses = GridExport::write(*grid, kind, path);
    } catch (...) {
        say(options.status, QString());
        throw;
    }
    say(options.status, QString());
    GridExport::warnOfLosses(kind, path, losses);
    return true;
}

bool grid_configuration_save(ui::GridView* grid, const StatusText& status)
{
    const QString path = ui::FileDialog::getSaveFileName(
        grid, QStringLiteral("Save Grid Configuration"), configurationFilters, 0, configurationSuffix);
    if (path.isEmpty())
        return false;
    say(status, QStringLiteral("Saving Grid Configuration, please wait..."));
    try {
        grid->gridLayout().save(path);
    } catch (...) {
        say(status, QString());
        throw;
    }
    say(status, QString());
    return true;
}

bool grid_configuration_load(ui::GridView* grid, const StatusText& status)
{
    const QString path = ui::FileDialog::getOpenFileName(
        grid, QStringLiteral("Load Grid Configuration"), configurationFilters, configurationSuffix);
    if (path.isEmpty())
        return false;
    say(status, QStringLiteral("Loading Grid Configuration, please wait..."));
    try {
        grid->applyGridLayout(ui::GridLayout::load(path));
    } catch (...) {
        say(status, QString());
        throw;
    }
    say(status, QString());
    return true;
}

} // namespace zx::shell
