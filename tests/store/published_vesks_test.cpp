#include "app/model/store/published_vesks.h"
#include "store_test_support.h"

#include <algorithm>
#include <random>

namespace nimbril::testing {
namespace published_vesks_test {

std::vector<std::string> idsOf(const std::vector<VeskPtr>& list) {
    std::vector<std::string> ids;
    for (const VeskPtr& card : list) ids.push_back(card->id());
    return ids;
}

// What a list model does with a change: rows out, then rows in at their new places, lowest first.
std::vector<std::string> applied(std::vector<std::string> rows, const VeskListChange& change,
                                 const std::vector<std::string>& now) {
    auto without = [&](const std::vector<std::string>& ids) {
        for (const std::string& id : ids) std::erase(rows, id);
    };
    without(change.removed);
    without(change.moved);
    std::vector<std::pair<std::size_t, std::string>> entering;
    for (const auto* ids : {&change.moved, &change.inserted})
        for (const std::string& id : *ids)
            entering.emplace_back(static_cast<std::size_t>(std::find(now.begin(), now.end(), id) - now.begin()), id);
    std::sort(entering.begin(), entering.end());
    for (const auto& [place, id] : entering) rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(place), id);
    return rows;
}

// Random changes merged in place must give exactly the list a full sort gives, and the change each
// publication reports must turn the previous list into the new one.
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
        const std::vector<std::string> before = idsOf(published.list());
        const std::vector<VeskPtr> beforeCards = published.list();
        const auto outcome = published.update(changed, [&](const std::string& id) -> VeskPtr {
            auto it = held.find(id);
            return it == held.end() ? nullptr : it->second;
        });
        const std::vector<std::string> after = idsOf(published.list());
        if (outcome.published) {
            EXPECT_EQ(applied(before, outcome.change, after), after) << "round " << round;
            for (const std::string& id : outcome.change.moved)
                EXPECT_TRUE(changed.contains(id)) << "only touched cards move, round " << round;
            // Every card that draws differently is named.
            for (const VeskPtr& card : published.list()) {
                auto old = std::find_if(beforeCards.begin(), beforeCards.end(),
                                        [&](const VeskPtr& c) { return c->id() == card->id(); });
                const bool redrawn = old != beforeCards.end() && !rendersSame(**old, *card);
                const auto& updated = outcome.change.updated;
                EXPECT_EQ(redrawn, std::find(updated.begin(), updated.end(), card->id()) != updated.end())
                    << card->id() << ", round " << round;
            }
        } else {
            EXPECT_EQ(after, before) << "round " << round;
        }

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

    EXPECT_EQ(outcome.change.removed, std::vector<std::string>{"b"});
    EXPECT_EQ(outcome.change.inserted, std::vector<std::string>{"c"});
    EXPECT_EQ(outcome.change.updated, std::vector<std::string>{"a"});

    const auto same = published.update({"a"}, lookup);
    EXPECT_FALSE(same.published);
}

// A full sort reports the same kind of change: the longest run of cards already in order stays.
TEST(PublishedVesksTest, FullReplacementNamesOnlyTheCardsThatLeftTheirPlace) {
    auto make = [](std::string id, double changedAt) {
        Vesk card;
        card.payload = makePayload(std::move(id), 0, VeskState::Running);
        card.stateChangedAt = changedAt;
        return std::make_shared<const Vesk>(card);
    };
    auto sorted = [](std::vector<VeskPtr> cards) {
        std::sort(cards.begin(), cards.end(), [](const VeskPtr& a, const VeskPtr& b) { return comesBefore(*a, *b); });
        return cards;
    };
    PublishedVesks published;
    published.replaceAll(sorted({make("a", 1), make("b", 2), make("c", 3), make("d", 4)}));
    const std::vector<std::string> before = idsOf(published.list());
    // "a" changes state later than everyone: it takes another place; "c" leaves; "e" arrives.
    const auto outcome =
        published.replaceAll(sorted({make("a", 9), published.find("b"), published.find("d"), make("e", 5)}));
    ASSERT_TRUE(outcome.published);
    const std::vector<std::string> after = idsOf(published.list());
    EXPECT_EQ(applied(before, outcome.change, after), after);
    EXPECT_EQ(outcome.change.removed, std::vector<std::string>{"c"});
    EXPECT_EQ(outcome.change.inserted, std::vector<std::string>{"e"});
    EXPECT_EQ(outcome.change.moved, std::vector<std::string>{"a"});
    EXPECT_EQ(outcome.change.updated, std::vector<std::string>{"a"});
}

}  // namespace published_vesks_test
}  // namespace nimbril::testing
