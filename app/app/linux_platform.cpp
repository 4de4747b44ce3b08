#include "app/app/qt_alert_presenter.h"
#include "app/settings/qt/quick_settings_windows.h"
#include "app/platform/accessibility/portal_color_scheme_setting.h"
#include "app/app/linux_platform.h"

#include "app/design/text_entry_qml.h"
#include "app/app/qt_folder_chooser.h"
#include "app/app/qt_package_chooser.h"
#include "app/app/resources_folder.h"
#include "app/app/unbound_shell_ports.h"
#include "app/app/x11_notch_desktop.h"
#include "app/shell/nimbril_links.h"

#include "app/integrations/bundled_programs.h"
#include "app/platform/destinations/file_manager_reveal.h"
#include "app/platform/file_watch/inotify_folder_watcher.h"
#include "app/platform/files/file_status.h"
#include "app/platform/process/qt_program_output.h"
#include "app/platform/media/desktop_app_name.h"
#include "app/platform/destinations/file_sharing.h"
#include "app/platform/pasteboard/qt_image_probe.h"
#include "app/platform/file_panels/qt_file_panels.h"
#include "app/platform/images/lazy_image_codec.h"
#include "app/tools/image/image_format.h"
#include "app/platform/modules/module_loader.h"
#include "app/platform/pdf/lazy_pdf_engine.h"
#include "app/platform/screen_color/portal_screen_color_sampler.h"
#include "app/platform/scheduling/qt_background_work.h"
#include "app/platform/pasteboard/qt_system_clipboard.h"
#include "app/platform/x11/x11_frontmost_app.h"
#include "app/platform/pasteboard/qt_paste_text_reader.h"
#include "app/platform/x11/qt_xcb_connection.h"
#include "app/platform/x11/x11_paste_text_reader.h"
#include "app/platform/x11/x11_selection_reader.h"
#include "app/platform/x11/x11_system_clipboard.h"
#include "app/sources/builtins/clipboard/clipboard_reader.h"
#include "app/design/field_paste_filter.h"
#include "app/platform/x11/xtest_paste_keys.h"
#include "app/platform/media/mpris_media_players.h"
#include "app/platform/audio/lazy_audio_hardware.h"
#include "app/platform/bluetooth/bluez_bluetooth_devices.h"
#include "app/platform/calendar/lazy_calendar_store.h"
#include "app/platform/evolution/session_bus_eds_availability.h"
#include "app/platform/tasks/lazy_reminders_backend.h"
#include "app/platform/power/linux_power_sources.h"
#include "app/platform/power/logind_wake_hold.h"
#include "app/platform/session/linux_session_monitor.h"
#include "app/platform/hotkeys/global_hot_key_manager.h"
#include "app/platform/audio/lazy_audio_output.h"
#include "app/platform/memory/malloc_heap_release.h"
#include "app/shell/chime_player.h"
#include "app/system/launch_at_login.h"
#include "app/platform/x11/xcb_connection.h"
#include "app/platform/x11/xcb_hot_key_grabber.h"
#include "app/runtime/node_locator.h"
#include "app/render/windowless_accessibility_filter.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QApplication>
#include <QThreadPool>

#include <cstdlib>
#include <map>
#include <string_view>
#include <mutex>
#include "app/platform/clock.h"
#include "app/platform/log.h"
#include "app/platform/downloads/network_downloader.h"
#include "app/platform/network/qt_file_downloader.h"
#include "app/platform/network/curl_http_client.h"
#include "app/platform/network/qt_network_reachability.h"
#include "app/platform/location/lazy_location_service.h"
#include "app/platform/location/lazy_reverse_geocoder.h"
#include "app/platform/database/lazy_database_reader.h"
#include "app/platform/archives/lazy_zip_unpacker.h"
#include "app/platform/process/linux_child_process.h"
#include "app/platform/scheduling/boottime_scheduler.h"
#include "app/platform/system_events/linux_system_events.h"
#include "app/platform/system_load/linux_system_load.h"
#include "app/platform/destinations/desktop_system_destinations.h"
#include "app/platform/process/process_environment.h"
#include "app/platform/process/qt_process_runner.h"
#include "app/platform/process/qt_program_starter.h"
#include "app/platform/qt_scheduler.h"
#include "app/platform/camera/lazy_cameras.h"
#include "app/platform/secrets/background_secrets_store.h"
#include "app/platform/secrets/secrets_store.h"
#include "app/platform/sockets/socket_loopback_listener.h"
#include "app/system/app_profile.h"
#include "app/system/defaults_suites.h"
#include "app/system/support_paths.h"

