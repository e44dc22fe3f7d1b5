#pragma once
// The look both chart views share: a navy chart without frame, shadow, animation or rounded
// corners, filling its view.

class QChart;
class QChartView;

namespace NavyChart {

void setUp(QChartView* view, QChart* chart);

} // namespace NavyChart
