#include "WeightCharts.h"

#include "MonthNames.h"
#include "store/DayNumber.h"
#include "store/UserNameMatcher.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include <cmath>
#include <vector>

namespace WeightCharts {

namespace {

// The density bars stand on 1000 kg/m^3; the "1k " of their labels stands for it.
constexpr double DensityBase = 1000.0;

QString truncated(double value)
{
    if (std::abs(value) >= ChartModel::DisplayLimit)
        return ChartModel::shortText(value);
    // + 0.0 turns the -0 of a small negative value into 0.
    return QString::number(std::trunc(value) + 0.0, 'f', 0);
}

// The average of one measure over a year's records. A figure that is no number (a damaged
// record) is left out rather than turning the average into one.
class Average {
public:
    void add(double value)
    {
        if (std::isfinite(value))
            m_values.push_back(value);
    }
    bool isEmpty() const { return m_values.empty(); }
    double value() const
    {
        const double n = static_cast<double>(m_values.size());
        double sum = 0;
        for (double v : m_values)
            sum += v;
        if (std::isfinite(sum))
            return sum / n;
        // Figures near the double range overflow their sum; their shares do not.
        double mean = 0;
        for (double v : m_values)
            mean += v / n;
        return mean;
    }

private:
    std::vector<double> m_values;
};

// Calls fn for each record of `data` matching the user whose date part lies in [firstDay, endDay).
template <typename Fn>
void forEachInDays(const TDayData& data, const QString& userName, std::pair<double, double> days, Fn fn)
{
    const UserNameMatcher matcher(userName);
    for (const TDayRecord& record : data) {
        // The date test first: it is one comparison and rejects most of another user's records.
        const double day = std::trunc(record.RecordDate);
        if (day >= days.first && day < days.second && matcher.matches(record.UserName))
            fn(record);
    }
}

double dayNumber(int year, int month, int day)
{
    return static_cast<double>(DayNumber::fromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)));
}

} // namespace

std::pair<double, double> yearDays(int year)
{
    return {dayNumber(year, 1, 1), dayNumber(year + 1, 1, 1)};
}

std::pair<double, double> monthDays(int year, int month)
{
    if (month < 1 || month > 12)
        return {0, 0};
    return {dayNumber(year, month, 1), month == 12 ? dayNumber(year + 1, 1, 1) : dayNumber(year, month + 1, 1)};
}

std::pair<double, double> dayDays(int year, int month, int day)
{
    if (month < 1 || month > 12)
        return {0, 0};
    const double first = dayNumber(year, month, day);
    return {first, first + 1};
}

QString fatLabel(double value)
{
    return truncated(value) + QLatin1Char('%');
}

QString densityLabel(double value)
{
    return QCoreApplication::translate("WeightCharts", "1k %1 [kg/m^3]").arg(truncated(value));
}

void chartYear(ChartModel& chart, const TDayData& data, const QString& userName, int year)
{
    chart.clearFoot();
    chart.addFootLine(QCoreApplication::translate("WeightCharts", "Average values for year %1").arg(year));

    Average weight, iWeight, fat, density;
    forEachInDays(data, userName, yearDays(year), [&](const TDayRecord& r) {
        weight.add(r.Weight);
        iWeight.add(r.IWeight);
        fat.add(r.Fat);
        density.add(r.Density);
    });

    chart.clearAllPoints();
    // A measure without a single usable figure in the year has nothing to average: its series
    // stays empty.
    if (!weight.isEmpty())
        chart.addPoint(ChartModel::RealWeight, weight.value());
    if (!iWeight.isEmpty())
        chart.addPoint(ChartModel::IdealWeight, iWeight.value());
    if (!fat.isEmpty()) {
        const int fatPoint = chart.addPoint(ChartModel::Fat, fat.value());
        chart.setLabel(ChartModel::Fat, fatPoint, fatLabel(chart.value(ChartModel::Fat, fatPoint)));
    }
    if (!density.isEmpty()) {
        const int densityPoint = chart.addPoint(ChartModel::Density, density.value() - DensityBase);
        chart.setLabel(ChartModel::Density, densityPoint, densityLabel(chart.value(ChartModel::Density, densityPoint)));
    }
    if (chart.positionCount() == 0)
        return;
    chart.positionCaptions = {QString::number(year)};
}

void chartMonth(ChartModel& chart, const TDayData& data, const QString& userName, int year, int month)
{
    chart.clearAllPoints();
    chart.clearFoot();
    const QString name = MonthName(month);
    chart.addFootLine(name + QStringLiteral(", ") + QString::number(year));
    if (month < 1 || month > 12)
        return;

    forEachInDays(data, userName, monthDays(year, month), [&](const TDayRecord& r) {
        chart.addPoint(ChartModel::RealWeight, r.Weight);
        chart.addPoint(ChartModel::IdealWeight, r.IWeight);
        chart.positionCaptions.append(QString::number(DayNumber::toCivil(static_cast<std::int64_t>(std::trunc(r.RecordDate))).day));
    });
}

void chartDay(ChartModel& chart, const TDayData& data, const QString& userName, int year, int month, int day)
{
    chart.clearAllPoints();
    chart.clearFoot();
    chart.addFootLine(QLocale::system().toString(QDate(year, month, day), QLocale::LongFormat));
    if (month < 1 || month > 12)
        return;

    // Records carry whole days; comparing date parts keeps a record with a stray time of day
    // on the day under which the tree lists it.
    forEachInDays(data, userName, dayDays(year, month, day), [&](const TDayRecord& r) {
        chart.addPoint(ChartModel::RealWeight, r.Weight);
        chart.addPoint(ChartModel::IdealWeight, r.IWeight);
        // A figure that is no number keeps its place, so the record's bars stay side by side,
        // but gets no label: the chart draws neither bar nor mark for it.
        const int fatPoint = chart.addPoint(ChartModel::Fat, r.Fat);
        if (std::isfinite(r.Fat))
            chart.setLabel(ChartModel::Fat, fatPoint, fatLabel(r.Fat));
        const int densityPoint = chart.addPoint(ChartModel::Density, r.Density - DensityBase);
        if (std::isfinite(r.Density))
            chart.setLabel(ChartModel::Density, densityPoint, densityLabel(chart.value(ChartModel::Density, densityPoint)));
        chart.positionCaptions.append(QString::number(chart.pointCount(ChartModel::RealWeight)));
    });
}

} // namespace WeightCharts
