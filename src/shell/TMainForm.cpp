#include "TMainForm.h"

#include "Fonts.h"
#include "FrameStyle.h"
#include "HelpAbout.h"
#include "ImageButton.h"
#include "Messages.h"
#include "OutlookBar.h"
#include "SkinPicture.h"
#include "TAboutFrame.h"
#include "TSplashForm.h"
#include "TTrayNotifyIcon.h"
#include "TrayWindow.h"
#include "Timing.h"
#include "ZelvoraApplication.h"
#include "food/TAddFoodTitle.h"
#include "food/TIEFrame.h"
#include "measurements/TDailyFrame.h"
#include "measurements/TViewData.h"
#include "profiles/TUsersForm.h"
#include "statistics/TGraphics.h"
#include "statistics/TrendFrame.h"
#include "store/FileError.h"
#include "store/Stores.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <memory>

namespace {

constexpr int kDragTolerance = 5;

// The image form surface: paints the window's picture and drags the window by it.
class ImageFormSurface : public QWidget {
public:
    explicit ImageFormSurface(QWidget* parent)
        : QWidget(parent)
        , m_picture(SkinPicture::pixmap(QStringLiteral(":/skin/background.png")))
    {
        setObjectName(QStringLiteral("fcImageForm1"));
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
void navigate(TMainForm& window, Frame* frame)
{
    window.attachFrame(frame);
    frame->reloadOnShow();
}

} // namespace

TMainForm::TMainForm(Stores& stores, bool showSplash, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_stores(stores)
{
    // The splash goes on screen before the window is built, so it appears at once; it still
    // closes one second after it was made, and start-up waits for that in FormCreate.
    std::unique_ptr<TSplashForm> splash;
    if (showSplash) {
        splash = std::make_unique<TSplashForm>();
        splash->showAndPaint();
    }

    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Zelvora"));
    setFixedSize(612, 352);
    setFont(Fonts::msSansSerif(11));
    setWindowIcon(ZelvoraApplication::appIcon());

    // The outline: the full rectangle less its bottom-left pixel.
    setMask(QRegion(0, 0, 612, 352).subtracted(QRegion(0, 351, 1, 1)));

    fcImageForm1 = new ImageFormSurface(this);
    fcImageForm1->setGeometry(0, 0, 612, 352);

    fcImageBtn1 = ImageButton::create(this, QStringLiteral("fcImageBtn1"), QRect(568, 16, 25, 25),
                                      QStringLiteral(":/skin/btn-close.png"), QStringLiteral(":/skin/btn-close-down.png"),
                                      QStringLiteral("Close"));

    fcOutlookBar1 = new OutlookBar(this);
    fcOutlookBar1->setObjectName(QStringLiteral("fcOutlookBar1"));
    fcOutlookBar1->setGeometry(16, 16, 105, 281);

    for (int i = 0; i < 6; ++i)
        ImageList1.append(SkinPicture::pixmap(QStringLiteral(":/skin/entry-%1.png").arg(i)));

    fcOutlookBar1OutlookList1 = fcOutlookBar1->addPage(
        QStringLiteral("fcOutlookBar1fcImageBtn1"), QStringLiteral("fcOutlookBar1OutlookList1"),
        QStringLiteral(":/skin/header-users.png"), QStringLiteral(":/skin/header-users-down.png"),
        QStringLiteral("User profiles"));
    fcOutlookBar1OutlookList1->setTransparent(true);
    fcOutlookBar1OutlookList1->addEntry(QStringLiteral("Users"), 4, [this] { fcOutlookBar1OutlookList1Items0Click(); });

    fcOutlookBar1OutlookList2 = fcOutlookBar1->addPage(
        QStringLiteral("fcOutlookBar1fcImageBtn2"), QStringLiteral("fcOutlookBar1OutlookList2"),
        QStringLiteral(":/skin/header-input.png"), QStringLiteral(":/skin/header-input-down.png"),
        QStringLiteral("Input form"));
    fcOutlookBar1OutlookList2->setToolTip(QStringLiteral("data Input "));
    fcOutlookBar1OutlookList2->addEntry(QStringLiteral("Input"), 4, [this] { fcOutlookBar1OutlookList2Items0Click(); });
    fcOutlookBar1OutlookList2->addEntry(QStringLiteral("View Records"), 3,
                                        [this] { fcOutlookBar1OutlookList2Items2Click(); });
    fcOutlookBar1OutlookList2->addEntry(QStringLiteral("Calories Calculator"), 2,
                                        [this] { fcOutlookBar1OutlookList2Items1Click(); });

    fcOutlookBar1OutlookList6 = fcOutlookBar1->addPage(
        QStringLiteral("fcOutlookBar1fcImageBtn6"), QStringLiteral("fcOutlookBar1OutlookList6"),
        QStringLiteral(":/skin/header-statistics.png"), QStringLiteral(":/skin/header-statistics-down.png"),
        QStringLiteral("Statistics"));
    fcOutlookBar1OutlookList6->addEntry(QStringLiteral("Graphics"), 0,
                                        [this] { fcOutlookBar1OutlookList6Items0Click(); });
    fcOutlookBar1OutlookList6->addEntry(QStringLiteral("Trend"), 5,
                                        [this] { fcOutlookBar1OutlookList6Items1Click(); });

    for (int page = 0; page < fcOutlookBar1->pageCount(); ++page) {
        fcOutlookBar1->list(page)->setImages(&ImageList1);
        fcOutlookBar1->list(page)->setHotTrackColor(QColor(165, 172, 222)); // 14593189
    }
    fcOutlookBar1->setActivePage(1, false);

    m_frameStore = new QWidget(this);
    m_frameStore->setObjectName(QStringLiteral("frameStore"));
    m_frameStore->hide();

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(128, 16, 433, 281);
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, FrameStyle::clNavy);
    Panel1->setPalette(pal);

    fcImageBt = ImageButton::create(this, QStringLiteral("fcImageBt"), QRect(464, 304, 75, 25),
                                    QStringLiteral(":/skin/btn-about.png"), QStringLiteral(":/skin/btn-about-down.png"),
                                    QStringLiteral("About Zelvora"));
    fcImageBtn = ImageButton::create(this, QStringLiteral("fcImageBtn"), QRect(384, 304, 75, 25),
                                     QStringLiteral(":/skin/btn-help.png"), QStringLiteral(":/skin/btn-help-down.png"),
                                     QStringLiteral("Show help"));
    fcImageBtn4 = ImageButton::create(this, QStringLiteral("fcImageBtn4"), QRect(568, 48, 25, 25),
                                      QStringLiteral(":/skin/btn-minimize.png"),
                                      QStringLiteral(":/skin/btn-minimize-down.png"), QStringLiteral("Minimize"));
    fcImageBtn5 = ImageButton::create(this, QStringLiteral("fcImageBtn5"), QRect(568, 80, 25, 25),
                                      QStringLiteral(":/skin/btn-tray.png"), QStringLiteral(":/skin/btn-tray-down.png"),
                                      QStringLiteral("To tray"));

    // What a screen reader says of the picture buttons.
    const struct {
        ImageButton* button;
        const char* name;
        const char* description;
    } spoken[] = {
        {fcImageBtn1, "Close", "Ends Zelvora"},
        {fcImageBtn4, "Minimize", "Minimizes the window"},
        {fcImageBtn5, "To tray", "Hides the window to an icon in the notification area"},
        {fcImageBtn, "Help", "Opens the help"},
        {fcImageBt, "About", "Shows the About page"},
    };
    for (const auto& s : spoken) {
        s.button->setAccessibleName(QString::fromLatin1(s.name));
        s.button->setAccessibleDescription(QString::fromLatin1(s.description));
    }
    fcOutlookBar1->setAccessibleName(QStringLiteral("Navigation"));

    connect(fcImageBtn1, &QAbstractButton::clicked, this, &TMainForm::fcImageBtn1Click);
    connect(fcImageBtn4, &QAbstractButton::clicked, this, &TMainForm::fcImageBtn4Click);
    connect(fcImageBtn5, &QAbstractButton::clicked, this, &TMainForm::fcImageBtn5Click);
    connect(fcImageBtn, &QAbstractButton::clicked, this, &TMainForm::fcImageBtnClick);
    connect(fcImageBt, &QAbstractButton::clicked, this, &TMainForm::fcImageBtClick);

    AddFoodTitle = new TAddFoodTitle(m_stores.food, this);
    AddFoodTitle->hide();

    FormCreate(splash.get());
}

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate(TSplashForm* splash)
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

