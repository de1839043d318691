#include "CardStyle.h"

namespace zx::ui {

CardStyle CardStyle::formCard()
{
    const QColor cream(0xFF, 0xFB, 0xF0);
    CardStyle s;
    s.contentBackground = cream;
    s.contentText = QColor(0x00, 0x00, 0x3E);
    s.captionBackground = cream;
    s.captionText = QColor(0x00, 0x00, 0x80);
    s.captionBold = true;
    s.font = QFont(QStringLiteral("Tahoma"));
    s.font.setPointSize(8);
    return s;
}

} // namespace zx::ui
