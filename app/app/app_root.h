#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
#include "app/shell/app_updater.h"

namespace nimbril {

class BackgroundWork;
class Cameras;
class ImageCodec;
class MirrorCamera;
class Prompter;
class QRImageFolder;
class BoundedFileReader;
class Downloader;
class FileSharing;

class AgentIntegrations;
class AlertPresenter;
class BuiltinSourcesPort;
class CoordinatorNotches;
class DemoSource;
class ExtensionsPort;
class SettingsWindow;
class RecentLog;
class Shell;
class SoundPlayer;
class ApplicationKeyFilter;
class AgentQuestions;
class AppSettingsObject;
class ArrangementModels;
class ArtworkCache;
class FileDragBackend;
class LinkOpener;
class CalendarStore;
class RemindersBackend;
class ChildProcessLauncher;
class ImageCodec;
class PdfEngine;
class Clock;
class DefaultsStore;
class DevelopmentLog;
class ExchangeRateStore;
class ExtensionCatalog;
class ExtensionHost;
class FileDownloader;
class FolderAccess;
class FolderWatcherFactory;
class CustomVeskStore;
class HttpClient;
class LayoutStore;
class LoopbackListener;
class OAuthCallbackServer;
class OAuthTransport;
class BrowserOAuthBroker;
class NotchCoordinator;
class NotchData;
class NotchHint;
class NotchViewModel;
struct NotchViewParts;
class PopUpMenu;
class FilePanels;
class ScreenColorSampler;
class AudioHardware;
class BluetoothDevices;
class MediaPlayers;
class PowerSources;
class PreferencesStore;
class QuitSequence;
class UrlCommands;
class GlobalHotKeyManager;
class LaunchAtLogin;
class FirstRun;
class FirstRunLauncher;
class FirstRunSteering;
class FirstRunStageFace;
class FirstRunStageObject;
class ConnectStepObject;
class IntegrationsFirstRunAgents;
class DatabaseReader;
class LocationService;
class NetworkReachability;
class ProcessRunner;
class QtNotchSites;
class Scheduler;
class SecretStoring;
class SessionMonitor;
class SettingsWindowController;
class SettingsWindowFrameStore;
class SoundPreviewing;
class SettingsWindowFactory;
class SourceHost;
class SystemDestinations;
class SystemEvents;
class SystemLoad;
class ToolRegistry;
class ToolSessions;
class VeskCommand;
class VeskListModel;
class VeskStore;
class WakeHolding;
class WatchedPointer;
class WebPageOpener;
class AgentDirectory;
class AgentExtensionPlacement;
class AgentQuestionDirectory;
class VeskCommandDirectory;
class Pasteboard;
class ZipUnpacker;
struct PaneServices;

// Every long-lived object of one run, built here in a fixed order and connected here and nowhere
// else. The application builds it over the Linux backends (LinuxPlatform); tests over fakes.
// Main thread only.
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
    // hidden notch again or else opens the settings.
    void handle(const std::vector<InstanceRequest>& requests);
    void reopen();
    UrlCommands& urlCommands() { return *m_urlCommands; }
    // The onboarding of this run; none before it is made or when none was started.
    FirstRun* firstRun() const;
    // The update check, made on first use (at launch, or by an earlier quit).
    AppUpdater& updater();
    // Brings the three system-wide keys in line with the settings.
    void registerHotKeys();

    LaunchAtLogin& launchAtLogin() { return *m_launchAtLogin; }
    const AppActivation& activation() const { return m_activation; }
    // Uninstalling, first step: the agents' hooks come out and launch at login goes off; one
    // sentence per agent that failed. Then, only when none failed, the second: an installed
    // copy goes to the trash, and the application quits either way.
    std::vector<std::string> removeHooks();
    bool isInstalledCopy() const;
    void trashAndQuit();

