#pragma once
// What the weight chart shows: four bar series with their points and labels, and the foot text.
// The frame's handlers fill it; the chart view draws it.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class ChartModel {
public:
    static constexpr int SeriesCount = 4;
    enum SeriesIndex { RealWeight = 0, IdealWeight = 1, Fat = 2, Density = 3 };

    struct Point {
        double value = 0;
        QString label;
    };

    struct Series {
        QString title;
        std::uint32_t rgb = 0; // 0xRRGGBB
        std::vector<Point> points;
    };

    ChartModel();

    QString title() const { return m_title; }
    QString leftAxisTitle() const { return m_leftAxisTitle; }

    const Series& series(int index) const { return m_series.at(index); }
    int pointCount(int series) const { return static_cast<int>(m_series.at(series).points.size()); }
    // The largest point count of the four: the number of X positions in use.
    int positionCount() const;

    void clearPoints(int series);
    void clearAllPoints();
    // Adds a point with an empty label at the series' next X position and returns its index.
    int addPoint(int series, double value);
    double value(int series, int point) const { return m_series.at(series).points.at(point).value; }
    QString label(int series, int point) const { return m_series.at(series).points.at(point).label; }
    void setLabel(int series, int point, const QString& label);
    // The text of a point's mark: its label when it has one, its value otherwise. A value that is
    // no number (NaN, infinite: a damaged record) has no mark: empty.
    QString markText(int series, int point) const;

    // Values beyond this size are no measurement of a body (a damaged record): the chart draws
    // their bars up to it and writes them short, so neither bar nor mark outgrows the plot.
    static constexpr double DisplayLimit = 1e15;
    // A value beyond DisplayLimit as "1.79e+308": its leading digits cut toward zero and its
    // power of ten.
    static QString shortText(double value);

    QStringList foot() const { return m_foot; }
    void clearFoot() { m_foot.clear(); }
    void addFootLine(const QString& line) { m_foot.append(line); }

    // Bottom-axis captions of the X positions, set by whoever fills the points; a position
    // without one shows its number.
    QStringList positionCaptions;

    // A run of neighbouring positions under one caption: a month's records of one day stand
    // together as that day's group.
    struct Group {
        QString caption;
        int first = 0;
        int count = 0;
    };
    // The groups of all positions, in order.
    QList<Group> groups() const;

    // A position drawn when the chart is thinned, and the positions [spanFirst, spanEnd) its
    // bars stand for: their values are the bar's tooltip.
    struct Slot {
        int position = 0;
        int spanFirst = 0;
        int spanEnd = 0;
        bool operator==(const Slot&) const = default;
    };
    // The positions to draw when only `room` fit side by side: all of them when they fit, else,
    // as the trend thins its lines, the lowest and the highest real weight (the first series
    // with points) of each of room / 2 spans. The spans lie within one group each while the
    // groups number no more than the spans (a busy month keeps every day, each with its lowest
    // and highest), else they take whole groups.
    QList<Slot> thinnedTo(int room) const;

private:
    QString m_title;
    QString m_leftAxisTitle;
    std::array<Series, SeriesCount> m_series;
    QStringList m_foot;
};
