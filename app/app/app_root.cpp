#include "app/app/app_root.h"

#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/app/interactions_link_opener.h"
#include "app/app/unbound_shell_ports.h"
#include "app/settings/activation_holding_alerts.h"
#include "app/settings/support/settings_window_frame.h"
#include "app/settings/support/sound_previewing.h"
#include "app/base/local_api.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/settings/pane_services.h"
#include "app/settings/settings_window_controller.h"
#include "app/settings/support/live_agent_directories.h"
#include "app/settings/support/vesk_command_directory.h"
#include "app/integrations/agent_integrations.h"
#include "app/integrations/agent_questions.h"
#include "app/integrations/vesk_command.h"
#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/arrangement_models.h"
#include "app/notch/notch_coordinator.h"
#include "app/notch/notch_data.h"
#include "app/notch/ears_presenter.h"
#include "app/notch/editor_content.h"
#include "app/notch/notch_hint.h"
#include "app/notch/peek/peek_presenter.h"
#include "app/notch/open_panel/open_panel_presenter.h"
#include "app/notch/open_panel/tray_title_width.h"
#include "app/notch/qt_notch_sites.h"
#include "app/notch/watched_pointer.h"
#include "app/notch/vesk_list_model.h"
#include "app/notch/view_interactions.h"
#include "app/notch/web_page_opener.h"
#include "app/platform/keyboard/application_key_filter.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/files/file_reader.h"
#include "app/platform/files/temporary_folder.h"
#include "app/platform/log.h"
#include "app/platform/menus/pop_up_menu.h"
#include "app/platform/recent_log.h"
#include "app/platform/subscription.h"
#include "app/platform/folder_access/asking_folder_access.h"
#include "app/platform/hotkeys/global_hot_key_manager.h"
#include "app/platform/folder_access/readable_folder_access.h"
#include "app/platform/system_events/system_events.h"
#include "app/platform/x11/drag_selection_watch.h"
#include "app/platform/x11/pointer_watch.h"
#include "app/platform/x11/workspace_watch.h"
#include "app/platform/downloads/downloader.h"
#include "app/render/controls/file_thumbnails.h"
#include "app/render/controls/thumbnail_makers.h"
#include "app/render/controls/tool_controls_qml.h"
#include "app/render/artwork_cache.h"
#include "app/render/components/qt_file_drag_backend.h"
#include "app/render/qml_module.h"
#include "app/tools/video/video_processing.h"
#include "app/runtime/development_log.h"
#include "app/runtime/extension_catalog.h"
#include "app/runtime/extension_host.h"
#include "app/runtime/installed_extension.h"
#include "app/base/web_address.h"
#include "app/platform/random/secure_random.h"
#include "app/runtime/oauth/browser_oauth_broker.h"
#include "app/runtime/oauth/http_oauth_transport.h"
#include "app/runtime/oauth/oauth_callback_server.h"
#include "app/runtime/runtime_process.h"
#include "app/runtime/runtime_script_locator.h"
#include "app/shell/agent_extension_placement.h"
#include "app/shell/coordinator_notches.h"
#include "app/shell/crash_reports.h"
#include "app/shell/feedback_diagnostics.h"
#include "app/shell/feedback_sender.h"
#include "app/shell/nimbril_links.h"
#include "app/shell/demo_source.h"
#include "app/shell/host_ports.h"
#include "app/shell/quit_sequence.h"
#include "app/shell/shell.h"
#include "app/shell/uninstaller.h"
#include "app/shell/url_commands.h"
#include "app/system/launch_at_login.h"
#include "app/system/key_shortcut.h"
#include "app/sources/builtins/custom/custom_vesk_store.h"
#include "app/sources/builtins/shelf/shelf_store.h"
#include "app/sources/builtin_sources.h"
#include "app/sources/source_host.h"
#include "app/system/app_profile.h"
#include "app/system/app_settings_object.h"
#include "app/system/preferences_store.h"
#include "app/tools/currency/exchange_rate_store.h"
#include "app/tools/builtin_tools.h"
#include "app/platform/camera/no_cameras.h"
#include "app/notch/tool_surface_host.h"
#include "app/tools/calls/mirror_camera.h"
#include "app/tools/calls/prompter.h"
#include "app/tools/calls/teleprompter_tool.h"
#include "app/tools/qr/qr_image_folder.h"
#include "app/tools/tool_registry.h"
#include "app/tools/tool_sessions.h"
#include "app/onboarding/first_run/first_run_launcher.h"
#include "app/onboarding/first_run/first_run_sound.h"
#include "app/onboarding/first_run/connect_step_object.h"
#include "app/onboarding/first_run/first_run_stage_object.h"
#include "app/onboarding/first_run/first_run_stage_size.h"
#include "app/onboarding/first_run/first_run_steering.h"
#include "app/notch/qt_first_run_windows.h"
#include "app/onboarding/first_run/integrations_first_run_agents.h"
#include "app/integrations/agent_cli.h"
#include "app/integrations/usage_places.h"
#include "app/platform/media/desktop_app_name.h"

#include <random>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace nimbril {
namespace {

constexpr std::string_view kLogCategory = "app.nimbril.mac.app";

// Without the platform's worker the files are read at once.
class InlineBackgroundWork final : public BackgroundWork {
public:
    void run(Work work) override {
        if (FollowUp followUp = work()) followUp();
    }
};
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

// A short system file (os-release, a firmware value); none when it cannot be read.
std::optional<std::string> readSmallFile(const std::filesystem::path& file) {
    constexpr std::size_t kCap = 64 * 1024;
    return BoundedFileReader(kCap).read(file.string());
}

// The session bus the helper programs are handed; none when the application has none.
std::optional<std::string> sessionBusAddress(const Environment& environment) {
    const auto found = environment.find("DBUS_SESSION_BUS_ADDRESS");
    if (found == environment.end() || found->second.empty()) return std::nullopt;
    return found->second;
}

// Covers where the run has no way to the web: a fetch never answers, so none is tried twice.
class NoCoverDownloads final : public Downloader {
public:
    void get(const std::string&, const DownloadLimits&, Done) override {}
};

}  // namespace

