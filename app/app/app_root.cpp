#include "app/app/app_root.h"

#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr

#include "app/integrations/agent_integrations.h"
#include "app/integrations/agent_questions.h"
#include "app/integrations/vesk_command.h"
#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/log.h"
#include "app/runtime/extension_host.h"
#include "app/sources/builtin_sources.h"
#include "app/sources/source_host.h"
#include "app/system/app_profile.h"
#include "app/system/app_settings_object.h"
#include "app/system/preferences_store.h"

namespace nimbril {
namespace {

constexpr std::string_view kLogCategory = "app.nimbril.mac.app";
constexpr std::size_t kChipsPerEar = 3;

}  // namespace

AppRoot::AppRoot(Platform platform) : m_platform(std::move(platform)) {
    Platform& p = m_platform;
    m_store = std::make_unique<VeskStore>(p.clock, p.scheduler);
    m_settingsSuite = p.openSuite(p.profiled(AppProfile::kSettingsSuite));
    m_settings = std::make_unique<AppSettingsObject>(*m_settingsSuite);
    m_agentIntegrations = std::make_unique<AgentIntegrations>(p.agentPaths, p.clock, p.bundledHookHelper);
    m_veskCommand =
        std::make_unique<VeskCommand>(p.bundledVesk, p.agentPaths.supportDir / "bin" / "vesk",
                                      VeskCommand::defaultLinkDirectory(homeFolder(p.environment)), p.processes);
    m_agentQuestions =
        std::make_unique<AgentQuestions>(p.agentPaths, *m_veskCommand, claudeCommandRunner(p.processes, p.environment));
    m_extensionHost =
        std::make_unique<ExtensionHost>(*m_store, p.supportRoot, p.version, p.listener, p.scheduler, p.clock);
    m_preferences =
        std::make_shared<PreferencesStore>(p.openSuite(p.profiled(AppProfile::kPreferencesSuite)), p.secrets);
    m_sourceHost = std::make_unique<SourceHost>(
        *m_store, BuiltinSources::all(), m_preferences,
        SourceHost::Services{p.clock, p.sourceScheduler, p.destinations, p.events, p.childProcesses, p.web, p.secrets,
                             [this] { return m_platform.openSuite(m_platform.profiled(AppProfile::kSourcesSuite)); },
                             &p.load});
    const bool onboardingPending = !m_settings->hasCompletedOnboarding();
    m_layoutStore = std::make_unique<LayoutStore>(p.supportRoot / "layout.json",
                                                  [onboardingPending] { return initialLayout(onboardingPending); });
    connectSources();
    m_layoutStore->addObserver([this] { applyLayout(); });
}

AppRoot::~AppRoot() { stop(); }

void AppRoot::connectSources() {
    // The notch, its tools and the settings window are not part of a run yet: a source asking
    // for them is told so in the log rather than silently ignored.
    m_sourceHost->openTool = [](const std::string& tool, const ToolInput&) {
        logInfo(kLogCategory, "Tool " + tool + " asked for, but tools don't open in this build");
    };
    m_sourceHost->closeNotch = [] {};
    m_sourceHost->makeWayForSystemPrompt = [] {};
    m_sourceHost->openSettings = [](const std::string& sourceID) {
        logInfo(kLogCategory, "Settings of " + sourceID + " asked for, but there is no settings window in this build");
    };
}

void AppRoot::start(const LaunchOptions& options) {
    if (m_started) return;
    m_started = true;
    const AppSettings& settings = m_settings->settings();
    m_store->setPeekEnabled(settings.peekEnabled());
    m_store->setWorkingHours(settings.workingHours());
    m_store->setAttentionReminderInterval(settings.attentionReminderMinutes() * 60.0);
    applyLayout();
    m_agentIntegrations->refresh();
    m_agentQuestions->refresh();
    m_veskCommand->updateCopyIfInstalled();
    if (options.noRuntime)
        m_extensionHost->startWithoutRuntime();
    else
        m_extensionHost->start();
}

void AppRoot::stop() {
    if (!m_started) return;
    m_started = false;
    m_sourceHost->stopAll(false);
    m_extensionHost->stop();
}

void AppRoot::applyLayout() { m_sourceHost->sync(m_layoutStore->layout().placedKeys()); }

Arrangement AppRoot::arrangement() const {
    const SourceHost& sources = *m_sourceHost;
    return Arrangement(
        m_layoutStore->layout(), m_store->vesks(), {},
        [&sources](const std::string& key) { return sources.veskSource(SourceHost::sourceID(key)); }, kChipsPerEar);
}

}  // namespace nimbril
