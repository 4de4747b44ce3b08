#include <gtest/gtest.h>

#include "app/platform/destinations/system_destinations.h"

namespace nimbril {
namespace {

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

}  // namespace
}  // namespace nimbril
