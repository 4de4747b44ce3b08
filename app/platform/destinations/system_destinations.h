#pragma once

#include <algorithm>
#include <filesystem>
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
    // Whether `open` would show something: a web page that may be opened, or a settings place
    // that the running desktop has a program for.
    virtual bool canOpen(std::string_view address) const = 0;
    // The installed application with that desktop-entry id ("org.gnome.SystemMonitor").
    virtual void openApp(std::string_view appID) = 0;
    // The first of these applications that is installed; nothing when none is.
    virtual void openFirstInstalledApp(const std::vector<std::string>& appIDs) = 0;
    // A link of an application's own scheme ("zoommtg:..."), through the desktop's handler for
    // that scheme. Callers hand over only links they recognise; see `isAppLink` for what is opened.
    virtual void openAppLink(std::string_view url) = 0;
    // One event in the desktop's calendar app, by the calendar store's id; the app itself when it
    // cannot be shown there.
    virtual void openCalendarEvent(std::string_view eventID) = 0;
    // A folder in the desktop's file manager; nothing when it is not a folder.
    virtual void openFolder(const std::filesystem::path& folder) = 0;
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
inline constexpr std::string_view kOnlineAccounts = "settings:online-accounts";
}  // namespace SettingsPlaces

// Applications that sources open by desktop-entry id.
namespace KnownApps {
inline constexpr std::string_view kSystemMonitor = "org.gnome.SystemMonitor";
inline constexpr std::string_view kCalendar = "org.gnome.Calendar";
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
// control characters, or a known settings place (with the programs of every desktop that show
// it). Anything else gives nothing.
std::optional<Destination> destinationFor(std::string_view address);

// One desktop's settings program at one place's page: the desktops it belongs to, by the names
// XDG_CURRENT_DESKTOP gives them (none: a program of any desktop), and how it is started.
struct SettingsProgram {
    std::vector<std::string> desktops;
    Destination::Command command;
};

// The programs that show a settings place on the running desktop, in the order to try them:
// those of the desktops named in `currentDesktop` (XDG_CURRENT_DESKTOP, names split at colons,
// matched without regard to case), then those of no desktop. None for a place that is not known,
// or a desktop that has no such page.
std::vector<Destination::Command> settingsCommands(std::string_view place, std::string_view currentDesktop);

// The executable file that a program's name gives in the folders of `searchPath` (PATH, split at
// colons; a relative or empty entry is skipped); none for a name with a slash or nothing found.
std::optional<std::filesystem::path> findOnSearchPath(std::string_view program, std::string_view searchPath);
// The first command whose program is found on `searchPath`, with its program's full path.
std::optional<Destination::Command> firstInstalled(const std::vector<Destination::Command>& commands,
                                                   std::string_view searchPath);

// A link with an application's own scheme and nothing that could confuse its handler: a scheme of
// letters, digits, "+", "-" and "." that starts with a letter and is not a web or file scheme, and
// no spaces or control characters.
bool isAppLink(std::string_view url);

// The calendar app's command that shows one event: "--uuid=<id>" (one argument, so an id can
// never pass as another option); none for an empty id or one with control characters.
std::optional<Destination::Command> calendarEventCommand(std::string_view eventID);

// A desktop-entry id that names a file and nothing more: letters, digits, ".", "-" and "_",
// not starting with a dot.
bool isValidAppID(std::string_view appID);

// Records every request instead of opening anything: tests and offline renders.
class RecordingSystemDestinations final : public SystemDestinations {
public:
    void open(std::string_view address) override { opened.emplace_back(address); }
    bool canOpen(std::string_view address) const override {
        return destinationFor(address) && std::find(unopenable.begin(), unopenable.end(), address) == unopenable.end();
    }
    void openApp(std::string_view appID) override { openedApps.emplace_back(appID); }
    void openFirstInstalledApp(const std::vector<std::string>& appIDs) override { openedAppChoices.push_back(appIDs); }
    void openAppLink(std::string_view url) override { openedAppLinks.emplace_back(url); }
    void openCalendarEvent(std::string_view eventID) override { openedEvents.emplace_back(eventID); }
    void openFolder(const std::filesystem::path& folder) override { openedFolders.push_back(folder); }

    std::vector<std::string> opened;
    // Addresses that read as having nothing to show them, as a settings place without a program.
    std::vector<std::string> unopenable;
    std::vector<std::string> openedAppLinks;
    std::vector<std::string> openedEvents;
    std::vector<std::string> openedApps;
    std::vector<std::vector<std::string>> openedAppChoices;
    std::vector<std::filesystem::path> openedFolders;
};

}  // namespace nimbril
