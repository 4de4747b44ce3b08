#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/integrations/agent_paths.h"
#include "app/platform/web_page_notice.h"

namespace nimbril {

class AgentIntegrations;
class AgentQuestions;
class AppSettingsObject;
class Clock;
class DefaultsStore;
class LaunchAtLogin;
class PreferencesStore;
class ProcessRunner;
class Scheduler;
class SecretStoring;
class SystemDestinations;
class VeskCommand;
class VeskStore;
class WebPageOpener;

// What every other concern reads and writes: the cards' store, the person's settings and
// preferences, launch at login, the agents and the vesk command, and the road to web pages.
// Made first and ended last, since everything after it holds parts of it.
struct DataAssembly {
    struct Ports {
        const Clock& clock;
        Scheduler& scheduler;
        SystemDestinations& destinations;
        ProcessRunner& processes;
        std::shared_ptr<SecretStoring> secrets;
        // Opens a defaults suite by its name, as `profiled` names it for the active profile.
        std::function<std::shared_ptr<DefaultsStore>(std::string_view suiteName)> openSuite;
        std::function<std::string(std::string_view baseName)> profiled;
        AgentPaths agentPaths;
        Environment environment;
        // The vesk command and the hook helper shipped with the application.
        std::optional<std::filesystem::path> bundledVesk;
        std::optional<std::filesystem::path> bundledHookHelper;
        // The session's autostart entry (none: launch at login reads off) and the program it starts.
        std::optional<std::filesystem::path> autostartEntry;
        std::filesystem::path program;
    };

    explicit DataAssembly(const Ports& ports);
    ~DataAssembly();
    DataAssembly(const DataAssembly&) = delete;
    DataAssembly& operator=(const DataAssembly&) = delete;

    // The stored muted sources, the bare webhook key read as the sender-less one; then the
    // settings the store follows.
    void loadMutedSources();
    void pushSettingsToStore();

    // Made first: the openers hold it to the end.
    WebPageNotice webPageNotice;
    std::unique_ptr<VeskStore> store;
    std::unique_ptr<LaunchAtLogin> launchAtLogin;
    std::shared_ptr<DefaultsStore> settingsSuite;
    std::unique_ptr<AppSettingsObject> settings;
    std::unique_ptr<AgentIntegrations> agentIntegrations;
    std::unique_ptr<VeskCommand> veskCommand;
    std::unique_ptr<AgentQuestions> agentQuestions;
    std::shared_ptr<PreferencesStore> preferences;
    // Cards' links, extensions and sign-ins open web pages through it; it posts the notice.
    std::unique_ptr<WebPageOpener> webPages;
};

}  // namespace nimbril
