#include "app/app/shell_assembly.h"

#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr

#include <algorithm>

#include "app/app/assembly_support.h"
#include "app/app/data_assembly.h"
#include "app/app/extensions_assembly.h"
#include "app/app/settings_assembly.h"
#include "app/app/sources_assembly.h"
#include "app/app/tools_assembly.h"
#include "app/integrations/agent_integrations.h"
#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_coordinator.h"
#include "app/notch/notch_data.h"
#include "app/notch/open_panel/tray_title_width.h"
#include "app/notch/web_page_opener.h"
#include "app/platform/log.h"
#include "app/runtime/extension_catalog.h"
#include "app/runtime/extension_host.h"
#include "app/runtime/installed_extension.h"
#include "app/shell/demo_source.h"
#include "app/shell/alert_presenter.h"
#include "app/shell/host_ports.h"
#include "app/shell/shell.h"
#include "app/sources/builtins/shelf/shelf_store.h"
#include "app/system/app_settings_object.h"
#include "app/tools/tool_registry.h"
#include "app/tools/tool_sessions.h"

namespace nimbril {
namespace {

// What the sources and the extensions ask of the notches, which are made later (and only on a
// desktop); a run without a notch says an extension's notification in an alert instead.
void connectToNotches(SourceHost& sources, ExtensionHost& extensions, AlertPresenter& alerts, NotchLookup notches) {
    sources.openTool = [notches](const std::string& tool, const ToolInput& input) {
        if (NotchCoordinator* coordinator = notches())
            coordinator->withActiveController(
                [&tool, &input](NotchWindowController& notch) { notch.openTool(tool, input); });
    };
    sources.closeNotch = [notches] {
        if (NotchCoordinator* coordinator = notches()) coordinator->collapseAll();
    };
    sources.makeWayForSystemPrompt = [notches] {
        if (NotchCoordinator* coordinator = notches()) coordinator->makeWayForSystemPrompt();
    };
    // An extension's notification: one titled with the application's name says its body alone.
    extensions.onNotify = [notches, &alerts](const std::string& title, const std::optional<std::string>& body) {
        const bool bodyAlone = title == "Nimbril" && body;
        const std::string text = bodyAlone ? *body : title;
        const std::optional<std::string> detail = bodyAlone ? std::nullopt : body;
        if (NotchCoordinator* coordinator = notches())
            coordinator->showHint(text, detail);
        else
            alerts.present(ShellAlert{text, detail.value_or(""), {"OK"}});
    };
}

}  // namespace

ShellAssembly::ShellAssembly(Ports givenPorts, DataAssembly& data, ExtensionsAssembly& extensions,
                             SourcesAssembly& sources, ToolsAssembly& tools, SettingsAssembly& settings,
                             NotchLookup notches)
    : ports(std::move(givenPorts)) {
    connectToNotches(*sources.host, *extensions.host, settings.alertPresenter(), std::move(notches));
    notchData = std::make_unique<NotchData>(*data.store, *sources.layoutStore, *tools.registry);
    notchData->toolSessions = tools.sessions.get();
    notchData->trayTitleWidth = trayTitleWidth();
    builtinsPort = std::make_unique<SourceHostPort>(*sources.host);
    extensionsPort = std::make_unique<ExtensionHostPort>(*extensions.host);
    Shell::Services services{
        *data.store,    *sources.layoutStore, *tools.registry,           *builtinsPort,          *extensionsPort,
        *data.webPages, settings.window(),    settings.alertPresenter(), settings.soundPlayer(), *data.settingsSuite,
        ports.clock,    ports.scheduler,      ports.pasteboard,
    };
    AppSettingsObject& appSettings = *data.settings;
    services.hideHotKey = [&appSettings] { return appSettings.settings().hideHotKey(); };
    services.hasCompletedOnboarding = [&appSettings] { return appSettings.hasCompletedOnboarding(); };
    services.agentStatuses = [&agents = *data.agentIntegrations] { return agents.statuses(); };
    services.openEnabledFlags = ports.openEnabledFlags;
    services.checkForUpdates = [] {
        logInfo(kAppLogCategory, "An update check was asked for, but this build has none");
    };
    services.toggleHidden = ports.toggleHidden;
    shell = std::make_shared<Shell>(std::move(services));
    shell->connect(*notchData);
    // The directory offers only what is not installed, whatever version it lists.
    ExtensionHost& host = *extensions.host;
    notchData->directory = [&extensions, &host] {
        std::vector<DirectoryListing> listed = extensions.catalog().entries();
        const std::vector<InstalledExtension>& installed = host.extensions();
        std::erase_if(listed, [&installed](const DirectoryListing& listing) {
            return std::any_of(installed.begin(), installed.end(), [&listing](const InstalledExtension& extension) {
                return extension.id() == listing.id;
            });
        });
        return listed;
    };
    // Files dropped on the notch's shelf target join the shelf as any drop on its card would.
    notchData->holdOnShelf = [](const std::vector<std::string>& paths) { ShelfStore::shared().add(paths); };
    notchData->refreshDirectory = [&extensions, &clock = ports.clock] {
        extensions.catalog().refreshIfStale(ExtensionCatalog::kNotchMaxAgeSeconds, clock.now());
    };
    interactions = shell->makeInteractions();
    sources.host->openSettings = [weak = std::weak_ptr<Shell>(shell)](const std::string& sourceID) {
        if (auto shown = weak.lock()) shown->showSettings(sourceID);
    };
    // A newly found or removed extension is enabled or disabled by the layout at once.
    extensionChanges = host.observe([weak = std::weak_ptr<Shell>(shell)](ExtensionHost::Property property) {
        if (property != ExtensionHost::Property::extensionIDs) return;
        if (auto applying = weak.lock()) applying->applyLayout();
    });
}

ShellAssembly::~ShellAssembly() = default;

void ShellAssembly::startDemo(VeskStore& store) {
    demo = std::make_unique<DemoSource>(store, ports.clock, ports.scheduler);
    demo->start();
}

void ShellAssembly::releaseHeapWhenSettled(QQmlEngine* engine, HeapRelease& heap) {
    viewsHeapRelease = std::make_unique<EngineHeapRelease>(engine, heap);
    heapRelease = std::make_unique<SettledHeapRelease>(*viewsHeapRelease, ports.scheduler);
    heapRelease->ask();
}

void ShellAssembly::askHeapRelease() {
    if (heapRelease) heapRelease->ask();
}

void ShellAssembly::releasePanelViews(QQuickWindow& window) {
    if (viewsHeapRelease) viewsHeapRelease->releaseViews(window);
}

}  // namespace nimbril
