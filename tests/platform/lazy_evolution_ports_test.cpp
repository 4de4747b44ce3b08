// The calendar store and task lists of the running program: loaded from their module on the
// first call, their changes told on to the proxy's subscribers, and empty answers without it.

#include <gtest/gtest.h>

#include "app/platform/calendar/lazy_calendar_store.h"
#include "app/platform/modules/module_loader.h"
#include "app/platform/tasks/lazy_reminders_backend.h"

namespace nimbril {
namespace {

void reportChanges() {
    auto report = loadModuleSymbol(NIMBRIL_TEST_MODULES, "nimbril-evolution", "nimbril_test_report_changes");
    ASSERT_TRUE(report.ok()) << report.error();
    reinterpret_cast<void (*)()> (*report)();
}

TEST(LazyEvolutionPorts, LoadOnFirstUseAndTellTheirChanges) {
    LazyCalendarStore calendars(NIMBRIL_TEST_MODULES);
    LazyRemindersBackend tasks(NIMBRIL_TEST_MODULES);
    int calendarChanges = 0;
    int taskChanges = 0;
    const Subscription calendarSubscription = calendars.subscribe([&] { ++calendarChanges; });
    const Subscription taskSubscription = tasks.subscribe([&] { ++taskChanges; });
    EXPECT_EQ(calendars.access(), CalendarAccess::fullAccess);
    EXPECT_EQ(tasks.access(), TaskAccess::fullAccess);

    EXPECT_EQ(calendars.eventCalendars(), std::vector<std::string>{"Work"});
    EXPECT_EQ(calendars.sourceKinds(), std::vector<CalendarSourceKind>{CalendarSourceKind::calDAV});
    EXPECT_EQ(tasks.lists(), (std::vector<TaskList>{{"list-1", "Errands"}}));
    reportChanges();
    EXPECT_EQ(calendarChanges, 1);
    EXPECT_EQ(taskChanges, 1);
    reportChanges();
    EXPECT_EQ(calendarChanges, 2) << "told once a change, however often the store was asked";
    EXPECT_EQ(taskChanges, 2);
}

TEST(LazyEvolutionPorts, WithoutTheModuleThereIsNothingAndEveryCallbackAnswers) {
    LazyCalendarStore calendars("/nonexistent/modules");
    LazyRemindersBackend tasks("/nonexistent/modules");
    EXPECT_TRUE(calendars.hasAnswered()) << "no calendars is the answer";
    EXPECT_TRUE(calendars.events(0, 1e9).empty());
    EXPECT_EQ(calendars.repeats("id"), std::nullopt);
    bool requested = false;
    calendars.requestAccess([&] { requested = true; });
    EXPECT_TRUE(requested);

    EXPECT_TRUE(tasks.lists().empty());
    EXPECT_EQ(tasks.defaultList(), std::nullopt);
    std::optional<std::vector<TaskRecord>> rows;
    tasks.fetchOpen("list-1", [&](std::vector<TaskRecord> got) { rows = std::move(got); });
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty());
    std::optional<bool> saved;
    tasks.add("list-1", "Milk", [&](bool ok) { saved = ok; });
    EXPECT_EQ(saved, false);
    std::optional<bool> granted;
    tasks.requestAccess([&](bool ok) { granted = ok; });
    EXPECT_EQ(granted, false);
}

}  // namespace
}  // namespace nimbril
