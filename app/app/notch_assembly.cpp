#include "app/app/notch_assembly.h"

#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include "app/app/assembly_support.h"
#include "app/app/interactions_link_opener.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/arrangement_models.h"
#include "app/notch/ears_presenter.h"
#include "app/notch/editor_content.h"
#include "app/notch/notch_coordinator.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_hint.h"
#include "app/notch/open_panel/open_panel_presenter.h"
#include "app/notch/open_panel/tool_page_sessions.h"
#include "app/notch/peek/peek_presenter.h"
#include "app/notch/qt_first_run_windows.h"
#include "app/notch/qt_notch_sites.h"
#include "app/notch/session_lock.h"
#include "app/notch/tool_surface_host.h"
#include "app/notch/vesk_list_model.h"
#include "app/notch/view_interactions.h"
#include "app/notch/watched_pointer.h"
#include "app/onboarding/first_run/first_run_stage_object.h"
#include "app/platform/downloads/downloader.h"
#include "app/platform/files/file_reader.h"
#include "app/platform/keyboard/application_key_filter.h"
#include "app/platform/log.h"
#include "app/platform/menus/pop_up_menu.h"
#include "app/platform/x11/drag_selection_watch.h"
#include "app/platform/x11/pointer_watch.h"
#include "app/platform/x11/workspace_watch.h"
#include "app/render/artwork_cache.h"
#include "app/render/components/qt_file_drag_backend.h"
#include "app/render/controls/file_thumbnails.h"
#include "app/render/controls/thumbnail_makers.h"
#include "app/design/text_entry_qml.h"
#include "app/render/controls/tool_controls_qml.h"
#include "app/shell/app_activation.h"
#include "app/shell/coordinator_notches.h"
#include "app/shell/alert_presenter.h"
#include "app/shell/shell.h"
#include "app/system/app_settings_object.h"
#include "app/tools/calls/mirror_camera.h"
#include "app/tools/calls/prompter.h"
#include "app/tools/qr/qr_image_folder.h"
#include "app/tools/tool_sessions.h"
#include "app/tools/video/video_processing.h"

