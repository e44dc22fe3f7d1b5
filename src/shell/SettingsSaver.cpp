/*
 * Writes changed settings once input has paused: a reported change starts the timer, and its
 * timeout calls flush. Quitting calls flush at once.
 */
#include "SettingsSaver.h"

#include "Messages.h"
#include "store/FileError.h"
#include "store/Settings.h"

#include <QCoreApplication>

SettingsSaver::SettingsSaver(QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(IdleMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &SettingsSaver::flush);
    // Every further change restarts the wait, so a name typed quickly is written once.
    PendingSettings::instance().setOnPending([this] { m_timer.start(); });
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &SettingsSaver::flush);
}

SettingsSaver::~SettingsSaver()
{
    // The callback captures this, so it is removed before the timer is destroyed.
    PendingSettings::instance().setOnPending({});
}

void SettingsSaver::flush()
{
    // A flush on quitting may come while the wait still runs.
    m_timer.stop();
    try {
        PendingSettings::instance().flush();
    } catch (const FileError& error) {
        Messages::error(error.text());
    }
}