AppRoot::AppRoot(Platform platform, LaunchOptions options) : m_platform(std::move(platform)), m_options(options) {
    Platform& p = m_platform;
    m_store = std::make_unique<VeskStore>(p.clock, p.scheduler);
    m_launchAtLogin = std::make_unique<LaunchAtLogin>(p.autostartEntry.value_or(std::filesystem::path()), p.program,
                                                      AppProfile::name().has_value() || !p.autostartEntry);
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
    if (p.folderChooser) {
        auto asking = std::make_unique<AskingFolderAccess>(homeFolder(p.environment), p.folderChooser,
                                                           &ReadableFolderAccess::canRead);
        // The chooser must not open under an open notch.
        asking->onAsking = [this] {
            if (m_notchCoordinator) m_notchCoordinator->folderAccessAsking();
        };
        m_folderAccess = std::move(asking);
    } else
        m_folderAccess = std::make_unique<ReadableFolderAccess>(homeFolder(p.environment));
    m_extensionHost = std::make_unique<ExtensionHost>(*m_store, extensionServices());
    m_extensionHost->onHookEvent = [this](const std::string& id) { m_agentIntegrations->recordHookEvent(id); };
    m_extensionHost->workingHours = [this] { return m_settings->settings().workingHours(); };
    m_extensionHost->onWebPageOpened = [this] { m_webPageNotice.post(); };
    m_exchangeRates = std::make_unique<ExchangeRateStore>(
        p.web, ExchangeRateStore::address(m_settingsSuite->stringValue(ExchangeRateStore::kBaseKey)));
    SourceHost::Services sourceServices{
        p.clock,
        p.sourceScheduler,
        p.destinations,
        p.events,
        p.childProcesses,
        p.web,
        p.secrets,
        [this] { return m_platform.openSuite(m_platform.profiled(AppProfile::kSourcesSuite)); },
        &p.load,
        p.power,
        p.wake,
        p.media,
        p.supportRoot,
        p.resources ? *p.resources / "bin" : std::filesystem::path(),
        sessionBusAddress(p.environment),
        p.location,
        p.network,
        m_settingsSuite};
    sourceServices.audio = p.audio;
    sourceServices.rates = m_exchangeRates.get();
    sourceServices.background = p.background;
    sourceServices.sharing = p.sharing;
    sourceServices.calendars = p.calendars;
    sourceServices.tasks = p.tasks;
    sourceServices.clipboard = p.clipboard;
    sourceServices.bluetooth = p.bluetooth;
    m_customVesks = std::make_shared<CustomVeskStore>(p.supportRoot / CustomVeskStore::kFileName, p.secrets);
    sourceServices.customVesks = m_customVesks;
    sourceServices.webPages = &m_webPageNotice;
    sourceServices.databases = p.databases;
    m_sourceHost =
        std::make_unique<SourceHost>(*m_store, BuiltinSources::all(), m_preferences, std::move(sourceServices));
    const bool onboardingPending = !m_settings->hasCompletedOnboarding() && !m_options.skipOnboarding;
    m_layoutStore = std::make_unique<LayoutStore>(p.supportRoot / "layout.json",
                                                  [onboardingPending] { return initialLayout(onboardingPending); });
    makeTools();
    connectSources();
    m_webPages = std::make_unique<WebPageOpener>(p.destinations, m_webPageNotice);
    m_notchData = std::make_unique<NotchData>(*m_store, *m_layoutStore, *m_tools);
    m_notchData->toolSessions = m_toolSessions.get();
    m_notchData->trayTitleWidth = trayTitleWidth();
    makeShell();
    makeLifecycle();
    connectSettings();
    m_veskList = std::make_unique<VeskListModel>(*m_store);
    m_arrangementModels = std::make_unique<ArrangementModels>(*m_notchData);
    if (p.desktop) makeNotches(*p.desktop);
}

AppRoot::~AppRoot() {
    stop();
    if (m_firstRunCards) m_store->removeObserver(*m_firstRunCards);
    // The notches let go of the onboarding, which goes before them.
    if (m_notchSites)
        for (QtNotchSite* site : m_notchSites->installed()) site->model().setFirstRun({});
    // The views' module goes back to what it had; the objects handed to it end with this root.
    ToolControlsQml::instance().bindEyedropper(nullptr, {});
    ToolControlsQml::instance().bindFilePanels(nullptr, {});
    ToolControlsQml::instance().bindFileReveal(nullptr);
    if (m_previousViewServices) QmlModule::start(*m_previousViewServices);
    // Nothing the shell still runs may reach the notches, which go first.
    m_shell->setNotches(nullptr);
    if (NotchDesktop* desktop = m_platform.desktop) {
        // The desktop outlives the root: nothing it reports may reach the notches once they are gone.
        desktop->screens.observe([] {});
        desktop->workspace.onDesktopChanged = [] {};
        desktop->drags.onDragBegan = [] {};
        desktop->workspace.onActivationChanged = [](bool) {};
        desktop->workspace.onRestacked = [] {};
        desktop->workspace.onActiveWindowStateChanged = [] {};
        desktop->menu.onTracking = [](bool) {};
    }
}

