/*
 * Shows one table row per person and tries to have the rows ready before the frame is opened. A
 * change in one of the stores only marks the rows as stale and, while the frame is hidden, asks
 * the work-ahead timer for a run. That run and reloadOnShow both refresh the stores first, then
 * call makeRows if the rows are stale or from another day, so a frame prepared in time opens
 * without computing anything. makeRows puts the figures into m_rows and fill writes them to the
 * table, where row r is m_rows[r]; the handlers for activating and picking a row depend on that
 * match.
 */
#include "HouseholdFrame.h"

#include "TrendLine.h"

#include "store/Clock.h"
#include "store/DayRecordStore.h"
#include "store/FileError.h"
#include "store/GoalStore.h"
#include "store/UserStore.h"
#include "ui/Fonts.h"
#include "ui/FrameStyle.h"
#include "ui/Messages.h"
#include "ui/TextCellDelegate.h"
#include "ui/WorkAhead.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QLocale>
#include <QTableWidget>
#include <QTimer>

namespace {

// A figure that is not known is NaN and gives an empty text; 72.46 is written with one decimal, as
// 72.5.
QString kg(double value)
{
    return std::isfinite(value) ? QLocale().toString(value, 'f', 1) : QString();
}

// Makes a cell that can be selected but not edited. It has no owner until setItem() takes it over.
QTableWidgetItem* item(const QString& text, const QColor& colour = FrameStyle::textOnNavy,
                       Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter)
{
    auto* cell = new QTableWidgetItem(text);
    cell->setForeground(colour);
    cell->setTextAlignment(alignment);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}

} // namespace

HouseholdFrame::HouseholdFrame(UserStore& users, DayRecordStore& days, GoalStore& goals, QWidget* parent)
    : QWidget(parent)
    , m_users(users)
    , m_days(days)
    , m_goals(goals)
{
    setObjectName(QStringLiteral("HouseholdFrame"));
    setFixedSize(429, 274);
    FrameStyle::apply(this);

    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setObjectName(QStringLiteral("householdTable"));
    m_table->setGeometry(4, 4, 421, 266);
    m_table->setAccessibleName(tr("Household"));
    m_table->setHorizontalHeaderLabels({tr("Name"), tr("Weight"), tr("Date"), tr("30 days"), tr("Week"), tr("Goal"),
                                        tr("Left"), tr("Days")});
    m_table->horizontalHeaderItem(Change)->setToolTip(tr("How the trend moved over the last 30 days, kg"));
    m_table->horizontalHeaderItem(Rate)->setToolTip(tr("The trend's rate over the last two weeks, kg per week"));
    m_table->horizontalHeaderItem(Left)->setToolTip(tr("Kg from the trend to the goal"));
    m_table->horizontalHeaderItem(Days)->setToolTip(tr("Days since the last entry"));
    m_table->setShowGrid(false);
    m_table->verticalHeader()->hide();
    // fill() counts every row at this height to tell whether a scroll bar is needed, so giving
    // single rows another height would upset its sum.
    m_table->verticalHeader()->setDefaultSectionSize(18);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setSectionsClickable(false);
    m_table->horizontalHeader()->setMinimumSectionSize(20);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    // Every column shows: the name column takes what the figures leave (fill()).
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setFont(Fonts::arial(11, false));
    m_cells = new TextCellDelegate(m_table);
    m_table->setItemDelegate(m_cells);
    m_table->horizontalHeader()->setFont(Fonts::arial(11, true));
    m_table->setStyleSheet(FrameStyle::sheet(
        "QTableWidget { background: @clNavy; color: @textOnNavy; border: none;"
        " selection-background-color: @skinDeep; selection-color: @textOnNavy; }"
        "QHeaderView::section { background: @clNavy; color: @textOnNavy; border: none;"
        " border-bottom: 1px solid @skinLight; padding: 0 3px; }"
        "QTableCornerButton::section { background: @clNavy; border: none; }"));
    // With the frame visible this leaves only the mark: the table keeps its rows until makeRows()
    // runs again.
    const auto stale = [this] {
        m_stale = true;
        prepareRowsLater();
    };
    connect(&m_users, &UserStore::changed, this, stale);
    connect(&m_days, &DayRecordStore::changed, this, stale);
    connect(&m_goals, &GoalStore::changed, this, stale);
    // Double click or Return: that person's trend.
    connect(m_table, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid() && index.row() < m_rows.size())
            emit trendRequested(m_rows.at(index.row()).name);
    });
    // makeRows() replaces m_rows before fill() resizes the table, so a signal sent during the
    // resizing can carry a row the new list no longer has. Hence the check against its size.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& index) {
        // A person's pick, not the rows made again while hidden.
        if (isVisible() && index.isValid() && index.row() < m_rows.size())
            emit personHighlighted(m_rows.at(index.row()).name);
    });
    m_prepare = workAheadTimer(this);
    connect(m_prepare, &QTimer::timeout, this, [this] {
        // The frame may have been shown since the timer was asked; its rows are then not exchanged
        // while someone reads them.
        if (isVisible())
            return;
        // The files as showing the frame finds them, or it would make the rows again. What
        // can't be read is said when the frame is shown, not now.
        try {
            // Comes before the test of m_stale, so that a change signalled during the refresh
            // still counts in this run.
            refreshStores();
        } catch (const FileError&) {
        }
        // The date matters even when no store has changed: the days since the last entry count up
        // to today, so yesterday's rows are one short.
        if (m_stale || Clock::today() != m_madeOn) {
            makeRows();
            // The cells' texts laid out now rather than at the first showing.
            paintAhead(m_table);
        }
    });
    // The first rows too: made while the program waits after its start.
    prepareRowsLater();
}

