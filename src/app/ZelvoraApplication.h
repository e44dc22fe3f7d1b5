#pragma once
// The application object. Frames report the errors of what the person asked for where they act;
// notify() is only the last guard, showing an error a handler let through instead of ending the
// program with the person's unsaved input.
// It also owns the stores of the run, made once for the program's data folder, and the saver
// that brings the waiting settings writes to the file. With the timing log on, it also times each
// click and key press: its handling, and the time until the next repaint ends.
// Once the program waits after a click, the memory freed meanwhile goes back to the system.

#include "FreedMemory.h"
#include "SettingsSaver.h"
#include "store/Stores.h"

#include <QApplication>
#include <QIcon>

#include <memory>

class InputTiming;

class ZelvoraApplication : public QApplication {
    Q_OBJECT
public:
    ZelvoraApplication(int& argc, char** argv);
    ~ZelvoraApplication() override;

    // Zelvora's picture, in the sizes the skin has: the application's, the main window's and,
    // through "To tray", the tray icon's.
    static QIcon appIcon();

    bool notify(QObject* receiver, QEvent* event) override;

    Stores& stores() { return m_stores; }

private:
    bool guardedNotify(QObject* receiver, QEvent* event);

    Stores m_stores;
    SettingsSaver m_settingsSaver;
    FreedMemory m_freedMemory;
    std::unique_ptr<InputTiming> m_inputTiming; // with the timing log on
};
