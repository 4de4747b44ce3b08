#include "app/model/store/published_vesks.h"
#include "store_test_support.h"

#include <algorithm>
#include <random>

namespace nimbril::testing {
namespace {

// Random changes merged in place must give exactly the list a full sort gives.
TEST(PublishedVesksTest, MergingChangesMatchesAFullSort) {
    std::mt19937 random(7);
    const VeskState states[] = {VeskState::Attention, VeskState::Failure, VeskState::Running, VeskState::Idle,
                                VeskState::Empty};
    std::unordered_map<std::string, VeskPtr> held;
    PublishedVesks published;
    for (int round = 0; round < 300; ++round) {
        std::unordered_set<std::string> changed;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            const std::string id = "c" + std::to_string(random() % 40);
            changed.insert(id);
            if (random() % 5 == 0) {
                held.erase(id);
                continue;
            }
            Vesk card;
            card.payload = makePayload(id, static_cast<std::int64_t>(random() % 3), states[random() % 5]);
            card.stateChangedAt = static_cast<double>(random() % 6);
            card.arrival = static_cast<std::int64_t>(random() % 6);
            card.isAcknowledged = random() % 2 == 0;
            held[id] = std::make_shared<const Vesk>(card);
        }
        published.update(changed, [&](const std::string& id) -> VeskPtr {
            auto it = held.find(id);
            return it == held.end() ? nullptr : it->second;
        });

        std::vector<VeskPtr> expected;
        for (const auto& [_, card] : held) expected.push_back(card);
        std::sort(expected.begin(), expected.end(),
                  [](const VeskPtr& a, const VeskPtr& b) { return comesBefore(*a, *b); });
        ASSERT_EQ(published.list().size(), expected.size()) << "round " << round;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(published.list()[i]->id(), expected[i]->id()) << "round " << round;
            EXPECT_TRUE(rendersSame(*expected[i], *published.list()[i])) << "round " << round;
        }
    }
}

TEST(PublishedVesksTest, ChangedIDsAreInListOrderAndLeaveOutRemovedCards) {
    auto make = [](std::string id, double changedAt) {
        Vesk card;
        card.payload = makePayload(std::move(id), 0, VeskState::Running);
        card.stateChangedAt = changedAt;
        return std::make_shared<const Vesk>(card);
    };
    PublishedVesks published;
    std::unordered_map<std::string, VeskPtr> held{{"a", make("a", 1)}, {"b", make("b", 2)}};
    auto lookup = [&](const std::string& id) -> VeskPtr {
        auto it = held.find(id);
        return it == held.end() ? nullptr : it->second;
    };
    published.update({"a", "b"}, lookup);

    held.erase("b");
    held["a"] = make("a", 3);
    held["c"] = make("c", 5);
    const auto outcome = published.update({"a", "b", "c"}, lookup);
    EXPECT_TRUE(outcome.published);
    EXPECT_EQ(outcome.changedIDs, (std::vector<std::string>{"c", "a"}));

    const auto same = published.update({"a"}, lookup);
    EXPECT_FALSE(same.published);
}

}  // namespace
}  // namespace nimbril::testing
