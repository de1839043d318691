#include "GridCaptionWidths.h"

#include <QFontMetrics>
#include <QGuiApplication>

namespace zx::auditing {

namespace {

// Room for the header's filter button and the section's padding.
constexpr int headerButtonRoom = 34;

} // namespace

ui::GridColumns widened_to_captions(ui::GridColumns columns, const ui::GridStyle& style)
{
    // The header's style sheet may draw in the application's font rather than the sheet's: measure both.
    QList<QFontMetrics> metrics;
    for (QFont font : {style.font, QGuiApplication::font()}) {
        font.setBold(style.headerBold);
        metrics.append(QFontMetrics(font));
    }
    for (ui::GridColumn& column : columns) {
        for (const QFontMetrics& measure : metrics)
            column.width = qMax(column.width, measure.horizontalAdvance(column.shownCaption()) + headerButtonRoom);
    }
    return columns;
}

} // namespace zx::auditing
