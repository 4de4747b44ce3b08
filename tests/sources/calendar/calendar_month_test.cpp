#include <gtest/gtest.h>

#include "app/platform/calendar/memory_calendar_store.h"
#include "app/sources/builtins/calendar/calendar_month.h"
#include "app/sources/builtins/calendar/calendar_payloads.h"
#include "tests/sources/calendar/calendar_test_support.h"

namespace nimbril::testing {
namespace calendar_month_test {

CalendarEventRecord record(std::string title, double start, double end, bool allDay = false) {
    CalendarEventRecord event;
    event.id = "cal:" + title;
    event.title = std::move(title);
    event.start = start;
    event.end = end;
    event.isAllDay = allDay;
    return event;
}

class CalendarMonthTest : public ::testing::Test {
protected:
    std::optional<VeskDraft> build(double now) {
        return CalendarMonth::build(view, now, calendar, std::nullopt, &store);
    }
    MonthContent content(double now) {
        const auto draft = build(now);
        EXPECT_TRUE(draft.has_value());
        return draft ? (*draft->content.as<MonthContent>()) : MonthContent{};
    }
    void add(CalendarEventRecord event) { store.stored.push_back({std::move(event), false}); }

    PinnedLocale pinned{"en_US", kBerlin};
    Calendar calendar{kBerlin, "en_US"};
    MemoryCalendarStore store;
    CalendarMonth::View view;
    const double now = berlin(2026, 3, 4, 12, 0);  // a Wednesday
};

TEST_F(CalendarMonthTest, EventsCountOnEachDayTheyTouch) {
    add(record("Trip", berlin(2026, 3, 2, 0, 0), berlin(2026, 3, 5, 0, 0), true));  // Monday to Wednesday
    add(record("Late", berlin(2026, 3, 10, 23, 0), berlin(2026, 3, 11, 0, 30)));    // over midnight
    add(record("Long", berlin(2026, 3, 12, 9, 0), berlin(2026, 3, 13, 0, 0)));      // ends at midnight
    add(record("Instant", berlin(2026, 3, 16, 9, 0), berlin(2026, 3, 16, 9, 0)));   // no length
    const auto counts = content(now).counts;
    const std::map<std::string, std::int64_t> expected{{"2026-03-02", 1}, {"2026-03-03", 1}, {"2026-03-04", 1},
                                                       {"2026-03-10", 1}, {"2026-03-11", 1}, {"2026-03-12", 1},
                                                       {"2026-03-16", 1}};
    EXPECT_EQ(counts, expected);
}

TEST_F(CalendarMonthTest, CancelledEventsNeitherCountNorListButDeclinedOnesDo) {
    auto cancelled = record("Cancelled", berlin(2026, 3, 4, 9, 0), berlin(2026, 3, 4, 10, 0));
    cancelled.isCancelled = true;
    auto declined = record("Declined", berlin(2026, 3, 4, 11, 0), berlin(2026, 3, 4, 12, 0));
    declined.participation = Participation::declined;
    add(cancelled);
    add(declined);
    const auto month = content(now);
    EXPECT_EQ(month.counts.at("2026-03-04"), 1);
    ASSERT_EQ(month.events.size(), 1u);
    EXPECT_EQ(month.events[0].title, "Declined");
}

TEST_F(CalendarMonthTest, TheAgendaListsAllDayFirstThenByStartKeepingTheStoresOrder) {
    add(record("Second ten", berlin(2026, 3, 4, 10, 0), berlin(2026, 3, 4, 11, 0)));
    add(record("Eight", berlin(2026, 3, 4, 8, 0), berlin(2026, 3, 4, 9, 0)));
    add(record("First ten", berlin(2026, 3, 4, 10, 0), berlin(2026, 3, 4, 10, 30)));
    add(record("Holiday", berlin(2026, 3, 4, 0, 0), berlin(2026, 3, 5, 0, 0), true));
    add(record("Tomorrow", berlin(2026, 3, 5, 8, 0), berlin(2026, 3, 5, 9, 0)));
    std::vector<std::string> titles;
    for (const auto& event : content(now).events) titles.push_back(event.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Holiday", "Eight", "Second ten", "First ten"}));
}

TEST_F(CalendarMonthTest, TheSubtitleCountsTodayEvenWhileAnotherMonthShows) {
    struct Case {
        int events;
        std::string subtitle;
    };
    const Case cases[] = {{0, "Nothing on today"}, {1, "1 event today"}, {3, "3 events today"}};
    for (const Case& c : cases) {
        store.stored.clear();
        for (int i = 0; i < c.events; ++i)
            add(record("E" + std::to_string(i), berlin(2026, 3, 4, 9 + i, 0), berlin(2026, 3, 4, 9 + i, 30)));
        view = {};
        CalendarMonth::page(view, 1, now, calendar);
        const auto draft = build(now);
        ASSERT_TRUE(draft);
        EXPECT_EQ((*draft->content.as<MonthContent>()).month, "2026-04-01");
        EXPECT_EQ(draft->subtitle, c.subtitle) << c.events;
        ASSERT_EQ(draft->actions.size(), 1u);
        EXPECT_EQ(draft->actions[0].id, "calendar");
        EXPECT_EQ(draft->title, "Wednesday, March 4");
    }
}

TEST_F(CalendarMonthTest, TheWindowCoversTheGridTheCurrentWeekAndTheSelectedDay) {
    // April's grid runs from 29 March to 2 May in en_US (weeks from Sunday); this week is 1 to 7
    // March, and 1 April is selected.
    CalendarMonth::page(view, 1, now, calendar);
    add(record("This week", berlin(2026, 3, 2, 9, 0), berlin(2026, 3, 2, 10, 0)));
    add(record("In May", berlin(2026, 5, 2, 9, 0), berlin(2026, 5, 2, 10, 0)));
    add(record("After grid", berlin(2026, 5, 3, 9, 0), berlin(2026, 5, 3, 10, 0)));
    const auto month = content(now);
    ASSERT_EQ(store.windows.size(), 1u);
    EXPECT_EQ(store.windows[0].first, berlin(2026, 3, 1, 0, 0));
    EXPECT_EQ(store.windows[0].second, berlin(2026, 5, 3, 0, 0));
    const std::map<std::string, std::int64_t> expected{{"2026-03-02", 1}, {"2026-05-02", 1}};
    EXPECT_EQ(month.counts, expected);
}

TEST_F(CalendarMonthTest, PagingSelectsTheFirstOrTodayAndADayOfTheNextMonthPagesToIt) {
    CalendarMonth::page(view, 1, now, calendar);
    auto month = content(now);
    EXPECT_EQ(month.month, "2026-04-01");
    EXPECT_EQ(month.selected, "2026-04-01");
    CalendarMonth::page(view, -1, now, calendar);
    month = content(now);
    EXPECT_EQ(month.month, "2026-03-01");
    EXPECT_EQ(month.selected, "2026-03-04");
    EXPECT_TRUE(CalendarMonth::selectDay(view, "2026-04-02", calendar));
    month = content(now);
    EXPECT_EQ(month.month, "2026-04-01");
    EXPECT_EQ(month.selected, "2026-04-02");
    EXPECT_FALSE(CalendarMonth::selectDay(view, "2026-13-45x", calendar));
    EXPECT_EQ(content(now).selected, "2026-04-02");
    CalendarMonth::backToToday(view);
    month = content(now);
    EXPECT_EQ(month.month, "2026-03-01");
    EXPECT_EQ(month.selected, "2026-03-04");
}

TEST_F(CalendarMonthTest, LeftOpenOvernightTheCardFollowsTodayIntoTheNextDayAndMonth) {
    const double lastEvening = berlin(2026, 3, 31, 23, 0);
    // Today's month paged to with the arrows: the month is set and today selected.
    CalendarMonth::page(view, 1, lastEvening, calendar);
    CalendarMonth::page(view, -1, lastEvening, calendar);
    EXPECT_EQ(content(lastEvening).selected, "2026-03-31");
    const auto month = content(berlin(2026, 4, 1, 0, 5));
    EXPECT_EQ(month.today, "2026-04-01");
    EXPECT_EQ(month.selected, "2026-04-01");
    EXPECT_EQ(month.month, "2026-04-01");

    // Another selected day stays.
    view = {};
    EXPECT_TRUE(CalendarMonth::selectDay(view, "2026-03-20", calendar));
    content(berlin(2026, 3, 30, 12, 0));
    EXPECT_EQ(content(berlin(2026, 3, 31, 12, 0)).selected, "2026-03-20");
}

TEST_F(CalendarMonthTest, AgendaEventsWithoutAnIdAreNamedByTitleAndStart) {
    auto event = record("Standup", 1'772'614'800, 1'772'616'600);
    event.id.reset();
    EXPECT_EQ(CalendarMonth::monthEvent(event).id, "Standup@1772614800.0");
    event.title.reset();
    event.start = 1'772'614'800.5;
    const auto untitled = CalendarMonth::monthEvent(event);
    EXPECT_EQ(untitled.id, "@1772614800.5");
    EXPECT_EQ(untitled.title, "Untitled event");
}

TEST_F(CalendarMonthTest, AgendaEventsCarryOnlyWebJoinLinks) {
    auto web = record("Web", 0, 60);
    web.url = "https://zoom.us/j/123";
    auto app = record("App", 0, 60);
    app.location = "zoommtg://zoom.us/join?confno=123";
    EXPECT_EQ(CalendarMonth::monthEvent(web).join, "https://zoom.us/j/123");
    EXPECT_EQ(CalendarMonth::monthEvent(app).join, std::nullopt);
}

TEST(CalendarMonthColour, HexWritesClampedRoundedParts) {
    struct Case {
        std::optional<CalendarColor> color;
        std::optional<std::string> hex;
    };
    const Case cases[] = {
        {CalendarColor{1, 0, 0}, "#FF0000"},
        {CalendarColor{0.5, 0.5, 0.5}, "#808080"},
        {CalendarColor{2, -1, 0.2}, "#FF0033"},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CalendarMonth::hex(c.color), c.hex);
}

TEST_F(CalendarMonthTest, WithoutAStoreTheMonthShowsDatesOrTheNoticeWithItsFirstActionOnTheCard) {
    auto datesOnly = CalendarMonth::build(view, now, calendar, std::nullopt, nullptr);
    ASSERT_TRUE(datesOnly);
    EXPECT_EQ(datesOnly->subtitle, std::nullopt);
    EXPECT_TRUE(datesOnly->actions.empty());
    EXPECT_TRUE((*datesOnly->content.as<MonthContent>()).datesOnly);

    const MonthNotice notice = CalendarPayloads::notice(CalendarPayloads::Access::notAsked);
    const auto withNotice = CalendarMonth::build(view, now, calendar, notice, nullptr);
    ASSERT_TRUE(withNotice);
    EXPECT_EQ(withNotice->subtitle, notice.text);
    ASSERT_EQ(withNotice->actions.size(), 1u);
    EXPECT_EQ(withNotice->actions[0].label, "Allow Access");
    const auto shown = (*withNotice->content.as<MonthContent>());
    ASSERT_TRUE(shown.notice);
    EXPECT_EQ(shown.notice->actions.size(), 2u);
    EXPECT_EQ(shown.notice->actions[1].label, "Dates Only");
    EXPECT_EQ(store.fetches, 0);
}

TEST(CalendarMonthWeekday, TheFirstWeekdayIsTheLocalesOwn) {
    struct Case {
        const char* locale;
        int first;
    };
    for (const Case& c : {Case{"en_US", 1}, Case{"de_DE", 2}}) {
        const Calendar calendar{kBerlin, c.locale};
        CalendarMonth::View view;
        const auto draft = CalendarMonth::build(view, berlin(2026, 3, 4, 12, 0), calendar, std::nullopt, nullptr);
        ASSERT_TRUE(draft);
        EXPECT_EQ((*draft->content.as<MonthContent>()).firstWeekday, c.first) << c.locale;
    }
}

}  // namespace calendar_month_test
}  // namespace nimbril::testing
