// Draws every picture of Zelvora: the window skin and its buttons, the navigation headers and
// entry images, the splash, the application icon, the chart tile and the frames of the About
// movie, plus a contact sheet of all of them. Everything is painted here so the look can be
// changed in one place and regenerated (script/make-skin); the results are committed.
//
// usage: zelvora_skin_generator <checkout> <movie-frames-folder>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <tuple>

namespace {

// The palette of the visual direction.
const QColor kDeep(0x0B, 0x1A, 0x4A);      // skin, top-left
const QColor kDeepLight(0x1C, 0x2F, 0x7A); // skin, bottom-right
const QColor kEdge(0x7E, 0x89, 0xD1);      // light edge, hover fill
const QColor kAccent(0xA4, 0xAB, 0xDF);    // pressed / selected
const QColor kNavy(0x00, 0x00, 0x80);      // content frames
const QColor kOuter(0x02, 0x06, 0x1A);     // the dark outer line
const QColor kInk(0x0B, 0x1A, 0x4A);       // glyphs and captions on the accent colour

const QSize kWindow(612, 352);
const QRect kNavWell(16, 16, 105, 281);
const QRect kContentWell(128, 16, 433, 281);
const QRect kCloseRect(568, 16, 25, 25);
const QRect kMinimizeRect(568, 48, 25, 25);
const QRect kTrayRect(568, 80, 25, 25);
const QRect kHelpRect(384, 304, 75, 25);
const QRect kAboutRect(464, 304, 75, 25);
const QString kName = QStringLiteral("Zelvora");
const QString kTagline = QStringLiteral("Body measurements for the whole family");

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

QColor mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QFont sans(qreal px, bool bold = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(qRound(px));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// A picture of `size` logical pixels drawn at `scale`: the painter works in logical pixels, so
// every drawing function makes its 1x and its @2x picture alike, each on its own pixel grid.
QImage canvas(QSize size, qreal scale, const QColor& fill = Qt::transparent)
{
    QImage img(size * scale, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(scale);
    img.fill(fill);
    return img;
}

void smooth(QPainter& p)
{
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

QPen roundPen(const QColor& c, qreal width)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

qreal easeOut(qreal t)
{
    t = std::clamp(t, 0.0, 1.0);
    return 1 - std::pow(1 - t, 3);
}

// Progress of an animation that runs from frame `from` to frame `to`.
qreal span(int frame, int from, int to)
{
    return std::clamp(qreal(frame - from) / qreal(to - from), 0.0, 1.0);
}

// ---------------------------------------------------------------------------------------------
// Shared elements

// The skin's surface: the diagonal gradient with a faint sheen from the top-left.
void paintSurface(QPainter& p, const QRectF& r)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, kDeep);
    g.setColorAt(1, kDeepLight);
    p.fillRect(r, g);

    QRadialGradient sheen(r.left() + r.width() * 0.22, r.top() - r.height() * 0.35, r.width() * 0.75);
    sheen.setColorAt(0, QColor(255, 255, 255, 22));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(r, sheen);
}

// The 1-px dark outer line and, inside it, the 1-px light edge (brighter at the top, where the
// light comes from).
void paintRim(QPainter& p, const QRectF& r)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOuter, 1));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    QLinearGradient edge(r.topLeft(), r.bottomLeft());
    edge.setColorAt(0, kEdge);
    edge.setColorAt(1, withAlpha(kEdge, 150));
    p.setPen(QPen(QBrush(edge), 1));
    p.drawRect(r.adjusted(1.5, 1.5, -1.5, -1.5));
    p.restore();
}

