/*
 * Shows a frameless start-up picture with the version painted on it and closes it by a timer. The
 * constructor prepares picture, size, position and timer; showAndPaint() then shows the window and
 * runs the event loop until paintEvent() has set m_painted or the time limit has passed. The
 * closing timer already runs from construction on, and its tick needs a running event loop to
 * arrive.
 */
#include "SplashScreen.h"

#include "JpegImage.h"
#include "ui/SkinPicture.h"
#include "Timing.h"
#include "ui/Fonts.h"
#include "ui/FrameStyle.h"
#include "Version.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {

// Drawn only when the picture is missing from the build, so start-up never depends on it.
QImage fallbackPicture()
{
    QImage image(396, 246, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 396, 246);
    g.setColorAt(0, FrameStyle::skinShadow);
    g.setColorAt(1, FrameStyle::skinDeep);
    p.fillRect(image.rect(), g);
    p.setPen(FrameStyle::textOnNavy);
    p.setFont(Fonts::arial(40, true));
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Zelvora"));
    return image;
}

// Written at start rather than drawn into the picture, so the splash never names another
// version than --version and About.
void paintVersion(QImage& picture)
{
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(Fonts::arial(11));
    p.setPen(FrameStyle::accent);
    const QSizeF size = picture.deviceIndependentSize();
    // The smaller rectangle makes the margins: on a 396 by 246 picture it is 380 by 234, so the
    // text ends 16 from the right edge and 12 above the bottom.
    p.drawText(QRectF(0, 0, size.width() - 16, size.height() - 12), Qt::AlignRight | Qt::AlignBottom,
               QCoreApplication::translate("SplashScreen", "Version %1").arg(QStringLiteral(ZELVORA_VERSION)));
}

} // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("splashScreen"));
    setWindowTitle(QStringLiteral("SplashForm"));
    // Opened with show(), a modal dialog doesn't block its caller; it only keeps input from the
    // program's other windows.
    setModal(true);

    QImage picture = SkinPicture::image(QStringLiteral(":/skin/splash.jpg"), JpegImage::load);
    if (picture.isNull())
        picture = fallbackPicture();
    paintVersion(picture);

    auto* pictureLabel = new QLabel(this);
    pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    pictureLabel->setAlignment(Qt::AlignCenter);
    pictureLabel->setPixmap(QPixmap::fromImage(picture));
    // Logical size, not pixels: a 792 by 492 picture with a device pixel ratio of 2 gives a 396 by
    // 246 window.
    const QSize size = picture.deviceIndependentSize().toSize();
    pictureLabel->setGeometry(0, 0, size.width(), size.height());
    setFixedSize(size);

    // Needs the fixed size set above, since rect() supplies half the window's extent. Without a
    // primary screen the position is left to the system.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    m_closeTimer.setObjectName(QStringLiteral("closeTimer"));
    m_closeTimer.setInterval(1000);
    connect(&m_closeTimer, &QTimer::timeout, this, &SplashScreen::closeSplash);
    m_closeTimer.start();
}

void SplashScreen::showAndPaint()
{
    show();
    QElapsedTimer waited;
    waited.start();
    // WaitForMoreEvents sleeps until an event arrives, so the 100 ms are checked only between
    // rounds. User input stays queued for a later loop.
    while (!m_painted && waited.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

void SplashScreen::closeSplash()
{
    // A QTimer repeats by default; stopped here, it doesn't call close() again.
    m_closeTimer.stop();
    close();
}

void SplashScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Timing::mark("splash shown");
}

void SplashScreen::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Only the first paint ends the wait in showAndPaint() and is marked; repaints pass by.
    if (!m_painted) {
        m_painted = true;
        Timing::mark("splash painted");
    }
}
