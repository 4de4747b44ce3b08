#include "app/platform/x11/window_class_name.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace window_class_name_test {

using namespace std::string_literals;

TEST(WindowClassName, ClassIsTheSecondPartElseTheFirst) {
    EXPECT_EQ(windowClassOf("gedit\0Gedit\0"s), "Gedit");
    EXPECT_EQ(windowClassOf("xterm\0\0"s), "xterm");
    EXPECT_EQ(windowClassOf("xterm"), "xterm");
    EXPECT_EQ(windowClassOf(""), std::nullopt);
}

TEST(WindowClassName, NamedByTheEntryWhoseIdOrStartupClassMatches) {
    TempFolder data;
    std::filesystem::create_directories(data.path() / "applications");
    const auto entry = [&](const std::string& id, const std::string& text) {
        std::ofstream(data.path() / "applications" / (id + ".desktop")) << text;
    };
    entry("firefox", "[Desktop Entry]\nName=Firefox Web Browser\n");
    entry("org.gnome.TextEditor", "[Desktop Entry]\nName=Text Editor\nStartupWMClass=gnome-text-editor\n");
    const std::vector<std::filesystem::path> folders{data.path()};
    EXPECT_EQ(appNameOfClass("firefox", folders), "Firefox Web Browser");
    EXPECT_EQ(appNameOfClass("Firefox", folders), "Firefox Web Browser");
    EXPECT_EQ(appNameOfClass("gnome-text-editor", folders), "Text Editor");
    EXPECT_EQ(appNameOfClass("Unknown-App", folders), "Unknown-App");
}

}  // namespace window_class_name_test
}  // namespace nimbril::testing
