#include "app/app/app_root.h"

#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr

#include "app/app/data_assembly.h"
#include "app/app/extensions_assembly.h"
#include "app/app/first_run_assembly.h"
#include "app/app/lifecycle_assembly.h"
#include "app/app/notch_assembly.h"
#include "app/app/settings_assembly.h"
#include "app/app/shell_assembly.h"
#include "app/app/sources_assembly.h"
#include "app/app/tools_assembly.h"
#include "app/integrations/agent_integrations.h"
#include "app/integrations/agent_questions.h"
#include "app/integrations/vesk_command.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_coordinator.h"
#include "app/notch/notch_data.h"
#include "app/runtime/extension_catalog.h"
#include "app/shell/shell.h"
#include "app/shell/sound_player.h"
#include "app/shell/url_commands.h"
#include "app/system/app_profile.h"
#include "app/system/app_settings_object.h"

namespace nimbril {
namespace {

// The session bus the helper programs are handed; none when the application has none.
std::optional<std::string> sessionBusAddress(const Environment& environment) {
    const auto found = environment.find("DBUS_SESSION_BUS_ADDRESS");
    if (found == environment.end() || found->second.empty()) return std::nullopt;
    return found->second;
}

// The platform's faces the built-in sources are given.
SourceHost::Services sourceServices(AppRoot::Platform& p) {
    SourceHost::Services services{
        p.clock,
        p.sourceScheduler,
        p.destinations,
        p.events,
        p.childProcesses,
        p.web,
        p.secrets,
        [openSuite = p.openSuite, profiled = p.profiled] { return openSuite(profiled(AppProfile::kSourcesSuite)); },
        &p.load,
        p.power,
        p.wake,
        p.media,
        p.supportRoot,
        p.resources ? *p.resources / "bin" : std::filesystem::path(),
        sessionBusAddress(p.environment),
        p.location,
        p.network};
    services.audio = p.audio;
    services.background = p.background;
    services.sharing = p.sharing;
    services.calendars = p.calendars;
    services.tasks = p.tasks;
    services.clipboard = p.clipboard;
    services.bluetooth = p.bluetooth;
    services.databases = p.databases;
    return services;
}

// The platform's faces the tools are given.
ToolServices toolServices(AppRoot::Platform& p) {
    ToolServices services;
    services.clock = &p.clock;
    services.scheduler = &p.scheduler;
    services.background = p.background;
    services.pasteboard = p.desktop ? &p.desktop->pasteboard : nullptr;
    services.web = &p.web.get();
    services.processes = &p.processes;
    services.images = p.images;
    services.childProcesses = &p.childProcesses;
    services.pdf = p.pdf;
    return services;
}

}  // namespace

// The assemblies in the order they are made; each takes the platform's ports it uses and the
// assemblies made before it. What is made later (the notches) is looked up when needed.
AppRoot::AppRoot(Platform platform, LaunchOptions options) : m_platform(std::move(platform)), m_options(options) {
    Platform& p = m_platform;
    const NotchLookup notches = [this] { return this->notches(); };
    m_data = std::make_unique<DataAssembly>(p.clock, p.scheduler, p.destinations, p.processes, p.secrets, p.openSuite,
                                            p.profiled, p.agentPaths, p.environment, p.bundledVesk, p.bundledHookHelper,
                                            p.autostartEntry, p.program);
    m_extensions = std::make_unique<ExtensionsAssembly>(
        ExtensionsAssembly::Ports{
            p.clock,         p.scheduler,    p.listener,
            p.oauthListener, p.destinations, p.childProcesses,
            p.web,           p.downloads,    p.folderWatchers,
            p.session,       p.secrets,      p.openSuite(p.profiled(AppProfile::kExtensionsEnabledSuite)),
            p.supportRoot,   p.resources,    p.environment,
            p.version,       p.findNode,     p.reveal,
            p.folderChooser, p.background},
        *m_data, [notches] {
            if (NotchCoordinator* coordinator = notches()) coordinator->folderAccessAsking();
        });
    const bool onboardingPending = !m_data->settings->hasCompletedOnboarding() && !m_options.skipOnboarding;
    m_sources = std::make_unique<SourcesAssembly>(sourceServices(p), p.web, p.supportRoot, *m_data, onboardingPending);
    m_tools = std::make_unique<ToolsAssembly>(toolServices(p), p.cameras, *m_data->settingsSuite,
                                              *m_sources->exchangeRates, *m_extensions->host);
    m_settings = std::make_unique<SettingsAssembly>(
        SettingsAssembly::Ports{p.clock, p.scheduler, p.web, p.settingsWindow, p.settingsWindows, p.alerts, p.sounds,
                                p.desktop ? &p.desktop->pasteboard : nullptr, p.background, p.packageChooser,
                                p.archives, p.supportRoot, p.environment, p.version, p.feedbackEndpoint, p.recentLog,
                                p.osRelease, p.productName},
        *m_data, *m_extensions, *m_sources, m_activation,
        SettingsAssembly::Uninstalling{[this] { return removeHooks(); }, [this] { return isInstalledCopy(); },
                                       [this] { trashAndQuit(); }},
        notches);
    m_shell = std::make_unique<ShellAssembly>(
        ShellAssembly::Ports{p.clock, p.scheduler, p.desktop ? &p.desktop->pasteboard : nullptr,
                             [openSuite = p.openSuite, profiled = p.profiled] {
                                 return openSuite(profiled(AppProfile::kExtensionsEnabledSuite));
                             },
                             [this] { m_lifecycle->toggleHidden(); }},
        *m_data, *m_extensions, *m_sources, *m_tools, *m_settings, notches);
    m_firstRun = std::make_unique<FirstRunAssembly>(
        FirstRunAssembly::Ports{p.clock, p.scheduler, p.environment, p.background, p.calendars}, *m_data, *m_extensions,
        *m_sources, *m_settings, notches);
    m_lifecycle = std::make_unique<LifecycleAssembly>(
        LifecycleAssembly::Ports{p.clock, p.scheduler, p.version, p.hotKeys, p.program, p.environment, p.resources,
                                 p.trash, p.exit},
        *m_data, *m_extensions, *m_sources, *m_settings, *m_firstRun, m_activation, notches,
        [this](std::function<void()> stopped) { stopHost(std::move(stopped)); });
    connectSettings();
    m_notch = std::make_unique<NotchAssembly>(
        NotchAssembly::Ports{p.clock, p.scheduler, p.events, p.processes, p.environment, p.desktop, p.filePanels,
                             p.colorSampler, p.covers, p.pdf, p.images},
        *m_data, *m_shell, *m_tools, *m_firstRun, m_activation, m_settings->alertPresenter(),
        [this] { requestQuit(); });
}

AppRoot::~AppRoot() {
    stop();
    m_firstRun->stopObserving();
    // The notches let go of the onboarding, which goes before them, and of the views' module and
    // the desktop, which outlive them.
    m_notch->letGoOfFirstRun();
    m_notch->detach();
}

void AppRoot::connectSettings() {
    AppSettingsObject* settings = m_data->settings.get();
    const auto pushStore = [this] { m_data->pushSettingsToStore(); };
    QObject::connect(settings, &AppSettingsObject::peekEnabledChanged, settings, pushStore);
    QObject::connect(settings, &AppSettingsObject::workingHoursChanged, settings, pushStore);
    QObject::connect(settings, &AppSettingsObject::attentionReminderMinutesChanged, settings, pushStore);
    // Every change of a hot key brings all three in line again, once the run has started.
    const auto reregister = [this] {
        if (m_started) registerHotKeys();
    };
    QObject::connect(settings, &AppSettingsObject::toggleHotKeyChanged, settings, reregister);
    QObject::connect(settings, &AppSettingsObject::hideHotKeyChanged, settings, reregister);
    QObject::connect(settings, &AppSettingsObject::quickAddHotKeyChanged, settings, reregister);
    QObject::connect(settings, &AppSettingsObject::soundsEnabledChanged, settings,
                     [this] { m_settings->soundPlayer().setEnabled(m_data->settings->settings().soundsEnabled()); });
}

void AppRoot::start(const LaunchOptions& options) {
    if (m_started || options.hostsUnitTests) return;
    m_started = true;
    m_data->loadMutedSources();
    m_data->pushSettingsToStore();
    m_settings->soundPlayer().setEnabled(m_data->settings->settings().soundsEnabled());
    m_notch->start(options.expanded);
    m_lifecycle->urlCommands->notchStarted();
    m_shell->shell->observePeek();
    registerHotKeys();
    if (options.demo) m_shell->startDemo(*m_data->store);
    m_data->agentIntegrations->refresh();
    m_data->agentQuestions->refresh();
    m_data->veskCommand->updateCopyIfInstalled();
    m_shell->shell->migrateLayoutIfNeeded();
    if (options.noRuntime)
        m_extensions->host->startWithoutRuntime();
    else
        m_extensions->host->start();
    m_shell->shell->observeLayout();
    updater().showHint = [this](const std::string& text, const std::optional<std::string>& detail) {
        if (NotchCoordinator* coordinator = notches()) coordinator->showHint(text, detail);
    };
    updater().start(AppProfile::name());
    m_shell->shell->showWhatsNew(m_platform.version, m_platform.changelog);
    if (!m_data->settings->hasCompletedOnboarding() && !options.skipOnboarding)
        m_lifecycle->urlCommands->startFirstRun();
    // What start-up made and let go of goes back to the system once the notch has drawn.
    if (m_platform.heap)
        m_shell->releaseHeapWhenSettled(m_platform.desktop ? &m_platform.desktop->engine : nullptr, *m_platform.heap);
}

void AppRoot::stop(std::function<void()> done) {
    if (!m_started) {
        if (done) done();
        return;
    }
    m_started = false;
    m_sources->host->stopAll(false);
    m_extensions->host->stop(std::move(done));
}

void AppRoot::stopHost(std::function<void()> stopped) {
    if (!m_started) {
        stopped();
        return;
    }
    m_started = false;
    m_extensions->host->stop(std::move(stopped));
}

}  // namespace nimbril
