#include "GridStyle.h"

namespace zx::ui {

namespace {
const QColor cream(0xFF, 0xFB, 0xF0);
const QColor silver(0xC0, 0xC0, 0xC0);
const QColor navy(0x00, 0x00, 0x80);
const QColor darkNavy(0x00, 0x00, 0x3E);
const QColor maroon(0x80, 0x00, 0x00);
const QColor grey(0xD6, 0xD6, 0xD6);

QFont tahoma()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    return font;
}
} // namespace

GridStyle GridStyle::formGrid()
{
    GridStyle s;
    s.background = cream;
    s.contentBackground = cream;
    s.contentText = navy;
    s.evenBackground = QColor(0xEC, 0xF5, 0xFF);
    s.evenText = darkNavy;
    s.oddBackground = cream;
    s.oddText = darkNavy;
    s.headerBackground = silver;
    s.headerText = Qt::black;
    s.headerBold = true;
    s.footerBackground = silver;
    s.footerText = navy;
    s.groupBoxBackground = silver;
    s.groupBoxText = cream;
    s.filterBoxBackground = silver;
    s.filterBoxText = Qt::black;
    s.filterInfoBackground = cream;
    s.filterInfoText = maroon;
    s.selectionBackground = navy;
    s.selectionText = Qt::white;
    s.font = tahoma();
    return s;
}

GridStyle GridStyle::reportGrid()
{
    GridStyle s = formGrid();
    s.contentText = Qt::black;
    s.evenBackground = QColor(0xFF, 0xEA, 0xEA);
    s.evenText = Qt::black;
    s.oddText = Qt::black;
    s.headerBackground = grey;
    s.headerBold = false;
    s.footerText = Qt::black;
    s.groupBoxBackground = grey;
    s.groupBoxText = Qt::black;
    return s;
}

QString GridStyle::headerSheet() const
{
    // The right padding keeps captions clear of the header's own sort glyph and filter button.
    return QStringLiteral("QHeaderView::section { background-color: %1; color: %2; font-weight: %3;"
                          " border: 1px solid gray; padding: 2px 28px 2px 4px; }"
                          " QHeaderView::up-arrow, QHeaderView::down-arrow { image: none; width: 0px; }")
        .arg(
            headerBackground.name(), headerText.name(), headerBold ? QStringLiteral("bold") : QStringLiteral("normal"));
}

} // namespace zx::ui
