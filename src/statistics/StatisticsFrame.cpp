/*
 * Draws the bar chart for a user and a date picked from a tree, and keeps both in step with the
 * day records. Showing the frame and changing the user both refresh the day store, then run
 * showStoredRecords(), which brings the tree up to date and redraws or clears the chart. A pick in
 * the tree becomes a Period, which drawChart() draws. The store's change signal only raises
 * m_recordsChanged; the tree and the chart each keep the count they were made at, and a different
 * count later means they are out of date.
 */
#include "StatisticsFrame.h"

#include "DateTree.h"
#include "MonthNames.h"
#include "store/CurrentUser.h"
#include "store/DayRecordStore.h"
#include "DateTreeModel.h"
#include "TreeComboBox.h"
#include "ui/Fonts.h"
#include "ui/FrameStyle.h"
#include "store/UserNameMatcher.h"
#include "store/UserStore.h"
#include "ui/Messages.h"
#include "ui/UserBox.h"
#include "WeightCharts.h"
#include "WeightChartView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

StatisticsFrame::StatisticsFrame(UserStore& users, DayRecordStore& days, CurrentUser& currentUser, QWidget* parent)
    : QWidget(parent)
    , m_users(users)
    , m_days(days)
    , m_currentUser(currentUser)
{
    setObjectName(QStringLiteral("StatisticsFrame"));
    setFixedSize(429, 274);
    FrameStyle::apply(this);

    m_chartView = new WeightChartView(this);
    m_chartView->setObjectName(QStringLiteral("chartView"));
    m_chartView->setGeometry(0, 0, 429, 250);
    // The chart takes no keys: Tab starts at the user box, where the focus shows.
    m_chartView->setFocusPolicy(Qt::NoFocus);

    m_selectionBar = new QWidget(this);
    m_selectionBar->setObjectName(QStringLiteral("selectionBar"));
    m_selectionBar->setGeometry(0, 250, 429, 24);
    m_selectionBar->setAutoFillBackground(true);
    // The selector uses the object name set above, so the navy stays on the bar and does not pass
    // to the labels and boxes inside it.
    m_selectionBar->setStyleSheet(FrameStyle::sheet("QWidget#selectionBar { background: @clNavy; }"));

    // A label 20 pixels high is moved up to 24 - 20 = 4; one of 16 pixels or less keeps its top at
    // 8.
    auto makeLabel = [&](const char* name, const QString& text, int x) {
        QLabel* label = FrameStyle::label(m_selectionBar, QLatin1String(name), QPoint(x, 8), text);
        // Placed by the baseline the layout gives (top 8) but kept whole inside the 24-pixel bar.
        label->move(x, qMin(8, 24 - label->height()));
        return label;
    };
    m_userLabel = makeLabel("userLabel", tr("User"), 8);
    m_dateLabel = makeLabel("dateLabel", tr("Date"), 216);

    m_userBox = FrameStyle::comboBox(m_selectionBar, QStringLiteral("userBox"), QRect(40, 2, 161, 21));
    UserBox::setUp(m_userBox);
    m_userBox->setAccessibleName(tr("User"));
    UserBox::onUserChange(m_userBox, this, [this] { userChanged(); });

    m_dateBox = new TreeComboBox(m_selectionBar);
    m_dateBox->setObjectName(QStringLiteral("dateBox"));
    m_dateBox->setAccessibleName(tr("Date"));
    // Where a combo box's name is its text (AT-SPI), the label relation still names it.
    m_userLabel->setBuddy(m_userBox);
    m_dateLabel->setBuddy(m_dateBox);
    m_dateBox->setGeometry(248, 2, 177, 21);
    // The same face as the user box beside it.
    m_dateBox->setFont(Fonts::msSansSerif(11, true));
    m_dateBox->lineEdit()->setFont(Fonts::msSansSerif(11, true));
    // This copies the palette as it is now, so the user box has to be set up first.
    m_dateBox->setPalette(m_userBox->palette());
    m_dateBox->setDropDownRows(8);
    // The main window's navigation images: years under the chart's bars, months under the
    // records list, days under the daily input's pencil.
    m_dateTree = new DateTreeModel(this);
    m_dateTree->setLevelImages({QIcon(QStringLiteral(":/skin/entry-0.png")),
                                QIcon(QStringLiteral(":/skin/entry-3.png")),
                                QIcon(QStringLiteral(":/skin/entry-4.png"))});
    m_dateBox->setNodes(m_dateTree);
    connect(m_dateBox, &TreeComboBox::selectionChange, this, &StatisticsFrame::showChosenDate);
    // The tree and the chart are made again from the records only once these changed.
    connect(&m_days, &DayRecordStore::changed, this, [this] { ++m_recordsChanged; });
}

