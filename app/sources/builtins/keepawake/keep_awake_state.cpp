#include "app/sources/builtins/keepawake/keep_awake_state.h"

#include "app/sources/source_context.h"

namespace nimbril {

std::optional<KeepAwakeState> KeepAwakeState::current(const std::optional<KeepAwakeState>& state, double at) {
    if (!state || (state->until && *state->until <= at)) return std::nullopt;
    return state;
}

std::optional<KeepAwakeState> KeepAwakeState::apply(const KeepAwakeCommand& command,
                                                    const std::optional<KeepAwakeState>& state, double now) {
    const auto cur = current(state, now);
    const double since = cur ? cur->since : now;
    using Kind = KeepAwakeCommand::Kind;
    switch (command.kind) {
        case Kind::lasting:
            return KeepAwakeState{since, now + command.value, now};
        case Kind::until:
            if (command.value > now) return KeepAwakeState{since, command.value, now};
            return cur;
        case Kind::extend:
            if (cur && cur->until) {
                KeepAwakeState extended = *cur;
                *extended.until += command.value;
                return extended;
            }
            return cur;
        case Kind::on:
        case Kind::noLimit:
            return KeepAwakeState{since, std::nullopt, std::nullopt};
        case Kind::off:
            break;
    }
    return std::nullopt;
}

void to_json(nlohmann::json& out, const KeepAwakeState& state) {
    out = nlohmann::json::object();
    out["since"] = SavedInstant{state.since};
    if (state.until) out["until"] = SavedInstant{*state.until};
    if (state.limitedAt) out["limitedAt"] = SavedInstant{*state.limitedAt};
}

void from_json(const nlohmann::json& in, KeepAwakeState& state) {
    // at() throws for a missing "since", so such a record reads as nothing.
    state.since = in.at("since").get<SavedInstant>().secondsSince1970;
    state.until.reset();
    state.limitedAt.reset();
    if (const auto until = in.find("until"); until != in.end() && !until->is_null())
        state.until = until->get<SavedInstant>().secondsSince1970;
    if (const auto limited = in.find("limitedAt"); limited != in.end() && !limited->is_null())
        state.limitedAt = limited->get<SavedInstant>().secondsSince1970;
}

}  // namespace nimbril
