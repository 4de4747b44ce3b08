#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <cmath>

#include "app/platform/system_load/no_system_load.h"
#include "app/platform/clock.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/platform/system_load/system_load.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/system/system_source.h"
#include "app/sources/source_context.h"
#include "app/system/preferences_store.h"
#include "tests/sources/source_test_support.h"

namespace nimbril::testing {
namespace system_source_test {

constexpr std::uint64_t kGiB = 1073741824ull;
constexpr double kStart = 1'700'000'000;

// The source over a fake computer whose processor load the test sets for each coming interval.
class SystemSourceTest : public ::testing::Test {
protected:
    SystemSourceTest() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
        load.ticks = std::vector<CPUTicks>{{}};
        load.used = static_cast<std::uint64_t>(12.34 * kGiB);
        load.physical = 16 * kGiB;
        load.pressure = 1;
        load.volume = DiskVolume{50'000'000'000, 494'384'795'648, "Data"};
    }

    void start(SourceDemand demand = SourceDemand::Background) {
        SourceContext::Setup setup;
        setup.source = VeskSource{"builtin.system", "System", "cpu", std::nullopt};
        setup.receive = [this](VeskMessage message, const VeskSource&) { sent.push_back(std::move(message)); };
        setup.preferenceDefinitions = BuiltinDescriptors::system().preferences;
        setup.preferences = preferences;
        setup.clock = &clock;
        context = std::make_shared<SourceContext>(std::move(setup));
        context->demand = demand;
        source = std::make_unique<SystemSource>(
            context, SystemSource::Ports{.load = load, .scheduler = scheduler, .destinations = destinations});
        source->start();
    }

    void setDemand(SourceDemand demand) {
        context->demand = demand;
        source->demandChanged(demand);
    }

    void setOption(const char* name, const char* value) {
        const auto& definitions = BuiltinDescriptors::system().preferences;
        const auto* definition = &*std::find_if(definitions.begin(), definitions.end(),
                                                [&](const PreferenceDefinition& d) { return d.name == name; });
        preferences->setValue(PreferenceValue(std::string(value)), name, "builtin.system", definition);
        source->preferenceChanged(name);
    }

    // The processor's shares until the next sample: 1000 ticks split as asked.
    void spend(double user, double system) {
        CPUTicks& t = load.ticks->front();
        const auto u = static_cast<std::uint32_t>(std::lround(user * 1000));
        const auto s = static_cast<std::uint32_t>(std::lround(system * 1000));
        t.user += u;
        t.system += s;
        t.idle += 1000 - u - s;
    }

    // Keeps the processor at `share` (all user time) for `seconds`, sample by sample.
    void busy(double share, double seconds, double step) {
        for (double passed = 0; passed < seconds; passed += step) {
            spend(share, 0);
            scheduler.advance(step);
        }
    }

    std::vector<VeskPayload> updates(const std::string& key) const { return sentCards(sent, "builtin.system/" + key); }
    VeskPayload last(const std::string& key) const {
        const auto list = updates(key);
        if (list.empty()) throw std::runtime_error("no " + key + " card");
        return list.back();
    }
    std::vector<std::string> removals() const {
        std::vector<std::string> list;
        for (const auto& message : sent)
            if (const auto* remove = std::get_if<VeskRemove>(&message)) list.push_back(remove->id);
        return list;
    }

