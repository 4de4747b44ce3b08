#pragma once

#include <optional>
#include <string>

#include "app/model/progress_content.h"
#include "app/model/store/vesk.h"

namespace nimbril {

// What the progress views say: the description under the title, the value in the glances,
// the live elapsed and remaining times and the spoken label. Times are seconds since 1970.
namespace ProgressTexts {

// A pipeline strip never draws more than this many stages.
inline constexpr std::size_t kShownStages = 6;

// Succeeded or failed: no time is left to wait for.
bool isTerminal(VeskState state);
// Whether the remaining time may show: not over and not stalled.
bool etaAllowed(VeskState state);

// "Build · 3 of 7", "Build", "Step 3 of 7", or none.
std::optional<std::string> stepLabel(const ProgressContent& content);
// The line under the title of a row and in the hero's footer.
std::optional<std::string> description(const Vesk& vesk, const ProgressContent& content);

// The glances' value: the percent done at compact density, else "3/7", else none.
std::optional<std::string> trailingValue(const ProgressContent& content);
// The hero's large value: the percent at regular density, else the step text, else none.
std::optional<std::string> heroValue(const ProgressContent& content);
// The fraction a bar or ring draws, within 0…1; none for an open-ended one.
std::optional<double> drawnFraction(const ProgressContent& content);
// The stages beyond the six a strip or stepper draws.
int hiddenStages(const ProgressContent& content);

// "about 5m left", or "any moment now" once the estimate has passed.
std::string remaining(double eta, double now);
// The time since the start at regular density; a start still to come reads zero.
std::string elapsed(double startedAt, double now);

// The label a screen reader speaks for the row and the hero.
std::string spokenLabel(const Vesk& vesk, const ProgressContent& content, double now);

}  // namespace ProgressTexts

}  // namespace nimbril
