#include "MovieLayer.h"

#include "ui/FrameStyle.h"

#include <QMovie>
#include <QPainter>

MovieLayer::MovieLayer(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MovieLayer::setMovie(const QString& path)
{
    if (path == m_path && m_movie)
        return;
    m_path = path;
    delete m_movie.data();
    auto* movie = new QMovie(path, QByteArray(), this);
    if (!movie->isValid()) {
        delete movie;
        update();
        return;
    }
    // Decoded frame by frame: keeping every decoded frame cost more memory than a household's records.
    movie->setCacheMode(QMovie::CacheNone);
    connect(movie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
    // A damaged file stops the movie where it broke; the layer keeps quiet about it.
    connect(movie, &QMovie::error, movie, &QMovie::stop);
    m_movie = movie;
    m_movie->jumpToFrame(0);
    update();
}

void MovieLayer::play()
{
    if (!m_movie)
        return;
    if (m_movie->state() == QMovie::Paused)
        m_movie->setPaused(false);
    else if (m_movie->state() == QMovie::NotRunning)
        m_movie->start();
}

bool MovieLayer::isPlaying() const
{
    return m_movie && m_movie->state() == QMovie::Running;
}

void MovieLayer::hideEvent(QHideEvent* event)
{
    // Nobody watches a detached frame; the next Play goes on from here.
    if (m_movie && m_movie->state() == QMovie::Running)
        m_movie->setPaused(true);
    QWidget::hideEvent(event);
}

void MovieLayer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), FrameStyle::clNavy);
    if (!m_movie)
        return;
    const QPixmap frame = m_movie->currentPixmap();
    if (frame.isNull())
        return;
    QSize size = frame.size();
    size.scale(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, frame);
}
