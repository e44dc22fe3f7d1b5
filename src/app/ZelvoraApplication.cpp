#include "ZelvoraApplication.h"

#include "NavigationBar.h"
#include "Timing.h"
#include "store/FileError.h"
#include "store/ProgramFolder.h"
#include "ui/Messages.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QThread>

#include <cstdio>
#include <exception>
#include <limits>
#include <vector>

namespace {

// The timing log's view of the person's inputs: each press, release, double click and key press,
// from its delivery by the window system to the end of its handling, and to the end of the first
// repaint after it (the moment the person sees the answer). An input whose handling runs a dialog
// counts only the work after the dialog closed as handled, and the dialog's first paint as painted.
struct TimedInput {
    unsigned long long serial = 0;
    const char* kind = "";
    QEvent::Type type = QEvent::None;
    QString what;
    int loopLevel = 0;        // the event loops running when it came
    long long startNs = 0;
    long long handledNs = -1; // -1 while being handled
    long long paintedNs = -1; // -1 until a repaint ends
    long long dialogEndNs = -1; // the end of the last event its dialog's loop delivered, if it ran one
};

// Started and not yet printed, oldest first. An input answered inside a dialog's loop ends before
// the input that opened the dialog, so more than one can be open.
std::vector<TimedInput> g_inputs;
unsigned long long g_lastSerial = 0;
// The input whose delivery to its widget is still to be seen, to name that widget.
unsigned long long g_naming = 0;

const char* inputKind(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
        return "press";
    case QEvent::MouseButtonRelease:
        return "release";
    case QEvent::MouseButtonDblClick:
        return "double";
    case QEvent::KeyPress:
        return "key";
    default:
        return nullptr;
    }
}

int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

// Class and name of the widget an input went to; an unnamed widget by its text, an entry list or
// a menu by the entry under the mouse, a view's viewport by its view.
QString describe(QObject* receiver, QEvent* event)
{
    QObject* named = receiver;
    if (named->objectName() == QLatin1String("qt_scrollarea_viewport") && named->parent())
        named = named->parent();
    QString name = named->objectName();
    if (event->type() != QEvent::KeyPress) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (const auto* list = qobject_cast<NavigationList*>(receiver)) {
            const int entry = list->entryAt(pos);
            if (entry >= 0)
                name = list->entryText(entry);
        } else if (const auto* menu = qobject_cast<QMenu*>(receiver)) {
            if (const QAction* action = menu->actionAt(pos))
                name = action->text();
        }
    }
    if (name.isEmpty()) {
        if (const auto* button = qobject_cast<QAbstractButton*>(receiver))
            name = button->text();
    }
    QString text = QLatin1String(named->metaObject()->className()) + QLatin1Char('/') + name;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        text += QLatin1Char(' ') + QKeySequence(key->keyCombination()).toString();
    }
    // One word, so that the line splits into its fields at blanks.
    return text.simplified().replace(QLatin1Char(' '), QLatin1Char('_'));
}

void print(const TimedInput& input)
{
    const QByteArray what = input.what.isEmpty() ? QByteArrayLiteral("?") : input.what.toUtf8();
    const bool dialog = input.dialogEndNs >= 0;
    const double handled = double(input.handledNs - (dialog ? input.dialogEndNs : input.startNs)) / 1e6;
    char painted[32] = "-";
    if (input.paintedNs >= 0)
        std::snprintf(painted, sizeof painted, "%.2f ms", double(input.paintedNs - input.startNs) / 1e6);
    char note[64] = "";
    if (dialog)
        std::snprintf(note, sizeof note, " (after its dialog; %.0f ms in all)",
                      double(input.handledNs - input.startNs) / 1e6);
    std::fprintf(stderr, "timing: click %-7s %-40s handled %8.2f ms, painted %s%s\n", input.kind, what.constData(),
                 handled, painted, note);
}

// Prints and forgets every handled input that passes the test.
template <class Done>
void printFinished(Done done)
{
    for (auto it = g_inputs.begin(); it != g_inputs.end();) {
        if (it->handledNs >= 0 && done(*it)) {
            print(*it);
            it = g_inputs.erase(it);
        } else {
            ++it;
        }
    }
}

// Posted when an input's handling ends, below every other priority: the repaints its handling
// asked for are delivered before it, so an input still without one then repainted nothing, and a
// later repaint (a blinking cursor, a timer's) is not its answer.
class PaintWaitEnd : public QEvent {
public:
    explicit PaintWaitEnd(unsigned long long serial)
        : QEvent(type())
        , serial(serial)
    {
    }
    static QEvent::Type type()
    {
        static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
        return registered;
    }
    const unsigned long long serial;
};

