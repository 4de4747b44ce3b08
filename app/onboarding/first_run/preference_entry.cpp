#include "app/onboarding/first_run/preference_entry.h"

#include <algorithm>
#include <map>
#include <utility>

#include "app/base/text_trim.h"

namespace nimbril {

namespace {

constexpr double kFocusDelay = 0.12;
constexpr double kPendingDelay = 0.04;

}  // namespace

PreferenceEntry::PreferenceEntry(FirstRun& firstRun, FirstRunPick pick, Scheduler& scheduler)
    : m_firstRun(firstRun), m_pick(std::move(pick)), m_wait(scheduler) {}

std::string PreferenceEntry::entryKey(const FirstRunPick& pick, const std::string& name) {
    return (pick.sources.empty() ? std::string() : pick.sources.front()) + "." + name;
}

std::string PreferenceEntry::entry(const FirstRun& firstRun, const FirstRunPick& pick, const std::string& name) {
    const auto& entries = firstRun.entries();
    const auto found = entries.find(entryKey(pick, name));
    return found == entries.end() ? std::string() : found->second;
}

void PreferenceEntry::setEntry(const std::string& name, std::string text) {
    m_firstRun.setEntry(entryKey(m_pick, name), std::move(text));
}

bool PreferenceEntry::canSave() const { return canSave(m_firstRun, m_pick); }

bool PreferenceEntry::canSave(const FirstRun& firstRun, const FirstRunPick& pick) {
    const auto definitions = firstRun.preferences(pick);
    return std::all_of(definitions.begin(), definitions.end(), [&](const PreferenceDefinition& definition) {
        return !trimmedBlanks(entry(firstRun, pick, definition.name)).empty();
    });
}

std::string PreferenceEntry::prompt(const PreferenceDefinition& definition) {
    return definition.placeholder.value_or(definition.title);
}

bool PreferenceEntry::save() {
    // Saving may take the form off screen, and this with it: nothing of it is used after.
    const FirstRunPick pick = m_pick;
    return save(m_firstRun, pick);
}

bool PreferenceEntry::save(FirstRun& firstRun, const FirstRunPick& pick) {
    if (!canSave(firstRun, pick)) return false;
    std::map<std::string, PreferenceValue> values = pick.instead ? pick.instead->typed : decltype(values){};
    for (const auto& definition : firstRun.preferences(pick))
        values[definition.name] = std::string(trimmedBlanks(entry(firstRun, pick, definition.name)));
    firstRun.save(values, pick);
    return true;
}

void PreferenceEntry::takeInstead() {
    if (!m_pick.instead) return;
    const FirstRunPick pick = m_pick;
    m_firstRun.save(pick.instead->values, pick);
}

std::optional<std::string> PreferenceEntry::target() const {
    const auto definitions = this->definitions();
    if (definitions.empty()) return std::nullopt;
    for (const auto& definition : definitions)
        if (entry(definition.name).empty()) return definition.name;
    return definitions.front().name;
}

void PreferenceEntry::takePending() {
    // Writing the entry tells the model's observers, which may call back here.
    if (m_taking || !m_hasFocused || m_firstRun.pendingEntry().empty()) return;
    auto name = m_focused ? m_focused : target();
    if (!name) return;
    m_taking = true;
    const std::string pending = m_firstRun.pendingEntry();
    m_firstRun.setPendingEntry({});
    setEntry(*name, entry(*name) + pending);
    m_taking = false;
    focus(std::move(*name));
}

void PreferenceEntry::focus(std::string name) {
    m_focused = std::move(name);
    if (onFocus) onFocus();
}

void PreferenceEntry::shown() {
    const auto first = target();
    if (!first) return;
    m_wait.schedule(kFocusDelay, [this, name = *first] {
        focus(name);
        m_wait.schedule(kPendingDelay, [this] {
            m_hasFocused = true;
            takePending();
        });
    });
}

}  // namespace nimbril
