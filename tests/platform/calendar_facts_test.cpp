#include <gtest/gtest.h>

#include "app/platform/calendar/eds_calendar_facts.h"
#include "app/platform/calendar/memory_calendar_store.h"

namespace nimbril {
namespace calendar_facts_test {

TEST(CalendarFacts, BackendsReadAsAccountKinds) {
    struct Case {
        const char* backend;
        CalendarSourceKind kind;
    };
    for (const Case& c : {Case{"caldav", CalendarSourceKind::calDAV}, Case{"google", CalendarSourceKind::calDAV},
                          Case{"microsoft365", CalendarSourceKind::exchange}, Case{"ews", CalendarSourceKind::exchange},
                          Case{"local", CalendarSourceKind::local}, Case{"contacts", CalendarSourceKind::birthdays},
                          Case{"webcal", CalendarSourceKind::subscribed}, Case{"", CalendarSourceKind::other},
                          Case{"CalDAV", CalendarSourceKind::other}})
        EXPECT_EQ(calendarSourceKind(c.backend), c.kind) << c.backend;
}

TEST(CalendarFacts, ColoursReadFromShortAndLongHex) {
    struct Case {
        const char* text;
        std::optional<CalendarColor> color;
    };
    for (const Case& c : {Case{"#ff0000", CalendarColor{1, 0, 0}}, Case{"#F00", CalendarColor{1, 0, 0}},
                          Case{"#000000", CalendarColor{0, 0, 0}}, Case{"ff0000", std::nullopt},
                          Case{"#ff00", std::nullopt}, Case{"#gg0000", std::nullopt}, Case{"", std::nullopt},
                          Case{"#ff0000ff", std::nullopt}, Case{"#-1-1-1", std::nullopt}})
        EXPECT_EQ(calendarColorFromHex(c.text), c.color) << c.text;
    const auto teal = calendarColorFromHex("#3380cc");
    ASSERT_TRUE(teal);
    EXPECT_DOUBLE_EQ(teal->green, 128.0 / 255.0);
}

TEST(CalendarFacts, TheOwnAddressMatchesWithoutMailtoAndCase) {
    EXPECT_TRUE(isOwnAddress("mailto:Ann@Example.org", "ann@example.org"));
    EXPECT_TRUE(isOwnAddress("MAILTO:ann@example.org", "ann@example.org"));
    EXPECT_TRUE(isOwnAddress("ann@example.org", "ann@example.org"));
    EXPECT_FALSE(isOwnAddress("mailto:bob@example.org", "ann@example.org"));
    EXPECT_FALSE(isOwnAddress("mailto:", ""));
}

TEST(MemoryCalendarStore, ReturnsTheEventsOverlappingTheWindowInOrder) {
    MemoryCalendarStore store;
    const auto at = [](const char* id, double start, double end) {
        CalendarEventRecord record;
        record.id = id;
        record.start = start;
        record.end = end;
        return MemoryCalendarStore::Event{record, false};
    };
    store.stored = {at("before", 0, 100), at("touching", 50, 101), at("inside", 120, 130), at("instant", 100, 100),
                    at("after", 200, 300)};
    std::vector<std::string> ids;
    for (const auto& record : store.events(100, 200)) ids.push_back(*record.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"touching", "inside", "instant"}));
    EXPECT_EQ(store.repeats("inside"), false);
    EXPECT_EQ(store.repeats("unknown"), std::nullopt);
}

}  // namespace calendar_facts_test
}  // namespace nimbril
