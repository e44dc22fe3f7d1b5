#include "TrendFrame.h"

#include "GoalDialog.h"
#include "Household.h"
#include "TrendChartView.h"
#include "TrendLine.h"

#include "store/Clock.h"
#include "store/CurrentUser.h"
#include "store/DayNumber.h"
#include "store/Autostart.h"
#include "store/DayRecordStore.h"
#include "store/FileError.h"
#include "store/GoalStore.h"
#include "store/UserNameMatcher.h"
#include "store/UserStore.h"
#include "ui/Dialogs.h"
#include "ui/FrameStyle.h"
#include "ui/HoverButton.h"
#include "ui/Messages.h"
#include "ui/UserBox.h"
#include "ui/WorkAhead.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QLabel>
#include <QTimer>

#include <cstring>

TrendFrame::TrendFrame(UserStore& users, DayRecordStore& days, CurrentUser& currentUser, GoalStore& goals,
                       QWidget* parent)
    : QWidget(parent)
    , m_users(users)
    , m_days(days)
    , m_currentUser(currentUser)
    , m_goals(goals)
{
    setObjectName(QStringLiteral("TrendFrame"));
    setFixedSize(429, 274);
    FrameStyle::apply(this);
    m_prepare = workAheadTimer(this);
    connect(m_prepare, &QTimer::timeout, this, [this] {
        if (isVisible())
            return;
        makeTrend(m_prepareFor);
        // Not for the person a household row stands on: the chart stays the current user's.
        if (UserNameMatcher(m_prepareFor).ownedKey() == UserNameMatcher(m_currentUser.name()).ownedKey())
            drawAhead();
    });

    m_chart = new TrendChartView(this);
    m_chart->setObjectName(QStringLiteral("trendChart"));
    m_chart->setGeometry(0, 0, 429, 250);
    // The chart takes no keys: Tab starts at the user box, where the focus shows.
    m_chart->setFocusPolicy(Qt::NoFocus);

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("trendBar"));
    m_bar->setGeometry(0, 250, 429, 24);
    m_bar->setAutoFillBackground(true);
    m_bar->setStyleSheet(FrameStyle::sheet("QWidget#trendBar { background: @clNavy; }"));

    // Laid out as the statistics frame's bar: the label's top at 8, kept whole in 24 pixels.
    auto makeLabel = [&](const char* name, const QString& text, int x) {
        QLabel* label = FrameStyle::label(m_bar, QLatin1String(name), QPoint(x, 8), text);
        label->move(x, qMin(8, 24 - label->height()));
        return label;
    };
    m_userLabel = makeLabel("userLabel", tr("User"), 8);
    m_periodLabel = makeLabel("periodLabel", tr("Period"), 216);

    m_userBox = FrameStyle::comboBox(m_bar, QStringLiteral("userBox"), QRect(40, 2, 161, 21));
    UserBox::setUp(m_userBox);
    m_userBox->setAccessibleName(tr("User"));
    UserBox::onUserChange(m_userBox, this, [this] { userChanged(); });

    const int periodLeft = m_periodLabel->x() + m_periodLabel->width() + 8;
    // "Goal..." at the bar's right end, the period box between.
    m_goalButton = HoverButton::create(m_bar, QStringLiteral("goalButton"), QRect(372, 2, 53, 20), tr("Goal..."),
                                       QString(), this, &TrendFrame::editGoal);
    m_goalButton->setAccessibleDescription(tr("Sets the goal weight of the user"));
    m_periodBox = FrameStyle::comboBox(m_bar, QStringLiteral("periodBox"),
                                       QRect(periodLeft, 2, 366 - periodLeft, 21), false);
    m_periodBox->addItem(tr("Last 30 days"), WeightTrend::Last30Days);
    m_periodBox->addItem(tr("Last 90 days"), WeightTrend::Last90Days);
    m_periodBox->addItem(tr("Last year"), WeightTrend::LastYear);
    m_periodBox->addItem(tr("Everything"), WeightTrend::Everything);
    m_periodBox->setCurrentIndex(1);
    m_periodBox->setAccessibleName(tr("Period"));
    // Where a combo box's name is its text (AT-SPI), the label relation still names it.
    m_userLabel->setBuddy(m_userBox);
    m_periodLabel->setBuddy(m_periodBox);
    connect(m_periodBox, &QComboBox::currentIndexChanged, this, &TrendFrame::showPeriod);
    setTabOrder(m_periodBox, m_goalButton);
    // A goal set elsewhere (another program, a reminder) shows at once.
    connect(&m_goals, &GoalStore::changed, this, &TrendFrame::showPeriod);
    // The trend is made again only for records it has not seen, and made ahead for the current
    // user while the frame is hidden: showing it then takes no reading of the records.
    connect(&m_days, &DayRecordStore::changed, this, [this] {
        m_trendStale = true;
        prepareTrendLater();
    });
    connect(&m_currentUser, &CurrentUser::changed, this, &TrendFrame::prepareTrendLater);
}

