#pragma once
// Draws a ChartModel with Qt Charts: the four series side by side at each X position, on the
// navy skin with a tiled plot area, marks above the bars, a layered (depth and walls) look and
// the foot text under the plot.

#include "ChartModel.h"

#include <QChartView>
#include <QList>
#include <QStringList>

class QBarCategoryAxis;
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
    // Names every step-th X position on the bottom axis, the others stay blank.
    void showCaptions(int step);
    void clearDecorations();

    ChartModel m_model;
    QChart* m_chart;
    QBarSeries* m_bars;
    QBarCategoryAxis* m_axisX;
    QValueAxis* m_axisY;
    QGraphicsSimpleTextItem* m_foot;
    QStringList m_captions;              // the model's caption of each X position
    int m_captionStep = 0;               // every how many positions a caption shows
    QList<int> m_shownSeries;            // model series index of each bar set shown
    QList<QGraphicsItem*> m_decorations; // marks, depth faces and walls, rebuilt on each layout
    bool m_placing = false;
};
