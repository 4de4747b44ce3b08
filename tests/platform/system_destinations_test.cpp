#include <gtest/gtest.h>

#include "app/platform/destinations/system_destinations.h"
#include "tests/support/temp_folder.h"

#include <filesystem>

namespace nimbril {
namespace system_destinations_test {

TEST(SystemDestinationsTest, OnlyWebAddressesAndKnownSettingsPlacesMayBeOpened) {
    struct Case {
        const char* address;
        std::optional<Destination::Kind> kind;
    };
    const Case cases[] = {
        {"https://example.com/join?id=1", Destination::Kind::Web},
        {"HTTP://example.com", Destination::Kind::Web},
        {"  https://example.com  ", Destination::Kind::Web},
        {"https://user@example.com:8443/x", Destination::Kind::Web},
        {"settings:power", Destination::Kind::Settings},
        {"settings:storage", Destination::Kind::Settings},
        {"settings:location", Destination::Kind::Settings},
        {"settings:bluetooth", Destination::Kind::Settings},
        {"settings:privacy", Destination::Kind::Settings},
        {"settings:accessibility", Destination::Kind::Settings},
        {"settings:network", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"x-apple.systempreferences:com.apple.settings.Storage", std::nullopt},
        {"ftp://example.com", std::nullopt},
        {"https:example.com", std::nullopt},
        {"https://", std::nullopt},
        {"https://:80/", std::nullopt},
        {"https://exa mple.com", std::nullopt},
        {"https://example.com/\n--flag", std::nullopt},
        {"not an address", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto destination = destinationFor(c.address);
        EXPECT_EQ(destination ? std::optional(destination->kind) : std::nullopt, c.kind) << c.address;
    }
    EXPECT_EQ(destinationFor("  https://example.com ")->address, "https://example.com");
    const auto power = destinationFor("settings:power");
    ASSERT_TRUE(power);
    EXPECT_FALSE(power->commands.empty());
    EXPECT_EQ(power->commands.front().program, "gnome-control-center");
    const auto location = destinationFor(SettingsPlaces::kLocation);
    ASSERT_TRUE(location);
    EXPECT_EQ(location->commands, (std::vector<Destination::Command>{{"gnome-control-center", {"location"}},
                                                                     {"budgie-control-center", {"location"}}}));
    const std::vector<Destination::Command> bluetooth{{"gnome-control-center", {"bluetooth"}},
                                                      {"budgie-control-center", {"bluetooth"}},
                                                      {"systemsettings", {"kcm_bluetooth"}}};
    EXPECT_EQ(destinationFor("settings:bluetooth")->commands, bluetooth);
}

// Each desktop opens its own settings program, and no other desktop's: GNOME's refuses to start
// elsewhere. Only programs of no desktop serve on every one.
TEST(SystemDestinationsTest, ASettingsPlaceOpensTheRunningDesktopsOwnProgram) {
    using Commands = std::vector<Destination::Command>;
    struct Case {
        std::string_view place;
        const char* desktop;  // XDG_CURRENT_DESKTOP
        Commands commands;
    };
    const Case cases[] = {
        {SettingsPlaces::kLocation, "GNOME", {{"gnome-control-center", {"location"}}}},
        {SettingsPlaces::kLocation, "ubuntu:GNOME", {{"gnome-control-center", {"location"}}}},
        {SettingsPlaces::kLocation, "gnome", {{"gnome-control-center", {"location"}}}},
        {SettingsPlaces::kLocation, " Unity ", {{"gnome-control-center", {"location"}}}},
        {SettingsPlaces::kLocation,
         "Budgie:GNOME",
         {{"budgie-control-center", {"location"}}, {"gnome-control-center", {"location"}}}},
        // No page for location services on these desktops, nor without a desktop.
        {SettingsPlaces::kLocation, "KDE", {}},
        {SettingsPlaces::kLocation, "XFCE", {}},
        {SettingsPlaces::kLocation, "", {}},
        {SettingsPlaces::kLocation, "::", {}},
        {SettingsPlaces::kLocation, "GNOMEish", {}},
        {SettingsPlaces::kPrivacy, "KDE", {{"systemsettings", {"kcm_privacy"}}}},
        {SettingsPlaces::kPrivacy, "X-Cinnamon", {{"cinnamon-settings", {"privacy"}}}},
        {SettingsPlaces::kPower, "XFCE", {{"xfce4-power-manager-settings", {}}}},
        {SettingsPlaces::kPower, "KDE", {{"systemsettings", {"kcm_powerdevilprofilesconfig"}}}},
        {SettingsPlaces::kPower, "", {}},
        {SettingsPlaces::kAccessibility, "XFCE", {{"xfce4-accessibility-settings", {}}}},
        // Programs of no desktop, on any.
        {SettingsPlaces::kStorage, "", {{"baobab", {}}, {"filelight", {}}, {"gnome-disks", {}}}},
        {SettingsPlaces::kStorage, "KDE", {{"baobab", {}}, {"filelight", {}}, {"gnome-disks", {}}}},
        {"settings:network", "GNOME", {}},
        {"https://example.com", "GNOME", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settingsCommands(c.place, c.desktop), c.commands) << c.place << " on \"" << c.desktop << "\"";
}

// A settings program is opened only where it is installed: found in a folder of PATH as an
// executable file, never through a relative entry of PATH or a name with a slash.
TEST(SystemDestinationsTest, AProgramIsFoundOnlyAsAnExecutableFileInAFolderOfThePath) {
    testing::TempFolder temp;
    const auto executable = [&](const std::string& name) {
        const auto file = temp.write(name, "#!/bin/sh\n");
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        return file;
    };
    const auto installed = executable("bin/gnome-control-center");
    temp.write("plain/gnome-control-center", "not executable");
    executable("later/budgie-control-center");
    std::filesystem::create_directories(temp / "bin/systemsettings");  // a folder, not a program
    const std::string bin = (temp / "bin").string();
    const std::string plain = (temp / "plain").string();
    const std::string later = (temp / "later").string();
    const Destination::Command gnome{"gnome-control-center", {"location"}};
    const Destination::Command budgie{"budgie-control-center", {"location"}};
    struct Case {
        std::string searchPath;
        std::vector<Destination::Command> commands;
        std::optional<Destination::Command> found;
    };
    const Case cases[] = {
        {bin, {gnome}, Destination::Command{installed.string(), {"location"}}},
        {plain + ":" + bin, {gnome}, Destination::Command{installed.string(), {"location"}}},
        {"::" + bin + ":", {gnome}, Destination::Command{installed.string(), {"location"}}},
        {plain, {gnome}, std::nullopt},
        {"", {gnome}, std::nullopt},
        {"bin", {gnome}, std::nullopt},
        {bin, {{"systemsettings", {}}}, std::nullopt},
        {bin + ":" + later,
         {budgie, gnome},
         Destination::Command{(temp / "later/budgie-control-center").string(), {"location"}}},
        {bin, {budgie, gnome}, Destination::Command{installed.string(), {"location"}}},
        {bin, {{installed.string(), {}}}, std::nullopt},
        {bin, {{"../bin/gnome-control-center", {}}}, std::nullopt},
        {bin, {}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(firstInstalled(c.commands, c.searchPath), c.found) << c.searchPath;
    EXPECT_EQ(findOnSearchPath("gnome-control-center", plain + ":" + bin), installed);
    EXPECT_EQ(findOnSearchPath("", bin), std::nullopt);
}

TEST(SystemDestinationsTest, AppIdsNameADesktopEntryAndNothingElse) {
    for (const auto& monitor : KnownApps::systemMonitors()) EXPECT_TRUE(isValidAppID(monitor)) << monitor;
    for (const char* bad : {"", ".hidden", "../../bin/sh", "org/gnome", "a b", "name;rm"})
        EXPECT_FALSE(isValidAppID(bad)) << bad;
}

TEST(SystemDestinationsTest, CalendarPlacesOpenTheDesktopsOwnSettings) {
    struct Case {
        std::string_view place;
        Destination::Command first;
    };
    for (const Case& c : {Case{SettingsPlaces::kPrivacy, {"gnome-control-center", {"privacy"}}},
                          Case{SettingsPlaces::kOnlineAccounts, {"gnome-control-center", {"online-accounts"}}}}) {
        const auto destination = destinationFor(c.place);
        ASSERT_TRUE(destination) << c.place;
        EXPECT_EQ(destination->kind, Destination::Kind::Settings);
        EXPECT_EQ(destination->commands.front(), c.first);
    }
    const auto accounts = destinationFor(SettingsPlaces::kOnlineAccounts);
    EXPECT_EQ(accounts->commands.back(), (Destination::Command{"systemsettings", {"kcm_kaccounts"}}));
}

TEST(SystemDestinationsTest, OnlyAppLinksWithAPlainSchemeGoToTheDesktopsHandler) {
    for (const char* good : {"zoommtg://zoom.us/join?confno=1", "zoomus://zoom.us/join", "msteams:/l/meetup-join/1"})
        EXPECT_TRUE(isAppLink(good)) << good;
    for (const char* bad : {"https://zoom.us/j/1", "HTTP://zoom.us/j/1", "file:///etc/passwd", "zoommtg://a b",
                            "zoommtg://a\n--x", ":nothing", "1abc:x", "no scheme", "ev il://x", ""})
        EXPECT_FALSE(isAppLink(bad)) << bad;
}

TEST(SystemDestinationsTest, AnEventIdIsOneArgumentOfTheCalendarApp) {
    EXPECT_EQ(calendarEventCommand("system-calendar:abc@host"),
              (Destination::Command{"gnome-calendar", {"--uuid=system-calendar:abc@host"}}));
    EXPECT_EQ(calendarEventCommand("--help")->arguments, std::vector<std::string>{"--uuid=--help"});
    EXPECT_EQ(calendarEventCommand(""), std::nullopt);
    EXPECT_EQ(calendarEventCommand("a\nb"), std::nullopt);
}

}  // namespace system_destinations_test
}  // namespace nimbril
