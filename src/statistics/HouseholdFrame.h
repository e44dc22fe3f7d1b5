#pragma once
// The household frame: one row per person with the last weight, the trend's last 30 days and
// rate, the goal and what is left, and the days since the last entry. A double click (or
// Return) on a row asks for that person's trend.

#include "Household.h"

#include <QDate>
#include <QWidget>

class QTableWidget;
class QTimer;
class TextCellDelegate;
class DayRecordStore;
class GoalStore;
class UserStore;

class HouseholdFrame : public QWidget {
    Q_OBJECT
public:
    HouseholdFrame(UserStore& users, DayRecordStore& days, GoalStore& goals, QWidget* parent = nullptr);

    // What the main window runs each time it shows this frame: the files read again where they
    // changed, the rows made afresh.
    void reloadOnShow();

    QTableWidget* table() const { return m_table; }
    const QList<Household::Row>& rows() const { return m_rows; }

    enum Column { Name, Weight, Date, Change, Rate, Goal, Left, Days, ColumnCount };

    // Entries older than this many days are greyed.
    static constexpr int RecentDays = 7;

signals:
    void trendRequested(const QString& userName);
    // The row picked moved to this person's: the trend likely asked for next.
    void personHighlighted(const QString& userName);

private:
    void fill();
    // The rows made again as the stores are now, and filled in.
    void makeRows();
    // While hidden, the rows made again a moment after a change (after the repainting of the
    // click that made it), so that showing the frame finds them made.
    void prepareRowsLater();
    // The stores read again where their files changed; throws FileError.
    void refreshStores();

    UserStore& m_users;
    DayRecordStore& m_days;
    GoalStore& m_goals;
    QTableWidget* m_table;
    TextCellDelegate* m_cells;
    QList<Household::Row> m_rows;
    // The rows stand until a store changes or the day turns (bench_trend: "Household again").
    bool m_stale = true;
    QTimer* m_prepare; // makes the rows while the frame is hidden
    QDate m_madeOn;
};
