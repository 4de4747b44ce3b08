#include "app/app/app_root.h"

#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/integrations/agent_integrations.h"
#include "app/integrations/agent_questions.h"
#include "app/integrations/vesk_command.h"
#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/arrangement_models.h"
#include "app/notch/notch_coordinator.h"
#include "app/notch/notch_data.h"
#include "app/notch/ears_presenter.h"
#include "app/notch/notch_hint.h"
#include "app/notch/qt_notch_sites.h"
#include "app/notch/watched_pointer.h"
#include "app/notch/vesk_list_model.h"
#include "app/notch/view_interactions.h"
#include "app/notch/web_page_opener.h"
#include "app/platform/keyboard/application_key_filter.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/log.h"
#include "app/platform/folder_access/readable_folder_access.h"
#include "app/platform/system_events/system_events.h"
#include "app/platform/x11/workspace_watch.h"
#include "app/render/qml_module.h"
#include "app/runtime/development_log.h"
#include "app/runtime/extension_host.h"
#include "app/runtime/oauth/null_oauth_broker.h"
#include "app/runtime/runtime_process.h"
#include "app/runtime/runtime_script_locator.h"
#include "app/sources/builtin_sources.h"
#include "app/sources/source_host.h"
#include "app/system/app_profile.h"
#include "app/system/app_settings_object.h"
#include "app/system/preferences_store.h"
#include "app/tools/tool_registry.h"

#include <QCoreApplication>

