#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app/assembly_support.h"
#include "app/integrations/agent_paths.h"
#include "app/platform/single_instance/instance_request.h"

namespace nimbril {

class AgentIntegrations;
class AppActivation;
class AppSettingsObject;
class AppUpdater;
class Clock;
class ExtensionHost;
class GlobalHotKeyManager;
class LaunchAtLogin;
class NotchWindowController;
class QuitSequence;
class Scheduler;
class SettingsWindow;
class SourceHost;
class UrlCommands;
class VeskStore;

// The shell's lifecycle: quitting, the update check, the system-wide hot keys, what a later
// launch hands over (links, files, a reopen) and uninstalling.
struct LifecycleAssembly {
    struct Ports {
        const Clock& clock;
        Scheduler& scheduler;
        std::string version;
        GlobalHotKeyManager& hotKeys;
        std::filesystem::path program;
        Environment environment;
        std::optional<std::filesystem::path> resources;
        std::function<bool(const std::filesystem::path&)> trash;
        // Ends the run once quitting has finished.
        std::function<void()> exit;
        // What quitting, the keys, later launches and uninstalling reach: the cards, the settings,
        // the agents and launch at login, both hosts, the settings window, the first run, the
        // application's activation and the notches.
        VeskStore& store;
        AppSettingsObject& settings;
        AgentIntegrations& agents;
        LaunchAtLogin& launchAtLogin;
        ExtensionHost& extensions;
        SourceHost& sources;
        SettingsWindow& settingsWindow;
        std::function<void()> startFirstRun;
        AppActivation& activation;
        NotchLookup notches;
        // Stops the extension host and calls its argument once it has stopped.
        std::function<void(std::function<void()> stopped)> stopHost;
    };

    explicit LifecycleAssembly(Ports ports);
    ~LifecycleAssembly();
    LifecycleAssembly(const LifecycleAssembly&) = delete;
    LifecycleAssembly& operator=(const LifecycleAssembly&) = delete;

    // The sources stop, the extension host gets five seconds, then the platform's `exit` runs, once.
    void requestQuit();
    // The update check, made on first use (at launch, or by an earlier quit).
    AppUpdater& updater();
    // Brings the three system-wide keys in line with the settings.
    void registerHotKeys();
    // Hides the notch with a hint of how to bring it back, or shows it again.
    void toggleHidden();
    // Carries out what a launch asked for; answers the requests it did not take (links that are
    // none of the application's commands, files that are not the one package opened).
    std::vector<InstanceRequest> handle(const std::vector<InstanceRequest>& requests);
    // Shows a hidden notch again, or else opens the settings.
    void reopen();
    std::vector<std::string> removeHooks();
    bool isInstalledCopy() const;
    void trashAndQuit();

    Ports ports;
    std::unique_ptr<AppUpdater> appUpdater;
    std::unique_ptr<UrlCommands> urlCommands;
    std::unique_ptr<QuitSequence> quit;

private:
    // Shows a hidden notch, follows the pointer, and then `action` on the active notch.
    void onActiveNotch(const std::function<void(NotchWindowController&)>& action);
};

}  // namespace nimbril
