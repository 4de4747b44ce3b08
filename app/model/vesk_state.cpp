#include "app/model/vesk_state.h"

#include "app/base/enum_names.h"

namespace nimbril {

namespace {
constexpr std::array<std::string_view, 9> kStateNames = {"idle",    "running", "attention", "stalled", "success",
                                                         "failure", "stale",   "offline",   "empty"};
constexpr std::array<std::string_view, 3> kTrendNames = {"up", "down", "flat"};
}  // namespace

std::string_view rawValue(VeskState state) { return enumName(kStateNames, state); }

std::optional<VeskState> veskStateFromName(std::string_view name) { return enumFromName<VeskState>(kStateNames, name); }

std::optional<std::string_view> symbol(VeskState state) {
    switch (state) {
        case VeskState::Attention:
            return "exclamationmark";
        case VeskState::Stalled:
            return "pause.fill";
        case VeskState::Success:
            return "checkmark";
        case VeskState::Failure:
            return "xmark";
        case VeskState::Stale:
            return "clock";
        case VeskState::Offline:
            return "wifi.slash";
        case VeskState::Idle:
        case VeskState::Running:
        case VeskState::Empty:
            return std::nullopt;
    }
    return std::nullopt;
}

bool isDimmed(VeskState state) { return state == VeskState::Stale || state == VeskState::Offline; }

bool isNotable(VeskState state) {
    return state == VeskState::Attention || state == VeskState::Stalled || state == VeskState::Success ||
           state == VeskState::Failure;
}

bool replacesIcon(VeskState state) { return isNotable(state); }

bool keepsDetailWhenCrowded(VeskState state) {
    return state == VeskState::Attention || state == VeskState::Stalled || state == VeskState::Failure;
}

std::string_view rawValue(Trend trend) { return enumName(kTrendNames, trend); }

std::optional<Trend> trendFromName(std::string_view name) { return enumFromName<Trend>(kTrendNames, name); }

}  // namespace nimbril