TrendFrame::~TrendFrame()
{
    // The user box, deleted after this frame's members, may still change its text on the way
    // out (an open completion list picks its row); no reload may run on a half-gone frame.
    m_userBox->blockSignals(true);
}

void TrendFrame::reloadOnShow()
{
    Messages::reportingFileErrors([this] {
        m_days.refresh();
        m_users.refresh();
        m_goals.refresh();
    });
    UserBox::fill(m_userBox, m_users, m_currentUser);
    reloadRecords();
}

void TrendFrame::userChanged()
{
    m_currentUser.setName(m_userBox->currentText());
    Messages::reportingFileErrors([this] { m_days.refresh(); });
    reloadRecords();
}

void TrendFrame::reloadRecords()
{
    makeTrend(m_userBox->currentText());
    showPeriod();
}

void TrendFrame::makeTrend(const QString& user)
{
    const UserNameMatcher matcher(user);
    const std::optional<QByteArray> key = matcher.ownedKey();
    if (!m_trendStale && key == m_trendOf)
        return;
    // The last user's trend goes first: never two of them at once in memory.
    m_trend = WeightTrend();
    m_trend = WeightTrend::fromRecords(
        [&](const WeightTrend::RecordVisitor& visit) { m_days.forEachRecordOf(matcher, visit); },
        m_days.countOf(matcher));
    m_trendOf = key;
    m_trendStale = false;
    ++m_trendMade;
}

void TrendFrame::prepareTrendLater()
{
    prepareTrendOf(m_currentUser.name());
}

void TrendFrame::prepareTrendOf(const QString& userName)
{
    m_prepareFor = userName;
    askWorkAhead(m_prepare);
}

void TrendFrame::drawAhead()
{
    // As showing the frame would: the user box preset, the goals read, the period drawn and laid
    // out (a hidden chart lays itself out only from the event loop), and drawn again for the plot
    // the axes' labels left. Showing it then finds it drawn and only paints it.
    UserBox::fill(m_userBox, m_users, m_currentUser);
    try {
        m_goals.refresh();
    } catch (const FileError&) {
        return; // reported when the frame is shown
    }
    showPeriod();
    m_chart->chart()->layout()->activate();
    showPeriod();
}

void TrendFrame::showPeriod()
{
    const auto period = static_cast<WeightTrend::Period>(m_periodBox->currentData().toInt());
    const QDate today = Clock::today();
    // Without a goal of their own, the person's latest ideal weight is the goal.
    const PersonGoal goal = m_goals.goalOf(m_userBox->currentText());
    const double goalWeight = goal.hasWeight()              ? goal.weight
                            : m_trend.idealWeight.isEmpty() ? NAN
                                                            : m_trend.idealWeight.constLast().value;
    const double since = m_trend.smoothed.isEmpty() ? -INFINITY : Household::sinceDay(goal, m_trend.smoothed.constLast().day);
    // The same trend, period, day and goal on a plot of the same width draw the same chart.
    const Shown now{m_trendMade, period, today, goalWeight, since, m_chart->chart()->plotArea().width()};
    if (m_shown && std::memcmp(&*m_shown, &now, sizeof now) == 0)
        return;
    m_shown = now;
    const WeightTrend shown = m_trend.inPeriod(period, today);
    const auto [firstDay, lastDay] = shown.daysShown(period, today);
    const TrendLine::Outlook outlook =
        TrendLine::outlook({m_trend.smoothed, m_trend.ratePerWeek}, goalWeight, since);
    m_chart->showTrend(shown, firstDay, lastDay, goalWeight, outlook);
}

void TrendFrame::editGoal()
{
    const QString user = m_userBox->currentText();
    if (user.trimmed().isEmpty()) {
        Messages::information(tr("Choose a user first."));
        return;
    }
    Messages::reportingFileErrors([this] { m_goals.refresh(); });
    const PersonGoal before = m_goals.goalOf(user);
    GoalDialog dialog(user, before, m_trend.idealWeight.isEmpty() ? NAN : m_trend.idealWeight.constLast().value, this);
    if (Dialogs::exec(&dialog) != QDialog::Accepted)
        return;
    PersonGoal goal = dialog.goal();
    // A new goal is reached from the side the trend stands on today.
    if (!before.set.isValid() || goal.hasWeight() != before.hasWeight()
        || (goal.hasWeight() && goal.weight != before.weight))
        goal.set = Clock::today();
    Messages::reportingFileErrors([&] { m_goals.setGoal(user, goal); });
    const bool autostart = dialog.autostartBox->isChecked();
    if (autostart != Autostart::isOn())
        Messages::reportingFileErrors(
            [&] { Autostart::setOn(autostart, QCoreApplication::applicationFilePath()); });
}
