#include "app/platform/destinations/system_destinations.h"

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/base/web_address.h"
#include "app/platform/files/file_status.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace nimbril {
namespace {

// Each place's page in the settings program of each desktop that has one, by the names that
// XDG_CURRENT_DESKTOP gives the desktop; a program of no desktop serves on any. A desktop's own
// settings program is tried only on that desktop: GNOME's refuses to start anywhere else.
const std::map<std::string, std::vector<SettingsProgram>, std::less<>>& settingsTable() {
    const std::vector<std::string> gnome{"GNOME", "Unity"};
    const std::vector<std::string> budgie{"Budgie"};
    const std::vector<std::string> kde{"KDE"};
    const std::vector<std::string> xfce{"XFCE"};
    const std::vector<std::string> cinnamon{"X-Cinnamon", "Cinnamon"};
    const std::vector<std::string> mate{"MATE"};
    static const std::map<std::string, std::vector<SettingsProgram>, std::less<>> table{
        {std::string(SettingsPlaces::kPower),
         {{gnome, {"gnome-control-center", {"power"}}},
          {budgie, {"budgie-control-center", {"power"}}},
          {kde, {"systemsettings", {"kcm_powerdevilprofilesconfig"}}},
          {xfce, {"xfce4-power-manager-settings", {}}},
          {cinnamon, {"cinnamon-settings", {"power"}}},
          {mate, {"mate-power-preferences", {}}}}},
        {std::string(SettingsPlaces::kBluetooth),
         {{gnome, {"gnome-control-center", {"bluetooth"}}},
          {budgie, {"budgie-control-center", {"bluetooth"}}},
          {kde, {"systemsettings", {"kcm_bluetooth"}}}}},
        {std::string(SettingsPlaces::kStorage),
         {{{}, {"baobab", {}}}, {{}, {"filelight", {}}}, {{}, {"gnome-disks", {}}}}},
        // Only the desktops of GNOME's settings have a page for location services.
        {std::string(SettingsPlaces::kLocation),
         {{gnome, {"gnome-control-center", {"location"}}}, {budgie, {"budgie-control-center", {"location"}}}}},
        {std::string(SettingsPlaces::kPrivacy),
         {{gnome, {"gnome-control-center", {"privacy"}}},
          {budgie, {"budgie-control-center", {"privacy"}}},
          {kde, {"systemsettings", {"kcm_privacy"}}},
          {cinnamon, {"cinnamon-settings", {"privacy"}}}}},
        {std::string(SettingsPlaces::kAccessibility),
         {{gnome, {"gnome-control-center", {"universal-access"}}},
          {budgie, {"budgie-control-center", {"universal-access"}}},
          {kde, {"systemsettings", {"kcm_access"}}},
          {xfce, {"xfce4-accessibility-settings", {}}}}},
        {std::string(SettingsPlaces::kOnlineAccounts),
         {{gnome, {"gnome-control-center", {"online-accounts"}}},
          {budgie, {"budgie-control-center", {"online-accounts"}}},
          {kde, {"systemsettings", {"kcm_kaccounts"}}}}},
    };
    return table;
}

// The names of XDG_CURRENT_DESKTOP, a list split at colons ("ubuntu:GNOME"), lowered.
std::vector<std::string> desktopNames(std::string_view current) {
    std::vector<std::string> names;
    while (!current.empty()) {
        const auto colon = current.find(':');
        const std::string_view name = trimmedAsciiSpace(current.substr(0, colon));
        if (!name.empty()) names.push_back(asciiLowercased(name));
        if (colon == std::string_view::npos) break;
        current.remove_prefix(colon + 1);
    }
    return names;
}

bool belongsTo(const SettingsProgram& program, const std::string& desktop) {
    return std::any_of(program.desktops.begin(), program.desktops.end(),
                       [&](const std::string& name) { return asciiLowercased(name) == desktop; });
}

}  // namespace

std::optional<Destination> destinationFor(std::string_view address) {
    address = trimmedAsciiSpace(address);
    if (const auto found = settingsTable().find(address); found != settingsTable().end()) {
        std::vector<Destination::Command> commands;
        for (const auto& program : found->second) commands.push_back(program.command);
        return Destination{Destination::Kind::Settings, std::string(address), std::move(commands)};
    }
    if (parseWebAddress(address)) return Destination{Destination::Kind::Web, std::string(address), {}};
    return std::nullopt;
}

std::vector<Destination::Command> settingsCommands(std::string_view place, std::string_view currentDesktop) {
    const auto found = settingsTable().find(trimmedAsciiSpace(place));
    if (found == settingsTable().end()) return {};
    std::vector<Destination::Command> commands;
    // The desktop's own programs, in the order its names come, then those of no desktop.
    for (const std::string& desktop : desktopNames(currentDesktop))
        for (const auto& program : found->second)
            if (belongsTo(program, desktop) &&
                std::find(commands.begin(), commands.end(), program.command) == commands.end())
                commands.push_back(program.command);
    for (const auto& program : found->second)
        if (program.desktops.empty()) commands.push_back(program.command);
    return commands;
}

std::optional<std::filesystem::path> findOnSearchPath(std::string_view program, std::string_view searchPath) {
    if (program.empty() || program.find('/') != std::string_view::npos) return std::nullopt;
    while (true) {
        const auto colon = searchPath.find(':');
        const std::filesystem::path folder(std::string(searchPath.substr(0, colon)));
        // An empty or relative entry would name the folder the application was started in.
        if (folder.is_absolute() && isExecutableFile(folder / std::string(program)))
            return folder / std::string(program);
        if (colon == std::string_view::npos) return std::nullopt;
        searchPath.remove_prefix(colon + 1);
    }
}

std::optional<Destination::Command> firstInstalled(const std::vector<Destination::Command>& commands,
                                                   std::string_view searchPath) {
    for (const auto& command : commands)
        if (const auto program = findOnSearchPath(command.program, searchPath))
            return Destination::Command{program->string(), command.arguments};
    return std::nullopt;
}

const std::vector<std::string>& KnownApps::systemMonitors() {
    static const std::vector<std::string> apps{std::string(kSystemMonitor), "gnome-system-monitor",
                                               "org.kde.plasma-systemmonitor", "xfce4-taskmanager"};
    return apps;
}

bool isAppLink(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string_view scheme = url.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return false;
    for (const char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    if (isWebScheme(scheme) || asciiLowercased(scheme) == "file") return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

std::optional<Destination::Command> calendarEventCommand(std::string_view eventID) {
    if (eventID.empty()) return std::nullopt;
    const bool hasControl = std::any_of(eventID.begin(), eventID.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    if (hasControl) return std::nullopt;
    return Destination::Command{"gnome-calendar", {"--uuid=" + std::string(eventID)}};
}

bool isValidAppID(std::string_view appID) {
    if (appID.empty() || appID.size() > 255 || appID.front() == '.') return false;
    return std::all_of(appID.begin(), appID.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
    });
}

}  // namespace nimbril
