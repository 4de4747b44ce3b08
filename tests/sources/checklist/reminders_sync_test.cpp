#include <gtest/gtest.h>

#include "app/platform/clock.h"
#include "app/platform/tasks/memory_reminders_backend.h"
#include "app/sources/builtins/checklist/reminders_sync.h"
#include "tests/support/wall_clock.h"

namespace nimbril::testing {
namespace reminders_sync_test {

// What a write answered: none when it has not answered yet.
template <typename Write>
std::optional<bool> answerOf(Write write) {
    std::optional<bool> answer;
    write(RemindersBackend::Saved([&](bool saved) { answer = saved; }));
    return answer;
}

using Kind = RemindersSync::Status::Kind;

double berlinTime(int day, int hour, int minute = 0) {
    return wallClock("Europe/Berlin", 2026, 3, day, hour, minute, 0);
}

// A link over fake task lists "Personal" (the default) and "Shopping", at 15:00 on 4 March 2026
// in Berlin; every delivery of the list is kept.
class RemindersSyncTest : public ::testing::Test {
protected:
    RemindersSyncTest() {
        backend.taskLists = {{"personal", "Personal"}, {"shopping", "Shopping"}};
        backend.defaultTaskList = TaskList{"personal", "Personal"};
        sync.changed = [this](std::vector<ChecklistItem> items) { deliveries.push_back(std::move(items)); };
    }
    void task(std::string id, std::optional<std::string> title, std::optional<double> created, bool completed = false,
              std::optional<double> completedAt = std::nullopt, std::optional<double> due = std::nullopt,
              std::string list = "personal") {
        TaskRecord record{std::move(id), std::move(title), completed, due, created};
        backend.tasks.push_back({std::move(list), record, completedAt});
    }
    std::vector<std::string> delivered() const {
        std::vector<std::string> ids;
        for (const auto& item : deliveries.back()) ids.push_back(item.id);
        return ids;
    }

