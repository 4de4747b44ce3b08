#include <gtest/gtest.h>

#include "app/platform/destinations/system_destinations.h"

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
    EXPECT_EQ(location->commands, (std::vector<Destination::Command>{{"gnome-control-center", {"location"}}}));
    const std::vector<Destination::Command> bluetooth{{"gnome-control-center", {"bluetooth"}},
                                                      {"systemsettings", {"kcm_bluetooth"}}};
    EXPECT_EQ(destinationFor("settings:bluetooth")->commands, bluetooth);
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
