#include "WeightChartView.h"

#include "NavyChart.h"
#include "ui/SkinPicture.h"
#include "ui/Fonts.h"
#include "ui/FrameStyle.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLinearGradient>
#include <QPixmap>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal BarWidth = 0.8;   // share of an X position the bars of one position take
constexpr qreal WallSize = 5;     // thickness of the left and bottom walls
constexpr qreal MarkArrow = 6;    // length of a mark's arrow line above its bar
constexpr qreal CaptionGap = 6;   // least room between two bottom-axis captions

// Z order among the chart's own items: plot area 0, shades 1, grid 2, axes 3, series 4, legend 5.
constexpr qreal WallZ = 1.5;
constexpr qreal DepthZ = 3.5;
constexpr qreal MarkZ = 5.5;

QColor colorOf(std::uint32_t rgb)
{
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QBrush barBrush(const QColor& color)
{
    // Lit from the left, like a rounded block: gives the flat bars some body.
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, color.lighter(135));
    gradient.setColorAt(0.45, color);
    gradient.setColorAt(1, color.darker(140));
    return QBrush(gradient);
}

// The height a bar is drawn to: a value no chart can place (a damaged record) stands as 0, one
// beyond any body's measure reaches the limit, so the axis keeps a range it can divide.
double barValue(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    return std::clamp(value, -ChartModel::DisplayLimit, ChartModel::DisplayLimit);
}

QBrush plotTile()
{
    const QPixmap tile = SkinPicture::pixmap(QStringLiteral(":/skin/chart-tile.png"));
    if (!tile.isNull())
        return QBrush(tile);
    return QBrush(FrameStyle::chartPlotNavy); // the picture is part of the skin; without it a plain deep navy
}

} // namespace

WeightChartView::WeightChartView(QWidget* parent)
    : QChartView(parent)
    , m_chart(new QChart)
    , m_bars(new QBarSeries)
    , m_axisX(new QBarCategoryAxis)
    , m_axisY(new QValueAxis)
    , m_foot(new QGraphicsSimpleTextItem)
{
    NavyChart::setUp(this, m_chart);

    const QFont bold = Fonts::arial(11, true);
    const QFont plain = Fonts::arial(11, false);

    m_chart->setTitle(m_model.title());
    m_chart->setTitleFont(bold);
    m_chart->setTitleBrush(FrameStyle::textOnNavy);
    m_chart->setPlotAreaBackgroundBrush(plotTile());
    m_chart->setPlotAreaBackgroundPen(QPen(FrameStyle::lineOnNavy, 1));
    m_chart->setPlotAreaBackgroundVisible(true);

    QLegend* legend = m_chart->legend();
    legend->setAlignment(Qt::AlignTop);
    legend->setFont(plain);
    legend->setLabelColor(FrameStyle::textOnNavy);
    legend->setMarkerShape(QLegend::MarkerShapeRectangle);
    legend->setContentsMargins(0, 0, 0, 0);

    m_bars->setBarWidth(BarWidth);
    m_chart->addSeries(m_bars);

    const QPen axisPen(FrameStyle::lineOnNavy, 1);
    QPen gridPen(FrameStyle::chartGrid, 1, Qt::DotLine);
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(m_axisX), static_cast<QAbstractAxis*>(m_axisY)}) {
        axis->setLinePen(axisPen);
        axis->setGridLinePen(gridPen);
        axis->setLabelsBrush(FrameStyle::textOnNavy);
        axis->setTitleBrush(FrameStyle::textOnNavy);
        axis->setTitleFont(bold);
    }
    m_axisX->setLabelsFont(bold);
    m_axisX->setGridLineVisible(false);
    // Captions are thinned out to what fits rather than cut to "...".
    m_axisX->setTruncateLabels(false);
    m_axisY->setLabelsFont(plain);
    m_axisY->setTitleText(m_model.leftAxisTitle());
    m_axisY->setLabelFormat(QStringLiteral("%.0f"));
    m_axisY->setMinorTickCount(0);
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);
    m_bars->attachAxis(m_axisX);
    m_bars->attachAxis(m_axisY);

    m_foot->setParentItem(m_chart);
    m_foot->setFont(bold);
    m_foot->setBrush(FrameStyle::textOnNavy);
    m_foot->setZValue(MarkZ);

    connect(m_chart, &QChart::plotAreaChanged, this, &WeightChartView::placeDecorations);
    connect(m_bars, &QBarSeries::hovered, this, [this](bool status, int index, QBarSet* set) {
        const int shown = m_bars->barSets().indexOf(set);
        if (!status || shown < 0) {
            QToolTip::hideText();
            return;
        }
        const int series = m_shownSeries.value(shown);
        const QString text = index < m_model.pointCount(series) ? m_model.markText(series, index) : QString();
        if (!text.isEmpty())
            QToolTip::showText(QCursor::pos(), set->label() + QStringLiteral(": ") + text, this);
    });

    showModel(m_model);
}

