#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/base/wired.h"
#include "app/model/store/vesk.h"
#include "app/model/store/vesk_source.h"
#include "app/model/vesk_action.h"
#include "app/sources/native_source.h"
#include "app/sources/builtin_directory.h"
#include "app/sources/source_context.h"
#include "app/sources/source_services.h"
#include "app/sources/source_demand.h"
#include "app/tools/tool_input.h"

namespace nimbril {

class DefaultsStore;
class PreferencesStore;
class SecretStoring;
class VeskStore;
class WebPageNotice;

// Runs the built-in sources: keeps exactly those running whose ids the layout places, gives
// each a context wired to the card store and the shell, and routes presses, demand and
// option changes to them. Also the backing of the built-in sources' option editor.
//
// Main thread only. The store and the services must outlive the host; destroying the host stops
// every source it runs.
class SourceHost final : public BuiltinDirectory {
public:
    // What the host hands each source's factory, and what it keeps for itself.
    struct Services {
        SourceServices platform;
        SourceSupplies supplies;
        // The secrets behind the preferences store, asked by hasSecret().
        std::shared_ptr<SecretStoring> secrets;
        // Opens the shared state suite; called once, when the first source starts.
        std::function<std::shared_ptr<DefaultsStore>()> openStateSuite;
        // Told when a source opened a web page.
        WebPageNotice& webPages;
    };

    SourceHost(VeskStore& store, std::vector<SourceType> sources, std::shared_ptr<PreferencesStore> preferences,
               Services services);
    ~SourceHost() override;
    SourceHost(const SourceHost&) = delete;
    SourceHost& operator=(const SourceHost&) = delete;

    // Connected by the composition root; calling one that is not connected is a wiring fault.
    Wired<void(const std::string& tool, const ToolInput& input)> onOpenTool{"SourceHost::onOpenTool"};
    Wired<void()> onCloseNotch{"SourceHost::onCloseNotch"};
    Wired<void()> onMakeWayForSystemPrompt{"SourceHost::onMakeWayForSystemPrompt"};
    Wired<void(const std::string& sourceID)> onOpenSettings{"SourceHost::onOpenSettings"};

    // Makes the running set match the placed layout keys: stops what is no longer placed,
    // then starts what is newly placed in ascending id order. Keys of anything but a
    // built-in source are ignored.
    void sync(const std::unordered_set<std::string>& placedKeys);
    // Stops every running source; each sees `relaunching` in its context while it stops.
    void stopAll(bool relaunching);
    // Routes a press to the card's source. True when the press belongs to a built-in source
    // (a press for one that is not running is dropped); false hands it on to extensions.
    bool perform(const VeskAction& action, const Vesk& card, const std::optional<std::string>& input);
    // Each running source's demand is its value in the map, else background; only sources
    // whose demand changed are told.
    void updateDemand(const std::map<std::string, SourceDemand>& demand);

    std::optional<VeskSource> veskSource(std::string_view sourceID) const;
    // The source id of a layout key or card id: its part before the first "/".
    static std::string sourceID(std::string_view key);

    bool isRunning(std::string_view sourceID) const { return m_running.find(sourceID) != m_running.end(); }
    std::vector<std::string> runningIDs() const;
    // The context of a running source; null otherwise.
    std::shared_ptr<SourceContext> context(std::string_view sourceID) const;

    // BuiltinDirectory
    const std::vector<SourceDescriptor>& descriptors() const override { return m_descriptors; }
    std::optional<PreferenceValue> preferenceValue(std::string_view name, std::string_view sourceID) const override;
    void setPreference(const std::optional<PreferenceValue>& value, std::string_view name,
                       std::string_view sourceID) override;
    bool hasSecret(std::string_view name, std::string_view sourceID) const override;

private:
    struct Running {
        std::shared_ptr<NativeSource> source;
        std::shared_ptr<SourceContext> context;
    };
    // What the contexts' functions hold weakly: gone once the host is.
    struct Lifeline {
        SourceHost* host;
    };

    void start(const std::string& id);
    void stop(const std::string& id);
    const SourceDescriptor* descriptor(std::string_view sourceID) const;
    std::shared_ptr<DefaultsStore> stateSuite();

    VeskStore& m_store;
    std::vector<SourceDescriptor> m_descriptors;
    std::map<std::string, SourceType::Factory, std::less<>> m_types;
    std::map<std::string, Running, std::less<>> m_running;
    std::shared_ptr<PreferencesStore> m_preferences;
    Services m_services;
    std::shared_ptr<DefaultsStore> m_stateSuite;
    std::shared_ptr<Lifeline> m_lifeline;
};

}  // namespace nimbril