// The emblem: a scale's dial with its needle, on a rounded navy plate when `plate` is set.
// `needle` is the needle's angle in degrees (counter-clockwise from three o'clock).
void paintEmblem(QPainter& p, const QRectF& box, bool plate, qreal needle = 70)
{
    const qreal s = box.width() / 256.0;
    p.save();
    if (plate) {
        QPainterPath shape;
        shape.addRoundedRect(box, 58 * s, 58 * s);
        QLinearGradient g(box.topLeft(), box.bottomRight());
        g.setColorAt(0, QColor(0x24, 0x38, 0x8C));
        g.setColorAt(1, kDeep);
        p.fillPath(shape, g);
        QRadialGradient glow(box.center().x(), box.top() + box.height() * 0.25, box.width() * 0.7);
        glow.setColorAt(0, QColor(255, 255, 255, 30));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillPath(shape, glow);
        const qreal rim = std::max(1.0, 4 * s);
        QPainterPath inner;
        inner.addRoundedRect(box.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2), 58 * s - rim / 2, 58 * s - rim / 2);
        p.setPen(QPen(withAlpha(kEdge, 170), rim));
        p.setBrush(Qt::NoBrush);
        p.drawPath(inner);
    }

    const QPointF c = box.center() + QPointF(0, 10 * s);
    const qreal radius = 82 * s;
    QRectF arcBox(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    arc.arcMoveTo(arcBox, 215);
    arc.arcTo(arcBox, 215, -250);
    QLinearGradient dial(arcBox.topLeft(), arcBox.topRight());
    dial.setColorAt(0, kEdge);
    dial.setColorAt(1, QColor(0xD6, 0xDA, 0xF4));
    p.setPen(QPen(QBrush(dial), 22 * s, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);

    if (s > 0.3) { // ticks only where there is room for them
        p.setPen(roundPen(withAlpha(kAccent, 150), 6 * s));
        for (qreal a = 215 - 250.0 / 6; a > -35 + 1; a -= 250.0 / 6) {
            const qreal rad = a * std::numbers::pi / 180;
            const QPointF dir(std::cos(rad), -std::sin(rad));
            p.drawLine(c + dir * (radius - 30 * s), c + dir * (radius - 40 * s));
        }
    }

    const qreal rad = needle * std::numbers::pi / 180;
    const QPointF tip = c + QPointF(std::cos(rad), -std::sin(rad)) * (radius - 22 * s);
    p.setPen(roundPen(Qt::white, 14 * s));
    p.drawLine(c, tip);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 19 * s, 19 * s);
    p.setBrush(kDeep);
    p.drawEllipse(c, 7 * s, 7 * s);

    // The scale's platform, under the open end of the dial.
    p.setPen(roundPen(kAccent, 16 * s));
    p.drawLine(QPointF(c.x() - 44 * s, c.y() + 78 * s), QPointF(c.x() + 44 * s, c.y() + 78 * s));
    p.restore();
}

// The word mark; `baseline` is the left end of the baseline. Returns the advance.
qreal paintWordMark(QPainter& p, QPointF baseline, qreal px, const QColor& colour = Qt::white)
{
    QFont f = sans(px, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, px * 0.02);
    p.save();
    p.setFont(f);
    p.setPen(colour);
    p.drawText(baseline, kName);
    p.restore();
    return QFontMetricsF(f).horizontalAdvance(kName);
}

// ---------------------------------------------------------------------------------------------
// The main window

// A recessed well: a darker inset whose lower-right edge catches the light, so the navy frames
// look set into the skin.
void paintWell(QPainter& p, const QRect& well)
{
    const QRectF ring = QRectF(well).adjusted(-2, -2, 2, 2);
    QPainterPath light;
    light.addRoundedRect(ring.translated(1, 1), 3, 3);
    p.fillPath(light, withAlpha(kEdge, 190));
    QPainterPath dark;
    dark.addRoundedRect(ring, 3, 3);
    p.fillPath(dark, QColor(0x03, 0x08, 0x22));
    p.fillRect(well, kNavy);
    // The rim's shadow falls on the top of the well.
    QLinearGradient shadow(well.topLeft(), well.topLeft() + QPointF(0, 4));
    shadow.setColorAt(0, QColor(0, 0, 0, 90));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRect(well.left(), well.top(), well.width(), 4), shadow);
}

QImage background(qreal scale, const QString& tagline = kTagline)
{
    QImage img = canvas(kWindow, scale);
    QPainter p(&img);
    smooth(p);
    const QRectF all(QPointF(0, 0), QSizeF(kWindow));
    paintSurface(p, all);
    paintRim(p, all);
    paintWell(p, kNavWell);
    paintWell(p, kContentWell);

    // Bottom band: the emblem and word mark, on the same centre line as the Help and About pills.
    const qreal mid = kHelpRect.top() + kHelpRect.height() / 2.0;
    paintEmblem(p, QRectF(kNavWell.left(), kHelpRect.top(), 25, 25), true);
    const qreal advance = paintWordMark(p, QPointF(50, std::round(mid + 8)), 22);
    p.setFont(sans(11));
    p.setPen(withAlpha(kEdge, 230));
    p.drawText(QPointF(50 + advance + 12, std::round(mid + 8)), tagline);
    return img;
}

// Round window buttons and pills carry the piece of skin they sit on, so they are opaque
// rectangles that match the background exactly whatever way they are drawn.
QImage skinPiece(const QImage& skin, const QRect& where)
{
    const qreal scale = skin.devicePixelRatio();
    QImage piece = skin.copy(QRect(where.topLeft() * scale, where.size() * scale))
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    piece.setDevicePixelRatio(scale);
    return piece;
}

