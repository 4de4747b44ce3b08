#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/design/rgba.h"
#include "app/model/progress_content.h"

namespace nimbril {

// The rules of a progress card's pipeline as its strip and stepper draw it. Stages are known
// by their position, never by name; `hidden` counts the stages the caller left out, and a
// count below one hides nothing.
namespace PipelineStages {

// Whether the link from stage `index` to the next one is lit: exactly when that stage has
// succeeded. An index past the list is never lit.
bool linkLit(const std::vector<Stage>& stages, std::size_t index);

// The stepper stands its stages side by side when they are few and short, else one per line.
enum class StepperForm { Across, Down };

// Across needs at most 4 stages, names under 15 characters, details of at most 18 and nothing
// hidden.
StepperForm stepperForm(const std::vector<Stage>& stages, std::int64_t hidden);

// The spoken summary: "Build finished, Test failed, and 2 more".
std::string description(const std::vector<Stage>& stages, std::int64_t hidden);

// The strip's count of hidden stages ("+3") and the stepper's ("+3 more"); empty when none.
std::string hiddenCount(std::int64_t hidden);
std::string hiddenCountMore(std::int64_t hidden);

// A stage's name is bright while it is current, secondary otherwise, dimmed or not.
Rgba nameColor(const Stage& stage);
// A detail takes its state's colour, or the tertiary one throughout a dimmed stepper.
Rgba detailColor(VeskState state, bool dimmed);
// The connector between two glyphs, before the dimmed opacity.
Rgba linkColor(bool lit);

// Glyphs and links of a dimmed pipeline are drawn at this opacity.
inline constexpr double kDimmedOpacity = 0.4;

// A line of the stepper's down form: a glyph column, the name, a spacer and the detail, with
// gaps between them. The name keeps its width before the detail gives way.
inline constexpr double kDownGlyphColumn = 16;
inline constexpr double kDownGap = 6;
inline constexpr double kDownSpacerLeast = 6;
inline constexpr double kDownRowHeight = 26;

struct DownRowWidths {
    double name = 0;
    double detail = 0;

    friend bool operator==(const DownRowWidths&, const DownRowWidths&) = default;
};

// The widths the name and detail get of `rowWidth`, from their natural widths; none for a
// stage without detail.
DownRowWidths downRowWidths(double rowWidth, double nameWidth, std::optional<double> detailWidth);

}  // namespace PipelineStages
}  // namespace nimbril
