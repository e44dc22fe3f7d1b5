#include "MainWindow.h"

#include "AboutFrame.h"
#include "food/CaloriesFrame.h"
#include "food/FoodTitleDialog.h"
#include "HelpAbout.h"
#include "measurements/DailyInputFrame.h"
#include "measurements/RecordsFrame.h"
#include "NavigationBar.h"
#include "profiles/ProfilesFrame.h"
#include "ui/SkinPicture.h"
#include "SplashScreen.h"
#include "statistics/StatisticsFrame.h"
#include "statistics/TrendFrame.h"
#include "store/FileError.h"
#include "store/Stores.h"
#include "Timing.h"
#include "ui/Fonts.h"
#include "ui/FrameStyle.h"
#include "ui/ImageButton.h"
#include "ui/Messages.h"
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
        g.setColorAt(0, QColor(0x0B, 0x1A, 0x4A));
        g.setColorAt(1, QColor(0x1C, 0x2F, 0x7A));
        p.fillRect(rect(), g);
        p.setPen(QColor(0x7E, 0x89, 0xD1));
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

// Every frame is owned by the main window, attached or not, and ends with it, whichever frame
// asked for it first (the calculator opened from the input frame, the input frame from the
// calculator's "Ok"). make builds the frame with what it needs, in the given holder.
template <class Frame, class Make>
Frame* ensureFrame(Frame*& slot, QWidget* holder, Make make)
{
    if (slot)
        return slot;
    Frame* frame = make(holder);
    frame->hide();
    slot = frame;
    QObject::connect(frame, &QObject::destroyed, holder, [&slot, frame] {
        if (slot == frame)
            slot = nullptr;
    });
    return frame;
}

// The end of every navigation entry: the chosen frame attached, then the loads it shows.
template <class Frame>
void navigate(MainWindow& window, Frame* frame)
{
    window.attachFrame(frame);
    frame->reloadOnShow();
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

    background = new WindowBackground(this);
    background->setGeometry(0, 0, 612, 352);

    closeButton = ImageButton::create(this, QStringLiteral("closeButton"), QRect(568, 16, 25, 25),
                                      QStringLiteral(":/skin/btn-close.png"), QStringLiteral(":/skin/btn-close-down.png"),
                                      QStringLiteral("Close"));

    navigationBar = new NavigationBar(this);
    navigationBar->setObjectName(QStringLiteral("navigationBar"));
    navigationBar->setGeometry(16, 16, 105, 281);

    for (int i = 0; i < 6; ++i)
        entryImages.append(SkinPicture::pixmap(QStringLiteral(":/skin/entry-%1.png").arg(i)));

    profilesPage = navigationBar->addPage(
        QStringLiteral("profilesHeader"), QStringLiteral("profilesPage"),
        QStringLiteral(":/skin/header-users.png"), QStringLiteral(":/skin/header-users-down.png"),
        QStringLiteral("User profiles"));
    profilesPage->setTransparent(true);
    profilesPage->addEntry(QStringLiteral("Users"), 4);

    inputPage = navigationBar->addPage(
        QStringLiteral("inputHeader"), QStringLiteral("inputPage"),
        QStringLiteral(":/skin/header-input.png"), QStringLiteral(":/skin/header-input-down.png"),
        QStringLiteral("Input form"));
    inputPage->setToolTip(QStringLiteral("data Input "));
    inputPage->addEntry(QStringLiteral("Input"), 4);
    inputPage->addEntry(QStringLiteral("View Records"), 3);
    inputPage->addEntry(QStringLiteral("Calories Calculator"), 2);

    statisticsPage = navigationBar->addPage(
        QStringLiteral("statisticsHeader"), QStringLiteral("statisticsPage"),
        QStringLiteral(":/skin/header-statistics.png"), QStringLiteral(":/skin/header-statistics-down.png"),
        QStringLiteral("Statistics"));
    statisticsPage->addEntry(QStringLiteral("Graphics"), 0);
    statisticsPage->addEntry(QStringLiteral("Trend"), 5);
    connect(navigationBar, &NavigationBar::entryActivated, this, [this](int navigationPage, int entry) {
        for (const NavigationPlace& place : kNavigationPlaces) {
            if (place.navigationPage == navigationPage && place.entry == entry) {
                showPage(place.page);
                return;
            }
        }
    });

    for (int page = 0; page < navigationBar->pageCount(); ++page) {
        navigationBar->list(page)->setImages(&entryImages);
        navigationBar->list(page)->setHotTrackColor(QColor(165, 172, 222)); // 14593189
    }
    navigationBar->setActivePage(1, false);

    m_frameStore = new QWidget(this);
    m_frameStore->setObjectName(QStringLiteral("frameStore"));
    m_frameStore->hide();

    contentArea = new QWidget(this);
    contentArea->setObjectName(QStringLiteral("contentArea"));
    contentArea->setGeometry(128, 16, 433, 281);
    contentArea->setAutoFillBackground(true);
    QPalette pal = contentArea->palette();
    pal.setColor(QPalette::Window, FrameStyle::clNavy);
    contentArea->setPalette(pal);

    aboutButton = ImageButton::create(this, QStringLiteral("aboutButton"), QRect(464, 304, 75, 25),
                                    QStringLiteral(":/skin/btn-about.png"), QStringLiteral(":/skin/btn-about-down.png"),
                                    QStringLiteral("About Zelvora"));
    helpButton = ImageButton::create(this, QStringLiteral("helpButton"), QRect(384, 304, 75, 25),
                                     QStringLiteral(":/skin/btn-help.png"), QStringLiteral(":/skin/btn-help-down.png"),
                                     QStringLiteral("Show help"));
    minimizeButton = ImageButton::create(this, QStringLiteral("minimizeButton"), QRect(568, 48, 25, 25),
                                      QStringLiteral(":/skin/btn-minimize.png"),
                                      QStringLiteral(":/skin/btn-minimize-down.png"), QStringLiteral("Minimize"));
    trayButton = ImageButton::create(this, QStringLiteral("trayButton"), QRect(568, 80, 25, 25),
                                      QStringLiteral(":/skin/btn-tray.png"), QStringLiteral(":/skin/btn-tray-down.png"),
                                      QStringLiteral("To tray"));

    // What a screen reader says of the picture buttons.
    const struct {
        ImageButton* button;
        const char* name;
        const char* description;
    } spoken[] = {
        {closeButton, "Close", "Ends Zelvora"},
        {minimizeButton, "Minimize", "Minimizes the window"},
        {trayButton, "To tray", "Hides the window to an icon in the notification area"},
        {helpButton, "Help", "Opens the help"},
        {aboutButton, "About", "Shows the About page"},
    };
    for (const auto& s : spoken) {
        s.button->setAccessibleName(QString::fromLatin1(s.name));
        s.button->setAccessibleDescription(QString::fromLatin1(s.description));
    }
    navigationBar->setAccessibleName(QStringLiteral("Navigation"));

    connect(closeButton, &QAbstractButton::clicked, this, &MainWindow::closeProgram);
    connect(minimizeButton, &QAbstractButton::clicked, this, &MainWindow::minimizeWindow);
    connect(trayButton, &QAbstractButton::clicked, this, &MainWindow::hideToTray);
    connect(helpButton, &QAbstractButton::clicked, this, &MainWindow::showHelp);
    connect(aboutButton, &QAbstractButton::clicked, this, &MainWindow::showAbout);

    AddFoodTitle = new FoodTitleDialog(m_stores.food, this);
    AddFoodTitle->hide();

    // Tab goes from the navigation bar through the frame to the buttons below and at the right.
    setTabOrder(helpButton, aboutButton);
    setTabOrder(aboutButton, closeButton);
    setTabOrder(closeButton, minimizeButton);
    setTabOrder(minimizeButton, trayButton);
    createShortcuts();

    startUp(splash.get());
}

