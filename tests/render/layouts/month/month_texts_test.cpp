#include <gtest/gtest.h>

#include <string>

#include <cstdint>

#include "app/design/notch_palette.h"
#include "app/render/layouts/month/month_agenda.h"
#include "app/render/layouts/month/month_titles.h"

namespace nimbril {
namespace month_texts_test {

#define NARROW "\u202F"

const Calendar kBerlin("Europe/Berlin", "en_US");
// Wednesday 2026-03-11 10:00 in Berlin.
constexpr double kWednesday10AM = 1773219600;

MonthContent keys(std::string month, std::string today, std::string selected) {
    MonthContent content;
    content.month = std::move(month);
    content.today = std::move(today);
    content.selected = std::move(selected);
    return content;
}

TEST(MonthTitle, AddsTheYearOnlyForAnotherYear) {
    struct Case {
        MonthContent content;
        std::string title;
        bool todayButton;
    };
    const Case cases[] = {
        {keys("2026-03-01", "2026-03-11", "2026-03-11"), "March", false},
        {keys("2026-04-01", "2026-03-11", "2026-03-11"), "April", true},
        {keys("2027-03-01", "2026-03-11", "2026-03-11"), "March 2027", true},
        {keys("2026-03-01", "today", "2026-03-11"), "March 2026", true},
        {keys("March", "2026-03-11", "2026-03-11"), "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonthTitles::monthTitle(c.content, kBerlin), c.title) << c.content.month;
        EXPECT_EQ(MonthTitles::showsTodayButton(c.content), c.todayButton) << c.content.month;
    }
}

TEST(MonthDayTitle, NamesTodayTomorrowOrTheDate) {
    struct Case {
        std::string today;
        std::string selected;
        std::string title;
    };
    const Case cases[] = {
        {"2026-03-11", "2026-03-11", "Today"},
        {"2026-03-11", "2026-03-12", "Tomorrow"},
        {"2026-03-31", "2026-04-01", "Tomorrow"},
        {"2026-12-31", "2027-01-01", "Tomorrow"},
        {"2026-03-28", "2026-03-29", "Tomorrow"},  // the night the clocks go forward
        {"2026-03-11", "2026-03-13", "Friday, Mar 13"},
        {"2026-03-11", "2026-03-10", "Tuesday, Mar 10"},
        {"2026-03-11", "someday", ""},
        {"today", "2026-03-11", "Wednesday, Mar 11"},
        {"x", "x", "Today"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonthTitles::dayTitle(keys("2026-03-01", c.today, c.selected), kBerlin), c.title) << c.selected;
}

TEST(MonthEventTime, AllDayOrBothTimes) {
    MonthEvent event;
    event.isAllDay = true;
    EXPECT_EQ(MonthTitles::eventTime(event, kBerlin), "All day");
    event.isAllDay = false;
    event.start = kWednesday10AM;
    event.end = kWednesday10AM + 5400;
    EXPECT_EQ(MonthTitles::eventTime(event, kBerlin), "10:00" NARROW "AM \u2013 11:30" NARROW "AM");
    event.start = kWednesday10AM + 13 * 3600;
    event.end = event.start + 2 * 3600;
    EXPECT_EQ(MonthTitles::eventTime(event, kBerlin), "11:00" NARROW "PM \u2013 1:00" NARROW "AM");
}

TEST(MonthGlance, TodaysDayOfTheMonth) {
    EXPECT_EQ(MonthTitles::todayGlance(keys("2026-03-01", "2026-03-07", ""), kBerlin), "7");
    EXPECT_EQ(MonthTitles::todayGlance(keys("2026-03-01", "2026-3-17", ""), kBerlin), "17");
    EXPECT_EQ(MonthTitles::todayGlance(keys("2026-03-01", "soon", ""), kBerlin), "0");
}

TEST(MonthAgendaCut, ShowsUpToTheLimitAndCountsTheRest) {
    struct Case {
        std::size_t events;
        std::size_t limit;
        MonthAgenda::Cut cut;
    };
    const Case cases[] = {
        {0, 4, {0, 0}}, {4, 4, {4, 0}}, {7, 4, {4, 3}}, {5, 4, {4, 1}}, {50, SIZE_MAX, {50, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(MonthAgenda::cut(c.events, c.limit), c.cut) << c.events;
    EXPECT_EQ(MonthAgenda::moreText(3, true), "3 more in Calendar");
    EXPECT_EQ(MonthAgenda::moreText(3, false), "3 more");
}

TEST(MonthAgendaColour, HexTextElseSecondary) {
    const Rgba secondary = NotchPalette::secondary;
    struct Case {
        std::optional<std::string> color;
        Rgba bar;
    };
    const Case cases[] = {
        {"#FF0000", {1, 0, 0, 1}}, {"00ff00", {0, 1, 0, 1}}, {"00f", {0, 0, 1, 1}},  {"ff000000", {1, 0, 0, 0}},
        {"red", secondary},        {"", secondary},          {"ff00000", secondary}, {std::nullopt, secondary},
    };
    for (const Case& c : cases) {
        MonthEvent event;
        event.color = c.color;
        EXPECT_EQ(MonthAgenda::eventColor(event), c.bar) << c.color.value_or("none");
    }
}

TEST(MonthActions, AreBuiltWithTheirContractIds) {
    MonthEvent event;
    event.id = "e1";
    const VeskAction day = MonthAgenda::panelAction("day:2026-03-05");
    const VeskAction open = MonthAgenda::eventAction(event);
    const VeskAction calendar = MonthAgenda::calendarAction();
    EXPECT_EQ(day, VeskAction::button("day:2026-03-05", ""));
    EXPECT_EQ(open, VeskAction::button("event:e1", "Show in Calendar"));
    EXPECT_EQ(calendar, VeskAction::button("calendar", "Open Calendar"));
    EXPECT_EQ(day.key(), "day:2026-03-05");

    Vesk vesk;
    vesk.source.id = "builtin.calendar";
    EXPECT_TRUE(MonthAgenda::isCalendarCard(vesk));
    vesk.source.id = "webhook";
    EXPECT_FALSE(MonthAgenda::isCalendarCard(vesk));
}

}  // namespace month_texts_test
}  // namespace nimbril
