#pragma once

#include <QColor>
#include <QFont>

namespace zx::ui {

/// The colours and font of a grid card view: the field values and the row captions beside them.
struct CardStyle
{
    QColor contentBackground;
    QColor contentText;
    QColor captionBackground;
    QColor captionText;
    bool captionBold = false;
    QFont font;

    /// The system components window's sheet: cream cards, dark navy values, bold navy captions.
    static CardStyle formCard();
};

} // namespace zx::ui
