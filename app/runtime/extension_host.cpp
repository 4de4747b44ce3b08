#include "app/runtime/extension_host.h"

#include "app/base/web_address.h"
#include "app/base/local_api.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/log.h"
#include "app/runtime/extension_file_watcher.h"
#include "app/runtime/oauth/null_oauth_broker.h"
#include "app/runtime/title_order.h"
#include "app/system/support_paths.h"

#include <algorithm>

namespace nimbril {
namespace {
constexpr std::string_view kLogCategory = "app.nimbril.mac.host";
}  // namespace

ExtensionHost::ExtensionHost(VeskStore& store, Services services)
    : m_store(store),
      m_services(std::move(services)),
      m_scheduler(m_services.clock, m_services.scheduler, m_services.session),
      m_titleOrder(std::make_unique<TitleOrder>()),
      m_reapStopped(m_services.scheduler) {
    m_oauth = m_services.oauth ? m_services.oauth : std::make_shared<NullOAuthBroker>();
    connectBrokerCallbacks();
}

ExtensionHost::~ExtensionHost() {
    // Nothing that outlives the host may call back into it.
    m_self.reset();
    m_run.reset();
    m_scheduler.stop();
    m_fileWatchers.clear();
    if (m_registry) m_registry->stopWatching();
    if (m_server) m_server->stop();
    m_runtime.reset();
    m_stoppingRuntimes.clear();
}

void ExtensionHost::notify(Property property) {
    m_observers.deliver(property);
}

void ExtensionHost::setRuntimeError(std::optional<std::string> error) {
    if (error == m_runtimeError) return;
    m_runtimeError = std::move(error);
    notify(Property::runtimeError);
}

void ExtensionHost::setRuntimeReady(bool ready) {
    if (ready == m_isRuntimeReady) return;
    m_isRuntimeReady = ready;
    notify(Property::isRuntimeReady);
}

void ExtensionHost::setWebhookPort(std::optional<std::uint16_t> port) {
    if (port == m_webhookPort) return;
    m_webhookPort = port;
    notify(Property::webhookPort);
}

const InstalledExtension* ExtensionHost::find(const std::string& id) const {
    auto found = std::find_if(m_extensions.begin(), m_extensions.end(),
                              [&id](const InstalledExtension& extension) { return extension.id() == id; });
    return found == m_extensions.end() ? nullptr : &*found;
}

bool ExtensionHost::updateExtension(const std::string& id, const std::function<void(InstalledExtension&)>& change) {
    std::vector<InstalledExtension> extensions = m_extensions;
    auto found = std::find_if(extensions.begin(), extensions.end(),
                              [&id](const InstalledExtension& extension) { return extension.id() == id; });
    if (found == extensions.end()) return false;
    change(*found);
    setExtensions(std::move(extensions));
    return true;
}

void ExtensionHost::setExtensions(std::vector<InstalledExtension> extensions) {
    if (extensions == m_extensions) return;
    m_extensions = std::move(extensions);
    notify(Property::extensions);
    std::vector<std::string> ids;
    std::set<std::string> needsSetup;
    for (const InstalledExtension& extension : m_extensions) {
        ids.push_back(extension.id());
        if (std::holds_alternative<InstalledExtension::NeedsSetup>(extension.status)) needsSetup.insert(extension.id());
    }
    if (ids != m_extensionIDs) {
        m_extensionIDs = std::move(ids);
        notify(Property::extensionIDs);
    }
    if (needsSetup != m_needsSetupIDs) {
        m_needsSetupIDs = std::move(needsSetup);
        notify(Property::needsSetupIDs);
    }
}

void ExtensionHost::ensureSupportFolders() {
    const SupportPaths::EnsuredRoot folders = SupportPaths::ensureDirectoriesExist(m_services.supportRoot);
    if (folders.ok())
        m_supportFolderError.reset();
    else
        m_supportFolderError = folders.error();
}

void ExtensionHost::createServer() {
    m_server =
        std::make_unique<WebhookServer>(m_services.supportRoot / local_api::kEndpointFileName, m_services.version,
                                        m_services.listener, m_services.scheduler, m_services.clock,
                                        m_services.background);
}

void ExtensionHost::start() {
    if (m_runtime || m_registry) return;
    m_run = std::make_shared<int>(0);
    const std::weak_ptr<int> run = m_run;

    ensureSupportFolders();
    if (m_supportFolderError)
        setRuntimeError("Couldn’t set up Application Support: " + m_supportFolderError->message());

    m_registry =
        std::make_unique<ExtensionRegistry>(m_services.bundledExtensions, m_services.supportRoot / "Extensions",
                                            m_services.scheduler, m_services.folderWatchers);
    m_scheduler.start();
    m_scheduler.onFire = [this](const std::string& id) {
        runExtension(id, RuntimeMessages::ExtensionTrigger::interval);
    };
    // A server that runs already (started without the runtime) goes on serving.
    const bool serverRunning = m_server != nullptr;
    if (!serverRunning) createServer();

    m_registry->setOnChange(
        [this](const std::vector<ExtensionRegistry::DiscoveredExtension>& discovered) { applyDiscovery(discovered); });
    applyDiscovery(m_registry->scan());
    m_registry->startWatching();
    if (!serverRunning) bringUp(*m_server);
    if (run.expired()) return;
    startRuntime();
}

void ExtensionHost::startWithoutRuntime() {
    if (m_server) return;
    ensureSupportFolders();
    createServer();
    bringUp(*m_server);
}

void ExtensionHost::bringUp(WebhookServer& server) {
    // The server belongs to the host, so the host outlives every call it makes here.
    server.onIngestVesks = [this](std::vector<VeskPayload> payloads, std::optional<std::string> sender) {
        ingestWebhook(std::move(payloads), sender);
    };
    server.onEndVesk = [this](const std::string& id, std::optional<VeskState> state,
                              std::optional<double> dismissAfter) { endWebhookVesk(id, state, dismissAfter); };
    server.onRemoveVesk = [this](const std::string& id) { removeWebhookVesk(id); };
    std::weak_ptr<ExtensionHost*> self = m_self;
    server.onHookEvent = [self](const std::string& extensionId, JSONValue event, std::optional<std::string> replyId,
                                double waitSeconds, std::function<void(HookDispatch)> reply) {
        auto host = self.lock();
        if (!host || !*host)
            return reply(HookDispatch::rejected(503, JSONValue::object({{"error", "host unavailable"}})));
        (*host)->dispatchHookEvent(extensionId, std::move(event), replyId, waitSeconds, std::move(reply));
    };
    // No client could learn the port and token of a server whose endpoint file cannot be
    // written; the folder's problem was said once already.
    if (m_supportFolderError) {
        m_webhookError = WebhookServerError{WebhookServerError::Code::ConfigWriteFailed, {}}.description();
        return;
    }
    if (auto started = server.start(local_api::kFirstPort, kWebhookPortAttempts); !started.ok()) {
        logError(kLogCategory, "Webhook server failed to start: " + started.error().logText());
        m_webhookError = started.error().description();
        return;
    }
    m_webhookError.reset();
    setWebhookPort(server.port());
    logInfo(kLogCategory, "Webhook server listening on 127.0.0.1:" + std::to_string(*m_webhookPort));
}

void ExtensionHost::startRuntime() {
    if (!m_services.findNode) return;
    const std::weak_ptr<int> run = m_run;
    m_services.findNode([this, run](Located node) {
        // A stop, or a new start, came first: this answer belongs to no run any more.
        if (run.expired() || run.lock() != m_run || !m_registry || m_runtime) return;
        if (!node.ok()) {
            setRuntimeError(node.error());
            return;
        }
        Located script = m_services.findScript ? m_services.findScript() : Located(std::string("no runtime script"));
        if (!script.ok()) {
            setRuntimeError(script.error());
            return;
        }
        runtimeLocated(*node, *script);
    });
}

void ExtensionHost::runtimeLocated(const std::filesystem::path& node, const std::filesystem::path& script) {
    RuntimeConfiguration configuration{node, script, dataFolder(), m_services.locale, m_services.timeZone, {}};
    m_runtime = m_services.makeRuntime(configuration);
    if (!m_runtime) return;
    // The runtime is the host's: it delivers nothing once destroyed.
    m_runtime->setEventHandler([this](const RuntimeEvent& event) { handle(event); });
    m_runtime->start();
}

void ExtensionHost::stop(std::function<void()> done) {
    m_run = std::make_shared<int>(0);
    m_scheduler.stop();
    m_fileWatchers.clear();
    // What this run had under way ends with it: a later start runs and loads everything anew.
    m_runningExtensionIDs.clear();
    m_toolOnlyLoaded.clear();
    auto toolLoads = std::move(m_toolLoads);
    m_toolLoads.clear();
    for (auto& [id, waiting] : toolLoads)
        for (const auto& call : waiting) call(ToolError::failed("Extensions aren’t running. Try again in a moment."));
    setRuntimeReady(false);
    m_loadWaits.endAll();
    setWebhookPort(std::nullopt);
    std::unique_ptr<ExtensionRegistry> registry = std::move(m_registry);
    std::unique_ptr<WebhookServer> server = std::move(m_server);
    std::unique_ptr<Runtime> runtime = std::move(m_runtime);
    if (registry) registry->stopWatching();
    if (server) server->stop();
    if (!runtime) {
        if (done) done();
        return;
    }
    // Events of a runtime being stopped are not the host's business any more.
    runtime->setEventHandler({});
    Runtime* stopping = runtime.get();
    m_stoppingRuntimes.push_back(std::move(runtime));
    stopping->stop([this, stopping, done = std::move(done)] {
        // Destroyed later, not inside its own call.
        m_stoppedRuntimes.insert(stopping);
        m_reapStopped.schedule(0, [this] {
            std::erase_if(m_stoppingRuntimes,
                          [this](const auto& runtime) { return m_stoppedRuntimes.contains(runtime.get()); });
            m_stoppedRuntimes.clear();
        });
        if (done) done();
    });
}

bool ExtensionHost::isOpenable(const std::string& url) { return parseWebAddress(url).has_value(); }

bool ExtensionHost::open(const std::string& url) {
    if (!isOpenable(url) || !m_services.openURL) return false;
    m_services.openURL(url);
    onOpenWebPage();
    return true;
}

}  // namespace nimbril
