#include "app/runtime/extension_file_watcher.h"

#include <gtest/gtest.h>

#include <map>

#include "app/platform/file_watch/fake_folder_watcher.h"

namespace nimbril::testing {
namespace extension_file_watcher_test {

namespace fs = std::filesystem;

SupportPaths::EnvironmentLookup homeAt(const char* home) {
    return [home](const char* name) -> std::optional<std::string> {
        if (std::string_view(name) == "HOME") return std::string(home);
        return std::nullopt;
    };
}

TEST(ExtensionFileWatcher, ExpandsTheHomeFolder) {
    struct Case {
        const char* path;
        const char* expanded;
    };
    const Case cases[] = {
        {"~/Downloads", "/home/ada/Downloads"}, {"~", "/home/ada"},
        {"~//Music", "/home/ada/Music"},        {"/srv/drop", "/srv/drop"},
        {"~ada/Downloads", "~ada/Downloads"},   {"logs/~/x", "logs/~/x"},
    };
    FakeFolderWatcherFactory watchers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ExtensionFileWatcher watcher({c.path}, watchers, homeAt("/home/ada"));
        EXPECT_EQ(watcher.paths(), std::vector<fs::path>{c.expanded});
    }
}

TEST(ExtensionFileWatcher, StartsOneWatcherAndReportsItsBatches) {
    FakeFolderWatcherFactory watchers;
    ExtensionFileWatcher watcher({"~/Downloads", "/srv/drop"}, watchers, homeAt("/home/ada"));
    EXPECT_TRUE(watchers.liveWatchers().empty()) << "nothing before start";
    std::vector<std::vector<std::string>> reported;
    watcher.onChange = [&](const std::vector<std::string>& folders) { reported.push_back(folders); };
    watcher.start();
    watcher.start();
    ASSERT_EQ(watchers.liveWatchers().size(), 1u);
    FakeFolderWatcher* stream = watchers.liveWatchers()[0];
    EXPECT_EQ(stream->folders(), (std::vector<fs::path>{"/home/ada/Downloads", "/srv/drop"}));
    EXPECT_EQ(stream->latencySeconds(), 0.3);
    stream->fire({"/home/ada/Downloads/sub"});
    EXPECT_EQ(reported, std::vector<std::vector<std::string>>{{"/home/ada/Downloads/sub"}});
}

TEST(ExtensionFileWatcher, WithoutFoldersNothingIsWatched) {
    FakeFolderWatcherFactory watchers;
    ExtensionFileWatcher watcher({}, watchers, homeAt("/home/ada"));
    watcher.start();
    EXPECT_TRUE(watchers.liveWatchers().empty());
}

TEST(ExtensionFileWatcher, DroppingItStopsTheWatching) {
    FakeFolderWatcherFactory watchers;
    auto watcher = std::make_unique<ExtensionFileWatcher>(std::vector<std::string>{"/srv/drop"}, watchers);
    int reports = 0;
    watcher->onChange = [&](const std::vector<std::string>&) {
        ++reports;
        watcher.reset();  // the owner unloads the extension from inside the report
    };
    watcher->start();
    FakeFolderWatcher* stream = watchers.liveWatchers().at(0);
    stream->fire({"/srv/drop"});
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(watchers.liveWatchers().empty());
}

}  // namespace extension_file_watcher_test
}  // namespace nimbril::testing