MainWindow::~MainWindow() = default;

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

    if (splash && splash->isVisible())
        splash->exec();

    DailyInputFrame* daily = ensureDailyInputFrame();
    attachFrame(daily);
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
    // Timers of zero interval fire once the event queue is empty: pending input goes first.
    QTimer::singleShot(0, this, [this] {
        ensureStatisticsFrame();
        QTimer::singleShot(0, this, [this] { ensureTrendFrame(); });
    });
}

void MainWindow::createTrayIcon()
{
    // Made hidden; "To tray" shows it.
    trayIcon = new QSystemTrayIcon(windowIcon(), this);
    trayIcon->setToolTip(QStringLiteral("Zelvora"));
    // Queued: on X11 hiding the icon deletes the tray window whose mouse press is still being
    // delivered.
    connect(trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            QMetaObject::invokeMethod(this, &MainWindow::present, Qt::QueuedConnection);
    });
}

void MainWindow::createShortcuts()
{
    constexpr Page pages[] = {Page::Users, Page::Input, Page::Records, Page::Calculator,
                              Page::Graphics, Page::Trend, Page::About};
    for (int i = 0; i < int(std::size(pages)); ++i) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), this);
        const Page page = pages[i];
        connect(shortcut, &QShortcut::activated, this, [this, page] { showPage(page); });
    }
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &MainWindow::showHelp);
}

void MainWindow::showPage(Page page)
{
    for (const NavigationPlace& place : kNavigationPlaces) {
        if (place.page != page)
            continue;
        if (navigationBar->activePage() != place.navigationPage)
            navigationBar->setActivePage(place.navigationPage);
        navigationBar->list(place.navigationPage)->setCurrentIndex(place.entry);
    }
    switch (page) {
    case Page::Users: showProfiles(); break;
    case Page::Input: showDailyInput(); break;
    case Page::Records: showRecords(); break;
    case Page::Calculator: showCalculator(); break;
    case Page::Graphics: showStatistics(); break;
    case Page::Trend: showTrend(); break;
    case Page::About: showAbout(); break;
    }
}

