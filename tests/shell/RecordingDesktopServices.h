#pragma once
// Desktop services for tests: records what would have been opened, starts nothing.

#include "shell/DesktopServices.h"

#include <QList>
#include <QStringList>
#include <QUrl>

class RecordingDesktopServices : public DesktopServices {
public:
    RecordingDesktopServices() { DesktopServices::setCurrent(this); }
    ~RecordingDesktopServices() override { DesktopServices::setCurrent(nullptr); }

    bool openFile(const QString& path) override
    {
        files << path;
        return starts;
    }
    bool openUrl(const QUrl& url) override
    {
        urls << url;
        return starts;
    }

    bool starts = true; // whether a viewer "could be started"
    QStringList files;
    QList<QUrl> urls;
};
