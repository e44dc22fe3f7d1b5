#pragma once
// Work done while the program waits, so that the click that needs it finds it done.

#include <QPixmap>
#include <QTimer>
#include <QWidget>

// A hidden widget painted once into a pixmap thrown away: its style sheets applied, its fonts'
// glyphs cached and its texts laid out, so that its first showing costs what a later one does.
inline void paintAhead(QWidget* widget)
{
    widget->ensurePolished();
    QPixmap warm(widget->size() * widget->devicePixelRatio());
    warm.setDevicePixelRatio(widget->devicePixelRatio());
    widget->render(&warm);
}

// A single-shot timer for work made ahead: it fires a moment after the click that asked for the
// work has been repainted (a zero timer, a posted call, would go before that repainting), and
// asks while it runs are one (see askWorkAhead).
inline QTimer* workAheadTimer(QObject* owner)
{
    constexpr int DelayMs = 100;
    auto* timer = new QTimer(owner);
    timer->setSingleShot(true);
    timer->setInterval(DelayMs);
    return timer;
}

inline void askWorkAhead(QTimer* timer)
{
    if (!timer->isActive())
        timer->start();
}
