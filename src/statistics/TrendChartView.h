#pragma once
// Draws a WeightTrend with Qt Charts on the navy skin: weight and ideal weight as thin lines with
// small round points, the 7-day average as a bold white line over them, the smoothed trend beside
// it, on a date axis; with a goal, its dashed line, the trend's projection toward it and a
// caption under the plot. A period without records says so in the middle of the plot.

#include "TrendLine.h"
#include "WeightTrend.h"

#include <QChartView>

class LocalMidnights;
class QChart;
class QDateTimeAxis;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QValueAxis;

class TrendChartView : public QChartView {
    Q_OBJECT
public:
    explicit TrendChartView(QWidget* parent = nullptr);

    // Shows the trend over the days from firstDay to lastDay (whole TDateTime days). A line
    // with more points than the view has pixel columns is thinned to the lowest and highest
    // point of each column.
    // With a goal weight (NaN: none) and what the whole history's trend says about it.
    void showTrend(const WeightTrend& trend, double firstDay, double lastDay, double goal = NAN,
                   const TrendLine::Outlook& outlook = {});

    // The text the tooltip shows for the point of any line within a few pixels of `viewPos`
    // (viewport coordinates), the nearest one; empty when none is that near.
    QString pointTextAt(const QPoint& viewPos) const;

    QLineSeries* weightSeries() const { return m_weight; }
    QLineSeries* idealWeightSeries() const { return m_idealWeight; }
    QLineSeries* averageSeries() const { return m_average; }
    QLineSeries* smoothedSeries() const { return m_smoothed; }
    QLineSeries* goalSeries() const { return m_goal; }
    QLineSeries* projectionSeries() const { return m_projection; }
    QValueAxis* valueAxis() const { return m_axisY; }
    QGraphicsSimpleTextItem* goalText() const { return m_goalText; }
    QGraphicsSimpleTextItem* caption() const { return m_caption; }
    QDateTimeAxis* dateAxis() const { return m_axisX; }
    // The "No records in this period" text; visible only when the trend has no points.
    QGraphicsSimpleTextItem* emptyText() const { return m_empty; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    static QList<QPointF> xyOf(const QList<WeightTrend::Point>& points, LocalMidnights& midnights);
    void placeTexts();

    QChart* m_chart;
    QLineSeries* m_weight;
    QLineSeries* m_idealWeight;
    QLineSeries* m_average;
    QLineSeries* m_smoothed;
    QLineSeries* m_goal;
    QLineSeries* m_projection;
    QDateTimeAxis* m_axisX;
    QValueAxis* m_axisY;
    QGraphicsSimpleTextItem* m_empty;
    QGraphicsSimpleTextItem* m_goalText;
    QGraphicsSimpleTextItem* m_caption;
};
