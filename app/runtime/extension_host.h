#pragma once

#include "app/base/result.h"
#include "app/base/wired.h"
#include "app/model/working_hours.h"
#include "app/model/store/vesk_source.h"
#include "app/platform/clock.h"
#include "app/platform/scheduler.h"
#include "app/platform/subscription.h"
#include "app/runtime/extension_directory.h"
#include "app/runtime/extension_load_waits.h"
#include "app/runtime/extension_registry.h"
#include "app/runtime/extension_scheduler.h"
#include "app/runtime/extension_tool.h"
#include "app/runtime/oauth/oauth_broker.h"
#include "app/runtime/runtime.h"
#include "app/runtime/runtime_notifications.h"
#include "app/runtime/runtime_process.h"
#include "app/runtime/runtime_requests.h"
#include "app/runtime/webhook_server.h"
#include "app/system/support_paths.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace nimbril {

class DefaultsStore;
class DevelopmentLog;
class ExtensionFileWatcher;
class FolderAccess;
class FolderWatcherFactory;
class LoopbackListener;
class PreferencesStore;
class SecretStoring;
class SessionMonitor;
class TitleOrder;
class VeskStore;
struct Vesk;

// The one owner of the extension system: it finds the installed packages, starts the Node.js
// runtime, loads and runs the enabled extensions on time, turns what they report into cards
// and statuses, and serves the local HTTP API. Main thread only; the outside (the runtime
// child, folders, the session, the desktop) comes in through `Services`.
class ExtensionHost final : public ExtensionDirectory, public ExtensionToolRunning {
public:
    static constexpr int kWebhookPortAttempts = 20;
    static constexpr double kSmallestInterval = 10;

    // The sentence of the runtime's error, or the path found.
    using Located = Result<std::filesystem::path, std::string>;

    struct Services {
        const Clock& clock;
        Scheduler& scheduler;
        LoopbackListener& listener;
        FolderWatcherFactory& folderWatchers;
        SessionMonitor& session;
        // The enabled flag of each extension, by id.
        std::shared_ptr<DefaultsStore> enabledFlags;
        std::shared_ptr<PreferencesStore> preferences;
        // The secret store behind the preferences' password options.
        std::shared_ptr<SecretStoring> secrets;
        std::filesystem::path supportRoot;
        // The application's own extensions; none when it has no resources.
        std::optional<std::filesystem::path> bundledExtensions;
        std::string version;
        // Finds Node.js away from the main thread and answers on it.
        std::function<void(std::function<void(Located)> done)> findNode;
        std::function<Located()> findScript;
        std::function<std::unique_ptr<Runtime>(const RuntimeConfiguration&)> makeRuntime;
        std::string locale;
        std::string timeZone;
        // Hands an address the host allows to the desktop.
        std::function<void(const std::string& url)> openURL;
        // Shows a folder in the file manager.
        std::function<void(const std::filesystem::path& folder)> reveal;
        // Writes development extensions' log files; none writes nothing.
        DevelopmentLog* developmentLog = nullptr;
        // Asks the person for folders extensions declared; none refuses every such request.
        FolderAccess* folderAccess = nullptr;
        // Runs extensions' sign-ins; none binds a broker that cannot sign in.
        std::shared_ptr<OAuthBroker> oauth;
        // Decodes posted cards away from the main thread; none decodes them on it.
        BackgroundWork* background = nullptr;
    };

    // What observers are told changed.
    enum class Property { extensions, extensionIDs, needsSetupIDs, isRuntimeReady, runtimeError, webhookPort };
    using Observer = std::function<void(Property)>;

    ExtensionHost(VeskStore& store, Services services);
    ~ExtensionHost() override;
    ExtensionHost(const ExtensionHost&) = delete;
    ExtensionHost& operator=(const ExtensionHost&) = delete;

    // Folders, registry, scheduler and server; then discovery, watching, the server's bring-up
    // and the runtime. A second call does nothing.
    void start();
    // Only the local HTTP server. A later start() keeps using it.
    void startWithoutRuntime();
    // Stops everything start() started; `done` runs once the runtime has ended. Statuses stay.
    void stop(std::function<void()> done = {});

