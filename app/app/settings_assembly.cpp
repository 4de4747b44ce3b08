#include "app/app/settings_assembly.h"

#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr

#include "app/app/unbound_shell_ports.h"
#include "app/base/local_api.h"
#include "app/integrations/agent_integrations.h"
#include "app/integrations/agent_questions.h"
#include "app/integrations/vesk_command.h"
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
#include "app/sources/source_host.h"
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

SettingsAssembly::SettingsAssembly(Ports givenPorts) : ports(std::move(givenPorts)) {
    const Ports& p = ports;
    unboundSettingsWindow = std::make_unique<UnboundSettingsWindow>();
    alerts = std::make_unique<ActivationHoldingAlerts>(p.alerts, p.activation);
    makePaneServices();
    soundPreview = std::make_unique<PlayerSoundPreview>(p.sounds);
    frames = std::make_unique<SettingsWindowFrameStore>(p.settingsSuite);
    if (p.settingsWindows) {
        controller = std::make_unique<SettingsWindowController>(
            *p.settingsWindows, p.activation,
            SettingsWindowController::Services{.settings = p.settings,
                                               .launchAtLogin = p.launchAtLogin,
                                               .soundPreview = *soundPreview,
                                               .vesks = vesksPaneServices(),
                                               .panes = *paneServices,
                                               .frames = *frames});
        controller->onArrange = [notches = p.notches] {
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
    ExtensionHost& host = ports.extensions;
    return VesksPaneServices{
        .extensions = host,
        .scheduler = ports.scheduler,
        .work = ports.background,
        .archives = ports.archives,
        .clock = ports.clock,
        .webPages = ports.webPages,
        // The sign-in broker's announcements of changed connection lists redraw the sign-in rows too.
        .observeExtensions =
            [&host, &broker = ports.signIns](std::function<void()> changed) {
                auto both = std::make_shared<std::pair<Subscription, Subscription>>(
                    host.observe([changed](ExtensionHost::Property) { changed(); }),
                    broker.onSummariesChanged(changed));
                return Subscription([both] {
                    both->first.cancel();
                    both->second.cancel();
                });
            },
        .builtins = ports.sources,
        .layouts = ports.layouts,
        .catalog = ports.catalog(),
        .choosePackage = ports.packageChooser,
        .customVesks = VesksPaneServices::CustomVesks{.store = ports.customVesks, .web = ports.web},
    };
}

void SettingsAssembly::makePaneServices() {
    const Ports& p = ports;
    agentDirectory = std::make_unique<LiveAgentDirectory>(p.agents);
    questionDirectory = std::make_unique<LiveAgentQuestionDirectory>(p.questions);
    const auto searchPath = p.environment.find("PATH");
    veskCommandDirectory = std::make_unique<LiveVeskCommandDirectory>(
        p.veskCommand, searchPath == p.environment.end() ? std::string() : searchPath->second);
    if (!p.pasteboard) noDesktopPasteboard = std::make_unique<MemoryPasteboard>();
    Pasteboard& pasteboard = p.pasteboard ? *p.pasteboard : *noDesktopPasteboard;
    auto commandLine = [this, &pasteboard] {
        return CommandLinePanePresenter::Services{
            .endpointFile = ports.supportRoot / local_api::kEndpointFileName,
            .hostPort = [this] { return ports.extensions.webhookPort(); },
            .web = ports.web,
            .pasteboard = pasteboard,
            .scheduler = ports.scheduler,
            .command = veskCommandDirectory.get(),
            .serverProblem = [this] { return ports.extensions.webhookError(); },
            .docs = NimbrilLinks::docs(),
        };
    };
    // No software-update framework runs on this system, so the About pane shows no update block.
    auto about = [this] {
        const Uninstalling& uninstalling = ports.uninstalling;
        AboutPanePresenter::Services services{.version = ports.version,
                                              .removeHooks = uninstalling.removeHooks,
                                              .isInstalledCopy = uninstalling.isInstalledCopy,
                                              .trashAndQuit = uninstalling.trashAndQuit};
        // Without a build number the pane keeps its own.
        if (!ports.build.empty()) services.build = ports.build;
        return services;
    };
    auto feedback = [this] {
        return FeedbackPanePresenter::Services{
            .inputs = [this] { return feedbackInputs(); },
            .slow = feedbackSlowDiagnostics(),
            .home = homeFolder(ports.environment).string(),
            .work = ports.background,
            .send =
                [this](const FeedbackReport& report, FeedbackPanePresenter::SendDone done) {
                    if (!ports.feedbackEndpoint) return done(FeedbackFailure::unavailable());
                    FeedbackSender::send(report, *ports.feedbackEndpoint, ports.web, std::move(done));
                },
            .app = appVersion(),
            .discord = NimbrilLinks::discord(),
        };
    };
    agentPlacement = std::make_unique<AgentExtensionPlacement>(p.layouts, &p.settingsSuite);
    paneServices = std::make_unique<PaneServices>(
        PaneServices{.agents = *agentDirectory,
                     .questions = *questionDirectory,
                     .agentPlacement = *agentPlacement,
                     .clock = p.clock,
                     .commandLine = commandLine,
                     .about = about,
                     .openLink = [&pages = p.webPages](const std::string& url) { pages.openWebURL(url); },
                     .feedback = feedback});
}

std::string SettingsAssembly::appVersion() const {
    return FeedbackDiagnostics::appVersion(
        ports.version, ports.build.empty() ? std::nullopt : std::optional<std::string_view>(ports.build));
}

FeedbackDiagnostics::Inputs SettingsAssembly::feedbackInputs() const {
    FeedbackDiagnostics::Inputs inputs = FeedbackDiagnostics::inputs(ports.extensions.extensions(), &ports.layouts);
    inputs.app = appVersion();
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
    return [recentLog = &ports.recentLog, crashes = CrashReports::folder(ports.supportRoot), clock = &ports.clock] {
        constexpr double kLogMinutes = 30;
        constexpr std::size_t kLogLines = 60;
        constexpr double kCrashDays = 7;
        const double now = clock->now();
        FeedbackPanePresenter::SlowDiagnostics slow;
        slow.log = recentLog->lines(now, kLogMinutes, kLogLines);
        slow.crash = CrashReports::latestCrash(kCrashDays, crashes, now);
        return slow;
    };
}

std::string SettingsAssembly::feedbackDiagnostics() const {
    const FeedbackPanePresenter::SlowDiagnostics slow = feedbackSlowDiagnostics()();
    return FeedbackDiagnostics::text(feedbackInputs(), slow.log, slow.crash, homeFolder(ports.environment).string());
}

}  // namespace nimbril