void paintButtonBody(QPainter& p, const QPainterPath& shape, const QRectF& box, bool down)
{
    // A soft shadow below, then the body.
    p.fillPath(shape.translated(0, 1), QColor(0, 0, 0, 70));
    if (down) {
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        g.setColorAt(0, QColor(0x95, 0x9D, 0xD8));
        g.setColorAt(1, kAccent);
        p.fillPath(shape, g);
        p.strokePath(shape, QPen(QColor(255, 255, 255, 200), 1));
    } else {
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        g.setColorAt(0, QColor(0x34, 0x46, 0x9E));
        g.setColorAt(1, QColor(0x1B, 0x29, 0x70));
        p.fillPath(shape, g);
        p.strokePath(shape, QPen(kEdge, 1));
    }
}

using Glyph = std::function<void(QPainter&)>;

QImage roundButton(const QImage& skin, const QRect& where, bool down, const Glyph& glyph)
{
    QImage img = skinPiece(skin, where);
    QPainter p(&img);
    smooth(p);
    const QRectF box(0.5, 0.5, 23, 23);
    QPainterPath shape;
    shape.addEllipse(box);
    paintButtonBody(p, shape, box, down);
    p.setPen(roundPen(down ? kInk : Qt::white, 2));
    if (down)
        p.translate(1, 1);
    glyph(p);
    return img;
}

QImage pill(const QImage& skin, const QRect& where, bool down, const QString& caption)
{
    QImage img = skinPiece(skin, where);
    QPainter p(&img);
    smooth(p);
    const QRectF box(0.5, 0.5, where.width() - 1, where.height() - 2);
    QPainterPath shape;
    shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
    paintButtonBody(p, shape, box, down);
    p.setFont(sans(12, true));
    p.setPen(down ? kInk : Qt::white);
    QRectF text = box;
    if (down)
        text.translate(1, 1);
    p.drawText(text, Qt::AlignCenter, caption);
    return img;
}

void glyphClose(QPainter& p)
{
    p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
    p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
}

void glyphMinimize(QPainter& p)
{
    p.drawLine(QPointF(8, 13), QPointF(16, 13));
}

void glyphTray(QPainter& p)
{
    QPainterPath tray;
    tray.moveTo(7, 13);
    tray.lineTo(7, 17);
    tray.lineTo(17, 17);
    tray.lineTo(17, 13);
    p.drawPath(tray);
    p.drawLine(QPointF(12, 6), QPointF(12, 13));
    QPainterPath head;
    head.moveTo(9, 10.5);
    head.lineTo(12, 13.5);
    head.lineTo(15, 10.5);
    p.drawPath(head);
}

// A page header of the navigation bar. The active page's header opens into its navy list: it
// carries an accent bar at the left, a bold caption and a chevron pointing down.
QImage header(const QString& caption, bool down, qreal scale)
{
    const QSize size(105, 35);
    QImage img = canvas(size, scale, kNavy);
    QPainter p(&img);
    smooth(p);
    const QRectF r(QPointF(0, 0), QSizeF(size));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (down) {
        g.setColorAt(0, QColor(0x2C, 0x3C, 0x9A));
        g.setColorAt(1, QColor(0x14, 0x1C, 0x8A));
    } else {
        g.setColorAt(0, QColor(0x26, 0x35, 0x86));
        g.setColorAt(1, QColor(0x18, 0x25, 0x6E));
    }
    p.fillRect(r, g);
    p.fillRect(QRectF(0, 0, r.width(), 1), withAlpha(kEdge, down ? 200 : 140));
    p.fillRect(QRectF(0, r.height() - 1, r.width(), 1), QColor(0x04, 0x0A, 0x2E));
    if (down)
        p.fillRect(QRectF(0, 1, 3, r.height() - 2), kAccent);

    p.setFont(sans(11, down));
    p.setPen(Qt::white);
    p.drawText(QRectF(10, 0, 80, r.height() - 1), Qt::AlignVCenter | Qt::AlignLeft, caption);

    p.setPen(roundPen(down ? kAccent : withAlpha(kEdge, 220), 1.5));
    QPainterPath chevron;
    if (down) {
        chevron.moveTo(91, 15);
        chevron.lineTo(94.5, 18.5);
        chevron.lineTo(98, 15);
    } else {
        chevron.moveTo(93, 13.5);
        chevron.lineTo(96.5, 17);
        chevron.lineTo(93, 20.5);
    }
    p.drawPath(chevron);
    return img;
}

// ---------------------------------------------------------------------------------------------
// 16x16 entry images: white 2-px rounded strokes on transparent, laid on the pixel grid