    // Observers may subscribe while a change is told; they hear the next one.
    [[nodiscard]] Subscription observe(Observer observer) { return m_observers.subscribe(std::move(observer)); }

    // ExtensionDirectory.
    const std::vector<InstalledExtension>& extensions() const override { return m_extensions; }
    bool isRuntimeReady() const override { return m_isRuntimeReady; }
    const std::optional<std::string>& runtimeError() const override { return m_runtimeError; }
    std::optional<std::uint16_t> webhookPort() const override { return m_webhookPort; }
    // What kept the support folder from being made or written at the last start; none when it
    // could be. The application says it to the person; the host logs nothing of it.
    const std::optional<SupportPaths::FolderError>& supportFolderError() const { return m_supportFolderError; }
    // Why the local HTTP server is not serving, as the Command Line pane shows it; none while it
    // serves and before it was brought up.
    const std::optional<std::string>& webhookError() const { return m_webhookError; }
    void setEnabled(bool enabled, const std::string& id) override;
    void runNow(const std::string& id) override;
    void reload(const std::string& id) override;
    void revealInFiles(const std::string& id) override;
    Result<void, ExtensionDirectoryError> install(const std::filesystem::path& folder) override;
    Result<void, ExtensionDirectoryError> uninstall(const std::string& id) override;
    std::vector<ExtensionSignIn> signIns(const std::string& id) const override;
    void connect(const std::string& id, const std::string& provider) override;
    void disconnect(const std::string& id, const std::string& provider, const std::string& connection) override;

    // PreferenceBacking.
    std::optional<PreferenceValue> preferenceValue(std::string_view name, std::string_view ownerID) const override;
    void setPreference(const std::optional<PreferenceValue>& value, std::string_view name,
                       std::string_view ownerID) override;
    bool hasSecret(std::string_view name, std::string_view ownerID) const override;

    const std::vector<std::string>& extensionIDs() const { return m_extensionIDs; }
    const std::set<std::string>& needsSetupIDs() const { return m_needsSetupIDs; }
    // The tools of every listed extension: those the runtime reported, else those declared.
    std::vector<ExtensionTool> extensionTools() const;

    // ExtensionToolRunning: a tool of a disabled extension loads that extension for its tools
    // first; every failure is one sentence for the tool's panel.
    void runTool(const std::string& extensionID, const std::string& toolName, const std::string& action,
                 const ToolValues& values, NotchTool::RunDone done) override;
    void dropOnTool(const std::string& extensionID, const std::string& toolName, const std::string& action,
                    const std::vector<std::string>& files, NotchTool::DropDone done) override;

    // Runs an extension once through the runtime; `done` gets the delay it asked for. Refused
    // silently (done with nothing) while it runs already, without a ready runtime, for an
    // unknown or disabled extension, or one that needs setting up.
    void runExtension(const std::string& id, RuntimeMessages::ExtensionTrigger trigger,
                      std::function<void(std::optional<double>)> done = {});

    // Opens an address for an extension or a sign-in: http and https only.
    bool open(const std::string& url);
    static bool isOpenable(const std::string& url);

    // One runtime event, handled at once (loads after "ready" continue afterwards).
    void handle(const RuntimeEvent& event);
    // The card source of an extension's cards.
    VeskSource veskSource(const std::string& extensionID) const;
    // Card id to sequence number for the cards an extension updated while answering a press.
    static std::map<std::string, std::int64_t> answeredUpdates(const JSONValue& result);

    // A hook event posted for one extension: refused, answered, or held until the extension
    // answers it by reply id, its sender waiting `waitSeconds` for that answer. `reply` is
    // called once, now or when the runtime has answered. An event for an extension whose load
    // is due or under way waits for that load, at most as long as the runtime's answer may take.
    void dispatchHookEvent(const std::string& extensionId, JSONValue body, const std::optional<std::string>& replyId,
                           double waitSeconds, std::function<void(HookDispatch)> reply);
    // A card button the shell did not handle itself: opens its address, answers a webhook card's
    // sender, or goes back to the card's extension.
    void perform(const VeskAction& action, const Vesk& vesk, const std::optional<std::string>& input);

