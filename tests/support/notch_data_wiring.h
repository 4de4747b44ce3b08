#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/notch/notch_data.h"
#include "app/notch/notch_ports.h"
#include "app/notch/open_panel/tool_page_sessions.h"

namespace nimbril {

// What a test's notch asked of the application through its ports' callbacks.
struct NotchDataCalls {
    std::vector<std::optional<std::string>> openedInDirectory;
    int directoryRefreshes = 0;
    std::vector<std::vector<std::string>> heldOnShelf;
};

// A test's tray titles measure this much per byte: "All Tools" takes 81 points of the tray.
inline constexpr double kTestTrayLetterWidth = 7;

// What a test's notch asks of the application, connected the way the application would when it
// knows nothing: lookups answer empty, the acts are recorded in `calls`, and tool pages open
// without sessions. A test replaces the callbacks it cares about afterwards. Declared before the
// data made over it, so that the fixture's own replacements come later.
struct NotchDataWiring {
    NotchDataWiring() {
        catalog.needsSetup = [] { return std::unordered_set<std::string>{}; };
        catalog.describedSource = [](const std::string&) { return std::optional<VeskSource>{}; };
        catalog.entries = [] { return std::vector<CatalogEntry>{}; };
        catalog.absentSources = [] { return std::unordered_set<std::string>{}; };
        catalog.sourceOptions = [](const std::string&) { return std::optional<SourceOptions>{}; };
        directory.listings = [] { return std::vector<DirectoryListing>{}; };
        directory.onRefreshDirectory = [this] { ++calls.directoryRefreshes; };
        directory.onOpenInDirectory = [this](const std::optional<std::string>& id) {
            calls.openedInDirectory.push_back(id);
        };
        shelf.onHoldOnShelf = [this](const std::vector<std::string>& paths) { calls.heldOnShelf.push_back(paths); };
    }
    NotchDataWiring(const NotchDataWiring&) = delete;
    NotchDataWiring& operator=(const NotchDataWiring&) = delete;

    // The ports of a test's data over its stores and this catalog.
    NotchData::Ports over(VeskStore& store, LayoutStore& layouts, ToolRegistry& tools) const {
        return {.store = store,
                .layouts = layouts,
                .tools = tools,
                .catalog = catalog,
                .trayTitleWidth = [](std::string_view title) { return kTestTrayLetterWidth * double(title.size()); }};
    }

    NotchCatalog catalog;
    NotchDirectory directory;
    NotchShelfDrop shelf;
    NoToolSessions sessions;
    NotchDataCalls calls;
};

}  // namespace nimbril
