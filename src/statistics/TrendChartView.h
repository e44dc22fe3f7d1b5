#pragma once
// Draws a WeightTrend with Qt Charts on the navy skin: weight and ideal weight as thin lines with
// small round points, the 7-day average as a bold white line over them, on a date axis. A period
// without records says so in the middle of the plot.

#include "WeightTrend.h"

#include <QChartView>

class QChart;
class QDateTimeAxis;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QTimeZone;
class QValueAxis;

class TrendChartView : public QChartView {
    Q_OBJECT
public:
    explicit TrendChartView(QWidget* parent = nullptr);

    // Shows the trend over the days from firstDay to lastDay (whole TDateTime days). A line
    // with more points than the view has pixel columns is thinned to the lowest and highest
    // point of each column.
    void showTrend(const WeightTrend& trend, double firstDay, double lastDay);

    QLineSeries* weightSeries() const { return m_weight; }
    QLineSeries* idealWeightSeries() const { return m_idealWeight; }
    QLineSeries* averageSeries() const { return m_average; }
    QDateTimeAxis* dateAxis() const { return m_axisX; }
    // The "No records in this period" text; visible only when the trend has no points.
    QGraphicsSimpleTextItem* emptyText() const { return m_empty; }

private:
    void fill(QLineSeries* series, const QList<WeightTrend::Point>& points, int columns, const QTimeZone& zone);
    void placeEmptyText();
    void showToolTip(QLineSeries* series, const QPointF& point, bool state);

    QChart* m_chart;
    QLineSeries* m_weight;
    QLineSeries* m_idealWeight;
    QLineSeries* m_average;
    QDateTimeAxis* m_axisX;
    QValueAxis* m_axisY;
    QGraphicsSimpleTextItem* m_empty;
};
