// The desktop's openers over a PATH of the test's own: a settings place opens the running
// desktop's program where it is installed, and says it cannot where it is not.

#include "app/platform/destinations/desktop_system_destinations.h"
#include "app/platform/process/program_starter.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace nimbril::testing {
namespace desktop_system_destinations_test {

using Program = ProgramStarter::Program;

class DesktopSettingsTest : public ::testing::Test {
protected:
    DesktopSettingsTest() {
        const auto file = temp.write("bin/gnome-control-center", "#!/bin/sh\n");
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        gnome = file.string();
    }
    DesktopSystemDestinations on(std::string desktop, std::string searchPath) {
        return DesktopSystemDestinations(
            {.programs = programs, .currentDesktop = std::move(desktop), .searchPath = std::move(searchPath)});
    }

    TempFolder temp;
    std::string gnome;
    RecordingProgramStarter programs;
};

TEST_F(DesktopSettingsTest, TheLocationPageOpensWhereTheDesktopsProgramIsInstalled) {
    struct Case {
        const char* desktop;
        bool onPath;
        bool opens;
    };
    for (const Case& c : {Case{"GNOME", true, true}, Case{"ubuntu:GNOME", true, true}, Case{"GNOME", false, false},
                          Case{"KDE", true, false}, Case{"", true, false}}) {
        programs.starts.clear();
        const std::string path = c.onPath ? (temp / "bin").string() : (temp / "elsewhere").string();
        auto destinations = on(c.desktop, "/nonexistent:" + path);
        EXPECT_EQ(destinations.canOpen(SettingsPlaces::kLocation), c.opens) << c.desktop << " " << c.onPath;
        destinations.open(SettingsPlaces::kLocation);
        const std::vector<std::vector<Program>> started =
            c.opens ? std::vector<std::vector<Program>>{{{gnome, {"location"}}}} : std::vector<std::vector<Program>>{};
        EXPECT_EQ(programs.starts, started) << c.desktop << " " << c.onPath;
    }
}

TEST_F(DesktopSettingsTest, WebPagesCanBeOpenedAndUnknownAddressesCannot) {
    auto destinations = on("", "");
    EXPECT_TRUE(destinations.canOpen("https://example.com"));
    EXPECT_FALSE(destinations.canOpen("settings:network"));
    EXPECT_FALSE(destinations.canOpen("file:///etc/passwd"));
    EXPECT_FALSE(destinations.canOpen(SettingsPlaces::kPrivacy));
}

}  // namespace desktop_system_destinations_test
}  // namespace nimbril::testing