std::function<NotchViewParts(NotchViewModel&)> AppRoot::notchViewMaker(PopUpMenu& menu) {
    return [this, &menu](NotchViewModel& model) {
        NotchViewParts parts;
        auto ears = std::make_unique<EarsPresenter>(*m_notchData, &model);
        auto peeks = std::make_unique<PeekPresenter>(*m_notchData, &model, m_platform.clock);
        auto interactions = std::make_unique<ViewInteractions>(VeskInteractions{}, &model, menu);
        ViewInteractions* bundle = interactions.get();
        // "Quit Nimbril" ends the run as a signal does: the extension host gets its time.
        bundle->quit = [this] { requestQuit(); };
        auto openPanel = std::make_unique<OpenPanelPresenter>(*m_notchData, model, m_platform.scheduler, bundle);
        // Pictures the QR tool made are offered for saving; its private folder is resolved once here.
        const std::optional<std::filesystem::path> qrFolder = m_qrFolder ? m_qrFolder->path() : std::nullopt;
        openPanel->toolPage()->setServices({m_platform.desktop ? &m_platform.desktop->pasteboard : nullptr,
                                            m_platform.desktop ? &m_platform.desktop->files : nullptr,
                                            [bundle](const QString& url) { bundle->openURL(url); },
                                            qrFolder.value_or(std::filesystem::path()), m_platform.filePanels,
                                            [this](bool on) { on ? m_activation.take() : m_activation.release(); },
                                            [bundle](bool aside) { bundle->interactions().stepAside(aside); }});
        openPanel->dropPage()->setReveal(m_platform.desktop ? &m_platform.desktop->files : nullptr);
        parts.properties = {{QStringLiteral("interactions"), QVariant::fromValue<QObject*>(bundle)},
                            {QStringLiteral("openPanel"), QVariant::fromValue<QObject*>(openPanel.get())},
                            {QStringLiteral("ears"), QVariant::fromValue<QObject*>(ears.get())},
                            {QStringLiteral("peeks"), QVariant::fromValue<QObject*>(peeks.get())},
                            {QStringLiteral("arrangement"), QVariant::fromValue<QObject*>(m_arrangementModels.get())}};
        auto surfaces = std::make_unique<ToolSurfaceHost>(
            ToolSurfaceHost::Services{*m_mirrorCamera, cameras(), *m_prompter, m_platform.clock, m_toolSessions.get()},
            model, bundle, openPanel->toolPage());
        parts.properties.insert(QStringLiteral("toolSurfaces"), QVariant::fromValue<QObject*>(surfaces.get()));
        parts.setInteractions = [bundle](const VeskInteractions& record) { bundle->setInteractions(record); };
        parts.makeEditorContent = [this](LayoutEditorModel& editor, EditorContentPorts ports) -> QObject* {
            return new EditorContent(editor, *m_notchData, m_platform.scheduler, std::move(ports));
        };
        parts.owned.push_back(std::move(ears));
        parts.owned.push_back(std::move(peeks));
        parts.owned.push_back(std::move(openPanel));
        // The surfaces go before the bundle they step aside and hold open through.
        parts.owned.insert(parts.owned.begin(), std::move(surfaces));
        parts.owned.push_back(std::move(interactions));
        return parts;
    };
}

void AppRoot::bindViewServices() {
    const Platform& p = m_platform;
    m_previousViewServices = QmlModule::services();
    QmlModule::Services services = *m_previousViewServices;
    m_coverFiles = std::make_unique<BoundedFileReader>(ArtworkCache::kMaxFileBytes);
    if (!p.covers) {
        logInfo(kLogCategory, "Covers from the web aren't shown: this run has no downloader for them");
        m_noCoverDownloads = std::make_unique<NoCoverDownloads>();
    }
    m_artwork = std::make_unique<ArtworkCache>(p.covers ? *p.covers : *m_noCoverDownloads, *m_coverFiles);
    m_viewLinks = std::make_unique<InteractionsLinkOpener>(m_interactions);
    m_fileDrags = std::make_unique<QtFileDragBackend>();
    services.artwork = m_artwork.get();
    services.links = m_viewLinks.get();
    services.fileDrags = m_fileDrags.get();
    services.clock = &p.clock;
    services.scheduler = &p.scheduler;
    // Without the PDF library or ffmpeg, PDFs and movies show their icons.
    FileThumbnails::Makers makers;
    if (p.pdf && p.images) makers.pdfPage = pdfPageMaker(*p.pdf, p.images);
    if (const auto video = VideoPrograms::find(p.environment))
        makers.movieFrame = movieFrameMaker(p.processes, QCoreApplication::instance(), video->ffmpeg);
    services.thumbnails = std::make_shared<FileThumbnails>(p.images, std::move(makers));
    // The eyedropper and the file wells' open panel: the app holds its activation and the notch steps
    // aside while either is up.
    const ModalHooks aside{[this](bool on) { m_interactions.stepAside(on); }, [this] { m_activation.take(); },
                           [this] { m_activation.release(); }};
    ToolControlsQml::instance().bindEyedropper(p.colorSampler, aside);
    ToolControlsQml::instance().bindFilePanels(p.filePanels, aside);
    ToolControlsQml::instance().bindFileReveal(p.desktop ? &p.desktop->files : nullptr);
    QmlModule::start(services);
}

