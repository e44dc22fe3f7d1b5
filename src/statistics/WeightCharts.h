#pragma once
// Fills the weight chart for a picked year, month or day of the date tree. A record of `data`
// counts when its UserName matches the user box's text by the program's name rule (a-z as A-Z)
// and its date lies in the period: the store's records of the user in the period, or any others.

#include "ChartModel.h"
#include "store/Records.h"

#include <QString>

#include <utility>

namespace WeightCharts {

// The days [first, end), as whole TDateTime day numbers, that the chart of a year, a month of it
// or a day of that month covers: what to ask the day store for.
std::pair<double, double> yearDays(int year);
std::pair<double, double> monthDays(int year, int month);
std::pair<double, double> dayDays(int year, int month, int day);

// "19%" for 19.99: the value cut toward zero, never rounded up.
QString fatLabel(double value);
// "1k 58 [kg/m^3]" for a bar of 58.7 (a density of 1058.7).
QString densityLabel(double value);

// The averages of the year's records, one point per series. With no matching record in the
// year the series stay empty: there is nothing to average.
void chartYear(ChartModel& chart, const TDayData& data, const QString& userName, int year);
// Real and ideal weight of each of the month's records, in store order.
void chartMonth(ChartModel& chart, const TDayData& data, const QString& userName, int year, int month);
// All four measures of each of the day's records, in store order, fat and density labelled.
void chartDay(ChartModel& chart, const TDayData& data, const QString& userName, int year, int month, int day);

} // namespace WeightCharts
