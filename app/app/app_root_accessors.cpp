// What AppRoot hands out and does on behalf of its assemblies.
#include "app/app/app_root.h"

#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr

#include "app/app/data_assembly.h"
#include "app/app/extensions_assembly.h"
#include "app/app/first_run_assembly.h"
#include "app/app/lifecycle_assembly.h"
#include "app/app/notch_assembly.h"
#include "app/app/settings_assembly.h"
#include "app/app/shell_assembly.h"
#include "app/app/sources_assembly.h"
#include "app/app/tools_assembly.h"
#include "app/notch/notch_data.h"
#include "app/shell/shell.h"
#include "app/sources/source_host.h"

namespace nimbril {

void AppRoot::requestQuit() { m_lifecycle->requestQuit(); }
std::vector<InstanceRequest> AppRoot::handle(const std::vector<InstanceRequest>& requests) {
    return m_lifecycle->handle(requests);
}
void AppRoot::reopen() { m_lifecycle->reopen(); }
UrlCommands& AppRoot::urlCommands() { return *m_lifecycle->urlCommands; }
FirstRun* AppRoot::firstRun() const { return m_firstRun ? m_firstRun->current() : nullptr; }
AppUpdater& AppRoot::updater() { return m_lifecycle->updater(); }
void AppRoot::registerHotKeys() { m_lifecycle->registerHotKeys(); }
LaunchAtLogin& AppRoot::launchAtLogin() { return *m_data->launchAtLogin; }
std::vector<std::string> AppRoot::removeHooks() { return m_lifecycle->removeHooks(); }
bool AppRoot::isInstalledCopy() const { return m_lifecycle->isInstalledCopy(); }
void AppRoot::trashAndQuit() { m_lifecycle->trashAndQuit(); }

VeskStore& AppRoot::store() { return *m_data->store; }
const AppSettingsObject& AppRoot::settings() const { return *m_data->settings; }
AppSettingsObject& AppRoot::settings() { return *m_data->settings; }
PreferencesStore& AppRoot::preferences() { return *m_data->preferences; }
SourceHost& AppRoot::sourceHost() { return *m_sources->host; }
ExtensionHost& AppRoot::extensionHost() { return *m_extensions->host; }
BrowserOAuthBroker& AppRoot::signIns() { return *m_extensions->oauthBroker; }
LayoutStore& AppRoot::layoutStore() { return *m_sources->layoutStore; }
CustomVeskStore& AppRoot::customVesks() { return *m_sources->customVesks; }
AgentIntegrations& AppRoot::agentIntegrations() { return *m_data->agentIntegrations; }
AgentQuestions& AppRoot::agentQuestions() { return *m_data->agentQuestions; }
VeskCommand& AppRoot::veskCommand() { return *m_data->veskCommand; }
ToolRegistry& AppRoot::tools() { return *m_tools->registry; }
ToolSessions& AppRoot::toolSessions() { return *m_tools->sessions; }
MirrorCamera& AppRoot::mirrorCamera() { return *m_tools->mirrorCamera; }
Prompter& AppRoot::prompter() { return *m_tools->prompter; }
QRImageFolder& AppRoot::qrImageFolder() { return *m_tools->qrFolder; }
ExchangeRateStore& AppRoot::exchangeRates() { return *m_sources->exchangeRates; }
WebPageOpener& AppRoot::webPages() { return *m_data->webPages; }
WebPageNotice& AppRoot::webPageNotice() { return m_data->webPageNotice; }
Shell& AppRoot::shell() { return *m_shell->shell; }
ExtensionCatalog& AppRoot::extensionCatalog() { return m_extensions->catalog(); }
NotchData& AppRoot::notchData() { return *m_shell->notchData; }
NotchDirectory& AppRoot::notchDirectory() { return *m_shell->notchDirectory; }
const VeskInteractions& AppRoot::interactions() const { return m_shell->interactions; }
VeskListModel& AppRoot::veskList() { return *m_notch->veskList; }
ArrangementModels& AppRoot::arrangementModels() { return *m_notch->arrangementModels; }
NotchCoordinator* AppRoot::notches() { return m_notch ? m_notch->coordinator.get() : nullptr; }
QtNotchSites* AppRoot::notchSites() { return m_notch ? m_notch->sites.get() : nullptr; }
FolderAccess& AppRoot::folderAccess() { return *m_extensions->folderAccess; }
Arrangement AppRoot::arrangement() const { return m_shell->notchData->arrangement(); }
std::string AppRoot::feedbackDiagnostics() const { return m_settings->feedbackDiagnostics(); }

}  // namespace nimbril
