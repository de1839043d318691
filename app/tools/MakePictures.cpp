// Draws the product's pictures and writes them as JPEG files through libjpeg's compressor.
// Run once by hand (target zx_make_pictures); the .jpg files it writes are kept in app/pictures.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <jpeglib.h>

namespace {

bool writeJpeg(const QImage& source, const QString& path, int quality)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    FILE* out = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct info {};
    jpeg_error_mgr error {};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(out) == 0;
}

/// A shield with a keyhole: the product's emblem.
void drawEmblem(QPainter& painter, const QRectF& box)
{
    const double w = box.width();
    const double h = box.height();
    QPainterPath shield;
    shield.moveTo(box.left() + w / 2, box.top());
    shield.lineTo(box.right(), box.top() + h * 0.18);
    shield.cubicTo(box.right(), box.top() + h * 0.65, box.left() + w * 0.75, box.top() + h * 0.88, box.left() + w / 2,
        box.bottom());
    shield.cubicTo(box.left() + w * 0.25, box.top() + h * 0.88, box.left(), box.top() + h * 0.65, box.left(),
        box.top() + h * 0.18);
    shield.closeSubpath();
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, QColor(0xC0, 0x1F, 0x1F));
    fill.setColorAt(1, QColor(0x5A, 0x0A, 0x0A));
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), w * 0.03));
    painter.setBrush(fill);
    painter.drawPath(shield);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF4, 0xF4, 0xF4));
    const QPointF centre(box.left() + w / 2, box.top() + h * 0.42);
    painter.drawEllipse(centre, w * 0.11, w * 0.11);
    QPolygonF slot;
    slot << QPointF(centre.x() - w * 0.06, centre.y()) << QPointF(centre.x() + w * 0.06, centre.y())
         << QPointF(centre.x() + w * 0.09, centre.y() + h * 0.28)
         << QPointF(centre.x() - w * 0.09, centre.y() + h * 0.28);
    painter.drawPolygon(slot);
}

QImage product()
{
    QImage image(160, 180, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawEmblem(painter, QRectF(20, 10, 120, 160));
    return image;
}

QImage about()
{
    QImage image(360, 120, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 360, 0);
    fill.setColorAt(0, QColor(0x1E, 0x1E, 0x1E));
    fill.setColorAt(1, QColor(0x4A, 0x4A, 0x4A));
    painter.fillRect(image.rect(), fill);
    drawEmblem(painter, QRectF(14, 12, 78, 96));
    QFont font(QStringLiteral("DejaVu Sans"), 26, QFont::Bold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(108, 20, 250, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zantorix"));
    font.setPointSize(11);
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(QColor(0xD0, 0xD0, 0xD0));
    painter.drawText(QRectF(110, 70, 250, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("for Oracle Database"));
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const bool ok = writeJpeg(product(), folder + QStringLiteral("/product.jpg"), 85)
        && writeJpeg(about(), folder + QStringLiteral("/about.jpg"), 85);
    return ok ? 0 : 1;
}
