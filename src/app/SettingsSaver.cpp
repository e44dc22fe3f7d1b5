#include "SettingsSaver.h"

#include "store/FileError.h"
#include "store/Settings.h"
#include "ui/Messages.h"

#include <QCoreApplication>

SettingsSaver::SettingsSaver(Settings& settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(IdleMilliseconds);
    // In the background: the window never waits for the file's syncs.
    connect(&m_timer, &QTimer::timeout, &m_settings, &Settings::flushInBackground);
    // Every further change restarts the wait, so a name typed quickly is written once.
    connect(&m_settings, &Settings::pending, &m_timer, qOverload<>(&QTimer::start));
    connect(&m_settings, &Settings::writeFailed, this, [](const QString& text) { Messages::error(text); });
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &SettingsSaver::flush);
}

void SettingsSaver::flush()
{
    m_timer.stop();
    try {
        m_settings.flush();
    } catch (const FileError& error) {
        Messages::error(error.text());
    }
}
