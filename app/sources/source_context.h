#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/store/vesk.h"
#include "app/model/store/vesk_message.h"
#include "app/model/store/vesk_source.h"
#include "app/platform/clock.h"
#include "app/platform/subscription.h"
#include "app/system/preference_definition.h"
#include "app/sources/source_demand.h"
#include "app/sources/vesk_draft.h"
#include "app/tools/tool_input.h"

namespace nimbril {

class DefaultsStore;
class PreferencesStore;

// A running built-in source's own channel to the rest of the application: its options, its saved
// state, what it asks of the shell, and the only way its cards leave it. It stamps each card with
// the source's id, a sequence number of its own and the current time, so sources think only about
// keys and content. What else a source uses of the platform it is given in its own ports.
//
// Made by the source host for one run of one source; main thread only. The functions the
// host puts in hold the host and the store weakly: once either is gone they do nothing.
class SourceContext {
public:
    using Receive = std::function<void(VeskMessage, const VeskSource&)>;

    struct Setup {
        VeskSource source;
        Receive receive;
        std::vector<PreferenceDefinition> preferenceDefinitions;
        std::shared_ptr<PreferencesStore> preferences;  // null: options read as their defaults
        std::shared_ptr<DefaultsStore> state;           // the shared state suite; null keeps nothing
        const Clock* clock = nullptr;                   // the time stamped on cards; none: the system's
    };

    explicit SourceContext(Setup setup);
    SourceContext(const SourceContext&) = delete;
    SourceContext& operator=(const SourceContext&) = delete;

    // What the context reaches of the host; set by the host, each does nothing until set.
    struct Links {
        std::function<void(const std::string& tool, const ToolInput& input)> openTool;
        std::function<void()> closeNotch;
        std::function<void()> makeWayForSystemPrompt;
        std::function<void()> openSettings;
        std::function<void()> webPageOpened;
        std::function<void(const std::string& name, const std::optional<PreferenceValue>& value)> setPreference;
        std::function<std::vector<VeskPtr>()> others;
        std::function<Subscription(std::function<void()> changed)> watchOthers;
    };
    void setLinks(Links links) { m_links = std::move(links); }
    // Cuts the context off: after this nothing it sends reaches the store or the host.
    void detach();

    // Set by the host before it calls demandChanged().
    SourceDemand demand = SourceDemand::Background;
    // True while the application stops to relaunch; set just before stop().
    bool isRelaunching = false;

    // --- The shell, through the host.
    // Opens the named tool of the notch with that input.
    void openTool(const std::string& tool, const ToolInput& input) const;
    void closeNotch() const;
    // Moves the notch out of the way before the system shows a permission prompt.
    void makeWayForSystemPrompt() const;
    // Opens the settings at this source.
    void openSettings() const;
    // Tells the application that the source just opened a web page in the browser.
    void webPageOpened() const;
    // Stores one of this source's options; the source then hears of it through
    // preferenceChanged().
    void setPreference(const std::string& name, const std::optional<PreferenceValue>& value) const;
    // The live cards of every other sender, in the store's order.
    std::vector<VeskPtr> others() const;
    // Calls `changed` once, at the first change of any card that is not this source's own, after
    // the store operation that made it; nothing more follows, so a watcher arms a new watch after
    // each call. Dropping the subscription ends the watch.
    [[nodiscard]] Subscription watchOthers(std::function<void()> changed) const;

    const VeskSource& source() const { return m_source; }
    const std::vector<PreferenceDefinition>& preferenceDefinitions() const { return m_definitions; }
    const Clock& clock() const { return *m_clock; }
    std::int64_t seq() const { return m_seq; }
    const std::set<std::string>& liveKeys() const { return m_liveKeys; }

    // --- Cards. Showing a key again replaces its card.
    void show(const VeskDraft& draft);
    void show(const std::string& key, const ShownVesk& shown);
    // Sends the removal even for a key that was never shown.
    void remove(const std::string& key);
    void removeAll();

    // --- Options: the stored value, else the declared default, else nothing.
    std::optional<PreferenceValue> preference(std::string_view name) const;
    // A checkbox option's value; none when it holds no flag.
    std::optional<bool> flag(std::string_view name) const;

    // --- State kept across launches under "<source id>.<name>" in the shared state suite,
    // as compact JSON bytes. A value that cannot be encoded removes the entry instead; a
    // stored value that no longer decodes reads as nothing and is left in place.
    template <typename T>
    void save(const T& value, std::string_view name) {
        std::optional<nlohmann::json> encoded;
        try {
            encoded = nlohmann::json(value);
        } catch (const nlohmann::json::exception&) {
            encoded.reset();
        }
        saveJson(encoded, name);
    }
    template <typename T>
    void save(const std::optional<T>& value, std::string_view name) {
        if (value)
            save(*value, name);
        else
            saveJson(std::nullopt, name);
    }
    template <typename T>
    std::optional<T> load(std::string_view name) const {
        const auto json = loadJson(name);
        if (!json) return std::nullopt;
        try {
            return json->template get<T>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }

    // The storage key of a state name: "<source id>.<name>".
    std::string stateKey(std::string_view name) const;

private:
    void send(VeskMessage message);
    void saveJson(const std::optional<nlohmann::json>& value, std::string_view name);
    std::optional<nlohmann::json> loadJson(std::string_view name) const;

    VeskSource m_source;
    Receive m_receive;
    std::vector<PreferenceDefinition> m_definitions;
    std::shared_ptr<PreferencesStore> m_preferences;
    std::shared_ptr<DefaultsStore> m_state;
    SystemClock m_systemClock;
    const Clock* m_clock;
    std::int64_t m_seq = 0;
    std::set<std::string> m_liveKeys;
    Links m_links;
};

// An instant kept in saved state: written as seconds since 2001-01-01 00:00:00 UTC, the
// form saved state has always used, and held as seconds since 1970 like every other time.
struct SavedInstant {
    double secondsSince1970 = 0;
    friend bool operator==(const SavedInstant&, const SavedInstant&) = default;
};
void to_json(nlohmann::json& json, const SavedInstant& instant);
void from_json(const nlohmann::json& json, SavedInstant& instant);

}  // namespace nimbril
