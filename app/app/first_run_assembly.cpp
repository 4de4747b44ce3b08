#include "app/app/first_run_assembly.h"

#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr

#include <random>

#include "app/integrations/agent_cli.h"
#include "app/integrations/agent_integrations.h"
#include "app/integrations/usage_places.h"
#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_coordinator.h"
#include "app/onboarding/first_run/connect_step_object.h"
#include "app/onboarding/first_run/first_run_launcher.h"
#include "app/onboarding/first_run/first_run_sound.h"
#include "app/onboarding/first_run/first_run_stage_object.h"
#include "app/onboarding/first_run/first_run_stage_size.h"
#include "app/onboarding/first_run/first_run_steering.h"
#include "app/onboarding/first_run/integrations_first_run_agents.h"
#include "app/platform/log.h"
#include "app/platform/media/desktop_app_name.h"
#include "app/runtime/extension_host.h"
#include "app/runtime/installed_extension.h"
#include "app/shell/settings_window.h"
#include "app/shell/sound_player.h"
#include "app/sources/source_host.h"
#include "app/system/app_settings_object.h"
#include "app/system/key_shortcut.h"
#include "app/system/launch_at_login.h"

namespace nimbril {

FirstRunAssembly::FirstRunAssembly(Ports givenPorts) : ports(std::move(givenPorts)) {
    const Ports& p = ports;
    agents = std::make_unique<IntegrationsFirstRunAgents>(p.agents);
    FirstRunPlaces places;
    places.environment = p.environment;
    places.home = homeFolder(p.environment);
    places.locateCLI = [home = places.home, environment = p.environment](UsageProvider provider) {
        return AgentCLI::locate(provider, home, environment);
    };
    places.gh = [home = places.home] { return RemoteUsage::gh(home); };
    const auto variable = [&](const char* name) -> std::optional<std::string> {
        const auto found = p.environment.find(name);
        if (found == p.environment.end()) return std::nullopt;
        return found->second;
    };
    places.dataFolders = applicationDataFolders(variable("XDG_DATA_HOME"), variable("XDG_DATA_DIRS"), places.home);
    FirstRunLauncher::Looking looking{
        .work = p.background, .places = std::move(places), .agents = *agents, .calendar = [&calendars = p.calendars] {
            return calendars.access();
        }};
    launcher = std::make_unique<FirstRunLauncher>(std::move(looking), [this] {
        const Ports& p = ports;
        auto random = std::make_shared<std::mt19937_64>(std::random_device{}());
        return FirstRunServices{
            .layouts = p.layouts,
            .cards = [&store = p.store] { return store.vesks(); },
            .agents = *agents,
            .extensions = p.extensions,
            .runExtensionNow = [&host = p.extensions](const std::string& id) { host.runNow(id); },
            .builtins = p.sources,
            .markOnboardingComplete = [&settings = p.settings] { settings.setHasCompletedOnboarding(true); },
            .loginItemOnOrPending =
                [&login = p.launchAtLogin] {
                    const auto kind = login.status().kind;
                    return kind == LaunchAtLogin::Status::Kind::enabled ||
                           kind == LaunchAtLogin::Status::Kind::requiresApproval;
                },
            .enableLoginItem = [&login = p.launchAtLogin] { login.setEnabled(true); },
            .play = [&sounds = p.sounds](FirstRunSoundMoment moment) { sounds.play(firstRunSound(moment)); },
            .randomIndex =
                [random](std::size_t count) {
                    return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(*random);
                },
            .now = [&clock = p.clock] { return clock.now(); },
            .installedExtension = [&host = p.extensions](const std::string& id) -> const InstalledExtension* {
                for (const auto& extension : host.extensions())
                    if (extension.id() == id) return &extension;
                return nullptr;
            },
            .builtinSource = [&sources = p.sources](const std::string& id) -> const SourceDescriptor* {
                for (const auto& descriptor : sources.descriptors())
                    if (descriptor.id == id) return &descriptor;
                return nullptr;
            },
            .agentPlacement = &p.agentPlacement,
        };
    });
    // A pick that starts working while the onboarding is away brings it back.
    cardsObserver = p.store.observe([this](const VeskStore::Change&) { sourcesChanged(); });
    agentChanges = p.agents.listen([this] { sourcesChanged(); });
    // An extension installed while the onboarding plays serves the pick that waited for it.
    extensionChanges = p.extensions.observe([this](ExtensionHost::Property changed) {
        if (changed == ExtensionHost::Property::extensions) sourcesChanged();
    });
    launcher->onStarted = [this](FirstRun& firstRun) {
        logInfo(kAppLogCategory, "The first run started");
        host(firstRun);
    };
}

FirstRunAssembly::~FirstRunAssembly() = default;

FirstRun* FirstRunAssembly::current() const { return launcher ? launcher->current() : nullptr; }

QObject* FirstRunAssembly::viewObject() const { return view.get(); }

void FirstRunAssembly::start() {
    if (!launcher->start()) logInfo(kAppLogCategory, "A first run is already under way");
}

void FirstRunAssembly::stopObserving() {
    cardsObserver.cancel();
}

void FirstRunAssembly::host(FirstRun& firstRun) {
    view.reset();
    connectStep.reset();
    steering = std::make_unique<FirstRunSteering>(firstRun);
    stage = std::make_shared<FirstRunStageFace>(firstRun);
    connectStep = std::make_unique<ConnectStepObject>(firstRun, ports.scheduler);
    view = std::make_unique<FirstRunStageObject>(firstRun);
    view->setConnectStep(connectStep.get());
    // The try coach shows the hot key that shows and hides the notch, as it is now.
    AppSettingsObject* appSettings = &ports.settings;
    const auto showHotKey = [shown = view.get(), appSettings] {
        const auto& combo = appSettings->settings().toggleHotKey();
        shown->setHotKey(combo ? std::optional(keyDisplayString(*combo)) : std::nullopt);
    };
    showHotKey();
    QObject::connect(appSettings, &AppSettingsObject::toggleHotKeyChanged, view.get(), showHotKey);
    // The agents step's review link opens the agents pane.
    firstRun.onOpenSettingsPane = [&window = ports.settingsWindow](SettingsPane pane) { window.show({pane}); };
    firstRun.onFinish = [] { logInfo(kAppLogCategory, "The first run ended"); };
    // Until a notch takes the onboarding over (it may wait for a screen, or there may be no
    // notch), nothing follows its beat; the notch connects these when it hosts it.
    firstRun.onChange = [] {};
    firstRun.onReadyWhileAway = [](const FirstRunPick&) {};
    NotchCoordinator* coordinator = ports.notches();
    if (!coordinator) return;
    coordinator->beginFirstRun({.control = steering.get(), .keys = steering.get(), .stage = stage});
}

void FirstRunAssembly::sourcesChanged() {
    FirstRun* playing = current();
    if (!playing || playing->isOver()) return;
    playing->sourcesChanged();
    if (connectStep) connectStep->sourcesChanged();
}

}  // namespace nimbril
