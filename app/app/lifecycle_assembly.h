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

struct DataAssembly;
struct ExtensionsAssembly;
struct FirstRunAssembly;
struct SettingsAssembly;
struct SourcesAssembly;
class AppActivation;
class AppUpdater;
class Clock;
class GlobalHotKeyManager;
class NotchWindowController;
class QuitSequence;
class Scheduler;
class UrlCommands;

// The shell's lifecycle: quitting, the update check, the system-wide hot keys, what a later
// launch hands over (links, files, a reopen) and uninstalling.
struct LifecycleAssembly {
    struct Ports {
        const Clock& clock;
        Scheduler& scheduler;
        std::string version;
        // None registers no hot keys.
        GlobalHotKeyManager* hotKeys = nullptr;
        std::filesystem::path program;
        Environment environment;
        std::optional<std::filesystem::path> resources;
        std::function<bool(const std::filesystem::path&)> trash;
        // Ends the run once quitting has finished.
        std::function<void()> exit;
    };

    // `stopHost` stops the extension host and calls its argument once it has stopped.
    LifecycleAssembly(Ports ports, DataAssembly& data, ExtensionsAssembly& extensions, SourcesAssembly& sources,
                      SettingsAssembly& settings, FirstRunAssembly& firstRun, AppActivation& activation,
                      NotchLookup notches, std::function<void(std::function<void()> stopped)> stopHost);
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
    DataAssembly& data;
    SettingsAssembly& settings;
    AppActivation& activation;
    NotchLookup notches;
    std::unique_ptr<AppUpdater> appUpdater;
    std::unique_ptr<UrlCommands> urlCommands;
    std::unique_ptr<QuitSequence> quit;

private:
    // Shows a hidden notch, follows the pointer, and then `action` on the active notch.
    void onActiveNotch(const std::function<void(NotchWindowController&)>& action);
};

}  // namespace nimbril
