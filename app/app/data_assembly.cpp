#include "app/app/data_assembly.h"

#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr

#include <set>

#include "app/integrations/agent_integrations.h"
#include "app/integrations/agent_questions.h"
#include "app/integrations/vesk_command.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/web_page_opener.h"
#include "app/shell/shell.h"
#include "app/system/app_profile.h"
#include "app/system/app_settings_object.h"
#include "app/system/launch_at_login.h"
#include "app/system/preferences_store.h"

namespace nimbril {

DataAssembly::DataAssembly(const Ports& p) {
    store = std::make_unique<VeskStore>(p.clock, p.scheduler);
    launchAtLogin = std::make_unique<LaunchAtLogin>(p.autostartEntry.value_or(std::filesystem::path()), p.program,
                                                    AppProfile::name().has_value() || !p.autostartEntry);
    settingsSuite = p.openSuite(p.profiled(AppProfile::kSettingsSuite));
    settings = std::make_unique<AppSettingsObject>(*settingsSuite);
    agentIntegrations = std::make_unique<AgentIntegrations>(p.agentPaths, p.clock, p.bundledHookHelper);
    veskCommand =
        std::make_unique<VeskCommand>(p.bundledVesk, p.agentPaths.supportDir / "bin" / "vesk",
                                      VeskCommand::defaultLinkDirectory(homeFolder(p.environment)), p.processes);
    agentQuestions =
        std::make_unique<AgentQuestions>(p.agentPaths, *veskCommand, claudeCommandRunner(p.processes, p.environment));
    preferences = std::make_shared<PreferencesStore>(p.openSuite(p.profiled(AppProfile::kPreferencesSuite)), p.secrets);
    webPages = std::make_unique<WebPageOpener>(p.destinations, webPageNotice);
}

DataAssembly::~DataAssembly() = default;

void DataAssembly::loadMutedSources() {
    std::set<std::string> muted;
    if (const auto stored = settingsSuite->stringListValue(Shell::kMutedSourcesKey))
        for (const std::string& key : *stored) muted.insert(key == "webhook" ? "webhook:Webhook" : key);
    store->setMutedSources(std::move(muted));
}

void DataAssembly::pushSettingsToStore() {
    const AppSettings& current = settings->settings();
    store->setPeekEnabled(current.peekEnabled());
    store->setWorkingHours(current.workingHours());
    // Whole minutes times 60 is exact in a double: no size of stored value overflows here.
    store->setAttentionReminderInterval(current.attentionReminderMinutes() * 60.0);
}

}  // namespace nimbril
