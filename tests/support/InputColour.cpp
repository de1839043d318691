#include "InputColour.h"

#include <QComboBox>
#include <QImage>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace zx::test {

QColor fieldColour(QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // Right of the text and above it: the field's own colour.
    const QImage image = box->grab().toImage();
    return image.pixelColor(field.right() - 2, 3);
}

} // namespace zx::test
