#pragma once
// The skin's pictures for the screen they are shown on. Every picture of the skin is made at 1x
// and at twice the size ("background.png" and "background@2x.png"); on a screen with a
// device-pixel ratio above 1 the @2x one is loaded and marked with its ratio, so it keeps the 1x
// layout size while every device pixel of it is drawn. The pictures that carry words have a copy
// for each language the program speaks, in a folder named by it (":/skin/de/btn-help.png").

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace SkinPicture {

// The language whose pictures are taken where they exist ("de"); empty for the pictures as drawn.
void setLanguage(const QString& language);
// The language's copy of a ":/skin/" picture when it has one, otherwise path.
QString inLanguage(const QString& path);
// "dir/name@2x.ext" for "dir/name.ext".
QString doubleSizeName(const QString& path);
// The file to load for ratio: the @2x one when the ratio is above 1 and it exists, otherwise path.
QString fileFor(const QString& path, qreal ratio);
// The ratio the skin is drawn for: the highest of the screens'.
qreal screenRatio();

QPixmap pixmap(const QString& path, qreal ratio = screenRatio());
// Both sizes, so the icon hands each screen the one drawn for it.
QIcon icon(const QString& path);
// Through the given reader (a JPEG decoder, say); the result carries its device-pixel ratio.
QImage image(const QString& path, QImage (*read)(const QString&), qreal ratio = screenRatio());

} // namespace SkinPicture
