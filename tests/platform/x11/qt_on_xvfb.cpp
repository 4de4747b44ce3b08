#include "tests/platform/x11/qt_on_xvfb.h"

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace nimbril::testing {

std::string qtOnXvfb(const std::vector<std::string>& screens, bool xinerama,
                     const std::function<void(const std::string& display)>& beforeApplication) {
    static const std::unique_ptr<XvfbServer> server = [&] {
        auto started = XvfbServer::start(screens, xinerama);
        if (!started) return started;
        ::setenv("DISPLAY", started->display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("QT_QUICK_BACKEND", "software", 1);
        // No session bus here: libdbus's failed attempt to start one leaks, and the windows need none.
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        if (beforeApplication) beforeApplication(started->display());
        static int argc = 1;
        static char name[] = "nimbril-x11-tests";
        static char* argv[] = {name, nullptr};
        // Lives as long as the program: Qt's application cannot be made twice. A widgets
        // application, as the program's own, so the notch's menus can show.
        new QApplication(argc, argv);
        return started;
    }();
    return server ? server->display() : std::string();
}

}  // namespace nimbril::testing
