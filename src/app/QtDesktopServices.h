#pragma once
// The desktop's own viewer and browser: the opener ("xdg-open") started directly with one
// argument, and Qt's desktop services where that cannot be started.

#include "DesktopServices.h"

class QtDesktopServices : public DesktopServices {
public:
    // opener: the program that opens a file or address given as its one argument.
    explicit QtDesktopServices(const QString& opener = QStringLiteral("xdg-open"));

    void openFile(const QString& path, std::function<void()> failed) override;
    bool openUrl(const QUrl& url) override;

private:
    QString m_opener;
};
