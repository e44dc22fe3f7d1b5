#pragma once
// Brings the waiting settings writes to the file: once typing has paused for a moment (on the
// settings' own thread), and when the program ends. A write that fails is shown like any other
// file error, and the program goes on.

#include <QObject>
#include <QTimer>

class Settings;

class SettingsSaver : public QObject {
    Q_OBJECT
public:
    static constexpr int IdleMilliseconds = 500;

    explicit SettingsSaver(Settings& settings, QObject* parent = nullptr);

public slots:
    void flush();

private:
    Settings& m_settings;
    QTimer m_timer;
};