    VeskStore& store() { return *m_store; }
    const AppSettingsObject& settings() const { return *m_settings; }
    AppSettingsObject& settings() { return *m_settings; }
    PreferencesStore& preferences() { return *m_preferences; }
    SourceHost& sourceHost() { return *m_sourceHost; }
    ExtensionHost& extensionHost() { return *m_extensionHost; }
    // The extensions' sign-ins; its summaries-changed news redraws the sign-in rows.
    BrowserOAuthBroker& signIns() { return *m_oauthBroker; }
    LayoutStore& layoutStore() { return *m_layoutStore; }
    CustomVeskStore& customVesks() { return *m_customVesks; }
    AgentIntegrations& agentIntegrations() { return *m_agentIntegrations; }
    AgentQuestions& agentQuestions() { return *m_agentQuestions; }
    VeskCommand& veskCommand() { return *m_veskCommand; }
    ToolRegistry& tools() { return *m_tools; }
    // The sessions of open and remembered tools.
    ToolSessions& toolSessions() { return *m_toolSessions; }
    // The mirror's camera state and the teleprompter's rolling state, which outlive their pages.
    MirrorCamera& mirrorCamera() { return *m_mirrorCamera; }
    Prompter& prompter() { return *m_prompter; }
    // The folder the QR tool writes its codes into.
    QRImageFolder& qrImageFolder() { return *m_qrFolder; }
    // The day's currency rates: the one store the sources and the tools share.
    ExchangeRateStore& exchangeRates() { return *m_exchangeRates; }
    WebPageOpener& webPages() { return *m_webPages; }
    // Posted whenever the application opens a web page: a card's link, an extension, a sign-in.
    WebPageNotice& webPageNotice() { return m_webPageNotice; }
    // What presses, the card menu and the layout do.
    Shell& shell() { return *m_shell; }
    // The public extension directory, made on first use: its listings cached in the support
    // folder's directory.json.
    ExtensionCatalog& extensionCatalog();
    // What every notch reads, and the record through which its views report.
    NotchData& notchData() { return *m_notchData; }
    const VeskInteractions& interactions() const { return m_interactions; }
    // The Qt face of the cards and of their arrangement.
    VeskListModel& veskList() { return *m_veskList; }
    ArrangementModels& arrangementModels() { return *m_arrangementModels; }
    // The notches on the desktop; null without one.
    NotchCoordinator* notches() { return m_notchCoordinator.get(); }
    QtNotchSites* notchSites() { return m_notchSites.get(); }
    // Where extensions ask for folders; a request the person must answer closes the notch first.
    FolderAccess& folderAccess() { return *m_folderAccess; }

    // The cards of the moment placed by the person's layout.
    Arrangement arrangement() const;

    // The diagnostics a feedback report carries: versions, the system, what is placed, the
    // extensions, the last half hour of the log and the latest crash, the home folder masked.
    std::string feedbackDiagnostics() const;

private:
    // The diagnostics' main-thread part (versions, system, layout, extensions) and the part a
    // worker reads (the log and the crash folder).
    FeedbackDiagnostics::Inputs feedbackInputs() const;
    std::function<FeedbackPanePresenter::SlowDiagnostics()> feedbackSlowDiagnostics() const;
    ExtensionHost::Services extensionServices();
    // The registry of built-in and extension tools, and the sessions that run them.
    void makeTools();
    // The run's cameras: the platform's, else none that ever start.
    Cameras& cameras();
    // The panel closed on its own or was collapsed: the camera goes, a roll pauses where it stands.
    void panelHidden();
    // The browser sign-in broker the extension host owns, over the sign-in listener, the web
    // client and the secrets store.
    std::shared_ptr<OAuthBroker> makeOAuthBroker();
    void connectSources();
    void makeShell();
    // The Agents, Command Line, Feedback and About panes' services, over the run's agents, vesk
    // command, diagnostics and feedback service.
    void makePaneServices();
    void connectSettings();
    VesksPaneServices vesksPaneServices();
    void toggleHidden();
    void makeFirstRun();
    void hostFirstRun(FirstRun& firstRun);
    void firstRunSourcesChanged();
    void makeLifecycle();
    SettingsWindow& settingsWindow();
    // Launch step 3: the stored muted sources, the bare webhook key read as the sender-less one.
    void loadMutedSources();
    // Shows a hidden notch, follows the pointer, and then `action` on the active notch.
    void onActiveNotch(const std::function<void(class NotchWindowController&)>& action);
    void makeNotches(NotchDesktop& desktop);
    // What each notch window's view reads besides its view model, its menus through `menu`.
    std::function<NotchViewParts(NotchViewModel&)> notchViewMaker(PopUpMenu& menu);
    void connectNotches(NotchDesktop& desktop);
    // Hands the views' module this run's link road, covers, clock and file drags.
    void bindViewServices();
    AlertPresenter& alerts();

