#pragma once
// A hidden widget painted once into a pixmap thrown away: its style sheets applied, its fonts'
// glyphs cached and its texts laid out while the program waits, so that its first showing costs
// what a later one does.

#include <QPixmap>
#include <QWidget>

inline void paintAhead(QWidget* widget)
{
    widget->ensurePolished();
    QPixmap warm(widget->size() * widget->devicePixelRatio());
    warm.setDevicePixelRatio(widget->devicePixelRatio());
    widget->render(&warm);
}
