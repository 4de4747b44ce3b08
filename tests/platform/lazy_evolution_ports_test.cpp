// The calendar store and task lists of the running program: loaded from their module on the
// first call while the data server can answer, their changes told on to the proxy's subscribers,
// and empty answers without the module or while the data server can't answer, until it appears.
// Each test runs in a process of its own (one CTest entry a test), so the module is mapped only
// by what the test itself did.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "app/platform/calendar/lazy_calendar_store.h"
#include "app/platform/evolution/fake_eds_availability.h"
#include "app/platform/modules/module_loader.h"
#include "app/platform/tasks/lazy_reminders_backend.h"

namespace nimbril {
namespace lazy_evolution_ports_test {

void reportChanges() {
    auto report = loadModuleSymbol(NIMBRIL_TEST_MODULES, "nimbril-evolution", "nimbril_test_report_changes");
    ASSERT_TRUE(report.ok()) << report.error();
    reinterpret_cast<void (*)()> (*report)();
}

bool mapsEvolutionModule() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.ends_with("/nimbril-evolution.so")) return true;
    return false;
}

// Every call of the two ports with the answer a port without its store gives; `empty` says
// whether it gave it.
struct EmptyAnswer {
    const char* call;
    std::function<bool(LazyCalendarStore&, LazyRemindersBackend&)> empty;
};

const EmptyAnswer kEmptyAnswers[] = {
    {"calendars have answered", [](auto& calendars, auto&) { return calendars.hasAnswered(); }},
    {"no calendar sources", [](auto& calendars, auto&) { return calendars.sourceKinds().empty(); }},
    {"no event calendars", [](auto& calendars, auto&) { return calendars.eventCalendars().empty(); }},
    {"no events", [](auto& calendars, auto&) { return calendars.events(0, 1e9).empty(); }},
    {"no such event", [](auto& calendars, auto&) { return calendars.repeats("id") == std::nullopt; }},
    {"calendar access request ends",
     [](auto& calendars, auto&) {
         bool requested = false;
         calendars.requestAccess([&] { requested = true; });
         return requested;
     }},
    {"no task lists", [](auto&, auto& tasks) { return tasks.lists().empty(); }},
    {"no default list", [](auto&, auto& tasks) { return tasks.defaultList() == std::nullopt; }},
    {"no open tasks",
     [](auto&, auto& tasks) {
         std::optional<std::vector<TaskRecord>> rows;
         tasks.fetchOpen("list-1", [&](std::vector<TaskRecord> got) { rows = std::move(got); });
         return rows && rows->empty();
     }},
    {"no completed tasks",
     [](auto&, auto& tasks) {
         std::optional<std::vector<TaskRecord>> rows;
         tasks.fetchCompleted("list-1", 0, [&](std::vector<TaskRecord> got) { rows = std::move(got); });
         return rows && rows->empty();
     }},
    {"task access refused",
     [](auto&, auto& tasks) {
         std::optional<bool> granted;
         tasks.requestAccess([&](bool ok) { granted = ok; });
         return granted == false;
     }},
    {"add not saved",
     [](auto&, auto& tasks) {
         std::optional<bool> saved;
         tasks.add("list-1", "Milk", [&](bool ok) { saved = ok; });
         return saved == false;
     }},
    {"rename not saved",
     [](auto&, auto& tasks) {
         std::optional<bool> saved;
         tasks.rename("task-1", "Bread", [&](bool ok) { saved = ok; });
         return saved == false;
     }},
    {"remove not saved",
     [](auto&, auto& tasks) {
         std::optional<bool> saved;
         tasks.remove("task-1", [&](bool ok) { saved = ok; });
         return saved == false;
     }},
    {"done not saved",
     [](auto&, auto& tasks) {
         std::optional<bool> saved;
         tasks.setDone("task-1", true, [&](bool ok) { saved = ok; });
         return saved == false;
     }},
};

