#include "app/model/store/press_book.h"
#include "store_test_support.h"

#include <regex>

namespace nimbril::testing {
namespace press_book_test {

PressBook::Press hiding(std::string item, double startedAt = 0) {
    return PressBook::Press{"l", "done@" + item, item, true, startedAt, std::nullopt, std::nullopt};
}

TEST(PressBookTest, ChecklistItemsAreHiddenToo) {
    PressBook book;
    book.add("p", hiding("b"));
    VeskPayload payload = makePayload("l");
    ChecklistContent checklist;
    checklist.items = {ChecklistItem{"a", "A", std::nullopt}, ChecklistItem{"b", "B", std::nullopt}};
    payload.content = checklist;
    const auto shown = book.displayed(payload);
    const auto& items = shown.content.as<ChecklistContent>()->items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].id, "a");
}

TEST(PressBookTest, ReceivedSettlesAndKeepsTheUnfilteredPayload) {
    PressBook book;
    book.add("p", hiding("a"));
    book.finish("p", 10, 5);
    const auto four = makeList("l", 4, VeskState::Running, {{"a"}, {"b"}});
    book.received(four);
    EXPECT_TRUE(book.press("p"));
    EXPECT_EQ(book.lastSent("l"), four);
    EXPECT_TRUE(book.pressedKeys("l").empty());  // finished presses are not in flight
    EXPECT_EQ(book.hiddenItems("l"), (std::set<std::string>{"a"}));

    book.received(makeList("l", 5, VeskState::Running, {{"b"}}));
    EXPECT_FALSE(book.press("p"));
    EXPECT_FALSE(book.lastSent("l"));
}

TEST(PressBookTest, ExpireReturnsWhatToShowAgain) {
    PressBook book;
    book.add("early", hiding("a", 0));
    book.add("late", hiding("b", 30));
    book.keepSent("l", makeList("l", 1, VeskState::Running, {{"a"}, {"b"}, {"c"}}));
    EXPECT_EQ(book.nextDeadline(), 60);
    auto restored = book.expire(60);
    ASSERT_EQ(restored.count("l"), 1u);
    EXPECT_EQ(itemIDs(restored["l"]), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(book.lastSent("l"));  // b is still hidden
    restored = book.expire(90);
    EXPECT_EQ(itemIDs(restored["l"]), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(book.lastSent("l"));
    EXPECT_FALSE(book.nextDeadline());
}

TEST(PressBookTest, PressIDsAreRandomVersion4UUIDs) {
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    const auto first = newPressID();
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_NE(first, newPressID());
}

}  // namespace press_book_test
}  // namespace nimbril::testing
