#include "app/shell/agent_extension_placement.h"

#include "app/layout/beside_pet.h"
#include "app/layout/layout_store.h"
#include "app/platform/defaults/defaults_store.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <vector>

namespace nimbril {

AgentExtensionPlacement::AgentExtensionPlacement(LayoutStore& layouts, DefaultsStore* record)
    : m_layouts(layouts), m_record(record) {}

bool AgentExtensionPlacement::place(Agent agent) {
    const std::string key(agentInfo(agent).extensionId);
    NotchLayout layout = m_layouts.layout();
    if (layout.placedKeys().contains(key)) return false;
    placeBesidePet(key, layout);
    m_layouts.replace(std::move(layout));
    auto keys = placedOnConnect();
    keys.insert(key);
    remember(std::move(keys));
    return true;
}

bool AgentExtensionPlacement::takeOut(Agent agent) {
    const std::string key(agentInfo(agent).extensionId);
    auto keys = placedOnConnect();
    if (keys.erase(key) == 0) return false;
    remember(std::move(keys));

    // What place() put in, compared with what stands now: the person's changes keep it all.
    NotchLayout put;
    placeBesidePet(key, put);
    NotchLayout layout = m_layouts.layout();
    const auto entriesOf = [&key](const auto& items) {
        std::vector<std::decay_t<decltype(items.front())>> found;
        std::copy_if(items.begin(), items.end(), std::back_inserter(found),
                     [&key](const auto& item) { return item.key == key; });
        return found;
    };
    const bool asPut = entriesOf(layout.left) == put.left && entriesOf(layout.right).empty() &&
                       entriesOf(layout.panel) == put.panel && !layout.appearance.contains(key);
    if (!asPut) return false;
    const auto byKey = [&key](const auto& item) { return item.key == key; };
    std::erase_if(layout.left, byKey);
    std::erase_if(layout.panel, byKey);
    m_layouts.replace(std::move(layout));
    return true;
}

std::set<std::string> AgentExtensionPlacement::placedOnConnect() const {
    if (!m_record) return m_memory;
    const auto listed = m_record->stringListValue(kRecordKey);
    if (!listed) return {};
    return {listed->begin(), listed->end()};
}

void AgentExtensionPlacement::remember(std::set<std::string> keys) {
    if (!m_record) {
        m_memory = std::move(keys);
        return;
    }
    if (keys.empty())
        m_record->remove(kRecordKey);
    else
        m_record->set(kRecordKey, std::vector<std::string>(keys.begin(), keys.end()));
}

}  // namespace nimbril