void AppRoot::makeNotches(NotchDesktop& desktop) {
    Platform& p = m_platform;
    bindViewServices();
    m_pointer = std::make_unique<WatchedPointer>(desktop.pointer, desktop.ratio);
    m_notchSites = std::make_unique<QtNotchSites>(QtNotchSites::Services{
        *m_notchData,
        *m_pointer,
        desktop.drags,
        desktop.screens,
        p.clock,
        p.scheduler,
        {desktop.focus, desktop.engine, desktop.ratio},
        notchViewMaker(desktop.menu),
        desktop.pasteboard,
        desktop.files,
        desktop.modifiers,
        QmlModule::fileUrl(kNotchView),
        p.filePanels,
        [this](bool hold) {
            if (hold)
                m_activation.take();
            else
                m_activation.release();
        },
        [this](const std::string& title, const std::string& detail) {
            alerts().present(ShellAlert{title, detail, {"OK"}});
        },
        [&desktop, this](QWindow& notch) {
            return std::make_unique<QtFirstRunWindows>(
                notch, desktop.engine,
                QtFirstRunWindows::Views{QmlModule::fileUrl(QStringLiteral("FirstRunCaption.qml")),
                                         [this] { return m_firstRunView.get(); }},
                desktop.reduceMotion, desktop.ratio);
        },
        [this]() -> QObject* { return m_firstRunView.get(); },
        &desktop.dragProxies});
    m_notchHint = std::make_unique<NotchHint>(desktop.hints, p.scheduler);
    m_notchCoordinator = std::make_unique<NotchCoordinator>(NotchCoordinator::Ports{
        *m_notchSites, desktop.screens, *m_pointer, desktop.fullscreen, *m_notchHint, p.scheduler});
    m_shellNotches = std::make_unique<CoordinatorNotches>(*m_notchCoordinator);
    m_shell->setNotches(m_shellNotches.get());
    // Demand follows the panel opening and closing; a hidden panel lets the camera go and pauses
    // the roll.
    m_notchCoordinator->onExpandedChange = [this, weak = std::weak_ptr<Shell>(m_shell)](bool expanded) {
        if (auto shell = weak.lock()) shell->updateSourceDemand();
        if (!expanded) panelHidden();
    };
    // The pointer reaches the notches from the start; until they are made it reaches none.
    NotchCoordinator& coordinator = *m_notchCoordinator;
    QtNotchSites& sites = *m_notchSites;
    m_pointer->onMove = [&coordinator, &sites](Point at) {
        sites.pointerMoved(at);
        coordinator.cursorMoved();
    };
    m_pointer->onPress = [&sites](int button, Point at) { sites.pressed(button, at); };
    m_pointer->onRelease = [&sites](int button, Point at) { sites.released(button, at); };
    desktop.drags.onDragBegan = [&sites] { sites.dragBegan(); };
    sites.onHint = [&coordinator](std::uint32_t screenID, const std::string& text) {
        coordinator.showHintOn(screenID, text, std::nullopt);
    };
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
    // Going full screen or leaving it is a change of the active window's state, not of the window.
    desktop.workspace.onActiveWindowStateChanged = [&coordinator] { coordinator.workspaceChanged(); };
    // Presses the pointer watch had not read yet when a menu closed were presses on the menu.
    desktop.menu.onTracking = [&sites, &pointer = desktop.pointer](bool open) {
        if (!open) pointer.catchUp();
        sites.menuTracking(open);
    };
    m_wakes = m_platform.events.subscribe([&sites](SystemEvent event) {
        if (event == SystemEvent::woke) sites.didWake();
        if (event == SystemEvent::locked || event == SystemEvent::unlocked)
            sites.sessionLocked(event == SystemEvent::locked);
    });
    // Another window of the application taking the keyboard (the settings window) steps an
    // onboarding's stage away.
    if (qGuiApp)
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, m_keyFilter.get(),
                         [&sites](QWindow* window) { sites.windowFocused(window); });
    // Every notch hears of a web page the application opened, whoever opened it.
    m_webPagesToNotches = m_webPageNotice.listen([&coordinator] { coordinator.webPageOpened(); });

    // The bundle and the behaviour come first, so notches a display mode builds get them at once.
    const AppSettings& settings = m_settings->settings();
    coordinator.setInteractions(m_interactions);
    coordinator.setBehavior(settings.notchBehavior());
    coordinator.setDisplayMode(settings.displayMode());
    coordinator.setFullscreenBehavior(settings.fullscreenBehavior());
    QObject::connect(m_settings.get(), &AppSettingsObject::displayModeChanged, m_settings.get(),
                     [this] { m_notchCoordinator->setDisplayMode(m_settings->settings().displayMode()); });
    QObject::connect(m_settings.get(), &AppSettingsObject::fullscreenBehaviorChanged, m_settings.get(), [this] {
        m_notchCoordinator->setFullscreenBehavior(m_settings->settings().fullscreenBehavior());
    });
    QObject::connect(m_settings.get(), &AppSettingsObject::notchBehaviorChanged, m_settings.get(),
                     [this] { m_notchCoordinator->setBehavior(m_settings->settings().notchBehavior()); });
}

std::shared_ptr<OAuthBroker> AppRoot::makeOAuthBroker() {
    Platform& p = m_platform;
    m_oauthTransport = std::make_unique<HttpOAuthTransport>(p.web);
    m_oauthServer = std::make_unique<OAuthCallbackServer>(p.oauthListener, p.scheduler);
    auto broker = std::make_shared<BrowserOAuthBroker>(BrowserOAuthBroker::Services{
        *p.secrets, *m_oauthTransport, *m_oauthServer, p.clock, p.scheduler,
        // Web pages only: a declared authorization address of another scheme opens nothing.
        [this](const std::string& url) {
            if (!parseWebAddress(url)) return false;
            m_platform.destinations.get().open(url);
            m_webPageNotice.post();
            return true;
        },
        secureRandomBytes});
    m_oauthBroker = broker.get();
    return broker;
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
        [&p](const std::string& url) { p.destinations.get().open(url); },
        p.reveal,
        m_developmentLog.get(),
        m_folderAccess.get(),
        makeOAuthBroker(),
    };
}

Cameras& AppRoot::cameras() { return m_platform.cameras ? *m_platform.cameras : *m_noCameras; }

void AppRoot::panelHidden() {
    // The panel's views go as it closes; what they held goes back to the system.
    if (m_heapRelease) m_heapRelease->ask();
    m_mirrorCamera->release();
    if (!m_prompter->isRolling()) return;
    const std::shared_ptr<ToolSession> session = m_toolSessions->find(TeleprompterTool::declaration().id);
    const ToolValues values = session ? session->values() : ToolValues{};
    m_prompter->pause(TeleprompterTool::rate(TeleprompterTool::speed(values), TeleprompterTool::size(values)));
}

void AppRoot::makeTools() {
    Platform& p = m_platform;
    if (!p.cameras) {
        logInfo(kLogCategory, "The mirror has no camera: this run has no camera backend");
        m_noCameras = std::make_unique<NoCameras>(p.scheduler);
    }
    m_mirrorCamera = std::make_unique<MirrorCamera>(cameras());
    m_prompter = std::make_unique<Prompter>(p.clock);
    m_qrFolder = std::make_shared<QRImageFolder>(QRImageFolder::fromEnvironment());
    // Reports from worker threads reach the main thread through the event loop.
    MainThreadPost toMainThread = [](std::function<void()> work) {
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
    };
    ToolServices services;
    services.clock = &p.clock;
    services.scheduler = &p.scheduler;
    services.background = p.background;
    services.toMainThread = toMainThread;
    services.pasteboard = p.desktop ? &p.desktop->pasteboard : nullptr;
    services.web = &p.web.get();
    services.rates = m_exchangeRates.get();
    services.processes = &p.processes;
    services.secureRandom = secureRandomBytes;
    services.prompter = m_prompter.get();
    services.qrFolder = m_qrFolder;
    services.images = p.images;
    services.childProcesses = &p.childProcesses;
    services.pdf = p.pdf;
    m_tools = std::make_unique<ToolRegistry>(BuiltinTools::make(services));
    m_toolSessions = std::make_unique<ToolSessions>(
        ToolSession::Services{p.scheduler, m_settingsSuite.get(), toMainThread, p.background});
    m_extensionHost->onToolsChange = [this](const std::vector<ExtensionTool>& tools) {
        std::vector<std::shared_ptr<NotchTool>> runnable;
        for (const ExtensionTool& tool : tools) runnable.push_back(std::make_shared<ExtensionTool>(tool));
        m_tools->setExtensionTools(std::move(runnable));
    };
}

