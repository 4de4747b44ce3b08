#pragma once
// What the remote usage readers run over in tests: a manual clock and scheduler, fake programs
// and web, work done at once and no other program's database.

#include <filesystem>
#include <utility>

#include "app/platform/background_work.h"
#include "app/platform/clock.h"
#include "app/platform/database/no_database_reader.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/process/fake_child_process.h"
#include "app/sources/builtins/usage/remote_usage.h"

namespace nimbril::testing {

struct RemoteUsageFakes {
    explicit RemoteUsageFakes(double now) : clock(now) {}

    // The readers' ports over these fakes, for the account at `home` and the services at `hosts`.
    RemoteUsage::Ports remotePorts(std::filesystem::path home, RemoteUsage::Hosts hosts, Environment environment = {}) {
        return {.web = web,
                .processes = processes,
                .scheduler = scheduler,
                .clock = clock,
                .home = std::move(home),
                .environment = std::move(environment),
                .hosts = std::move(hosts),
                .background = atOnce,
                .databases = noDatabases};
    }

    ManualClock clock;
    ManualScheduler scheduler{clock};
    FakeChildProcessLauncher processes;
    FakeHttpClient web;
    InlineBackgroundWork atOnce;
    NoDatabaseReader noDatabases;
};

}  // namespace nimbril::testing
