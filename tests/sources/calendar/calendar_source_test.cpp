#include <gtest/gtest.h>

#include "app/platform/calendar/memory_calendar_store.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/platform/system_events/system_events.h"
#include "app/sources/builtins/calendar/calendar_source.h"
#include "app/system/preferences_store.h"
#include "tests/sources/calendar/calendar_test_support.h"
#include "tests/sources/source_test_support.h"

namespace nimbril::testing {
namespace calendar_source_test {

constexpr const char* kID = "builtin.calendar";
constexpr const char* kNext = "builtin.calendar/next";
constexpr const char* kMonth = "builtin.calendar/month";

CalendarEventRecord event(std::string title, double start, double end) {
    CalendarEventRecord record;
    record.id = "cal:" + title;
    record.title = std::move(title);
    record.start = start;
    record.end = end;
    record.calendarTitle = "Work";
    return record;
}

class CalendarSourceTest : public ::testing::Test {
protected:
    CalendarSourceTest() {
        store.kinds = {CalendarSourceKind::calDAV};
        store.calendars = {"Work"};
    }

    void start() {
        SourceContext::Setup setup;
        setup.source = VeskSource{kID, "Calendar", "calendar", std::nullopt};
        setup.receive = [this](VeskMessage message, const VeskSource&) { sent.push_back(std::move(message)); };
        setup.preferenceDefinitions = CalendarSource::descriptor().preferences;
        setup.preferences = preferences;
        setup.clock = &clock;
        context = std::make_shared<SourceContext>(std::move(setup));
        SourceContext::Links links;
        links.setPreference = [this](const std::string& name, const std::optional<PreferenceValue>& value) {
            set(name, value);
        };
        links.makeWayForSystemPrompt = [this] { ++madeWay; };
        context->setLinks(std::move(links));
        source = std::make_unique<CalendarSource>(
            context,
            CalendarSource::Ports{
                .calendars = store, .scheduler = scheduler, .events = systemEvents, .destinations = destinations});
        source->start();
    }

    void set(const std::string& name, const std::optional<PreferenceValue>& value) {
        const PreferenceDefinition* definition = nullptr;
        for (const auto& candidate : CalendarSource::descriptor().preferences)
            if (candidate.name == name) definition = &candidate;
        if (value) preferences->setValue(*value, name, kID, definition);
        if (source) source->preferenceChanged(name);
    }

    void press(const std::string& id) { source->perform(id, kNext, std::nullopt); }

    std::optional<VeskPayload> live(std::string_view id) const {
        std::optional<VeskPayload> card;
        for (const auto& message : sent) {
            if (const auto* update = std::get_if<VeskUpdate>(&message); update && update->payload.id == id)
                card = update->payload;
            if (const auto* removal = std::get_if<VeskRemove>(&message); removal && removal->id == id) card.reset();
        }
        return card;
    }
    std::size_t sentCount(std::string_view id) const { return sentCards(sent, id).size(); }
    const MonthContent& month() const {
        static MonthContent shown;
        const auto card = live(kMonth);
        EXPECT_TRUE(card.has_value());
        if (card) shown = (*card->content.as<MonthContent>());
        return shown;
    }

