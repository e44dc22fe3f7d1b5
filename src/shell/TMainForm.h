#pragma once
// The borderless skinned main window: navigation bar, content area Panel1 with its seven frame
// slots, the window buttons, and the start-up sequence.

#include <QList>
#include <QPixmap>
#include <QWidget>

class Stores;
class TAddFoodTitle;
class TUsersForm;
class TGraphics;
class TrendFrame;
class TIEFrame;
class TDailyFrame;
class TViewData;
class TAboutFrame;
class TTrayNotifyIcon;
class TSplashForm;
class ImageButton;
class OutlookBar;
class OutlookList;

class TMainForm : public QWidget {
    Q_OBJECT
public:
    // Runs FormCreate (settings, tray component, splash, input frame). The window hands each
    // frame the parts of the stores it works on. showSplash false skips the one-second splash,
    // for tests.
    explicit TMainForm(Stores& stores, bool showSplash = true, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Detaches every frame from Panel1, in slot order; frees nothing.
    void FreeFrames();
    // Parents the frame to Panel1 at its top-left corner and shows it.
    void attachFrame(QWidget* frame);

    QWidget* Panel1 = nullptr;

    // Frame slots: empty until first needed, then kept until the end of the run.
    TUsersForm* UsersForm = nullptr;
    TGraphics* Graphics = nullptr;
    TrendFrame* Trend = nullptr;
    TIEFrame* IEFrame = nullptr;
    TDailyFrame* DailyFrame = nullptr;
    TViewData* ViewData = nullptr;
    TAboutFrame* AboutFrame = nullptr;

    TTrayNotifyIcon* NotifyIcon1 = nullptr;
    // The food title dialog of the calculator, made hidden at start-up.
    TAddFoodTitle* AddFoodTitle = nullptr;

    // The window's controls, by their layout names.
    QWidget* fcImageForm1 = nullptr;
    ImageButton* fcImageBtn1 = nullptr;
    OutlookBar* fcOutlookBar1 = nullptr;
    OutlookList* fcOutlookBar1OutlookList1 = nullptr;
    OutlookList* fcOutlookBar1OutlookList2 = nullptr;
    OutlookList* fcOutlookBar1OutlookList6 = nullptr;
    ImageButton* fcImageBt = nullptr;
    ImageButton* fcImageBtn = nullptr;
    ImageButton* fcImageBtn4 = nullptr;
    ImageButton* fcImageBtn5 = nullptr;
    // The six 16x16 entry images (also the statistics date tree's state images).
    QList<QPixmap> ImageList1;

    // Fill the slot when empty and return the frame; every frame ends with this window.
    TDailyFrame* ensureDailyFrame();
    TIEFrame* ensureIEFrame();

public slots:
    void fcOutlookBar1OutlookList1Items0Click(); // "Users"
    void fcOutlookBar1OutlookList2Items0Click(); // "Input"
    void fcOutlookBar1OutlookList2Items2Click(); // "View Records"
    void fcOutlookBar1OutlookList2Items1Click(); // "Calories Calculator"
    void fcOutlookBar1OutlookList6Items0Click(); // "Graphics"
    void fcOutlookBar1OutlookList6Items1Click(); // "Trend"
    void fcImageBtn1Click();                     // Close
    void fcImageBtn4Click();                     // Minimize
    void fcImageBtn5Click();                     // To tray
    void fcImageBtnClick();                      // Show help
    void fcImageBtClick();                       // About
    void NotifyIcon1Click();

protected:
    void closeEvent(QCloseEvent* event) override; // FormClose
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate(TSplashForm* splash);
    void createTrayIcon();
    // The calculator's "Ok": the input frame shown with the menu total as its calories.
    void showTotalInInput(const QString& calories);

    Stores& m_stores;

    QWidget* m_frameStore = nullptr;
    bool m_centred = false;
};
