#include "app/platform/x11/focus_memory.h"
#include "app/platform/x11/move_filter.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace pointer_rules_test {

TEST(MoveFilter, PassesAMoveOnlyWhenTheLocationChanged) {
    struct Step {
        PixelPoint to;
        bool passed;
    };
    const Step steps[] = {
        {{10, 10}, true},  {{10, 10}, false}, {{11, 10}, true}, {{11, 10}, false},
        {{11, 10}, false}, {{10, 10}, true},  {{0, 0}, true},
    };
    MoveFilter filter;
    int index = 0;
    for (const auto& step : steps) EXPECT_EQ(filter.accept(step.to), step.passed) << "step " << index++;
}

TEST(FocusMemory, RemembersThePersonsWindowNeverOneOfOurs) {
    using C = std::optional<FocusCandidate>;
    struct Case {
        const char* what;
        std::vector<std::pair<C, C>> offers;  // (active, input focus), in order
        std::optional<std::uint32_t> remembered;
    };
    const Case cases[] = {
        {"nothing offered", {}, std::nullopt},
        {"the active window", {{FocusCandidate{0x400001}, FocusCandidate{0x500001}}}, 0x400001},
        {"the input focus without an active window", {{std::nullopt, FocusCandidate{0x500001}}}, 0x500001},
        {"an active window of 0 counts as none", {{FocusCandidate{0}, FocusCandidate{0x500001}}}, 0x500001},
        {"the pointer root is no window", {{std::nullopt, FocusCandidate{1}}}, std::nullopt},
        {"our own window is not remembered", {{FocusCandidate{0x600001, true}, std::nullopt}}, std::nullopt},
        {"taking focus again keeps the person's window",
         {{FocusCandidate{0x400001}, std::nullopt}, {FocusCandidate{0x600001, true}, FocusCandidate{0x600001, true}}},
         0x400001},
        {"the latest of the person's windows",
         {{FocusCandidate{0x400001}, std::nullopt}, {FocusCandidate{0x400002}, std::nullopt}},
         0x400002},
    };
    for (const auto& c : cases) {
        FocusMemory memory;
        for (const auto& [active, focused] : c.offers) memory.offer(active, focused);
        EXPECT_EQ(memory.take(), c.remembered) << c.what;
        EXPECT_EQ(memory.take(), std::nullopt) << c.what << ": handed back once";
    }
}

}  // namespace pointer_rules_test
}  // namespace nimbril
