#pragma once
// The borderless skinned main window: navigation bar, content area (a stack of the seven
// frames, one page each), the window buttons, and the start-up sequence.

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class Stores;
class FoodTitleDialog;
class SplashScreen;
class NavigationBar;
class QStackedWidget;
class QSystemTrayIcon;
class Reminders;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // The frames in navigation order; Ctrl+1 to Ctrl+8 open them.
    enum class Page { Users, Input, Records, Calculator, Graphics, Trend, About, Household };

    // Runs startUp (settings, tray icon, splash, input frame). The window hands each
    // frame the parts of the stores it works on. showSplash false skips the one-second splash,
    // for tests.
    explicit MainWindow(Stores& stores, bool showSplash = true, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The page's frame, made when first needed and then kept, hidden when not shown, until the
    // window ends.
    QWidget* frame(Page page);

public slots:
    // Opens the frame and the navigation page that holds its entry.
    void showPage(MainWindow::Page page);
    void showCalculator() { showPage(Page::Calculator); }
    void showAbout() { showPage(Page::About); }
    void closeProgram(); // Close
    void minimizeWindow(); // Minimize
    void hideToTray(); // To tray
    void showHelp(); // Show help
    // A click on the tray icon, or another start of the program on this data folder: the window
    // back from the tray or the taskbar, normal, in front and active, and the tray icon gone.
    void present();
    // Started with --tray: the window stays hidden with its icon in the notification area, or
    // comes up minimised on a desktop without one.
    void startInTray();

protected:
    // Whether the desktop has a notification area. Without one a window hidden to the tray could
    // never be brought back, so "To tray" and a close request minimise it instead.
    virtual bool trayAvailable() const;
    // A message from the tray icon (a reminder), the icon shown for it a while when the window
    // is up; nothing without a notification area.
    virtual void showTrayMessage(const QString& title, const QString& text);

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildNavigation();
    void startUp(SplashScreen* splash);
    // Builds the frames while the program waits for input, one per turn of the event loop,
    // so their first showing costs no more than the next.
    void prepareChartFrames();
    void prepareFrame(int next);
    void createTrayIcon();
    void createShortcuts();
    QWidget* makeFrame(Page page);
    // Brings the page's frame to the front of the content area, then the loads it shows.
    void showFrame(Page page);
    // The calculator's "Ok": the input frame shown with the menu total as its calories.
    void showTotalInInput(const QString& calories);

    Stores& m_stores;

    QStackedWidget* m_content = nullptr;
    QPointer<QWidget> m_frames[8];
    // Zelvora's picture with the tooltip "Zelvora", in the notification area only while the
    // window is hidden to it; a click on it brings the window back (present).
    QSystemTrayIcon* m_trayIcon = nullptr;
    // The food title dialog of the calculator, made hidden at start-up.
    FoodTitleDialog* m_foodDialog = nullptr;
    NavigationBar* m_navigation = nullptr;
    QList<QPixmap> m_entryImages;
    Reminders* m_reminders = nullptr;
    static constexpr int ReminderDelayMs = 10000;
    static constexpr int TrayMessageMs = 15000;

    bool m_centred = false;
    bool m_ending = false; // Close was pressed: the close requests of quitting go through
};
