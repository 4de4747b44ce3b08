#include "app/app/extensions_assembly.h"

#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/base/web_address.h"
#include "app/integrations/agent_integrations.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/folder_access/asking_folder_access.h"
#include "app/platform/folder_access/readable_folder_access.h"
#include "app/platform/random/secure_random.h"
#include "app/runtime/development_log.h"
#include "app/runtime/extension_catalog.h"
#include "app/runtime/extension_host.h"
#include "app/runtime/oauth/browser_oauth_broker.h"
#include "app/runtime/oauth/http_oauth_transport.h"
#include "app/runtime/oauth/oauth_callback_server.h"
#include "app/runtime/runtime_process.h"
#include "app/runtime/runtime_script_locator.h"
#include "app/system/app_settings_object.h"
#include "app/system/preferences_store.h"

namespace nimbril {
namespace {

// The person's locale as a language tag ("en-US"), for the extensions' formatting.
std::string hostLocale() {
    UErrorCode status = U_ZERO_ERROR;
    std::string tag = icu::Locale::getDefault().toLanguageTag<std::string>(status);
    return U_SUCCESS(status) ? tag : "en-US";
}

std::string hostTimeZone() {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    if (zone) zone->getID(id);
    std::string text;
    id.toUTF8String(text);
    return text.empty() ? "UTC" : text;
}

}  // namespace

ExtensionsAssembly::ExtensionsAssembly(Ports givenPorts) : ports(std::move(givenPorts)) {
    const Ports& p = ports;
    developmentLog = std::make_unique<DevelopmentLog>();
    if (p.folderChooser) {
        auto asking = std::make_unique<AskingFolderAccess>(homeFolder(p.environment), p.folderChooser,
                                                           &ReadableFolderAccess::canRead);
        asking->onAsking = p.folderAsking;
        folderAccess = std::move(asking);
    } else
        folderAccess = std::make_unique<ReadableFolderAccess>(homeFolder(p.environment));

    oauthTransport = std::make_unique<HttpOAuthTransport>(p.web);
    oauthServer = std::make_unique<OAuthCallbackServer>(p.oauthListener, p.scheduler);
    auto broker = std::make_shared<BrowserOAuthBroker>(BrowserOAuthBroker::Services{
        .secrets = *p.secrets,
        .transport = *oauthTransport,
        .server = *oauthServer,
        .clock = p.clock,
        .scheduler = p.scheduler,
        // Web pages only: a declared authorization address of another scheme opens nothing.
        .openURL =
            [&destinations = p.destinations, &notice = p.webPageNotice](const std::string& url) {
                if (!parseWebAddress(url)) return false;
                destinations.open(url);
                notice.post();
                return true;
            },
        .random = secureRandomBytes});
    oauthBroker = broker.get();

    std::optional<std::filesystem::path> bundledExtensions;
    std::optional<std::filesystem::path> prefixParent;
    if (p.resources) {
        bundledExtensions = *p.resources / "Extensions";
        // Resources are <prefix>/share/nimbril; development copies are looked for beside the prefix.
        prefixParent = p.resources->lexically_normal().parent_path().parent_path().parent_path();
    }
    host = std::make_unique<ExtensionHost>(
        p.store,
        ExtensionHost::Services{
            .clock = p.clock,
            .scheduler = p.scheduler,
            .listener = p.listener,
            .folderWatchers = p.folderWatchers,
            .session = p.session,
            .enabledFlags = p.enabledFlags,
            .preferences = p.preferences,
            .secrets = p.secrets,
            .supportRoot = p.supportRoot,
            .bundledExtensions = bundledExtensions,
            .version = p.version,
            .findNode = p.findNode,
            .findScript = [resources = p.resources, environment = p.environment,
                           prefixParent]() -> ExtensionHost::Located {
                auto script = RuntimeScriptLocator::locate(resources, environment, prefixParent, [](const auto& path) {
                    std::error_code ignored;
                    return std::filesystem::is_regular_file(path, ignored);
                });
                if (!script.ok()) return script.error().description();
                return *script;
            },
            .makeRuntime = [&p](const RuntimeConfiguration& configuration) -> std::unique_ptr<Runtime> {
                return std::make_unique<RuntimeProcess>(configuration, p.childProcesses, p.scheduler, p.environment);
            },
            .locale = hostLocale(),
            .timeZone = hostTimeZone(),
            .openURL = [&destinations = p.destinations](const std::string& url) { destinations.open(url); },
            .reveal = p.reveal,
            .developmentLog = developmentLog.get(),
            .folderAccess = folderAccess.get(),
            .oauth = std::move(broker),
            .background = &p.background,
        });
    host->onHookEvent = [&agents = p.agents](const std::string& id) { agents.recordHookEvent(id); };
    host->workingHours = [&settings = p.settings] { return settings.settings().workingHours(); };
    host->onOpenWebPage = [&notice = p.webPageNotice] { notice.post(); };
}

ExtensionsAssembly::~ExtensionsAssembly() = default;

ExtensionCatalog& ExtensionsAssembly::catalog() {
    if (!extensionCatalog)
        extensionCatalog = std::make_unique<ExtensionCatalog>(
            ExtensionCatalog::publicSettings(ports.supportRoot / ExtensionCatalog::kCacheFileName), ports.web,
            ports.downloads, ports.clock);
    return *extensionCatalog;
}

}  // namespace nimbril
