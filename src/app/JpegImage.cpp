/*
 * Decodes JPEG bytes row by row into an RGB image; load() only reads a file and passes its bytes
 * on. A fatal libjpeg error jumps from onError back to the setjmp point in decode(), which frees
 * the decompressor and the partly filled image and returns a null one.
 */
#include "JpegImage.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace JpegImage {

namespace {

struct ErrorManager {
    // Must stay first: onError casts libjpeg's pointer to this member back to the whole struct.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// libjpeg's default handler exits the process; return to decode() instead.
[[noreturn]] void onError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

void onMessage(j_common_ptr) { }

} // namespace

QImage decode(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};

    jpeg_decompress_struct info {};
    ErrorManager errors {};
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = onError;
    errors.pub.output_message = onMessage;

    // Everything that must survive a longjmp lives outside this frame's automatic variables
    // changed after setjmp: the image is assigned only once decoding has finished.
    QImage* volatile result = nullptr;
    // Armed before jpeg_create_decompress, which can itself fail.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        delete result;
        return {};
    }

    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Has to sit between reading the header, which sets a default, and starting, which uses the
    // value.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);

    result = new QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    if (result->isNull()) {
        jpeg_destroy_decompress(&info);
        delete result;
        return {};
    }
    while (info.output_scanline < info.output_height) {
        // QImage pads rows to four bytes, so 5 pixels take 16 bytes, not 15; scanLine finds each
        // start.
        JSAMPROW row = result->scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);

    QImage image = std::move(*result);
    delete result;
    return image;
}

QImage load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decode(file.readAll());
}

} // namespace JpegImage
