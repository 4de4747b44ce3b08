#include "app/sources/builtins/calendar/calendar_payloads.h"

#include <gtest/gtest.h>

#include "tests/sources/calendar/calendar_test_support.h"

namespace nimbril {
namespace calendar_payloads_test {

using namespace testing;
using CalendarPayloads::Access;
using MeetingPlanner::Phase;
using Role = VeskAction::Role;

const std::string kNarrowSpace = "\xE2\x80\xAF";  // ICU puts it before AM/PM
const std::string kDot = " \xC2\xB7 ";

// Friday 2026-03-27 in Berlin: 14:00 to 15:00.
const double kStart = berlin(2026, 3, 27, 14, 0);
const double kEnd = berlin(2026, 3, 27, 15, 0);
constexpr double kLead = 900;

class CalendarPayloadsTest : public ::testing::Test {
protected:
    PinnedLocale pinned{"en_US", kBerlin};
};

MeetingEvent event(std::optional<std::string> location = std::nullopt, bool linked = false,
                   std::optional<std::string> calendar = std::nullopt, std::string url = "https://zoom.us/j/1") {
    MeetingEvent made = meeting("Design review", kStart, kEnd);
    made.location = std::move(location);
    made.calendar = std::move(calendar);
    if (linked) made = withJoin(made, std::move(url));
    return made;
}

std::vector<std::string> labels(const std::vector<Fact>& facts) {
    std::vector<std::string> list;
    for (const Fact& fact : facts) list.push_back(fact.label);
    return list;
}

std::vector<std::string> ids(const std::vector<VeskAction>& actions) {
    std::vector<std::string> list;
    for (const VeskAction& action : actions) list.push_back(action.id);
    return list;
}

VeskAction button(std::string id, std::string label, Role role, std::optional<std::string> icon,
                  std::optional<std::string> url = std::nullopt) {
    VeskAction action = VeskAction::button(std::move(id), std::move(label), role, std::move(icon));
    action.url = std::move(url);
    return action;
}

TEST_F(CalendarPayloadsTest, ShortPlaceTakesTheFirstLineTrimmed) {
    struct Case {
        const char* location;
        std::optional<std::string> place;
    };
    const Case cases[] = {
        {"Room 4", "Room 4"},
        {"  Room 4\t ", "Room 4"},
        {"\xE3\x80\x80Room 4\xC2\xA0", "Room 4"},  // ideographic and no-break spaces
        {"Room 4\nSecond floor", "Room 4"},
        {"\n\nRoom 4\r\nSecond floor", "Room 4"},
        {"Room 4\rB", "Room 4"},
        {"Room 4\xC2\x85"
         "B",
         "Room 4"},  // next line
        {"Room 4\xE2\x80\xA8"
         "B",
         "Room 4"},  // line separator
        {"Room 4\xE2\x80\xA9"
         "B",
         "Room 4"},  // paragraph separator
        {"Room 4\vB\fC", "Room 4"},
        {"   \nRoom 4", std::nullopt},  // a first line of blanks
        {"", std::nullopt},
        {"\t", std::nullopt},
        {"\n\r\n", std::nullopt},
        {"https://zoom.us/j/1", std::nullopt},
        {"Room 4 or zoommtg://zoom.us/join", std::nullopt},
        {"Room 4\nhttps://zoom.us/j/1", "Room 4"},
        {"Caf\xC3\xA9 M\xC3\xBCller", "Caf\xC3\xA9 M\xC3\xBCller"},
    };
    for (const Case& c : cases) EXPECT_EQ(CalendarPayloads::shortPlace(c.location), c.place) << c.location;
}

TEST_F(CalendarPayloadsTest, JoinedAddsTheSecondWithAMiddleDot) {
    EXPECT_EQ(CalendarPayloads::joined("2:00 PM", std::nullopt), "2:00 PM");
    EXPECT_EQ(CalendarPayloads::joined("2:00 PM", "Zoom"), "2:00 PM \xC2\xB7 Zoom");
    EXPECT_EQ(CalendarPayloads::joined("2:00 PM", ""), "2:00 PM \xC2\xB7 ");
}

TEST_F(CalendarPayloadsTest, MeetingCardsByPhase) {
    struct Case {
        Phase phase;
        VeskState state;
        std::string subtitle;
        std::string icon;
        CountdownContent countdown;
        Fact first;
    };
    const std::string two = "2:00" + kNarrowSpace + "PM";
    const std::string three = "3:00" + kNarrowSpace + "PM";
    const Case cases[] = {
        {Phase::later, VeskState::Idle, two, "calendar", {kStart, kStart - kLead}, {"Ends", TypedValue::date(kEnd)}},
        {Phase::soon, VeskState::Running, two, "calendar", {kStart, kStart - kLead}, {"Ends", TypedValue::date(kEnd)}},
        {Phase::starting,
         VeskState::Attention,
         two,
         "calendar",
         {kStart, kStart - kLead},
         {"Ends", TypedValue::date(kEnd)}},
        {Phase::inProgress,
         VeskState::Running,
         "Ends at " + three,
         "hourglass",
         {kEnd, kStart},
         {"Started", TypedValue::date(kStart)}},
    };
    for (const Case& c : cases) {
        const VeskDraft card = CalendarPayloads::meeting(event(), c.phase, kLead);
        const int phase = static_cast<int>(c.phase);
        EXPECT_EQ(card.key, "next");
        EXPECT_EQ(card.title, "Design review");
        EXPECT_EQ(card.state, c.state) << phase;
        EXPECT_EQ(card.subtitle, c.subtitle) << phase;
        EXPECT_EQ(card.icon, c.icon) << phase;
        EXPECT_EQ(card.content, LayoutContent(c.countdown)) << phase;
        EXPECT_EQ(card.facts, std::vector<Fact>{c.first}) << phase;
        EXPECT_EQ(card.actions,
                  (std::vector<VeskAction>{button("open", "Show in Calendar", Role::Default, "calendar")}));
        EXPECT_FALSE(card.url);
        EXPECT_FALSE(card.staleAfter);
    }
}

TEST_F(CalendarPayloadsTest, MeetingPlaceFactsAndJoinButton) {
    const std::string two = "2:00" + kNarrowSpace + "PM";
    struct Case {
        const char* name;
        MeetingEvent event;
        std::string subtitle;
        std::vector<std::string> facts;
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {"two-line location, no link", event("Room 4\nSecond floor"), two + kDot + "Room 4", {"Ends"}, {"open"}},
        {"a link and a location",
         event(" Room 4 \nSecond floor", true, "Work"),
         two + kDot + "Zoom",
         {"Ends", "Where", "Calendar"},
         {"join", "open"}},
        {"a link without a location", event(std::nullopt, true), two + kDot + "Zoom", {"Ends"}, {"join", "open"}},
        {"a link and a location that is a link",
         event("https://zoom.us/j/1", true),
         two + kDot + "Zoom",
         {"Ends"},
         {"join", "open"}},
        {"a location that is a link", event("https://example.com/room"), two, {"Ends"}, {"open"}},
        {"a location of blanks", event("  \t "), two, {"Ends"}, {"open"}},
        {"a calendar only", event(std::nullopt, false, "Home"), two, {"Ends", "Calendar"}, {"open"}},
    };
    for (const Case& c : cases) {
        const VeskDraft card = CalendarPayloads::meeting(c.event, Phase::soon, kLead);
        EXPECT_EQ(card.subtitle, c.subtitle) << c.name;
        EXPECT_EQ(labels(card.facts), c.facts) << c.name;
        EXPECT_EQ(ids(card.actions), c.actions) << c.name;
    }
    const VeskDraft full = CalendarPayloads::meeting(event(" Room 4 \nSecond floor", true, "Work"), Phase::soon, kLead);
    EXPECT_EQ(full.facts[1], (Fact{"Where", TypedValue::text("Room 4")}));
    EXPECT_EQ(full.facts[2], (Fact{"Calendar", TypedValue::text("Work")}));
}

TEST_F(CalendarPayloadsTest, TheServiceNamesThePlace) {
    MeetingEvent teams = event("Room 4");
    teams.join = JoinLink{JoinLink::Service::teams, "https://teams.live.com/meet/1"};
    const VeskDraft card = CalendarPayloads::meeting(teams, Phase::inProgress, kLead);
    EXPECT_EQ(card.subtitle, "Ends at 3:00" + kNarrowSpace + "PM" + kDot + "Microsoft Teams");
}

TEST_F(CalendarPayloadsTest, JoinCarriesOnlyWebLinks) {
    struct Case {
        std::string url;
        std::optional<std::string> carried;
    };
    const Case cases[] = {
        {"https://zoom.us/j/1", "https://zoom.us/j/1"},
        {"http://zoom.us/j/1", "http://zoom.us/j/1"},
        {"zoommtg://zoom.us/join?confno=1", std::nullopt},
        {"HTTPS://ZOOM.US/J/1", std::nullopt},
    };
    for (const Case& c : cases) {
        const VeskDraft card =
            CalendarPayloads::meeting(event(std::nullopt, true, std::nullopt, c.url), Phase::starting, kLead);
        ASSERT_EQ(card.actions.size(), 2u);
        EXPECT_EQ(card.actions[0], button("join", "Join", Role::Primary, "video.fill", c.carried)) << c.url;
        EXPECT_EQ(card.actions[1], button("open", "Show in Calendar", Role::Default, "calendar")) << c.url;
    }
}

TEST_F(CalendarPayloadsTest, TheTimeFollowsTheLocale) {
    PinnedLocale::set("de_DE", kBerlin);
    EXPECT_EQ(CalendarPayloads::meeting(event(), Phase::later, kLead).subtitle, "14:00");
    PinnedLocale::set("en_US", "America/New_York");
    EXPECT_EQ(CalendarPayloads::meeting(event(), Phase::later, kLead).subtitle, "9:00" + kNarrowSpace + "AM");
}

TEST_F(CalendarPayloadsTest, ClearDay) {
    const VeskAction open = button("open", "Open Calendar", Role::Default, "calendar");
    const VeskDraft empty = CalendarPayloads::clear(std::nullopt);
    EXPECT_EQ(empty.key, "next");
    EXPECT_EQ(empty.title, "No more meetings today");
    EXPECT_EQ(empty.state, VeskState::Idle);
    EXPECT_EQ(empty.icon, "calendar");
    EXPECT_FALSE(empty.subtitle);
    EXPECT_EQ(empty.content, LayoutContent(messageStatContent()));
    EXPECT_TRUE(empty.facts.empty());
    EXPECT_EQ(empty.actions, std::vector<VeskAction>{open});

    const VeskDraft tomorrow = CalendarPayloads::clear(event());
    EXPECT_EQ(tomorrow.title, "No more meetings today");
    EXPECT_EQ(tomorrow.subtitle, "Tomorrow: Design review");
    EXPECT_EQ(tomorrow.content, LayoutContent(StatContent{TypedValue::date(kStart), {}, {}, {}, {}}));
    EXPECT_TRUE(tomorrow.facts.empty());
    EXPECT_EQ(tomorrow.actions, std::vector<VeskAction>{open});
}

TEST_F(CalendarPayloadsTest, AccessCards) {
    struct Case {
        Access state;
        std::string title;
        std::string subtitle;
        std::string icon;
        std::vector<VeskAction> actions;
    };
    const VeskAction allow = button("allow", "Allow Access", Role::Primary, "calendar.badge.checkmark");
    const VeskAction settings = button("settings", "Open Settings", Role::Primary, "gearshape");
    const Case cases[] = {
        {Access::notAsked, "See your next meeting here", "From the Calendar app on this computer", "calendar", {allow}},
        {Access::off, "Calendar access is off", "Turn it on in Privacy settings", "calendar", {settings}},
        {Access::writeOnly,
         "Nimbril can\u2019t read your calendar",
         "Choose Full Access in Privacy settings",
         "calendar",
         {settings}},
        {Access::restricted,
         "Calendar access is restricted",
         "This computer\u2019s administrator manages it",
         "calendar.badge.exclamationmark",
         {}},
    };
    for (const Case& c : cases) {
        const VeskDraft card = CalendarPayloads::access(c.state);
        EXPECT_EQ(card.key, "next");
        EXPECT_EQ(card.state, VeskState::Idle);
        EXPECT_EQ(card.title, c.title);
        EXPECT_EQ(card.subtitle, c.subtitle);
        EXPECT_EQ(card.icon, c.icon);
        EXPECT_EQ(card.content, LayoutContent(messageStatContent()));
        EXPECT_TRUE(card.facts.empty());
        EXPECT_EQ(card.actions, c.actions) << c.title;
    }

    const VeskDraft none = CalendarPayloads::noAccounts();
    EXPECT_EQ(none.title, "No calendar accounts on this computer");
    EXPECT_EQ(none.subtitle, "Add Google or Nextcloud in Online Accounts");
    EXPECT_EQ(none.icon, "calendar.badge.plus");
    EXPECT_EQ(none.state, VeskState::Idle);
    EXPECT_EQ(none.content, LayoutContent(messageStatContent()));
    EXPECT_EQ(none.actions, std::vector<VeskAction>{
                                button("accounts", "Add Account", Role::Primary, "person.crop.circle.badge.plus")});
}

TEST_F(CalendarPayloadsTest, NoticesEndWithDatesOnly) {
    const VeskAction datesOnly = button("datesOnly", "Dates Only", Role::Default, std::nullopt);
    const VeskAction allow = button("allow", "Allow Access", Role::Primary, "calendar.badge.checkmark");
    const VeskAction settings = button("settings", "Open Settings", Role::Primary, "gearshape");
    const VeskAction accounts = button("accounts", "Add Account", Role::Primary, "person.crop.circle.badge.plus");
    struct Case {
        MonthNotice notice;
        MonthNotice expected;
    };
    const Case cases[] = {
        {CalendarPayloads::notice(Access::notAsked),
         MonthNotice("Show your events",
                     "From the Calendar app on this computer, Google and Nextcloud accounts included",
                     {allow, datesOnly})},
        {CalendarPayloads::notice(Access::off),
         MonthNotice("Calendar access is off", "Turn it on in Privacy settings to see your events",
                     {settings, datesOnly})},
        {CalendarPayloads::notice(Access::writeOnly),
         MonthNotice("Nimbril can\u2019t read your calendar", "Choose Full Access in Privacy settings",
                     {settings, datesOnly})},
        {CalendarPayloads::notice(Access::restricted),
         MonthNotice("Calendar access is restricted", "This computer\u2019s administrator manages it", {datesOnly})},
        {CalendarPayloads::noAccountsNotice(),
         MonthNotice("No calendar accounts on this computer", "Add Google or Nextcloud in Online Accounts",
                     {accounts, datesOnly})},
    };
    for (const Case& c : cases) EXPECT_EQ(c.notice, c.expected) << c.expected.text;
    EXPECT_EQ(CalendarPayloads::datesOnly(), datesOnly);
    EXPECT_EQ(&CalendarPayloads::datesOnly(), &CalendarPayloads::datesOnly());
}

}  // namespace calendar_payloads_test
}  // namespace nimbril
