#pragma once
// An X server of the test's own: Xvfb on a display it picks itself (-displayfd), so tests running
// side by side never meet, and no window manager.

#include <memory>
#include <string>
#include <vector>

namespace nimbril::testing {

class XvfbServer {
public:
    // `screens` as "1280x800x24"; several with `xinerama` make one desktop side by side.
    // None when Xvfb could not be started.
    static std::unique_ptr<XvfbServer> start(const std::vector<std::string>& screens, bool xinerama = false);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // As DISPLAY takes it: ":12".
    const std::string& display() const { return m_display; }

private:
    XvfbServer(int pid, std::string display) : m_pid(pid), m_display(std::move(display)) {}
    int m_pid;
    std::string m_display;
};

}  // namespace nimbril::testing
