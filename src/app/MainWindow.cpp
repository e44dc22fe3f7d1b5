#include "MainWindow.h"

#include "AboutFrame.h"
#include "food/CaloriesFrame.h"
#include "food/FoodTitleDialog.h"
#include "HelpAbout.h"
#include "measurements/DailyInputFrame.h"
#include "measurements/RecordsFrame.h"
#include "NavigationBar.h"
#include "profiles/ProfilesFrame.h"
#include "Reminders.h"
#include "ui/SkinPicture.h"
#include "SplashScreen.h"
#include "statistics/StatisticsFrame.h"
#include "statistics/HouseholdFrame.h"
#include "statistics/TrendFrame.h"
#include "store/FileError.h"
#include "store/Stores.h"
#include "store/UserNameMatcher.h"
#include "Timing.h"
#include "ui/Fonts.h"
#include "ui/FrameStyle.h"
#include "ui/ImageButton.h"
#include "ui/Messages.h"
#include "ui/WorkAhead.h"
#include "ZelvoraApplication.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>

#include <iterator>
#include <memory>

namespace {

constexpr int kDragTolerance = 5;

// Where each frame's entry is in the navigation bar; About has none.
struct NavigationPlace {
    MainWindow::Page page;
    int navigationPage;
    int entry;
};
constexpr NavigationPlace kNavigationPlaces[] = {
    {MainWindow::Page::Users, 0, 0},      {MainWindow::Page::Input, 1, 0},
    {MainWindow::Page::Records, 1, 1},    {MainWindow::Page::Calculator, 1, 2},
    {MainWindow::Page::Graphics, 2, 0},   {MainWindow::Page::Trend, 2, 1},
    {MainWindow::Page::Household, 2, 2},
};

// The image form surface: paints the window's picture and drags the window by it.
class WindowBackground : public QWidget {
public:
    explicit WindowBackground(QWidget* parent)
        : QWidget(parent)
        , m_picture(SkinPicture::pixmap(QStringLiteral(":/skin/background.png")))
    {
        setObjectName(QStringLiteral("background"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (!m_picture.isNull()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(0, 0, m_picture);
            return;
        }
        // Without the picture the window still looks like itself.
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, FrameStyle::skinShadow);
        g.setColorAt(1, FrameStyle::skinDeep);
        p.fillRect(rect(), g);
        p.setPen(FrameStyle::skinLight);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_pressGlobal = event->globalPosition().toPoint();
        m_windowStart = window()->pos();
        m_pressed = true;
        m_dragging = false;
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!m_pressed)
            return;
        const QPoint delta = event->globalPosition().toPoint() - m_pressGlobal;
        if (!m_dragging && (std::abs(delta.x()) > kDragTolerance || std::abs(delta.y()) > kDragTolerance)) {
            m_dragging = true;
            // A Wayland compositor moves windows itself.
            if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
                m_pressed = false;
                if (QWindow* handle = window()->windowHandle())
                    handle->startSystemMove();
                return;
            }
        }
        if (m_dragging)
            window()->move(m_windowStart + delta);
    }

    void mouseReleaseEvent(QMouseEvent*) override
    {
        m_pressed = false;
        m_dragging = false;
    }

private:
    QPixmap m_picture;
    QPoint m_pressGlobal;
    QPoint m_windowStart;
    bool m_pressed = false;
    bool m_dragging = false;
};

// The frame's first control in the Tab order, or null. As Tab does, a widget that hands its focus
// to another (a chart's viewport to the chart, which takes no keys) is passed over.
QWidget* firstTabStop(QWidget* frame)
{
    for (QWidget* w = frame->nextInFocusChain(); w && w != frame; w = w->nextInFocusChain()) {
        if (frame->isAncestorOf(w) && w->isVisibleTo(frame) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy())
            return w;
    }
    return nullptr;
}

} // namespace

