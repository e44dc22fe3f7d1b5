#include "SplashScreen.h"

#include "JpegImage.h"
#include "ui/SkinPicture.h"
#include "Timing.h"
#include "ui/Fonts.h"
#include "ui/FrameStyle.h"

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

} // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("splashScreen"));
    setWindowTitle(QStringLiteral("SplashForm"));
    setModal(true);

    QImage picture = SkinPicture::image(QStringLiteral(":/skin/splash.jpg"), JpegImage::load);
    if (picture.isNull())
        picture = fallbackPicture();

    pictureLabel = new QLabel(this);
    pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    pictureLabel->setAlignment(Qt::AlignCenter);
    pictureLabel->setPixmap(QPixmap::fromImage(picture));
    const QSize size = picture.deviceIndependentSize().toSize();
    pictureLabel->setGeometry(0, 0, size.width(), size.height());
    setFixedSize(size);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    closeTimer.setObjectName(QStringLiteral("closeTimer"));
    closeTimer.setInterval(1000);
    connect(&closeTimer, &QTimer::timeout, this, &SplashScreen::closeSplash);
    closeTimer.start();
}

void SplashScreen::showAndPaint()
{
    show();
    QElapsedTimer waited;
    waited.start();
    while (!m_painted && waited.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

void SplashScreen::closeSplash()
{
    closeTimer.stop();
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
    if (!m_painted) {
        m_painted = true;
        Timing::mark("splash painted");
    }
}
