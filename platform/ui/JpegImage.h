#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zx::ui {

/// The product's pictures are JPEG files decoded with libjpeg, not with Qt's image plugins.
class JpegImage
{
public:
    /// The decoded picture (RGB), or a null image when the data is no readable JPEG.
    static QImage decode(const QByteArray& data);
    /// Reads and decodes a file or resource (":/..."); a null image when either fails.
    static QImage load(const QString& path);
};

} // namespace zx::ui