QImage entryImage(int index, qreal scale)
{
    QImage img = canvas(QSize(16, 16), scale);
    QPainter p(&img);
    smooth(p);
    const QPen pen = roundPen(Qt::white, 2);
    p.setPen(pen);
    switch (index) {
    case 0: { // three rising bars
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(2, 9, 3, 6), 1, 1);
        p.drawRoundedRect(QRectF(7, 5, 3, 10), 1, 1);
        p.drawRoundedRect(QRectF(12, 1, 3, 14), 1, 1);
        break;
    }
    case 1: { // two heads: the one behind is cut where the front one overlaps
        auto person = [&](QPointF head, qreal headR, qreal shoulderX0, qreal shoulderX1, qreal top, qreal bottom) {
            p.drawEllipse(head, headR, headR);
            QPainterPath body;
            body.moveTo(shoulderX0, bottom);
            body.cubicTo(shoulderX0, top, shoulderX1, top, shoulderX1, bottom);
            p.drawPath(body);
        };
        p.setBrush(Qt::NoBrush);
        person(QPointF(11.5, 4), 2, 8, 15, 8, 11.5);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setPen(roundPen(Qt::black, 4));
        person(QPointF(5.5, 6), 2.5, 1, 10, 10, 15);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(pen);
        person(QPointF(5.5, 6), 2.5, 1, 10, 10, 15);
        break;
    }
    case 2: { // an apple with a leaf
        QPainterPath apple;
        apple.moveTo(8, 7);
        apple.cubicTo(6, 5.2, 1.8, 5.6, 2.2, 10);
        apple.cubicTo(2.6, 13.2, 5, 15.4, 8, 14.6);
        apple.cubicTo(11, 15.4, 13.4, 13.2, 13.8, 10);
        apple.cubicTo(14.2, 5.6, 10, 5.2, 8, 7);
        p.drawPath(apple);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        QPainterPath leaf;
        leaf.moveTo(8, 5.5);
        leaf.cubicTo(7.6, 2.2, 10.5, 0.6, 13.5, 1);
        leaf.cubicTo(13.2, 4, 11, 5.6, 8, 5.5);
        p.drawPath(leaf);
        break;
    }
    case 3: { // a list with three rows
        for (int y : {4, 8, 12}) {
            p.drawPoint(QPointF(2, y));
            p.drawLine(QPointF(6, y), QPointF(14, y));
        }
        break;
    }
    case 4: { // a pencil over a line
        p.drawLine(QPointF(2, 15), QPointF(14, 15));
        p.save();
        p.translate(2.5, 12.5);
        p.rotate(-45);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        QPainterPath pencil; // along +x, tip at the origin
        pencil.moveTo(0, 0);
        pencil.lineTo(4, -2.2);
        pencil.lineTo(13, -2.2);
        pencil.quadTo(14.2, -2.2, 14.2, -1);
        pencil.lineTo(14.2, 1);
        pencil.quadTo(14.2, 2.2, 13, 2.2);
        pencil.lineTo(4, 2.2);
        pencil.closeSubpath();
        p.drawPath(pencil);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(4.3, -3), QPointF(4.3, 3));
        p.drawLine(QPointF(11, -3), QPointF(11, 3));
        p.restore();
        break;
    }
    case 5: { // the trend: a rising zigzag line with a dot at its end
        p.drawPolyline(QPolygonF({QPointF(2, 14), QPointF(6, 9), QPointF(9, 11), QPointF(12.5, 5.5)}));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(13, 3.5), 2.5, 2.5);
        break;
    }
    case 6: { // three heads side by side: the two behind cut where the middle one overlaps
        auto person = [&](QPointF head, qreal headR, qreal shoulderX0, qreal shoulderX1, qreal top, qreal bottom) {
            p.drawEllipse(head, headR, headR);
            QPainterPath body;
            body.moveTo(shoulderX0, bottom);
            body.cubicTo(shoulderX0, top, shoulderX1, top, shoulderX1, bottom);
            p.drawPath(body);
        };
        p.setBrush(Qt::NoBrush);
        person(QPointF(3, 5.5), 1.5, 0.5, 5.5, 9.5, 12.5);
        person(QPointF(13, 5.5), 1.5, 10.5, 15.5, 9.5, 12.5);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setPen(roundPen(Qt::black, 4));
        person(QPointF(8, 6), 2, 4.5, 11.5, 10.5, 15);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(pen);
        person(QPointF(8, 6), 2, 4.5, 11.5, 10.5, 15);
        break;
    }
    default:
        break;
    }
    return img;
}

// ---------------------------------------------------------------------------------------------
// Splash, icon, chart tile

QImage splash(qreal scale, const QString& tagline = kTagline)
{
    const QSize size(396, 246);
    QImage img = canvas(size, scale);
    QPainter p(&img);
    smooth(p);
    const QRectF all(QPointF(0, 0), QSizeF(size));
    paintSurface(p, all);
    // A large, very faint dial behind the text, cut by the right edge.
    p.save();
    p.setOpacity(0.07);
    paintEmblem(p, QRectF(250, 20, 260, 260), false, 70);
    p.restore();
    paintRim(p, all);

    paintEmblem(p, QRectF(36, 62, 64, 64), true);
    paintWordMark(p, QPointF(116, 117), 50);
    p.fillRect(QRectF(36, 146, 324, 1), withAlpha(kAccent, 220));
    p.setFont(sans(15));
    p.setPen(Qt::white);
    p.drawText(QPointF(36, 172), tagline);
    // The version is written by the program itself, from the project's version.
    return img.convertToFormat(QImage::Format_RGB32);
}

