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
#include "app/platform/single_instance/instance_request.h"
#include "app/platform/system_events/system_events.h"
#include "app/platform/web_page_notice.h"
#include "app/render/qml_module.h"
#include "app/runtime/extension_host.h"
#include "app/sources/source_services.h"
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
class BrowserOAuthBroker;
class Cameras;
class CustomVeskStore;
class DefaultsStore;
class Downloader;
class ExchangeRateStore;
class ExtensionCatalog;
class ExtensionHost;
class FileDownloader;
class FilePanels;
class FirstRun;
class FolderAccess;
class FolderWatcherFactory;
class GlobalHotKeyManager;
class ImageCodec;
class LaunchAtLogin;
class LayoutStore;
class LoopbackListener;
class MirrorCamera;
class NotchCoordinator;
class NotchData;
struct NotchDirectory;
class PdfEngine;
class PreferencesStore;
class ProcessRunner;
class Prompter;
class QRImageFolder;
class QtNotchSites;
class RecentLog;
class Scheduler;
class ScreenColorSampler;
class SecretStoring;
class SessionMonitor;
class SettingsWindow;
class SettingsWindowFactory;
class Shell;
class SoundPlayer;
class SourceHost;
class ToolRegistry;
class ToolSessions;
class UrlCommands;
class VeskCommand;
class VeskListModel;
class VeskStore;
class WebPageOpener;
class ZipUnpacker;

// Every long-lived object of one run, built from one assembly per concern in a fixed order and
// connected there; this root only lays them out, starts them and stops them. The application
// builds it over the Linux backends (LinuxPlatform); tests over fakes. Main thread only.
class AppRoot {
public:
    // What differs between the application and a test: where files go and the platform's faces.
    // Every face is there: where the run has none of one it holds that face's stand-in (NoCameras,
    // NoFilePanels, ...), which answers as a desktop without it does. Everything referenced must
    // outlive the root; each face is held so that a test can put its own in place.
    struct Platform {
        // The services the built-in sources may draw on. The rest of the run takes the clock,
        // the destinations, the events, the child processes, the web client, the calendars and
        // the worker from here too, so each is given once.
        SourceServices services;
        // The main thread's waits (the sources' own, which count through sleep, are the services').
        std::reference_wrapper<Scheduler> mainThreadScheduler;
        std::reference_wrapper<LoopbackListener> listener;
        // The sign-in callback's own listener, on its fixed port beside the local API's.
        std::reference_wrapper<LoopbackListener> oauthListener;
        std::reference_wrapper<ProcessRunner> processes;
        // Extension packages from the public directory.
        std::reference_wrapper<FileDownloader> downloads;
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
        // The build number shown beside the version; empty when the build gave none.
        std::string build;
        // The extension runtime's outside: folder watching, the person's session, the
        // application's resources (its own extensions and maybe the runtime script), Node.js
        // found away from the main thread, and showing a folder in the file manager.
        std::reference_wrapper<FolderWatcherFactory> folderWatchers;
        std::reference_wrapper<SessionMonitor> session;
        std::optional<std::filesystem::path> resources;
        std::function<void(std::function<void(Result<std::filesystem::path, std::string>)> done)> findNode;
        std::function<void(const std::filesystem::path& folder)> reveal;
        // The desktop the notches show on; none where there is no X display. Its absence is not
        // a face answering less: without it no notch, window or view is made at all.
        NotchDesktop* desktop = nullptr;
        // The maker of the settings window the root's controller shows; none where there is no
        // display, and then no controller (or its panes' services) is made and the settings say in
        // the log that the run has none. A test may put a window of its own in place of the
        // controller's.
        SettingsWindowFactory* settingsWindows = nullptr;
        SettingsWindow* settingsWindow = nullptr;
        // Modal alerts (the stand-in answers their first button) and the chimes' player.
        std::reference_wrapper<AlertPresenter> alerts;
        std::reference_wrapper<SoundPlayer> sounds;
        // The makers' changelog, which the card after an update opens; none posts no card.
        std::optional<std::string> changelog;
        // The makers' feedback service (its report address); none fails every report as the
        // service not answering.
        std::optional<std::string> feedbackEndpoint;
        // The application's own recent log lines, for the diagnostics.
        std::reference_wrapper<const RecentLog> recentLog;
        // Where the system's name and the computer's model are read.
        std::filesystem::path osRelease = "/etc/os-release";
        std::filesystem::path productName = "/sys/class/dmi/id/product_name";
        // The PDF library behind the PDF tool; without the image codec as well that tool stays a
        // placeholder.
        std::reference_wrapper<const PdfEngine> pdf;
        // Gives the heap's free pages back to the system once start-up has settled and after the
        // open panel closes.
        std::reference_wrapper<HeapRelease> heap;
        // Ends the run (the event loop) once quitting has finished; nothing in tests.
        std::function<void()> exit = [] {};
        // The desktop's system-wide keys.
        std::reference_wrapper<GlobalHotKeyManager> hotKeys;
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
        // Where the notch's views fetch media covers from the web.
        std::reference_wrapper<Downloader> covers;
        // The computer's cameras, for the mirror.
        std::reference_wrapper<Cameras> cameras;
        // The image library behind the image tool; none leaves the tool a placeholder.
        std::shared_ptr<const ImageCodec> images;
        // The open and save dialogs of tool forms and the layout editor.
        std::reference_wrapper<FilePanels> filePanels;
        // The desktop's screen colour picker; one that is not available leaves colour fields
        // without an eyedropper.
        std::reference_wrapper<ScreenColorSampler> colorSampler;
        // What unpacks extension package files; without the library a package file fails its
        // review (folders install all the same).
        std::reference_wrapper<const ZipUnpacker> archives;
        // The folders the application saves its own files in, each with how many levels of folders
        // below it are its too: a start removes there what saves cut short by the end of their
        // process (a kill, a crash) left. None in tests that give none.
        struct SavedFolder {
            std::filesystem::path folder;
            int depth = 0;
        };
        std::vector<SavedFolder> savedFolders;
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
    // the runtime shuts down); `done` runs once the runtime has ended. Once only: a later call
    // runs `done` at once.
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
    // The extension directory as the notches offer it.
    NotchDirectory& notchDirectory();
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
    // What one concern asks of another made after it: the sources' and the extensions' requests
    // of the notches and the shell, the extensions' tools, and the settings the store, the hot
    // keys and the sounds follow.
    void connect();
    // Everything ends, in the one order written there.
    void shutDown();

    Platform m_platform;
    LaunchOptions m_options;
    // Counted in by the settings window, the alerts and the updater; ends after all of them.
    AppActivation m_activation;
    // Made in this order; they end in the order shutDown() gives.
    std::unique_ptr<DataAssembly> m_data;
    std::unique_ptr<ExtensionsAssembly> m_extensions;
    std::unique_ptr<SourcesAssembly> m_sources;
    std::unique_ptr<ToolsAssembly> m_tools;
    std::unique_ptr<SettingsAssembly> m_settings;
    std::unique_ptr<ShellAssembly> m_shell;
    std::unique_ptr<FirstRunAssembly> m_firstRun;
    std::unique_ptr<LifecycleAssembly> m_lifecycle;
    std::unique_ptr<NotchAssembly> m_notch;
    bool m_started = false;
};

}  // namespace nimbril
