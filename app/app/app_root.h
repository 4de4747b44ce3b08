#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app/engine_heap_release.h"
#include "app/app/launch_options.h"
#include "app/app/notch_desktop.h"
#include "app/base/result.h"
#include "app/integrations/agent_paths.h"
#include "app/layout/arrangement.h"
#include "app/notch/vesk_interactions.h"
#include "app/platform/memory/settled_heap_release.h"
#include "app/platform/pasteboard/clipboard_services.h"
#include "app/platform/single_instance/instance_request.h"
#include "app/platform/system_events/system_events.h"
#include "app/platform/web_page_notice.h"
#include "app/render/qml_module.h"
#include "app/runtime/extension_host.h"
#include "app/settings/panes/feedback_pane_presenter.h"
#include "app/settings/vesks_pane_services.h"
#include "app/shell/app_activation.h"
#include "app/shell/app_updater.h"

namespace nimbril {

struct DataAssembly;
struct ExtensionsAssembly;
struct FirstRunAssembly;
struct LifecycleAssembly;
struct NotchAssembly;
struct SettingsAssembly;
struct ShellAssembly;
struct SourcesAssembly;
struct ToolsAssembly;

class AgentIntegrations;
class AgentQuestions;
class AlertPresenter;
class AppSettingsObject;
class ArrangementModels;
class AudioHardware;
class BackgroundWork;
class BluetoothDevices;
class BrowserOAuthBroker;
class CalendarStore;
class Cameras;
class ChildProcessLauncher;
class Clock;
class CustomVeskStore;
class DatabaseReader;
class DefaultsStore;
class Downloader;
class ExchangeRateStore;
class ExtensionCatalog;
class ExtensionHost;
class FileDownloader;
class FilePanels;
class FileSharing;
class FirstRun;
class FolderAccess;
class FolderWatcherFactory;
class GlobalHotKeyManager;
class HttpClient;
class ImageCodec;
class LaunchAtLogin;
class LayoutStore;
class LocationService;
class LoopbackListener;
class MediaPlayers;
class MirrorCamera;
class NetworkReachability;
class NotchCoordinator;
class NotchData;
class PdfEngine;
class PowerSources;
class PreferencesStore;
class ProcessRunner;
class Prompter;
class QRImageFolder;
class QtNotchSites;
class RecentLog;
class RemindersBackend;
class Scheduler;
class ScreenColorSampler;
class SecretStoring;
class SessionMonitor;
class SettingsWindow;
class SettingsWindowFactory;
class Shell;
class SoundPlayer;
class SourceHost;
class SystemDestinations;
class SystemEvents;
class SystemLoad;
class ToolRegistry;
class ToolSessions;
class UrlCommands;
class VeskCommand;
class VeskListModel;
class VeskStore;
class WakeHolding;
class WebPageOpener;
class ZipUnpacker;

// Every long-lived object of one run, built from one assembly per concern in a fixed order and
// connected there; this root only lays them out, starts them and stops them. The application
// builds it over the Linux backends (LinuxPlatform); tests over fakes. Main thread only.
class AppRoot {
public:
    // What differs between the application and a test: where files go and the platform's faces.
    // Everything referenced must outlive the root.
    struct Platform {
        const Clock& clock;
        Scheduler& scheduler;
        // The built-in sources' waits, which go on counting while the computer sleeps.
        Scheduler& sourceScheduler;
        LoopbackListener& listener;
        // The sign-in callback's own listener, on its fixed port beside the local API's.
        LoopbackListener& oauthListener;
        // Held so a test can put its own in place of the platform's (the web client and the
        // destinations are the roads out of the computer).
        std::reference_wrapper<SystemDestinations> destinations;
        ProcessRunner& processes;
        ChildProcessLauncher& childProcesses;
        SystemEvents& events;
        std::reference_wrapper<HttpClient> web;
        // Extension packages from the public directory; held like `web`, so a test can answer the
        // directory's addresses with its own files.
        std::reference_wrapper<FileDownloader> downloads;
        SystemLoad& load;
        std::shared_ptr<SecretStoring> secrets;
        // Opens a user-defaults suite by its (profiled) name.
        std::function<std::shared_ptr<DefaultsStore>(std::string_view suiteName)> openSuite;
        // Names a suite or secrets service for the active profile.
        std::function<std::string(std::string_view baseName)> profiled;
        std::filesystem::path supportRoot;  // the profile's own folder
        AgentPaths agentPaths;
        Environment environment;  // what child programs start from
        std::optional<std::filesystem::path> bundledVesk;
        std::optional<std::filesystem::path> bundledHookHelper;
        std::string version;
        // The extension runtime's outside: folder watching, the person's session, the
        // application's resources (its own extensions and maybe the runtime script), Node.js
        // found away from the main thread, and showing a folder in the file manager.
        FolderWatcherFactory& folderWatchers;
        SessionMonitor& session;
        std::optional<std::filesystem::path> resources;
        std::function<void(std::function<void(Result<std::filesystem::path, std::string>)> done)> findNode;
        std::function<void(const std::filesystem::path& folder)> reveal;
        // The desktop the notches show on; none where there is no X display (no notch then).
        NotchDesktop* desktop = nullptr;
        // The settings window, modal alerts and the chimes' player; none says in the log that
        // the run has none (alerts then answer their first button, chimes stay silent).
        SettingsWindow* settingsWindow = nullptr;
        AlertPresenter* alerts = nullptr;
        // Makes the settings window the root's controller shows, where settingsWindow is none.
        SettingsWindowFactory* settingsWindows = nullptr;
        SoundPlayer* sounds = nullptr;
        // The makers' changelog, which the card after an update opens; none posts no card.
        std::optional<std::string> changelog;
        // The makers' feedback service (its report address); none fails every report as the
        // service not answering.
        std::optional<std::string> feedbackEndpoint;
        // The application's own recent log lines, for the diagnostics; none has none.
        const RecentLog* recentLog = nullptr;
        // Where the system's name and the computer's model are read.
        std::filesystem::path osRelease = "/etc/os-release";
        std::filesystem::path productName = "/sys/class/dmi/id/product_name";
        // The computer's power and what holds it awake; without them the Battery source shows
        // nothing and Keep Awake cannot turn on.
        PowerSources* power = nullptr;
        WakeHolding* wake = nullptr;
        // The PDF library behind the PDF tool; without it (or the image codec) that tool stays a
        // placeholder.
        const PdfEngine* pdf = nullptr;
        // Gives the heap's free pages back to the system once start-up has settled and after the
        // open panel closes; none keeps them.
        HeapRelease* heap = nullptr;
        // Ends the run (the event loop) once quitting has finished; nothing in tests.
        std::function<void()> exit = [] {};
        // The desktop's system-wide keys; none registers no hot keys.
        GlobalHotKeyManager* hotKeys = nullptr;
        // The session's autostart entry that starts `program` at login; none in tests, where
        // launch at login then reads off and is never written.
        std::optional<std::filesystem::path> autostartEntry;
        std::filesystem::path program;
        // Moves a file or folder to the desktop's trash; false when it could not.
        std::function<bool(const std::filesystem::path&)> trash = [](const std::filesystem::path&) { return false; };
        // Asks the person to pick a folder an extension may read; none grants only what can be
        // read already.
        std::function<void(const std::filesystem::path& start, const std::string& message,
                           std::function<void(std::optional<std::filesystem::path>)> done)>
            folderChooser;
        // Asks the person to pick an extension package without blocking; none leaves the Vesks
        // pane without "Install…".
        std::function<void(std::function<void(std::optional<std::filesystem::path>)> done)> packageChooser;
        // The desktop's media players; without them Now Playing sends no commands.
        MediaPlayers* media = nullptr;
        // Where the computer is and whether the network is up; without them Weather cannot use
        // "My Location" and retries only on its own timer.
        LocationService* location = nullptr;
        NetworkReachability* network = nullptr;
        // The sound hardware and Bluetooth; without them the Sound source shows nothing, or
        // offers no headphones.
        AudioHardware* audio = nullptr;
        BluetoothDevices* bluetooth = nullptr;
        // The clipboard and what goes with it; without a clipboard the history records nothing.
        ClipboardServices clipboard;
        // The person's calendars; without them the Calendar source shows no accounts.
        CalendarStore* calendars = nullptr;
        // Slow work off the main thread; none copies shelf files on the main thread.
        BackgroundWork* background = nullptr;
        // Sending files nearby; none leaves the shelf's AirDrop silent.
        FileSharing* sharing = nullptr;
        // The desktop's task lists; without them the Checklist kept in Tasks finds no lists.
        RemindersBackend* tasks = nullptr;
        // Where the notch's views fetch media covers from the web; without it they show covers
        // from files only.
        Downloader* covers = nullptr;
        // The computer's cameras, for the mirror; without them its camera never starts.
        Cameras* cameras = nullptr;
        // The image library behind the image tool; without it the tool stays a placeholder.
        std::shared_ptr<const ImageCodec> images;
        // The open and save dialogs of tool forms and the layout editor; none offers no dialog.
        FilePanels* filePanels = nullptr;
        // The desktop's screen colour picker; none leaves colour fields without an eyedropper.
        ScreenColorSampler* colorSampler = nullptr;
        // Other programs' databases, read-only; without them the AI usage card finds no Cursor
        // sign-in.
        const DatabaseReader* databases = nullptr;
        // What unpacks extension package files; without it a package file fails its review
        // (folders install all the same).
        const ZipUnpacker* archives = nullptr;
    };

