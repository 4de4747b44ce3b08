#include "store_test_support.h"

#include <limits>

namespace nimbril::testing {
namespace store_reminder_test {

class ReminderTest : public StoreTest {
protected:
    VeskPayload question(std::string id = "q") {
        auto payload = makePayload(std::move(id), 0, VeskState::Attention);
        payload.actions.push_back(makeAction("yes"));
        return payload;
    }
    // Times, relative to the start, at which the card peeked as a reminder.
    std::vector<double> reminderTimes(double within) {
        std::vector<double> times;
        const double start = clock.now();
        int count = store.attentionReminderCount("q");
        while (clock.now() < start + within) {
            advance(0.5);
            if (store.attentionReminderCount("q") != count) {
                count = store.attentionReminderCount("q");
                times.push_back(clock.now() - start);
            }
        }
        return times;
    }
};

TEST_F(ReminderTest, ThreeRemindersAnIntervalApart) {
    store.setAttentionReminderInterval(60);
    post(question());
    const auto times = reminderTimes(600);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 60, 0.6);
    EXPECT_NEAR(times[1], 120, 0.6);
    EXPECT_NEAR(times[2], 180, 0.6);
}

TEST_F(ReminderTest, NoReminderPlanned) {
    struct Case {
        const char* name;
        std::function<void(VeskStore&, VeskPayload&)> arrange;
    };
    const Case cases[] = {
        {"interval 0", [](VeskStore& s, VeskPayload&) { s.setAttentionReminderInterval(0); }},
        {"negative interval", [](VeskStore& s, VeskPayload&) { s.setAttentionReminderInterval(-60); }},
        {"NaN interval",
         [](VeskStore& s, VeskPayload&) { s.setAttentionReminderInterval(std::numeric_limits<double>::quiet_NaN()); }},
        {"peeks off", [](VeskStore& s, VeskPayload&) { s.setPeekEnabled(false); }},
        {"muted", [](VeskStore& s, VeskPayload&) { s.setMutedSources({"builtin.test"}); }},
        {"no actions", [](VeskStore&, VeskPayload& p) { p.actions.clear(); }},
        {"stalled", [](VeskStore&, VeskPayload& p) { p.state = VeskState::Stalled; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock2{kWednesday10};
        ManualScheduler scheduler2{clock2};
        VeskStore fresh{clock2, scheduler2, makeCalendar("UTC", "en_GB")};
        fresh.setAttentionReminderInterval(60);
        auto payload = question();
        c.arrange(fresh, payload);
        fresh.receive(VeskUpdate{payload}, source);
        scheduler2.advance(600);
        EXPECT_EQ(fresh.attentionReminderCount("q"), 0);
        EXPECT_EQ(scheduler2.pendingCount(), 0u);
    }
}

TEST_F(ReminderTest, ReminderMovesIntoWorkingHours) {
    clock.set(kWednesday10 + 7 * 3600 + 59 * 60);  // 17:59
    store.setWorkingHours(WorkingHours{true, 540, 1080, true});
    store.setAttentionReminderInterval(120);
    post(question());
    EXPECT_EQ(store.peek()->veskID, "q");
    // Due at 18:01, outside the hours: Thursday 09:00 instead.
    const double thursday9 = kWednesday10 + 23 * 3600;
    advance(thursday9 - clock.now() - 1);
    EXPECT_EQ(store.attentionReminderCount("q"), 0);
    advance(1.1);
    EXPECT_EQ(store.attentionReminderCount("q"), 1);
}

TEST_F(ReminderTest, QuietCardStillRemindsFromItsStateChange) {
    store.setAttentionReminderInterval(30);
    store.setQuietSources({"builtin.test"});
    post(question());
    EXPECT_FALSE(store.peek());
    advance(30.1);
    EXPECT_EQ(store.attentionReminderCount("q"), 1);
    EXPECT_EQ(store.peek()->veskID, "q");
}

TEST_F(ReminderTest, ReminderTakesThePeekAndLeavesTheAlongside) {
    store.setAttentionReminderInterval(5);
    post(question());
    advance(4.6);
    ASSERT_FALSE(store.peek());
    post(makePayload("f", 0, VeskState::Failure), other);
    post(makePayload("s", 0, VeskState::Success), VeskSource{"builtin.third", "Third", std::nullopt, std::nullopt});
    ASSERT_EQ(store.peek()->veskID, "f");
    ASSERT_EQ(store.alongside()->veskID, "s");
    advance(0.5);
    EXPECT_EQ(store.peek()->veskID, "q");
    EXPECT_EQ(store.peek()->state, VeskState::Attention);
    EXPECT_EQ(store.alongside()->veskID, "s");
}

TEST_F(ReminderTest, AcknowledgingThePeekedCardPromotesTheAlongside) {
    post(makePayload("a", 0, VeskState::Failure), source);
    post(makePayload("b", 0, VeskState::Success), other);
    advance(4);
    store.acknowledge("a");
    EXPECT_EQ(store.peek()->veskID, "b");
    EXPECT_NEAR(store.peek()->until - clock.now(), 3.0, 1e-9);
    EXPECT_FALSE(store.alongside());

    notified.clear();
    store.acknowledge("a");
    store.acknowledge("missing");
    EXPECT_TRUE(notified.empty());
}

TEST_F(ReminderTest, AcknowledgeAllChoosesWhatNeedsSeeing) {
    struct Case {
        const char* id;
        VeskState state;
        bool stale;
        bool acknowledged;
        bool loud;
        bool expected;
    };
    const Case cases[] = {
        {"attention", VeskState::Attention, false, false, false, true},
        {"success", VeskState::Success, false, false, false, true},
        {"stalled", VeskState::Stalled, false, false, false, true},
        {"stale-failure", VeskState::Failure, true, false, false, true},
        {"seen-loud-failure", VeskState::Failure, false, true, true, true},
        {"seen-stalled", VeskState::Stalled, false, true, false, true},
        {"running", VeskState::Running, false, false, true, false},
        {"idle", VeskState::Idle, false, false, false, false},
    };
    std::vector<Vesk> cards;
    for (const Case& c : cases) {
        Vesk card;
        card.payload = makePayload(c.id, 0, c.state);
        card.isStale = c.stale;
        card.isAcknowledged = c.acknowledged;
        if (c.loud) card.loudUntil = clock.now() + 100;
        cards.push_back(card);
    }
    store.load(cards, Peek{"attention", VeskState::Attention, clock.now() + 4, std::nullopt},
               Peek{"success", VeskState::Success, clock.now() + 4, std::nullopt});
    store.holdPeek(true);
    store.acknowledgeAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto card = store.vesk(c.id);
        EXPECT_EQ(card->isAcknowledged, c.acknowledged || c.expected);
        EXPECT_EQ(card->loudUntil.has_value(), c.loud && !c.expected);
    }
    EXPECT_FALSE(store.peek());
    EXPECT_FALSE(store.alongside());
    EXPECT_FALSE(store.peekEnds());

    // Nothing to acknowledge still clears both peeks.
    store.load({}, Peek{"x", VeskState::Failure, clock.now() + 4, std::nullopt}, std::nullopt);
    store.acknowledgeAll();
    EXPECT_FALSE(store.peek());
}

TEST_F(ReminderTest, AcknowledgedCardBecomesUnacknowledgedOnStateChange) {
    post(makePayload("a", 1, VeskState::Failure));
    store.acknowledge("a");
    advance(2);
    post(makePayload("a", 2, VeskState::Attention));
    EXPECT_FALSE(store.vesk("a")->isAcknowledged);
    EXPECT_TRUE(store.vesk("a")->needsAttention());
}

}  // namespace store_reminder_test
}  // namespace nimbril::testing
