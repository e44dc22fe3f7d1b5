#include "WeightChartView.h"

#include "NavyChart.h"
#include "ui/SkinPicture.h"
#include "ui/Fonts.h"
#include "ui/FrameStyle.h"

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
#include <QtMath>
#include <QScopedValueRollback>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal BarWidth = 0.8;   // share of an X position the bars of one position take
constexpr qreal WallSize = 5;     // thickness of the left and bottom walls
constexpr qreal MarkArrow = 6;    // length of a mark's arrow line above its bar
constexpr qreal MarkGap = 3;      // least room between two marks side by side
constexpr qreal CaptionGap = 6;   // least room between two bottom-axis captions
constexpr qreal MinBarPx = 2;     // the narrowest bar drawn: below it the chart is thinned
constexpr qreal FlatBarPx = 5;    // bars narrower are drawn flat: no depth, no shading to see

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

// Qt Charts' nice numbers (Heckbert's loose labels): the range widened to whole steps of 1, 2 or
// 5 times a power of ten, about as many as the ticks before, and the ticks that makes.
qreal niceNumber(qreal x, bool ceiling)
{
    const qreal z = qPow(10, qFloor(std::log10(x)));
    qreal q = x / z;
    if (ceiling)
        q = q <= 1.0 ? 1 : q <= 2.0 ? 2 : q <= 5.0 ? 5 : 10;
    else
        q = q < 1.5 ? 1 : q < 3.0 ? 2 : q < 7.0 ? 5 : 10;
    return q * z;
}

