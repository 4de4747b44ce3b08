#include "app/sources/source_context.h"

#include <cmath>

#include "app/platform/defaults/defaults_store.h"
#include "app/platform/files/stored_json.h"
#include "app/system/preferences_store.h"

namespace nimbril {
namespace {

// Seconds from 1970-01-01 to 2001-01-01, the reference of saved instants.
constexpr double kReferenceDateOffset = 978307200.0;

// JSON cannot hold NaN or infinities; such a value counts as one that cannot be encoded.
bool holdsOnlyFiniteNumbers(const nlohmann::json& json) {
    if (json.is_number_float()) return std::isfinite(json.get<double>());
    if (json.is_structured()) {
        for (const auto& element : json)
            if (!holdsOnlyFiniteNumbers(element)) return false;
    }
    return true;
}

}  // namespace

SourceContext::SourceContext(Setup setup)
    : m_source(std::move(setup.source)),
      m_receive(std::move(setup.receive)),
      m_definitions(std::move(setup.preferenceDefinitions)),
      m_preferences(std::move(setup.preferences)),
      m_state(std::move(setup.state)),
      m_clock(setup.clock ? setup.clock : &m_systemClock) {}

void SourceContext::detach() {
    m_receive = nullptr;
    m_links = Links{};
}

void SourceContext::openTool(const std::string& tool, const ToolInput& input) const {
    if (m_links.openTool) m_links.openTool(tool, input);
}

void SourceContext::closeNotch() const {
    if (m_links.closeNotch) m_links.closeNotch();
}

void SourceContext::makeWayForSystemPrompt() const {
    if (m_links.makeWayForSystemPrompt) m_links.makeWayForSystemPrompt();
}

void SourceContext::webPageOpened() const {
    if (m_links.webPageOpened) m_links.webPageOpened();
}

void SourceContext::openSettings() const {
    if (m_links.openSettings) m_links.openSettings();
}

void SourceContext::setPreference(const std::string& name, const std::optional<PreferenceValue>& value) const {
    if (m_links.setPreference) m_links.setPreference(name, value);
}

std::vector<VeskPtr> SourceContext::others() const {
    return m_links.others ? m_links.others() : std::vector<VeskPtr>{};
}

Subscription SourceContext::watchOthers(std::function<void()> changed) const {
    return m_links.watchOthers ? m_links.watchOthers(std::move(changed)) : Subscription();
}

void SourceContext::send(VeskMessage message) {
    if (m_receive) m_receive(std::move(message), m_source);
}

void SourceContext::show(const VeskDraft& draft) {
    ++m_seq;
    VeskPayload payload = draft.payload(m_source.id, m_seq, m_clock->now());
    m_liveKeys.insert(draft.key);
    send(VeskUpdate{std::move(payload)});
}

void SourceContext::show(const std::string& key, const ShownVesk& shown) {
    ++m_seq;
    VeskPayload payload = shown.payload(cardID(m_source.id, key), m_seq, m_clock->now());
    m_liveKeys.insert(key);
    send(VeskUpdate{std::move(payload)});
}

void SourceContext::remove(const std::string& key) {
    m_liveKeys.erase(key);
    send(VeskRemove{cardID(m_source.id, key)});
}

void SourceContext::removeAll() {
    const std::set<std::string> keys = std::move(m_liveKeys);
    m_liveKeys.clear();
    for (const auto& key : keys) send(VeskRemove{cardID(m_source.id, key)});
}

std::optional<PreferenceValue> SourceContext::preference(std::string_view name) const {
    const PreferenceDefinition* definition = nullptr;
    for (const auto& candidate : m_definitions) {
        if (candidate.name == name) {
            definition = &candidate;
            break;
        }
    }
    if (m_preferences) {
        if (auto stored = m_preferences->value(name, m_source.id, definition)) return stored;
    }
    if (definition) return definition->defaultValue;
    return std::nullopt;
}

std::optional<bool> SourceContext::flag(std::string_view name) const {
    const auto value = preference(name);
    const bool* on = value ? std::get_if<bool>(&*value) : nullptr;
    return on ? std::optional(*on) : std::nullopt;
}

std::string SourceContext::stateKey(std::string_view name) const {
    std::string key = m_source.id;
    key += '.';
    key += name;
    return key;
}

void SourceContext::saveJson(const std::optional<nlohmann::json>& value, std::string_view name) {
    if (!m_state) return;
    const std::string key = stateKey(name);
    if (value && holdsOnlyFiniteNumbers(*value)) {
        try {
            m_state->set(key, DefaultsData{value->dump()});
            return;
        } catch (const nlohmann::json::exception&) {
            // Text that is not UTF-8 cannot be written as JSON: fall through and remove.
        }
    }
    m_state->remove(key);
}

std::optional<nlohmann::json> SourceContext::loadJson(std::string_view name) const {
    if (!m_state) return std::nullopt;
    const auto data = m_state->dataValue(stateKey(name));
    if (!data) return std::nullopt;
    auto json = parseStoredJSON(data->bytes);
    if (!json.ok()) return std::nullopt;
    return std::move(json).value();
}

void to_json(nlohmann::json& json, const SavedInstant& instant) {
    json = instant.secondsSince1970 - kReferenceDateOffset;
}

void from_json(const nlohmann::json& json, SavedInstant& instant) {
    instant.secondsSince1970 = json.get<double>() + kReferenceDateOffset;
}

}  // namespace nimbril
