#include "app/platform/x11/window_class_name.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "app/base/file_bytes.h"
#include "app/platform/background_work.h"
#include "app/platform/x11/window_class_names.h"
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

// An entry named by the class that stands but cannot be read names no app; one merely missing
// leaves the class to be found by its StartupWMClass, or to name itself. The scan for a
// StartupWMClass passes over what it cannot read.
TEST(WindowClassName, AnEntryThatCannotBeReadNamesNoApp) {
    TempFolder user, system;
    const auto applications = user.path() / "applications";
    std::filesystem::create_directories(applications);
    ASSERT_EQ(::mkfifo((applications / "fifo.desktop").c_str(), 0600), 0);
    std::filesystem::create_directory(applications / "folder.desktop");
    std::ofstream(applications / "big.desktop") << "[Desktop Entry]\nName=Big\n";
    std::filesystem::resize_file(applications / "big.desktop", kMaxDataFileBytes + 1);
    std::ofstream(applications / "edge.desktop") << "[Desktop Entry]\nName=Edge\n";
    std::filesystem::resize_file(applications / "edge.desktop", kMaxDataFileBytes);
    system.write("applications/fifo.desktop", "[Desktop Entry]\nName=Hidden by the FIFO\n");
    system.write("applications/moved.desktop", "[Desktop Entry]\nName=Found Below\n");
    system.write("applications/org.example.Tool.desktop", "[Desktop Entry]\nName=Tool\nStartupWMClass=ToolClass\n");
    const std::vector<std::filesystem::path> folders{user.path(), system.path()};
    struct Case {
        const char* windowClass;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"fifo", std::nullopt}, {"Fifo", std::nullopt},   {"folder", std::nullopt}, {"big", std::nullopt},
        {"edge", "Edge"},       {"moved", "Found Below"}, {"ToolClass", "Tool"},    {"Unknown-App", "Unknown-App"},
    };
    for (const Case& c : cases) EXPECT_EQ(appNameOfClass(c.windowClass, folders), c.name) << c.windowClass;
}

// What the names give for a class once every lookup has come back: "<none>" for no name, "<waiting>"
// while it has not come.
std::string nameOf(WindowClassNames& names, QueuedBackgroundWork& background, const std::string& windowClass) {
    std::optional<std::optional<std::string>> answer;
    names.name(windowClass, [&answer](std::optional<std::string> name) { answer = std::move(name); });
    background.runAll();
    if (!answer) return "<waiting>";
    return answer->value_or("<none>");
}

// A class is looked up once while the entries' folders keep their listings; an entry installed
// later is found once its folder has changed.
TEST(WindowClassNames, KeepsEachNameUntilAFolderOfEntriesChanges) {
    TempFolder data;
    const auto applications = data.path() / "applications";
    std::filesystem::create_directories(applications);
    data.write("applications/kept.desktop", "[Desktop Entry]\nName=Kept\n");
    QueuedBackgroundWork background;
    WindowClassNames names({data.path()}, background);
    EXPECT_EQ(nameOf(names, background, "kept"), "Kept");
    EXPECT_EQ(nameOf(names, background, "later"), "later");
    const auto before = std::filesystem::last_write_time(applications);
    // Written in place, the folder's listing stays: the kept answers stand, with no lookup.
    data.write("applications/kept.desktop", "[Desktop Entry]\nName=Rewritten\n");
    std::filesystem::last_write_time(applications, before);
    std::optional<std::string> kept;
    names.name("kept", [&kept](std::optional<std::string> name) { kept = std::move(name); });
    EXPECT_EQ(kept, "Kept");
    EXPECT_EQ(background.pending(), 0u);
    data.write("applications/later.desktop", "[Desktop Entry]\nName=Installed Later\n");
    std::filesystem::last_write_time(applications, before + std::chrono::seconds(5));
    EXPECT_EQ(nameOf(names, background, "later"), "Installed Later");
    EXPECT_EQ(nameOf(names, background, "kept"), "Rewritten");
}

// A class not named before is looked up on the worker, never where it is asked: whoever asks
// meanwhile waits for that one lookup, and all hear its answer when it comes back; after the
// folder changed a new lookup is begun.
TEST(WindowClassNames, AClassIsLookedUpAwayFromTheCaller) {
    TempFolder data;
    const auto applications = data.path() / "applications";
    std::filesystem::create_directories(applications);
    data.write("applications/org.example.Scanned.desktop", "[Desktop Entry]\nName=Scanned\nStartupWMClass=Tool\n");
    QueuedBackgroundWork background;
    WindowClassNames names({data.path()}, background);
    std::vector<std::optional<std::string>> heard;
    const auto listen = [&heard](std::optional<std::string> name) { heard.push_back(std::move(name)); };
    names.name("Tool", listen);
    names.name("Tool", listen);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(background.pending(), 1u);
    background.runAll();
    EXPECT_EQ(heard, (std::vector<std::optional<std::string>>{"Scanned", "Scanned"}));

    // The folder changes while a lookup is out: the next ask does not join it.
    const auto before = std::filesystem::last_write_time(applications);
    names.name("Other", listen);
    data.write("applications/Other.desktop", "[Desktop Entry]\nName=Other Application\n");
    std::filesystem::last_write_time(applications, before + std::chrono::seconds(5));
    names.name("Other", listen);
    EXPECT_EQ(background.pending(), 2u);
    background.runAll();
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[3], "Other Application");
    EXPECT_EQ(nameOf(names, background, "Other"), "Other Application");

    // Gone before the answer comes: nobody hears it.
    heard.clear();
    auto going = std::make_unique<WindowClassNames>(std::vector<std::filesystem::path>{data.path()}, background);
    going->name("Tool", listen);
    going.reset();
    background.runAll();
    EXPECT_TRUE(heard.empty());
}

}  // namespace window_class_name_test
}  // namespace nimbril::testing
