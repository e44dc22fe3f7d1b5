#pragma once
// The statistics frame: a bar chart of one user's measures for a year (averages), a month or a
// day picked in a tree of the dates on which the user has day records.

#include "ChartModel.h"

#include <QWidget>

class CurrentUser;
class DayRecordStore;
class QComboBox;
class QLabel;
class DateTreeModel;
class TreeComboBox;
class UserStore;
class WeightChartView;

class StatisticsFrame : public QWidget {
    Q_OBJECT
public:
    StatisticsFrame(UserStore& users, DayRecordStore& days, CurrentUser& currentUser, QWidget* parent = nullptr);

    // The loads the main window runs each time it shows this frame: the user list, the user box
    // preset to the current user, the day records and the date tree. The chart stays as it was.
    void reloadOnShow();

    // What the chart shows.
    const ChartModel& chartModel() const { return m_chart; }
    TreeComboBox* dateBox() const { return m_dateBox; }
    QComboBox* userBox() const { return m_userBox; }

public slots:
    void userChanged();
    void showChosenDate();

public:
    // Rebuilds the date box's tree from the day records for the current user.
    void fillDateTree();

private:
    UserStore& m_users;
    DayRecordStore& m_days;
    CurrentUser& m_currentUser;
    WeightChartView* m_chartView;
    QWidget* m_selectionBar;
    QLabel* m_userLabel;
    QComboBox* m_userBox;
    QLabel* m_dateLabel;
    TreeComboBox* m_dateBox;
    DateTreeModel* m_dateTree;
    ChartModel m_chart;
};
