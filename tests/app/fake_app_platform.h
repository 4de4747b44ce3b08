#pragma once

#include "app/app/app_root.h"

#include <map>
#include <memory>
#include <string>

#include "app/platform/clock.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/file_watch/fake_folder_watcher.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/downloads/fake_downloader.h"
#include "app/platform/network/fake_file_downloader.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/process/fake_child_process.h"
#include "app/platform/process/fake_process_runner.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/platform/session/session_monitor.h"
#include "app/platform/system_events/system_events.h"
#include "app/platform/system_load/system_load.h"
#include "tests/runtime/webhook_test_support.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {

// The whole root's platform over fakes: memory suites and secrets, a listener fed bytes by the
// test, and support and agent folders in a temporary folder.
struct FakeAppPlatform {
    FakeAppPlatform() : clock(1'700'000'000), scheduler(clock) {}

    AppRoot::Platform platform() {
        AppRoot::Platform made{
            clock,
            scheduler,
            scheduler,
            listener,
            oauthListener,
            destinations,
            processes,
            childProcesses,
            events,
            web,
            downloads,
            load,
            std::make_shared<MemorySecretsStore>(),
            [this](std::string_view name) -> std::shared_ptr<DefaultsStore> {
                auto& suite = suites[std::string(name)];
                if (!suite) suite = std::make_shared<MemoryDefaultsStore>();
                return suite;
            },
            [](std::string_view baseName) { return std::string(baseName); },
            temp / "support",
            AgentPaths{temp / "home/.claude", temp / "home/.codex", temp / "home/.cursor", temp / "support"},
            Environment{{"HOME", (temp / "home").string()}},
            std::nullopt,
            std::nullopt,
            "1.0.0",
            folderWatchers,
            session,
            std::nullopt,
            {},
            {},
        };
        made.covers = &covers;
        return made;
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
};

}  // namespace nimbril::testing
