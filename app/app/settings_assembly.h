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

struct DataAssembly;
struct ExtensionsAssembly;
struct SourcesAssembly;
class AgentDirectory;
class AgentExtensionPlacement;
class AgentQuestionDirectory;
class AlertPresenter;
class AppActivation;
class Clock;
class HttpClient;
class Pasteboard;
class RecentLog;
class Scheduler;
class SettingsWindow;
class SettingsWindowController;
class SettingsWindowFactory;
class SettingsWindowFrameStore;
class SoundPlayer;
class SoundPreviewing;
class VeskCommandDirectory;
class ZipUnpacker;
struct PaneServices;

// The settings window and its panes, the modal alerts and the run's sound player (the General
// pane previews through it), with the stand-ins a run without them uses.
struct SettingsAssembly {
    struct Ports {
        const Clock& clock;
        Scheduler& scheduler;
        HttpClient& web;
        // The settings window already made, or the maker of the one the controller shows; none
        // of either says so in the log.
        SettingsWindow* settingsWindow = nullptr;
        SettingsWindowFactory* settingsWindows = nullptr;
        AlertPresenter* alerts = nullptr;
        SoundPlayer* sounds = nullptr;
        // The desktop's clipboard; none keeps a copy in memory.
        Pasteboard* pasteboard = nullptr;
        BackgroundWork* background = nullptr;
        std::function<void(std::function<void(std::optional<std::filesystem::path>)> done)> packageChooser;
        const ZipUnpacker* archives = nullptr;
        std::filesystem::path supportRoot;
        Environment environment;
        std::string version;
        std::optional<std::string> feedbackEndpoint;
        const RecentLog* recentLog = nullptr;
        std::filesystem::path osRelease;
        std::filesystem::path productName;
    };
    // What the About pane does, which the shell's lifecycle carries out.
    struct Uninstalling {
        std::function<std::vector<std::string>()> removeHooks;
        std::function<bool()> isInstalledCopy;
        std::function<void()> trashAndQuit;
    };

    SettingsAssembly(Ports ports, DataAssembly& data, ExtensionsAssembly& extensions, SourcesAssembly& sources,
                     AppActivation& activation, Uninstalling uninstalling, NotchLookup notches);
    ~SettingsAssembly();
    SettingsAssembly(const SettingsAssembly&) = delete;
    SettingsAssembly& operator=(const SettingsAssembly&) = delete;

    SettingsWindow& window();
    AlertPresenter& alertPresenter() { return *alerts; }
    SoundPlayer& soundPlayer() { return *sounds; }

    // The diagnostics a feedback report carries: versions, the system, what is placed, the
    // extensions, the last half hour of the log and the latest crash, the home folder masked.
    std::string feedbackDiagnostics() const;

    Ports ports;
    DataAssembly& data;
    ExtensionsAssembly& extensions;
    SourcesAssembly& sources;
    std::unique_ptr<SettingsWindow> unboundSettingsWindow;
    std::unique_ptr<AlertPresenter> unboundAlerts;
    std::unique_ptr<SoundPlayer> silentSounds;
    SoundPlayer* sounds = nullptr;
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
    // Reads the feedback diagnostics at once where the platform has no worker.
    std::unique_ptr<BackgroundWork> inlineFeedbackWork;
    std::unique_ptr<PaneServices> paneServices;
    std::unique_ptr<SettingsWindowController> controller;
    // Alerts hold the application's activation while they are up.
    std::unique_ptr<AlertPresenter> alerts;

private:
    // The Agents, Command Line, Feedback and About panes' services.
    void makePaneServices(Uninstalling uninstalling);
    VesksPaneServices vesksPaneServices();
    // The diagnostics' main-thread part (versions, system, layout, extensions) and the part a
    // worker reads (the log and the crash folder).
    FeedbackDiagnostics::Inputs feedbackInputs() const;
    std::function<FeedbackPanePresenter::SlowDiagnostics()> feedbackSlowDiagnostics() const;
};

}  // namespace nimbril
