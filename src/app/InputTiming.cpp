#include "InputTiming.h"

#include "NavigationBar.h"
#include "Timing.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QThread>

#include <cstdio>
#include <limits>

namespace {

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

void print(const InputTiming::TimedInput& input)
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

} // namespace

InputTiming::TimedInput* InputTiming::findInput(unsigned long long serial)
{
    for (TimedInput& input : m_inputs)
        if (input.serial == serial)
            return &input;
    return nullptr;
}

template <class Done>
void InputTiming::printFinished(Done done)
{
    for (auto it = m_inputs.begin(); it != m_inputs.end();) {
        if (it->handledNs >= 0 && done(*it)) {
            print(*it);
            it = m_inputs.erase(it);
        } else {
            ++it;
        }
    }
}

bool InputTiming::notify(QObject* receiver, QEvent* event, const std::function<bool()>& deliver)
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
        if (m_naming && inputKind(type) && receiver->isWidgetType()) {
            if (TimedInput* input = findInput(m_naming); input && input->type == type)
                input->what = describe(receiver, event);
            m_naming = 0;
        }
        const bool result = deliver();
        const long long endNs = Timing::elapsedNs();
        for (TimedInput& input : m_inputs) {
            if (input.handledNs >= 0)
                continue;
            // Delivered by a loop inside the input's handling: its dialog.
            if (level > input.loopLevel)
                input.dialogEndNs = endNs;
            if (type == QEvent::UpdateRequest && input.paintedNs < 0 && level > input.loopLevel)
                input.paintedNs = endNs;
        }
        if (type == QEvent::UpdateRequest) {
            for (TimedInput& input : m_inputs)
                if (input.handledNs >= 0 && input.paintedNs < 0 && startNs >= input.handledNs)
                    input.paintedNs = endNs;
            printFinished([](const TimedInput& input) { return input.paintedNs >= 0; });
        }
        return result;
    }

    // A new input: those before it that are handled and still waiting for a repaint are done.
    printFinished([](const TimedInput&) { return true; });
    TimedInput input;
    input.serial = ++m_lastSerial;
    input.kind = kind;
    input.type = type;
    input.loopLevel = level;
    input.startNs = startNs;
    m_inputs.push_back(input);
    const unsigned long long serial = input.serial;
    m_naming = serial;

    struct Finish {
        InputTiming& timing;
        unsigned long long serial;
        int level;
        ~Finish()
        {
            if (timing.m_naming == serial)
                timing.m_naming = 0;
            const long long endNs = Timing::elapsedNs();
            for (TimedInput& open : timing.m_inputs) {
                if (open.serial == serial)
                    open.handledNs = endNs;
                else if (open.handledNs < 0 && level > open.loopLevel)
                    open.dialogEndNs = endNs; // an input to the dialog it runs
            }
            timing.printFinished(
                [this](const TimedInput& input) { return input.serial == serial && input.paintedNs >= 0; });
            if (timing.findInput(serial))
                QCoreApplication::postEvent(QCoreApplication::instance(), new PaintWaitEnd(serial),
                                            std::numeric_limits<int>::min());
        }
    } finish{*this, serial, level};
    return deliver();
}
