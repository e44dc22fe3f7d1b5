#include "TrendChartView.h"

#include "ChartModel.h"
#include "LocalMidnights.h"
#include "NavyChart.h"
#include "store/Clock.h"
#include "store/DayNumber.h"
#include "ui/Fonts.h"
#include "ui/FrameStyle.h"

#include <QChart>
#include <QCursor>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QTimeZone>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

const QColor& Navy = FrameStyle::clNavy;
const QColor& GridColour = FrameStyle::skinLight;
const QColor& WeightColour = FrameStyle::weightRed;
const QColor& IdealWeightColour = FrameStyle::idealWeightGreen;
constexpr int MinPointGap = 8;                    // pixels between points shown on average
constexpr qreal ToolTipReach = 6;                 // pixels from a point that still name it
constexpr int CaptionHeight = 16;                 // the room under the plot for the caption

QLineSeries* makeLine(const QString& name, const QColor& colour, qreal width, bool points,
                      Qt::PenCapStyle cap = Qt::RoundCap)
{
    auto* series = new QLineSeries;
    series->setName(name);
    series->setUseOpenGL(false);
    series->setPen(QPen(colour, width, Qt::SolidLine, cap, Qt::RoundJoin));
    series->setPointsVisible(points);
    series->setMarkerSize(3);
    return series;
}

} // namespace

