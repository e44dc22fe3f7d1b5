#pragma once
// The borderless skinned main window: navigation bar, content area with its seven frame
// slots, the window buttons, and the start-up sequence.

#include <QList>
#include <QPixmap>
#include <QWidget>

class Stores;
class FoodTitleDialog;
class ProfilesFrame;
class StatisticsFrame;
class TrendFrame;
class CaloriesFrame;
class DailyInputFrame;
class RecordsFrame;
class AboutFrame;
class SplashScreen;
class ImageButton;
class NavigationBar;
class NavigationList;
class QSystemTrayIcon;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // The frames in navigation order; Ctrl+1 to Ctrl+7 open them.
    enum class Page { Users, Input, Records, Calculator, Graphics, Trend, About };

    // Runs startUp (settings, tray icon, splash, input frame). The window hands each
    // frame the parts of the stores it works on. showSplash false skips the one-second splash,
    // for tests.
    explicit MainWindow(Stores& stores, bool showSplash = true, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Hides every frame, in slot order; frees nothing.
    void detachFrames();
    // Parents the frame to contentArea at its top-left corner and shows it.
    void attachFrame(QWidget* frame);

    QWidget* contentArea = nullptr;

    // Frame slots: empty until first needed, then kept until the end of the run.
    ProfilesFrame* profilesFrame = nullptr;
    StatisticsFrame* statisticsFrame = nullptr;
    TrendFrame* Trend = nullptr;
    CaloriesFrame* caloriesFrame = nullptr;
    DailyInputFrame* dailyInputFrame = nullptr;
    RecordsFrame* recordsFrame = nullptr;
    AboutFrame* aboutFrame = nullptr;

    // Zelvora's picture with the tooltip "Zelvora", in the notification area only while the
    // window is hidden to it; a click on it brings the window back (present).
    QSystemTrayIcon* trayIcon = nullptr;
    // The food title dialog of the calculator, made hidden at start-up.
    FoodTitleDialog* AddFoodTitle = nullptr;

    // The window's controls.
    QWidget* background = nullptr;
    ImageButton* closeButton = nullptr;
    NavigationBar* navigationBar = nullptr;
    NavigationList* profilesPage = nullptr;
    NavigationList* inputPage = nullptr;
    NavigationList* statisticsPage = nullptr;
    ImageButton* aboutButton = nullptr;
    ImageButton* helpButton = nullptr;
    ImageButton* minimizeButton = nullptr;
    ImageButton* trayButton = nullptr;
    // The six 16x16 entry images (also the statistics date tree's state images).
    QList<QPixmap> entryImages;

    // Fill the slot when empty and return the frame; every frame ends with this window.
    DailyInputFrame* ensureDailyInputFrame();
    CaloriesFrame* ensureCaloriesFrame();
    StatisticsFrame* ensureStatisticsFrame();
    TrendFrame* ensureTrendFrame();

public slots:
    // Opens the frame and the navigation page that holds its entry.
    void showPage(MainWindow::Page page);
    void showProfiles(); // "Users"
    void showDailyInput(); // "Input"
    void showRecords(); // "View Records"
    void showCalculator(); // "Calories Calculator"
    void showStatistics(); // "Graphics"
    void showTrend(); // "Trend"
    void closeProgram(); // Close
    void minimizeWindow(); // Minimize
    void hideToTray(); // To tray
    void showHelp(); // Show help
    void showAbout(); // About
    // A click on the tray icon, or another start of the program on this data folder: the window
    // back from the tray or the taskbar, normal, in front and active, and the tray icon gone.
    void present();

protected:
    // Whether the desktop has a notification area. Without one a window hidden to the tray could
    // never be brought back, so "To tray" and a close request minimise it instead.
    virtual bool trayAvailable() const;

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void startUp(SplashScreen* splash);
    // Builds the chart frames, the slowest to make, while the program waits for input, one
    // per turn of the event loop, so their first showing costs no more than the next.
    void prepareChartFrames();
    void createTrayIcon();
    void createShortcuts();
    // The calculator's "Ok": the input frame shown with the menu total as its calories.
    void showTotalInInput(const QString& calories);

    Stores& m_stores;

    QWidget* m_frameStore = nullptr;
    bool m_centred = false;
    bool m_ending = false; // Close was pressed: the close requests of quitting go through
};