MainWindow::MainWindow(Stores& stores, bool showSplash, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_stores(stores)
{
    // The splash goes on screen before the window is built, so it appears at once; it still
    // closes one second after it was made, and start-up waits for that in startUp.
    std::unique_ptr<SplashScreen> splash;
    if (showSplash) {
        splash = std::make_unique<SplashScreen>();
        splash->showAndPaint();
    }

    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Zelvora"));
    setFixedSize(612, 352);
    setFont(Fonts::msSansSerif(11));
    setWindowIcon(ZelvoraApplication::appIcon());

    // The outline: the full rectangle less its bottom-left pixel.
    setMask(QRegion(0, 0, 612, 352).subtracted(QRegion(0, 351, 1, 1)));

    auto* background = new WindowBackground(this);
    background->setGeometry(0, 0, 612, 352);

    auto* closeButton = ImageButton::create(this, QStringLiteral("closeButton"), QRect(568, 16, 25, 25),
                                            QStringLiteral(":/skin/btn-close.png"),
                                            QStringLiteral(":/skin/btn-close-down.png"), tr("Close"));

    buildNavigation();

    m_content = new QStackedWidget(this);
    m_content->setObjectName(QStringLiteral("contentArea"));
    m_content->setGeometry(128, 16, 433, 281);
    m_content->setAutoFillBackground(true);
    QPalette pal = m_content->palette();
    pal.setColor(QPalette::Window, FrameStyle::clNavy);
    m_content->setPalette(pal);

    auto* aboutButton = ImageButton::create(this, QStringLiteral("aboutButton"), QRect(464, 304, 75, 25),
                                            QStringLiteral(":/skin/btn-about.png"),
                                            QStringLiteral(":/skin/btn-about-down.png"), tr("About Zelvora"));
    auto* helpButton = ImageButton::create(this, QStringLiteral("helpButton"), QRect(384, 304, 75, 25),
                                           QStringLiteral(":/skin/btn-help.png"),
                                           QStringLiteral(":/skin/btn-help-down.png"), tr("Show help"));
    auto* minimizeButton = ImageButton::create(this, QStringLiteral("minimizeButton"), QRect(568, 48, 25, 25),
                                               QStringLiteral(":/skin/btn-minimize.png"),
                                               QStringLiteral(":/skin/btn-minimize-down.png"), tr("Minimize"));
    auto* trayButton = ImageButton::create(this, QStringLiteral("trayButton"), QRect(568, 80, 25, 25),
                                           QStringLiteral(":/skin/btn-tray.png"),
                                           QStringLiteral(":/skin/btn-tray-down.png"), tr("To tray"));

    // What a screen reader says of the picture buttons.
    const struct {
        ImageButton* button;
        const char* name;
        const char* description;
    } spoken[] = {
        {closeButton, QT_TR_NOOP("Close"), QT_TR_NOOP("Ends Zelvora")},
        {minimizeButton, QT_TR_NOOP("Minimize"), QT_TR_NOOP("Minimizes the window")},
        {trayButton, QT_TR_NOOP("To tray"), QT_TR_NOOP("Hides the window to an icon in the notification area")},
        {helpButton, QT_TR_NOOP("Help"), QT_TR_NOOP("Opens the help")},
        {aboutButton, QT_TR_NOOP("About"), QT_TR_NOOP("Shows the About page")},
    };
    for (const auto& s : spoken) {
        s.button->setAccessibleName(tr(s.name));
        s.button->setAccessibleDescription(tr(s.description));
    }

    connect(closeButton, &QAbstractButton::clicked, this, &MainWindow::closeProgram);
    connect(minimizeButton, &QAbstractButton::clicked, this, &MainWindow::minimizeWindow);
    connect(trayButton, &QAbstractButton::clicked, this, &MainWindow::hideToTray);
    connect(helpButton, &QAbstractButton::clicked, this, &MainWindow::showHelp);
    connect(aboutButton, &QAbstractButton::clicked, this, &MainWindow::showAbout);

    m_foodDialog = new FoodTitleDialog(m_stores.food, this);
    m_foodDialog->hide();

    // Tab goes from the navigation bar to the buttons below and at the right.
    setTabOrder(helpButton, aboutButton);
    setTabOrder(aboutButton, closeButton);
    setTabOrder(closeButton, minimizeButton);
    setTabOrder(minimizeButton, trayButton);
    createShortcuts();

    startUp(splash.get());
}

MainWindow::~MainWindow() = default;

void MainWindow::buildNavigation()
{
    m_navigation = new NavigationBar(this);
    m_navigation->setObjectName(QStringLiteral("navigationBar"));
    m_navigation->setGeometry(16, 16, 105, 281);
    m_navigation->setAccessibleName(tr("Navigation"));

    for (int i = 0; i < 7; ++i)
        m_entryImages.append(SkinPicture::pixmap(QStringLiteral(":/skin/entry-%1.png").arg(i)));

    NavigationList* profilesPage = m_navigation->addPage(
        QStringLiteral("profilesHeader"), QStringLiteral("profilesPage"), QStringLiteral(":/skin/header-users.png"),
        QStringLiteral(":/skin/header-users-down.png"), tr("User profiles"));
    profilesPage->setTransparent(true);
    profilesPage->addEntry(tr("Users"), 4);

    NavigationList* inputPage = m_navigation->addPage(
        QStringLiteral("inputHeader"), QStringLiteral("inputPage"), QStringLiteral(":/skin/header-input.png"),
        QStringLiteral(":/skin/header-input-down.png"), tr("Input form"));
    inputPage->setToolTip(tr("data Input "));
    inputPage->addEntry(tr("Input"), 4);
    inputPage->addEntry(tr("View Records"), 3);
    inputPage->addEntry(tr("Calories Calculator"), 2);

    NavigationList* statisticsPage = m_navigation->addPage(
        QStringLiteral("statisticsHeader"), QStringLiteral("statisticsPage"),
        QStringLiteral(":/skin/header-statistics.png"), QStringLiteral(":/skin/header-statistics-down.png"),
        tr("Statistics"));
    statisticsPage->addEntry(tr("Graphics"), 0);
    statisticsPage->addEntry(tr("Trend"), 5);
    statisticsPage->addEntry(tr("Household"), 6);

    connect(m_navigation, &NavigationBar::entryActivated, this, [this](int navigationPage, int entry) {
        for (const NavigationPlace& place : kNavigationPlaces) {
            if (place.navigationPage == navigationPage && place.entry == entry) {
                showPage(place.page);
                return;
            }
        }
    });

    for (int page = 0; page < m_navigation->pageCount(); ++page) {
        m_navigation->list(page)->setImages(&m_entryImages);
        m_navigation->list(page)->setHotTrackColor(FrameStyle::hotTrack);
    }
    m_navigation->setActivePage(1, false);
}

void MainWindow::startUp(SplashScreen* splash)
{
    Timing::mark("main window built");
    // A settings or users file that cannot be read is reported, and start-up goes on with what
    // it has: the window must come up with its input frame either way.
    InputHistories histories;
    try {
        histories = m_stores.settings.read(m_stores.currentUser);
    } catch (const FileError& error) {
        Messages::error(error.text());
    }

    createTrayIcon();
    m_reminders = new Reminders(m_stores.users, m_stores.days, m_stores.goals,
                                [this](const QString& title, const QString& text) { showTrayMessage(title, text); },
                                this);
    connect(m_trayIcon, &QSystemTrayIcon::messageClicked, m_reminders, &Reminders::messageClicked);
    connect(m_reminders, &Reminders::inputRequested, this, [this](const QString& userName) {
        m_stores.currentUser.setName(userName);
        present();
        showPage(Page::Input);
    });
    // The first look once start-up is over and the records are read.
    QTimer::singleShot(ReminderDelayMs, m_reminders, &Reminders::check);

    if (splash && splash->isVisible())
        splash->exec();

    auto* daily = static_cast<DailyInputFrame*>(frame(Page::Input));
    m_content->setCurrentWidget(daily);
    daily->setHistories(histories.heights, histories.weights, histories.calories);
    daily->reloadOnShow();
    // The day records are read while the user looks at the input frame, not on the first click
    // that needs them.
    m_stores.days.startReading();
    prepareChartFrames();
    Timing::mark("start-up done");
}

void MainWindow::prepareChartFrames()
{
    prepareFrame(0);
}

void MainWindow::prepareFrame(int next)
{
    // The slowest to make first. About plays its movie when shown and is made then.
    static constexpr Page order[] = {Page::Graphics, Page::Trend, Page::Records, Page::Calculator, Page::Users,
                                     Page::Household};
    if (next >= int(std::size(order))) {
        QTimer::singleShot(0, this, &Messages::prepare);
        return;
    }
    // Timers of zero interval fire once the event queue is empty: pending input goes first.
    QTimer::singleShot(0, this, [this, next] {
        if (!m_frames[int(order[next])]) {
            QWidget* made = frame(order[next]);
            paintAhead(made);
        }
        prepareFrame(next + 1);
    });
}

void MainWindow::createTrayIcon()
{
    // Made hidden; "To tray" shows it.
    m_trayIcon = new QSystemTrayIcon(windowIcon(), this);
    m_trayIcon->setToolTip(QStringLiteral("Zelvora"));
    // Queued: on X11 hiding the icon deletes the tray window whose mouse press is still being
    // delivered.
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            QMetaObject::invokeMethod(this, &MainWindow::present, Qt::QueuedConnection);
    });
}

