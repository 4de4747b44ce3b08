#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app/assembly_support.h"
#include "app/integrations/agent_paths.h"
#include "app/settings/panes/feedback_pane_presenter.h"
#include "app/settings/vesks_pane_services.h"
#include "app/shell/feedback_diagnostics.h"

namespace nimbril {

class AgentDirectory;
class AgentExtensionPlacement;
class AgentIntegrations;
class AgentQuestionDirectory;
class AgentQuestions;
class AlertPresenter;
class AppActivation;
class AppSettingsObject;
class BackgroundWork;
class BrowserOAuthBroker;
class Clock;
class CustomVeskStore;
class DefaultsStore;
class ExtensionCatalog;
class ExtensionHost;
class HttpClient;
class LaunchAtLogin;
class LayoutStore;
class Pasteboard;
class RecentLog;
class Scheduler;
class SettingsWindow;
class SettingsWindowController;
class SettingsWindowFactory;
class SettingsWindowFrameStore;
class SoundPlayer;
class SoundPreviewing;
class SourceHost;
class VeskCommand;
class VeskCommandDirectory;
class WebPageOpener;
class ZipUnpacker;
struct PaneServices;

// The settings window and its panes, the modal alerts and the run's sound player (the General
// pane previews through it), with the stand-ins a run without them uses.
struct SettingsAssembly {
    // What the About pane does, which the shell's lifecycle carries out.
    struct Uninstalling {
        std::function<std::vector<std::string>()> removeHooks;
        std::function<bool()> isInstalledCopy;
        std::function<void()> trashAndQuit;
    };
    struct Ports {
        const Clock& clock;
        Scheduler& scheduler;
        HttpClient& web;
        // A test's own settings window in place of the controller's; else the maker of the one the
        // controller shows; none of either says so in the log.
        SettingsWindow* settingsWindow = nullptr;
        SettingsWindowFactory* settingsWindows = nullptr;
        AlertPresenter& alerts;
        SoundPlayer& sounds;
        // The desktop's clipboard; none keeps a copy in memory.
        Pasteboard* pasteboard = nullptr;
        BackgroundWork& background;
        std::function<void(std::function<void(std::optional<std::filesystem::path>)> done)> packageChooser;
        const ZipUnpacker& archives;
        std::filesystem::path supportRoot;
        Environment environment;
        std::string version;
        // Empty when the build gave none.
        std::string build;
        std::optional<std::string> feedbackEndpoint;
        const RecentLog& recentLog;
        std::filesystem::path osRelease;
        std::filesystem::path productName;
        // What the panes show and change: the settings, launch at login, the agents and their
        // questions, the vesk command, the extensions with their sign-ins and their directory
        // (made on first use), the built-in sources, the layout and the custom vesks.
        AppSettingsObject& settings;
        LaunchAtLogin& launchAtLogin;
        DefaultsStore& settingsSuite;
        AgentIntegrations& agents;
        AgentQuestions& questions;
        VeskCommand& veskCommand;
        WebPageOpener& webPages;
        ExtensionHost& extensions;
        BrowserOAuthBroker& signIns;
        std::function<ExtensionCatalog&()> catalog;
        SourceHost& sources;
        LayoutStore& layouts;
        CustomVeskStore& customVesks;
        // What an open window and an alert hold, the uninstalling the About pane asks for, and the
        // notches the layout editor opens in.
        AppActivation& activation;
        Uninstalling uninstalling;
        NotchLookup notches;
    };

    explicit SettingsAssembly(Ports ports);
    ~SettingsAssembly();
    SettingsAssembly(const SettingsAssembly&) = delete;
    SettingsAssembly& operator=(const SettingsAssembly&) = delete;

    SettingsWindow& window();
    AlertPresenter& alertPresenter() { return *alerts; }
    SoundPlayer& soundPlayer() { return ports.sounds; }

    // The diagnostics a feedback report carries: versions, the system, what is placed, the
    // extensions, the last half hour of the log and the latest crash, the home folder masked.
    std::string feedbackDiagnostics() const;

    Ports ports;
    std::unique_ptr<SettingsWindow> unboundSettingsWindow;
    std::unique_ptr<SoundPreviewing> soundPreview;
    // Where the settings window was left, in the settings suite.
    std::unique_ptr<SettingsWindowFrameStore> frames;
    // The Agents and Command Line panes' faces of the agents, the vesk command and the clipboard;
    // before the settings window that borrows them.
    std::unique_ptr<AgentDirectory> agentDirectory;
    std::unique_ptr<AgentQuestionDirectory> questionDirectory;
    std::unique_ptr<VeskCommandDirectory> veskCommandDirectory;
    std::unique_ptr<Pasteboard> noDesktopPasteboard;
    // Where connecting an agent, in the first run or the Agents pane, puts its extension.
    std::unique_ptr<AgentExtensionPlacement> agentPlacement;
    std::unique_ptr<PaneServices> paneServices;
    std::unique_ptr<SettingsWindowController> controller;
    // Alerts hold the application's activation while they are up.
    std::unique_ptr<AlertPresenter> alerts;

private:
    // The Agents, Command Line, Feedback and About panes' services.
    void makePaneServices();
    VesksPaneServices vesksPaneServices();
    // The version and build number a report carries, "0.1.11 (1)".
    std::string appVersion() const;
    // The diagnostics' main-thread part (versions, system, layout, extensions) and the part a
    // worker reads (the log and the crash folder).
    FeedbackDiagnostics::Inputs feedbackInputs() const;
    std::function<FeedbackPanePresenter::SlowDiagnostics()> feedbackSlowDiagnostics() const;
};

}  // namespace nimbril
