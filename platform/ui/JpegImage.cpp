#include "JpegImage.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace zx::ui {

namespace {

struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void leave(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void ignoreMessage(j_common_ptr) { }

/// Runs the decompression; a libjpeg error jumps back here. Only pointers live in this frame,
/// so nothing is clobbered by the jump.
bool readInto(jpeg_decompress_struct* info, ErrorManager* error, const QByteArray* data, QImage* image)
{
    if (setjmp(error->jump))
        return false;
    jpeg_mem_src(
        info, reinterpret_cast<const unsigned char*>(data->constData()), static_cast<unsigned long>(data->size()));
    jpeg_read_header(info, TRUE);
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    *image = QImage(static_cast<int>(info->output_width), static_cast<int>(info->output_height), QImage::Format_RGB888);
    if (image->isNull())
        return false;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info->output_scanline));
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

QImage JpegImage::decode(const QByteArray& data)
{
    if (data.isEmpty())
        return {};
    jpeg_decompress_struct info {};
    ErrorManager error {};
    info.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = leave;
    error.pub.output_message = ignoreMessage;
    jpeg_create_decompress(&info);
    QImage image;
    const bool ok = readInto(&info, &error, &data, &image);
    jpeg_destroy_decompress(&info);
    return ok ? image : QImage();
}

QImage JpegImage::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decode(file.readAll());
}

} // namespace zx::ui