    ManualClock clock{kStart};
    ManualScheduler scheduler{clock};
    FakeSystemLoad load;
    RecordingSystemDestinations destinations;
    std::shared_ptr<PreferencesStore> preferences = std::make_shared<PreferencesStore>(
        std::make_shared<MemoryDefaultsStore>(), std::make_shared<MemorySecretsStore>());
    std::vector<VeskMessage> sent;
    std::shared_ptr<SourceContext> context;
    std::unique_ptr<SystemSource> source;
};

TEST_F(SystemSourceTest, StartShowsThreeCards) {
    start();
    EXPECT_EQ(last("cpu").title, "CPU");
    EXPECT_EQ(last("cpu").subtitle, "Measuring…");
    EXPECT_EQ(last("memory").title, "Memory");
    EXPECT_EQ(last("memory").subtitle, "12.3 of 16 GB");
    EXPECT_EQ(last("disk").subtitle, "Free of 494 GB · Data");
    EXPECT_EQ(last("disk").state, VeskState::Idle);
}

TEST_F(SystemSourceTest, InTheBackgroundTheProcessorCardWaitsForAnAlertOrAHigherDemand) {
    start();
    for (int i = 0; i < 3; ++i) {
        spend(0.12, 0.05);
        scheduler.advance(30);
    }
    ASSERT_EQ(updates("cpu").size(), 1u);
    EXPECT_EQ(last("cpu").subtitle, "Measuring…");

    setDemand(SourceDemand::Glanceable);
    spend(0.12, 0.05);
    scheduler.advance(1);
    EXPECT_EQ(last("cpu").subtitle, "User 12% · System 5%");
    EXPECT_EQ(last("cpu").content.as<StatContent>()->value, TypedValue::percent(CPUUsage{0.12, 0.05}.load(), 0));
}

TEST_F(SystemSourceTest, GlanceableShowsTheSharesOneSecondAfterStartAndSendsNothingUnchanged) {
    start(SourceDemand::Glanceable);
    spend(0.12, 0.05);
    scheduler.advance(0.9);
    EXPECT_EQ(updates("cpu").size(), 1u);
    scheduler.advance(0.1);
    EXPECT_EQ(last("cpu").subtitle, "User 12% · System 5%");
    const std::size_t memoryUpdates = updates("memory").size();

    // The same shares print the same; only the sparkline, once it has two points, changes the card.
    spend(0.12, 0.05);
    scheduler.advance(5);
    ASSERT_EQ(updates("cpu").size(), 3u);
    const double load = CPUUsage{0.12, 0.05}.load();
    EXPECT_EQ(last("cpu").content.as<StatContent>()->series, (std::vector<double>{load, load}));
    EXPECT_EQ(updates("memory").size(), memoryUpdates);
}

TEST_F(SystemSourceTest, SamplesFollowTheDemandsIntervals) {
    struct Case {
        SourceDemand demand;
        double interval;
    };
    const Case cases[] = {{SourceDemand::Background, 30}, {SourceDemand::Glanceable, 5}, {SourceDemand::Focused, 2}};
    for (const auto& c : cases) {
        load.tickReads = 0;
        start(c.demand);
        EXPECT_EQ(load.tickReads, 1);
        scheduler.advance(1);
        EXPECT_EQ(load.tickReads, 2);
        scheduler.advance(c.interval - 0.01);
        EXPECT_EQ(load.tickReads, 2);
        scheduler.advance(0.01);
        EXPECT_EQ(load.tickReads, 3);
        source->stop();
        EXPECT_EQ(scheduler.pendingCount(), 0u);
    }
}

TEST_F(SystemSourceTest, SustainedLoadAlertsAndBlamesTheBusiestApp) {
    start(SourceDemand::Glanceable);
    busy(0.9, 56, 5);  // samples at 1, 6, …, 56 s: 56 s since the first busy interval began
    EXPECT_EQ(last("cpu").state, VeskState::Idle);
    EXPECT_TRUE(load.waiting.empty());
    spend(0.9, 0);
    scheduler.advance(5);  // 61 s
    EXPECT_EQ(last("cpu").state, VeskState::Attention);
    EXPECT_EQ(last("cpu").title, "High CPU usage");
    EXPECT_EQ(last("cpu").subtitle, "Above 85% for over a minute");

    // The first snapshot arrives at 65 s; the second is taken 2 s later.
    ASSERT_TRUE(load.deliverSnapshot({{10, {"/usr/lib/firefox/firefox", 0, 0}}, {11, {"/usr/bin/make", 0, 0}}}));
    EXPECT_TRUE(load.waiting.empty());
    scheduler.advance(1.99);
    EXPECT_TRUE(load.waiting.empty());
    scheduler.advance(0.01);
    ASSERT_TRUE(load.deliverSnapshot(
        {{10, {"/usr/lib/firefox/firefox", 1'500'000'000, 0}}, {11, {"/usr/bin/make", 500'000'000, 0}}}));
    EXPECT_EQ(last("cpu").subtitle, "Mostly firefox");

    spend(0.75, 0);
    scheduler.advance(4);  // the sample at 71 s
    EXPECT_EQ(last("cpu").state, VeskState::Attention);
    EXPECT_EQ(last("cpu").subtitle, "Mostly firefox");

    spend(0.65, 0);
    scheduler.advance(5);
    EXPECT_EQ(last("cpu").state, VeskState::Idle);
    EXPECT_EQ(last("cpu").subtitle, "User 65% · System 0%");

    // The next alert starts without the old leader.
    busy(0.9, 65, 5);
    EXPECT_EQ(last("cpu").subtitle, "Above 85% for over a minute");
}

TEST_F(SystemSourceTest, ABlameThatEndsAfterTheAlertIsDropped) {
    start(SourceDemand::Glanceable);
    busy(0.9, 61, 5);
    ASSERT_EQ(last("cpu").state, VeskState::Attention);
    ASSERT_TRUE(load.deliverSnapshot({{10, {"/usr/bin/a", 0, 0}}}));
    spend(0.1, 0);
    scheduler.advance(2);  // the alert ends at 66 s; the second snapshot is asked for at 67 s
    ASSERT_EQ(last("cpu").state, VeskState::Idle);
    ASSERT_EQ(load.waiting.size(), 1u);
    const std::size_t sentBefore = updates("cpu").size();
    ASSERT_TRUE(load.deliverSnapshot({{10, {"/usr/bin/a", 2'000'000'000, 0}}}));
    EXPECT_EQ(updates("cpu").size(), sentBefore);
}

TEST_F(SystemSourceTest, InTheBackgroundTheAlertIsStillSent) {
    start();
    busy(0.9, 61, 30);  // samples at 1, 31, 61 s
    EXPECT_EQ(last("cpu").state, VeskState::Attention);
    EXPECT_EQ(updates("cpu").size(), 2u);
    busy(0.5, 30, 30);
    EXPECT_EQ(last("cpu").state, VeskState::Idle);
    EXPECT_EQ(updates("cpu").size(), 3u);
}

TEST_F(SystemSourceTest, AHigherThresholdMovesTheCalmLineAtOnce) {
    start(SourceDemand::Glanceable);
    busy(0.96, 61, 5);
    ASSERT_EQ(last("cpu").state, VeskState::Attention);
    setOption("cpuThreshold", "95");
    spend(0.82, 0);
    scheduler.advance(5);
    EXPECT_EQ(last("cpu").state, VeskState::Attention);
    spend(0.79, 0);
    scheduler.advance(5);
    EXPECT_EQ(last("cpu").state, VeskState::Idle);
}

TEST_F(SystemSourceTest, MemoryPressureAlertsWithTheAppToBlame) {
    start();
    EXPECT_TRUE(load.waiting.empty());

    load.pressure = 2;
    scheduler.advance(5);
    EXPECT_EQ(last("memory").state, VeskState::Attention);
    EXPECT_EQ(last("memory").title, "Memory pressure is high");
    EXPECT_EQ(last("memory").subtitle, "12.3 of 16 GB used");
    ASSERT_TRUE(load.deliverSnapshot({{1, {"/usr/bin/small", 0, 10}}, {2, {"/opt/Editor.app/bin/editor", 0, 99}}}));
    EXPECT_EQ(last("memory").subtitle, "Mostly Editor · 12.3 of 16 GB used");

    load.pressure = 4;
    scheduler.advance(5);
    EXPECT_EQ(removals(), (std::vector<std::string>{"builtin.system/memory"}));
    EXPECT_EQ(last("memory").title, "Memory pressure is critical");
    ASSERT_EQ(load.waiting.size(), 1u);  // a new blame for the new level
    ASSERT_TRUE(load.deliverSnapshot({{2, {"/opt/Editor.app/bin/editor", 0, 99}}}));

    load.pressure = 2;
    scheduler.advance(5);
    EXPECT_EQ(removals().size(), 1u);  // updated in place
    EXPECT_EQ(last("memory").title, "Memory pressure is high");
    ASSERT_TRUE(load.deliverSnapshot({{2, {"/opt/Editor.app/bin/editor", 0, 99}}}));

    const std::size_t before = updates("memory").size();
    scheduler.advance(5);  // the same level again: nothing new
    EXPECT_EQ(updates("memory").size(), before);

    load.pressure = 1;
    scheduler.advance(5);
    EXPECT_EQ(last("memory").state, VeskState::Idle);
    EXPECT_EQ(last("memory").title, "Memory");
    EXPECT_EQ(last("memory").subtitle, "12.3 of 16 GB");
    EXPECT_TRUE(load.waiting.empty());
}

TEST_F(SystemSourceTest, PressureAtStartBlamesAtOnceAndAFailedReadIsNormal) {
    load.pressure = 4;
    start();
    EXPECT_EQ(last("memory").title, "Memory pressure is critical");
    EXPECT_EQ(load.waiting.size(), 1u);

    load.pressure.reset();
    scheduler.advance(5);
    EXPECT_EQ(last("memory").title, "Memory");
    // The blame that comes back after pressure eased names nobody.
    ASSERT_TRUE(load.deliverSnapshot({{2, {"/usr/bin/editor", 0, 99}}}));
    EXPECT_EQ(last("memory").subtitle, "12.3 of 16 GB");
}

TEST_F(SystemSourceTest, DiskAlertStartsBelowTheThresholdAndEndsTwoGigabytesAbove) {
    struct Step {
        std::int64_t available;
        VeskState state;
        const char* subtitle;
    };
    const Step steps[] = {
        {11'000'000'000, VeskState::Idle, "Free of 494 GB · Data"},
        {9'900'000'000, VeskState::Attention, "9.9 GB left on Data"},
        {11'500'000'000, VeskState::Attention, "11.5 GB left on Data"},
        {12'100'000'000, VeskState::Idle, "Free of 494 GB · Data"},
    };
    load.volume->available = steps[0].available;
    start();
    for (const auto& s : steps) {
        load.volume->available = s.available;
        if (&s != &steps[0]) scheduler.advance(SystemSource::kDiskInterval);
        EXPECT_EQ(last("disk").state, s.state) << s.available;
        EXPECT_EQ(last("disk").subtitle, s.subtitle);
    }
    const auto alerting = updates("disk")[1];
    ASSERT_EQ(alerting.actions.size(), 1u);
    EXPECT_EQ(alerting.actions[0].label, "Storage Settings");
}

TEST_F(SystemSourceTest, AChangedDiskOptionIsAppliedToTheLastVolume) {
    load.volume->available = 15'000'000'000;
    start();
    EXPECT_EQ(last("disk").state, VeskState::Idle);
    setOption("diskThreshold", "20");
    EXPECT_EQ(last("disk").state, VeskState::Attention);
    EXPECT_EQ(last("disk").subtitle, "15.0 GB left on Data");
}

TEST_F(SystemSourceTest, TheDiskIsReadEveryTenMinutesAndWhenSeenAfterTenMinutes) {
    start();
    EXPECT_EQ(load.volumeReads, 1);
    scheduler.advance(599);
    setDemand(SourceDemand::Glanceable);  // seen, but the last check is recent
    EXPECT_EQ(load.volumeReads, 1);
    setDemand(SourceDemand::Background);
    scheduler.advance(1);
    EXPECT_EQ(load.volumeReads, 2);

    // The loop's wait has not ended yet (the computer slept) when the cards come into view.
    clock.advance(SystemSource::kDiskInterval);
    setDemand(SourceDemand::Focused);
    EXPECT_EQ(load.volumeReads, 3);
}

TEST_F(SystemSourceTest, WithoutAVolumeThereIsNoDiskCard) {
    load.volume.reset();
    start();
    EXPECT_TRUE(updates("disk").empty());
    load.volume = DiskVolume{50'000'000'000, 494'384'795'648, "Data"};
    scheduler.advance(SystemSource::kDiskInterval);
    EXPECT_EQ(updates("disk").size(), 1u);
}

TEST_F(SystemSourceTest, WithoutMemoryFiguresTheCardHasNoText) {
    load.used.reset();
    start();
    EXPECT_EQ(last("memory").subtitle, std::nullopt);
    EXPECT_EQ(*last("memory").content.as<StatContent>(), messageStatContent());
}

TEST_F(SystemSourceTest, WithoutProcessorFiguresNothingChanges) {
    start(SourceDemand::Focused);
    load.ticks.reset();
    scheduler.advance(10);
    EXPECT_EQ(updates("cpu").size(), 1u);
    // A changed processor count gives no usage, and the new sample is the base of the next.
    load.ticks = std::vector<CPUTicks>{{}, {}};
    scheduler.advance(2);
    EXPECT_EQ(updates("cpu").size(), 1u);
    load.ticks = std::vector<CPUTicks>{{100, 0, 900, 0}, {100, 0, 900, 0}};
    scheduler.advance(2);
    EXPECT_EQ(last("cpu").subtitle, "User 10% · System 0%");
}

TEST_F(SystemSourceTest, PressesOpenTheSystemMonitorAndTheStoragePlace) {
    start();
    source->perform("activity", "builtin.system/cpu", std::nullopt);
    source->perform("storage", "builtin.system/disk", std::nullopt);
    source->perform("settings", "builtin.system/disk", std::nullopt);
    EXPECT_EQ(destinations.openedAppChoices, (std::vector<std::vector<std::string>>{KnownApps::systemMonitors()}));
    EXPECT_EQ(destinations.opened, (std::vector<std::string>{"settings:storage"}));
    EXPECT_TRUE(destinations.openedApps.empty());
}

TEST_F(SystemSourceTest, StoppedOrGoneTheSourceDoesNothingMore) {
    load.pressure = 2;
    start(SourceDemand::Focused);
    ASSERT_EQ(load.waiting.size(), 1u);
    source->stop();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    const std::size_t sentBefore = sent.size();
    scheduler.advance(1000);
    setDemand(SourceDemand::Glanceable);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    source.reset();
    EXPECT_TRUE(load.deliverSnapshot({{1, {"/usr/bin/a", 0, 1}}}));
    EXPECT_EQ(sent.size(), sentBefore);
}

TEST_F(SystemSourceTest, WithoutLoadFiguresTheSourceShowsNothing) {
    SourceContext::Setup setup;
    setup.source = VeskSource{"builtin.system", "System", "cpu", std::nullopt};
    setup.receive = [this](VeskMessage message, const VeskSource&) { sent.push_back(std::move(message)); };
    setup.clock = &clock;
    NoSystemLoad noFigures;
    SystemSource bare(std::make_shared<SourceContext>(std::move(setup)),
                      {.load = noFigures, .scheduler = scheduler, .destinations = destinations});
    bare.start();
    bare.demandChanged(SourceDemand::Focused);
    bare.preferenceChanged("cpuThreshold");
    scheduler.advance(100);
    bare.stop();
    EXPECT_TRUE(sent.empty());
}

}  // namespace system_source_test
}  // namespace nimbril::testing
