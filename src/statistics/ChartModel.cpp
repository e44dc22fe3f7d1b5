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
    m_series.at(series).points.at(point).label = label;
}

QString ChartModel::markText(int series, int point) const
{
    const Point& p = m_series.at(series).points.at(point);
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
    if (e < 0 || point < 0)
        return full;
    return full.left(point + 3) + full.mid(e);
}