void AppRoot::connectSources() {
    m_sourceHost->openTool = [this](const std::string& tool, const ToolInput& input) {
        onActiveNotch([&tool, &input](NotchWindowController& notch) { notch.openTool(tool, input); });
    };
    m_sourceHost->closeNotch = [this] {
        if (m_notchCoordinator) m_notchCoordinator->collapseAll();
    };
    m_sourceHost->makeWayForSystemPrompt = [this] {
        if (m_notchCoordinator) m_notchCoordinator->makeWayForSystemPrompt();
    };
    m_sourceHost->openSettings = [](const std::string& sourceID) {
        logInfo(kLogCategory, "Settings of " + sourceID + " asked for, but there is no settings window in this build");
    };
    // An extension's notification: one titled with the application's name says its body alone.
    // It shows under the notch; a run without a notch says it in an alert instead.
    m_extensionHost->onNotify = [this](const std::string& title, const std::optional<std::string>& body) {
        const bool bodyAlone = title == "Nimbril" && body;
        const std::string text = bodyAlone ? *body : title;
        const std::optional<std::string> detail = bodyAlone ? std::nullopt : body;
        if (m_notchCoordinator)
            m_notchCoordinator->showHint(text, detail);
        else
            alerts().present(ShellAlert{text, detail.value_or(""), {"OK"}});
    };
}

void AppRoot::onActiveNotch(const std::function<void(NotchWindowController&)>& action) {
    if (m_notchCoordinator) m_notchCoordinator->withActiveController(action);
}

AlertPresenter& AppRoot::alerts() { return *m_alerts; }

SettingsWindow& AppRoot::settingsWindow() {
    if (m_platform.settingsWindow) return *m_platform.settingsWindow;
    if (m_settingsWindow) return *m_settingsWindow;
    return *m_unboundSettingsWindow;
}

FirstRun* AppRoot::firstRun() const { return m_firstRunLauncher ? m_firstRunLauncher->current() : nullptr; }

// The onboarding looks at this computer in the background, then plays over the real layout,
// options and settings.
void AppRoot::makeFirstRun() {
    const Platform& p = m_platform;
    m_firstRunAgents = std::make_unique<IntegrationsFirstRunAgents>(*m_agentIntegrations);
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
    if (!p.background) m_inlineFirstRunWork = std::make_unique<InlineBackgroundWork>();
    BackgroundWork& work = p.background ? *p.background : *m_inlineFirstRunWork;
    FirstRunLauncher::Looking looking{work, std::move(places), *m_firstRunAgents, [calendars = p.calendars] {
                                          return calendars ? calendars->access() : CalendarAccess::notDetermined;
                                      }};
    m_firstRunLauncher = std::make_unique<FirstRunLauncher>(std::move(looking), [this] {
        auto random = std::make_shared<std::mt19937_64>(std::random_device{}());
        FirstRunServices services{
            *m_layoutStore,
            [this] { return m_store->vesks(); },
            *m_firstRunAgents,
            *m_extensionHost,
            [this](const std::string& id) { m_extensionHost->runNow(id); },
            *m_sourceHost,
            [this] { m_settings->setHasCompletedOnboarding(true); },
            [this] {
                const auto kind = m_launchAtLogin->status().kind;
                return kind == LaunchAtLogin::Status::Kind::enabled ||
                       kind == LaunchAtLogin::Status::Kind::requiresApproval;
            },
            [this] { m_launchAtLogin->setEnabled(true); },
            [this](FirstRunSoundMoment moment) { m_sounds->play(firstRunSound(moment)); },
            [random](std::size_t count) {
                return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(*random);
            },
            [this] { return m_platform.clock.now(); },
            [this](const std::string& id) -> const InstalledExtension* {
                for (const auto& extension : m_extensionHost->extensions())
                    if (extension.id() == id) return &extension;
                return nullptr;
            },
            [this](const std::string& id) -> const SourceDescriptor* {
                for (const auto& descriptor : m_sourceHost->descriptors())
                    if (descriptor.id == id) return &descriptor;
                return nullptr;
            },
        };
        services.agentPlacement = m_agentPlacement.get();
        return services;
    });
    // A pick that starts working while the onboarding is away brings it back.
    m_firstRunCards = m_store->addObserver([this](const VeskStore::Change&) { firstRunSourcesChanged(); });
    m_firstRunAgentChanges = m_agentIntegrations->listen([this] { firstRunSourcesChanged(); });
    m_firstRunLauncher->onStarted = [this](FirstRun& firstRun) {
        logInfo(kLogCategory, "The first run started");
        hostFirstRun(firstRun);
    };
}

// The onboarding plays in the notch the pointer is on; its steering, stage face and view object
// live until the next one starts, so nothing the notch holds outlives what it points at.
void AppRoot::hostFirstRun(FirstRun& firstRun) {
    m_firstRunView.reset();
    m_connectStep.reset();
    m_firstRunSteering = std::make_unique<FirstRunSteering>(firstRun);
    m_firstRunStage = std::make_shared<FirstRunStageFace>(firstRun);
    m_connectStep = std::make_unique<ConnectStepObject>(firstRun, m_platform.scheduler);
    m_firstRunView = std::make_unique<FirstRunStageObject>(firstRun);
    m_firstRunView->setConnectStep(m_connectStep.get());
    // The try coach shows the hot key that shows and hides the notch, as it is now.
    const auto showHotKey = [view = m_firstRunView.get(), this] {
        const auto& combo = m_settings->settings().toggleHotKey();
        view->setHotKey(combo ? std::optional(keyDisplayString(*combo)) : std::nullopt);
    };
    showHotKey();
    QObject::connect(m_settings.get(), &AppSettingsObject::toggleHotKeyChanged, m_firstRunView.get(), showHotKey);
    // The agents step's review link opens the agents pane.
    firstRun.openSettingsPane = [this](SettingsPane pane) { settingsWindow().show({pane}); };
    firstRun.onFinish = [] { logInfo(kLogCategory, "The first run ended"); };
    if (!m_notchCoordinator) return;
    m_notchCoordinator->beginFirstRun({m_firstRunSteering.get(), m_firstRunSteering.get(), m_firstRunStage});
}

