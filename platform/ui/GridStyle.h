#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace zx::ui {

/// The colours and font of a grid table view: one value per data module style sheet.
struct GridStyle
{
    QColor background;
    QColor contentBackground;
    QColor contentText;
    QColor evenBackground; ///< second, fourth ... row on screen
    QColor evenText;
    QColor oddBackground; ///< first, third ... row on screen
    QColor oddText;
    QColor headerBackground;
    QColor headerText;
    bool headerBold = false;
    QColor footerBackground;
    QColor footerText;
    QColor groupBoxBackground;
    QColor groupBoxText;
    QColor filterBoxBackground;
    QColor filterBoxText;
    QColor filterInfoBackground;
    QColor filterInfoText;
    QColor selectionBackground;
    QColor selectionText;
    QFont font;

    /// The list windows' sheet: cream content, pale blue even rows, silver bold header, navy selection.
    static GridStyle formGrid();
    /// The reporting center's sheet: cream and pale pink rows, grey header, black text.
    static GridStyle reportGrid();

    /// Qt style sheet text for the header, group-by box, footer and filter box of a grid view.
    QString headerSheet() const;
};

} // namespace zx::ui
