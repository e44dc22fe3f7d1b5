/*
 * Turns a skin path into a loaded picture in two steps: first the language's copy is chosen, then
 * its @2x variant if the ratio asks for one. pixmap() and image() both work this way, and icon()
 * builds on pixmap(). The language is file-wide and read at each call, so pictures loaded before a
 * change stay as they are.
 */
#include "SkinPicture.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace SkinPicture {

namespace {

QString g_language;

} // namespace

void setLanguage(const QString& language)
{
    g_language = language;
}

QString inLanguage(const QString& path)
{
    static const QString skin = QStringLiteral(":/skin/");
    if (g_language.isEmpty() || !path.startsWith(skin))
        return path;
    const QString translated = skin + g_language + QLatin1Char('/') + path.mid(skin.size());
    return QFileInfo::exists(translated) ? translated : path;
}

QString doubleSizeName(const QString& path)
{
    const QFileInfo info(path);
    const qsizetype dot = path.size() - info.suffix().size() - 1;
    if (info.suffix().isEmpty())
        return path + QStringLiteral("@2x");
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

QString fileFor(const QString& path, qreal ratio)
{
    if (ratio <= 1.0)
        return path;
    const QString doubled = doubleSizeName(path);
    return QFileInfo::exists(doubled) ? doubled : path;
}

qreal screenRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

namespace {

// The @2x file is drawn for a ratio of 2; a screen at 1.5 shows it scaled down, which stays
// sharper than the 1x one scaled up.
qreal ratioOf(const QString& loaded, const QString& asked)
{
    // fileFor() changes the name only when it picks the @2x file, so differing names mean a ratio
    // of 2.
    return loaded == asked ? 1.0 : 2.0;
}

} // namespace

QPixmap pixmap(const QString& asked, qreal ratio)
{
    const QString path = inLanguage(asked);
    const QString file = fileFor(path, ratio);
    QPixmap picture(file);
    // An @2x file that exists but can't be loaded falls back to the 1x one, which keeps its ratio
    // of 1.
    if (picture.isNull() && file != path)
        return QPixmap(path);
    picture.setDevicePixelRatio(ratioOf(file, path));
    return picture;
}

QIcon icon(const QString& path)
{
    QIcon icon;
    for (qreal ratio : {1.0, 2.0}) {
        const QPixmap picture = pixmap(path, ratio);
        // Without an @2x file the second round gets the 1x picture again, with ratio 1; it is not
        // added twice.
        if (!picture.isNull() && (ratio == 1.0 || picture.devicePixelRatio() == ratio))
            icon.addPixmap(picture);
    }
    return icon;
}

QImage image(const QString& asked, QImage (*read)(const QString&), qreal ratio)
{
    const QString path = inLanguage(asked);
    const QString file = fileFor(path, ratio);
    QImage picture = read(file);
    if (picture.isNull() && file != path)
        return read(path);
    picture.setDevicePixelRatio(ratioOf(file, path));
    return picture;
}

} // namespace SkinPicture
