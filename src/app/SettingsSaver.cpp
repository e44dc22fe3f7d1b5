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
    connect(&m_timer, &QTimer::timeout, this, &SettingsSaver::flush);
    // Every further change restarts the wait, so a name typed quickly is written once.
    connect(&m_settings, &Settings::pending, &m_timer, qOverload<>(&QTimer::start));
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