void MainWindow::detachFrames()
{
    QWidget* const frames[] = {profilesFrame, statisticsFrame, Trend, caloriesFrame, dailyInputFrame, recordsFrame, aboutFrame};
    // A frame once shown stays in the content area, hidden: moving it out and back would have
    // a large records view polish and lay itself out again on every navigation.
    for (QWidget* frame : frames) {
        if (frame && !frame->isHidden())
            frame->hide();
    }
}

void MainWindow::attachFrame(QWidget* frame)
{
    if (!frame)
        return;
    if (frame->parentWidget() != contentArea)
        frame->setParent(contentArea);
    frame->move(0, 0);
    frame->raise();
    frame->show();
    // With the timing log on, paint at once so a navigation's figure includes its first frame.
    if (Timing::enabled() && isVisible())
        QMetaObject::invokeMethod(this, [this] {
            const Timing::Scope timing("first paint after navigation");
            contentArea->repaint();
        }, Qt::QueuedConnection);
}

DailyInputFrame* MainWindow::ensureDailyInputFrame()
{
    return ensureFrame(dailyInputFrame, m_frameStore, [this](QWidget* holder) {
        auto* frame = new DailyInputFrame(m_stores.users, m_stores.days, m_stores.settings, m_stores.currentUser, holder);
        connect(frame, &DailyInputFrame::calculatorRequested, this, &MainWindow::showCalculator);
        return frame;
    });
}

CaloriesFrame* MainWindow::ensureCaloriesFrame()
{
    return ensureFrame(caloriesFrame, m_frameStore, [this](QWidget* holder) {
        auto* frame = new CaloriesFrame(m_stores.food, holder);
        frame->setFoodDialog(AddFoodTitle);
        connect(frame, &CaloriesFrame::totalAccepted, this, &MainWindow::showTotalInInput);
        return frame;
    });
}

StatisticsFrame* MainWindow::ensureStatisticsFrame()
{
    return ensureFrame(statisticsFrame, m_frameStore, [this](QWidget* holder) {
        return new StatisticsFrame(m_stores.users, m_stores.days, m_stores.currentUser, holder);
    });
}

TrendFrame* MainWindow::ensureTrendFrame()
{
    return ensureFrame(Trend, m_frameStore, [this](QWidget* holder) {
        return new TrendFrame(m_stores.users, m_stores.days, m_stores.currentUser, holder);
    });
}

void MainWindow::showTotalInInput(const QString& calories)
{
    detachFrames();
    DailyInputFrame* daily = ensureDailyInputFrame();
    attachFrame(daily);
    // The user list from the profiles and the user box preset to the current user, or emptied
    // when no stored user has that name: the input frame's own reload does exactly these steps.
    daily->reloadOnShow();
    daily->caloriesBox->setEditText(calories);
}

void MainWindow::showProfiles()
{
    const Timing::Scope timing("navigation: Users");
    detachFrames();
    navigate(*this, ensureFrame(profilesFrame, m_frameStore,
                                [this](QWidget* holder) { return new ProfilesFrame(m_stores.users, holder); }));
}

void MainWindow::showDailyInput()
{
    const Timing::Scope timing("navigation: Input");
    detachFrames();
    navigate(*this, ensureDailyInputFrame());
}

void MainWindow::showRecords()
{
    const Timing::Scope timing("navigation: View Records");
    detachFrames();
    navigate(*this, ensureFrame(recordsFrame, m_frameStore, [this](QWidget* holder) {
        return new RecordsFrame(m_stores.users, m_stores.days, m_stores.settings, m_stores.currentUser, holder);
    }));
}

void MainWindow::showCalculator()
{
    const Timing::Scope timing("navigation: Calories Calculator");
    detachFrames();
    navigate(*this, ensureCaloriesFrame());
}

void MainWindow::showStatistics()
{
    const Timing::Scope timing("navigation: Graphics");
    detachFrames();
    navigate(*this, ensureStatisticsFrame());
}

void MainWindow::showTrend()
{
    const Timing::Scope timing("navigation: Trend");
    detachFrames();
    navigate(*this, ensureTrendFrame());
}

void MainWindow::closeProgram()
{
    // Ending: the tray icon goes first so no icon is left in the notification area.
    m_ending = true;
    trayIcon->hide();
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

void MainWindow::hideToTray()
{
    if (!trayAvailable()) {
        minimizeWindow();
        return;
    }
    trayIcon->show();
    hide();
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
    trayIcon->hide();
}

void MainWindow::showHelp()
{
    HelpAbout::showHelp();
}

void MainWindow::showAbout()
{
    HelpAbout::FrameHost host;
    host.panel = contentArea;
    host.detachFrames = [this] { detachFrames(); };
    host.attachFrame = [this](QWidget* frame) { attachFrame(frame); };
    host.createFrame = [this] {
        return ensureFrame(aboutFrame, m_frameStore, [](QWidget* holder) { return new AboutFrame(holder); });
    };
    HelpAbout::showAbout(aboutFrame, host);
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
