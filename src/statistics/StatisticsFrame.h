#pragma once
// The statistics frame: a bar chart of one user's measures for a year (averages), a month or a
// day picked in a tree of the dates on which the user has day records.

#include "ChartModel.h"

#include <QString>
#include <QWidget>

#include <optional>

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

    // Run by the main window each time it shows this frame: the user list, the user box preset to
    // the current user, the date tree, and the chart drawn again from the records the files hold
    // now, or taken down when it was drawn for another user.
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
    // A year (month 0), a month of it (day 0) or a day of that month.
    struct Period {
        int year;
        int month;
        int day;
    };
    struct Shown {
        QString user;
        Period period;
        quint64 records; // m_recordsChanged then
    };
    struct TreeMade {
        quint64 records;
        std::optional<QByteArray> user; // UserNameMatcher::key
    };

    void showStoredRecords();
    void drawChart(const Period& period);
    void clearChart();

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
    std::optional<Shown> m_shown; // what the chart was drawn for
    std::optional<TreeMade> m_treeMade; // what the date tree was made from
    quint64 m_recordsChanged = 0; // counts the day store's changes
};