    // `options` are the command line's: "--skip-onboarding" already decides the layout a
    // missing layout file gives.
    explicit AppRoot(Platform platform, LaunchOptions options = {});
    ~AppRoot();
    AppRoot(const AppRoot&) = delete;
    AppRoot& operator=(const AppRoot&) = delete;

    // Launch, in order: the store's settings and the sounds, the notches on the desktop, the
    // observation of peeks, the sample cards when asked, the agents' statuses and the installed
    // tool copy, the layout's migration, the extension host with the local API, the layout
    // applied and followed, then the card after an update.
    void start(const LaunchOptions& options);
    // Quit: the sources stop, then the extension host (held requests end, the server closes,
    // the runtime shuts down); `done` runs once the runtime has ended.
    void stop(std::function<void()> done = {});

    // Quit asked for (the Quit command, SIGTERM, SIGINT): the sources stop, the extension host
    // gets five seconds, then the platform's `exit` runs, once.
    void requestQuit();
    // What a later launch handed over: links, opened files, or a plain reopen, which shows a
    // hidden notch again or else opens the settings. Answers the requests it did not take.
    std::vector<InstanceRequest> handle(const std::vector<InstanceRequest>& requests);
    void reopen();
    UrlCommands& urlCommands();
    // The onboarding of this run; none before it is made or when none was started.
    FirstRun* firstRun() const;
    // The update check, made on first use (at launch, or by an earlier quit).
    AppUpdater& updater();
    // Brings the three system-wide keys in line with the settings.
    void registerHotKeys();

