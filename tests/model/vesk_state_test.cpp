#include <gtest/gtest.h>

#include "app/model/vesk_state.h"

namespace nimbril {
namespace vesk_state_test {

TEST(VeskState, NamesAndPropertiesFollowTheTable) {
    struct Row {
        const char* name;
        std::optional<std::string_view> symbol;
        bool dimmed, notable, replaces, keepsDetail;
    } rows[] = {
        {"idle", std::nullopt, false, false, false, false},
        {"running", std::nullopt, false, false, false, false},
        {"attention", "exclamationmark", false, true, true, true},
        {"stalled", "pause.fill", false, true, true, true},
        {"success", "checkmark", false, true, true, false},
        {"failure", "xmark", false, true, true, true},
        {"stale", "clock", true, false, false, false},
        {"offline", "wifi.slash", true, false, false, false},
        {"empty", std::nullopt, false, false, false, false},
    };
    ASSERT_EQ(std::size(rows), kAllVeskStates.size());
    for (std::size_t i = 0; i < kAllVeskStates.size(); ++i) {
        const VeskState state = kAllVeskStates[i];
        const Row& row = rows[i];
        EXPECT_EQ(rawValue(state), row.name);
        EXPECT_EQ(veskStateFromName(row.name), state);
        EXPECT_EQ(symbol(state), row.symbol) << row.name;
        EXPECT_EQ(isDimmed(state), row.dimmed) << row.name;
        EXPECT_EQ(isNotable(state), row.notable) << row.name;
        EXPECT_EQ(replacesIcon(state), row.replaces) << row.name;
        EXPECT_EQ(keepsDetailWhenCrowded(state), row.keepsDetail) << row.name;
    }
}

TEST(VeskState, NamesAreExact) {
    for (const char* name : {"Attention", " idle", "idle ", "", "busy"}) EXPECT_FALSE(veskStateFromName(name)) << name;
    EXPECT_EQ(trendFromName("up"), Trend::Up);
    EXPECT_EQ(trendFromName("flat"), Trend::Flat);
    EXPECT_FALSE(trendFromName("Up"));
    EXPECT_EQ(rawValue(Trend::Down), "down");
}

}  // namespace vesk_state_test
}  // namespace nimbril