    PinnedLocale pinned{"en_US", "Europe/Berlin"};
    ManualClock clock{berlinTime(4, 15)};
    MemoryRemindersBackend backend;
    RemindersSync sync{backend, clock};
    std::vector<std::vector<ChecklistItem>> deliveries;
};

TEST_F(RemindersSyncTest, OpenTasksAloneOrWithThoseTickedSinceJoinedByCreation) {
    task("old-tick", "Ticked last week", 5, true, berlinTime(1, 9));
    task("recent-tick", "Ticked this morning", 30, true, berlinTime(4, 8));
    task("open-late", "Open, made last", 40);
    task("open-early", "Open, made first", 10);
    task("no-date", "Open, no creation time", std::nullopt);
    task("elsewhere", "In another list", 1, false, std::nullopt, std::nullopt, "shopping");

    sync.reload();
    backend.answerFetches();
    EXPECT_EQ(delivered(), (std::vector<std::string>{"no-date", "open-early", "open-late"}));

    sync.tickedSince = berlinTime(3, 4);
    sync.reload();
    backend.answerFetches();
    EXPECT_EQ(delivered(), (std::vector<std::string>{"no-date", "open-early", "recent-tick", "open-late"}));
    EXPECT_EQ(deliveries.back()[2].done, std::optional(true));
    EXPECT_EQ(deliveries.back()[1].done, std::nullopt);
    EXPECT_EQ(deliveries.size(), 2u);
}

TEST_F(RemindersSyncTest, AChangeBeforeTheFetchAnsweredDeliversOnlyTheNewerFetch) {
    task("milk", "Milk", 1);
    sync.tickedSince = berlinTime(3, 4);
    sync.reload();
    task("bread", "Bread", 2);
    backend.notifyChange();  // a change told by the task lists starts a second fetch
    backend.answerFetches();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(delivered(), (std::vector<std::string>{"milk", "bread"}));
}

TEST_F(RemindersSyncTest, TheListIsFoundByNameWithTheDefaultForABlankName) {
    backend.taskLists = {{"lower", "shopping"}, {"exact", "Shopping"}};
    struct Case {
        std::optional<std::string> name;
        std::optional<TaskList> defaultList;
        std::optional<std::string> listID;
        RemindersSync::Status status;
    };
    const TaskList personal{"personal", "Personal"};
    const Case cases[] = {
        {"Shopping", personal, "exact", {Kind::ready, {}}},
        {"SHOPPING", personal, "lower", {Kind::ready, {}}},
        {"Groceries", personal, std::nullopt, {Kind::missingList, "Groceries"}},
        {"   ", personal, "personal", {Kind::ready, {}}},
        {"   ", std::nullopt, std::nullopt, {Kind::missingList, "   "}},
        {std::nullopt, std::nullopt, std::nullopt, {Kind::missingList, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.value_or("(no name)"));
        backend.defaultTaskList = c.defaultList;
        sync.listName = c.name;
        const auto list = sync.list();
        EXPECT_EQ(list ? std::optional(list->id) : std::nullopt, c.listID);
        EXPECT_EQ(sync.status(), c.status);
    }
    // A missing list reads as an empty one, and nothing can be added to it.
    sync.listName = "Groceries";
    sync.reload();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_TRUE(deliveries.back().empty());
    EXPECT_EQ(answerOf([&](auto done) { sync.add("Eggs", done); }), false);
}

TEST_F(RemindersSyncTest, AccessDecidesTheStatusAndAGrantHoldsForTheRun) {
    const std::pair<TaskAccess, Kind> cases[] = {
        {TaskAccess::notDetermined, Kind::notAsked}, {TaskAccess::denied, Kind::denied},
        {TaskAccess::writeOnly, Kind::denied},       {TaskAccess::restricted, Kind::restricted},
        {TaskAccess::fullAccess, Kind::ready},
    };
    for (const auto& [access, kind] : cases) {
        backend.accessState = access;
        EXPECT_EQ(sync.status().kind, kind) << static_cast<int>(access);
    }
    // Without access a reload reads nothing and tells nothing.
    backend.accessState = TaskAccess::denied;
    sync.reload();
    backend.answerFetches();
    EXPECT_TRUE(deliveries.empty());

    backend.accessState = TaskAccess::notDetermined;
    EXPECT_TRUE(sync.accessUndecided());
    int answered = 0;
    sync.requestAccess([&] { ++answered; });
    backend.answerRequests(TaskAccess::fullAccess);
    EXPECT_EQ(answered, 1);
    backend.accessState = TaskAccess::notDetermined;  // the system still says undecided
    EXPECT_FALSE(sync.accessUndecided());
    EXPECT_EQ(sync.status().kind, Kind::ready);
    sync.reload();
    backend.answerFetches();
    EXPECT_EQ(deliveries.size(), 1u);
}

TEST_F(RemindersSyncTest, ItemsCarryOneLineTitlesAndDueWords) {
    task("untitled", std::nullopt, 1);
    task("lines", "Call\nthe\tbank", 2);
    task("earlier-today", "Earlier today", 3, false, std::nullopt, berlinTime(4, 9));
    task("yesterday", "Yesterday", 4, false, std::nullopt, berlinTime(3, 9));
    sync.reload();
    backend.answerFetches();
    const auto& items = deliveries.back();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].title, "");
    EXPECT_EQ(items[0].subtitle, std::nullopt);
    EXPECT_EQ(items[1].title, "Call the bank");
    EXPECT_EQ(items[2].subtitle, std::optional<std::string>("Due today"));
    EXPECT_EQ(items[3].subtitle, std::optional<std::string>("Overdue"));
}

TEST_F(RemindersSyncTest, WritesGoToTheLinkedListAndAnUnchangedWriteSavesNothing) {
    task("milk", "Milk", 1);
    task("done", "Done", 2, true, berlinTime(4, 8));
    sync.listName = "Shopping";
    EXPECT_EQ(answerOf([&](auto done) { sync.add("Eggs", done); }), true);
    EXPECT_EQ(backend.tasks.back().listID, "shopping");
    const int saves = backend.saves;
    EXPECT_EQ(answerOf([&](auto done) { sync.rename("milk", "Milk", done); }), true);
    EXPECT_EQ(answerOf([&](auto done) { sync.setDone("done", true, done); }), true);
    EXPECT_EQ(backend.saves, saves);
    EXPECT_EQ(answerOf([&](auto done) { sync.setDone("milk", true, done); }), true);
    EXPECT_EQ(answerOf([&](auto done) { sync.remove("done", done); }), true);
    EXPECT_EQ(answerOf([&](auto done) { sync.remove("done", done); }), false);
    EXPECT_EQ(backend.saves, saves + 2);

    // A held write answers only when the backend does.
    backend.holdWrites = true;
    std::optional<bool> late;
    sync.setDone("milk", false, [&](bool saved) { late = saved; });
    EXPECT_FALSE(late);
    EXPECT_TRUE(backend.tasks.front().record.completed);
    backend.answerWrites();
    EXPECT_EQ(late, true);
    EXPECT_FALSE(backend.tasks.front().record.completed);
}

TEST(RemindersSyncLifetime, AnAnswerAfterTheLinkIsGoneIsDropped) {
    const ManualClock clock{0};
    MemoryRemindersBackend backend;
    backend.defaultTaskList = TaskList{"personal", "Personal"};
    int deliveries = 0;
    {
        RemindersSync sync{backend, clock};
        sync.changed = [&](std::vector<ChecklistItem>) { ++deliveries; };
        sync.reload();
    }
    backend.answerFetches();
    backend.notifyChange();
    EXPECT_EQ(deliveries, 0);
}

}  // namespace reminders_sync_test
}  // namespace nimbril::testing