    // The host's callbacks, connected by the composition root before start().
    // Told of every hook event that is about to reach its extension, with the extension's id.
    Wired<void(const std::string& extensionId)> onHookEvent{"ExtensionHost::onHookEvent"};
    // Called with the published tools whenever they change.
    Wired<void(const std::vector<ExtensionTool>&)> onToolsChange{"ExtensionHost::onToolsChange"};
    // A short notice for the notch: a title and maybe a detail.
    Wired<void(const std::string& title, const std::optional<std::string>& detail)> onNotify{"ExtensionHost::onNotify"};
    // The person's working hours, which extensions may read.
    Wired<WorkingHours()> workingHours{"ExtensionHost::workingHours"};
    // Told when the host opened a web page.
    Wired<void()> onOpenWebPage{"ExtensionHost::onOpenWebPage"};

    ExtensionScheduler& scheduler() { return m_scheduler; }
    ExtensionRegistry* registry() { return m_registry.get(); }
    Runtime* runtime() { return m_runtime.get(); }

    // The local HTTP API.
    WebhookServer* webhookServer() { return m_server.get(); }
    void ingestWebhook(std::vector<VeskPayload> payloads, const std::optional<std::string>& sender);
    void endWebhookVesk(const std::string& id, std::optional<VeskState> state, std::optional<double> dismissAfter);
    void removeWebhookVesk(const std::string& id);
    VeskSource webhookSource(const std::optional<std::string>& sender) const;
    void dismissedWebhookVesk(const std::string& id);

private:
    // Sends a hook event that passed the checks to the runtime.
    void sendHookEvent(const std::string& extensionId, JSONValue body, const std::optional<std::string>& replyId,
                       double waitSeconds, std::function<void(HookDispatch)> reply);
    // The press road of webhook cards: the held request of the card's sender is answered.
    void answerWebhook(const VeskAction& action, const Vesk& vesk, const std::optional<std::string>& input);

    // Lifecycle.
    void createServer();
    void bringUp(WebhookServer& server);
    void startRuntime();
    void runtimeLocated(const std::filesystem::path& node, const std::filesystem::path& script);
    void setRuntimeError(std::optional<std::string> error);
    void setRuntimeReady(bool ready);
    void setWebhookPort(std::optional<std::uint16_t> port);
    // Makes sure the support folders are there and writable, keeping what kept them from it.
    void ensureSupportFolders();

    // Discovery and loading.
    void applyDiscovery(const std::vector<ExtensionRegistry::DiscoveredExtension>& discovered);
    void loadExtension(const std::string& id, std::function<void()> done = {});
    void loadOneAfterAnother(std::vector<std::string> ids, std::size_t next);
    RuntimeMessages::ExtensionLoadParams loadParams(const std::string& id, const std::filesystem::path& mainPath,
                                                    const ExtensionManifest& manifest) const;
    void unloadExtension(const std::string& id);
    static void signOutOneAfterAnother(std::shared_ptr<OAuthBroker> broker, std::string id,
                                       std::vector<std::pair<std::string, OAuthProvider>> signIns, std::size_t next);
    void applyNeedsSetup(const std::string& id, const std::vector<PreferenceDefinition>& definitions);
    bool isEnabledByDefault(const ExtensionRegistry::DiscoveredExtension& found,
                            const std::vector<std::string>& missing) const;
    std::vector<std::string> missingOptions(const std::string& id, const ExtensionManifest& manifest) const;
    void startFileWatcher(const std::string& id, const ExtensionManifest& manifest);
    void sendFileEvent(const std::string& id, const std::vector<std::string>& paths);

    // Events.
    void handleNotification(const std::string& method, const JSONValue& params);
    void handleIncomingRequest(const RuntimeIncomingRequest& request);
    // Answers one "host.oauth." request, perhaps after the broker has finished.
    void answerOAuth(const RuntimeIncomingRequest& request);
    void connectBrokerCallbacks();
    // Answers a folder request at once when the folder was declared, then asks the person;
    // else the refusal's message.
    Result<void, std::string> askForFolder(const RuntimeIncomingRequest& request);
    void runtimeCrashed(const RuntimeProcessError& error);
    void applyStatus(const RuntimeMessages::ExtensionStatusNotification& status);
    void applyTools(const RuntimeMessages::ExtensionToolsNotification& tools);
    void publishTools();