void MainWindow::createShortcuts()
{
    constexpr Page pages[] = {Page::Users, Page::Input, Page::Records, Page::Calculator,
                              Page::Graphics, Page::Trend, Page::About, Page::Household};
    for (int i = 0; i < int(std::size(pages)); ++i) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), this);
        const Page page = pages[i];
        // The keys then go on in the frame: its first box takes them, not the navigation bar.
        connect(shortcut, &QShortcut::activated, this, [this, page] {
            showPage(page);
            if (QWidget* first = m_content->currentWidget() ? firstTabStop(m_content->currentWidget()) : nullptr)
                first->setFocus(Qt::ShortcutFocusReason);
        });
    }
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &MainWindow::showHelp);
}

void MainWindow::showPage(Page page)
{
    static const char* const timings[] = {"navigation: Users", "navigation: Input", "navigation: View Records",
                                          "navigation: Calories Calculator", "navigation: Graphics",
                                          "navigation: Trend", "navigation: About", "navigation: Household"};
    const Timing::Scope timing(timings[int(page)]);
    for (const NavigationPlace& place : kNavigationPlaces) {
        if (place.page != page)
            continue;
        if (m_navigation->activePage() != place.navigationPage)
            m_navigation->setActivePage(place.navigationPage);
        m_navigation->list(place.navigationPage)->setCurrentIndex(place.entry);
    }
    showFrame(page);
}

