#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace nimbril {

// A card's headline status; its JSON form is its name.
enum class VeskState { Idle, Running, Attention, Stalled, Success, Failure, Stale, Offline, Empty };

inline constexpr std::array<VeskState, 9> kAllVeskStates = {
    VeskState::Idle,    VeskState::Running, VeskState::Attention, VeskState::Stalled, VeskState::Success,
    VeskState::Failure, VeskState::Stale,   VeskState::Offline,   VeskState::Empty};

std::string_view rawValue(VeskState state);
// The state whose name equals `name` exactly (case-sensitive, no trimming).
std::optional<VeskState> veskStateFromName(std::string_view name);

// The system symbol drawn for the state, if any.
std::optional<std::string_view> symbol(VeskState state);
bool isDimmed(VeskState state);
bool isNotable(VeskState state);
bool replacesIcon(VeskState state);
bool keepsDetailWhenCrowded(VeskState state);

// The direction of a stat's change.
enum class Trend { Up, Down, Flat };

inline constexpr std::array<Trend, 3> kAllTrends = {Trend::Up, Trend::Down, Trend::Flat};

std::string_view rawValue(Trend trend);
std::optional<Trend> trendFromName(std::string_view name);

}  // namespace nimbril
