#include "store_test_support.h"

namespace nimbril::testing {
namespace store_press_test {

class PressTest : public StoreTest {
protected:
    void postList(std::int64_t seq, std::initializer_list<Item> items,
                  std::optional<std::int64_t> total = std::nullopt) {
        post(makeList("l", seq, VeskState::Running, items, total));
    }
    std::optional<std::string> dismiss(const std::string& item) {
        return store.beginPress(makeAction("done", item, true), "l");
    }
    std::vector<std::string> shownItems() { return itemIDs(store.vesk("l")->payload); }
};

TEST_F(PressTest, DismissingHidesTheItemAtOnceAndAdjustsTheTotal) {
    struct Case {
        std::optional<std::int64_t> total;
        std::optional<std::int64_t> shown;
    };
    const Case cases[] = {{10, 9}, {2, 2}, {std::nullopt, std::nullopt}, {std::numeric_limits<std::int64_t>::min(), 2}};
    for (const Case& c : cases) {
        store.remove("l");
        postList(1, {{"a"}, {"b"}, {"c"}}, c.total);
        ASSERT_TRUE(dismiss("b"));
        EXPECT_EQ(shownItems(), (std::vector<std::string>{"a", "c"}));
        EXPECT_EQ(listTotal(store.vesk("l")->payload), c.shown);
        EXPECT_EQ(store.vesk("l")->pressed, (std::set<std::string>{"done@b"}));
    }
}

TEST_F(PressTest, ASecondPressOfAnActionInFlightIsRefused) {
    postList(1, {{"a"}});
    EXPECT_FALSE(store.beginPress(makeAction("go"), "missing"));
    auto first = store.beginPress(makeAction("go"), "l");
    ASSERT_TRUE(first);
    EXPECT_FALSE(store.beginPress(makeAction("go"), "l"));
    store.endPress(*first, true, {});
    EXPECT_TRUE(store.vesk("l")->pressed.empty());
    EXPECT_TRUE(store.beginPress(makeAction("go"), "l"));
}

TEST_F(PressTest, FailedForwardRestoresOnlyItsOwnItem) {
    postList(1, {{"a"}, {"b"}, {"c"}});
    auto pressA = dismiss("a");
    auto pressB = dismiss("b");
    EXPECT_EQ(shownItems(), (std::vector<std::string>{"c"}));
    store.endPress(*pressA, false, {});
    EXPECT_EQ(shownItems(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(store.vesk("l")->pressed, (std::set<std::string>{"done@b"}));
    store.endPress(*pressB, false, {});
    EXPECT_EQ(shownItems(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(store.presses().lastSent("l"));
}

TEST_F(PressTest, SuccessfulPressSettlesWithTheNextNewerPayload) {
    postList(7, {{"a"}, {"b"}});
    auto press = dismiss("a");
    store.endPress(*press, true, {});
    EXPECT_EQ(store.presses().press(*press)->settlesAt, 8);
    EXPECT_TRUE(store.vesk("l")->pressed.empty());

    // An unordered payload never settles it: the item stays hidden.
    advance(2);
    postList(0, {{"a"}, {"b"}});
    EXPECT_EQ(shownItems(), (std::vector<std::string>{"b"}));
    advance(2);
    postList(8, {{"b"}});
    EXPECT_FALSE(store.presses().press(*press));
    EXPECT_EQ(shownItems(), (std::vector<std::string>{"b"}));
}

TEST_F(PressTest, SettleTakesAPendingUpdateIntoAccount) {
    postList(7, {{"a"}, {"b"}});
    advance(0.2);
    postList(9, {{"a"}, {"b"}});  // pending
    auto press = dismiss("a");
    store.endPress(*press, true, {});
    EXPECT_EQ(store.presses().press(*press)->settlesAt, 10);
}

TEST_F(PressTest, AlreadyShownAnswerReleasesAtOnce) {
    postList(7, {{"a"}, {"b"}, {"c"}});
    auto pressA = dismiss("a");
    auto pressB = dismiss("b");
    store.endPress(*pressA, true, {{"l", 7}});
    EXPECT_FALSE(store.presses().press(*pressA));
    EXPECT_EQ(shownItems(), (std::vector<std::string>{"a", "c"}));  // b still hidden
    EXPECT_TRUE(store.presses().press(*pressB));
}

TEST_F(PressTest, UnansweredPressesExpire) {
    struct Case {
        bool finished;
        double expiresAfter;
    };
    for (const Case& c : {Case{false, 60.0}, Case{true, 20.0}}) {
        SCOPED_TRACE(c.expiresAfter);
        store.remove("l");
        postList(1, {{"a"}, {"b"}});
        auto press = dismiss("a");
        if (c.finished) store.endPress(*press, true, {});
        advance(c.expiresAfter - 0.1);
        EXPECT_EQ(shownItems(), (std::vector<std::string>{"b"}));
        advance(0.2);
        EXPECT_EQ(shownItems(), (std::vector<std::string>{"a", "b"}));
        EXPECT_TRUE(store.vesk("l")->pressed.empty());
        EXPECT_TRUE(store.presses().presses().empty());
    }
}

TEST_F(PressTest, DismissingOnOtherLayoutsOnlyMarksTheKey) {
    post(makePayload("s", 1));
    auto press = store.beginPress(makeAction("done", "x", true), "s");
    ASSERT_TRUE(press);
    EXPECT_EQ(store.vesk("s")->pressed, (std::set<std::string>{"done@x"}));
    EXPECT_EQ(store.vesk("s")->payload, makePayload("s", 1));
}

TEST_F(PressTest, HidingThePeekedItemEndsItsPeek) {
    post(makeList("l", 1, VeskState::Attention, {{"a", VeskState::Running}}));
    store.clearPeeks();
    advance(10);
    post(makeList("l", 2, VeskState::Attention, {{"a", VeskState::Failure}}));
    ASSERT_EQ(store.peek()->itemID, "a");
    dismiss("a");
    EXPECT_FALSE(store.peek());
}

TEST_F(PressTest, HiddenItemsDoNotPeekAndUpdatesStayFiltered) {
    postList(1, {{"a", VeskState::Running}, {"b", VeskState::Running}});
    dismiss("a");
    advance(2);
    post(makeList("l", 2, VeskState::Attention, {{"a", VeskState::Failure}, {"b", VeskState::Running}}));
    EXPECT_EQ(shownItems(), (std::vector<std::string>{"b"}));
    ASSERT_TRUE(store.peek());
    EXPECT_FALSE(store.peek()->itemID);  // the state change peeks, the hidden item does not
    EXPECT_EQ(itemIDs(*store.presses().lastSent("l")), (std::vector<std::string>{"a", "b"}));
}

}  // namespace store_press_test
}  // namespace nimbril::testing