void WeightChartView::showModel(const ChartModel& model)
{
    m_model = model;

    m_bars->clear();
    m_shownSeries.clear();
    // Only series with points take a place at each position; with none at all the legend still
    // names the four.
    for (int s = 0; s < ChartModel::SeriesCount; ++s) {
        if (m_model.pointCount(s) > 0)
            m_shownSeries.append(s);
    }
    if (m_shownSeries.isEmpty())
        m_shownSeries = {0, 1, 2, 3};

    double low = 0, high = 0;
    for (int s : std::as_const(m_shownSeries)) {
        const ChartModel::Series& series = m_model.series(s);
        auto* set = new QBarSet(series.title);
        const QColor color = colorOf(series.rgb);
        set->setColor(color);
        set->setBrush(barBrush(color));
        set->setBorderColor(color.darker(170));
        for (const ChartModel::Point& p : series.points) {
            const double v = barValue(p.value);
            set->append(v);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        m_bars->append(set);
    }

    m_captions.clear();
    for (int i = 0; i < m_model.positionCount(); ++i)
        m_captions.append(m_model.positionCaptions.value(i, QString::number(i)));
    m_captionStep = 0;
    showCaptions(1);

    if (high <= low) {
        m_axisY->setRange(0, 100);
    } else {
        // Room above the bars for their depth and marks, below for marks of negative bars.
        const double span = high - low;
        m_axisY->setRange(low < 0 ? low - span * 0.12 : 0, high + span * 0.28);
        m_axisY->applyNiceNumbers();
    }
    // Whole kilograms for bodies; a damaged record's bar reaches far beyond, and its axis is
    // written short so the labels leave room for the plot.
    const bool huge = std::max(std::abs(m_axisY->min()), std::abs(m_axisY->max())) >= 1e6;
    m_axisY->setLabelFormat(huge ? QStringLiteral("%.2g") : QStringLiteral("%.0f"));

    const QStringList foot = m_model.foot();
    m_foot->setText(foot.join(QLatin1Char('\n')));
    const qreal footHeight = foot.isEmpty() ? 0 : m_foot->boundingRect().height() + 2;
    m_chart->setMargins(QMargins(4, 2, 8, 4 + qRound(footHeight)));

    placeDecorations();
}

void WeightChartView::showCaptions(int step)
{
    if (step == m_captionStep)
        return;
    m_captionStep = step;
    QStringList shown;
    for (int i = 0; i < m_captions.size(); ++i) {
        // The axis takes each caption once: two records of one day get distinct, equal-looking
        // ones, and each left-out caption is a different run of zero-width spaces.
        QString caption = i % step == 0 ? m_captions.at(i) : QString(QChar(0x200B));
        while (shown.contains(caption))
            caption.append(QChar(0x200B));
        shown.append(caption);
    }
    // An empty list leaves the axis's old categories standing.
    if (shown.isEmpty())
        m_axisX->clear();
    else
        m_axisX->setCategories(shown);
}

void WeightChartView::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    placeDecorations();
}

void WeightChartView::clearDecorations()
{
    qDeleteAll(m_decorations);
    m_decorations.clear();
}

