#include "app/notch/vesk_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <random>

#include "app/render/components/vesk_value.h"
#include "tests/notch/model_checks.h"
#include "tests/store/store_test_support.h"

namespace nimbril {
namespace vesk_list_model_test {

using testing::makePayload;

class VeskListModelTest : public testing::StoreTest {
protected:
    VeskListModelTest() { testing::countRowSignals(model, seen); }

    void send(const std::string& id, VeskState state, const std::string& title = "Card") {
        send(id, state, title, source);
    }
    void send(const std::string& id, VeskState state, const std::string& title, const VeskSource& from) {
        post(makePayload(id, ++seq, state, title), from);
        // Past the store's once-a-second limit per card, so the next update applies at once.
        advance(1.5);
    }

    // The rows hold exactly the store's published cards, in order, the very same copies.
    void expectRowsFollowTheStore() {
        const auto& published = store.vesks();
        ASSERT_EQ(model.rowCount(), static_cast<int>(published.size()));
        for (int row = 0; row < model.rowCount(); ++row) {
            const auto value = model.data(model.index(row), KeyedRowsModel::kValueRole).value<VeskValue>();
            EXPECT_EQ(value.pointer(), published[static_cast<std::size_t>(row)]) << "row " << row;
        }
    }

    testing::ModelWarnings warnings;
    VeskListModel model{store};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Warning};
    testing::RowSignals seen;
    std::int64_t seq = 0;
};

TEST_F(VeskListModelTest, ReceivingInsertsRowsInCardOrder) {
    send("builtin.test/idle", VeskState::Idle);
    send("builtin.test/running", VeskState::Running);
    send("builtin.test/attention", VeskState::Attention);
    expectRowsFollowTheStore();
    EXPECT_EQ(seen.inserted, 3);
    EXPECT_EQ(seen.resets, 0);
    EXPECT_EQ(model.roleNames().value(KeyedRowsModel::kValueRole), "vesk");
    EXPECT_TRUE(warnings.empty()) << warnings.text();
}

TEST_F(VeskListModelTest, AnUpdateInPlaceChangesOneRowOnly) {
    send("builtin.test/a", VeskState::Running, "First");
    send("builtin.test/b", VeskState::Idle);
    seen = {};
    send("builtin.test/a", VeskState::Running, "Renamed");
    expectRowsFollowTheStore();
    EXPECT_EQ(seen.changed, 1);
    EXPECT_EQ(seen.inserted + seen.removed + seen.moved + seen.resets, 0);
    EXPECT_EQ(model.data(model.index(0), KeyedRowsModel::kValueRole).value<VeskValue>().title(), "Renamed");
    EXPECT_TRUE(warnings.empty()) << warnings.text();
}

TEST_F(VeskListModelTest, AStateChangeThatReordersMovesTheRow) {
    send("builtin.test/a", VeskState::Running);
    send("builtin.test/b", VeskState::Idle);
    send("builtin.test/c", VeskState::Idle);
    seen = {};
    send("builtin.test/c", VeskState::Failure);  // failures sort before running cards
    expectRowsFollowTheStore();
    EXPECT_EQ(store.vesks().front()->id(), "builtin.test/c");
    EXPECT_GE(seen.moved, 1);
    EXPECT_EQ(seen.inserted + seen.removed + seen.resets, 0);
    EXPECT_TRUE(warnings.empty()) << warnings.text();
}

TEST_F(VeskListModelTest, RemovalsTakeOutTheirRows) {
    send("builtin.test/a", VeskState::Running);
    send("builtin.test/b", VeskState::Idle);
    send("builtin.other/c", VeskState::Idle, "Card", other);
    seen = {};
    store.remove("builtin.test/a");
    expectRowsFollowTheStore();
    EXPECT_EQ(seen.removed, 1);
    store.removeAll("builtin.test");
    store.remove("builtin.test/none");
    expectRowsFollowTheStore();
    EXPECT_EQ(seen.removed, 2);
    EXPECT_EQ(model.rows().front().key, "builtin.other/c");
    EXPECT_EQ(seen.resets, 0);
    EXPECT_TRUE(warnings.empty()) << warnings.text();
}

TEST_F(VeskListModelTest, ReplacingEveryCardAtOnceStillGoesRowByRow) {
    send("builtin.test/a", VeskState::Running);
    send("builtin.test/b", VeskState::Idle);
    std::vector<Vesk> cards;
    for (const char* id : {"builtin.test/b", "builtin.test/new"}) {
        Vesk card;
        card.payload = makePayload(id, 1, VeskState::Attention);
        card.source = source;
        cards.push_back(card);
    }
    seen = {};
    store.load(cards, std::nullopt, std::nullopt);
    expectRowsFollowTheStore();
    EXPECT_EQ(seen.resets, 0);
    EXPECT_TRUE(warnings.empty()) << warnings.text();
}

TEST_F(VeskListModelTest, AMixedRunOfReceivesUpdatesAndRemovalsKeepsTheRowsInStep) {
    std::mt19937 random(18);
    const VeskState states[] = {VeskState::Idle,    VeskState::Running, VeskState::Attention,
                                VeskState::Success, VeskState::Failure, VeskState::Stalled};
    for (int step = 0; step < 200; ++step) {
        const std::string id = "builtin.test/" + std::to_string(random() % 12);
        switch (random() % 4) {
            case 0:
                store.remove(id);
                break;
            case 1:
                store.acknowledgeAll();
                break;
            default:
                post(makePayload(id, ++seq, states[random() % 6], "Title " + std::to_string(random() % 3)));
        }
        advance(0.4);
        SCOPED_TRACE(step);
        expectRowsFollowTheStore();
    }
    EXPECT_EQ(seen.resets, 0);
    EXPECT_TRUE(warnings.empty()) << warnings.text();
}

// A store batch that evicts a hundred cards and adds a hundred takes them out and puts them in a
// run at a time, not row by row over the whole list.
TEST_F(VeskListModelTest, ABatchThatEvictsAndAddsManyCardsMovesRowsInRuns) {
    std::vector<Vesk> held;
    for (std::size_t i = 0; i < VeskStore::kCapacity; ++i) {
        Vesk card;
        card.payload = makePayload("builtin.test/old" + std::to_string(i), 1, VeskState::Idle);
        card.source = source;
        card.arrival = static_cast<std::int64_t>(i) + 1;
        card.stateChangedAt = clock.now() - 100 + static_cast<double>(i);  // the oldest goes first
        held.push_back(card);
    }
    store.load(held, std::nullopt, std::nullopt);
    std::vector<VeskMessage> batch;
    for (int i = 0; i < 100; ++i)
        batch.push_back(VeskUpdate{makePayload("builtin.test/new" + std::to_string(i), 1, VeskState::Idle)});
    seen = {};
    store.receive(std::move(batch), source);
    expectRowsFollowTheStore();
    EXPECT_LE(seen.removed, 2);
    EXPECT_LE(seen.inserted, 2);
    EXPECT_EQ(seen.resets, 0);
    EXPECT_TRUE(warnings.empty()) << warnings.text();
}

}  // namespace vesk_list_model_test
}  // namespace nimbril
