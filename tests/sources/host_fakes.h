#pragma once

#include <memory>

#include "app/base/icu_calendar.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/process/fake_child_process.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/platform/system_events/system_events.h"
#include "app/system/preferences_store.h"

namespace nimbril::testing {

// What a source host is built over in tests: a real store on a manual clock, the platform's fakes
// and in-memory preference, secret and state stores.
struct HostFakes {
    explicit HostFakes(double start) : clock(start) {}

    ManualClock clock;
    ManualScheduler scheduler{clock};
    VeskStore store{clock, scheduler, makeCalendar("UTC", "en_GB")};
    RecordingSystemDestinations destinations;
    FakeSystemEvents events;
    FakeChildProcessLauncher processes;
    FakeHttpClient web;
    std::shared_ptr<MemorySecretsStore> secrets = std::make_shared<MemorySecretsStore>();
    std::shared_ptr<PreferencesStore> preferences =
        std::make_shared<PreferencesStore>(std::make_shared<MemoryDefaultsStore>(), secrets);
    std::shared_ptr<MemoryDefaultsStore> state = std::make_shared<MemoryDefaultsStore>();
};

}  // namespace nimbril::testing