QWidget* MainWindow::frame(Page page)
{
    QPointer<QWidget>& slot = m_frames[int(page)];
    if (!slot) {
        slot = makeFrame(page);
        m_content->addWidget(slot);
    }
    return slot;
}

QWidget* MainWindow::makeFrame(Page page)
{
    switch (page) {
    case Page::Users: {
        auto* profiles = new ProfilesFrame(m_stores.users, m_stores.days, m_content);
        connect(profiles, &ProfilesFrame::profileRenamed, this, [this](const QString& oldName, const QString& newName) {
            // The person is the same: the frames go on showing them, with their goal.
            const UserNameMatcher current(m_stores.currentUser.name()), renamed(oldName);
            const bool wasCurrent = current.key() && renamed.key() && *current.key() == *renamed.key();
            if (wasCurrent)
                m_stores.currentUser.setName(newName);
            Messages::reportingFileErrors([&] {
                if (wasCurrent)
                    m_stores.settings.writeCurrentUser(newName);
                m_stores.goals.moveGoal(oldName, newName);
            });
        });
        return profiles;
    }
    case Page::Input: {
        auto* daily = new DailyInputFrame(m_stores.users, m_stores.days, m_stores.settings, m_stores.currentUser,
                                          m_content);
        connect(daily, &DailyInputFrame::calculatorRequested, this, &MainWindow::showCalculator);
        return daily;
    }
    case Page::Records: {
        auto* records = new RecordsFrame(m_stores.users, m_stores.days, m_stores.settings, m_stores.currentUser, m_content);
        records->setStores(&m_stores);
        return records;
    }
    case Page::Calculator: {
        auto* calculator = new CaloriesFrame(m_stores.food, m_content);
        calculator->setFoodDialog(m_foodDialog);
        connect(calculator, &CaloriesFrame::totalAccepted, this, &MainWindow::showTotalInInput);
        return calculator;
    }
    case Page::Graphics:
        return new StatisticsFrame(m_stores.users, m_stores.days, m_stores.currentUser, m_content);
    case Page::Trend:
        return new TrendFrame(m_stores.users, m_stores.days, m_stores.currentUser, m_stores.goals, m_content);
    case Page::About:
        return new AboutFrame(m_content);
    case Page::Household: {
        auto* household = new HouseholdFrame(m_stores.users, m_stores.days, m_stores.goals, m_content);
        connect(household, &HouseholdFrame::trendRequested, this, [this](const QString& userName) {
            m_stores.currentUser.setName(userName);
            showPage(Page::Trend);
        });
        // The trend a double click would open is made while the program waits.
        connect(household, &HouseholdFrame::personHighlighted, this, [this](const QString& userName) {
            static_cast<TrendFrame*>(frame(Page::Trend))->prepareTrendOf(userName);
        });
        return household;
    }
    }
    return nullptr;
}

