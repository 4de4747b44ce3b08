#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/layout/arrangement.h"
#include "app/model/store/vesk_source.h"
#include "app/notch/edit/catalog_entry.h"
#include "app/notch/notch_content.h"
#include "app/notch/source_options.h"
#include "app/notch/title_measure.h"
#include "app/tools/tool_descriptor.h"

namespace nimbril {

class LayoutStore;
class ToolRegistry;
class VeskStore;
struct NotchCatalog;

// What every notch reads: the card store, the layout store, the tool registry, and what the
// application says of sources and of what can be placed. One is shared by all notches. Main
// thread only.
class NotchData : public NotchContent {
public:
    static constexpr std::size_t kMaxChipsPerEar = 3;

    struct Ports {
        VeskStore& store;
        LayoutStore& layouts;
        ToolRegistry& tools;
        const NotchCatalog& catalog;
        // Measures a tool's title in the tool tray's font, in points. It must be given: the tray
        // cannot be laid out without it.
        TitleMeasure trayTitleWidth;
    };

    explicit NotchData(Ports ports);

    VeskStore& store() const override { return m_store; }
    LayoutStore& layouts() const { return m_layouts; }
    ToolRegistry& tools() const { return m_tools; }
    const TitleMeasure trayTitleWidth;

    // The catalog's answers, as its callbacks give them.
    std::unordered_set<std::string> needsSetup() const;
    std::optional<VeskSource> describe(const std::string& key) const;
    std::vector<CatalogEntry> catalog() const;
    std::unordered_set<std::string> absentSources() const;
    std::optional<SourceOptions> options(const std::string& sourceID) const;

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
    const NotchCatalog& m_catalog;
    mutable std::optional<Computed> m_last;
};

}  // namespace nimbril
