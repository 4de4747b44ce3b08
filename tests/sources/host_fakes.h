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
#include "app/platform/system_load/no_system_load.h"
#include "app/platform/web_page_notice.h"
#include "app/sources/builtins/custom/custom_vesk_store.h"
#include "app/sources/builtins/notes/notes_store.h"
#include "app/sources/builtins/shelf/shelf_store.h"
#include "app/sources/source_host.h"
#include "tests/sources/sales/fake_exchange_rates.h"
#include "tests/support/missing_facilities.h"

namespace nimbril::testing {

// What a source host is built over in tests: a real store on a manual clock, the platform's fakes
// (stand-ins for the facilities no test of the host reaches) and in-memory preference, secret and
// state stores.
struct HostFakes {
    explicit HostFakes(double start) : clock(start) {}

    // The platform's services with `sourceScheduler` for the sources' waits.
    SourceServices platform(Scheduler& sourceScheduler) {
        return missing.services(clock, sourceScheduler, destinations, events, processes, web, load);
    }
    // Everything a host is handed, its sources' waits on the store's scheduler unless told.
    SourceHost::Services hostServices(std::function<std::shared_ptr<DefaultsStore>()> openState = nullptr,
                                      Scheduler* sourceScheduler = nullptr) {
        if (!openState) openState = [this] { return state; };
        return {.platform = platform(sourceScheduler ? *sourceScheduler : scheduler),
                .supplies =
                    {.settings = settings, .rates = rates, .customVesks = customVesks, .shelf = shelf, .notes = notes},
                .secrets = secrets,
                .openStateSuite = std::move(openState),
                .webPages = webPages};
    }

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
    NoSystemLoad load;
    MissingFacilities missing{scheduler};
    MemoryDefaultsStore settings;
    FakeExchangeRates rates;
    CustomVeskStore customVesks{std::nullopt, secrets};
    ShelfStore shelf;
    NotesStore notes{std::nullopt};
    WebPageNotice webPages;
};

}  // namespace nimbril::testing
