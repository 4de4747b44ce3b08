#include "store_test_support.h"

namespace nimbril::testing {
namespace store_order_test {

class OrderTest : public StoreTest {};

TEST_F(OrderTest, FreshStoreDefaults) {
    EXPECT_TRUE(store.vesks().empty());
    EXPECT_FALSE(store.peek());
    EXPECT_FALSE(store.alongside());
    EXPECT_TRUE(store.peekEnabled());
    EXPECT_EQ(store.workingHours(), (WorkingHours{false, 540, 1080, true}));
    EXPECT_EQ(store.attentionReminderInterval(), 0);
    EXPECT_TRUE(store.mutedSources().empty());
    EXPECT_TRUE(store.quietSources().empty());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(OrderTest, PublishesInCardOrderAndLogsChangedIDs) {
    post(makePayload("idle-1", 0, VeskState::Idle));
    advance(1);
    post(makePayload("run", 0, VeskState::Running));
    advance(1);
    post(makePayload("idle-2", 0, VeskState::Idle));
    EXPECT_EQ(publishedIDs(), (std::vector<std::string>{"run", "idle-1", "idle-2"}));
    ASSERT_EQ(logLines.size(), 3u);
    EXPECT_EQ(logLines.back(), "publish 3 vesks, changed: idle-2");

    // A new card and a changed card in one publish, named in list order.
    store.load({}, std::nullopt, std::nullopt);
    logLines.clear();
    Vesk a;
    a.payload = makePayload("a", 0, VeskState::Idle);
    a.arrival = 2;
    Vesk b;
    b.payload = makePayload("b", 0, VeskState::Idle);
    b.arrival = 1;
    store.load({a, b}, std::nullopt, std::nullopt);
    EXPECT_EQ(logLines.back(), "publish 2 vesks, changed: b, a");
}

TEST_F(OrderTest, UpdateChangingOnlySeqPublishesNothingButReplans) {
    auto payload = makePayload("a", 1);
    payload.staleAfter = clock.now() + 100;
    post(payload);
    const VeskPtr published = store.vesks().front();
    logLines.clear();
    notified.clear();

    advance(2);
    payload.seq = 2;
    payload.emittedAt += 2;
    post(payload);
    EXPECT_TRUE(logLines.empty());
    EXPECT_EQ(notifications(VeskStore::Property::vesks), 0);
    EXPECT_EQ(store.vesks().front(), published);
    EXPECT_EQ(store.vesk("a")->payload.seq, 2);  // the held copy is fresh
    EXPECT_EQ(scheduler.pendingCount(), 1u);

    // The next real change publishes fresh copies of every card.
    post(makePayload("b"));
    EXPECT_EQ(store.vesks().size(), 2u);
    for (const auto& card : store.vesks()) EXPECT_EQ(card, store.vesk(card->id()));
}

TEST_F(OrderTest, MutedSourcesAreHeldButNotPublished) {
    const VeskSource terminal{"webhook", "Terminal", std::nullopt, std::nullopt};
    const VeskSource namedTerminal{"Terminal", "Other", std::nullopt, std::nullopt};
    post(makePayload("hook", 0, VeskState::Running), terminal);
    advance(1);
    post(makePayload("named", 0, VeskState::Running), namedTerminal);
    store.setMutedSources({"webhook:Terminal"});
    EXPECT_EQ(publishedIDs(), (std::vector<std::string>{"named"}));
    EXPECT_TRUE(store.vesk("hook"));
    store.setMutedSources({});
    EXPECT_EQ(publishedIDs(), (std::vector<std::string>{"named", "hook"}));
}

TEST_F(OrderTest, SettingsNotifyOnlyOnRealChanges) {
    store.setPeekEnabled(true);
    store.setQuietSources({});
    store.setWorkingHours(WorkingHours{});
    store.setAttentionReminderInterval(0);
    store.setMutedSources({});
    EXPECT_TRUE(notified.empty());

    store.setPeekEnabled(false);
    store.setQuietSources({"x"});
    store.setAttentionReminderInterval(60);
    store.setMutedSources({"y"});
    EXPECT_EQ(notified, (std::vector<VeskStore::Property>{
                            VeskStore::Property::peekEnabled, VeskStore::Property::quietSources,
                            VeskStore::Property::attentionReminderInterval, VeskStore::Property::mutedSources}));
}

TEST_F(OrderTest, SameMutedSetStillResorts) {
    post(makePayload("a"));
    logLines.clear();
    store.setMutedSources({});
    EXPECT_TRUE(logLines.empty());
    store.setMutedSources({"builtin.test"});
    store.setMutedSources({"builtin.test"});
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_TRUE(store.vesks().empty());
}

TEST_F(OrderTest, ObserversHearOnceAfterTheOperationAndMayCallBack) {
    int calls = 0;
    std::size_t seen = 0;
    const Subscription observing = store.observe([&](const VeskStore::Change& change) {
        if (change.property != VeskStore::Property::vesks) return;
        ++calls;
        seen = store.vesks().size();
        if (calls == 1) store.setQuietSources({"again"});
    });
    post(makePayload("a", 0, VeskState::Success));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 1u);
    EXPECT_EQ(notifications(VeskStore::Property::peek), 1);
    EXPECT_EQ(notifications(VeskStore::Property::quietSources), 1);
}

TEST_F(OrderTest, EvictionKeepsAtMost500ByUrgency) {
    // 497 running cards, then one each of the least urgent kinds, oldest changes first.
    for (int i = 0; i < 497; ++i) {
        post(makePayload("run-" + std::to_string(i), 0, VeskState::Running));
        advance(0.001);
    }
    advance(1);
    post(makePayload("stale", 0, VeskState::Stale));
    post(makePayload("empty-new", 0, VeskState::Empty));
    ASSERT_EQ(store.vesks().size(), 499u);
    post(makePayload("offline", 0, VeskState::Offline));
    EXPECT_EQ(store.vesks().size(), 500u);  // the 500th evicts nothing

    struct Case {
        const char* id;
        VeskState state;
        const char* evicted;
    };
    const Case cases[] = {
        {"n1", VeskState::Running, "empty-new"},
        {"n2", VeskState::Running, "offline"},
        {"n3", VeskState::Running, "stale"},
    };
    for (const Case& c : cases) {
        advance(1);
        post(makePayload(c.id, 0, c.state));
        EXPECT_EQ(store.vesks().size(), 500u);
        EXPECT_FALSE(store.vesk(c.evicted)) << c.evicted;
    }
    // Among equals the card whose state changed earliest goes.
    advance(1);
    post(makePayload("n4", 0, VeskState::Running));
    EXPECT_FALSE(store.vesk("run-0"));
    EXPECT_TRUE(store.vesk("run-1"));

    // Updating a held card evicts nothing.
    advance(1);
    post(makePayload("n1", 1, VeskState::Failure));
    EXPECT_EQ(store.vesks().size(), 500u);
    EXPECT_TRUE(store.vesk("n4"));
}

TEST_F(OrderTest, EvictionSparesAttentionUntilEveryCardNeedsIt) {
    Vesk waiting;
    waiting.payload = makePayload("w", 0, VeskState::Attention);
    waiting.stateChangedAt = 1;
    std::vector<Vesk> cards(499, waiting);
    for (int i = 0; i < 499; ++i) cards[i].payload.id = "w" + std::to_string(i);
    Vesk idle;
    idle.payload = makePayload("idle", 0, VeskState::Idle);
    idle.stateChangedAt = 1e12;
    cards.push_back(idle);
    store.load(cards, std::nullopt, std::nullopt);
    post(makePayload("new", 0, VeskState::Attention));
    EXPECT_FALSE(store.vesk("idle"));
    post(makePayload("newer", 0, VeskState::Attention));
    EXPECT_EQ(store.vesks().size(), 500u);
    EXPECT_TRUE(store.vesk("new"));
}

// A full store taking in several cards at once evicts, card by card, what it would evict if they
// came one by one: the least urgent, the earliest change among equals, the smaller id among
// cards changed at the same moment, and a card of the same batch when it is the least urgent.
// The list is brought up to date once, and its observers are told card by card what left and
// came.
TEST_F(OrderTest, ABatchEvictsWhatOneByOneWouldInTheSameOrderAndPublishesOnce) {
    const double now = clock.now();
    const auto held = [&](const std::string& id, VeskState state, double changedAgo, bool stale = false) {
        Vesk card;
        card.payload = makePayload(id, 0, state);
        card.source = source;
        card.stateChangedAt = now - changedAgo;
        card.receivedAt = now - changedAgo;
        card.isStale = stale;
        return card;
    };
    std::vector<Vesk> cards;
    for (int i = 0; i < 494; ++i) cards.push_back(held("run-" + std::to_string(i), VeskState::Running, 1000.0 - i));
    cards.push_back(held("empty-late", VeskState::Empty, 10));
    cards.push_back(held("empty-early", VeskState::Empty, 50));
    cards.push_back(held("offline-b", VeskState::Offline, 30));
    cards.push_back(held("offline-a", VeskState::Offline, 30));
    cards.push_back(held("stale-run", VeskState::Running, 5, /*stale=*/true));
    cards.push_back(held("idle", VeskState::Idle, 100));
    for (std::size_t i = 0; i < cards.size(); ++i) cards[i].arrival = static_cast<std::int64_t>(i + 1);
    ASSERT_EQ(cards.size(), VeskStore::kCapacity);

    struct Step {
        const char* id;
        VeskState state;
        const char* evicted;  // empty: nothing goes
    };
    const Step steps[] = {
        {"new-idle", VeskState::Idle, "empty-early"},
        {"empty-late", VeskState::Running, ""},  // an update: it stays, now running
        {"new-run-1", VeskState::Running, "offline-a"},
        {"new-run-2", VeskState::Running, "offline-b"},
        {"new-run-3", VeskState::Running, "stale-run"},
        {"new-run-4", VeskState::Running, "idle"},
        {"new-run-5", VeskState::Running, "new-idle"},
        {"new-run-6", VeskState::Running, "run-0"},
    };

    ManualScheduler aloneScheduler{clock};
    VeskStore alone{clock, aloneScheduler, makeCalendar("UTC", "en_GB")};
    alone.load(cards, std::nullopt, std::nullopt);
    std::vector<VeskMessage> messages;
    for (const Step& step : steps) {
        std::vector<std::string> before;
        for (const VeskPtr& card : alone.vesks()) before.push_back(card->id());
        alone.receive(VeskUpdate{makePayload(step.id, 0, step.state)}, source);
        std::vector<std::string> gone;
        for (const std::string& id : before)
            if (!alone.vesk(id)) gone.push_back(id);
        EXPECT_EQ(gone, *step.evicted ? std::vector<std::string>{step.evicted} : std::vector<std::string>{}) << step.id;
        EXPECT_EQ(alone.vesks().size(), VeskStore::kCapacity) << step.id;
        messages.push_back(VeskUpdate{makePayload(step.id, 0, step.state)});
    }

    store.load(cards, std::nullopt, std::nullopt);
    logLines.clear();
    listChanges.clear();
    store.receive(messages, source);
    std::vector<std::string> aloneIDs;
    for (const VeskPtr& card : alone.vesks()) aloneIDs.push_back(card->id());
    EXPECT_EQ(publishedIDs(), aloneIDs);
    EXPECT_EQ(logLines.size(), 1u);
    ASSERT_EQ(listChanges.size(), 1u);
    const VeskListChange& change = listChanges.front();
    EXPECT_FALSE(change.reset);
    EXPECT_EQ(change.removed,
              (std::vector<std::string>{"run-0", "idle", "stale-run", "offline-b", "offline-a", "empty-early"}));
    EXPECT_EQ(change.inserted,
              (std::vector<std::string>{"new-run-1", "new-run-2", "new-run-3", "new-run-4", "new-run-5", "new-run-6"}));
    EXPECT_EQ(change.moved, (std::vector<std::string>{"empty-late"}));
    EXPECT_EQ(change.updated, (std::vector<std::string>{"empty-late"}));
}

TEST_F(OrderTest, ManyChangesAtOnceKeepTheListSortedAndFresh) {
    std::vector<Vesk> cards;
    for (int i = 0; i < 40; ++i) {
        Vesk card;
        card.payload = makePayload("c" + std::to_string(i), 0, i % 3 == 0 ? VeskState::Attention : VeskState::Failure);
        card.stateChangedAt = clock.now() - i;
        card.arrival = i;
        cards.push_back(card);
    }
    store.load(cards, std::nullopt, std::nullopt);
    store.acknowledgeAll();  // every card changes in one operation
    advance(1);
    post(makePayload("c5", 1, VeskState::Attention));  // and then one alone
    const auto& list = store.vesks();
    ASSERT_EQ(list.size(), 40u);
    EXPECT_EQ(list.front()->id(), "c5");
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i], store.vesk(list[i]->id()));
        if (i > 0) {
            EXPECT_TRUE(comesBefore(*list[i - 1], *list[i])) << i;
        }
    }
}

TEST_F(OrderTest, LoadKeepsTheLaterOfTwoCardsWithOneIDAndSetsPeeks) {
    Vesk first;
    first.payload = makePayload("a", 0, VeskState::Running, "first");
    Vesk second = first;
    second.payload.title = "second";
    const Peek peek{"a", VeskState::Running, clock.now() + 100, std::nullopt};
    store.load({first, second}, peek, std::nullopt);
    ASSERT_EQ(store.vesks().size(), 1u);
    EXPECT_EQ(store.vesks().front()->payload.title, "second");
    EXPECT_EQ(store.peek(), peek);
}

}  // namespace store_order_test
}  // namespace nimbril::testing
