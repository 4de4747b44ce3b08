#include "app/app/shell_assembly.h"

#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr

#include <algorithm>

#include "app/app/assembly_support.h"
#include "app/integrations/agent_integrations.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_ports.h"
#include "app/notch/open_panel/tray_title_width.h"
#include "app/notch/web_page_opener.h"
#include "app/platform/log.h"
#include "app/runtime/extension_catalog.h"
#include "app/runtime/extension_host.h"
#include "app/runtime/installed_extension.h"
#include "app/shell/demo_source.h"
#include "app/shell/host_ports.h"
#include "app/shell/shell.h"
#include "app/sources/builtins/shelf/shelf_store.h"
#include "app/system/app_settings_object.h"
#include "app/tools/tool_registry.h"
#include "app/tools/tool_sessions.h"

namespace nimbril {

ShellAssembly::ShellAssembly(Ports givenPorts) : ports(std::move(givenPorts)) {
    const Ports& p = ports;
    notchCatalog = std::make_unique<NotchCatalog>();
    notchDirectory = std::make_unique<NotchDirectory>();
    shelfDrop = std::make_unique<NotchShelfDrop>();
    notchData = std::make_unique<NotchData>(NotchData::Ports{.store = p.store,
                                                             .layouts = p.layouts,
                                                             .tools = p.tools,
                                                             .catalog = *notchCatalog,
                                                             .trayTitleWidth = trayTitleWidth()});
    builtinsPort = std::make_unique<SourceHostPort>(p.sources);
    extensionsPort = std::make_unique<ExtensionHostPort>(p.extensions);
    AppSettingsObject& appSettings = p.settings;
    shell = std::make_shared<Shell>(Shell::Services{
        .store = p.store,
        .layouts = p.layouts,
        .tools = p.tools,
        .builtins = *builtinsPort,
        .extensions = *extensionsPort,
        .links = p.webPages,
        .settingsWindow = p.settingsWindow,
        .alerts = p.alerts,
        .sounds = p.sounds,
        .defaults = p.settingsSuite,
        .clock = p.clock,
        .scheduler = p.scheduler,
        .pasteboard = p.pasteboard,
        .hideHotKey = [&appSettings] { return appSettings.settings().hideHotKey(); },
        .hasCompletedOnboarding = [&appSettings] { return appSettings.hasCompletedOnboarding(); },
        .agentStatuses = [&agents = p.agents] { return agents.statuses(); },
        .openEnabledFlags = p.openEnabledFlags,
        .checkForUpdates = [] { logInfo(kAppLogCategory, "An update check was asked for, but this build has none"); },
        .toggleHidden = p.toggleHidden,
    });
    shell->connect(*notchCatalog, *notchDirectory);
    // The directory offers only what is not installed, whatever version it lists.
    notchDirectory->listings = [catalog = p.catalog, &host = p.extensions] {
        std::vector<DirectoryListing> listed = catalog().entries();
        const std::vector<InstalledExtension>& installed = host.extensions();
        std::erase_if(listed, [&installed](const DirectoryListing& listing) {
            return std::any_of(installed.begin(), installed.end(), [&listing](const InstalledExtension& extension) {
                return extension.id() == listing.id;
            });
        });
        return listed;
    };
    // Files dropped on the notch's shelf target join the shelf as any drop on its card would.
    shelfDrop->onHoldOnShelf = [&shelf = p.shelf](const std::vector<std::string>& paths) { shelf.add(paths); };
    notchDirectory->onRefreshDirectory = [catalog = p.catalog, &clock = p.clock] {
        catalog().refreshIfStale(ExtensionCatalog::kNotchMaxAgeSeconds, clock.now());
    };
    interactions = shell->makeInteractions();
    // A newly found or removed extension is enabled or disabled by the layout at once.
    extensionChanges = p.extensions.observe([weak = std::weak_ptr<Shell>(shell)](ExtensionHost::Property property) {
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