void MainWindow::showFrame(Page page)
{
    QWidget* shown = frame(page);
    m_content->setCurrentWidget(shown);
    switch (page) {
    case Page::Users: static_cast<ProfilesFrame*>(shown)->reloadOnShow(); break;
    case Page::Input: static_cast<DailyInputFrame*>(shown)->reloadOnShow(); break;
    case Page::Records: static_cast<RecordsFrame*>(shown)->reloadOnShow(); break;
    case Page::Calculator: static_cast<CaloriesFrame*>(shown)->reloadOnShow(); break;
    case Page::Graphics: static_cast<StatisticsFrame*>(shown)->reloadOnShow(); break;
    case Page::Trend: static_cast<TrendFrame*>(shown)->reloadOnShow(); break;
    case Page::About: static_cast<AboutFrame*>(shown)->reloadOnShow(); break;
    case Page::Household: static_cast<HouseholdFrame*>(shown)->reloadOnShow(); break;
    }
    // Left without opening the person it was made for, the trend is made for the current user again.
    if (page != Page::Trend && page != Page::Household) {
        if (auto* trend = static_cast<TrendFrame*>(m_frames[int(Page::Trend)].data()))
            trend->prepareTrendLater();
    }
    // With the timing log on, paint at once so a navigation's figure includes its first frame.
    if (Timing::enabled() && isVisible())
        QMetaObject::invokeMethod(this, [this] {
            const Timing::Scope timing("first paint after navigation");
            m_content->repaint();
        }, Qt::QueuedConnection);
}

void MainWindow::showTotalInInput(const QString& calories)
{
    // The user list from the profiles and the user box preset to the current user, or emptied
    // when no stored user has that name: the input frame's own reload does exactly these steps.
    showFrame(Page::Input);
    auto* input = static_cast<DailyInputFrame*>(frame(Page::Input));
    input->setCalories(calories);
    // The keys go on where the total went, not wherever the hidden "Ok" left them: Return there
    // stores the entry.
    input->caloriesBox->setFocus(Qt::OtherFocusReason);
}

void MainWindow::closeProgram()
{
    // Ending: the tray icon goes first so no icon is left in the notification area.
    m_ending = true;
    m_trayIcon->hide();
    QCoreApplication::quit();
}

void MainWindow::minimizeWindow()
{
    setWindowState(windowState() | Qt::WindowMinimized);
}

bool MainWindow::trayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void MainWindow::showTrayMessage(const QString& title, const QString& text)
{
    if (!trayAvailable())
        return;
    if (!m_trayIcon->isVisible()) {
        m_trayIcon->show();
        // Gone again with the message, unless the window went to the tray meanwhile.
        QTimer::singleShot(TrayMessageMs, this, [this] {
            if (isVisible())
                m_trayIcon->hide();
        });
    }
    m_trayIcon->showMessage(title, text, QSystemTrayIcon::Information, TrayMessageMs);
}

void MainWindow::hideToTray()
{
    if (!trayAvailable()) {
        minimizeWindow();
        return;
    }
    m_trayIcon->show();
    hide();
}

void MainWindow::startInTray()
{
    if (trayAvailable())
        m_trayIcon->show();
    else
        showMinimized();
}

void MainWindow::present()
{
    // A window that the program minimised keeps asking the X11 window manager to map it iconic
    // (the initial-state hint), even after the window manager restored it; Qt resets that hint
    // only when the program itself un-minimises the window. Shown again as it is, a hidden window
    // would come back minimised, with the tray icon gone. A new native window carries no such
    // hint, and nothing is lost while the window is hidden.
    if (isHidden() && windowHandle())
        windowHandle()->destroy();
    showNormal();
    raise();
    activateWindow();
    m_trayIcon->hide();
}

void MainWindow::showHelp()
{
    HelpAbout::showHelp();
}

// ---------------------------------------------------------------------------------------------

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    Timing::mark("main window shown");
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A close request from outside goes where "To tray" puts the window, so it can always be
    // brought back; once Close was pressed, quitting closes the window.
    if (m_ending) {
        event->accept();
        return;
    }
    event->ignore();
    hideToTray();
}
