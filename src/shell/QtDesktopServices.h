#pragma once
// The desktop's own viewer and browser: "xdg-open" started directly with one argument, and
// Qt's desktop services where that cannot be started.

#include "DesktopServices.h"

class QtDesktopServices : public DesktopServices {
public:
    bool openFile(const QString& path) override;
    bool openUrl(const QUrl& url) override;
};
