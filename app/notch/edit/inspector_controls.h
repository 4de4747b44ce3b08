#pragma once

#include "app/layout/layout_enums.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nimbril {

// One choice of a segmented control: the value's stored name and the word shown.
struct SegmentOption {
    std::string value;
    std::string label;

    friend bool operator==(const SegmentOption&, const SegmentOption&) = default;
};

// The inspector's segmented choices, in the order shown.
std::vector<SegmentOption> earRuleOptions();
std::vector<SegmentOption> chipStyleOptions();
std::vector<SegmentOption> panelSizeOptions(const std::vector<PanelSize>& offered);

// The segment lit for `selection`: its position, none when no option has that value.
std::optional<std::size_t> selectedSegment(const std::vector<SegmentOption>& options, const std::string& selection);

// One swatch of the tint picker: "Automatic" (no tint) first, then every tint in picker order.
struct Swatch {
    std::optional<IconTint> tint;
    std::string label;   // "Automatic", "White" … "Teal"
    std::string symbol;  // drawn over the circle: only "Automatic" has one

    friend bool operator==(const Swatch&, const Swatch&) = default;
};

std::vector<Swatch> tintSwatches();

// Swatches are 14-pt circles padded 2 pt on every side, the chosen one ringed inside its edge.
inline constexpr double kSwatchCircle = 14;
inline constexpr double kSwatchSize = 18;
inline constexpr double kSwatchRing = 1.5;
inline constexpr double kSwatchSpacing = 5;

}  // namespace nimbril