TrendChartView::TrendChartView(QWidget* parent)
    : QChartView(parent)
    , m_chart(new QChart)
    , m_weight(makeLine(tr("Weight"), WeightColour, 1, true))
    , m_idealWeight(makeLine(tr("Ideal weight"), IdealWeightColour, 1, true))
    // A line is drawn segment by segment: a round end on each is most of the drawing of a
    // wide line, and square ends close the joints as well at this width.
    , m_average(makeLine(tr("7-day average"), FrameStyle::lineOnNavy, 3, false, Qt::SquareCap))
    , m_smoothed(makeLine(tr("Trend"), FrameStyle::accent, 2, false))
    , m_goal(makeLine(tr("Goal"), FrameStyle::goalGreen, 1, false))
    , m_projection(makeLine(tr("Projection"), FrameStyle::accent, 2, false))
    , m_axisX(new QDateTimeAxis)
    , m_axisY(new QValueAxis)
    , m_empty(new QGraphicsSimpleTextItem(tr("No records in this period")))
    , m_goalText(new QGraphicsSimpleTextItem)
    , m_caption(new QGraphicsSimpleTextItem)
{
    NavyChart::setUp(this, m_chart);

    const QFont bold = Fonts::arial(11, true);
    const QFont plain = Fonts::arial(11, false);

    m_chart->setMargins(QMargins(4, 2, 10, 4 + CaptionHeight));
    m_chart->setPlotAreaBackgroundBrush(Navy);
    m_chart->setPlotAreaBackgroundPen(QPen(FrameStyle::lineOnNavy, 1));
    m_chart->setPlotAreaBackgroundVisible(true);

    QLegend* legend = m_chart->legend();
    legend->setAlignment(Qt::AlignTop);
    legend->setFont(plain);
    legend->setLabelColor(FrameStyle::textOnNavy);
    legend->setContentsMargins(0, 0, 0, 0);

    const QPen axisPen(FrameStyle::lineOnNavy, 1);
    const QPen gridPen(GridColour, 1, Qt::DotLine);
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(m_axisX), static_cast<QAbstractAxis*>(m_axisY)}) {
        axis->setLinePen(axisPen);
        axis->setGridLinePen(gridPen);
        axis->setLabelsBrush(FrameStyle::textOnNavy);
        axis->setLabelsFont(plain);
        axis->setTitleBrush(FrameStyle::textOnNavy);
        axis->setTitleFont(bold);
    }
    m_axisX->setTickCount(5);
    m_axisY->setTitleText(tr("Kg"));
    m_axisY->setLabelFormat(QStringLiteral("%.0f"));
    m_axisY->setMinorTickCount(0);
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);

    m_smoothed->setPen(QPen(FrameStyle::accent, 2, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    m_goal->setPen(QPen(FrameStyle::goalGreen, 1, Qt::DashLine));
    m_projection->setPen(QPen(FrameStyle::accent, 2, Qt::DotLine, Qt::RoundCap));
    // Named and drawn in this order: the average and the trend over the lines, the goal and the
    // way to it last.
    for (QLineSeries* series : {m_weight, m_idealWeight, m_average, m_smoothed, m_goal, m_projection}) {
        m_chart->addSeries(series);
        series->attachAxis(m_axisX);
        series->attachAxis(m_axisY);
    }
    // The goal's figure and the caption name them.
    for (QLineSeries* series : {m_goal, m_projection}) {
        for (QLegendMarker* marker : legend->markers(series))
            marker->setVisible(false);
    }
    // Tooltips name the point under the mouse, whichever line it is on.
    setMouseTracking(true);

    m_empty->setParentItem(m_chart);
    m_empty->setFont(bold);
    m_empty->setBrush(FrameStyle::textOnNavy);
    m_empty->setZValue(10);
    m_goalText->setParentItem(m_chart);
    m_goalText->setFont(plain);
    m_goalText->setBrush(FrameStyle::goalGreen);
    m_goalText->setZValue(10);
    m_caption->setParentItem(m_chart);
    m_caption->setFont(plain);
    m_caption->setBrush(FrameStyle::textOnNavy);
    m_caption->setZValue(10);
    connect(m_chart, &QChart::plotAreaChanged, this, &TrendChartView::placeTexts);

    const auto [firstDay, lastDay] = WeightTrend().daysShown(WeightTrend::Last30Days, Clock::today());
    showTrend(WeightTrend(), firstDay, lastDay);
}

QList<QPointF> TrendChartView::xyOf(const QList<WeightTrend::Point>& points, LocalMidnights& midnights)
{
    QList<QPointF> xy;
    xy.reserve(points.size());
    double lastDay = NAN;
    qint64 lastMsecs = 0;
    for (const WeightTrend::Point& p : points) {
        if (p.day != lastDay) {
            lastDay = p.day;
            lastMsecs = midnights.msecsOf(p.day);
        }
        xy.append(QPointF(static_cast<qreal>(lastMsecs), p.value));
    }
    return xy;
}

void TrendChartView::showTrend(const WeightTrend& trend, double firstDay, double lastDay, double goal,
                               const TrendLine::Outlook& outlook)
{
    // A low and a high point per pixel column of the plot at most (of the whole view before
    // the chart's first layout).
    const qreal plotWidth = m_chart->plotArea().width();
    const int columns = std::max(1, plotWidth >= 1 ? static_cast<int>(plotWidth) : width());
    const QList<WeightTrend::Point> weight = WeightTrend::thinned(trend.weight, columns);
    const QList<WeightTrend::Point> idealWeight = WeightTrend::thinned(trend.idealWeight, columns);
    // The wide, smooth lines keep their look with a low and a high point every other column,
    // at half the drawing.
    const QList<WeightTrend::Point> average = WeightTrend::thinned(trend.average, std::max(1, columns / 2));
    const QList<WeightTrend::Point> smoothed = WeightTrend::thinned(trend.smoothed, std::max(1, columns / 2));

    if (lastDay <= firstDay) {
        firstDay -= 1;
        lastDay += 1;
    }
    // The projection runs on to the day the goal is reached; the axis goes on up to half the
    // days shown (a month at least) to show it, and a goal further ahead is cut at its edge.
    const bool hasGoal = std::isfinite(goal) && std::abs(goal) < ChartModel::DisplayLimit;
    QList<WeightTrend::Point> projection;
    if (hasGoal && outlook.kind == TrendLine::Outlook::Toward && !trend.smoothed.isEmpty()) {
        const WeightTrend::Point from = trend.smoothed.last();
        if (outlook.day > lastDay)
            lastDay = std::min(outlook.day, lastDay + std::max((lastDay - firstDay) / 2, 30.0));
        const double to = std::min(outlook.day, lastDay);
        if (to > from.day)
            projection = {from, {to, from.value + (goal - from.value) * (to - from.day) / (outlook.day - from.day)}};
    }
    const QList<WeightTrend::Point> goalLine =
        hasGoal ? QList<WeightTrend::Point>{{firstDay, goal}, {lastDay, goal}} : QList<WeightTrend::Point>();

    // Every line is emptied before the axes move and filled after: a line lays itself out anew
    // on each change of either axis, and an empty one costs nothing to lay out.
    for (QLineSeries* series : {m_weight, m_idealWeight, m_average, m_smoothed, m_goal, m_projection}) {
        if (series->count() > 0)
            series->clear();
    }
    // Points closer than a few pixels would merge into a band that hides the line.
    m_weight->setPointsVisible(weight.size() * MinPointGap <= columns);
    m_idealWeight->setPointsVisible(idealWeight.size() * MinPointGap <= columns);

    LocalMidnights midnights(QTimeZone::systemTimeZone());
    m_axisX->setRange(QDateTime::fromMSecsSinceEpoch(midnights.msecsOf(firstDay)),
                      QDateTime::fromMSecsSinceEpoch(midnights.msecsOf(lastDay)));
    // Day and month for a few months, month and year beyond.
    // The ticks fall on any day, not on the first of a month: a month alone would name the
    // wrong place on the axis.
    m_axisX->setFormat(lastDay - firstDay <= 120 ? QStringLiteral("d MMM") : QStringLiteral("d MMM yy"));

    // A figure no body has (a damaged record) stays out of the range, as in the bar charts: the
    // axis would read "inf" or squeeze every real weight into one line.
    double low = INFINITY, high = -INFINITY;
    for (const QList<WeightTrend::Point>* line : {&weight, &idealWeight, &goalLine, &std::as_const(projection)}) {
        for (const WeightTrend::Point& p : *line) {
            if (!(std::abs(p.value) < ChartModel::DisplayLimit))
                continue;
            low = std::min(low, double(p.value));
            high = std::max(high, double(p.value));
        }
    }
    if (!(low <= high)) {
        m_axisY->setRange(0, 100);
        m_axisY->setTickCount(5);
        m_axisY->setLabelFormat(QStringLiteral("%.0f"));
    } else if (high - low > 1e6) {
        // A damaged figure far beyond any body: the scale is written short to leave the plot room.
        m_axisY->setRange(low, high);
        m_axisY->setTickCount(5);
        m_axisY->setLabelFormat(QStringLiteral("%.2g"));
    } else {
        // Round steps of 1, 2 or 5 times a power of ten, as few as keep at most 7 of them, so
        // that a kilogram's wobble still shows beside a distant ideal weight.
        const double pad = std::max((high - low) * 0.05, 0.5);
        low -= pad;
        high += pad;
        double step = std::pow(10.0, std::floor(std::log10((high - low) / 7)));
        for (double factor : {1.0, 2.0, 5.0, 10.0}) {
            if ((high - low) / (step * factor) <= 7) {
                step *= factor;
                break;
            }
        }
        low = std::floor(low / step) * step;
        high = std::ceil(high / step) * step;
        m_axisY->setRange(low, high);
        m_axisY->setTickCount(static_cast<int>(std::lround((high - low) / step)) + 1);
        m_axisY->setLabelFormat(step < 1 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    }
    // The axes' new labels laid out before the lines are filled: a plot area changed by them
    // would lay every line out a second time, and from the event loop, after the first
    // painting, paint the chart twice. A hidden chart has no size yet.
    if (isVisible())
        m_chart->layout()->activate();
    // One replace a line: a single layout instead of one per point.
    // Each point of a line costs its layout and its painting. One within a quarter of a pixel of
    // where the line would pass without it changes nothing one sees, unless it is marked as a
    // record: a steady ideal weight is drawn from its ends, the smooth lines from their bends.
    const QRectF plot = m_chart->plotArea();
    const double dayWidth = plot.width() / (lastDay - firstDay);
    const double valueHeight = plot.height() / (m_axisY->max() - m_axisY->min());
    const auto drawn = [&](const QList<WeightTrend::Point>& line, const QLineSeries* series) {
        return series->pointsVisible() ? line : WeightTrend::simplified(line, dayWidth, valueHeight, 0.25);
    };
    m_weight->replace(xyOf(drawn(weight, m_weight), midnights));
    m_idealWeight->replace(xyOf(drawn(idealWeight, m_idealWeight), midnights));
    m_average->replace(xyOf(drawn(average, m_average), midnights));
    m_smoothed->replace(xyOf(drawn(smoothed, m_smoothed), midnights));
    m_goal->replace(xyOf(goalLine, midnights));
    m_projection->replace(xyOf(projection, midnights));
    m_empty->setVisible(trend.isEmpty());
    m_goalText->setText(hasGoal ? QLocale().toString(goal, 'f', 1) : QString());
    m_goalText->setVisible(hasGoal);
    m_caption->setText(hasGoal ? TrendLine::caption(outlook) : QString());
    placeTexts();
}

void TrendChartView::placeTexts()
{
    const QRectF plot = m_chart->plotArea();
    const QRectF text = m_empty->boundingRect();
    m_empty->setPos(plot.center().x() - text.width() / 2, plot.center().y() - text.height() / 2);

    if (m_goal->count() > 0) {
        const QPointF end = m_chart->mapToPosition(m_goal->at(m_goal->count() - 1), m_goal);
        const QRectF figure = m_goalText->boundingRect();
        // Above the line at its right end, below it where the plot's top would cut it.
        const qreal above = end.y() - figure.height() - 1;
        m_goalText->setPos(plot.right() - figure.width() - 3, above >= plot.top() ? above : end.y() + 1);
    }
    m_caption->setPos(plot.left(), m_chart->rect().bottom() - CaptionHeight - 3);
}

QString TrendChartView::pointTextAt(const QPoint& viewPos) const
{
    const QPointF at = m_chart->mapFromScene(mapToScene(viewPos));
    QLineSeries* nearestSeries = nullptr;
    QPointF nearest;
    // The first line named wins a tie: the weight under the average drawn over it.
    qreal best = ToolTipReach * ToolTipReach * 1.0001;
    for (QLineSeries* series : {m_weight, m_idealWeight, m_average, m_smoothed}) {
        if (!series->isVisible())
            continue;
        for (const QPointF& p : series->points()) {
            const QPointF d = m_chart->mapToPosition(p, series) - at;
            const qreal distance = d.x() * d.x() + d.y() * d.y();
            if (distance < best) {
                best = distance;
                nearest = p;
                nearestSeries = series;
            }
        }
    }
    if (!nearestSeries)
        return QString();
    const QDate date = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(nearest.x())).date();
    return tr("%1: %2 Kg\n%3")
        .arg(nearestSeries->name(), QString::number(nearest.y(), 'f', 1),
             QLocale::system().toString(date, QLocale::ShortFormat));
}

void TrendChartView::mouseMoveEvent(QMouseEvent* event)
{
    QChartView::mouseMoveEvent(event);
    const QString text = pointTextAt(event->position().toPoint());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
}

void TrendChartView::leaveEvent(QEvent* event)
{
    QToolTip::hideText();
    QChartView::leaveEvent(event);
}
