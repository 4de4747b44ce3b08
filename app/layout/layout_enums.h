#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "app/model/icon_tint.h"

namespace nimbril {

// The closed sets of the layout. Each is written in JSON as its case name; the order of each
// `all...` array is the order pickers list them in.

enum class LayoutSide { Left, Right };
enum class EarRule { Always, WhenActive, Alerts };
enum class ChipStyle { IconAndValue, Value, Icon, LabelAndValue };
enum class PanelSize { Row, Tile, Card };

inline constexpr std::array allLayoutSides{LayoutSide::Left, LayoutSide::Right};
inline constexpr std::array allEarRules{EarRule::Always, EarRule::WhenActive, EarRule::Alerts};
inline constexpr std::array allChipStyles{ChipStyle::IconAndValue, ChipStyle::Value, ChipStyle::Icon,
                                          ChipStyle::LabelAndValue};
inline constexpr std::array allPanelSizes{PanelSize::Row, PanelSize::Tile, PanelSize::Card};

// Case names, exactly as stored.
std::string_view name(LayoutSide side);
std::string_view name(EarRule rule);
std::string_view name(ChipStyle style);
std::string_view name(PanelSize size);

// The case a stored word names; none for a word that names no case (compared exactly).
std::optional<LayoutSide> layoutSideNamed(std::string_view word);
std::optional<EarRule> earRuleNamed(std::string_view word);
std::optional<ChipStyle> chipStyleNamed(std::string_view word);
std::optional<PanelSize> panelSizeNamed(std::string_view word);

}  // namespace nimbril
