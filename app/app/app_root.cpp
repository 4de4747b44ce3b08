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
#include "app/platform/files/atomic_file.h"
#include "app/runtime/extension_catalog.h"
#include "app/shell/shell.h"
#include "app/shell/sound_player.h"
#include "app/shell/url_commands.h"
#include "app/sources/source_host.h"
#include "app/system/app_profile.h"
#include "app/system/app_settings_object.h"

namespace nimbril {

// The assemblies in the order they are made; each takes exactly the ports it uses, the
// platform's and the objects of those made before it. What is made later (the notches, the
// shell) is looked up when needed.
AppRoot::AppRoot(Platform platform, LaunchOptions options) : m_platform(std::move(platform)), m_options(options) {
    const Platform& p = m_platform;
    const SourceServices& services = p.services;
    const NotchLookup notches = [this] { return this->notches(); };
    const auto openSuite = [openSuite = p.openSuite, profiled = p.profiled](std::string_view baseName) {
        return [openSuite, profiled, name = std::string(baseName)] { return openSuite(profiled(name)); };
    };
    Pasteboard* pasteboard = p.desktop ? &p.desktop->pasteboard : nullptr;
    m_data = std::make_unique<DataAssembly>(DataAssembly::Ports{.clock = services.clock,
                                                                .scheduler = p.mainThreadScheduler,
                                                                .destinations = services.destinations,
                                                                .processes = p.processes,
                                                                .secrets = p.secrets,
                                                                .openSuite = p.openSuite,
                                                                .profiled = p.profiled,
                                                                .agentPaths = p.agentPaths,
                                                                .environment = p.environment,
                                                                .bundledVesk = p.bundledVesk,
                                                                .bundledHookHelper = p.bundledHookHelper,
                                                                .autostartEntry = p.autostartEntry,
                                                                .program = p.program});
    DataAssembly& data = *m_data;
    m_extensions = std::make_unique<ExtensionsAssembly>(
        ExtensionsAssembly::Ports{.clock = services.clock,
                                  .scheduler = p.mainThreadScheduler,
                                  .listener = p.listener,
                                  .oauthListener = p.oauthListener,
                                  .destinations = services.destinations,
                                  .childProcesses = services.childProcesses,
                                  .web = services.web,
                                  .downloads = p.downloads,
                                  .folderWatchers = p.folderWatchers,
                                  .session = p.session,
                                  .secrets = p.secrets,
                                  .enabledFlags = openSuite(AppProfile::kExtensionsEnabledSuite)(),
                                  .supportRoot = p.supportRoot,
                                  .resources = p.resources,
                                  .environment = p.environment,
                                  .version = p.version,
                                  .findNode = p.findNode,
                                  .reveal = p.reveal,
                                  .folderChooser = p.folderChooser,
                                  .background = services.background,
                                  .folderAsking =
                                      [notches] {
                                          if (NotchCoordinator* coordinator = notches())
                                              coordinator->folderAccessAsking();
                                      },
                                  .store = *data.store,
                                  .preferences = data.preferences,
                                  .webPageNotice = data.webPageNotice,
                                  .agents = *data.agentIntegrations,
                                  .settings = *data.settings});
    ExtensionsAssembly& extensions = *m_extensions;
    const auto catalog = [&extensions]() -> ExtensionCatalog& { return extensions.catalog(); };
    m_sources = std::make_unique<SourcesAssembly>(SourcesAssembly::Ports{
        .services = services,
        .supportRoot = p.supportRoot,
        .resources = p.resources,
        .environment = p.environment,
        .secrets = p.secrets,
        .openStateSuite = openSuite(AppProfile::kSourcesSuite),
        .store = *data.store,
        .settingsSuite = data.settingsSuite,
        .preferences = data.preferences,
        .webPageNotice = data.webPageNotice,
        .onboardingPending = !data.settings->hasCompletedOnboarding() && !m_options.skipOnboarding});
    SourcesAssembly& sources = *m_sources;
    m_tools = std::make_unique<ToolsAssembly>(ToolsAssembly::Ports{.clock = services.clock,
                                                                   .scheduler = p.mainThreadScheduler,
                                                                   .background = services.background,
                                                                   .pasteboard = pasteboard,
                                                                   .web = services.web,
                                                                   .processes = p.processes,
                                                                   .childProcesses = services.childProcesses,
                                                                   .images = p.images,
                                                                   .pdf = p.pdf,
                                                                   .cameras = p.cameras,
                                                                   .settingsSuite = *data.settingsSuite,
                                                                   .rates = *sources.exchangeRates});
    ToolsAssembly& tools = *m_tools;
    m_settings = std::make_unique<SettingsAssembly>(
        SettingsAssembly::Ports{.clock = services.clock,
                                .scheduler = p.mainThreadScheduler,
                                .web = services.web,
                                .settingsWindow = p.settingsWindow,
                                .settingsWindows = p.settingsWindows,
                                .alerts = p.alerts,
                                .sounds = p.sounds,
                                .pasteboard = pasteboard,
                                .background = services.background,
                                .packageChooser = p.packageChooser,
                                .archives = p.archives,
                                .supportRoot = p.supportRoot,
                                .environment = p.environment,
                                .version = p.version,
                                .build = p.build,
                                .feedbackEndpoint = p.feedbackEndpoint,
                                .recentLog = p.recentLog,
                                .osRelease = p.osRelease,
                                .productName = p.productName,
                                .settings = *data.settings,
                                .launchAtLogin = *data.launchAtLogin,
                                .settingsSuite = *data.settingsSuite,
                                .agents = *data.agentIntegrations,
                                .questions = *data.agentQuestions,
                                .veskCommand = *data.veskCommand,
                                .webPages = *data.webPages,
                                .extensions = *extensions.host,
                                .signIns = *extensions.oauthBroker,
                                .catalog = catalog,
                                .sources = *sources.host,
                                .layouts = *sources.layoutStore,
                                .customVesks = *sources.customVesks,
                                .activation = m_activation,
                                .uninstalling = {.removeHooks = [this] { return removeHooks(); },
                                                 .isInstalledCopy = [this] { return isInstalledCopy(); },
                                                 .trashAndQuit = [this] { trashAndQuit(); }},
                                .notches = notches});
    SettingsAssembly& settings = *m_settings;
    m_shell = std::make_unique<ShellAssembly>(
        ShellAssembly::Ports{.clock = services.clock,
                             .scheduler = p.mainThreadScheduler,
                             .pasteboard = pasteboard,
                             .openEnabledFlags = openSuite(AppProfile::kExtensionsEnabledSuite),
                             .toggleHidden = [this] { m_lifecycle->toggleHidden(); },
                             .store = *data.store,
                             .layouts = *sources.layoutStore,
                             .tools = *tools.registry,
                             .toolSessions = *tools.sessions,
                             .sources = *sources.host,
                             .shelf = *sources.shelf,
                             .extensions = *extensions.host,
                             .catalog = catalog,
                             .webPages = *data.webPages,
                             .settingsSuite = *data.settingsSuite,
                             .settings = *data.settings,
                             .settingsWindow = settings.window(),
                             .alerts = settings.alertPresenter(),
                             .sounds = settings.soundPlayer(),
                             .agents = *data.agentIntegrations});
    m_firstRun = std::make_unique<FirstRunAssembly>(FirstRunAssembly::Ports{.clock = services.clock,
                                                                            .scheduler = p.mainThreadScheduler,
                                                                            .environment = p.environment,
                                                                            .background = services.background,
                                                                            .calendars = services.calendars,
                                                                            .store = *data.store,
                                                                            .layouts = *sources.layoutStore,
                                                                            .settings = *data.settings,
                                                                            .launchAtLogin = *data.launchAtLogin,
                                                                            .agents = *data.agentIntegrations,
                                                                            .extensions = *extensions.host,
                                                                            .sources = *sources.host,
                                                                            .sounds = settings.soundPlayer(),
                                                                            .settingsWindow = settings.window(),
                                                                            .agentPlacement = *settings.agentPlacement,
                                                                            .notches = notches});
    m_lifecycle = std::make_unique<LifecycleAssembly>(
        LifecycleAssembly::Ports{.clock = services.clock,
                                 .scheduler = p.mainThreadScheduler,
                                 .version = p.version,
                                 .hotKeys = p.hotKeys,
                                 .program = p.program,
                                 .environment = p.environment,
                                 .resources = p.resources,
                                 .trash = p.trash,
                                 .exit = p.exit,
                                 .store = *data.store,
                                 .settings = *data.settings,
                                 .agents = *data.agentIntegrations,
                                 .launchAtLogin = *data.launchAtLogin,
                                 .extensions = *extensions.host,
                                 .sources = *sources.host,
                                 .settingsWindow = settings.window(),
                                 .startFirstRun = [this] { m_firstRun->start(); },
                                 .activation = m_activation,
                                 .notches = notches,
                                 .stopHost = [this](std::function<void()> stopped) { stop(std::move(stopped)); }});
    ShellAssembly& shell = *m_shell;
    m_notch = std::make_unique<NotchAssembly>(
        NotchAssembly::Ports{.clock = services.clock,
                             .scheduler = p.mainThreadScheduler,
                             .events = services.events,
                             .processes = p.processes,
                             .environment = p.environment,
                             .desktop = p.desktop,
                             .filePanels = p.filePanels,
                             .colorSampler = p.colorSampler,
                             .covers = p.covers,
                             .pdf = p.pdf,
                             .images = p.images,
                             .store = *data.store,
                             .settings = *data.settings,
                             .webPageNotice = data.webPageNotice,
                             .notchData = *shell.notchData,
                             .notchDirectory = *shell.notchDirectory,
                             .shelfDrop = *shell.shelfDrop,
                             .shell = shell.shell,
                             .interactions = shell.interactions,
                             .mirrorCamera = *tools.mirrorCamera,
                             .cameras = p.cameras,
                             .prompter = *tools.prompter,
                             .toolSessions = *tools.sessions,
                             .qrFolder = tools.qrFolder,
                             .firstRunView = [this] { return m_firstRun->viewObject(); },
                             .activation = m_activation,
                             .alerts = settings.alertPresenter(),
                             // The panel's views go as it closes; what they held goes back to the system.
                             .panelHidden =
                                 [this] {
                                     m_shell->askHeapRelease();
                                     m_tools->panelHidden();
                                 },
                             .releasePanelViews = [this](QQuickWindow& window) { m_shell->releasePanelViews(window); },
                             .quit = [this] { requestQuit(); }});
    connect();
}

AppRoot::~AppRoot() { shutDown(); }

void AppRoot::shutDown() {
    stop();
    // The store stops telling the onboarding of its cards; the notches let go of it, which goes
    // before them, and of the views' module and the desktop, which outlive them.
    m_firstRun->stopObserving();
    m_notch->letGoOfFirstRun();
    m_notch->detach();
    // Then the assemblies end, each before what it borrows from: the first run though the
    // lifecycle and the notch were made after it, and the settings before the notch and the
    // shell that hold their window and alerts (neither reaches them as it ends).
    m_firstRun.reset();
    m_lifecycle.reset();
    m_settings.reset();
    m_notch.reset();
    m_shell.reset();
    m_tools.reset();
    m_sources.reset();
    m_extensions.reset();
    m_data.reset();
}

void AppRoot::start(const LaunchOptions& options) {
    if (m_started || options.hostsUnitTests) return;
    m_started = true;
    // What an earlier run's saves, ended with it, left beside the files they were saving; a
    // save another process is making stays.
    for (const Platform::SavedFolder& saved : m_platform.savedFolders) sweepUnfinishedSaves(saved.folder, saved.depth);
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
    updater().start(AppProfile::name());
    m_shell->shell->showWhatsNew(m_platform.version, m_platform.changelog);
    if (!m_data->settings->hasCompletedOnboarding() && !options.skipOnboarding)
        m_lifecycle->urlCommands->onStartFirstRun();
    // What start-up made and let go of goes back to the system once the notch has drawn.
    m_shell->releaseHeapWhenSettled(m_platform.desktop ? &m_platform.desktop->engine : nullptr, m_platform.heap);
}

// Quitting stops the sources first (with whether it relaunches), then calls this: the sources
// have nothing left to stop by then.
void AppRoot::stop(std::function<void()> done) {
    if (!m_started) {
        if (done) done();
        return;
    }
    m_started = false;
    m_sources->host->stopAll(false);
    m_extensions->host->stop(std::move(done));
}

}  // namespace nimbril
