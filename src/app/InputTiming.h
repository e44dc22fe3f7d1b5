#pragma once
// The timing log's view of the person's inputs: each press, release, double click and key press,
// from its delivery by the window system to the end of its handling, and to the end of the first
// repaint after it (the moment the person sees the answer). An input whose handling runs a dialog
// counts only the work after the dialog closed as handled, and the dialog's first paint as painted.
// One line per input on stderr, as the rest of the log.

#include <QEvent>
#include <QString>

#include <functional>
#include <vector>

class QObject;

class InputTiming {
public:
    // Delivers `event` to `receiver` through `deliver`, timing it when it is an input, and
    // gives what `deliver` gave.
    bool notify(QObject* receiver, QEvent* event, const std::function<bool()>& deliver);

    struct TimedInput {
        unsigned long long serial = 0;
        const char* kind = "";
        QEvent::Type type = QEvent::None;
        QString what;
        int loopLevel = 0;          // the event loops running when it came
        long long startNs = 0;
        long long handledNs = -1;   // -1 while being handled
        long long paintedNs = -1;   // -1 until a repaint ends
        long long dialogEndNs = -1; // the end of the last event its dialog's loop delivered, if any
    };

private:
    TimedInput* findInput(unsigned long long serial);
    // Prints and forgets every handled input that passes the test.
    template <class Done>
    void printFinished(Done done);

    // Started and not yet printed, oldest first. An input answered inside a dialog's loop ends
    // before the input that opened the dialog, so more than one can be open.
    std::vector<TimedInput> m_inputs;
    unsigned long long m_lastSerial = 0;
    // The input whose delivery to its widget is still to be seen, to name that widget.
    unsigned long long m_naming = 0;
};
