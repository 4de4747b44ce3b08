#include "app/platform/system_events/system_event_feed.h"

#include "app/platform/manual_scheduler.h"
#include "tests/platform/system_events_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nimbril {
namespace system_event_feed_test {

using testing::CurrentZone;
using testing::utc;

// A feed over a manual clock in UTC whose "host zone" is whatever the test names.
class SystemEventFeedTest : public ::testing::Test {
protected:
    SystemEventFeedTest() {
        clock.set(utc(2026, 5, 10, 20));
        feed.start();
    }

    CurrentZone zone{"UTC"};
    const char* hostZone = "UTC";
    ManualClock clock;
    ManualScheduler scheduler{clock};
    SystemEventFeed feed{clock, scheduler, [this] {
                             if (CurrentZone::id() == hostZone) return false;
                             CurrentZone::set(hostZone);
                             return true;
                         }};
    std::vector<SystemEvent> events;
    SystemEvents::Subscription subscription = feed.subscribe([this](SystemEvent event) { events.push_back(event); });
};

using Report = std::function<void(SystemEventFeed&)>;

struct Reports {
    const char* name;
    std::vector<Report> reports;
    std::vector<SystemEvent> events;
};

void PrintTo(const Reports& c, std::ostream* out) { *out << c.name; }

class FeedStates : public SystemEventFeedTest, public ::testing::WithParamInterface<Reports> {};

TEST_P(FeedStates, EachChangeOfStateIsAnnouncedOnce) {
    for (const Report& report : GetParam().reports) report(feed);
    EXPECT_EQ(events, GetParam().events);
}

const Report saver(bool active) {
    return [active](SystemEventFeed& feed) { feed.reportScreenSaver(active); };
}
const Report lock(bool locked) {
    return [locked](SystemEventFeed& feed) { feed.reportLocked(locked); };
}
const Report session(bool active) {
    return [active](SystemEventFeed& feed) { feed.reportSessionActive(active); };
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FeedStates,
    ::testing::Values(Reports{"both screen saver names report",
                              {saver(true), saver(true), saver(false), saver(false)},
                              {SystemEvent::screensAsleep, SystemEvent::screensAwake}},
                      Reports{"the screens are awake to begin with", {saver(false)}, {}},
                      Reports{"lock signal then hint, unlock signal then hint",
                              {lock(true), lock(true), lock(false), lock(false)},
                              {SystemEvent::locked, SystemEvent::unlocked}},
                      Reports{"the first session report always counts",
                              {session(true), session(true), session(false), session(true)},
                              {SystemEvent::sessionActive, SystemEvent::sessionInactive, SystemEvent::sessionActive}},
                      Reports{"a switch away first", {session(false)}, {SystemEvent::sessionInactive}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(SystemEventFeedTest, AWakeAfterMidnightAlsoAnnouncesTheNewDayOnce) {
    clock.set(utc(2026, 5, 11, 7));
    feed.reportWake();
    EXPECT_EQ(events, (std::vector<SystemEvent>{SystemEvent::woke, SystemEvent::dayChanged}));
    scheduler.runDue();
    EXPECT_EQ(events.size(), 2u) << "the midnight missed while asleep comes only once";
}

TEST_F(SystemEventFeedTest, ASetClockWithinTheDayMovesTheMidnightWait) {
    clock.set(utc(2026, 5, 10, 23, 50));
    feed.reportClockSet();
    EXPECT_EQ(events, std::vector<SystemEvent>{SystemEvent::clockChanged});
    scheduler.advance(10 * 60);
    EXPECT_EQ(events, (std::vector<SystemEvent>{SystemEvent::clockChanged, SystemEvent::dayChanged}));
}

TEST_F(SystemEventFeedTest, ANewZoneIsCurrentBeforeAnyoneHearsOfItAndItsDayCounts) {
    std::vector<std::string> zonesSeen;
    auto zoneReader = feed.subscribe([&zonesSeen](SystemEvent event) {
        if (event == SystemEvent::timeZoneChanged) zonesSeen.push_back(CurrentZone::id());
    });
    feed.reportZoneMayHaveChanged();
    EXPECT_TRUE(events.empty()) << "the same zone again is no change";

    hostZone = "Asia/Tokyo";  // 05:00 on the next day there
    feed.reportZoneMayHaveChanged();
    EXPECT_EQ(zonesSeen, std::vector<std::string>{"Asia/Tokyo"});
    EXPECT_EQ(events, (std::vector<SystemEvent>{SystemEvent::timeZoneChanged, SystemEvent::dayChanged}));
    events.clear();
    // Tokyo's next midnight, not UTC's.
    scheduler.advance(utc(2026, 5, 11, 15) - clock.now() - 1);
    EXPECT_TRUE(events.empty());
    scheduler.advance(1);
    EXPECT_EQ(events, std::vector<SystemEvent>{SystemEvent::dayChanged});
}

TEST(SystemEventsTest, HandlersComeAndGoSafelyEvenDuringADelivery) {
    auto events = std::make_unique<FakeSystemEvents>();
    std::vector<std::string> heard;
    SystemEvents::Subscription second;
    SystemEvents::Subscription late;
    SystemEvents::Subscription first = events->subscribe([&](SystemEvent event) {
        heard.push_back("first");
        if (event != SystemEvent::woke) return;
        second.cancel();  // leaves before its turn
        late = events->subscribe([&](SystemEvent) { heard.push_back("late"); });
        first.cancel();  // leaves from inside its own delivery
    });
    second = events->subscribe([&](SystemEvent) { heard.push_back("second"); });

    events->send(SystemEvent::woke);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    events->send(SystemEvent::locked);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "late"}));

    SystemEvents::Subscription moved = std::move(late);
    events.reset();
    moved.cancel();  // after the events are gone
    SUCCEED();
}

}  // namespace system_event_feed_test
}  // namespace nimbril