// The live cards or an agent's hooks changed: a pick may have started working.
void AppRoot::firstRunSourcesChanged() {
    FirstRun* playing = firstRun();
    if (!playing || playing->isOver()) return;
    playing->sourcesChanged();
    if (m_connectStep) m_connectStep->sourcesChanged();
}

void AppRoot::makeLifecycle() {
    m_urlCommands = std::make_unique<UrlCommands>(settingsWindow());
    makeFirstRun();
    m_urlCommands->startFirstRun = [this] {
        if (!m_firstRunLauncher->start()) logInfo(kLogCategory, "A first run is already under way");
    };
    m_urlCommands->runNow = [this](const std::string& id) { m_extensionHost->runNow(id); };
    m_urlCommands->toggleNotch = [this] { onActiveNotch([](NotchWindowController& notch) { notch.toggle(); }); };
    m_urlCommands->collapseAll = [this] {
        if (m_notchCoordinator) m_notchCoordinator->collapseAll();
    };
    m_quit = std::make_unique<QuitSequence>(m_platform.scheduler);
    m_quit->stopSources = [this](bool relaunching) { m_sourceHost->stopAll(relaunching); };
    m_quit->isRelaunching = [this] { return updater().isRelaunching(); };
    m_quit->stopHost = [this](std::function<void()> stopped) {
        if (!m_started) {
            stopped();
            return;
        }
        m_started = false;
        m_extensionHost->stop(std::move(stopped));
    };
    m_quit->terminate = [this] { m_platform.exit(); };
}

void AppRoot::requestQuit() { m_quit->requestQuit(); }

std::vector<std::string> AppRoot::removeHooks() {
    Uninstaller::Agents agents{
        [this](Agent agent) { return m_agentIntegrations->status(agent); },
        [this](Agent agent) { return m_agentIntegrations->disconnect(agent); },
    };
    return Uninstaller::removeHooks(agents, *m_launchAtLogin, AppProfile::name().has_value());
}

bool AppRoot::isInstalledCopy() const {
    return Uninstaller::isInstalledCopy(m_platform.program, homeFolder(m_platform.environment),
                                        AppProfile::name().has_value());
}

void AppRoot::trashAndQuit() {
    // Whether the trash took it or not, the application quits.
    if (isInstalledCopy()) {
        m_platform.trash(m_platform.program);
        if (m_platform.resources) m_platform.trash(*m_platform.resources);
    }
    requestQuit();
}

AppUpdater& AppRoot::updater() {
    if (!m_updater)
        m_updater = std::make_unique<AppUpdater>(*m_store, m_platform.clock, m_activation, m_platform.version);
    return *m_updater;
}

void AppRoot::handle(const std::vector<InstanceRequest>& requests) {
    std::vector<std::filesystem::path> files;
    for (const InstanceRequest& request : requests) {
        switch (request.kind) {
            case InstanceRequest::Kind::reopen:
                reopen();
                break;
            case InstanceRequest::Kind::url:
                m_urlCommands->handleURL(request.value);
                break;
            case InstanceRequest::Kind::file:
                files.emplace_back(request.value);
                break;
        }
    }
    if (!files.empty()) m_urlCommands->openFiles(files);
}

void AppRoot::reopen() {
    if (m_notchCoordinator && m_notchCoordinator->isHiddenByUser()) {
        m_notchCoordinator->setHiddenByUser(false, std::nullopt);
        return;
    }
    settingsWindow().show({});
}