QImage appIcon(int size, qreal scale)
{
    QImage img = canvas(QSize(size, size), scale);
    QPainter p(&img);
    smooth(p);
    const qreal m = size / 32.0; // room for the plate's shadow
    QPainterPath shadow;
    shadow.addRoundedRect(QRectF(m, m * 1.6, size - 2 * m, size - 2 * m), (size - 2 * m) * 58 / 256,
                          (size - 2 * m) * 58 / 256);
    p.fillPath(shadow, QColor(0, 0, 0, 60));
    paintEmblem(p, QRectF(m, m, size - 2 * m, size - 2 * m), true);
    return img;
}

// 80x80, 16 colours: a quilted pattern of soft diamonds, a few steps above navy so bars and
// labels keep their contrast. Every wave repeats within 80 pixels, so the tile is seamless.
QImage chartTile(qreal scale)
{
    const int side = qRound(80 * scale);
    QImage img(side, side, QImage::Format_Indexed8);
    img.setDevicePixelRatio(scale);
    QList<QRgb> colours;
    const QColor top(0x0A, 0x10, 0x96);
    for (int i = 0; i < 16; ++i)
        colours << mix(kNavy, top, i / 15.0).rgb();
    img.setColorTable(colours);
    const qreal k = 2 * std::numbers::pi / 20;
    // Each pixel samples the pattern at its centre, in logical pixels (at 1x: the pixel itself).
    auto at = [scale](int device) { return (device + 0.5) / scale - 0.5; };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const qreal a = std::cos(k * (at(x) + at(y))), b = std::cos(k * (at(x) - at(y)));
            qreal v = 0.5 + 0.25 * a + 0.25 * b; // 1 at the diamonds' centres, 0 on their seams
            v = std::pow(v, 1.6);
            img.setPixel(x, y, std::clamp(int(std::lround(v * 15)), 0, 15));
        }
    return img;
}

// ---------------------------------------------------------------------------------------------
// The About movie: the emblem rises in while its needle swings to rest, then the word mark,
// the rule and the tagline appear; it holds, fades out and starts again.

constexpr int kMovieFrames = 27;
constexpr int kHoldFrame = 21;

int movieDelay(int frame) // hundredths of a second
{
    if (frame == kHoldFrame)
        return 380;
    if (frame == kMovieFrames - 1)
        return 60;
    return 6;
}

QImage movieFrame(int f)
{
    const QSize size(433, 249);
    QImage img = canvas(size, 1, kNavy);
    QPainter p(&img);
    smooth(p);
    // A soft light behind the emblem that has died out before the edges, so the movie meets the
    // frame's navy without a seam.
    QRadialGradient glow(size.width() / 2.0, 96, 150);
    glow.setColorAt(0, QColor(0x0A, 0x12, 0x96));
    glow.setColorAt(1, kNavy);
    p.fillRect(img.rect(), glow);

    const qreal out = 1 - span(f, kHoldFrame, kMovieFrames - 1);

    const qreal e = easeOut(span(f, 0, 9));
    p.setOpacity(e * out);
    const qreal needle = 215 - (215 - 70) * easeOut(span(f, 2, 13));
    paintEmblem(p, QRectF(size.width() / 2.0 - 42, 24 + 14 * (1 - e), 84, 84), true, needle);

    const qreal w = easeOut(span(f, 8, 16));
    p.setOpacity(w * out);
    QFont mark = sans(44, true);
    mark.setLetterSpacing(QFont::AbsoluteSpacing, 44 * 0.02);
    const qreal markWidth = QFontMetricsF(mark).horizontalAdvance(kName);
    paintWordMark(p, QPointF(std::round((size.width() - markWidth) / 2), 170 + 10 * (1 - w)), 44);

    const qreal r = easeOut(span(f, 14, 20));
    p.setOpacity(out);
    const qreal half = 90 * r;
    p.fillRect(QRectF(size.width() / 2.0 - half, 186, 2 * half, 1), kAccent);
    p.setOpacity(r * out);
    p.setFont(sans(15));
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 196, size.width(), 24), Qt::AlignCenter, kTagline);
    return img.convertToFormat(QImage::Format_RGB32);
}

// ---------------------------------------------------------------------------------------------
// Contact sheet: every picture at 100%, and the window as it will be put together.

