#include "tests/platform/x11/desktop_session.h"

#include "app/platform/x11/xcb_connection.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <functional>
#include <thread>

namespace nimbril::testing {

namespace {

std::unique_ptr<QProcess> launch(const std::string& display, const char* program, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
    process->setProcessEnvironment(environment);
    // What they print (xterm's missing fonts) is no part of any test.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(QString::fromLatin1(program), arguments);
    if (!process->waitForStarted(10000)) return nullptr;
    return process;
}

void end(std::unique_ptr<QProcess>& process) {
    if (!process) return;
    process->terminate();
    if (!process->waitForFinished(5000)) {
        process->kill();
        process->waitForFinished(5000);
    }
    process.reset();
}

}  // namespace

DesktopSession::DesktopSession(const std::string& display, std::unique_ptr<XcbConnection> connection)
    : m_display(display), m_connection(std::move(connection)) {}

std::unique_ptr<DesktopSession> DesktopSession::start(const std::string& display) {
    auto opened = XcbConnection::open(display);
    if (!opened.ok()) return nullptr;
    std::unique_ptr<DesktopSession> session(new DesktopSession(display, std::move(opened.value())));
    // Without a configuration of its own in the test's home, openbox reads the system's.
    session->m_windowManager = launch(display, OPENBOX, {});
    if (!session->m_windowManager) return nullptr;
    XcbConnection& x = *session->m_connection;
    // The root may still name the check window of a window manager that has gone.
    const xcb_atom_t checkAtom = x.atom("_NET_SUPPORTING_WM_CHECK");
    const bool manages = waitFor([&] {
        const auto check = x.cardinal(x.root(), checkAtom, XCB_ATOM_WINDOW);
        return check && *check != XCB_NONE && x.cardinal(*check, checkAtom, XCB_ATOM_WINDOW) == check;
    });
    if (!manages) return nullptr;
    // openbox names its check window before it has read the windows already there, and a window
    // asked to show in between never shows: a probe is shown again until openbox has framed it.
    if (!session->waitUntilManaging()) return nullptr;
    return session;
}

bool DesktopSession::waitUntilManaging() {
    xcb_connection_t* c = m_connection->get();
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, m_connection->root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    // Shown without taking the keyboard.
    const std::uint32_t never = 0;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, probe, m_connection->atom("_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32,
                        1, &never);
    const auto framed = [&] {
        xcb_map_window(c, probe);
        XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, probe), nullptr));
        return tree && tree->parent != m_connection->root();
    };
    const bool managing = waitFor(framed);
    xcb_destroy_window(c, probe);
    XcbReply<xcb_get_input_focus_reply_t> synced(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return managing;
}

DesktopSession::~DesktopSession() {
    end(m_terminal);
    end(m_windowManager);
}

xcb_window_t DesktopSession::openTerminal(int x, int y) {
    // Writing the login records (+ut) is no part of it, and sometimes took seconds; cat waits for
    // typing as a shell would.
    m_terminal = launch(m_display, XTERM,
                        {QStringLiteral("-geometry"), QStringLiteral("80x24+%1+%2").arg(x).arg(y),
                         QStringLiteral("+ut"), QStringLiteral("-e"), QStringLiteral("cat")});
    if (!m_terminal) return XCB_NONE;
    const auto pid = static_cast<std::uint32_t>(m_terminal->processId());
    xcb_window_t terminal = XCB_NONE;
    waitFor([&] {
        const xcb_window_t active = activeWindow();
        if (active == XCB_NONE) return false;
        const auto owner = m_connection->cardinal(active, m_connection->atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
        if (owner && *owner == pid) terminal = active;
        return terminal != XCB_NONE;
    });
    return terminal;
}

xcb_window_t DesktopSession::activeWindow() {
    const auto active =
        m_connection->cardinal(m_connection->root(), m_connection->atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    return active.value_or(XCB_NONE);
}

bool DesktopSession::waitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace nimbril::testing
