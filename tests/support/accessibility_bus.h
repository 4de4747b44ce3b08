#pragma once
// The desktop's accessibility bus for a test's own X server, as a desktop session starts it: a
// session bus of the test's own with at-spi2-core's bus launcher on it, accessibility turned on.
// Qt's bridge finds the accessibility bus through the session bus (org.a11y.Bus), so a process
// whose Qt should speak to it takes this session bus before its application is made
// (useInThisProcess). Everything it starts ends with it, and with the test's process if that dies.

#include <filesystem>
#include <memory>
#include <string>

namespace nimbril::testing {

class AccessibilityBus {
public:
    // For the X server `display`; its sockets and files in `folder`, made if missing (keep the
    // path short: a socket's path has at most 107 bytes). None when the buses did not start.
    static std::unique_ptr<AccessibilityBus> start(const std::string& display, const std::filesystem::path& folder);
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // As DBUS_SESSION_BUS_ADDRESS takes it.
    const std::string& sessionAddress() const { return m_session; }
    // As AT_SPI_BUS_ADDRESS takes it.
    const std::string& accessibilityAddress() const { return m_accessibility; }
    // Points this process's session bus at this one, where Qt's bridge asks for the accessibility
    // bus: call before the QGuiApplication is made, which is when the bridge looks.
    void useInThisProcess() const;

private:
    AccessibilityBus(int pid, int input, std::string session, std::string accessibility)
        : m_pid(pid), m_input(input), m_session(std::move(session)), m_accessibility(std::move(accessibility)) {}
    int m_pid;
    int m_input;
    std::string m_session;
    std::string m_accessibility;
};

}  // namespace nimbril::testing