void WeightChartView::placeDecorations()
{
    if (m_placing)
        return;
    m_placing = true;
    clearDecorations();

    const QRectF plot = m_chart->plotArea();
    const QRectF whole = m_chart->rect();
    m_foot->setPos(whole.center().x() - m_foot->boundingRect().width() / 2,
                   whole.bottom() - m_foot->boundingRect().height() - 3);
    if (plot.width() < 10 || plot.height() < 10) {
        m_placing = false;
        return;
    }

    const int positions = m_model.positionCount();
    const int sets = m_shownSeries.size();
    const qreal unitPx = positions > 0 ? plot.width() / positions : plot.width();

    // Each caption whole and apart from the next: in a busy month only every second (third...)
    // position is named.
    if (positions > 0) {
        const QFontMetricsF captionMetrics(m_axisX->labelsFont());
        qreal widest = 0;
        for (const QString& caption : std::as_const(m_captions))
            widest = std::max(widest, captionMetrics.horizontalAdvance(caption));
        const qreal room = widest + CaptionGap;
        showCaptions(std::clamp(static_cast<int>(std::ceil(room / unitPx - 1e-9)), 1, positions));
    }
    const qreal barPx = unitPx * BarWidth / std::max(1, sets);
    const qreal depth = std::clamp(barPx * 0.3, 3.0, 8.0);

    auto add = [this](QGraphicsItem* item, qreal z) {
        item->setZValue(z);
        m_decorations.append(item);
        return item;
    };

    // Walls: a floor and a left wall receding by the bars' depth, each with a white edge of its size.
    const QColor& wallFill = FrameStyle::chartWall;
    auto* floor = new QGraphicsPolygonItem(QPolygonF({plot.bottomLeft(), plot.bottomRight(),
                                                      plot.bottomRight() + QPointF(0, -depth),
                                                      plot.bottomLeft() + QPointF(depth, -depth)}), m_chart);
    floor->setBrush(wallFill);
    floor->setPen(Qt::NoPen);
    add(floor, WallZ);
    auto* leftWall = new QGraphicsPolygonItem(QPolygonF({plot.bottomLeft(), plot.topLeft(),
                                                         plot.topLeft() + QPointF(depth, 0),
                                                         plot.bottomLeft() + QPointF(depth, -depth)}), m_chart);
    leftWall->setBrush(wallFill);
    leftWall->setPen(Qt::NoPen);
    add(leftWall, WallZ);
    auto* bottomEdge = new QGraphicsRectItem(QRectF(plot.left() - WallSize, plot.bottom(), plot.width() + WallSize, WallSize), m_chart);
    bottomEdge->setBrush(FrameStyle::lineOnNavy);
    bottomEdge->setPen(QPen(FrameStyle::chartWallEdge, 1));
    add(bottomEdge, DepthZ);
    auto* leftEdge = new QGraphicsRectItem(QRectF(plot.left() - WallSize, plot.top(), WallSize, plot.height()), m_chart);
    leftEdge->setBrush(FrameStyle::lineOnNavy);
    leftEdge->setPen(QPen(FrameStyle::chartWallEdge, 1));
    add(leftEdge, DepthZ);

    if (positions == 0) {
        m_placing = false;
        return;
    }

    const QFont markFont = Fonts::arial(11, false);
    const QFontMetricsF metrics(markFont);
    struct Mark {
        QString text;
        QPointF anchor; // top centre of the bar's front face
        qreal barTop;
    };
    QList<Mark> marks;

    const QPolygonF plotShape(plot);
    for (int j = 0; j < sets; ++j) {
        const int s = m_shownSeries.at(j);
        const QColor color = colorOf(m_model.series(s).rgb);
        for (int i = 0; i < m_model.pointCount(s); ++i) {
            // A figure that is no number has no bar to dress and no mark.
            if (!std::isfinite(m_model.value(s, i)))
                continue;
            const double v = barValue(m_model.value(s, i));
            const qreal xc = i - BarWidth / 2 + (j + 0.5) * BarWidth / sets;
            const QPointF top = m_chart->mapToPosition(QPointF(xc, v), m_bars);
            const QPointF base = m_chart->mapToPosition(QPointF(xc, 0), m_bars);
            const qreal x0 = top.x() - barPx / 2, x1 = top.x() + barPx / 2;
            const qreal yTop = std::min(top.y(), base.y()), yBottom = std::max(top.y(), base.y());

            // The last bar's depth would reach past the plot's right edge in a busy month.
            auto* lid = new QGraphicsPolygonItem(QPolygonF({QPointF(x0, yTop), QPointF(x1, yTop),
                                                            QPointF(x1 + depth, yTop - depth), QPointF(x0 + depth, yTop - depth)})
                                                     .intersected(plotShape), m_chart);
            lid->setBrush(color.lighter(150));
            lid->setPen(QPen(color.darker(170), 0.5));
            add(lid, DepthZ);
            auto* side = new QGraphicsPolygonItem(QPolygonF({QPointF(x1, yTop), QPointF(x1 + depth, yTop - depth),
                                                             QPointF(x1 + depth, yBottom - depth), QPointF(x1, yBottom)})
                                                      .intersected(plotShape), m_chart);
            side->setBrush(color.darker(190));
            side->setPen(QPen(color.darker(220), 0.5));
            add(side, DepthZ);

            const QString text = m_model.markText(s, i);
            if (!text.isEmpty())
                marks.append({text, QPointF(top.x() + depth / 2, yTop - depth), yTop});
        }
    }

    // Marks stand upright, one lifted over its neighbour's where two would meet; when that
    // leaves marks out (a busy month) they are all turned to read upwards, whichever shows more.
    // A mark that would still cover another is left out: its value shows as the bar's tooltip.
    const qreal boxPad = 2;
    const qreal boxH = metrics.height() + 2;
    const qreal turnedW = std::ceil(metrics.height());
    auto layOut = [&](bool turned, int& dropped) {
        QList<QRectF> boxes;
        QList<QRectF> taken;
        dropped = 0;
        auto overlaps = [&](const QRectF& r) {
            // Boxes may share an edge.
            const QRectF inner = r.adjusted(0.5, 0.5, -0.5, -0.5);
            return std::any_of(taken.cbegin(), taken.cend(), [&](const QRectF& t) { return t.intersects(inner); });
        };
        for (const Mark& mark : std::as_const(marks)) {
            const qreal w = metrics.horizontalAdvance(mark.text) + 2 * boxPad;
            // A turned mark is as narrow as its text is high, to sit over a thin bar.
            QRectF box = turned ? QRectF(mark.anchor.x() - turnedW / 2, mark.anchor.y() - MarkArrow - w, turnedW, w)
                                : QRectF(mark.anchor.x() - w / 2, mark.anchor.y() - MarkArrow - boxH, w, boxH);
            // Keep the mark inside the plot; one that can't fit there (a plot squeezed small)
            // is left out like a covered one.
            if (box.right() > plot.right())
                box.moveRight(plot.right());
            if (box.left() < plot.left())
                box.moveLeft(plot.left());
            if (box.top() < plot.top())
                box.moveTop(plot.top());
            if (overlaps(box) && !turned) {
                const QRectF lifted = box.translated(0, -boxH - 1);
                if (lifted.top() >= plot.top() && !overlaps(lifted))
                    box = lifted;
            }
            if (!plot.contains(box) || overlaps(box)) {
                ++dropped;
                boxes.append(QRectF());
                continue;
            }
            taken.append(box);
            boxes.append(box);
        }
        return boxes;
    };
    int droppedUpright = 0, droppedTurned = 0;
    bool turned = false;
    QList<QRectF> boxes = layOut(false, droppedUpright);
    if (droppedUpright > 0) {
        QList<QRectF> turnedBoxes = layOut(true, droppedTurned);
        if (droppedTurned < droppedUpright) {
            boxes = turnedBoxes;
            turned = true;
        }
    }

    for (int k = 0; k < marks.size(); ++k) {
        const Mark& mark = marks.at(k);
        const QRectF box = boxes.at(k);
        if (box.isNull())
            continue;
        // A mark pushed down onto its bar by the plot's top needs no arrow.
        if (box.bottom() < mark.anchor.y()) {
            auto* arrow = new QGraphicsLineItem(QLineF(mark.anchor, QPointF(mark.anchor.x(), box.bottom())), m_chart);
            arrow->setPen(QPen(FrameStyle::lineOnNavy, 1));
            add(arrow, MarkZ);
        }
        auto* frame = new QGraphicsRectItem(box, m_chart);
        frame->setBrush(FrameStyle::infoFill);
        frame->setPen(QPen(FrameStyle::chartMarkEdge, 1));
        add(frame, MarkZ);
        auto* label = new QGraphicsSimpleTextItem(mark.text, frame);
        label->setFont(markFont);
        label->setBrush(FrameStyle::valueText);
        if (turned) {
            label->setRotation(-90);
            label->setPos(box.left(), box.bottom() - boxPad);
        } else {
            label->setPos(box.left() + boxPad, box.top() + 1);
        }
    }
    m_placing = false;
}
