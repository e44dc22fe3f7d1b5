#pragma once
// The trend frame: one user's weight and ideal weight over time, with the 7-day average and the
// smoothed trend, for a period back from today; the user's goal, the way to it and "Goal..." to
// set it.

#include "WeightTrend.h"

#include <QByteArray>
#include <QDate>
#include <QWidget>

#include <optional>

class QComboBox;
class QTimer;
class QLabel;
class TrendChartView;
class CurrentUser;
class DayRecordStore;
class GoalStore;
class HoverButton;
class UserStore;

class TrendFrame : public QWidget {
    Q_OBJECT
public:
    TrendFrame(UserStore& users, DayRecordStore& days, CurrentUser& currentUser, GoalStore& goals,
               QWidget* parent = nullptr);
    ~TrendFrame() override;

    // What the main window runs each time it shows this frame: the user list, the user box preset
    // to the current user, and the user's records read afresh.
    void reloadOnShow();

    TrendChartView* chartView() const { return m_chart; }
    QComboBox* userBox() const { return m_userBox; }
    QComboBox* periodBox() const { return m_periodBox; }
    HoverButton* goalButton() const { return m_goalButton; }
    // "Goal...": the goal dialog for the user in the user box; its goal stored on "Ok".
    void editGoal();
    // The user's whole history as last read.
    const WeightTrend& trend() const { return m_trend; }
    // While hidden, a moment later: the trend of `userName` made ahead, as for the current user
    // (whose trend it stands in for until the current user's is asked for again); the one kept
    // so far goes.
    void prepareTrendOf(const QString& userName);
    // The same for the current user.
    void prepareTrendLater();

private:
    UserStore& m_users;
    DayRecordStore& m_days;
    CurrentUser& m_currentUser;
    GoalStore& m_goals;
    void userChanged();
    // Reads the day records and rebuilds the trend of the user in the user box.
    void reloadRecords();
    // The trend of `user`, read from the records unless it was made from them already.
    void makeTrend(const QString& user);
    void showPeriod();
    // The current user's chart drawn while the frame is hidden.
    void drawAhead();

    TrendChartView* m_chart;
    QWidget* m_bar;
    QLabel* m_userLabel;
    QComboBox* m_userBox;
    QLabel* m_periodLabel;
    QComboBox* m_periodBox;
    HoverButton* m_goalButton;
    WeightTrend m_trend;
    std::optional<QByteArray> m_trendOf; // whose records it was made from (UserNameMatcher::key)
    bool m_trendStale = true;            // the records changed since
    quint64 m_trendMade = 0;             // counts the trends made
    QTimer* m_prepare;    // makes m_prepareFor's trend while the frame is hidden
    QString m_prepareFor;
    // What the chart shows, compared byte by byte (a NaN goal equals itself).
    struct Shown {
        quint64 trend;
        qint64 period;
        QDate today;
        double goal;
        double since;
        double plotWidth;
    };
    std::optional<Shown> m_shown;
};