void HouseholdFrame::prepareRowsLater()
{
    if (!isVisible())
        askWorkAhead(m_prepare);
}

void HouseholdFrame::refreshStores()
{
    // A FileError from one store skips those after it. The timer's run then goes on with what the
    // stores hold.
    m_days.refresh();
    m_users.refresh();
    m_goals.refresh();
}

void HouseholdFrame::reloadOnShow()
{
    Messages::reportingFileErrors([this] { refreshStores(); });
    if (m_stale || Clock::today() != m_madeOn)
        makeRows();
}

void HouseholdFrame::makeRows()
{
    // Read once and kept, so the rows and the day they are later checked against agree even if
    // midnight passes meanwhile.
    m_madeOn = Clock::today();
    m_rows = Household::rows(m_users, m_days, m_goals, m_madeOn);
    m_stale = false;
    fill();
}

void HouseholdFrame::fill()
{
    m_table->setUpdatesEnabled(false);
    // Empties the cells but keeps the header labels and their tooltips, which clear() would remove
    // too. It is needed because cells without a figure are skipped below and would otherwise show
    // the former person's.
    m_table->clearContents();
    m_cells->clearCache();
    m_table->setRowCount(int(m_rows.size()));
    const QLocale locale;
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const Household::Row& row = m_rows.at(r);
        m_table->setItem(r, Name, item(row.name, FrameStyle::textOnNavy, Qt::AlignLeft | Qt::AlignVCenter));
        m_table->item(r, Name)->setToolTip(row.name);
        // Without a weight there is no date, trend or distance to show, and daysSinceLast is -1,
        // so only the name and the goal are written.
        if (!row.hasWeight()) {
            m_table->setItem(r, Goal, item(row.goalIsIdeal && std::isfinite(row.goal) ? tr("%1 (ideal)").arg(kg(row.goal))
                                                                                     : kg(row.goal)));
            continue;
        }
        m_table->setItem(r, Weight, item(kg(row.lastWeight)));
        m_table->setItem(r, Date, item(locale.toString(row.lastDate, QStringLiteral("d MMM yy"))));

        if (std::isfinite(row.change30)) {
            // Toward the goal is green, away from it red; steady white.
            const bool steady = std::abs(row.change30) < Household::Steady;
            // The left figure is the goal minus the trend. With a goal of 70 and the trend at 75
            // it is -5, so a change of -0.6 has the same sign and is green, while +0.6 is red.
            // With a goal of 80 it is the other way round. Without a goal, or once it is reached,
            // losing counts as green.
            const bool toward = std::isfinite(row.left) && !row.reached ? (row.change30 < 0) == (row.left < 0)
                                                                       : row.change30 < 0;
            // The mark carries the direction and the figure its size: -0.62 becomes a down arrow
            // and 0.6. A change below the steady limit of 0.05 would be written as 0.0, so it gets
            // a dot instead of an arrow.
            const QString mark = steady ? QStringLiteral("\u25CF") : row.change30 < 0 ? QStringLiteral("\u25BC")
                                                                                      : QStringLiteral("\u25B2");
            const QColor colour = steady ? FrameStyle::textOnNavy : toward ? FrameStyle::goalGreen : FrameStyle::weightRed;
            m_table->setItem(r, Change, item(mark + QLatin1Char(' ') + kg(std::abs(row.change30)), colour));
        }
        if (std::isfinite(row.ratePerWeek))
            m_table->setItem(r, Rate, item(TrendLine::signedText(row.ratePerWeek)));
        if (std::isfinite(row.goal)) {
            m_table->setItem(r, Goal, item(row.goalIsIdeal ? tr("%1 (ideal)").arg(kg(row.goal)) : kg(row.goal)));
            if (row.goalIsIdeal)
                m_table->item(r, Goal)->setToolTip(tr("No goal set: the ideal weight stands for it"));
            m_table->setItem(r, Left, row.reached ? item(tr("reached"), FrameStyle::goalGreen)
                                                  : item(TrendLine::signedText(row.left)));
        }
        // Only people with a weight get here, so the count is a real one. It is negative for a
        // weight dated after today, which is not old.
        const bool old = row.daysSinceLast > RecentDays;
        m_table->setItem(r, Days, item(QString::number(row.daysSinceLast),
                                       old ? FrameStyle::buttonFace : FrameStyle::textOnNavy));
    }
    // The figures' columns take the width of their contents first, as the name column gets what
    // they leave over.
    m_table->resizeColumnsToContents();
    int figures = 0;
    for (int c = Name + 1; c < ColumnCount; ++c)
        figures += m_table->columnWidth(c);
    // Worked out from the heights, as the table may still be hidden and not laid out. With a
    // header of 20 pixels and no frame, 13 rows of 18 make 254 and fit into 266, while 14 make 272
    // and need the scroll bar.
    const int rowsHeight = m_table->horizontalHeader()->height() + m_table->rowCount() * m_table->verticalHeader()->defaultSectionSize();
    const int scrollBar = rowsHeight > m_table->height() - 2 * m_table->frameWidth()
                            ? m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_table)
                            : 0;
    const int room = m_table->width() - 2 * m_table->frameWidth() - scrollBar - figures;
    // With figures of 330 pixels, a scroll bar of 16 and no frame, 75 of the 421 remain for the
    // name. It never gets less than 60.
    m_table->setColumnWidth(Name, std::max(room, 60));
    m_table->setUpdatesEnabled(true);
}
