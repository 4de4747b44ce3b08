#include "app/model/store/newly_notable_item.h"
#include "store_test_support.h"

namespace nimbril::testing {
namespace newly_notable_item_test {

TEST(NewlyNotableItemTest, ChoosesTheFirstOfTheMostUrgentNewlyNotableItems) {
    using S = VeskState;
    struct Case {
        const char* name;
        std::optional<VeskPayload> old;
        VeskPayload updated;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"not a list", std::nullopt, makePayload("a", 0, S::Failure), std::nullopt},
        {"new list", std::nullopt, makeList("a", 0, S::Running, {{"x", S::Running}, {"y", S::Success}}), "y"},
        {"unchanged", makeList("a", 0, S::Running, {{"x", S::Failure}}),
         makeList("a", 0, S::Running, {{"x", S::Failure}}), std::nullopt},
        {"changed state", makeList("a", 0, S::Running, {{"x", S::Success}}),
         makeList("a", 0, S::Running, {{"x", S::Failure}}), "x"},
        {"had no state", makeList("a", 0, S::Running, {{"x", std::nullopt}}),
         makeList("a", 0, S::Running, {{"x", S::Stalled}}), "x"},
        {"old was not a list", makePayload("a", 0, S::Running), makeList("a", 0, S::Running, {{"x", S::Success}}), "x"},
        {"attention wins", std::nullopt,
         makeList("a", 0, S::Running, {{"f1", S::Failure}, {"f2", S::Failure}, {"q", S::Attention}}), "q"},
        {"first of equals", std::nullopt, makeList("a", 0, S::Running, {{"f1", S::Failure}, {"f2", S::Failure}}), "f1"},
        {"not notable", std::nullopt, makeList("a", 0, S::Running, {{"x", S::Running}, {"y", std::nullopt}}),
         std::nullopt},
        {"first duplicate id counts", makeList("a", 0, S::Running, {{"x", S::Failure}, {"x", S::Running}}),
         makeList("a", 0, S::Running, {{"x", S::Failure}}), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = newlyNotableItem(c.old ? &*c.old : nullptr, c.updated);
        EXPECT_EQ(item ? std::optional(item->id) : std::nullopt, c.expected);
    }
}

}  // namespace newly_notable_item_test
}  // namespace nimbril::testing