    LaunchAtLogin& launchAtLogin();
    const AppActivation& activation() const { return m_activation; }
    // Uninstalling, first step: the agents' hooks come out and launch at login goes off; one
    // sentence per agent that failed. Then, only when none failed, the second: an installed
    // copy goes to the trash, and the application quits either way.
    std::vector<std::string> removeHooks();
    bool isInstalledCopy() const;
    void trashAndQuit();

    VeskStore& store();
    const AppSettingsObject& settings() const;
    AppSettingsObject& settings();
    PreferencesStore& preferences();
    SourceHost& sourceHost();
    ExtensionHost& extensionHost();
    // The extensions' sign-ins; its summaries-changed news redraws the sign-in rows.
    BrowserOAuthBroker& signIns();
    LayoutStore& layoutStore();
    CustomVeskStore& customVesks();
    AgentIntegrations& agentIntegrations();
    AgentQuestions& agentQuestions();
    VeskCommand& veskCommand();
    ToolRegistry& tools();
    // The sessions of open and remembered tools.
    ToolSessions& toolSessions();
    // The mirror's camera state and the teleprompter's rolling state, which outlive their pages.
    MirrorCamera& mirrorCamera();
    Prompter& prompter();
    // The folder the QR tool writes its codes into.
    QRImageFolder& qrImageFolder();
    // The day's currency rates: the one store the sources and the tools share.
    ExchangeRateStore& exchangeRates();
    WebPageOpener& webPages();
    // Posted whenever the application opens a web page: a card's link, an extension, a sign-in.
    WebPageNotice& webPageNotice();
    // What presses, the card menu and the layout do.
    Shell& shell();
    // The public extension directory, made on first use: its listings cached in the support
    // folder's directory.json.
    ExtensionCatalog& extensionCatalog();
    // What every notch reads, and the record through which its views report.
    NotchData& notchData();
    const VeskInteractions& interactions() const;
    // The Qt face of the cards and of their arrangement.
    VeskListModel& veskList();
    ArrangementModels& arrangementModels();
    // The notches on the desktop; null without one.
    NotchCoordinator* notches();
    QtNotchSites* notchSites();
    // Where extensions ask for folders; a request the person must answer closes the notch first.
    FolderAccess& folderAccess();

    // The cards of the moment placed by the person's layout.
    Arrangement arrangement() const;

    // The diagnostics a feedback report carries: versions, the system, what is placed, the
    // extensions, the last half hour of the log and the latest crash, the home folder masked.
    std::string feedbackDiagnostics() const;

private:
    // Settings changes the store, the hot keys and the sounds follow.
    void connectSettings();
    // The extension host stops (once) and `stopped` runs when it has.
    void stopHost(std::function<void()> stopped);

    Platform m_platform;
    LaunchOptions m_options;
    // The assemblies, in the order they end in reverse: each holds parts of those above it, and
    // the notch's go before the stores and hosts they observe. The first run is made before the
    // lifecycle and the notch, which reach it, but ends first.
    std::unique_ptr<DataAssembly> m_data;
    std::unique_ptr<ExtensionsAssembly> m_extensions;
    std::unique_ptr<SourcesAssembly> m_sources;
    std::unique_ptr<ToolsAssembly> m_tools;
    std::unique_ptr<ShellAssembly> m_shell;
    std::unique_ptr<NotchAssembly> m_notch;
    // After the notch that holds it; the settings window, the alerts and the updater count in it.
    AppActivation m_activation;
    std::unique_ptr<SettingsAssembly> m_settings;
    std::unique_ptr<LifecycleAssembly> m_lifecycle;
    std::unique_ptr<FirstRunAssembly> m_firstRun;
    bool m_started = false;
};

}  // namespace nimbril
