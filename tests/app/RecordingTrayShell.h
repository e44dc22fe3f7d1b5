/*
 * Takes the place of the real tray in tests: calls coming in through TrayShell are appended to
 * public lists in call order, and the press methods emit the inherited signals as if the user had
 * clicked.
 */
#pragma once
// A notification area for tests: records every message and lets the test press the mouse.

#include "app/TrayShell.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class RecordingTrayShell : public TrayShell {
public:
    struct Call {
        Message message;
        NotifyData data;
    };

    explicit RecordingTrayShell(bool available = true)
        : available(available)
    {
    }

    bool isAvailable() const override { return available; }
    void notify(Message message, const NotifyData& data) override { calls.append({message, data}); }
    void setTaskbarEntryHidden(QWidget* window, bool hidden) override
    {
        taskbarChanges.append({window, hidden});
    }

    int count(Message message) const
    {
        int n = 0;
        for (const Call& c : calls)
            n += c.message == message ? 1 : 0;
        return n;
    }

    void pressButton(quintptr id) { emit buttonDown(id); }
    void pressDouble(quintptr id) { emit doubleClick(id); }
    void pressRight(quintptr id) { emit rightClick(id); }

    // Read afresh by isAvailable(), so a test may change it midway.
    bool available;
    QList<Call> calls;
    // QPointer turns null once its window is destroyed, so an old entry never dangles.
    QList<QPair<QPointer<QWidget>, bool>> taskbarChanges;
};