    Platform m_platform;
    LaunchOptions m_options;
    // Made first: the openers hold it to the end.
    WebPageNotice m_webPageNotice;
    std::unique_ptr<VeskStore> m_store;
    std::unique_ptr<LaunchAtLogin> m_launchAtLogin;
    std::shared_ptr<DefaultsStore> m_settingsSuite;
    std::unique_ptr<AppSettingsObject> m_settings;
    std::unique_ptr<AgentIntegrations> m_agentIntegrations;
    std::unique_ptr<VeskCommand> m_veskCommand;
    std::unique_ptr<AgentQuestions> m_agentQuestions;
    std::shared_ptr<PreferencesStore> m_preferences;
    std::unique_ptr<DevelopmentLog> m_developmentLog;
    std::unique_ptr<FolderAccess> m_folderAccess;
    // The sign-ins' token transport and callback server, which the host's broker uses to the end.
    std::unique_ptr<OAuthTransport> m_oauthTransport;
    std::unique_ptr<OAuthCallbackServer> m_oauthServer;
    BrowserOAuthBroker* m_oauthBroker = nullptr;  // owned by the extension host
    std::unique_ptr<ExtensionHost> m_extensionHost;
    // The day's currency rates, shared by everything that converts money; made before the sources.
    std::unique_ptr<ExchangeRateStore> m_exchangeRates;
    // The custom vesks: polled by their source, edited in the Vesks pane.
    std::shared_ptr<CustomVeskStore> m_customVesks;
    std::unique_ptr<SourceHost> m_sourceHost;
    std::unique_ptr<LayoutStore> m_layoutStore;
    // The call tools' states, made before the tools and ended after them.
    std::unique_ptr<Cameras> m_noCameras;
    std::unique_ptr<MirrorCamera> m_mirrorCamera;
    std::unique_ptr<Prompter> m_prompter;
    std::shared_ptr<QRImageFolder> m_qrFolder;
    // The notch's objects; the models, made last, observe the stores and go first.
    std::unique_ptr<ToolRegistry> m_tools;
    std::unique_ptr<ToolSessions> m_toolSessions;
    std::unique_ptr<WebPageOpener> m_webPages;
    std::unique_ptr<ExtensionCatalog> m_extensionCatalog;
    std::unique_ptr<NotchData> m_notchData;
    std::unique_ptr<BuiltinSourcesPort> m_builtinsPort;
    std::unique_ptr<ExtensionsPort> m_extensionsPort;
    std::unique_ptr<SettingsWindow> m_unboundSettingsWindow;
    std::unique_ptr<AlertPresenter> m_unboundAlerts;
    std::unique_ptr<SoundPlayer> m_silentSounds;
    SoundPlayer* m_sounds = nullptr;
    // The General pane's preview, through the same player.
    std::unique_ptr<SoundPreviewing> m_soundPreview;
    // Where the settings window was left, in the settings suite.
    std::unique_ptr<SettingsWindowFrameStore> m_settingsFrames;
    std::shared_ptr<Shell> m_shell;
    std::unique_ptr<DemoSource> m_demo;
    std::unique_ptr<EngineHeapRelease> m_viewsHeapRelease;
    std::unique_ptr<SettledHeapRelease> m_heapRelease;
    VeskInteractions m_interactions;
    std::unique_ptr<VeskListModel> m_veskList;
    std::unique_ptr<ArrangementModels> m_arrangementModels;
    // What the views reach through their module, for as long as any view lives; the module's
    // services before this root, given back when it ends.
    std::unique_ptr<BoundedFileReader> m_coverFiles;
    std::unique_ptr<Downloader> m_noCoverDownloads;
    std::unique_ptr<ArtworkCache> m_artwork;
    std::unique_ptr<LinkOpener> m_viewLinks;
    std::unique_ptr<FileDragBackend> m_fileDrags;
    std::optional<QmlModule::Services> m_previousViewServices;
    // The notch windows, made only on a desktop; the coordinator goes first.
    std::unique_ptr<WatchedPointer> m_pointer;
    std::unique_ptr<QtNotchSites> m_notchSites;
    std::unique_ptr<ApplicationKeyFilter> m_keyFilter;
    std::unique_ptr<NotchHint> m_notchHint;
    std::unique_ptr<NotchCoordinator> m_notchCoordinator;
    std::unique_ptr<CoordinatorNotches> m_shellNotches;
    AppActivation m_activation;
    // The Agents and Command Line panes' faces of the agents, the vesk command and the clipboard;
    // before the settings window that borrows them.
    std::unique_ptr<AgentDirectory> m_agentDirectory;
    std::unique_ptr<AgentQuestionDirectory> m_questionDirectory;
    std::unique_ptr<VeskCommandDirectory> m_veskCommandDirectory;
    std::unique_ptr<Pasteboard> m_noDesktopPasteboard;
    // Where connecting an agent, in the first run or the Agents pane, puts its extension.
    std::unique_ptr<AgentExtensionPlacement> m_agentPlacement;
    std::unique_ptr<PaneServices> m_paneServices;
    // After the activation they count in.
    std::unique_ptr<SettingsWindowController> m_settingsWindow;
    std::unique_ptr<AlertPresenter> m_alerts;
    std::unique_ptr<AppUpdater> m_updater;
    std::unique_ptr<UrlCommands> m_urlCommands;
    std::unique_ptr<IntegrationsFirstRunAgents> m_firstRunAgents;
    std::unique_ptr<BackgroundWork> m_inlineFirstRunWork;
    // Reads the feedback diagnostics at once where the platform has no worker.
    std::unique_ptr<BackgroundWork> m_inlineFeedbackWork;
    std::unique_ptr<FirstRunLauncher> m_firstRunLauncher;
    std::optional<std::uint64_t> m_firstRunCards;
    std::unique_ptr<FirstRunSteering> m_firstRunSteering;
    std::shared_ptr<FirstRunStageFace> m_firstRunStage;
    // The connect step's object goes after the stage object that points at it.
    std::unique_ptr<ConnectStepObject> m_connectStep;
    std::unique_ptr<FirstRunStageObject> m_firstRunView;
    // The agents' hooks changing reach the playing onboarding.
    Subscription m_firstRunAgentChanges;
    std::unique_ptr<QuitSequence> m_quit;
    SystemEvents::Subscription m_wakes;
    Subscription m_webPagesToNotches;
    bool m_notchesStarted = false;
    bool m_started = false;
};

}  // namespace nimbril
