#pragma once
// Draws a ChartModel with Qt Charts: the four series side by side at each X position, on the
// navy skin with a tiled plot area, marks above the bars, a layered (depth and walls) look and
// the foot text under the plot. A position takes at least a few pixels a bar: when the plot has
// no room for all, the chart is thinned (ChartModel::thinnedTo) and a bar's tooltip gives every
// value it stands for.

#include "ChartModel.h"

#include <QChartView>
#include <QList>
#include <QRectF>

class QBarSeries;
class QBarSet;
class QChart;
class QGraphicsItem;
class QGraphicsSimpleTextItem;
class QValueAxis;

class WeightChartView : public QChartView {
    Q_OBJECT
public:
    explicit WeightChartView(QWidget* parent = nullptr);

    // Shows the model's current content; the view keeps its own copy.
    void showModel(const ChartModel& model);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeDecorations();
    // Draws these positions of the model, `width` pixels wide in all.
    void showSlots(const QList<ChartModel::Slot>& drawn, qreal width);
    // The positions the plot has room for, drawn.
    void showSlotsFor(const QRectF& plot);
    void placeCaptions(const QRectF& plot);
    void clearDecorations();
    QString toolTip(int series, int slot) const;

    ChartModel m_model;
    QChart* m_chart;
    QBarSeries* m_bars;
    QValueAxis* m_axisX;
    QValueAxis* m_axisY;
    QGraphicsSimpleTextItem* m_foot;
    QList<ChartModel::Group> m_groups;   // the model's groups of positions under one caption
    QList<ChartModel::Slot> m_slots;     // the model's positions drawn, left to right
    qreal m_slotsWidth = 0;              // the plot width the X range was set for
    QList<int> m_shownSeries;            // model series index of each bar set shown
    QList<QGraphicsItem*> m_decorations; // marks, depth faces and walls, rebuilt on each layout
    bool m_placing = false;
    bool m_placed = false;               // the decorations stand for this model on this plot
    QRectF m_placedPlot;
    QRectF m_placedWhole;

};
