#pragma once
// The main window's "Show help" and "About Zelvora" buttons and the About frame's web button.

#include <QString>

#include <functional>

class QObject;
class QWidget;
class AboutFrame;

namespace HelpAbout {

// Opens help/zelvora.html of the resource folder in the desktop's viewer without holding up the
// window; when the manual is missing, no opener could be started or the opener ended with an
// error (no viewer for HTML): "Can't open help file.", the last two once the opener has ended.
void showHelp();

// What the About handler needs of the main window.
struct FrameHost {
    QWidget* panel = nullptr;                  // contentArea, whose size the frame takes at creation
    std::function<void()> detachFrames;          // detaches every frame
    std::function<void(QWidget*)> attachFrame; // parents a frame to the panel and shows it
    std::function<AboutFrame*()> createFrame; // makes the frame with its owner; null: no owner
};

// detachFrames; the frame made once (and only then sized to the panel) and kept in the slot;
// attached; its movie set to help/Images/about.gif of the resource folder and played.
AboutFrame* showAbout(AboutFrame*& slot, const FrameHost& host);

// Opens an https address in the browser; any other address is refused. Failures stay silent.
bool openWebAddress(const QString& address);

} // namespace HelpAbout
