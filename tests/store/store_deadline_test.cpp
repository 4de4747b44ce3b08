#include "store_test_support.h"

namespace nimbril::testing {
namespace store_deadline_test {

class DeadlineTest : public StoreTest {};

TEST_F(DeadlineTest, OneTaskOnlyWhileSomethingIsDue) {
    post(makePayload("a"));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    auto stale = makePayload("b");
    stale.staleAfter = clock.now() + 30;
    post(stale);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    EXPECT_DOUBLE_EQ(scheduler.nextDueTime(), clock.now() + 30.02);
    post(makePayload("c", 0, VeskState::Success));
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    EXPECT_NEAR(scheduler.nextDueTime(), clock.now() + 4.02, 1e-6);
    advance(40);
    EXPECT_TRUE(store.vesk("b")->isStale);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(DeadlineTest, PastDeadlineIsProcessedAfterTheSlack) {
    auto payload = makePayload("a");
    payload.staleAfter = clock.now() - 100;
    post(payload);
    EXPECT_FALSE(store.vesk("a")->isStale);
    advance(0.019);
    EXPECT_FALSE(store.vesk("a")->isStale);
    advance(0.002);
    EXPECT_TRUE(store.vesk("a")->isStale);
    EXPECT_EQ(store.vesk("a")->state(), VeskState::Stale);
}

TEST_F(DeadlineTest, StaleAndLoudEndTogether) {
    auto payload = makePayload("a", 0, VeskState::Failure);
    payload.staleAfter = clock.now() + 4;
    post(payload);
    advance(4.05);
    auto card = store.vesk("a");
    EXPECT_TRUE(card->isStale);
    EXPECT_FALSE(card->loudUntil);
    EXPECT_EQ(card->state(), VeskState::Failure);  // a stale outcome keeps its state
}

TEST_F(DeadlineTest, StaleCardKeepsOnlyItsRemovalDeadline) {
    auto payload = makePayload("a");
    payload.staleAfter = clock.now() + 1;
    post(payload);
    advance(2);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    store.receive(VeskEnd{"a", 0, std::nullopt, 50.0}, source);
    EXPECT_NEAR(scheduler.nextDueTime(), clock.now() + 50.02, 1e-6);
}

TEST_F(DeadlineTest, RemovalDueWhilePeekingEndsThePeekAndPromotesTheAlongside) {
    post(makePayload("a", 0, VeskState::Failure), source);
    post(makePayload("b", 0, VeskState::Success), other);
    store.receive(VeskEnd{"a", 0, std::nullopt, 1.0}, source);
    advance(1.05);
    EXPECT_FALSE(store.vesk("a"));
    EXPECT_EQ(store.peek()->veskID, "b");
    EXPECT_FALSE(store.alongside());

    post(makePayload("c", 0, VeskState::Attention), other);
    ASSERT_EQ(store.alongside()->veskID, "b");
    store.receive(VeskEnd{"b", 0, std::nullopt, 0.5}, source);
    advance(0.55);
    EXPECT_EQ(store.peek()->veskID, "c");
    EXPECT_FALSE(store.alongside());
}

TEST_F(DeadlineTest, HeldPeekPlansOnlyOtherDeadlines) {
    post(makePayload("a", 0, VeskState::Failure), source);
    post(makePayload("b", 0, VeskState::Success), other);
    store.holdPeek(true);
    advance(4.1);  // the loud marks end
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    EXPECT_TRUE(store.peek());
    EXPECT_TRUE(store.alongside());
}

TEST_F(DeadlineTest, ReminderDueWithThePeekEndSurvivesIt) {
    auto question = makePayload("q", 0, VeskState::Attention);
    question.actions.push_back(makeAction("yes"));
    post(question);
    store.setAttentionReminderInterval(4.5);                         // replans at once: due exactly at the peek's end
    EXPECT_NEAR(scheduler.nextDueTime(), clock.now() + 4.02, 1e-6);  // the loud mark first
    advance(4.53);
    EXPECT_EQ(store.attentionReminderCount("q"), 1);
    ASSERT_TRUE(store.peek());
    EXPECT_NEAR(store.peek()->until - clock.now(), 4.5, 0.05);
}

}  // namespace store_deadline_test
}  // namespace nimbril::testing
