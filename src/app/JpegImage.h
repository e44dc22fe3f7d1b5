#pragma once
// Decodes a JPEG picture with libjpeg into a QImage (the splash picture).

#include <QByteArray>
#include <QImage>
#include <QString>

namespace JpegImage {

// A null image when the bytes are no readable JPEG.
QImage decode(const QByteArray& bytes);
// Reads the file (a resource path is fine) and decodes it.
QImage load(const QString& fileName);

} // namespace JpegImage
