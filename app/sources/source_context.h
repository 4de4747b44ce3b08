#pragma once

#include <cstdint>
#include <filesystem>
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
#include "app/platform/pasteboard/clipboard_services.h"
#include "app/platform/scheduler.h"
#include "app/platform/subscription.h"
#include "app/system/preference_definition.h"
#include "app/sources/source_demand.h"
#include "app/sources/vesk_draft.h"
#include "app/tools/tool_input.h"

namespace nimbril {

class AudioHardware;
class BluetoothDevices;
class CalendarStore;
class RemindersBackend;
class BackgroundWork;
class ChildProcessLauncher;
class FileSharing;
class CustomVeskStore;
class DatabaseReader;
class DefaultsStore;
class ExchangeRates;
class HttpClient;
class LocationService;
class MediaPlayers;
class NetworkReachability;
class PowerSources;
class PreferencesStore;
class SystemDestinations;
class SystemEvents;
class SystemLoad;
class WakeHolding;
class WebPageNotice;

// Everything a running built-in source may use of the rest of the application, and the only
// way its cards leave it. It stamps each card with the source's id, a sequence number of its
// own and the current time, so sources think only about keys and content.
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
        const Clock* clock = nullptr;                   // the time stamped on cards
        Scheduler* scheduler = nullptr;                 // for the source's own waits; counts sleep
        SystemDestinations* destinations = nullptr;     // for opening links and system places
        SystemEvents* events = nullptr;                 // waking, clock, zone, day, screens, session
        ChildProcessLauncher* processes = nullptr;      // for running other programs
        HttpClient* web = nullptr;                      // for fetching from web services
        SystemLoad* load = nullptr;                     // processor, memory, disk, processes, boot time
        PowerSources* power = nullptr;                  // batteries, the adapter and power saving
        WakeHolding* wake = nullptr;                    // keeping the computer awake
        MediaPlayers* media = nullptr;                  // the desktop's players
        std::filesystem::path supportFolder;            // where the application keeps its files
        std::filesystem::path helperFolder;             // the helper programs shipped beside `vesk`
        std::optional<std::string> sessionBus;          // the session bus address helpers are given
        LocationService* location = nullptr;            // where the computer is
        NetworkReachability* network = nullptr;         // whether the network is up
        std::shared_ptr<DefaultsStore> settings;        // the application's settings (service addresses)
        AudioHardware* audio = nullptr;                 // outputs, microphones, volumes, mute switches
        BluetoothDevices* bluetooth = nullptr;          // paired devices and connecting them
        ClipboardServices clipboard;                    // the clipboard, its images, paste keys, the app in front
        CalendarStore* calendars = nullptr;             // the person's calendars and events
        BackgroundWork* background = nullptr;           // slow work off the main thread (file copies)
        FileSharing* sharing = nullptr;                 // sending files nearby, and the bell
        ExchangeRates* rates = nullptr;                 // the day's euro reference rates
        std::shared_ptr<CustomVeskStore> customVesks;   // the custom vesks and their tokens
        RemindersBackend* tasks = nullptr;              // the desktop's task lists
        WebPageNotice* webPages = nullptr;              // told when the source opened a web page
        const DatabaseReader* databases = nullptr;      // other programs' databases, read-only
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
    // Each is null only in contexts made without one (never by the host). The scheduler's waits
    // go on counting while the computer sleeps.
    Scheduler* scheduler() const { return m_scheduler; }
    SystemDestinations* destinations() const { return m_destinations; }
    SystemEvents* events() const { return m_events; }
    ChildProcessLauncher* processes() const { return m_processes; }
    HttpClient* web() const { return m_web; }
    SystemLoad* load() const { return m_load; }
    PowerSources* power() const { return m_power; }
    WakeHolding* wake() const { return m_wake; }
    MediaPlayers* media() const { return m_media; }
    AudioHardware* audio() const { return m_audio; }
    BluetoothDevices* bluetooth() const { return m_bluetooth; }
    CalendarStore* calendars() const { return m_calendars; }
    RemindersBackend* tasks() const { return m_tasks; }
    ExchangeRates* rates() const { return m_rates; }
    const std::filesystem::path& supportFolder() const { return m_supportFolder; }
    const std::filesystem::path& helperFolder() const { return m_helperFolder; }
    const std::optional<std::string>& sessionBus() const { return m_sessionBus; }
    LocationService* location() const { return m_location; }
    NetworkReachability* network() const { return m_network; }
    // The application's settings; null in contexts made without them.
    const DefaultsStore* settings() const { return m_settings.get(); }
    const ClipboardServices& clipboard() const { return m_clipboard; }
    BackgroundWork* background() const { return m_background; }
    const DatabaseReader* databases() const { return m_databases; }
    FileSharing* sharing() const { return m_sharing; }
    // The application's one store of custom vesks; null in contexts made without it.
    const std::shared_ptr<CustomVeskStore>& customVesks() const { return m_customVesks; }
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
    Scheduler* m_scheduler;
    SystemDestinations* m_destinations;
    SystemEvents* m_events;
    ChildProcessLauncher* m_processes;
    HttpClient* m_web;
    SystemLoad* m_load;
    PowerSources* m_power;
    WakeHolding* m_wake;
    MediaPlayers* m_media;
    AudioHardware* m_audio;
    BluetoothDevices* m_bluetooth;
    ExchangeRates* m_rates;
    std::filesystem::path m_supportFolder;
    std::filesystem::path m_helperFolder;
    std::optional<std::string> m_sessionBus;
    LocationService* m_location;
    NetworkReachability* m_network;
    std::shared_ptr<DefaultsStore> m_settings;
    ClipboardServices m_clipboard;
    CalendarStore* m_calendars;
    BackgroundWork* m_background;
    FileSharing* m_sharing;
    std::shared_ptr<CustomVeskStore> m_customVesks;
    RemindersBackend* m_tasks;
    WebPageNotice* m_webPages;
    const DatabaseReader* m_databases;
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