namespace nimbril {
namespace {

constexpr std::string_view kLogCategory = "app.nimbril.mac.app";
// What fills each notch window.
const QString kNotchView = QStringLiteral("NotchWindowView.qml");

// The person's locale as a language tag ("en-US"), for the extensions' formatting.
std::string hostLocale() {
    UErrorCode status = U_ZERO_ERROR;
    std::string tag = icu::Locale::getDefault().toLanguageTag<std::string>(status);
    return U_SUCCESS(status) ? tag : "en-US";
}

std::string hostTimeZone() {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    if (zone) zone->getID(id);
    std::string text;
    id.toUTF8String(text);
    return text.empty() ? "UTC" : text;
}

}  // namespace

AppRoot::AppRoot(Platform platform) : m_platform(std::move(platform)) {
    Platform& p = m_platform;
    m_store = std::make_unique<VeskStore>(p.clock, p.scheduler);
    m_settingsSuite = p.openSuite(p.profiled(AppProfile::kSettingsSuite));
    m_settings = std::make_unique<AppSettingsObject>(*m_settingsSuite);
    m_agentIntegrations = std::make_unique<AgentIntegrations>(p.agentPaths, p.clock, p.bundledHookHelper);
    m_veskCommand =
        std::make_unique<VeskCommand>(p.bundledVesk, p.agentPaths.supportDir / "bin" / "vesk",
                                      VeskCommand::defaultLinkDirectory(homeFolder(p.environment)), p.processes);
    m_agentQuestions =
        std::make_unique<AgentQuestions>(p.agentPaths, *m_veskCommand, claudeCommandRunner(p.processes, p.environment));
    m_preferences =
        std::make_shared<PreferencesStore>(p.openSuite(p.profiled(AppProfile::kPreferencesSuite)), p.secrets);
    m_developmentLog = std::make_unique<DevelopmentLog>();
    m_folderAccess = std::make_unique<ReadableFolderAccess>(homeFolder(p.environment));
    m_extensionHost = std::make_unique<ExtensionHost>(*m_store, extensionServices());
    m_extensionHost->onHookEvent = [this](const std::string& id) { m_agentIntegrations->recordHookEvent(id); };
    m_extensionHost->workingHours = [this] { return m_settings->settings().workingHours(); };
    m_sourceHost = std::make_unique<SourceHost>(
        *m_store, BuiltinSources::all(), m_preferences,
        SourceHost::Services{p.clock, p.sourceScheduler, p.destinations, p.events, p.childProcesses, p.web, p.secrets,
                             [this] { return m_platform.openSuite(m_platform.profiled(AppProfile::kSourcesSuite)); },
                             &p.load, p.power, p.wake});
    const bool onboardingPending = !m_settings->hasCompletedOnboarding();
    m_layoutStore = std::make_unique<LayoutStore>(p.supportRoot / "layout.json",
                                                  [onboardingPending] { return initialLayout(onboardingPending); });
    connectSources();
    m_layoutStore->addObserver([this] { applyLayout(); });
    m_tools = std::make_unique<ToolRegistry>();
    m_extensionHost->onToolsChange = [this](const std::vector<ExtensionTool>& tools) {
        std::vector<ToolDescriptor> descriptors;
        for (const ExtensionTool& tool : tools) descriptors.push_back(tool.descriptor());
        m_tools->setExtensionTools(std::move(descriptors));
    };
    m_webPages = std::make_unique<WebPageOpener>(p.destinations);
    m_notchData = std::make_unique<NotchData>(*m_store, *m_layoutStore, *m_tools);
    connectNotchData();
    // The shell's own answers to presses, dismissals and the rest join this record with the
    // notch windows; until then views get the record that opens web links only.
    m_interactions = VeskInteractions::defaultRecord(*m_webPages);
    m_veskList = std::make_unique<VeskListModel>(*m_store);
    m_arrangementModels = std::make_unique<ArrangementModels>(*m_notchData);
    if (p.desktop) makeNotches(*p.desktop);
}

AppRoot::~AppRoot() {
    stop();
    if (NotchDesktop* desktop = m_platform.desktop) {
        // The desktop outlives the root: nothing it reports may reach the notches once they are gone.
        desktop->screens.observe([] {});
        desktop->workspace.onDesktopChanged = [] {};
        desktop->workspace.onActivationChanged = [](bool) {};
        desktop->workspace.onRestacked = [] {};
    }
}

std::function<NotchViewParts(NotchViewModel&)> AppRoot::notchViewMaker(PopUpMenu& menu) {
    return [this, &menu](NotchViewModel& model) {
        NotchViewParts parts;
        auto ears = std::make_unique<EarsPresenter>(*m_notchData, &model);
        auto interactions = std::make_unique<ViewInteractions>(VeskInteractions{}, &model, menu);
        ViewInteractions* bundle = interactions.get();
        parts.properties = {{QStringLiteral("interactions"), QVariant::fromValue<QObject*>(bundle)},
                            {QStringLiteral("ears"), QVariant::fromValue<QObject*>(ears.get())},
                            {QStringLiteral("arrangement"), QVariant::fromValue<QObject*>(m_arrangementModels.get())}};
        parts.setInteractions = [bundle](const VeskInteractions& record) { bundle->setInteractions(record); };
        parts.owned.push_back(std::move(ears));
        parts.owned.push_back(std::move(interactions));
        return parts;
    };
}

void AppRoot::makeNotches(NotchDesktop& desktop) {
    Platform& p = m_platform;
    m_pointer = std::make_unique<WatchedPointer>(desktop.pointer, desktop.ratio);
    m_notchSites = std::make_unique<QtNotchSites>(QtNotchSites::Services{*m_notchData,
                                                                         *m_pointer,
                                                                         desktop.screens,
                                                                         p.clock,
                                                                         p.scheduler,
                                                                         {desktop.focus, desktop.engine, desktop.ratio},
                                                                         notchViewMaker(desktop.menu),
                                                                         desktop.pasteboard,
                                                                         desktop.files,
                                                                         desktop.modifiers,
                                                                         QmlModule::fileUrl(kNotchView)});
    m_notchHint = std::make_unique<NotchHint>(desktop.hints, p.scheduler);
    m_notchCoordinator = std::make_unique<NotchCoordinator>(NotchCoordinator::Ports{
        *m_notchSites, desktop.screens, *m_pointer, desktop.fullscreen, *m_notchHint, p.scheduler});
    // The pointer reaches the notches from the start; until they are made it reaches none.
    NotchCoordinator& coordinator = *m_notchCoordinator;
    QtNotchSites& sites = *m_notchSites;
    m_pointer->onMove = [&coordinator, &sites](Point at) {
        sites.pointerMoved(at);
        coordinator.cursorMoved();
    };
    m_pointer->onPress = [&sites](int button, Point at) { sites.pressed(button, at); };
    sites.onHint = [&coordinator](const std::string& text) { coordinator.showHint(text, std::nullopt); };
    // Every key press of the application passes the notches first; what they take goes no further.
    m_keyFilter = std::make_unique<ApplicationKeyFilter>(
        [&coordinator](const KeyEvent& event) { return coordinator.handleKey(event); });
    if (auto* application = QCoreApplication::instance()) application->installEventFilter(m_keyFilter.get());
}

void AppRoot::connectNotches(NotchDesktop& desktop) {
    NotchCoordinator& coordinator = *m_notchCoordinator;
    QtNotchSites& sites = *m_notchSites;
    desktop.screens.observe([&coordinator] { coordinator.screensChanged(); });
    desktop.workspace.onDesktopChanged = [&coordinator, &sites] {
        sites.desktopChanged();
        coordinator.workspaceChanged();
    };
    desktop.workspace.onActivationChanged = [&coordinator, &sites](bool ours) {
        sites.activationChanged(ours);
        coordinator.workspaceChanged();
    };
    desktop.workspace.onRestacked = [&sites] { sites.restacked(); };
    m_wakes = m_platform.events.subscribe([&sites](SystemEvent event) {
        if (event == SystemEvent::woke) sites.didWake();
    });

    const AppSettings& settings = m_settings->settings();
    coordinator.setDisplayMode(settings.displayMode());
    coordinator.setFullscreenBehavior(settings.fullscreenBehavior());
    coordinator.setBehavior(settings.notchBehavior());
    coordinator.setInteractions(m_interactions);
    QObject::connect(m_settings.get(), &AppSettingsObject::displayModeChanged, m_settings.get(),
                     [this] { m_notchCoordinator->setDisplayMode(m_settings->settings().displayMode()); });
    QObject::connect(m_settings.get(), &AppSettingsObject::fullscreenBehaviorChanged, m_settings.get(), [this] {
        m_notchCoordinator->setFullscreenBehavior(m_settings->settings().fullscreenBehavior());
    });
    QObject::connect(m_settings.get(), &AppSettingsObject::notchBehaviorChanged, m_settings.get(),
                     [this] { m_notchCoordinator->setBehavior(m_settings->settings().notchBehavior()); });
}

ExtensionHost::Services AppRoot::extensionServices() {
    Platform& p = m_platform;
    std::optional<std::filesystem::path> bundledExtensions;
    std::optional<std::filesystem::path> prefixParent;
    if (p.resources) {
        bundledExtensions = *p.resources / "Extensions";
        // Resources are <prefix>/share/nimbril; development copies are looked for beside the prefix.
        prefixParent = p.resources->lexically_normal().parent_path().parent_path().parent_path();
    }
    return ExtensionHost::Services{
        p.clock,
        p.scheduler,
        p.listener,
        p.folderWatchers,
        p.session,
        p.openSuite(p.profiled(AppProfile::kExtensionsEnabledSuite)),
        m_preferences,
        p.secrets,
        p.supportRoot,
        bundledExtensions,
        p.version,
        p.findNode,
        [resources = p.resources, environment = p.environment, prefixParent]() -> ExtensionHost::Located {
            auto script = RuntimeScriptLocator::locate(resources, environment, prefixParent, [](const auto& path) {
                std::error_code ignored;
                return std::filesystem::is_regular_file(path, ignored);
            });
            if (!script.ok()) return script.error().description();
            return *script;
        },
        [&p](const RuntimeConfiguration& configuration) -> std::unique_ptr<Runtime> {
            return std::make_unique<RuntimeProcess>(configuration, p.childProcesses, p.scheduler, p.environment);
        },
        hostLocale(),
        hostTimeZone(),
        [&p](const std::string& url) { p.destinations.open(url); },
        p.reveal,
        m_developmentLog.get(),
        m_folderAccess.get(),
        // No sign-in service yet: sign-ins fail to start and nothing is stored.
        std::make_shared<NullOAuthBroker>(),
    };
}

void AppRoot::connectSources() {
    // The notch, its tools and the settings window are not part of a run yet: a source asking
    // for them is told so in the log rather than silently ignored.
    m_sourceHost->openTool = [](const std::string& tool, const ToolInput&) {
        logInfo(kLogCategory, "Tool " + tool + " asked for, but tools don't open in this build");
    };
    m_sourceHost->closeNotch = [] {};
    m_sourceHost->makeWayForSystemPrompt = [] {};
    m_sourceHost->openSettings = [](const std::string& sourceID) {
        logInfo(kLogCategory, "Settings of " + sourceID + " asked for, but there is no settings window in this build");
    };
}

void AppRoot::connectNotchData() {
    const SourceHost& sources = *m_sourceHost;
    m_notchData->describe = [&sources](const std::string& key) {
        return sources.veskSource(SourceHost::sourceID(key));
    };
    m_notchData->openSettings = [this](const std::string& sourceID) { m_sourceHost->openSettings(sourceID); };
}

void AppRoot::start(const LaunchOptions& options) {
    if (m_started) return;
    m_started = true;
    const AppSettings& settings = m_settings->settings();
    m_store->setPeekEnabled(settings.peekEnabled());
    m_store->setWorkingHours(settings.workingHours());
    m_store->setAttentionReminderInterval(settings.attentionReminderMinutes() * 60.0);
    applyLayout();
    m_agentIntegrations->refresh();
    m_agentQuestions->refresh();
    m_veskCommand->updateCopyIfInstalled();
    if (options.noRuntime)
        m_extensionHost->startWithoutRuntime();
    else
        m_extensionHost->start();
    if (m_notchCoordinator && !m_notchesStarted) {
        m_notchesStarted = true;
        connectNotches(*m_platform.desktop);
        m_notchCoordinator->start(options.expanded);
    }
}

void AppRoot::stop(std::function<void()> done) {
    if (!m_started) {
        if (done) done();
        return;
    }
    m_started = false;
    m_sourceHost->stopAll(false);
    m_extensionHost->stop(std::move(done));
}

void AppRoot::applyLayout() { m_sourceHost->sync(m_layoutStore->layout().placedKeys()); }

Arrangement AppRoot::arrangement() const { return m_notchData->arrangement(); }

}  // namespace nimbril
