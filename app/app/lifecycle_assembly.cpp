#include "app/app/lifecycle_assembly.h"

#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr

#include "app/integrations/agent_integrations.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_coordinator.h"
#include "app/platform/hotkeys/global_hot_key_manager.h"
#include "app/runtime/extension_host.h"
#include "app/shell/app_updater.h"
#include "app/shell/quit_sequence.h"
#include "app/shell/settings_window.h"
#include "app/shell/uninstaller.h"
#include "app/shell/url_command.h"
#include "app/shell/url_commands.h"
#include "app/sources/source_host.h"
#include "app/system/app_profile.h"
#include "app/system/app_settings_object.h"
#include "app/system/key_shortcut.h"
#include "app/system/launch_at_login.h"

namespace nimbril {

LifecycleAssembly::LifecycleAssembly(Ports givenPorts) : ports(std::move(givenPorts)) {
    const Ports& p = ports;
    urlCommands = std::make_unique<UrlCommands>(p.settingsWindow);
    urlCommands->onStartFirstRun = p.startFirstRun;
    urlCommands->onRunNow = [&host = p.extensions](const std::string& id) { host.runNow(id); };
    urlCommands->onToggleNotch = [this] { onActiveNotch([](NotchWindowController& notch) { notch.toggle(); }); };
    urlCommands->onCollapseAll = [this] {
        if (NotchCoordinator* coordinator = ports.notches()) coordinator->collapseAll();
    };
    quit = std::make_unique<QuitSequence>(p.scheduler);
    quit->onStopSources = [&host = p.sources](bool relaunching) { host.stopAll(relaunching); };
    quit->relaunching = [this] { return updater().isRelaunching(); };
    quit->onStopHost = p.stopHost;
    quit->onTerminate = [this] { ports.exit(); };
}

LifecycleAssembly::~LifecycleAssembly() = default;

void LifecycleAssembly::requestQuit() { quit->requestQuit(); }

AppUpdater& LifecycleAssembly::updater() {
    if (!appUpdater)
        appUpdater = std::make_unique<AppUpdater>(ports.store, ports.clock, ports.activation, ports.version);
    return *appUpdater;
}

void LifecycleAssembly::onActiveNotch(const std::function<void(NotchWindowController&)>& action) {
    if (NotchCoordinator* coordinator = ports.notches()) coordinator->withActiveController(action);
}

void LifecycleAssembly::toggleHidden() {
    NotchCoordinator* coordinator = ports.notches();
    if (!coordinator) return;
    if (coordinator->isHiddenByUser()) {
        coordinator->setHiddenByUser(false, std::nullopt);
        return;
    }
    std::string hint = "Nimbril is hidden. Open Nimbril again to bring it back";
    if (const auto& combo = ports.settings.settings().hideHotKey())
        hint = "Nimbril is hidden. " + keyDisplayString(*combo) + " brings it back";
    coordinator->setHiddenByUser(true, hint);
}

void LifecycleAssembly::registerHotKeys() {
    GlobalHotKeyManager& keys = ports.hotKeys;
    using Slot = GlobalHotKeyManager::Slot;
    const AppSettings& current = ports.settings.settings();
    const std::pair<Slot, std::optional<KeyCombo>> wanted[] = {
        {Slot::toggle, current.toggleHotKey()},
        {Slot::hide, current.hideHotKey()},
        {Slot::quickAdd, current.quickAddHotKey()},
    };
    for (const auto& [slot, combo] : wanted) {
        if (!combo) {
            keys.unregisterKey(slot);
            continue;
        }
        std::function<void()> action;
        switch (slot) {
            case Slot::toggle:
                action = [this] { onActiveNotch([](NotchWindowController& notch) { notch.toggle(); }); };
                break;
            case Slot::hide:
                action = [this] { toggleHidden(); };
                break;
            case Slot::quickAdd:
                action = [this] { onActiveNotch([](NotchWindowController& notch) { notch.quickAdd(); }); };
                break;
        }
        keys.registerKey(slot, combo->keyCode, combo->carbonModifiers, std::move(action));
    }
}

std::vector<InstanceRequest> LifecycleAssembly::handle(const std::vector<InstanceRequest>& requests) {
    std::vector<InstanceRequest> refused;
    std::vector<std::filesystem::path> files;
    for (const InstanceRequest& request : requests) {
        switch (request.kind) {
            case InstanceRequest::Kind::reopen:
                reopen();
                break;
            case InstanceRequest::Kind::url:
                // A settings link naming no pane still opens General, and its launch says so.
                if (!urlCommands->handleURL(request.value) || unknownSettingsPane(request.value))
                    refused.push_back(request);
                break;
            case InstanceRequest::Kind::file:
                files.emplace_back(request.value);
                break;
        }
    }
    if (files.empty()) return refused;
    // One package is opened; every other file is passed over.
    const std::optional<std::filesystem::path> taken = urlCommands->openFiles(files);
    bool packageSeen = false;
    for (const InstanceRequest& request : requests) {
        if (request.kind != InstanceRequest::Kind::file) continue;
        if (!packageSeen && taken && std::filesystem::path(request.value) == *taken) {
            packageSeen = true;
            continue;
        }
        refused.push_back(request);
    }
    return refused;
}

void LifecycleAssembly::reopen() {
    NotchCoordinator* coordinator = ports.notches();
    if (coordinator && coordinator->isHiddenByUser()) {
        coordinator->setHiddenByUser(false, std::nullopt);
        return;
    }
    ports.settingsWindow.show({});
}

std::vector<std::string> LifecycleAssembly::removeHooks() {
    AgentIntegrations& agentIntegrations = ports.agents;
    Uninstaller::Agents agents{
        [&agentIntegrations](Agent agent) { return agentIntegrations.status(agent); },
        [&agentIntegrations](Agent agent) { return agentIntegrations.disconnect(agent); },
    };
    return Uninstaller::removeHooks(agents, ports.launchAtLogin, AppProfile::name().has_value());
}

bool LifecycleAssembly::isInstalledCopy() const {
    return Uninstaller::isInstalledCopy(ports.program, homeFolder(ports.environment), AppProfile::name().has_value());
}

void LifecycleAssembly::trashAndQuit() {
    // Whether the trash took it or not, the application quits.
    if (isInstalledCopy()) {
        ports.trash(ports.program);
        if (ports.resources) ports.trash(*ports.resources);
    }
    requestQuit();
}

}  // namespace nimbril
