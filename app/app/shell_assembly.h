#pragma once

#include <functional>
#include <memory>

#include "app/app/assembly_support.h"
#include "app/app/engine_heap_release.h"
#include "app/notch/vesk_interactions.h"
#include "app/platform/memory/settled_heap_release.h"
#include "app/platform/subscription.h"

class QQmlEngine;

namespace nimbril {

class AgentIntegrations;
class AlertPresenter;
class AppSettingsObject;
class BuiltinSourcesPort;
class Clock;
class DefaultsStore;
class DemoSource;
class ExtensionCatalog;
class ExtensionHost;
class ExtensionsPort;
class LayoutStore;
class NotchData;
struct NotchCatalog;
struct NotchDirectory;
struct NotchShelfDrop;
class Pasteboard;
class Scheduler;
class SettingsWindow;
class Shell;
class SoundPlayer;
class ShelfStore;
class SourceHost;
class ToolRegistry;
class ToolSessions;
class VeskStore;
class WebPageOpener;

// The shell: what presses, the card menu and the layout do (`Shell`), the record every notch
// reads (`NotchData`, over the catalog the shell answers), the directory and the shelf drop as the
// notch reaches them, what sources and extensions ask of the notches (a tool opened, the notch
// closed, a notification), the demo cards and giving the heap back once start-up has settled.
struct ShellAssembly {
    struct Ports {
        const Clock& clock;
        Scheduler& scheduler;
        // The desktop's clipboard; none where there is no desktop.
        Pasteboard* pasteboard = nullptr;
        std::function<std::shared_ptr<DefaultsStore>()> openEnabledFlags;
        // Hides the notch, or shows it again.
        std::function<void()> toggleHidden;
        // What presses, the card menu and the layout reach: the cards, the layout, the tools and
        // their sessions, the two hosts (and the extension directory, made on first use), the
        // web page road, the settings with their window, the alerts and the sounds, the agents.
        VeskStore& store;
        LayoutStore& layouts;
        ToolRegistry& tools;
        ToolSessions& toolSessions;
        SourceHost& sources;
        // The shelf that files dropped on the notch's shelf target join.
        ShelfStore& shelf;
        ExtensionHost& extensions;
        std::function<ExtensionCatalog&()> catalog;
        WebPageOpener& webPages;
        DefaultsStore& settingsSuite;
        AppSettingsObject& settings;
        SettingsWindow& settingsWindow;
        AlertPresenter& alerts;
        SoundPlayer& sounds;
        AgentIntegrations& agents;
    };

    explicit ShellAssembly(Ports ports);
    ~ShellAssembly();
    ShellAssembly(const ShellAssembly&) = delete;
    ShellAssembly& operator=(const ShellAssembly&) = delete;

    // The sample cards the command line asked for.
    void startDemo(VeskStore& store);
    // What start-up made and let go of goes back to the system once the notch has drawn, and
    // again whenever the panel closes.
    void releaseHeapWhenSettled(QQmlEngine* engine, HeapRelease& heap);
    void askHeapRelease();
    // A notch's open panel let go of its views in `window`: what they held goes back now.
    void releasePanelViews(QQuickWindow& window);

    Ports ports;
    std::unique_ptr<NotchCatalog> notchCatalog;
    std::unique_ptr<NotchDirectory> notchDirectory;
    std::unique_ptr<NotchShelfDrop> shelfDrop;
    std::unique_ptr<NotchData> notchData;
    std::unique_ptr<BuiltinSourcesPort> builtinsPort;
    std::unique_ptr<ExtensionsPort> extensionsPort;
    std::shared_ptr<Shell> shell;
    std::unique_ptr<DemoSource> demo;
    std::unique_ptr<EngineHeapRelease> viewsHeapRelease;
    std::unique_ptr<SettledHeapRelease> heapRelease;
    VeskInteractions interactions;
    Subscription extensionChanges;
};

}  // namespace nimbril
