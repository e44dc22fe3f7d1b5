/*
 * Gives a chart view and its chart one flat navy look, and hands the chart to the view.
 */
#include "NavyChart.h"

#include "ui/FrameStyle.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>

namespace NavyChart {

void setUp(QChartView* view, QChart* chart)
{
    const QColor& navy = FrameStyle::clNavy;
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setBackgroundBrush(navy);
    view->setChart(chart);

    chart->setBackgroundBrush(navy);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setAnimationOptions(QChart::NoAnimation);
    // The chart's layout has margins of its own, which would leave a band of background around the
    // contents.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
}

} // namespace NavyChart