namespace nimbril {
namespace {

// One Qt logging category per area, made on first use and kept for the run (Qt holds the name's
// pointer). Warnings and errors show; debug and info lines only when the rules ask, as with
// QT_LOGGING_RULES="app.nimbril.mac.store.debug=true".
const QLoggingCategory& qtCategory(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<QLoggingCategory>> categories;
    std::lock_guard lock(mutex);
    auto found = categories.find(name);
    if (found == categories.end()) {
        found = categories.emplace(name, nullptr).first;
        found->second = std::make_unique<QLoggingCategory>(found->first.c_str(), QtWarningMsg);
    }
    return *found->second;
}

void logThroughQt(const LogRecord& record) {
    const QLoggingCategory& category = qtCategory(record.category);
    const QMessageLogger logger(nullptr, 0, nullptr, category.categoryName());
    const char* text = record.message.c_str();
    switch (record.level) {
        case LogLevel::Debug:
            if (category.isDebugEnabled()) logger.debug("%s", text);
            break;
        case LogLevel::Info:
            if (category.isInfoEnabled()) logger.info("%s", text);
            break;
        case LogLevel::Warning:
            if (category.isWarningEnabled()) logger.warning("%s", text);
            break;
        case LogLevel::Error:
            if (category.isCriticalEnabled()) logger.critical("%s", text);
            break;
    }
}

// The search asks each candidate for its version, which may take seconds: it runs on a pool
// thread and the answer is handed back to the main thread.
void findNodeInBackground(QObject* context, std::optional<std::filesystem::path> resources, Environment environment,
                          std::function<void(Result<std::filesystem::path, std::string>)> done) {
    QPointer<QObject> receiver(context);
    QThreadPool::globalInstance()->start([receiver, resources = std::move(resources),
                                          environment = std::move(environment), done = std::move(done)]() mutable {
        auto found = NodeLocator::locate(resources, environment, NodeLocator::systemFiles(),
                                         NodeLocator::liveVersionProbe(readProgramOutput));
        Result<std::filesystem::path, std::string> answer =
            found.ok() ? Result<std::filesystem::path, std::string>(*found)
                       : Result<std::filesystem::path, std::string>(found.error().description());
        if (!receiver) return;
        QMetaObject::invokeMethod(
            receiver.data(), [done = std::move(done), answer = std::move(answer)] { done(answer); },
            Qt::QueuedConnection);
    });
}

// What the image library reads and writes, remembered between starts. A test's support folder
// keeps it beside its other files; otherwise it is the account's cache. None when its folder
// cannot be made: the formats are then asked anew each run, and no write fails over and over.
std::optional<std::filesystem::path> imageAbilitiesFile() {
    const SupportPaths::EnvironmentLookup lookup = SupportPaths::processEnvironment;
    const std::filesystem::path file =
        SupportFolder::overrideFolder(lookup)
            ? SupportPaths::base() / "Caches" / "image-abilities"
            : SupportPaths::xdgFolder(lookup, "XDG_CACHE_HOME", ".cache") / "Nimbril" / "image-abilities";
    std::error_code failed;
    std::filesystem::create_directories(file.parent_path(), failed);
    if (failed || !isWritableFolder(file.parent_path())) return std::nullopt;
    return file;
}

// The kinds the image tools write, which is all they ask the codec about.
std::vector<std::string> imageToolSuffixes() {
    std::vector<std::string> suffixes;
    for (ImageFormat format : ImageFormats::kAll) suffixes.push_back(ImageFormats::extension(format));
    return suffixes;
}

// A Wayland compositor gives no client the keyboard of other windows, X11 or not.
bool onWayland() {
    const char* session = std::getenv("XDG_SESSION_TYPE");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (session && std::string_view(session) == "wayland") || (wayland && *wayland);
}

}  // namespace

LinuxPlatform::LinuxPlatform()
    : m_clock(std::make_unique<SystemClock>()),
      m_mainThreadScheduler(std::make_unique<QtScheduler>(*m_clock)),
      m_listener(std::make_unique<SocketLoopbackListener>()),
      m_oauthListener(std::make_unique<SocketLoopbackListener>()),
      m_processes(std::make_unique<QtProcessRunner>()),
      m_childProcesses(std::make_unique<LinuxChildProcessLauncher>()),
      m_network(std::make_unique<QtNetworkReachability>()),
      m_web(std::make_unique<CurlHttpClient>(nullptr, m_network.get())),
      m_location(std::make_unique<LazyLocationService>(modulesFolder(), *m_mainThreadScheduler)),
      m_geocoder(std::make_unique<LazyReverseGeocoder>(modulesFolder(), *m_mainThreadScheduler)),
      m_databases(std::make_unique<LazyDatabaseReader>(modulesFolder())),
      m_archives(std::make_unique<LazyZipUnpacker>(modulesFolder())),
      m_downloads(std::make_unique<QtFileDownloader>()),
      m_covers(std::make_unique<NetworkDownloader>()),
      m_folderWatchers(std::make_unique<InotifyFolderWatcherFactory>(*m_mainThreadScheduler)),
      m_mainThread(std::make_unique<QObject>()),
      m_load(std::make_unique<LinuxSystemLoad>()) {
    m_previousSink = setLogSink([this](const LogRecord& record) {
        m_recentLog.add(m_clock->now(), record);
        logThroughQt(record);
    });
    if (auto boottime = BoottimeScheduler::create(); boottime.ok()) {
        m_sourceScheduler = std::move(boottime).value();
    } else {
        logWarning("app.nimbril.mac.app", "Timers that count through sleep aren't available: " + boottime.error());
        m_sourceScheduler = std::make_unique<QtScheduler>(*m_clock);
    }
    m_events = std::make_unique<LinuxSystemEvents>(*m_clock, *m_sourceScheduler, LinuxSystemEvents::Options{});
    m_session = std::make_unique<LinuxSessionMonitor>(*m_events, QDBusConnection::systemBus());
    m_power = std::make_unique<LinuxPowerSources>(QDBusConnection::systemBus());
    m_wake = std::make_unique<LogindWakeHold>(QDBusConnection::systemBus(), QDBusConnection::sessionBus());
    const Environment environment = currentProcessEnvironment();
    const auto variable = [&environment](const char* name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
    };
    m_media = std::make_unique<MprisMediaPlayers>(
        QDBusConnection::sessionBus(),
        applicationDataFolders(variable("XDG_DATA_HOME"), variable("XDG_DATA_DIRS"), homeFolder(environment)));
    m_dataServer = std::make_unique<SessionBusEdsAvailability>(QDBusConnection::sessionBus());
    m_calendars = std::make_unique<LazyCalendarStore>(modulesFolder(), *m_dataServer);
    m_tasks = std::make_unique<LazyRemindersBackend>(modulesFolder(), *m_dataServer);
    m_qtClipboard = std::make_unique<QtSystemClipboard>();
    if (!onWayland() && QGuiApplication::platformName() == QLatin1String("xcb")) openSelectionReaders();
    if (!m_pasteText) m_pasteText = std::make_unique<QtPasteTextReader>(TextEntryQml::kPasteLimit);
    // Before the first view: views torn down with a screen reader listening must not be read.
    WindowlessAccessibilityFilter::install();
    m_notchDesktop = X11NotchDesktop::open(*m_pasteText);
    m_hotKeyGrabber = openHotKeyGrabber();
    m_hotKeys = std::make_unique<GlobalHotKeyManager>(*m_hotKeyGrabber);
    m_audio = std::make_unique<LazyAudioOutput>(modulesFolder());
    m_chimes = std::make_unique<ChimePlayer>(*m_audio, *m_events, *m_clock, *m_mainThreadScheduler);
    m_soundReceiver = std::make_unique<QObject>();
    m_soundHardware = std::make_unique<LazyAudioHardware>(
        modulesFolder(), [receiver = m_soundReceiver.get()](std::function<void()> task) {
            // From the sound server's thread, which stops before the receiver goes.
            QMetaObject::invokeMethod(receiver, std::move(task), Qt::QueuedConnection);
        });
    m_bluetooth = std::make_unique<BluezBluetoothDevices>(QDBusConnection::systemBus());
    m_background = std::make_unique<QtBackgroundWork>();
    m_programs = std::make_unique<QtProgramStarter>(*m_background);
    m_destinations = std::make_unique<DesktopSystemDestinations>(DesktopSystemDestinations::Ports{
        .programs = *m_programs,
        .currentDesktop = variable("XDG_CURRENT_DESKTOP").value_or(""),
        .searchPath = variable("PATH").value_or(""),
    });
    m_cameras = std::make_unique<LazyCameras>(modulesFolder(), *m_mainThreadScheduler);
    m_imageAbilitiesFile = imageAbilitiesFile();
    m_imageCodec = std::make_shared<LazyImageCodec>(modulesFolder(), m_imageAbilitiesFile, imageToolSuffixes());
    m_filePanels = std::make_unique<QtFilePanels>();
    m_colorSampler = std::make_unique<PortalScreenColorSampler>();
    m_sharing = std::make_unique<UnavailableFileSharing>([] { QApplication::beep(); });
    m_images = std::make_unique<QtImageProbe>();
    m_pdf = std::make_unique<LazyPdfEngine>(modulesFolder());
    m_heap = std::make_unique<MallocHeapRelease>();
    m_pasteKeys = std::make_unique<UnavailablePasteKeys>();
    if (!onWayland() && m_notchDesktop) {
        if (auto connection = XcbConnection::open(); connection.ok())
            m_pasteKeys = std::make_unique<XTestPasteKeys>(std::move(*connection));
        if (auto connection = XcbConnection::open(); connection.ok())
            m_frontmost = std::make_unique<X11FrontmostApp>(
                std::move(*connection),
                applicationDataFolders(variable("XDG_DATA_HOME"), variable("XDG_DATA_DIRS"), homeFolder(environment)),
                *m_background);
    }
    if (!m_frontmost) m_frontmost = std::make_unique<NoFrontmostApp>();
    // Windows need a display; without one the logging stand-in answers alerts.
    if (m_notchDesktop) {
        m_alerts = std::make_unique<QtAlertPresenter>();
        m_colorScheme = std::make_unique<PortalColorSchemeSetting>();
        m_settingsWindows = std::make_unique<QuickSettingsWindows>(m_colorScheme.get());
    } else {
        m_alerts = std::make_unique<UnboundAlertPresenter>();
    }
}

void LinuxPlatform::openSelectionReaders() {
    // Answers come back on the main thread through this object, which outlives the readers.
    m_selectionAnswers = std::make_unique<QObject>();
    const X11SelectionReader::Post post = [receiver = m_selectionAnswers.get()](std::function<void()> task) {
        QMetaObject::invokeMethod(receiver, std::move(task), Qt::QueuedConnection);
    };
    X11SelectionReader::Options options;
    if (xcb_connection_t* qt = qtXcbConnection()) {
        const xcb_setup_t* setup = xcb_get_setup(qt);
        options.ownClient = std::pair(setup->resource_id_base, setup->resource_id_mask);
    }
    for (const bool primary : {false, true}) {
        auto connection = XcbConnection::open();
        if (!connection.ok()) continue;
        options.primary = primary;
        (primary ? m_primaryReader : m_clipboardReader) = X11SelectionReader::open(std::move(*connection), options, post);
    }
    if (!m_clipboardReader || !m_primaryReader) {
        logWarning("app.nimbril.mac.app", "The clipboard is read as Qt reads it: the X server did not let it be read apart.");
        m_clipboardReader.reset();
        m_primaryReader.reset();
        return;
    }
    m_pasteText = std::make_unique<X11PasteTextReader>(*m_clipboardReader, *m_primaryReader, TextEntryQml::kPasteLimit);
    m_x11Clipboard = std::make_unique<X11SystemClipboard>(*m_clipboardReader, ClipboardReader::snapshotPlan(), *m_qtClipboard);
    // Qt's text fields ask the clipboard's owner whether it holds a text on every copy, each a wait
    // of up to five seconds on the main thread for an owner that does not answer; no view asks what
    // they learn, and the readers above tell of every copy.
    QGuiApplication::clipboard()->blockSignals(true);
    m_pasteFilter = std::make_unique<FieldPasteFilter>();
    qApp->installEventFilter(m_pasteFilter.get());
}

std::unique_ptr<HotKeyGrabber> LinuxPlatform::openHotKeyGrabber() {
    if (!onWayland() && m_notchDesktop) {
        if (auto connection = XcbConnection::open(); connection.ok())
            return std::make_unique<XcbHotKeyGrabber>(std::move(*connection));
    }
    return std::make_unique<UnavailableHotKeyGrabber>();
}

LinuxPlatform::~LinuxPlatform() {
    if (m_pasteFilter) qApp->removeEventFilter(m_pasteFilter.get());
    setLogSink(std::move(m_previousSink));
}

AppRoot::Platform LinuxPlatform::platform() { return platform(NIMBRIL_VERSION, NIMBRIL_BUILD); }

AppRoot::Platform LinuxPlatform::platform(std::string version, std::string build) {
    Environment environment = currentProcessEnvironment();
    const std::optional<std::filesystem::path> resources = resourcesFolder();
    const std::filesystem::path home = homeFolder(environment);
    const AgentPaths agentPaths = AgentPaths::resolved(environment, home);
    const std::filesystem::path autostartEntry = LaunchAtLogin::entryFile(
        SupportPaths::xdgFolder(SupportPaths::processEnvironment, "XDG_CONFIG_HOME", ".config"));
    // The support folder holds the stores' files down to Data/<source>/Artwork; the others are
    // single folders the application saves a file or two in.
    std::vector<AppRoot::Platform::SavedFolder> savedFolders{
        {SupportPaths::root(), 3}, {DefaultsSuites::folder(), 0}, {autostartEntry.parent_path(), 0}};
    for (const Agent agent : kAllAgents) savedFolders.push_back({agentPaths.agentFolder(agent), 0});
    if (m_imageAbilitiesFile) savedFolders.push_back({m_imageAbilitiesFile->parent_path(), 0});
    AppRoot::Platform platform{
        .services = {.clock = *m_clock,
                     .scheduler = *m_sourceScheduler,
                     .destinations = *m_destinations,
                     .events = *m_events,
                     .childProcesses = *m_childProcesses,
                     .web = *m_web,
                     .load = *m_load,
                     .power = *m_power,
                     .wake = *m_wake,
                     .media = *m_media,
                     .location = *m_location,
                     .geocoder = *m_geocoder,
                     .network = *m_network,
                     .audio = *m_soundHardware,
                     .bluetooth = *m_bluetooth,
                     .clipboard = {.clipboard = m_x11Clipboard ? *m_x11Clipboard : *m_qtClipboard,
                                   .images = *m_images,
                                   .paste = *m_pasteKeys,
                                   .frontmost = *m_frontmost},
                     .calendars = *m_calendars,
                     .tasks = *m_tasks,
                     .background = *m_background,
                     .sharing = *m_sharing,
                     .databases = *m_databases},
        .mainThreadScheduler = *m_mainThreadScheduler,
        .listener = *m_listener,
        .oauthListener = *m_oauthListener,
        .processes = *m_processes,
        .downloads = *m_downloads,
        // The keyring is asked off the main thread only: its prompt or a slow answer stalls nothing.
        .secrets = std::make_shared<BackgroundSecretsStore>(
            std::make_shared<SecretsStore>(AppProfile::profiled(AppProfile::kSecretsServicePrefix)), *m_background),
        .openSuite = [](std::string_view suiteName) { return DefaultsSuites::open(suiteName); },
        .profiled = [](std::string_view baseName) { return AppProfile::profiled(baseName); },
        .supportRoot = SupportPaths::root(),
        .agentPaths = agentPaths,
        .environment = environment,
        .bundledVesk = bundledProgram("vesk"),
        .bundledHookHelper = bundledProgram("nimbril-hook"),
        .version = std::move(version),
        .build = std::move(build),
        .folderWatchers = *m_folderWatchers,
        .session = *m_session,
        .resources = resources,
        .findNode = [context = m_mainThread.get(), resources, environment](
                        auto done) { findNodeInBackground(context, resources, environment, std::move(done)); },
        .reveal = [](const std::filesystem::path& folder) { revealInFileManager(folder); },
        .desktop = m_notchDesktop ? &m_notchDesktop->desktop() : nullptr,
        .settingsWindows = m_settingsWindows.get(),
        .alerts = *m_alerts,
        .sounds = *m_chimes,
        .changelog = NimbrilLinks::changelog(),
        .feedbackEndpoint = NimbrilLinks::feedback(),
        .recentLog = m_recentLog,
        .pdf = *m_pdf,
        .heap = *m_heap,
        .hotKeys = *m_hotKeys,
        .autostartEntry = autostartEntry,
        .trash =
            [](const std::filesystem::path& path) { return QFile::moveToTrash(QString::fromStdString(path.string())); },
        .folderChooser = qtFolderChooser(),
        .packageChooser = qtPackageChooser(),
        .covers = *m_covers,
        .cameras = *m_cameras,
        .images = m_imageCodec,
        .filePanels = *m_filePanels,
        .colorSampler = *m_colorSampler,
        .archives = *m_archives,
        .savedFolders = std::move(savedFolders),
    };
    std::error_code ignored;
    platform.program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return platform;
}

}  // namespace nimbril
