#include "app/platform/destinations/system_destinations.h"

#include "app/base/ascii.h"
#include "app/base/text_trim.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace nimbril {
namespace {

// "http://host..." or "https://host..." with a host and nothing that could split the address
// when another program reads it.
bool isWebAddress(std::string_view address) {
    const auto colon = address.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string scheme = asciiLowercased(address.substr(0, colon));
    if (scheme != "http" && scheme != "https") return false;
    const std::string_view rest = address.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return false;
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    const std::string_view host =
        authority.substr(authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
    if (host.empty() || host.front() == ':') return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

const std::map<std::string, std::vector<Destination::Command>, std::less<>>& settingsTable() {
    static const std::map<std::string, std::vector<Destination::Command>, std::less<>> table{
        {std::string(SettingsPlaces::kPower),
         {{"gnome-control-center", {"power"}},
          {"systemsettings", {"kcm_powerdevilprofilesconfig"}},
          {"xfce4-power-manager-settings", {}}}},
        {std::string(SettingsPlaces::kStorage), {{"baobab", {}}, {"filelight", {}}, {"gnome-disks", {}}}},
    };
    return table;
}

}  // namespace

std::optional<Destination> destinationFor(std::string_view address) {
    address = trimmedAsciiSpace(address);
    if (const auto found = settingsTable().find(address); found != settingsTable().end())
        return Destination{Destination::Kind::Settings, std::string(address), found->second};
    if (isWebAddress(address)) return Destination{Destination::Kind::Web, std::string(address), {}};
    return std::nullopt;
}

bool isValidAppID(std::string_view appID) {
    if (appID.empty() || appID.size() > 255 || appID.front() == '.') return false;
    return std::all_of(appID.begin(), appID.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
    });
}

}  // namespace nimbril