TimedInput* findInput(unsigned long long serial)
{
    for (TimedInput& input : g_inputs)
        if (input.serial == serial)
            return &input;
    return nullptr;
}

} // namespace

ZelvoraApplication::ZelvoraApplication(int& argc, char** argv)
    : QApplication(argc, argv)
    , m_stores(ProgramFolder::path())
    , m_settingsSaver(m_stores.settings)
{
    setApplicationName(QStringLiteral("Zelvora"));
    setApplicationDisplayName(QStringLiteral("Zelvora"));
    // Without it the tray icon and the desktop show a generic picture.
    setWindowIcon(appIcon());
    // Only the Close button ends the program; closing or hiding windows never does.
    setQuitOnLastWindowClosed(false);
    // One look on every desktop: the skin and frames are drawn for this style.
    setStyle(QStringLiteral("Fusion"));
}

QIcon ZelvoraApplication::appIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/skin/app-icon-48.png"), QSize(48, 48));
    icon.addFile(QStringLiteral(":/skin/app-icon.png"), QSize(256, 256));
    return icon;
}

bool ZelvoraApplication::notify(QObject* receiver, QEvent* event)
{
    if (Timing::enabled())
        return timedNotify(receiver, event);
    return guardedNotify(receiver, event);
}

bool ZelvoraApplication::guardedNotify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const FileError& error) {
        Messages::error(error.text());
    } catch (const std::exception& error) {
        Messages::error(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

bool ZelvoraApplication::timedNotify(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == PaintWaitEnd::type()) {
        const unsigned long long serial = static_cast<PaintWaitEnd*>(event)->serial;
        printFinished([serial](const TimedInput& input) { return input.serial == serial; });
        return true;
    }
    const long long startNs = Timing::elapsedNs();
    const int level = loopLevel();
    // The window system hands an input to its window, which passes it on to a widget in a call
    // nested in this one; only the window's delivery starts an input, so none counts twice.
    const char* kind = receiver->isWindowType() ? inputKind(type) : nullptr;

    if (!kind) {
        if (g_naming && inputKind(type) && receiver->isWidgetType()) {
            if (TimedInput* input = findInput(g_naming); input && input->type == type)
                input->what = describe(receiver, event);
            g_naming = 0;
        }
        const bool result = guardedNotify(receiver, event);
        const long long endNs = Timing::elapsedNs();
        for (TimedInput& input : g_inputs) {
            if (input.handledNs >= 0)
                continue;
            // Delivered by a loop inside the input's handling: its dialog.
            if (level > input.loopLevel)
                input.dialogEndNs = endNs;
            if (type == QEvent::UpdateRequest && input.paintedNs < 0 && level > input.loopLevel)
                input.paintedNs = endNs;
        }
        if (type == QEvent::UpdateRequest) {
            for (TimedInput& input : g_inputs)
                if (input.handledNs >= 0 && input.paintedNs < 0 && startNs >= input.handledNs)
                    input.paintedNs = endNs;
            printFinished([](const TimedInput& input) { return input.paintedNs >= 0; });
        }
        return result;
    }

    // A new input: those before it that are handled and still waiting for a repaint are done.
    printFinished([](const TimedInput&) { return true; });
    TimedInput input;
    input.serial = ++g_lastSerial;
    input.kind = kind;
    input.type = type;
    input.loopLevel = level;
    input.startNs = startNs;
    g_inputs.push_back(input);
    const unsigned long long serial = input.serial;
    g_naming = serial;

    struct Finish {
        unsigned long long serial;
        int level;
        ~Finish()
        {
            if (g_naming == serial)
                g_naming = 0;
            const long long endNs = Timing::elapsedNs();
            for (TimedInput& open : g_inputs) {
                if (open.serial == serial)
                    open.handledNs = endNs;
                else if (open.handledNs < 0 && level > open.loopLevel)
                    open.dialogEndNs = endNs; // an input to the dialog it runs
            }
            printFinished([this](const TimedInput& input) { return input.serial == serial && input.paintedNs >= 0; });
            if (findInput(serial))
                QCoreApplication::postEvent(QCoreApplication::instance(), new PaintWaitEnd(serial),
                                            std::numeric_limits<int>::min());
        }
    } finish{serial, level};
    return guardedNotify(receiver, event);
}
