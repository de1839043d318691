#include "CaptionBand.h"

#include <QLabel>

namespace zx::policies {

QLabel* caption_band(QWidget* parent, const QString& text)
{
    auto* band = new QLabel(text, parent);
    band->setObjectName(QStringLiteral("Label_Header"));
    band->setStyleSheet(
        QStringLiteral("QLabel { background: #FFFBF0; color: #000080; font-weight: bold; padding: 4px; }"));
    return band;
}

} // namespace zx::policies
