#pragma once
// The shelf source over a real folder, for the tests of its card and of what it keeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/background_work.h"
#include "app/platform/clock.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/destinations/file_sharing.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/shelf/shelf_source.h"
#include "app/sources/source_context.h"
#include "app/system/preferences_store.h"
#include "tests/sources/shelf/shelf_support.h"
#include "tests/sources/source_test_support.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {

// The source over a store, a keeper in a temporary support folder, queued copies and a manual
// clock; `restart()` stands for a quit and a new launch: a new store, the same folder and state.
class ShelfSourceFixture : public ::testing::Test {
public:
    static constexpr double kStart = 1'700'000'000;
    static constexpr const char* kCardID = "builtin.shelf/shelf";

protected:
    void start(BackgroundWork* work = nullptr) {
        store = std::make_unique<ShelfStore>();
        store->setBackground(&background);
        SourceContext::Setup setup;
        setup.source = VeskSource{"builtin.shelf", "Shelf", "tray.full.fill", std::nullopt};
        setup.receive = [this](VeskMessage message, const VeskSource&) { sent.push_back(std::move(message)); };
        setup.preferenceDefinitions = BuiltinDescriptors::shelf().preferences;
        setup.preferences = preferences;
        setup.state = state;
        setup.clock = &clock;
        context = std::make_shared<SourceContext>(std::move(setup));
        SourceContext::Links links;
        links.closeNotch = [this] { ++closes; };
        context->setLinks(std::move(links));
        source = std::make_unique<ShelfSource>(
            context, *store, ShelfKeeper(shelfFolder()),
            ShelfSource::Ports{.scheduler = scheduler, .background = work ? *work : atOnce, .sharing = sharing});
        source->start();
    }
    void restart() {
        source->stop();
        source.reset();
        sent.clear();
        start();
    }

    void setOption(const char* name, PreferenceValue value) {
        const auto& definitions = BuiltinDescriptors::shelf().preferences;
        const auto* definition = &*std::find_if(definitions.begin(), definitions.end(),
                                                [&](const PreferenceDefinition& d) { return d.name == name; });
        preferences->setValue(std::move(value), name, "builtin.shelf", definition);
        if (source) source->preferenceChanged(name);
    }
    void press(const std::string& action, std::optional<std::string> input = std::nullopt) {
        source->perform(action, kCardID, input);
    }
    void wait(double seconds) {
        clock.advance(seconds);
        scheduler.advance(0);
    }

    std::filesystem::path shelfFolder() const { return temp.path() / "Shelf"; }
    std::optional<VeskMessage> last() const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) return *it;
        return std::nullopt;
    }
    std::string subtitle() const {
        const auto cards = sentCards(sent, kCardID);
        return cards.empty() ? std::string() : cards.back().subtitle.value_or("");
    }
    bool cardRemoved() const { return last() && std::holds_alternative<VeskRemove>(*last()); }
    std::vector<std::string> subFolders() const {
        std::vector<std::string> names = entriesOf(shelfFolder());
        std::erase(names, "kept.json");
        return names;
    }

    TempFolder temp;
    ManualClock clock{kStart};
    ManualScheduler scheduler{clock};
    QueuedBackgroundWork background;
    InlineBackgroundWork atOnce;  // what a run without a worker measures with
    FakeFileSharing sharing;
    std::shared_ptr<PreferencesStore> preferences = std::make_shared<PreferencesStore>(
        std::make_shared<MemoryDefaultsStore>(), std::make_shared<MemorySecretsStore>());
    std::shared_ptr<MemoryDefaultsStore> state = std::make_shared<MemoryDefaultsStore>();
    std::vector<VeskMessage> sent;
    std::shared_ptr<SourceContext> context;
    std::unique_ptr<ShelfStore> store;
    std::unique_ptr<ShelfSource> source;
    int closes = 0;
};

}  // namespace nimbril::testing
