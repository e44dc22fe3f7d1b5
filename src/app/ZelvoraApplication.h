#pragma once
// The application object. Every event passes through notify(), so this is where an error that a
// handler let through (a file that could not be read or written) is shown and the program goes on.
// It also owns the stores of the run, made once for the program's data folder, and the saver
// that brings the waiting settings writes to the file. With the timing log on, it also times each
// click and key press: its handling, and the time until the next repaint ends.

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
    SettingsSaver& settingsSaver() { return m_settingsSaver; }

private:
    bool guardedNotify(QObject* receiver, QEvent* event);

    Stores m_stores;
    SettingsSaver m_settingsSaver;
    std::unique_ptr<InputTiming> m_inputTiming; // with the timing log on
};