    TDailyFrame* daily = ensureDailyFrame();
    attachFrame(daily);
    daily->setHistories(histories.heights, histories.weights, histories.calories);
    try {
        daily->reloadOnShow();
    } catch (const FileError& error) {
        Messages::error(error.text());
    }
    Timing::mark("start-up done");
}

void TMainForm::createTrayIcon()
{
    // Created, bound and kept hidden: hint, icon and visibility are set by "To tray".
    NotifyIcon1 = new TTrayNotifyIcon(this);
    NotifyIcon1->OnClick = [this](TTrayNotifyIcon*) { NotifyIcon1Click(); };
}

void TMainForm::FreeFrames()
{
    QWidget* const frames[] = {UsersForm, Graphics, Trend, IEFrame, DailyFrame, ViewData, AboutFrame};
    // A detached frame waits, hidden, in a holder that the window owns, so it keeps its
    // controls and texts and still ends with the window.
    for (QWidget* frame : frames) {
        if (!frame || frame->parentWidget() == m_frameStore)
            continue;
        frame->hide();
        frame->setParent(m_frameStore);
    }
}

void TMainForm::attachFrame(QWidget* frame)
{
    if (!frame)
        return;
    if (frame->parentWidget() != Panel1)
        frame->setParent(Panel1);
    frame->move(0, 0);
    frame->raise();
    frame->show();
    // With the timing log on, paint at once so a navigation's figure includes its first frame.
    if (Timing::enabled() && isVisible())
        QMetaObject::invokeMethod(this, [this] {
            const Timing::Scope timing("first paint after navigation");
            Panel1->repaint();
        }, Qt::QueuedConnection);
}

TDailyFrame* TMainForm::ensureDailyFrame()
{
    return ensureFrame(DailyFrame, m_frameStore, [this](QWidget* holder) {
        auto* frame = new TDailyFrame(m_stores.users, m_stores.days, m_stores.settings, m_stores.currentUser, holder);
        connect(frame, &TDailyFrame::calculatorRequested, this, &TMainForm::fcOutlookBar1OutlookList2Items1Click);
        return frame;
    });
}

TIEFrame* TMainForm::ensureIEFrame()
{
    return ensureFrame(IEFrame, m_frameStore, [this](QWidget* holder) {
        auto* frame = new TIEFrame(m_stores.food, holder);
        frame->setFoodDialog(AddFoodTitle);
        AddFoodTitle->setTitlesList(frame->TitlesList);
        connect(frame, &TIEFrame::totalAccepted, this, &TMainForm::showTotalInInput);
        return frame;
    });
}

void TMainForm::showTotalInInput(const QString& calories)
{
    FreeFrames();
    TDailyFrame* daily = ensureDailyFrame();
    attachFrame(daily);
    // The user list from the profiles and the user box preset to the current user, or emptied
    // when no stored user has that name: the input frame's own reload does exactly these steps.
    daily->reloadOnShow();
    daily->Cal->setEditText(calories);
}

void TMainForm::fcOutlookBar1OutlookList1Items0Click()
{
    const Timing::Scope timing("navigation: Users");
    FreeFrames();
    navigate(*this, ensureFrame(UsersForm, m_frameStore,
                                [this](QWidget* holder) { return new TUsersForm(m_stores.users, holder); }));
}

void TMainForm::fcOutlookBar1OutlookList2Items0Click()
{
    const Timing::Scope timing("navigation: Input");
    FreeFrames();
    navigate(*this, ensureDailyFrame());
}

void TMainForm::fcOutlookBar1OutlookList2Items2Click()
{
    const Timing::Scope timing("navigation: View Records");
    FreeFrames();
    navigate(*this, ensureFrame(ViewData, m_frameStore, [this](QWidget* holder) {
        return new TViewData(m_stores.users, m_stores.days, m_stores.settings, m_stores.currentUser, holder);
    }));
}

void TMainForm::fcOutlookBar1OutlookList2Items1Click()
{
    const Timing::Scope timing("navigation: Calories Calculator");
    FreeFrames();
    navigate(*this, ensureIEFrame());
}

void TMainForm::fcOutlookBar1OutlookList6Items0Click()
{
    const Timing::Scope timing("navigation: Graphics");
    FreeFrames();
    navigate(*this, ensureFrame(Graphics, m_frameStore, [this](QWidget* holder) {
        return new TGraphics(m_stores.users, m_stores.days, m_stores.currentUser, holder);
    }));
}

void TMainForm::fcOutlookBar1OutlookList6Items1Click()
{
    const Timing::Scope timing("navigation: Trend");
    FreeFrames();
    navigate(*this, ensureFrame(Trend, m_frameStore, [this](QWidget* holder) {
        return new TrendFrame(m_stores.users, m_stores.days, m_stores.currentUser, holder);
    }));
}

void TMainForm::fcImageBtn1Click()
{
    // Ending: the tray icon goes first so no icon is left in the notification area.
    delete NotifyIcon1;
    NotifyIcon1 = nullptr;
    QCoreApplication::quit();
}

void TMainForm::fcImageBtn4Click()
{
    setWindowState(windowState() | Qt::WindowMinimized);
}

void TMainForm::fcImageBtn5Click()
{
    TrayWindow::toTray(this, NotifyIcon1);
}

void TMainForm::NotifyIcon1Click()
{
    TrayWindow::trayClick(this, NotifyIcon1);
}

void TMainForm::fcImageBtnClick()
{
    HelpAbout::showHelp();
}

void TMainForm::fcImageBtClick()
{
    HelpAbout::FrameHost host;
    host.panel = Panel1;
    host.freeFrames = [this] { FreeFrames(); };
    host.attachFrame = [this](QWidget* frame) { attachFrame(frame); };
    host.createFrame = [this] {
        return ensureFrame(AboutFrame, m_frameStore, [](QWidget* holder) { return new TAboutFrame(holder); });
    };
    HelpAbout::showAbout(AboutFrame, host);
}

// ---------------------------------------------------------------------------------------------

void TMainForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    Timing::mark("main window shown");
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A close request from outside goes where "To tray" puts the window, so it can always be
    // brought back; once the Close button has destroyed the tray component it goes ahead.
    TrayWindow::closeRequest(this, NotifyIcon1, event);
}
