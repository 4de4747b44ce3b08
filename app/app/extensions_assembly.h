#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/base/result.h"
#include "app/integrations/agent_paths.h"

namespace nimbril {

class AgentIntegrations;
class AppSettingsObject;
class BackgroundWork;
class BrowserOAuthBroker;
class ChildProcessLauncher;
class Clock;
class DefaultsStore;
class DevelopmentLog;
class ExtensionCatalog;
class ExtensionHost;
class FileDownloader;
class FolderAccess;
class FolderWatcherFactory;
class HttpClient;
class LoopbackListener;
class OAuthCallbackServer;
class OAuthTransport;
class PreferencesStore;
class Scheduler;
class SecretStoring;
class SessionMonitor;
class SystemDestinations;
class VeskStore;
class WebPageNotice;

// The extensions: the host and its runtime, the folders they may read, their sign-ins (the
// token transport, the callback server and the broker the host owns) and the public directory.
struct ExtensionsAssembly {
    struct Ports {
        const Clock& clock;
        Scheduler& scheduler;
        LoopbackListener& listener;
        LoopbackListener& oauthListener;
        SystemDestinations& destinations;
        ChildProcessLauncher& childProcesses;
        HttpClient& web;
        FileDownloader& downloads;
        FolderWatcherFactory& folderWatchers;
        SessionMonitor& session;
        std::shared_ptr<SecretStoring> secrets;
        std::shared_ptr<DefaultsStore> enabledFlags;
        std::filesystem::path supportRoot;
        std::optional<std::filesystem::path> resources;
        Environment environment;
        std::string version;
        std::function<void(std::function<void(Result<std::filesystem::path, std::string>)> done)> findNode;
        std::function<void(const std::filesystem::path& folder)> reveal;
        std::function<void(const std::filesystem::path& start, const std::string& message,
                           std::function<void(std::optional<std::filesystem::path>)> done)>
            folderChooser;
        // Decodes posted cards away from the main thread.
        BackgroundWork& background;
        // Runs as the folder chooser is about to open: it must not open under an open notch.
        std::function<void()> folderAsking;
        // The cards' store and the options the extensions post to and read, the news of opened
        // web pages, the agents their hooks report to, and the working hours.
        VeskStore& store;
        std::shared_ptr<PreferencesStore> preferences;
        WebPageNotice& webPageNotice;
        AgentIntegrations& agents;
        AppSettingsObject& settings;
    };

    explicit ExtensionsAssembly(Ports ports);
    ~ExtensionsAssembly();
    ExtensionsAssembly(const ExtensionsAssembly&) = delete;
    ExtensionsAssembly& operator=(const ExtensionsAssembly&) = delete;

    // The public extension directory, made on first use: its listings cached in the support
    // folder's directory.json.
    ExtensionCatalog& catalog();

    Ports ports;
    std::unique_ptr<DevelopmentLog> developmentLog;
    std::unique_ptr<FolderAccess> folderAccess;
    // The sign-ins' token transport and callback server, which the host's broker uses to the end.
    std::unique_ptr<OAuthTransport> oauthTransport;
    std::unique_ptr<OAuthCallbackServer> oauthServer;
    BrowserOAuthBroker* oauthBroker = nullptr;  // owned by the host
    std::unique_ptr<ExtensionHost> host;
    // Nothing that borrows the directory outlives it: the panes and the notch go first.
    std::unique_ptr<ExtensionCatalog> extensionCatalog;
};

}  // namespace nimbril
