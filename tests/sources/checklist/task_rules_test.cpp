#include <gtest/gtest.h>

#include "app/sources/builtins/checklist/task_due_words.h"
#include "app/sources/builtins/checklist/task_fetch_parts.h"
#include "app/sources/builtins/checklist/task_list_choice.h"
#include "tests/support/wall_clock.h"

namespace nimbril::testing {
namespace task_rules_test {

using TaskListChoice::List;
using TaskListChoice::Missing;

TEST(TaskListChoiceTest, AnExactNameBeatsOneInOtherCaseAndBlankTakesTheDefault) {
    const std::vector<List> lists{{"a", "work"}, {"b", "Work"}, {"c", "Personal"}};
    const std::optional<List> personal = List{"c", "Personal"};
    struct Case {
        std::optional<std::string> name;
        std::optional<List> defaultList;
        std::variant<List, Missing> chosen;
    };
    const Case cases[] = {
        {"Work", personal, List{"b", "Work"}},     {"WORK", personal, List{"a", "work"}},
        {"  Work\t", personal, List{"b", "Work"}}, {"Shopping", personal, Missing{"Shopping"}},
        {"   ", personal, List{"c", "Personal"}},  {std::nullopt, personal, List{"c", "Personal"}},
        {"   ", std::nullopt, Missing{"   "}},     {"", std::nullopt, Missing{""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TaskListChoice::choose(c.name, lists, c.defaultList), c.chosen) << c.name.value_or("(none)");
}

TEST(TaskDueWordsTest, TodayTomorrowOverdueOrTheDate) {
    const PinnedLocale pinned{"en_US", "Europe/Berlin"};
    const Calendar calendar = Calendar::current();
    const double now = wallClock("Europe/Berlin", 2026, 3, 4, 15, 0);
    struct Case {
        double due;
        std::string words;
    };
    const Case cases[] = {
        {wallClock("Europe/Berlin", 2026, 3, 4, 9, 0), "Due today"},
        {wallClock("Europe/Berlin", 2026, 3, 4, 23, 0), "Due today"},
        {wallClock("Europe/Berlin", 2026, 3, 5, 9, 0), "Due tomorrow"},
        {wallClock("Europe/Berlin", 2026, 3, 3, 9, 0), "Overdue"},
        {wallClock("Europe/Berlin", 2026, 3, 12, 9, 0), "Due Mar 12"},
    };
    for (const Case& c : cases) EXPECT_EQ(taskDueWords(c.due, now, calendar), c.words);
}

ChecklistItem item(std::string title, bool done = false) {
    ChecklistItem made;
    made.id = title;
    made.title = std::move(title);
    if (done) made.done = true;
    return made;
}

std::vector<std::string> titles(const std::vector<ChecklistItem>& items) {
    std::vector<std::string> list;
    for (const auto& one : items) list.push_back(one.title);
    return list;
}

TEST(TaskFetchPartsTest, BothPartsJoinSortedByCreationAndAnOlderFetchIsDropped) {
    TaskFetchParts parts;
    const auto first = parts.begin(2);
    const auto second = parts.begin(2);  // a change came before the first fetch answered
    EXPECT_EQ(parts.receive(first, 0, {{1, item("Stale")}}), std::nullopt);
    EXPECT_EQ(parts.receive(second, 1, {{20, item("Ticked", true)}, {-1e300, item("No creation date", true)}}),
              std::nullopt);
    EXPECT_EQ(parts.receive(first, 1, {{2, item("Stale too")}}), std::nullopt);
    const auto joined = parts.receive(second, 0, {{10, item("Open")}, {30, item("Newest")}});
    ASSERT_TRUE(joined);
    EXPECT_EQ(titles(*joined), (std::vector<std::string>{"No creation date", "Open", "Ticked", "Newest"}));

    const auto single = parts.begin(1);
    const auto only = parts.receive(single, 0, {{5, item("Only open")}});
    ASSERT_TRUE(only);
    EXPECT_EQ(titles(*only), std::vector<std::string>{"Only open"});
}

TEST(TaskFetchPartsTest, TasksMadeInTheSameSecondKeepTheirPlacesWhicheverPartHoldsThem) {
    // "B" ticked: it moves from the open part to the ticked part, and stays where it was.
    struct Case {
        std::vector<TaskFetchParts::Row> open, ticked;
    };
    const std::vector<Case> cases{
        {{{7, item("C")}, {7, item("A")}, {7, item("B")}}, {}},
        {{{7, item("C")}, {7, item("A")}}, {{7, item("B", true)}}},
        {{}, {{7, item("B", true)}, {7, item("C", true)}, {7, item("A", true)}}},
    };
    TaskFetchParts parts;
    for (const Case& c : cases) {
        const auto fetch = parts.begin(2);
        EXPECT_EQ(parts.receive(fetch, 1, c.ticked), std::nullopt);
        const auto joined = parts.receive(fetch, 0, c.open);
        ASSERT_TRUE(joined);
        EXPECT_EQ(titles(*joined), (std::vector<std::string>{"A", "B", "C"}));
    }
}

}  // namespace task_rules_test
}  // namespace nimbril::testing
