#pragma once
// Fills the weight chart for a picked year, month or day of the date tree. A record counts when
// its UserName matches the user box's text by the program's name rule (a-z as A-Z).

#include "ChartModel.h"
#include "store/Records.h"

#include <QString>

class DayRecordIndex;

namespace WeightCharts {

// "19%" for 19.99: the value cut toward zero, never rounded up.
QString fatLabel(double value);
// "1k 58 [kg/m^3]" for a bar of 58.7 (a density of 1058.7).
QString densityLabel(double value);

// The averages of the year's records, one point per series. With no matching record in the
// year the series stay empty: there is nothing to average.
void chartYear(ChartModel& chart, const TDayData& data, const QString& userName, int year,
               const DayRecordIndex* index = nullptr);
// Real and ideal weight of each of the month's records, in store order.
void chartMonth(ChartModel& chart, const TDayData& data, const QString& userName, int year, int month,
                const DayRecordIndex* index = nullptr);
// All four measures of each of the day's records, in store order, fat and density labelled.
void chartDay(ChartModel& chart, const TDayData& data, const QString& userName, int year, int month, int day,
              const DayRecordIndex* index = nullptr);

} // namespace WeightCharts
