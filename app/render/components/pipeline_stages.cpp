#include "app/render/components/pipeline_stages.h"

#include "app/render/components/spoken_state.h"

#include <algorithm>

#include "app/design/notch_palette.h"
#include "app/design/tone.h"
#include "app/model/unicode_text.h"

namespace nimbril::PipelineStages {
namespace {

constexpr std::size_t kAcrossMostStages = 4;
constexpr std::size_t kAcrossNameBelow = 15;
constexpr std::size_t kAcrossDetailAtMost = 18;

}  // namespace

bool linkLit(const std::vector<Stage>& stages, std::size_t index) {
    return index < stages.size() && stages[index].state == VeskState::Success;
}

StepperForm stepperForm(const std::vector<Stage>& stages, std::int64_t hidden) {
    if (hidden > 0 || stages.size() > kAcrossMostStages) return StepperForm::Down;
    for (const Stage& stage : stages) {
        if (characterCount(stage.name) >= kAcrossNameBelow) return StepperForm::Down;
        if (stage.detail && characterCount(*stage.detail) > kAcrossDetailAtMost) return StepperForm::Down;
    }
    return StepperForm::Across;
}

std::string description(const std::vector<Stage>& stages, std::int64_t hidden) {
    std::string text;
    const auto append = [&text](const std::string& item) {
        if (!text.empty()) text += ", ";
        text += item;
    };
    for (const Stage& stage : stages) {
        append(stage.name + " " +
               lowercased(stage.detail ? std::string_view(*stage.detail) : spokenStateWord(stage.state)));
    }
    if (hidden > 0) append("and " + std::to_string(hidden) + " more");
    return text;
}

std::string hiddenCount(std::int64_t hidden) { return hidden > 0 ? "+" + std::to_string(hidden) : std::string(); }

std::string hiddenCountMore(std::int64_t hidden) { return hidden > 0 ? hiddenCount(hidden) + " more" : std::string(); }

Rgba nameColor(const Stage& stage) { return stage.isCurrent() ? NotchPalette::primary : NotchPalette::secondary; }

Rgba detailColor(VeskState state, bool dimmed) {
    if (dimmed) return NotchPalette::tertiary;
    switch (state) {
        case VeskState::Running:
        case VeskState::Stalled:
            return NotchPalette::secondary;
        case VeskState::Attention:
            return color(Tone::Warning);
        case VeskState::Failure:
            return color(Tone::Critical);
        default:
            return NotchPalette::tertiary;
    }
}

DownRowWidths downRowWidths(double rowWidth, double nameWidth, std::optional<double> detailWidth) {
    double fixed = kDownGlyphColumn + kDownGap + kDownGap + kDownSpacerLeast;
    if (detailWidth) fixed += kDownGap;
    const double room = std::max(0.0, rowWidth - fixed);
    const double name = std::clamp(nameWidth, 0.0, room);
    const double detail = detailWidth ? std::clamp(*detailWidth, 0.0, room - name) : 0;
    return {name, detail};
}

Rgba linkColor(bool lit) { return lit ? NotchPalette::secondary : faded(NotchPalette::tertiary, 0.5); }

}  // namespace nimbril::PipelineStages
