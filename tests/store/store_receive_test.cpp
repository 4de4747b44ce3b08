#include "store_test_support.h"

#include <limits>

namespace nimbril::testing {
namespace store_receive_test {

class ReceiveTest : public StoreTest {};

TEST_F(ReceiveTest, SequenceRuleAgainstTheHeldCard) {
    struct Case {
        std::int64_t held;
        std::int64_t posted;
        bool accepted;
    };
    const Case cases[] = {{5, 5, false}, {5, 4, false}, {5, 0, true}, {5, 6, true}, {0, 0, true}, {0, -3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "held " << c.held << ", posted " << c.posted);
        store.remove("a");
        post(makePayload("a", c.held, VeskState::Running, "old"));
        advance(5);  // out of the coalescing window
        post(makePayload("a", c.posted, VeskState::Running, "new"));
        EXPECT_EQ(store.vesk("a")->payload.title, c.accepted ? "new" : "old");
    }
}

TEST_F(ReceiveTest, UpdatesWithinASecondCoalesceIntoOneApplyOfTheNewest) {
    post(makePayload("a", 1, VeskState::Running, "v1"));
    const double firstApply = clock.now();
    int applies = 0;
    double appliedAt = 0;
    const Subscription applying = store.observe([&](const VeskStore::Change& change) {
        if (change.property != VeskStore::Property::vesks) return;
        ++applies;
        appliedAt = clock.now();
    });
    advance(0.1);
    post(makePayload("a", 2, VeskState::Running, "v2"));
    advance(0.2);
    post(makePayload("a", 3, VeskState::Running, "v3"));
    advance(0.2);
    post(makePayload("a", 4, VeskState::Running, "v4"));
    EXPECT_EQ(store.vesk("a")->payload.title, "v1");
    EXPECT_EQ(store.latestSeq("a"), 4);

    advance(0.49);
    EXPECT_EQ(applies, 0);
    advance(0.02);
    EXPECT_EQ(applies, 1);
    EXPECT_DOUBLE_EQ(appliedAt, firstApply + 1.0);
    EXPECT_EQ(store.vesk("a")->payload.title, "v4");
    EXPECT_DOUBLE_EQ(store.vesk("a")->receivedAt, firstApply + 1.0);

    advance(5);
    EXPECT_EQ(applies, 1);
}

TEST_F(ReceiveTest, PendingUpdateIsReplacedOnlyByANewerOrUnorderedSeq) {
    post(makePayload("a", 1, VeskState::Running, "v1"));
    advance(0.1);
    post(makePayload("a", 7, VeskState::Running, "seven"));
    post(makePayload("a", 7, VeskState::Running, "seven again"));
    post(makePayload("a", 6, VeskState::Running, "six"));
    advance(1);
    EXPECT_EQ(store.vesk("a")->payload.title, "seven");

    advance(0.1);
    post(makePayload("a", 8, VeskState::Running, "eight"));
    post(makePayload("a", 0, VeskState::Running, "unordered"));
    advance(1);
    EXPECT_EQ(store.vesk("a")->payload.title, "unordered");
}

TEST_F(ReceiveTest, AnsweringMarkLetsTheNextUpdateThroughAtOnce) {
    post(makePayload("a", 1, VeskState::Attention, "question"));
    advance(0.2);
    post(makePayload("a", 2, VeskState::Attention, "pending"));
    store.markAnswering("a", clock.now() + 2.0);
    advance(0.1);
    post(makePayload("a", 3, VeskState::Running, "answered"));
    EXPECT_EQ(store.vesk("a")->payload.title, "answered");
    EXPECT_EQ(store.latestSeq("a"), 3);       // the pending update is gone
    EXPECT_EQ(scheduler.pendingCount(), 0u);  // its flush task is gone, and nothing else is due

    advance(0.1);
    post(makePayload("a", 4, VeskState::Running, "after"));
    EXPECT_EQ(store.vesk("a")->payload.title, "answered");
    advance(1);
    EXPECT_EQ(store.vesk("a")->payload.title, "after");
}

TEST_F(ReceiveTest, ExpiredAnsweringMarkIsDroppedWithoutEffect) {
    post(makePayload("a", 1));
    store.markAnswering("a", clock.now() + 2.0);
    advance(3);
    post(makePayload("a", 2, VeskState::Running, "two"));  // applies: the window is over anyway
    advance(0.1);
    post(makePayload("a", 3, VeskState::Running, "three"));
    EXPECT_EQ(store.vesk("a")->payload.title, "two");
}

TEST_F(ReceiveTest, EndAppliesAPendingUpdateOnlyWhenNotNewerThanTheEnd) {
    struct Case {
        std::int64_t pending;
        const char* title;
    };
    for (const Case& c : {Case{9, "pending"}, Case{10, "held"}}) {
        SCOPED_TRACE(c.pending);
        store.remove("a");
        post(makePayload("a", 1, VeskState::Running, "held"));
        advance(0.2);
        post(makePayload("a", c.pending, VeskState::Running, "pending"));
        store.receive(VeskEnd{"a", 9, std::nullopt, std::nullopt}, source);
        auto card = store.vesk("a");
        EXPECT_EQ(card->payload.title, c.title);
        EXPECT_EQ(card->payload.seq, 9);
        EXPECT_TRUE(card->isEnded);
        EXPECT_EQ(store.latestSeq("a"), 9);
        advance(2);
        EXPECT_EQ(store.vesk("a")->payload.title, c.title);  // no flush after the end
    }
}

TEST_F(ReceiveTest, EndIsIgnoredForUnknownCardsAndOlderSeq) {
    post(makePayload("a", 3));
    store.receive(VeskEnd{"a", 0, VeskState::Failure, 1.0}, source);
    store.receive(VeskEnd{"missing", 5, VeskState::Failure, 1.0}, source);
    EXPECT_FALSE(store.vesk("a")->isEnded);
    EXPECT_EQ(store.vesk("a")->payload.state, VeskState::Running);
    EXPECT_FALSE(store.vesk("missing"));
}

TEST_F(ReceiveTest, EndWithANewStateMakesTheCardLoudAndPeek) {
    post(makePayload("a", 1, VeskState::Running));
    advance(10);
    store.receive(VeskEnd{"a", 2, VeskState::Failure, std::nullopt}, source);
    auto card = store.vesk("a");
    EXPECT_EQ(card->payload.state, VeskState::Failure);
    EXPECT_EQ(card->previousState, VeskState::Running);
    EXPECT_DOUBLE_EQ(card->stateChangedAt, clock.now());
    EXPECT_EQ(card->loudUntil, clock.now() + 4.0);
    EXPECT_EQ(card->removeAt, clock.now() + 600.0);
    ASSERT_TRUE(store.peek());
    EXPECT_EQ(store.peek()->veskID, "a");
    EXPECT_EQ(store.peek()->state, VeskState::Failure);

    // The same state again changes none of these.
    const double changedAt = card->stateChangedAt;
    advance(10);
    store.receive(VeskEnd{"a", 3, VeskState::Failure, 5.0}, source);
    card = store.vesk("a");
    EXPECT_EQ(card->stateChangedAt, changedAt);
    EXPECT_EQ(card->removeAt, clock.now() + 5.0);

    // An update after the end brings the card back.
    advance(1);
    post(makePayload("a", 4, VeskState::Running));
    card = store.vesk("a");
    EXPECT_FALSE(card->isEnded);
    EXPECT_FALSE(card->removeAt);
}

TEST_F(ReceiveTest, EndedCardGoesAwayAfterItsDelay) {
    struct Case {
        std::optional<double> dismissAfter;
        double gone;  // seconds after the end when it is no longer held
    };
    const Case cases[] = {{std::nullopt, 600.0},
                          {0.0, 0.0},
                          {-5.0, 0.0},
                          {30.0, 30.0},
                          {std::numeric_limits<double>::quiet_NaN(), 600.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gone);
        post(makePayload("a"));
        store.receive(VeskEnd{"a", 0, std::nullopt, c.dismissAfter}, source);
        if (c.gone > 0) {
            advance(c.gone - 0.01);
            EXPECT_TRUE(store.vesk("a"));
        }
        advance(0.05);
        EXPECT_FALSE(store.vesk("a"));
    }
}

TEST_F(ReceiveTest, FarDeadlinesNeitherOverflowNorSpin) {
    post(makePayload("a"));
    store.receive(VeskEnd{"a", 0, std::nullopt, 1e300}, source);
    auto stale = makePayload("b");
    stale.staleAfter = clock.now() + 365.0 * 24 * 3600 + 50;
    post(stale);
    ASSERT_EQ(scheduler.pendingCount(), 1u);
    EXPECT_GT(scheduler.nextDueTime(), clock.now() + 300 * 24 * 3600.0);
    // Waking after the longest wait finds nothing due and plans once more, no busy loop.
    advance(365.0 * 24 * 3600 + 1);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    EXPECT_FALSE(store.vesk("b")->isStale);
    advance(100);
    EXPECT_TRUE(store.vesk("b")->isStale);
    EXPECT_TRUE(store.vesk("a"));
}

TEST_F(ReceiveTest, ClockSetBackDoesNotFreezeACard) {
    post(makePayload("a", 1, VeskState::Running, "first"));
    clock.set(clock.now() - 3600);
    post(makePayload("a", 2, VeskState::Running, "second"));
    advance(1.0);
    EXPECT_EQ(store.vesk("a")->payload.title, "second");
}

TEST_F(ReceiveTest, NewCardsAreNumberedAndLoudWhenNotable) {
    post(makePayload("a", 0, VeskState::Running));
    post(makePayload("b", 0, VeskState::Success));
    store.remove("a");
    post(makePayload("a", 0, VeskState::Idle));
    EXPECT_EQ(store.vesk("b")->arrival, 2);
    EXPECT_EQ(store.vesk("a")->arrival, 3);
    EXPECT_FALSE(store.vesk("a")->loudUntil);
    EXPECT_EQ(store.vesk("b")->loudUntil, clock.now() + 4.0);
    EXPECT_EQ(store.vesk("b")->stateChangedAt, clock.now());
    EXPECT_FALSE(store.vesk("b")->previousState);
}

TEST_F(ReceiveTest, ListItemTurningNotableMakesANotableCardLoudAgain) {
    struct Case {
        VeskState cardState;
        bool loud;
    };
    for (const Case& c : {Case{VeskState::Attention, true}, Case{VeskState::Running, false}}) {
        SCOPED_TRACE(static_cast<int>(c.cardState));
        store.remove("l");
        store.clearPeeks();
        store.acknowledgeAll();
        post(makeList("l", 1, c.cardState, {{"a", VeskState::Running}, {"b", VeskState::Running}}));
        store.acknowledge("l");
        advance(20);
        const double before = store.vesk("l")->stateChangedAt;
        post(makeList("l", 2, c.cardState, {{"a", VeskState::Running}, {"b", VeskState::Failure}}));
        auto card = store.vesk("l");
        // A running card is asked about its item but is not notable enough to peek.
        ASSERT_EQ(store.peek().has_value(), c.loud);
        if (c.loud) {
            EXPECT_EQ(store.peek()->itemID, "b");
        }
        EXPECT_EQ(card->loudUntil.has_value(), c.loud);
        EXPECT_EQ(card->stateChangedAt != before, c.loud);
        EXPECT_EQ(card->isAcknowledged, !c.loud);
    }
}

TEST_F(ReceiveTest, LeavingAttentionEndsTheCardsOwnPeekFirst) {
    post(makePayload("q", 1, VeskState::Attention));
    post(makePayload("x", 1, VeskState::Success), other);
    ASSERT_EQ(store.peek()->veskID, "q");
    ASSERT_EQ(store.alongside()->veskID, "x");
    advance(1);
    post(makePayload("q", 2, VeskState::Running));
    ASSERT_TRUE(store.peek());
    EXPECT_EQ(store.peek()->veskID, "x");
    EXPECT_FALSE(store.alongside());
}

TEST_F(ReceiveTest, RemoveForgetsPendingUpdatesAndPresses) {
    auto payload = makePayload("a", 1);
    payload.actions.push_back(makeAction("go"));
    post(payload);
    ASSERT_TRUE(store.beginPress(makeAction("go"), "a"));
    advance(0.2);
    post(makePayload("a", 2, VeskState::Running, "pending"));
    store.receive(VeskRemove{"a"}, source);
    EXPECT_FALSE(store.vesk("a"));
    EXPECT_FALSE(store.latestSeq("a"));
    advance(2);
    EXPECT_FALSE(store.vesk("a"));
    post(makePayload("a", 1));
    EXPECT_EQ(store.vesk("a")->arrival, 2);
    EXPECT_TRUE(store.vesk("a")->pressed.empty());
}

TEST_F(ReceiveTest, RemoveAllMatchesTheSourceIDOnly) {
    const VeskSource terminal{"webhook", "Terminal", std::nullopt, std::nullopt};
    const VeskSource ci{"webhook", "CI", std::nullopt, std::nullopt};
    post(makePayload("a"), source);
    post(makePayload("b"), other);
    post(makePayload("c"), terminal);
    post(makePayload("d"), ci);
    store.removeAll("builtin.test");
    EXPECT_EQ(publishedIDs(), (std::vector<std::string>{"b", "c", "d"}));
    store.removeAll("webhook");
    EXPECT_EQ(publishedIDs(), (std::vector<std::string>{"b"}));
}

TEST_F(ReceiveTest, RemovingPeekedCardsEndsOrClearsTheirPeeks) {
    post(makePayload("p", 0, VeskState::Failure), source);
    post(makePayload("s", 0, VeskState::Success), other);
    ASSERT_EQ(store.peek()->veskID, "p");
    ASSERT_EQ(store.alongside()->veskID, "s");
    store.remove("s");
    EXPECT_EQ(store.peek()->veskID, "p");
    EXPECT_FALSE(store.alongside());
    store.remove("p");
    EXPECT_FALSE(store.peek());
}

}  // namespace store_receive_test
}  // namespace nimbril::testing