namespace nimbril {
namespace {

// What fills each notch window.
const QString kNotchView = QStringLiteral("NotchWindowView.qml");

}  // namespace

NotchAssembly::NotchAssembly(Ports givenPorts) : ports(std::move(givenPorts)) {
    veskList = std::make_unique<VeskListModel>(ports.store);
    arrangementModels = std::make_unique<ArrangementModels>(ports.notchData);
    pageSessions = std::make_unique<KeptToolSessions>(ports.toolSessions);
    if (ports.desktop) makeWindows(*ports.desktop);
}

NotchAssembly::~NotchAssembly() = default;

std::function<NotchViewParts(NotchViewModel&)> NotchAssembly::viewMaker(PopUpMenu& menu) {
    return [this, &menu](NotchViewModel& model) {
        NotchData& notchData = ports.notchData;
        NotchDesktop& desktop = *ports.desktop;
        NotchViewParts parts;
        auto ears = std::make_unique<EarsPresenter>(notchData, &model);
        auto peeks = std::make_unique<PeekPresenter>(ports.store, notchData.layouts(), &model, ports.clock);
        auto interactions = std::make_unique<ViewInteractions>(VeskInteractions{}, &model, menu);
        ViewInteractions* bundle = interactions.get();
        // "Quit Nimbril" ends the run as a signal does: the extension host gets its time.
        bundle->quit = [this] { ports.quit(); };
        auto openPanel =
            std::make_unique<OpenPanelPresenter>(OpenPanelPresenter::Ports{.data = notchData,
                                                                           .directory = ports.notchDirectory,
                                                                           .shelf = ports.shelfDrop,
                                                                           .sessions = *pageSessions,
                                                                           .model = model,
                                                                           .scheduler = ports.scheduler,
                                                                           .interactions = *bundle});
        // Pictures the QR tool made are offered for saving; its private folder is resolved once here.
        const std::optional<std::filesystem::path> qrFolder = ports.qrFolder ? ports.qrFolder->path() : std::nullopt;
        openPanel->toolPage()->setServices(
            {.pasteboard = &desktop.pasteboard,
             .reveal = &desktop.files,
             .openLink = [bundle](const QString& url) { bundle->openURL(url); },
             .privateFolder = qrFolder.value_or(std::filesystem::path()),
             .panels = &ports.filePanels,
             .holdActivation = [this](bool on) { on ? ports.activation.take() : ports.activation.release(); },
             .stepAside = [bundle](bool aside) { bundle->interactions().stepAside(aside); }});
        openPanel->dropPage()->setReveal(&desktop.files);
        parts.properties = {{QStringLiteral("interactions"), QVariant::fromValue<QObject*>(bundle)},
                            {QStringLiteral("openPanel"), QVariant::fromValue<QObject*>(openPanel.get())},
                            {QStringLiteral("ears"), QVariant::fromValue<QObject*>(ears.get())},
                            {QStringLiteral("peeks"), QVariant::fromValue<QObject*>(peeks.get())},
                            {QStringLiteral("arrangement"), QVariant::fromValue<QObject*>(arrangementModels.get())}};
        auto surfaces = std::make_unique<ToolSurfaceHost>(ToolSurfaceHost::Services{.camera = ports.mirrorCamera,
                                                                                    .cameras = ports.cameras,
                                                                                    .prompter = ports.prompter,
                                                                                    .clock = ports.clock,
                                                                                    .sessions = &ports.toolSessions},
                                                          model, bundle, openPanel->toolPage());
        parts.properties.insert(QStringLiteral("toolSurfaces"), QVariant::fromValue<QObject*>(surfaces.get()));
        parts.setInteractions = [bundle](const VeskInteractions& record) { bundle->setInteractions(record); };
        parts.makeEditorContent = [this](LayoutEditorModel& editor, EditorContentPorts editorPorts) -> QObject* {
            return new EditorContent(editor, ports.notchData, ports.notchDirectory, ports.scheduler,
                                     std::move(editorPorts));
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

void NotchAssembly::bindViewServices() {
    const Ports& p = ports;
    const QmlModule::Services& previous = previousViewServices.emplace(QmlModule::services());
    coverFiles = std::make_unique<BoundedFileReader>(ArtworkCache::kMaxFileBytes);
    artwork = std::make_unique<ArtworkCache>(p.covers, *coverFiles);
    viewLinks = std::make_unique<InteractionsLinkOpener>(p.interactions);
    fileDrags = std::make_unique<QtFileDragBackend>();
    // Without the PDF library or ffmpeg, PDFs and movies show their icons.
    FileThumbnails::Makers makers;
    if (p.images) makers.pdfPage = pdfPageMaker(p.pdf, p.images);
    if (const auto video = VideoPrograms::find(p.environment))
        makers.movieFrame = movieFrameMaker(p.processes, QCoreApplication::instance(), video->ffmpeg);
    // The desktop's Reduce Motion setting and clipboard stay as the desktop gave them.
    const QmlModule::Services services{
        .reduceMotion = previous.reduceMotion,
        .artwork = *artwork,
        .clock = p.clock,
        .scheduler = p.scheduler,
        .links = *viewLinks,
        .fileDrags = *fileDrags,
        .pasteboard = previous.pasteboard,
        .thumbnails = std::make_shared<FileThumbnails>(p.images, std::move(makers)),
    };
    // The eyedropper and the file wells' open panel: the app holds its activation and the notch steps
    // aside while either is up.
    const ModalHooks aside{[this](bool on) {
                               if (coordinator) coordinator->stepAside(on);
                           },
                           [this] { ports.activation.take(); }, [this] { ports.activation.release(); }};
    ToolControlsQml::instance().bindEyedropper(&p.colorSampler, aside);
    ToolControlsQml::instance().bindFilePanels(&p.filePanels, aside);
    ToolControlsQml::instance().bindFileReveal(p.desktop ? &p.desktop->files : nullptr);
    TextEntryQml::instance().bindReader(p.desktop ? &p.desktop->pasteText : nullptr);
    QmlModule::start(services);
}

void NotchAssembly::makeWindows(NotchDesktop& desktop) {
    const Ports& p = ports;
    bindViewServices();
    pointer = std::make_unique<WatchedPointer>(desktop.pointer, desktop.ratio);
    sites = std::make_unique<QtNotchSites>(QtNotchSites::Services{
        .data = p.notchData,
        .directory = p.notchDirectory,
        .pointer = *pointer,
        .drags = desktop.drags,
        .screens = desktop.screens,
        .clock = p.clock,
        .scheduler = p.scheduler,
        .panel = {.focus = desktop.focus, .engine = desktop.engine, .ratio = desktop.ratio},
        .makeView = viewMaker(desktop.menu),
        .pasteboard = desktop.pasteboard,
        .files = desktop.files,
        .modifiers = desktop.modifiers,
        .view = QmlModule::fileUrl(kNotchView),
        .filePanels = &p.filePanels,
        .holdActivation =
            [this](bool hold) {
                if (hold)
                    ports.activation.take();
                else
                    ports.activation.release();
            },
        .alert =
            [this](const std::string& title, const std::string& detail) {
                ports.alerts.present(ShellAlert{title, detail, {"OK"}});
            },
        .makeFirstRunWindows =
            [&desktop, this](QWindow& notch) {
                return std::make_unique<QtFirstRunWindows>(
                    notch, desktop.engine,
                    QtFirstRunWindows::Views{.caption = QmlModule::fileUrl(QStringLiteral("FirstRunCaption.qml")),
                                             .firstRun = ports.firstRunView},
                    desktop.reduceMotion, desktop.ratio);
            },
        .firstRunView = ports.firstRunView,
        .dragProxies = &desktop.dragProxies,
        .panelViewsReleased = ports.releasePanelViews});
    hint = std::make_unique<NotchHint>(desktop.hints, p.scheduler);
    coordinator = std::make_unique<NotchCoordinator>(NotchCoordinator::Ports{.sites = *sites,
                                                                             .screens = desktop.screens,
                                                                             .pointer = *pointer,
                                                                             .fullscreen = desktop.fullscreen,
                                                                             .hint = *hint,
                                                                             .scheduler = p.scheduler});
    shellNotches = std::make_unique<CoordinatorNotches>(*coordinator);
    if (const auto shell = ports.shell.lock()) shell->setNotches(shellNotches.get());
    // Demand follows the panel opening and closing; a hidden panel lets the camera go and pauses
    // the roll.
    coordinator->onExpandedChange = [this](bool expanded) {
        if (const auto demanding = ports.shell.lock()) demanding->updateSourceDemand();
        if (!expanded) ports.panelHidden();
    };
    // The pointer reaches the notches from the start; until they are made it reaches none.
    NotchCoordinator& notches = *coordinator;
    QtNotchSites& windows = *sites;
    pointer->onMove = [&notches, &windows](Point at) {
        windows.pointerMoved(at);
        notches.cursorMoved();
    };
    pointer->onPress = [&windows](int button, Point at) { windows.pressed(button, at); };
    pointer->onRelease = [&windows](int button, Point at) { windows.released(button, at); };
    desktop.drags.onDragBegin = [&windows] { windows.dragBegan(); };
    windows.onHint = [&notches](std::uint32_t screenID, const std::string& text) {
        notches.showHintOn(screenID, text, std::nullopt);
    };
    // Every key press of the application passes the notches first; what they take goes no further.
    keyFilter =
        std::make_unique<ApplicationKeyFilter>([&notches](const KeyEvent& event) { return notches.handleKey(event); });
    if (auto* application = QCoreApplication::instance()) application->installEventFilter(keyFilter.get());
}

void NotchAssembly::start(bool expanded) {
    if (!coordinator || started) return;
    started = true;
    connect(*ports.desktop);
    coordinator->start(expanded);
}

void NotchAssembly::connect(NotchDesktop& desktop) {
    NotchCoordinator& notches = *coordinator;
    QtNotchSites& windows = *sites;
    desktop.screens.observe([&notches] { notches.screensChanged(); });
    desktop.workspace.onDesktopChange = [&notches, &windows] {
        windows.desktopChanged();
        notches.workspaceChanged();
    };
    desktop.workspace.onActivationChange = [&notches, &windows](bool ours) {
        windows.activationChanged(ours);
        notches.workspaceChanged();
    };
    desktop.workspace.onRestack = [&windows] { windows.restacked(); };
    desktop.workspace.onWindowsChange = [&windows] { windows.windowsChanged(); };
    // Going full screen or leaving it is a change of the active window's state, not of the window.
    desktop.workspace.onActiveWindowStateChange = [&notches] { notches.workspaceChanged(); };
    // Presses the pointer watch had not read yet when a menu closed were presses on the menu.
    desktop.menu.onTrackingChange = [&windows, &watch = desktop.pointer](bool open) {
        if (!open) watch.catchUp();
        windows.menuTracking(open);
    };
    // While the session is locked or the screen saver runs, no window of the notches shows.
    // Shared: the feed may call a copy of the handler each time.
    wakes = ports.events.subscribe(
        [&windows, &notchHint = *hint, lock = std::make_shared<SessionLock>()](SystemEvent event) {
            if (event == SystemEvent::woke) windows.didWake();
            if (!lock->hear(event)) return;
            notchHint.setSuppressed(lock->isOn());
            windows.sessionLocked(lock->isOn());
        });
    // Another window of the application taking the keyboard (the settings window) steps an
    // onboarding's stage away.
    if (qGuiApp)
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, keyFilter.get(),
                         [&windows](QWindow* window) { windows.windowFocused(window); });
    // Every notch hears of a web page the application opened, whoever opened it.
    webPagesToNotches = ports.webPageNotice.listen([&notches] { notches.webPageOpened(); });

    // The bundle and the behaviour come first, so notches a display mode builds get them at once.
    AppSettingsObject* settings = &ports.settings;
    const AppSettings& current = settings->settings();
    notches.setInteractions(ports.interactions);
    notches.setBehavior(current.notchBehavior());
    notches.setDisplayMode(current.displayMode());
    notches.setFullscreenBehavior(current.fullscreenBehavior());
    QObject::connect(settings, &AppSettingsObject::displayModeChanged, settings,
                     [settings, &notches] { notches.setDisplayMode(settings->settings().displayMode()); });
    QObject::connect(settings, &AppSettingsObject::fullscreenBehaviorChanged, settings, [settings, &notches] {
        notches.setFullscreenBehavior(settings->settings().fullscreenBehavior());
    });
    QObject::connect(settings, &AppSettingsObject::notchBehaviorChanged, settings,
                     [settings, &notches] { notches.setBehavior(settings->settings().notchBehavior()); });
}

void NotchAssembly::letGoOfFirstRun() {
    if (!sites) return;
    for (QtNotchSite* site : sites->installed()) site->model().setFirstRun({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void NotchAssembly::detach() {
    // The objects handed to the views' module end with this assembly.
    ToolControlsQml::instance().bindEyedropper(nullptr, {});
    ToolControlsQml::instance().bindFilePanels(nullptr, {});
    ToolControlsQml::instance().bindFileReveal(nullptr);
    TextEntryQml::instance().bindReader(nullptr);
    if (previousViewServices) QmlModule::start(*previousViewServices);
    // Nothing the shell still runs may reach the notches, which go first.
    if (const auto shell = ports.shell.lock()) shell->setNotches(nullptr);
    if (NotchDesktop* desktop = ports.desktop) {
        // The desktop outlives the root: nothing it reports may reach the notches once they are gone.
        desktop->screens.observe([] {});
        desktop->workspace.onDesktopChange = [] {};
        desktop->drags.onDragBegin = [] {};
        desktop->workspace.onActivationChange = [](bool) {};
        desktop->workspace.onRestack = [] {};
        desktop->workspace.onWindowsChange = [] {};
        desktop->workspace.onActiveWindowStateChange = [] {};
        desktop->menu.onTrackingChange = [](bool) {};
    }
}

}  // namespace nimbril
