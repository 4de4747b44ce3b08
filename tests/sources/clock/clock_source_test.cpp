#include "app/sources/builtins/clock/clock_source.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/system/preferences_store.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace clock_source_test {

using namespace testing;

// The world clock over fakes: a manual clock and scheduler, events sent by hand, the option in
// memory, the zone pinned per test.
class ClockSourceTest : public ::testing::Test {
protected:
    std::unique_ptr<ClockSource> make() {
        SourceContext::Setup setup;
        setup.source = VeskSource{"builtin.clock", "World Clock", "globe", std::nullopt};
        setup.receive = [this](VeskMessage message, const VeskSource&) {
            if (const auto* update = std::get_if<VeskUpdate>(&message)) shown.push_back(update->payload.id);
            if (const auto* removal = std::get_if<VeskRemove>(&message)) removed.push_back(removal->id);
        };
        setup.preferenceDefinitions = ClockSource::descriptor().preferences;
        setup.preferences = preferences;
        setup.state = std::make_shared<MemoryDefaultsStore>();
        setup.clock = &clock;
        context = std::make_shared<SourceContext>(std::move(setup));
        return std::make_unique<ClockSource>(context, ClockSource::Ports{.scheduler = scheduler, .events = events});
    }

    void setPlaces(const std::string& text) {
        preferences->setValue(PreferenceValue{text}, "places", "builtin.clock",
                              ClockSource::descriptor().preference("places"));
    }

    void clear() {
        shown.clear();
        removed.clear();
    }

    PinnedLocale pinned{"en_US", "America/Los_Angeles"};
    ManualClock clock{wallClock("America/Los_Angeles", 2026, 6, 9, 12, 0)};
    ManualScheduler scheduler{clock};
    FakeSystemEvents events;
    std::shared_ptr<PreferencesStore> preferences = std::make_shared<PreferencesStore>(
        std::make_shared<MemoryDefaultsStore>(), std::make_shared<MemorySecretsStore>());
    std::shared_ptr<SourceContext> context;
    std::vector<std::string> shown;
    std::vector<std::string> removed;
};

TEST_F(ClockSourceTest, AnEmptyOptionShowsThisComputersZone) {
    for (const char* text : {"", " , ;\n "}) {
        EXPECT_EQ(
            ClockSource::resolutions(text, "America/Los_Angeles"),
            (std::vector<ClockPlaces::Resolution>{ClockPlaces::Place{"Los Angeles", "America/Los_Angeles", "LA"}}))
            << text;
    }
    EXPECT_EQ(ClockSource::resolutions(std::nullopt, "Asia/Kolkata"),
              (std::vector<ClockPlaces::Resolution>{ClockPlaces::Place{"Kolkata", "Asia/Kolkata", "CCU"}}));
    auto source = make();
    source->start();
    EXPECT_EQ(shown, std::vector<std::string>{"builtin.clock/los-angeles"});
}

TEST_F(ClockSourceTest, PlacesAndNotFoundEntriesEachHaveACard) {
    setPlaces("London, Tokyo, nowhere");
    auto source = make();
    source->start();
    EXPECT_EQ(shown, (std::vector<std::string>{"builtin.clock/london", "builtin.clock/tokyo",
                                               "builtin.clock/unknown-nowhere"}));
}

TEST_F(ClockSourceTest, ReorderingRemovesAndShowsAgainButResavingDoesNot) {
    setPlaces("Tokyo, Paris");
    auto source = make();
    source->start();
    clear();
    setPlaces("Paris, Tokyo");
    source->preferencesChanged();
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::string>{"builtin.clock/paris", "builtin.clock/tokyo"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"builtin.clock/paris", "builtin.clock/tokyo"}));
    clear();
    setPlaces("Paris, Tokyo");
    source->preferencesChanged();
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"builtin.clock/paris", "builtin.clock/tokyo"}));
}

TEST_F(ClockSourceTest, WakesAtTheNextChangeAndOnEvents) {
    PinnedLocale::set("en_US", "Europe/Paris");
    clock.set(wallClock("Europe/Paris", 2026, 6, 9, 17, 30));
    setPlaces("Paris");
    auto source = make();
    source->start();
    clear();
    scheduler.advance(30 * 60 - 1);
    EXPECT_TRUE(shown.empty());
    scheduler.advance(1);
    EXPECT_EQ(shown, std::vector<std::string>{"builtin.clock/paris"});

    clear();
    events.send(SystemEvent::timeZoneChanged);
    events.send(SystemEvent::woke);
    events.send(SystemEvent::screensAwake);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(ClockSourceTest, StoppedSourcesStayQuiet) {
    setPlaces("Paris");
    auto source = make();
    source->start();
    source->stop();
    clear();
    events.send(SystemEvent::timeZoneChanged);
    events.send(SystemEvent::woke);
    scheduler.advance(2 * 86400);
    EXPECT_TRUE(shown.empty());
}

}  // namespace clock_source_test
}  // namespace nimbril