    PinnedLocale pinned{"en_US", kBerlin};
    ManualClock clock{berlin(2026, 3, 4, 9, 0)};
    ManualScheduler scheduler{clock};
    FakeSystemEvents systemEvents;
    RecordingSystemDestinations destinations;
    MemoryCalendarStore store;
    std::shared_ptr<PreferencesStore> preferences = std::make_shared<PreferencesStore>(
        std::make_shared<MemoryDefaultsStore>(), std::make_shared<MemorySecretsStore>());
    std::vector<VeskMessage> sent;
    std::shared_ptr<SourceContext> context;
    std::unique_ptr<CalendarSource> source;
    int madeWay = 0;
};

TEST(CalendarSourceOptions, TheOptionsReadAsTheirRulesSay) {
    using V = std::optional<PreferenceValue>;
    const auto text = [](const char* value) { return V(PreferenceValue(std::string(value))); };
    struct LeadCase {
        V value;
        double seconds;
    };
    for (const LeadCase& c :
         {LeadCase{text("0"), 60}, LeadCase{text("-5"), 60}, LeadCase{text("7.5"), 450}, LeadCase{text("15"), 900},
          LeadCase{text("30"), 1800}, LeadCase{text("abc"), 900}, LeadCase{text(""), 900}, LeadCase{text("nan"), 60},
          LeadCase{text("inf"), 900}, LeadCase{V(PreferenceValue(5.0)), 900}, LeadCase{V(PreferenceValue(true)), 900},
          LeadCase{std::nullopt, 900}})
        EXPECT_DOUBLE_EQ(CalendarSource::lead(c.value), c.seconds);

    EXPECT_FALSE(CalendarSource::readsEvents(text("none")));
    for (const V& value : {text("calendar"), text("None"), text(""), V(PreferenceValue(false)), V()})
        EXPECT_TRUE(CalendarSource::readsEvents(value));

    EXPECT_FALSE(CalendarSource::showsMonth(V(PreferenceValue(false))));
    for (const V& value : {V(PreferenceValue(true)), text("false"), V(PreferenceValue(0.0)), V()})
        EXPECT_TRUE(CalendarSource::showsMonth(value));
}

TEST_F(CalendarSourceTest, WithEventsFromNoneNothingIsReadAndTheMonthShowsDatesOnly) {
    store.stored.push_back({event("Standup", berlin(2026, 3, 4, 10, 0), berlin(2026, 3, 4, 10, 15)), false});
    start();
    EXPECT_TRUE(live(kNext).has_value());
    set("events", PreferenceValue(std::string("none")));
    const int fetches = store.fetches;
    systemEvents.send(SystemEvent::woke);
    EXPECT_EQ(store.fetches, fetches);
    EXPECT_FALSE(live(kNext).has_value());
    EXPECT_TRUE(month().datesOnly);
    EXPECT_TRUE(month().counts.empty());

    // Dates only even with the month switched off.
    set("month", PreferenceValue(false));
    EXPECT_TRUE(live(kMonth).has_value());
    EXPECT_EQ(live(kMonth)->subtitle, std::nullopt);
}

TEST_F(CalendarSourceTest, NotAskedShowsTheNoticeOnTheMonthOrTheAccessCardWithoutIt) {
    store.accessState = CalendarAccess::notDetermined;
    start();
    EXPECT_FALSE(live(kNext).has_value());
    ASSERT_TRUE(month().notice.has_value());
    EXPECT_EQ(month().notice->actions.size(), 2u);
    ASSERT_EQ(live(kMonth)->actions.size(), 1u);
    EXPECT_EQ(live(kMonth)->actions[0].label, "Allow Access");
    EXPECT_EQ(store.fetches, 0);

    set("month", PreferenceValue(false));
    EXPECT_FALSE(live(kMonth).has_value());
    ASSERT_TRUE(live(kNext).has_value());
    EXPECT_EQ(live(kNext)->actions.at(0).id, "allow");
}

TEST_F(CalendarSourceTest, AllowAsksOnceAndTheAnswerDecidesWhatShows) {
    store.accessState = CalendarAccess::notDetermined;
    store.stored.push_back({event("Standup", berlin(2026, 3, 4, 10, 0), berlin(2026, 3, 4, 10, 15)), false});
    start();
    press("allow");
    press("allow");
    EXPECT_EQ(store.requests, 1);
    EXPECT_EQ(madeWay, 1);
    store.answerRequests(CalendarAccess::fullAccess);
    ASSERT_TRUE(live(kNext).has_value());
    EXPECT_EQ(live(kNext)->title, "Standup");
    EXPECT_FALSE(month().datesOnly);

    // A refused request ends like a granted one: the new state shows.
    store.accessState = CalendarAccess::notDetermined;
    source->demandChanged(SourceDemand::Focused);  // reading: nothing to refresh
    press("allow");
    store.answerRequests(CalendarAccess::denied);
    EXPECT_EQ(store.requests, 2);
    ASSERT_TRUE(month().notice.has_value());
    EXPECT_EQ(month().notice->text, "Calendar access is off");
}

TEST_F(CalendarSourceTest, DatesOnlyStoresNoneAndRemovesTheNextCard) {
    store.accessState = CalendarAccess::notDetermined;
    set("month", PreferenceValue(false));
    start();
    ASSERT_TRUE(live(kNext).has_value());
    press("datesOnly");
    EXPECT_EQ(preferences->value("events", kID, nullptr), PreferenceValue(std::string("none")));
    EXPECT_FALSE(live(kNext).has_value());
    EXPECT_TRUE(month().datesOnly);
}

TEST_F(CalendarSourceTest, WithoutAccountsTheNoAccountsNoticeShowsAndNoTimerIsPlanned) {
    store.kinds = {CalendarSourceKind::local, CalendarSourceKind::subscribed};
    store.calendars.clear();
    start();
    EXPECT_FALSE(live(kNext).has_value());
    ASSERT_TRUE(month().notice.has_value());
    EXPECT_EQ(month().notice->actions.at(0).id, "accounts");
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    set("month", PreferenceValue(false));
    ASSERT_TRUE(live(kNext).has_value());
    EXPECT_EQ(live(kNext)->actions.at(0).id, "accounts");
    EXPECT_FALSE(live(kMonth).has_value());
    press("accounts");
    EXPECT_EQ(destinations.opened, std::vector<std::string>{std::string(SettingsPlaces::kOnlineAccounts)});
}

TEST_F(CalendarSourceTest, NoAccountsIsNotSaidBeforeTheStoreKnowsItsCalendars) {
    struct Case {
        bool month;
        std::vector<CalendarSourceKind> kinds;  // what the store finds once it answers
        bool noAccounts;
    };
    const Case cases[] = {
        {true, {}, true},
        {false, {}, true},
        {true, {CalendarSourceKind::calDAV}, false},
        {false, {CalendarSourceKind::calDAV}, false},
    };
    const auto saysNoAccounts = [this] {
        for (const auto& message : sent) {
            const auto* update = std::get_if<VeskUpdate>(&message);
            if (!update) continue;
            if (update->payload.title == "No calendar accounts on this computer") return true;
            const auto* shownMonth = update->payload.content.as<MonthContent>();
            if (shownMonth && shownMonth->notice && shownMonth->notice->text == "No calendar accounts on this computer")
                return true;
        }
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        source.reset();
        sent.clear();
        store.answered = false;
        store.kinds.clear();
        store.calendars.clear();
        set("month", PreferenceValue(c.month));
        start();
        EXPECT_FALSE(saysNoAccounts());
        EXPECT_FALSE(live(kNext).has_value());
        EXPECT_EQ(live(kMonth).has_value(), c.month);
        store.answered = true;
        store.kinds = c.kinds;
        if (!c.kinds.empty()) store.calendars = {"Work"};
        store.notifyChange();
        EXPECT_EQ(saysNoAccounts(), c.noAccounts);
    }
}

TEST_F(CalendarSourceTest, OneLocalCalendarPlansAsUsualAndShowsAClearDay) {
    store.kinds = {CalendarSourceKind::local};
    store.calendars = {"Personal"};
    start();
    ASSERT_TRUE(live(kNext).has_value());
    EXPECT_EQ(live(kNext)->title, "No more meetings today");
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    // The next change is tomorrow's midnight, 0.1 s after it.
    EXPECT_DOUBLE_EQ(scheduler.nextDueTime(), berlin(2026, 3, 5, 0, 0) + CalendarSource::kPlanSlack);
}

TEST_F(CalendarSourceTest, AnEventWithoutAnIdGetsANewRandomIdEachTime) {
    auto record = event("Standup", 0, 60);
    record.id.reset();
    const auto first = CalendarSource::meetingEvent(record);
    const auto second = CalendarSource::meetingEvent(record);
    EXPECT_EQ(first.id.size(), 36u);
    EXPECT_NE(first.id, second.id);
    record.title = "";
    record.participation = Participation::declined;
    const auto untitled = CalendarSource::meetingEvent(record);
    EXPECT_EQ(untitled.title, "Untitled event");
    EXPECT_TRUE(untitled.isDeclined);
}

TEST_F(CalendarSourceTest, JoinOpensWebLinksAndRecognisedAppLinksOnly) {
    struct Case {
        const char* url;
        std::vector<std::string> web;
        std::vector<std::string> app;
    };
    const Case cases[] = {
        {"https://zoom.us/j/123", {"https://zoom.us/j/123"}, {}},
        {"zoommtg://zoom.us/join?confno=123", {}, {"zoommtg://zoom.us/join?confno=123"}},
        {"HTTPS://ZOOM.US/J/123", {"https://ZOOM.US/J/123"}, {}},
        {"Http://zoom.us/j/123", {"http://zoom.us/j/123"}, {}},
    };
    for (const Case& c : cases) {
        destinations = {};
        auto meeting = event("Call", berlin(2026, 3, 4, 9, 5), berlin(2026, 3, 4, 9, 30));
        meeting.url = c.url;
        store.stored = {{meeting, false}};
        source.reset();
        sent.clear();
        start();
        press("join");
        EXPECT_EQ(destinations.opened, c.web) << c.url;
        EXPECT_EQ(destinations.openedAppLinks, c.app) << c.url;
    }
}

TEST_F(CalendarSourceTest, OpenShowsTheEventButARepeatingOneOpensTheApp) {
    store.stored = {{event("Weekly", berlin(2026, 3, 4, 10, 0), berlin(2026, 3, 4, 10, 30)), true},
                    {event("Once", berlin(2026, 3, 4, 11, 0), berlin(2026, 3, 4, 11, 30)), false}};
    start();
    press("open");
    press("event:cal:Once");
    press("calendar");
    EXPECT_EQ(destinations.openedApps, (std::vector<std::string>{"org.gnome.Calendar", "org.gnome.Calendar"}));
    EXPECT_EQ(destinations.openedEvents, std::vector<std::string>{"cal:Once"});
}

TEST_F(CalendarSourceTest, AnUnchangedDraftIsNotSentAgain) {
    store.stored = {{event("Standup", berlin(2026, 3, 4, 10, 0), berlin(2026, 3, 4, 10, 15)), false}};
    start();
    const auto next = sentCount(kNext);
    const auto monthCards = sentCount(kMonth);
    store.notifyChange();
    store.notifyChange();
    EXPECT_EQ(sentCount(kNext), next);
    EXPECT_EQ(sentCount(kMonth), monthCards);
    store.stored[0].record.title = "Standup moved";
    store.notifyChange();
    EXPECT_EQ(live(kNext)->title, "Standup moved");
}

TEST_F(CalendarSourceTest, SystemEventsRebuildAtOnceAndPlanFromTheNewMoment) {
    store.stored = {{event("Review", berlin(2026, 3, 6, 15, 0), berlin(2026, 3, 6, 16, 0)), false}};
    start();
    EXPECT_EQ(month().today, "2026-03-04");
    for (const SystemEvent change :
         {SystemEvent::woke, SystemEvent::clockChanged, SystemEvent::timeZoneChanged, SystemEvent::dayChanged}) {
        clock.advance(86'400);  // the clock jumped a day without the planned wake-up running
        systemEvents.send(change);
        EXPECT_EQ(month().today, MonthContent::dayKey(clock.now(), Calendar::current()));
        EXPECT_EQ(scheduler.pendingCount(), 1u);
        EXPECT_GT(scheduler.nextDueTime(), clock.now());
    }
    // Now 8 March: the meeting is over and the clear day shows.
    EXPECT_EQ(live(kNext)->title, "No more meetings today");
}

TEST_F(CalendarSourceTest, ThePlannedReplanRunsJustAfterTheChangeAndSeesTheNewPhase) {
    const double startsAt = berlin(2026, 3, 4, 9, 30);
    store.stored = {{event("Standup", startsAt, startsAt + 900), false}};
    start();
    EXPECT_EQ(live(kNext)->state, VeskState::Idle);  // 30 minutes ahead: later
    EXPECT_DOUBLE_EQ(scheduler.nextDueTime(), startsAt - 900 + CalendarSource::kPlanSlack);
    scheduler.advance(startsAt - 900 - clock.now());
    EXPECT_EQ(live(kNext)->state, VeskState::Idle);
    scheduler.advance(CalendarSource::kPlanSlack);
    EXPECT_EQ(live(kNext)->state, VeskState::Running);  // soon
}

TEST_F(CalendarSourceTest, MonthPressesPageAndSelect) {
    start();
    press("month.next");
    EXPECT_EQ(month().month, "2026-04-01");
    EXPECT_EQ(month().selected, "2026-04-01");
    press("day:2026-05-02");
    EXPECT_EQ(month().month, "2026-05-01");
    press("day:nonsense");
    EXPECT_EQ(month().selected, "2026-05-02");
    press("month.today");
    EXPECT_EQ(month().month, "2026-03-01");
    EXPECT_EQ(month().selected, "2026-03-04");
}

TEST_F(CalendarSourceTest, StopLeavesNoTimerOrObservers) {
    store.stored = {{event("Standup", berlin(2026, 3, 4, 10, 0), berlin(2026, 3, 4, 10, 15)), false}};
    start();
    source->stop();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    const int fetches = store.fetches;
    store.notifyChange();
    systemEvents.send(SystemEvent::woke);
    EXPECT_EQ(store.fetches, fetches);
}

}  // namespace calendar_source_test
}  // namespace nimbril::testing
