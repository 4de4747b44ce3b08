#include "app/app/display_choice.h"

#include <QGuiApplication>

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <xcb/xcbext.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>

namespace nimbril {
namespace {

QtMessageHandler g_previousHandler = nullptr;

// What Qt says when it passes over the X11 platform for the next one it was given.
bool isFallbackWarning(const QMessageLogContext& context, const QString& message) {
    const std::string_view category = context.category ? context.category : "";
    return (category == "qt.qpa.xcb" && message.startsWith(QLatin1String("could not connect to display"))) ||
           (category == "qt.qpa.plugin" &&
            message.startsWith(QLatin1String("Could not load the Qt platform plugin \"xcb\"")));
}

void withoutFallbackWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!isFallbackWarning(context, message)) g_previousHandler(type, context, message);
}

// A server that no other program uses resets itself as its last client leaves, and drops the
// clients that connect in that moment, as a start just after another one ended can. One whose
// socket is there is asked again a little later, for a second at most.
constexpr int kConnectAttempts = 20;
constexpr auto kConnectPause = std::chrono::milliseconds(50);
constexpr auto kAnswerWait = std::chrono::seconds(1);

// The socket of a server on this machine (":1", ":1.0", "unix:1"); none for another machine's.
std::optional<std::filesystem::path> localSocket(std::string_view display) {
    if (display.starts_with("unix:")) display.remove_prefix(4);
    if (!display.starts_with(':')) return std::nullopt;
    display.remove_prefix(1);
    const std::string_view number = display.substr(0, display.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    return std::filesystem::path("/tmp/.X11-unix") / ("X" + std::string(number));
}

// Whether the server still serves the connection, within a second: one made as it reset is dropped
// after its setup, and one that sets up a connection and never answers on it is not waited for.
bool answers(XcbConnection& connection) {
    xcb_connection_t* c = connection.get();
    const unsigned int asked = xcb_get_input_focus(c).sequence;
    if (xcb_flush(c) <= 0) return false;
    const auto until = std::chrono::steady_clock::now() + kAnswerWait;
    for (;;) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(c, asked, &reply, &error) != 0) {
            const bool answered = reply != nullptr;
            std::free(reply);
            std::free(error);
            return answered && !connection.hasError();
        }
        if (connection.hasError()) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd readable{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&readable, 1, static_cast<int>(left.count()));
    }
}

// Writing to a server that dropped the connection raises SIGPIPE, which would end the program
// before it has set its signals: held back while the server is asked, and taken if raised.
class PipeSignalHeld {
public:
    PipeSignalHeld() {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous);
        sigset_t pending;
        sigpending(&pending);
        m_pendingBefore = sigismember(&pending, SIGPIPE) == 1;
    }
    ~PipeSignalHeld() {
        if (!m_pendingBefore) {
            const timespec none{0, 0};
            while (sigtimedwait(&m_pipe, nullptr, &none) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t m_pipe;
    sigset_t m_previous;
    bool m_pendingBefore = false;
};

std::unique_ptr<XcbConnection> openServed(const std::string& display) {
    const PipeSignalHeld held;
    for (int attempt = 1;; ++attempt) {
        if (auto opened = XcbConnection::open(display); opened.ok() && answers(*opened.value()))
            return std::move(opened).value();
        const auto socket = localSocket(display);
        std::error_code unseen;
        if (attempt >= kConnectAttempts || !socket || !std::filesystem::exists(*socket, unseen)) return nullptr;
        std::this_thread::sleep_for(kConnectPause);
    }
}

}  // namespace

DisplayChoice choosePlatform(const LaunchArguments& arguments) {
    std::optional<std::string> display = arguments.display;
    const char* variable = std::getenv("DISPLAY");
    if (!display && variable != nullptr && *variable != '\0') display = variable;
    const std::string named = display.value_or("");
    const auto found = display ? DisplayChoice::Kind::found : DisplayChoice::Kind::none;
    if (arguments.platform) return {found, named, nullptr};
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool unset = platform == nullptr || *platform == '\0';
    if (!unset && !std::string_view(platform).starts_with("xcb")) return {found, named, nullptr};
    if (display) {
        if (auto opened = openServed(*display)) {
            // Qt ends the process on a display it cannot open; with the offscreen platform
            // after X11's it goes on without the notch instead.
            const std::string platforms = (unset ? std::string("xcb") : std::string(platform)) + ";offscreen";
            ::setenv("QT_QPA_PLATFORM", platforms.c_str(), 1);
            return {found, named, std::move(opened)};
        }
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!display) return {DisplayChoice::Kind::none, {}, nullptr};
    return {DisplayChoice::Kind::unreachable, named, nullptr};
}

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv, DisplayChoice& choice) {
    if (!choice.check) return std::make_unique<QApplication>(argc, argv);
    // The program says in a line of its own that it serves without a notch.
    g_previousHandler = qInstallMessageHandler(withoutFallbackWarnings);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(g_previousHandler);
    // Qt's connection, when it has one, now keeps the server from resetting.
    choice.check.reset();
    if (QGuiApplication::platformName() != QLatin1String("xcb")) choice.kind = DisplayChoice::Kind::unreachable;
    return application;
}

}  // namespace nimbril
