#include "app/model/store/vesk.h"
#include "store_test_support.h"

namespace nimbril::testing {
namespace order_test {

Vesk card(std::string id, VeskState state, double changedAt = 0, std::int64_t arrival = 0) {
    Vesk made;
    made.payload = makePayload(std::move(id), 0, state);
    made.stateChangedAt = changedAt;
    made.arrival = arrival;
    return made;
}

TEST(VeskTest, EffectiveStateAndDerivedFlags) {
    struct Case {
        VeskState own;
        bool stale;
        bool acknowledged;
        VeskState effective;
        bool needsAttention;
        bool unseenOutcome;
    };
    const Case cases[] = {
        {VeskState::Running, true, false, VeskState::Stale, false, false},
        {VeskState::Offline, true, false, VeskState::Offline, false, false},
        {VeskState::Success, true, false, VeskState::Success, false, false},
        {VeskState::Failure, false, false, VeskState::Failure, false, true},
        {VeskState::Failure, false, true, VeskState::Failure, false, false},
        {VeskState::Attention, true, false, VeskState::Stale, true, false},
        {VeskState::Attention, false, true, VeskState::Attention, false, false},
        {VeskState::Empty, true, false, VeskState::Stale, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.own));
        Vesk v = card("a", c.own);
        v.isStale = c.stale;
        v.isAcknowledged = c.acknowledged;
        EXPECT_EQ(v.state(), c.effective);
        EXPECT_EQ(v.needsAttention(), c.needsAttention);
        EXPECT_EQ(v.isUnseenOutcome(), c.unseenOutcome);
    }
}

TEST(VeskTest, UrgencyPutsUnacknowledgedAttentionFirst) {
    Vesk waiting = card("a", VeskState::Attention);
    Vesk seen = card("b", VeskState::Attention);
    seen.isAcknowledged = true;
    EXPECT_EQ(urgency(waiting), -1);
    EXPECT_EQ(urgency(seen), 0);
    EXPECT_EQ(urgency(card("c", VeskState::Failure)), 1);
    EXPECT_EQ(urgency(card("d", VeskState::Empty)), 8);
}

TEST(VeskTest, CardOrder) {
    struct Case {
        const char* name;
        Vesk first;
        Vesk second;
    };
    Vesk seenAttention = card("z", VeskState::Attention, 100);
    seenAttention.isAcknowledged = true;
    Vesk staleRunning = card("s", VeskState::Running, 500, 9);
    staleRunning.isStale = true;
    const Case cases[] = {
        {"attention before failure", card("z", VeskState::Attention, 1), card("a", VeskState::Failure, 50)},
        {"needing attention before acknowledged", card("z", VeskState::Attention, 1), seenAttention},
        {"acknowledged attention before failure", seenAttention, card("a", VeskState::Failure, 500)},
        {"newer state change first while running", card("z", VeskState::Running, 20, 5),
         card("a", VeskState::Running, 10, 1)},
        {"earlier arrival first while idle", card("z", VeskState::Idle, 10, 1), card("a", VeskState::Idle, 20, 2)},
        {"stale running sorts as stale, by arrival", card("z", VeskState::Idle, 0, 10), staleRunning},
        {"stale by arrival", staleRunning, card("a", VeskState::Stale, 900, 10)},
        {"ties go by id", card("a", VeskState::Running, 10), card("b", VeskState::Running, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(comesBefore(c.first, c.second));
        EXPECT_FALSE(comesBefore(c.second, c.first));
    }
}

TEST(VeskTest, RendersSameIgnoresOnlyReceiptSeqAndEmission) {
    Vesk older = card("a", VeskState::Running, 10, 1);
    Vesk newer = older;
    newer.receivedAt += 5;
    newer.payload.seq += 3;
    newer.payload.emittedAt += 7;
    EXPECT_TRUE(rendersSame(newer, older));
    EXPECT_EQ(older.payload.seq, 0);  // the comparison leaves both alone

    Vesk pressed = newer;
    pressed.pressed.insert("go");
    EXPECT_FALSE(rendersSame(pressed, older));
    Vesk retitled = newer;
    retitled.payload.title = "Other";
    EXPECT_FALSE(rendersSame(retitled, older));
    Vesk loud = newer;
    loud.loudUntil = 3;
    EXPECT_FALSE(rendersSame(loud, older));
}

TEST(VeskSourceTest, MuteKeyAndIdentity) {
    const VeskSource terminal{"webhook", "Terminal", std::nullopt, std::nullopt};
    const VeskSource named{"Terminal", "Terminal", std::nullopt, std::nullopt};
    EXPECT_EQ(muteKey(terminal), "webhook:Terminal");
    EXPECT_EQ(muteKey(named), "Terminal");

    VeskSource withIcon = named;
    withIcon.icon = "terminal";
    EXPECT_NE(withIcon, named);
    EXPECT_NE(std::hash<VeskSource>{}(withIcon), std::hash<VeskSource>{}(named));
    VeskSource tinted = named;
    tinted.color = IconTint::Blue;
    EXPECT_NE(tinted, named);
    EXPECT_EQ(std::hash<VeskSource>{}(named), std::hash<VeskSource>{}(VeskSource(named)));
}

}  // namespace order_test
}  // namespace nimbril::testing
