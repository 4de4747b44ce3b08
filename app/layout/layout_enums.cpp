#include "app/layout/layout_enums.h"

namespace nimbril {
namespace {

template <typename Enum, std::size_t N>
std::optional<Enum> caseNamed(const std::array<Enum, N>& cases, std::string_view word) {
    for (Enum value : cases) {
        if (name(value) == word) return value;
    }
    return std::nullopt;
}

}  // namespace

std::string_view name(LayoutSide side) {
    switch (side) {
        case LayoutSide::Left:
            return "left";
        case LayoutSide::Right:
            return "right";
    }
    return "left";
}

std::string_view name(EarRule rule) {
    switch (rule) {
        case EarRule::Always:
            return "always";
        case EarRule::WhenActive:
            return "whenActive";
        case EarRule::Alerts:
            return "alerts";
    }
    return "always";
}

std::string_view name(ChipStyle style) {
    switch (style) {
        case ChipStyle::IconAndValue:
            return "iconAndValue";
        case ChipStyle::Value:
            return "value";
        case ChipStyle::Icon:
            return "icon";
        case ChipStyle::LabelAndValue:
            return "labelAndValue";
    }
    return "iconAndValue";
}

std::string_view name(PanelSize size) {
    switch (size) {
        case PanelSize::Row:
            return "row";
        case PanelSize::Tile:
            return "tile";
        case PanelSize::Card:
            return "card";
    }
    return "row";
}

std::optional<LayoutSide> layoutSideNamed(std::string_view word) { return caseNamed(allLayoutSides, word); }
std::optional<EarRule> earRuleNamed(std::string_view word) { return caseNamed(allEarRules, word); }
std::optional<ChipStyle> chipStyleNamed(std::string_view word) { return caseNamed(allChipStyles, word); }
std::optional<PanelSize> panelSizeNamed(std::string_view word) { return caseNamed(allPanelSizes, word); }

}  // namespace nimbril
