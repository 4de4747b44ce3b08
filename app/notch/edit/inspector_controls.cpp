#include "app/notch/edit/inspector_controls.h"


#include "app/base/ascii.h"

namespace nimbril {

std::vector<SegmentOption> earRuleOptions() {
    return {{std::string(name(EarRule::Always)), "Always"},
            {std::string(name(EarRule::WhenActive)), "When active"},
            {std::string(name(EarRule::Alerts)), "Only alerts"}};
}

std::vector<SegmentOption> chipStyleOptions() {
    return {{std::string(name(ChipStyle::IconAndValue)), "Icon + value"},
            {std::string(name(ChipStyle::Value)), "Value"},
            {std::string(name(ChipStyle::Icon)), "Icon"},
            {std::string(name(ChipStyle::LabelAndValue)), "Label"}};
}

std::vector<SegmentOption> panelSizeOptions(const std::vector<PanelSize>& offered) {
    std::vector<SegmentOption> options;
    for (PanelSize size : offered) {
        const char* label = size == PanelSize::Row ? "Row" : size == PanelSize::Tile ? "Tile" : "Card";
        options.push_back({std::string(name(size)), label});
    }
    return options;
}

std::optional<std::size_t> selectedSegment(const std::vector<SegmentOption>& options, const std::string& selection) {
    for (std::size_t n = 0; n < options.size(); ++n)
        if (options[n].value == selection) return n;
    return std::nullopt;
}

std::vector<Swatch> tintSwatches() {
    std::vector<Swatch> swatches{{std::nullopt, "Automatic", "a.circle.fill"}};
    for (IconTint tint : allIconTints) {
        std::string label(name(tint));
        label[0] = asciiUpper(label[0]);
        swatches.push_back({tint, std::move(label), {}});
    }
    return swatches;
}

}  // namespace nimbril