void AppRoot::registerHotKeys() {
    GlobalHotKeyManager* keys = m_platform.hotKeys;
    if (!keys) return;
    using Slot = GlobalHotKeyManager::Slot;
    const AppSettings& settings = m_settings->settings();
    const std::pair<Slot, std::optional<KeyCombo>> wanted[] = {
        {Slot::toggle, settings.toggleHotKey()},
        {Slot::hide, settings.hideHotKey()},
        {Slot::quickAdd, settings.quickAddHotKey()},
    };
    for (const auto& [slot, combo] : wanted) {
        if (!combo) {
            keys->unregisterKey(slot);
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
        keys->registerKey(slot, combo->keyCode, combo->carbonModifiers, std::move(action));
    }
}

VesksPaneServices AppRoot::vesksPaneServices() {
    VesksPaneServices services{m_extensionHost.get(), m_sourceHost.get(), m_layoutStore.get(), &m_platform.scheduler};
    services.openWebPage = [this](const std::string& url) {
        if (m_webPages) m_webPages->openWebURL(url);
    };
    // The host keeps its observers for the run; a closed window's is left idle. The sign-in
    // broker's announcements of changed connection lists redraw the sign-in rows too.
    services.observeExtensions = [this](std::function<void()> changed) -> std::shared_ptr<void> {
        auto alive = std::make_shared<Subscription>();
        m_extensionHost->addObserver([weak = std::weak_ptr<Subscription>(alive), changed](ExtensionHost::Property) {
            if (weak.lock()) changed();
        });
        if (m_oauthBroker) *alive = m_oauthBroker->onSummariesChanged(changed);
        return alive;
    };
    services.work = m_platform.background;
    services.choosePackage = m_platform.packageChooser;
    services.catalog = &extensionCatalog();
    services.now = [this] { return m_platform.clock.now(); };
    services.customVesks = m_customVesks.get();
    services.web = &m_platform.web.get();
    services.archives = m_platform.archives;
    return services;
}

void AppRoot::makePaneServices() {
    Platform& p = m_platform;
    m_agentDirectory = std::make_unique<LiveAgentDirectory>(*m_agentIntegrations);
    m_questionDirectory = std::make_unique<LiveAgentQuestionDirectory>(*m_agentQuestions);
    m_veskCommandDirectory = std::make_unique<LiveVeskCommandDirectory>(*m_veskCommand);
    if (!p.desktop) m_noDesktopPasteboard = std::make_unique<MemoryPasteboard>();
    Pasteboard& pasteboard = p.desktop ? p.desktop->pasteboard : *m_noDesktopPasteboard;
    auto commandLine = [this, &pasteboard] {
        Platform& platform = m_platform;
        return CommandLinePanePresenter::Services{
            platform.supportRoot / local_api::kEndpointFileName,
            std::nullopt,
            [this] { return m_extensionHost->webhookPort(); },
            platform.web.get(),
            pasteboard,
            platform.scheduler,
            m_veskCommandDirectory.get(),
        };
    };
    // No software-update framework runs on this system, so the About pane shows no update block.
    auto about = [this] {
        return AboutPanePresenter::Services{m_platform.version,
                                            "1",
                                            [this] { return removeHooks(); },
                                            [this] { return isInstalledCopy(); },
                                            [this] { trashAndQuit(); },
                                            std::nullopt};
    };
    if (!p.background) m_inlineFeedbackWork = std::make_unique<InlineBackgroundWork>();
    auto feedback = [this] {
        Platform& platform = m_platform;
        return FeedbackPanePresenter::Services{
            std::nullopt,
            [this] { return feedbackInputs(); },
            feedbackSlowDiagnostics(),
            homeFolder(platform.environment).string(),
            platform.background ? *platform.background : *m_inlineFeedbackWork,
            [this](const FeedbackReport& report, FeedbackPanePresenter::SendDone done) {
                if (!m_platform.feedbackEndpoint) return done(FeedbackFailure::unavailable());
                FeedbackSender::send(report, *m_platform.feedbackEndpoint, m_platform.web.get(), std::move(done));
            },
            FeedbackDiagnostics::appVersion(platform.version, std::nullopt),
            NimbrilLinks::discord(),
        };
    };
    m_paneServices = std::make_unique<PaneServices>(
        PaneServices{*m_agentDirectory, m_questionDirectory.get(), p.clock, commandLine, about,
                     [this](const std::string& url) { m_webPages->openWebURL(url); }, feedback});
    m_agentPlacement = std::make_unique<AgentExtensionPlacement>(*m_layoutStore, m_settingsSuite.get());
    m_paneServices->agentPlacement = m_agentPlacement.get();
}

void AppRoot::makeShell() {
    Platform& p = m_platform;
    m_builtinsPort = std::make_unique<SourceHostPort>(*m_sourceHost);
    m_extensionsPort = std::make_unique<ExtensionHostPort>(*m_extensionHost);
    m_unboundSettingsWindow = std::make_unique<UnboundSettingsWindow>();
    m_unboundAlerts = std::make_unique<UnboundAlertPresenter>();
    m_alerts = std::make_unique<ActivationHoldingAlerts>(p.alerts ? *p.alerts : *m_unboundAlerts, m_activation);
    makePaneServices();
    m_silentSounds = std::make_unique<SilentSoundPlayer>();
    m_sounds = p.sounds ? p.sounds : m_silentSounds.get();
    m_soundPreview = std::make_unique<PlayerSoundPreview>(*m_sounds);
    m_settingsFrames = std::make_unique<SettingsWindowFrameStore>(*m_settingsSuite);
    if (p.settingsWindows)
        m_settingsWindow = std::make_unique<SettingsWindowController>(
            *p.settingsWindows, m_activation,
            SettingsWindowController::Services{m_settings.get(), m_launchAtLogin.get(), m_soundPreview.get(),
                                               vesksPaneServices(), m_paneServices.get(), m_settingsFrames.get()});
    if (m_settingsWindow)
        m_settingsWindow->onArrange = [this] {
            if (m_notchCoordinator) m_notchCoordinator->beginEditing();
        };
    Shell::Services services{
        *m_store,
        *m_layoutStore,
        *m_tools,
        *m_builtinsPort,
        *m_extensionsPort,
        *m_webPages,
        settingsWindow(),
        alerts(),
        *m_sounds,
        *m_settingsSuite,
        p.clock,
        p.scheduler,
        p.desktop ? &p.desktop->pasteboard : nullptr,
    };
    services.hideHotKey = [this] { return m_settings->settings().hideHotKey(); };
    services.hasCompletedOnboarding = [this] { return m_settings->hasCompletedOnboarding(); };
    services.agentStatuses = [this] { return m_agentIntegrations->statuses(); };
    services.openEnabledFlags = [this] {
        return m_platform.openSuite(m_platform.profiled(AppProfile::kExtensionsEnabledSuite));
    };
    services.checkForUpdates = [] { logInfo(kLogCategory, "An update check was asked for, but this build has none"); };
    services.toggleHidden = [this] { toggleHidden(); };
    m_shell = std::make_shared<Shell>(std::move(services));
    m_shell->connect(*m_notchData);
    // The directory offers only what is not installed, whatever version it lists.
    m_notchData->directory = [this] {
        std::vector<DirectoryListing> listed = extensionCatalog().entries();
        const std::vector<InstalledExtension>& installed = m_extensionHost->extensions();
        std::erase_if(listed, [&installed](const DirectoryListing& listing) {
            return std::any_of(installed.begin(), installed.end(), [&listing](const InstalledExtension& extension) {
                return extension.id() == listing.id;
            });
        });
        return listed;
    };
    // Files dropped on the notch's shelf target join the shelf as any drop on its card would.
    m_notchData->holdOnShelf = [](const std::vector<std::string>& paths) { ShelfStore::shared().add(paths); };
    m_notchData->refreshDirectory = [this] {
        extensionCatalog().refreshIfStale(ExtensionCatalog::kNotchMaxAgeSeconds, m_platform.clock.now());
    };
    m_interactions = m_shell->makeInteractions();
    m_sourceHost->openSettings = [weak = std::weak_ptr<Shell>(m_shell)](const std::string& sourceID) {
        if (auto shell = weak.lock()) shell->showSettings(sourceID);
    };
    // A newly found or removed extension is enabled or disabled by the layout at once.
    m_extensionHost->addObserver([weak = std::weak_ptr<Shell>(m_shell)](ExtensionHost::Property property) {
        if (property != ExtensionHost::Property::extensionIDs) return;
        if (auto shell = weak.lock()) shell->applyLayout();
    });
}

void AppRoot::toggleHidden() {
    if (!m_notchCoordinator) return;
    if (m_notchCoordinator->isHiddenByUser()) {
        m_notchCoordinator->setHiddenByUser(false, std::nullopt);
        return;
    }
    std::string hint = "Nimbril is hidden. Open Nimbril again to bring it back";
    if (const auto& combo = m_settings->settings().hideHotKey())
        hint = "Nimbril is hidden. " + keyDisplayString(*combo) + " brings it back";
    m_notchCoordinator->setHiddenByUser(true, hint);
}

void AppRoot::connectSettings() {
    AppSettingsObject* settings = m_settings.get();
    const auto pushStore = [this] {
        const AppSettings& current = m_settings->settings();
        m_store->setPeekEnabled(current.peekEnabled());
        m_store->setWorkingHours(current.workingHours());
        m_store->setAttentionReminderInterval(current.attentionReminderMinutes() * 60.0);
    };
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
                     [this] { m_sounds->setEnabled(m_settings->settings().soundsEnabled()); });
}

