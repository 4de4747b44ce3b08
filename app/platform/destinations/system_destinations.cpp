#include "app/platform/destinations/system_destinations.h"

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/base/web_address.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace nimbril {
namespace {

const std::map<std::string, std::vector<Destination::Command>, std::less<>>& settingsTable() {
    static const std::map<std::string, std::vector<Destination::Command>, std::less<>> table{
        {std::string(SettingsPlaces::kPower),
         {{"gnome-control-center", {"power"}},
          {"systemsettings", {"kcm_powerdevilprofilesconfig"}},
          {"xfce4-power-manager-settings", {}}}},
        {std::string(SettingsPlaces::kBluetooth),
         {{"gnome-control-center", {"bluetooth"}}, {"systemsettings", {"kcm_bluetooth"}}}},
        {std::string(SettingsPlaces::kStorage), {{"baobab", {}}, {"filelight", {}}, {"gnome-disks", {}}}},
        // Only GNOME has a page for location services; elsewhere nothing opens.
        {std::string(SettingsPlaces::kLocation), {{"gnome-control-center", {"location"}}}},
        {std::string(SettingsPlaces::kPrivacy),
         {{"gnome-control-center", {"privacy"}}, {"systemsettings", {"kcm_privacy"}}}},
        {std::string(SettingsPlaces::kAccessibility),
         {{"gnome-control-center", {"universal-access"}}, {"systemsettings", {"kcm_access"}}}},
        {std::string(SettingsPlaces::kOnlineAccounts),
         {{"gnome-control-center", {"online-accounts"}}, {"systemsettings", {"kcm_kaccounts"}}}},
    };
    return table;
}

}  // namespace

std::optional<Destination> destinationFor(std::string_view address) {
    address = trimmedAsciiSpace(address);
    if (const auto found = settingsTable().find(address); found != settingsTable().end())
        return Destination{Destination::Kind::Settings, std::string(address), found->second};
    if (parseWebAddress(address)) return Destination{Destination::Kind::Web, std::string(address), {}};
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