void StatisticsFrame::reloadOnShow()
{
    // An exception from the first refresh skips the second.
    Messages::reportingFileErrors([this] {
        m_days.refresh();
        m_users.refresh();
    });
    UserBox::fill(m_userBox, m_users, m_currentUser);
    showStoredRecords();
}

void StatisticsFrame::showStoredRecords()
{
    fillDateTree();
    // The chart shows what the store holds now, and only for the user the box names: a chart
    // drawn for someone else is taken down.
    if (m_shown && UserNameMatcher(m_shown->user).key() == UserNameMatcher(m_userBox->currentText()).key()) {
        // The keys may match while the spelling differs; the chart is then drawn again too, since
        // it was given the name as text.
        if (m_shown->records != m_recordsChanged || m_shown->user != m_userBox->currentText())
            drawChart(m_shown->period);
    } else {
        clearChart();
    }
}

void StatisticsFrame::userChanged()
{
    // Set before showStoredRecords(), because the tree is made for m_currentUser while the chart
    // goes by the box's text.
    m_currentUser.setName(m_userBox->currentText());
    m_dateBox->setEditText(QString());
    Messages::reportingFileErrors([this] { m_days.refresh(); });
    showStoredRecords();
}

void StatisticsFrame::fillDateTree()
{
    const UserNameMatcher user(m_currentUser.name());
    const std::optional<QByteArray> key = user.ownedKey();
    // Both must match: a tree made at count 2 is old once the count is 3, and so is one made for
    // another key at the same count.
    if (m_treeMade && m_treeMade->records == m_recordsChanged && m_treeMade->user == key)
        return;
    m_dateTree->setTree(DateTree::fromDays(m_days.days(user)));
    m_treeMade = TreeMade{m_recordsChanged, key};
}

void StatisticsFrame::showChosenDate()
{
    const QModelIndex node = m_dateBox->selectedNode();
    if (!node.isValid())
        return;
    // The refresh may raise m_recordsChanged but does not rebuild the tree, so the node taken
    // above can still be read below.
    Messages::reportingFileErrors([this] { m_days.refresh(); });
    auto number = [](const QModelIndex& index) { return index.data().toString().toInt(); };
    auto month = [](const QModelIndex& index) { return MonthIndex(index.data().toString()); };
    Period period{};
    // With untranslated names, day 14 under "Jule" under 2023 has depth 2 and gives {2023, 7, 14};
    // the month node itself gives {2023, 7, 0}.
    switch (TreeComboBox::depth(node)) {
    case 0:
        period = {number(node), 0, 0};
        break;
    case 1:
        period = {number(node.parent()), month(node), 0};
        break;
    case 2:
        period = {number(node.parent().parent()), month(node.parent()), number(node)};
        break;
    default:
        return;
    }
    drawChart(period);
}

void StatisticsFrame::drawChart(const Period& period)
{
    const QString user = m_userBox->currentText();
    const UserNameMatcher matcher(user);
    // The month is tested first, because a year's period has day 0 as well.
    if (period.month == 0) {
        const auto [first, end] = WeightCharts::yearDays(period.year);
        WeightCharts::chartYear(m_chart, m_days.recordsInDays(matcher, first, end), user, period.year);
    } else if (period.day == 0) {
        const auto [first, end] = WeightCharts::monthDays(period.year, period.month);
        WeightCharts::chartMonth(m_chart, m_days.recordsInDays(matcher, first, end), user, period.year, period.month);
    } else {
        const auto [first, end] = WeightCharts::dayDays(period.year, period.month, period.day);
        WeightCharts::chartDay(m_chart, m_days.recordsInDays(matcher, first, end), user, period.year, period.month,
                               period.day);
    }
    // Noted with the present count, so that showStoredRecords() can leave this chart alone until
    // the records or the name change.
    m_shown = Shown{user, period, m_recordsChanged};
    m_chartView->showModel(m_chart);
}

void StatisticsFrame::clearChart()
{
    // With m_shown empty, showStoredRecords() has no period to draw again, and the chart stays
    // bare until a date is picked.
    m_shown.reset();
    m_dateBox->setEditText(QString());
    m_chart.clearAllPoints();
    m_chart.clearFoot();
    m_chart.positionCaptions.clear();
    m_chartView->showModel(m_chart);
}