void AppRoot::loadMutedSources() {
    std::set<std::string> muted;
    if (const auto stored = m_settingsSuite->stringListValue(Shell::kMutedSourcesKey))
        for (const std::string& key : *stored) muted.insert(key == "webhook" ? "webhook:Webhook" : key);
    m_store->setMutedSources(std::move(muted));
}

void AppRoot::start(const LaunchOptions& options) {
    if (m_started || options.hostsUnitTests) return;
    m_started = true;
    const AppSettings& settings = m_settings->settings();
    loadMutedSources();
    m_store->setPeekEnabled(settings.peekEnabled());
    m_store->setWorkingHours(settings.workingHours());
    // Whole minutes times 60 is exact in a double: no size of stored value overflows here.
    m_store->setAttentionReminderInterval(settings.attentionReminderMinutes() * 60.0);
    m_sounds->setEnabled(settings.soundsEnabled());
    if (m_notchCoordinator && !m_notchesStarted) {
        m_notchesStarted = true;
        connectNotches(*m_platform.desktop);
        m_notchCoordinator->start(options.expanded);
    }
    m_urlCommands->notchStarted();
    m_shell->observePeek();
    registerHotKeys();
    if (options.demo) {
        m_demo = std::make_unique<DemoSource>(*m_store, m_platform.clock, m_platform.scheduler);
        m_demo->start();
    }
    m_agentIntegrations->refresh();
    m_agentQuestions->refresh();
    m_veskCommand->updateCopyIfInstalled();
    m_shell->migrateLayoutIfNeeded();
    if (options.noRuntime)
        m_extensionHost->startWithoutRuntime();
    else
        m_extensionHost->start();
    m_shell->observeLayout();
    updater().showHint = [this](const std::string& text, const std::optional<std::string>& detail) {
        if (m_notchCoordinator) m_notchCoordinator->showHint(text, detail);
    };
    updater().start(AppProfile::name());
    m_shell->showWhatsNew(m_platform.version, m_platform.changelog);
    if (!m_settings->hasCompletedOnboarding() && !options.skipOnboarding) m_urlCommands->startFirstRun();
    // What start-up made and let go of goes back to the system once the notch has drawn.
    if (m_platform.heap) {
        m_viewsHeapRelease = std::make_unique<EngineHeapRelease>(
            m_platform.desktop ? &m_platform.desktop->engine : nullptr, *m_platform.heap);
        m_heapRelease = std::make_unique<SettledHeapRelease>(*m_viewsHeapRelease, m_platform.scheduler);
        m_heapRelease->ask();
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

Arrangement AppRoot::arrangement() const { return m_notchData->arrangement(); }

FeedbackDiagnostics::Inputs AppRoot::feedbackInputs() const {
    const Platform& p = m_platform;
    FeedbackDiagnostics::Inputs inputs =
        FeedbackDiagnostics::inputs(m_extensionHost->extensions(), m_layoutStore.get());
    inputs.app = FeedbackDiagnostics::appVersion(p.version, std::nullopt);
    inputs.system = FeedbackDiagnostics::systemName(readSmallFile(p.osRelease).value_or(""));
    const auto product = readSmallFile(p.productName);
    inputs.computer =
        FeedbackDiagnostics::computerModel(product ? std::optional<std::string_view>(*product) : std::nullopt);
    // Screens on Linux have no notch cut into them.
    inputs.hasNotch = false;
    return inputs;
}

// The log and the crash folder, read on a worker: the function holds only what any thread may
// read (the log is locked, the clock the system's).
std::function<FeedbackPanePresenter::SlowDiagnostics()> AppRoot::feedbackSlowDiagnostics() const {
    return [recentLog = m_platform.recentLog, crashes = CrashReports::folder(m_platform.supportRoot),
            clock = &m_platform.clock] {
        constexpr double kLogMinutes = 30;
        constexpr std::size_t kLogLines = 60;
        constexpr double kCrashDays = 7;
        const double now = clock->now();
        FeedbackPanePresenter::SlowDiagnostics slow;
        if (recentLog) slow.log = recentLog->lines(now, kLogMinutes, kLogLines);
        slow.crash = CrashReports::latestCrash(kCrashDays, crashes, now);
        return slow;
    };
}

std::string AppRoot::feedbackDiagnostics() const {
    const FeedbackPanePresenter::SlowDiagnostics slow = feedbackSlowDiagnostics()();
    return FeedbackDiagnostics::text(feedbackInputs(), slow.log, slow.crash,
                                     homeFolder(m_platform.environment).string());
}

ExtensionCatalog& AppRoot::extensionCatalog() {
    if (!m_extensionCatalog) {
        m_extensionCatalog = std::make_unique<ExtensionCatalog>(
            ExtensionCatalog::publicSettings(m_platform.supportRoot / ExtensionCatalog::kCacheFileName), m_platform.web,
            m_platform.downloads, m_platform.clock);
    }
    return *m_extensionCatalog;
}

}  // namespace nimbril
