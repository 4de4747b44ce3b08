#pragma once
// The usage source's context for tests: a manual clock, memory stores for options (admin keys as
// secrets) and state, fake system events, and every message the context sent.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/background_work.h"
#include "app/platform/clock.h"
#include "app/platform/database/no_database_reader.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/process/fake_child_process.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/platform/system_events/system_events.h"
#include "app/platform/web_page_notice.h"
#include "app/sources/builtins/usage/usage_services.h"
#include "app/sources/builtins/usage/usage_source.h"
#include "app/sources/source_context.h"
#include "app/system/preferences_store.h"

namespace nimbril::testing {

class UsageTestBench {
public:
    static constexpr double kStart = 1'750'000'000;

    std::shared_ptr<SourceContext> makeContext() {
        SourceContext::Setup setup;
        setup.source = VeskSource{"builtin.usage", "AI Usage", "gauge", std::nullopt};
        setup.clock = &clock;
        setup.state = state;
        setup.preferences = preferences;
        setup.preferenceDefinitions = UsageSource::descriptor().preferences;
        setup.receive = [this](VeskMessage message, const VeskSource&) { sent.push_back(std::move(message)); };
        auto context = std::make_shared<SourceContext>(std::move(setup));
        SourceContext::Links links;
        links.webPageOpened = [this] {
            if (webPages) webPages->post();
        };
        context->setLinks(std::move(links));
        context->demand = SourceDemand::Glanceable;
        return context;
    }

    // What the default ports are made from: the bench's choices, stand-ins for those it leaves out.
    UsageSource::Platform platform() {
        return {.web = web ? *web : noWeb,
                .processes = processes ? *processes : noPrograms,
                .scheduler = scheduler,
                .events = events,
                .destinations = destinations,
                .background = background ? *background : atOnce,
                .databases = databases ? *databases : noDatabases,
                .settings = settings ? static_cast<const DefaultsStore&>(*settings) : noSettings};
    }
    // The source's ports over the bench's platform and `launcher`, with no fetcher, spend watcher
    // or files of its own: the test adds those.
    UsageSource::Ports ports(ChildProcessLauncher& launcher) {
        const UsageSource::Platform made = platform();
        return {.processes = launcher,
                .scheduler = made.scheduler,
                .events = made.events,
                .destinations = made.destinations,
                .background = made.background,
                .pages = UsageServices::from(&made.settings).pages};
    }

    // Stores one of the source's options as the settings would.
    void store(const std::string& name, const std::optional<PreferenceValue>& value) {
        for (const auto& definition : UsageSource::descriptor().preferences)
            if (definition.name == name) preferences->setValue(value, name, "builtin.usage", &definition);
    }

    // "<title> | <subtitle>" of each card sent under `key`, and "remove" for its removals, in order.
    std::vector<std::string> story(const std::string& key) const {
        const std::string id = "builtin.usage/" + key;
        std::vector<std::string> list;
        for (const auto& message : sent) {
            if (const auto* update = std::get_if<VeskUpdate>(&message); update && update->payload.id == id)
                list.push_back(line(update->payload.title, update->payload.subtitle));
            if (const auto* removal = std::get_if<VeskRemove>(&message); removal && removal->id == id)
                list.push_back("remove");
        }
        return list;
    }
    static std::string shown(const VeskDraft& draft) { return line(draft.title, draft.subtitle); }

    // Work for off the main thread; none: it runs at once.
    BackgroundWork* background = nullptr;
    // The application's settings, the web, programs and the notice of opened pages; none by default.
    std::shared_ptr<MemoryDefaultsStore> settings;
    HttpClient* web = nullptr;
    ChildProcessLauncher* processes = nullptr;
    WebPageNotice* webPages = nullptr;
    // Other programs' databases; none by default.
    const DatabaseReader* databases = nullptr;
    // What stands in for those left out.
    InlineBackgroundWork atOnce;
    MemoryDefaultsStore noSettings;
    FakeHttpClient noWeb;
    FakeChildProcessLauncher noPrograms;
    NoDatabaseReader noDatabases;
    ManualClock clock{kStart};
    ManualScheduler scheduler{clock};
    FakeSystemEvents events;
    RecordingSystemDestinations destinations;
    std::shared_ptr<MemoryDefaultsStore> state = std::make_shared<MemoryDefaultsStore>();
    std::shared_ptr<PreferencesStore> preferences = std::make_shared<PreferencesStore>(
        std::make_shared<MemoryDefaultsStore>(), std::make_shared<MemorySecretsStore>());
    std::vector<VeskMessage> sent;

private:
    static std::string line(const std::string& title, const std::optional<std::string>& subtitle) {
        return subtitle ? title + " | " + *subtitle : title;
    }
};

}  // namespace nimbril::testing
