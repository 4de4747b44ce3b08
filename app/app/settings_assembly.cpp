#include "app/app/settings_assembly.h"

#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr

#include "app/app/data_assembly.h"
#include "app/app/extensions_assembly.h"
#include "app/app/sources_assembly.h"
#include "app/app/unbound_shell_ports.h"
#include "app/base/local_api.h"
#include "app/integrations/agent_integrations.h"
#include "app/layout/layout_store.h"
#include "app/notch/notch_coordinator.h"
#include "app/notch/web_page_opener.h"
#include "app/platform/files/file_reader.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/platform/recent_log.h"
#include "app/platform/subscription.h"
#include "app/runtime/extension_catalog.h"
#include "app/runtime/extension_host.h"
#include "app/runtime/oauth/browser_oauth_broker.h"
#include "app/settings/activation_holding_alerts.h"
#include "app/settings/pane_services.h"
#include "app/settings/settings_window_controller.h"
#include "app/settings/support/live_agent_directories.h"
#include "app/settings/support/settings_window_frame.h"
#include "app/settings/support/sound_previewing.h"
#include "app/settings/support/vesk_command_directory.h"
#include "app/shell/agent_extension_placement.h"
#include "app/shell/crash_reports.h"
#include "app/shell/feedback_sender.h"
#include "app/shell/nimbril_links.h"
#include "app/sources/builtins/custom/custom_vesk_store.h"
#include "app/system/app_settings_object.h"

