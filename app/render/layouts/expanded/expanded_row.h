#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/store/vesk.h"

namespace nimbril {

// What the expanded views of the list, stat and score layouts share: how their panel row
// words its text column and when the card's buttons stand under the row, and how their
// accessibility labels speak the age of a dimmed card.

// The panel's density of rows.
enum class ListDensity { Comfortable, Compact };

// A crowded (compact) panel keeps a row's detail line only for the states that need it.
bool rowKeepsDetail(ListDensity density, VeskState state);

// A card asking for attention may take two lines to say why.
int rowDetailLineLimit(VeskState state);

// An attention card with buttons of its own shows them under the row, set in under the text.
bool showsAttentionBar(const Vesk& vesk);
inline constexpr double kAttentionBarInset = 32;

// "updated just now" or "updated 5m ago": the age of the card's last update at `now`.
std::string spokenUpdateAge(const Vesk& vesk, double now);

// The phrases joined with ", ".
std::string joinedPhrases(const std::vector<std::string>& phrases);

}  // namespace nimbril
