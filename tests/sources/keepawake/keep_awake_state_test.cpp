#include <gtest/gtest.h>

#include "app/sources/builtins/keepawake/keep_awake_state.h"
#include "app/sources/source_context.h"

namespace nimbril {
namespace keep_awake_state_test {

using Kind = KeepAwakeCommand::Kind;
constexpr double kNow = 1'700'000'000;
constexpr double kHour = 3600;

TEST(KeepAwakeState, ApplyingCommands) {
    const KeepAwakeState limited{kNow - kHour, kNow + kHour, kNow - 60};
    const KeepAwakeState open{kNow - kHour, std::nullopt, std::nullopt};
    struct Case {
        const char* what;
        std::optional<KeepAwakeState> before;
        KeepAwakeCommand command;
        std::optional<KeepAwakeState> after;
    };
    const Case cases[] = {
        {"lasting from off", std::nullopt, KeepAwakeCommand::lasting(kHour), KeepAwakeState{kNow, kNow + kHour, kNow}},
        {"lasting keeps since", open, KeepAwakeCommand::lasting(kHour),
         KeepAwakeState{kNow - kHour, kNow + kHour, kNow}},
        {"until later", open, KeepAwakeCommand::until(kNow + 60), KeepAwakeState{kNow - kHour, kNow + 60, kNow}},
        {"until the past", limited, KeepAwakeCommand::until(kNow - 1), limited},
        {"until the past while off", std::nullopt, KeepAwakeCommand::until(kNow - 1), std::nullopt},
        {"extend a limit", limited, KeepAwakeCommand::extend(kHour),
         KeepAwakeState{kNow - kHour, kNow + 2 * kHour, kNow - 60}},
        {"extend without a limit", open, KeepAwakeCommand::extend(kHour), open},
        {"extend while off", std::nullopt, KeepAwakeCommand::extend(kHour), std::nullopt},
        {"no limit", limited, KeepAwakeCommand::plain(Kind::noLimit), open},
        {"on from off", std::nullopt, KeepAwakeCommand::plain(Kind::on),
         KeepAwakeState{kNow, std::nullopt, std::nullopt}},
        {"off", limited, KeepAwakeCommand::plain(Kind::off), std::nullopt},
        {"an expired state starts anew", KeepAwakeState{kNow - 2 * kHour, kNow, kNow - kHour},
         KeepAwakeCommand::plain(Kind::on), KeepAwakeState{kNow, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) EXPECT_EQ(KeepAwakeState::apply(c.command, c.before, kNow), c.after) << c.what;
}

TEST(KeepAwakeState, AStateWhoseLimitHasComeIsOff) {
    const KeepAwakeState state{kNow - kHour, kNow, kNow - kHour};
    EXPECT_EQ(KeepAwakeState::current(state, kNow - 1), state);
    EXPECT_EQ(KeepAwakeState::current(state, kNow), std::nullopt);
    EXPECT_EQ(KeepAwakeState::current(std::nullopt, kNow), std::nullopt);
}

TEST(KeepAwakeState, TheSavedForm) {
    constexpr double k2001 = 978307200;
    const KeepAwakeState state{k2001 + 10, k2001 + 20, std::nullopt};
    EXPECT_EQ(nlohmann::json(state), (nlohmann::json{{"since", 10}, {"until", 20}}));
    EXPECT_EQ(nlohmann::json({{"since", 10}, {"until", 20}, {"extra", "x"}}).get<KeepAwakeState>(), state);
    EXPECT_EQ(nlohmann::json({{"since", 5.5}}).get<KeepAwakeState>(), (KeepAwakeState{k2001 + 5.5, {}, {}}));
    EXPECT_THROW(nlohmann::json({{"until", 20}}).get<KeepAwakeState>(), nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json({{"since", "soon"}}).get<KeepAwakeState>(), nlohmann::json::exception);
}

}  // namespace keep_awake_state_test
}  // namespace nimbril