QImage composite(const QImage& skin, const QList<QImage>& pictures, const QList<QImage>& headers,
                 const QList<QImage>& entries)
{
    QImage img = skin.copy();
    img.setDevicePixelRatio(skin.devicePixelRatio());
    QPainter p(&img);
    smooth(p);
    const QList<QRect> places{kCloseRect, kMinimizeRect, kTrayRect, kHelpRect, kAboutRect};
    for (int i = 0; i < places.size(); ++i)
        p.drawImage(places[i].topLeft(), pictures[i]);
    // Navigation bar at start: "Input form" open.
    p.drawImage(kNavWell.topLeft() + QPoint(0, 0), headers[0]);
    p.drawImage(kNavWell.topLeft() + QPoint(0, 35), headers[1]);
    p.drawImage(kNavWell.topLeft() + QPoint(0, 246), headers[2]);
    const QStringList names{QStringLiteral("Input"), QStringLiteral("View Records"),
                            QStringLiteral("Calories Calculator")};
    const QList<int> images{4, 3, 2};
    p.setFont(sans(11));
    p.setPen(Qt::white);
    int y = kNavWell.top() + 70 + 10;
    for (int i = 0; i < names.size(); ++i) {
        p.drawImage(QPoint(kNavWell.left() + (kNavWell.width() - 16) / 2, y), entries[images[i]]);
        p.drawText(QRectF(kNavWell.left(), y + 18, kNavWell.width(), 14), Qt::AlignHCenter | Qt::AlignTop, names[i]);
        y += 16 + 14 + 20;
    }
    return img;
}

QImage contactSheet(const QList<std::pair<QString, QImage>>& items, int width)
{
    // Rows flow left to right on a neutral grey; a null image starts a new row.
    const int gap = 24, label = 18, minCell = 140;
    QList<QPoint> at;
    int x = gap, y = gap, rowH = 0;
    for (const auto& [name, image] : items) {
        const int cell = std::max(image.width(), minCell);
        if (image.isNull() || (x + cell > width - gap && x > gap)) {
            x = gap;
            y += rowH + label + gap;
            rowH = 0;
        }
        at << QPoint(x, y);
        if (!image.isNull()) {
            x += cell + gap;
            rowH = std::max(rowH, image.height());
        }
    }
    QImage sheet = canvas(QSize(width, y + rowH + label + gap), 1, QColor(0x4A, 0x4E, 0x58));
    QPainter p(&sheet);
    smooth(p);
    p.setFont(sans(11));
    for (int i = 0; i < items.size(); ++i) {
        const QImage& image = items[i].second;
        if (image.isNull())
            continue;
        // A checkerboard shows where a picture is transparent.
        for (int cy = 0; cy < image.height(); cy += 8)
            for (int cx = 0; cx < image.width(); cx += 8)
                p.fillRect(QRect(at[i] + QPoint(cx, cy), QSize(std::min(8, image.width() - cx), std::min(8, image.height() - cy))),
                           ((cx + cy) / 8) % 2 ? QColor(0x5A, 0x5E, 0x68) : QColor(0x52, 0x56, 0x60));
        p.drawImage(at[i], image);
        p.setPen(QColor(0xE8, 0xEA, 0xF0));
        p.drawText(QPointF(at[i].x(), at[i].y() + image.height() + 14), items[i].first);
    }
    return sheet;
}

