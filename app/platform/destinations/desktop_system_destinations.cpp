#include "app/platform/destinations/desktop_system_destinations.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "app/platform/log.h"

namespace nimbril {
namespace {

constexpr std::string_view kCategory = "app.nimbril.mac.platform";

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

bool startInstalled(const Destination::Command& command) {
    const QString program = QStandardPaths::findExecutable(qt(command.program));
    if (program.isEmpty()) return false;
    QStringList arguments;
    for (const auto& argument : command.arguments) arguments << qt(argument);
    return QProcess::startDetached(program, arguments);
}

}  // namespace

void DesktopSystemDestinations::open(std::string_view address) {
    const auto destination = destinationFor(address);
    if (!destination) return;
    if (destination->kind == Destination::Kind::Web) {
        const QUrl url(qt(destination->address), QUrl::StrictMode);
        if (url.isValid()) QDesktopServices::openUrl(url);
        return;
    }
    for (const auto& command : destination->commands)
        if (startInstalled(command)) return;
    logInfo(kCategory, "no settings program for " + destination->address);
}

void DesktopSystemDestinations::openApp(std::string_view appID) { launchApp(appID); }

void DesktopSystemDestinations::openFirstInstalledApp(const std::vector<std::string>& appIDs) {
    for (const auto& appID : appIDs)
        if (launchApp(appID)) return;
}

void DesktopSystemDestinations::openAppLink(std::string_view url) {
    if (!isAppLink(url)) return;
    const QUrl link(qt(url), QUrl::StrictMode);
    if (link.isValid()) QDesktopServices::openUrl(link);
}

void DesktopSystemDestinations::openCalendarEvent(std::string_view eventID) {
    if (const auto command = calendarEventCommand(eventID); command && startInstalled(*command)) return;
    launchApp(KnownApps::kCalendar);
}

void DesktopSystemDestinations::openFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
}

bool DesktopSystemDestinations::launchApp(std::string_view appID) {
    if (!isValidAppID(appID)) return false;
    const QString entry =
        QStandardPaths::locate(QStandardPaths::ApplicationsLocation, qt(appID) + QStringLiteral(".desktop"));
    if (entry.isEmpty()) return false;
    if (startInstalled({"gio", {"launch", entry.toStdString()}})) return true;
    startInstalled({"gtk-launch", {std::string(appID)}});
    // Installed, so no other one is tried even when it could not be started.
    return true;
}

}  // namespace nimbril