TEST(LazyEvolutionPorts, LoadOnFirstUseAndTellTheirChanges) {
    FakeEdsAvailability dataServer(true);
    LazyCalendarStore calendars(NIMBRIL_TEST_MODULES, dataServer);
    LazyRemindersBackend tasks(NIMBRIL_TEST_MODULES, dataServer);
    int calendarChanges = 0;
    int taskChanges = 0;
    const Subscription calendarSubscription = calendars.subscribe([&] { ++calendarChanges; });
    const Subscription taskSubscription = tasks.subscribe([&] { ++taskChanges; });
    EXPECT_EQ(calendars.access(), CalendarAccess::fullAccess);
    EXPECT_EQ(tasks.access(), TaskAccess::fullAccess);
    EXPECT_FALSE(mapsEvolutionModule()) << "nothing was asked yet";

    EXPECT_EQ(calendars.eventCalendars(), std::vector<std::string>{"Work"});
    EXPECT_EQ(calendars.sourceKinds(), std::vector<CalendarSourceKind>{CalendarSourceKind::calDAV});
    EXPECT_EQ(tasks.lists(), (std::vector<TaskList>{{"list-1", "Errands"}}));
    EXPECT_TRUE(mapsEvolutionModule());
    reportChanges();
    EXPECT_EQ(calendarChanges, 1);
    EXPECT_EQ(taskChanges, 1);
    reportChanges();
    EXPECT_EQ(calendarChanges, 2) << "told once a change, however often the store was asked";
    EXPECT_EQ(taskChanges, 2);
    EXPECT_EQ(dataServer.asked, 2) << "once a port";
}

TEST(LazyEvolutionPorts, WithoutTheModuleThereIsNothingAndEveryCallbackAnswers) {
    FakeEdsAvailability dataServer(true);
    LazyCalendarStore calendars("/nonexistent/modules", dataServer);
    LazyRemindersBackend tasks("/nonexistent/modules", dataServer);
    for (const EmptyAnswer& answer : kEmptyAnswers) EXPECT_TRUE(answer.empty(calendars, tasks)) << answer.call;
}

TEST(LazyEvolutionPorts, WhileTheDataServerCantAnswerNothingLoadsAndTheyAreEmpty) {
    FakeEdsAvailability dataServer(false);
    LazyCalendarStore calendars(NIMBRIL_TEST_MODULES, dataServer);
    LazyRemindersBackend tasks(NIMBRIL_TEST_MODULES, dataServer);
    for (const EmptyAnswer& answer : kEmptyAnswers) EXPECT_TRUE(answer.empty(calendars, tasks)) << answer.call;
    EXPECT_FALSE(mapsEvolutionModule());
    EXPECT_EQ(dataServer.asked, 2) << "once a port, not once a call";
}

TEST(LazyEvolutionPorts, WhenTheDataServerAppearsTheSubscribersAreToldAndTheNextCallLoads) {
    FakeEdsAvailability dataServer(false);
    LazyCalendarStore calendars(NIMBRIL_TEST_MODULES, dataServer);
    LazyRemindersBackend tasks(NIMBRIL_TEST_MODULES, dataServer);
    int calendarChanges = 0;
    int taskChanges = 0;
    const Subscription calendarSubscription = calendars.subscribe([&] { ++calendarChanges; });
    const Subscription taskSubscription = tasks.subscribe([&] { ++taskChanges; });
    EXPECT_TRUE(calendars.eventCalendars().empty());
    EXPECT_TRUE(tasks.lists().empty());

    dataServer.appear();
    EXPECT_EQ(calendarChanges, 1);
    EXPECT_EQ(taskChanges, 1);
    EXPECT_FALSE(mapsEvolutionModule()) << "loaded by the next call, not by the news";
    EXPECT_EQ(calendars.eventCalendars(), std::vector<std::string>{"Work"});
    EXPECT_EQ(tasks.lists(), (std::vector<TaskList>{{"list-1", "Errands"}}));
    EXPECT_TRUE(mapsEvolutionModule());

    reportChanges();
    EXPECT_EQ(calendarChanges, 2) << "the loaded store's changes are told on";
    EXPECT_EQ(taskChanges, 2);
    dataServer.appear();
    EXPECT_EQ(calendarChanges, 2) << "once loaded, the module follows the data server itself";
    EXPECT_EQ(taskChanges, 2);
}

TEST(LazyEvolutionPorts, ADataServerThatAppearsUnaskedIsAskedOnTheFirstCall) {
    FakeEdsAvailability dataServer(false);
    LazyCalendarStore calendars(NIMBRIL_TEST_MODULES, dataServer);
    int calendarChanges = 0;
    const Subscription calendarSubscription = calendars.subscribe([&] { ++calendarChanges; });
    dataServer.appear();
    EXPECT_EQ(calendarChanges, 0) << "nobody had been told of an empty store";
    EXPECT_EQ(calendars.eventCalendars(), std::vector<std::string>{"Work"});
    EXPECT_EQ(dataServer.asked, 1);
}

}  // namespace lazy_evolution_ports_test
}  // namespace nimbril
