#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// Opens places outside the application from a button press: web pages, a few system
// settings pages and installed applications. Nothing is reported back; an address that is
// not allowed or not known does nothing.
class SystemDestinations {
public:
    virtual ~SystemDestinations() = default;

    // A web page (http or https only) or one of the settings places below.
    virtual void open(std::string_view address) = 0;
    // The installed application with that desktop-entry id ("org.gnome.SystemMonitor").
    virtual void openApp(std::string_view appID) = 0;
    // The first of these applications that is installed; nothing when none is.
    virtual void openFirstInstalledApp(const std::vector<std::string>& appIDs) = 0;
};

// Settings places that sources open by name; each maps to the settings program that the
// desktop has.
namespace SettingsPlaces {
inline constexpr std::string_view kPower = "settings:power";
inline constexpr std::string_view kStorage = "settings:storage";
inline constexpr std::string_view kLocation = "settings:location";
inline constexpr std::string_view kBluetooth = "settings:bluetooth";
inline constexpr std::string_view kPrivacy = "settings:privacy";
inline constexpr std::string_view kAccessibility = "settings:accessibility";
}  // namespace SettingsPlaces

// Applications that sources open by desktop-entry id.
namespace KnownApps {
inline constexpr std::string_view kSystemMonitor = "org.gnome.SystemMonitor";
// The process monitors of the common desktops, the one to prefer first.
const std::vector<std::string>& systemMonitors();
}  // namespace KnownApps

// What an address turns into: a web page to hand to the browser, or the programs that can
// show a settings place (tried in order, the first one installed wins).
struct Destination {
    struct Command {
        std::string program;
        std::vector<std::string> arguments;
        friend bool operator==(const Command&, const Command&) = default;
    };

    enum class Kind { Web, Settings };
    Kind kind = Kind::Web;
    std::string address;            // web: the address as given, trimmed
    std::vector<Command> commands;  // settings: the candidate programs

    friend bool operator==(const Destination&, const Destination&) = default;
};

// The one rule of what may be opened: an http or https address with a host and no spaces or
// control characters, or a known settings place. Anything else gives nothing.
std::optional<Destination> destinationFor(std::string_view address);

// A desktop-entry id that names a file and nothing more: letters, digits, ".", "-" and "_",
// not starting with a dot.
bool isValidAppID(std::string_view appID);

// Records every request instead of opening anything: tests and offline renders.
class RecordingSystemDestinations final : public SystemDestinations {
public:
    void open(std::string_view address) override { opened.emplace_back(address); }
    void openApp(std::string_view appID) override { openedApps.emplace_back(appID); }
    void openFirstInstalledApp(const std::vector<std::string>& appIDs) override { openedAppChoices.push_back(appIDs); }

    std::vector<std::string> opened;
    std::vector<std::string> openedApps;
    std::vector<std::vector<std::string>> openedAppChoices;
};

}  // namespace nimbril
