// A notification area that shows nothing: it owns the X server's system tray selection, so Qt
// offers its tray icon and "To tray" hides the main window, and it ignores every dock request.
// Prints "ready" once it owns the selection, then runs until it is killed.
#include <X11/Xlib.h>

#include <cstdio>
#include <string>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "fake_tray: no display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    const Window owner = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
    const Atom selection = XInternAtom(display, name.c_str(), False);
    XSetSelectionOwner(display, selection, owner, CurrentTime);
    if (XGetSelectionOwner(display, selection) != owner) {
        std::fprintf(stderr, "fake_tray: %s is taken\n", name.c_str());
        return 1;
    }
    // The announcement a tray makes when it starts, for clients already running.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = root;
    event.xclient.message_type = XInternAtom(display, "MANAGER", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = static_cast<long>(selection);
    event.xclient.data.l[2] = static_cast<long>(owner);
    XSendEvent(display, root, False, StructureNotifyMask, &event);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
        XNextEvent(display, &event);
}
