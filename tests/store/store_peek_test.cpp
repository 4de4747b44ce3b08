#include "store_test_support.h"

namespace nimbril::testing {
namespace store_peek_test {

class PeekTest : public StoreTest {
protected:
    const VeskSource third{"builtin.third", "Third", std::nullopt, std::nullopt};
};

TEST_F(PeekTest, SameSourceGuardHoldsThreeSeconds) {
    struct Case {
        double after;
        VeskState state;
        const char* peek;
        const char* alongside;  // "" for none
    };
    const Case cases[] = {
        {2.0, VeskState::Success, "a", ""},
        {3.0, VeskState::Success, "a", "b"},
        {2.0, VeskState::Failure, "b", "a"},  // strictly more urgent passes the guard
        {2.0, VeskState::Running, "a", ""},   // not notable: never peeks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        store.clearPeeks();
        store.remove("a");
        store.remove("b");
        post(makePayload("a", 0, VeskState::Success));
        advance(c.after);
        post(makePayload("b", 0, c.state));
        ASSERT_TRUE(store.peek());
        EXPECT_EQ(store.peek()->veskID, c.peek);
        EXPECT_EQ(store.alongside() ? store.alongside()->veskID : "", c.alongside);
    }
}

TEST_F(PeekTest, OtherSourcesTakeThePeekOnlyWhenMoreUrgentOrAttention) {
    struct Case {
        VeskState running;
        VeskState arriving;
        const char* peek;
        const char* alongside;
    };
    const Case cases[] = {
        {VeskState::Success, VeskState::Failure, "new", "old"},
        {VeskState::Failure, VeskState::Success, "old", "new"},
        {VeskState::Failure, VeskState::Failure, "old", "new"},
        {VeskState::Failure, VeskState::Attention, "new", "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.arriving));
        store.clearPeeks();
        store.remove("old");
        store.remove("new");
        post(makePayload("old", 0, c.running), source);
        advance(0.5);
        post(makePayload("new", 0, c.arriving), other);
        EXPECT_EQ(store.peek()->veskID, c.peek);
        EXPECT_EQ(store.alongside()->veskID, c.alongside);
    }
}

TEST_F(PeekTest, AttentionReplacesAWaitingQuestionWithoutKeepingItBeside) {
    auto question = makePayload("q", 0, VeskState::Attention);
    question.actions.push_back(makeAction("yes"));
    post(question, source);
    EXPECT_TRUE(store.questionWaits());
    advance(1);
    post(makePayload("r", 0, VeskState::Attention), other);
    EXPECT_EQ(store.peek()->veskID, "r");
    EXPECT_FALSE(store.alongside());
}

TEST_F(PeekTest, AlongsideCardThatPeeksAgainIsNotShownTwice) {
    auto question = makePayload("q", 0, VeskState::Attention);
    question.actions.push_back(makeAction("yes"));
    post(question, source);
    post(makePayload("b", 1, VeskState::Success), other);
    ASSERT_EQ(store.alongside()->veskID, "b");
    advance(1.5);
    post(makePayload("b", 2, VeskState::Attention), other);
    EXPECT_EQ(store.peek()->veskID, "b");
    EXPECT_FALSE(store.alongside());  // neither the old b nor the replaced question
}

TEST_F(PeekTest, FreshPeekForAnUpdateOfThePeekedCardAfterTheGuard) {
    post(makePayload("a", 1, VeskState::Success));
    advance(3);
    post(makePayload("a", 2, VeskState::Failure));
    EXPECT_DOUBLE_EQ(store.peek()->until, clock.now() + 4.5);
    EXPECT_EQ(store.peek()->state, VeskState::Failure);
}

TEST_F(PeekTest, ItemPeeksAreThrottledPerSourceAndItem) {
    post(makeList("l1", 1, VeskState::Attention, {{"x", VeskState::Running}}));
    store.clearPeeks();
    store.acknowledgeAll();
    advance(10);
    post(makeList("l1", 2, VeskState::Attention, {{"x", VeskState::Failure}}));
    ASSERT_TRUE(store.peek());
    EXPECT_EQ(store.peek()->itemID, "x");

    // Another card of the same source with the same item id, 5 s later: throttled.
    store.clearPeeks();
    advance(5);
    post(makeList("l2", 1, VeskState::Attention, {{"x", VeskState::Failure}}));
    EXPECT_FALSE(store.peek());
    // The same item from another source is not.
    post(makeList("l3", 1, VeskState::Attention, {{"x", VeskState::Failure}}), other);
    EXPECT_EQ(store.peek()->veskID, "l3");
    // After 9 s the item peeks again.
    store.clearPeeks();
    advance(4);
    post(makeList("l1", 3, VeskState::Attention, {{"x", VeskState::Stalled}}));
    EXPECT_EQ(store.peek()->veskID, "l1");
}

TEST_F(PeekTest, CardsThatNeverPeek) {
    struct Case {
        const char* name;
        std::function<void(VeskStore&, VeskPayload&, ManualClock&)> arrange;
    };
    const Case cases[] = {
        {"peeks off", [](VeskStore& s, VeskPayload&, ManualClock&) { s.setPeekEnabled(false); }},
        {"quiet payload", [](VeskStore&, VeskPayload& p, ManualClock&) { p.quiet = true; }},
        {"quiet source", [](VeskStore& s, VeskPayload&, ManualClock&) { s.setQuietSources({"builtin.test"}); }},
        {"quiet card", [](VeskStore& s, VeskPayload& p, ManualClock&) { s.setQuietSources({p.id}); }},
        {"muted", [](VeskStore& s, VeskPayload&, ManualClock&) { s.setMutedSources({"builtin.test"}); }},
        {"outside working hours",
         [](VeskStore& s, VeskPayload&, ManualClock& c) {
             s.setWorkingHours(WorkingHours{true, 540, 1080, true});
             c.set(kWednesday10 + 9 * 3600);  // 19:00
         }},
        {"weekend",
         [](VeskStore& s, VeskPayload&, ManualClock& c) {
             s.setWorkingHours(WorkingHours{true, 540, 1080, true});
             c.set(kWednesday10 + 3 * 86400);  // Saturday 10:00
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock2{kWednesday10};
        ManualScheduler scheduler2{clock2};
        VeskStore fresh{clock2, scheduler2, makeCalendar("UTC", "en_GB")};
        auto payload = makePayload("a", 0, VeskState::Failure);
        c.arrange(fresh, payload, clock2);
        fresh.receive(VeskUpdate{payload}, source);
        EXPECT_FALSE(fresh.peek());
    }
}

TEST_F(PeekTest, HeldPeekNeverEndsByTimeAndEndsAfterGraceOnRelease) {
    post(makePayload("a", 0, VeskState::Failure), source);
    post(makePayload("b", 0, VeskState::Success), other);
    store.holdPeek(true);
    EXPECT_FALSE(store.peekEnds());
    advance(60);
    EXPECT_EQ(store.peek()->veskID, "a");
    EXPECT_EQ(store.alongside()->veskID, "b");

    store.holdPeek(false);
    EXPECT_EQ(store.peekEnds(), clock.now() + 1.2);
    advance(1.1);
    EXPECT_TRUE(store.peek());
    advance(0.2);
    EXPECT_FALSE(store.peek());  // the alongside peek ran out long ago
    EXPECT_FALSE(store.alongside());
}

TEST_F(PeekTest, ReleasedPeekRunsToItsOwnEndWhenLater) {
    post(makePayload("a", 0, VeskState::Failure));
    const double until = store.peek()->until;
    store.holdPeek(true);
    advance(1);
    store.holdPeek(false);
    EXPECT_EQ(store.peekEnds(), until);
    advance(until - clock.now() + 0.03);
    EXPECT_FALSE(store.peek());
}

TEST_F(PeekTest, EndingPeekPromotesACurrentAlongsideWithAtLeastThreeSeconds) {
    struct Case {
        double alongsideStartsAfter;  // the second card arrives this long after the first
        bool promoted;
        double left;
    };
    // The first peek ends 4.5 s after it began; the alongside one has `4.5 - (4.5 - start)`.
    const Case cases[] = {{0.5, true, 3.0}, {3.0, true, 3.0}, {4.4, true, 4.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alongsideStartsAfter);
        store.clearPeeks();
        store.remove("a");
        store.remove("b");
        post(makePayload("a", 0, VeskState::Failure), source);
        advance(c.alongsideStartsAfter);
        post(makePayload("b", 0, VeskState::Success), other);
        advance(4.5 - c.alongsideStartsAfter + 0.02);
        ASSERT_EQ(store.peek().has_value(), c.promoted);
        EXPECT_EQ(store.peek()->veskID, "b");
        EXPECT_NEAR(store.peek()->until - clock.now(), c.left, 0.03);
    }
}

TEST_F(PeekTest, ExpiredAlongsideIsDroppedWhenThePeekEnds) {
    const Peek peek{"a", VeskState::Failure, clock.now() + 10, std::nullopt};
    const Peek beside{"b", VeskState::Success, clock.now() + 1, std::nullopt};
    Vesk a;
    a.payload = makePayload("a", 0, VeskState::Failure);
    Vesk b;
    b.payload = makePayload("b", 0, VeskState::Success);
    store.load({a, b}, peek, beside);
    store.holdPeek(true);
    advance(2);
    EXPECT_TRUE(store.alongside());  // held: nothing expires
    store.dismissPeek();
    EXPECT_FALSE(store.peek());
    EXPECT_FALSE(store.alongside());
}

TEST_F(PeekTest, DismissAndHoldWithoutPeekChangeNothing) {
    post(makePayload("a", 0, VeskState::Running));
    notified.clear();
    const std::size_t tasks = scheduler.pendingCount();
    store.dismissPeek();
    store.holdPeek(true);
    EXPECT_TRUE(notified.empty());
    EXPECT_EQ(scheduler.pendingCount(), tasks);
    EXPECT_FALSE(store.peekEnds());
}

TEST_F(PeekTest, DismissAcknowledgesThePeekedCard) {
    post(makePayload("a", 0, VeskState::Failure), source);
    post(makePayload("b", 0, VeskState::Success), other);
    store.dismissPeek();
    EXPECT_TRUE(store.vesk("a")->isAcknowledged);
    EXPECT_FALSE(store.vesk("a")->loudUntil);
    EXPECT_EQ(store.peek()->veskID, "b");
}

TEST_F(PeekTest, ClearPeeksKeepsTheGrace) {
    post(makePayload("a", 0, VeskState::Failure), source);
    post(makePayload("b", 0, VeskState::Success), other);
    store.clearPeeks();
    EXPECT_FALSE(store.peek());
    EXPECT_FALSE(store.alongside());
}

TEST_F(PeekTest, AnAttentionCardThatTakesThePeekRestartsItsReminders) {
    store.setAttentionReminderInterval(60);
    auto question = makePayload("q", 1, VeskState::Attention);
    question.actions.push_back(makeAction("yes"));
    post(question);
    advance(61);
    EXPECT_EQ(store.attentionReminderCount("q"), 1);

    // An update that stays in attention does not peek, and the count stays.
    question.seq = 2;
    question.title = "changed";
    post(question);
    EXPECT_EQ(store.attentionReminderCount("q"), 1);

    question.seq = 3;
    question.state = VeskState::Running;
    advance(1.5);
    post(question);
    question.seq = 4;
    question.state = VeskState::Attention;
    advance(1.5);
    post(question);
    EXPECT_EQ(store.peek()->veskID, "q");
    EXPECT_EQ(store.attentionReminderCount("q"), 0);
}

}  // namespace store_peek_test
}  // namespace nimbril::testing