namespace nimbril {
namespace {

// A short system file (os-release, a firmware value); none when it cannot be read.
std::optional<std::string> readSmallFile(const std::filesystem::path& file) {
    constexpr std::size_t kCap = 64 * 1024;
    return BoundedFileReader(kCap).read(file.string());
}

}  // namespace

SettingsAssembly::SettingsAssembly(Ports givenPorts, DataAssembly& data, ExtensionsAssembly& extensions,
                                   SourcesAssembly& sources, AppActivation& activation, Uninstalling uninstalling,
                                   NotchLookup notches)
    : ports(std::move(givenPorts)), data(data), extensions(extensions), sources(sources) {
    const Ports& p = ports;
    unboundSettingsWindow = std::make_unique<UnboundSettingsWindow>();
    unboundAlerts = std::make_unique<UnboundAlertPresenter>();
    alerts = std::make_unique<ActivationHoldingAlerts>(p.alerts ? *p.alerts : *unboundAlerts, activation);
    makePaneServices(std::move(uninstalling));
    silentSounds = std::make_unique<SilentSoundPlayer>();
    sounds = p.sounds ? p.sounds : silentSounds.get();
    soundPreview = std::make_unique<PlayerSoundPreview>(*sounds);
    frames = std::make_unique<SettingsWindowFrameStore>(*data.settingsSuite);
    if (p.settingsWindows) {
        controller = std::make_unique<SettingsWindowController>(
            *p.settingsWindows, activation,
            SettingsWindowController::Services{data.settings.get(), data.launchAtLogin.get(), soundPreview.get(),
                                               vesksPaneServices(), paneServices.get(), frames.get()});
        controller->onArrange = [notches = std::move(notches)] {
            if (NotchCoordinator* coordinator = notches()) coordinator->beginEditing();
        };
    }
}

SettingsAssembly::~SettingsAssembly() = default;

SettingsWindow& SettingsAssembly::window() {
    if (ports.settingsWindow) return *ports.settingsWindow;
    if (controller) return *controller;
    return *unboundSettingsWindow;
}

VesksPaneServices SettingsAssembly::vesksPaneServices() {
    ExtensionHost* host = extensions.host.get();
    VesksPaneServices services{host, sources.host.get(), sources.layoutStore.get(), &ports.scheduler};
    services.openWebPage = [&pages = *data.webPages](const std::string& url) { pages.openWebURL(url); };
    // The sign-in broker's announcements of changed connection lists redraw the sign-in rows too.
    services.observeExtensions =
        [host, broker = extensions.oauthBroker](std::function<void()> changed) -> std::shared_ptr<void> {
        struct Both {
            Subscription host;
            Subscription broker;
        };
        auto both = std::make_shared<Both>();
        both->host = host->observe([changed](ExtensionHost::Property) { changed(); });
        if (broker) both->broker = broker->onSummariesChanged(changed);
        return both;
    };
    services.work = ports.background;
    services.choosePackage = ports.packageChooser;
    services.catalog = &extensions.catalog();
    services.now = [&clock = ports.clock] { return clock.now(); };
    services.customVesks = sources.customVesks.get();
    services.web = &ports.web;
    services.archives = ports.archives;
    return services;
}

void SettingsAssembly::makePaneServices(Uninstalling uninstalling) {
    const Ports& p = ports;
    agentDirectory = std::make_unique<LiveAgentDirectory>(*data.agentIntegrations);
    questionDirectory = std::make_unique<LiveAgentQuestionDirectory>(*data.agentQuestions);
    const auto searchPath = p.environment.find("PATH");
    veskCommandDirectory = std::make_unique<LiveVeskCommandDirectory>(
        *data.veskCommand, searchPath == p.environment.end() ? std::string() : searchPath->second);
    if (!p.pasteboard) noDesktopPasteboard = std::make_unique<MemoryPasteboard>();
    Pasteboard& pasteboard = p.pasteboard ? *p.pasteboard : *noDesktopPasteboard;
    auto commandLine = [this, &pasteboard] {
        return CommandLinePanePresenter::Services{
            ports.supportRoot / local_api::kEndpointFileName,
            std::nullopt,
            [this] { return extensions.host->webhookPort(); },
            ports.web,
            pasteboard,
            ports.scheduler,
            veskCommandDirectory.get(),
            [this] { return extensions.host->webhookError(); },
        };
    };
    // No software-update framework runs on this system, so the About pane shows no update block.
    auto about = [this, uninstalling = std::move(uninstalling)] {
        return AboutPanePresenter::Services{
            ports.version, "1", uninstalling.removeHooks, uninstalling.isInstalledCopy, uninstalling.trashAndQuit,
            std::nullopt};
    };
    if (!p.background) inlineFeedbackWork = std::make_unique<InlineBackgroundWork>();
    auto feedback = [this] {
        return FeedbackPanePresenter::Services{
            std::nullopt,
            [this] { return feedbackInputs(); },
            feedbackSlowDiagnostics(),
            homeFolder(ports.environment).string(),
            ports.background ? *ports.background : *inlineFeedbackWork,
            [this](const FeedbackReport& report, FeedbackPanePresenter::SendDone done) {
                if (!ports.feedbackEndpoint) return done(FeedbackFailure::unavailable());
                FeedbackSender::send(report, *ports.feedbackEndpoint, ports.web, std::move(done));
            },
            FeedbackDiagnostics::appVersion(ports.version, std::nullopt),
            NimbrilLinks::discord(),
        };
    };
    paneServices = std::make_unique<PaneServices>(
        PaneServices{*agentDirectory, questionDirectory.get(), p.clock, commandLine, about,
                     [&pages = *data.webPages](const std::string& url) { pages.openWebURL(url); }, feedback});
    agentPlacement = std::make_unique<AgentExtensionPlacement>(*sources.layoutStore, data.settingsSuite.get());
    paneServices->agentPlacement = agentPlacement.get();
}

FeedbackDiagnostics::Inputs SettingsAssembly::feedbackInputs() const {
    FeedbackDiagnostics::Inputs inputs =
        FeedbackDiagnostics::inputs(extensions.host->extensions(), sources.layoutStore.get());
    inputs.app = FeedbackDiagnostics::appVersion(ports.version, std::nullopt);
    inputs.system = FeedbackDiagnostics::systemName(readSmallFile(ports.osRelease).value_or(""));
    const auto product = readSmallFile(ports.productName);
    inputs.computer =
        FeedbackDiagnostics::computerModel(product ? std::optional<std::string_view>(*product) : std::nullopt);
    // Screens on Linux have no notch cut into them.
    inputs.hasNotch = false;
    return inputs;
}

// The log and the crash folder, read on a worker: the function holds only what any thread may
// read (the log is locked, the clock the system's).
std::function<FeedbackPanePresenter::SlowDiagnostics()> SettingsAssembly::feedbackSlowDiagnostics() const {
    return [recentLog = ports.recentLog, crashes = CrashReports::folder(ports.supportRoot), clock = &ports.clock] {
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

std::string SettingsAssembly::feedbackDiagnostics() const {
    const FeedbackPanePresenter::SlowDiagnostics slow = feedbackSlowDiagnostics()();
    return FeedbackDiagnostics::text(feedbackInputs(), slow.log, slow.crash, homeFolder(ports.environment).string());
}

}  // namespace nimbril
