#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/notch/notch_data.h"

namespace nimbril {

// What a test's notch asked of the application through its data's callbacks.
struct NotchDataCalls {
    std::vector<std::optional<std::string>> openedInDirectory;
    int directoryRefreshes = 0;
    std::vector<std::vector<std::string>> heldOnShelf;
};

// A test's tray titles measure this much per byte: "All Tools" takes 81 points of the tray.
inline constexpr double kTestTrayLetterWidth = 7;

// Connects every callback of a test's notch data the way the application would when it knows
// nothing: lookups answer empty, and the acts are recorded in `calls`. A test replaces the
// callbacks it cares about afterwards.
inline void connectNotchData(NotchData& data, NotchDataCalls& calls) {
    data.needsSetup = [] { return std::unordered_set<std::string>{}; };
    data.describe = [](const std::string&) { return std::optional<VeskSource>{}; };
    data.catalog = [] { return std::vector<CatalogEntry>{}; };
    data.absentSources = [] { return std::unordered_set<std::string>{}; };
    data.options = [](const std::string&) { return std::optional<SourceOptions>{}; };
    data.directory = [] { return std::vector<DirectoryListing>{}; };
    data.refreshDirectory = [&calls] { ++calls.directoryRefreshes; };
    data.openInDirectory = [&calls](const std::optional<std::string>& id) { calls.openedInDirectory.push_back(id); };
    data.holdOnShelf = [&calls](const std::vector<std::string>& paths) { calls.heldOnShelf.push_back(paths); };
    data.trayTitleWidth = [](std::string_view title) { return kTestTrayLetterWidth * double(title.size()); };
}

// Connects a test's notch data for as long as the test's fixture holds it; declared right after
// the data, so that the fixture's own replacements come later.
struct NotchDataWiring {
    explicit NotchDataWiring(NotchData& data) { connectNotchData(data, calls); }
    NotchDataWiring(const NotchDataWiring&) = delete;
    NotchDataWiring& operator=(const NotchDataWiring&) = delete;

    NotchDataCalls calls;
};

}  // namespace nimbril
