#pragma once
// The statistics frame: a bar chart of one user's measures for a year (averages), a month or a
// day picked in a tree of the dates on which the user has day records.

#include "ChartModel.h"

#include <QWidget>

class QComboBox;
class QLabel;
class TreeComboBox;
class WeightChartView;

class TGraphics : public QWidget {
    Q_OBJECT
public:
    explicit TGraphics(QWidget* parent = nullptr);

    // The loads the main window runs each time it shows this frame: the user list, the user box
    // preset to the current user, the day records and the date tree. The chart stays as it was.
    void reloadOnShow();

    // What the chart shows.
    const ChartModel& chartModel() const { return m_chart; }
    TreeComboBox* dateBox() const { return fcTreeCombo1; }
    QComboBox* userBox() const { return ComboBox1; }

public slots:
    void ComboBox1Change();
    void fcTreeCombo1SelectionChange();

public:
    // Rebuilds the date box's tree from DayData for CurrentUserName.
    void FillDateTree();

private:
    WeightChartView* DecisionGraph;
    QWidget* Panel1;
    QLabel* Label1;
    QComboBox* ComboBox1;
    QLabel* Label2;
    TreeComboBox* fcTreeCombo1;
    ChartModel m_chart;
};
