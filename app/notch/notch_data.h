#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/base/wired.h"
#include "app/layout/arrangement.h"
#include "app/model/store/vesk_source.h"
#include "app/notch/edit/catalog_entry.h"
#include "app/notch/notch_content.h"
#include "app/notch/source_options.h"
#include "app/system/directory_listing.h"
#include "app/tools/tool_descriptor.h"

namespace nimbril {

class LayoutStore;
class ToolRegistry;
class ToolSessions;
class VeskStore;

// The services every notch reads: the card store, the layout store, the tool registry, and the
// callbacks through which the notch reaches the rest of the application. One is shared by all
// notches; the composition root connects every callback once, before any notch reads it.
// Main thread only.
class NotchData : public NotchContent {
public:
    static constexpr std::size_t kMaxChipsPerEar = 3;

    NotchData(VeskStore& store, LayoutStore& layouts, ToolRegistry& tools);

    VeskStore& store() const override { return m_store; }
    LayoutStore& layouts() const { return m_layouts; }
    ToolRegistry& tools() const { return m_tools; }

    // Ids of placed items that still need setting up.
    Wired<std::unordered_set<std::string>()> needsSetup{"NotchData::needsSetup"};
    // The source a layout key names.
    Wired<std::optional<VeskSource>(const std::string& key)> describe{"NotchData::describe"};
    // Everything that can be placed in the notch.
    Wired<std::vector<CatalogEntry>()> catalog{"NotchData::catalog"};
    // Sources this computer cannot have.
    Wired<std::unordered_set<std::string>()> absentSources{"NotchData::absentSources"};
    Wired<std::optional<SourceOptions>(const std::string& sourceID)> options{"NotchData::options"};
    Wired<std::vector<DirectoryListing>()> directory{"NotchData::directory"};
    Wired<void()> refreshDirectory{"NotchData::refreshDirectory"};
    Wired<void(const std::optional<std::string>& extensionID)> openInDirectory{"NotchData::openInDirectory"};
    // Measures a tool's title in the tool tray's font, in points.
    Wired<double(std::string_view title)> trayTitleWidth{"NotchData::trayTitleWidth"};
    // Puts dropped files (local paths) on the shelf.
    Wired<void(const std::vector<std::string>& paths)> holdOnShelf{"NotchData::holdOnShelf"};
    // Where an opened tool's page finds its session; none opens pages without one.
    ToolSessions* toolSessions = nullptr;

    // What describes a placed item or card key: the first catalog entry of the key or of its
    // source part, else a tool of that id, else the described source, else the source of a live
    // card of the key's source; none when nothing knows it.
    std::optional<CatalogEntry> entry(const std::string& id) const;
    // The cards of the moment placed by the current layout, at most three chips per ear. Every
    // call gives what a fresh computation would; the last one is kept while the cards, the
    // layout and the sources to set up stay the same, so the many views that follow one change
    // of the cards share one computation.
    Arrangement arrangement() const override;
    // The tray's tools in the layout's order; ids that name no tool are left out.
    std::vector<ToolDescriptor> trayTools() const;

private:
    // What an arrangement was computed from: the very card copies of the store's list, the
    // layout, and each key to set up with the source it describes.
    struct Computed {
        std::vector<VeskPtr> vesks;
        NotchLayout layout;
        std::map<std::string, std::optional<VeskSource>> setup;
        Arrangement arrangement;
    };

    VeskStore& m_store;
    LayoutStore& m_layouts;
    ToolRegistry& m_tools;
    mutable std::optional<Computed> m_last;
};

}  // namespace nimbril
