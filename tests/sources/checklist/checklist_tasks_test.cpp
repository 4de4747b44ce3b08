#include <gtest/gtest.h>

#include <array>

#include "tests/sources/checklist/checklist_source_fixture.h"

namespace nimbril::testing {
namespace checklist_tasks_test {

// The checklist kept in a desktop task list: the fixture's source with the default list
// "Personal" faked, and "reminders" switched on by `tasksOn()`.
class ChecklistTasksTest : public ChecklistSourceTest {
protected:
    ChecklistTasksTest() {
        tasks.taskLists = {{"personal", "Personal"}};
        tasks.defaultTaskList = TaskList{"personal", "Personal"};
        tasks.clock = clock.now();  // when the fake's writes happen
    }
    void task(std::string id, std::string title, double created, std::optional<double> completedAt = std::nullopt) {
        tasks.tasks.push_back(
            {"personal", TaskRecord{std::move(id), std::move(title), completedAt.has_value(), std::nullopt, created},
             completedAt});
    }
    void tasksOn() {
        setOption("reminders", PreferenceValue(true));
        tasks.answerFetches();
    }
    std::vector<std::string> ids() const {
        const VeskPayload shown = card();
        std::vector<std::string> list;
        for (const auto& item : shown.content.as<ChecklistContent>()->items) list.push_back(item.id);
        return list;
    }
    std::optional<SavedInstant> clearedAt() const { return context->load<SavedInstant>("remindersClearedAt"); }
};

TEST_F(ChecklistTasksTest, TheTaskListTakesTheCardAndTheLocalListComesBackUnchanged) {
    start();
    press("check", add("Milk"));
    add("Bread");
    const auto local = source->store().items();
    task("call", "Call mum", 1);
    task("post", "Post the letter", 2);
    tasksOn();

    EXPECT_EQ(card().title, "Personal");
    EXPECT_EQ(ids(), (std::vector<std::string>{"call", "post"}));
    const auto content = *card().content.as<ChecklistContent>();
    EXPECT_EQ(content.placeholder, "Add a task");
    EXPECT_TRUE(content.fixedOrder);

    press("move", "post", "0");  // the list keeps its own order
    press("add", std::nullopt, "  Water\nthe plants  ");
    press("rename", "call", "Call dad");
    tasks.answerFetches();
    EXPECT_EQ(ids(), (std::vector<std::string>{"call", "post"}));
    ASSERT_EQ(tasks.tasks.size(), 3u);
    EXPECT_EQ(tasks.tasks[0].record.title, "Call dad");
    EXPECT_EQ(tasks.tasks[2].record.title, "Water the plants");
    EXPECT_EQ(source->store().items(), local);

    setOption("reminders", PreferenceValue(false));
    EXPECT_EQ(card().title, "Checklist");
    EXPECT_EQ(titles(), (std::vector<std::string>{"Milk", "Bread"}));
    EXPECT_EQ(source->store().items(), local);
}

TEST_F(ChecklistTasksTest, ATickShowsAtOnceAndARefusalShowsForSixSecondsAndReloads) {
    task("call", "Call mum", 1);
    task("post", "Post the letter", 2);
    start();
    tasksOn();
    press("check", "call");
    EXPECT_TRUE(card().content.as<ChecklistContent>()->items[0].isDone());
    EXPECT_TRUE(tasks.tasks[0].record.completed);
    EXPECT_EQ(card().subtitle, std::nullopt);

    tasks.refuseWrites = true;
    press("check", "post");
    EXPECT_TRUE(card().content.as<ChecklistContent>()->items[1].isDone());
    EXPECT_EQ(card().subtitle, std::optional<std::string>("Tasks didn\u2019t save that change"));
    tasks.answerFetches();  // the list as Tasks has it
    EXPECT_FALSE(card().content.as<ChecklistContent>()->items[1].isDone());
    EXPECT_EQ(card().subtitle, std::optional<std::string>("Tasks didn\u2019t save that change"));
    scheduler.advance(ChecklistSource::kRefusalTime - 0.5);
    EXPECT_TRUE(card().subtitle.has_value());
    scheduler.advance(0.5);
    EXPECT_EQ(card().subtitle, std::nullopt);

    press("remove", "post");  // refused: gone from the card only until the reload
    EXPECT_EQ(ids(), std::vector<std::string>{"call"});
    tasks.answerFetches();
    EXPECT_EQ(ids(), (std::vector<std::string>{"call", "post"}));
    EXPECT_TRUE(card().subtitle.has_value());
}

TEST_F(ChecklistTasksTest, WritesWaitForTasksWhileTheCardShowsTheTickAtOnce) {
    task("call", "Call mum", 1);
    task("post", "Post the letter", 2);
    start();
    tasksOn();
    tasks.holdWrites = true;
    press("check", "call");
    // Tasks has not answered: the card already shows the tick, with no message.
    EXPECT_TRUE(card().content.as<ChecklistContent>()->items[0].isDone());
    EXPECT_FALSE(tasks.tasks[0].record.completed);
    EXPECT_EQ(card().subtitle, std::nullopt);
    tasks.answerWrites();
    EXPECT_TRUE(tasks.tasks[0].record.completed);
    EXPECT_EQ(card().subtitle, std::nullopt);

    // A write Tasks refuses later takes the tick back with the message.
    tasks.refuseWrites = true;
    press("check", "post");
    EXPECT_TRUE(card().content.as<ChecklistContent>()->items[1].isDone());
    EXPECT_EQ(card().subtitle, std::nullopt);
    tasks.answerWrites();
    EXPECT_EQ(card().subtitle, std::optional<std::string>("Tasks didn\u2019t save that change"));
    tasks.answerFetches();
    EXPECT_FALSE(card().content.as<ChecklistContent>()->items[1].isDone());

    // Add, rename and remove go the same way.
    tasks.refuseWrites = false;
    press("add", std::nullopt, "Buy stamps");
    press("rename", "call", "Call dad");
    press("remove", "post");
    EXPECT_EQ(tasks.tasks.size(), 2u);
    EXPECT_EQ(ids(), std::vector<std::string>{"call"});  // the removal shows at once
    tasks.answerWrites();
    tasks.notifyChange();  // Tasks tells of its changes
    tasks.answerFetches();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Call dad", "Buy stamps"}));
}

TEST_F(ChecklistTasksTest, ClearAndUndoMoveTheClearedAtTimeAndPutItBackAsItWas) {
    task("a", "A", 1);
    task("b", "B", 2);
    start();
    tasksOn();
    press("clear");
    EXPECT_FALSE(hasUndo());  // nothing ticked
    press("check", "a");
    press("check", "b");
    tasks.answerFetches();
    ASSERT_EQ(ids(), (std::vector<std::string>{"a", "b"}));
    clock.advance(30);

    // The first clear: no earlier time, so undo removes the key.
    press("clear");
    EXPECT_TRUE(ids().empty());
    EXPECT_TRUE(hasUndo());
    EXPECT_EQ(clearedAt(), SavedInstant{berlin(3, 4, 9, 0, 30)});
    press("undo");
    EXPECT_EQ(clearedAt(), std::nullopt);
    EXPECT_FALSE(state->value(context->stateKey("remindersClearedAt")).has_value());
    tasks.answerFetches();
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(tasks.tasks[0].record.completed);  // ticked tasks stay ticked in Tasks

    // Two clears: only the second can be undone, and undoing it restores the first one's time.
    press("clear");
    clock.advance(60);
    tasks.clock = clock.now();
    press("uncheck", "b");
    press("check", "b");
    tasks.answerFetches();
    ASSERT_EQ(ids(), std::vector<std::string>{"b"});
    press("clear");
    EXPECT_EQ(clearedAt(), SavedInstant{berlin(3, 4, 9, 1, 30)});
    press("undo");
    EXPECT_EQ(clearedAt(), SavedInstant{berlin(3, 4, 9, 0, 30)});
    tasks.answerFetches();
    EXPECT_EQ(ids(), std::vector<std::string>{"b"});
    press("undo");
    EXPECT_EQ(clearedAt(), SavedInstant{berlin(3, 4, 9, 0, 30)});

    // Undo closes after ten seconds; the time is kept across a restart.
    clock.advance(30);
    press("clear");
    scheduler.advance(ChecklistSource::kUndoWindow);
    EXPECT_FALSE(hasUndo());
    press("undo");
    EXPECT_EQ(clearedAt(), SavedInstant{berlin(3, 4, 9, 2, 0)});
    source->stop();
    start();
    tasks.answerFetches();
    EXPECT_TRUE(ids().empty());
}

TEST_F(ChecklistTasksTest, TheRuleDecidesHowLongTickedTasksShow) {
    task("before-four", "Ticked at three", 1, berlin(3, 4, 3, 0));
    task("after-four", "Ticked at five", 2, berlin(3, 4, 5, 0));
    task("last-month", "Ticked 31 days ago", 3, berlin(3, 4, 9, 0) - 31 * 86400.0);
    task("last-week", "Ticked 7 days ago", 4, berlin(3, 4, 9, 0) - 7 * 86400.0);
    start();
    tasksOn();
    EXPECT_EQ(ids(), std::vector<std::string>{"after-four"});
    // The next pass moves the bound on at the next 04:00; nothing is deleted.
    EXPECT_EQ(scheduler.nextDueTime(), berlin(3, 5, 4, 0));
    scheduler.advance(berlin(3, 5, 4, 0) - clock.now());
    tasks.answerFetches();
    EXPECT_TRUE(ids().empty());
    EXPECT_EQ(tasks.tasks.size(), 4u);

    setRule("never");
    tasks.answerFetches();
    EXPECT_EQ(ids(), (std::vector<std::string>{"before-four", "after-four", "last-week"}));
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    setRule("hour");  // the schedule never wakes sooner than a minute in Tasks mode
    EXPECT_EQ(scheduler.nextDueTime(), clock.now() + 3600);
}

TEST_F(ChecklistTasksTest, AllowAsksOnceAndTheAnswerBringsTheList) {
    task("call", "Call mum", 1);
    tasks.accessState = TaskAccess::notDetermined;
    start();
    tasksOn();
    EXPECT_EQ(card().title, "Keep the Checklist in Tasks");
    press("allow");
    press("allow");
    EXPECT_EQ(tasks.requests, 1);
    EXPECT_EQ(madeWay, 1);
    tasks.answerRequests(TaskAccess::fullAccess);
    tasks.answerFetches();
    EXPECT_EQ(card().title, "Personal");
    EXPECT_EQ(ids(), std::vector<std::string>{"call"});
    press("allow");  // nothing to ask any more: the system would not prompt again
    EXPECT_EQ(madeWay, 1);
}

TEST_F(ChecklistTasksTest, NoticesTakeTheListsPlaceUntilItCanBeShown) {
    // What the task lists say, and the notice that shows: title, subtitle and button (none: "").
    struct Case {
        TaskAccess access;
        std::optional<std::string> listName;
        bool anyList;
        std::array<std::string, 3> shown;
    };
    const Case cases[] = {
        {TaskAccess::notDetermined,
         std::nullopt,
         true,
         {"Keep the Checklist in Tasks", "Allow access to show a task list here", "allow"}},
        {TaskAccess::denied, std::nullopt, true, {"Tasks access is off", "Turn it on in Privacy settings", "privacy"}},
        {TaskAccess::restricted,
         std::nullopt,
         true,
         {"Tasks access is restricted", "This computer\u2019s administrator manages it", ""}},
        {TaskAccess::fullAccess,
         "Groceries",
         true,
         {"No task list named \u201cGroceries\u201d", "Check the name in the Checklist\u2019s settings", "settings"}},
        {TaskAccess::fullAccess,
         "",
         false,
         {"Tasks has no lists yet", "Make one in Evolution or Endeavour", "settings"}},
    };
    start();
    tasksOn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown[0]);
        tasks.accessState = c.access;
        tasks.defaultTaskList = c.anyList ? std::optional(TaskList{"personal", "Personal"}) : std::nullopt;
        if (!c.anyList) tasks.taskLists.clear();
        if (c.listName) setOption("remindersList", PreferenceValue(*c.listName));
        source->preferenceChanged("reminders");
        const VeskPayload shown = card();
        EXPECT_EQ(shown.title, c.shown[0]);
        EXPECT_EQ(shown.subtitle, std::optional(c.shown[1]));
        EXPECT_NE(shown.content.as<StatContent>(), nullptr);
        std::string button;
        for (const auto& action : shown.actions) button += action.id;
        EXPECT_EQ(button, c.shown[2]);
    }
    press("privacy");
    press("settings");
    EXPECT_EQ(destinations.opened, std::vector<std::string>{std::string(SettingsPlaces::kPrivacy)});
    EXPECT_EQ(settingsOpened, 1);
}

TEST_F(ChecklistTasksTest, WithoutTaskListsOnThisComputerTheCardSaysThereAreNone) {
    taskLists = &noTaskLists;
    start();
    setOption("reminders", PreferenceValue(true));
    EXPECT_EQ(card().title, "Tasks has no lists yet");
    press("add", std::nullopt, "Milk");  // no list to add to; the local list is left alone
    EXPECT_TRUE(source->store().items().empty());
}

TEST_F(ChecklistTasksTest, OpeningTheCardReReadsTheList) {
    task("call", "Call mum", 1);
    start();
    tasksOn();
    task("post", "Post the letter", 2);  // changed where no change is told
    source->demandChanged(SourceDemand::Glanceable);
    tasks.answerFetches();
    EXPECT_EQ(ids(), std::vector<std::string>{"call"});
    source->demandChanged(SourceDemand::Focused);
    tasks.answerFetches();
    EXPECT_EQ(ids(), (std::vector<std::string>{"call", "post"}));
}

}  // namespace checklist_tasks_test
}  // namespace nimbril::testing
