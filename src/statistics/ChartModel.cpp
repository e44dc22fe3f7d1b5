/*
 * Keeps the points of the chart's series, the captions of their positions and the texts of their
 * marks; it draws nothing. A position is a point's index in its series, so equal indexes in
 * different series belong together. groups joins neighbouring positions by caption, and thinnedTo
 * builds on it to choose which positions to show when there are more than fit.
 */
#include "ChartModel.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

ChartModel::ChartModel()
    : m_title(QCoreApplication::translate("ChartModel", "Weight Diagram"))
    , m_leftAxisTitle(QCoreApplication::translate("ChartModel", "Kg"))
{
    m_series[RealWeight] = {QCoreApplication::translate("ChartModel", "Real Weight"), 0xFF0000, {}};
    m_series[IdealWeight] = {QStringLiteral("Zelvora"), 0x008000, {}};
    m_series[Fat] = {QCoreApplication::translate("ChartModel", "Fat"), 0xFFFF00, {}};
    m_series[Density] = {QCoreApplication::translate("ChartModel", "Density"), 0x0000FF, {}};
}

int ChartModel::positionCount() const
{
    int n = 0;
    for (const Series& s : m_series)
        n = std::max(n, static_cast<int>(s.points.size()));
    return n;
}

void ChartModel::clearPoints(int series)
{
    m_series.at(series).points.clear();
}

void ChartModel::clearAllPoints()
{
    for (int i = 0; i < SeriesCount; ++i)
        clearPoints(i);
    positionCaptions.clear();
}

int ChartModel::addPoint(int series, double value)
{
    auto& points = m_series.at(series).points;
    points.push_back({value, QString()});
    return static_cast<int>(points.size()) - 1;
}

void ChartModel::setLabel(int series, int point, const QString& label)
{
    // The point must be one that addPoint has returned; at throws std::out_of_range for an index
    // past the end.
    m_series.at(series).points.at(point).label = label;
}

QString ChartModel::markText(int series, int point) const
{
    const Point& p = m_series.at(series).points.at(point);
    // A value that is not finite gives no mark, even when it has a label.
    if (!std::isfinite(p.value))
        return QString();
    if (!p.label.isEmpty())
        return p.label;
    if (std::abs(p.value) >= DisplayLimit)
        return shortText(p.value);
    // Shown numbers follow the regional settings; one decimal keeps the marks of a busy month
    // apart and is as precise as a bathroom scale.
    return QLocale::system().toString(p.value, 'f', 1);
}

QString ChartModel::shortText(double value)
{
    // Seventeen significant digits name the double exactly; cutting the mantissa's digits
    // instead of rounding them keeps the text toward zero, as the labels cut their values.
    const QString full = QString::number(value, 'e', 16);
    const qsizetype e = full.indexOf(QLatin1Char('e'));
    const qsizetype point = full.indexOf(QLatin1Char('.'));
    // Infinity and NaN have neither exponent nor point and are returned as they are.
    if (e < 0 || point < 0)
        return full;
    // Two decimals and the exponent remain: -1298000 becomes -1.29e+06, not -1.30e+06.
    return full.left(point + 3) + full.mid(e);
}

// Captions A, A, B give A from 0 with count 2 and B from 2 with count 1. Only neighbours join, so
// a caption that returns later starts a new group. A position without a caption is named by its
// index.
QList<ChartModel::Group> ChartModel::groups() const
{
    QList<Group> out;
    const int n = positionCount();
    for (int i = 0; i < n; ++i) {
        const QString caption = positionCaptions.value(i, QString::number(i));
        if (!out.isEmpty() && out.last().caption == caption)
            ++out.last().count;
        else
            out.append({caption, i, 1});
    }
    return out;
}

// Gives at most room slots, each a kept position and the half-open range it stands for. Every
// thinned span keeps its lowest and highest value, so peaks survive.
QList<ChartModel::Slot> ChartModel::thinnedTo(int room) const
{
    const int n = positionCount();
    QList<Slot> out;
    // Two is the least that holds one span's low and high.
    room = std::max(room, 2);
    if (n <= room) {
        out.reserve(n);
        for (int i = 0; i < n; ++i)
            out.append({i, i, i + 1});
        return out;
    }
    int primary = 0;
    // The first series with points decides for all, so the series stay aligned.
    while (primary < SeriesCount - 1 && pointCount(primary) == 0)
        ++primary;
    const std::vector<Point>& points = m_series.at(primary).points;
    auto key = [&](int p) {
        return p < static_cast<int>(points.size()) ? points[std::size_t(p)].value : std::nan("");
    };
    // The lowest and the highest of [first, end), in their order; the first when none is a number.
    auto keep = [&](int first, int end) {
        int low = -1, high = -1;
        for (int p = first; p < end; ++p) {
            const double v = key(p);
            if (!std::isfinite(v))
                continue;
            if (low < 0 || v < key(low))
                low = p;
            if (high < 0 || v > key(high))
                high = p;
        }
        if (low < 0) {
            out.append({first, first, end});
            return;
        }
        out.append({std::min(low, high), first, end});
        // Equal values leave low and high on the same position, which is then kept once.
        if (low != high)
            out.append({std::max(low, high), first, end});
    };

    const int spans = room / 2;
    out.reserve(2 * spans);
    const QList<Group> all = groups();
    const int groupCount = static_cast<int>(all.size());
    if (groupCount <= spans) {
        // Each group one span, the spans left over shared out by the groups' sizes.
        const qint64 spare = spans - groupCount;
        for (const Group& group : all) {
            // With room 10 there are 5 spans; groups of 30 and 10 leave 3 spare and get shares 3
            // and 1. Rounding down keeps the total within the spans.
            const int share = 1 + static_cast<int>(spare * group.count / n);
            if (group.count <= 2 * share) {
                for (int p = group.first; p < group.first + group.count; ++p)
                    out.append({p, p, p + 1});
                continue;
            }
            // A group of 10 with share 3 is cut at 0, 3, 6 and 10, without gap or overlap.
            for (int s = 0; s < share; ++s)
                keep(group.first + static_cast<int>(qint64(s) * group.count / share),
                     group.first + static_cast<int>(qint64(s + 1) * group.count / share));
        }
    } else {
        // More groups than spans: whole neighbouring groups are merged, so 7 groups in 3 spans go
        // 2, 2 and 3.
        for (int s = 0; s < spans; ++s) {
            const Group& first = all.at(static_cast<int>(qint64(s) * groupCount / spans));
            const Group& last = all.at(static_cast<int>(qint64(s + 1) * groupCount / spans) - 1);
            keep(first.first, last.first + last.count);
        }
    }
    return out;
}
