#include "app/platform/destinations/desktop_system_destinations.h"

#include <QDesktopServices>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "app/platform/log.h"
#include "app/platform/process/program_starter.h"

namespace nimbril {
namespace {

constexpr std::string_view kCategory = "app.nimbril.mac.platform";

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

DesktopSystemDestinations::DesktopSystemDestinations(Ports ports)
    : m_ports(std::move(ports)), m_self(std::make_shared<DesktopSystemDestinations*>(this)) {}

DesktopSystemDestinations::~DesktopSystemDestinations() { *m_self = nullptr; }

std::vector<Destination::Command> DesktopSystemDestinations::installedSettings(std::string_view place) const {
    std::vector<Destination::Command> installed;
    for (const auto& command : settingsCommands(place, m_ports.currentDesktop))
        if (const auto program = firstInstalled({command}, m_ports.searchPath)) installed.push_back(*program);
    return installed;
}

bool DesktopSystemDestinations::canOpen(std::string_view address) const {
    const auto destination = destinationFor(address);
    if (!destination) return false;
    return destination->kind == Destination::Kind::Web || !installedSettings(destination->address).empty();
}

void DesktopSystemDestinations::start(const std::vector<Destination::Command>& commands,
                                      std::function<void(bool)> started) {
    std::vector<ProgramStarter::Program> programs;
    for (const auto& command : commands)
        if (const auto found = firstInstalled({command}, m_ports.searchPath))
            programs.push_back({found->program, found->arguments});
    if (programs.empty()) {
        if (started) started(false);
        return;
    }
    m_ports.programs.startFirst(std::move(programs), std::move(started));
}

void DesktopSystemDestinations::open(std::string_view address) {
    const auto destination = destinationFor(address);
    if (!destination) return;
    if (destination->kind == Destination::Kind::Web) {
        const QUrl url(qt(destination->address), QUrl::StrictMode);
        if (url.isValid()) QDesktopServices::openUrl(url);
        return;
    }
    const auto commands = settingsCommands(destination->address, m_ports.currentDesktop);
    start(commands, [address = destination->address](bool started) {
        if (!started) logInfo(kCategory, "no settings program for " + address);
    });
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
    const auto command = calendarEventCommand(eventID);
    if (!command) return void(launchApp(KnownApps::kCalendar));
    start({*command}, [self = std::weak_ptr<DesktopSystemDestinations*>(m_self)](bool started) {
        const auto life = self.lock();
        if (!started && life && *life) (*life)->launchApp(KnownApps::kCalendar);
    });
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
    start({{"gio", {"launch", entry.toStdString()}}, {"gtk-launch", {std::string(appID)}}});
    // Installed, so no other one is tried even when it could not be started.
    return true;
}

}  // namespace nimbril
