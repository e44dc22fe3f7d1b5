#include "Fonts.h"

#include <QStringList>

namespace Fonts {

namespace {

QFont sans(const QStringList& families, int pixelHeight, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight > 0 ? pixelHeight : 11);
    font.setBold(bold);
    return font;
}

} // namespace

QFont arial(int pixelHeight, bool bold)
{
    // Liberation Sans has Arial's metrics, so captions measure as the layouts expect.
    return sans({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
                pixelHeight, bold);
}

QFont msSansSerif(int pixelHeight, bool bold)
{
    // The old bitmap face is not available; a plain sans at the same pixel height keeps every
    // label inside the room the layouts give it.
    return sans({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")},
                pixelHeight, bold);
}

} // namespace Fonts
