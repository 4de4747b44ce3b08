#pragma once
// A person's desktop on a test's own X server: openbox managing the windows, and a terminal that
// it has given the keyboard, as when a program is started from a terminal.

#include <xcb/xcb.h>

#include <functional>
#include <memory>
#include <string>

class QProcess;

namespace nimbril {
class XcbConnection;
}

namespace nimbril::testing {

class DesktopSession {
public:
    // openbox on `display`, once it manages the screen; none when it did not start.
    static std::unique_ptr<DesktopSession> start(const std::string& display);
    // The terminal goes, then openbox.
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // An xterm with its top left at `x`, `y`, once openbox has made it the active window, which
    // holds the keyboard; its window, or none when it did not come.
    xcb_window_t openTerminal(int x, int y);
    // The window manager's active window; none when it names none.
    xcb_window_t activeWindow();

private:
    DesktopSession(const std::string& display, std::unique_ptr<XcbConnection> connection);
    // Until openbox frames the windows shown; whether it came to.
    bool waitUntilManaging();
    // Until `done` holds, up to 20 s; whether it did.
    static bool waitFor(const std::function<bool()>& done);

    std::string m_display;
    std::unique_ptr<XcbConnection> m_connection;
    std::unique_ptr<QProcess> m_windowManager;
    std::unique_ptr<QProcess> m_terminal;
};

}  // namespace nimbril::testing
