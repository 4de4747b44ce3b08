#include "app/app/display_choice.h"

#include <QGuiApplication>

#include <cstdlib>
#include <optional>
#include <string_view>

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
        if (auto opened = XcbConnection::open(*display); opened.ok()) {
            // Qt ends the process on a display it cannot open; with the offscreen platform
            // after X11's it goes on without the notch instead.
            const std::string platforms = (unset ? std::string("xcb") : std::string(platform)) + ";offscreen";
            ::setenv("QT_QPA_PLATFORM", platforms.c_str(), 1);
            return {found, named, std::move(opened).value()};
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