void looseNiceNumbers(qreal& min, qreal& max, int& ticks)
{
    const qreal range = niceNumber(max - min, true);
    const qreal step = niceNumber(range / (ticks - 1), false);
    min = qFloor(min / step);
    max = qCeil(max / step);
    ticks = int(max - min) + 1;
    min *= step;
    max *= step;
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
    , m_axisX(new QValueAxis)
    , m_axisY(new QValueAxis)
    , m_foot(new QGraphicsSimpleTextItem)
{
    NavyChart::setUp(this, m_chart);
    // A new model changes nearly every item: one rectangle repainted, not the many small ones
    // of the items' outlines, each clipping every item painted under it.
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);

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
    // The X positions are the drawn bars' places; the captions under them are the groups',
    // placed by the view, so the axis itself stays out of sight.
    m_axisX->setVisible(false);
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
        const QString text = toolTip(m_shownSeries.value(shown), index);
        if (!text.isEmpty())
            QToolTip::showText(QCursor::pos(), text, this);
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

    // The axis spans every value, drawn or thinned out.
    double low = 0, high = 0;
    for (int s : std::as_const(m_shownSeries)) {
        for (const ChartModel::Point& p : m_model.series(s).points) {
            const double v = barValue(p.value);
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    m_groups = m_model.groups();
    m_slots.clear();
    m_slotsWidth = 0;
    m_placed = false;

    if (high <= low) {
        m_axisY->setRange(0, 100);
    } else {
        // Room above the bars for their depth and marks, below for marks of negative bars.
        const double span = high - low;
        qreal min = low < 0 ? low - span * 0.12 : 0, max = high + span * 0.28;
        // The axis's own nice numbers (QValueAxis::applyNiceNumbers), worked out here: the axis
        // given its range once lays its labels out once.
        int ticks = m_axisY->tickCount();
        looseNiceNumbers(min, max, ticks);
        m_axisY->setTickCount(ticks);
        m_axisY->setRange(min, max);
    }
    // Whole kilograms for bodies; a damaged record's bar reaches far beyond, and its axis is
    // written short so the labels leave room for the plot.
    const bool huge = std::max(std::abs(m_axisY->min()), std::abs(m_axisY->max())) >= 1e6;
    m_axisY->setLabelFormat(huge ? QStringLiteral("%.2g") : QStringLiteral("%.0f"));

    const QStringList foot = m_model.foot();
    m_foot->setText(foot.join(QLatin1Char('\n')));
    const qreal footHeight = foot.isEmpty() ? 0 : m_foot->boundingRect().height() + 2;
    // Under the plot: its bottom wall, the captions, the foot.
    const qreal captionHeight = WallSize + QFontMetricsF(Fonts::arial(11, true)).height() - 2;
    m_chart->setMargins(QMargins(4, 2, 8, 4 + qRound(captionHeight + footHeight)));

    // The chart laid out now, its bars, legend and axes set: left to the event loop, the layout
    // would come after the first painting and relay the axes, the title and the legend, painting
    // the chart a second time. The decorations are placed once, for the plot it leaves.
    if (isVisible()) {
        showSlotsFor(m_chart->plotArea());
        const QScopedValueRollback placing(m_placing, true);
        m_chart->legend()->layout()->activate();
        m_chart->layout()->activate();
    }
    placeDecorations();
}

void WeightChartView::showSlots(const QList<ChartModel::Slot>& drawn, qreal width)
{
    const int sets = std::max<int>(1, m_shownSeries.size());
    const bool flat = width / std::max<int>(1, drawn.size()) * BarWidth / sets < FlatBarPx;
    if (drawn != m_slots || m_bars->count() == 0) {
        m_slots = drawn;
        m_bars->clear();
        QList<QBarSet*> sets;
        for (int s : std::as_const(m_shownSeries)) {
            const ChartModel::Series& series = m_model.series(s);
            auto* set = new QBarSet(series.title);
            const QColor color = colorOf(series.rgb);
            set->setColor(color);
            set->setBrush(flat ? QBrush(color) : barBrush(color));
            set->setBorderColor(color.darker(170));
            QList<qreal> values;
            values.reserve(m_slots.size());
            for (const ChartModel::Slot& slot : std::as_const(m_slots)) {
                if (slot.position >= m_model.pointCount(s))
                    break;
                values.append(barValue(m_model.value(s, slot.position)));
            }
            set->append(values);
            sets.append(set);
        }
        m_bars->append(sets);
        m_slotsWidth = 0;
    }
    if (width == m_slotsWidth)
        return;
    m_slotsWidth = width;
    // Room on the right for the last bar's depth, so it stays inside the plot.
    const int count = std::max<int>(1, m_slots.size());
    const qreal depth = (flat ? 0 : std::clamp(width / count * BarWidth / sets * 0.3, 3.0, 8.0)) + 1;
    m_axisX->setRange(-0.5, count - 0.5 + depth * count / std::max<qreal>(1, width - depth));
}

void WeightChartView::showSlotsFor(const QRectF& plot)
{
    // As many positions as the plot has room for; before the chart's first layout the plot's
    // width is taken from the view's.
    const int sets = m_shownSeries.size();
    const qreal width = plot.width() >= 10 ? plot.width() : std::max<qreal>(100, m_chart->rect().width() - 60);
    showSlots(m_model.thinnedTo(static_cast<int>(width * BarWidth / (MinBarPx * std::max(1, sets)))), width);
}

QString WeightChartView::toolTip(int series, int slot) const
{
    if (slot < 0 || slot >= m_slots.size())
        return QString();
    const ChartModel::Slot& at = m_slots.at(slot);
    QStringList values;
    for (int p = at.spanFirst; p < std::min(at.spanEnd, m_model.pointCount(series)); ++p) {
        const QString text = m_model.markText(series, p);
        if (!text.isEmpty())
            values.append(text);
    }
    if (values.isEmpty())
        return QString();
    // A thinned bar stands for several records: all their values, a line of ten at a time.
    QString text = m_model.series(series).title + QStringLiteral(": ");
    for (int i = 0; i < values.size(); ++i)
        text += (i == 0 ? QString() : i % 10 == 0 ? QStringLiteral(",\n") : QStringLiteral(", ")) + values.at(i);
    return text;
}

void WeightChartView::placeCaptions(const QRectF& plot)
{
    // Each group's caption under the middle of its drawn bars, whole and apart from the one
    // before; in a busy month only every second (third...) day is named.
    const QFont font = Fonts::arial(11, true);
    const QFontMetricsF metrics(font);
    const qreal top = plot.bottom() + WallSize;
    const QRectF whole = m_chart->rect();
    qreal taken = whole.left();
    int slot = 0;
    for (const ChartModel::Group& group : std::as_const(m_groups)) {
        while (slot < m_slots.size() && m_slots.at(slot).position < group.first)
            ++slot;
        int last = slot;
        while (last < m_slots.size() && m_slots.at(last).position < group.first + group.count)
            ++last;
        if (last == slot)
            continue; // thinned out with its neighbours
        const qreal x = (m_chart->mapToPosition(QPointF(slot, 0), m_bars).x()
                         + m_chart->mapToPosition(QPointF(last - 1, 0), m_bars).x()) / 2;
        slot = last;
        const qreal w = metrics.horizontalAdvance(group.caption);
        if (x - w / 2 < taken || x + w / 2 > whole.right())
            continue;
        taken = x + w / 2 + CaptionGap;
        // The font before the text: the text is laid out once.
        auto* caption = new QGraphicsSimpleTextItem(m_chart);
        caption->setFont(font);
        caption->setText(group.caption);
        caption->setBrush(Qt::white);
        caption->setPos(x - w / 2, top);
        caption->setZValue(MarkZ);
        m_decorations.append(caption);
    }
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
    const QRectF plot = m_chart->plotArea();
    const QRectF whole = m_chart->rect();
    // Placed already for this model on this plot: a layout that moved nothing.
    if (m_placing || (m_placed && plot == m_placedPlot && whole == m_placedWhole))
        return;
    m_placing = true;
    clearDecorations();

    m_foot->setPos(whole.center().x() - m_foot->boundingRect().width() / 2,
                   whole.bottom() - m_foot->boundingRect().height() - 3);
    const int sets = m_shownSeries.size();
    showSlotsFor(plot);
    if (plot.width() < 10 || plot.height() < 10) {
        m_placing = false;
        return;
    }

    const int positions = m_slots.size();
    const qreal unitPx = plot.width() / (m_axisX->max() - m_axisX->min());
    const qreal barPx = unitPx * BarWidth / std::max(1, sets);
    const qreal depth = std::clamp(barPx * 0.3, 3.0, 8.0);
    // A bar a few pixels wide shows no depth.
    const bool flat = barPx < FlatBarPx;
    const qreal barDepth = flat ? 0.0 : depth;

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
    placeCaptions(plot);

    const QFont markFont = Fonts::arial(11, false);
    const QFontMetricsF metrics(markFont);
    struct Mark {
        QString text;
        QPointF anchor; // top centre of the bar's front face
        qreal barTop;
        qsizetype bar; // its bar in `lids`
    };
    QList<Mark> marks;
    QList<QRectF> lids; // the top of each bar: no mark hides another bar's height

    const QPolygonF plotShape(plot);
    auto inPlot = [&](const QPolygonF& shape) {
        return plot.contains(shape.boundingRect()) ? shape : shape.intersected(plotShape);
    };
    for (int j = 0; j < sets; ++j) {
        const int s = m_shownSeries.at(j);
        const QColor color = colorOf(m_model.series(s).rgb);
        for (int i = 0; i < positions; ++i) {
            const int point = m_slots.at(i).position;
            // A figure that is no number has no bar to dress and no mark.
            if (point >= m_model.pointCount(s) || !std::isfinite(m_model.value(s, point)))
                continue;
            const double v = barValue(m_model.value(s, point));
            const qreal xc = i - BarWidth / 2 + (j + 0.5) * BarWidth / sets;
            const QPointF top = m_chart->mapToPosition(QPointF(xc, v), m_bars);
            const QPointF base = m_chart->mapToPosition(QPointF(xc, 0), m_bars);
            const qreal x0 = top.x() - barPx / 2, x1 = top.x() + barPx / 2;
            const qreal yTop = std::min(top.y(), base.y()), yBottom = std::max(top.y(), base.y());

            lids.append(QRectF(QPointF(x0, yTop - barDepth), QPointF(x1 + barDepth, std::min(yBottom, yTop + 2))));
            const QString text = m_model.markText(s, point);
            if (!text.isEmpty())
                marks.append({text, QPointF(top.x() + barDepth / 2, yTop - barDepth), yTop, lids.size() - 1});
            if (flat)
                continue;
            // The X range leaves room for the last bar's depth and the Y range for its lid: only
            // a plot squeezed small cuts them.
            auto* lid = new QGraphicsPolygonItem(inPlot(QPolygonF({QPointF(x0, yTop), QPointF(x1, yTop),
                                                                   QPointF(x1 + depth, yTop - depth), QPointF(x0 + depth, yTop - depth)})),
                                                 m_chart);
            lid->setBrush(color.lighter(150));
            lid->setPen(QPen(color.darker(170), 0.5));
            add(lid, DepthZ);
            auto* side = new QGraphicsPolygonItem(inPlot(QPolygonF({QPointF(x1, yTop), QPointF(x1 + depth, yTop - depth),
                                                                    QPointF(x1 + depth, yBottom - depth), QPointF(x1, yBottom)})),
                                                  m_chart);
            side->setBrush(color.darker(190));
            side->setPen(QPen(color.darker(220), 0.5));
            add(side, DepthZ);
        }
    }

    // Marks stand upright over their bars; they are all turned to read upwards only where that
    // shows twice as many (upright ones read more easily). Over wide bars an upright mark that
    // can't stand centred may reach out to one side. A mark that would leave the plot, or whose
    // box or arrow would meet another mark, or whose box would hide another bar's top, is left
    // out: its value shows as the bar's tooltip.
    const qreal boxPad = 2;
    const qreal boxH = metrics.height() + 2;
    const qreal turnedW = std::ceil(metrics.height());
    auto layOut = [&](bool turned, int& dropped) {
        QList<QRectF> boxes;
        QList<QRectF> taken; // the boxes and arrows of the marks placed
        dropped = 0;
        auto meets = [](const QRectF& shape, const QRectF& r) {
            // Shapes may share an edge.
            return shape.intersects(r.adjusted(0.5, 0.5, -0.5, -0.5));
        };
        for (const Mark& mark : std::as_const(marks)) {
            // Whole pixels: a sharp screen's glyphs take no less than their advance.
            const qreal w = std::ceil(metrics.horizontalAdvance(mark.text)) + 2 * boxPad;
            // A turned mark is as narrow as its text is high, to sit over a thin bar.
            const qreal left = mark.anchor.x() - (turned ? turnedW : w) / 2;
            const QRectF centred = turned ? QRectF(left, mark.anchor.y() - MarkArrow - w, turnedW, w)
                                          : QRectF(left, mark.anchor.y() - MarkArrow - boxH, w, boxH);
            QList<QRectF> candidates{centred};
            if (!turned && barPx >= 16)
                candidates << centred.translated(w / 2 - 4, 0) << centred.translated(4 - w / 2, 0);
            QRectF box, arrow;
            bool fits = false;
            for (QRectF candidate : std::as_const(candidates)) {
                // Kept inside the plot, still over its bar; one that can't fit there (a plot
                // squeezed small) is left out.
                if (candidate.right() > plot.right())
                    candidate.moveRight(plot.right());
                if (candidate.left() < plot.left())
                    candidate.moveLeft(plot.left());
                if (candidate.top() < plot.top())
                    candidate.moveTop(plot.top());
                box = candidate;
                arrow = box.bottom() < mark.anchor.y()
                    ? QRectF(QPointF(mark.anchor.x() - 0.5, box.bottom()), QPointF(mark.anchor.x() + 0.5, mark.anchor.y()))
                    : QRectF();
                fits = plot.contains(box);
                for (qsizetype b = 0; fits && b < lids.size(); ++b)
                    fits = b == mark.bar || !meets(lids.at(b), box);
                for (const QRectF& t : std::as_const(taken)) {
                    if (!fits)
                        break;
                    // Marks keep a little apart, so a row of them doesn't read as one band.
                    fits = !meets(t, box.adjusted(-MarkGap, 0, MarkGap, 0)) && (arrow.isNull() || !meets(t, arrow));
                }
                if (fits)
                    break;
            }
            if (!fits) {
                ++dropped;
                boxes.append(QRectF());
                continue;
            }
            taken.append(box);
            if (!arrow.isNull())
                taken.append(arrow);
            boxes.append(box);
        }
        return boxes;
    };
    int droppedUpright = 0, droppedTurned = 0;
    bool turned = false;
    QList<QRectF> boxes = layOut(false, droppedUpright);
    if (droppedUpright > 0) {
        QList<QRectF> turnedBoxes = layOut(true, droppedTurned);
        if (marks.size() - droppedTurned > 2 * (marks.size() - droppedUpright)) {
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
        auto* label = new QGraphicsSimpleTextItem(frame);
        label->setFont(markFont);
        label->setText(mark.text);
        label->setBrush(FrameStyle::valueText);
        if (turned) {
            label->setRotation(-90);
            label->setPos(box.left(), box.bottom() - boxPad);
        } else {
            label->setPos(box.left() + boxPad, box.top() + 1);
        }
    }
    m_placing = false;
    m_placed = true;
    m_placedPlot = plot;
    m_placedWhole = whole;
}
