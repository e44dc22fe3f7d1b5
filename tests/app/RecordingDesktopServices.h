#pragma once
// Desktop services for tests: records what would have been opened, starts nothing. A file's
// opener "ends" when the test says so.

#include "app/DesktopServices.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>

class RecordingDesktopServices : public DesktopServices {
public:
    RecordingDesktopServices() { DesktopServices::setCurrent(this); }
    ~RecordingDesktopServices() override { DesktopServices::setCurrent(nullptr); }

    void openFile(const QString& path, std::function<void()> failed) override
    {
        files << path;
        pendingFailures << std::move(failed);
    }
    bool openUrl(const QUrl& url) override
    {
        urls << url;
        return starts;
    }

    // The opener of the last file ends; with an error unless opened.
    void finishLastOpener(bool opened)
    {
        std::function<void()> failed = pendingFailures.takeLast();
        if (!opened && failed)
            failed();
    }

    bool starts = true; // whether a browser "could be started"
    QStringList files;
    QList<std::function<void()>> pendingFailures;
    QList<QUrl> urls;
};
