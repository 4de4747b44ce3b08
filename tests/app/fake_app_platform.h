#pragma once

#include "app/app/app_root.h"

#include <map>
#include <memory>
#include <string>

#include "app/app/unbound_shell_ports.h"
#include "app/platform/archives/no_zip_unpacker.h"
#include "app/platform/camera/no_cameras.h"
#include "app/platform/clock.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/file_panels/no_file_panels.h"
#include "app/platform/file_watch/fake_folder_watcher.h"
#include "app/platform/hotkeys/global_hot_key_manager.h"
#include "app/platform/hotkeys/hot_key_grabber.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/downloads/fake_downloader.h"
#include "app/platform/memory/no_heap_release.h"
#include "app/platform/network/fake_file_downloader.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/pdf/no_pdf_engine.h"
#include "app/platform/process/fake_child_process.h"
#include "app/platform/process/fake_process_runner.h"
#include "app/platform/recent_log.h"
#include "app/platform/screen_color/no_screen_color_sampler.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/platform/session/session_monitor.h"
#include "app/platform/system_events/system_events.h"
#include "app/platform/system_load/system_load.h"
#include "tests/runtime/webhook_test_support.h"
#include "tests/support/missing_facilities.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {

// The whole root's platform over fakes: memory suites and secrets, a listener fed bytes by the
// test, and support and agent folders in a temporary folder; the stand-in of every face a
// desktop may lack.
struct FakeAppPlatform {
    FakeAppPlatform() : clock(1'700'000'000), scheduler(clock) {}

    AppRoot::Platform platform() {
        return {
            .services = missing.services(clock, scheduler, destinations, events, childProcesses, web, load),
            .mainThreadScheduler = scheduler,
            .listener = listener,
            .oauthListener = oauthListener,
            .processes = processes,
            .downloads = downloads,
            .secrets = std::make_shared<MemorySecretsStore>(),
            .openSuite = [this](std::string_view name) -> std::shared_ptr<DefaultsStore> {
                auto& suite = suites[std::string(name)];
                if (!suite) suite = std::make_shared<MemoryDefaultsStore>();
                return suite;
            },
            .profiled = [](std::string_view baseName) { return std::string(baseName); },
            .supportRoot = temp / "support",
            .agentPaths =
                AgentPaths{temp / "home/.claude", temp / "home/.codex", temp / "home/.cursor", temp / "support"},
            .environment = Environment{{"HOME", (temp / "home").string()}},
            .version = "1.0.0",
            .folderWatchers = folderWatchers,
            .session = session,
            .alerts = alerts,
            .sounds = sounds,
            .recentLog = recentLog,
            .pdf = pdf,
            .heap = heap,
            .hotKeys = hotKeys,
            .covers = covers,
            .cameras = cameras,
            .filePanels = filePanels,
            .colorSampler = colorSampler,
            .archives = archives,
        };
    }

    TempFolder temp;
    ManualClock clock;
    ManualScheduler scheduler;
    FakeListener listener;
    FakeListener oauthListener;
    RecordingSystemDestinations destinations;
    FakeProcessRunner processes;
    FakeChildProcessLauncher childProcesses;
    FakeSystemEvents events;
    FakeHttpClient web;
    FakeFileDownloader downloads;
    FakeDownloader covers;
    FakeFolderWatcherFactory folderWatchers;
    FakeSessionMonitor session;
    FakeSystemLoad load;
    std::map<std::string, std::shared_ptr<MemoryDefaultsStore>> suites;
    // What a desktop without them has.
    MissingFacilities missing{scheduler};
    UnboundAlertPresenter alerts;
    SilentSoundPlayer sounds;
    RecentLog recentLog;
    NoPdfEngine pdf;
    NoHeapRelease heap;
    UnavailableHotKeyGrabber noHotKeys;
    GlobalHotKeyManager hotKeys{noHotKeys};
    NoCameras cameras{scheduler};
    NoFilePanels filePanels;
    NoScreenColorSampler colorSampler;
    NoZipUnpacker archives;
};

}  // namespace nimbril::testing