bool save(const QImage& image, const QString& path, const char* format = nullptr, int quality = -1)
{
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The name of a picture drawn at `scale`: "entry-0.png" at 2 is "entry-0@2x.png", the name Qt
// looks for on a screen with a device-pixel ratio of 2.
QString scaledName(const QString& name, qreal scale)
{
    if (scale == 1)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return name.left(dot) + QStringLiteral("@%1x").arg(scale) + name.mid(dot);
}

// Every picture of the skin is drawn at each of these scales.
constexpr qreal kScales[] = {1, 2};
constexpr int kEntryImages = 7;

// One picture of the skin: its 1x file name and how to draw it at a scale.
struct Picture {
    QString name;
    std::function<QImage(qreal scale)> draw;
    bool newRow = false; // starts a new row on the contact sheet
    const char* format = nullptr;
    int quality = -1;
    bool inResources = true; // false: installed beside the program, never drawn by it
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: %s <checkout> <movie-frames-folder>\n", argv[0]);
        return 2;
    }
    const QDir root(args[1]);
    const QDir frames(args[2]);
    const QString skinDir = root.filePath(QStringLiteral("assets/skin"));
    for (const QString& dir : {skinDir, root.filePath(QStringLiteral("docs")), frames.path()})
        QDir().mkpath(dir);
    auto skinFile = [&](const QString& name) { return skinDir + QLatin1Char('/') + name; };

    // The buttons carry the piece of skin they sit on, so they are cut from the skin of their scale.
    QMap<qreal, QImage> skins;
    auto skinAt = [&skins](qreal scale) -> const QImage& {
        if (!skins.contains(scale))
            skins.insert(scale, background(scale));
        return skins[scale];
    };
    auto downName = [](const QString& base, bool down) {
        return base + (down ? QStringLiteral("-down.png") : QStringLiteral(".png"));
    };

    QList<Picture> pictures;
    pictures << Picture{QStringLiteral("background.png"), [&](qreal s) { return skinAt(s); }};
    const QList<std::tuple<QString, QRect, Glyph>> windowButtons{
        {QStringLiteral("btn-close"), kCloseRect, glyphClose},
        {QStringLiteral("btn-minimize"), kMinimizeRect, glyphMinimize},
        {QStringLiteral("btn-tray"), kTrayRect, glyphTray}};
    bool row = true;
    for (const auto& [name, rect, glyph] : windowButtons)
        for (bool down : {false, true}) {
            pictures << Picture{downName(name, down),
                                [&, rect, glyph, down](qreal s) { return roundButton(skinAt(s), rect, down, glyph); }, row};
            row = false;
        }
    const QList<std::tuple<QString, QRect, QString>> pills{
        {QStringLiteral("btn-help"), kHelpRect, QStringLiteral("Help")},
        {QStringLiteral("btn-about"), kAboutRect, QStringLiteral("About")}};
    for (const auto& [name, rect, caption] : pills)
        for (bool down : {false, true})
            pictures << Picture{downName(name, down),
                                [&, rect, caption, down](qreal s) { return pill(skinAt(s), rect, down, caption); }};

    const QList<std::pair<QString, QString>> headerNames{{QStringLiteral("header-users"), QStringLiteral("User profiles")},
                                                         {QStringLiteral("header-input"), QStringLiteral("Input form")},
                                                         {QStringLiteral("header-statistics"), QStringLiteral("Statistics")}};
    row = true;
    for (const auto& [name, caption] : headerNames)
        for (bool down : {false, true}) {
            pictures << Picture{downName(name, down), [caption, down](qreal s) { return header(caption, down, s); }, row};
            row = false;
        }

    for (int i = 0; i < kEntryImages; ++i)
        pictures << Picture{QStringLiteral("entry-%1.png").arg(i), [i](qreal s) { return entryImage(i, s); }, i == 0};

    pictures << Picture{QStringLiteral("splash.jpg"), [](qreal s) { return splash(s); }, true, "JPG", 90};
    // The desktop's theme icon; the windows carry the 48-pixel one.
    Picture largeIcon{QStringLiteral("app-icon.png"), [](qreal s) { return appIcon(256, s); }};
    largeIcon.inResources = false;
    pictures << largeIcon;
    pictures << Picture{QStringLiteral("app-icon-48.png"), [](qreal s) { return appIcon(48, s); }};
    pictures << Picture{QStringLiteral("chart-tile.png"), chartTile};

    // The pictures that carry words, again in each language the program has a catalogue for, in
    // a folder named by it; the program takes them with that catalogue. Not on the contact sheet.
    struct Words {
        QString language, tagline, help, about, users, input, statistics;
    };
    const QList<Words> languages{{QStringLiteral("de"), QStringLiteral("Körpermaße für die ganze Familie"),
                                  QStringLiteral("Hilfe"), QStringLiteral("Info"), QStringLiteral("Profile"),
                                  QStringLiteral("Erfassung"), QStringLiteral("Statistik")}};
    for (const Words& words : languages) {
        QDir().mkpath(skinFile(words.language));
        const QString in = words.language + QLatin1Char('/');
        pictures << Picture{in + QStringLiteral("background.png"),
                            [tagline = words.tagline](qreal s) { return background(s, tagline); }};
        for (const auto& [name, rect, caption] : {std::tuple{QStringLiteral("btn-help"), kHelpRect, words.help},
                                                  std::tuple{QStringLiteral("btn-about"), kAboutRect, words.about}})
            for (bool down : {false, true})
                pictures << Picture{in + downName(name, down), [&, rect, caption, down](qreal s) {
                                        return pill(skinAt(s), rect, down, caption);
                                    }};
        for (const auto& [name, caption] : {std::pair{QStringLiteral("header-users"), words.users},
                                            std::pair{QStringLiteral("header-input"), words.input},
                                            std::pair{QStringLiteral("header-statistics"), words.statistics}})
            for (bool down : {false, true})
                pictures << Picture{in + downName(name, down), [caption, down](qreal s) { return header(caption, down, s); }};
        pictures << Picture{in + QStringLiteral("splash.jpg"),
                            [tagline = words.tagline](qreal s) { return splash(s, tagline); }, false, "JPG", 90};
    }

    bool ok = true;
    QStringList resources;
    QMap<qreal, QMap<QString, QImage>> drawn; // by scale, by 1x name
    QList<std::pair<QString, QImage>> sheet;
    for (qreal scale : kScales)
        for (const Picture& picture : pictures) {
            const QImage image = picture.draw(scale);
            const QString name = scaledName(picture.name, scale);
            ok = save(image, skinFile(name), picture.format, picture.quality) && ok;
            if (picture.inResources)
                resources << name;
            drawn[scale].insert(picture.name, image);
            if (scale == 1 && !picture.name.contains(QLatin1Char('/'))) {
                if (picture.newRow)
                    sheet << std::pair{QString(), QImage()};
                sheet << std::pair{name, image};
            }
        }
    resources.sort(); // each 1x picture next to its @2x

    QFile qrc(skinFile(QStringLiteral("skin.qrc")));
    if (qrc.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        QTextStream out(&qrc);
        out << "<!DOCTYPE RCC>\n<!-- Generated by tools/skin (script/make-skin). -->\n<RCC version=\"1.0\">\n"
               "<qresource prefix=\"/skin\">\n";
        for (const QString& name : resources)
            out << "    <file>" << name << "</file>\n";
        out << "</qresource>\n</RCC>\n";
    } else {
        ok = false;
    }

    // The movie's frames and the list of their delays, for ImageMagick.
    QFile list(frames.filePath(QStringLiteral("frames.txt")));
    QImage lastHeld;
    if (list.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        QTextStream out(&list);
        for (int f = 0; f < kMovieFrames; ++f) {
            const QImage frame = movieFrame(f);
            const QString name = frames.filePath(QStringLiteral("about-%1.png").arg(f, 2, 10, QLatin1Char('0')));
            ok = save(frame, name) && ok;
            out << movieDelay(f) << ' ' << name << '\n';
            if (f == kHoldFrame)
                lastHeld = frame;
        }
    } else {
        ok = false;
    }

    // The window put together as the program shows it at start ("Input form" open), at a scale.
    auto assembled = [&](qreal scale) {
        const QMap<QString, QImage>& at = drawn[scale];
        QList<QImage> atRest, startHeaders, entries;
        for (const QString& name : {QStringLiteral("btn-close"), QStringLiteral("btn-minimize"), QStringLiteral("btn-tray"),
                                    QStringLiteral("btn-help"), QStringLiteral("btn-about")})
            atRest << at[downName(name, false)];
        for (const auto& [name, caption] : headerNames)
            startHeaders << at[downName(name, name == QStringLiteral("header-input"))];
        for (int i = 0; i < kEntryImages; ++i)
            entries << at[QStringLiteral("entry-%1.png").arg(i)];
        QImage window = composite(skinAt(scale), atRest, startHeaders, entries);
        window.setDevicePixelRatio(1); // the sheet shows every pixel
        return window;
    };
    // Entry images enlarged so each pixel shows: the 1x ones six times, the @2x ones three times.
    auto zoomedEntries = [&](qreal scale) {
        const int cell = 16 * 6;
        QImage zoomed = canvas(QSize(kEntryImages * cell + (kEntryImages - 1) * 8, cell), 1, kNavy);
        QPainter p(&zoomed);
        for (int i = 0; i < kEntryImages; ++i)
            p.drawImage(QRect(i * (cell + 8), 0, cell, cell), drawn[scale][QStringLiteral("entry-%1.png").arg(i)]);
        return zoomed;
    };

    // Contact sheet: the assembled window first, the tile also repeated as the chart shows it.
    const QImage& tile = drawn[1][QStringLiteral("chart-tile.png")];
    QImage tiled = canvas(QSize(240, 160), 1);
    {
        QPainter p(&tiled);
        p.fillRect(tiled.rect(), QBrush(tile));
        p.setPen(Qt::white);
        p.setFont(sans(11, true));
        p.drawText(tiled.rect(), Qt::AlignCenter, QStringLiteral("Weight Diagram  72.4 Kg"));
    }
    QList<std::pair<QString, QImage>> items;
    items << std::pair{QStringLiteral("window, assembled"), assembled(1)};
    items << sheet;
    items << std::pair{QStringLiteral("chart tile, repeated"), tiled};
    items << std::pair{QStringLiteral("about.gif, held frame"), lastHeld};
    items << std::pair{QStringLiteral("entry images at 600% (check only)"), zoomedEntries(1)};
    items << std::pair{QStringLiteral("entry images @2x at 300% (check only)"), zoomedEntries(2)};
    items << std::pair{QString(), QImage()};
    items << std::pair{QStringLiteral("window @2x, assembled (every picture at its @2x)"), assembled(2)};
    ok = save(contactSheet(items, 1300), root.filePath(QStringLiteral("docs/skin-sheet.png"))) && ok;
    return ok ? 0 : 1;
}