    // Tool calls.
    // The runner the published tools hold; it lapses with the host.
    std::weak_ptr<ExtensionToolRunning> toolRunner() const;
    using Prepared = std::function<void(Result<std::string, ToolError> title)>;
    // Readies the extension for a call; gives the tool's display title.
    void prepareForTool(const std::string& extensionID, const std::string& toolName, Prepared done);
    bool isLoadedForTools(const std::string& id) const;
    void loadForTools(const std::string& id);
    void finishToolLoad(const std::string& id, const Result<void, ToolError>& loaded);
    std::string toolTitle(const InstalledExtension& extension, const std::string& toolName) const;
    ToolError toolError(const RuntimeProcessError& error, const std::string& extensionID, const std::string& title);
    // The answer of a tool call, or its failure as a sentence, with the tool's display title.
    using ToolAnswered = std::function<void(Result<JSONValue, ToolError> answer, const std::string& title)>;
    // Readies the extension, then sends one tool request.
    void callTool(const std::string& extensionID, const std::string& toolName, std::string method, JSONValue params,
                  double timeoutSeconds, ToolAnswered answered);
    std::filesystem::path dataFolderOf(const std::string& id) const { return dataFolder() / id; }
    void logRuntimeMessage(const RuntimeMessages::LogNotification& line);

    // The list of records.
    const InstalledExtension* find(const std::string& id) const;
    // Applies `change` to the first record with that id; false when none has it.
    bool updateExtension(const std::string& id, const std::function<void(InstalledExtension&)>& change);
    void setExtensions(std::vector<InstalledExtension> extensions);
    void notify(Property property);
    std::filesystem::path dataFolder() const { return m_services.supportRoot / "Data"; }

    VeskStore& m_store;
    Services m_services;
    ExtensionScheduler m_scheduler;
    ExtensionLoadWaits m_loadWaits{m_services.scheduler};
    std::unique_ptr<TitleOrder> m_titleOrder;
    HandlerList<Property> m_observers;

    std::vector<InstalledExtension> m_extensions;
    std::vector<std::string> m_extensionIDs;
    std::set<std::string> m_needsSetupIDs;
    bool m_isRuntimeReady = false;
    std::optional<std::string> m_runtimeError;
    std::optional<std::uint16_t> m_webhookPort;
    std::optional<SupportPaths::FolderError> m_supportFolderError;
    std::optional<std::string> m_webhookError;

    std::unique_ptr<ExtensionRegistry> m_registry;
    std::unique_ptr<Runtime> m_runtime;
    std::unique_ptr<WebhookServer> m_server;
    std::shared_ptr<OAuthBroker> m_oauth;
    std::map<std::string, std::unique_ptr<ExtensionFileWatcher>> m_fileWatchers;
    std::map<std::string, std::filesystem::path> m_mainPaths;
    std::map<std::string, double> m_mainPathModifiedAt;
    std::set<std::string> m_runningExtensionIDs;
    std::map<std::string, std::vector<ToolDescriptor>> m_declaredTools;
    std::map<std::string, std::vector<ToolDescriptor>> m_reportedTools;
    std::vector<ToolDescriptor> m_publishedToolDescriptors;
    std::set<std::string> m_toolOnlyLoaded;
    // The calls waiting for a load for tools, by extension: exactly while one is in flight.
    std::map<std::string, std::vector<std::function<void(const Result<void, ToolError>&)>>> m_toolLoads;

    // What a stop is waiting for: the runtime that is shutting down.
    std::vector<std::unique_ptr<Runtime>> m_stoppingRuntimes;
    std::set<Runtime*> m_stoppedRuntimes;
    ScheduledTask m_reapStopped;
    // Lets answers that arrive after the host is gone find out.
    std::shared_ptr<ExtensionHost*> m_self = std::make_shared<ExtensionHost*>(this);
    // Replaced at every start and stop: answers that outlive the run they belong to find
    // their token expired and do nothing.
    std::shared_ptr<int> m_run = std::make_shared<int>(0);
};

// The plain source of cards posted over HTTP without a sender name.
VeskSource plainWebhookSource();

}  // namespace nimbril
