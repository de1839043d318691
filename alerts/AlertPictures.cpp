/*
 * Draws the round coloured marks of the alert image lists, pairs them with the values and texts of
 * the risk levels and delivery states, and loads such items into a plain combo box.
 */
#include "AlertPictures.h"

#include <QComboBox>
#include <QPainter>
#include <QPixmap>

namespace zx::alerts {

namespace {

/// A round mark of one colour with a darker rim, the size of a grid row's picture.
QIcon mark(const QColor& colour)
{
    QPixmap picture(16, 16);
    // The transparent fill leaves only the circle visible, so the corners of the 16×16 picture do
    // not cover the row.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rim is the same colour darkened, so each mark keeps a visible edge on any background.
    painter.setPen(QPen(colour.darker(160), 1.2));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(picture);
}

} // namespace

QList<zx::ui::GridImageItem> risk_level_items()
{
    // Pictures 0 (Info) to 4 (Critical), from calm to alarming.
    const QColor pictures[] = {QColor(0x4A, 0x90, 0xD9), QColor(0x5C, 0xB8, 0x5C), QColor(0xF0, 0xD0, 0x40),
        QColor(0xF0, 0x8C, 0x28), QColor(0xD9, 0x34, 0x34)};
    const char* names[] = {"Critical", "High", "Medium", "Low", "Info"};
    QList<zx::ui::GridImageItem> items;
    // Values and pictures run in opposite directions. Level 1 takes names[0] "Critical" and
    // pictures[4] red, while level 5 takes names[4] "Info" and pictures[0] blue.
    for (int level = 1; level <= 5; ++level)
        items.append({level, QString::fromLatin1(names[level - 1]), mark(pictures[5 - level])});
    return items;
}

QList<zx::ui::GridImageItem> delivery_state_items()
{
    return {{1, QStringLiteral("Pending"), mark(QColor(0xB0, 0xB0, 0xB0))},
        {2, QStringLiteral("Sent"), mark(QColor(0x5C, 0xB8, 0x5C))},
        {3, QStringLiteral("Error"), mark(QColor(0xD9, 0x34, 0x34))}};
}

void fill_image_combo(QComboBox* box, const QList<zx::ui::GridImageItem>& items)
{
    for (const zx::ui::GridImageItem& item : items)
        box->addItem(item.icon, item.text, item.value);
    // Index -1 leaves no entry picked after filling.
    box->setCurrentIndex(-1);
}

} // namespace zx::alerts
