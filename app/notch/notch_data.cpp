#include "app/notch/notch_data.h"

#include <algorithm>

#include "app/layout/layout_key.h"
#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_ports.h"
#include "app/tools/tool_registry.h"

namespace nimbril {
namespace {

CatalogEntry entryFromTool(const ToolDescriptor& tool) {
    CatalogEntry entry;
    entry.id = tool.id;
    entry.title = tool.title;
    entry.icon = tool.icon;
    entry.summary = tool.summary;
    entry.kind = CatalogEntry::Kind::tool;
    entry.category = std::string(displayName(tool.category));
    return entry;
}

CatalogEntry entryFromSource(const VeskSource& source) {
    CatalogEntry entry;
    entry.id = source.id;
    entry.title = source.title;
    entry.icon = source.icon.value_or("circle");
    entry.kind = CatalogEntry::Kind::extension;
    entry.category = "Other";
    return entry;
}

}  // namespace

NotchData::NotchData(Ports ports)
    : trayTitleWidth(std::move(ports.trayTitleWidth)),
      m_store(ports.store),
      m_layouts(ports.layouts),
      m_tools(ports.tools),
      m_catalog(ports.catalog) {}

std::unordered_set<std::string> NotchData::needsSetup() const { return m_catalog.needsSetup(); }

std::optional<VeskSource> NotchData::describe(const std::string& key) const { return m_catalog.describedSource(key); }

std::vector<CatalogEntry> NotchData::catalog() const { return m_catalog.entries(); }

std::unordered_set<std::string> NotchData::absentSources() const { return m_catalog.absentSources(); }

std::optional<SourceOptions> NotchData::options(const std::string& sourceID) const {
    return m_catalog.sourceOptions(sourceID);
}

std::optional<CatalogEntry> NotchData::entry(const std::string& id) const {
    const std::string_view source = sourcePart(id);
    const std::vector<CatalogEntry> entries = catalog();
    const auto listed = std::find_if(entries.begin(), entries.end(),
                                     [&](const CatalogEntry& entry) { return entry.id == id || entry.id == source; });
    if (listed != entries.end()) return *listed;
    if (const std::shared_ptr<NotchTool> tool = m_tools.tool(id)) return entryFromTool(tool->descriptor());
    if (const std::optional<VeskSource> described = describe(id)) return entryFromSource(*described);
    for (const VeskPtr& card : m_store.vesks())
        if (card->source.id == source) return entryFromSource(card->source);
    return std::nullopt;
}

Arrangement NotchData::arrangement() const {
    const std::vector<VeskPtr>& vesks = m_store.vesks();
    const NotchLayout& layout = m_layouts.layout();
    const std::unordered_set<std::string> keys = needsSetup();
    // Only placeholders ask for a source, and only for keys to set up: these answers, with the
    // cards and the layout, decide the whole arrangement.
    std::map<std::string, std::optional<VeskSource>> setup;
    for (const std::string& key : keys) setup.emplace(key, describe(key));
    // Pointers compared: the very same card copies, as the store publishes them.
    if (m_last && m_last->vesks == vesks && m_last->layout == layout && m_last->setup == setup)
        return m_last->arrangement;
    Arrangement fresh(
        layout, vesks, keys,
        [&setup](const std::string& key) {
            const auto found = setup.find(key);
            return found == setup.end() ? std::nullopt : found->second;
        },
        kMaxChipsPerEar);
    m_last = Computed{vesks, layout, std::move(setup), fresh};
    return fresh;
}

std::vector<ToolDescriptor> NotchData::trayTools() const {
    std::vector<ToolDescriptor> tools;
    for (const std::string& id : m_layouts.layout().tools)
        if (const std::shared_ptr<NotchTool> tool = m_tools.tool(id)) tools.push_back(tool->descriptor());
    return tools;
}

}  // namespace nimbril
